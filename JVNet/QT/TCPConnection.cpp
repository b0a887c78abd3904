#include "JVNet/QT/TCPConnection.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/UtilityPayload.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <cerrno>

#include <cstring>

namespace
{
// Received bytes are fed to the frame reader in pieces of at most this size:
// enough for several of the largest frames a read, from a buffer kept for the
// connection's life.
constexpr qint64 kReceiveChunkLength = 1 << 16;

std::atomic<ULONG> gNewConnectionTransmitQueueBound{cConnectionBaseQt::kDefaultTransmitQueueBound};

// Main thread, holding no lock. Only the installed table, never a new one: the
// application may be past deleting it.
void CloseConnectionAsLost(UWORD connectionId)
{
    if (cNetworkConnection* table = dynamic_cast<cNetworkConnection*>(GetNetworkTransport()))
    {
        table->LostCommsForConnectionID(connectionId);
    }
}
} // namespace

cTCPConnection::cTCPConnection(QTcpSocket& socket, UWORD connectionId)
    : cConnectionBaseQt(nullptr),
      mSocket(socket),
      mByeSent(false),
      mByeReceived(false),
      mSocketError(false),
      mTransmitting(false),
      mSendError(0)
{
    mConnectionId = connectionId;
    SetTransmitQueueBound(gNewConnectionTransmitQueueBound.load());
    connect(&mSocket, &QTcpSocket::readyRead, this, &cTCPConnection::Receive);
    connect(&mSocket, &QTcpSocket::disconnected, this, &cTCPConnection::TCPConnectionDisconnected);
    connect(&mSocket, &QTcpSocket::bytesWritten, this, &cTCPConnection::SocketBytesWritten);
}

cTCPConnection::~cTCPConnection()
{
    // The socket lives on with the worker; it must not call into a deleted connection.
    disconnect(&mSocket, nullptr, this, nullptr);
}

void cTCPConnection::SetTransmitQueueBoundOfNewConnections(ULONG bytes)
{
    gNewConnectionTransmitQueueBound.store(bytes);
}

ULONG cTCPConnection::GetTransmitQueueBoundOfNewConnections()
{
    return gNewConnectionTransmitQueueBound.load();
}

void cTCPConnection::TransmitQueueFull()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
    {
        DEBUG_ERR_TRACE("No main thread to close connection %d on", mConnectionId);
        return;
    }
    const UWORD connectionId = mConnectionId;
    // Posts an event and runs nothing here, whatever locks this thread holds.
    QMetaObject::invokeMethod(
        application, [connectionId] { CloseConnectionAsLost(connectionId); }, Qt::QueuedConnection);
}

void cTCPConnection::SendHello(UWORD udpPort)
{
    SendGreeting(nUtilityPayload::kHello, udpPort);
}

void cTCPConnection::SendHelloAck(UWORD udpPort)
{
    SendGreeting(nUtilityPayload::kHelloAck, udpPort);
}

void cTCPConnection::SendGreeting(UBYTE kind, UWORD udpPort)
{
    UBYTE payload[nUtilityPayload::kGreetingLength];
    nUtilityPayload::WriteGreeting(nUtilityPayload::sGreeting{kind, nUtilityPayload::kProtocolVersion, udpPort},
                                   payload);
    SendMessage(payload, nUtilityPayload::kGreetingLength);
}

void cTCPConnection::SetSocketError()
{
    mSocketError = true;
}

void cTCPConnection::SendMessage(const cJVNetMessage& message)
{
    if (mByeSent.load(std::memory_order_acquire))
    {
        return;
    }
    AddMessageToTransmitQueue(message);
}

void cTCPConnection::SendMessage(const UBYTE* data, UWORD length)
{
    if (mByeSent.load(std::memory_order_acquire))
    {
        return;
    }
    AddMessageToTransmitQueue(data, length);
}

