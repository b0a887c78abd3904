/*
 * Turns messages for one rack slot into changes of its stored status and tells subscribers about
 * them. EntrypointMessage sorts by method number: whole statuses go to SetStatus, single fields to
 * their own setters, and numbers outside the slot's range to cNetObject. The setters for values
 * and statuses write the storage block and mark changed slots for the cFXManager base before they
 * inform others. Replies and answers to new subscribers are built from the same block, so they
 * show values after range limiting. The global tempo enters through UpdateFXGlobalTapTempo, which
 * writes delay slots in the same way.
 */
#include "StageBox/Core/FXManagerNetObject.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/MonitorManager.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr UWORD kEveryone = 0xFFFF;
constexpr const char* kMonitorManagerName = "Monitor Manager";
constexpr UBYTE kRangeLength = 5;

// The band is 15 codes either side of 0x8000: 0x8000 itself is off, while 0x7FF0 and 0x8010 are
// both on.
bool IsSwitchOff(UWORD value)
{
    return value >= 0x7FF1 && value <= 0x800F;
}

// Integer division picks the types 12 to 15: 11 / 4 is 2 and 16 / 4 is 4, so the neighbours fall
// out.
bool IsFXSourcePoint(ULONG type)
{
    return type / 4 == 3;
}
} // namespace

cFXManagerNetObject::cFXManagerNetObject(const char* name, cFXManagerDriver* driver, UBYTE fxNumber,
                                         UBYTE absoluteFxNumber, cFXGlobalTapTempo* tapTempo,
                                         cNonVolatileStorageManager& storage, cMonitorManager* monitor,
                                         cTrelonFDSPFx* fxDsp)
    : cFXManager(driver, fxNumber, fxDsp, absoluteFxNumber), cNetObject(name, kNumberOfParameters, true, false),
      mTapTempo(tapTempo), mMonitor(monitor)
{
    // Has to come first: the program and the values limited below live in the block taken here.
    // The loop then brings values kept from storage into the ranges of the stored program.
    TakeStorage(storage);
    const eJVFXProgramType program = GetStoredProgram();
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        const sJVFXParameterType& descriptor = cFXProgramDefine::GetParameterType(program, slot);
        UWORD& value = StatusValue(slot);
        value = cFXProgramDefine::RangeLimitValue(value, descriptor.mMinimum, descriptor.mMaximum);
    }
    // Starting from the present tempo means that the first update sees a move only if the tempo
    // has changed since construction.
    mLastGlobalMs = mTapTempo != nullptr ? mTapTempo->GetGlobalMs() : 0;
    CreateAssignments();
}

cFXManagerNetObject::~cFXManagerNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Gives the base class pointers into the storage block, so both classes work on one status and no
// second copy can drift from it. Initial values are set only when Take reports that the old
// content was not kept.
void cFXManagerNetObject::TakeStorage(cNonVolatileStorageManager& storage)
{
    const bool kept = mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, cNetObject::GetName());
    SetStatusFields({&mStored.Get<STORED_PROGRAM>(), mStored.Get<STORED_VALUES>().data(),
                     mStored.Get<STORED_NAME>().data(), &mStored.Get<STORED_WET>(), &mStored.Get<STORED_DRY>()});
    // A program outside the table is read as "Empty Rack" wherever it is used; it is kept as it was.
    if (!kept)
    {
        mStored.Get<STORED_VERSION>() = kStatusVersion;
        ResetToInitialValues();
    }
    // Runs last, for a kept block as well as a fresh one, when the content between the guards is
    // settled.
    mStored.WriteGuards();
}

// Links two neighbouring Monitor Manager parameters to this object's P_LISTEN_A and P_LISTEN_B,
// the methods through which SetListenSource learns what each of the two is listening to.
void cFXManagerNetObject::CreateAssignments()
{
    cAudioDriver::QueueLinkCommand(kMonitorManagerName, PARAMETER_BASE, cNetObject::GetName(), P_LISTEN_A, false,
                                   true, true);
    cAudioDriver::QueueLinkCommand(kMonitorManagerName, PARAMETER_BASE + 1, cNetObject::GetName(), P_LISTEN_B, false,
                                   true, true);
}

void cFXManagerNetObject::ActionTick()
{
    FXActionTick();
}

UWORD cFXManagerNetObject::GetStoredValue(UBYTE slot) const
{
    return slot < kJVFXSlotsPerProgram ? mStored.Get<STORED_VALUES>()[slot] : 0;
}

