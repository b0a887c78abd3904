/*
 * Builds the 16T panel by asking the Boolean, Continuous, Meter and Stepped helpers for a driver
 * per control or meter and keeping each pointer for the getters. Construction only creates the
 * drivers; Link later hands the names to the base class and resets the view switch, which is why
 * the boolean driver's full header is included.
 */
#include "TouchScreen/Forms/Processing/Compressor/Comp16TBackend.h"

#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

cComp16TBackend::cComp16TBackend(const cControlData& controlData, QObject* parent)
    : cCompModelBackend(controlData, parent)
{
    mKneeSwitchDriver = Boolean("Comp 16T Knee Latching Switch", 0x1057);
    mThresholdDriver = Continuous("Comp 16T Threshold Rotary", 0x5200, 0x9200, 0x1056);
    mRatioDriver = Continuous("Comp 16T Ratio Rotary", 0, 40, 0x1058);
    mGainDriver = Continuous("Comp 16T Gain Rotary", 0x6E00, 0x9200, kGainParameter, kGainRangeParameter);
    // Unlike the knee switch, this one gets no name and a zero id.
    mInputOutputSwitchDriver = Boolean(nullptr, 0);
    // Takes the same id, 0x1B39, as the input strip, but with its own range and scale.
    mThresholdMeterDriver = Meter("Comp 16T Threshold Meter", -15360, 0, 32767, -768, BALLISTICS_DEFAULT, 0x1B39);
    mInputMeterDriver =
        Stepped(COMP_16T_STRIP_STEPS, 18 * 256, "Comp 16T Input Strip Meter", 2048, -294, BALLISTICS_DEFAULT, 0x1B39);
    mOutputMeterDriver =
        Stepped(COMP_16T_STRIP_STEPS, 18 * 256, "Comp 16T Output Strip Meter", 2048, -294, BALLISTICS_DEFAULT, 0x1B3B);
    mGrMeterDriver = Stepped(COMP_16T_GR_STEPS, 0, "Comp 16T Gain Reduction Strip Meter", 115, -1318,
                             BALLISTICS_DEFAULT, 0x18EA);
}

void cComp16TBackend::Link(const char* objectName, const char* repeaterName, bool remove)
{
    // The remove flag is not tested after this call, so the reset below runs on unlinking too.
    cCompModelBackend::Link(objectName, repeaterName, remove);
    // The strip starts on the input meter.
    mInputOutputSwitchDriver->setValue(false);
}
