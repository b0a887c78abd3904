/*
 * Runs the threshold functions of cGateExpanderLimits over tables of upper and lower pairs. The
 * functions correct the pair in place through references, so each test copies the table's values
 * into locals, makes the call and compares both locals and the returned flag. For the dual
 * threshold expander the expected values follow from an upper range of -17876 to 3072, a lower
 * range of -18432 to 2516 and a distance of at least 556 between the two. An error recorder shows
 * whether a gate type was reported as unhandled.
 */
#include "Common/GateTypes.h"

#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
struct sValidateCase
{
    const char* mLabel;
    ULONG mType;
    GAIN mUpper;
    GAIN mLower;
    GAIN mExpectedUpper;
    GAIN mExpectedLower;
    bool mChanged;
};

// A source expander has just its upper value limited, to -14336 to 3072. For the dual type a low
// upper value is rebuilt from a valid lower one, 0 + 556 = 556; if the lower is out of range too,
// both drop to their minimum. An upper of 4000 becomes 3072, and a lower of 2900 then has to fall
// to 3072 - 556 = 2516.
const sValidateCase kValidateCases[] = {
    {"GateUntouched", nGate::GATE_GATE, 9000, 9000, 9000, 9000, false},
    {"DuckerUntouched", nGate::GATE_DUCKER, -32767, 30000, -32767, 30000, false},
    {"SourceInRange", nGate::GATE_SOURCE_EXPANDER, -9216, 0, -9216, 0, false},
    {"SourceAboveRange", nGate::GATE_SOURCE_EXPANDER, 5120, 0, 3072, 0, true},
    {"SourceBelowRange", nGate::GATE_SOURCE_EXPANDER, -20000, 0, -14336, 0, true},
    {"DualUpperBelowTakesLowerPlusDistance", nGate::GATE_DUAL_THRESHOLD_EXPANDER, -20000, 0, 556, 0, true},
    {"DualUpperBelowWithLowerOutOfRange", nGate::GATE_DUAL_THRESHOLD_EXPANDER, -20000, 3000, -17876, -18432, true},
    {"DualUpperAboveClampsBoth", nGate::GATE_DUAL_THRESHOLD_EXPANDER, 4000, 2900, 3072, 2516, true},
    {"DualUpperAboveLowerBelow", nGate::GATE_DUAL_THRESHOLD_EXPANDER, 4000, -19000, 3072, -18432, true},
    {"DualLowerTooClose", nGate::GATE_DUAL_THRESHOLD_EXPANDER, 0, 100, 0, -556, true},
    {"DualLowerBelowRange", nGate::GATE_DUAL_THRESHOLD_EXPANDER, 0, -20000, 0, -18432, true},
    {"DualValidPair", nGate::GATE_DUAL_THRESHOLD_EXPANDER, -7680, -10240, -7680, -10240, false},
    {"DualExactDistance", nGate::GATE_DUAL_THRESHOLD_EXPANDER, -17876, -18432, -17876, -18432, false},
};

class cGateLimitsValidateTest : public cErrorRecorderFixture, public ::testing::WithParamInterface<sValidateCase>
{
};

TEST_P(cGateLimitsValidateTest, BringsThePairIntoRangeForItsType)
{
    const sValidateCase& c = GetParam();
    GAIN upper = c.mUpper;
    GAIN lower = c.mLower;
    EXPECT_EQ(cGateExpanderLimits::ValidateThresholdValues(nGate::eGateType(c.mType), upper, lower), c.mChanged);
    EXPECT_EQ(upper, c.mExpectedUpper);
    EXPECT_EQ(lower, c.mExpectedLower);
    EXPECT_EQ(mRecorder.Total(), 0);
}

// The label becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, cGateLimitsValidateTest, ::testing::ValuesIn(kValidateCases),
                         [](const ::testing::TestParamInfo<sValidateCase>& info) { return info.param.mLabel; });

using cGateLimitsTest = cErrorRecorderFixture;

TEST_F(cGateLimitsTest, AnUnknownTypeIsTracedAndLeftAlone)
{
    GAIN upper = 30000;
    GAIN lower = -30000;
    EXPECT_FALSE(cGateExpanderLimits::ValidateThresholdValues(nGate::eGateType(4), upper, lower));
    EXPECT_EQ(upper, 30000);
    EXPECT_EQ(lower, -30000);
    EXPECT_TRUE(Contains(mRecorder.Take(), "Unhandled gate type! 4"));
}

struct sChangeCase
{
    bool mUpperChanged; // which threshold the change is of
    GAIN mUpper;
    GAIN mLower;
    GAIN mExpectedUpper;
    GAIN mExpectedLower;
    // True when the changed threshold itself was out of range. Moving the other one to keep the
    // distance does not count: upper -10000 pulls the lower to -10556 and still gives false.
    bool mClamped;
};

const sChangeCase kChangeCases[] = {
    // The upper threshold: clamped to its range, the lower pulled down to keep 556 below it.
    {true, -7680, -10240, -7680, -10240, false},
    {true, -10000, -10240, -10000, -10556, false},
    {true, 5000, 0, 3072, 0, true},
    {true, 5000, 3000, 3072, 2516, true},
    {true, -20000, -10240, -17876, -18432, true},
    // The lower threshold: clamped to its range, the upper pushed up to keep 556 above it.
    {false, -7680, -10240, -7680, -10240, false},
    {false, -7680, -5120, -4564, -5120, false},
    {false, -7680, 3000, 3072, 2516, true},
    {false, -7680, -20000, -7680, -18432, true},
};

TEST_F(cGateLimitsTest, DualExpanderChangesKeepTheDistanceAndSayWhenTheyClamped)
{
    for (const sChangeCase& c : kChangeCases)
    {
        GAIN upper = c.mUpper;
        GAIN lower = c.mLower;
        const bool clamped =
            c.mUpperChanged ? cGateExpanderLimits::ChangeUpperThresholdForDualExpanderAndForceToRange(upper, lower)
                            : cGateExpanderLimits::ChangeLowerThresholdForDualExpanderAndForceToRange(upper, lower);
        // Built from the table's values, since upper and lower may have been altered by the call.
        const std::string label = std::string(c.mUpperChanged ? "upper " : "lower ") + std::to_string(c.mUpper) +
                                  "/" + std::to_string(c.mLower);
        EXPECT_EQ(clamped, c.mClamped) << label;
        EXPECT_EQ(upper, c.mExpectedUpper) << label;
        EXPECT_EQ(lower, c.mExpectedLower) << label;
    }
}
} // namespace
