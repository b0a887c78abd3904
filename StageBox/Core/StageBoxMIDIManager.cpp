#include "StageBox/Core/StageBoxMIDIManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXReturnMixer.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"

cStageBoxMIDIManager::cStageBoxMIDIManager(const char* name, cInputMixer* inputMixer, cMixMixer* mixMixer,
                                           cDCALevelsAndMutes* dca, cAudioCoreDM* audioCore,
                                           cFXMixerDriver* fxMixerDriver, cFXSendMixerDriver* fxSendMixerDriver,
                                           cChannelMapper* channelMapper, cNonVolatileStorageManager& storage)
    : cMIDIManager(name, nullptr, kNumberOfParameters), mInputMixer(inputMixer), mMixMixer(mixMixer), mDCA(dca),
      mAudioCore(audioCore), mFXMixerDriver(fxMixerDriver), mFXSendMixerDriver(fxSendMixerDriver),
      mChannelMapper(channelMapper)
{
    if (!mStoredChannel.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()) ||
        *mStoredChannel > kMaximumBaseChannel)
    {
        *mStoredChannel = kMaximumBaseChannel;
        mStoredChannel.WriteGuards();
    }
    mBaseChannel = *mStoredChannel;

    if (mInputMixer != nullptr)
    {
        mInputMixer->mMIDIManager = this;
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->mMIDIManager = this;
    }
    if (mDCA != nullptr)
    {
        mDCA->mMIDIManager = this;
    }
    if (mFXMixerDriver != nullptr && mFXMixerDriver->GetFXMixer() != nullptr)
    {
        mFXMixerDriver->GetFXMixer()->mMIDIManager = this;
    }
    if (mFXSendMixerDriver != nullptr && mFXSendMixerDriver->GetFXSendMixer() != nullptr)
    {
        mFXSendMixerDriver->GetFXSendMixer()->mMIDIManager = this;
    }
}

cStageBoxMIDIManager::~cStageBoxMIDIManager()
{
    if (mInputMixer != nullptr && mInputMixer->mMIDIManager == this)
    {
        mInputMixer->mMIDIManager = nullptr;
    }
    if (mMixMixer != nullptr && mMixMixer->mMIDIManager == this)
    {
        mMixMixer->mMIDIManager = nullptr;
    }
    if (mDCA != nullptr && mDCA->mMIDIManager == this)
    {
        mDCA->mMIDIManager = nullptr;
    }
    cFXMixer* fxMixer = mFXMixerDriver != nullptr ? mFXMixerDriver->GetFXMixer() : nullptr;
    if (fxMixer != nullptr && fxMixer->mMIDIManager == this)
    {
        fxMixer->mMIDIManager = nullptr;
    }
    cFXSendMixer* fxSendMixer = mFXSendMixerDriver != nullptr ? mFXSendMixerDriver->GetFXSendMixer() : nullptr;
    if (fxSendMixer != nullptr && fxSendMixer->mMIDIManager == this)
    {
        fxSendMixer->mMIDIManager = nullptr;
    }
}

void cStageBoxMIDIManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != BASE_CHANNEL)
    {
        cMIDIManager::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    SetMIDIChannelNumber(message.GetDataBufferUBYTE(0));
    InformOtherObjects(message);
}

void cStageBoxMIDIManager::SetMIDIChannelNumber(UBYTE channel)
{
    if (channel > kMaximumBaseChannel)
    {
        DEBUG_ERR_TRACE("%s : MIDI Channel out of range: %d", "SetMIDIChannelNumber", channel);
        channel = 0;
    }
    mBaseChannel = channel;
    *mStoredChannel = channel;
}

void cStageBoxMIDIManager::SendInputMainGain(UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendInputMute(UBYTE, bool) {}
void cStageBoxMIDIManager::SendInputMainOn(UBYTE, bool) {}
void cStageBoxMIDIManager::SendInputSendGain(UBYTE, UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendInputDCAGroupAssign(UBYTE, UBYTE, bool) {}
void cStageBoxMIDIManager::SendMixMainGain(UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendMixMute(UBYTE, bool) {}
void cStageBoxMIDIManager::SendMixMainOn(UBYTE, bool) {}
void cStageBoxMIDIManager::SendMixDCAGroupAssign(UBYTE, UBYTE, bool) {}
void cStageBoxMIDIManager::SendMixSendGain(UBYTE, UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendDCAGain(UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendDCAMute(UBYTE, bool) {}
void cStageBoxMIDIManager::SendFXReturnGain(UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendFXReturnMainOn(UBYTE, bool) {}
void cStageBoxMIDIManager::SendFXReturnMute(UBYTE, bool) {}
void cStageBoxMIDIManager::SendFXReturnSendGain(UBYTE, UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendFXReturnDCAGroupAssign(UBYTE, UBYTE, bool) {}
void cStageBoxMIDIManager::SendFXSendGain(UBYTE, UWORD) {}
void cStageBoxMIDIManager::SendFXSendMute(UBYTE, bool) {}
void cStageBoxMIDIManager::SendFXSendDCAGroupAssign(UBYTE, UBYTE, bool) {}
