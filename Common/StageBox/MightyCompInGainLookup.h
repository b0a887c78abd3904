#pragma once

#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/Types.h"

// The input-gain control of the modelled FET compressor: 121 steps from -36 dB to +18
// dB, 0 dB at step 85. It turns the control's raw value into its step. The table is
// built on first construction and never changes after, so any thread may construct and
// use one.
class cMightyCompInGainLookup : public cNonLinearLookup
{
public:
    static constexpr UBYTE kLastIndex = 120;

    cMightyCompInGainLookup();
};
