/*
 * Creates the bus panel's rotaries and plain meters in the constructor, with linking left to the
 * base class. No step tables are needed, because none of its meters is a stepped one.
 */
#include "TouchScreen/Forms/Processing/Compressor/CompBUSBackend.h"

cCompBUSBackend::cCompBUSBackend(const cControlData& controlData, QObject* parent)
    : cCompModelBackend(controlData, parent)
{
    // Attack, release and ratio have short ranges: 0 to 5, for example, holds six whole values.
    mAttackDriver = Continuous("Comp Bus Attack Rotary", 0, 5, 0x1072);
    mReleaseDriver = Continuous("Comp Bus Release Rotary", 0, 4, 0x1073);
    mRatioDriver = Continuous("Comp Bus Ratio Rotary", 0, 3, 0x1074);
    mThresholdDriver = Continuous("Comp Bus Threshold Rotary", 0, 120, 0x1071);
    // Narrower than the 0x6E00 to 0x9200 used for the same gain parameter on the 16T panel.
    mGainDriver = Continuous("Comp Bus Gain Rotary", 0x7B00, 0x8F00, kGainParameter, kGainRangeParameter);
    mGrMeterDriver = Meter("Comp Bus GR Meter", -15360, 0, 128, -333, BALLISTICS_DEFAULT, 0x18EA);
    mInputMeterDriver = Meter("Comp Bus Input Meter", -12288, 0, 32767, -768, BALLISTICS_NONE, 0x18EC);
    mOutputMeterDriver = Meter("Comp Bus Left Output Meter", -12288, 0, 32767, -768, BALLISTICS_NONE, 0x18EE);
    mOutputRHSMeterDriver = Meter("Comp Bus Right Output Meter", -12288, 0, 32767, -768, BALLISTICS_NONE, 0x18F0);
}
