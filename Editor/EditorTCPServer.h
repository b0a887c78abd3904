#pragma once

// The editor's JVNet TCP server. Offline it listens on the loopback address
// only (the engine and surface are in this process). Online it listens for
// the chosen console alone: a connection from any other address is refused
// with a trace, since the editor never serves other units. A child of the
// application object on the GUI thread, where connections arrive.
#include "JVNet/QT/JVNetTCPServer.h"

#include <QHostAddress>

#include <string>

class cEditorTCPServer : public cJVNetTCPServer
{
    Q_OBJECT
public:
    // consoleHostName is read at each incoming connection (it points at the launcher's buffer).
    cEditorTCPServer(bool offline, const char* consoleHostName, QObject* parent = nullptr,
                     UWORD port = nJVNetPorts::kTCPServerPort);

    // Whether a peer at that address may connect: offline only this machine, online only the console.
    bool IsPeerAccepted(const QHostAddress& peer) const;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    const bool mOffline;
    const char* mConsoleHostName;
};
