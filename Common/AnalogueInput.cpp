/*
 * Holds one input's gain, pad and phantom power in guarded storage and carries changes to the
 * driver and to subscribers. Requests come in through EntrypointMessage; the handlers write the
 * store first, because the later steps read the settings back from it. A new gain goes to the
 * driver at once, while a pad or phantom change, except in a reset, only starts a countdown that
 * ActionTick works through. Two more pieces of state link the methods: mChanged, which decides
 * whether a scene store gets an answer while changes are tracked, and mGainTrackingReference, the
 * whole-decibel gain from which the next tracking delta is measured.
 */
#include "Common/AnalogueInput.h"

#include "Common/InputDriverBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

// The order and sizes must match Read: 1 + 2 + 1 + 1 bytes make kLength. The default gain with
// both switches off goes out as 01 1B 00 00 00.
void sAnalogueInputStatus::Append(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(kVersion);
    message.AppendDataBufferSWORD(mGain);
    message.AppendDataBufferUBYTE(BoolToUBYTE(mPad));
    message.AppendDataBufferUBYTE(BoolToUBYTE(mPhantomPower));
}

// The members are assigned only after all the checks, so a refused record leaves the object as it
// was.
bool sAnalogueInputStatus::Read(const cJVNetMessage& message, int offset, const char* objectName)
{
    if (offset < 0 || message.GetLength() < offset + 1)
    {
        DEBUG_ERR_TRACE("%s: no status record at offset %d of %d bytes", objectName, offset, message.GetLength());
        return false;
    }
    // The version is tested before the full length, so a record of another version is reported as
    // such even when its length differs too.
    if (message.GetDataBufferUBYTE(offset) != kVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return false;
    }
    if (message.GetLength() < offset + kLength)
    {
        DEBUG_ERR_TRACE("%s: status record of %d bytes, %d needed", objectName, message.GetLength() - offset,
                        kLength);
        return false;
    }
    mGain = message.GetDataBufferSWORD(offset + 1);
    mPad = UBYTEToBool(message.GetDataBufferUBYTE(offset + 3));
    mPhantomPower = UBYTEToBool(message.GetDataBufferUBYTE(offset + 4));
    return true;
}

cAnalogueInput::cAnalogueInput(cNonVolatileStorageManager& storage, cInputDriverBase* driver, UWORD number,
                               const char* name)
    : cNetObject(name, kNumberOfParameters, true, false), mDriver(driver), mNumber(number)
{
    // When the guards are wrong, the defaults go in before the guards are written, so the guards
    // never mark a block that has yet to be filled.
    if (!mStore.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, name))
    {
        sAnalogueInputStatus defaults;
        defaults.mGain = kDefaultGain;
        Store(defaults);
        mStore.WriteGuards();
    }
    // Starting the reference at the stored gain means that the first tracked change is measured
    // from there and not from zero.
    mGainTrackingReference = WholeDecibels(GetGain());
    mDriver->SetGain(mNumber, GetGain());
    mDriver->SetPad(mNumber, GetPad());
    mDriver->SetPhPwr(mNumber, GetPhantomPower());
}

cAnalogueInput::~cAnalogueInput()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

sAnalogueInputStatus cAnalogueInput::Current() const
{
    sAnalogueInputStatus status;
    status.mGain = GetGain();
    status.mPad = GetPad();
    status.mPhantomPower = GetPhantomPower();
    return status;
}

// Writes the storage only. The driver, the subscribers, mChanged and the tracking reference are
// left to the caller.
void cAnalogueInput::Store(const sAnalogueInputStatus& status)
{
    mStore.Get<PIECE_GAIN>().Write(status.mGain);
    mStore.Get<PIECE_PAD>() = BoolToUBYTE(status.mPad);
    mStore.Get<PIECE_PHANTOM_POWER>() = BoolToUBYTE(status.mPhantomPower);
}

// ---------------------------------------------------------------- messages

