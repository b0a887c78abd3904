#pragma once

// The engine's MIDI manager, the net object "MIDI Manager": the engine's MIDI
// protocol on five MIDI channels from a base channel B. Notes, NRPN and
// system-exclusive messages name a channel strip by (MIDI channel, note) and
// set its mute, fader, main assign, DCA assigns, send levels, name, colour or
// preamp; program change recalls scenes, pitch change sets preamp gains and
// MIDI clock gives a tempo. It has no byte transport: MIDI reaches it from
// its links (the TCP MIDI clients, the surface, the machine-control
// mediator) as off-node messages and leaves to all of them the same way.
//
// Received values are only stored, with a pending flag, and applied once a
// tick through the mixers' MIDI entries, so a fast controller costs one
// engine update per setting and tick, and a change that came in as MIDI is
// never reported back out as MIDI. They are applied in the tock that follows
// each tick: by then the MIDI the TCP clients' managers read on that tick has
// arrived here, so a client's value reaches the engine in the tick it is read
// rather than one tick later. NRPN parameter numbers of off-node MIDI are
// kept per sender, so one client's data entry never completes another's
// parameter number when their messages meet between two reads. Changes made
// anywhere else reach the mixers' ordinary setters, which call the Send
// operations below; those drop any older MIDI value still pending for the
// same setting.
//
// Created by the engine box after the audio core under the message-poll lock
// and owned by it; syscall thread only; no lock. The storage must outlive it.
#include "Common/MIDI/MIDIManager.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <cstdint>
#include <functional>

class cAudioCoreDM;
class cChannelMapper;
class cDCALevelsAndMutes;
class cFXMixer;
class cFXMixerDriver;
class cFXSendMixer;
class cFXSendMixerDriver;
class cInputDriverBase;
class cInputMixer;
class cMixMixer;
class cNonVolatileStorageManager;

class cStageBoxMIDIManager : public cMIDIManager
{
public:
    static constexpr const char* kName = "MIDI Manager";
    static constexpr UWORD kNumberOfParameters = 5;
    // Parameters beyond the base class's.
    static constexpr UWORD TEMPO = PARAMETER_BASE + 3;        // UWORD beats per minute
    static constexpr UWORD SCENE_NUMBER = PARAMETER_BASE + 4; // UWORD scene (+ UBYTE 0 when sent)
    // The highest base channel: the five channels from it end at MIDI channel 16.
    static constexpr UBYTE kMaximumBaseChannel = 11;
    static constexpr UWORD SENTINEL_BEGINNING = 0xFEC2;
    static constexpr UWORD SENTINEL_END = 0x203A;

    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UBYTE kNumberOfDCAs = 24;
    // DCAs with a MIDI fader, a name and a colour.
    static constexpr UBYTE kNumberOfNamedDCAs = 16;
    static constexpr UBYTE kNumberOfFXSends = 16;
    static constexpr UBYTE kNumberOfFXReturns = 16;
    // Numbers a MIDI strip key may carry for FX returns and DCAs.
    static constexpr UBYTE kNumberOfStripNumbers = 24;
    static constexpr UWORD kNumberOfScenes = 500;
    static constexpr UBYTE kClocksPerBeat = 24;

    // NRPN parameters (the LSB).
    static constexpr UBYTE NRPN_FADER = 0x17;
    static constexpr UBYTE NRPN_MAIN_ASSIGN = 0x18;
    static constexpr UBYTE NRPN_PREAMP_GAIN = 0x19;
    static constexpr UBYTE NRPN_DCA_ASSIGN = 0x40;

    // System-exclusive commands.
    enum eSysexCommand : UBYTE
    {
        SYSEX_GET_NAME = 1,
        SYSEX_NAME = 2,
        SYSEX_SET_NAME = 3,
        SYSEX_GET_COLOUR = 4,
        SYSEX_COLOUR = 5,
        SYSEX_SET_COLOUR = 6,
        SYSEX_GET_PAD = 7,
        SYSEX_PAD = 8,
        SYSEX_SET_PAD = 9,
        SYSEX_GET_PHANTOM_POWER = 10,
        SYSEX_PHANTOM_POWER = 11,
        SYSEX_SET_PHANTOM_POWER = 12,
        SYSEX_SET_SEND_LEVEL = 13,
    };
    // 0xF0, the maker's identifier and the model bytes; then the MIDI-channel byte and the command.
    static constexpr UBYTE kSysexHeader[8] = {0xF0, 0x00, 0x00, 0x4E, 0x50, 0x10, 0x01, 0x00};
    static constexpr UWORD kSysexChannelByte = 8;
    static constexpr UWORD kSysexCommandByte = 9;
    static constexpr UWORD kSysexFirstDataByte = 10;
    static constexpr UBYTE kNameLength = 8;

