#pragma once

#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/Types.h"

// The output control of the modelled peak limiter: 127 steps from -80 dB to +18 dB, 0
// dB at step 63. It turns the control's raw value into its step. The table is built on
// first construction and never changes after, so any thread may construct and use one.
class cPeakLimiter76OutputLookup : public cNonLinearLookup
{
public:
    static constexpr UBYTE kLastIndex = 126;

    cPeakLimiter76OutputLookup();
};
