/*
 * Builds the opto panel's drivers through the base class, which keeps their link and destroy
 * steps, so nothing is linked or deleted here. The order of the calls is the order of linking.
 */
#include "TouchScreen/Forms/Processing/Compressor/CompOptoBackend.h"

#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

cCompOptoBackend::cCompOptoBackend(const cControlData& controlData, QObject* parent)
    : cCompModelBackend(controlData, parent)
{
    mThresholdDriver = Continuous("Comp Opto Threshold Rotary", 0x5200, 0x9200, 0x1056);
    mRatioDriver = Continuous("Comp Opto Ratio Rotary", 0, 40, 0x1058);
    mGainDriver = Continuous("Comp Opto Gain Rotary", 0x6E00, 0x9200, kGainParameter, kGainRangeParameter);
    // False shows the input on the left VU meter, true the output.
    mVuMeterSwitchDriver = Boolean(nullptr, 0);
    mAttackSwitchDriver = Integer("Comp Opto Attack State Switch", 0x105E);
    mRecoverySwitchDriver = Integer("Comp Opto Recovery Switch", 0x105F);
    mBurnSwitchDriver = Boolean("Comp Opto Burn Switch", 0x1060);
    mTransientSwitchDriver = Boolean("Comp Opto Transient Switch", 0x1061);
    // 18 * 256 is 4608, the first entry of COMP_OPTO_STEPS, so the two must change together if the
    // table's top moves. The gain reduction meter uses the same table with an alignment of 0.
    mInputVUMeterDriver =
        Stepped(COMP_OPTO_STEPS, 18 * 256, "Comp Opto Input Meter", 960, -38, BALLISTICS_DEFAULT, 0x1B39);
    mOutputVUMeterDriver =
        Stepped(COMP_OPTO_STEPS, 18 * 256, "Comp Opto Output Meter", 960, -38, BALLISTICS_DEFAULT, 0x1B3B);
    mGainReductionVUMeterDriver =
        Stepped(COMP_OPTO_STEPS, 0, "Comp Opto GR Meter", 3072, -3072, BALLISTICS_DEFAULT, 0x18EA);
}
