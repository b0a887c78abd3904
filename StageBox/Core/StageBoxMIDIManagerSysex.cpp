// The engine's MIDI manager: engine changes sent as MIDI, program changes
// after scene changes, and the system-exclusive commands it answers or applies.
// Every message leaves on parameter 1 to all links at once, replies included.
#include "Common/InputDriverBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

#include <cstring>

namespace
{
// The byte that closes a system-exclusive message. SendSysexReply appends it, and SetNameOfChannel
// stops at it because a name may be shorter than eight characters.
constexpr UBYTE kSysexEnd = 0xF7;
constexpr UBYTE kMuted = 127;
// One below 64, so the two mute velocities fall on either side of the middle of the 7-bit range.
// It is not 0 because a note on with velocity 0 counts as a note off in MIDI.
constexpr UBYTE kNotMuted = 63;
constexpr UBYTE kOn = 127;
// The lowest data byte SetPreampSwitch takes as on: 63 switches off, 64 switches on.
constexpr UBYTE kOnThreshold = 64;
// Added to the DCA number to mean assigned; the bare number means not assigned. DCA 3 is sent as
// 67 when assigned and as 3 when removed. The highest DCA, 23, gives 87, which still fits in seven
// bits.
constexpr UBYTE kDCAAssigned = 64;
constexpr UBYTE kNumberOfColours = 8;
constexpr UBYTE kOwnSockets = 12;
// Sockets below kOwnSockets and sockets from here up are expected to have a driver.
// GetPreampSwitch answers for the gap between them without one.
constexpr UBYTE kFirstExpanderSocket = 64;
constexpr UBYTE kLastExpanderSocketAsked = 140;
// Room for a whole reply: eight header bytes, the channel byte, the command, the data and the end
// byte. That leaves 21 bytes for data; the longest used here is a name reply with 9.
constexpr UWORD kMaximumSysexReply = 32;

// These four type tests divide the strips for StoreSendLevel, which decides from them which source
// may feed which destination. Mono and stereo strips of a kind are treated alike.
bool IsAuxOrFXSend(eChannelStripType type)
{
    return type == MONO_AUX_CHANNEL || type == STEREO_AUX_CHANNEL || type == MONO_FX_SEND_CHANNEL ||
           type == STEREO_FX_SEND_CHANNEL;
}
bool IsGroup(eChannelStripType type)
{
    return type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL;
}
bool IsAux(eChannelStripType type)
{
    return type == MONO_AUX_CHANNEL || type == STEREO_AUX_CHANNEL;
}
bool IsMatrix(eChannelStripType type)
{
    return type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}
} // namespace

// The definition of the array declared in the class. memcpy and memcmp take its address, which
// requires a definition like this under the language rules before C++17.
constexpr UBYTE cStageBoxMIDIManager::kSysexHeader[8];

// Each command with the data bytes it needs before its end byte.
struct cStageBoxMIDIManager::sSysexCommandEntry
{
    UBYTE mCommand;
    // A minimum, not an exact count: "set name" asks for the note alone, since the characters
    // after it vary in number.
    UWORD mDataBytes;
    const char* mName;
    // Called with the position of the first data byte, once the entry's data bytes are known to be
    // there, so a handler reads that many without checking the length again.
    tSysexHandler mHandler;
};