void cAnalogueInput::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(Current(), message);
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        Reset();
        break;
    case M_ALL_SET_CURRENT_STORE:
        SetStatusMessage(message, false);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // With the recall filter set the message is dropped without a reply; the plain set above
        // ignores the filter.
        if (!mRecallFilter)
        {
            SetStatusMessage(message, false);
        }
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        AbsoluteStore(message);
        break;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        TrackChanges(message);
        break;
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
        RelativeStore(message);
        break;
    case M_SET_STATUS_WITH_GAIN_TRACKING:
        SetStatusMessage(message, true);
        break;
    case PARAMETER_GAIN:
        ReceiveGain(message, true);
        break;
    case PARAMETER_GAIN_NO_TRACKING:
        ReceiveGain(message, false);
        break;
    case PARAMETER_PHANTOM_POWER:
        ReceiveSwitch(message, PIECE_PHANTOM_POWER);
        break;
    case PARAMETER_PAD:
        ReceiveSwitch(message, PIECE_PAD);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cAnalogueInput::SetStatusMessage(cJVNetMessage& message, bool withDelta)
{
    // A copy for SetStatus to compare the record with; SetStatus itself writes the storage.
    sAnalogueInputStatus stored = Current();
    if (SetStatus(stored, message, false, 0) == 0)
    {
        return;
    }
    if (withDelta)
    {
        DoGainTrackingDelta();
    }
    else
    {
        // The reference follows without a delta being sent, so the next tracked change does not
        // include this jump.
        mGainTrackingReference = WholeDecibels(GetGain());
    }
}

int cAnalogueInput::SetStatus(sAnalogueInputStatus& target, const cJVNetMessage& message, bool parseOnly, int offset)
{
    sAnalogueInputStatus record;
    if (!record.Read(message, offset, GetName()))
    {
        return 0;
    }
    // The comparisons must come before target is overwritten, as target still holds the old
    // settings here.
    const bool gainDiffers = record.mGain != target.mGain;
    const bool padDiffers = record.mPad != target.mPad;
    const bool phantomDiffers = record.mPhantomPower != target.mPhantomPower;
    target = record;
    mChanged = true;
    if (parseOnly)
    {
        return offset + sAnalogueInputStatus::kLength;
    }
    Store(target);
    if (gainDiffers)
    {
        mDriver->SetGain(mNumber, target.mGain);
        InformOtherObjectsOfGainChange();
    }
    if (padDiffers || phantomDiffers)
    {
        // One sequence serves both switches, since ActionTick hands both to the driver. It reads
        // them from the store, which is why Store comes first.
        StartMuteSequence();
    }
    if (padDiffers)
    {
        InformOtherObjectsOfPadChange();
    }
    if (phantomDiffers)
    {
        InformOtherObjectsOfPhantomPowerChange();
    }
    // The offset after the record lets a caller read records back to back: 0 gives 5, and 5 gives
    // 10.
    return offset + sAnalogueInputStatus::kLength;
}

// Answers with the status it is given, which need not be the stored one: RelativeStore passes a
// computed gain.
void cAnalogueInput::GetStatus(const sAnalogueInputStatus& status, const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    status.Append(reply);
    SyscallSendMessage(reply);
}

void cAnalogueInput::Reset()
{
    sAnalogueInputStatus defaults;
    defaults.mGain = kDefaultGain;
    Store(defaults);
    mChanged = true;
    mDriver->SetGain(mNumber, defaults.mGain);
    mDriver->SetPad(mNumber, defaults.mPad);
    mDriver->SetPhPwr(mNumber, defaults.mPhantomPower);
    InformOtherObjectsOfGainChange();
    InformOtherObjectsOfPadChange();
    InformOtherObjectsOfPhantomPowerChange();
    // Works from the stored gain, so it has to follow Store; it also brings the reference to the
    // default.
    DoGainTrackingDelta();
}

void cAnalogueInput::AbsoluteStore(const cJVNetMessage& request)
{
    // While changes are tracked, a failure reply also stands for "nothing changed since tracking
    // was last switched".
    if (mTrackingChanges && !mChanged)
    {
        SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
        return;
    }
    GetStatus(Current(), request);
}

