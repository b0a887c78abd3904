// The engine's MIDI manager: construction, the channel map and received MIDI.
// What it sends and the system-exclusive commands are in
// StageBoxMIDIManagerSysex.cpp.
#include "StageBox/Core/StageBoxMIDIManager.h"

#include "Common/InputDriverBase.h"
#include "Common/StageBox/MixChannelType.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXReturnMixer.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/PZDriver.h"
#include "StageBox/Core/StageBoxInputDriver.h"

#include <chrono>
#include <cmath>

namespace
{
// Controller numbers of the MIDI standard: 99 and 98 select a non-registered parameter, 6 and 38
// carry its value. In this protocol the MSB holds the note number of a strip and the LSB says
// which of its settings is meant.
constexpr UBYTE kNRPNMSB = 99;
constexpr UBYTE kNRPNLSB = 98;
constexpr UBYTE kDataEntry = 6;
constexpr UBYTE kDataEntryLSB = 38;
constexpr UBYTE kBankSelect = 0;
constexpr UBYTE kNumberOfBanks = 4;
constexpr UBYTE kTimingClock = 0xF8;
// Splits a seven-bit value into off (below 64) and on (64 to 127). For DCA assignments it is also
// the bit above the six-bit DCA number.
constexpr UBYTE kOnThreshold = 64;
constexpr UBYTE kStereoNoteOffset = 64;
constexpr UBYTE kMixNotes = 56;
constexpr UBYTE kOwnSockets = 12;
constexpr UBYTE kFirstExpanderSocket = 64;

// The fifth channel from B: FX sends, FX returns, mains and DCAs by note range.
struct sFifthChannelRange
{
    UBYTE mFirst;
    UBYTE mCount;
    eChannelStripType mType;
};
// The ranges must not overlap, and GetNoteNumberForChannel repeats their first notes as plain
// numbers, so both have to change together. Notes from 78 up belong to no strip.
constexpr sFifthChannelRange kFifthChannel[] = {
    {0, 16, MONO_FX_SEND_CHANNEL}, {16, 16, STEREO_FX_SEND_CHANNEL}, {32, 16, FX_RETURN_CHANNEL},
    {48, 6, MAIN_CHANNEL},         {54, 24, DCA_CHANNEL},
};

// The mono and stereo types of channels B+1 to B+3.
struct sMixChannelTypes
{
    eChannelStripType mMono;
    eChannelStripType mStereo;
};
constexpr sMixChannelTypes kMixChannels[] = {
    {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL},
    {MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL},
    {MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL},
};

bool IsFXSendType(eChannelStripType type)
{
    return type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL;
}

int64_t MonotonicMilliseconds()
{
    // A steady clock cannot be set back or forward, so a change of the system time does not
    // disturb the intervals from which the tempo is computed.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

cStageBoxMIDIManager::cStageBoxMIDIManager(const char* name, cInputMixer* inputMixer, cMixMixer* mixMixer,
                                           cDCALevelsAndMutes* dca, cAudioCoreDM* audioCore,
                                           cFXMixerDriver* fxMixerDriver, cFXSendMixerDriver* fxSendMixerDriver,
                                           cChannelMapper* channelMapper, cNonVolatileStorageManager& storage)
    : cMIDIManager(name, nullptr, kNumberOfParameters, true), mInputMixer(inputMixer), mMixMixer(mixMixer), mDCA(dca),
      mAudioCore(audioCore), mFXMixerDriver(fxMixerDriver), mFXSendMixerDriver(fxSendMixerDriver),
      mChannelMapper(channelMapper), mClock(MonotonicMilliseconds)
{
    // The stored byte is looked at only after Take has succeeded. If Take fails or the byte is out
    // of range, the highest allowed base channel is stored and the guards are written again.
    if (!mStoredChannel.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()) ||
        *mStoredChannel > kMaximumBaseChannel)
    {
        *mStoredChannel = kMaximumBaseChannel;
        mStoredChannel.WriteGuards();
    }
    mBaseChannel = *mStoredChannel;
    SetAsMainMIDIManager();
}

cStageBoxMIDIManager::~cStageBoxMIDIManager()
{
    // Clears the mixers' pointers to this object so that they do not outlive it. The mixers, the
    // DCA object and the FX drivers are dereferenced here, so they must still exist when the
    // manager is destroyed.
    Register(nullptr);
}

cFXMixer* cStageBoxMIDIManager::FXReturnMixer() const
{
    // Asked of the driver at each use rather than kept. Callers must expect null, which is what a
    // missing driver gives.
    return mFXMixerDriver != nullptr ? mFXMixerDriver->GetFXMixer() : nullptr;
}

cFXSendMixer* cStageBoxMIDIManager::FXSendMixer() const
{
    return mFXSendMixerDriver != nullptr ? mFXSendMixerDriver->GetFXSendMixer() : nullptr;
}

void cStageBoxMIDIManager::SetAsMainMIDIManager()
{
    Register(this);
}

void cStageBoxMIDIManager::Register(cStageBoxMIDIManager* manager)
{
    // Taking itself off leaves another manager's registration alone.
    const auto set = [this, manager](cStageBoxMIDIManager*& slot)
    {
        if (manager != nullptr || slot == this)
        {
            slot = manager;
        }
    };
    if (mInputMixer != nullptr)
    {
        set(mInputMixer->mMIDIManager);
    }
    if (mMixMixer != nullptr)
    {
        set(mMixMixer->mMIDIManager);
    }
    if (mDCA != nullptr)
    {
        set(mDCA->mMIDIManager);
    }
    if (FXReturnMixer() != nullptr)
    {
        set(FXReturnMixer()->mMIDIManager);
    }
    if (FXSendMixer() != nullptr)
    {
        set(FXSendMixer()->mMIDIManager);
    }
}

void cStageBoxMIDIManager::CreateAssignments(const char* sceneManagerName)
{
    cAudioDriver::QueueLinkCommand(sceneManagerName, PARAMETER_BASE + 0, kName, SCENE_NUMBER, false, true, true);
}

const sMixerConfigurationSettings& cStageBoxMIDIManager::Config() const
{
    // Static because the function returns a reference, which has to stay valid after the call when
    // there is neither an audio core nor a mix mixer to ask.
    static const sMixerConfigurationSettings kNoMixes;
    if (mAudioCore != nullptr)
    {
        return mAudioCore->GetMixerConfiguration();
    }
    return mMixMixer != nullptr ? mMixMixer->GetMixerConfiguration() : kNoMixes;
}

// ---------------------------------------------------------------- messages and ticks

void cStageBoxMIDIManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == SCENE_NUMBER)
    {
        CurrentSceneNumber(message);
        return;
    }
    if (message.mMethod != BASE_CHANNEL)
    {
        // Noted before the base class handles the message, because OffNodeNRPN uses this pair to
        // find the parameter selection that belongs to the sender.
        mOffNodeConnectionId = message.mConnectionId;
        mOffNodeSource = message.mSource;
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

void cStageBoxMIDIManager::ActionTock()
{
    UpdateSettingsFromMIDI();
}

void cStageBoxMIDIManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    // An object newly linked to TEMPO is sent the last tempo at once, as one UWORD, instead of
    // waiting for the next timing clock. Other methods are left to the base class.
    if (sourceMethod != TEMPO)
    {
        cMIDIManager::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    message.AppendDataBufferUWORD(mLastTempo);
    SyscallSendMessage(message);
}

void cStageBoxMIDIManager::SetMIDIChannelNumber(UBYTE channel)
{
    if (channel > kMaximumBaseChannel)
    {
        DEBUG_ERR_TRACE("%s : MIDI Channel out of range: %d", "SetMIDIChannelNumber", channel);
        channel = 0;
    }
    // The working copy and the stored copy change together, so the constructor finds the same
    // channel next time.
    mBaseChannel = channel;
    *mStoredChannel = channel;
}

// ---------------------------------------------------------------- the channel map

sChannelStripKey cStageBoxMIDIManager::GetChannelStripKey(UBYTE channel, UBYTE note) const
{
    sChannelStripKey key;
    // The map covers five consecutive channels from the base channel B. Channels and notes without
    // a strip give a default-constructed key.
    if (channel < mBaseChannel || channel > mBaseChannel + 4)
    {
        return key;
    }
    const UBYTE offset = UBYTE(channel - mBaseChannel);
    if (offset == 0)
    {
        if (note < kNumberOfInputs)
        {
            key = {INPUT_CHANNEL, note};
        }
        return key;
    }
    if (offset <= 3)
    {
        // Mono strips take notes 0 to 55 and stereo strips 64 to 91; the notes between and above
        // are unused. With base channel 2, channel 4 has offset 2, the auxes, and note 70 is
        // stereo aux 70 - 64 = 6.
        const sMixChannelTypes& types = kMixChannels[offset - 1];
        if (note < kMixNotes)
        {
            key = {types.mMono, note};
        }
        else if (note >= kStereoNoteOffset && note < kStereoNoteOffset + 28)
        {
            key = {types.mStereo, UBYTE(note - kStereoNoteOffset)};
        }
        return key;
    }
    for (const sFifthChannelRange& range : kFifthChannel)
    {
        // Note 60 falls in the range that starts at 54 and gives DCA 6. As the ranges are
        // disjoint, at most one of them matches and the loop needs no early exit.
        if (note >= range.mFirst && note < range.mFirst + range.mCount)
        {
            key = {range.mType, UBYTE(note - range.mFirst)};
        }
    }
    return key;
}

bool cStageBoxMIDIManager::ChannelIsValid(const sChannelStripKey& key) const
{
    const eChannelStripType type = key.mChannelStripType;
    if (type == INPUT_CHANNEL)
    {
        return key.mChannelStripTypeNumber < kNumberOfInputs;
    }
    if (type == FX_RETURN_CHANNEL || type == DCA_CHANNEL)
    {
        return key.mChannelStripTypeNumber < kNumberOfStripNumbers;
    }
    // Which mixes and FX sends exist depends on the mixer configuration, so the answer for the
    // same key can change with it. Inputs, FX returns and DCAs above are checked against fixed
    // counts.
    return (IsMixBusType(type) || IsFXSendType(type)) && Config().DoesMixChannelExist(key);
}

sChannelStripKey cStageBoxMIDIManager::GetPairedMainChannel(const sChannelStripKey& key) const
{
    if (key.mChannelStripType != MAIN_CHANNEL)
    {
        DEBUG_ERR_TRACE("Asking for paired main for a channel that isn't a main");
        return {};
    }
    // Mains are paired only while the configuration has left and right linked. Then 0 goes with 1
    // and 4 with 5; mains 2 and 3 have no partner and give a default key.
    if (!Config().mStereoLRChannels)
    {
        return {};
    }
    switch (key.mChannelStripTypeNumber)
    {
    case 0: return {MAIN_CHANNEL, 1};
    case 1: return {MAIN_CHANNEL, 0};
    case 4: return {MAIN_CHANNEL, 5};
    case 5: return {MAIN_CHANNEL, 4};
    default: return {};
    }
}

UBYTE cStageBoxMIDIManager::GetMIDIChannelForChannelType(eChannelStripType type) const
{
    // The reverse of the channel part of GetChannelStripKey, so the two must agree. An invalid
    // type is traced and gives 0, which is also a usable channel number, so the result alone does
    // not reveal the error.
    switch (type)
    {
    case INPUT_CHANNEL: return mBaseChannel;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL: return UBYTE(mBaseChannel + 1);
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL: return UBYTE(mBaseChannel + 2);
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL: return UBYTE(mBaseChannel + 3);
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
    case MAIN_CHANNEL:
    case FX_RETURN_CHANNEL:
    case DCA_CHANNEL: return UBYTE(mBaseChannel + 4);
    default:
        DEBUG_ERR_TRACE("Trying to get MIDI channel for an invalid MIDI Channel");
        return 0;
    }
}

UBYTE cStageBoxMIDIManager::GetNoteNumberForChannel(const sChannelStripKey& key) const
{
    const UBYTE number = key.mChannelStripTypeNumber;
    // The reverse of the note part of GetChannelStripKey: stereo aux 6 becomes note 70 and DCA 6
    // becomes note 60. The key's number is not checked against the size of its range.
    switch (key.mChannelStripType)
    {
    case STEREO_GROUP_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case STEREO_MATRIX_CHANNEL: return UBYTE(number + kStereoNoteOffset);
    case STEREO_FX_SEND_CHANNEL: return UBYTE(number + 16);
    case MAIN_CHANNEL: return UBYTE(number + 48);
    case FX_RETURN_CHANNEL: return UBYTE(number + 32);
    case DCA_CHANNEL: return UBYTE(number + 54);
    case INPUT_CHANNEL:
    case MONO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case MONO_MATRIX_CHANNEL: return number;
    default:
        DEBUG_ERR_TRACE("Trying to get note number for an invalid MIDI Channel");
        return 0;
    }
}

cStageBoxMIDIManager::sTarget cStageBoxMIDIManager::TargetOf(const sChannelStripKey& key) const
{
    sTarget target;
    if (!ChannelIsValid(key))
    {
        return target;
    }
    const eChannelStripType type = key.mChannelStripType;
    const UBYTE number = key.mChannelStripTypeNumber;
    // Set ahead of the cases below, so a valid strip for which the engine has no slot still
    // reports its type.
    target.mType = type;
    if (type == INPUT_CHANNEL)
    {
        target = {TARGET_INPUT, number, type};
    }
    else if (type == DCA_CHANNEL)
    {
        target = {TARGET_DCA, number, type};
    }
    else if (type == FX_RETURN_CHANNEL && number < kNumberOfFXReturns)
    {
        // The engine has 16 FX returns: the notes of returns 16 to 23 have nothing to set.
        target = {TARGET_FX_RETURN, number, type};
    }
    else if (IsFXSendType(type))
    {
        // The configuration translates the strip's number within its type into the engine's own
        // index. The limit matters because StripOf uses that index on its array without a further
        // check.
        const UBYTE send = Config().GetFXNumberFromChannelStripKey(key);
        target = send < kNumberOfFXSends ? sTarget{TARGET_FX_SEND, send, type} : sTarget{};
    }
    else if (IsMixBusType(type))
    {
        const UBYTE bus = Config().GetNumberOfMixChannel(key);
        target = bus < kNumberOfMixes ? sTarget{TARGET_MIX, bus, type} : sTarget{};
    }
    return target;
}

cStageBoxMIDIManager::sReceivedStrip* cStageBoxMIDIManager::StripOf(const sTarget& target)
{
    // Relies on TargetOf having limited the index. A target without a kind gives null, so callers
    // either test the kind first or, like StoreMute, test the pointer.
    switch (target.mKind)
    {
    case TARGET_INPUT: return &mInputs[target.mIndex];
    case TARGET_MIX: return &mMixes[target.mIndex];
    case TARGET_DCA: return &mDCAs[target.mIndex];
    case TARGET_FX_SEND: return &mFXSends[target.mIndex];
    case TARGET_FX_RETURN: return &mFXReturns[target.mIndex];
    default: return nullptr;
    }
}

UWORD cStageBoxMIDIManager::MIDIToLevel(UBYTE value)
{
    // 0 stays silence. The other values spread evenly: 1 gives 129 + 0x4A00 = 0x4A81, 100 gives
    // 31844 and 127 gives 16383 + 0x4A00 = 0x89FF.
    return value == 0 ? 0 : UWORD(value * 129 + 0x4A00);
}

// Undoes MIDIToLevel for the levels it produces: 31844 - 0x4A00 is 12900, and 12900 / 129 is 100
// again. Levels in between are rounded down by the integer division.
UBYTE cStageBoxMIDIManager::LevelToMIDI(UWORD level)
{
    if (level == 0)
    {
        return 0;
    }
    if (level < 0x4A00)
    {
        return 1;
    }
    // Levels from 0x8A80 would need more than seven bits.
    const int value = (level - 0x4A00) / 129;
    return UBYTE(value > 127 ? 127 : value);
}

bool cStageBoxMIDIManager::MIDIChannelIsValid(UBYTE status)
{
    const UBYTE channel = GetMIDIChannel(status);
    return channel >= mBaseChannel && channel <= mBaseChannel + 4;
}

// ---------------------------------------------------------------- received MIDI

void cStageBoxMIDIManager::StoreMute(const sTarget& target, bool mute)
{
    sReceivedStrip* strip = StripOf(target);
    if (strip == nullptr)
    {
        return;
    }
    // The value is parked with its pending mark until the next tock applies it. A second mute for
    // the same strip before then replaces the first, so the mixer sees the latest state alone.
    strip->mMute = {mute, true};
    MarkPending();
}

bool cStageBoxMIDIManager::ProcessNoteOn(UBYTE channel, UBYTE note, UBYTE velocity)
{
    // Velocities 64 to 127 mute the strip and 1 to 63 unmute it. A note that maps to no target
    // returns false whatever its velocity, while velocity 0 on a known strip counts as handled
    // without changing anything.
    const sChannelStripKey key = GetChannelStripKey(channel, note);
    const sTarget target = TargetOf(key);
    if (target.mKind == TARGET_NONE)
    {
        return false;
    }
    if (velocity == 0)
    {
        return true; // a note off by another name: nothing to change
    }
    const bool mute = velocity >= kOnThreshold;
    StoreMute(target, mute);
    if (key.mChannelStripType == MAIN_CHANNEL)
    {
        // The other side of a linked pair follows. Without a partner the target has no strip and
        // StoreMute returns without effect.
        StoreMute(TargetOf(GetPairedMainChannel(key)), mute);
    }
    return true;
}

bool cStageBoxMIDIManager::ProcessControlChange(UBYTE channel, UBYTE controller, UBYTE value, bool fromOffNode)
{
    // Off-node senders have selections of their own, so messages interleaved from two sources
    // cannot redirect each other's data entry. A selection stays in force: after 99 = 5 and 98 =
    // NRPN_FADER, each further controller 6 moves the fader of note 5.
    sNRPN& nrpn = fromOffNode ? OffNodeNRPN() : mTransportNRPN;
    switch (controller)
    {
    case kNRPNMSB:
        nrpn.mMSB = value;
        return true;
    case kNRPNLSB:
        nrpn.mLSB = value;
        return true;
    case kDataEntry:
        return NewParameterValueMSB(value, nrpn.mLSB, channel, nrpn.mMSB);
    case kDataEntryLSB:
        return NewParameterValueLSB(nrpn.mLSB, channel, nrpn.mMSB);
    case kBankSelect:
        if (value >= kNumberOfBanks)
        {
            return false;
        }
        // Takes effect with a later program change; selecting a bank does not by itself announce a
        // scene. A rejected value leaves the former bank in place.
        mBank = value;
        return true;
    default:
        return false;
    }
}

cStageBoxMIDIManager::sNRPN& cStageBoxMIDIManager::OffNodeNRPN()
{
    // Least recently used replacement: a stamp of 0 marks a free entry, and being the lowest it is
    // taken before one in use. With stamps 5, 0 and 3 a new sender gets the second entry. It
    // starts with a fresh selection rather than the one left by the previous sender.
    sSenderNRPN* oldest = &mSenderNRPNs[0];
    for (sSenderNRPN& sender : mSenderNRPNs)
    {
        if (sender.mLastUse != 0 && sender.mConnectionId == mOffNodeConnectionId && sender.mHandle == mOffNodeSource)
        {
            sender.mLastUse = ++mNRPNUses;
            return sender.mNRPN;
        }
        if (sender.mLastUse < oldest->mLastUse)
        {
            oldest = &sender;
        }
    }
    *oldest = sSenderNRPN{mOffNodeConnectionId, mOffNodeSource, ++mNRPNUses, sNRPN()};
    return oldest->mNRPN;
}

bool cStageBoxMIDIManager::NewParameterValueMSB(UBYTE value, UBYTE parameter, UBYTE channel, UBYTE msb)
{
    switch (parameter)
    {
    case NRPN_FADER: return MainGainMSB(channel, msb, value);
    case NRPN_MAIN_ASSIGN: return MainAssignMSB(channel, msb, value);
    case NRPN_DCA_ASSIGN: return DCAAssignMSB(channel, msb, value);
    case NRPN_PREAMP_GAIN:
        // The gain is passed on as MIDI instead of being parked in a strip like the other
        // parameters; MicPreGainMSB then decides whether the message counts as handled.
        ForwardMicPreMessage(channel, msb, value);
        return MicPreGainMSB();
    default: return false;
    }
}

bool cStageBoxMIDIManager::NewParameterValueLSB(UBYTE parameter, UBYTE channel, UBYTE msb) const
{
    return MainGainLSB(parameter, channel, msb);
}

bool cStageBoxMIDIManager::MainGainLSB(UBYTE parameter, UBYTE channel, UBYTE msb) const
{
    // Seven bits are all the engine takes: the fine byte is consumed for the parameters it knows.
    const bool known = parameter == NRPN_FADER || parameter == NRPN_MAIN_ASSIGN || parameter == NRPN_PREAMP_GAIN ||
                       parameter == NRPN_DCA_ASSIGN;
    // The answer says only whether the message is one of ours; no strip changes.
    return known && ChannelIsValid(GetChannelStripKey(channel, msb));
}

bool cStageBoxMIDIManager::MainGainMSB(UBYTE channel, UBYTE msb, UBYTE value)
{
    const sChannelStripKey key = GetChannelStripKey(channel, msb);
    const sTarget target = TargetOf(key);
    // DCAs from kNumberOfNamedDCAs up can be muted by note but have no fader to set. ApplyDCA
    // applies the same limit.
    if (target.mKind == TARGET_NONE || (target.mKind == TARGET_DCA && target.mIndex >= kNumberOfNamedDCAs))
    {
        return false;
    }
    StripOf(target)->mFader = {value, true};
    if (key.mChannelStripType == MAIN_CHANNEL)
    {
        const sTarget pair = TargetOf(GetPairedMainChannel(key));
        // Tested here because StripOf gives null for a target without a kind, and the result is
        // dereferenced directly.
        if (pair.mKind != TARGET_NONE)
        {
            StripOf(pair)->mFader = {value, true};
        }
    }
    MarkPending();
    return true;
}

bool cStageBoxMIDIManager::MainAssignMSB(UBYTE channel, UBYTE msb, UBYTE value)
{
    const sTarget target = TargetOf(GetChannelStripKey(channel, msb));
    // Inputs, FX returns and groups can be assigned to the mains. The type is needed as well as
    // the kind, because auxes and matrices are also TARGET_MIX and must be refused.
    const bool group = target.mType == MONO_GROUP_CHANNEL || target.mType == STEREO_GROUP_CHANNEL;
    if (target.mKind != TARGET_INPUT && target.mKind != TARGET_FX_RETURN && !(target.mKind == TARGET_MIX && group))
    {
        return false;
    }
    StripOf(target)->mMainAssign = {value >= kOnThreshold, true};
    MarkPending();
    return true;
}

bool cStageBoxMIDIManager::DCAAssignMSB(UBYTE channel, UBYTE msb, UBYTE value)
{
    const sChannelStripKey key = GetChannelStripKey(channel, msb);
    const sTarget target = TargetOf(key);
    // One byte carries both parts: the lower six bits name the DCA and the bit above them switches
    // it. 69 = 64 + 5 assigns DCA 5 and plain 5 takes the assignment away.
    const UBYTE dca = UBYTE(value & 0x3F);
    // Six bits can name DCAs 24 to 63, which no strip has.
    if (target.mKind == TARGET_NONE || target.mKind == TARGET_DCA || dca >= kNumberOfDCAs)
    {
        return false;
    }
    const bool assigned = value >= kOnThreshold;
    // Pending marks are kept per DCA, so assignments of one strip to several DCAs within a tick do
    // not overwrite each other.
    StripOf(target)->mDCAAssign[dca] = {assigned, true};
    if (key.mChannelStripType == MAIN_CHANNEL)
    {
        const sTarget pair = TargetOf(GetPairedMainChannel(key));
        if (pair.mKind != TARGET_NONE)
        {
            StripOf(pair)->mDCAAssign[dca] = {assigned, true};
        }
    }
    MarkPending();
    return true;
}

void cStageBoxMIDIManager::ForwardMicPreMessage(UBYTE channel, UBYTE msb, UBYTE value)
{
    // One control change status is followed by three controller and value pairs. MIDI running
    // status allows the status byte to be left out of the second and third, which makes seven
    // bytes instead of nine.
    const UBYTE bytes[] = {UBYTE(0xB0 | (channel & 0x0F)), kNRPNMSB, msb, kNRPNLSB, NRPN_PREAMP_GAIN, kDataEntry,
                           value};
    Emit(bytes, sizeof(bytes));
}

bool cStageBoxMIDIManager::ProcessProgramChange(UBYTE program)
{
    // Banks hold 128 programs: bank 2 with program 10 is number 266. A number beyond the last
    // scene is still reported as handled, but nothing is announced.
    const UWORD scene = UWORD(mBank * 128 + program);
    if (scene >= kNumberOfScenes)
    {
        return true;
    }
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = SCENE_NUMBER;
    message.AppendDataBufferUWORD(scene);
    message.AppendDataBufferUBYTE(0);
    // The scene is announced to other objects under SCENE_NUMBER; this method does not recall it
    // itself.
    InformOtherObjects(message);
    return true;
}

cInputDriverBase* cStageBoxMIDIManager::PreampDriver(UBYTE socket, UBYTE& driverSocket) const
{
    if (mAudioCore == nullptr)
    {
        return nullptr;
    }
    // Sockets 0 to 11 are the rack's own and those from 64 up belong to the PZ driver, renumbered
    // from 0: socket 70 becomes 6. Sockets 12 to 63 have no driver, and driverSocket is then left
    // unchanged.
    if (socket < kOwnSockets)
    {
        driverSocket = socket;
        return mAudioCore->GetStageBoxInputDriver();
    }
    if (socket >= kFirstExpanderSocket)
    {
        driverSocket = UBYTE(socket - kFirstExpanderSocket);
        return mAudioCore->GetPZDriver();
    }
    return nullptr;
}

bool cStageBoxMIDIManager::ProcessPitchChange(UBYTE channel, UBYTE first, UBYTE second)
{
    UBYTE socket = 0;
    // The two data bytes are not read as a bend: the first names the socket and the second is the
    // gain. Messages outside the base channel are refused.
    cInputDriverBase* driver = channel == mBaseChannel ? PreampDriver(first, socket) : nullptr;
    if (driver == nullptr)
    {
        return false;
    }
    // In 1/256 dB the range runs from 1280 (5 dB) at 0 to 15360 (60 dB) at 127. A value of 64
    // gives 8375 after truncation, about 32.7 dB.
    const float gain = float(second) / 127.0f * 14080.0f + 1280.0f;
    driver->MIDISetGain(socket, SWORD(gain));
    return true;
}

bool cStageBoxMIDIManager::SystemRealtime(UBYTE status)
{
    if (status == kTimingClock)
    {
        MidiTimingClock();
    }
    return false; // real time always goes on to the other links
}

void cStageBoxMIDIManager::MidiTimingClock()
{
    const int64_t now = mClock();
    // The first 24 clocks just fill the ring, so a tempo appears with the 25th at the earliest.
    // Measuring across a whole beat evens out the jitter of single clocks.
    if (mClockCount < kClocksPerBeat)
    {
        mClockTimes[(mClockOldest + mClockCount) % kClocksPerBeat] = now;
        ++mClockCount;
        return;
    }
    // The ring is full: its oldest clock lies 24 clocks, one beat, back.
    const int64_t interval = now - mClockTimes[mClockOldest];
    // The new time takes the place of the oldest one, whose value has already gone into the
    // interval, and the next entry becomes the oldest. This is done ahead of the interval test so
    // that batched clocks stay counted.
    mClockTimes[mClockOldest] = now;
    mClockOldest = UBYTE((mClockOldest + 1) % kClocksPerBeat);
    if (interval <= 0)
    {
        return; // clocks that came batched carry no tempo
    }
    // The interval is one beat in milliseconds: 500 gives 120 BPM, and 510 gives 117.6, rounded to
    // 118. The shortest accepted interval, 1 ms, gives 60000, which still fits the UWORD.
    const double tempo = std::floor(60000.0 / double(interval) + 0.5);
    mLastTempo = UWORD(tempo > 65535.0 ? 65535.0 : tempo);
    if (mAudioCore != nullptr && mAudioCore->GetFXGlobalTapTempo() != nullptr)
    {
        mAudioCore->GetFXGlobalTapTempo()->SetGlobalBPMFromMIDI(mLastTempo);
    }
    InformParameterUWORD(TEMPO, mLastTempo);
}

// ---------------------------------------------------------------- applying received values

void cStageBoxMIDIManager::UpdateSettingsFromMIDI()
{
    if (!mAnyPending)
    {
        return;
    }
    // Lowered before the strips are read, so that a mark set while they are being applied survives
    // for the next tock instead of being wiped at the end.
    mAnyPending = false;
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        ApplyInput(input);
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        ApplyMix(bus);
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        ApplyDCA(dca);
    }
    // Returns and sends share one loop, which relies on there being as many FX returns as FX
    // sends.
    for (UBYTE fx = 0; fx < kNumberOfFXSends; ++fx)
    {
        ApplyFXReturn(fx);
        ApplyFXSend(fx);
    }
}

