// The compressor pages' shared meter steps and lookups: each table's length, ends and order, the
// 16T gain-reduction table as the strip table's tail, the +0.1 dB step of the tables without a
// 0 dB one, the steps a real stepped meter driver lights on them, and the one lookup instance the
// pages and the east soft-rotary block share.
#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/StageBox/PeakLimiter76InputLookup.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"
#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr GAIN kDecibel = 256;

struct sTableCase
{
    const char* mName;
    const std::vector<GAIN>* mSteps;
    size_t mCount;
    GAIN mTop;
    GAIN mBottom;
    bool mHasZero;
    bool mHasTenthAbove;
};

const sTableCase kTables[] = {
    {"16T strip", &COMP_16T_STRIP_STEPS, 19, 16 * kDecibel, -40 * kDecibel, true, false},
    {"16T gain reduction", &COMP_16T_GR_STEPS, 12, -1 * kDecibel, -40 * kDecibel, false, false},
    {"16 VU", &COMP_16VU_STEPS, 68, 20 * kDecibel, -75 * kDecibel, false, true},
    {"opto", &COMP_OPTO_STEPS, 116, 18 * kDecibel, -75 * kDecibel, false, true},
    {"76 model", &COMP_AMPLIFIER_76_STEPS, 75, 5056, -75 * kDecibel, false, true},
    {"level amplifier", &COMP_LEVEL_AMP_STEPS, 116, 18 * kDecibel, -75 * kDecibel, true, true},
    {"dyna-comp strip", &COMP_DYNA_COMP_STRIP_STEPS, 11, 15 * kDecibel, -30 * kDecibel, true, false},
    {"dyna-comp gain reduction", &COMP_DYNA_COMP_GR_STEPS, 8, -1 * kDecibel, -40 * kDecibel, false, false},
};

bool Contains(const std::vector<GAIN>& steps, GAIN level)
{
    return std::find(steps.begin(), steps.end(), level) != steps.end();
}
} // namespace

TEST(CompStepTablesTest, EveryTableRunsStrictlyDownFromTheMetersTopToItsBottom)
{
    for (const sTableCase& table : kTables)
    {
        SCOPED_TRACE(table.mName);
        const std::vector<GAIN>& steps = *table.mSteps;
        ASSERT_EQ(table.mCount, steps.size());
        EXPECT_EQ(table.mTop, steps.front());
        EXPECT_EQ(table.mBottom, steps.back());
        EXPECT_TRUE(std::adjacent_find(steps.begin(), steps.end(), std::less_equal<GAIN>()) == steps.end());
        EXPECT_EQ(table.mHasZero, Contains(steps, 0));
        // +0.1 dB stands between the last positive and the first negative step.
        EXPECT_EQ(table.mHasTenthAbove, Contains(steps, 25));
    }
}

TEST(CompStepTablesTest, The16TGainReductionStepsAreTheStripStepsLastTwelve)
{
    const std::vector<GAIN> tail(COMP_16T_STRIP_STEPS.end() - 12, COMP_16T_STRIP_STEPS.end());
    EXPECT_EQ(tail, COMP_16T_GR_STEPS);
}

TEST(CompStepTablesTest, AMeterOnTheTablesLightsTheStepsAtOrBelowTheLevel)
{
    // A driver with no name has no net object to register.
    const struct
    {
        const std::vector<GAIN>* mSteps;
        GAIN mAlignment;
        GAIN mLevel;
        int mLit;
    } cases[] = {
        // 0 dB lights the thirteen steps from 0 down to -40 dB, none of the six above.
        {&COMP_16T_STRIP_STEPS, 0, 0, 13},
        {&COMP_16T_STRIP_STEPS, 0, 16 * kDecibel, 19},
        {&COMP_16T_STRIP_STEPS, 0, -40 * kDecibel, 1},
        // Below the last threshold nothing is lit.
        {&COMP_16T_STRIP_STEPS, 0, -40 * kDecibel - 1, 0},
        {&COMP_16VU_STEPS, 0, -76 * kDecibel, 0},
        // The meter's own offset counts first: -18 dB with 18 dB added reads as 0 dB.
        {&COMP_16T_STRIP_STEPS, 18 * kDecibel, -18 * kDecibel, 13},
        {&COMP_16VU_STEPS, 0, 25, 47},
        {&COMP_16VU_STEPS, 0, 24, 46},
        {&COMP_DYNA_COMP_GR_STEPS, 0, 0, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "level " << c.mLevel << " on a table of " << c.mSteps->size());
        const cSteppedMeterDriver meter(nCompStepTables::ToList(*c.mSteps), c.mAlignment, nullptr, nullptr, 0x7FFF,
                                        GAIN(-768), false, BALLISTICS_NONE);
        EXPECT_EQ(*c.mSteps, meter.GetGainThresholds());
        EXPECT_EQ(c.mLit, meter.GetPipIndex(c.mLevel));
    }
}

TEST(CompStepTablesTest, EachLookupIsOneSharedInstance)
{
    EXPECT_EQ(&nCompLookups::PeakLimiter76Input(), &nCompLookups::PeakLimiter76Input());
    EXPECT_EQ(&nCompLookups::MightyCompInGain(), &nCompLookups::MightyCompInGain());
    // Built by its own default constructor: the same steps as a fresh one.
    const cPeakLimiter76InputLookup fresh;
    for (UWORD raw : {UWORD(0), UWORD(0x4000), UWORD(0x8000), UWORD(0xFFFF)})
    {
        EXPECT_EQ(fresh.GetIndex(raw), nCompLookups::PeakLimiter76Input().GetIndex(raw)) << raw;
    }
}
