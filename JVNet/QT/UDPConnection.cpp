/*
 * Carries frames over UDP to one remote address and port. SendMessage queues frames and Transmit
 * drains them into datagrams; ReadPendingDatagrams filters what arrives by sender and passes it to
 * ReadDatagram, whose frames come back through the received-message overrides. The remote port is
 * the gate in both directions: while it is 0, nothing is queued and what arrives is thrown away.
 * UDPDisconnect closes the gate for good through mStopped.
 */
#include "JVNet/QT/UDPConnection.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/UtilityPayload.h"

cUDPConnection::cUDPConnection(UWORD connectionId, const QHostAddress& remoteAddress, UWORD localPort)
    : cConnectionBaseQt(nullptr),
      mSocket(),
      mRemoteAddress(remoteAddress),
      mLocalPortNumber(0),
      mRemotePortNumber(0),
      mStopped(false)
{
    mConnectionId = connectionId;

    const QHostAddress everyAddress(QHostAddress::AnyIPv4);
    if (!mSocket.bind(everyAddress, localPort))
    {
        DEBUG_DIAGNOSTIC_TRACE("UDP Bind on %d Failed. Trying to use ephemeral port", localPort);
        // With localPort 51327 already taken, this second bind passes port 0 and the system picks
        // a free port.
        if (!mSocket.bind(everyAddress, 0))
        {
            DEBUG_ERR_TRACE("UDP Bind Failed.");
        }
    }
    // Reads back the real port, which differs from localPort after the fallback; without a bound
    // socket it stays 0.
    if (mSocket.state() == QAbstractSocket::BoundState)
    {
        mLocalPortNumber = mSocket.localPort();
    }
    connect(&mSocket, &QUdpSocket::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
}

cUDPConnection::~cUDPConnection()
{
    mStopped.store(true, std::memory_order_release);
    mDisconnected = true;
}

void cUDPConnection::SetRemotePortNumber(UWORD port, bool announce)
{
    // Stored before the announcement, so that the connection can already send when the watching
    // begins.
    mRemotePortNumber.store(port, std::memory_order_release);
    if (announce)
    {
        AnnounceUDPConnection();
    }
}

void cUDPConnection::SendMessage(const cJVNetMessage& message)
{
    // Frames refused here are not kept for later: one sent before the port is known is lost, not
    // delayed.
    if (mStopped.load(std::memory_order_acquire) || GetRemotePortNumber() == 0)
    {
        return;
    }
    AddMessageToTransmitQueue(message);
}

void cUDPConnection::SendMessage(const UBYTE* data, UWORD length)
{
    if (mStopped.load(std::memory_order_acquire) || GetRemotePortNumber() == 0)
    {
        return;
    }
    AddMessageToTransmitQueue(data, length);
}

// Drains the whole queue under its lock, one datagram for each item. Each item taken out is owned
// here, so its buffer is freed whether or not the write succeeded.
void cUDPConnection::Transmit()
{
    const UWORD remotePort = GetRemotePortNumber();
    LockTransmitQueue();
    tTransmitItem item;
    while (GetNextTransmitQueueItem(item))
    {
        const qint64 written = mSocket.writeDatagram(reinterpret_cast<const char*>(item.first),
                                                     static_cast<qint64>(item.second), mRemoteAddress, remotePort);
        // A short write counts as a failure too, since part of a frame is no use to the receiver.
        if (written < 0 || static_cast<ULONG>(written) < item.second)
        {
            const QAbstractSocket::SocketError error = mSocket.error();
            // Network and temporary errors are expected on a lossy path and pass without a trace.
            if (error != QAbstractSocket::NetworkError && error != QAbstractSocket::TemporaryError)
            {
                DEBUG_ERR_TRACE("Error writing datagram %ld %lu %d", static_cast<long>(written),
                                static_cast<unsigned long>(item.second), static_cast<int>(error));
            }
        }
        // A datagram that did not go is not tried again: datagram subscribers live with loss.
        delete[] item.first;
        // Counts items taken from the queue, including those whose write failed.
        ++mSentMessageCount;
    }
    UnlockTransmitQueue();
}

void cUDPConnection::ReadPendingDatagrams()
{
    // The stop flag is tested again before each datagram, so a stop made while one is handled ends
    // the loop.
    while (!mStopped.load(std::memory_order_acquire) && mSocket.hasPendingDatagrams())
    {
        const qint64 size = mSocket.pendingDatagramSize();
        // The pending size is -1 when none can be read, hence the clamp to 0.
        mDatagram.resize(size > 0 ? static_cast<int>(size) : 0);
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = mSocket.readDatagram(mDatagram.data(), mDatagram.size(), &sender, &senderPort);
        if (read < 0)
        {
            // Nothing more can be read now; readyRead comes again for what is left.
            return;
        }
        const UWORD remotePort = GetRemotePortNumber();
        // The datagram has already been read, so skipping it discards it. With remote port 51327,
        // one from the right address but port 40000 is dropped.
        if (remotePort == 0 || senderPort != remotePort || sender.toIPv4Address() != mRemoteAddress.toIPv4Address())
        {
            continue;
        }
        ReadDatagram(reinterpret_cast<UBYTE*>(mDatagram.data()), static_cast<ULONG>(read));
    }
}

void cUDPConnection::ReadDatagram(UBYTE* data, ULONG length)
{
    MessageReceived(data, length);
    if (mReceivingMessageType == kWaitingForStart)
    {
        return;
    }
    DEBUG_ERR_TRACE("Datagram of %lu bytes on connection %d ends inside a frame: the partial frame is dropped",
                    static_cast<unsigned long>(length), mConnectionId);
    // Without this reset the next datagram's first bytes would be taken as the rest of the dropped
    // frame.
    mReceivingMessageType = kWaitingForStart;
    mFrameByteCount = 0;
}

void cUDPConnection::JVNetMessageReceived(cJVNetMessage& message)
{
    PostReceivedMessage(message);
}

void cUDPConnection::CheckDisconnectMessage(UBYTE* data, UWORD length)
{
    UtilMessageReceived(data, length);
}

void cUDPConnection::UtilMessageReceived(UBYTE* data, UWORD length)
{
    // Also protects the trace below, which reads the first byte.
    if (data == nullptr || length == 0)
    {
        return;
    }
    if (nUtilityPayload::IsHeartbeat(data, length))
    {
        HeartbeatReceived(data, length);
        return;
    }
    DEBUG_ERR_TRACE("Unknown Util Message Received Byte[0] %d", data[0]);
}

void cUDPConnection::UDPDisconnect(bool immediate)
{
    if (mStopped.load(std::memory_order_acquire))
    {
        return;
    }
    // Set before the socket closes, so senders on other threads stop queueing first; a repeated
    // call returns at the test above.
    mStopped.store(true, std::memory_order_release);
    mDisconnected = true;
    disconnect(&mSocket, &QUdpSocket::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    // A bound datagram socket counts as open whether or not Qt opened the device.
    if (mSocket.isOpen() || mSocket.state() != QAbstractSocket::UnconnectedState)
    {
        mSocket.close();
    }
}

void cUDPConnection::AnnounceUDPConnection()
{
    // Without a connection table there is nobody to tell, and the call does nothing.
    if (cNetworkConnection* table = cNetworkConnection::Instance())
    {
        table->RegisterConnectionWithLostComms(mConnectionId);
    }
}

void cUDPConnection::HeartbeatReceived(UBYTE* data, UWORD length)
{
    if (cNetworkConnection* table = cNetworkConnection::Instance())
    {
        table->UtilityMessageReceived(data, length, mConnectionId);
    }
}
