#pragma once

// Counts down, once a period, the time-to-live of every connection that
// registered with it (every connection the table holds, greeted or not);
// heartbeats from the peer renew it. Warns when a peer has been silent for a
// few periods and hands a peer silent for the whole TTL to the network
// connection table, which queues its teardown to the main thread: this thread
// never takes the message-poll lock, and the table lock only to read the name
// it writes to the history.
// Runs on the lost-comms receiver thread (owned by cLostCommsReceiverController):
// the records are touched only there, except the report flags, which other
// threads reach under mReportLock.
#include "JVNet/Core/Types.h"
#include "JVNet/QT/LostCommsSenderWorker.h"
#include "JVNet/QT/ThreadWorker.h"

#include <QMutex>

class QTimer;

namespace nLostComms
{
// TTL given on registration and renewed by every heartbeat, in periods.
constexpr UBYTE kInitialTTL = 30;
// The warning stands from this TTL down and is withdrawn from kClearWarningTTL up.
constexpr UBYTE kLowTTLWarning = 25;
constexpr UBYTE kClearWarningTTL = 26;
// 0 also means the connection is not watched.
constexpr UBYTE kLostTTL = 0;
} // namespace nLostComms

// One connection's record, three bytes in this order.
struct sLostCommsRecord
{
    UBYTE mTTL = nLostComms::kLostTTL;
    bool mReportLostComms = true;
    bool mLowTTLWarningGiven = false;
};
static_assert(sizeof(sLostCommsRecord) == 3, "a lost-comms record is three bytes");

class cLostCommsReceiverWorker : public cThreadWorker
{
    Q_OBJECT

public:
    // The period is the program's one second; only tests shorten it.
    explicit cLostCommsReceiverWorker(int periodMilliseconds = nLostComms::kPeriodMilliseconds);

    // Any thread. Whether a lost peer is written to the history; false for an invalid ID.
    void SetReportLostComms(UWORD connectionId, bool report);
    bool GetReportLostComms(UWORD connectionId);

    // One period of ageing of every watched connection, in ID order.
    void AgeTTL();
    // Writes the loss of the connection at that index (ID - 1) to the history, if it is to be reported.
    void LogLostComms(UWORD index);

signals:
    void UnitLowTTLWarning(UWORD connectionId, bool low);

public slots:
    void InitOnThread() override;
    void ReceivedMessageSlot(UWORD connectionId);
    void NewUDPConnectionSlot(UWORD connectionId);
    // As NewUDPConnectionSlot, but a connection watched already is left as it is, without a word.
    void WatchConnectionSlot(UWORD connectionId);
    void ConnectionClosedSlot(UWORD connectionId);
    void TimerFired();

private:
    // Starts the countdown of an unwatched connection; false when it is watched already.
    bool StartWatching(UWORD connectionId);

    sLostCommsRecord mRecords[nLostComms::kMaximumConnectionId];
    QMutex mReportLock;
    const int mPeriodMilliseconds;
    QTimer* mTimer = nullptr;
};
