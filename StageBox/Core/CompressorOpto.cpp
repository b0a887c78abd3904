/*
 * Drives the compressor core for a model whose timing comes from switch states instead of times.
 * Attack state, recovery state and the transient and burn switches index constant tables, while
 * threshold, ratio and make-up gain come from the stored settings. SendAll sends the lot and
 * Update repeats just the step behind the changed parameter. The ratio index is used twice, once
 * for the ratio and once for the gain-reduction limit, so the two tables have to stay in step.
 */
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"

using namespace nCompressor;

namespace nCompressorModels
{
// Unsized: a row too many or too few conflicts with the declaration.
const sRatioRow kOptoTable[] = {
    {1.2, "1.2 : 1"}, {1.2, "1.2 : 1"}, {1.2, "1.2 : 1"}, {1.2, "1.2 : 1"}, {1.2, "1.2 : 1"}, {1.2, "1.2 : 1"},
    {1.2, "1.2 : 1"}, {1.5, "1.5 : 1"}, {1.5, "1.5 : 1"}, {1.5, "1.5 : 1"}, {1.5, "1.5 : 1"}, {1.5, "1.5 : 1"},
    {1.5, "1.5 : 1"}, {1.5, "1.5 : 1"}, {2, "2 : 1"},     {2, "2 : 1"},     {2, "2 : 1"},     {2, "2 : 1"},
    {2, "2 : 1"},     {2, "2 : 1"},     {3, "3 : 1"},     {3, "3 : 1"},     {3, "3 : 1"},     {3, "3 : 1"},
    {3, "3 : 1"},     {3, "3 : 1"},     {3, "3 : 1"},     {4, "4 : 1"},     {4, "4 : 1"},     {4, "4 : 1"},
    {4, "4 : 1"},     {4, "4 : 1"},     {4, "4 : 1"},     {4, "4 : 1"},     {6, "6 : 1"},     {6, "6 : 1"},
    {6, "6 : 1"},     {6, "6 : 1"},     {6, "6 : 1"},     {6, "6 : 1"},     {10, "10 : 1"},
};
} // namespace nCompressorModels

