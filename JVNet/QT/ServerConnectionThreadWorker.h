#pragma once

// The accepting end of a JVNet connection: adopts the socket that the TCP
// server accepted, waits for the peer's greeting, then opens its UDP companion
// on the base port plus its connection ID and answers with that port. Runs on
// its connection thread; known to the rest of the process by the peer's address.
#include "JVNet/QT/ConnectionThreadWorkerBase.h"
#include "JVNet/QT/TCPConnection.h"

#include <QTcpSocket>

#include <mutex>
#include <string>

class cServerConnectionThreadWorker : public cConnectionThreadWorkerBase
{
    Q_OBJECT
public:
    cServerConnectionThreadWorker(UWORD connectionId, qintptr socketDescriptor,
                                  UWORD udpBasePort = nJVNetPorts::kUDPBasePort);
    ~cServerConnectionThreadWorker() override;

    // The peer's address followed by " - Server Side".
    std::string GetHostDescription() const override;

public slots:
    void InitOnThread() override;
    void RemoteUDPPortReceived(UWORD port);
    void TCPSocketError(QAbstractSocket::SocketError error);

private:
    const qintptr mSocketDescriptor;
    const UWORD mUdpBasePort;

    mutable std::mutex mPeerDescriptionMutex;
    std::string mPeerDescription;

    QTcpSocket* mSocket;
};
