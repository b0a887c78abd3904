#pragma once

// Model object of one input's high-pass filter, "Highpass Filter Input
// Channel %02d": for now its name, parameters and recall-filter flag (which
// its owner sets directly); frequency, slope, bypass and the two biquads are
// still to come. An audio object, so its informing can be switched off.
// Syscall thread only; owned by its cHighPassFilterDriver.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cHighPassFilterDriver;
class cNonVolatileStorageManager;

class cHighPassFilter : public cProcessingBlockStandIn<cAudioObject, cHighPassFilterDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 4;

    cHighPassFilter(const char* name, cHighPassFilterDriver* driver, cNonVolatileStorageManager& storage)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver)
    {
    }
};
