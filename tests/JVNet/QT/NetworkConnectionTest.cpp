#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ClientConnectionThreadController.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"

#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/FullBacklogListener.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpSocket>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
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
    }

private:
    cEventRecorder& mRecorder;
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

TEST_F(cNetworkConnectionTest, LostPeerIsTornDownAtOnceThenReported)
{
    cTerminationRecordingObject object("Termination Recorder", mRecorder);
    StoreIdleController(3, "unit-c");
    mRecorder.Clear();

    std::thread([this] { mTable->LostCommsForConnectionID(3); }).join();
    EXPECT_EQ(mRecorder.Events(),
              (std::vector<std::string>{"disconnected 3 unit-c", "terminated 3 lost", "count 2", "lost 3 unit-c"}));
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(3), nullptr);

    // A loss for an empty slot does nothing.
    mRecorder.Clear();
    mTable->LostCommsForConnectionID(3);
    EXPECT_TRUE(mRecorder.Events().empty());
}

TEST_F(cNetworkConnectionTest, SecondPendingClientIsReported)
{
    auto first = IdleController(1, "unit-a");
    auto second = IdleController(2, "unit-b");
    mTable->SetPendingClientConnectionThread(first.get());
    mTable->SetPendingClientConnectionThread(second.get());
    EXPECT_EQ(mLogger.CountErrors("Pending thread already set"), 1);
    mTable->SetPendingClientConnectionThread(nullptr);
    mTable->AbortPendingClientConnection();
    EXPECT_EQ(mLogger.CountErrors("Pending thread already set"), 1);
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

TEST_F(cNetworkConnectionTest, UnresolvedHostFreesItsId)
{
    EXPECT_EQ(mTable->OutgoingRemoteConnection("no.such.unit"), kNoConnection);
    EXPECT_EQ(mLogger.CountEvents("Outgoing Remote Connection: 1 - \"no.such.unit\""), 1);
    EXPECT_EQ(mLogger.CountEvents("Unsuccessful Connection: 1, Code: -2, Resolved: False - \"no.such.unit\""), 1);
    EXPECT_EQ(mRecorder.Events(), (std::vector<std::string>{"count 1", "count 0"}));
    EXPECT_EQ(mTable->GetConnectionThreadFromConnectionID(1), nullptr);
}

// ---------------------------------------------------------------- real connections on loopback

// Opens a connection from another thread, as the syscall thread would, while
// the main thread runs the server.
class cLoopbackConnectionTest : public cNetworkConnectionTest
{
protected:
    UWORD OpenConnection(const std::string& host)
    {
        std::atomic<bool> done{false};
        UWORD connectionId = kNoConnection;
        std::thread opener([&] {
            connectionId = mTable->OutgoingRemoteConnection(host);
            done = true;
        });
        const bool finished = WaitUntil([&done] { return done.load(); });
        if (!finished)
        {
            mTable->AbortPendingClientConnection();
        }
        opener.join();
        return connectionId;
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
} // namespace

int main(int argc, char** argv)
{
    // The main-thread checks and the connections' event loops want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
