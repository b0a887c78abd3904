/*
 * Tests the lost-comms watch at three levels: the two workers called straight from the test
 * thread, the controllers with their real threads and timers, and the connection table talking to
 * a silent peer over loopback sockets. The worker tests age the records themselves, so they expect
 * exact period numbers; the threaded tests run at a 10 ms period and wait for results with a time
 * limit. Warnings go into a recorder that may be written from another thread, while losses are
 * read from the logger's history or the table's LostComms signal. The shared fixture installs the
 * logger before it creates the table and removes them in the opposite order.
 */
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/LostCommsReceiverController.h"
#include "JVNet/QT/LostCommsReceiverWorker.h"
#include "JVNet/QT/LostCommsSenderController.h"
#include "JVNet/QT/LostCommsSenderWorker.h"
#include "JVNet/QT/NetworkConnection.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Limit for one recorder wait. A wait that succeeds ends as soon as the warning is in, so the ten
// seconds are spent only on the way to a failure.
constexpr auto kTimeOut = std::chrono::seconds(10);
// Short enough for a whole loss to take a fraction of a second.
constexpr int kTestPeriodMilliseconds = 10;

// Low-TTL warnings as they are raised, from whichever thread raises them.
struct sWarningRecorder
{
    struct sWarning
    {
        UWORD mConnectionId;
        bool mLow;
        int mPeriod;
        bool operator==(const sWarning& other) const
        {
            return mConnectionId == other.mConnectionId && mLow == other.mLow && mPeriod == other.mPeriod;
        }
    };

