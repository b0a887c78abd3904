// The strip MIDI controller's messages: its parameters, what new subscribers
// are sent, and its scene status.
#include "Surface/Core/Strips/StripMIDIController.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
constexpr UBYTE kMendedLength = 3;
constexpr UWORD kLocalFlagsLength = 3;
constexpr const char* kCorrupt = "Corrupt CustomMIDI Message";

bool SameSetting(const sCustomMIDIMessage& a, const sCustomMIDIMessage& b)
{
    return a.mLength == b.mLength && std::equal(a.mBytes, a.mBytes + a.mLength, b.mBytes);
}
} // namespace

void cStripMIDIController::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE: SetStatus(message); return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallFlag)
        {
            SetStatus(message);
        }
        return;
    case M_ALL_GET_CURRENT_STORE: GetStatus(message); return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE: InitialiseDefaultValues(); return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE: UpdateCurrentStore(message); return;
    case M_CURRENT_STORE_TRACKING_CHANGES: SetTrackingChanges(message); return;
    default: break;
    }
    if (message.mMethod >= M_FIRST_SETTING && message.mMethod <= M_MIX_KEY)
    {
        if (MIDIParameterMessage(message))
        {
            InformOtherObjects(message);
        }
        return;
    }
    cChannelStripControl::EntrypointMessage(message);
}

bool cStripMIDIController::ReadBool(const cJVNetMessage& message, bool& on) const
{
    if (!HasLength(message, 1))
    {
        return false;
    }
    on = UBYTEToBool(message.GetDataBufferUBYTE(0));
    return true;
}

bool cStripMIDIController::MIDIParameterMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < M_FIRST_LOCAL)
    {
        StripMIDISetting(UBYTE(method - M_FIRST_SETTING), message);
        return false; // passed on, or mended and told, by the setting's own code
    }
    if (method < M_FIRST_MIDI_VALUE)
    {
        SetLocal(UBYTE(method - M_FIRST_LOCAL), message);
        return false;
    }
    if (method < M_FADER_POSITION)
    {
        if (!HasLength(message, 1))
        {
            return false;
        }
        ReceivedMIDIValue(UBYTE(method - M_FIRST_MIDI_VALUE), message.GetDataBufferUBYTE(0));
        return true;
    }
    if (method < M_MUTE_STATE)
    {
        if (!HasLength(message, 2))
        {
            return false;
        }
        const UWORD position = message.GetDataBufferUWORD(0);
        if (method == M_FADER_POSITION)
        {
            SetFaderRawValue(position);
            UpdateFaderValue(nullptr, CHANNEL_FADER, position, false);
        }
        else
        {
            const UBYTE row = UBYTE(method - M_FIRST_ROTARY_POSITION);
            SetRotaryValue(row, position);
            UpdateRotaryValue(nullptr, row, position);
        }
        return true;
    }
    bool on = false;
    if (!ReadBool(message, on))
    {
        return false;
    }
    const UBYTE key = UBYTE((method - M_MUTE_STATE) / 2);
    if ((method - M_MUTE_STATE) % 2 == 0)
    {
        KeyState(key) = on;
        UpdateKeyLED(key, on, nullptr);
    }
    else
    {
        SurfaceKeyPressed(key, on, nullptr);
    }
    return true;
}

void cStripMIDIController::StripMIDISetting(UBYTE index, cJVNetMessage& in)
{
    const UWORD length = in.GetLength();
    const UBYTE count = length > 0 ? in.GetDataBufferUBYTE(0) : 0;
    sCustomMIDIMessage& setting = *mMessages[index];
    if (length == 0 || (count <= sCustomMIDIMessage::kMaximumLength && length < 1 + count))
    {
        DEBUG_ERR_TRACE("%s - MIDI setting %d is shorter than its length (%u bytes)", GetName(), int(index),
                        unsigned(length));
        return;
    }
    if (count > sCustomMIDIMessage::kMaximumLength)
    {
        // The bytes stay; the length is mended as a status would mend it, and every subscriber is told.
        DEBUG_ERR_TRACE("%s", kCorrupt);
        setting.mLength = kMendedLength;
        mChanged = true;
        InformOthersOfNewSetting(index);
        return;
    }
    setting.mLength = count;
    for (UBYTE i = 0; i < count; ++i)
    {
        setting.mBytes[i] = in.GetDataBufferUBYTE(1 + i);
    }
    mChanged = true;
    InformOtherObjects(in);
}

void cStripMIDIController::SetLocal(UBYTE key, const cJVNetMessage& in)
{
    bool on = false;
    if (!ReadBool(in, on))
    {
        return;
    }
    *mLocals[key] = BoolToUBYTE(on);
    mChanged = true;
    KeyState(key) = false;
    UpdateKeyLED(key, false, nullptr);
    InformOtherObjects(in);
}

void cStripMIDIController::InformOthersOfNewSetting(UBYTE index)
{
    cJVNetMessage out;
    AddSettingToMessage(index, out);
    InformBytes(UWORD(M_FIRST_SETTING + index), out.GetDataBuffer(), out.GetLength());
}

void cStripMIDIController::InformOthersOfNewSwitchLocal(UBYTE key)
{
    InformBool(UWORD(M_FIRST_LOCAL + key), GetLocal(key));
}

// ---------------------------------------------------------------- new subscribers

