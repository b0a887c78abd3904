/*
 * Creates the 16 VU panel's drivers in the constructor and leaves linking to the base class.
 * Threshold, ratio and gain take the same ids and ranges as on the 16T panel, so a range changed
 * here should be changed there too.
 */
#include "TouchScreen/Forms/Processing/Compressor/Comp16VUBackend.h"

#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

cComp16VUBackend::cComp16VUBackend(const cControlData& controlData, QObject* parent)
    : cCompModelBackend(controlData, parent)
{
    mThresholdDriver = Continuous("Comp 16 VU Threshold Rotary", 0x5200, 0x9200, 0x1056);
    mRatioDriver = Continuous("Comp 16 VU Ratio Rotary", 0, 40, 0x1058);
    mGainDriver = Continuous("Comp 16 VU Gain Rotary", 0x6E00, 0x9200, kGainParameter, kGainRangeParameter);
    // 0 input, 1 output, 2 gain reduction on the one VU meter.
    mMeterSwitch = Integer(nullptr, 0);
    // Set once at construction, with no reset in a Link override as the 16T panel has.
    mMeterSwitch->setValue(2);
    // All three views use one step table; input and output pass 18 * 256, which is 4608, where
    // gain reduction passes 0.
    mInputMeterDriver =
        Stepped(COMP_16VU_STEPS, 18 * 256, "Comp 16 VU Input Meter", 960, -230, BALLISTICS_DEFAULT, 0x1B39);
    mOutputMeterDriver =
        Stepped(COMP_16VU_STEPS, 18 * 256, "Comp 16 VU Output Meter", 960, -230, BALLISTICS_DEFAULT, 0x1B3B);
    mGrMeterDriver = Stepped(COMP_16VU_STEPS, 0, "Comp 16 VU GR Meter", 115, -1318, BALLISTICS_DEFAULT, 0x18EA);
    mThresholdMeterDriver = Meter("Comp 16VU Threshold Meter", -15360, 0, 32767, -768, BALLISTICS_DEFAULT, 0x1B39);
}
