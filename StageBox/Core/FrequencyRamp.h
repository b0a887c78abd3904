#pragma once

// A filter corner frequency (the FX engine's code: 4 x 2^(code/4608) Hz) that
// moves to a target in equal steps, one step per ramp call, so that a filter
// sweeps instead of jumping. Plain value with no owner or lock: an FX driver
// keeps it and ramps it on the syscall thread.
#include "JVNet/Core/Types.h"

struct sFrequencyRamp
{
    // Arms a ramp over frames frames, with the step of a pan ramp. A frame count of 0 moves the frequency to
    // its target at once.
    void CalculateFrameDelta(UWORD frames);
    // One step towards the target, never past it and never outside 0..0xFFFF; at the target the step is
    // cleared. Returns the new current code.
    UWORD RampFc();

    bool IsRamping() const { return mCurrentFrequency != mTargetFrequency; }

    UWORD mCurrentFrequency;
    UWORD mTargetFrequency;
    SWORD mFrameDelta;
};
static_assert(sizeof(sFrequencyRamp) == 6, "three words");
