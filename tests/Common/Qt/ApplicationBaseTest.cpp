#include "Common/Qt/ApplicationBase.h"

#include "Common/EventLogServer.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "JVNet/QT/UnitFinderDatagram.h"
#include "JVNet/QT/UnixSignalManager.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/NetworkNamespace.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QThread>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using nSyscallTest::cLockedRecordingObject;
using nSyscallTest::cRecordLog;
using nSyscallTest::kTimeOut;
using nSyscallTest::sRecord;
using nSyscallTest::SpinUntil;

namespace
{
// Why the process has no network namespace of its own, or null; set first thing in main.
const char* gOwnNetworkFailure = "not set up";

// The least application: ticks do nothing and its destructor leaves everything to the base.
class cBareApplication : public cApplicationBase
{
public:
    void TickEvent() override {}

    using cApplicationBase::GetActionTickDriver;
    using cApplicationBase::GetEventLogServer;
    using cApplicationBase::GetSyscallThread;
    using cApplicationBase::GetUnixSignalManager;
};

// Counts its ticks (tick thread) and, when asked, takes the message-poll lock in each, as a tick
// parent that touches net objects must. Its first tick can be held at a gate until the test opens it.
// Like the program's application, it deletes the tick driver first when it goes.
class cCountingApplication : public cBareApplication
{
public:
    explicit cCountingApplication(bool takePollLock = false, bool holdFirstTick = false)
        : mTakePollLock(takePollLock), mGateOpen(!holdFirstTick)
    {
    }
    ~cCountingApplication() override
    {
        OpenGate();
        DeleteActionTickDriver();
    }

    void TickEvent() override
    {
        std::unique_lock<std::mutex> guard(mLock);
        ++mEntered;
        mThread = QThread::currentThread();
        mChanged.notify_all();
        mChanged.wait_for(guard, kTimeOut, [&] { return mGateOpen; });
        guard.unlock();
        if (mTakePollLock)
        {
            cSyscallMessagesPollLocker pollLock;
        }
        guard.lock();
        ++mLeft;
        mChanged.notify_all();
    }

    bool WaitForTicks(int ticks)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [&] { return mLeft >= ticks; });
    }
    bool WaitUntilHeldAtTheGate()
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [&] { return mEntered >= 1; });
    }
    void OpenGate()
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mGateOpen = true;
        }
        mChanged.notify_all();
    }
    int Left()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mLeft;
    }
    QThread* Thread()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mThread;
    }

private:
    const bool mTakePollLock;
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mGateOpen;
    int mEntered = 0;
    int mLeft = 0;
    QThread* mThread = nullptr;
};

// A net object handed to the application as its scene-header getter; notes its deletion.
class cNotingNetObject : public cNetObject
{
public:
    cNotingNetObject(const char* name, std::vector<std::string>& log) : cNetObject(name, 1), mLog(log), mName(name)
    {
    }
    ~cNotingNetObject() override
    {
        mLog.push_back(mName + (IsRegistered() ? " (still registered)" : ""));
        Unregister();
    }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

// A registry with the system builder for each test, an error recorder as the event logger, and the
// application object the test makes. Messages go nowhere until a syscall thread runs or the test
// delivers them itself.
class cApplicationBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        QStandardPaths::setTestModeEnabled(true);
        SyscallSetStartTicks(false);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        cEventLoggerInterface::SetInstance(&mErrors);
    }
    void TearDown() override
    {
        SyscallSetStartTicks(false);
        mApplication.reset();
        cEventLoggerInterface::SetInstance(nullptr);
        UninitialiseSyscall();
    }

    // Notes the end of a QObject's life, in order.
    void NoteDestruction(QObject* object, const char* name)
    {
        QObject::connect(object, &QObject::destroyed, [this, name] { mDestroyed.push_back(name); });
    }
    static void NoteFinished(QThread* thread, std::atomic<bool>& finished)
    {
        QObject::connect(thread, &QThread::finished, [&finished] { finished.store(true); });
    }
    static UWORD Handle(const char* name) { return gRegistryRouter->GetHandle(name); }

    // Delivers on the test's thread until nothing is queued, as a syscall thread would.
    static void DeliverAll()
    {
        gRegistryRouter->SetSyscallPollCanRun(true);
        gRegistryRouter->SyscallPoll();
    }

    cErrorRecorder mErrors;
    std::unique_ptr<cApplicationBase> mApplication;
    std::vector<std::string> mDestroyed;
};

