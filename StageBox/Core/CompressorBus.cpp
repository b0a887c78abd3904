/*
 * Drives the core for the bus model, whose threshold and ratio both come from curve tables indexed
 * by the ratio setting and the threshold setting. Because those settings are coupled, a change to
 * any bus parameter goes through MasterFunction, which sends knee, ratio, threshold, release and
 * attack together. Makeup gain is independent and is written alone. BusRowThreshold and
 * BusRowRatio give the same table points to callers outside the model.
 */
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorCurveTables.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"

#include <cmath>

using namespace nCompressor;

namespace
{
constexpr UWORD kBusThresholdRows = nCompressorCurves::kBusThresholdSettings;
constexpr UBYTE kBusRatioSettings = nCompressorCurves::kBusRatioSettings;

// Settings past a table's end read its last point; the model resets the threshold setting first.
const sThresholdRatioPoint& BusPoint(ULONG ratioSetting, ULONG row)
{
    // A ratio setting past the last reads table 0, and a row past the last reads row 120, so every
    // pair of arguments yields a point.
    const auto& table =
        nCompressorCurves::BUS_THRESHOLD_RATIO_TABLES[ratioSetting < kBusRatioSettings ? ratioSetting : 0];
    return table[row < kBusThresholdRows ? row : kBusThresholdRows - 1];
}
constexpr UBYTE kBusReleaseSettings = 4; // setting 4 is the program-dependent release
constexpr UBYTE kBusAttackSettings = 6;
// Equals 1 / 1.6 - 1, the slope of a 1.6 : 1 ratio.
constexpr double kUnhandledRatioWord = -0.375;

struct sBusSetting
{
    // In 1/256 dB, subtracted from the table level before it is sent; 3328 is 13 dB.
    SWORD mOffset;
    ULONG mKnee[3]; // words 7, 5, 6
    // Indexed by the release setting, in milliseconds.
    double mReleaseMs[kBusReleaseSettings];
    double mAttackMs[kBusAttackSettings];
};
constexpr sBusSetting kBusSettings[kBusRatioSettings] = {
    {0, {0xD783DF, 0x942CB20, 0x86C81D3}, {85, 130, 250, 410}, {0.08, 0.2, 0.5, 2.5, 6, 24}},
    {3328, {0, 0x83D70A3, 0x4CCCCCC}, {85, 130, 250, 410}, {0.05, 0.15, 0.4, 1.7, 4.3, 18}},
    {102, {0, 0xE147AE1, 0x8F5C28F}, {85, 130, 250, 410}, {0.027, 0.09, 0.22, 0.7, 2.4, 7.5}},
    {53, {0, 0xF6872B0, 0x2B851EB}, {90, 130, 255, 430}, {0.03, 0.15, 0.3, 1.0, 4.1, 12}},
};

// Threshold and ratio points come from the curve table of the ratio setting.
class cBusModel : public cCompressorModel
{
public:
    void SendAll(cCompressor& compressor, cCompressorDriver& driver) const override
    {
        FeedbackOff(driver);
        driver.ChangeRMSPk(0x67EDF4E, 0x28CCE1E);
        driver.WriteWord(COMP_WORD_HOLD, nCompressorModels::kHoldWord);
        driver.WriteWord(COMP_WORD_DEPTH, 0);
        MasterFunction(compressor, driver);
        driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
        driver.ChangeInGain(0);
    }
    void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const override
    {
        switch (parameter)
        {
        case COMP_MAKEUP:
            driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
            break;
        case COMP_BUS_THRESHOLD:
        // Attack and release rows are chosen by the ratio setting, so they share the path that
        // resolves it.
        case COMP_BUS_ATTACK:
        case COMP_BUS_RELEASE:
        case COMP_BUS_RATIO:
            MasterFunction(compressor, driver);
            break;
        default:
            break;
        }
    }

private:
    static void FeedbackOff(cCompressorDriver& driver) { nCompressorModels::FeedbackOff(driver); }