// ProcessSysex searches this table by command byte. The reply commands 2, 5, 8 and 11 have no
// entry, so a reply that arrives here is refused as unknown and not acted on. A new command needs
// its entry here with the right data count, because its handler relies on that count.
const cStageBoxMIDIManager::sSysexCommandEntry cStageBoxMIDIManager::kSysexCommands[] = {
    {SYSEX_GET_NAME, 1, "get name", &cStageBoxMIDIManager::GetNameOfChannel},
    {SYSEX_SET_NAME, 1, "set name", &cStageBoxMIDIManager::SetNameOfChannel},
    {SYSEX_GET_COLOUR, 1, "get colour", &cStageBoxMIDIManager::GetColourOfChannel},
    {SYSEX_SET_COLOUR, 2, "set colour", &cStageBoxMIDIManager::SetColourOfChannel},
    {SYSEX_GET_PAD, 1, "get pad", &cStageBoxMIDIManager::GetPreampPad},
    {SYSEX_SET_PAD, 2, "set pad", &cStageBoxMIDIManager::SetPreampPad},
    {SYSEX_GET_PHANTOM_POWER, 1, "get phantom power", &cStageBoxMIDIManager::GetPreampPhPwr},
    {SYSEX_SET_PHANTOM_POWER, 2, "set phantom power", &cStageBoxMIDIManager::SetPreampPhPwr},
    {SYSEX_SET_SEND_LEVEL, 4, "set send level", &cStageBoxMIDIManager::SetSendLevel},
};

// ---------------------------------------------------------------- building and sending

void cStageBoxMIDIManager::Emit(const UBYTE* bytes, UWORD length)
{
    // The same bytes go out twice: through the base class's transmit call and as an off-node
    // message to the links.
    TxMIDIData(bytes, length);
    SendOffNodeMessage(bytes, length);
}

// Invalid strips are dropped here, so callers pass keys without checking them first. The channel
// is OR-ed into the status byte and must therefore stay within 0 to 15; the limit of 11 on the
// base channel keeps all five channels in that range.
void cStageBoxMIDIManager::SendMute(const sChannelStripKey& key, bool mute)
{
    if (!ChannelIsValid(key))
    {
        return;
    }
    const UBYTE note = GetNoteNumberForChannel(key);
    // A note on, then by running status the same note at velocity 0.
    const UBYTE bytes[] = {UBYTE(0x90 | GetMIDIChannelForChannelType(key.mChannelStripType)), note,
                           mute ? kMuted : kNotMuted, note, 0};
    Emit(bytes, sizeof(bytes));
}

// One status byte followed by three controller pairs in running status: 99 carries the strip's
// note as the parameter's high byte, 98 the parameter as its low byte, and 6 the value. The order
// matters, because data entry applies to the parameter number selected before it. For a fader the
// pairs are 99 note, 98 0x17, 6 value.
void cStageBoxMIDIManager::SendNRPN(const sChannelStripKey& key, UBYTE parameter, UBYTE value)
{
    if (!ChannelIsValid(key))
    {
        return;
    }
    const UBYTE bytes[] = {UBYTE(0xB0 | GetMIDIChannelForChannelType(key.mChannelStripType)),
                           99,
                           GetNoteNumberForChannel(key),
                           98,
                           parameter,
                           6,
                           UBYTE(value & 0x7F)};
    Emit(bytes, sizeof(bytes));
}

// Frames the data as header, channel byte, command, data and end byte. The length is not checked
// against the buffer, so callers must pass at most 21 bytes, each below 0x80. Besides answering
// requests it also carries the unrequested send levels of SendSendLevel.
void cStageBoxMIDIManager::SendSysexReply(UBYTE channelByte, UBYTE command, const UBYTE* data, UWORD length)
{
    UBYTE bytes[kMaximumSysexReply];
    UWORD count = sizeof(kSysexHeader);
    memcpy(bytes, kSysexHeader, count);
    bytes[count++] = channelByte;
    bytes[count++] = command;
    memcpy(bytes + count, data, length);
    count = UWORD(count + length);
    bytes[count++] = kSysexEnd;
    Emit(bytes, count);
}

void cStageBoxMIDIManager::SendSendLevel(const sChannelStripKey& source, const sChannelStripKey& destination,
                                         UWORD level)
{
    if (!ChannelIsValid(source) || !ChannelIsValid(destination))
    {
        return;
    }
    // The same layout SetSendLevel reads: source note, destination channel, destination note,
    // level. The source's own channel travels in the channel byte ahead of the command.
    const UBYTE data[] = {GetNoteNumberForChannel(source), GetMIDIChannelForChannelType(destination.mChannelStripType),
                          GetNoteNumberForChannel(destination), LevelToMIDI(level)};
    SendSysexReply(GetMIDIChannelForChannelType(source.mChannelStripType), SYSEX_SET_SEND_LEVEL, data,
                   sizeof(data));
}

