#pragma once

// Model object of one input's stereo image, "Stereo Image Input Channel
// %02d": for now its name, parameters, channel and recall-filter flag; the
// width, mode and the two gain words are still to come. A plain net object
// (it always informs). Syscall thread only; owned by its cStereoImageDriver.
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cNonVolatileStorageManager;
class cStereoImageDriver;

class cStereoImage : public cProcessingBlockStandIn<cNetObject, cStereoImageDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 2;

    cStereoImage(const char* name, cStereoImageDriver* driver, UBYTE channel, cNonVolatileStorageManager& storage)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver), mChannel(channel)
    {
    }

    UBYTE GetChannel() const { return mChannel; }

    // Re-reads whether its pair is stereo.
    void NewInputStereoConfiguration() { Record(PROCESSING_CALL_NEW_INPUT_STEREO_CONFIGURATION); }

private:
    UBYTE mChannel;
};