TEST_F(cApplicationBaseTest, StartsInItsOrderAndStopsWithNoThreadLeftRunning)
{
    auto* application = new cCountingApplication();
    mApplication.reset(application);
    EXPECT_NE(application->GetUnixSignalManager(), nullptr);
    EXPECT_EQ(application->GetUnixSignalManager()->parent(), nullptr);
    EXPECT_EQ(application->parent(), nullptr);
    EXPECT_EQ(application->GetSyscallThread(), nullptr);
    EXPECT_EQ(application->GetActionTickDriver(), nullptr);
    EXPECT_EQ(application->GetEventLogServer(), nullptr);

    auto log = std::make_shared<cRecordLog>();
    std::unique_ptr<cLockedRecordingObject> engineObject;
    const ULONG queuedBefore = SyscallGetNumberOfMessagesInBuffer();
    {
        cSyscallMessagesPollLocker pollLock;
        engineObject = std::make_unique<cLockedRecordingObject>("Engine Object", log, true, false);
        EXPECT_TRUE(application->CreateEventLogServer());
        EXPECT_TRUE(application->CreateSyscallThread());
        EXPECT_TRUE(application->CreateActionTickDriver());
    }
    EXPECT_EQ(Handle("Event Log Server"), application->GetEventLogServer()->GetHandle());
    EXPECT_EQ(Handle("Action Tick Driver"), application->GetActionTickDriver()->GetHandle());
    EXPECT_EQ(application->GetEventLogServer()->GetNumberOfParameters(), 11);

    // Nothing is delivered before the syscall thread starts: only the driver's first tick waits.
    EXPECT_FALSE(application->GetSyscallThread()->isRunning());
    EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), queuedBefore + 1);
    EXPECT_EQ(log->Count(sRecord::TICK), 0);

    std::atomic<bool> syscallFinished{false};
    std::atomic<bool> tickThreadFinished{false};
    NoteFinished(application->GetSyscallThread(), syscallFinished);
    NoteFinished(application->GetActionTickDriver(), tickThreadFinished);

    application->StartSyscall();
    ASSERT_TRUE(log->WaitUntil([](const std::vector<sRecord>& records)
                               { return cRecordLog::CountIn(records, sRecord::TICK) >= 1; }));
    EXPECT_EQ(log->Snapshot()[0].mThread, application->GetSyscallThread());

    // The timer runs the parent's ticks on its own thread; the registry ticks once they are switched on.
    application->StartActionTicks();
    ASSERT_TRUE(application->WaitForTicks(3));
    EXPECT_EQ(application->Thread(), application->GetActionTickDriver());
    SyscallSetStartTicks(true);
    ASSERT_TRUE(log->WaitUntil([](const std::vector<sRecord>& records)
                               { return cRecordLog::CountIn(records, sRecord::TICK) >= 4; }));

    // The program's stop: ticks off, the syscall thread ended, then everything deleted.
    SyscallSetStartTicks(false);
    application->QuitSyscallAndWait();
    EXPECT_TRUE(application->GetSyscallThread()->isFinished());
    EXPECT_TRUE(syscallFinished.load());
    application->DeleteActionTickDriver();
    EXPECT_EQ(application->GetActionTickDriver(), nullptr);
    EXPECT_TRUE(tickThreadFinished.load());
    EXPECT_EQ(Handle("Action Tick Driver"), kNoHandle);
    application->DeleteEventLogServer();
    EXPECT_EQ(application->GetEventLogServer(), nullptr);
    EXPECT_EQ(Handle("Event Log Server"), kNoHandle);
    application->DeleteSyscallThread();
    EXPECT_EQ(application->GetSyscallThread(), nullptr);
    {
        cSyscallMessagesPollLocker pollLock;
        engineObject.reset();
    }
    mApplication.reset();
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

