#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ClientConnectionThreadController.h"
#include "JVNet/QT/ConnectionBase.h"
#include "JVNet/QT/ConnectionThreadControllerBase.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"

#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/FullBacklogListener.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Short enough for a whole loss to take a fraction of a second.
constexpr int kShortLostCommsPeriodMilliseconds = 10;
// A unit of its own on this machine, beside 127.0.0.1.
constexpr in_addr_t kSecondLoopbackAddress = 0x7F000002;

// What the table and the registry tell of connections, in the order told (main thread).
class cEventRecorder
{
public:
    void Watch(cNetworkConnection* table)
    {
        QObject::connect(table, &cNetworkConnection::ConnectionDisconnected,
                         [this](UWORD id, std::string host, bool, QAbstractSocket::SocketError) {
                             Add("disconnected " + std::to_string(id) + " " + host);
                         });
        QObject::connect(table, &cNetworkConnection::NumberOfConnectionsChanged,
                         [this](UBYTE count) { Add("count " + std::to_string(count)); });
        QObject::connect(table, &cNetworkConnection::LostComms,
                         [this](UWORD id, std::string host) { Add("lost " + std::to_string(id) + " " + host); });
    }
    void Add(const std::string& event)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mEvents.push_back(event);
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mEvents;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mEvents.clear();
    }

private:
    std::mutex mLock;
    std::vector<std::string> mEvents;
};

// A net object that also notes the ends of connections that the registry passes on.
class cTerminationRecordingObject : public cRecordingObject
{
public:
    cTerminationRecordingObject(const char* name, cEventRecorder& recorder)
        : cRecordingObject(name)
        , mRecorder(recorder)
    {
    }
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override
    {
        mRecorder.Add("terminated " + std::to_string(connectionId) + (lostComms ? " lost" : " ended"));
        mThread = QThread::currentThread();
    }

    // The thread of the last ConnectionTerminated.
    std::atomic<QThread*> mThread{nullptr};

private:
    cEventRecorder& mRecorder;
};

// Run by the program's application object, on the moving thread, when an object is moved to another
// thread; null for none. Set only while no connection's thread runs.
std::atomic<void (*)(QObject*)> gOnThreadChange{nullptr};

class cTestApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::ThreadChange)
        {
            if (void (*const hook)(QObject*) = gOnThreadChange.load())
            {
                hook(receiver);
            }
        }
        return QCoreApplication::notify(receiver, event);
    }
};

// A fresh registry and table for each test, with the traces kept.
class cNetworkConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        cEventLoggerInterface::SetInstance(&mLogger);
        mTable = InitialiseSyscallWithConnectionTable();
        gRegistryRouter->SetSyscallPollCanRun(true);
        // The message system brought the table up and installed it as its transport.
        ASSERT_NE(GetNetworkTransport(), nullptr);
        ASSERT_EQ(GetNetworkTransport(), mTable);
        mRecorder.Watch(mTable);
    }
    void TearDown() override
    {
        cNetworkConnection::DeleteInstance();
        cNetworkConnection::AllowInstanceOf(true);
        // Controllers torn down off the main thread are deleted from its queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // A controller that never runs: it holds a host name and drops what it is sent.
    static std::unique_ptr<cClientConnectionThreadController> IdleController(UWORD connectionId,
                                                                              const std::string& host)
    {
        return std::make_unique<cClientConnectionThreadController>(connectionId, host);
    }

    // Reserves the ID and stores an idle controller for it; the table owns it from then on.
    cClientConnectionThreadController* StoreIdleController(UWORD connectionId, const std::string& host)
    {
        while (mTable->GetNumberOfConnections() < connectionId)
        {
            mTable->AcquireNextAvaiableConnectionID();
        }
        auto controller = IdleController(connectionId, host);
        EXPECT_TRUE(mTable->SetConnectionThreadAtIndex(controller.get(), UWORD(connectionId - 1)));
        return controller.release();
    }

    cRecordingEventLogger mLogger;
    cEventRecorder mRecorder;
    cNetworkConnection* mTable = nullptr;
};

// ---------------------------------------------------------------- IDs

TEST_F(cNetworkConnectionTest, AcquiresTheLowestFreeIdAndSignalsEveryCount)
{
    EXPECT_EQ(mTable->AcquireNextAvaiableConnectionID(), 1);
    EXPECT_EQ(mTable->AcquireNextAvaiableConnectionID(), 2);
    EXPECT_EQ(mTable->AcquireNextAvaiableConnectionID(), 3);
    mTable->ReleaseConnectionID(2);
    EXPECT_EQ(mTable->AcquireNextAvaiableConnectionID(), 2);
    mTable->ReleaseConnectionID(3);
    // A second release of the same ID counts nothing.
    mTable->ReleaseConnectionID(3);

    EXPECT_EQ(mRecorder.Events(), (std::vector<std::string>{"count 1", "count 2", "count 3", "count 2", "count 3",
                                                            "count 2"}));
    EXPECT_EQ(mTable->GetNumberOfConnections(), 2);
    EXPECT_EQ(NetworkGetNumberOfConnections(), 2);
}

