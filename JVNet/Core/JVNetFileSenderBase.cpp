#include "JVNet/Core/JVNetFileSenderBase.h"

#include "JVNet/Core/JVNetFileTransfer.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>
#include <QPointer>

#include <algorithm>
#include <mutex>

// What the file worker read, for the syscall thread to send.
struct cJVNetFileSenderBase::sRead
{
    enum eOutcome
    {
        READ,
        NOT_OPENED,
        READ_FAILED
    };
    eOutcome mOutcome = READ_FAILED;
    ULONG mGeneration = 0;
    QString mPath;
    bool mHeaderWasDone = false;
    bool mFinished = false;
    UWORD mMessageCount = 0;
    UWORD mMessagesInAll = 0;
    cJVNetMessage mMessage;
};

// The sender's side of its file worker. The transfer is touched only by the worker's jobs; mLock
// guards the hand-over: the read waiting to be taken and whether the owner is still there.
struct cJVNetFileSenderBase::sReader
{
    std::unique_ptr<cJVNetFileTransfer> mTransfer;

    std::mutex mLock;
    bool mOwnerGone = false;
    bool mReady = false;
    sRead mRead;
};

cJVNetFileSenderBase::cJVNetFileSenderBase(UWORD method, UWORD connectionId, UWORD handle)
    : mBodyMethod(method), mHeaderMethod(method), mDestinationConnectionId(connectionId),
      mDestinationHandle(handle), mReader(std::make_shared<sReader>())
{
}

cJVNetFileSenderBase::~cJVNetFileSenderBase()
{
    EndFileWork();
}

void cJVNetFileSenderBase::EndFileWork()
{
    {
        std::lock_guard<std::mutex> guard(mReader->mLock);
        if (mReader->mOwnerGone)
        {
            return;
        }
        mReader->mOwnerGone = true;
    }
    // The file is closed on the worker, after any read still under way.
    std::shared_ptr<sReader> reader = mReader;
    mWorker.Post([reader] { reader->mTransfer.reset(); });
}

void cJVNetFileSenderBase::Emit(const tSignals& toEmit)
{
    if (toEmit.empty())
    {
        return;
    }
    // A delivery holds the poll lock: a slot that waits for a thread which wants it would never
    // return. Later on this same thread, so the sender is still there unless a handler deleted it.
    QPointer<cJVNetFileSenderBase> self(this);
    SyscallRunOutsidePollLock(
        [self, toEmit]
        {
            if (self)
            {
                self->EmitNow(toEmit);
            }
        });
}

void cJVNetFileSenderBase::EmitNow(const tSignals& toEmit)
{
    for (const eSignal signal : toEmit)
    {
        switch (signal)
        {
        case FILE_PROGRESS_CHANGED:
            emit fileProgressChanged();
            break;
        case FILES_REMAINING_CHANGED:
            emit filesRemainingChanged();
            break;
        case ERROR_ENCOUNTERED:
            emit errorEncountered();
            break;
        case FINISHED:
            emit Finished();
            break;
        }
    }
}

void cJVNetFileSenderBase::SendFiles(const QStringList& paths)
{
    {
        QMutexLocker locker(&mMutex);
        mQueue.append(paths);
        mStartRequested = true;
        mCancelled = false;
    }
    Emit({FILES_REMAINING_CHANGED});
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
    return mFileUnderWay || !mQueue.isEmpty();
}

