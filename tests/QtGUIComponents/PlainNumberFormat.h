#pragma once

// A format for tests of what shows a format's texts rather than of the formatting itself: the
// value times the exponent in decimal, and fixed units, so that a test can tell exponents and
// formats apart by their texts.
#include "QtGUIComponents/JVCCFormat.h"

#include <utility>

class cPlainNumberFormat : public cJVCCFormat
{
public:
    explicit cPlainNumberFormat(QString units) : mUnits(std::move(units)) {}

    QPair<QString, QString> InterpretValue(UWORD value, double exponent) const override
    {
        return qMakePair(QString::number(double(value) * exponent), mUnits);
    }

private:
    QString mUnits;
};