void cTCPConnection::Transmit()
{
    if (mTransmitting || mSocketError || !mSocket.isOpen())
    {
        return;
    }
    mTransmitting = true;
    bool writeFailed = false;

    // Frames go straight to the kernel while the socket holds nothing of its
    // own; once the kernel is full, they wait in the queue until the kernel has
    // room, or the socket's bytesWritten, brings the drain back. A
    // socket that must not be written straight (not connected, no descriptor,
    // not open for writing) buffers whatever it is given up to the high-water
    // mark. Frames are taken under the queue lock and written without it, so
    // that senders queue while the socket writes.
    for (;;)
    {
        const qint64 unwritten = mSocket.bytesToWrite();
        if (unwritten >= kSocketWriteHighWater || (unwritten > 0 && CanSendStraight()))
        {
            break;
        }
        LockTransmitQueue();
        const int count = TakeFramesForOneWrite();
        // Until it finds the queue empty, this drain takes what senders queue meanwhile.
        SetDrainRunning(count > 0);
        UnlockTransmitQueue();
        if (count == 0)
        {
            break;
        }
        if (!WriteTakenFrames(count, writeFailed))
        {
            break;
        }
    }
    // Frames left behind are resumed by the socket's bytesWritten; new ones emit Send again.
    LockTransmitQueue();
    SetDrainRunning(false);
    UnlockTransmitQueue();
    mTransmitting = false;

    if (writeFailed)
    {
        // A socket that refuses a write takes no later frame either: the
        // connection ends, as for a socket error, rather than keep a queue that never drains.
        DEBUG_ERR_TRACE("TCP write failed on connection %d: \"%s\"", mConnectionId,
                        mSendError != 0 ? strerror(mSendError) : mSocket.errorString().toLocal8Bit().constData());
        mSocketError = true;
        TCPDisconnect(true);
    }
}

int cTCPConnection::TakeFramesForOneWrite()
{
    int count = 0;
    ULONG bytes = 0;
    tTransmitItem item;
    while (count < kFramesPerWrite && GetNextTransmitQueueItem(item))
    {
        if (count > 0 && bytes + item.second > kWriteBlockLength)
        {
            PutBackTransmitQueueItem(item, 0);
            break;
        }
        mTakenFrames[count++] = item;
        bytes += item.second;
    }
    return count;
}

bool cTCPConnection::CanSendStraight() const
{
    return mSocket.state() == QAbstractSocket::ConnectedState && mSocket.isWritable() &&
           mSocket.socketDescriptor() >= 0;
}