TEST_F(cApplicationBaseTest, DestructorDeletesWhatRemainsInItsOrder)
{
    auto* application = new cBareApplication();
    mApplication.reset(application);
    {
        cSyscallMessagesPollLocker pollLock;
        application->CreateEventLogServer();
        application->CreateSyscallThread();
        application->CreateActionTickDriver();
    }
    application->StartSyscall();

    // A getter given later replaces the earlier one, which goes at once, unregistered first.
    application->SetSceneHeaderGetter(new cNotingNetObject("First Scene Header Getter", mDestroyed));
    application->SetSceneHeaderGetter(new cNotingNetObject("Scene Header Getter", mDestroyed));
    EXPECT_EQ(mDestroyed, std::vector<std::string>{"First Scene Header Getter"});
    EXPECT_EQ(Handle("First Scene Header Getter"), kNoHandle);

    std::atomic<bool> syscallFinished{false};
    NoteFinished(application->GetSyscallThread(), syscallFinished);
    NoteDestruction(application->GetActionTickDriver(), "tick driver");
    NoteDestruction(application->GetSyscallThread(), "syscall thread");
    NoteDestruction(application->GetUnixSignalManager(), "signal manager");
    NoteDestruction(application->GetEventLogServer(), "event log server");

    mApplication.reset();
    EXPECT_EQ(mDestroyed, (std::vector<std::string>{"First Scene Header Getter", "Scene Header Getter",
                                                    "tick driver", "syscall thread", "signal manager",
                                                    "event log server"}));
    EXPECT_TRUE(syscallFinished.load());
    EXPECT_EQ(Handle("Event Log Server"), kNoHandle);
    EXPECT_EQ(Handle("Action Tick Driver"), kNoHandle);
    EXPECT_EQ(Handle("Scene Header Getter"), kNoHandle);
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

TEST_F(cApplicationBaseTest, OperationsWithoutTheirObjectDoNothing)
{
    auto* application = new cBareApplication();
    mApplication.reset(application);
    const std::string traces = CaptureJVNetTraces(
        [&]
        {
            application->StartSyscall();
            application->StartActionTicks();
            application->QuitSyscallAndWait();
            application->DeleteActionTickDriver();
            application->DeleteSyscallThread();
            application->DeleteEventLogServer();
            application->SetSceneHeaderGetter(nullptr);
            application->StageboxConnectionCancelRequested();
        });
    EXPECT_EQ(traces, "");
    EXPECT_EQ(application->GetSurface(), nullptr);
    EXPECT_EQ(application->GetSyscallThread(), nullptr);
    EXPECT_EQ(application->GetActionTickDriver(), nullptr);
    EXPECT_EQ(application->GetEventLogServer(), nullptr);
    EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), 0u);

    application->LinkEventLogServerToClient("Event Log Client");
    EXPECT_EQ(mErrors.Count("No event log server to link the client Event Log Client to"), 1) << mErrors.Take();
    EXPECT_EQ(gSystemBuilder->GetRequested(), 0u);
}

TEST_F(cApplicationBaseTest, SecondCreationIsRefusedAndKeepsTheFirstObject)
{
    auto* application = new cBareApplication();
    mApplication.reset(application);
    cSyscallMessagesPollLocker pollLock;
    ASSERT_TRUE(application->CreateEventLogServer());
    ASSERT_TRUE(application->CreateSyscallThread());
    ASSERT_TRUE(application->CreateActionTickDriver());
    const cEventLogServer* server = application->GetEventLogServer();
    const cSyscallThread* thread = application->GetSyscallThread();
    const cActionTickDriver* driver = application->GetActionTickDriver();

    EXPECT_FALSE(application->CreateEventLogServer());
    EXPECT_FALSE(application->CreateSyscallThread());
    EXPECT_FALSE(application->CreateActionTickDriver());
    EXPECT_EQ(application->GetEventLogServer(), server);
    EXPECT_EQ(application->GetSyscallThread(), thread);
    EXPECT_EQ(application->GetActionTickDriver(), driver);
    EXPECT_EQ(Handle("Event Log Server"), server->GetHandle());
    EXPECT_EQ(Handle("Action Tick Driver"), driver->GetHandle());
    EXPECT_EQ(mErrors.Count("exists already"), 3) << mErrors.Take();
    EXPECT_EQ(mErrors.Total(), 3) << mErrors.Take();
}

