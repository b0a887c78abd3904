#include "JVNet/QT/ServerConnectionThreadWorker.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/QT/UDPConnection.h"

#include <unistd.h>

cServerConnectionThreadWorker::cServerConnectionThreadWorker(UWORD connectionId, qintptr socketDescriptor,
                                                             UWORD udpBasePort)
    : cConnectionThreadWorkerBase(connectionId, "ServerSide"),
      mSocketDescriptor(socketDescriptor),
      mUdpBasePort(udpBasePort),
      mSocket(nullptr)
{
}

cServerConnectionThreadWorker::~cServerConnectionThreadWorker()
{
    const bool lostComms = GetHasLostComms();
    DestroyTCPConnection(lostComms);
    DestroyUDPConnection(lostComms);
    DEBUG_DIAGNOSTIC_TRACE("%s", (GetHostDescription() + " Disconnected (JVNet)").c_str());
}

std::string cServerConnectionThreadWorker::GetHostDescription() const
{
    std::lock_guard<std::mutex> guard(mPeerDescriptionMutex);
    return mPeerDescription + " - Server Side";
}

void cServerConnectionThreadWorker::InitOnThread()
{
    mSocket = new QTcpSocket(this);
    if (!mSocket->setSocketDescriptor(mSocketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite))
    {
        SetSocketErrorReported();
        SetSocketError(mSocket->error());
        // A descriptor that was not adopted is still this side's to close.
        ::close(static_cast<int>(mSocketDescriptor));
        emit CallDisconnectedSignal();
        return;
    }
    connect(mSocket, &QAbstractSocket::errorOccurred, this, &cServerConnectionThreadWorker::TCPSocketError);

    const std::string peer = mSocket->peerAddress().toString().toStdString();
    SetHostName(peer);
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    {
        std::lock_guard<std::mutex> guard(mPeerDescriptionMutex);
        mPeerDescription = peer;
    }
    DEBUG_DIAGNOSTIC_TRACE("%s", ("Connection made from " + GetHostDescription() + " (JVNet)").c_str());

    cTCPConnection* const tcpConnection = new cTCPConnection(*mSocket, mConnectionId);
    InitTCPConnection(tcpConnection, mSocket->peerAddress());
    connect(tcpConnection, &cTCPConnection::HelloReceived, this,
            &cServerConnectionThreadWorker::RemoteUDPPortReceived, Qt::DirectConnection);
}

void cServerConnectionThreadWorker::RemoteUDPPortReceived(UWORD port)
{
    if (GetUDPConnection() != nullptr)
    {
        // The companion already exists and the peer knows its port: a second
        // greeting must not replace what is in use.
        DEBUG_ERR_TRACE("HELLO received again on connection %d, ignored", mConnectionId);
        return;
    }
    // In 16 bits, as the peer computes it.
    const UWORD localPort = static_cast<UWORD>(mUdpBasePort + mConnectionId);
    cUDPConnection* const udpConnection = new cUDPConnection(mConnectionId, mSocket->peerAddress(), localPort);
    InitUDPConnection(udpConnection);
    udpConnection->SetRemotePortNumber(port, GetRegisterForLostComms());
    if (cTCPConnection* const tcpConnection = GetTCPConnection())
    {
        tcpConnection->SendHelloAck(udpConnection->GetLocalPortNumber());
    }
}

void cServerConnectionThreadWorker::TCPSocketError(QAbstractSocket::SocketError error)
{
    // A temporary error passes; any other stops writing, and the socket's own
    // disconnected signal reports the end.
    if (error == QAbstractSocket::TemporaryError)
    {
        return;
    }
    if (cTCPConnection* const tcpConnection = GetTCPConnection())
    {
        tcpConnection->SetSocketError();
    }
}
