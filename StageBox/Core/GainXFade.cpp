#include "StageBox/Core/GainXFade.h"

#include "Common/SceneManager.h"

#include <algorithm>

void sGainXFade::CalculateFrameDelta(UWORD frames)
{
    if (mCurrentGain == mTargetGain)
    {
        mFrameDelta = 0;
        return;
    }
    // A count of 0 would divide by zero; it can only mean "no fade".
    if (frames == 0)
    {
        SetAtOnce(mTargetGain);
        return;
    }
    if (mCurrentGain <= kOff)
    {
        mCurrentGain = kFloor;
    }
    if (mCurrentGain == mTargetGain)
    {
        mFrameDelta = 0;
        return;
    }
    const int target = mTargetGain <= kOff ? kFloor : mTargetGain;
    const int difference = target - mCurrentGain;
    const int perFrame = difference / int(frames);
    int step;
    if (perFrame >= 8192)
    {
        step = 32767;
    }
    else
    {
        step = std::max(4 * perFrame, -32768);
    }
    // A fade to off never climbs: from the floor or below it, the difference to the floor would send it up
    // and away for ever. One step down snaps it off.
    if (mTargetGain <= kOff && step > 0)
    {
        step = -1;
    }
    if (step == 0)
    {
        step = mTargetGain < mCurrentGain ? -1 : 1;
    }
    mFrameDelta = SWORD(step);
}

void sGainXFade::CalculateFrameDelta()
{
    CalculateFrameDelta(gCrossFadeTimeInFrames);
}

SWORD sGainXFade::RampGain()
{
    if (mCurrentGain == mTargetGain)
    {
        return mCurrentGain;
    }
    int next = int(mCurrentGain) + mFrameDelta;
    if (mTargetGain > mCurrentGain)
    {
        next = std::min(next, int(mTargetGain));
    }
    else
    {
        if (mTargetGain <= kOff && next < kFloor)
        {
            next = kOff;
        }
        next = std::max(next, int(mTargetGain));
    }
    mCurrentGain = SWORD(std::min(std::max(next, -32768), 32767));
    return mCurrentGain;
}
