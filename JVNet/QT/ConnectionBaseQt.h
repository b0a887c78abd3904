#pragma once

// What a connection living on a Qt thread adds to the framing: a queue of
// ready-built frames that any thread may append to, and a queued Send signal
// that makes the thread owning the connection drain it in Transmit. The queue
// owns its frames until they are taken; its lock is not recursive and comes
// after a connection worker's field mutexes. Created, drained and deleted on
// the connection's own thread.
#include "JVNet/QT/ConnectionBase.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>

class cConnectionBaseQt : public QObject, public cConnectionBase
{
    Q_OBJECT
public:
    // A whole frame allocated with new[], and its length.
    typedef QPair<UBYTE*, ULONG> tTransmitItem;

    explicit cConnectionBaseQt(QObject* parent = nullptr);
    ~cConnectionBaseQt() override;

    // Any thread. Frames the message (or the utility payload) and appends it;
    // the first frame into an empty queue emits Send. Never call these from
    // inside a drain on the connection's thread: the lock is already held.
    void AddMessageToTransmitQueue(const cJVNetMessage& message);
    void AddMessageToTransmitQueue(const UBYTE* data, UWORD length);

    // Any thread. The frame in a new buffer that the caller owns and frees with delete[];
    // a refused utility payload gives (nullptr, 0).
    static tTransmitItem PackageMessage(const cJVNetMessage& message);
    static tTransmitItem PackageMessage(const UBYTE* data, UWORD length);

    // The caller holds the transmit-queue lock for these two.
    // Takes the oldest frame off the queue, handing its buffer to the caller; false when empty.
    bool GetNextTransmitQueueItem(tTransmitItem& item);
    // Puts a frame taken by GetNextTransmitQueueItem back at the front, its
    // first bytesSent bytes dropped, so that a partial or failed write resumes
    // where it stopped and ahead of later frames. The queue owns it again; a
    // frame sent whole is freed. Emits nothing: resuming the drain is the caller's.
    void PutBackTransmitQueueItem(tTransmitItem item, ULONG bytesSent);

    void LockTransmitQueue();
    void UnlockTransmitQueue();

    // The 7-byte farewell frame, for writing straight to a socket.
    static QByteArray GetByeMessage();

signals:
    void Send();

public slots:
    // Drains the queue on the connection's thread; reached from Send through a queued connection.
    virtual void Transmit() = 0;

protected:
    // What both connections do with a received message: mark it as arrived on
    // this connection (for inform-list requests also the subscriber's word)
    // and post it to the registry. Runs on the connection's thread.
    void PostReceivedMessage(cJVNetMessage& message);

private:
    void AppendToTransmitQueue(const tTransmitItem& item);

    QList<tTransmitItem> mTransmitQueue;
    QMutex mTransmitQueueLock;
};