// The request holds the scene's record as it was stored and as it is to be; the input keeps its own
// gain moved by the difference, so a gain trimmed since the store is not lost.
void cAnalogueInput::RelativeStore(const cJVNetMessage& request)
{
    if (mTrackingChanges && !mChanged)
    {
        SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
        return;
    }
    sAnalogueInputStatus first = Current();
    sAnalogueInputStatus second = Current();
    // Both records are only parsed, so neither the store nor the driver is touched. The second
    // begins where the first ended, so the request needs ten bytes.
    const int next = SetStatus(first, request, true, 0);
    if (next == 0 || SetStatus(second, request, true, next) == 0)
    {
        SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
        return;
    }
    // Only the gain is relative; pad and phantom power are answered as they stand now. With 27 dB
    // stored, 30 dB wanted and the input at 28 dB, the answer is 31 dB, and the input itself stays
    // at 28.
    sAnalogueInputStatus answer = Current();
    answer.mGain = AddRelativeGain(first.mGain, second.mGain, GetGain());
    GetStatus(answer, request);
}

void cAnalogueInput::TrackChanges(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    // Cleared whether tracking is switched on or off, so only later changes count.
    mChanged = false;
}

void cAnalogueInput::ReceiveGain(cJVNetMessage& message, bool tracking)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UWORD wireGain = message.GetDataBufferUWORD(0);
    SetGain(wireGain, !tracking);
    InformOtherObjects(message);
    // The message covers the parameter it came in on; this sends the same gain under the other
    // one, so that subscribers to either stay in step.
    InformParameterUWORD(tracking ? PARAMETER_GAIN_NO_TRACKING : PARAMETER_GAIN, wireGain);
}

void cAnalogueInput::ReceiveSwitch(cJVNetMessage& message, UWORD piece)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool value = UBYTEToBool(message.GetDataBufferUBYTE(0));
    UBYTE& stored = piece == PIECE_PAD ? mStore.Get<PIECE_PAD>() : mStore.Get<PIECE_PHANTOM_POWER>();
    // A repeated value does not start another mute. The stored byte is compared as on or off, so a
    // stray 7 counts as on. Subscribers get the message in either case.
    if (value != (stored != 0))
    {
        stored = BoolToUBYTE(value);
        mChanged = true;
        StartMuteSequence();
    }
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- settings

// The MIDI setters mark the input changed too, so a scene store that tracks changes keeps them.
void cAnalogueInput::SetGain(SWORD gain)
{
    mStore.Get<PIECE_GAIN>().Write(gain);
    mChanged = true;
    mDriver->SetGain(mNumber, gain);
    InformOtherObjectsOfGainChange();
}

void cAnalogueInput::SetPad(bool pad)
{
    mStore.Get<PIECE_PAD>() = BoolToUBYTE(pad);
    mChanged = true;
    // The driver gets the pad from a later tick, while subscribers are told at once. Unlike
    // ReceiveSwitch, this starts the sequence even when the value is the same.
    StartMuteSequence();
    InformOtherObjectsOfPadChange();
}

void cAnalogueInput::SetPhPwr(bool phantomPower)
{
    mStore.Get<PIECE_PHANTOM_POWER>() = BoolToUBYTE(phantomPower);
    mChanged = true;
    StartMuteSequence();
    InformOtherObjectsOfPhantomPowerChange();
}

void cAnalogueInput::SetGain(UWORD wireGain, bool noTracking)
{
    // Must precede both branches, which read the gain back from the store. Subscribers to the gain
    // are told by ReceiveGain, not here.
    mStore.Get<PIECE_GAIN>().Write(UWORDToGain(wireGain));
    mChanged = true;
    if (noTracking)
    {
        mGainTrackingReference = WholeDecibels(GetGain());
    }
    else
    {
        DoGainTrackingDelta();
    }
    mDriver->SetGain(mNumber, GetGain());
}

void cAnalogueInput::DoGainTrackingDelta()
{
    const UWORD now = WholeDecibels(GetGain());
    // Old minus new, so a rise in gain gives a negative delta that can offset it. From a reference
    // of 0x1B00 to a gain of 0x1E80, now is 0x1E00 and the delta is -768, or -3 dB; the half
    // decibel is left out until a whole one is crossed. The casts to SWORD keep gains below 0 dB
    // negative.
    const int delta = int(SWORD(mGainTrackingReference)) - int(SWORD(now));
    mGainTrackingReference = now;
    if (delta != 0)
    {
        // The difference of two SWORDs can pass the range of one: 0x7F00 less 0x8000 is 65280,
        // which is sent as 32767.
        SendNewGainDeltaForGainCompensation(SWORD(std::max(-32767, std::min(32767, delta))));
    }
}

