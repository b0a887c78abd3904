/*
 * Creates the level-amplifier panel's drivers in the constructor and leaves linking to the base
 * class. The rotaries have plain numeric ranges, and the three VU meters share one step table.
 */
#include "TouchScreen/Forms/Processing/Compressor/CompLevelAmpBackend.h"

#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

cCompLevelAmpBackend::cCompLevelAmpBackend(const cControlData& controlData, QObject* parent)
    : cCompModelBackend(controlData, parent)
{
    mLimitSwitchDriver = Boolean("Comp Form Level Amp Limit Switch", 0x106E);
    // Shared with the 76 model.
    mAbSwitchDriver = Boolean("Comp Level Amp AB Switch", 0x1067);
    // R37 runs from 0 to 31, which is 32 whole values, while gain and peak run from 0 to 100.
    mR37Driver = Continuous("Comp Form Level Amp R37", 0, 31, 0x106D);
    // Uses its own id, 0x1070, and not the kGainParameter pair that the 16T and bus gain rotaries
    // take.
    mGainDriver = Continuous("Comp Form Level Amp Gain", 0, 100, 0x1070);
    mPeakDriver = Continuous("Comp Form Level Amp Peak", 0, 100, 0x106F);
    // A three-step view selector (0 output +10, 1 gain reduction, 2 output): never linked.
    mVuRotaryDriver = Continuous("Comp Form Level Amp VU Rotary", 0x8000, 0x8020, 0);
    mVuMeterGRDriver =
        Stepped(COMP_LEVEL_AMP_STEPS, 0, "Comp Form Level Amp VU GR", 704, -128, BALLISTICS_DEFAULT, 0x18EA);
    // Both output views take id 0x1B3B with the same scale.
    mVuMeterOutputDriver = Stepped(COMP_LEVEL_AMP_STEPS, 14 * 256, "Comp Form Level Amp VU Out", 168, -46,
                                   BALLISTICS_DEFAULT, 0x1B3B);
    mVuMeterOutputPlus10Driver = Stepped(COMP_LEVEL_AMP_STEPS, 8 * 256, "Comp Form Level Amp VU OutPlus10", 168, -46,
                                         BALLISTICS_DEFAULT, 0x1B3B);
}