TEST_F(cNetworkConnectionTest, RefusesTheSeventyFirstConnection)
{
    for (UWORD expected = 1; expected <= 70; ++expected)
    {
        ASSERT_EQ(mTable->AcquireNextAvaiableConnectionID(), expected);
    }
    mRecorder.Clear();

    EXPECT_EQ(mTable->AcquireNextAvaiableConnectionID(), kNoConnection);
    EXPECT_EQ(mLogger.CountErrors("All availible connections are in use"), 1);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 70);
    EXPECT_TRUE(mRecorder.Events().empty());
    // An outgoing connection finds no ID and gives up before trying.
    EXPECT_EQ(mTable->OutgoingRemoteConnection("10.1.2.3"), kNoConnection);
    EXPECT_EQ(mLogger.CountEvents("Outgoing Remote Connection rejected: \"10.1.2.3\""), 1);

    mTable->ReleaseConnectionID(41);
    EXPECT_EQ(mTable->AcquireNextAvaiableConnectionID(), 41);
}

TEST_F(cNetworkConnectionTest, RefusesConnectionIdsOutsideTheTable)
{
    auto stored = StoreIdleController(1, "unit-a");
    ASSERT_NE(stored, nullptr);
    UBYTE heartbeat[] = {0x03};
    struct sOperation
    {
        const char* mName;
        std::function<void(cNetworkConnection*, UWORD)> mCall;
    };
    const sOperation operations[] = {
        {"GetHostNameFromConnectionID",
         [](cNetworkConnection* table, UWORD id) { EXPECT_EQ(table->GetHostNameFromConnectionID(id), ""); }},
        {"GetHostStringFromConnectionID",
         [](cNetworkConnection* table, UWORD id) { EXPECT_EQ(table->GetHostStringFromConnectionID(id), ""); }},
        {"NetworkGetHostNameFromConnId",
         [](cNetworkConnection* table, UWORD id) { EXPECT_EQ(NetworkGetHostNameFromConnId(id), ""); }},
        {"GetConnectionThreadFromConnectionID",
         [](cNetworkConnection* table, UWORD id) {
             EXPECT_EQ(table->GetConnectionThreadFromConnectionID(id), nullptr);
         }},
        {"ReleaseConnectionID", [](cNetworkConnection* table, UWORD id) { table->ReleaseConnectionID(id); }},
        {"SendNetworkMessage",
         [](cNetworkConnection* table, UWORD id) {
             cJVNetMessage message;
             message.mConnectionId = id;
             table->SendNetworkMessage(message);
         }},
        {"SendNetworkDatagramMessage",
         [](cNetworkConnection* table, UWORD id) {
             cJVNetMessage message;
             message.mConnectionId = id;
             table->SendNetworkDatagramMessage(message);
         }},
        {"SendNetworkDatagramMessage(payload)",
         [&heartbeat](cNetworkConnection* table, UWORD id) { table->SendNetworkDatagramMessage(heartbeat, 1, id); }},
        {"LostCommsForConnectionID",
         [](cNetworkConnection* table, UWORD id) { table->LostCommsForConnectionID(id); }},
        {"UtilityMessageReceived",
         [&heartbeat](cNetworkConnection* table, UWORD id) { table->UtilityMessageReceived(heartbeat, 1, id); }},
        {"RegisterConnectionWithLostComms",
         [](cNetworkConnection* table, UWORD id) { table->RegisterConnectionWithLostComms(id); }},
        {"ConnectionThreadHasDisconnected",
         [](cNetworkConnection* table, UWORD id) { table->ConnectionThreadHasDisconnected(id); }},
    };
    for (const UWORD id : {UWORD(0), UWORD(71), UWORD(0xFFFF)})
    {
        for (const sOperation& operation : operations)
        {
            SCOPED_TRACE(std::string(operation.mName) + " " + std::to_string(id));
            const int before = mLogger.CountErrors("Invalid Connection ID " + std::to_string(id));
            operation.mCall(mTable, id);
            EXPECT_EQ(mLogger.CountErrors("Invalid Connection ID " + std::to_string(id)), before + 1);
        }
        mTable->DisconnectConnectionID(id);
    }
    EXPECT_EQ(mLogger.CountErrors("Invalid Connection ID"), 3);

    for (const UWORD index : {UWORD(70), UWORD(0xFFFF)})
    {
        EXPECT_FALSE(mTable->SetConnectionThreadAtIndex(nullptr, index));
        mTable->DisconnectAtIndex(index, false);
        EXPECT_EQ(mLogger.CountErrors("Invalid Connection Index " + std::to_string(index)), 2);
    }

    // Nothing stored before was touched, and no teardown was queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(mTable->GetNumberOfConnections(), 1);
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(1), stored);
    EXPECT_EQ(mRecorder.Events(), (std::vector<std::string>{"count 1"}));
}

TEST_F(cNetworkConnectionTest, StoresAControllerOnlyInAReservedEmptySlot)
{
    auto controller = IdleController(4, "unit-a");
    EXPECT_FALSE(mTable->SetConnectionThreadAtIndex(controller.get(), 3));
    EXPECT_EQ(mLogger.CountErrors("Inconsistent state"), 1);

    for (int i = 0; i < 4; ++i)
    {
        mTable->AcquireNextAvaiableConnectionID();
    }
    // A reserved slot must not be emptied while it is reserved.
    EXPECT_FALSE(mTable->SetConnectionThreadAtIndex(nullptr, 3));
    EXPECT_TRUE(mTable->SetConnectionThreadAtIndex(controller.get(), 3));
    auto other = IdleController(4, "unit-b");
    EXPECT_FALSE(mTable->SetConnectionThreadAtIndex(other.get(), 3));
    EXPECT_EQ(mLogger.CountErrors("Inconsistent state"), 3);
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(4), controller.get());

    mTable->ReleaseConnectionID(4);
    EXPECT_TRUE(mTable->SetConnectionThreadAtIndex(nullptr, 3));
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(4), nullptr);
}

