#pragma once

#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/Types.h"

// The release control of the modelled FET compressor: 127 steps from 5 ms to 1400 ms,
// in the logarithmic time code of messages. It turns the control's raw value into its
// step. The table is built on first construction and never changes after, so any thread
// may construct and use one.
class cMightyCompReleaseLookup : public cNonLinearLookup
{
public:
    static constexpr UBYTE kLastIndex = 126;

    cMightyCompReleaseLookup();
};