std::string cFXManagerNetObject::GetStoredName() const
{
    const auto& name = mStored.Get<STORED_NAME>();
    // All 19 bytes may be in use with no NUL after them, so the search for the end is bounded by
    // the array size.
    return std::string(name.data(), strnlen(name.data(), name.size()));
}

// ---------------------------------------------------------------- messages

void cFXManagerNetObject::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
        // With kEveryone for both ids nobody is passed over as the sender, so the connection that
        // asked for the recall hears of the change too. P_STATUS below hands on the sender's own
        // ids instead.
        SetStatus(message, kEveryone, kEveryone);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // With the filter on, the status is dropped without a reply or a trace; the plain set
        // above ignores the filter.
        if (!mRecallFilter)
        {
            SetStatus(message, kEveryone, kEveryone);
        }
        return;
    case M_ALL_GET_CURRENT_STORE:
        ReplyStatus(message);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        // The short M_REPLY_FAIL spares a full status when tracking is on and nothing has changed.
        // Answering does not clear the changed flag, so later requests keep getting the status
        // until a new tracking message arrives.
        if (mTrackingChanges && !mChangedSinceTracking)
        {
            cJVNetMessage reply = Message(M_REPLY_FAIL, message.mConnectionId, message.mSource);
            SyscallSendMessage(reply);
            return;
        }
        ReplyStatus(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (cAudioDriver::HasPayload(message, 1, cNetObject::GetName()))
        {
            // Switching tracking either on or off clears the changed flag, so this message also
            // sets a new starting point for the comparison.
            mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
            mChangedSinceTracking = false;
        }
        return;
    default:
        break;
    }
    if (method < P_PROGRAM || method > P_STATUS)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Each value slot has its own method number, 0x1002 to 0x1049 for the 72 slots: method 0x1004
    // is slot 2.
    if (method >= P_VALUE && method < P_VALUE + kJVFXSlotsPerProgram)
    {
        SetValue(message, UBYTE(method - P_VALUE));
        return;
    }
    switch (method)
    {
    case P_NAME:
        SetName(message);
        return;
    case P_WET:
    case P_DRY:
        SetGain(message, method == P_WET);
        return;
    case P_LISTEN_A:
    case P_LISTEN_B:
        SetListenSource(message, method == P_LISTEN_A ? mListenA : mListenB);
        return;
    case P_STATUS:
        SetStatus(message, message.mConnectionId, message.mSource);
        return;
    default:
        DEBUG_ERR_TRACE("FXManager control parameters setting - NYI");
        DEBUG_ERR_TRACE("Method 0x%X, Length 0x%X", unsigned(method), unsigned(message.GetLength()));
        return;
    }
}

void cFXManagerNetObject::ReplyStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply = Message(M_REPLY_OK, request.mConnectionId, request.mSource);
    CreateStatusMessage(reply);
    SyscallSendMessage(reply);
}

// The changed flag is set even if the new name equals the old one. ReadFXName fills the unused
// bytes with NULs, so copying the whole array also wipes the tail of a longer former name.
void cFXManagerNetObject::SetName(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, cNetObject::GetName()))
    {
        return;
    }
    mChangedSinceTracking = true;
    char name[sFXManagerStatus::kNameLength];
    ReadFXName(message, 0, name);
    memcpy(mStored.Get<STORED_NAME>().data(), name, sizeof(name));
    InformOtherObjects(message);
}

// Stores first and limits afterwards, so the range check works on the status itself. A value equal
// to the stored one marks nothing as changed, but subscribers are still informed.
void cFXManagerNetObject::SetValue(cJVNetMessage& message, UBYTE slot)
{
    if (!cAudioDriver::HasPayload(message, 2, cNetObject::GetName()))
    {
        return;
    }
    mChangedSinceTracking = true;
    const UWORD value = message.GetDataBufferUWORD(0);
    if (value != StatusValue(slot))
    {
        StatusValue(slot) = value;
        MarkChanged(slot);
    }
    // For example, 150 sent to a slot with maximum 100 is stored as 150, cut to 100, and the
    // message is rewritten to 100 before it goes out. Without this the sender would go on showing
    // 150.
    if (ForceParameterIntoRange(slot))
    {
        // The sender is told the stored value too.
        message.SetDataBufferUWORD(StatusValue(slot), 0);
        message.mConnectionId = kEveryone;
    }
    InformOtherObjects(message);
}