void cStripMIDIController::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    if (sourceMethod >= M_FIRST_SETTING && sourceMethod < M_FIRST_LOCAL)
    {
        AddSettingToMessage(UBYTE(sourceMethod - M_FIRST_SETTING), message);
    }
    else if (sourceMethod >= M_FIRST_LOCAL && sourceMethod < M_FIRST_MIDI_VALUE)
    {
        message.AppendDataBufferUBYTE(BoolToUBYTE(GetLocal(UBYTE(sourceMethod - M_FIRST_LOCAL))));
    }
    else if (sourceMethod == M_MUTE_STATE || sourceMethod == M_PAFL_STATE || sourceMethod == M_MIX_LED_STATE)
    {
        message.AppendDataBufferUBYTE(BoolToUBYTE(KeyState(UBYTE((sourceMethod - M_MUTE_STATE) / 2))));
    }
    else if (sourceMethod == M_FADER_POSITION)
    {
        message.AppendDataBufferUWORD(UWORD(2 * mMessages[FADER_MESSAGE]->mLastValue));
    }
    else if (sourceMethod > M_FADER_POSITION && sourceMethod < M_MUTE_STATE)
    {
        const UBYTE row = UBYTE(sourceMethod - M_FIRST_ROTARY_POSITION);
        message.AppendDataBufferUWORD(mMessages[FIRST_ROTARY_MESSAGE + row]->mLastValue);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(message);
}

// ---------------------------------------------------------------- scenes

void cStripMIDIController::AddSettingToMessage(UBYTE index, cJVNetMessage& out)
{
    sCustomMIDIMessage& setting = *mMessages[index];
    if (setting.mLength > sCustomMIDIMessage::kMaximumLength)
    {
        DEBUG_ERR_TRACE("%s", kCorrupt);
        setting.mLength = kMendedLength;
    }
    out.AppendDataBufferUBYTE(setting.mLength);
    out.AppendDataBufferUBYTES(setting.mBytes, setting.mLength);
}

bool cStripMIDIController::GetSettingFromMessage(const cJVNetMessage& in, UWORD& offset,
                                                 sCustomMIDIMessage& setting) const
{
    if (offset >= in.GetLength())
    {
        return false;
    }
    UBYTE length = in.GetDataBufferUBYTE(offset);
    if (length > sCustomMIDIMessage::kMaximumLength)
    {
        DEBUG_ERR_TRACE("%s", kCorrupt);
        length = kMendedLength;
    }
    if (offset + 1 + length > in.GetLength())
    {
        return false;
    }
    setting = sCustomMIDIMessage{};
    setting.mLength = length;
    for (UBYTE i = 0; i < length; ++i)
    {
        setting.mBytes[i] = in.GetDataBufferUBYTE(offset + 1 + i);
    }
    offset = UWORD(offset + 1 + length);
    return true;
}

void cStripMIDIController::Reply(const cJVNetMessage& request, cJVNetMessage& reply) const
{
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    SyscallSendMessage(reply);
}

void cStripMIDIController::GetStatus(const cJVNetMessage& message)
{
    cJVNetMessage reply;
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    for (UBYTE index = 0; index < kNumberOfMessages; ++index)
    {
        AddSettingToMessage(index, reply);
    }
    for (const UBYTE* local : mLocals)
    {
        reply.AppendDataBufferUBYTE(BoolToUBYTE(*local != 0));
    }
    Reply(message, reply);
}

void cStripMIDIController::SetStatus(const cJVNetMessage& message)
{
    if (!HasLength(message, 1))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != 1 && version != 2)
    {
        DEBUG_ERR_TRACE("Mismatch version numbers");
        return;
    }
    // Read whole before anything is taken, so a short status changes nothing.
    std::array<sCustomMIDIMessage, kNumberOfMessages> settings;
    UWORD offset = 1;
    for (sCustomMIDIMessage& setting : settings)
    {
        if (!GetSettingFromMessage(message, offset, setting))
        {
            DEBUG_ERR_TRACE("%s - status of %u bytes is too short for its settings", GetName(),
                            unsigned(message.GetLength()));
            return;
        }
    }
    if (!HasLength(message, UWORD(offset + kLocalFlagsLength)))
    {
        return;
    }
    for (UBYTE index = 0; index < kNumberOfMessages; ++index)
    {
        sCustomMIDIMessage& stored = *mMessages[index];
        if (SameSetting(stored, settings[index]))
        {
            continue;
        }
        // The first version knew no sixth rotary message: a differing one means its default.
        const bool oldRotary6 = version == 1 && index == FIRST_ROTARY_MESSAGE + 5;
        if (oldRotary6)
        {
            stored = DefaultMessage(index, GetStripNumber());
        }
        else
        {
            stored.mLength = settings[index].mLength;
            std::copy(settings[index].mBytes, settings[index].mBytes + sCustomMIDIMessage::kMaximumLength,
                      stored.mBytes);
        }
        InformOthersOfNewSetting(index);
    }
    for (UBYTE key = 0; key < kNumberOfKeys; ++key)
    {
        *mLocals[key] = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(offset + key)));
        InformOthersOfNewSwitchLocal(key);
    }
    mChanged = true;
}

void cStripMIDIController::UpdateCurrentStore(const cJVNetMessage& message)
{
    if (mTrackingChanges && !mChanged)
    {
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    GetStatus(message);
}

void cStripMIDIController::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!HasLength(message, 1))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    mChanged = false;
}
