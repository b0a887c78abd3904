#pragma once

// What both file senders share: a queue of paths sent one file after the
// other, one message in flight until its acknowledgement, and a time-out
// counted in action ticks. Sending, acknowledgements and ticks run on the
// syscall thread; SendFiles, CancelSend, the setters and the properties may be
// called from any thread. The files are opened and read by the sender's file
// worker, one message ahead at most, which hands each message read back to the
// syscall thread through the hand-over and a note to the sender itself.
// Locks, in order: mMutex (the queue, the flags, the destination, the methods,
// the progress of the current file), then the hand-over's lock. Neither is
// held while a file is touched, and no signal is emitted with either held:
// signals go out on the thread that caused them once the step is done and that
// thread has let the message-poll lock go (after the delivery, for a handler
// or a tick), so a slot may call the sender back or wait for the lock. Owned by its creator, ended with
// UnregisterAndDeleteLater.
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Types.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class cJVNetFileSenderBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float fileProgress READ fileProgress NOTIFY fileProgressChanged)
    Q_PROPERTY(UBYTE filesRemaining READ filesRemaining NOTIFY filesRemainingChanged)

public:
    // Action ticks to wait for an acknowledgement: 35 s at the 20 ms tick.
    static constexpr int kAcknowledgementTimeOutTicks = 1750;

    cJVNetFileSenderBase(UWORD method, UWORD connectionId, UWORD handle);
    ~cJVNetFileSenderBase() override;

    // Any thread. Sending begins on the next action tick.
    void SendFiles(const QStringList& paths);
    void SetFileTransferParameter(UWORD method);
    void SetDualFileTransferParameter(UWORD headerMethod, UWORD bodyMethod);
    bool uploadingFiles();
    float fileProgress();
    UBYTE filesRemaining();
    bool IsFailed();
    bool IsReceiverKnown();

    virtual void UnregisterAndDeleteLater() = 0;

signals:
    void fileProgressChanged();
    void filesRemainingChanged();
    void errorEncountered();
    void Finished();

protected:
    // The signals one step decided on, emitted in this order once its locks are released.
    enum eSignal
    {
        FILE_PROGRESS_CHANGED,
        FILES_REMAINING_CHANGED,
        ERROR_ENCOUNTERED,
        FINISHED
    };
    using tSignals = std::vector<eSignal>;

    // The handle that acknowledgements come back to.
    virtual UWORD SourceHandle() const = 0;

    // Syscall thread: the time-out countdown alone.
    void ActionTickBase();
    // Syscall thread: the time-out countdown, then a requested start.
    void ActionTickSender();
    // Syscall thread: true when the message was an acknowledgement for this sender, or the file
    // worker's note that the next message has been read.
    bool HandleAcknowledgement(cJVNetMessage& message);
    // Syscall thread: the receiver is known at last; a queued file starts at once.
    void ReceiverFound(UWORD connectionId, UWORD handle);
    // Syscall thread: the receiver cannot be found; the sender fails as it does on a time-out, and
    // its queue stays unsent (FilePathsRemaining).
    void ReceiverNotFound();
    // Any thread: abandons the queue and the file under way and tells the receiver.
    void CancelSendBase();
    void SetDestination(UWORD connectionId, UWORD handle);
    // Before the owner unregisters: the file worker posts nothing more to this sender's handle.
    void EndFileWork();

    // With mMutex held.
    void SendMessage(cJVNetMessage& message);
    // With mMutex held, on the syscall thread: has the worker read the next message of the file
    // under way, or open the first queued path; false when there is nothing to send now.
    bool SendNextMessage(tSignals& toEmit);

    bool mReceiverKnown = false;
    bool mFailed = false;
    UWORD mBodyMethod;
    UWORD mHeaderMethod;
    UWORD mDestinationConnectionId;
    UWORD mDestinationHandle;
    QRecursiveMutex mMutex;
    QStringList mQueue;
    bool mStartRequested = false;
    bool mCancelled = false;
    int mTimeOut = 0;
    // Messages of the current file, counted as they are sent.
    bool mFileUnderWay = false;
    UWORD mMessageCount = 0;
    UWORD mMessagesInAll = 0;
    // The empty message that makes the receiver abandon a file. The file's own messages are held by
    // the worker's hand-over, one at a time: with the one in flight, at most two per sender.
    cJVNetMessage mMessage;

private:
    struct sReader;
    struct sRead;

    // Emits at once, or once this thread lets the message-poll lock go.
    void Emit(const tSignals& toEmit);
    void EmitNow(const tSignals& toEmit);
    // With mMutex held: the step that follows a message read by the worker.
    void TakeRead(sRead& read, tSignals& toEmit);
    // With mMutex held: reads still on their way are for a file given up, and the worker closes it.
    void DropFile();
    // With mMutex held: sends the empty message that makes the receiver throw its part away.
    void SendCancel();
    // On the file worker: opens path when given, then reads the next message of the file.
    static void ReadNext(const std::shared_ptr<sReader>& reader, const QString& path, ULONG generation,
                         UWORD ownerHandle);

    bool mReadPending = false;
    // Counts the files given up, so that a read still on its way for one of them is ignored.
    ULONG mReadGeneration = 0;
    std::shared_ptr<sReader> mReader;
    cJVNetFileWorker mWorker;
};
