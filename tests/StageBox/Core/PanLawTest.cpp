/*
 * Checks the pan and balance gains that cPanLookup gives for a position. Fixed tables pin chosen
 * positions from 0 to 74, and a sweep then checks that the two sides are mirror images of each
 * other. The last test holds its lookup in an error-recording fixture and shows that a position
 * past the end is refused and traced. No gains carry over between the tests.
 */
#include "StageBox/Core/PanLookup.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
struct sLawCase
{
    UBYTE mPosition;
    GAIN mLeft;
    GAIN mRight;
};

constexpr GAIN kOff = -32767;

class PanLawTraces : public cErrorRecorderFixture
{
protected:
    const cPanLookup mLookup{};
};
} // namespace

TEST(PanLaw, PanPositionsGiveTheLawsGains)
{
    // Positions 36 to 38 share the centre pair of -1024 on both sides, and the ends give kOff for
    // the silent side.
    const sLawCase cases[] = {
        {0, 0, kOff},         {1, -5, -8914},     {9, -129, -2848},    {10, -152, -2649},  {20, -435, -1749},
        {35, -984, -1066},    {36, -1024, -1024}, {37, -1024, -1024},  {38, -1024, -1024}, {39, -1066, -984},
        {50, -1549, -570},    {60, -2147, -255},  {69, -4345, -51},    {73, -8914, -5},    {74, kOff, 0},
    };
    const cPanLookup lookup;
    for (const sLawCase& c : cases)
    {
        // No row holds a gain of 1, so a lookup that returned true without writing its outputs
        // would fail.
        GAIN left = 1;
        GAIN right = 1;
        ASSERT_TRUE(lookup.GetPanGains(left, right, c.mPosition)) << int(c.mPosition);
        EXPECT_EQ(c.mLeft, left) << int(c.mPosition);
        EXPECT_EQ(c.mRight, right) << int(c.mPosition);
    }
}

TEST(PanLaw, BalancePositionsGiveTheLawsGains)
{
    // Only one side is lowered at a time: at 45 the left drops to -512 while the right stays at 0.
    const sLawCase cases[] = {
        {0, 0, kOff},     {1, 0, -10080},  {14, 0, -3200},  {20, 0, -1920},  {25, 0, -1152}, {30, 0, -425}, {34, 0, -85},
        {35, 0, 0},       {37, 0, 0},      {39, 0, 0},      {40, -85, 0},    {45, -512, 0},  {49, -1152, 0},
        {54, -1920, 0},   {60, -3200, 0},  {73, -10080, 0}, {74, kOff, 0},
    };
    const cPanLookup lookup;
    for (const sLawCase& c : cases)
    {
        GAIN left = 1;
        GAIN right = 1;
        ASSERT_TRUE(lookup.GetBalanceGains(left, right, c.mPosition)) << int(c.mPosition);
        EXPECT_EQ(c.mLeft, left) << int(c.mPosition);
        EXPECT_EQ(c.mRight, right) << int(c.mPosition);
    }
}

TEST(PanLaw, EachSideMirrorsTheOtherAcrossTheCentre)
{
    const cPanLookup lookup;
    for (int position = 0; position <= kPanLastPosition; ++position)
    {
        // Positions 1 and 73 are such a pair: -5 and -8914 swap sides.
        const UBYTE mirrored = UBYTE(kPanLastPosition - position);
        GAIN left = 0, right = 0, mirroredLeft = 0, mirroredRight = 0;
        lookup.GetPanGains(left, right, UBYTE(position));
        lookup.GetPanGains(mirroredLeft, mirroredRight, mirrored);
        EXPECT_EQ(left, mirroredRight) << position;
        EXPECT_EQ(right, mirroredLeft) << position;

        lookup.GetBalanceGains(left, right, UBYTE(position));
        lookup.GetBalanceGains(mirroredLeft, mirroredRight, mirrored);
        EXPECT_EQ(left, mirroredRight) << position;
        EXPECT_EQ(right, mirroredLeft) << position;
    }
}

TEST_F(PanLawTraces, PositionBeyondHardRightLeavesTheGainsAndIsTraced)
{
    for (UBYTE position : {UBYTE(75), UBYTE(128), UBYTE(255)})
    {
        GAIN left = 1234;
        GAIN right = -4321;
        EXPECT_FALSE(mLookup.GetPanGains(left, right, position));
        EXPECT_FALSE(mLookup.GetBalanceGains(left, right, position));
        EXPECT_EQ(1234, left);
        EXPECT_EQ(-4321, right);
        const std::string text = "Value Out of Range = " + std::to_string(position);
        // Two refused lookups, one for pan and one for balance, leave two traces.
        EXPECT_EQ(2, mRecorder.Count(text)) << position;
        EXPECT_EQ(2, mRecorder.Count("StageBox/Core/PanLookup.cpp")) << position;
        // Empties the recorder, or the source path would be counted again for the next position.
        mRecorder.Take();
    }
}