TEST_F(cNetworkConnectionTest, FindsConnectionsByHostName)
{
    StoreIdleController(2, "unit-b");
    StoreIdleController(3, "unit-a");
    StoreIdleController(5, "unit-a");

    EXPECT_EQ(mTable->GetConnectionIDFromHostName("unit-a"), 3);
    EXPECT_EQ(mTable->GetConnectionIDFromHostName("unit-b"), 2);
    EXPECT_EQ(mTable->GetConnectionIDFromHostName("unit"), kNoConnection);
    EXPECT_EQ(mTable->GetHostNameFromConnectionID(5), "unit-a");
    EXPECT_EQ(mTable->GetHostStringFromConnectionID(2), "unit-b");
    EXPECT_EQ(mTable->GetHostNameFromConnectionID(4), "");
    EXPECT_EQ(NetworkGetHostNameFromConnId(3), "unit-a");
    EXPECT_TRUE(DoesNetworkConnectionExist("unit-b"));
    EXPECT_FALSE(DoesNetworkConnectionExist("unit-c"));
    EXPECT_FALSE(DoesNetworkConnectionExist(nullptr));
    // An idle controller has no TCP peer.
    EXPECT_TRUE(mTable->GetRemoteAddressFromHostName("unit-a").isNull());
    EXPECT_TRUE(mTable->GetRemoteAddressFromHostName("unit-c").isNull());
    // A known host is found without opening anything.
    EXPECT_EQ(NetworkFindConnection("unit-b"), 2);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 5);
}

// ---------------------------------------------------------------- the instance

TEST_F(cNetworkConnectionTest, InstanceIsCreatedAndDeletedOnlyOnTheMainThread)
{
    cNetworkConnection* seen = nullptr;
    std::thread([&seen] {
        seen = cNetworkConnection::Instance();
        cNetworkConnection::DeleteInstance();
    }).join();
    // An existing table is reachable from any thread, and stays.
    EXPECT_EQ(seen, mTable);
    EXPECT_EQ(mLogger.CountErrors("Attempting to delete instance on non-main thread"), 1);
    EXPECT_EQ(cNetworkConnection::Instance(), mTable);

    cNetworkConnection::DeleteInstance();
    std::thread([&seen] { seen = cNetworkConnection::Instance(); }).join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(mLogger.CountErrors("Attempting to create instance on non-main thread"), 1);

    mTable = cNetworkConnection::Instance();
    EXPECT_NE(mTable, nullptr);
}

TEST_F(cNetworkConnectionTest, AccessIsRefusedWhileNotAllowed)
{
    cNetworkConnection::AllowInstanceOf(false);
    EXPECT_EQ(cNetworkConnection::Instance(), nullptr);
    EXPECT_EQ(mLogger.CountErrors("Network Connection access after destruction"), 1);

    cNetworkConnection::AllowInstanceOf(true);
    EXPECT_EQ(cNetworkConnection::Instance(), mTable);
}

// A builder's busy hook runs under its lock; one that reaches the table there without the poll lock
// could meet a teardown that holds the table lock and waits for the builder, and is told so.
TEST_F(cNetworkConnectionTest, TableLockTakenUnderABuilderLockWithoutThePollLockIsReported)
{
    class cTableAskingBuilder : public cSystemBuilder
    {
    public:
        explicit cTableAskingBuilder(cNetworkConnection* table)
            : cSystemBuilder("Table Asking Builder", 0, 40,
                             cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, nullptr),
              mTable(table)
        {
        }
        void EnterBusy() override
        {
            mTable->GetConnectionIDFromHostName("hostA");
            cSystemBuilder::EnterBusy();
        }

    private:
        cNetworkConnection* mTable;
    };
    const std::string rule =
        "Locking rule broken: the connection-table lock is taken under a builder lock without the message-poll lock";
    sParameterLinkingCommand link;
    link.mSourceParameter = PARAMETER_BASE;
    link.mDestinationParameter = PARAMETER_BASE;
    strcpy(link.mSourcePath, "Src");
    strcpy(link.mDestinationPath, "Dst");
    {
        cTableAskingBuilder builder(mTable);
        std::thread adder([&builder, &link] { builder.AddLinkCommandToList(link, false); });
        adder.join();
        EXPECT_EQ(mLogger.CountErrors(rule), 1);

        // With the poll lock first, as on the syscall thread, the two cannot meet.
        builder.AbortAllLinksAndExitbusy();
        {
            cSyscallMessagesPollLocker pollLock;
            builder.AddLinkCommandToList(link, false);
            builder.AbortAllLinksAndExitbusy();
            builder.Unregister();
        }
    }
    EXPECT_EQ(mLogger.CountErrors(rule), 1);
}

