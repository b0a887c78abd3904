// The manager's requests and replies; the queue and the state machine are in
// CopyPasteResetStateMachine.cpp, the rules in CopyPasteResetRules.cpp.
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetHelpers.h"
#include "Surface/Core/Drivers/SurfacePermissionSource.h"

using namespace nCopyPasteReset;

cCopyPasteResetManager::cCopyPasteResetManager(cSurfacePermissionSource* permissions)
    : cSeekObject(kName, kNumberOfParameters, false, 0), mPermissions(permissions)
{
}

cCopyPasteResetManager::~cCopyPasteResetManager()
{
    // Done here because the members and this class's overrides are gone once this body has
    // finished.
    Unregister();
}

// ---------------------------------------------------------------- messages

void cCopyPasteResetManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case COPY_PARAMETER:
        CopyMessage(message);
        return;
    case PASTE_PARAMETER:
        PasteMessage(message);
        return;
    case RESET_PARAMETER:
        ResetMessage(message);
        return;
    case M_REPLY_OK:
    case M_REPLY_FAIL:
        // The waiting state is tested first: while a status is awaited, each reply is measured
        // against the object asked and never reaches the find handling below.
        if (mState == AWAIT_STATUS_STATE)
        {
            StatusReply(message);
            return;
        }
        // Dropped before the base class sees it, so that a late reply from some object can't pass
        // for the answer to a find.
        if (!IsFindReply(message))
        {
            DEBUG_ERR_TRACE("%s: reply from handle %d on connection %d that no find asked for, dropped", GetName(),
                            message.mSource, message.mConnectionId);
            return;
        }
        // The stale answer ends here and is not handed to cSeekObject, so no FoundObject call
        // follows from it for a command it doesn't belong to.
        if (mStaleFindPending)
        {
            // The answer to a find that a reset cut short: the queue may go on now.
            mStaleFindPending = false;
            // The flag has to be down before this call, since a new find waits while it is set.
            StartProcessingCommands();
            return;
        }
        break;
    default:
        break;
    }
    // Reached by methods not handled above and by the registry's reply to a find still in
    // progress.
    cSeekObject::EntrypointMessage(message);
}

bool cCopyPasteResetManager::IsFindReply(const cJVNetMessage& message) const
{
    // Only a registry answers a find; an object's late status reply is no find answer.
    return message.mSource == kRegistryHandle && (IsSeeking() || mStaleFindPending);
}

void cCopyPasteResetManager::StatusReply(cJVNetMessage& message)
{
    // Both halves of the address recorded by FoundObject must match. A mismatch raises no event,
    // so the state stays as it is and the right reply can still be taken.
    if (message.mConnectionId != mConnectionId || message.mSource != mHandle)
    {
        DEBUG_ERR_TRACE("%s: status reply from handle %d on connection %d, not the object asked (%d on %d), dropped",
                        GetName(), message.mSource, message.mConnectionId, mHandle, mConnectionId);
        return;
    }
    ProcessEvent(message.mMethod == M_REPLY_OK ? SUCCESS_EVENT : FAILURE_EVENT, &message);
}

void cCopyPasteResetManager::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // The address is stored before the event is raised, because the event may send to the object
    // at once and StatusReply later compares the reply with these two values.
    mConnectionId = connectionId;
    mHandle = handle;
    ProcessEvent(connectionId == kNoConnection ? FAILURE_EVENT : SUCCESS_EVENT, nullptr);
}

void cCopyPasteResetManager::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    cSeekObject::ConnectionTerminated(connectionId, lostComms);
    // An answer owed over a lost connection never comes.
    if (mStaleFindPending && connectionId != kLocalConnection)
    {
        mStaleFindPending = false;
        StartProcessingCommands();
    }
}

bool cCopyPasteResetManager::GetCPRMessageDetails(const cJVNetMessage& message, UBYTE& target,
                                                  sChannelStripKey& key) const
{
    // Byte 0 is the target, byte 1 the strip type and byte 2 the strip number, so 4, 1, 7 reads as
    // target 4, type 1, number 7. Longer requests pass and their extra bytes are ignored; a short
    // one leaves target and key untouched.
    if (message.GetLength() < kRequestLength)
    {
        DEBUG_ERR_TRACE("%s: request 0x%04x of %d bytes, %d needed, dropped", GetName(), message.mMethod,
                        message.GetLength(), kRequestLength);
        return false;
    }
    target = message.GetDataBufferUBYTE(0);
    key.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(1));
    key.mChannelStripTypeNumber = message.GetDataBufferUBYTE(2);
    return true;
}

// ---------------------------------------------------------------- requests

bool cCopyPasteResetManager::AcceptRequest(const cJVNetMessage& message, eTask task, eStatus refusal, UBYTE& target,
                                           sChannelStripKey& key)
{
    if (!GetCPRMessageDetails(message, target, key))
    {
        return false;
    }
    // Only this failure is answered with a refusal; a short request or a channel that doesn't
    // exist is just traced.
    if (!IsCPRChannelCommandAllowed(target, key, task))
    {
        SendStatusMessage(refusal);
        return false;
    }
    // Metering ballistics are reset for the console, never for one channel.
    const bool onChannel = task != RESET_TASK || target != METERING_BALLISTICS_TARGET;
    if (onChannel && !cCopyPasteResetHelpers::Instance()->ChannelExists(key))
    {
        DEBUG_ERR_TRACE("Requested channel does not exist. Type: %d Number: %d", int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber));
        return false;
    }
    // The tests above see the key as it was sent. From here on the caller queues, and later
    // reports, the adjusted one.
    key = AdjustChannel(key);
    return true;
}

