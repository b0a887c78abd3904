#pragma once

// The network face of a channel's delay and, for a stereo pair or mix, of the
// second side's delay.
// For now the intermediate stand-in (see ProcessingIntermediateStandIn.h).
#include "StageBox/Core/ProcessingIntermediateStandIn.h"

class cDelayIntermediate : public cProcessingIntermediateStandIn
{
public:
    static constexpr UWORD kNumberOfParameters = 3;

    cDelayIntermediate(const char* name, const char* object, const char* secondObject)
        : cProcessingIntermediateStandIn(name, kNumberOfParameters, object, secondObject)
    {
    }
};
