/*
 * Runs the show recall handshake as a state machine driven by messages and ticks. An accepted
 * request marks the recall active and pending and copies the subscribers into the list of those
 * awaited; once the system is idle they are told, and the last ready answer turns pending into
 * granted. The recall stays active until its completion has been reported and the system is idle
 * again. Both idle waits work alike: a tick flag asks for the test, a message to itself repeats
 * it, and a queued flag tells whether that message still counts.
 */
#include "Common/ShowRecallActivationManager.h"

#include "Common/SystemBusyStatusManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
// A request carries one UWORD: the method on which the requester wants its answer.
constexpr UWORD kRequestLength = 2;
constexpr UWORD kPendingRecallAnswerLength = 1;
} // namespace

cShowRecallActivationManager::cShowRecallActivationManager(cSystemBusyStatusManager* busyStatus)
    : cNetObject(kName, kNumberOfParameters, true), mBusyStatus(busyStatus)
{
}

cShowRecallActivationManager::~cShowRecallActivationManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

int cShowRecallActivationManager::ConnectionIndex(UWORD connectionId)
{
    // Only the low byte counts, so 0x0105 and 0x0005 share index 5. Indexes 0 to 70 are valid; 71
    // or 0xFF gives -1, which a caller must test before it indexes the tables.
    const int index = connectionId & 0xFF;
    if (index >= kNumberOfConnections)
    {
        DEBUG_ERR_TRACE("Show recall message from connection %d, beyond the %d known", int(connectionId),
                        kNumberOfConnections);
        return -1;
    }
    return index;
}

bool cShowRecallActivationManager::IsSystemFullyIdle() const
{
    // No scene manager takes part here: only the busy status holds the handshake back.
    return mBusyStatus == nullptr || !mBusyStatus->IsAnyBusy();
}

bool cShowRecallActivationManager::AnyParticipantAwaited() const
{
    return std::any_of(mAwaitingReady.begin(), mAwaitingReady.end(), [](bool awaited) { return awaited; });
}

void cShowRecallActivationManager::InformGranted()
{
    cJVNetMessage granted;
    granted.mConnectionId = kNoHandle;
    granted.mSource = kNoHandle;
    granted.mMethod = kGrantedMethod;
    InformOtherObjects(granted);
}

void cShowRecallActivationManager::PostToSelf(UWORD method)
{
    // Through the queue, so that it is handled after the message in hand.
    cJVNetMessage check;
    check.mConnectionId = kLocalConnection;
    check.mDestination = GetHandle();
    check.mSource = GetHandle();
    check.mMethod = method;
    SyscallSendMessage(check);
}

void cShowRecallActivationManager::CheckShowRecallActivationRequest(const cJVNetMessage& message)
{
    const int index = ConnectionIndex(message.mConnectionId);
    // A request refused here gets no answer at all, unlike one turned down because a recall is
    // active, which is answered with false.
    if (message.GetLength() < kRequestLength || index < 0)
    {
        DEBUG_ERR_TRACE("Show recall request of %d bytes from handle %d on connection %d refused",
                        message.GetLength(), message.mSource, message.mConnectionId);
        return;
    }
    // Active spans the time from acceptance to the finished notice, so a second request is refused
    // both while the first is pending and after it has been granted.
    const bool accepted = !mShowRecallActive;
    cJVNetMessage answer(1);
    answer.SetDataBufferUBYTE(BoolToUBYTE(accepted), 0);
    answer.mConnectionId = message.mConnectionId;
    answer.mDestination = message.mSource;
    answer.mSource = GetHandle();
    answer.mMethod = message.GetDataBufferUWORD(0);
    SyscallSendMessage(answer);
    if (accepted)
    {
        ShowRecallRequestAccepted(UWORD(index));
    }
}

void cShowRecallActivationManager::ShowRecallRequestAccepted(UWORD connectionId)
{
    mRequestingConnection = connectionId;
    mShowRecallPending = true;
    mShowRecallActive = true;
    // A copy, because ready answers clear entries here while the subscriptions stay for the next
    // recall. An entry is true only where the connection subscribes too, which UnsetConnectionId
    // relies on.
    mAwaitingReady = mPendingSubscriber;
    mCheckPendingOnTick = true;
    CheckBusyStateAndNotifyShowRecallPending();
}

