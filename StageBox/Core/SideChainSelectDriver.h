#pragma once

// Driver of a side-chain source select: the processor, the channel's flag
// word and the positions of its stereo and own-signal flags; owns the
// select. Created and deleted by its channel under the message-poll lock;
// its calls come on the syscall thread. The channel mapper is not owned.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/AudioChannelType.h"

class cChannelMapper;
class cFPGAAudioProc;
class cNonVolatileStorageManager;
class cSideChainSelect;

class cSideChainSelectDriver : public cAudioDriver
{
public:
    cSideChainSelectDriver(const char* name, cChannelMapper* channelMapper, eAudioChannelType channelType,
                           UWORD channel, bool compressor, cNonVolatileStorageManager& storage,
                           cFPGAAudioProc* processor, UWORD stereoFlagPosition, UWORD ownSignalFlagPosition,
                           bool forceDefaults);
    ~cSideChainSelectDriver() override;

    void Reset();
    void IdentifyAndRefresh();
    void RefreshSource();
    void SetRecallFilter(bool filtered);
    // The select's choice as the processor's two flags: own signal first, then stereo.
    void SetSource(bool stereo, bool ownSignal);

    cSideChainSelect* GetSideChainSelect() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    UWORD GetFlagWordIndex() const { return mFlagWordIndex; }
    UWORD GetStereoFlagPosition() const { return mStereoFlagPosition; }
    UWORD GetOwnSignalFlagPosition() const { return mOwnSignalFlagPosition; }

private:
    cFPGAAudioProc* mProcessor;
    UWORD mFlagWordIndex;
    UWORD mStereoFlagPosition;
    UWORD mOwnSignalFlagPosition;
};
