#pragma once

// The network face of a mix's graphic EQ and, for a stereo mix, of the right
// side's, which follows the left side's computed bands.
// For now the intermediate stand-in (see ProcessingIntermediateStandIn.h).
#include "StageBox/Core/ProcessingIntermediateStandIn.h"

class cGraphicEqIntermediate : public cProcessingIntermediateStandIn
{
public:
    static constexpr UWORD kNumberOfParameters = 161;

    cGraphicEqIntermediate(const char* name, const char* object, const char* secondObject)
        : cProcessingIntermediateStandIn(name, kNumberOfParameters, object, secondObject)
    {
    }
};