void cShowRecallActivationManager::CheckBusyStateAndNotifyShowRecallPending()
{
    if (mCheckPendingOnTick && IsSystemFullyIdle())
    {
        mCheckPendingOnTick = false;
        mPendingCheckQueued = true;
        PostToSelf(kPendingCheckMethod);
    }
}

void cShowRecallActivationManager::CheckBusyStateAndNotifyShowRecallComplete()
{
    if (mCheckCompleteOnTick && IsSystemFullyIdle())
    {
        mCheckCompleteOnTick = false;
        mCompleteCheckQueued = true;
        PostToSelf(kCompleteCheckMethod);
    }
}

void cShowRecallActivationManager::CheckBusyStateAndNotifyShowRecallPendingAgain()
{
    if (!mPendingCheckQueued)
    {
        return;
    }
    mPendingCheckQueued = false;
    // Work may have begun while the message was queued, so idleness is tested again; if busy, the
    // wait goes back to the ticks.
    if (!IsSystemFullyIdle())
    {
        mCheckPendingOnTick = true;
        return;
    }
    if (!mShowRecallPending)
    {
        return;
    }
    // With nobody awaited, for instance when no connection subscribes, no ready answer would come
    // to trigger the grant, so it is given here.
    if (AnyParticipantAwaited())
    {
        InformParameterUBYTE(kPendingMethod, 1);
    }
    else
    {
        mShowRecallPending = false;
        InformGranted();
    }
}

void cShowRecallActivationManager::CheckBusyStateAndNotifyShowRecallCompleteAgain()
{
    if (!mCompleteCheckQueued)
    {
        return;
    }
    mCompleteCheckQueued = false;
    if (!IsSystemFullyIdle())
    {
        mCheckCompleteOnTick = true;
        return;
    }
    if (mShowRecallActive)
    {
        // Reset before the notice goes out, so a new request sent in reply to it is accepted.
        mShowRecallActive = false;
        mRequestingConnection = kNoRequestingConnection;
        InformParameterUBYTE(kFinishedMethod, 1);
    }
}

void cShowRecallActivationManager::UpdateShowRecallPendingAndNotify()
{
    if (mShowRecallPending && !AnyParticipantAwaited())
    {
        // Cleared before the grant, so a further ready message finds nothing pending and one
        // request is granted once.
        mShowRecallPending = false;
        InformGranted();
    }
}

void cShowRecallActivationManager::ShowRecallActivationGranted(const cJVNetMessage& message)
{
    const int index = ConnectionIndex(message.mConnectionId);
    if (index < 0)
    {
        return;
    }
    // The value in the message is not looked at: its arrival alone means ready.
    mAwaitingReady[size_t(index)] = false;
    UpdateShowRecallPendingAndNotify();
}

void cShowRecallActivationManager::ShowRecallReportsCompleted()
{
    if (!mShowRecallActive)
    {
        return;
    }
    mCheckCompleteOnTick = true;
    CheckBusyStateAndNotifyShowRecallComplete();
}

void cShowRecallActivationManager::ShowRecallActivationCompleted(const cJVNetMessage& message)
{
    // Only read: the finished state is this manager's own to tell.
    (void)message.GetDataBufferUBYTE(0);
}

void cShowRecallActivationManager::RequestPendingShowRecall()
{
    mRepeatPendingRecallRequest = false;
    InformParameterUWORD(kPendingRecallRequestMethod, kPendingRecallRequestMethod);
}

void cShowRecallActivationManager::PendingRecallAnswered(const cJVNetMessage& message)
{
    if (!mPendingRecallArmed)
    {
        return;
    }
    if (message.GetLength() < kPendingRecallAnswerLength)
    {
        DEBUG_ERR_TRACE("Pending-recall answer of %d bytes from handle %d refused", message.GetLength(),
                        message.mSource);
        return;
    }
    if (UBYTEToBool(message.GetDataBufferUBYTE(0)))
    {
        mPendingRecallAccepted = true;
    }
    else
    {
        mRepeatPendingRecallRequest = true;
    }
}

