#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

#include <cmath>
#include <initializer_list>

namespace
{
GAIN Gain(double decibels)
{
    return GAIN(std::lround(decibels * 256.0));
}

// Collects a table from single values and even runs.
class cTable
{
public:
    cTable& Values(std::initializer_list<double> decibels)
    {
        for (double d : decibels)
        {
            mGains.append(Gain(d));
        }
        return *this;
    }
    // count values after from, evenly down to to (which is the last of them).
    cTable& Run(double from, double to, int count)
    {
        for (int i = 1; i <= count; ++i)
        {
            mGains.append(Gain(from + (to - from) * i / count));
        }
        return *this;
    }
    QList<GAIN> mGains;
};
} // namespace

const QList<GAIN>& nCompStepTables::A()
{
    static const QList<GAIN> table =
        cTable().Values({16, 10, 6, 4, 2, 1, 0, -1, -2, -3, -4, -5, -6, -8, -10, -15, -20, -30, -40}).mGains;
    return table;
}

const QList<GAIN>& nCompStepTables::B()
{
    static const QList<GAIN> table = cTable().Values({-1, -2, -3, -4, -5, -6, -8, -10, -15, -20, -30, -40}).mGains;
    return table;
}

const QList<GAIN>& nCompStepTables::C()
{
    static const QList<GAIN> table = cTable()
                                         .Values({20})
                                         .Run(20, 15, 5)
                                         .Values({14.2, 13.35, 12.5, 11.65, 10.8, 10})
                                         .Run(10, 1, 9)
                                         .Values({0.1, -0.75, -1.65, -2.5, -3.35, -4.2, -5})
                                         .Run(-5, -15, 10)
                                         .Values({-15.8, -16.65, -17.5, -18.35, -19.2, -20})
                                         .Run(-20, -30, 10)
                                         .Values({-30.8, -31.65, -32.5, -33.35, -34.2, -35})
                                         .Run(-35, -40, 5)
                                         .Values({-50, -60, -75})
                                         .mGains;
    return table;
}

const QList<GAIN>& nCompStepTables::D()
{
    static const QList<GAIN> table = cTable()
                                         .Values({18, 16.71, 15.43, 14.14, 12.86, 11.57, 10.29, 9})
                                         .Run(9, 6, 6)
                                         .Run(6, 3, 10)
                                         .Run(3, 0.25, 11)
                                         .Values({0.1})
                                         .Run(0.1, -1, 10)
                                         .Run(-1, -3, 16)
                                         .Run(-3, -5, 13)
                                         .Run(-5, -7, 10)
                                         .Run(-7, -10, 13)
                                         .Run(-10, -20, 12)
                                         .Values({-25, -30, -40, -50, -60, -75})
                                         .mGains;
    return table;
}

const QList<GAIN>& nCompStepTables::E()
{
    static const QList<GAIN> table = cTable()
                                         .Values({19.75})
                                         .Run(19.75, 18, 7)
                                         .Values({15, 12, 9, 6, 3, 2.8})
                                         .Run(2.8, 0.2, 13)
                                         .Values({0.1, -0.16, -0.32, -0.5, -0.75, -1})
                                         .Run(-1, -10, 31)
                                         .Values({-11.04, -12.08, -14.02, -15.06, -17, -18.04, -20, -30, -40, -55, -75})
                                         .mGains;
    return table;
}

const QList<GAIN>& nCompStepTables::F()
{
    static const QList<GAIN> table = cTable()
                                         .Values({18, 15, 13, 11, 9, 8, 7, 6, 5, 4, 3.5, 3})
                                         .Run(3, 2, 14)
                                         .Run(2, 0, 20)
                                         .Run(0, -10, 50)
                                         .Run(-10, -20, 8)
                                         .Values({-22, -25, -28, -32, -36, -40, -45, -50, -55, -60, -65, -75})
                                         .mGains;
    return table;
}

const QList<GAIN>& nCompStepTables::G()
{
    static const QList<GAIN> table = cTable().Values({15, 12, 6, 3, 0, -3, -6, -9, -12, -16, -30}).mGains;
    return table;
}

const QList<GAIN>& nCompStepTables::H()
{
    static const QList<GAIN> table = cTable().Values({-1, -3, -6, -10, -15, -20, -30, -40}).mGains;
    return table;
}