void cFXManagerNetObject::SetGain(cJVNetMessage& message, bool wet)
{
    if (!cAudioDriver::HasPayload(message, 2, cNetObject::GetName()))
    {
        return;
    }
    mChangedSinceTracking = true;
    const SWORD gain = UWORDToGain(message.GetDataBufferUWORD(0));
    (wet ? mStored.Get<STORED_WET>() : mStored.Get<STORED_DRY>()) = gain;
    // RestoreWetDry is handed no gain, so the new one must already be in the status when it runs.
    RestoreWetDry();
    InformOtherObjects(message);
}

void cFXManagerNetObject::SetListenSource(const cJVNetMessage& message, sListenSource& source)
{
    if (!cAudioDriver::HasPayload(message, 1, cNetObject::GetName()))
    {
        return;
    }
    source.mType = message.GetDataBufferUBYTE(0);
    // The second byte counts only for FX source points: payload 13, 6 gives type 13 and number 6,
    // while 5, 6 gives type 5 and number 0.
    source.mNumber = IsFXSourcePoint(source.mType) && message.GetLength() >= 2 ? message.GetDataBufferUBYTE(1) : 0;
}

// Ends listening only where the chosen source is this very slot, so monitoring of other slots or
// other source types is left alone. The index handed on is 0 for source A and 1 for source B.
// Without a monitor manager nothing happens.
void cFXManagerNetObject::ClearFXMonitorListen()
{
    if (mMonitor == nullptr)
    {
        return;
    }
    const sListenSource* sources[] = {&mListenA, &mListenB};
    for (UBYTE which = 0; which < 2; ++which)
    {
        const sListenSource& source = *sources[which];
        if (IsFXSourcePoint(source.mType) && source.mNumber == GetAbsoluteFXNumber())
        {
            mMonitor->ClearFXMonitorListen(source.mNumber, nMonitor::eSourcePoint(source.mType), which);
        }
    }
}

// ---------------------------------------------------------------- whole statuses

void cFXManagerNetObject::CreateStatusMessage(cJVNetMessage& message) const
{
    // The two version bytes are not filled in here; the defaults of the struct, 5 and 1, are what
    // goes out.
    sFXManagerStatus status;
    status.mProgram = UWORD(mStored.Get<STORED_PROGRAM>());
    memcpy(status.mName, mStored.Get<STORED_NAME>().data(), sizeof(status.mName));
    status.mWetGain = GetWetGain();
    status.mDryGain = GetDryGain();
    std::copy_n(mStored.Get<STORED_VALUES>().data(), kJVFXSlotsPerProgram, status.mValues);
    AppendFXManagerStatus(message, status);
}

bool cFXManagerNetObject::CheckStatusVersions(const cJVNetMessage& message) const
{
    // The length is tested before any byte is read. All the checks run before SetStatus writes
    // anything, so a refused status leaves the stored one whole.
    if (message.GetLength() < sFXManagerStatus::kLength)
    {
        DEBUG_ERR_TRACE("%s: a status of %d bytes, %d needed", cNetObject::GetName(), int(message.GetLength()),
                        int(sFXManagerStatus::kLength));
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version >= 1 && version <= 4)
    {
        DEBUG_ERR_TRACE("SetStatus legacy version number: %d", int(version));
        return false;
    }
    if (version != kStatusVersion)
    {
        DEBUG_ERR_TRACE("SetStatus unhandled version number: %d", int(version));
        return false;
    }
    const UBYTE fxVersion = message.GetDataBufferUBYTE(1);
    if (fxVersion != sFXManagerStatus::kFXFormatVersion)
    {
        DEBUG_ERR_TRACE("SetStatus unhandled JVFX version number: %d", int(fxVersion));
        return false;
    }
    return true;
}

// The order matters. The program is marked and stored before StoreStatusValues, which asks whether
// the program changed and takes its limits from the stored program. Subscribers are informed once
// everything is stored, and the global tempo follows last, so a locked delay time replaces the one
// that came with the status.
void cFXManagerNetObject::SetStatus(const cJVNetMessage& message, UWORD connection, UWORD source)
{
    sFXManagerStatus status;
    if (!CheckStatusVersions(message) || !ReadFXManagerStatus(message, status))
    {
        return;
    }
    mStored.Get<STORED_VERSION>() = kStatusVersion;
    // Program numbers past the last known one are stored as the empty rack, so the comparison
    // below works on the replaced number.
    const ULONG program = status.mProgram > JVFX_SDRAM_TEST ? ULONG(JVFX_EMPTY_RACK) : ULONG(status.mProgram);
    if (program != mStored.Get<STORED_PROGRAM>())
    {
        MarkProgramChanged();
        mStored.Get<STORED_PROGRAM>() = program;
    }
    memcpy(mStored.Get<STORED_NAME>().data(), status.mName, sizeof(status.mName));
    mStored.Get<STORED_WET>() = status.mWetGain;
    mStored.Get<STORED_DRY>() = status.mDryGain;
    StoreStatusValues(status);
    RestoreWetDry();
    InformStatus(message, connection, source);
    mChangedSinceTracking = true;
    FollowGlobalTempoAfterStatus(eJVFXProgramType(program));
}

