/*
 * Keeps an insert's bypass and level mode in a stored block and brings changes to the processor
 * without switching at full level. Messages, recalls, resets and assignment changes only update
 * the state and start a muting phase. ActionTick then mutes through the driver, counts down and
 * finally writes the configuration as it stands by then. Code that changes a stored value must
 * also mark the store as changed and start the phase, because the store helpers do neither.
 */
#include "StageBox/Core/InsertNetObject.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/InsertDriver.h"

// Runs inside the driver's own constructor, so nothing here calls the driver; its first use is in
// ActionTick.
cInsertNetObject::cInsertNetObject(const char* name, cInsertDriver* driver, cNonVolatileStorageManager& storage,
                                   bool forceDefaults)
    : cNetObject(name, kNumberOfParameters, true), mDriver(driver)
{
    const bool sentinelsCorrect = mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName());
    if (!sentinelsCorrect || forceDefaults)
    {
        Reset();
        // Needed even when Reset returns early because the values already were the defaults: the
        // guards may still be wrong.
        mStored.WriteGuards();
    }
    // The first ticks push the stored configuration to the processor.
    StartMutingPhase();
    // Whatever the loading did, a fresh block starts untracked and unchanged.
    mStoreTracking = cCurrentStoreTracking(false);
}

cInsertNetObject::~cInsertNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cInsertNetObject::IsBypassed() const
{
    // Any non-zero stored byte counts as bypassed.
    return mStored.Get<STORED_BYPASS>() != 0;
}

eInsertLevelMode cInsertNetObject::GetLevelMode() const
{
    return eInsertLevelMode(mStored.Get<STORED_LEVEL_MODE>().Read());
}

void cInsertNetObject::StoreBypass(bool bypassed)
{
    mStored.Get<STORED_BYPASS>() = BoolToUBYTE(bypassed);
}

void cInsertNetObject::StoreLevelMode(ULONG mode)
{
    mStored.Get<STORED_LEVEL_MODE>().Write(mode);
}

// Called during a running phase, it starts the count again and puts off a pending apply, so
// several quick changes end in one write of the last values.
void cInsertNetObject::StartMutingPhase()
{
    mMutingState = MUTING_STATE_MUTING;
    mMutingCountdown = NUMBER_OF_FRAMES_FOR_MUTING_PHASE;
}

void cInsertNetObject::SetAssigned(bool assigned, bool internal)
{
    const bool assignedChanged = assigned != mAssigned;
    const bool internalChanged = internal != mInternal;
    mAssigned = assigned;
    mInternal = internal;
    if (assignedChanged)
    {
        InformParameter(kAssignedParameter, BoolToUBYTE(assigned));
    }
    // The internal flag alone is reason enough for a new phase, since it decides the level mode
    // that is applied. It has no parameter, so only the assigned flag is informed.
    if (assignedChanged || internalChanged)
    {
        StartMutingPhase();
    }
}

void cInsertNetObject::Reset()
{
    // With the defaults already in place, nothing is marked, muted or informed.
    if (GetLevelMode() == INSERT_LEVEL_MODE_DIGITAL && !IsBypassed())
    {
        return;
    }
    mStoreTracking.MarkChanged();
    StoreBypass(false);
    StoreLevelMode(INSERT_LEVEL_MODE_DIGITAL);
    StartMutingPhase();
    InformSettings();
}

// Moves the phase on by one step per tick. With a count of 3, tick 1 mutes and counts to 2, tick 3
// reaches 0 and selects the apply state, and tick 4 writes the configuration and goes idle.
void cInsertNetObject::ActionTick()
{
    switch (mMutingState)
    {
    case MUTING_STATE_APPLY:
        mMutingState = MUTING_STATE_IDLE;
        if (mDriver != nullptr)
        {
            // An internal return always runs at the digital level; the stored mode stays as it is.
            mDriver->SetBypassAndLevel(mAssigned, IsBypassed(), mInternal ? INSERT_LEVEL_MODE_DIGITAL : GetLevelMode());
        }
        break;
    case MUTING_STATE_MUTING:
        // True only on the first tick of a phase, so the mute is written once.
        if (mMutingCountdown == NUMBER_OF_FRAMES_FOR_MUTING_PHASE && mDriver != nullptr)
        {
            mDriver->MuteReturn(kMutingGain);
        }
        if (mMutingCountdown > 0)
        {
            --mMutingCountdown;
        }
        if (mMutingCountdown == 0)
        {
            mMutingState = MUTING_STATE_APPLY;
        }
        break;
    case MUTING_STATE_IDLE:
        break;
    }
}

void cInsertNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // An insert has no defaults to copy: that method is as unknown to it as any other.
    auto unknownMethod = [this, &message] { cNetObject::EntrypointMessage(message); };
    // Scene methods are offered to the store tracking first; only what it doesn't answer reaches
    // the switch. It gets SetStatus and AppendStatus as callbacks, along with the recall filter
    // set through the driver.
    if (mStoreTracking.AnswerSceneMethod(message, GetHandle(), GetName(),
                                  cCurrentStoreTracking::SceneCalls([this](const cJVNetMessage& m) { SetStatus(m); },
                                                                    [this](cJVNetMessage& r) { AppendStatus(r); },
                                                                    unknownMethod, mRecallFilter)))
    {
        return;
    }
    switch (message.mMethod)
    {
    case kAssignedParameter:
        // The flag changes only through SetAssigned; a message is traced and dropped.
        DEBUG_ERR_TRACE("Insert needs to be assigned via the channel mapper");
        break;
    case kBypassParameter:
        InsertBypass(message);
        break;
    case kLevelModeParameter:
        InsertLevelMode(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cInsertNetObject::InsertBypass(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (bypassed != IsBypassed())
    {
        mStoreTracking.MarkChanged();
        StoreBypass(bypassed);
        StartMutingPhase();
    }
    // An unchanged value is relayed too, though it neither marks the store nor mutes the insert.
    InformOtherObjects(message);
}

void cInsertNetObject::InsertLevelMode(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // Stored without a range check; the driver compares the mode with the size of its table.
    const ULONG mode = message.GetDataBufferUBYTE(0);
    if (mode != ULONG(GetLevelMode()))
    {
        mStoreTracking.MarkChanged();
        StoreLevelMode(mode);
        StartMutingPhase();
    }
    InformOtherObjects(message);
}

// Takes a recalled block of version, bypass and level, in the byte order AppendStatus writes. A
// short block or an unknown version is refused before anything is stored.
void cInsertNetObject::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != INSERT_VERSION_1 && version != INSERT_VERSION_2)
    {
        DEBUG_ERR_TRACE("insert version mismatch %d", int(version));
        return;
    }
    const bool bypassed = UBYTEToBool(message.GetDataBufferUBYTE(1));
    const UBYTE level = message.GetDataBufferUBYTE(2);
    ULONG mode = level;
    // In version 1 the third byte is a flag, not a mode: 0 means -10 dBV and true means digital.
    // Read as a plain mode, that 0 would select digital instead.
    if (version == INSERT_VERSION_1)
    {
        mode = UBYTEToBool(level) ? INSERT_LEVEL_MODE_DIGITAL : INSERT_LEVEL_MODE_MINUS_10_DBV;
    }
    // A recall of the values already set causes no mute and no informs.
    if (bypassed != IsBypassed() || mode != ULONG(GetLevelMode()))
    {
        StoreBypass(bypassed);
        StoreLevelMode(mode);
        StartMutingPhase();
        InformSettings();
    }
    // Done for every accepted recall, even one that changed no value.
    mStoreTracking.MarkChanged();
}

void cInsertNetObject::AppendStatus(cJVNetMessage& reply) const
{
    reply.AppendDataBufferUBYTE(INSERT_VERSION);
    reply.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
    // One byte is enough for modes that came in by message, as those are bytes too.
    reply.AppendDataBufferUBYTE(UBYTE(GetLevelMode()));
}

// Answers with the stored values, which can be ahead of the processor while a muting phase runs.
void cInsertNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                       UWORD sourceMethod)
{
    UBYTE value = 0;
    switch (sourceMethod)
    {
    case kAssignedParameter:
        value = BoolToUBYTE(mAssigned);
        break;
    case kBypassParameter:
        value = BoolToUBYTE(IsBypassed());
        break;
    case kLevelModeParameter:
        value = UBYTE(GetLevelMode());
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, value);
}

void cInsertNetObject::InformSettings()
{
    InformParameter(kBypassParameter, BoolToUBYTE(IsBypassed()));
    InformParameter(kLevelModeParameter, UBYTE(GetLevelMode()));
}

// Builds a new message under this object's handle, for changes that have no incoming parameter
// message to relay, such as a reset or a recall.
void cInsertNetObject::InformParameter(UWORD method, UBYTE value)
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), method);
    inform.AppendDataBufferUBYTE(value);
    InformOtherObjects(inform);
}
