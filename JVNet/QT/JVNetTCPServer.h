#pragma once

// Accepts the JVNet connections of other units and hands each accepted socket
// to the network connection table. One per process, a child of the application
// object on the main thread, where connections arrive. Offline, the only peers
// are this machine's own, so it listens on the loopback address alone; online,
// on every IPv4 address. A port that is taken leaves it silently not listening.
#include "JVNet/QT/TCPConnection.h"

#include <QTcpServer>

class cJVNetTCPServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit cJVNetTCPServer(bool offline, QObject* parent = nullptr, UWORD port = nJVNetPorts::kTCPServerPort);

protected:
    void incomingConnection(qintptr socketDescriptor) override;
};
