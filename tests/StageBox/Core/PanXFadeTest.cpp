// Pan and image cross-fades: the step, and the ends of 0..0xFFFF.
#include "StageBox/Core/PanXFade.h"

#include "Common/SceneManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<UWORD> Ramp(sPanXFade& fade, int count)
{
    std::vector<UWORD> values;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(fade.RampPan());
    }
    return values;
}

// One fade from mCurrent to mTarget over mFrames; the length of mValues sets how often RampPan is
// called.
struct sPanCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* mLabel;
    UWORD mCurrent;
    UWORD mTarget;
    UWORD mFrames;
    SWORD mDelta;
    std::vector<UWORD> mValues; // of the first calls
};

class cPanXFadeTest : public ::testing::TestWithParam<sPanCase>
{
};

TEST_P(cPanXFadeTest, StepsTowardsTheTargetAndStopsOnIt)
{
    sPanXFade fade{GetParam().mCurrent, GetParam().mTarget, 0};
    fade.CalculateFrameDelta(GetParam().mFrames);
    EXPECT_EQ(fade.mFrameDelta, GetParam().mDelta);
    EXPECT_EQ(Ramp(fade, int(GetParam().mValues.size())), GetParam().mValues);
}

// The step is four times the distance divided by the frames: 0x2500 * 4 / 37 = 1024. It is held to
// a signed 16-bit value, so 60000 * 4 / 2 becomes 32767, and a step that would round to 0 becomes
// 1 or -1.
INSTANTIATE_TEST_SUITE_P(
    Pans, cPanXFadeTest,
    ::testing::Values(sPanCase{"LargeRiseIsHeldAndLandsOnTheTarget", 0, 60000, 2, 32767, {32767, 60000, 60000}},
                      sPanCase{"FullFallStopsAtZero", 0xFFFF, 0, 1, -32768, {32767, 0, 0}},
                      sPanCase{"FullRiseStopsAtTheTop", 0, 0xFFFF, 1, 32767, {32767, 65534, 0xFFFF}},
                      sPanCase{"SmallRiseStillMoves", 100, 105, 100, 1, {101, 102, 103, 104, 105, 105}},
                      sPanCase{"SmallFallStillMoves", 105, 103, 100, -1, {104, 103, 103}},
                      sPanCase{"FourFramesShare", 0x2500, 0x4A00, 37, 1024, {0x2900, 0x2D00}},
                      sPanCase{"NoFramesMeansNoFade", 10, 20000, 0, 0, {20000}},
                      sPanCase{"EqualDoesNotMove", 300, 300, 5, 0, {300}}),
    [](const ::testing::TestParamInfo<sPanCase>& info) { return info.param.mLabel; });

TEST(PanXFade, DeltaWithoutAnArgumentTakesTheSceneCrossFadeLength)
{
    // The length is a global, so it is put back at the end; EXPECT_EQ does not leave the test
    // early. The step is -1000 * 4 / 10 = -400.
    const UWORD saved = gCrossFadeTimeInFrames;
    gCrossFadeTimeInFrames = 10;
    sPanXFade fade{1000, 0, 0};
    fade.CalculateFrameDelta();
    EXPECT_EQ(fade.mFrameDelta, -400);
    gCrossFadeTimeInFrames = saved;
}
} // namespace
