#include "JVNet/QT/ClientConnectionThreadWorker.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/QT/UDPConnection.h"
#include "JVNet/QT/UnitFinderInterface.h"

#include <QTimer>

cClientConnectionThreadWorker::cClientConnectionThreadWorker(UWORD connectionId, const std::string& hostName,
                                                             UWORD serverPort)
    : cConnectionThreadWorkerBase(connectionId, hostName),
      mServerPort(serverPort),
      mSocket(nullptr),
      mFinishedAttempting(false),
      mSocketErrorValue(kNoSocketError),
      mHostNameResolved(false),
      mConnected(false)
{
}

cClientConnectionThreadWorker::~cClientConnectionThreadWorker()
{
    FinishAttempt();
    const bool lostComms = GetHasLostComms();
    DestroyTCPConnection(lostComms);
    DestroyUDPConnection(lostComms);
    if (IsSocketConnected())
    {
        DEBUG_DIAGNOSTIC_TRACE("%s", (GetHostDescription() + " Disconnected (JVNet)").c_str());
    }
}

bool cClientConnectionThreadWorker::IsSocketConnected() const
{
    std::lock_guard<std::mutex> guard(mConnectedMutex);
    return mConnected;
}

void cClientConnectionThreadWorker::WaitForSocketAttemptingConnection()
{
    std::unique_lock<std::mutex> lock(mAttemptLock);
    mAttemptCondition.wait(lock, [this] { return mFinishedAttempting; });
}

int cClientConnectionThreadWorker::GetSocketErrorValue() const
{
    std::lock_guard<std::mutex> guard(mAttemptLock);
    return mSocketErrorValue;
}

bool cClientConnectionThreadWorker::DidHostNameResolve() const
{
    std::lock_guard<std::mutex> guard(mAttemptLock);
    return mHostNameResolved;
}

void cClientConnectionThreadWorker::FinishAttempt()
{
    {
        std::lock_guard<std::mutex> guard(mAttemptLock);
        mFinishedAttempting = true;
    }
    mAttemptCondition.notify_all();
}

void cClientConnectionThreadWorker::InitOnThread()
{
    mSocket = new QTcpSocket(this);
    connect(mSocket, &QTcpSocket::connected, this, &cClientConnectionThreadWorker::TCPSocketConnected);
    connect(mSocket, &QAbstractSocket::errorOccurred, this, &cClientConnectionThreadWorker::TCPSocketError);

    QHostAddress address;
    const bool resolved = ResolveHostName(address);
    {
        std::lock_guard<std::mutex> guard(mAttemptLock);
        mHostNameResolved = resolved;
    }
    if (!resolved)
    {
        FinishAttempt();
        return;
    }
    mSocket->connectToHost(address, mServerPort, QIODevice::ReadWrite);
    QTimer::singleShot(kConnectTimeOutMilliseconds, this, &cClientConnectionThreadWorker::ConnectTimedOut);
}

void cClientConnectionThreadWorker::ConnectTimedOut()
{
    {
        std::lock_guard<std::mutex> guard(mAttemptLock);
        if (mFinishedAttempting)
        {
            return;
        }
        mSocketErrorValue = static_cast<int>(QAbstractSocket::SocketTimeoutError);
    }
    DEBUG_ERR_TRACE("Connection attempt to \"%s\" timed out after %d ms", GetHostName().c_str(),
                    kConnectTimeOutMilliseconds);
    // The attempt is over: nothing the socket says while it is aborted may change that.
    QObject::disconnect(mSocket, nullptr, this, nullptr);
    mSocket->abort();
    SetSocketErrorReported();
    FinishAttempt();
}

bool cClientConnectionThreadWorker::ResolveHostName(QHostAddress& address) const
{
    const QString hostName = QString::fromStdString(GetHostName());
    QHostAddress parsed;
    if (hostName.count(QLatin1Char('.')) == 3 && parsed.setAddress(hostName) &&
        parsed.protocol() == QAbstractSocket::IPv4Protocol)
    {
        address = parsed;
        return true;
    }
    // Anything else may be the name of a unit that discovery has found.
    const cUnitFinderInterface::cUse finder;
    QHostAddress found;
    if (!finder || !finder->FindUnitAddress(hostName, found))
    {
        return false;
    }
    bool isIPv4 = false;
    const quint32 ipv4 = found.toIPv4Address(&isIPv4);
    if (!isIPv4)
    {
        return false;
    }
    address = QHostAddress(ipv4);
    return true;
}

void cClientConnectionThreadWorker::TCPSocketConnected()
{
    if (WasSocketErrorReported())
    {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mConnectedMutex);
        mConnected = true;
    }
    DEBUG_DIAGNOSTIC_TRACE("%s", ("Connection made to " + GetHostDescription() + " (JVNet)").c_str());
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    cTCPConnection* const tcpConnection = new cTCPConnection(*mSocket, mConnectionId);
    InitTCPConnection(tcpConnection, mSocket->peerAddress());
    connect(tcpConnection, &cTCPConnection::HelloAckReceived, this,
            &cClientConnectionThreadWorker::RemoteUDPPortReceived, Qt::DirectConnection);

    cUDPConnection* const udpConnection = new cUDPConnection(mConnectionId, mSocket->peerAddress(), 0);
    InitUDPConnection(udpConnection);

    tcpConnection->SendHello(udpConnection->GetLocalPortNumber());
    FinishAttempt();
}

void cClientConnectionThreadWorker::RemoteUDPPortReceived(UWORD port)
{
    if (cUDPConnection* const udpConnection = GetUDPConnection())
    {
        udpConnection->SetRemotePortNumber(port, GetRegisterForLostComms());
    }
}

void cClientConnectionThreadWorker::TCPSocketError(QAbstractSocket::SocketError error)
{
    DEBUG_DIAGNOSTIC_TRACE("TCP Connection Failed: \"%s\" -- \"%s\"", mSocket->errorString().toLocal8Bit().constData(),
                           GetHostName().c_str());
    {
        std::lock_guard<std::mutex> guard(mAttemptLock);
        mSocketErrorValue = static_cast<int>(error);
    }
    SetSocketErrorReported();
    FinishAttempt();
    if (IsSocketConnected())
    {
        SetSocketError(error);
        emit CallDisconnectedSignal();
    }
}

void cClientConnectionThreadWorker::AbortPendingConnectionAttempt()
{
    {
        std::lock_guard<std::mutex> guard(mAttemptLock);
        if (mFinishedAttempting)
        {
            return;
        }
        mFinishedAttempting = true;
    }
    // Outside the lock: aborting may report through the socket's signals, which take it.
    if (mSocket != nullptr)
    {
        mSocket->abort();
    }
    mAttemptCondition.notify_all();
}
