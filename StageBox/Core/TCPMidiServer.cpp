/*
 * Accepts TCP clients into a fixed set of slots and refuses those that find no slot free. Qt calls
 * incomingConnection for each new client; it first clears out finished connections, then either
 * builds a connection object in the lowest free slot or closes the socket. Finished objects stay
 * in their slots until that next search.
 */
#include "StageBox/Core/TCPMidiServer.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/SocketMIDISendReceiver.h"

#include <QTcpSocket>

#include <unistd.h>

cTCPMidiServer::cTCPMidiServer(QObject* parent, const QHostAddress& address) : QTcpServer(parent)
{
    if (!listen(address, kPort))
    {
        DEBUG_ERR_TRACE("TCP MIDI cannot listen on %s port %d: %s", address.toString().toUtf8().constData(), kPort,
                        errorString().toUtf8().constData());
    }
}

// Listening ends first, so no client can arrive while the slots are emptied.
cTCPMidiServer::~cTCPMidiServer()
{
    close();
    for (std::unique_ptr<cSocketMIDISendReceiver>& connection : mConnections)
    {
        connection.reset();
    }
}

// More than a query: it deletes finished connections in all slots before it searches, so pointers
// from GetConnection may dangle afterwards. With slots 0 and 2 finished, both are freed and 0 is
// returned.
UBYTE cTCPMidiServer::GetNextSpareConnection()
{
    for (std::unique_ptr<cSocketMIDISendReceiver>& connection : mConnections)
    {
        if (connection && connection->GetFinished())
        {
            connection.reset();
        }
    }
    for (UBYTE slot = 0; slot < kNumberOfConnections; ++slot)
    {
        if (!mConnections[slot])
        {
            return slot;
        }
    }
    return kNumberOfConnections;
}

cSocketMIDISendReceiver* cTCPMidiServer::GetConnection(UBYTE slot) const
{
    return slot < kNumberOfConnections ? mConnections[slot].get() : nullptr;
}

void cTCPMidiServer::incomingConnection(qintptr descriptor)
{
    const UBYTE slot = GetNextSpareConnection();
    if (slot < kNumberOfConnections)
    {
        mConnections[slot] = std::make_unique<cSocketMIDISendReceiver>(descriptor, slot);
        return;
    }
    // Left open, it would wait for ever and hold its descriptor.
    QTcpSocket refused;
    // Once the socket object has adopted the descriptor, abort closes it without waiting for
    // pending data. If adoption fails, the descriptor is still ours and is closed directly.
    if (refused.setSocketDescriptor(descriptor))
    {
        DEBUG_DIAGNOSTIC_TRACE("TCP MIDI connection from %s refused: all %d connections are in use",
                               refused.peerAddress().toString().toUtf8().constData(), kNumberOfConnections);
        refused.abort();
        return;
    }
    ::close(int(descriptor));
}
