#pragma once

// The handle to a JVNet connection that the TCP server accepted. Created by
// the network connection table on the main thread, which starts it at once;
// its thread runs at Qt's normal priority.
#include "JVNet/QT/ConnectionThreadControllerBase.h"
#include "JVNet/QT/TCPConnection.h"

class cServerConnectionThreadController : public cConnectionThreadControllerBase
{
    Q_OBJECT
public:
    // The UDP companion binds udpBasePort + connectionId, in 16 bits.
    cServerConnectionThreadController(UWORD connectionId, qintptr socketDescriptor,
                                      UWORD udpBasePort = nJVNetPorts::kUDPBasePort);
};
