#pragma once

// Model object of a channel's compressor ("Compressor, Input Channel %02d"):
// for now its name, parameters and recall-filter flag; the compressor models,
// their settings and words are still to come. An audio object, so its
// informing can be switched off. Syscall thread only; owned by its
// cCompressorDriver.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cCompressorDriver;
class cNonVolatileStorageManager;

class cCompressor : public cProcessingBlockStandIn<cAudioObject, cCompressorDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 61;

    cCompressor(const char* name, cCompressorDriver* driver, cNonVolatileStorageManager& storage,
                bool forceDefaults)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver)
    {
    }
};