    // Any of the engine objects may be null; storage holds the base channel.
    cStageBoxMIDIManager(const char* name, cInputMixer* inputMixer, cMixMixer* mixMixer, cDCALevelsAndMutes* dca,
                         cAudioCoreDM* audioCore, cFXMixerDriver* fxMixerDriver,
                         cFXSendMixerDriver* fxSendMixerDriver, cChannelMapper* channelMapper,
                         cNonVolatileStorageManager& storage);
    // Takes itself off the mixers and the DCA object again.
    ~cStageBoxMIDIManager() override;

    // The base channel and the scene number here; the rest as the base class does.
    void EntrypointMessage(cJVNetMessage& message) override;
    // The pending received values, once this tick's MIDI has arrived.
    void ActionTock() override;
    // A new subscriber to the tempo is sent the last one.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // ---- received MIDI (handlers of the base parsers)
    bool ProcessNoteOn(UBYTE channel, UBYTE note, UBYTE velocity) override;
    bool ProcessControlChange(UBYTE channel, UBYTE controller, UBYTE value, bool fromOffNode) override;
    bool ProcessProgramChange(UBYTE program) override;
    bool ProcessPitchChange(UBYTE channel, UBYTE first, UBYTE second) override;
    bool SystemRealtime(UBYTE status) override;
    bool ProcessSysex() override;
    // The five channels from the base channel.
    bool MIDIChannelIsValid(UBYTE status) override;

    // ---- the channel map
    sChannelStripKey GetChannelStripKey(UBYTE channel, UBYTE note) const;
    bool ChannelIsValid(const sChannelStripKey& key) const;
    // Main 0 with 1 and 4 with 5 while the mains are a stereo pair; no strip otherwise.
    sChannelStripKey GetPairedMainChannel(const sChannelStripKey& key) const;
    UBYTE GetMIDIChannelForChannelType(eChannelStripType type) const;
    UBYTE GetNoteNumberForChannel(const sChannelStripKey& key) const;

    // 7-bit MIDI values and the engine's parameter levels, each the other's inverse.
    static UWORD MIDIToLevel(UBYTE value);
    static UBYTE LevelToMIDI(UWORD level);
    // Printable ASCII but the dollar sign.
    static bool IsValidString(const char* text);

    // A base channel above 11 is traced and 0 is used; the channel used is stored.
    void SetMIDIChannelNumber(UBYTE channel);
    // Registers this manager with the mixers and the DCA object, which then call the Send operations.
    void SetAsMainMIDIManager();
    // Links the scene manager's first recall parameter and this manager's scene number both ways; for
    // the engine box to call once it has made its scene manager.
    void CreateAssignments(const char* sceneManagerName);
    // The tempo's time source, in milliseconds of a monotonic clock; for replays and tests.
    void SetMillisecondClock(std::function<int64_t()> clock) { mClock = std::move(clock); }
    UWORD GetLastTempo() const { return mLastTempo; }
    UBYTE GetBank() const { return mBank; }

    // ---- engine changes made elsewhere, sent as MIDI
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
    // A send level as system-exclusive command 13; nothing unless both strips are valid.
    void SendSendLevel(const sChannelStripKey& source, const sChannelStripKey& destination, UWORD level);

private:
    // A received value waiting for the next tick.
    template <typename T> struct sPending
    {
        T mValue{};
        bool mPending = false;
        // The value, once: true when there was one.
        bool Take(T& value)
        {
            if (!mPending)
            {
                return false;
            }
            mPending = false;
            value = mValue;
            return true;
        }
    };
    // Inputs, mixes and FX returns; FX sends and DCAs use what they have of it.
    struct sReceivedStrip
    {
        sPending<bool> mMute;
        sPending<UBYTE> mFader;
        sPending<bool> mDCAAssign[kNumberOfDCAs];
        sPending<bool> mMainAssign;
        sPending<UBYTE> mSend[kNumberOfMixes];
    };
    // Which received table a strip writes to, and where.
    enum eTargetKind
    {
        TARGET_NONE,
        TARGET_INPUT,
        TARGET_MIX,
        TARGET_DCA,
        TARGET_FX_SEND,
        TARGET_FX_RETURN,
    };
    struct sTarget
    {
        eTargetKind mKind = TARGET_NONE;
        UBYTE mIndex = 0;
        eChannelStripType mType = NO_CHANNEL;
    };
    struct sNRPN
    {
        UBYTE mMSB = 0;
        UBYTE mLSB = 0;
    };
    // The NRPN parameter number of one sender of off-node MIDI.
    struct sSenderNRPN
    {
        UWORD mConnectionId = kNoConnection;
        UWORD mHandle = kNoHandle;
        ULONGLONG mLastUse = 0;
        sNRPN mNRPN;
    };
    // Senders whose parameter numbers are kept; beyond them the one heard from longest ago starts afresh.
    static constexpr size_t kNumberOfNRPNSenders = 8;
    struct sSysexCommandEntry;
    using tSysexHandler = bool (cStageBoxMIDIManager::*)(UWORD& position);

    const sMixerConfigurationSettings& Config() const;
    sTarget TargetOf(const sChannelStripKey& key) const;
    sReceivedStrip* StripOf(const sTarget& target);
    void MarkPending() { mAnyPending = true; }

