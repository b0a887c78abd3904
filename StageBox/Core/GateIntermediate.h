#pragma once

// The network face of an input's gate. A stereo pair's intermediate reaches
// only the left input's gate, which pairs itself with its partner.
// For now the intermediate stand-in (see ProcessingIntermediateStandIn.h).
#include "StageBox/Core/ProcessingIntermediateStandIn.h"

class cGateIntermediate : public cProcessingIntermediateStandIn
{
public:
    static constexpr UWORD kNumberOfParameters = 14;

    cGateIntermediate(const char* name, const char* object)
        : cProcessingIntermediateStandIn(name, kNumberOfParameters, object, nullptr)
    {
    }
};
