#include "StageBox/Core/SideChainSelectDriver.h"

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
    mAudioObject = new cSideChainSelect(name, this, channelMapper, channelType, UBYTE(channel), compressor, storage,
                                        forceDefaults);
}

cSideChainSelectDriver::~cSideChainSelectDriver()
{
    DestroyAudioObject();
}

void cSideChainSelectDriver::Reset()
{
    GetSideChainSelect()->Reset();
}

void cSideChainSelectDriver::IdentifyAndRefresh()
{
    GetSideChainSelect()->IdentifyAndRefresh();
}

void cSideChainSelectDriver::RefreshSource()
{
    GetSideChainSelect()->RefreshSource();
}

void cSideChainSelectDriver::SetRecallFilter(bool filtered)
{
    GetSideChainSelect()->mRecallFilter = filtered;
}

cSideChainSelect* cSideChainSelectDriver::GetSideChainSelect() const
{
    return static_cast<cSideChainSelect*>(mAudioObject);
}
