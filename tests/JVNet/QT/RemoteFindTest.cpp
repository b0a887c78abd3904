// Finds of objects on other hosts: a host without a connection is connected to
// on a thread of its own while the find waits, so that deliveries, ticks and
// the message-poll lock stay free meanwhile. Against the real connection table
// on 127.0.0.1 (a listener that never answers, and a server in this process),
// and against the registry's store of waiting finds with a transport the test
// answers for.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/FullBacklogListener.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr const char* kFaderPath = "127.0.0.1/Remote Fader";
constexpr const char* kMeterPath = "127.0.0.1/Remote Meter";
// A tenth of the ticks due in the 5 s that an unanswered connect waits: a find that held the
// syscall thread would let through at most the two already queued.
constexpr int kTicksDuringAttempt = 25;
constexpr int kDeliveriesDuringAttempt = 10;
constexpr const char* kTimedOut = "Connection attempt to \"127.0.0.1\" timed out after 5000 ms";
constexpr const char* kOutgoing = "Outgoing Remote Connection: ";

// Finds one path at a time and keeps the answers; read on the main thread.
class cFinder : public cSeekObject
{
public:
    explicit cFinder(const char* name) : cSeekObject(name, 0, false, 0) {}
    ~cFinder() override { Unregister(); }

    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mAnswers.push_back({connectionId, handle});
    }
    // From the main thread, as a GUI object would ask.
    void Seek(const char* path)
    {
        cSyscallMessagesPollLocker pollLock;
        SeekObject(path);
    }
    size_t Answers()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mAnswers.size();
    }
    std::pair<UWORD, UWORD> Answer(size_t index)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mAnswers.at(index);
    }

private:
    std::mutex mLock;
    std::vector<std::pair<UWORD, UWORD>> mAnswers;
};

// Counts its ticks and the local messages it is sent, one of which it sends itself on every tick.
class cPulseCounter : public cNetObject
{
public:
    cPulseCounter() : cNetObject("Remote Find Pulse", 0, true, false) {}
    ~cPulseCounter() override { Unregister(); }

    void ActionTick() override
    {
        ++mTicks;
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = GetHandle();
        message.mSource = GetHandle();
        message.mMethod = NON_PARAMETER_BASE;
        SyscallSendMessage(message);
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == NON_PARAMETER_BASE)
        {
            ++mDeliveries;
            return;
        }
        cNetObject::EntrypointMessage(message);
    }

    std::atomic<int> mTicks{0};
    std::atomic<int> mDeliveries{0};
};

// A net object with one parameter and only the base class's handling, as the far end of a link.
class cPlainObject : public cNetObject
{
public:
    explicit cPlainObject(const char* name) : cNetObject(name, 1) {}
    ~cPlainObject() override { Unregister(); }
};

