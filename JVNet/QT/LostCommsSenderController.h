#pragma once

// The handle of the lost-comms sender thread. Owned by the network connection
// table, created and deleted on the main thread; it starts its thread when
// constructed and ends it when deleted. Its operations may be called from any
// thread: each only emits a signal that reaches the worker queued.
#include "JVNet/Core/Types.h"
#include "JVNet/QT/LostCommsSenderWorker.h"
#include "JVNet/QT/ThreadController.h"

class cLostCommsSenderController : public cThreadController
{
    Q_OBJECT

public:
    // The period is the program's one second; only tests shorten it.
    explicit cLostCommsSenderController(int periodMilliseconds = nLostComms::kPeriodMilliseconds);

    // The connection has a UDP path to its peer: heartbeats start on the next period.
    void NewUDPConnection(UWORD connectionId);
    void ConnectionClosed(UWORD connectionId);

signals:
    void NewUDPConnectionSignal(UWORD connectionId);
    void ConnectionClosedSignal(UWORD connectionId);
};
