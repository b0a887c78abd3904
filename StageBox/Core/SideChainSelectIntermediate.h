#pragma once

// The network face of a gate's or compressor's side-chain source select and,
// for a stereo pair or mix, of the second side's select.
// For now the intermediate stand-in (see ProcessingIntermediateStandIn.h).
#include "StageBox/Core/ProcessingIntermediateStandIn.h"

class cSideChainSelectIntermediate : public cProcessingIntermediateStandIn
{
public:
    static constexpr UWORD kNumberOfParameters = 1;

    cSideChainSelectIntermediate(const char* name, const char* object, const char* secondObject)
        : cProcessingIntermediateStandIn(name, kNumberOfParameters, object, secondObject)
    {
    }
};