TEST_F(cNetworkConnectionTest, TableIsTheTransportWhileItExists)
{
    EXPECT_EQ(GetNetworkTransport(), mTable);
    StoreIdleController(1, "unit-a");

    // Slot 4 is empty: the message is dropped without a word; slot 1 has no TCP connection.
    const size_t errors = mLogger.ErrorCount();
    cJVNetMessage message;
    message.mConnectionId = 5;
    ::SendNetworkMessage(message);
    ::SendNetworkDatagramMessage(message);
    message.mConnectionId = 1;
    SyscallSendMessage(message);
    SyscallSendDatagramMessage(message);
    EXPECT_EQ(mLogger.ErrorCount(), errors);
    EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), 0u);

    cNetworkConnection::DeleteInstance();
    mTable = nullptr;
    EXPECT_EQ(GetNetworkTransport(), nullptr);
    EXPECT_FALSE(DoesNetworkConnectionExist("unit-a"));
    EXPECT_EQ(NetworkGetNumberOfConnections(), 0);
    EXPECT_EQ(NetworkFindConnection("unit-a"), kNoConnection);
    EXPECT_EQ(NetworkGetHostNameFromConnId(1), "");
    // Closed by the deletion, without the teardown's reports.
    EXPECT_EQ(mRecorder.Events(), (std::vector<std::string>{"count 1", "count 0"}));
}

// ---------------------------------------------------------------- teardown

TEST_F(cNetworkConnectionTest, TeardownReportsInOrderThenFreesTheSlot)
{
    cTerminationRecordingObject object("Termination Recorder", mRecorder);
    StoreIdleController(1, "unit-a");
    StoreIdleController(2, "unit-b");
    mRecorder.Clear();

    // Queued: nothing happens until the main thread's queue runs.
    mTable->DisconnectFromHost("unit-b");
    EXPECT_TRUE(mRecorder.Events().empty());
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 1; }));
    EXPECT_EQ(mRecorder.Events(), (std::vector<std::string>{"disconnected 2 unit-b", "terminated 2 ended", "count 1"}));
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(2), nullptr);

    mTable->DisconnectFromHost("unit-b");
    EXPECT_EQ(mLogger.CountErrors("Cannot find connection for host: unit-b"), 1);

    // A connection ending by itself is torn down the same way, from the queue.
    mRecorder.Clear();
    mTable->ConnectionThreadHasDisconnected(1);
    EXPECT_TRUE(mRecorder.Events().empty());
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    EXPECT_EQ(mRecorder.Events(), (std::vector<std::string>{"disconnected 1 unit-a", "terminated 1 ended", "count 0"}));
    EXPECT_EQ(mTable->AcquireNextAvaiableConnectionID(), 1);
}

TEST_F(cNetworkConnectionTest, LostPeerIsTornDownOnTheMainThreadThenReported)
{
    cTerminationRecordingObject object("Termination Recorder", mRecorder);
    StoreIdleController(3, "unit-c");
    mRecorder.Clear();

    // The receiver thread only asks: the teardown, and every object's ConnectionTerminated, run on the main thread.
    std::thread([this] { mTable->LostCommsForConnectionID(3); }).join();
    EXPECT_TRUE(mRecorder.Events().empty());
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetConnectionThreadFromConnectionID(3) == nullptr; }));
    EXPECT_EQ(mRecorder.Events(),
              (std::vector<std::string>{"disconnected 3 unit-c", "terminated 3 lost", "count 2", "lost 3 unit-c"}));
    EXPECT_EQ(object.mThread.load(), QThread::currentThread());

    // A loss for an empty slot does nothing.
    mRecorder.Clear();
    mTable->LostCommsForConnectionID(3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mRecorder.Events().empty());
}

TEST_F(cNetworkConnectionTest, QueuedTeardownNeverReachesALaterConnectionInTheSameSlot)
{
    StoreIdleController(1, "unit-a");
    // Two ends reported for the same connection; the first is torn down, and a new connection takes the slot
    // before the second request is reached.
    mTable->LostCommsForConnectionID(1);
    mTable->DisconnectAtIndex(0, false);
    ASSERT_EQ(mTable->GetConnectionThreadFromConnectionID(1), nullptr);
    auto later = StoreIdleController(1, "unit-b");
    mRecorder.Clear();

    QCoreApplication::processEvents();
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(1), later);
    EXPECT_TRUE(mRecorder.Events().empty());
}

// Waiting for threads under the message-poll lock would stop every delivery while they end.
TEST_F(cNetworkConnectionTest, RefusesToWaitForThreadsUnderThePollLock)
{
    mTable->InitialiseLostComms();
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_TRUE(SyscallMessagesPollLockHeldByThisThread());
        mTable->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
    }
    EXPECT_FALSE(SyscallMessagesPollLockHeldByThisThread());
    EXPECT_EQ(mLogger.CountErrors("Must not be called with the message-poll lock held"), 2);
    // Both refused: the table and its lost-comms threads are still there.
    EXPECT_EQ(cNetworkConnection::Instance(), mTable);
    mTable->InitialiseLostComms();
    EXPECT_EQ(mLogger.CountErrors("Inconsistent state"), 1);

    mTable->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    EXPECT_EQ(mLogger.CountErrors("Must not be called with the message-poll lock held"), 2);
    EXPECT_EQ(GetNetworkTransport(), nullptr);
}