// ---------------------------------------------------------------- engine changes made elsewhere

void cStageBoxMIDIManager::SendInputMute(UBYTE input, bool mute)
{
    SendMute({INPUT_CHANNEL, input}, mute);
}

// An older received fader value still waiting would be applied on the next pass and undo this
// newer engine change, so its flag is cleared before sending. The range test only guards the
// table; whether the strip can be sent is decided in SendNRPN. The other gain, main-assign and
// send-level operations below work the same way.
void cStageBoxMIDIManager::SendInputMainGain(UBYTE input, UWORD level)
{
    if (input < kNumberOfInputs)
    {
        mInputs[input].mFader.mPending = false;
    }
    SendNRPN({INPUT_CHANNEL, input}, NRPN_FADER, LevelToMIDI(level));
}

void cStageBoxMIDIManager::SendInputDCAGroupAssign(UBYTE input, UBYTE dca, bool assigned)
{
    SendNRPN({INPUT_CHANNEL, input}, NRPN_DCA_ASSIGN, UBYTE(assigned ? kDCAAssigned + dca : dca));
}

void cStageBoxMIDIManager::SendInputMainOn(UBYTE input, bool on)
{
    if (input < kNumberOfInputs)
    {
        mInputs[input].mMainAssign.mPending = false;
    }
    SendNRPN({INPUT_CHANNEL, input}, NRPN_MAIN_ASSIGN, on ? kOn : 0);
}

// The pending table is indexed by bus number, while the message names the destination by channel
// and note, so the bus is first turned into a strip key by the mixer configuration.
void cStageBoxMIDIManager::SendInputSendGain(UBYTE input, UBYTE bus, UWORD level)
{
    if (input < kNumberOfInputs && bus < kNumberOfMixes)
    {
        mInputs[input].mSend[bus].mPending = false;
    }
    SendSendLevel({INPUT_CHANNEL, input}, Config().GetChannelStripKeyFromMixNumber(bus), level);
}

void cStageBoxMIDIManager::SendMixMute(UBYTE mix, bool mute)
{
    SendMute(Config().GetChannelStripKeyFromMixNumber(mix), mute);
}

void cStageBoxMIDIManager::SendMixMainGain(UBYTE mix, UWORD level)
{
    // A mix number reaches its table entry through its strip key, as received values do. The kind
    // is tested because the index belongs to the mix table only for TARGET_MIX; for another kind
    // it would clear the wrong strip.
    const sTarget target = TargetOf(Config().GetChannelStripKeyFromMixNumber(mix));
    if (target.mKind == TARGET_MIX)
    {
        mMixes[target.mIndex].mFader.mPending = false;
    }
    SendNRPN(Config().GetChannelStripKeyFromMixNumber(mix), NRPN_FADER, LevelToMIDI(level));
}

void cStageBoxMIDIManager::SendMixDCAGroupAssign(UBYTE mix, UBYTE dca, bool assigned)
{
    SendNRPN(Config().GetChannelStripKeyFromMixNumber(mix), NRPN_DCA_ASSIGN,
             UBYTE(assigned ? kDCAAssigned + dca : dca));
}

void cStageBoxMIDIManager::SendMixMainOn(UBYTE mix, bool on)
{
    const sTarget target = TargetOf(Config().GetChannelStripKeyFromMixNumber(mix));
    if (target.mKind == TARGET_MIX)
    {
        mMixes[target.mIndex].mMainAssign.mPending = false;
    }
    SendNRPN(Config().GetChannelStripKeyFromMixNumber(mix), NRPN_MAIN_ASSIGN, on ? kOn : 0);
}

