#pragma once

// What a digital output socket object needs of the hardware behind it; the
// expander drivers implement it and own the output objects. Syscall thread
// only; no data, no lock.
#include "JVNet/Core/Types.h"

class cDigitalOutput;

// Both are one byte on the wire and 32 bits in storage; the values are the
// hardware's own codes.
enum eDigitalOutputSampleRate : ULONG
{
    DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT = 3,
};
enum eDigitalOutputMode : ULONG
{
    DIGITAL_OUTPUT_MODE_0 = 0,
    DIGITAL_OUTPUT_MODE_1 = 1,
};

class cOutputDriverBase
{
public:
    virtual ~cOutputDriverBase() = default;

    virtual void SetSampleRate(UWORD output, eDigitalOutputSampleRate rate) = 0;
    virtual void SetMode(UWORD output, eDigitalOutputMode mode) = 0;
    virtual eDigitalOutputMode GetMode(UWORD output) const = 0;
    // Null for a number the driver has no socket for.
    virtual cDigitalOutput* GetDigitalOutput(UWORD output) const = 0;

    // Does nothing when the driver has no such socket.
    void SetDigitalOutputRecallFilter(UWORD output, bool filtered);
};