namespace
{
// The gain-reduction limit of the Opto rows from a first row on (log-domain words; two differ by
// one from the level's own word, and are kept as they are).
struct sOptoLimit
{
    // Lowest ratio index the word applies to. Each bound after the first is a row where kOptoTable
    // steps to a new ratio; the step from 1.2 to 1.5 at row 7 has no entry, so both ratios share
    // the first word.
    UWORD mFirstRow;
    ULONG mWord;
};
constexpr sOptoLimit kOptoLimits[] = {
    {0, ULONG(-11589290)},  {14, ULONG(-14486613)}, {20, ULONG(-17383935)},
    {27, ULONG(-23178580)}, {34, ULONG(-28973226)}, {40, ULONG(-38630967)},
};

// Runs through the whole table and keeps the last match, so the first rows must rise. Row 25
// passes 0, 14 and 20 but not 27, giving -17383935. A row above 40 gets the last word, in step
// with RatioRow's clamp.
ULONG OptoLimit(ULONG row)
{
    ULONG word = kOptoLimits[0].mWord;
    for (const sOptoLimit& limit : kOptoLimits)
    {
        if (row >= limit.mFirstRow)
        {
            word = limit.mWord;
        }
    }
    return word;
}

// Per attack state: the detector pair and the attack time constant.
struct sOptoAttack
{
    ULONG mDetectorA;
    ULONG mDetectorB;
    double mSeconds;
};
constexpr sOptoAttack kOptoAttacks[] = {
    {0x10000000, 0x88642, 0.003},
    {0x140000, 0x140000, 0.005},
    {0x50000, 0x50000, 0.01},
};
constexpr double kUnknownAttackSeconds = 0.0001;

// Per recovery state, transient on, burn on: words 11, 10, 23.
struct sOptoRelease
{
    SLONG mTransient;
    SLONG mRelease;
    SLONG mRelease2;
};
// Index: recovery * 4 + (transient ? 0 : 2) + (burn ? 0 : 1).
constexpr sOptoRelease kOptoReleases[12] = {
    {215006, 5592, 0}, {215006, 5592, -372814}, {77661, 6212, 0},  {0, 93190, 0},
    {34950, 892, 0},   {34950, 892, -29746},    {17475, 479, -15978}, {0, 6990, 0},
    {10167, 519, -1597}, {13314, 310, -13980}, {21508, 776, 0},    {0, 2796, 0},
};

class cOptoModel : public cCompressorModel
{
public:
    void SendAll(cCompressor& compressor, cCompressorDriver& driver) const override
    {
        using namespace nCompressorModels;
        FeedbackOff(driver);
        // The transient word is left out here, as ReleaseTransient writes it from the table.
        CommonHoldAndDepth(driver, false);
        driver.ChangeThreshold(compressor.Gain(ITEM_THRESHOLD));
        Ratio(compressor, driver);
        driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
        driver.ChangeInGain(0);
        // The knee is hard whatever is stored, and Update has no case for it.
        Knee(driver, false);
        Attack(compressor, driver);
        ReleaseTransient(compressor, driver);
    }
    void Update(UWORD parameter, cCompressor& compressor, cCompressorDriver& driver) const override
    {
        switch (parameter)
        {
        case COMP_THRESHOLD:
            driver.ChangeThreshold(compressor.Gain(ITEM_THRESHOLD));
            break;
        case COMP_RATIO:
            Ratio(compressor, driver);
            break;
        case COMP_MAKEUP:
            driver.ChangeMakeupGain(compressor.Gain(ITEM_MAKEUP), 0);
            break;
        case COMP_OPTO_ATTACK:
            Attack(compressor, driver);
            break;
        // The three settings pick one table row together, so a change to any of them rewrites all
        // three words.
        case COMP_OPTO_RECOVERY:
        case COMP_OPTO_BURN:
        case COMP_OPTO_TRANSIENT:
            ReleaseTransient(compressor, driver);
            break;
        default:
            break;
        }
    }

private:
    static void Ratio(const cCompressor& compressor, cCompressorDriver& driver)
    {
        const ULONG row = compressor.Get(ITEM_RATIO);
        driver.ChangeRatioAndGRLimit(
            1.0 / nCompressorModels::RatioRow(nCompressorModels::kOptoTable, row).mRatio - 1.0, OptoLimit(row));
    }
    static void Attack(const cCompressor& compressor, cCompressorDriver& driver)
    {
        const ULONG state = compressor.Get(ITEM_OPTO_ATTACK);
        double seconds = kUnknownAttackSeconds;
        // An unknown state leaves the detector pair as it was but still sends an attack, of 0.1
        // ms.
        if (state < sizeof(kOptoAttacks) / sizeof(kOptoAttacks[0]))
        {
            driver.ChangeRMSPk(kOptoAttacks[state].mDetectorA, kOptoAttacks[state].mDetectorB);
            seconds = kOptoAttacks[state].mSeconds;
        }
        else
        {
            DEBUG_ERR_TRACE("mAttackState out of range = %d", int(state));
        }
        driver.ChangeExponentialAttack(seconds, 1, 0);
    }
    static void ReleaseTransient(const cCompressor& compressor, cCompressorDriver& driver)
    {
        const ULONG recovery = compressor.Get(ITEM_OPTO_RECOVERY);
        if (recovery > 2)
        {
            DEBUG_ERR_TRACE("mRecoveryState out of range = %d", int(recovery));
            // Returning here keeps the index within the 12 rows and leaves the earlier release
            // words in force.
            return;
        }
        const bool transient = compressor.Flag(ITEM_OPTO_TRANSIENT);
        const bool burn = compressor.Flag(ITEM_OPTO_BURN);
        // Recovery 1 with transient on and burn off gives 1 * 4 + 0 + 1 = 5, the row {34950, 892,
        // -29746}.
        const sOptoRelease& row = kOptoReleases[recovery * 4 + (transient ? 0 : 2) + (burn ? 0 : 1)];
        driver.ChangeTransientRelease(ULONG(row.mTransient));
        // Negative words are cast to ULONG, which keeps their two's complement bits.
        driver.SetReleaseCoeffs(0, ULONG(row.mRelease), ULONG(row.mRelease2));
    }
};
} // namespace

namespace nCompressorModels
{
const cCompressorModel& Opto()
{
    static const cOptoModel model;
    return model;
}
} // namespace nCompressorModels
