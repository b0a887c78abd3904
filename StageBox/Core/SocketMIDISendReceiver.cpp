#include "StageBox/Core/SocketMIDISendReceiver.h"

#include "Common/MIDI/MIDIManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>

#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

cSocketMIDISendReceiver::cSocketMIDISendReceiver(qintptr descriptor, UBYTE connection)
    : mSocket(new QTcpSocket(this)), mConnection(connection)
{
    if (!mSocket->setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite))
    {
        DEBUG_ERR_TRACE("TCP MIDI connection %d: the accepted socket cannot be used: %s", connection,
                        mSocket->errorString().toUtf8().constData());
        mFinished.store(true);
        return;
    }
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The socket itself holds no more than this object does.
    mSocket->setReadBufferSize(kMaximumReceived);
    DEBUG_DIAGNOSTIC_TRACE("Connection made from %s (Ext-Control)", PeerText().toUtf8().constData());

    connect(mSocket, &QTcpSocket::readyRead, this, &cSocketMIDISendReceiver::TCPReadReady, Qt::DirectConnection);
    connect(mSocket, &QAbstractSocket::stateChanged, this, &cSocketMIDISendReceiver::SocketStateChanged,
            Qt::DirectConnection);
    // Sends and resumed reads always run here, on the server thread.
    connect(this, &cSocketMIDISendReceiver::MIDIDataToSend, this, &cSocketMIDISendReceiver::TCPSendReady,
            Qt::QueuedConnection);
    connect(this, &cSocketMIDISendReceiver::ReadingResumed, this, &cSocketMIDISendReceiver::TCPReadReady,
            Qt::QueuedConnection);
    CreateMIDIManager();
}

cSocketMIDISendReceiver::~cSocketMIDISendReceiver()
{
    // Unregistering removes the manager's links; after this no tick reaches GetData.
    cSyscallMessagesPollLocker pollLock;
    mManager.reset();
}

void cSocketMIDISendReceiver::CreateMIDIManager()
{
    char name[32];
    snprintf(name, sizeof(name), kManagerNameFormat, mConnection);
    {
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cMIDIManager>(name, this, kManagerParameters);
    }
    cAudioDriver::QueueLinkCommand(kEngineManagerName, cMIDIManager::OFF_NODE_MIDI, name, cMIDIManager::OFF_NODE_MIDI,
                                   false, false, true);
    cAudioDriver::QueueLinkCommand(kEngineManagerName, cMIDIManager::OFF_NODE_MIDI_BASE_PARSER, name,
                                   cMIDIManager::OFF_NODE_MIDI_BASE_PARSER, false, false, true);
}

QString cSocketMIDISendReceiver::PeerText() const
{
    return mSocket->peerAddress().toString();
}

// ---------------------------------------------------------------- receiving

void cSocketMIDISendReceiver::TCPReadReady()
{
    if (mFinished.load())
    {
        return;
    }
    if (mSocket->bytesAvailable() < 0)
    {
        Disconnect();
        return;
    }
    qint64 room = 0;
    {
        QMutexLocker guard(&mReceiveLock);
        room = kMaximumReceived - mReceived.size();
    }
    // Only this thread adds bytes, so the room can only have grown meanwhile.
    const QByteArray bytes = room > 0 ? mSocket->read(room) : QByteArray();
    const bool more = mSocket->bytesAvailable() > 0;
    QMutexLocker guard(&mReceiveLock);
    mReceived.append(bytes);
    mDataWaiting = !mReceived.isEmpty();
    mReadingHeld = more;
}

UWORD cSocketMIDISendReceiver::GetData(UBYTE* destination)
{
    UWORD count = 0;
    bool resume = false;
    {
        QMutexLocker guard(&mReceiveLock);
        if (!mDataWaiting)
        {
            return 0;
        }
        count = UWORD(std::min<int>(kMaximumRead, mReceived.size()));
        memcpy(destination, mReceived.constData(), count);
        mReceived.remove(0, count);
        mDataWaiting = !mReceived.isEmpty();
        resume = mReadingHeld;
        mReadingHeld = false;
    }
    if (resume)
    {
        emit ReadingResumed();
    }
    return count;
}

int cSocketMIDISendReceiver::GetBytesWaiting()
{
    QMutexLocker guard(&mReceiveLock);
    return mReceived.size();
}

qintptr cSocketMIDISendReceiver::GetSocketDescriptor() const
{
    return mSocket->socketDescriptor();
}

// ---------------------------------------------------------------- sending

void cSocketMIDISendReceiver::SendData(const UBYTE* data, UWORD length)
{
    bool post = false;
    bool trace = false;
    {
        QMutexLocker guard(&mSendLock);
        if (mToSend.size() + qint64(length) > kMaximumUnsent)
        {
            // Once per full buffer: a client that has stopped reading would fill the log otherwise.
            trace = !mDropTraced;
            mDropTraced = true;
        }
        else
        {
            mToSend.append(reinterpret_cast<const char*>(data), length);
            // One send a batch: the one already posted takes whatever is appended before it runs.
            post = !mSendPosted;
            mSendPosted = true;
        }
    }
    if (trace)
    {
        DEBUG_ERR_TRACE("TCP MIDI connection %d: %d bytes dropped, %lld already wait to be sent", mConnection,
                        length, static_cast<long long>(kMaximumUnsent));
    }
    if (post)
    {
        emit MIDIDataToSend();
    }
}

void cSocketMIDISendReceiver::TCPSendReady()
{
    QByteArray bytes;
    {
        QMutexLocker guard(&mSendLock);
        bytes.swap(mToSend);
        mSendPosted = false;
        mDropTraced = false;
    }
    if (bytes.isEmpty() || mFinished.load())
    {
        return;
    }
    // The socket buffers what it cannot write yet; the server thread never waits on it.
    if (mSocket->write(bytes) < bytes.size())
    {
        Disconnect();
        return;
    }
    if (mSocket->bytesToWrite() > kMaximumUnsent)
    {
        DEBUG_ERR_TRACE("TCP MIDI client %s reads nothing of what it is sent: disconnected",
                        PeerText().toUtf8().constData());
        Disconnect();
    }
}

// ---------------------------------------------------------------- the end

void cSocketMIDISendReceiver::SocketStateChanged(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::UnconnectedState)
    {
        Disconnect();
    }
}

void cSocketMIDISendReceiver::Disconnect()
{
    const QString peer = PeerText();
    if (mFinished.exchange(true))
    {
        return;
    }
    if (mManager)
    {
        mManager->SetDisabled();
    }
    DEBUG_DIAGNOSTIC_TRACE("%s Disconnected (Ext-Control)", peer.toUtf8().constData());
    // A client whose connection ended here learns of it.
    mSocket->abort();
}

bool cSocketMIDISendReceiver::GetFinished()
{
    if (mFinished.load() || mSocket->state() != QAbstractSocket::ConnectedState)
    {
        return true;
    }
    // A client that has closed while its end-of-stream waits unread: a peek that never waits finds it, so a
    // client that reconnects at once gets its slot back.
    char byte = 0;
    const qintptr descriptor = mSocket->socketDescriptor();
    if (descriptor >= 0 && ::recv(int(descriptor), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
    {
        Disconnect();
        return true;
    }
    return false;
}
