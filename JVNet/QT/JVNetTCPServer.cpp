#include "JVNet/QT/JVNetTCPServer.h"

#include "JVNet/QT/NetworkConnection.h"

#include <unistd.h>

cJVNetTCPServer::cJVNetTCPServer(bool offline, QObject* parent, UWORD port)
    : QTcpServer(parent)
{
    listen(offline ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::AnyIPv4), port);
}

void cJVNetTCPServer::incomingConnection(qintptr socketDescriptor)
{
    if (cNetworkConnection* const table = cNetworkConnection::Instance())
    {
        table->IncomingRemoteConnection(socketDescriptor);
        return;
    }
    // No table to take it (the process is shutting down): the peer is refused.
    ::close(static_cast<int>(socketDescriptor));
}
