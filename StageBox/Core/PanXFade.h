#pragma once

// A pan or image position that moves to a target in equal steps, one step per
// ramp call. The value is the position 0..74 times 256, so that a fade can move
// between positions. Plain value with no owner or lock: the mixers keep them in
// their stored records and ramp them on the syscall thread.
#include "JVNet/Core/Types.h"

struct sPanXFade
{
    // Arms a ramp over frames frames (four frames' worth per step, as for
    // gains). A frame count of 0 moves the value to its target at once.
    void CalculateFrameDelta(UWORD frames);
    // The same over the last scene recall's cross-fade length.
    void CalculateFrameDelta();
    // One step towards the target, never past it and never outside 0..0xFFFF.
    UWORD RampPan();

    void SetAtOnce(UWORD value)
    {
        mCurrentValue = value;
        mTargetValue = value;
        mFrameDelta = 0;
    }
    bool IsRamping() const { return mCurrentValue != mTargetValue; }
    UBYTE GetCurrentPosition() const { return UBYTE(mCurrentValue >> 8); }
    UBYTE GetTargetPosition() const { return UBYTE(mTargetValue >> 8); }

    // The step of a ramp from current to target over frames (not 0) frames: four frames' share of the
    // difference, held to 32767 up and -32768 down, and at least one step. Frequency ramps share it.
    static SWORD FrameDeltaOf(UWORD current, UWORD target, UWORD frames);

    UWORD mCurrentValue;
    UWORD mTargetValue;
    SWORD mFrameDelta;
};
static_assert(sizeof(sPanXFade) == 6, "three words in stored records");
