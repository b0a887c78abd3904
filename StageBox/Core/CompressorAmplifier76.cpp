/*
 * Turns the 76 model's stored knobs into core words, using the core's feedback path. The ratio
 * state and the A/B state together select a row of constants for feedback, ratio and threshold,
 * and both also shape the attack and release times. SendAll writes everything when the model is
 * loaded as a whole; Update repeats just the steps that depend on the changed parameter. The
 * helpers are static and read the stored items afresh, so no state is kept between calls.
 */
#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"

using namespace nCompressor;

namespace
{
// A feedback compressor with ratio buttons; its attack and release knobs run backwards.
struct sAmp76Row
{
    double mFactor;
    double mFeedbackThreshold; // 1/256 dB
    double mRatio;
    // In 1/256 dB as well: -1536 is -6 dB.
    SWORD mThreshold;
};
constexpr UBYTE kAmp76RatioStates = 5;
// [A/B state not 0][ratio state]
constexpr sAmp76Row kAmp76Rows[2][kAmp76RatioStates] = {
    {{0.95, -5120, -0.2, -1536}, {0.66, -5120, -2, -1920}, {0.71, -5120, -1, -1536},
     {0.83, -5120, -0.8, -1152}, {0.85, -5120, -0.5, -768}},
    {{0.9, -3328, -1, -1536}, {0.62, -4352, -5, -1536}, {0.71, -4352, -2, -1152},
     {0.81, -4352, -1.5, -768}, {0.82, -4352, -1, -256}},
};

class cAmplifier76Model : public cCompressorModel
{
public:
    void SendAll(cCompressor& compressor, cCompressorDriver& driver) const override
    {
        using namespace nCompressorModels;
        driver.ChangeCompUsesFeedback(true);
        FeedbackRow(compressor, driver);
        driver.ChangeRMSPk(0x10000000, 0x10000000);
        CommonHoldAndDepth(driver, true);
        Attack(compressor, driver);
        Release(compressor, driver);
        // Output level has its own item here, so the makeup item of the other models is neither
        // read nor changed.
        driver.ChangeMakeupGain(compressor.Gain(ITEM_AMP76_OUTPUT), 0);
        InGain(compressor, driver);
        Knee(driver, false);
    }
    void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const override
    {
        switch (parameter)
        {
        case COMP_AMP76_RATIO:
        case COMP_AB_STATE:
            FeedbackRow(compressor, driver);
            // The times depend on the ratio state and the A/B state too, so they must be sent
            // again or they would still belong to the previous row.
            Attack(compressor, driver);
            Release(compressor, driver);
            break;
        case COMP_AMP76_ATTACK:
            Attack(compressor, driver);
            break;
        case COMP_AMP76_RELEASE:
            Release(compressor, driver);
            break;
        case COMP_AMP76_INPUT:
            InGain(compressor, driver);
            break;
        case COMP_AMP76_OUTPUT:
            driver.ChangeMakeupGain(compressor.Gain(ITEM_AMP76_OUTPUT), 0);
            break;
        default:
            break;
        }
    }

private:
    static void FeedbackRow(const cCompressor& compressor, cCompressorDriver& driver)
    {
        const ULONG state = compressor.Get(ITEM_AMP76_RATIO);
        // A state past the table leaves feedback, ratio and threshold as last written.
        if (state >= kAmp76RatioStates)
        {
            DEBUG_ERR_TRACE("Unhandled A76 Ratio: %d", int(state));
            return;
        }
        const sAmp76Row& row = kAmp76Rows[compressor.Get(ITEM_AB_STATE) != 0 ? 1 : 0][state];
        driver.ChangeFeedbackFactor(row.mFactor, row.mFeedbackThreshold);
        // The core takes the slope 1 / ratio - 1, so a row ratio of -2 is sent as -1.5 and -0.2 as
        // -6.
        driver.ChangeRatioAndGRLimit(1.0 / row.mRatio - 1.0, cCompressorDriver::kDefaultGRLimit);
        driver.ChangeThreshold(row.mThreshold);
    }
    static void Attack(const cCompressor& compressor, cCompressorDriver& driver)
    {
        // The XOR mirrors the 16-bit knob value: 0 becomes 0xFFFF and 0xFFFF becomes 0.
        const double t = UWORDToTime(UWORD(0xFFFF ^ compressor.Get(ITEM_AMP76_ATTACK)));
        const bool slowest = compressor.Get(ITEM_AMP76_RATIO) == 0;
        const double k = cCompressorDriver::ExponentialCoefficient(slowest ? 10 * t : t);
        // With the A/B state set, the coefficient is spread over both attack words, with weights
        // that differ for ratio state 0. Otherwise the first word carries all of it and the second
        // must be cleared.
        if (compressor.Get(ITEM_AB_STATE) != 0)
        {
            const double m12 = slowest ? 0.03 : 0.0005;
            const double m22 = slowest ? 6 : 4;
            driver.WriteWord(COMP_WORD_ATTACK, ULONG(cCompressorDriver::ScaledWord(k * m12)));
            driver.WriteWord(COMP_WORD_ATTACK_2, ULONG(cCompressorDriver::ScaledWord(m22 * k)));
        }
        else
        {
            driver.WriteWord(COMP_WORD_ATTACK, ULONG(cCompressorDriver::ScaledWord(k)));
            driver.WriteWord(COMP_WORD_ATTACK_2, 0);
        }
    }
    static void Release(const cCompressor& compressor, cCompressorDriver& driver)
    {
        double t = UWORDToTime(UWORD(0xFFFF ^ compressor.Get(ITEM_AMP76_RELEASE)));
        if (compressor.Get(ITEM_AMP76_RATIO) == 0)
        {
            // Ratio state 0 shortens the release, the opposite of its tenfold attack: a knob time
            // of 1 s becomes 0.2 s with the A/B state set and 0.1 s without.
            t *= compressor.Get(ITEM_AB_STATE) != 0 ? 0.2 : 0.1;
        }
        driver.UseExponentialRelease(t, 1, 0);
    }
    static void InGain(const cCompressor& compressor, cCompressorDriver& driver)
    {
        // Half the stored gain is applied, truncated toward zero: 2560 gives 1280 and -5 gives -2.
        driver.ChangeInGain(SWORD(compressor.Gain(ITEM_AMP76_INPUT) / 2));
    }
};
} // namespace

namespace nCompressorModels
{
const cCompressorModel& Amplifier76()
{
    static const cAmplifier76Model model;
    return model;
}
} // namespace nCompressorModels
