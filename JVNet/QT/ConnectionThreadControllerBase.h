#pragma once

// The handle that the rest of the process keeps to one JVNet connection: owns
// its thread (and through it the worker) and forwards every request to the
// worker under the worker's field mutexes. Owned by the network connection
// table and deleted on the thread it lives on, normally the main thread;
// deleting it ends the connection (with "BYE" unless the peer was lost) and
// blocks until the connection thread has gone. QuitWithoutWaiting ends it
// without blocking and says when the thread is done.
#include "JVNet/Core/Types.h"
#include "JVNet/QT/ThreadController.h"

#include <QAbstractSocket>
#include <QHostAddress>

#include <atomic>
#include <string>

class cConnectionThreadWorkerBase;
class cJVNetMessage;

class cConnectionThreadControllerBase : public cThreadController
{
    Q_OBJECT
public:
    ~cConnectionThreadControllerBase() override;

    // The thread that the controller lives on. Hands the worker to the
    // connection thread and starts it; once only.
    void Start();
    // Asks the connection thread to end; Wait blocks until it has. After Wait
    // the worker is gone and the requests below give their empty answers.
    void Quit();
    void Wait();
    // Asks the connection thread to end and returns at once; ConnectionThreadGone
    // follows once the worker, and with it the farewell, is done. False when no
    // thread runs: the controller may be deleted now.
    bool QuitWithoutWaiting();

    // Any thread.
    UWORD GetConnectionID() const { return mConnectionId; }
    std::string GetHostName() const;
    std::string GetHostDescription() const;
    QHostAddress GetRemoteAddress() const;
    void SendNetworkMessage(const cJVNetMessage& message);
    void SendNetworkDatagramMessage(const cJVNetMessage& message);
    void SendNetworkDatagramMessage(const UBYTE* data, UWORD length);
    // The room on the TCP connection's transmit queue; cNetworkTransport::kConnectionClosed when
    // there is none or it takes no more frames.
    ULONGLONG GetTransmitRoom() const;
    void SetHasLostComms(bool lost);
    void DontRegisterForLostComms();
    bool WasSocketErrorReported() const;
    QAbstractSocket::SocketError GetSocketError() const;

signals:
    // On the controller's thread, at most once: the connection ended by itself.
    void ConnectionThreadDisconnected(UWORD connectionId);
    // On the controller's thread, after QuitWithoutWaiting: the worker has been destroyed.
    void ConnectionThreadGone();

protected:
    // Takes the worker, which must be parentless and on the calling thread.
    cConnectionThreadControllerBase(QThread::Priority priority, cConnectionThreadWorkerBase* worker);

    // Null before construction has finished and after Wait.
    cConnectionThreadWorkerBase* GetWorker() const { return mWorker.load(std::memory_order_acquire); }

private:
    std::atomic<cConnectionThreadWorkerBase*> mWorker;
    const UWORD mConnectionId;
    // The connection thread, known once started.
    QThread* mThread;
    bool mStarted;
};