// This process with a builder, the connection table, the syscall thread and 20 ms ticks running;
// a remote path names an object of this process reached over loopback.
class cRemoteFindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        cEventLoggerInterface::SetInstance(&mTraces);
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        ASSERT_NE(gSystemBuilder, nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
            mPulse = std::make_unique<cPulseCounter>();
            mFirst = std::make_unique<cFinder>("Remote Find First");
            mSecond = std::make_unique<cFinder>("Remote Find Second");
            mFader = std::make_unique<cPlainObject>("Remote Fader");
            mLinked = std::make_unique<cPlainObject>("Link Destination");
        }
        mSyscallThread->StartSyscall();
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
    }

    void TearDown() override
    {
        SyscallSetStartTicks(false);
        {
            cSyscallMessagesPollLocker pollLock;
            mTickDriver.reset();
        }
        if (mSyscallThread)
        {
            mSyscallThread->QuitSyscallAndWait();
        }
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mLinked.reset();
            mFader.reset();
            mSecond.reset();
            mFirst.reset();
            mPulse.reset();
        });
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // The attempt holds its connection ID, without a connection, until it is given up.
    bool AttemptUnderWay() { return mTable->GetNumberOfConnections() == 1 && mTraces.Count(kTimedOut) == 0; }

    // Ticks go on while the attempt waits; false when it ended first.
    bool TicksFlowDuringTheAttempt()
    {
        const int start = mPulse->mTicks.load();
        return WaitUntil([&] { return mPulse->mTicks.load() >= start + kTicksDuringAttempt || !AttemptUnderWay(); }) &&
               AttemptUnderWay();
    }

    // Messages sent from this thread, one after another, are each delivered while the attempt waits.
    bool DeliveriesFlowDuringTheAttempt()
    {
        for (int sent = 0; sent < kDeliveriesDuringAttempt; ++sent)
        {
            const int before = mPulse->mDeliveries.load();
            cJVNetMessage message;
            message.mConnectionId = kLocalConnection;
            message.mDestination = mPulse->GetHandle();
            message.mMethod = NON_PARAMETER_BASE;
            SyscallSendMessage(message);
            if (!WaitUntil([&] { return mPulse->mDeliveries.load() > before; }))
            {
                return false;
            }
        }
        return AttemptUnderWay();
    }

    static sParameterLinkingCommand FaderLink()
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = PARAMETER_BASE;
        command.mDestinationParameter = PARAMETER_BASE;
        strlcpy(command.mSourcePath, kFaderPath, sizeof(command.mSourcePath));
        strlcpy(command.mDestinationPath, "Link Destination", sizeof(command.mDestinationPath));
        return command;
    }

    cRecordingEventLogger mTraces;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    std::unique_ptr<cPulseCounter> mPulse;
    std::unique_ptr<cFinder> mFirst;
    std::unique_ptr<cFinder> mSecond;
    std::unique_ptr<cPlainObject> mFader;
    std::unique_ptr<cPlainObject> mLinked;
};

TEST_F(cRemoteFindTest, FindsOfAnUnansweringHostShareOneAttemptWhileEverythingElseGoesOnThenFail)
{
    cFullBacklogListener listener;
    ASSERT_TRUE(listener.Start());

    mFirst->Seek(kFaderPath);
    mSecond->Seek(kMeterPath);
    ASSERT_TRUE(WaitUntil([&] { return mTable->GetNumberOfConnections() == 1; }));
    // The first find opens the connection; the second may still be on its way to the registry.
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return gRegistryRouter->GetNumberOfPendingFinds() == 2u;
    }));
    {
        // GUI code that takes the poll lock gets it while the connect waits.
        cSyscallMessagesPollLocker pollLock;
        EXPECT_TRUE(AttemptUnderWay());
        EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 2u);
    }
    EXPECT_TRUE(TicksFlowDuringTheAttempt());
    EXPECT_TRUE(DeliveriesFlowDuringTheAttempt());
    EXPECT_EQ(mFirst->Answers() + mSecond->Answers(), 0u);

    ASSERT_TRUE(WaitUntil([&] { return mFirst->Answers() == 1 && mSecond->Answers() == 1; }));
    EXPECT_EQ(mFirst->Answer(0), std::make_pair(kNoConnection, kNoHandle));
    EXPECT_EQ(mSecond->Answer(0), std::make_pair(kNoConnection, kNoHandle));
    // Both waited on the one attempt.
    EXPECT_EQ(mTraces.Count(kOutgoing), 1u);
    EXPECT_EQ(mTraces.CountErrors(kTimedOut), 1);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 0u);
}

TEST_F(cRemoteFindTest, LinkToAnUnansweringHostIsGivenUpThroughItsCallbackWhileTicksGoOn)
{
    cFullBacklogListener listener;
    ASSERT_TRUE(listener.Start());
    std::atomic<int> failures{0};
    sParameterLinkingCommand command = FaderLink();
    command.mFailureCallback = [&failures](sParameterLinkingCommand*) { ++failures; };

    ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(command, false));
    ASSERT_TRUE(WaitUntil([&] { return mTable->GetNumberOfConnections() == 1; }));
    EXPECT_TRUE(TicksFlowDuringTheAttempt());
    EXPECT_TRUE(DeliveriesFlowDuringTheAttempt());
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(gSystemBuilder->IsBusy());

    ASSERT_TRUE(WaitUntil([&] { return failures.load() == 1 && !gSystemBuilder->IsBusy(); }));
    EXPECT_EQ(gSystemBuilder->GetMade(), 1u);
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0);
    EXPECT_EQ(mTraces.CountErrors(kTimedOut), 1);
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(mFader->GetNumberOfInformListItems(PARAMETER_BASE), 0);
}