// The poll lock held elsewhere (a long delivery, GUI code) while a peer is lost: the receiver
// thread neither waits for it nor stops watching the other connections.
TEST_F(cNetworkConnectionTest, LossWhileThePollLockIsHeldLeavesTheReceiverRunning)
{
    cTerminationRecordingObject object("Termination Recorder", mRecorder);
    std::mutex warningLock;
    std::condition_variable warned;
    bool secondWarned = false;
    QObject::connect(mTable, &cNetworkConnection::UnitLowTTLWarning, [&](UWORD connectionId, bool low) {
        std::lock_guard<std::mutex> guard(warningLock);
        secondWarned = secondWarned || (connectionId == 2 && low);
        warned.notify_all();
    });
    StoreIdleController(1, "unit-a");
    mTable->InitialiseLostComms(kShortLostCommsPeriodMilliseconds);
    mTable->RegisterConnectionWithLostComms(1);

    bool lostUnderTheLock = false;
    bool warnedUnderTheLock = false;
    std::thread holder([&] {
        cSyscallMessagesPollLocker pollLock;
        lostUnderTheLock = mLogger.WaitForHistory("Communication lost to unit - unit-a");
        // Watched only after the loss: its warning needs the receiver to have gone on.
        mTable->RegisterConnectionWithLostComms(2);
        std::unique_lock<std::mutex> guard(warningLock);
        warnedUnderTheLock = warned.wait_for(guard, std::chrono::seconds(10), [&] { return secondWarned; });
    });
    holder.join();
    EXPECT_TRUE(lostUnderTheLock);
    EXPECT_TRUE(warnedUnderTheLock);

    ASSERT_TRUE(WaitUntil([this] { return mTable->GetConnectionThreadFromConnectionID(1) == nullptr; }));
    EXPECT_EQ(object.mThread.load(), QThread::currentThread());
    const std::vector<std::string> events = mRecorder.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "terminated 1 lost"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "lost 1 unit-a"), events.end());
    mTable->UninitialiseLostComms();
}

TEST_F(cNetworkConnectionTest, IncomingConnectionWithoutAFreeIdIsClosed)
{
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    for (int i = 0; i < 70; ++i)
    {
        mTable->AcquireNextAvaiableConnectionID();
    }
    mTable->IncomingRemoteConnection(sockets[0]);

    char byte = 0;
    EXPECT_EQ(read(sockets[1], &byte, 1), 0);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 70);
    close(sockets[1]);
}

// The table adopts a connection from a thread of its own here, which moves the connection's
// controller to the main thread, and that move is held up for a second, as a preempted main thread
// would be held up in the adoption: a find the peer wrote before is read and answered all the same.
TEST_F(cNetworkConnectionTest, AnIncomingConnectionsFirstMessageIsAnsweredThoughTheAdoptionIsHeldUp)
{
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    static int peer = -1;
    peer = sockets[1];
    constexpr UWORD kFinder = 0x1234;
    cJVNetMessage find;
    find.mConnectionId = kLocalConnection;
    find.mDestination = kRegistryHandle;
    find.mSource = kFinder;
    find.mMethod = M_REG_FIND_OBJECT;
    find.AppendDataBufferString("No Such Object");
    find.AppendDataBufferUWORD(7);
    std::vector<UBYTE> frame(nWireFrame::GetJVNetFrameLength(find));
    ASSERT_EQ(nWireFrame::WriteJVNetFrame(find, frame.data()), frame.size());
    ASSERT_EQ(write(peer, frame.data(), frame.size()), ssize_t(frame.size()));

    // Delivering what comes meanwhile, until an answer is there to read or a second has passed.
    gOnThreadChange = +[](QObject* receiver) {
        if (qobject_cast<cConnectionThreadControllerBase*>(receiver) == nullptr)
        {
            return;
        }
        pollfd answer{peer, POLLIN, 0};
        for (int wait = 0; wait < 100 && answer.revents == 0; ++wait)
        {
            gRegistryRouter->SyscallPoll();
            poll(&answer, 1, 10);
        }
    };
    std::thread([this, &sockets] { mTable->IncomingRemoteConnection(sockets[0]); }).join();
    gOnThreadChange = nullptr;

    ASSERT_TRUE(WaitUntil([] {
        gRegistryRouter->SyscallPoll();
        pollfd readable{peer, POLLIN, 0};
        return poll(&readable, 1, 0) == 1;
    })) << "the find was not answered" << ::testing::PrintToString(mLogger.Errors());
    std::vector<UBYTE> answer(nWireFrame::kJVNetOverhead + 2);
    ASSERT_EQ(read(peer, answer.data(), answer.size()), ssize_t(answer.size()));
    EXPECT_EQ(answer.front(), nWireFrame::kJVNetStart);
    // Destination, then method, high byte first: the failure of the find, to the finder, with its tag.
    EXPECT_EQ((UWORD(answer[3]) << 8) | answer[4], kFinder);
    EXPECT_EQ((UWORD(answer[7]) << 8) | answer[8], M_REPLY_FAIL);
    EXPECT_EQ((UWORD(answer[11]) << 8) | answer[12], 7);
    EXPECT_EQ(answer.back(), nWireFrame::kJVNetEnd);
    close(peer);
    EXPECT_TRUE(WaitUntil([this] { return mTable->GetConnectionThreadFromConnectionID(1) == nullptr; }));
}