    // Both vectors grow under one lock, so index i names the same warning in each. The lock is let
    // go before the notification, so that a woken waiter does not run straight into it.
    void Add(UWORD connectionId, bool low, int period = 0)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mWarnings.push_back(sWarning{connectionId, low, period});
            mThreads.push_back(QThread::currentThread());
        }
        mChanged.notify_all();
    }
    // Returns a copy, so the caller can compare it while other threads go on adding.
    std::vector<sWarning> Warnings()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mWarnings;
    }
    // Waits for the given warning after the first `after` recorded ones; its index, or -1.
    int WaitFor(UWORD connectionId, bool low, size_t after = 0)
    {
        std::unique_lock<std::mutex> guard(mLock);
        int found = -1;
        // The predicate runs with the lock held, before the first sleep and after each wake-up. A
        // warning recorded earlier is therefore found without waiting, and a spurious wake-up just
        // scans again. On a time-out `found` is still -1.
        mChanged.wait_for(guard, kTimeOut, [&] {
            for (size_t i = after; i < mWarnings.size(); ++i)
            {
                if (mWarnings[i].mConnectionId == connectionId && mWarnings[i].mLow == low)
                {
                    found = static_cast<int>(i);
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Takes an index that WaitFor returned. Its -1 must be ruled out first: cast to size_t it
    // becomes a huge number and at() throws.
    QThread* ThreadOf(int index)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mThreads.at(static_cast<size_t>(index));
    }

    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<sWarning> mWarnings;
    // Parallel to mWarnings. The pointers serve for comparison alone, since a thread may have
    // ended by the time a test looks.
    std::vector<QThread*> mThreads;
};

// Lets GoogleTest print the warnings of a failed comparison readably. It stands in the same
// namespace as the type so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& stream, const sWarningRecorder::sWarning& warning)
{
    return stream << "{" << warning.mConnectionId << ", " << (warning.mLow ? "low" : "clear") << ", period "
                  << warning.mPeriod << "}";
}

// The table the workers report to, and a logger that keeps the texts.
class cLostCommsFixture : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use mTable without
    // checking it again.
    void SetUp() override
    {
        // Sends Qt's standard paths to test locations, away from the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        cEventLoggerInterface::SetInstance(&mLogger);
        cNetworkConnection::AllowInstanceOf(true);
        mTable = cNetworkConnection::Instance();
        ASSERT_NE(mTable, nullptr);
    }
    void TearDown() override
    {
        // The table goes first, while the logger is still installed for whatever it reports on the
        // way out. The logger pointer is then cleared because mLogger dies with the fixture.
        cNetworkConnection::DeleteInstance();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    cRecordingEventLogger mLogger;
    // Not owned through this pointer: DeleteInstance releases the table in TearDown.
    cNetworkConnection* mTable = nullptr;
};

// The receiver's worker driven period by period from the test thread.
class cLostCommsReceiverWorkerTest : public cLostCommsFixture
{
protected:
    void SetUp() override
    {
        cLostCommsFixture::SetUp();
        // With no context object the lambda runs directly in the thread that emits, here inside
        // AgeTTL. mPeriod therefore still holds the number of the period being aged.
        QObject::connect(&mWorker, &cLostCommsReceiverWorker::UnitLowTTLWarning,
                         [this](UWORD connectionId, bool low) { mWarnings.Add(connectionId, low, mPeriod); });
    }

    // Ages the records by that many periods, noting the period of every loss written to the history.
    void Age(int periods)
    {
        for (int i = 0; i < periods; ++i)
        {
            // Counted up before the ageing, so the first period after a registration at 0 is
            // number 1.
            ++mPeriod;
            const size_t before = mLogger.HistoryCount();
            mWorker.AgeTTL();
            if (mLogger.HistoryCount() != before)
            {
                // Several losses in the same period would add a single entry, because only a
                // change of the history count is seen.
                mLossPeriods.push_back(mPeriod);
            }
        }
    }

    cLostCommsReceiverWorker mWorker;
    sWarningRecorder mWarnings;
    std::vector<int> mLossPeriods;
    // Runs on across calls of Age: after Age(6) the next period is number 7.
    int mPeriod = 0;
};

using tWarning = sWarningRecorder::sWarning;

// Forty periods run ten past the loss, which shows that neither the warning nor the loss is
// repeated.
TEST_F(cLostCommsReceiverWorkerTest, SilentPeerIsWarnedAfterFivePeriodsAndLostAfterThirty)
{
    mWorker.NewUDPConnectionSlot(7);
    Age(40);

    EXPECT_EQ(mWarnings.Warnings(), (std::vector<tWarning>{{7, true, 5}}));
    EXPECT_EQ(mLossPeriods, (std::vector<int>{30}));
    // The slot is empty, so there is no description to name.
    EXPECT_EQ(mLogger.History(), (std::vector<std::string>{"Communication lost to unit - "}));
}

// Connection 3 starts at period 0 and is lost at 30. Connection 70 starts at 10; if it shared that
// countdown, or its heartbeats did not count, a second warning or loss would appear, at 15 and 40
// in the latter case.
TEST_F(cLostCommsReceiverWorkerTest, EachConnectionAgesOnItsOwn)
{
    mWorker.NewUDPConnectionSlot(3);
    Age(10);
    mWorker.NewUDPConnectionSlot(70);
    for (int i = 0; i < 60; ++i)
    {
        mWorker.ReceivedMessageSlot(70);
        Age(1);
    }

    // Heartbeats every period keep connection 70 between 29 and 30.
    EXPECT_EQ(mWarnings.Warnings(), (std::vector<tWarning>{{3, true, 5}}));
    EXPECT_EQ(mLossPeriods, (std::vector<int>{30}));
}

// The heartbeat after period 6 refills the countdown but is acted on by the next ageing, hence the
// withdrawal at 7. Silence then counts from 6 again: warned at 6 + 5 = 11, while the loss at 36
// lies beyond the 16 periods run.
TEST_F(cLostCommsReceiverWorkerTest, HeartbeatWhileWarnedWithdrawsTheWarningOnTheNextPeriod)
{
    mWorker.NewUDPConnectionSlot(12);
    Age(6);
    mWorker.ReceivedMessageSlot(12);
    Age(10);

    EXPECT_EQ(mWarnings.Warnings(), (std::vector<tWarning>{{12, true, 5}, {12, false, 7}, {12, true, 11}}));
    EXPECT_TRUE(mLossPeriods.empty());
}

TEST_F(cLostCommsReceiverWorkerTest, SecondRegistrationIsRefusedAndKeepsTheCountdown)
{
    mWorker.NewUDPConnectionSlot(9);
    Age(4);
    mWorker.NewUDPConnectionSlot(9);
    // 4 + 26 = 30 periods since the first registration. Had the second one restarted the
    // countdown, the warning would come at 9 and no loss would fall within the run.
    Age(26);

    EXPECT_EQ(mLogger.CountErrors("Lost Comms Receiver Unit Already in Use, ConnectionId 9"), 1);
    EXPECT_EQ(mWarnings.Warnings(), (std::vector<tWarning>{{9, true, 5}}));
    EXPECT_EQ(mLossPeriods, (std::vector<int>{30}));
}

TEST_F(cLostCommsReceiverWorkerTest, ConnectionClosedJustBeforeRunningOutIsNeverLost)
{
    mWorker.NewUDPConnectionSlot(4);
    // Uses up 29 of the 30 periods, so a record still counting would be lost in the very next one.
    Age(29);
    mWorker.ConnectionClosedSlot(4);
    Age(10);

    EXPECT_TRUE(mLossPeriods.empty());
    // Closed, it is no longer watched: registering again is accepted.
    mWorker.NewUDPConnectionSlot(4);
    EXPECT_EQ(mLogger.CountErrors("Lost Comms Receiver Unit Already in Use, ConnectionId 4"), 0);
}

TEST_F(cLostCommsReceiverWorkerTest, HeartbeatsAfterLossAreIgnoredUntilRegisteredAgain)
{
    mWorker.NewUDPConnectionSlot(5);
    Age(30);
    ASSERT_EQ(mLossPeriods, (std::vector<int>{30}));
    // If a heartbeat could revive the lost record, the first of these would bring a withdrawal at
    // period 31.
    for (int i = 0; i < 40; ++i)
    {
        mWorker.ReceivedMessageSlot(5);
        Age(1);
    }
    EXPECT_EQ(mLossPeriods, (std::vector<int>{30}));
    EXPECT_EQ(mWarnings.Warnings(), (std::vector<tWarning>{{5, true, 5}}));

    // The warning mark survived the loss, so the new registration hears it withdrawn at once.
    mWorker.NewUDPConnectionSlot(5);
    // 30 periods to the loss, 40 with ignored heartbeats, and this one make 71.
    Age(1);
    EXPECT_EQ(mWarnings.Warnings(), (std::vector<tWarning>{{5, true, 5}, {5, false, 71}}));
    EXPECT_EQ(mLogger.CountErrors("Lost Comms Receiver Unit Already in Use, ConnectionId 5"), 0);
}

TEST_F(cLostCommsReceiverWorkerTest, UnreportedLossIsSilentAndRegistrationReportsAgain)
{
    mWorker.NewUDPConnectionSlot(8);
    EXPECT_TRUE(mWorker.GetReportLostComms(8));
    // The flag silences the history entry and leaves the countdown alone. Registering again sets
    // it back to true, so the second loss is written at 30 + 30 = 60.
    mWorker.SetReportLostComms(8, false);
    EXPECT_FALSE(mWorker.GetReportLostComms(8));
    Age(30);

    EXPECT_TRUE(mLossPeriods.empty());
    // Lost all the same: the record is free for a new registration, which reports again.
    mWorker.NewUDPConnectionSlot(8);
    EXPECT_EQ(mLogger.CountErrors("Lost Comms Receiver Unit Already in Use, ConnectionId 8"), 0);
    EXPECT_TRUE(mWorker.GetReportLostComms(8));
    Age(30);
    EXPECT_EQ(mLossPeriods, (std::vector<int>{60}));
}

TEST_F(cLostCommsReceiverWorkerTest, RefusesConnectionIdsOutsideTheTable)
{
    // The ids next to the valid range of 1 to 70 on both sides, and the largest a UWORD can hold.
    for (const UWORD connectionId : {UWORD(0), UWORD(71), UWORD(0xFFFF)})
    {
        SCOPED_TRACE(connectionId);
        const std::string error = "Lost Comms Receiver invalid ConnectionId " + std::to_string(connectionId);
        mWorker.NewUDPConnectionSlot(connectionId);
        mWorker.ReceivedMessageSlot(connectionId);
        mWorker.ConnectionClosedSlot(connectionId);
        mWorker.SetReportLostComms(connectionId, false);
        EXPECT_FALSE(mWorker.GetReportLostComms(connectionId));
        // One error for each of the five calls above, the getter included, which answers false as
        // well.
        EXPECT_EQ(mLogger.CountErrors(error), 5);
    }
    // This method takes an index, not a connection id: 70 is accepted as an id above but refused
    // here.
    mWorker.LogLostComms(70);
    EXPECT_EQ(mLogger.CountErrors("Lost Comms Receiver invalid index 70"), 1);
    // Ages past a full countdown to show that none of the refused calls left a record running.
    Age(40);
    EXPECT_TRUE(mWarnings.Warnings().empty());
    EXPECT_TRUE(mLossPeriods.empty());
}

// The sender's worker with its sends recorded in place of the table's UDP path.
class cRecordingSenderWorker : public cLostCommsSenderWorker
{
public:
    std::vector<UWORD> mSent;

protected:
    // Reached through the virtual call for each heartbeat, so mSent holds the ids in the order of
    // sending and no socket is touched.
    void SendHeartbeat(UWORD connectionId) override { mSent.push_back(connectionId); }
};

using cLostCommsSenderWorkerTest = cLostCommsFixture;

TEST_F(cLostCommsSenderWorkerTest, SendsOneHeartbeatPerPeriodToEveryActiveConnectionInIdOrder)
{
    cRecordingSenderWorker worker;
    worker.TimerFired();
    EXPECT_TRUE(worker.mSent.empty());

    // Registered out of order on purpose: the expected 2, 9, 70 can then come only from the order
    // of the ids, not from that of the registrations.
    worker.NewUDPConnectionSlot(9);
    worker.NewUDPConnectionSlot(2);
    worker.NewUDPConnectionSlot(70);
    worker.TimerFired();
    EXPECT_EQ(worker.mSent, (std::vector<UWORD>{2, 9, 70}));

    // mSent keeps growing over the periods, so it is emptied before the next round is compared.
    worker.mSent.clear();
    worker.ConnectionClosedSlot(9);
    worker.SendMessages();
    EXPECT_EQ(worker.mSent, (std::vector<UWORD>{2, 70}));
}

TEST_F(cLostCommsSenderWorkerTest, SecondRegistrationIsRefusedAndSendsOnce)
{
    cRecordingSenderWorker worker;
    worker.NewUDPConnectionSlot(4);
    // A second entry for the same id would double the heartbeats, which the single 4 in mSent
    // rules out.
    worker.NewUDPConnectionSlot(4);
    worker.TimerFired();

    EXPECT_EQ(mLogger.CountErrors("Lost Comms Sender already active, ConnectionId 4"), 1);
    EXPECT_EQ(worker.mSent, (std::vector<UWORD>{4}));
}

TEST_F(cLostCommsSenderWorkerTest, RefusesConnectionIdsOutsideTheTable)
{
    cRecordingSenderWorker worker;
    for (const UWORD connectionId : {UWORD(0), UWORD(71), UWORD(0xFFFF)})
    {
        worker.NewUDPConnectionSlot(connectionId);
        worker.ConnectionClosedSlot(connectionId);
        EXPECT_EQ(mLogger.CountErrors("Lost Comms Sender invalid ConnectionId " + std::to_string(connectionId)), 2);
    }
    worker.TimerFired();
    EXPECT_TRUE(worker.mSent.empty());
}

// The real threads and timers, at a shortened period.
using cLostCommsThreadTest = cLostCommsFixture;

TEST_F(cLostCommsThreadTest, ReceiverThreadWarnsWithdrawsAndDeclaresLoss)
{
    sWarningRecorder warnings;
    // Declared after the recorder its slot writes to, so it is destroyed first.
    cLostCommsReceiverController receiver(kTestPeriodMilliseconds);
    QObject::connect(&receiver, &cLostCommsReceiverController::UnitLowTTLWarning,
                     [&warnings](UWORD connectionId, bool low) { warnings.Add(connectionId, low); });

    receiver.NewUDPConnection(6);
    const int low = warnings.WaitFor(6, true);
    ASSERT_GE(low, 0);
    // The slot runs in the emitting thread, so this shows that the ageing happens away from the
    // caller's thread.
    EXPECT_NE(warnings.ThreadOf(low), QThread::currentThread());
    // At 10 ms a period the warning comes after about 50 ms and the loss after about 300 ms, which
    // leaves the heartbeat some 250 ms to arrive.
    receiver.ReceivedMessage(6);
    // Searching from low + 1 accepts only a withdrawal that follows the warning.
    ASSERT_GE(warnings.WaitFor(6, false, size_t(low) + 1), 0);

    EXPECT_TRUE(mLogger.WaitForHistory("Communication lost to unit - "));
}

TEST_F(cLostCommsThreadTest, ReceiverReportFlagIsReachableFromOtherThreads)
{
    cLostCommsReceiverController receiver(kTestPeriodMilliseconds);
    // Connection 11 is not registered: the flag can be read and set without that, and starts out
    // true. Id 0, outside the table, reads as false.
    EXPECT_TRUE(receiver.GetReportLostComms(11));
    receiver.SetReportLostComms(11, false);
    EXPECT_FALSE(receiver.GetReportLostComms(11));
    EXPECT_FALSE(receiver.GetReportLostComms(0));
}

TEST_F(cLostCommsThreadTest, TableRelaysWarningsAndHeartbeatsOfRegisteredConnections)
{
    sWarningRecorder warnings;
    QObject::connect(mTable, &cNetworkConnection::UnitLowTTLWarning,
                     [&warnings](UWORD connectionId, bool low) { warnings.Add(connectionId, low); });
    mTable->InitialiseLostComms(kTestPeriodMilliseconds);

    mTable->RegisterConnectionWithLostComms(5);
    // No socket stands behind connection 5; registering it is enough to start the countdown.
    const int low = warnings.WaitFor(5, true);
    ASSERT_GE(low, 0);
    UBYTE heartbeat[] = {0x03};
    mTable->UtilityMessageReceived(heartbeat, 1, 5);
    EXPECT_GE(warnings.WaitFor(5, false, size_t(low) + 1), 0);

    UBYTE unknown[] = {0x07};
    // An unknown first byte is reported within the call, so the error can be counted without
    // waiting.
    mTable->UtilityMessageReceived(unknown, 1, 5);
    EXPECT_EQ(mLogger.CountErrors("Unknown Util Message Received Byte[0] 7"), 1);

    mTable->UninitialiseLostComms();
}

TEST_F(cLostCommsThreadTest, LostCommsIsSetUpOnceAndOnlyOnTheMainThread)
{
    // Joined at once, so the two refused calls are over before the main thread makes its own and
    // the errors can be counted exactly.
    std::thread([this] {
        mTable->InitialiseLostComms(kTestPeriodMilliseconds);
        mTable->UninitialiseLostComms();
    }).join();
    EXPECT_EQ(mLogger.CountErrors("Must be called on main thread"), 2);

    mTable->InitialiseLostComms(kTestPeriodMilliseconds);
    mTable->InitialiseLostComms(kTestPeriodMilliseconds);
    EXPECT_EQ(mLogger.CountErrors("Inconsistent state"), 1);
    mTable->UninitialiseLostComms();
    // A repeated shutdown is accepted quietly: the count stays at the 1 that the second
    // InitialiseLostComms caused.
    mTable->UninitialiseLostComms();
    EXPECT_EQ(mLogger.CountErrors("Inconsistent state"), 1);
    EXPECT_EQ(mLogger.CountErrors("Inconsistent state: Reciever Null,  Sender Null"), 0);
}
// A slot connected directly to a controller's signal runs inside the table's
// call: another thread that then calls the table must not wait for it.
TEST_F(cLostCommsThreadTest, TheControllersSignalWithTheTablesLockReleased)
{
    mTable->InitialiseLostComms(kTestPeriodMilliseconds);
    // The controllers are children of the table, which is how a test can reach them without an
    // accessor.
    auto* sender = mTable->findChild<cLostCommsSenderController*>();
    auto* receiver = mTable->findChild<cLostCommsReceiverController*>();
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(receiver, nullptr);

    UBYTE heartbeat[] = {nUtilityPayload::kHeartbeat};
    std::atomic<bool> probing{false};
    std::atomic<int> throughWhileSignalling{0};
    // Once per signal: from another thread, a table call that takes the lost-comms lock. Kept past
    // the probe: one still waiting for the lock ends once the lock is let go.
    std::vector<std::future<void>> others;
    const auto probe = [&] {
        // In the heartbeat case the other thread's call emits the very signal being probed and so
        // enters this lambda again. The exchange turns that second entry away; without it each
        // probe would start another.
        if (probing.exchange(true))
        {
            return;
        }
        others.push_back(std::async(std::launch::async, [&] { mTable->UtilityMessageReceived(heartbeat, 1, 9); }));
        // This wait happens inside the table's own call. Were the lock held during the signal, the
        // other thread could not finish, the three seconds would pass and the counter would not
        // rise.
        if (others.back().wait_for(std::chrono::seconds(3)) == std::future_status::ready)
        {
            ++throughWhileSignalling;
        }
    };
    // The connection is made just before the call and removed right after it, so that one signal
    // at a time is probed.
    struct sCase
    {
        const char* name;
        std::function<QMetaObject::Connection()> connect;
        std::function<void()> call;
    };
    const sCase cases[] = {
        {"sender's new connection",
         [&] { return QObject::connect(sender, &cLostCommsSenderController::NewUDPConnectionSignal, sender, probe, Qt::DirectConnection); },
         [&] { mTable->RegisterConnectionWithLostComms(5); }},
        {"receiver's watch",
         [&] { return QObject::connect(receiver, &cLostCommsReceiverController::WatchConnectionSignal, receiver, probe, Qt::DirectConnection); },
         [&] { mTable->RegisterConnectionWithLostComms(6); }},
        {"receiver's heartbeat",
         [&] { return QObject::connect(receiver, &cLostCommsReceiverController::ReceivedMessageSignal, receiver, probe, Qt::DirectConnection); },
         [&] { mTable->UtilityMessageReceived(heartbeat, 1, 7); }},
    };
    int expected = 0;
    for (const sCase& c : cases)
    {
        probing = false;
        const QMetaObject::Connection connection = c.connect();
        c.call();
        QObject::disconnect(connection);
        // Shows that the signal was emitted at all, which tells a missing signal from a blocked
        // call when the count below is wrong.
        EXPECT_TRUE(probing) << c.name;
        // EXPECT_EQ evaluates its arguments once, so `expected` runs 1, 2, 3 over the cases. After
        // one blocked case the later comparisons fail as well.
        EXPECT_EQ(++expected, throughWhileSignalling.load()) << c.name;
    }
    mTable->UninitialiseLostComms();
    // No events are processed in between, so the controller must already be gone when
    // UninitialiseLostComms returns.
    EXPECT_EQ(mTable->findChild<cLostCommsReceiverController*>(), nullptr);
}

// A peer that answers the greeting and then says nothing: its TCP connection
// stays open, no heartbeat ever comes back.
TEST_F(cLostCommsThreadTest, SilentPeerIsCutOffWithoutFarewellAndReportedLost)
{
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 51321));
    QUdpSocket peerDatagrams;
    // Port 0 lets the system choose a free port, which the answer to the greeting then passes on
    // to the client.
    ASSERT_TRUE(peerDatagrams.bind(QHostAddress(QHostAddress::LocalHost), 0));
    sWarningRecorder warnings;
    std::mutex lostLock;
    std::vector<std::pair<UWORD, std::string>> lost;
    QObject::connect(mTable, &cNetworkConnection::UnitLowTTLWarning,
                     [&warnings](UWORD connectionId, bool low) { warnings.Add(connectionId, low); });
    QObject::connect(mTable, &cNetworkConnection::LostComms, [&](UWORD connectionId, std::string host) {
        std::lock_guard<std::mutex> guard(lostLock);
        lost.emplace_back(connectionId, host);
    });
    mTable->InitialiseLostComms(kTestPeriodMilliseconds);

    std::atomic<bool> opened{false};
    UWORD connectionId = kNoConnection;
    cOutgoingConnectionAttempt attempt;
    // The call returns only after the exchange with the peer, and the peer's sockets belong to
    // this thread. It therefore needs a thread of its own, or nobody would be left to answer.
    std::thread opener([&] {
        connectionId = mTable->OutgoingRemoteConnection("127.0.0.1", &attempt);
        opened = true;
    });
    QTcpSocket* socket = nullptr;
    const bool accepted = WaitUntil([&] { return (socket = peer.nextPendingConnection()) != nullptr; });
    QByteArray hello;
    // `accepted` is tested first because the socket is null when no connection came in.
    const bool greeted = accepted && WaitUntil([&] {
        hello += socket->readAll();
        return hello.size() >= 8;
    });
    if (greeted)
    {
        // HELLO ACK, version 3, with the port that the heartbeats are to reach.
        const UWORD port = peerDatagrams.localPort();
        const char ack[] = {'\xE0', 0x00, 0x04, 0x02, 0x03, char(port >> 8), char(port & 0xFF), '\xE7'};
        socket->write(ack, sizeof(ack));
    }
    const bool finished = WaitUntil([&] { return opened.load(); });
    if (!finished)
    {
        // Ends an attempt that is still running, as the join below would otherwise wait for it.
        // The ASSERTs come after the join: returning from the test with a joinable std::thread
        // terminates the program. The join also makes connectionId readable here.
        attempt.Abort();
    }
    opener.join();
    ASSERT_TRUE(greeted);
    ASSERT_EQ(connectionId, 1);
    // The length is given explicitly because the bytes contain a zero, at which a plain C string
    // would end.
    ASSERT_EQ(hello.left(5), QByteArray("\xE0\x00\x04\x01\x03", 5));
    // High byte first: 0xC3 and 0x50 give 50000. The casts to UBYTE keep a byte above 0x7F from
    // being extended with its sign.
    const UWORD clientPort = UWORD((UBYTE(hello[5]) << 8) | UBYTE(hello[6]));

    // The client's heartbeats arrive, one frame per datagram, from its UDP port.
    ASSERT_TRUE(WaitUntil([&] { return peerDatagrams.hasPendingDatagrams(); }));
    // Sized for the first waiting datagram; later heartbeats stay queued and are not mixed into
    // the comparison.
    QByteArray datagram(int(peerDatagrams.pendingDatagramSize()), 0);
    quint16 senderPort = 0;
    peerDatagrams.readDatagram(datagram.data(), datagram.size(), nullptr, &senderPort);
    EXPECT_EQ(datagram, QByteArray("\xE0\x00\x01\x03\xE7", 5));
    EXPECT_EQ(senderPort, clientPort);

    // Silent for the whole TTL: warned, then lost and cut off.
    EXPECT_GE(warnings.WaitFor(1, true), 0);
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lostLock);
        return !lost.empty();
    }));
    {
        std::lock_guard<std::mutex> guard(lostLock);
        EXPECT_EQ(lost, (std::vector<std::pair<UWORD, std::string>>{{1, "127.0.0.1"}}));
    }
    EXPECT_TRUE(mLogger.WaitForHistory("Communication lost to unit - 127.0.0.1"));
    // Checked without waiting: once the loss has been signalled and logged, the table's entry and
    // its thread are expected to be gone.
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(1), nullptr);

    // Closed at once: the peer never hears a farewell.
    QByteArray afterGreeting = hello.mid(8);
    ASSERT_TRUE(WaitUntil([&] {
        afterGreeting += socket->readAll();
        return socket->state() == QAbstractSocket::UnconnectedState;
    }));
    // The last bytes can arrive together with the disconnect, so the buffer is read once more
    // after the state has changed.
    afterGreeting += socket->readAll();
    EXPECT_FALSE(afterGreeting.contains("BYE"));
    mTable->UninitialiseLostComms();
}

