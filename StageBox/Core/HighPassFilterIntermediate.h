#pragma once

// The network face of an input's high-pass filter and, for a stereo pair, of
// the second input's filter, which it keeps equal to the first.
// For now the intermediate stand-in (see ProcessingIntermediateStandIn.h).
#include "StageBox/Core/ProcessingIntermediateStandIn.h"

class cHighPassFilterIntermediate : public cProcessingIntermediateStandIn
{
public:
    static constexpr UWORD kNumberOfParameters = 4;

    cHighPassFilterIntermediate(const char* name, const char* object, const char* secondObject)
        : cProcessingIntermediateStandIn(name, kNumberOfParameters, object, secondObject)
    {
    }
};
