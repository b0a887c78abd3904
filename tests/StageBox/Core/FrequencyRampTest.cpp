// Frequency ramps: the pan step, the range, and the step cleared at the target.
#include "StageBox/Core/FrequencyRamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(FrequencyRamp, RampsInPanStepsAndClearsItsStepAtTheTarget)
{
    // 20 Hz to 20 kHz over 10 frames: 4 x (45923 / 10).
    sFrequencyRamp ramp{10699, 56622, 0};
    // The division comes first and truncates: 45923 / 10 = 4592, times 4 is 18368.
    ramp.CalculateFrameDelta(10);
    EXPECT_EQ(ramp.mFrameDelta, 18368);
    std::vector<UWORD> codes;
    while (ramp.IsRamping() && codes.size() < 10)
    {
        codes.push_back(ramp.RampFc());
    }
    // The third step would reach 65803, past the target and the 16-bit range, so it stops at
    // 56622. Ramping ends there, but only the next call clears the step.
    EXPECT_EQ(codes, (std::vector<UWORD>{29067, 47435, 56622}));
    EXPECT_EQ(ramp.mFrameDelta, 18368);
    EXPECT_EQ(ramp.RampFc(), 56622);
    EXPECT_EQ(ramp.mFrameDelta, 0);
}

TEST(FrequencyRamp, NeverLeavesTheCodeRange)
{
    sFrequencyRamp down{0xFFFF, 0, 0};
    // Four times 65535 is held at -32768. The second call would reach -1, which must become 0
    // rather than wrap.
    down.CalculateFrameDelta(1);
    EXPECT_EQ(down.mFrameDelta, -32768);
    EXPECT_EQ(down.RampFc(), 32767);
    EXPECT_EQ(down.RampFc(), 0);
    sFrequencyRamp up{0, 0xFFFF, 0};
    up.CalculateFrameDelta(3);
    EXPECT_EQ(up.mFrameDelta, 32767);
    EXPECT_EQ(up.RampFc(), 32767);
    EXPECT_EQ(up.RampFc(), 65534);
    EXPECT_EQ(up.RampFc(), 0xFFFF);
}

TEST(FrequencyRamp, SmallDifferencesAndNoFrames)
{
    sFrequencyRamp ramp{21398, 21395, 0};
    // -3 / 1000 truncates to 0, so the step is forced to -1. Zero frames jump straight to the
    // target.
    ramp.CalculateFrameDelta(1000);
    EXPECT_EQ(ramp.mFrameDelta, -1);
    ramp.mTargetFrequency = 30000;
    ramp.CalculateFrameDelta(0);
    EXPECT_EQ(ramp.mCurrentFrequency, 30000);
    EXPECT_EQ(ramp.mFrameDelta, 0);
}
} // namespace
