#pragma once

// Model object of one input's preamp-model block, "Preamp Model Input
// Channel %02d": for now its name, parameters and recall-filter flag only;
// the valve model's settings and coefficient words are still to come. A
// plain net object (it always informs). Syscall thread only; owned by its
// cPreampModelDriver.
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cNonVolatileStorageManager;
class cPreampModelDriver;

class cPreampModel : public cProcessingBlockStandIn<cNetObject, cPreampModelDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 11;

    cPreampModel(const char* name, cPreampModelDriver* driver, cNonVolatileStorageManager& storage)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver)
    {
    }
};
