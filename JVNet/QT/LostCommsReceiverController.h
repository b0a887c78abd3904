#pragma once

// The handle of the lost-comms receiver thread. Owned by the network
// connection table, created and deleted on the main thread; it starts its
// thread when constructed and ends it when deleted. Its operations may be
// called from any thread: the requests reach the worker queued, the report
// flags are read and set under the worker's own lock. UnitLowTTLWarning is
// emitted on the receiver thread.
#include "JVNet/Core/Types.h"
#include "JVNet/QT/LostCommsReceiverWorker.h"
#include "JVNet/QT/ThreadController.h"

class cLostCommsReceiverController : public cThreadController
{
    Q_OBJECT

public:
    // The period is the program's one second; only tests shorten it.
    explicit cLostCommsReceiverController(int periodMilliseconds = nLostComms::kPeriodMilliseconds);

    // A heartbeat arrived from the peer of that connection.
    void ReceivedMessage(UWORD connectionId);
    // The connection has a UDP path to its peer: it is watched from now on.
    void NewUDPConnection(UWORD connectionId);
    // The same for a connection that may be watched already (it is then left as it is).
    void WatchConnection(UWORD connectionId);
    void ConnectionClosed(UWORD connectionId);
    void SetReportLostComms(UWORD connectionId, bool report);
    bool GetReportLostComms(UWORD connectionId);

signals:
    void ReceivedMessageSignal(UWORD connectionId);
    void NewUDPConnectionSignal(UWORD connectionId);
    void WatchConnectionSignal(UWORD connectionId);
    void ConnectionClosedSignal(UWORD connectionId);
    void UnitLowTTLWarning(UWORD connectionId, bool low);

private:
    // Owned by the receiver thread; valid while this controller exists.
    cLostCommsReceiverWorker* mWorker;
};