    static void MasterFunction(cCompressor& compressor, cCompressorDriver& driver)
    {
        ULONG index = compressor.Get(ITEM_BUS_THRESHOLD);
        if (index >= kBusThresholdRows)
        {
            DEBUG_ERR_TRACE("Resetting mBusThreshold: %d to zero", int(index));
            // The reset goes back into the stored item, so later reads see 0 as well.
            compressor.Set(ITEM_BUS_THRESHOLD, 0);
            index = 0;
        }
        const ULONG ratio = compressor.Get(ITEM_BUS_RATIO);
        const bool handled = ratio < kBusRatioSettings;
        if (!handled)
        {
            DEBUG_ERR_TRACE("Unhandled Ratio: %d", int(ratio));
        }
        // An unknown ratio setting borrows row 0 for the knee only; threshold becomes 0 and the
        // ratio word the fixed fallback.
        const sBusSetting& setting = kBusSettings[handled ? ratio : 0];
        // Ratio setting 1 at threshold setting 0: -25.1 dB is stored as -6425, and less 3328 gives
        // -9753.
        const double threshold = handled ? double(SWORD(BusRowThreshold(ratio, index) - setting.mOffset)) : 0.0;
        driver.ChangeKnee(setting.mKnee[0], setting.mKnee[1], setting.mKnee[2]);
        const double x = handled ? 1.0 / BusRowRatio(ratio, index) - 1.0 : kUnhandledRatioWord;
        driver.WriteWord(COMP_WORD_RATIO, ULONG(cCompressorDriver::ScaledWord(x)));
        driver.WriteWord(COMP_WORD_GR_LIMIT, cCompressorDriver::kDefaultGRLimit);
        driver.ChangeThreshold(SWORD(threshold));
        Release(compressor, driver, handled ? &kBusSettings[ratio] : nullptr);
        Attack(compressor, driver, ratio);
    }

    static void Release(const cCompressor& compressor, cCompressorDriver& driver, const sBusSetting* setting)
    {
        const ULONG release = compressor.Get(ITEM_BUS_RELEASE);
        // Tested before the row pointer, since the program-dependent release uses fixed
        // coefficients and works without a row.
        if (release == kBusReleaseSettings)
        {
            driver.SetReleaseCoeffs(0, 524, ULONG(-2796));
            driver.ChangeTransientRelease(59487);
            return;
        }
        if (release > kBusReleaseSettings)
        {
            DEBUG_ERR_TRACE("Unhandled Release: %d", int(release));
            // Returning here keeps the release words last written.
            return;
        }
        // A ratio setting without a row has no release time either.
        if (setting == nullptr)
        {
            return;
        }
        driver.UseExponentialRelease(setting->mReleaseMs[release] / 1000.0, 1, 0);
        // Clears the transient release that setting 4 turns on, which would otherwise carry over
        // into a fixed time.
        driver.ChangeTransientRelease(0);
    }

    static void Attack(const cCompressor& compressor, cCompressorDriver& driver, ULONG ratio)
    {
        if (ratio >= kBusRatioSettings)
        {
            DEBUG_ERR_TRACE("Unhandled Ratio: %d", int(ratio));
            return;
        }
        ULONG attack = compressor.Get(ITEM_BUS_ATTACK);
        // Settings past the last use the slowest time, such as 24 ms for ratio setting 0.
        attack = attack < kBusAttackSettings ? attack : kBusAttackSettings - 1;
        const double k = cCompressorDriver::ExponentialCoefficient(kBusSettings[ratio].mAttackMs[attack] / 1000.0);
        // Ratio setting 3 puts the whole coefficient in the first word. The others send a tenth of
        // it there and twice it in the second, so both words must be written in either case.
        if (ratio == 3)
        {
            driver.WriteWord(COMP_WORD_ATTACK, ULONG(cCompressorDriver::ScaledWord(k)));
            driver.WriteWord(COMP_WORD_ATTACK_2, 0);
            return;
        }
        driver.WriteWord(COMP_WORD_ATTACK, ULONG(cCompressorDriver::ScaledWord(k * 0.1)));
        driver.WriteWord(COMP_WORD_ATTACK_2, ULONG(cCompressorDriver::ScaledWord(k + k)));
    }
};
} // namespace

SWORD BusRowThreshold(ULONG ratioSetting, ULONG row)
{
    // The table level in 1/256 dB before the setting's offset is taken off, so it can differ from
    // the threshold sent to the core.
    return BusPoint(ratioSetting, row).mLevel;
}

double BusRowRatio(ULONG ratioSetting, ULONG row)
{
    // The plain ratio, such as 4 for 4 : 1, which MasterFunction converts to the slope -0.75.
    return BusPoint(ratioSetting, row).mRatio;
}

namespace nCompressorModels
{
const cCompressorModel& Bus()
{
    static const cBusModel model;
    return model;
}
} // namespace nCompressorModels
