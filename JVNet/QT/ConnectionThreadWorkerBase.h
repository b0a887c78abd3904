#pragma once

// What both ends of a JVNet connection keep on the connection thread: the TCP
// connection and its UDP companion, and what the rest of the process may ask
// about them. Owned by the connection thread (created by its controller, deleted
// on the thread when it ends). Other threads reach it only through the
// controller, and every field they touch has a mutex of its own; those mutexes
// come after the network connection table lock and before a transmit-queue lock.
#include "JVNet/Core/Types.h"
#include "JVNet/QT/ThreadWorker.h"

#include <QAbstractSocket>
#include <QHostAddress>

#include <mutex>
#include <string>

class cJVNetMessage;
class cTCPConnection;
class cUDPConnection;

class cConnectionThreadWorkerBase : public cThreadWorker
{
    Q_OBJECT
public:
    cConnectionThreadWorkerBase(UWORD connectionId, const std::string& hostName);
    ~cConnectionThreadWorkerBase() override;

    // Any thread, each under the mutex of its field.
    UWORD GetConnectionID() const { return mConnectionId; }
    std::string GetHostName() const;
    virtual std::string GetHostDescription() const;
    // The TCP peer; the null address while there is no TCP connection.
    QHostAddress GetRemoteAddress() const;
    // Queue on the TCP or the UDP connection; dropped while there is none.
    void SendNetworkMessage(const cJVNetMessage& message);
    // Under the TCP connection's mutex, as a send is: what its transmit queue still takes.
    ULONGLONG GetTransmitRoom() const;
    void SendNetworkDatagramMessage(const cJVNetMessage& message);
    void SendNetworkDatagramMessage(const UBYTE* data, UWORD length);

    // Set when the peer has been lost: the teardown then cuts the connection without "BYE".
    void SetHasLostComms(bool lost);
    bool GetHasLostComms() const;
    void DontRegisterForLostComms();
    bool GetRegisterForLostComms() const;
    bool WasSocketErrorReported() const;
    QAbstractSocket::SocketError GetSocketError() const;

signals:
    // At most once per worker: the connection has ended by itself.
    void ConnectionThreadDisconnected(UWORD connectionId);
    // Reaches CallDisconnectedSlot from the worker's own event queue.
    void CallDisconnectedSignal();

protected slots:
    void CallDisconnectedSlot();

protected:
    // Connection thread. The worker owns what is installed.
    void InitTCPConnection(cTCPConnection* connection, const QHostAddress& remoteAddress);
    void DestroyTCPConnection(bool immediate);
    void InitUDPConnection(cUDPConnection* connection);
    void DestroyUDPConnection(bool immediate);

    void SetHostName(const std::string& hostName);
    void SetSocketErrorReported();
    void SetSocketError(QAbstractSocket::SocketError error);

    // Connection thread only: it alone installs and removes them, so it needs no
    // mutex to use them (and must not take one: a teardown holds them while it
    // waits on the socket, and the socket's signals come back here).
    cTCPConnection* GetTCPConnection() const { return mTCPConnection; }
    cUDPConnection* GetUDPConnection() const { return mUDPConnection; }

    const UWORD mConnectionId;

private:
    mutable std::mutex mHasLostCommsMutex;
    bool mHasLostComms;

    // Connection thread only.
    bool mDisconnectReported;

    mutable std::mutex mRegisterForLostCommsMutex;
    bool mRegisterForLostComms;

    mutable std::mutex mHostNameMutex;
    std::string mHostName;

    mutable std::mutex mTCPConnectionMutex;
    cTCPConnection* mTCPConnection;
    QHostAddress mRemoteAddress;

    mutable std::mutex mUDPConnectionMutex;
    cUDPConnection* mUDPConnection;

    mutable std::mutex mSocketErrorReportedMutex;
    bool mSocketErrorReported;

    mutable std::mutex mSocketErrorMutex;
    QAbstractSocket::SocketError mSocketError;
};
