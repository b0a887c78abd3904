#pragma once

#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/Types.h"

// The release control of the modelled peak limiter: 127 steps of its raw release code.
// It turns the control's raw value into its step. The table is constant, so any thread
// may construct and use one.
class cPeakLimiter76ReleaseLookup : public cNonLinearLookup
{
public:
    static constexpr UBYTE kLastIndex = 126;

    cPeakLimiter76ReleaseLookup();
};