// Limits each slot after taking its value, even if the value did not move. With the program
// unchanged, 40 stored, 200 arriving and a maximum of 127, the slot takes 200, is then cut to 127,
// and is marked as changed.
void cFXManagerNetObject::StoreStatusValues(const sFXManagerStatus& status)
{
    const eJVFXProgramType program = GetStoredProgram();
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        // A program still to be loaded takes every value; otherwise only those that moved count.
        if (IsProgramChanged() || status.mValues[slot] != StatusValue(slot))
        {
            StatusValue(slot) = status.mValues[slot];
            MarkChanged(slot);
        }
        const sJVFXParameterType& descriptor = cFXProgramDefine::GetParameterType(program, slot);
        const UWORD limited =
            cFXProgramDefine::RangeLimitValue(StatusValue(slot), descriptor.mMinimum, descriptor.mMaximum);
        if (limited != StatusValue(slot))
        {
            StatusValue(slot) = limited;
            MarkChanged(slot);
        }
    }
}

void cFXManagerNetObject::InformStatus(const cJVNetMessage& message, UWORD connection, UWORD source)
{
    // The whole status is passed on with the payload as received, while the single parameters
    // after it are read from storage and so carry the limited values.
    cJVNetMessage whole = message;
    whole.mMethod = P_STATUS;
    whole.mConnectionId = connection;
    whole.mSource = source;
    InformOtherObjects(whole);
    InformParameter(P_PROGRAM, connection, source);
    InformParameter(P_NAME, connection, source);
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        // The range goes out ahead of the value, so a subscriber to both knows the new limits when
        // the value arrives.
        InformParameter(UWORD(P_RANGE + slot), connection, source);
        InformParameter(UWORD(P_VALUE + slot), connection, source);
    }
    InformParameter(P_WET, connection, source);
    InformParameter(P_DRY, connection, source);
}

void cFXManagerNetObject::FollowGlobalTempoAfterStatus(eJVFXProgramType program)
{
    if (!HasGlobalLockParameter(program))
    {
        return;
    }
    const UBYTE lock = cFXProgramDefine::GetParameterIndex(program, kFXLockGlobalType, JVFX_SUB_TYPE_NONE);
    if (!IsSwitchOff(StatusValue(lock)))
    {
        // Marking the lock is what lets the update through: UpdateFXGlobalTapTempo stops when the
        // tempo has not moved and the lock is unchanged, and the delay times of the recalled
        // status would then stay in place of the global tempo.
        MarkChanged(lock);
        UpdateFXGlobalTapTempo(program);
    }
}

// ---------------------------------------------------------------- the global tempo

void cFXManagerNetObject::UpdateFXGlobalTapTempo(eJVFXProgramType program)
{
    // Without a tap tempo the last value stands in, so it never counts as moved.
    const UWORD globalMs = mTapTempo != nullptr ? mTapTempo->GetGlobalMs() : mLastGlobalMs;
    const bool moved = globalMs != mLastGlobalMs;
    // Remembered before the early returns, so a tempo change is used up even while the program has
    // no tap delay or the lock is off. Switching the lock on later still works, because a changed
    // lock passes the test below by itself.
    mLastGlobalMs = globalMs;
    const sFXTapDelayTypes* types = FindTapDelayTypes(program);
    if (types == nullptr)
    {
        return;
    }
    const UBYTE lock = cFXProgramDefine::GetParameterIndex(program, kFXLockGlobalType, JVFX_SUB_TYPE_NONE);
    if (IsSwitchOff(StatusValue(lock)) || (!moved && !IsParameterChanged(lock)))
    {
        return;
    }
    const sJVFXParameterType& delay = cFXProgramDefine::GetParameterType(types->mDelay);
    // The same limited time goes to both sides: a tempo of 1500 ms with a delay maximum of 1000
    // sets left and right to 1000.
    const UWORD limited = cFXProgramDefine::RangeLimitValue(globalMs, delay.mMinimum, delay.mMaximum);
    for (eJVFXParameterSubType side : {types->mLeft, types->mRight})
    {
        const UBYTE slot = cFXProgramDefine::GetParameterIndex(program, types->mDelay, side);
        // A side that already has the time is neither marked nor announced; this also covers a
        // second pass over the same slot if both sides share one.
        if (limited == StatusValue(slot))
        {
            continue;
        }
        StatusValue(slot) = limited;
        MarkChanged(slot);
        ForceParameterIntoRange(slot);
        // No ids are given, so the defaults of 0xFFFF apply: the change comes from the tempo and
        // there is no sender to leave out.
        InformParameter(UWORD(P_VALUE + slot));
    }
}

