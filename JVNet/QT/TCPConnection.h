#pragma once

// The JVNet framing over one TCP socket to another unit: the greeting that
// trades UDP ports, message frames both ways and the orderly "BYE". Lives on the
// connection thread, where its worker creates, drives and deletes it; the socket
// belongs to the worker and outlives it. Other threads only queue frames, under
// the worker's TCP mutex, through SendMessage. A peer that stops reading until
// the transmit queue is full is closed as a lost one.
#include "JVNet/QT/ConnectionBaseQt.h"

#include <QSocketNotifier>
#include <QTcpSocket>

#include <atomic>
#include <memory>

// The ports the transport uses unless told otherwise.
namespace nJVNetPorts
{
constexpr UWORD kTCPServerPort = 51321;
// An accepted connection binds its UDP companion on this port plus its connection ID.
constexpr UWORD kUDPBasePort = 51324;
} // namespace nJVNetPorts

class cTCPConnection : public cConnectionBaseQt
{
    Q_OBJECT
public:
    // How long an orderly end waits for its queued frames and "BYE" to be written.
    static constexpr int kByeWriteTimeOutMilliseconds = 30000;
    // Frames stay in the transmit queue while the socket already holds this much
    // unwritten; they follow as the socket writes.
    static constexpr qint64 kSocketWriteHighWater = 1 << 20;

    cTCPConnection(QTcpSocket& socket, UWORD connectionId);
    ~cTCPConnection() override;

    // Any thread. The transmit-queue bound of the connections created from now
    // on, kDefaultTransmitQueueBound unless a test makes it small.
    static void SetTransmitQueueBoundOfNewConnections(ULONG bytes);
    static ULONG GetTransmitQueueBoundOfNewConnections();

    // Connection thread. The greeting payloads, queued like any frame.
    void SendHello(UWORD udpPort);
    void SendHelloAck(UWORD udpPort);

    // Connection thread; the first call only. Immediate resets the socket at
    // once; orderly queues "BYE" behind the frames already queued and waits up to
    // kByeWriteTimeOutMilliseconds for them all to be written, unless the queue
    // has overflowed: a peer that stopped reading would never take them, and is
    // reset at once, as is one that has not taken them in that time. Either way
    // nothing is queued afterwards, and TCPConnectionDisconnected is emitted.
    void TCPDisconnect(bool immediate);

    // Connection thread. A socket error that is not temporary: nothing more is written.
    void SetSocketError();
    bool HasSocketError() const { return mSocketError; }

    // Any thread. Dropped once "BYE" has been sent.
    void SendMessage(const cJVNetMessage& message) override;
    void SendMessage(const UBYTE* data, UWORD length) override;

    void JVNetMessageReceived(cJVNetMessage& message) override;
    void UtilMessageReceived(UBYTE* data, UWORD length) override;
    void CheckDisconnectMessage(UBYTE* data, UWORD length) override;

signals:
    void TCPConnectionDisconnected();
    void HelloReceived(UWORD udpPort);
    void HelloAckReceived(UWORD udpPort);

public slots:
    void Transmit() override;
    void Receive();

private slots:
    // The socket has written some bytes: frames left in the queue by a drain that
    // stopped must go on without waiting for a new frame's Send.
    void SocketBytesWritten(qint64 bytes);
    // The kernel can take more after it was full: the frames kept back go on.
    void KernelHasRoom();

protected:
    // Has the connection table close this connection as lost, from the main
    // thread's queue: the sender that found the queue full may hold the locks
    // that teardown takes, and teardown waits for this connection's thread.
    void TransmitQueueFull() override;

private:
    void SendGreeting(UBYTE kind, UWORD udpPort);
    // Ends the connection at once. A plain close would leave what the peer has
    // not read queued in the kernel with the end behind it, so a peer that
    // stopped reading would stay connected for minutes; it is reset instead.
    void ResetSocket();
    // True once every queued frame and "BYE" have gone to the socket within the time-out.
    bool WriteQueuedFramesAndBye();
    bool HasQueuedFrames();
    // Under the queue lock: takes the next frames for one write into mTakenFrames (as many as
    // fit a block, at least one) and gives how many. Then, without it, writes them: true when
    // all went.
    int TakeFramesForOneWrite();
    bool WriteTakenFrames(int count, bool& writeFailed);
    // Straight to the kernel from the frames' buffers when the socket may be
    // bypassed: connected, open for writing, holding nothing unwritten.
    bool CanSendStraight() const;
    // Bytes the kernel took of the taken frames, 0 when it is full, -1 on an error.
    qint64 SendStraight(int count);
    bool SendTakenFramesStraight(int count, bool& writeFailed);
    bool WriteTakenFramesToSocket(int count, bool& writeFailed);
    // The frames the kernel did not take go back to the front of the queue, the first from
    // where the kernel stopped, and wait until it has room: copying them into the socket's
    // own buffer would cost an allocation for each write the socket makes.
    void KeepBackUntilKernelHasRoom(int done, ULONG sentOfFirst, int count);
    void StopWaitingForKernelRoom();
    // For the orderly end: true once the kernel or the socket can take more within the time.
    bool WaitForRoomToWrite(int milliseconds);
    // Bytes read from the kernel into mReceiveChunk past the socket, when it is connected and
    // holds none of its own; 0 when there are none now, at the end of the stream or on an error.
    qint64 ReceiveStraight();

    static constexpr int kFramesPerWrite = 64;
    static constexpr ULONG kWriteBlockLength = 1u << 16;

    QTcpSocket& mSocket;
    // Where Receive reads the socket into; made on first use.
    std::unique_ptr<UBYTE[]> mReceiveChunk;
    // Where Transmit gathers small frames into one write; made on first use.
    std::unique_ptr<UBYTE[]> mWriteBlock;
    // Armed while frames wait for room in a full kernel; made on first use, for the socket's
    // descriptor of that time.
    std::unique_ptr<QSocketNotifier> mKernelRoom;
    tTransmitItem mTakenFrames[kFramesPerWrite];
    std::atomic<bool> mByeSent;
    bool mByeReceived;
    bool mSocketError;
    // Guards against a drain inside a drain through a signal the socket emits.
    bool mTransmitting;
    // The error of a failed straight send, for its trace.
    int mSendError;
};
