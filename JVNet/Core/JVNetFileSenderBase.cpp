#include "JVNet/Core/JVNetFileSenderBase.h"

#include "JVNet/Core/JVNetFileTransfer.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <algorithm>

cJVNetFileSenderBase::cJVNetFileSenderBase(UWORD method, UWORD connectionId, UWORD handle)
    : mBodyMethod(method), mHeaderMethod(method), mDestinationConnectionId(connectionId),
      mDestinationHandle(handle)
{
}

cJVNetFileSenderBase::~cJVNetFileSenderBase() = default;

void cJVNetFileSenderBase::SendFiles(const QStringList& paths)
{
    QMutexLocker locker(&mMutex);
    mQueue.append(paths);
    mStartRequested = true;
    mCancelled = false;
    emit filesRemainingChanged();
}

void cJVNetFileSenderBase::SetFileTransferParameter(UWORD method)
{
    QMutexLocker locker(&mMutex);
    mHeaderMethod = method;
    mBodyMethod = method;
}

void cJVNetFileSenderBase::SetDualFileTransferParameter(UWORD headerMethod, UWORD bodyMethod)
{
    QMutexLocker locker(&mMutex);
    mHeaderMethod = headerMethod;
    mBodyMethod = bodyMethod;
}

bool cJVNetFileSenderBase::uploadingFiles()
{
    QMutexLocker locker(&mMutex);
    if (mCancelled || mFailed)
    {
        return false;
    }
    return mCurrentTransfer != nullptr || !mQueue.isEmpty();
}

float cJVNetFileSenderBase::fileProgress()
{
    QMutexLocker locker(&mMutex);
    return mCurrentTransfer ? mCurrentTransfer->Progress() : 0.0f;
}

UBYTE cJVNetFileSenderBase::filesRemaining()
{
    QMutexLocker locker(&mMutex);
    return UBYTE(std::min(mQueue.size(), 0xFF));
}

bool cJVNetFileSenderBase::IsFailed()
{
    QMutexLocker locker(&mMutex);
    return mFailed;
}

bool cJVNetFileSenderBase::IsReceiverKnown()
{
    QMutexLocker locker(&mMutex);
    return mReceiverKnown;
}

void cJVNetFileSenderBase::SetDestination(UWORD connectionId, UWORD handle)
{
    QMutexLocker locker(&mMutex);
    mDestinationConnectionId = connectionId;
    mDestinationHandle = handle;
    mReceiverKnown = true;
}

void cJVNetFileSenderBase::SendMessage(cJVNetMessage& message)
{
    message.mConnectionId = mDestinationConnectionId;
    message.mDestination = mDestinationHandle;
    message.mSource = SourceHandle();
    SyscallSendMessage(message);
}

bool cJVNetFileSenderBase::SendNextMessage(cJVNetMessage& message)
{
    QMutexLocker locker(&mMutex);
    // A failed sender is finished for good: its receiver no longer expects this file.
    if (mCancelled || mFailed || !mReceiverKnown)
    {
        return false;
    }
    while (!mCurrentTransfer)
    {
        if (mQueue.isEmpty())
        {
            return false;
        }
        const QString path = mQueue.takeFirst();
        mCurrentTransfer.reset(cJVNetFileTransfer::Construct(path));
        emit filesRemainingChanged();
        if (!mCurrentTransfer)
        {
            // Left in the queue it would be tried again and again, and hold up every file behind it.
            DEBUG_ERR_TRACE("Dropped %s from the files to send", qPrintable(path));
            emit errorEncountered();
        }
    }

    const bool headerWasDone = mCurrentTransfer->IsHeaderDone();
    const UWORD method = headerWasDone ? mBodyMethod : mHeaderMethod;
    if (!mCurrentTransfer->PackMessage(message))
    {
        mFailed = true;
        mCurrentTransfer.reset();
        if (headerWasDone)
        {
            // The receiver has part of the file open: tell it to throw that away.
            message.SetLength(0);
            message.mMethod = mBodyMethod;
            SendMessage(message);
        }
        emit errorEncountered();
        emit fileProgressChanged();
        return false;
    }
    message.mMethod = method;
    mTimeOut = kAcknowledgementTimeOutTicks;
    SendMessage(message);
    if (mCurrentTransfer->IsFinished())
    {
        mCurrentTransfer.reset();
        emit Finished();
    }
    emit fileProgressChanged();
    return true;
}

void cJVNetFileSenderBase::ActionTickBase()
{
    QMutexLocker locker(&mMutex);
    if (mTimeOut <= 0)
    {
        return;
    }
    if (--mTimeOut == 0)
    {
        DEBUG_ERR_TRACE("No acknowledgement of a file transfer message");
        // Ask the receiver to throw its part away, so that the next file starts clean there.
        mMessage.SetLength(0);
        mMessage.mMethod = mBodyMethod;
        SendMessage(mMessage);
        mReceiverKnown = false;
        mFailed = true;
        emit errorEncountered();
    }
}

void cJVNetFileSenderBase::ActionTickSender()
{
    ActionTickBase();
    QMutexLocker locker(&mMutex);
    if (mStartRequested)
    {
        mStartRequested = false;
        // With a message in flight its acknowledgement carries on; sending now would put a second one out.
        if (mTimeOut == 0)
        {
            SendNextMessage(mMessage);
        }
    }
}

bool cJVNetFileSenderBase::HandleAcknowledgement(cJVNetMessage& message)
{
    QMutexLocker locker(&mMutex);
    if (!mReceiverKnown || (message.mMethod != M_REPLY_OK && message.mMethod != M_REPLY_FAIL))
    {
        return false;
    }
    mTimeOut = 0;
    if (mFailed)
    {
        return true;
    }
    if (message.mMethod == M_REPLY_FAIL)
    {
        mFailed = true;
        emit errorEncountered();
        DEBUG_ERR_TRACE("Failure during file transfer");
        return true;
    }
    if (!mCancelled)
    {
        SendNextMessage(mMessage);
    }
    return true;
}

void cJVNetFileSenderBase::CancelSendBase()
{
    QMutexLocker locker(&mMutex);
    if (mCancelled || mFailed || (!mCurrentTransfer && mQueue.isEmpty()))
    {
        return;
    }
    mQueue.clear();
    emit filesRemainingChanged();
    mCancelled = true;
    mCurrentTransfer.reset();
    emit fileProgressChanged();
    // Before the receiver is found it has nothing to abandon, and there is nowhere to send.
    if (mReceiverKnown)
    {
        mMessage.SetLength(0);
        mMessage.mMethod = mBodyMethod;
        SendMessage(mMessage);
    }
}
