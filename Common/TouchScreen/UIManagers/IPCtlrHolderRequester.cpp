/*
 * Sends requests about a chosen controller to a peer found by name, and lets through only the
 * answers it is waiting for. SetSelectedDevice either sends at once or parks the choice and posts
 * a message to this object; TakeAnswer gets that message and starts the seek, and FoundObject
 * records the peer and sends the parked choice. SendToHolder raises the outstanding count,
 * TakeAnswer lowers it, and finding or losing the peer sets it to zero.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrHolderRequester.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

namespace
{
// To itself: seek the holder again, on the syscall thread, where the seek's state lives.
constexpr UWORD M_SEEK_AGAIN = 0x0F00;
} // namespace

cIPCtlrHolderRequester::cIPCtlrHolderRequester(const char* name, const char* holderName, UWORD requestMethod)
    : cSeekObject(name, 0, false, 0), mHolderName(holderName != nullptr ? holderName : ""),
      mRequestMethod(requestMethod)
{
    SeekObject(mHolderName.c_str());
}

cIPCtlrHolderRequester::~cIPCtlrHolderRequester() = default;

bool cIPCtlrHolderRequester::IsPeerFound() const
{
    QMutexLocker lock(&mMutex);
    return mPeerFound;
}

eIPControllerManagerType cIPCtlrHolderRequester::GetSelectedType() const
{
    QMutexLocker lock(&mMutex);
    return mSelectedType;
}

UBYTE cIPCtlrHolderRequester::GetSelectedIndex() const
{
    QMutexLocker lock(&mMutex);
    return mSelectedIndex;
}

void cIPCtlrHolderRequester::SetSelectedDevice(eIPControllerManagerType type, UBYTE index)
{
    bool found = false;
    {
        // Testing for the peer and parking the choice share one lock, so FoundObject cannot slip
        // between them and miss the choice. Choosing index 1 and then 2 before the peer is found
        // leaves only 2 waiting.
        QMutexLocker lock(&mMutex);
        found = mPeerFound;
        if (found)
        {
            mSelectedType = type;
            mSelectedIndex = index;
        }
        else
        {
            mPendingType = type;
            mPendingIndex = index;
        }
    }
    // The lock must be free by now: SendToHolder takes the same mutex, which is not recursive.
    if (found)
    {
        SendToHolder(mRequestMethod, QByteArray(), true, "a request");
        return;
    }
    // A holder not found at the start (no surface yet) is looked for again now.
    cJVNetMessage again;
    again.mConnectionId = kLocalConnection;
    again.mDestination = GetHandle();
    again.mSource = GetHandle();
    again.mMethod = M_SEEK_AGAIN;
    SyscallSendMessage(again);
}

void cIPCtlrHolderRequester::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    (void)path;
    eIPControllerManagerType pendingType = kNoneSelected;
    UBYTE pendingIndex = 0;
    {
        QMutexLocker lock(&mMutex);
        // A failed seek also reports here; the parked choice is left in place for the next one.
        if (connectionId == kNoConnection || handle == kNoHandle)
        {
            DEBUG_TRACE("%s: %s not found", GetName(), mHolderName.c_str());
            return;
        }
        mPeerConnection = connectionId;
        mPeerHandle = handle;
        mPeerFound = true;
        mOutstanding = 0;
        pendingType = mPendingType;
        pendingIndex = mPendingIndex;
        // Cleared before the send, so that finding the peer again later does not repeat an old
        // choice.
        mPendingType = kNoneSelected;
        mPendingIndex = 0;
    }
    if (pendingType != kNoneSelected)
    {
        SetSelectedDevice(pendingType, pendingIndex);
    }
}

void cIPCtlrHolderRequester::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    {
        QMutexLocker lock(&mMutex);
        if (mPeerFound && connectionId == mPeerConnection)
        {
            // The holder went with its connection: the next selection looks for it again.
            mPeerFound = false;
            mPeerConnection = 0xFFFF;
            mPeerHandle = 0xFFFF;
            // Answers to requests sent over the lost connection are no longer awaited.
            mOutstanding = 0;
        }
    }
    cSeekObject::ConnectionTerminated(connectionId, lostComms);
}

bool cIPCtlrHolderRequester::TakeAnswer(cJVNetMessage& message, const char* what)
{
    if (message.mMethod == M_SEEK_AGAIN && message.mSource == GetHandle() &&
        message.mConnectionId == kLocalConnection)
    {
        // Several selections may have queued this message; those that arrive during a seek or
        // after the peer is found do nothing.
        if (!IsPeerFound() && !IsSeeking())
        {
            SeekObject(mHolderName.c_str());
        }
        return false;
    }
    // What is no answer (subscriptions, deletions) is the net object's.
    if (message.mMethod != M_REPLY && message.mMethod != M_NO_CONTROLLER)
    {
        cSeekObject::EntrypointMessage(message);
        return false;
    }
    {
        QMutexLocker lock(&mMutex);
        if (mPeerFound && message.mConnectionId == mPeerConnection && message.mSource == mPeerHandle &&
            mOutstanding > 0)
        {
            --mOutstanding;
            return true;
        }
        if (mPeerFound)
        {
            DEBUG_ERR_TRACE("%s: %s method %d from connection %d handle %d dropped: %s", GetName(), what,
                            int(message.mMethod), int(message.mConnectionId), int(message.mSource),
                            mOutstanding > 0 ? "not the holder" : "nothing asked");
            return false;
        }
    }
    // No peer yet, so a message with one of these method numbers may be a reply to the seek
    // itself.
    cSeekObject::EntrypointMessage(message);
    return false;
}

bool cIPCtlrHolderRequester::SendToHolder(UWORD method, const QByteArray& payload, bool answered, const char* what)
{
    // Three payload bytes make a message of 5: type at 0, index at 1, payload at 2 to 4.
    cJVNetMessage message(UWORD(2 + payload.size()));
    {
        QMutexLocker lock(&mMutex);
        // Tested again here, as the connection may have ended since the caller looked.
        if (!mPeerFound)
        {
            DEBUG_ERR_TRACE("%s before SeekObject Complete", what);
            return false;
        }
        message.SetDataBufferUBYTE(UBYTE(mSelectedType), 0);
        message.SetDataBufferUBYTE(mSelectedIndex, 1);
        message.mConnectionId = mPeerConnection;
        message.mDestination = mPeerHandle;
        if (answered)
        {
            // Counted before the send: an answer handled at once on the syscall thread would
            // otherwise find nothing outstanding and be dropped.
            ++mOutstanding;
        }
    }
    for (int i = 0; i < payload.size(); ++i)
    {
        message.SetDataBufferUBYTE(UBYTE(payload[i]), 2 + i);
    }
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
    return true;
}
