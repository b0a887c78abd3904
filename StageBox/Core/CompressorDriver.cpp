#include "StageBox/Core/CompressorDriver.h"

#include "StageBox/Core/Compressor.h"

cCompressorDriver::cCompressorDriver(const char* name, cNonVolatileStorageManager& storage,
                                     cFPGAAudioProc* processor, const sCompressorParamAddressList* addresses,
                                     ULONG sideChainBase, UWORD channelIndex, bool forceDefaults)
    : mProcessor(processor), mSideChainBase(sideChainBase), mAddresses(addresses), mChannelIndex(channelIndex)
{
    mAudioObject = new cCompressor(name, this, storage, forceDefaults);
}

cCompressorDriver::~cCompressorDriver()
{
    DestroyAudioObject();
}

void cCompressorDriver::Reset()
{
    GetCompressor()->LoadDefaults();
}

void cCompressorDriver::SetRecallFilter(bool filtered)
{
    GetCompressor()->mRecallFilter = filtered;
}

cCompressor* cCompressorDriver::GetCompressor() const
{
    return static_cast<cCompressor*>(mAudioObject);
}