void cStageBoxMIDIManager::SendMixSendGain(UBYTE mix, UBYTE destination, UWORD level)
{
    const sTarget target = TargetOf(Config().GetChannelStripKeyFromMixNumber(mix));
    // The source index comes from the resolved target, but the destination is the bus number
    // itself, matching how StoreMixSend files a received level.
    if (target.mKind == TARGET_MIX && destination < kNumberOfMixes)
    {
        mMixes[target.mIndex].mSend[destination].mPending = false;
    }
    SendSendLevel(Config().GetChannelStripKeyFromMixNumber(mix), Config().GetChannelStripKeyFromMixNumber(destination),
                  level);
}

void cStageBoxMIDIManager::SendDCAMute(UBYTE group, bool mute)
{
    SendMute({DCA_CHANNEL, group}, mute);
}

void cStageBoxMIDIManager::SendDCAGain(UBYTE group, UWORD value)
{
    // The limit is the number of DCAs with a MIDI fader, not the table's size of 24.
    if (group < kNumberOfNamedDCAs)
    {
        mDCAs[group].mFader.mPending = false;
    }
    SendNRPN({DCA_CHANNEL, group}, NRPN_FADER, LevelToMIDI(value));
}

void cStageBoxMIDIManager::SendFXSendMute(UBYTE send, bool mute)
{
    SendMute(Config().GetChannelStripKeyFromFXNumber(send), mute);
}

void cStageBoxMIDIManager::SendFXSendGain(UBYTE send, UWORD level)
{
    if (send < kNumberOfFXSends)
    {
        // Indexed by FX send number, not by the bus number the same send has as a destination in
        // StoreSendLevel.
        mFXSends[send].mFader.mPending = false;
    }
    SendNRPN(Config().GetChannelStripKeyFromFXNumber(send), NRPN_FADER, LevelToMIDI(level));
}

void cStageBoxMIDIManager::SendFXSendDCAGroupAssign(UBYTE send, UBYTE dca, bool assigned)
{
    SendNRPN(Config().GetChannelStripKeyFromFXNumber(send), NRPN_DCA_ASSIGN,
             UBYTE(assigned ? kDCAAssigned + dca : dca));
}

void cStageBoxMIDIManager::SendFXReturnMute(UBYTE fxReturn, bool mute)
{
    SendMute({FX_RETURN_CHANNEL, fxReturn}, mute);
}

void cStageBoxMIDIManager::SendFXReturnGain(UBYTE fxReturn, UWORD level)
{
    if (fxReturn < kNumberOfFXReturns)
    {
        mFXReturns[fxReturn].mFader.mPending = false;
    }
    SendNRPN({FX_RETURN_CHANNEL, fxReturn}, NRPN_FADER, LevelToMIDI(level));
}

void cStageBoxMIDIManager::SendFXReturnDCAGroupAssign(UBYTE fxReturn, UBYTE dca, bool assigned)
{
    SendNRPN({FX_RETURN_CHANNEL, fxReturn}, NRPN_DCA_ASSIGN, UBYTE(assigned ? kDCAAssigned + dca : dca));
}

void cStageBoxMIDIManager::SendFXReturnMainOn(UBYTE fxReturn, bool on)
{
    if (fxReturn < kNumberOfFXReturns)
    {
        mFXReturns[fxReturn].mMainAssign.mPending = false;
    }
    SendNRPN({FX_RETURN_CHANNEL, fxReturn}, NRPN_MAIN_ASSIGN, on ? kOn : 0);
}

void cStageBoxMIDIManager::SendFXReturnSendGain(UBYTE fxReturn, UBYTE bus, UWORD level)
{
    if (fxReturn < kNumberOfFXReturns && bus < kNumberOfMixes)
    {
        mFXReturns[fxReturn].mSend[bus].mPending = false;
    }
    SendSendLevel({FX_RETURN_CHANNEL, fxReturn}, Config().GetChannelStripKeyFromMixNumber(bus), level);
}

// ---------------------------------------------------------------- scenes

