// Gain cross-fades: the step from the difference and frame count, fades from
// and to off through the -72 dB floor, and the ends of the range.
#include "StageBox/Core/GainXFade.h"

#include "Common/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// Off is one above the lowest SWORD, so -32768 remains a possible value below it.
constexpr SWORD kOff = -32767;

sGainXFade Fade(SWORD current, SWORD target, UWORD frames)
{
    sGainXFade fade{current, target, 0};
    // Arming may change the current gain as well as the step: a start at off is lifted to the
    // floor, and zero frames put it on the target.
    fade.CalculateFrameDelta(frames);
    return fade;
}

// The gains of count ramp calls.
std::vector<SWORD> Ramp(sGainXFade& fade, int count)
{
    std::vector<SWORD> gains;
    for (int i = 0; i < count; ++i)
    {
        fade.RampGain();
        gains.push_back(fade.mCurrentGain);
    }
    return gains;
}

struct sStepCase
{
    const char* mLabel;
    SWORD mCurrent;
    SWORD mTarget;
    UWORD mFrames;
    SWORD mDelta;
    SWORD mStart; // current once armed
};

class cGainStepTest : public ::testing::TestWithParam<sStepCase>
{
};

TEST_P(cGainStepTest, StepIsFourFramesShareOfTheDifferenceWithinItsLimits)
{
    const sGainXFade fade = Fade(GetParam().mCurrent, GetParam().mTarget, GetParam().mFrames);
    EXPECT_EQ(fade.mFrameDelta, GetParam().mDelta);
    EXPECT_EQ(fade.mCurrentGain, GetParam().mStart);
    // A fade to off only aims its step at the floor. The stored target must stay at off, or the
    // fade would end at -72 dB instead.
    EXPECT_EQ(fade.mTargetGain, GetParam().mTarget);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, cGainStepTest,
    ::testing::Values(sStepCase{"FromOffStartsAtTheFloor", kOff, 0, 100, 736, -18432},
                      sStepCase{"ToOffAimsAtTheFloor", 0, kOff, 100, -736, 0},
                      sStepCase{"SmallRiseStillMoves", 0, 5, 100, 1, 0},
                      sStepCase{"SmallFallStillMoves", 0, -5, 100, -1, 0},
                      sStepCase{"LargeRiseIsHeld", -32000, 32000, 2, 32767, -32000},
                      sStepCase{"LargeFallIsHeld", 32000, -32000, 1, -32768, 32000},
                      sStepCase{"EqualDoesNotMove", 256, 256, 10, 0, 256},
                      sStepCase{"OffToOffDoesNotMove", kOff, kOff, 10, 0, kOff},
                      sStepCase{"OffToTheFloorArrivesAtOnce", kOff, -18432, 10, 0, -18432},
                      // From the floor to off the step goes down, or the fade would climb away from off.
                      sStepCase{"FloorToOffGoesDown", -18432, kOff, 100, -1, -18432},
                      sStepCase{"BelowTheFloorToOffGoesDown", -20000, kOff, 1, -1, -20000},
                      sStepCase{"NoFramesMeansNoFade", -1000, 1000, 0, 0, 1000}),
    [](const ::testing::TestParamInfo<sStepCase>& info) { return info.param.mLabel; });

TEST(GainXFade, FadeFromOffRunsFromTheFloorAndStopsAtTheTarget)
{
    sGainXFade fade = Fade(kOff, 0, 100);
    const std::vector<SWORD> gains = Ramp(fade, 27);
    EXPECT_EQ(gains[0], -18432 + 736);
    // After 25 steps the gain is -18432 + 25 * 736 = -32. The next step would overshoot to 704 and
    // is held at the target.
    EXPECT_EQ(gains[24], -32);
    EXPECT_EQ(gains[25], 0);
    EXPECT_EQ(gains[26], 0);
}

TEST(GainXFade, FadeToOffRunsToTheFloorAndThenSnapsOff)
{
    sGainXFade fade = Fade(0, kOff, 100);
    const std::vector<SWORD> gains = Ramp(fade, 27);
    EXPECT_EQ(gains[24], -18400);
    // The 26th step would reach -19136, below the floor, so the gain goes straight to off instead
    // of stepping on down.
    EXPECT_EQ(gains[25], kOff);
    EXPECT_EQ(gains[26], kOff);
    // From the floor itself it snaps at the first call.
    fade = Fade(-18432, kOff, 100);
    EXPECT_EQ(Ramp(fade, 2), (std::vector<SWORD>{kOff, kOff}));
}

TEST(GainXFade, HeldStepsLandExactlyOnTheTarget)
{
    sGainXFade fade = Fade(-32000, 32000, 2);
    // The first step gives -32000 + 32767 = 767. The second sums to 33534, more than a SWORD
    // holds, so the sum has to be compared with the target before it is narrowed.
    EXPECT_EQ(Ramp(fade, 3), (std::vector<SWORD>{767, 32000, 32000}));
    fade = Fade(32000, -32000, 1);
    EXPECT_EQ(Ramp(fade, 3), (std::vector<SWORD>{-768, -32000, -32000}));
}

TEST(GainXFade, EveryFadeMovesTowardsItsTargetWithinTheRangeAndArrives)
{
    // -32768 lies below off: a place to start from, never a target.
    const SWORD from[] = {-32768, kOff, -20000, -18432, -256, 0, 1, 4000, 32767};
    const SWORD to[] = {kOff, -20000, -18432, -256, 0, 1, 4000, 32767};
    const UWORD frames[] = {1, 3, 100, 9000, 65535};
    for (SWORD start : from)
    {
        for (SWORD target : to)
        {
            for (UWORD count : frames)
            {
                sGainXFade fade = Fade(start, target, count);
                int calls = 0;
                // Measured after arming, because a start at off has already moved to the floor.
                // The int arithmetic matters: -32768 to 32767 is 65535 apart.
                int distance = std::abs(int(fade.mTargetGain) - int(fade.mCurrentGain));
                // The longest fade here covers 52767 units in steps of 1, so 70000 calls are
                // enough for each one and still end a loop that never arrives.
                while (fade.mCurrentGain != fade.mTargetGain && calls < 70000)
                {
                    fade.RampGain();
                    const int now = std::abs(int(fade.mTargetGain) - int(fade.mCurrentGain));
                    // The distance must shrink strictly at each call, which catches both a stalled
                    // fade and a step in the wrong direction.
                    ASSERT_LT(now, distance) << start << " to " << target << " over " << count;
                    distance = now;
                    ++calls;
                }
                EXPECT_EQ(fade.mCurrentGain, fade.mTargetGain) << start << " to " << target << " over " << count;
            }
        }
    }
}

TEST(GainXFade, DeltaWithoutAnArgumentTakesTheSceneCrossFadeLength)
{
    // The length is a global shared with other code, so it is put back at the end. With 50 frames
    // the step is 5000 / 50 * 4 = 400.
    const UWORD saved = gCrossFadeTimeInFrames;
    gCrossFadeTimeInFrames = 50;
    sGainXFade fade{0, 5000, 0};
    fade.CalculateFrameDelta();
    EXPECT_EQ(fade.mFrameDelta, 400);
    gCrossFadeTimeInFrames = saved;
}
} // namespace
