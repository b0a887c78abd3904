/*
 * Connects a side-chain select with the flag memory of its processor. Calls from the channel go
 * down to the select, and the select's decision comes back up through SetSource as two flag
 * writes. The driver creates the select in its constructor and gives it up in its destructor, so
 * the two share one lifetime.
 */
#include "StageBox/Core/SideChainSelectDriver.h"

#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/ProcessingCallRecorder.h"
#include "StageBox/Core/SideChainSelect.h"

cSideChainSelectDriver::cSideChainSelectDriver(const char* name, cChannelMapper* channelMapper,
                                               eAudioChannelType channelType, UWORD channel, bool compressor,
                                               cNonVolatileStorageManager& storage, cFPGAAudioProc* processor,
                                               UWORD stereoFlagPosition, UWORD ownSignalFlagPosition,
                                               bool forceDefaults)
    : mProcessor(processor)
    , mFlagWordIndex(channel)
    , mStereoFlagPosition(stereoFlagPosition)
    , mOwnSignalFlagPosition(ownSignalFlagPosition)
{
    // Created in the body, after the processor and flag positions are set, because the select's
    // constructor already calls SetSource on this driver. mAudioObject is still unassigned during
    // that call, so SetSource must not use GetSideChainSelect. The channel has to fit a byte, as
    // it is passed on as UBYTE here and as the flag word index.
    mAudioObject = new cSideChainSelect(name, this, channelMapper, channelType, UBYTE(channel), compressor, storage,
                                        forceDefaults);
}

cSideChainSelectDriver::~cSideChainSelectDriver()
{
    DestroyAudioObject();
}

// Recorded before the call, so the entry stands ahead of whatever the select does in response.
void cSideChainSelectDriver::Reset()
{
    cProcessingCallRecorder::Record(GetSideChainSelect()->GetName(), PROCESSING_CALL_DEFAULTS);
    GetSideChainSelect()->Reset();
}

void cSideChainSelectDriver::IdentifyAndRefresh()
{
    cProcessingCallRecorder::Record(GetSideChainSelect()->GetName(), PROCESSING_CALL_IDENTIFY_AND_REFRESH);
    GetSideChainSelect()->IdentifyAndRefresh();
}

void cSideChainSelectDriver::RefreshSource()
{
    cProcessingCallRecorder::Record(GetSideChainSelect()->GetName(), PROCESSING_CALL_REFRESH_SOURCE);
    GetSideChainSelect()->RefreshSource();
}

void cSideChainSelectDriver::SetRecallFilter(bool filtered)
{
    GetSideChainSelect()->mRecallFilter = filtered;
}

// Called back by the select on each refresh. Both flags are written each time without comparing,
// so a repeated refresh also restores them in the processor. Without a processor the select still
// keeps and reports its choice.
void cSideChainSelectDriver::SetSource(bool stereo, bool ownSignal)
{
    if (mProcessor == nullptr)
    {
        return;
    }
    mProcessor->SetFlagMemory(UBYTE(mFlagWordIndex), mOwnSignalFlagPosition, ownSignal);
    mProcessor->SetFlagMemory(UBYTE(mFlagWordIndex), mStereoFlagPosition, stereo);
}

cSideChainSelect* cSideChainSelectDriver::GetSideChainSelect() const
{
    // The cast holds because the constructor puts a cSideChainSelect, and nothing else, into
    // mAudioObject.
    return static_cast<cSideChainSelect*>(mAudioObject);
}
