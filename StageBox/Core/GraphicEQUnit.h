#pragma once

// Model object of a mix bus's graphic EQ ("Graphic EQ, %s Channel %02d %s"):
// for now its name, parameters and recall-filter flag; the band faders, the
// graphic types, the stored blocks and the coefficients are still to come. A
// plain net object (it always informs). Syscall thread only; owned by its
// cGraphicEQDriver.
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cGraphicEQDriver;
class cNonVolatileStorageManager;

class cGraphicEQUnit : public cProcessingBlockStandIn<cNetObject, cGraphicEQDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 165;

    cGraphicEQUnit(const char* name, cGraphicEQDriver* driver, cNonVolatileStorageManager& storage,
                   bool forceDefaults)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver), mForceDefaults(forceDefaults)
    {
    }

    // Back to the defaults; recorded with bit 0 for resetType and bit 1 for the second flag.
    void LoadDefaults(bool resetType, bool flag)
    {
        Record(PROCESSING_CALL_DEFAULTS, UBYTE((resetType ? 1 : 0) | (flag ? 2 : 0)));
    }

    bool GetForceDefaults() const { return mForceDefaults; }

private:
    bool mForceDefaults;
};