float cJVNetFileSenderBase::fileProgress()
{
    QMutexLocker locker(&mMutex);
    return mFileUnderWay && mMessagesInAll != 0 ? float(mMessageCount) / float(mMessagesInAll) : 0.0f;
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

void cJVNetFileSenderBase::ReceiverFound(UWORD connectionId, UWORD handle)
{
    tSignals toEmit;
    {
        QMutexLocker locker(&mMutex);
        SetDestination(connectionId, handle);
        if (!mQueue.isEmpty() && !mCancelled)
        {
            SendNextMessage(toEmit);
        }
    }
    Emit(toEmit);
}

void cJVNetFileSenderBase::ReceiverNotFound()
{
    {
        QMutexLocker locker(&mMutex);
        mReceiverKnown = false;
        mFailed = true;
    }
    Emit({ERROR_ENCOUNTERED});
}

void cJVNetFileSenderBase::SendMessage(cJVNetMessage& message)
{
    message.mConnectionId = mDestinationConnectionId;
    message.mDestination = mDestinationHandle;
    message.mSource = SourceHandle();
    SyscallSendMessage(message);
}

void cJVNetFileSenderBase::SendCancel()
{
    mMessage.SetLength(0);
    mMessage.mMethod = mBodyMethod;
    SendMessage(mMessage);
}

void cJVNetFileSenderBase::DropFile()
{
    ++mReadGeneration;
    std::shared_ptr<sReader> reader = mReader;
    mWorker.Post([reader] { reader->mTransfer.reset(); });
}

bool cJVNetFileSenderBase::SendNextMessage(tSignals& toEmit)
{
    // A failed sender is finished for good: its receiver no longer expects this file.
    if (mCancelled || mFailed || !mReceiverKnown || mReadPending)
    {
        return false;
    }
    QString path;
    if (!mFileUnderWay)
    {
        if (mQueue.isEmpty())
        {
            return false;
        }
        path = mQueue.takeFirst();
        mFileUnderWay = true;
        mMessageCount = 0;
        mMessagesInAll = 0;
        toEmit.push_back(FILES_REMAINING_CHANGED);
    }
    mReadPending = true;
    std::shared_ptr<sReader> reader = mReader;
    const ULONG generation = mReadGeneration;
    const UWORD ownerHandle = SourceHandle();
    mWorker.Post([reader, path, generation, ownerHandle] { ReadNext(reader, path, generation, ownerHandle); });
    return true;
}

void cJVNetFileSenderBase::ReadNext(const std::shared_ptr<sReader>& reader, const QString& path, ULONG generation,
                                    UWORD ownerHandle)
{
    sRead read;
    read.mGeneration = generation;
    read.mPath = path;
    if (!path.isEmpty())
    {
        reader->mTransfer.reset(cJVNetFileTransfer::Construct(path));
        if (!reader->mTransfer)
        {
            read.mOutcome = sRead::NOT_OPENED;
        }
    }
    if (cJVNetFileTransfer* transfer = reader->mTransfer.get())
    {
        read.mHeaderWasDone = transfer->IsHeaderDone();
        read.mOutcome = transfer->PackMessage(read.mMessage) ? sRead::READ : sRead::READ_FAILED;
        read.mFinished = transfer->IsFinished();
        read.mMessageCount = transfer->GetMessageCount();
        read.mMessagesInAll = transfer->GetMessagesInAll();
        if (read.mOutcome != sRead::READ || read.mFinished)
        {
            reader->mTransfer.reset();
        }
    }

    std::lock_guard<std::mutex> guard(reader->mLock);
    if (reader->mOwnerGone)
    {
        return;
    }
    reader->mRead = std::move(read);
    reader->mReady = true;
    cJVNetFileWorker::PostWorkDoneNote(ownerHandle);
}

void cJVNetFileSenderBase::TakeRead(sRead& read, tSignals& toEmit)
{
    mReadPending = false;
    if (read.mGeneration != mReadGeneration)
    {
        // Read for a file given up since; a file queued meanwhile starts now, unless a message is in flight.
        if (mTimeOut == 0)
        {
            SendNextMessage(toEmit);
        }
        return;
    }
    switch (read.mOutcome)
    {
    case sRead::NOT_OPENED:
        // Left in the queue it would be tried again and again, and hold up every file behind it.
        DEBUG_ERR_TRACE("Dropped %s from the files to send", qPrintable(read.mPath));
        mFileUnderWay = false;
        toEmit.push_back(ERROR_ENCOUNTERED);
        SendNextMessage(toEmit);
        return;
    case sRead::READ_FAILED:
        mFailed = true;
        mFileUnderWay = false;
        ++mReadGeneration;
        if (read.mHeaderWasDone)
        {
            // The receiver has part of the file open: tell it to throw that away.
            SendCancel();
        }
        toEmit.push_back(ERROR_ENCOUNTERED);
        toEmit.push_back(FILE_PROGRESS_CHANGED);
        return;
    case sRead::READ:
        break;
    }
    read.mMessage.mMethod = read.mHeaderWasDone ? mBodyMethod : mHeaderMethod;
    mTimeOut = kAcknowledgementTimeOutTicks;
    SendMessage(read.mMessage);
    mMessageCount = read.mMessageCount;
    mMessagesInAll = read.mMessagesInAll;
    if (read.mFinished)
    {
        mFileUnderWay = false;
        toEmit.push_back(FINISHED);
    }
    toEmit.push_back(FILE_PROGRESS_CHANGED);
}

void cJVNetFileSenderBase::ActionTickBase()
{
    tSignals toEmit;
    {
        QMutexLocker locker(&mMutex);
        if (mTimeOut <= 0 || --mTimeOut != 0)
        {
            return;
        }
        DEBUG_ERR_TRACE("No acknowledgement of a file transfer message");
        // Ask the receiver to throw its part away, so that the next file starts clean there.
        SendCancel();
        mReceiverKnown = false;
        mFailed = true;
        DropFile();
        toEmit.push_back(ERROR_ENCOUNTERED);
    }
    Emit(toEmit);
}

void cJVNetFileSenderBase::ActionTickSender()
{
    ActionTickBase();
    tSignals toEmit;
    {
        QMutexLocker locker(&mMutex);
        if (mStartRequested)
        {
            mStartRequested = false;
            // With a message in flight its acknowledgement carries on; sending now would put a second one out.
            if (mTimeOut == 0)
            {
                SendNextMessage(toEmit);
            }
        }
    }
    Emit(toEmit);
}

bool cJVNetFileSenderBase::HandleAcknowledgement(cJVNetMessage& message)
{
    if (message.mMethod == cJVNetFileWorker::kWorkDoneMethod && message.mConnectionId == kLocalConnection)
    {
        tSignals toEmit;
        {
            QMutexLocker locker(&mMutex);
            sRead read;
            bool ready = false;
            {
                std::lock_guard<std::mutex> guard(mReader->mLock);
                std::swap(ready, mReader->mReady);
                if (ready)
                {
                    read = std::move(mReader->mRead);
                }
            }
            if (ready)
            {
                TakeRead(read, toEmit);
            }
        }
        Emit(toEmit);
        return true;
    }

    tSignals toEmit;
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
            DropFile();
            toEmit.push_back(ERROR_ENCOUNTERED);
            DEBUG_ERR_TRACE("Failure during file transfer");
        }
        else if (!mCancelled)
        {
            SendNextMessage(toEmit);
        }
    }
    Emit(toEmit);
    return true;
}

void cJVNetFileSenderBase::CancelSendBase()
{
    tSignals toEmit;
    {
        QMutexLocker locker(&mMutex);
        if (mCancelled || mFailed || (!mFileUnderWay && mQueue.isEmpty()))
        {
            return;
        }
        mQueue.clear();
        toEmit.push_back(FILES_REMAINING_CHANGED);
        mCancelled = true;
        mFileUnderWay = false;
        DropFile();
        toEmit.push_back(FILE_PROGRESS_CHANGED);
        // Before the receiver is found it has nothing to abandon, and there is nowhere to send.
        if (mReceiverKnown)
        {
            SendCancel();
        }
    }
    Emit(toEmit);
}