void cAnalogueInput::SendNewGainDeltaForGainCompensation(SWORD delta)
{
    // The sign travels as two's complement in the unsigned word: -768 goes out as 0xFD00.
    InformParameterUWORD(PARAMETER_GAIN_TRACKING_DELTA, UWORD(delta));
}

void cAnalogueInput::InformOtherObjectsOfGainChange()
{
    const UWORD wireGain = GainToUWORD(GetGain());
    InformParameterUWORD(PARAMETER_GAIN, wireGain);
    InformParameterUWORD(PARAMETER_GAIN_NO_TRACKING, wireGain);
}

void cAnalogueInput::InformOtherObjectsOfPadChange()
{
    InformParameterUBYTE(PARAMETER_PAD, BoolToUBYTE(GetPad()));
}

void cAnalogueInput::InformOtherObjectsOfPhantomPowerChange()
{
    InformParameterUBYTE(PARAMETER_PHANTOM_POWER, BoolToUBYTE(GetPhantomPower()));
}

void cAnalogueInput::SetOffline(bool offline)
{
    if (offline)
    {
        mOffline = Current();
        return;
    }
    // Needs an earlier call with true; until then the copy holds a gain of 0 with both switches
    // off.
    Store(mOffline);
    InformOtherObjectsOfGainChange();
    InformOtherObjectsOfPadChange();
    InformOtherObjectsOfPhantomPowerChange();
}

SWORD cAnalogueInput::AddRelativeGain(SWORD from, SWORD to, int gain)
{
    // The sum is made in int, so it cannot wrap before it is limited to 5 to 60 dB: 58 dB moved by
    // 3 gives 60. The limits apply even when from equals to.
    return SWORD(std::max<int>(kMinimumRelativeGain, std::min<int>(kMaximumRelativeGain, gain + to - from)));
}

// ---------------------------------------------------------------- ticks

void cAnalogueInput::StartMuteSequence()
{
    // May be called in any state: a change made in mid-sequence starts it again from the mute,
    // with the full wait before the switch.
    mSequenceState = SEQUENCE_MUTING;
    mCountdown = kTicksBeforeSwitch;
}

void cAnalogueInput::ActionTick()
{
    switch (mSequenceState)
    {
    case SEQUENCE_MUTING:
        // The untouched countdown marks the first tick, so the mute is sent once per start. That
        // tick also counts: the input is muted on tick 1, switched on tick 6 and unmuted on tick
        // 26, which at 20 ms a tick is 100 ms before the switch and 400 ms after it.
        if (mCountdown == kTicksBeforeSwitch)
        {
            mDriver->MuteInput(mNumber);
        }
        if (--mCountdown == 0)
        {
            mSequenceState = SEQUENCE_APPLYING;
        }
        break;
    case SEQUENCE_APPLYING:
        mDriver->SetPhPwr(mNumber, GetPhantomPower());
        mDriver->SetPad(mNumber, GetPad());
        mCountdown = kTicksAfterSwitch;
        mSequenceState = SEQUENCE_WAITING_TO_UNMUTE;
        break;
    case SEQUENCE_WAITING_TO_UNMUTE:
        if (--mCountdown == 0)
        {
            mDriver->UnMuteInput(mNumber);
            mSequenceState = SEQUENCE_IDLE;
        }
        break;
    case SEQUENCE_IDLE:
        break;
    }
}

// ---------------------------------------------------------------- new subscribers

void cAnalogueInput::SendWord(UWORD connectionId, UWORD handle, UWORD method, UWORD value)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    message.AppendDataBufferUWORD(value);
    SyscallSendMessage(message);
}

void cAnalogueInput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case PARAMETER_GAIN:
    // Both gain parameters hold the same value. The tracking delta is a change and not a stored
    // setting, so it has no case here and goes to the base class.
    case PARAMETER_GAIN_NO_TRACKING:
        SendWord(connectionId, handle, destinationMethod, GainToUWORD(GetGain()));
        break;
    case PARAMETER_PHANTOM_POWER:
        SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(GetPhantomPower()));
        break;
    case PARAMETER_PAD:
        SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(GetPad()));
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}