void cStageBoxMIDIManager::ApplyInput(UBYTE input)
{
    sReceivedStrip& strip = mInputs[input];
    cInputMixer* mixer = mInputMixer;
    bool on = false;
    UBYTE level = 0;
    // Take stands ahead of the null test here and in the other Apply methods, so a received value
    // is taken even when there is no mixer to give it to.
    if (strip.mMute.Take(on) && mixer != nullptr)
    {
        mixer->MIDISetMainMute(input, on);
    }
    if (strip.mFader.Take(level) && mixer != nullptr)
    {
        mixer->MIDISetMainGain(input, MIDIToLevel(level));
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (strip.mDCAAssign[dca].Take(on) && mixer != nullptr)
        {
            mixer->MIDISetDCAGroupAssign(dca, input, on);
        }
    }
    if (strip.mMainAssign.Take(on) && mixer != nullptr)
    {
        mixer->MIDISetMainOnSwitch(input, on);
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        if (strip.mSend[bus].Take(level) && mixer != nullptr)
        {
            mixer->MIDISetAuxGain(input, bus, MIDIToLevel(level));
        }
    }
}

void cStageBoxMIDIManager::ApplyMix(UBYTE bus)
{
    sReceivedStrip& strip = mMixes[bus];
    cMixMixer* mixer = mMixMixer;
    bool on = false;
    UBYTE level = 0;
    if (strip.mMute.Take(on) && mixer != nullptr)
    {
        mixer->MIDISetMixMute(bus, on);
    }
    if (strip.mFader.Take(level) && mixer != nullptr)
    {
        mixer->MIDISetMixGain(bus, MIDIToLevel(level));
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (strip.mDCAAssign[dca].Take(on) && mixer != nullptr)
        {
            mixer->MIDISetDCAGroupAssign(dca, bus, on);
        }
    }
    if (strip.mMainAssign.Take(on) && mixer != nullptr)
    {
        mixer->MIDISetMainOnSwitch(bus, on);
    }
    for (UBYTE destination = 0; destination < kNumberOfMixes; ++destination)
    {
        // The order matters: Take runs for each destination before the mixer is tested, and on its
        // false result level still holds an earlier value that must not be used.
        if (!strip.mSend[destination].Take(level) || mixer == nullptr)
        {
            continue;
        }
        // The kind of the destination bus selects the call: auxes and FX sends take an aux gain,
        // matrices a matrix gain. A level for another kind of bus is dropped. The configuration is
        // read at the time of applying, not when the level arrived.
        const eChannelStripType type = Config().GetChannelStripKeyFromMixNumber(destination).mChannelStripType;
        if (type == MONO_AUX_CHANNEL || type == STEREO_AUX_CHANNEL || IsFXSendType(type))
        {
            mixer->MIDISetAuxGain(bus, destination, MIDIToLevel(level));
        }
        else if (type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL)
        {
            mixer->MIDISetMatrixGain(bus, destination, MIDIToLevel(level));
        }
    }
}

