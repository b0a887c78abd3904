#pragma once

// One client of the TCP MIDI service: its socket, and a plain MIDI manager
// "TCP MIDI Manager %02d" that reads the socket's bytes on its ticks and is
// linked both ways to the engine's "MIDI Manager", so the client's MIDI
// reaches the engine (and, relayed there, the other clients and the surface)
// and the engine's MIDI reaches the client. The stream is MIDI bytes only.
// Created, driven and deleted on the TCP MIDI server's thread, which owns it;
// the syscall thread reaches it only through GetData and SendData. Locks: the
// receive mutex guards the received bytes, the send mutex the bytes to send;
// neither is held while the other is taken, nor while a signal is emitted. The
// manager is created and deleted under the message-poll lock.
#include "Common/MIDI/MIDISendReceiver.h"
#include "JVNet/Core/Types.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QTcpSocket;
class cMIDIManager;

class cSocketMIDISendReceiver : public QObject, public cAbstractMIDISendReceiver
{
    Q_OBJECT
public:
    static constexpr const char* kManagerNameFormat = "TCP MIDI Manager %02d";
    static constexpr const char* kEngineManagerName = "MIDI Manager";
    static constexpr UWORD kManagerParameters = 3;
    // A client is held at this many received bytes not yet taken by its manager: the socket is
    // then read no further until they are, so a fast client is slowed by TCP, not buffered.
    static constexpr int kMaximumReceived = 64 * 1024;
    // A client that leaves this much of what it is sent unread is disconnected: nothing waits
    // for its socket, and nothing grows without bound for it.
    static constexpr qint64 kMaximumUnsent = 64 * 1024;

    // Takes over the accepted socket descriptor. Server thread.
    cSocketMIDISendReceiver(qintptr descriptor, UBYTE connection);
    // Deletes the manager (under the message-poll lock), then the socket. Server thread.
    ~cSocketMIDISendReceiver() override;

    // Syscall thread, from the manager's tick and its sends.
    UWORD GetData(UBYTE* destination) override;
    void SendData(const UBYTE* data, UWORD length) override;

    // True once the connection has ended. Server thread.
    bool GetFinished();
    // Ends the connection: the manager is disabled and the slot may be taken again. Server thread.
    void Disconnect();

    // Received bytes the manager has not taken yet. Any thread.
    int GetBytesWaiting();
    // The accepted socket's descriptor, -1 when it could not be used.
    qintptr GetSocketDescriptor() const;

    UBYTE GetConnection() const { return mConnection; }
    cMIDIManager* GetManager() const { return mManager.get(); }

signals:
    void MIDIDataToSend();
    void ReadingResumed();

private slots:
    void TCPReadReady();
    void TCPSendReady();
    void SocketStateChanged(QAbstractSocket::SocketState state);

private:
    void CreateMIDIManager();
    QString PeerText() const;

    QTcpSocket* mSocket;
    UBYTE mConnection;
    std::atomic<bool> mFinished{false};
    std::unique_ptr<cMIDIManager> mManager;

    QMutex mReceiveLock;
    QByteArray mReceived;
    bool mDataWaiting = false;
    // Reading stopped at kMaximumReceived; the next GetData that makes room starts it again.
    bool mReadingHeld = false;

    QMutex mSendLock;
    QByteArray mToSend;
    // A send is posted and has not taken the bytes yet.
    bool mSendPosted = false;
    // A drop has been traced since the buffer was last taken.
    bool mDropTraced = false;
};