TEST_F(cRemoteFindTest, FindsAndLinksOfAnAnsweringHostCompleteOverOneConnection)
{
    cJVNetTCPServer server(true);
    ASSERT_TRUE(server.isListening());

    mFirst->Seek(kFaderPath);
    mSecond->Seek(kFaderPath);
    // This process's table holds both ends, both named 127.0.0.1. Accepted (on this thread's event
    // loop) before the client's end is stored, the server's end would be the first found for the
    // host, and a find the registry takes then would go out through it and be answered on the
    // client's end. So nothing is accepted until the client's end is in the table.
    ASSERT_TRUE(WaitWithoutEventsUntil([&] { return mTable->GetConnectionIDFromHostName("127.0.0.1") == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return mFirst->Answers() == 1 && mSecond->Answers() == 1; }));
    // The client end took ID 1; the far registry (this one, through the server end) answered.
    const auto found = std::make_pair(UWORD(1), mFader->GetHandle());
    EXPECT_EQ(mFirst->Answer(0), found);
    EXPECT_EQ(mSecond->Answer(0), found);

    // With the connection up, a find goes straight over it.
    mFirst->Seek(kMeterPath);
    ASSERT_TRUE(WaitUntil([&] { return mFirst->Answers() == 2; }));
    EXPECT_EQ(mFirst->Answer(1), std::make_pair(kNoConnection, kNoHandle));
    ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(FaderLink(), false));
    ASSERT_TRUE(WaitUntil([&] { return gSystemBuilder->GetMade() == 1 && !gSystemBuilder->IsBusy(); }));
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return mFader->GetNumberOfInformListItems(PARAMETER_BASE) == 1;
    }));
    EXPECT_EQ(mTraces.Count(kOutgoing), 1u);
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 0u);
}

TEST_F(cRemoteFindTest, DeletingTheTableWhileAFindWaitsEndsItsAttemptFirst)
{
    cFullBacklogListener listener;
    ASSERT_TRUE(listener.Start());
    mFirst->Seek(kFaderPath);
    ASSERT_TRUE(WaitUntil([&] { return mTable->GetNumberOfConnections() == 1; }));

    SyscallSetStartTicks(false);
    mSyscallThread->QuitSyscallAndWait();
    cNetworkConnection::DeleteInstance();
    // The deletion aborted the attempt rather than wait out its time-out, and
    // nothing of it outlives the table (the sanitiser watches).
    EXPECT_EQ(mTraces.CountErrors(kTimedOut), 0);
    EXPECT_EQ(mTraces.Count("Unsuccessful Connection: 1, Code:"), 1u);
    EXPECT_EQ(GetNetworkTransport(), nullptr);
    // Its outcome waits in the queue for a registry that no longer delivers.
    EXPECT_GE(gRegistryRouter->GetNumberOfMessagesInBuffer(), 1u);
}

// ---------------------------------------------------------------- the registry's waiting finds

// Stands for the table: hosts in mConnected have that connection; any other
// is "being attempted", and the test posts the outcome when it likes.
class cHeldTransport : public cNetworkTransport
{
public:
    void SendNetworkMessage(const cJVNetMessage& message) override { mSent.push_back(Record(message)); }
    void SendNetworkDatagramMessage(const cJVNetMessage&) override {}
    UWORD NetworkFindConnection(const char*) override { return kNoConnection; }
    UWORD NetworkRequestConnection(const char* hostName) override
    {
        mRequested.push_back(hostName);
        const auto it = mConnected.find(hostName);
        return it != mConnected.end() ? it->second : kNoConnection;
    }
    std::string NetworkGetHostNameFromConnId(UWORD connectionId) override
    {
        for (const auto& entry : mConnected)
        {
            if (entry.second == connectionId)
            {
                return entry.first;
            }
        }
        return std::string();
    }

