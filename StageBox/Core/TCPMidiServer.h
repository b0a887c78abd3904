#pragma once

// The TCP MIDI service: a TCP server on port 51325 that serves up to four
// clients at once, each as a cSocketMIDISendReceiver in a slot of its own. A
// finished client's slot is taken back when the next client connects; a
// client that finds every slot busy is closed at once. Created, driven and
// deleted on the TCP MIDI server thread, which owns it; no lock of its own.
#include "JVNet/Core/Types.h"

#include <QHostAddress>
#include <QTcpServer>

#include <array>
#include <memory>

class cSocketMIDISendReceiver;

class cTCPMidiServer : public QTcpServer
{
    Q_OBJECT
public:
    static constexpr quint16 kPort = 51325;
    static constexpr UBYTE kNumberOfConnections = 4;

    // Listens on the address (this machine's loopback unless the owner asks for every IPv4
    // address); a failure to listen is traced and the server then accepts nothing.
    cTCPMidiServer(QObject* parent, const QHostAddress& address);
    // Deletes every connection there is.
    ~cTCPMidiServer() override;

    // The lowest free slot, after taking back finished ones; kNumberOfConnections when all are busy.
    UBYTE GetNextSpareConnection();
    cSocketMIDISendReceiver* GetConnection(UBYTE slot) const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::array<std::unique_ptr<cSocketMIDISendReceiver>, kNumberOfConnections> mConnections;
};
