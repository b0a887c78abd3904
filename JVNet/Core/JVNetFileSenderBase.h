#pragma once

// What both file senders share: a queue of paths sent one file after the
// other, one message in flight until its acknowledgement, and a time-out
// counted in action ticks. Sending, acknowledgements and ticks run on the
// syscall thread; SendFiles, CancelSend, the setters and the properties may be
// called from any thread. mMutex guards the queue, the flags, the destination,
// the methods and the current transfer. Owned by its creator, ended with
// UnregisterAndDeleteLater. Signals are emitted on the thread that caused them.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Types.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <memory>

class cJVNetFileTransfer;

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
    // The handle that acknowledgements come back to.
    virtual UWORD SourceHandle() const = 0;

    void SendMessage(cJVNetMessage& message);
    // Syscall thread; takes the mutex.
    bool SendNextMessage(cJVNetMessage& message);
    // Syscall thread: the time-out countdown alone.
    void ActionTickBase();
    // Syscall thread: the time-out countdown, then a requested start.
    void ActionTickSender();
    // Syscall thread: true when the message was an acknowledgement for this sender.
    bool HandleAcknowledgement(cJVNetMessage& message);
    // Any thread: abandons the queue and the file under way and tells the receiver.
    void CancelSendBase();
    void SetDestination(UWORD connectionId, UWORD handle);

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
    std::unique_ptr<cJVNetFileTransfer> mCurrentTransfer;
    // The one message in flight; at most one file message is held per sender.
    cJVNetMessage mMessage;
};
