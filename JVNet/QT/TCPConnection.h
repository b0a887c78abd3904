#pragma once

// The JVNet framing over one TCP socket to another unit: the greeting that
// trades UDP ports, message frames both ways and the orderly "BYE". Lives on the
// connection thread, where its worker creates, drives and deletes it; the socket
// belongs to the worker and outlives it. Other threads only queue frames, under
// the worker's TCP mutex, through SendMessage.
#include "JVNet/QT/ConnectionBaseQt.h"

#include <QTcpSocket>

#include <atomic>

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

    // Connection thread. The greeting payloads, queued like any frame.
    void SendHello(UWORD udpPort);
    void SendHelloAck(UWORD udpPort);

    // Connection thread; the first call only. Immediate closes the socket at
    // once; orderly queues "BYE" behind the frames already queued and waits up to
    // kByeWriteTimeOutMilliseconds for them all to be written. Either way nothing
    // is queued afterwards, and TCPConnectionDisconnected is emitted.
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

private:
    void SendGreeting(UBYTE kind, UWORD udpPort);
    bool HasQueuedFrames();

    QTcpSocket& mSocket;
    std::atomic<bool> mByeSent;
    bool mByeReceived;
    bool mSocketError;
    // Guards against a drain inside a drain through a signal the socket emits.
    bool mTransmitting;
};