TEST_F(cNetworkConnectionTest, UnresolvedHostFreesItsId)
{
    EXPECT_EQ(mTable->OutgoingRemoteConnection("no.such.unit"), kNoConnection);
    EXPECT_EQ(mLogger.CountEvents("Outgoing Remote Connection: 1 - \"no.such.unit\""), 1);
    EXPECT_EQ(mLogger.CountEvents("Unsuccessful Connection: 1, Code: -2, Resolved: False - \"no.such.unit\""), 1);
    EXPECT_EQ(mRecorder.Events(), (std::vector<std::string>{"count 1", "count 0"}));
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(1), nullptr);
}

// ---------------------------------------------------------------- real connections on loopback

// An outgoing connection opened on a thread of its own, as a discovery object's
// opener does, with its own attempt handle; a test that ends early aborts it.
class cOpener
{
public:
    ~cOpener()
    {
        if (mThread.joinable())
        {
            mAttempt.Abort();
            mThread.join();
        }
    }
    void Start(cNetworkConnection* table, const std::string& host)
    {
        mThread = std::thread([this, table, host] {
            mConnectionId = table->OutgoingRemoteConnection(host, &mAttempt);
            mDone = true;
        });
    }
    bool Done() const { return mDone.load(); }
    // The outcome, once the main thread has run the events the attempt needs.
    UWORD Finish()
    {
        if (!WaitUntil([this] { return Done(); }))
        {
            mAttempt.Abort();
        }
        mThread.join();
        return mConnectionId;
    }

    cOutgoingConnectionAttempt mAttempt;

private:
    std::thread mThread;
    std::atomic<bool> mDone{false};
    UWORD mConnectionId = kNoConnection;
};

// Opens connections from other threads, as the syscall thread would, while
// the main thread runs the server.
class cLoopbackConnectionTest : public cNetworkConnectionTest
{
protected:
    UWORD OpenConnection(const std::string& host)
    {
        cOpener opener;
        opener.Start(mTable, host);
        return opener.Finish();
    }
};

TEST_F(cLoopbackConnectionTest, RefusedConnectionReportsItsErrorAndFreesItsId)
{
    // Nothing listens on the JVNet port.
    EXPECT_EQ(OpenConnection("127.0.0.1"), kNoConnection);
    EXPECT_EQ(mLogger.CountEvents("Unsuccessful Connection: 1, Code: 0, Resolved: True - \"127.0.0.1\""), 1);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
}

TEST_F(cLoopbackConnectionTest, UnansweredConnectionGivesUpAtItsTimeLimit)
{
    // Further handshakes go unanswered, as with a unit that has gone.
    cFullBacklogListener listener;
    ASSERT_TRUE(listener.Start());

    EXPECT_EQ(OpenConnection("127.0.0.1"), kNoConnection);
    EXPECT_EQ(mLogger.CountErrors("Connection attempt to \"127.0.0.1\" timed out after 5000 ms"), 1);
    EXPECT_EQ(mLogger.CountEvents("Unsuccessful Connection: 1, Code: 5, Resolved: True - \"127.0.0.1\""), 1);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
}

// Two discovery objects connecting at once: each abort ends its own attempt alone.
TEST_F(cLoopbackConnectionTest, AbortEndsOnlyItsOwnAttempt)
{
    // Both units leave the connect waiting; the second is let in once the first has been aborted.
    cFullBacklogListener firstUnit(kSecondLoopbackAddress);
    cFullBacklogListener secondUnit;
    ASSERT_TRUE(firstUnit.Start());
    ASSERT_TRUE(secondUnit.Start());
    cOpener first;
    cOpener second;
    first.Start(mTable, "127.0.0.2");
    ASSERT_TRUE(WaitUntil([&] { return firstUnit.HasWaitingConnect(); }));
    second.Start(mTable, "127.0.0.1");
    ASSERT_TRUE(WaitUntil([&] { return secondUnit.HasWaitingConnect(); }));

    first.mAttempt.Abort();
    EXPECT_EQ(first.Finish(), kNoConnection);
    EXPECT_FALSE(second.Done());
    ASSERT_TRUE(secondUnit.Release());
    EXPECT_EQ(second.Finish(), 2);

    EXPECT_EQ(mLogger.Count("Unsuccessful Connection: 1, "), 1u);
    EXPECT_EQ(mLogger.CountErrors("Connection attempt to \"127.0.0.2\" timed out after 5000 ms"), 0);
    EXPECT_EQ(mLogger.Count("Unsuccessful Connection: 2"), 0u);
    EXPECT_EQ(mTable->GetConnectionIDFromHostName("127.0.0.1"), 2);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 1);
}

TEST_F(cLoopbackConnectionTest, AttemptAbortedBeforeItBeginsEndsAsItBegins)
{
    cFullBacklogListener unit;
    ASSERT_TRUE(unit.Start());
    cOpener opener;
    opener.mAttempt.Abort();
    opener.Start(mTable, "127.0.0.1");

    EXPECT_EQ(opener.Finish(), kNoConnection);
    EXPECT_EQ(mLogger.CountErrors("Connection attempt to \"127.0.0.1\" timed out after 5000 ms"), 0);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
    // The next attempt with the handle is not aborted by the last one's abort.
    opener.mAttempt.Reset();
    EXPECT_FALSE(opener.mAttempt.WasAborted());
}