// ---------------------------------------------------------------- telling subscribers

cJVNetMessage cFXManagerNetObject::Message(UWORD method, UWORD connection, UWORD destination) const
{
    cJVNetMessage message;
    message.mConnectionId = connection;
    message.mDestination = destination;
    message.mSource = GetHandle();
    message.mMethod = method;
    return message;
}

// The value block ends where the range block starts, 0x1002 + 72 = 0x104A, so one comparison
// covers both, up to 0x1091. The list must match the branches of AppendParameter, or an answer
// would go out with no payload. The two listen methods are not answered.
bool cFXManagerNetObject::IsParameterAnswered(UWORD method) const
{
    return method == P_PROGRAM || method == P_NAME || (method >= P_VALUE && method < P_RANGE + kJVFXSlotsPerProgram) ||
           method == P_WET || method == P_DRY || method == P_STATUS;
}

void cFXManagerNetObject::AppendParameter(cJVNetMessage& message, UWORD method) const
{
    if (method == P_PROGRAM)
    {
        message.AppendDataBufferUWORD(UWORD(mStored.Get<STORED_PROGRAM>()));
    }
    else if (method == P_NAME)
    {
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(mStored.Get<STORED_NAME>().data()),
                                       sFXManagerStatus::kNameLength);
    }
    else if (method >= P_VALUE && method < P_RANGE)
    {
        message.AppendDataBufferUWORD(GetStoredValue(UBYTE(method - P_VALUE)));
    }
    else if (method >= P_RANGE && method < P_RANGE + kJVFXSlotsPerProgram)
    {
        // The limits depend on the stored program, so the same range method can give other numbers
        // after a program change. Method 0x104C asks for slot 2.
        const sJVFXParameterType& descriptor =
            cFXProgramDefine::GetParameterType(GetStoredProgram(), UBYTE(method - P_RANGE));
        message.AppendDataBufferUWORD(descriptor.mMinimum);
        message.AppendDataBufferUWORD(descriptor.mMaximum);
        message.AppendDataBufferUBYTE(0);
        static_assert(kRangeLength == 5, "minimum, maximum and a zero byte");
    }
    else if (method == P_WET || method == P_DRY)
    {
        message.AppendDataBufferUWORD(GainToUWORD(method == P_WET ? GetWetGain() : GetDryGain()));
    }
    else if (method == P_STATUS)
    {
        CreateStatusMessage(message);
    }
}

void cFXManagerNetObject::InformParameter(UWORD method, UWORD connection, UWORD source)
{
    // Tested before the message is built, because one whole status leads to 148 of these calls:
    // two for each of the 72 slots, and the program, name, wet and dry.
    if (!HasSubscribers(method))
    {
        return;
    }
    cJVNetMessage message = Message(method, connection, kEveryone);
    // Replaces this object's own handle, set by Message, with the source the caller names, so the
    // change is sent on under the ids of whoever caused it.
    message.mSource = source;
    AppendParameter(message, method);
    InformOtherObjects(message);
}

void cFXManagerNetObject::InformOtherObjectsOfNewFXParameterSetting(UBYTE slot)
{
    InformParameter(UWORD(P_RANGE + slot));
    InformParameter(UWORD(P_VALUE + slot));
}

// Sends the current state straight to one handle instead of to all subscribers. The source method
// picks what is read here, and the destination method is the number under which the receiver gets
// it. An unknown source method is traced and gets no answer.
void cFXManagerNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (!IsParameterAnswered(sourceMethod))
    {
        DEBUG_ERR_TRACE("JVFX Method %X undefined at this level", unsigned(sourceMethod));
        return;
    }
    cJVNetMessage message = Message(destinationMethod, connectionId, handle);
    AppendParameter(message, sourceMethod);
    SyscallSendMessage(message);
}