    std::map<std::string, UWORD> mConnected;
    std::vector<std::string> mRequested;
    std::vector<sReceivedMessage> mSent;
};

class cPendingFindTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetNetworkTransport(&mTransport);
        mAsker = std::make_unique<cRecordingObject>("Asker");
        mAsker->mPassToBase = false;
    }
    void TearDown() override
    {
        mAsker.reset();
        SetNetworkTransport(nullptr);
        cRegistryFixture::TearDown();
    }

    static void Find(cRecordingObject& asker, const std::string& path)
    {
        asker.Send(kLocalConnection, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes(path));
        DeliverAll();
    }
    static void Outcome(const char* hostName, UWORD connectionId)
    {
        PostNetworkConnectionOutcome(hostName, connectionId);
        DeliverAll();
    }

    cHeldTransport mTransport;
    std::unique_ptr<cRecordingObject> mAsker;
};

TEST_F(cPendingFindTest, OutcomeAnswersEveryFindOfItsHostInOrderAndNoOther)
{
    cRecordingObject other("Other Asker");
    other.mPassToBase = false;
    Find(*mAsker, "Desk/Fader 1");
    Find(other, "Box/Gain");
    Find(*mAsker, "Desk/Fader 2");
    EXPECT_EQ(mTransport.mRequested, (std::vector<std::string>{"Desk", "Box", "Desk"}));
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 3u);
    EXPECT_TRUE(mTransport.mSent.empty());
    EXPECT_TRUE(mAsker->mReceived.empty());

    mTransport.mConnected["Desk"] = 7;
    Outcome("Desk", 7);
    ASSERT_EQ(mTransport.mSent.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(mTransport.mSent[i].mConnectionId, 7);
        EXPECT_EQ(mTransport.mSent[i].mDestination, kRegistryHandle);
        EXPECT_EQ(mTransport.mSent[i].mSource, mAsker->GetHandle());
        EXPECT_EQ(mTransport.mSent[i].mMethod, M_REG_FIND_OBJECT);
    }
    EXPECT_EQ(mTransport.mSent[0].mData, PathBytes("Fader 1"));
    EXPECT_EQ(mTransport.mSent[1].mData, PathBytes("Fader 2"));
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 1u);

    // A later outcome for the same host finds nothing left to answer.
    Outcome("Desk", kNoConnection);
    EXPECT_TRUE(mAsker->mReceived.empty());
    Outcome("Box", kNoConnection);
    ASSERT_EQ(other.mReceived.size(), 1u);
    EXPECT_EQ(other.mReceived[0].mMethod, M_REPLY_FAIL);
    EXPECT_EQ(other.mReceived[0].mSource, kRegistryHandle);
    EXPECT_TRUE(other.mReceived[0].mData.isEmpty());
    EXPECT_EQ(mTransport.mSent.size(), 2u);
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 0u);
}

TEST_F(cPendingFindTest, ConnectionWhoseIdNowNamesAnotherHostFailsTheFinds)
{
    Find(*mAsker, "Desk/Fader");
    // Desk's connection 7 ended, and 7 went to Box, before the outcome was read.
    mTransport.mConnected["Box"] = 7;
    Outcome("Desk", 7);
    EXPECT_TRUE(mTransport.mSent.empty());
    ASSERT_EQ(mAsker->mReceived.size(), 1u);
    EXPECT_EQ(mAsker->mReceived[0].mMethod, M_REPLY_FAIL);
}

TEST_F(cPendingFindTest, FindOfAConnectedHostIsForwardedAtOnce)
{
    mTransport.mConnected["Desk"] = 4;
    Find(*mAsker, "Desk/Input Channel 01/Gate");
    ASSERT_EQ(mTransport.mSent.size(), 1u);
    EXPECT_EQ(mTransport.mSent[0].mConnectionId, 4);
    EXPECT_EQ(mTransport.mSent[0].mData, PathBytes("Input Channel 01/Gate"));
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 0u);
}