void cStageBoxMIDIManager::ApplyDCA(UBYTE dca)
{
    sReceivedStrip& strip = mDCAs[dca];
    bool on = false;
    UBYTE level = 0;
    if (strip.mMute.Take(on) && mDCA != nullptr)
    {
        mDCA->MIDISetDCAGroupMute(dca, on);
    }
    // The limit comes last, so a level for a DCA without a fader is taken and discarded.
    if (strip.mFader.Take(level) && mDCA != nullptr && dca < kNumberOfNamedDCAs)
    {
        mDCA->MIDISetDCAGroupGain(dca, MIDIToLevel(level));
    }
}

void cStageBoxMIDIManager::ApplyFXReturn(UBYTE fxReturn)
{
    // The strip is found by the return's own number while the mixer is addressed by channel:
    // return 3 is channel 6.
    sReceivedStrip& strip = mFXReturns[fxReturn];
    cFXMixer* mixer = FXReturnMixer();
    // The FX return mixer counts both sides of each return: a return is its left channel.
    const UBYTE channel = UBYTE(2 * fxReturn);
    bool on = false;
    UBYTE level = 0;
    if (strip.mMute.Take(on) && mixer != nullptr)
    {
        mixer->MIDISetMainMute(channel, on);
    }
    if (strip.mFader.Take(level) && mixer != nullptr)
    {
        mixer->MIDISetMainGain(channel, MIDIToLevel(level));
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (strip.mDCAAssign[dca].Take(on) && mixer != nullptr)
        {
            mixer->MIDISetDCAGroupAssign(dca, channel, on);
        }
    }
    if (strip.mMainAssign.Take(on) && mixer != nullptr)
    {
        mixer->MIDISetMainOnSwitch(channel, on);
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        if (strip.mSend[bus].Take(level) && mixer != nullptr)
        {
            mixer->MIDISetAuxGain(channel, bus, MIDIToLevel(level));
        }
    }
}

void cStageBoxMIDIManager::ApplyFXSend(UBYTE send)
{
    // An FX send has mute, fader and DCA assignments. Main assignment is not looked at because
    // MainAssignMSB refuses FX sends.
    sReceivedStrip& strip = mFXSends[send];
    cFXSendMixer* mixer = FXSendMixer();
    bool on = false;
    UBYTE level = 0;
    if (strip.mMute.Take(on) && mixer != nullptr)
    {
        mixer->MIDISetMainMute(send, on);
    }
    if (strip.mFader.Take(level) && mixer != nullptr)
    {
        mixer->MIDISetMainGain(send, MIDIToLevel(level));
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (strip.mDCAAssign[dca].Take(on) && mixer != nullptr)
        {
            mixer->MIDISetDCAGroupAssign(dca, send, on);
        }
    }
}
