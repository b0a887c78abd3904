/*
 * Steps a frequency code towards its target: CalculateFrameDelta sets the signed step once, then
 * repeated RampFc calls add it until the target is reached.
 */
#include "StageBox/Core/FrequencyRamp.h"

#include "StageBox/Core/PanXFade.h"

#include <algorithm>

void sFrequencyRamp::CalculateFrameDelta(UWORD frames)
{
    if (mCurrentFrequency == mTargetFrequency)
    {
        mFrameDelta = 0;
        return;
    }
    // A count of 0 would divide by zero; it can only mean "no ramp".
    if (frames == 0)
    {
        mCurrentFrequency = mTargetFrequency;
        mFrameDelta = 0;
        return;
    }
    mFrameDelta = sPanXFade::FrameDeltaOf(mCurrentFrequency, mTargetFrequency, frames);
}

UWORD sFrequencyRamp::RampFc()
{
    if (mCurrentFrequency == mTargetFrequency)
    {
        mFrameDelta = 0;
        return mCurrentFrequency;
    }
    // Added as int, so the sum cannot wrap: 65000 plus 1000 gives 66000, which is then held at the
    // target.
    int next = int(mCurrentFrequency) + mFrameDelta;
    if (mTargetFrequency > mCurrentFrequency)
    {
        next = std::min(next, int(mTargetFrequency));
    }
    else
    {
        next = std::max(next, int(mTargetFrequency));
    }
    mCurrentFrequency = UWORD(std::min(std::max(next, 0), 0xFFFF));
    return mCurrentFrequency;
}