TEST_F(cLoopbackConnectionTest, TableHoldsBothEndsCarriesMessagesAndTearsDownInOrder)
{
    cJVNetTCPServer server(true);
    ASSERT_TRUE(server.isListening());
    cTerminationRecordingObject receiver("Loopback Receiver", mRecorder);
    receiver.mPassToBase = false;

    const UWORD client = OpenConnection("127.0.0.1");
    ASSERT_EQ(client, 1);
    // The accepted end is known by its peer's address once its thread has adopted the socket.
    ASSERT_TRUE(
        WaitUntil([this] { return mTable->GetHostStringFromConnectionID(2) == "127.0.0.1 - Server Side"; }));
    EXPECT_EQ(mTable->GetHostNameFromConnectionID(2), "127.0.0.1");
    EXPECT_EQ(mTable->GetNumberOfConnections(), 2);
    EXPECT_EQ(mTable->GetHostStringFromConnectionID(1), "127.0.0.1");
    EXPECT_EQ(mTable->GetConnectionIDFromHostName("127.0.0.1"), 1);
    EXPECT_EQ(NetworkFindConnection("127.0.0.1"), 1);
    EXPECT_EQ(mTable->GetRemoteAddressFromHostName("127.0.0.1"), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(1)->thread(), QCoreApplication::instance()->thread());

    // Out through the client end, in through the server end, marked with the server end's ID.
    cJVNetMessage message;
    message.mConnectionId = client;
    message.mDestination = receiver.GetHandle();
    message.mSource = 77;
    message.mMethod = PARAMETER_BASE + 3;
    message.AppendDataBufferUWORD(0xBEEF);
    SyscallSendMessage(message);
    ASSERT_TRUE(WaitUntil([&receiver] {
        gRegistryRouter->SyscallPoll();
        return !receiver.mReceived.empty();
    }));
    EXPECT_EQ(receiver.mReceived[0].mConnectionId, 2);
    EXPECT_EQ(receiver.mReceived[0].mSource, 77);
    EXPECT_EQ(receiver.mReceived[0].mData, QByteArray("\xBE\xEF", 2));

    // Datagrams flow once the greeting has told the client the server's UDP port.
    receiver.mReceived.clear();
    message.mMethod = PARAMETER_BASE + 4;
    ASSERT_TRUE(WaitUntil([&] {
        SyscallSendDatagramMessage(message);
        gRegistryRouter->SyscallPoll();
        return !receiver.mReceived.empty();
    }));
    EXPECT_EQ(receiver.mReceived[0].mMethod, PARAMETER_BASE + 4);
    EXPECT_EQ(receiver.mReceived[0].mConnectionId, 2);

    // Closing the client end sends BYE; the server end then ends by itself.
    mRecorder.Clear();
    mTable->DisconnectConnectionID(client);
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    EXPECT_EQ(mRecorder.Events(),
              (std::vector<std::string>{"disconnected 1 127.0.0.1", "terminated 1 ended", "count 1",
                                        "disconnected 2 127.0.0.1", "terminated 2 ended", "count 0"}));
}

TEST_F(cLoopbackConnectionTest, DeletingTheTableClosesLiveConnectionsSilently)
{
    cJVNetTCPServer server(true);
    ASSERT_TRUE(server.isListening());
    cTerminationRecordingObject object("Termination Recorder", mRecorder);
    ASSERT_EQ(OpenConnection("127.0.0.1"), 1);
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 2; }));
    mRecorder.Clear();

    cNetworkConnection::DeleteInstance();
    mTable = nullptr;
    EXPECT_EQ(mRecorder.Events(), (std::vector<std::string>{"count 1", "count 0"}));
}

// ---------------------------------------------------------------- a farewell that waits

// A unit on 127.0.0.2 that takes one connection and reads nothing, with a small receive
// window: a farewell to it waits on a full socket. Test thread only.
class cNonReadingPeer
{
public:
    ~cNonReadingPeer()
    {
        for (int socket : {mAccepted, mListener})
        {
            if (socket >= 0)
            {
                close(socket);
            }
        }
    }
    bool Start()
    {
        mListener = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        const int smallWindow = 4096;
        setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        setsockopt(mListener, SOL_SOCKET, SO_RCVBUF, &smallWindow, sizeof(smallWindow));
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(nJVNetPorts::kTCPServerPort);
        address.sin_addr.s_addr = htonl(kSecondLoopbackAddress);
        return bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
               listen(mListener, 1) == 0;
    }
    // The connection the kernel has taken in for it.
    bool Accept()
    {
        pollfd entry = {mListener, POLLIN, 0};
        mAccepted = poll(&entry, 1, kEventLoopTimeOutMilliseconds) == 1 ? accept(mListener, nullptr, nullptr) : -1;
        return mAccepted >= 0;
    }
    // Everything the other side sends until it closes, or until it falls silent for the time-out.
    QByteArray ReadToEnd()
    {
        QByteArray bytes;
        std::vector<char> buffer(1 << 16);
        pollfd entry = {mAccepted, POLLIN, 0};
        while (poll(&entry, 1, kEventLoopTimeOutMilliseconds) == 1)
        {
            const ssize_t count = read(mAccepted, buffer.data(), buffer.size());
            if (count <= 0)
            {
                break;
            }
            bytes.append(buffer.data(), int(count));
        }
        return bytes;
    }

private:
    int mListener = -1;
    int mAccepted = -1;
};

