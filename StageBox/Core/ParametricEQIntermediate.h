#pragma once

// The network face of an n-band parametric filter (an input's EQ and low-pass
// filter, a mix's EQ, an FX return's EQ, the talkback high-pass filter) and,
// for a stereo pair, of its partner, which it keeps equal to the first.
// For now the intermediate stand-in (see ProcessingIntermediateStandIn.h).
#include "StageBox/Core/ProcessingIntermediateStandIn.h"

class cParametricEQIntermediate : public cProcessingIntermediateStandIn
{
public:
    static constexpr UWORD NumberOfParameters(UBYTE bands) { return UWORD(2 + 8 * bands); }

    cParametricEQIntermediate(const char* name, UBYTE bands, const char* object, const char* secondObject)
        : cProcessingIntermediateStandIn(name, NumberOfParameters(bands), object, secondObject), mBands(bands)
    {
    }

    UBYTE GetNumberOfBands() const { return mBands; }

private:
    UBYTE mBands;
};