// Peers that connect to this unit's server and fall silent: one never greets, one greets and never
// sends a heartbeat. Each is watched from the moment it is taken in, and cut off after the TTL.
TEST_F(cLostCommsThreadTest, SilentIncomingPeerIsCutOffAfterTheLostCommsTime)
{
    QUdpSocket peerDatagrams;
    ASSERT_TRUE(peerDatagrams.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const UWORD port = peerDatagrams.localPort();
    struct sCase
    {
        const char* mName;
        QByteArray mGreeting;
    };
    // The first greeting is empty, so nothing is written for it. The second is 5 + 2 + 1 = 8
    // bytes, with the heartbeat port high byte first.
    const sCase cases[] = {
        {"never greets", QByteArray()},
        {"greets, never heartbeats", QByteArray("\xE0\x00\x04\x01\x03", 5) + char(port >> 8) + char(port & 0xFF) + '\xE7'},
    };
    cJVNetTCPServer server(true);
    ASSERT_TRUE(server.isListening());
    std::mutex lostLock;
    std::vector<UWORD> lost;
    QObject::connect(mTable, &cNetworkConnection::LostComms, [&](UWORD connectionId, std::string) {
        std::lock_guard<std::mutex> guard(lostLock);
        lost.push_back(connectionId);
    });
    // Copies under the lock, so the waiting loops below do not hold it while the signal's slot
    // wants to add an entry.
    const auto lostSoFar = [&] {
        std::lock_guard<std::mutex> guard(lostLock);
        return lost;
    };
    mTable->InitialiseLostComms(kTestPeriodMilliseconds);

    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        // Both cases lead to the same history text, so the first one's entry must not satisfy the
        // second one's check.
        mLogger.Clear();
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, nJVNetPorts::kTCPServerPort);
        ASSERT_TRUE(WaitUntil([&] { return peer.state() == QAbstractSocket::ConnectedState; }));
        peer.write(testCase.mGreeting);
        ASSERT_TRUE(WaitUntil([&] { return !lostSoFar().empty(); }));
        // The id is 1 in the second case too, which shows that the first connection's place was
        // given back.
        EXPECT_EQ(lostSoFar(), std::vector<UWORD>{1});
        EXPECT_TRUE(mLogger.HasHistory("Communication lost to unit - 127.0.0.1 - Server Side"));
        EXPECT_EQ(mTable->GetNumberOfConnections(), 0);

        // Closed at once, without a farewell: a greeting is answered, nothing more.
        QByteArray received;
        ASSERT_TRUE(WaitUntil([&] {
            received += peer.readAll();
            return peer.state() == QAbstractSocket::UnconnectedState;
        }));
        received += peer.readAll();
        // Expects 0 bytes for the peer that never greets and 8 for the one that does: the answer
        // is as long as the greeting, and nothing may follow it.
        EXPECT_EQ(received.size(), testCase.mGreeting.size());
        EXPECT_FALSE(received.contains("BYE"));
        std::lock_guard<std::mutex> guard(lostLock);
        lost.clear();
    }
    mTable->UninitialiseLostComms();
}
} // namespace

int main(int argc, char** argv)
{
    // The main-thread checks and the controllers' threads want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