    // ---- received (StageBoxMIDIManager.cpp)
    void StoreMute(const sTarget& target, bool mute);
    bool NewParameterValueMSB(UBYTE value, UBYTE parameter, UBYTE channel, UBYTE msb);
    bool NewParameterValueLSB(UBYTE parameter, UBYTE channel, UBYTE msb) const;
    bool MainGainMSB(UBYTE channel, UBYTE msb, UBYTE value);
    bool MainGainLSB(UBYTE parameter, UBYTE channel, UBYTE msb) const;
    bool MainAssignMSB(UBYTE channel, UBYTE msb, UBYTE value);
    bool DCAAssignMSB(UBYTE channel, UBYTE msb, UBYTE value);
    bool MicPreGainMSB() const { return false; }
    void ForwardMicPreMessage(UBYTE channel, UBYTE msb, UBYTE value);
    void MidiTimingClock();
    void UpdateSettingsFromMIDI();
    void ApplyInput(UBYTE input);
    void ApplyMix(UBYTE bus);
    void ApplyDCA(UBYTE dca);
    void ApplyFXReturn(UBYTE fxReturn);
    void ApplyFXSend(UBYTE send);
    cInputDriverBase* PreampDriver(UBYTE socket, UBYTE& driverSocket) const;
    cFXMixer* FXReturnMixer() const;
    cFXSendMixer* FXSendMixer() const;
    void Register(cStageBoxMIDIManager* manager);

    // ---- sent and system exclusive (StageBoxMIDIManagerSysex.cpp)
    void Emit(const UBYTE* bytes, UWORD length);
    void SendMute(const sChannelStripKey& key, bool mute);
    void SendNRPN(const sChannelStripKey& key, UBYTE parameter, UBYTE value);
    void SendSysexReply(UBYTE channelByte, UBYTE command, const UBYTE* data, UWORD length);
    void CurrentSceneNumber(const cJVNetMessage& message);
    bool SysexDataFollow(UWORD position, UWORD count, const char* command) const;
    bool GetNameOfChannel(UWORD& position);
    bool SetNameOfChannel(UWORD& position);
    bool GetColourOfChannel(UWORD& position);
    bool SetColourOfChannel(UWORD& position);
    bool GetPreampPad(UWORD& position);
    bool SetPreampPad(UWORD& position);
    bool GetPreampPhPwr(UWORD& position);
    bool SetPreampPhPwr(UWORD& position);
    bool GetPreampSwitch(UWORD& position, UBYTE reply, bool phantomPower);
    bool SetPreampSwitch(UWORD& position, bool phantomPower);
    bool SetSendLevel(UWORD& position);
    // Names and colours exist for strips that are valid, with DCAs limited to those with names.
    bool HasNameAndColour(const sChannelStripKey& key) const;
    // Stores the received send from source into the destination's bus; false when that pair is not handled.
    bool StoreSendLevel(const sChannelStripKey& source, const sChannelStripKey& destination, UBYTE level);
    void StoreMixSend(UBYTE sourceBus, UBYTE destinationBus, UBYTE level);
    static const sSysexCommandEntry kSysexCommands[];

    cInputMixer* mInputMixer;
    cMixMixer* mMixMixer;
    cDCALevelsAndMutes* mDCA;
    cAudioCoreDM* mAudioCore;
    cFXMixerDriver* mFXMixerDriver;
    cFXSendMixerDriver* mFXSendMixerDriver;
    // Kept for the strip map's callers; the map itself follows the mixer configuration.
    [[maybe_unused]] cChannelMapper* mChannelMapper;
    cGuardedStorageBlock<UBYTE> mStoredChannel;

    // The NRPN parameter number of the sender of the off-node message being parsed.
    sNRPN& OffNodeNRPN();

    // The NRPN parameter number for the transport's MIDI, and those of off-node MIDI by sender.
    sNRPN mTransportNRPN;
    std::array<sSenderNRPN, kNumberOfNRPNSenders> mSenderNRPNs{};
    ULONGLONG mNRPNUses = 0;
    // The sender of the off-node message being parsed.
    UWORD mOffNodeConnectionId = kNoConnection;
    UWORD mOffNodeSource = kNoHandle;
    UBYTE mBank = 0;

    // The tempo: the times of the last 24 clocks, oldest at mClockOldest.
    std::function<int64_t()> mClock;
    std::array<int64_t, kClocksPerBeat> mClockTimes{};
    UBYTE mClockCount = 0;
    UBYTE mClockOldest = 0;
    UWORD mLastTempo = 0;

    sReceivedStrip mInputs[kNumberOfInputs];
    sReceivedStrip mMixes[kNumberOfMixes];
    sReceivedStrip mFXReturns[kNumberOfFXReturns];
    sReceivedStrip mFXSends[kNumberOfFXSends];
    sReceivedStrip mDCAs[kNumberOfDCAs];
    bool mAnyPending = false;
};
