#pragma once

// The datagram companion of a TCP connection to another unit: one frame per
// datagram, for what may be lost without harm (datagram-linked parameters and
// the lost-comms heartbeats). Created, read, drained and deleted on the
// connection thread by the connection worker, which holds it under its UDP
// mutex; other threads only queue frames through SendMessage, under that mutex.
// Silent, both ways, until the peer's port is known from the TCP greeting.
#include "JVNet/QT/ConnectionBaseQt.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <atomic>

class cUDPConnection : public cConnectionBaseQt
{
    Q_OBJECT
public:
    // Binds localPort (0: any free port) on every local IPv4 address; when that
    // port is taken it falls back to a free one, and to none (local port 0) when
    // even that fails. The object is usable in every case.
    cUDPConnection(UWORD connectionId, const QHostAddress& remoteAddress, UWORD localPort);
    ~cUDPConnection() override;

    // The port actually bound, which the TCP greeting tells the peer; 0 when binding failed.
    UWORD GetLocalPortNumber() const { return mLocalPortNumber; }
    UWORD GetRemotePortNumber() const { return mRemotePortNumber.load(std::memory_order_acquire); }

    // Connection thread. From now on frames go to, and are taken only from, that
    // port of the remote address. With announce set the lost-comms pair starts
    // watching this connection ID.
    void SetRemotePortNumber(UWORD port, bool announce);

    // Any thread. Queued only while connected and once the remote port is known;
    // otherwise dropped without a word.
    void SendMessage(const cJVNetMessage& message) override;
    void SendMessage(const UBYTE* data, UWORD length) override;

    // Connection thread. One received datagram through the frame reader, on its own: a frame
    // begun in it ends in it, so a partial frame at its end is dropped with a trace and the
    // next datagram is read from its first byte.
    void ReadDatagram(UBYTE* data, ULONG length);

    void JVNetMessageReceived(cJVNetMessage& message) override;
    void UtilMessageReceived(UBYTE* data, UWORD length) override;
    // A datagram path has no farewell: every utility payload is an ordinary one.
    void CheckDisconnectMessage(UBYTE* data, UWORD length) override;

    // Stops the connection once; the flag is the TCP side's and changes nothing here.
    void UDPDisconnect(bool immediate);

public slots:
    void Transmit() override;
    void ReadPendingDatagrams();

protected:
    // What the lost-comms pair of the network connection table is told; a test
    // replaces them to watch the connection without a table.
    virtual void AnnounceUDPConnection();
    virtual void HeartbeatReceived(UBYTE* data, UWORD length);

private:
    QUdpSocket mSocket;
    QHostAddress mRemoteAddress;
    UWORD mLocalPortNumber;
    // Set on the connection thread, read by senders on others.
    std::atomic<UWORD> mRemotePortNumber;
    std::atomic<bool> mStopped;
    // Reused for every datagram read.
    QByteArray mDatagram;
};
