#pragma once

// Model object of a channel's delay ("Delay, Input Channel %02d"): for now
// its name, parameters and recall-filter flag; the stored length and bypass,
// the messages and the tick that hands the length to the driver are still to
// come. An audio object, so its informing can be switched off. Syscall
// thread only; owned by its cDelayDriver.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cDelayDriver;
class cNonVolatileStorageManager;

class cDelay : public cProcessingBlockStandIn<cAudioObject, cDelayDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 3;

    cDelay(const char* name, cDelayDriver* driver, cNonVolatileStorageManager& storage, bool forceDefaults)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver)
    {
    }
};
