/*
 * Creates the 76 panel's drivers, with the four rotaries shaped by lookup tables instead of by a
 * minimum and a maximum. Each table comes from a function in nCompLookups and is passed by
 * address, together with the parameter id. The ratio and A/B switches also carry ids, while the VU
 * selector has none.
 */
#include "TouchScreen/Forms/Processing/Compressor/CompAmplifier76Backend.h"

#include "Common/StageBox/PeakLimiter76AttackLookup.h"
#include "Common/StageBox/PeakLimiter76InputLookup.h"
#include "Common/StageBox/PeakLimiter76OutputLookup.h"
#include "Common/StageBox/PeakLimiter76ReleaseLookup.h"
#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

cCompAmplifier76Backend::cCompAmplifier76Backend(const cControlData& controlData, QObject* parent)
    : cCompModelBackend(controlData, parent)
{
    // Taking the address compiles only because the function returns a reference; one that returned
    // the table by value would give a temporary.
    mInputDriver = NonLinear("Comp Amplifier 76 Input Rotary", &nCompLookups::PeakLimiter76Input(), 0x1068);
    mOutputDriver = NonLinear("Comp Amplifier 76 Output Rotary", &nCompLookups::PeakLimiter76Output(), 0x1069);
    mAttackDriver = NonLinear("Comp Amplifier 76 Attack Rotary", &nCompLookups::PeakLimiter76Attack(), 0x1065);
    mReleaseDriver = NonLinear("Comp Amplifier 76 Release Rotary", &nCompLookups::PeakLimiter76Release(), 0x1066);
    mRatioRadioButtonDriver = Integer("Comp Amplifier 76 Ratio Switch", 0x1064);
    // Shared with the level amplifier.
    mAbSwitchDriver = Boolean("Comp Amplifier 76 AB Switch", 0x1067);
    // 0 gain reduction, 1 output, 2 output +8.
    mVuRadioButtonDriver = Integer(nullptr, 0);
    mVuMeterGRDriver = Stepped(COMP_AMPLIFIER_76_STEPS, 0, "Comp Amplifier 76 GR Meter", 32767, -768,
                               BALLISTICS_DEFAULT, 0x18EA);
    // Both output views use id 0x1B3B and the same scale. They differ by 18 * 256 - 10 * 256 =
    // 4608 - 2560 = 2048, which is 8 * 256 and matches the +8 view.
    mVuMeterOutputDriver = Stepped(COMP_AMPLIFIER_76_STEPS, 18 * 256, "Comp Amplifier 76 Output Meter", 307, -128,
                                   BALLISTICS_DEFAULT, 0x1B3B);
    mVuMeterOutputPlus8Driver = Stepped(COMP_AMPLIFIER_76_STEPS, 10 * 256, "Comp Amplifier 76 Output Plus 8 Meter", 307,
                                        -128, BALLISTICS_DEFAULT, 0x1B3B);
}