qint64 cTCPConnection::SendStraight(int count)
{
    iovec pieces[kFramesPerWrite];
    for (int i = 0; i < count; ++i)
    {
        pieces[i].iov_base = mTakenFrames[i].first;
        pieces[i].iov_len = mTakenFrames[i].second;
    }
    msghdr header = {};
    header.msg_iov = pieces;
    header.msg_iovlen = size_t(count);
    for (;;)
    {
        // Never a SIGPIPE for a peer that has gone: the error says so.
        const ssize_t sent =
            sendmsg(int(mSocket.socketDescriptor()), &header, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
        {
            return qint64(sent);
        }
        if (errno == EINTR)
        {
            continue;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

bool cTCPConnection::WriteTakenFrames(int count, bool& writeFailed)
{
    if (CanSendStraight())
    {
        return SendTakenFramesStraight(count, writeFailed);
    }
    return WriteTakenFramesToSocket(count, writeFailed);
}

bool cTCPConnection::SendTakenFramesStraight(int count, bool& writeFailed)
{
    // Gathered from the frames' own buffers in one call: nothing is copied.
    const qint64 sent = SendStraight(count);
    if (sent < 0)
    {
        mSendError = errno;
        for (int i = 0; i < count; ++i)
        {
            delete[] mTakenFrames[i].first;
        }
        writeFailed = true;
        return false;
    }
    ULONG left = ULONG(sent);
    int done = 0;
    while (done < count && left >= mTakenFrames[done].second)
    {
        left -= mTakenFrames[done].second;
        RecycleTransmitFrame(mTakenFrames[done]);
        ++mSentMessageCount;
        ++done;
    }
    if (done == count)
    {
        return true;
    }
    KeepBackUntilKernelHasRoom(done, left, count);
    return false;
}

void cTCPConnection::KeepBackUntilKernelHasRoom(int done, ULONG sentOfFirst, int count)
{
    LockTransmitQueue();
    for (int i = count - 1; i >= done; --i)
    {
        PutBackTransmitQueueItem(mTakenFrames[i], i == done ? sentOfFirst : 0);
    }
    UnlockTransmitQueue();
    const qintptr descriptor = mSocket.socketDescriptor();
    if (!mKernelRoom || mKernelRoom->socket() != descriptor)
    {
        mKernelRoom.reset(new QSocketNotifier(descriptor, QSocketNotifier::Write));
        connect(mKernelRoom.get(), &QSocketNotifier::activated, this, &cTCPConnection::KernelHasRoom);
    }
    mKernelRoom->setEnabled(true);
}

void cTCPConnection::StopWaitingForKernelRoom()
{
    if (mKernelRoom)
    {
        mKernelRoom->setEnabled(false);
    }
}

void cTCPConnection::KernelHasRoom()
{
    // Off before the drain: a socket closed meanwhile must not wake it again and again.
    StopWaitingForKernelRoom();
    Transmit();
}

bool cTCPConnection::WriteTakenFramesToSocket(int count, bool& writeFailed)
{
    // Frames that fit go to the socket together, as one block: the socket writes
    // its buffer to the kernel a block at a time, so a few large blocks cost
    // far fewer writes than many frames.
    const char* data = reinterpret_cast<const char*>(mTakenFrames[0].first);
    ULONG length = mTakenFrames[0].second;
    if (count > 1)
    {
        if (!mWriteBlock)
        {
            mWriteBlock.reset(new UBYTE[kWriteBlockLength]);
        }
        length = 0;
        for (int i = 0; i < count; ++i)
        {
            memcpy(mWriteBlock.get() + length, mTakenFrames[i].first, mTakenFrames[i].second);
            length += mTakenFrames[i].second;
        }
        data = reinterpret_cast<const char*>(mWriteBlock.get());
    }
    const qint64 written = mSocket.write(data, static_cast<qint64>(length));
    ULONG left = written > 0 ? static_cast<ULONG>(written) : 0;
    int done = 0;
    while (done < count && left >= mTakenFrames[done].second)
    {
        left -= mTakenFrames[done].second;
        // The socket has copied it: the buffer serves a later frame.
        RecycleTransmitFrame(mTakenFrames[done]);
        ++mSentMessageCount;
        ++done;
    }
    if (written < 0)
    {
        for (int i = done; i < count; ++i)
        {
            delete[] mTakenFrames[i].first;
        }
        writeFailed = true;
        return false;
    }
    if (done == count)
    {
        return true;
    }
    // The rest goes first when the socket can take more, ahead of the frames after it.
    LockTransmitQueue();
    for (int i = count - 1; i >= done; --i)
    {
        PutBackTransmitQueueItem(mTakenFrames[i], i == done ? left : 0);
    }
    UnlockTransmitQueue();
    return false;
}

void cTCPConnection::ResetSocket()
{
    mKernelRoom.reset();
    const qintptr descriptor = mSocket.socketDescriptor();
    if (descriptor >= 0)
    {
        // No lingering: the unread bytes are dropped and the peer is reset.
        const linger reset = {1, 0};
        setsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    }
    mSocket.abort();
}

void cTCPConnection::SocketBytesWritten(qint64)
{
    Transmit();
}

bool cTCPConnection::WaitForRoomToWrite(int milliseconds)
{
    if (mSocket.bytesToWrite() > 0)
    {
        return mSocket.waitForBytesWritten(milliseconds);
    }
    // Frames kept back for a full kernel: the socket has nothing of its own to wait on.
    pollfd room = {int(mSocket.socketDescriptor()), POLLOUT, 0};
    for (;;)
    {
        const int ready = poll(&room, 1, milliseconds);
        if (ready >= 0 || errno != EINTR)
        {
            return ready > 0 && (room.revents & POLLOUT) != 0;
        }
    }
}

bool cTCPConnection::HasQueuedFrames()
{
    LockTransmitQueue();
    tTransmitItem item;
    const bool queued = GetNextTransmitQueueItem(item);
    if (queued)
    {
        PutBackTransmitQueueItem(item, 0);
    }
    UnlockTransmitQueue();
    return queued;
}

void cTCPConnection::Receive()
{
    if (!mReceiveChunk)
    {
        mReceiveChunk.reset(new UBYTE[kReceiveChunkLength]);
    }
    // What the socket has read is taken first; then, while the peer keeps sending, the kernel's
    // bytes come straight here without the socket's copy. The kernel's end of stream or error is
    // left for the socket to find on its next read.
    bool socketEmpty = false;
    while (!mByeReceived)
    {
        qint64 count = 0;
        if (!socketEmpty)
        {
            count = mSocket.read(reinterpret_cast<char*>(mReceiveChunk.get()), kReceiveChunkLength);
            socketEmpty = count <= 0;
        }
        if (socketEmpty)
        {
            count = ReceiveStraight();
        }
        if (count <= 0)
        {
            return;
        }
        MessageReceived(mReceiveChunk.get(), static_cast<ULONG>(count));
    }
}

qint64 cTCPConnection::ReceiveStraight()
{
    if (mSocket.state() != QAbstractSocket::ConnectedState || mSocket.bytesAvailable() > 0 ||
        mSocket.socketDescriptor() < 0)
    {
        return 0;
    }
    for (;;)
    {
        const ssize_t count = recv(int(mSocket.socketDescriptor()), mReceiveChunk.get(), size_t(kReceiveChunkLength),
                                   MSG_DONTWAIT);
        if (count >= 0 || errno != EINTR)
        {
            return count > 0 ? qint64(count) : 0;
        }
    }
}

void cTCPConnection::JVNetMessageReceived(cJVNetMessage& message)
{
    PostReceivedMessage(message);
}

void cTCPConnection::CheckDisconnectMessage(UBYTE* data, UWORD length)
{
    if (nUtilityPayload::IsBye(data, length))
    {
        mByeReceived = true;
        if (!mByeSent.load(std::memory_order_acquire))
        {
            TCPDisconnect(false);
        }
        return;
    }
    UtilMessageReceived(data, length);
}

void cTCPConnection::UtilMessageReceived(UBYTE* data, UWORD length)
{
    // A greeting read while the connection ends (the socket is read while "BYE"
    // is written) would set up what the teardown is removing.
    if (mDisconnecting)
    {
        return;
    }
    nUtilityPayload::sGreeting greeting;
    // Too short for a kind, a version and a port: nothing to act on.
    if (!nUtilityPayload::ReadGreeting(data, length, greeting))
    {
        return;
    }
    if (greeting.mKind == nUtilityPayload::kHello)
    {
        if (greeting.mVersion != nUtilityPayload::kProtocolVersion)
        {
            DEBUG_DIAGNOSTIC_TRACE("Connection attmepted from unit using protocol version %d, no UDP connection "
                                   "established",
                                   greeting.mVersion);
            return;
        }
        emit HelloReceived(greeting.mUdpPort);
    }
    else if (greeting.mKind == nUtilityPayload::kHelloAck)
    {
        if (greeting.mVersion != nUtilityPayload::kProtocolVersion)
        {
            DEBUG_ERR_TRACE("CONNECTION HELLO received with version: %d should be %d", greeting.mVersion,
                            nUtilityPayload::kProtocolVersion);
            return;
        }
        emit HelloAckReceived(greeting.mUdpPort);
    }
}

void cTCPConnection::TCPDisconnect(bool immediate)
{
    if (mDisconnecting)
    {
        return;
    }
    mDisconnecting = true;
    // A peer that stopped reading takes neither the queued frames nor "BYE".
    immediate = immediate || HasTransmitQueueOverflowed();
    mImmediate = immediate;
    // Before "BYE" is queued, so that nothing is queued behind it.
    mByeSent.store(true, std::memory_order_release);

    if (immediate)
    {
        ResetSocket();
    }
    else if (mSocket.state() == QAbstractSocket::ConnectedState && !WriteQueuedFramesAndBye())
    {
        // Not taken in time: the peer is not reading.
        ResetSocket();
    }

    mDisconnected = true;
    emit TCPConnectionDisconnected();
}

bool cTCPConnection::WriteQueuedFramesAndBye()
{
    // Through the queue, so that the peer reads every frame queued so far before it.
    AddMessageToTransmitQueue(nUtilityPayload::kBye, nUtilityPayload::kByeLength);
    Transmit();
    const QDeadlineTimer deadline(kByeWriteTimeOutMilliseconds);
    while (!mSocketError && mSocket.state() == QAbstractSocket::ConnectedState &&
           (HasQueuedFrames() || mSocket.bytesToWrite() > 0))
    {
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0 || !WaitForRoomToWrite(static_cast<int>(remaining)))
        {
            break;
        }
        Transmit();
    }
    return !HasQueuedFrames() && mSocket.bytesToWrite() == 0;
}
