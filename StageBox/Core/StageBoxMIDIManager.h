#pragma once

// The engine's MIDI manager, the net object "MIDI Manager": the engine's
// MIDI protocol on five MIDI channels from a base channel. So far it keeps
// the base channel (parameter 0, in non-volatile storage) and relays the
// off-node MIDI of its links (the TCP MIDI clients, the surface, the MIDI
// machine-control mediator) to each other; mapping MIDI to engine channels
// and engine changes to MIDI come with the rest of the MIDI side, and until
// then the senders below send nothing. It records itself with the input, mix
// and FX mixers and the DCA object, which call those senders. Created by the
// engine box after the audio core under the message-poll lock and owned by
// it; syscall thread only; no lock. The storage must outlive it.
#include "Common/MIDI/MIDIManager.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/Types.h"

class cAudioCoreDM;
class cChannelMapper;
class cDCALevelsAndMutes;
class cFXMixerDriver;
class cFXSendMixerDriver;
class cInputMixer;
class cMixMixer;
class cNonVolatileStorageManager;

class cStageBoxMIDIManager : public cMIDIManager
{
public:
    static constexpr const char* kName = "MIDI Manager";
    static constexpr UWORD kNumberOfParameters = 5;
    // The highest base channel: the five channels from it end at MIDI channel 16.
    static constexpr UBYTE kMaximumBaseChannel = 11;
    static constexpr UWORD SENTINEL_BEGINNING = 0xFEC2;
    static constexpr UWORD SENTINEL_END = 0x203A;

    // Any of the engine objects may be null; storage holds the base channel.
    cStageBoxMIDIManager(const char* name, cInputMixer* inputMixer, cMixMixer* mixMixer, cDCALevelsAndMutes* dca,
                         cAudioCoreDM* audioCore, cFXMixerDriver* fxMixerDriver,
                         cFXSendMixerDriver* fxSendMixerDriver, cChannelMapper* channelMapper,
                         cNonVolatileStorageManager& storage);
    // Takes itself off the mixers and the DCA object again.
    ~cStageBoxMIDIManager() override;

    // The base channel (BASE_CHANNEL) here; the rest as the base class does.
    void EntrypointMessage(cJVNetMessage& message) override;

    // A base channel above 11 is traced and 0 is used; the channel used is stored.
    void SetMIDIChannelNumber(UBYTE channel);

    virtual void SendInputMainGain(UBYTE input, UWORD level);
    virtual void SendInputMute(UBYTE input, bool mute);
    virtual void SendInputMainOn(UBYTE input, bool on);
    virtual void SendInputSendGain(UBYTE input, UBYTE bus, UWORD level);
    virtual void SendInputDCAGroupAssign(UBYTE input, UBYTE dca, bool assigned);
    virtual void SendMixMainGain(UBYTE mix, UWORD level);
    virtual void SendMixMute(UBYTE mix, bool mute);
    virtual void SendMixMainOn(UBYTE mix, bool on);
    virtual void SendMixDCAGroupAssign(UBYTE mix, UBYTE dca, bool assigned);
    virtual void SendMixSendGain(UBYTE mix, UBYTE destination, UWORD level);
    virtual void SendDCAGain(UBYTE group, UWORD value);
    virtual void SendDCAMute(UBYTE group, bool mute);
    virtual void SendFXReturnGain(UBYTE fxReturn, UWORD level);
    virtual void SendFXReturnMainOn(UBYTE fxReturn, bool on);
    virtual void SendFXReturnMute(UBYTE fxReturn, bool mute);
    virtual void SendFXReturnSendGain(UBYTE fxReturn, UBYTE bus, UWORD level);
    virtual void SendFXReturnDCAGroupAssign(UBYTE fxReturn, UBYTE dca, bool assigned);
    virtual void SendFXSendGain(UBYTE send, UWORD level);
    virtual void SendFXSendMute(UBYTE send, bool mute);
    virtual void SendFXSendDCAGroupAssign(UBYTE send, UBYTE dca, bool assigned);

private:
    cInputMixer* mInputMixer;
    cMixMixer* mMixMixer;
    cDCALevelsAndMutes* mDCA;
    // For the MIDI side still to come: names and colours, the preamps.
    [[maybe_unused]] cAudioCoreDM* mAudioCore;
    cFXMixerDriver* mFXMixerDriver;
    cFXSendMixerDriver* mFXSendMixerDriver;
    [[maybe_unused]] cChannelMapper* mChannelMapper;
    cGuardedStorageBlock<UBYTE> mStoredChannel;
};
