#pragma once

// A gain that moves from its current value to a target in equal steps, one step
// per ramp call, so that a recalled level changes smoothly. Plain value with no
// owner or lock: the mixers keep them in their stored records and ramp them on
// the syscall thread.
#include "JVNet/Core/Types.h"

struct sGainXFade
{
    static constexpr SWORD kOff = -32767;
    // A ramp from or to off runs from or to here (-72 dB) and then snaps.
    static constexpr SWORD kFloor = -18432;

    // Arms a ramp over frames frames. The step is four frames' worth, because the
    // mixers step their ramps on every fourth tick. A frame count of 0 moves the
    // gain to its target at once.
    void CalculateFrameDelta(UWORD frames);
    // The same over the last scene recall's cross-fade length.
    void CalculateFrameDelta();
    // One step towards the target, never past it; returns the new current gain.
    SWORD RampGain();

    // Current and target at once, no ramp.
    void SetAtOnce(SWORD gain)
    {
        mCurrentGain = gain;
        mTargetGain = gain;
        mFrameDelta = 0;
    }
    bool IsRamping() const { return mCurrentGain != mTargetGain; }

    SWORD mCurrentGain;
    SWORD mTargetGain;
    SWORD mFrameDelta;
};
static_assert(sizeof(sGainXFade) == 6, "three words in stored records");
