#pragma once

// The network face of a channel's compressor and, for a stereo pair or mix,
// of the second side's compressor, which follows the first.
// For now the intermediate stand-in (see ProcessingIntermediateStandIn.h).
#include "StageBox/Core/ProcessingIntermediateStandIn.h"

class cCompressorIntermediate : public cProcessingIntermediateStandIn
{
public:
    static constexpr UWORD kNumberOfParameters = 54;

    cCompressorIntermediate(const char* name, const char* object, const char* secondObject)
        : cProcessingIntermediateStandIn(name, kNumberOfParameters, object, secondObject)
    {
    }
};
