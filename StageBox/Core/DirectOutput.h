#pragma once

// Model object of one input's direct output, "Direct Output, Input Channel
// %02d": for now its name, parameters, channel and recall-filter flag; the
// trim, source point and stereo follow-up are still to come. A plain net
// object (it always informs). Syscall thread only; owned by its
// cDirectOutputDriver.
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cDirectOutputDriver;
class cNonVolatileStorageManager;

class cDirectOutput : public cProcessingBlockStandIn<cNetObject, cDirectOutputDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 5;

    cDirectOutput(const char* name, cDirectOutputDriver* driver, UBYTE input, cNonVolatileStorageManager& storage)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver), mInput(input)
    {
    }

    UBYTE GetInput() const { return mInput; }

    // Re-reads whether its pair is stereo.
    void NewInputStereoConfiguration() { Record(PROCESSING_CALL_NEW_INPUT_STEREO_CONFIGURATION); }

private:
    UBYTE mInput;
};
