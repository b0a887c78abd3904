// How encoder detents become value steps: the three range branches with
// their divisors and the carried remainder, the fast-turn shares of a large
// range, the at-least-one-step rule, the limits and the level-type minimum.
#include "Common/RotaryBehaviour.h"

#include <gtest/gtest.h>

namespace
{
struct sDeltaCase
{
    const char* mLabel;
    SWORD mDelta;
    UWORD mRange;
    // Detents left over from earlier ticks, with a sign: a turn down leaves a negative remainder.
    SWORD mRemainder;
    bool mUseMidRange;
    // A count without direction. The sign has to be taken from the delta, so -12 on a range of 10
    // gives 1 step.
    SLONG mSteps;
    SWORD mRemainderAfter;
    // Tells whether the tick counts as a move. In the mid rows it is true even with 0 steps, which
    // is what lets AdjustDeltaValue move by at least one.
    bool mApply;
    // Defaults to true, so just the rows that turn fine steps off name it.
    bool mSlowTurnFine = true;
};

// Small and mid ranges add the delta to the remainder, divide, and keep what is left: -7 on a
// range of 20 has divisor 136/20 = 6, giving 1 step and remainder -1. A mid range doubles a delta
// above 16 first, so -17 on 136 is -34 over 512/136 = 3, giving 11 and -1. Large ranges leave the
// remainder alone and take a share of the range: 30 detents give 22.6 percent, 14811 of 65535 or
// 226 of 1000.
const sDeltaCase kDeltaCases[] = {
    {"small, slow: three detents a step", 1, 100, 0, true, 0, 1, false},
    {"small, slow: the third detent steps", 1, 100, 2, true, 1, 0, true},
    {"small, fast: a detent a step", 5, 100, 0, true, 5, 0, true},
    {"small below 46: 136/20 detents a step", 1, 20, 0, true, 0, 1, false},
    {"small, divisor limited to 10, down", -12, 10, 0, true, 1, -2, true},
    {"mid, slow: applied with no step", 2, 200, 0, true, 0, 2, true},
    {"mid, fast: the delta counts twice", 20, 300, 0, true, 40, 0, true},
    {"mid range taken as large", 2, 200, 5, false, 2, 5, true},
    {"large, slow", 2, 65535, 0, true, 2, 0, true},
    {"large, 3 detents", 3, 65535, 0, true, 7, 0, true},
    {"large, 3 detents on a short range", 3, 1000, 0, true, 3, 0, true},
    {"large, 10 detents", 10, 65535, 0, true, 2621, 0, true},
    {"large, 13 detents down", -13, 65535, 0, true, 4391, 0, true},
    {"large, 30 detents", 30, 65535, 0, true, 14811, 0, true},
    {"small, 20: one step down, remainder -1", -7, 20, 0, true, 1, -1, true},
    {"small, 20: then +1 sums to 0, no step", 1, 20, -1, true, 0, 0, false},
    {"small, slow, not fine: a detent a step", 1, 100, 0, true, 1, 0, true, false},
    {"small, 46 slow: divisor 3", 1, 46, 1, true, 0, 2, false},
    {"small, 46 fast: divisor 136/46", 4, 46, 0, true, 2, 0, true},
    {"small, 46 slow, not fine: divisor 136/46", 1, 46, 0, true, 0, 1, false, false},
    {"small, 45 slow: 136/45 detents a step", 2, 45, 1, true, 1, 0, true},
    {"mid, 300: the first slow tick applies no step", 1, 300, 0, true, 0, 1, true},
    {"mid, 300: the second", 1, 300, 1, true, 0, 2, true},
    {"mid, 300: the third is worth one step", 1, 300, 2, true, 1, 0, true},
    {"mid, 200 fast: divisor 512/200", 4, 200, 1, true, 2, 1, true},
    {"mid, 136 above 16 detents down: counted twice", -17, 136, 0, true, 11, -1, true},
    {"mid, 511 is still mid", 1, 511, 0, true, 0, 1, true},
    {"large from 512: the remainder stays", 1, 512, 2, true, 1, 2, true},
    {"large, 1000: 5 detents", 5, 1000, 0, true, 5, 0, true},
    {"large, 1000: 5 detents down", -5, 1000, 0, true, 5, 0, true},
    {"large, 1000: 30 detents", 30, 1000, 0, true, 226, 0, true},
    {"large, 4 detents", 4, 65535, 0, true, 22, 0, true},
    {"large, 27 detents", 27, 65535, 0, true, 11469, 0, true},
};

TEST(cRotaryBehaviourTest, ADeltaIsWorthStepsByTheRangeAndTheSpeed)
{
    for (const sDeltaCase& c : kDeltaCases)
    {
        const cRotaryBehaviour::sDeltaResult r =
            cRotaryBehaviour::ApplyDelta(c.mDelta, c.mRange, c.mRemainder, c.mUseMidRange, c.mSlowTurnFine);
        // The delta must come back as given, as it holds the direction that mSteps lacks.
        EXPECT_EQ(r.mDelta, c.mDelta) << c.mLabel;
        EXPECT_EQ(r.mSteps, c.mSteps) << c.mLabel;
        EXPECT_EQ(r.mRemainder, c.mRemainderAfter) << c.mLabel;
        EXPECT_EQ(r.mApply, c.mApply) << c.mLabel;
    }
}

struct sAdjustCase
{
    const char* mLabel;
    UWORD mValue;
    SBYTE mDelta;
    UWORD mMinimum;
    UWORD mMaximum;
    bool mLevelType;
    SWORD mRemainder;
    // The rows that report no change expect 0 here and not the old value, so a caller must look at
    // mChanged before using the result.
    UWORD mResult;
    // Means that the tick was applied, not that the value differs: a turn down at the minimum
    // still gives true.
    bool mChanged;
    SWORD mRemainderAfter;
};

// The range is maximum minus minimum: 0x5800 to 0x8A00 is 12800 and so large. On a range of 200
// one detent gives 0 steps but is applied, so 50 becomes 51 and the remainder 1 is kept as well.
const sAdjustCase kAdjustCases[] = {
    {"an empty range", 5, 10, 5, 5, false, 3, 0, false, 3},
    {"one down", 100, -1, 0, 65535, false, 0, 99, true, 0},
    {"at the minimum", 0, -1, 0, 65535, false, 0, 0, true, 0},
    {"at the maximum", 65535, 2, 0, 65535, false, 0, 65535, true, 0},
    {"a level-type minimum travels as 0", 0x5801, -1, 0x5800, 0x8A00, true, 0, 0, true, 0},
    {"a slow detent is kept for later", 50, 1, 0, 100, false, 0, 0, false, 1},
    {"an applied turn moves at least one", 50, 1, 0, 200, false, 0, 51, true, 1},
    {"a slow mid-range tick moves one step", 50, 1, 0, 300, false, 2, 51, true, 0},
    {"a large range moves by its share", 1000, -30, 0, 1000, false, 5, 774, true, 5},
    {"a large range stops at its minimum", 100, -30, 0, 1000, false, 0, 0, true, 0},
    {"a level-type value that stays above its minimum", 0x5802, -1, 0x5800, 0x8A00, true, 0, 0x5801, true, 0},
};

TEST(cRotaryBehaviourTest, AnEncoderTickMovesTheValueWithinItsLimits)
{
    for (const sAdjustCase& c : kAdjustCases)
    {
        // AdjustDeltaValue updates the remainder through a reference, so it gets a copy and the
        // table stays constant.
        SWORD remainder = c.mRemainder;
        const cRotaryBehaviour::sAdjusted r =
            cRotaryBehaviour::AdjustDeltaValue(c.mValue, c.mDelta, c.mMinimum, c.mMaximum, remainder, c.mLevelType);
        EXPECT_EQ(r.mValue, c.mResult) << c.mLabel;
        EXPECT_EQ(r.mChanged, c.mChanged) << c.mLabel;
        EXPECT_EQ(remainder, c.mRemainderAfter) << c.mLabel;
    }
}

TEST(cRotaryBehaviourTest, AFixedStepMovesOnlyWhenEnabledAndLimits)
{
    struct sCase
    {
        UWORD mValue;
        bool mEnabled;
        SBYTE mDelta;
        UWORD mStep;
        bool mLevelType;
        UWORD mStored;
        UWORD mReturned;
    };
    // All rows run between 0 and 100. In the sixth, -128 x 256 is -32768, which must stop at 0 and
    // not wrap round in 16 bits to a large value.
    const sCase cases[] = {
        {10, false, 3, 5, false, 10, 10}, {10, true, 0, 5, false, 10, 10}, {95, true, 1, 10, false, 100, 100},
        {3, true, -1, 5, true, 0, 0},     {3, true, -1, 5, false, 0, 0},   {200, true, -128, 256, false, 0, 0},
        {40, true, 2, 5, false, 50, 50},
    };
    for (const sCase& c : cases)
    {
        UWORD value = c.mValue;
        const UWORD returned = cRotaryBehaviour::AdjustValue(value, c.mEnabled, 0, 100, c.mDelta, c.mStep, c.mLevelType);
        EXPECT_EQ(value, c.mStored) << c.mValue << " by " << int(c.mDelta) << " x " << c.mStep;
        EXPECT_EQ(returned, c.mReturned) << c.mValue << " by " << int(c.mDelta) << " x " << c.mStep;
    }
    UWORD level = 0x5800;
    // Stepping down from the minimum returns 0, the form in which a level-type minimum travels.
    EXPECT_EQ(cRotaryBehaviour::AdjustValue(level, true, 0x5800, 0x8A00, -1, 1, true), 0) << "the level-type minimum";
    // The way back: 0 decodes to the minimum for a level type and stays 0 for other values.
    EXPECT_EQ(cRotaryBehaviour::DecodeLevelTypeValue(0, 0x5800, true), 0x5800);
    EXPECT_EQ(cRotaryBehaviour::DecodeLevelTypeValue(0, 0x5800, false), 0);
}
} // namespace
