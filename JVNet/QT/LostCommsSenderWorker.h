#pragma once

// Sends the one-byte heartbeat, once a period, over the UDP path of every
// connection registered with it, so that the peer's receiver keeps it alive.
// Runs on the lost-comms sender thread (owned by cLostCommsSenderController);
// its active flags are touched only there, every request arriving as a queued
// signal. Each heartbeat is queued under the network connection table's lock.
#include "JVNet/Core/Types.h"
#include "JVNet/QT/ThreadWorker.h"
#include "JVNet/QT/UtilityPayload.h"

class QTimer;

namespace nLostComms
{
// Heartbeat and ageing period of both lost-comms threads.
constexpr int kPeriodMilliseconds = 1000;
// Connection IDs 1..kMaximumConnectionId have a record; index = ID - 1.
constexpr UWORD kMaximumConnectionId = 70;
constexpr int kSenderRealTimePriority = 60;

inline bool IsWatchableConnectionId(UWORD connectionId)
{
    return connectionId >= 1 && connectionId <= kMaximumConnectionId;
}
} // namespace nLostComms

class cLostCommsSenderWorker : public cThreadWorker
{
    Q_OBJECT

public:
    // The period is the program's one second; only tests shorten it.
    explicit cLostCommsSenderWorker(int periodMilliseconds = nLostComms::kPeriodMilliseconds);

    // What TimerFired does: one heartbeat to every active connection, in ID order.
    void SendMessages();

public slots:
    void InitOnThread() override;
    void NewUDPConnectionSlot(UWORD connectionId);
    void ConnectionClosedSlot(UWORD connectionId);
    void TimerFired();

protected:
    // Queues the heartbeat on the UDP path of that connection through the
    // table; nothing when the table, the slot or the UDP path is missing.
    virtual void SendHeartbeat(UWORD connectionId);

private:
    bool mActive[nLostComms::kMaximumConnectionId] = {};
    UBYTE mHeartbeat[nUtilityPayload::kHeartbeatLength] = {nUtilityPayload::kHeartbeat};
    const int mPeriodMilliseconds;
    QTimer* mTimer = nullptr;
};
