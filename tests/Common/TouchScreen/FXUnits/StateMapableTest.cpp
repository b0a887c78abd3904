// State maps: positions onto states with the default spacing and with the spacing of a parameter
// that steps in units of 16, including the values no position reaches and a format it does not know.
#include "Common/TouchScreen/FXUnits/StateMapable.h"

#include "StageBox/Core/DynamicsProgramDefines.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
class StateMapableTest : public cErrorRecorderFixture
{
};

std::vector<float> Values(const cStateMapable& map)
{
    std::vector<float> values;
    for (UWORD i = 0; i < map.GetNumberOfStates(); ++i)
    {
        values.push_back(map.GetStateValue(UBYTE(i)));
    }
    return values;
}

TEST_F(StateMapableTest, PositionsLandOnTheStateAtOrBelowThem)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct sCase
    {
        UWORD mStates;
        float mPosition;
        UBYTE mState;
    };
    const sCase cases[] = {
        {5, 0.3f, 1}, {5, 0.25f, 1}, {5, 1.7f, 4}, {5, -0.2f, 0}, {5, 0.0f, 0}, {5, 1.0f, 4},
        {5, 0.7499f, 2}, {5, nan, 4}, {0, 0.5f, 0}, {0, nan, 0}, {1, 0.9f, 0}, {2, 0.999f, 0},
        {2, 1.0f, 1},
    };
    for (const sCase& entry : cases)
    {
        const cStateMapable map(entry.mStates);
        EXPECT_EQ(map.GetCurrentIndex(entry.mPosition), entry.mState)
            << entry.mStates << " states at " << entry.mPosition;
    }
    EXPECT_EQ(Values(cStateMapable(5)), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(Values(cStateMapable(1)), std::vector<float>{0.0f});
    const std::vector<float> many = Values(cStateMapable(255));
    EXPECT_EQ(many.back(), 1.0f);
    EXPECT_EQ(cStateMapable(255).GetCurrentIndex(2.0f), 254);
}

TEST_F(StateMapableTest, LinearOffsetParametersStepBySixteen)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct sCase
    {
        SLONG mFormat;
        UWORD mMinimum;
        UWORD mMaximum;
        UWORD mStates;
        std::vector<float> mValues;
        int mTraces;
    };
    // Each value is written the way it is computed: the step in double, the product rounded to float.
    const sCase cases[] = {
        {4, 0x8000, 0x8040, 5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 0},
        {4, 0x8000, 0x8010, 2, {0.0f, 1.0f}, 0},
        {4, 0x8000, 0x8140, 2, {0.0f, float(1.0 * (1.0 / 20))}, 0},
        {4, 0x8010, 0x8140, 3, {0.0f, float(1.0 * (1.0 / 19)), float(2.0 * (1.0 / 19))}, 0},
        // Each bound truncates toward zero on its own: -8 / 16 is 0, 32 / 16 is 2.
        {4, 0x7FF8, 0x8020, 3, {0.0f, 0.5f, 1.0f}, 0},
        // Equal bounds, and bounds that truncate to the same quotient: no steps.
        {4, 0x8040, 0x8040, 3, {0.0f, inf, inf}, 0},
        {4, 0x8001, 0x800F, 2, {0.0f, inf}, 0},
        // Another format is traced once and computed all the same.
        {8, 0x8000, 0x8040, 5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 1},
        {4, 0x8000, 0x8040, 0, {}, 0},
        {4, 0x8000, 0x8040, 1, {0.0f}, 0},
    };
    for (const sCase& entry : cases)
    {
        cStateMapable map(entry.mStates);
        mRecorder.Take();
        map.SetStateMapForLinearOffsetParam(eJVFXParameterFormat(entry.mFormat), entry.mMinimum, entry.mMaximum,
                                            UWORD(77));
        EXPECT_EQ(Values(map), entry.mValues) << std::hex << entry.mMinimum << " to " << entry.mMaximum;
        EXPECT_EQ(mRecorder.Count("SetStateMapForParam cannot handle eJVFXParameterFormat: 8  for "
                                  "eJVFXParameterType: 77"),
                  entry.mTraces);
        if (entry.mValues.size() > 1 && std::isinf(entry.mValues[1]))
        {
            // Every position gives state 0 when no state above it is reachable.
            for (const float position : {0.0f, 0.5f, 1.0f, 1e30f})
            {
                EXPECT_EQ(map.GetCurrentIndex(position), 0) << position;
            }
        }
    }
}

TEST_F(StateMapableTest, ParameterValuesRoundTripThroughTheirStates)
{
    // The linear driver's position of minimum + 16 * k lands on state k; a value between two
    // steps lands on the lower one, and the value of state k goes back to minimum + 16 * k.
    const UWORD minimum = 0x8010;
    const UWORD maximum = 0x8140;
    cStateMapable map(20);
    map.SetStateMapForLinearOffsetParam(eJVFXParameterFormat(4), minimum, maximum, 1);
    for (UBYTE k = 0; k < 20; ++k)
    {
        const UWORD value = UWORD(minimum + 16 * k);
        const float position = float(value - minimum) / float(maximum - minimum);
        EXPECT_EQ(map.GetCurrentIndex(position), k) << int(k);
        const float between = float(value + 7 - minimum) / float(maximum - minimum);
        EXPECT_EQ(map.GetCurrentIndex(between), k) << int(k);
        EXPECT_EQ(minimum + std::lround((maximum - minimum) * double(map.GetStateValue(k))), value) << int(k);
    }
}

TEST_F(StateMapableTest, DescriptorsGiveTheSameMap)
{
    sJVFXParameterType fx{};
    fx.mType = eJVFXParameterType(12);
    fx.mMinimum = 0x8000;
    fx.mMaximum = 0x8040;
    fx.mFormat = eJVFXParameterFormat(4);
    sZezovuParameterType dynamics{};
    dynamics.mType = eZezovuParamType(3);
    dynamics.mMinimum = 0x8000;
    dynamics.mMaximum = 0x8040;
    dynamics.mKind = 9;
    cStateMapable fromFx(5);
    fromFx.SetStateMapForLinearOffsetParam(fx);
    cStateMapable fromDynamics(5);
    fromDynamics.SetStateMapForLinearOffsetParam(dynamics);
    EXPECT_EQ(Values(fromFx), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(Values(fromDynamics), Values(fromFx));
    EXPECT_EQ(mRecorder.Count("eJVFXParameterFormat: 9  for eJVFXParameterType: 3"), 1);

    const float custom[] = {0.0f, 0.1f, 0.9f};
    cStateMapable map(3);
    map.SetStateMap(custom);
    EXPECT_EQ(map.GetCurrentIndex(0.5f), 1);
    EXPECT_EQ(map.GetCurrentIndex(0.9f), 2);
}
} // namespace
