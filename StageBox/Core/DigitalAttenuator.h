#pragma once

// Model object of a digital attenuator (an input's trim, "Digital Attenuator
// Input Channel %02d"): for now its name, parameters and recall-filter flag;
// gain, polarity, mute, gain tracking and the coefficient are still to come.
// An audio object, so its informing can be switched off. Syscall thread
// only; owned by its cDigitalAttenuatorDriver.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cDigitalAttenuatorDriver;
class cNonVolatileStorageManager;

class cDigitalAttenuator : public cProcessingBlockStandIn<cAudioObject, cDigitalAttenuatorDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 4;

    cDigitalAttenuator(const char* name, cDigitalAttenuatorDriver* driver, cNonVolatileStorageManager& storage,
                       bool forceDefaults)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver)
    {
    }
};
