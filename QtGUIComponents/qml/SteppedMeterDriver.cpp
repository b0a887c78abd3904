#include "QtGUIComponents/qml/SteppedMeterDriver.h"

#include <algorithm>

cSteppedMeterDriver::cSteppedMeterDriver(const QList<int>& steps, int value, QObject* parent, const char* name,
                                         GAIN attackStep, GAIN decayStep, bool startAtZero,
                                         eBallisticsSetting ballistics)
    : cQtSignalSlotMeterDriver(name, Lowest(steps), Highest(steps), attackStep, decayStep, startAtZero, ballistics,
                               parent),
      mThresholds(steps),
      mMeterState(value)
{
    connect(this, &cQtSignalSlotMeterDriver::GainValueChanged, this, &cSteppedMeterDriver::UpdateMeterState);
}

GAIN cSteppedMeterDriver::Lowest(const QList<int>& steps)
{
    return steps.isEmpty() ? GAIN(0) : GAIN(*std::min_element(steps.cbegin(), steps.cend()));
}

GAIN cSteppedMeterDriver::Highest(const QList<int>& steps)
{
    return steps.isEmpty() ? GAIN(0) : GAIN(*std::max_element(steps.cbegin(), steps.cend()));
}

int cSteppedMeterDriver::StepsReached(const QList<int>& thresholds, GAIN level)
{
    return int(std::count_if(thresholds.cbegin(), thresholds.cend(), [level](int step) { return level >= step; }));
}

void cSteppedMeterDriver::UpdateMeterState()
{
    const int state = StepsReached(mThresholds, GetGainValue());
    if (state != mMeterState)
    {
        mMeterState = state;
        emit meterStateChanged();
    }
}
