#pragma once

// Driver of a channel's compressor: the processor, the channel's compressor
// coefficient addresses, the address of its side-chain filter's first
// biquad and the channel's flag word; owns the compressor. Created and
// deleted by its channel under the message-poll lock; its calls come on the
// syscall thread. The address list stays the processor's.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cCompressor;
class cFPGAAudioProc;
class cNonVolatileStorageManager;
struct sCompressorParamAddressList;

class cCompressorDriver : public cAudioDriver
{
public:
    cCompressorDriver(const char* name, cNonVolatileStorageManager& storage, cFPGAAudioProc* processor,
                      const sCompressorParamAddressList* addresses, ULONG sideChainBase, UWORD channelIndex,
                      bool forceDefaults);
    ~cCompressorDriver() override;

    void Reset();
    void SetRecallFilter(bool filtered);

    cCompressor* GetCompressor() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    const sCompressorParamAddressList* GetAddressList() const { return mAddresses; }
    ULONG GetSideChainBase() const { return mSideChainBase; }
    UWORD GetChannelIndex() const { return mChannelIndex; }

private:
    cFPGAAudioProc* mProcessor;
    ULONG mSideChainBase;
    const sCompressorParamAddressList* mAddresses;
    UWORD mChannelIndex;
};
