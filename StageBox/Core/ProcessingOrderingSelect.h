#pragma once

// Model object of one input's processing-order switch ("Processing Ordering
// Select, Input Channel %02d": EQ before or after the compressor): for now
// its name, parameter and recall-filter flag; the stored choice and its flag
// bit are still to come. A plain net object (it always informs). Syscall
// thread only; owned by its cProcessingOrderingSelectDriver.
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cNonVolatileStorageManager;
class cProcessingOrderingSelectDriver;

class cProcessingOrderingSelect : public cProcessingBlockStandIn<cNetObject, cProcessingOrderingSelectDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 1;

    cProcessingOrderingSelect(const char* name, cProcessingOrderingSelectDriver* driver,
                              cNonVolatileStorageManager& storage)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver)
    {
    }
};
