#include "StageBox/Core/PanXFade.h"

#include "Common/SceneManager.h"

#include <algorithm>

void sPanXFade::CalculateFrameDelta(UWORD frames)
{
    if (mCurrentValue == mTargetValue)
    {
        mFrameDelta = 0;
        return;
    }
    // A count of 0 would divide by zero; it can only mean "no fade".
    if (frames == 0)
    {
        SetAtOnce(mTargetValue);
        return;
    }
    mFrameDelta = FrameDeltaOf(mCurrentValue, mTargetValue, frames);
}

SWORD sPanXFade::FrameDeltaOf(UWORD current, UWORD target, UWORD frames)
{
    const int difference = int(target) - int(current);
    const int perFrame = difference / int(frames);
    int step;
    if (perFrame > 8191)
    {
        step = 32767;
    }
    else
    {
        step = std::max(4 * perFrame, -32768);
    }
    if (step == 0)
    {
        step = difference >= 0 ? 1 : -1;
    }
    return SWORD(step);
}

void sPanXFade::CalculateFrameDelta()
{
    CalculateFrameDelta(gCrossFadeTimeInFrames);
}

UWORD sPanXFade::RampPan()
{
    if (mCurrentValue == mTargetValue)
    {
        return mCurrentValue;
    }
    int next = int(mCurrentValue) + mFrameDelta;
    if (mTargetValue > mCurrentValue)
    {
        next = std::min(next, int(mTargetValue));
    }
    else
    {
        next = std::max(next, int(mTargetValue));
    }
    mCurrentValue = UWORD(std::min(std::max(next, 0), 0xFFFF));
    return mCurrentValue;
}