TEST_F(cPendingFindTest, FindsOfAnUnregisteredObjectAreNotAnsweredToTheHandlesNextHolder)
{
    auto leaving = std::make_unique<cRecordingObject>("Leaving Asker");
    const UWORD handle = leaving->GetHandle();
    Find(*leaving, "Desk/Fader");
    Find(*mAsker, "Desk/Meter");
    leaving.reset();
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 1u);

    // Handles come back only once the ring has gone round.
    std::unique_ptr<cRecordingObject> heir;
    for (ULONG turn = 0; turn <= kMaximumHandle && heir == nullptr; ++turn)
    {
        auto object = std::make_unique<cRecordingObject>("Handle Cycler");
        if (object->GetHandle() == handle)
        {
            heir = std::move(object);
        }
    }
    ASSERT_NE(heir, nullptr);
    ASSERT_EQ(heir->GetHandle(), handle);
    heir->mPassToBase = false;

    Outcome("Desk", kNoConnection);
    EXPECT_TRUE(heir->mReceived.empty());
    ASSERT_EQ(mAsker->mReceived.size(), 1u);
    EXPECT_EQ(mAsker->mReceived[0].mMethod, M_REPLY_FAIL);
}

TEST_F(cPendingFindTest, FindsBeyondTheBoundFailAtOnceWithATrace)
{
    cErrorRecorder errors;
    cEventLoggerInterface::SetInstance(&errors);
    for (int i = 0; i < 256; ++i)
    {
        mAsker->Send(kLocalConnection, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("Desk/Fader"));
    }
    DeliverAll();
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 256u);
    EXPECT_TRUE(mAsker->mReceived.empty());

    Find(*mAsker, "Box/Gain");
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(errors.Count("Find of \"Box/Gain\" failed: 256 finds already wait for connections"), 1);
    ASSERT_EQ(mAsker->mReceived.size(), 1u);
    EXPECT_EQ(mAsker->mReceived[0].mMethod, M_REPLY_FAIL);
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 256u);
}

TEST_F(cPendingFindTest, OutcomeFromAnotherUnitOrWithoutAHostIsRefused)
{
    Find(*mAsker, "Desk/Fader");
    cJVNetMessage outcome;
    WriteNetworkConnectionOutcome(outcome, "Desk", kNoConnection);
    cJVNetMessage fromPeer = outcome;
    fromPeer.mConnectionId = 3;
    cJVNetMessage unterminated = MakeMessage(kLocalConnection, kRegistryHandle, kRegistryHandle,
                                             M_REG_CONNECTION_OUTCOME, Word(kNoConnection) + QByteArray("Desk"));
    cJVNetMessage empty = MakeMessage(kLocalConnection, kRegistryHandle, kRegistryHandle, M_REG_CONNECTION_OUTCOME);
    cErrorRecorder errors;
    cEventLoggerInterface::SetInstance(&errors);
    for (const cJVNetMessage* message : {&fromPeer, &unterminated, &empty})
    {
        gRegistryRouter->PostLocalMessage(*message);
    }
    DeliverAll();
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(errors.Count("Connection outcome over connection 3 refused"), 1);
    EXPECT_EQ(errors.Count("Connection outcome without a host name dropped"), 2);
    EXPECT_TRUE(mAsker->mReceived.empty());
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 1u);

    gRegistryRouter->PostLocalMessage(outcome);
    DeliverAll();
    ASSERT_EQ(mAsker->mReceived.size(), 1u);
    EXPECT_EQ(mAsker->mReceived[0].mMethod, M_REPLY_FAIL);
}

TEST_F(cPendingFindTest, WithoutATransportAFindOfAnotherHostFails)
{
    SetNetworkTransport(nullptr);
    Find(*mAsker, "Desk/Fader");
    ASSERT_EQ(mAsker->mReceived.size(), 1u);
    EXPECT_EQ(mAsker->mReceived[0].mMethod, M_REPLY_FAIL);
    EXPECT_EQ(gRegistryRouter->GetNumberOfPendingFinds(), 0u);
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