void cShowRecallActivationManager::PendingRecallDone()
{
    if (mPendingRecallArmed && mPendingRecallAccepted)
    {
        mPendingRecallAccepted = false;
        mPendingRecallArmed = false;
    }
}

void cShowRecallActivationManager::EndRequest()
{
    // Lowering the queued flags disarms check messages already on their way, since their handlers
    // return when the flag is down. Left up, a check queued for this recall could act on the next
    // one.
    mRequestingConnection = kNoRequestingConnection;
    mShowRecallPending = false;
    mAwaitingReady.fill(false);
    mCheckPendingOnTick = false;
    mPendingCheckQueued = false;
    mCheckCompleteOnTick = false;
    mCompleteCheckQueued = false;
    if (mShowRecallActive)
    {
        mShowRecallActive = false;
        InformParameterUBYTE(kFinishedMethod, 1);
    }
}

void cShowRecallActivationManager::UnsetConnectionId(UWORD connectionId)
{
    const int index = ConnectionIndex(connectionId);
    if (index < 0)
    {
        return;
    }
    if (mPendingSubscriber[size_t(index)])
    {
        // A lost participant counts as ready.
        mPendingSubscriber[size_t(index)] = false;
        // If this was the last one awaited, the update grants the recall now; otherwise the wait
        // would hang on an answer that cannot come.
        if (mAwaitingReady[size_t(index)])
        {
            mAwaitingReady[size_t(index)] = false;
            UpdateShowRecallPendingAndNotify();
        }
    }
    // The requester was stored as a table index, so it is compared with the index and not with
    // connectionId.
    if (mRequestingConnection != kNoRequestingConnection && mRequestingConnection == UWORD(index))
    {
        // A lost requester ends the recall as if it had finished.
        EndRequest();
    }
}

// A method can mean different things each way: kPendingMethod goes out as the notice that a recall
// is waiting and comes in as a participant's ready answer. The two check methods are what
// PostToSelf sends.
void cShowRecallActivationManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kRequestMethod:
        CheckShowRecallActivationRequest(message);
        return;
    case kGrantedMethod:
        InformOtherObjects(message);
        return;
    case kPendingMethod:
        ShowRecallActivationGranted(message);
        return;
    case kReportsCompletedMethod:
        ShowRecallReportsCompleted();
        return;
    case kFinishedMethod:
        ShowRecallActivationCompleted(message);
        return;
    case kPendingCheckMethod:
        CheckBusyStateAndNotifyShowRecallPendingAgain();
        return;
    case kCompleteCheckMethod:
        CheckBusyStateAndNotifyShowRecallCompleteAgain();
        return;
    case kPendingRecallRequestMethod:
        PendingRecallAnswered(message);
        return;
    case kPendingRecallDoneMethod:
        PendingRecallDone();
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cShowRecallActivationManager::ActionTick()
{
    // Does nothing unless its tick flag is up, like the completion check below; these calls resume
    // a wait that a busy system held back.
    CheckBusyStateAndNotifyShowRecallPending();
    if (mRepeatPendingRecallRequest)
    {
        RequestPendingShowRecall();
    }
    CheckBusyStateAndNotifyShowRecallComplete();
}

void cShowRecallActivationManager::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    cNetObject::ConnectionTerminated(connectionId, lostComms);
    UnsetConnectionId(connectionId);
}

// Subscribing to the pending parameter is what makes a connection a participant. One that joins
// while a recall is pending is awaited as well and is sent 1; one that joins after the grant is
// sent 0 and is not waited for.
void cShowRecallActivationManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                   UWORD sourceMethod)
{
    UBYTE value = 0;
    if (sourceMethod == kPendingMethod)
    {
        const int index = ConnectionIndex(connectionId);
        if (index >= 0)
        {
            mPendingSubscriber[size_t(index)] = true;
            mAwaitingReady[size_t(index)] = mShowRecallPending;
        }
        value = BoolToUBYTE(mShowRecallPending);
    }
    else if (sourceMethod == kFinishedMethod)
    {
        // The inverse of active: 1 while no recall runs, matching the 1 sent when a recall ends.
        value = BoolToUBYTE(!mShowRecallActive);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, value);
}