void cStageBoxMIDIManager::CurrentSceneNumber(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (scene >= kNumberOfScenes)
    {
        return; // the special scenes have no program
    }
    // The bank is remembered as well as sent, so this manager's current bank agrees with the one
    // just announced to the receivers.
    mBank = UBYTE(scene / 128);
    // Two messages, each on its own, so a receiver that drops one still has the other.
    const UBYTE bank[] = {UBYTE(0xB0 | mBaseChannel), 0x00, mBank};
    Emit(bank, sizeof(bank));
    const UBYTE program[] = {UBYTE(0xC0 | mBaseChannel), UBYTE(scene % 128)};
    Emit(program, sizeof(program));
}

// ---------------------------------------------------------------- system-exclusive messages

bool cStageBoxMIDIManager::ProcessSysex()
{
    const UBYTE* sysex = GetSysex();
    const UWORD length = GetSysexLength();
    // The header, the channel byte and the command, then at least the end byte.
    if (length <= kSysexFirstDataByte || memcmp(sysex, kSysexHeader, 6) != 0)
    {
        return false;
    }
    const UBYTE channel = sysex[kSysexChannelByte];
    // The channel byte holds a whole channel number, not an offset from the base: with base
    // channel 11, the values 11 to 15 pass.
    if (channel < mBaseChannel || channel > mBaseChannel + 4)
    {
        return false;
    }
    for (const sSysexCommandEntry& entry : kSysexCommands)
    {
        if (entry.mCommand != sysex[kSysexCommandByte])
        {
            continue;
        }
        UWORD position = kSysexFirstDataByte;
        return SysexDataFollow(position, entry.mDataBytes, entry.mName) && (this->*entry.mHandler)(position);
    }
    return false;
}

bool cStageBoxMIDIManager::SysexDataFollow(UWORD position, UWORD count, const char* command) const
{
    // The last byte is the end byte.
    if (ULONG(position) + count < GetSysexLength())
    {
        return true;
    }
    DEBUG_ERR_TRACE("\"%s\": system-exclusive %s with %d data bytes, %d needed", GetName(), command,
                    int(GetSysexLength()) - 1 - int(position), int(count));
    return false;
}

bool cStageBoxMIDIManager::HasNameAndColour(const sChannelStripKey& key) const
{
    if (!ChannelIsValid(key))
    {
        return false;
    }
    return key.mChannelStripType != DCA_CHANNEL || key.mChannelStripTypeNumber < kNumberOfNamedDCAs;
}

bool cStageBoxMIDIManager::GetNameOfChannel(UWORD& position)
{
    const UBYTE channel = GetSysex()[kSysexChannelByte];
    const UBYTE note = GetSysex()[position++];
    const sChannelStripKey key = GetChannelStripKey(channel, note);
    // A missing audio core and a strip without a name both end as a null name, which refuses the
    // request without a reply.
    const char* name = HasNameAndColour(key) && mAudioCore != nullptr
                           ? mAudioCore->GetChannelName(key.mChannelStripType, key.mChannelStripTypeNumber)
                           : nullptr;
    if (name == nullptr)
    {
        return false;
    }
    // The rest of the array starts as zeros, so a shorter name is padded and the reply has nine
    // data bytes whatever the name's length. The note comes first so that a receiver can tell
    // which strip is meant, since replies go to all links.
    UBYTE data[1 + kNameLength] = {note};
    // strnlen limits the copy to eight characters, so a longer name is cut and not written past
    // the array.
    memcpy(data + 1, name, strnlen(name, kNameLength));
    SendSysexReply(channel, SYSEX_NAME, data, sizeof(data));
    return true;
}

bool cStageBoxMIDIManager::SetNameOfChannel(UWORD& position)
{
    const UBYTE channel = GetSysex()[kSysexChannelByte];
    const UBYTE note = GetSysex()[position++];
    // One byte more than the longest name and filled with zeros, so the text is terminated even
    // when all eight characters are used.
    char name[kNameLength + 1] = {};
    // The characters up to the end byte; those past the eighth are ignored. A NUL would end the name
    // early and let the rest pass unchecked: it is refused like any other character outside the set.
    for (UBYTE count = 0; GetSysex()[position] != kSysexEnd && count < kNameLength; ++count)
    {
        name[count] = char(GetSysex()[position++]);
        if (name[count] == '\0')
        {
            return false;
        }
    }
    // The whole name is checked before the core is touched, so one bad character leaves the old
    // name in place.
    if (!IsValidString(name))
    {
        return false;
    }
    const sChannelStripKey key = GetChannelStripKey(channel, note);
    if (HasNameAndColour(key) && mAudioCore != nullptr)
    {
        mAudioCore->SetChannelName(key.mChannelStripType, key.mChannelStripTypeNumber, name);
    }
    return true;
}