// The values of the parameter messages delivered to it, kept for the main thread. Syscall thread.
class cValueRecorder : public cNetObject
{
public:
    cValueRecorder() : cNetObject("Value Recorder", 0) {}
    ~cValueRecorder() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE || message.GetLength() < 2)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        mValues.push_back(message.GetDataBufferUWORD(0));
    }
    bool Has(UWORD value)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return std::find(mValues.begin(), mValues.end(), value) != mValues.end();
    }

private:
    std::mutex mLock;
    std::vector<UWORD> mValues;
};

// This process as a unit with lost comms and a syscall thread, against the test host as a second
// unit whose lost comms would cut this one off after 30 of its short periods without a heartbeat.
class cFarewellTest : public cLoopbackConnectionTest
{
protected:
    static constexpr int kHostLostCommsPeriodMilliseconds = 40;
    // Heartbeats from here often enough for the host; this side gives up a silent unit after 6 s.
    static constexpr int kLostCommsPeriodMilliseconds = 200;

    void SetUp() override
    {
        cLoopbackConnectionTest::SetUp();
        mTable->InitialiseLostComms(kLostCommsPeriodMilliseconds);
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mValues = std::make_unique<cValueRecorder>();
        }
        mSyscallThread->StartSyscall();
    }
    void TearDown() override
    {
        if (mSyscallThread)
        {
            mSyscallThread->QuitSyscallAndWait();
            mTable->UninitialiseLostComms();
            UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] { mValues.reset(); });
        }
        mHost.Kill();
        cLoopbackConnectionTest::TearDown();
    }

    // A frame much larger than a socket window, for a connection that nobody reads.
    static void SendBlock(UWORD connectionId)
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = 1;
        message.mSource = kNoHandle;
        message.mMethod = PARAMETER_BASE;
        const std::vector<UBYTE> block(kBlockLength, 0x5A);
        message.AppendDataBufferUBYTES(block.data(), kBlockLength);
        SyscallSendMessage(message);
    }

    static constexpr UWORD kBlockLength = 32768;
    cTestHostProcess mHost;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cValueRecorder> mValues;
};

TEST_F(cFarewellTest, DisconnectWaitingOnItsFarewellLeavesOtherUnitsServed)
{
    ASSERT_TRUE(mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH),
                            {"--lost-comms-ms", QString::number(kHostLostCommsPeriodMilliseconds)}));
    unsigned fader = 0;
    unsigned counter = 0;
    ASSERT_EQ(sscanf(mHost.LineStartingWith("OBJECTS ").c_str(), "OBJECTS %u %u", &fader, &counter), 2);
    const UWORD host = OpenConnection("127.0.0.1");
    ASSERT_EQ(host, 1);
    ASSERT_TRUE(mHost.WaitForLine("COUNT 1")) << mHost.Dump();

    // Megabytes queued for a unit that reads nothing: its farewell cannot be written.
    cNonReadingPeer stuck;
    ASSERT_TRUE(stuck.Start());
    const UWORD stuckId = OpenConnection("127.0.0.2");
    ASSERT_EQ(stuckId, 2);
    ASSERT_TRUE(stuck.Accept());
    constexpr int kBlocks = 128;
    for (int i = 0; i < kBlocks; ++i)
    {
        SendBlock(stuckId);
    }

    // Values for the host's fader go out from a thread of their own all along.
    std::atomic<unsigned> lastSent{0};
    std::atomic<bool> stop{false};
    std::thread sender([&] {
        for (UWORD value = 1; !stop.load(); ++value)
        {
            cJVNetMessage message;
            message.mConnectionId = host;
            message.mDestination = UWORD(fader);
            message.mSource = kNoHandle;
            message.mMethod = PARAMETER_BASE;
            message.AppendDataBufferUWORD(value);
            SyscallSendMessage(message);
            lastSent = value;
            // Paces the values; nothing waits on this.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    mTable->DisconnectConnectionID(stuckId);
    const bool tornDown = WaitUntil([this] { return mTable->GetNumberOfConnections() == 1; });
    // For longer than the host's whole lost-comms time: it hears the values, the heartbeats and answers.
    const unsigned target = lastSent.load() + 40 * kHostLostCommsPeriodMilliseconds / 10;
    const bool heard = mHost.WaitForLine("SET 0 " + std::to_string(target) + " FROM 1");
    mHost.Send("SEND 1 " + std::to_string(mValues->GetHandle()) + " 0 4321");
    const bool answered = WaitUntil([this] { return mValues->Has(4321); });
    stop = true;
    sender.join();
    ASSERT_TRUE(tornDown);
    EXPECT_TRUE(heard) << mHost.Dump();
    EXPECT_TRUE(answered);
    EXPECT_EQ(mHost.Count("LOST 1 127.0.0.1"), 0) << mHost.Dump();
    EXPECT_EQ(mTable->GetConnectionIDFromHostName("127.0.0.1"), host);

    // Once the unit reads, every frame reaches it and the farewell comes last.
    const QByteArray received = stuck.ReadToEnd();
    EXPECT_GT(received.size(), kBlocks * kBlockLength);
    EXPECT_TRUE(received.endsWith(QByteArray("\xE0\x00\x03"
                                             "BYE\xE7",
                                             7)));
    // Neither unit was declared lost here.
    for (const std::string& event : mRecorder.Events())
    {
        EXPECT_NE(event.rfind("lost", 0), 0u) << event;
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The main-thread checks and the connections' event loops want the application object.
    cTestApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
