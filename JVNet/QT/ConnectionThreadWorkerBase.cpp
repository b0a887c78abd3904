#include "JVNet/QT/ConnectionThreadWorkerBase.h"

#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/QT/TCPConnection.h"
#include "JVNet/QT/UDPConnection.h"

cConnectionThreadWorkerBase::cConnectionThreadWorkerBase(UWORD connectionId, const std::string& hostName)
    : cThreadWorker(),
      mConnectionId(connectionId),
      mHasLostComms(false),
      mDisconnectReported(false),
      mRegisterForLostComms(true),
      mHostName(hostName),
      mTCPConnection(nullptr),
      mRemoteAddress(),
      mUDPConnection(nullptr),
      mSocketErrorReported(false),
      mSocketError(QAbstractSocket::SocketError(-1))
{
    connect(this, &cConnectionThreadWorkerBase::CallDisconnectedSignal, this,
            &cConnectionThreadWorkerBase::CallDisconnectedSlot, Qt::QueuedConnection);
}

cConnectionThreadWorkerBase::~cConnectionThreadWorkerBase()
{
    // The derived workers tear down in their own destructors, while their sockets
    // still exist; this only catches a connection left behind.
    DestroyTCPConnection(true);
    DestroyUDPConnection(true);
}

std::string cConnectionThreadWorkerBase::GetHostName() const
{
    std::lock_guard<std::mutex> guard(mHostNameMutex);
    return mHostName;
}

std::string cConnectionThreadWorkerBase::GetHostDescription() const
{
    return GetHostName();
}

void cConnectionThreadWorkerBase::SetHostName(const std::string& hostName)
{
    std::lock_guard<std::mutex> guard(mHostNameMutex);
    mHostName = hostName;
}

QHostAddress cConnectionThreadWorkerBase::GetRemoteAddress() const
{
    std::lock_guard<std::mutex> guard(mTCPConnectionMutex);
    return mTCPConnection != nullptr ? mRemoteAddress : QHostAddress();
}

void cConnectionThreadWorkerBase::SendNetworkMessage(const cJVNetMessage& message)
{
    // Held while the frame is queued, so that the connection cannot be deleted under the sender.
    std::lock_guard<std::mutex> guard(mTCPConnectionMutex);
    if (mTCPConnection != nullptr)
    {
        mTCPConnection->SendMessage(message);
    }
}

ULONGLONG cConnectionThreadWorkerBase::GetTransmitRoom() const
{
    std::lock_guard<std::mutex> guard(mTCPConnectionMutex);
    if (mTCPConnection == nullptr || mTCPConnection->HasTransmitQueueOverflowed())
    {
        return cNetworkTransport::kConnectionClosed;
    }
    const ULONGLONG bound = mTCPConnection->GetTransmitQueueBound();
    const ULONGLONG charge = mTCPConnection->GetTransmitQueueCharge();
    return charge < bound ? bound - charge : 0;
}

void cConnectionThreadWorkerBase::SendNetworkDatagramMessage(const cJVNetMessage& message)
{
    std::lock_guard<std::mutex> guard(mUDPConnectionMutex);
    if (mUDPConnection != nullptr)
    {
        mUDPConnection->SendMessage(message);
    }
}

void cConnectionThreadWorkerBase::SendNetworkDatagramMessage(const UBYTE* data, UWORD length)
{
    std::lock_guard<std::mutex> guard(mUDPConnectionMutex);
    if (mUDPConnection != nullptr)
    {
        mUDPConnection->SendMessage(data, length);
    }
}

void cConnectionThreadWorkerBase::SetHasLostComms(bool lost)
{
    std::lock_guard<std::mutex> guard(mHasLostCommsMutex);
    mHasLostComms = lost;
}

bool cConnectionThreadWorkerBase::GetHasLostComms() const
{
    std::lock_guard<std::mutex> guard(mHasLostCommsMutex);
    return mHasLostComms;
}

void cConnectionThreadWorkerBase::DontRegisterForLostComms()
{
    std::lock_guard<std::mutex> guard(mRegisterForLostCommsMutex);
    mRegisterForLostComms = false;
}

bool cConnectionThreadWorkerBase::GetRegisterForLostComms() const
{
    std::lock_guard<std::mutex> guard(mRegisterForLostCommsMutex);
    return mRegisterForLostComms;
}

bool cConnectionThreadWorkerBase::WasSocketErrorReported() const
{
    std::lock_guard<std::mutex> guard(mSocketErrorReportedMutex);
    return mSocketErrorReported;
}

void cConnectionThreadWorkerBase::SetSocketErrorReported()
{
    std::lock_guard<std::mutex> guard(mSocketErrorReportedMutex);
    mSocketErrorReported = true;
}

QAbstractSocket::SocketError cConnectionThreadWorkerBase::GetSocketError() const
{
    std::lock_guard<std::mutex> guard(mSocketErrorMutex);
    return mSocketError;
}

void cConnectionThreadWorkerBase::SetSocketError(QAbstractSocket::SocketError error)
{
    std::lock_guard<std::mutex> guard(mSocketErrorMutex);
    mSocketError = error;
}

void cConnectionThreadWorkerBase::CallDisconnectedSlot()
{
    if (mDisconnectReported)
    {
        return;
    }
    mDisconnectReported = true;
    emit ConnectionThreadDisconnected(mConnectionId);
}

void cConnectionThreadWorkerBase::InitTCPConnection(cTCPConnection* connection, const QHostAddress& remoteAddress)
{
    std::lock_guard<std::mutex> guard(mTCPConnectionMutex);
    mTCPConnection = connection;
    mRemoteAddress = remoteAddress;
    // Queued: the end may be noticed deep inside the connection's own reading or writing.
    connect(connection, &cTCPConnection::TCPConnectionDisconnected, this,
            &cConnectionThreadWorkerBase::CallDisconnectedSlot, Qt::QueuedConnection);
}

void cConnectionThreadWorkerBase::DestroyTCPConnection(bool immediate)
{
    std::lock_guard<std::mutex> guard(mTCPConnectionMutex);
    if (mTCPConnection == nullptr)
    {
        return;
    }
    mTCPConnection->TCPDisconnect(immediate);
    delete mTCPConnection;
    mTCPConnection = nullptr;
    mRemoteAddress = QHostAddress();
}

void cConnectionThreadWorkerBase::InitUDPConnection(cUDPConnection* connection)
{
    std::lock_guard<std::mutex> guard(mUDPConnectionMutex);
    mUDPConnection = connection;
}

void cConnectionThreadWorkerBase::DestroyUDPConnection(bool immediate)
{
    std::lock_guard<std::mutex> guard(mUDPConnectionMutex);
    if (mUDPConnection == nullptr)
    {
        return;
    }
    mUDPConnection->UDPDisconnect(immediate);
    delete mUDPConnection;
    mUDPConnection = nullptr;
}
