/*
 * Programs the compressor core from tables instead of free times and ratios. The limit switch and
 * A/B state select a row of fixed attack and release words, the peak-reduction position selects
 * threshold and ratio, and the gain position selects the make-up. A further position loads two
 * preset bands into the compressor's side-chain filter. SendAll applies all of these, and Update
 * repeats the part a changed parameter belongs to.
 */
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorCurveTables.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"
#include "StageBox/Core/ParametricEQUnit.h"

#include <cmath>

using namespace nCompressor;

namespace
{
constexpr UWORD kLevelAmpRows = nCompressorCurves::kPeakPositions;
constexpr UWORD kR37Rows = nCompressorCurves::kR37Positions;
constexpr UWORD kSideChainBandPass = 26007; // 200 Hz
constexpr ULONG kLevelAmpGRLimit = 0xFC50DC74; // -32 dB

// Make-up per gain position in 1/256 dB, from -10240 (-40 dB) through 0 at row 23 to 9216 (36 dB),
// which is reached at row 89 and held to row 100.
constexpr SWORD kGains[] = {
    -10240, -9984, -9728, -9472, -9216, -8192, -7219, -6246, -5273, -4300, -3584, -3072, -2560, -2304, -2048,
    -1792,  -1536, -1280, -1024, -768,  -512,  -256,  -128,  0,     181,   363,   545,   727,   911,   1095,
    1280,   1408,  1536,  1664,  1792,  1920,  2048,  2176,  2304,  2432,  2560,  2739,  2918,  3097,  3276,
    3456,   3635,  3814,  3993,  4172,  4608,  4710,  4812,  4915,  5017,  5120,  5222,  5324,  5427,  5478,
    5529,   5580,  5683,  5785,  5836,  5888,  5939,  5990,  6041,  6092,  6144,  6323,  6502,  6681,  6860,
    7040,   7219,  7398,  7577,  7756,  7936,  8089,  8243,  8396,  8550,  8704,  8857,  9011,  9164,  9216,
    9216,   9216,  9216,  9216,  9216,  9216,  9216,  9216,  9216,  9216,  9216,
};

// Row clamps positions to kLevelAmpRows - 1, so a shorter table would be read past its end.
static_assert(sizeof(kGains) / sizeof(kGains[0]) == kLevelAmpRows, "101 gain rows");

// Per limit switch and A/B state: words 12, 22, 10, 23, 11, and whether the ratio is the fixed 40.
struct sLevelAmpDynamics
{
    SLONG mAttack;
    SLONG mAttack2;
    SLONG mRelease;
    // Negative table values reach the core as their 32-bit two's complement pattern through the
    // ULONG cast.
    SLONG mRelease2;
    SLONG mTransient;
    bool mLimitRatio;
};
// Index: (limit ? 0 : 2) + (A/B ? 0 : 1).
constexpr sLevelAmpDynamics kDynamics[4] = {
    {55202, 12420484, 2796, -27961, 133119, true},
    {55202, 12420484, 186, -372826, 0, true},
    {186348, 20498367, 399, -39944, 133119, false},
    {104823, 2445881, 699, -55922, 50835, false},
};
constexpr double kLimitRatio = 40;

// Rows past a table's end read its last row; the compressor clamps them on receipt already.
ULONG Row(ULONG index, UWORD rows)
{
    return index < rows ? index : ULONG(rows - 1);
}

// Driven by a peak-reduction table; it also programs the compressor's side-chain filter.
class cLevelAmpModel : public cCompressorModel
{
public:
    void SendAll(cCompressor& compressor, cCompressorDriver& driver) const override
    {
        using namespace nCompressorModels;
        FeedbackOff(driver);
        Dynamics(compressor, driver);
        driver.ChangeRMSPk(0x1477F82, 0xA728F5);
        CommonHoldAndDepth(driver, false);
        Gain(compressor, driver);
        driver.ChangeInGain(0);
        Knee(driver, false);
        SideChain(compressor);
    }
    void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const override
    {
        switch (parameter)
        {
        // These three share one handler because the dynamics row depends on both switches, and the
        // limit switch also decides whether the ratio of the peak position is used.
        case COMP_AB_STATE:
        case COMP_LEVELAMP_LIMIT:
        case COMP_LEVELAMP_PEAK:
            Dynamics(compressor, driver);
            break;
        case COMP_LEVELAMP_R37:
            SideChain(compressor);
            break;
        case COMP_LEVELAMP_GAIN:
            Gain(compressor, driver);
            break;
        default:
            break;
        }
    }

private:
    static void Dynamics(const cCompressor& compressor, cCompressorDriver& driver)
    {
        const bool limit = compressor.Flag(ITEM_LEVELAMP_LIMIT);
        const bool ab = compressor.Get(ITEM_AB_STATE) != 0;
        // Limit on with A/B at 0 gives 0 + 1 = row 1; limit off with A/B set gives 2 + 0 = row 2.
        const sLevelAmpDynamics& row = kDynamics[(limit ? 0 : 2) + (ab ? 0 : 1)];
        const ULONG peak = Row(compressor.Get(ITEM_LEVELAMP_PEAK), kLevelAmpRows);
        driver.WriteWord(COMP_WORD_ATTACK, ULONG(row.mAttack));
        driver.WriteWord(COMP_WORD_ATTACK_2, ULONG(row.mAttack2));
        // The leading 0 clears the linear release step, leaving the exponential words in charge.
        driver.SetReleaseCoeffs(0, ULONG(row.mRelease), ULONG(row.mRelease2));
        driver.ChangeTransientRelease(ULONG(row.mTransient));
        const sThresholdRatioPoint& point = nCompressorCurves::LEVEL_AMP_PEAK_THRESHOLD_RATIO[peak];
        // The threshold follows the peak position in both modes. With the limit switch on, only
        // the ratio of the point is replaced, by the fixed 40.
        driver.ChangeThreshold(point.mLevel);
        nCompressorModels::Ratio(driver, row.mLimitRatio ? kLimitRatio : point.mRatio, kLevelAmpGRLimit);
    }
    static void Gain(const cCompressor& compressor, cCompressorDriver& driver)
    {
        // The gain is split evenly over the make-up and output words: 9216 becomes 4608 in each.
        // Integer division drops the odd unit, so 181 gives 90 + 90 = 180, a loss of 1/256 dB.
        const SWORD half = SWORD(kGains[Row(compressor.Get(ITEM_LEVELAMP_GAIN), kLevelAmpRows)] / 2);
        driver.ChangeMakeupGain(half, half);
    }
    static void SideChain(cCompressor& compressor)
    {
        const ULONG index = Row(compressor.Get(ITEM_LEVELAMP_R37), kR37Rows);
        cSideChainPEQUnit& unit = compressor.GetSideChainUnit();
        // Both bands of the chosen preset row are handed over first, followed by a single
        // completing call for the pair.
        for (UBYTE band = 0; band < 2; ++band)
        {
            const sSideChainBandPreset& preset = nCompressorCurves::LEVEL_AMP_R37_SIDECHAIN_BANDS[index][band];
            unit.SetBandDataWithQ(band, preset.mLevel, preset.mFrequency, preset.mQ, preset.mType, preset.mQType,
                                  preset.mBypass);
        }
        unit.CompleteParametricData(false, false, kSideChainBandPass);
    }
};
} // namespace

namespace nCompressorModels
{
const cCompressorModel& LevelAmp()
{
    // Created on first use and shared by all channels, which works because the model stores
    // nothing.
    static const cLevelAmpModel model;
    return model;
}
} // namespace nCompressorModels