bool cStageBoxMIDIManager::IsValidString(const char* text)
{
    for (; *text != '\0'; ++text)
    {
        const UBYTE c = UBYTE(*text);
        // The upper bound also refuses DEL and bytes with the top bit set.
        if (c < 0x20 || c > 0x7E || c == '$')
        {
            return false;
        }
    }
    return true;
}

bool cStageBoxMIDIManager::GetColourOfChannel(UWORD& position)
{
    const UBYTE channel = GetSysex()[kSysexChannelByte];
    const UBYTE note = GetSysex()[position++];
    const sChannelStripKey key = GetChannelStripKey(channel, note);
    if (!HasNameAndColour(key) || mAudioCore == nullptr)
    {
        return false;
    }
    const UBYTE data[] = {note,
                          UBYTE(mAudioCore->GetChannelColour(key.mChannelStripType, key.mChannelStripTypeNumber) & 0x7F)};
    SendSysexReply(channel, SYSEX_COLOUR, data, sizeof(data));
    return true;
}

bool cStageBoxMIDIManager::SetColourOfChannel(UWORD& position)
{
    const UBYTE channel = GetSysex()[kSysexChannelByte];
    const UBYTE note = GetSysex()[position++];
    const UBYTE colour = GetSysex()[position++];
    const sChannelStripKey key = GetChannelStripKey(channel, note);
    // The strips have eight colours; another number would be taken for success and change nothing.
    if (!HasNameAndColour(key) || mAudioCore == nullptr || colour >= kNumberOfColours)
    {
        return false;
    }
    mAudioCore->SetChannelColour(key.mChannelStripType, key.mChannelStripTypeNumber, colour);
    return true;
}

bool cStageBoxMIDIManager::GetPreampPad(UWORD& position)
{
    return GetPreampSwitch(position, SYSEX_PAD, false);
}

bool cStageBoxMIDIManager::SetPreampPad(UWORD& position)
{
    return SetPreampSwitch(position, false);
}

bool cStageBoxMIDIManager::GetPreampPhPwr(UWORD& position)
{
    return GetPreampSwitch(position, SYSEX_PHANTOM_POWER, true);
}

bool cStageBoxMIDIManager::SetPreampPhPwr(UWORD& position)
{
    return SetPreampSwitch(position, true);
}

// Preamps are addressed by socket number on the base channel alone, not by strip. Socket 20
// without a driver is answered as off, while socket 5 without a driver gets no reply.
bool cStageBoxMIDIManager::GetPreampSwitch(UWORD& position, UBYTE reply, bool phantomPower)
{
    const UBYTE socket = GetSysex()[position++];
    if (GetSysex()[kSysexChannelByte] != mBaseChannel || socket > kLastExpanderSocketAsked)
    {
        return false;
    }
    bool on = false;
    UBYTE driverSocket = 0;
    // Sockets 12 to 63 belong to no driver: they read as off.
    const cInputDriverBase* driver = PreampDriver(socket, driverSocket);
    if (driver != nullptr)
    {
        on = phantomPower ? driver->GetPhantomPower(driverSocket) : driver->GetPad(driverSocket);
    }
    else if (socket < kOwnSockets || socket >= kFirstExpanderSocket)
    {
        return false; // the driver is missing
    }
    const UBYTE data[] = {socket, UBYTE(on ? kOn : 0)};
    SendSysexReply(mBaseChannel, reply, data, sizeof(data));
    return true;
}

