#pragma once

// Model object of a side-chain source select ("Gate side chain source, Input
// Channel %02d", "Compressor side chain source, Input Channel %02d"): for
// now its name, parameter, the channel it serves and its recall-filter flag;
// the chosen source, its patching through the channel mapper and the two
// processor flags are still to come. A plain net object (it always informs).
// Syscall thread only; owned by its cSideChainSelectDriver. The channel
// mapper is not owned.
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cChannelMapper;
class cNonVolatileStorageManager;
class cSideChainSelectDriver;

class cSideChainSelect : public cProcessingBlockStandIn<cNetObject, cSideChainSelectDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 1;

    cSideChainSelect(const char* name, cSideChainSelectDriver* driver, cChannelMapper* channelMapper,
                     eAudioChannelType channelType, UBYTE number, bool compressor,
                     cNonVolatileStorageManager& storage, bool forceDefaults)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver)
        , mChannelMapper(channelMapper)
        , mChannelType(channelType)
        , mNumber(number)
        , mCompressor(compressor)
    {
    }

    // Back to the channel's own signal.
    void Reset() { LoadDefaults(); }
    // After a patching change: the chosen source found again and rewritten.
    void IdentifyAndRefresh() { Record(PROCESSING_CALL_IDENTIFY_AND_REFRESH); }
    // After a mixer or input stereo configuration change: the source rewritten.
    void RefreshSource() { Record(PROCESSING_CALL_REFRESH_SOURCE); }

    cChannelMapper* GetChannelMapper() const { return mChannelMapper; }
    eAudioChannelType GetChannelType() const { return mChannelType; }
    UBYTE GetNumber() const { return mNumber; }
    bool IsForCompressor() const { return mCompressor; }

private:
    cChannelMapper* mChannelMapper;
    eAudioChannelType mChannelType;
    UBYTE mNumber;
    bool mCompressor;
};
