#pragma once

// The opening end of a JVNet connection: resolves the host (a dotted address,
// or a unit that discovery has found), connects to its JVNet port, greets it
// and learns its UDP port. Runs on its connection thread; the opener, on
// another thread, blocks in WaitForSocketAttemptingConnection until the attempt
// has ended one way or another.
#include "JVNet/QT/ConnectionThreadWorkerBase.h"
#include "JVNet/QT/TCPConnection.h"

#include <QTcpSocket>

#include <condition_variable>
#include <mutex>

class cClientConnectionThreadWorker : public cConnectionThreadWorkerBase
{
    Q_OBJECT
public:
    // The value of GetSocketErrorValue while no socket error has been seen.
    static constexpr int kNoSocketError = -2;
    // The opener waits for the attempt, the message thread under the poll lock: a unit that never
    // answers is given up after this long, as a socket time-out.
    static constexpr int kConnectTimeOutMilliseconds = 5000;

    cClientConnectionThreadWorker(UWORD connectionId, const std::string& hostName,
                                  UWORD serverPort = nJVNetPorts::kTCPServerPort);
    ~cClientConnectionThreadWorker() override;

    // Any thread.
    bool IsSocketConnected() const;
    // Blocks until the attempt has finished: connected, failed, unresolved or aborted.
    void WaitForSocketAttemptingConnection();
    int GetSocketErrorValue() const;
    bool DidHostNameResolve() const;

public slots:
    void InitOnThread() override;
    void TCPSocketConnected();
    void TCPSocketError(QAbstractSocket::SocketError error);
    void RemoteUDPPortReceived(UWORD port);
    // Connection thread; other threads post it (cClientConnectionThreadController does).
    void AbortPendingConnectionAttempt();
    void ConnectTimedOut();

private:
    bool ResolveHostName(QHostAddress& address) const;
    void FinishAttempt();

    const UWORD mServerPort;
    QTcpSocket* mSocket;

    // The attempt lock guards the attempt's outcome; the condition wakes the opener.
    mutable std::mutex mAttemptLock;
    std::condition_variable mAttemptCondition;
    bool mFinishedAttempting;
    int mSocketErrorValue;
    bool mHostNameResolved;

    mutable std::mutex mConnectedMutex;
    bool mConnected;
};