bool cStageBoxMIDIManager::SetPreampSwitch(UWORD& position, bool phantomPower)
{
    // Both data bytes are read before anything is checked, so the position moves past them on
    // refusal too.
    const UBYTE socket = GetSysex()[position++];
    const bool on = GetSysex()[position++] >= kOnThreshold;
    UBYTE driverSocket = 0;
    const cInputDriverBase* driver =
        GetSysex()[kSysexChannelByte] == mBaseChannel ? PreampDriver(socket, driverSocket) : nullptr;
    // Unlike the get commands, a set for a socket without a driver is refused, including sockets
    // 12 to 63, since there is nothing to switch.
    if (driver == nullptr)
    {
        return false;
    }
    if (phantomPower)
    {
        driver->MIDISetPhPwr(driverSocket, on);
    }
    else
    {
        driver->MIDISetPad(driverSocket, on);
    }
    return true;
}

// The four data bytes are source note, destination channel, destination note and level. The
// source's channel is the message's channel byte, so the two strips may lie on different MIDI
// channels. The level is only stored here, not applied to a mixer.
bool cStageBoxMIDIManager::SetSendLevel(UWORD& position)
{
    const UBYTE* sysex = GetSysex();
    const sChannelStripKey source = GetChannelStripKey(sysex[kSysexChannelByte], sysex[position]);
    const sChannelStripKey destination = GetChannelStripKey(sysex[position + 1], sysex[position + 2]);
    const UBYTE level = UBYTE(sysex[position + 3] & 0x7F);
    position = UWORD(position + 4);
    return StoreSendLevel(source, destination, level);
}

void cStageBoxMIDIManager::StoreMixSend(UBYTE sourceBus, UBYTE destinationBus, UBYTE level)
{
    // Sets value and flag together, replacing a level still waiting for the same send, so only the
    // latest is applied. MarkPending must follow for the stored value to be noticed.
    mMixes[sourceBus].mSend[destinationBus] = {level, true};
    MarkPending();
}

// Accepts these routes: inputs, FX returns and groups into an aux or FX send; groups, auxes and
// mains into a matrix. Any other pair returns false and stores nothing.
bool cStageBoxMIDIManager::StoreSendLevel(const sChannelStripKey& source, const sChannelStripKey& destination,
                                          UBYTE level)
{
    const sTarget from = TargetOf(source);
    const sTarget to = TargetOf(destination);
    if (from.mKind == TARGET_NONE || to.mKind == TARGET_NONE)
    {
        return false;
    }
    // Sends are stored by the destination's bus; an FX send is a bus too.
    const UBYTE bus = Config().GetNumberOfMixChannel(destination);
    // The bus number indexes mSend, so it is checked against the array's size before any store.
    if (bus >= kNumberOfMixes)
    {
        return false;
    }
    const eChannelStripType fromType = from.mType;
    if (IsAuxOrFXSend(to.mType))
    {
        if (from.mKind == TARGET_INPUT || from.mKind == TARGET_FX_RETURN || IsGroup(fromType))
        {
            // StripOf picks the table by the source's kind, so one store serves inputs, FX returns
            // and groups. Its result is used directly, which requires it to return a strip for
            // these kinds.
            sReceivedStrip* strip = StripOf(from);
            strip->mSend[bus] = {level, true};
            MarkPending();
            return true;
        }
        return false;
    }
    if (!IsMatrix(to.mType))
    {
        return false;
    }
    if (IsGroup(fromType) || IsAux(fromType))
    {
        StoreMixSend(from.mIndex, bus, level);
        return true;
    }
    if (fromType != MAIN_CHANNEL)
    {
        return false;
    }
    StoreMixSend(from.mIndex, bus, level);
    // While the mains are a stereo pair, the partner gets the same level so both sides stay equal:
    // a send from main 0 is stored for main 1 too. Without a pair there is no partner strip, and
    // only the first store is made.
    const sTarget pair = TargetOf(GetPairedMainChannel(source));
    if (pair.mKind == TARGET_MIX)
    {
        StoreMixSend(pair.mIndex, bus, level);
    }
    return true;
}