bool cCopyPasteResetManager::KeepPermitted(tDataTypes& list, sChannelStripKey key, eStatus refusal)
{
    // A partial block still goes ahead: if one of three data types is removed, the block is
    // notified and the other two are processed. A list that arrives empty loses nothing and gives
    // true.
    if (RemoveUnpermittedDataTypesFromList(list, key))
    {
        // Without a permission source nothing is removed, so the pointer is not null here.
        mPermissions->NotifyPermissionBlocked();
        if (list.empty())
        {
            // Nothing left to do: not a finished task.
            SendStatusMessage(refusal);
            return false;
        }
    }
    return true;
}

void cCopyPasteResetManager::CopyMessage(const cJVNetMessage& message)
{
    UBYTE target = NO_TARGET;
    sChannelStripKey key;
    if (!AcceptRequest(message, COPY_TASK, CANNOT_COPY_STATUS, target, key))
    {
        return;
    }
    // Queued ahead of the reads, so that the old clipboard is cleared before the first new status
    // is stored.
    AddInternalCommand(CLEAR_COPY_STATE_COMMAND, target, key);
    // No permission filter applies, as a copy changes no channel. Stereo is false, unlike in paste
    // and reset: the clipboard has one slot per data type, with no room for a second side's reply.
    AddCommandsForTarget(target, key, GET_STATUS_COMMAND, false, GetDataTypesForTarget(target, key));
    AddInternalCommand(COPY_COMPLETE_COMMAND, target, key);
    // Recorded when the request is accepted, not as the replies arrive; PasteMessage judges by
    // these two.
    mCopiedTarget = eTarget(target);
    mCopiedDataTypes = GetExpandedCopiedDataTypeList(target, key);
    StartProcessingCommands();
}

void cCopyPasteResetManager::PasteMessage(const cJVNetMessage& message)
{
    UBYTE target = NO_TARGET;
    sChannelStripKey key;
    if (!AcceptRequest(message, PASTE_TASK, CANNOT_PASTE_STATUS, target, key))
    {
        return;
    }
    tDataTypes list = GetPasteableDataTypes(target, key, mCopiedTarget, mCopiedDataTypes);
    // Tested before the permissions, so an empty list inside KeepPermitted can only mean that they
    // removed everything.
    if (list.empty())
    {
        SendStatusMessage(CANNOT_PASTE_STATUS);
        return;
    }
    if (!KeepPermitted(list, key, CANNOT_PASTE_STATUS))
    {
        return;
    }
    AddCommandsForTarget(target, key, SET_STATUS_COMMAND, true, list);
    // Queued behind the writes, so completion comes up after their turn and not when the request
    // is accepted.
    AddInternalCommand(PASTE_COMPLETE_COMMAND, target, key);
    StartProcessingCommands();
}

void cCopyPasteResetManager::ResetMessage(const cJVNetMessage& message)
{
    UBYTE target = NO_TARGET;
    sChannelStripKey key;
    if (!AcceptRequest(message, RESET_TASK, CANNOT_RESET_STATUS, target, key))
    {
        return;
    }
    // The list follows from the target and channel alone; the clipboard is neither read nor
    // changed here.
    tDataTypes list = GetDataTypesForTarget(target, key);
    if (!KeepPermitted(list, key, CANNOT_RESET_STATUS))
    {
        return;
    }
    AddCommandsForTarget(target, key, RESET_STATUS_COMMAND, true, list);
    AddInternalCommand(RESET_COMPLETE_COMMAND, target, key);
    StartProcessingCommands();
}

// ---------------------------------------------------------------- outcomes

void cCopyPasteResetManager::SendStatusMessage(eStatus status)
{
    InformParameterUBYTE(REFUSAL_PARAMETER, status);
}

void cCopyPasteResetManager::SendStatusCompleteMessage(eTask task, UBYTE target, sChannelStripKey key)
{
    cJVNetMessage message(kTaskFinishedLength);
    // The setter takes the value first and the byte position second.
    message.SetDataBufferUBYTE(task, 0);
    message.SetDataBufferUBYTE(target, 1);
    message.SetDataBufferUBYTE(UBYTE(key.mChannelStripType), 2);
    message.SetDataBufferUBYTE(key.mChannelStripTypeNumber, 3);
    // No single receiver is named; InformOtherObjects does the distribution.
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = TASK_FINISHED_PARAMETER;
    InformOtherObjects(message);
}

const std::optional<cCopyPasteResetManager::sCopiedStatus>& cCopyPasteResetManager::GetCopiedStatus(UBYTE dataType) const
{
    static const std::optional<sCopiedStatus> kNone;
    // The shared empty value is static, so the returned reference stays valid for an out-of-range
    // type too, and the caller sees the same as for a slot with nothing stored.
    return dataType < mCopiedStatuses.size() ? mCopiedStatuses[dataType] : kNone;
}