// A tick parent that takes the poll lock must not deadlock the stop: the driver waits for its
// thread, so it must not be deleted under that lock.
TEST_F(cApplicationBaseTest, TickDriverGoesWhileItsTickEventWaitsForThePollLock)
{
    auto* application = new cCountingApplication(true, true);
    mApplication.reset(application);
    {
        cSyscallMessagesPollLocker pollLock;
        application->CreateEventLogServer();
        application->CreateSyscallThread();
        application->CreateActionTickDriver();
    }
    application->StartSyscall();
    application->StartActionTicks();
    SyscallSetStartTicks(true);
    ASSERT_TRUE(application->WaitUntilHeldAtTheGate());

    std::promise<void> deleted;
    std::future<void> done = deleted.get_future();
    std::thread deleter(
        [&]
        {
            application->DeleteActionTickDriver();
            deleted.set_value();
        });
    // The driver cannot be gone while its TickEvent is held; meanwhile the deleter is well into it.
    EXPECT_EQ(done.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    application->OpenGate();
    if (done.wait_for(kTimeOut) != std::future_status::ready)
    {
        // Two threads wait for each other for good: nothing can be cleaned up.
        fprintf(stderr, "Deadlock: the tick driver was deleted under the message-poll lock\n");
        std::_Exit(1);
    }
    deleter.join();
    EXPECT_EQ(application->GetActionTickDriver(), nullptr);
    const int ticks = application->Left();
    EXPECT_GE(ticks, 1);

    // No tick event after the driver has gone, and the rest stops as usual.
    SyscallSetStartTicks(false);
    application->QuitSyscallAndWait();
    EXPECT_EQ(application->Left(), ticks);
    mApplication.reset();
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

// A net object that is ticked, and queues a tick, at creation: nothing may be delivered to it while
// it is half made, so its creation holds the poll lock whether or not the caller does.
TEST_F(cApplicationBaseTest, TickDriverIsCreatedUnderThePollLock)
{
    class cTickWatcher : public cSyscallSendMessageCallback
    {
    public:
        bool InterceptMessage(cJVNetMessage& message) override
        {
            if (message.mMethod == M_REG_TICK && message.mDestination == kRegistryHandle)
            {
                ++mTicks;
                mPollLockHeld = SyscallMessagesPollLockHeldByThisThread();
            }
            return false;
        }
        int mTicks = 0;
        bool mPollLockHeld = false;
    } watcher;
    auto* application = new cBareApplication();
    mApplication.reset(application);
    SetSyscallSendMessageCallback(&watcher);
    ASSERT_TRUE(application->CreateActionTickDriver());
    SetSyscallSendMessageCallback(nullptr);
    EXPECT_EQ(watcher.mTicks, 1);
    EXPECT_TRUE(watcher.mPollLockHeld);
    EXPECT_FALSE(SyscallMessagesPollLockHeldByThisThread());
    application->DeleteActionTickDriver();
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

TEST_F(cApplicationBaseTest, EventLogClientIsLinkedBothWaysWhereAsked)
{
    auto* application = new cBareApplication();
    mApplication.reset(application);
    cRecordingObject client("Event Log Client", cEventLogServer::kNumberOfParameters);
    application->CreateEventLogServer();
    application->LinkEventLogServerToClient("Event Log Client");
    DeliverAll();

    const cEventLogServer& server = *application->GetEventLogServer();
    struct sExpected
    {
        UWORD mMethod;
        UWORD mServerSubscribers;
        UWORD mClientSubscribers;
    };
    const sExpected kExpected[] = {
        {0x1000, 1, 0}, {0x1001, 1, 0}, {0x1002, 0, 0}, {0x1003, 1, 0}, {0x1004, 1, 1}, {0x1005, 1, 1},
        {0x1006, 0, 1}, {0x1007, 1, 0}, {0x1008, 0, 0}, {0x1009, 0, 0}, {0x100A, 0, 0},
    };
    for (const sExpected& expected : kExpected)
    {
        EXPECT_EQ(server.GetNumberOfInformListItems(expected.mMethod), expected.mServerSubscribers)
            << std::hex << expected.mMethod;
        EXPECT_EQ(client.GetNumberOfInformListItems(expected.mMethod), expected.mClientSubscribers)
            << std::hex << expected.mMethod;
    }
    // None of the links asks for the current value: nothing but housekeeping reached the client.
    EXPECT_TRUE(Parameters(client).empty());
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();

    const std::string longPath(sParameterLinkingCommand::kPathLength, 'c');
    const ULONG requested = gSystemBuilder->GetRequested();
    application->LinkEventLogServerToClient(longPath.c_str());
    EXPECT_EQ(gSystemBuilder->GetRequested(), requested);
    EXPECT_EQ(mErrors.Count("Event log client path must be 1 to 127 characters"), 1) << mErrors.Take();
    application->DeleteEventLogServer();
}

// ---------------------------------------------------------------- the whole process, started and stopped again

// One start and stop of the application as the program runs it, with everything that other
// threads reach while it stops: connection threads that post into the registry and trace, a
// unit finder that they resolve through, and an event logger that every trace reaches.
class cApplicationLifetimeTest : public ::testing::Test
{
protected:
    static constexpr const char* kFindString = "Trelon Find";
    static constexpr const char* kUnitName = "Loop Unit";

    void SetUp() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            SKIP_WITHOUT_ISOLATION("no network namespace of its own: " << gOwnNetworkFailure);
        }
        QStandardPaths::setTestModeEnabled(true);
    }

    void Start()
    {
        mLogger = std::make_unique<cRecordingEventLogger>();
        cEventLoggerInterface::SetInstance(mLogger.get());
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        mTable->InitialiseLostComms();
        ASSERT_NO_FATAL_FAILURE(StartUnitFinder());

        mApplication = std::make_unique<cBareApplication>();
        mLog = std::make_shared<cRecordLog>();
        {
            cSyscallMessagesPollLocker pollLock;
            mReceiver = std::make_unique<cLockedRecordingObject>("Loop Receiver", mLog);
            ASSERT_TRUE(mApplication->CreateEventLogServer());
            ASSERT_TRUE(mApplication->CreateSyscallThread());
            mServer = std::make_unique<cJVNetTCPServer>(true);
            ASSERT_TRUE(mApplication->CreateActionTickDriver());
        }
        ASSERT_TRUE(mServer->isListening());
        mApplication->StartSyscall();
        SyscallSetStartTicks(true);
        mApplication->StartActionTicks();
    }

    // The unit is known by the announcement it sent from this machine's own address.
    void StartUnitFinder()
    {
        mFinder = std::make_unique<cMultiUnitFinder>();
        mFinder->StartFindingUnits(QString::fromLatin1(kFindString), false);
        const QByteArray announcement = nUnitFinderDatagram::WriteAnnouncement(
            {QString::fromLatin1(kFindString), QString::fromLatin1(kUnitName), QString()});
        QUdpSocket sender;
        ASSERT_TRUE(sender.bind(QHostAddress(QHostAddress::LocalHost), 0));
        ASSERT_EQ(sender.writeDatagram(announcement, QHostAddress(QHostAddress::LocalHost),
                                       nUnitFinderDatagram::kAnnouncementPort),
                  announcement.size());
        ASSERT_TRUE(WaitUntil(
            [this]
            {
                return mFinder->GetHostAddressByUnitName(QString::fromLatin1(kFindString),
                                                         QString::fromLatin1(kUnitName)) ==
                       QHostAddress(QHostAddress::LocalHost);
            }));
    }

    // Opens the connection by unit name as the syscall thread would, while this thread accepts it.
    void Connect()
    {
        std::atomic<bool> done{false};
        std::thread opener(
            [this, &done]
            {
                mClient = NetworkFindConnection(kUnitName);
                done.store(true);
            });
        const bool opened = WaitUntil([&done] { return done.load(); });
        opener.join();
        ASSERT_TRUE(opened);
        ASSERT_NE(mClient, kNoConnection);
        ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 2; }));
    }

    // A message that the far end's connection thread refuses with an error trace.
    cJVNetMessage BadInformRequest() const
    {
        cJVNetMessage message;
        message.mConnectionId = mClient;
        message.mDestination = mReceiver->GetHandle();
        message.mMethod = M_OBJECT_ADD_TO_INFORM_LIST;
        return message;
    }

    // Keeps the far end's connection thread tracing until told to stop.
    void StartTracingTraffic()
    {
        mStopTraffic.store(false);
        mTraffic = std::thread(
            [this]
            {
                cJVNetMessage message = BadInformRequest();
                while (!mStopTraffic.load())
                {
                    for (int burst = 0; burst < 10; ++burst)
                    {
                        SyscallSendMessage(message);
                    }
                    // Paced, so that the stream cannot pile up in the connection's queue.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
    }
    void StopTracingTraffic()
    {
        mStopTraffic.store(true);
        if (mTraffic.joinable())
        {
            mTraffic.join();
        }
    }

    // The order of the application's stop; the logger and the finder go while the connections
    // are still live and tracing.
    void Stop()
    {
        SyscallSetStartTicks(false);
        cEventLoggerInterface::SetInstance(nullptr);
        mLogger.reset();
        mFinder.reset();
        StopTracingTraffic();
        if (mApplication)
        {
            mApplication->DeleteActionTickDriver();
            mApplication->QuitSyscallAndWait();
        }
        if (mTable != nullptr)
        {
            mTable->UninitialiseLostComms();
            cNetworkConnection::DeleteInstance();
            mTable = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mServer.reset();
        {
            cSyscallMessagesPollLocker pollLock;
            mReceiver.reset();
        }
        mApplication.reset();
        UninitialiseSyscall();
    }

    void TearDown() override
    {
        StopTracingTraffic();
        if (gRegistryRouter != nullptr)
        {
            Stop();
        }
        cEventLoggerInterface::SetInstance(nullptr);
    }

    std::unique_ptr<cRecordingEventLogger> mLogger;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cMultiUnitFinder> mFinder;
    std::unique_ptr<cBareApplication> mApplication;
    std::shared_ptr<cRecordLog> mLog;
    std::unique_ptr<cLockedRecordingObject> mReceiver;
    std::unique_ptr<cJVNetTCPServer> mServer;
    UWORD mClient = kNoConnection;
    std::atomic<bool> mStopTraffic{false};
    std::thread mTraffic;
};

TEST_F(cApplicationLifetimeTest, RepeatedStartAndStopWithLiveConnectionsLeavesNothingBehind)
{
    for (int cycle = 1; cycle <= 5; ++cycle)
    {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(Connect());

        // Out through the client end, in through the server end and its connection thread.
        cJVNetMessage message = BadInformRequest();
        message.mMethod = PARAMETER_BASE;
        message.AppendDataBufferUWORD(0x5A5A);
        ASSERT_TRUE(SyscallSendMessage(message));
        ASSERT_TRUE(mLog->WaitUntil([](const std::vector<sRecord>& records)
                                    { return cRecordLog::CountIn(records, sRecord::MESSAGE) >= 1; }));

        StartTracingTraffic();
        ASSERT_TRUE(
            WaitUntil([this] { return mLogger->HasErrorContaining("Inform list message with 0 data bytes"); }));
        Stop();
        EXPECT_EQ(gRegistryRouter, nullptr);
        EXPECT_EQ(cEventLoggerInterface::Instance(), nullptr);
        EXPECT_EQ(cUnitFinderInterface::Instance(), nullptr);
        EXPECT_EQ(gSyscallWaitCondition, nullptr);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // First of all, while this is the only thread: the connections use the system's fixed ports.
    gOwnNetworkFailure = MakeOwnNetwork();
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
