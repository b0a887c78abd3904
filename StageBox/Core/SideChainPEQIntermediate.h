#pragma once

// The network face of an input's gate side-chain filter and, for a stereo
// pair, of the second input's filter, which it keeps equal to the first.
// For now the intermediate stand-in (see ProcessingIntermediateStandIn.h).
#include "StageBox/Core/ProcessingIntermediateStandIn.h"

class cSideChainPEQIntermediate : public cProcessingIntermediateStandIn
{
public:
    static constexpr UWORD NumberOfParameters(UBYTE bands) { return UWORD(4 + 7 * bands); }

    cSideChainPEQIntermediate(const char* name, UBYTE bands, const char* object, const char* secondObject)
        : cProcessingIntermediateStandIn(name, NumberOfParameters(bands), object, secondObject), mBands(bands)
    {
    }

    UBYTE GetNumberOfBands() const { return mBands; }

private:
    UBYTE mBands;
};
