// JVNet between two real processes on 127.0.0.1: this process against the test
// host (JVNetTestHost.cpp), which reports what its side sees by lines on its
// standard error. Files sent to the host's receiver are compared by checksum.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/JVNetFileReceiver.h"
#include "JVNet/Core/JVNetFileSender.h"
#include "JVNet/Core/JVNetFileSenderBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/FileTestHelpers.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr int kTimeOutMilliseconds = kEventLoopTimeOutMilliseconds;
// Short enough that a lost peer is found within a second or two, long enough
// that a loaded sanitiser run does not lose a live one.
constexpr int kShortLostCommsPeriodMs = 40;
constexpr const char* kFaderPath = "127.0.0.1/Test Fader";

// A test host process and the lines it has written so far.
class cHostProcess : public cTestHostProcess
{
public:
    // Starts the host and waits for its "READY" line.
    bool Start(const QStringList& arguments)
    {
        return cTestHostProcess::Start(QStringLiteral(JVNET_TEST_HOST_PATH), arguments) ||
               (ADD_FAILURE() << Dump(), false);
    }
    // The handles of the host's fader and counter, from its "OBJECTS" line.
    bool Objects(unsigned& fader, unsigned& counter)
    {
        return sscanf(LineStartingWith("OBJECTS ").c_str(), "OBJECTS %u %u", &fader, &counter) == 2;
    }
};

// What a local object is sent, and the ends of connections; read on the main thread.
struct sInform
{
    UWORD mConnectionId;
    UWORD mSource;
    UWORD mMethod;
    UWORD mValue;
};

class cRecorder : public cNetObject
{
public:
    cRecorder() : cNetObject("Local Recorder", 0) {}
    ~cRecorder() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        mInforms.push_back(sInform{message.mConnectionId, message.mSource, message.mMethod,
                                   message.GetLength() >= 2 ? message.GetDataBufferUWORD(0) : UWORD(0xFFFF)});
    }
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override
    {
        cNetObject::ConnectionTerminated(connectionId, lostComms);
        std::lock_guard<std::mutex> guard(mLock);
        mTerminated.push_back(std::to_string(connectionId) + (lostComms ? " lost" : " ended"));
    }

    // The first inform of that method and value, if any.
    bool Find(UWORD method, UWORD value, sInform& found)
    {
        std::lock_guard<std::mutex> guard(mLock);
        for (const sInform& inform : mInforms)
        {
            if (inform.mMethod == method && inform.mValue == value)
            {
                found = inform;
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> Terminated()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mTerminated;
    }

private:
    std::mutex mLock;
    std::vector<sInform> mInforms;
    std::vector<std::string> mTerminated;
};

// Finds one object by path and keeps the answer.
class cFinder : public cSeekObject
{
public:
    cFinder() : cSeekObject("Local Finder", 0, false, 0) {}
    ~cFinder() override { Unregister(); }

    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mAnswered = true;
        ++mAnswers;
        mConnectionId = connectionId;
        mHandle = handle;
    }
    int Answers()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mAnswers;
    }
    // Syscall thread or under the poll lock: the find under way is given up, as the builder does.
    void GiveUp() { ClearSeeking(); }
    bool Answered(UWORD& connectionId, UWORD& handle)
    {
        std::lock_guard<std::mutex> guard(mLock);
        connectionId = mConnectionId;
        handle = mHandle;
        return mAnswered;
    }

private:
    std::mutex mLock;
    bool mAnswered = false;
    int mAnswers = 0;
    UWORD mConnectionId = kNoConnection;
    UWORD mHandle = kNoHandle;
};

// This process as a unit of its own: message system with builder, table,
// syscall thread and ticks, a recorder and a finder. The host is started by each test.
class cTwoProcessTest : public ::testing::Test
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
        QObject::connect(mTable, &cNetworkConnection::LostComms, [this](UWORD id, std::string host) {
            std::lock_guard<std::mutex> guard(mLostLock);
            mLost.push_back(std::to_string(id) + " " + host);
        });
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mRecorder = std::make_unique<cRecorder>();
            mFinder = std::make_unique<cFinder>();
            if (mDriveTicks)
            {
                mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
            }
        }
        mSyscallThread->StartSyscall();
        if (mTickDriver)
        {
            SyscallSetStartTicks(true);
            mTickDriver->StartTimer();
        }
    }

    void TearDown() override
    {
        SyscallSetStartTicks(false);
        // Not under the poll lock: the driver waits for its thread.
        mTickDriver.reset();
        mSyscallThread->QuitSyscallAndWait();
        if (mLostCommsStarted)
        {
            mTable->UninitialiseLostComms();
        }
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mFinder.reset();
            mRecorder.reset();
        });
        cEventLoggerInterface::SetInstance(nullptr);
        mHost.Kill();
    }

    void StartLostComms(int periodMilliseconds)
    {
        mTable->InitialiseLostComms(periodMilliseconds);
        mLostCommsStarted = true;
    }

    // Seeks the host's fader, which opens the connection on an attempt thread; its handle, or kNoHandle.
    UWORD FindFader(UWORD& connectionId)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mFinder->SeekObject(kFaderPath);
        }
        UWORD handle = kNoHandle;
        if (!WaitUntil([&] { return mFinder->Answered(connectionId, handle); }))
        {
            return kNoHandle;
        }
        return handle;
    }

    // Through the builder, by name: the recorder's parameter hears the fader's.
    void Link(UWORD faderParameter, UWORD recorderParameter, bool datagram)
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = UWORD(PARAMETER_BASE + faderParameter);
        command.mDestinationParameter = UWORD(PARAMETER_BASE + recorderParameter);
        strcpy(command.mSourcePath, kFaderPath);
        strcpy(command.mDestinationPath, "Local Recorder");
        command.mDatagram = datagram;
        command.mSync = true;
        ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(command, false));
    }

    bool WaitForInform(UWORD method, UWORD value, sInform& found)
    {
        return WaitUntil([&] { return mRecorder->Find(method, value, found); });
    }

    // Sets the host's fader parameter 1 to new values until one reaches the recorder by its datagram
    // link: the first values may go before the UDP path is known.
    bool WaitForDatagramInform(sInform& found)
    {
        UWORD value = 100;
        return WaitUntil([&] {
            mHost.Send("SET 1 " + std::to_string(++value));
            return WaitUntil([&] { return mRecorder->Find(PARAMETER_BASE + 1, value, found); }, 200);
        });
    }

    // Queues value for the first parameter of the object handle on the far side of connectionId.
    static void SendParameter(UWORD connectionId, UWORD handle, UWORD value)
    {
        cJVNetMessage message = MakeMessage(connectionId, kNoHandle, handle, PARAMETER_BASE, Word(value));
        SyscallSendMessage(message);
    }

    std::vector<std::string> Lost()
    {
        std::lock_guard<std::mutex> guard(mLostLock);
        return mLost;
    }

    cRecordingEventLogger mTraces;
    cHostProcess mHost;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    std::unique_ptr<cRecorder> mRecorder;
    std::unique_ptr<cFinder> mFinder;
    bool mLostCommsStarted = false;
    // Without the tick driver, ticks are only those a test queues itself.
    bool mDriveTicks = true;
    std::mutex mLostLock;
    std::vector<std::string> mLost;
};

TEST_F(cTwoProcessTest, FindsSubscribesHearsInformsAndSaysBye)
{
    ASSERT_TRUE(mHost.Start({}));
    StartLostComms(nLostComms::kPeriodMilliseconds);

    UWORD connectionId = kNoConnection;
    const UWORD fader = FindFader(connectionId);
    ASSERT_NE(fader, kNoHandle) << mHost.Dump();
    // The first connection of each side takes ID 1.
    EXPECT_EQ(connectionId, 1);
    EXPECT_EQ(mTable->GetHostNameFromConnectionID(1), "127.0.0.1");
    ASSERT_TRUE(mHost.WaitForLine("COUNT 1")) << mHost.Dump();

    // Subscribed with sync: the current value comes at once, from the fader, over connection 1.
    Link(0, 0, false);
    sInform inform{};
    ASSERT_TRUE(WaitForInform(PARAMETER_BASE, 0, inform)) << mHost.Dump();
    EXPECT_EQ(inform.mConnectionId, 1);
    EXPECT_EQ(inform.mSource, fader);
    EXPECT_EQ(gSystemBuilder->GetMade(), 1u);

    // The host changes the value itself.
    mHost.Send("SET 0 4660");
    ASSERT_TRUE(WaitForInform(PARAMETER_BASE, 4660, inform)) << mHost.Dump();
    EXPECT_EQ(inform.mConnectionId, 1);
    EXPECT_EQ(inform.mSource, fader);
    // The host's line comes by another path than the inform and may still be on its way.
    EXPECT_TRUE(mHost.WaitForLine("SET 0 4660 FROM 0")) << mHost.Dump();
    EXPECT_EQ(mHost.Count("SET 0 4660 FROM 0"), 1);

    // A message from here drives it; the host marks it with its own end's ID and informs us too.
    SendParameter(connectionId, fader, 777);
    ASSERT_TRUE(mHost.WaitForLine("SET 0 777 FROM 1")) << mHost.Dump();
    ASSERT_TRUE(WaitForInform(PARAMETER_BASE, 777, inform));

    // A datagram link is informed over UDP.
    Link(1, 1, true);
    ASSERT_TRUE(WaitUntil([] { return gSystemBuilder->GetMade() == 2; }));
    ASSERT_TRUE(WaitForDatagramInform(inform)) << mHost.Dump();
    EXPECT_EQ(inform.mConnectionId, 1);
    EXPECT_EQ(inform.mSource, fader);

    // BYE: both ends are torn down in order, neither as lost.
    mTable->DisconnectConnectionID(connectionId);
    ASSERT_TRUE(mHost.WaitForLine("DISCONNECTED 1 127.0.0.1")) << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLine("COUNT 0"));
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    EXPECT_EQ(mRecorder->Terminated(), (std::vector<std::string>{"1 ended"}));
    EXPECT_EQ(mHost.Count("LOST 1 127.0.0.1"), 0);
    EXPECT_TRUE(Lost().empty());

    // SIGTERM ends the host in order too.
    mHost.Signal(SIGTERM);
    EXPECT_TRUE(mHost.Finish(false)) << mHost.Dump();
}

// The host's watcher, on the host's own fader: the current value first, then each change byte for
// byte; a change sent from the watcher is not told back to it, and a bad watch is refused.
TEST_F(cTwoProcessTest, HostWatcherHearsEachChangeButItsOwnAndRefusesABadWatch)
{
    ASSERT_TRUE(mHost.Start({}));
    unsigned fader = 0;
    unsigned counter = 0;
    ASSERT_TRUE(mHost.Objects(fader, counter)) << mHost.Dump();
    const std::string from = " FROM 0 " + std::to_string(fader);
    mHost.Send("WATCH 0 " + std::to_string(fader) + " 4096");
    ASSERT_TRUE(mHost.WaitForLine("GOT 4096 0000" + from)) << mHost.Dump();
    mHost.Send("SET 0 4660");
    ASSERT_TRUE(mHost.WaitForLine("GOT 4096 1234" + from)) << mHost.Dump();
    // Its own change reaches the fader; the next change is all the watcher hears after it.
    mHost.Send("SENDBYTES 0 " + std::to_string(fader) + " 4096 0005");
    ASSERT_TRUE(mHost.WaitForLine("SET 0 5 FROM 0")) << mHost.Dump();
    mHost.Send("SET 0 7");
    ASSERT_TRUE(mHost.WaitForLine("GOT 4096 0007" + from)) << mHost.Dump();
    EXPECT_EQ(mHost.LinesStartingWith("GOT "),
              (std::vector<std::string>{"GOT 4096 0000" + from, "GOT 4096 1234" + from, "GOT 4096 0007" + from}));

    for (const char* bad : {"WATCH 0", "WATCH 0 1", "WATCH 0 1 255", "WATCH 0 1 4096 x", "WATCH 65535 1 4096"})
    {
        mHost.Send(bad);
        EXPECT_TRUE(mHost.WaitForLine(std::string("BAD WATCH ") + bad)) << mHost.Dump();
    }
    EXPECT_TRUE(mHost.Finish()) << mHost.Dump();
}

// The host answers finds in the order they came, over one connection: the
// answer to a find given up comes before the next find's own and must not be taken for it.
TEST_F(cTwoProcessTest, ALateFindAnswerAfterAGiveUpIsDroppedAndTheNextFindGetsItsOwn)
{
    ASSERT_TRUE(mHost.Start({}));
    unsigned fader = 0;
    unsigned counter = 0;
    ASSERT_TRUE(mHost.Objects(fader, counter)) << mHost.Dump();
    UWORD connectionId = kNoConnection;
    ASSERT_EQ(FindFader(connectionId), fader) << mHost.Dump();
    ASSERT_EQ(mFinder->Answers(), 1);

    {
        // Nothing is delivered meanwhile: both finds are on their way before either answer.
        cSyscallMessagesPollLocker pollLock;
        ASSERT_FALSE(mFinder->SeekObject(kFaderPath));
        mFinder->GiveUp();
        ASSERT_FALSE(mFinder->SeekObject("127.0.0.1/Test Counter"));
    }
    ASSERT_TRUE(WaitUntil([&] { return mFinder->Answers() >= 2; })) << mHost.Dump();
    UWORD handle = kNoHandle;
    mFinder->Answered(connectionId, handle);
    EXPECT_EQ(handle, counter);
    EXPECT_EQ(connectionId, mTable->GetConnectionIDFromHostName("127.0.0.1"));

    // A find that fails after a given-up one is answered by its own failure alone.
    {
        cSyscallMessagesPollLocker pollLock;
        ASSERT_FALSE(mFinder->SeekObject("127.0.0.1/No Such Object"));
        mFinder->GiveUp();
        ASSERT_FALSE(mFinder->SeekObject(kFaderPath));
    }
    ASSERT_TRUE(WaitUntil([&] { return mFinder->Answers() >= 3; })) << mHost.Dump();
    mFinder->Answered(connectionId, handle);
    EXPECT_EQ(handle, fader);
    // A round trip behind both: no answer is left to come.
    SendParameter(connectionId, UWORD(fader), 4321);
    ASSERT_TRUE(mHost.WaitForLine("SET 0 4321 FROM 1")) << mHost.Dump();
    EXPECT_EQ(mFinder->Answers(), 3);
    EXPECT_FALSE(mFinder->IsSeeking());
}

// Plain sockets that never greet fill the host's table.
class cRawSockets
{
public:
    ~cRawSockets()
    {
        for (int socket : mSockets)
        {
            if (socket >= 0)
            {
                close(socket);
            }
        }
    }
    bool Open()
    {
        const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(51321);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        mSockets.push_back(descriptor);
        return connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    // Whether the far end closed the socket within the time-out (end of stream or reset).
    bool ClosedByPeer(size_t index)
    {
        pollfd entry = {mSockets[index], POLLIN, 0};
        char byte;
        return poll(&entry, 1, kTimeOutMilliseconds) == 1 && recv(mSockets[index], &byte, 1, 0) <= 0;
    }
    void Close(size_t index)
    {
        close(mSockets[index]);
        mSockets[index] = -1;
    }

private:
    std::vector<int> mSockets;
};

TEST_F(cTwoProcessTest, HostRefusesTheSeventyFirstConnectionAndReusesTheLowestFreeId)
{
    ASSERT_TRUE(mHost.Start({}));
    cRawSockets sockets;
    for (int i = 0; i < 70; ++i)
    {
        ASSERT_TRUE(sockets.Open());
    }
    ASSERT_TRUE(mHost.WaitForLine("COUNT 70")) << mHost.Dump();

    // The 71st is accepted by the kernel, then closed by the host with nothing taken.
    ASSERT_TRUE(sockets.Open());
    EXPECT_TRUE(sockets.ClosedByPeer(70));
    EXPECT_EQ(mHost.Count("COUNT 71"), 0);
    ASSERT_TRUE(mHost.WaitForLineStartingWith("ERROR: All availible connections are in use"));

    // The fifth goes; a JVNet connection then gets its ID at the host.
    sockets.Close(4);
    ASSERT_TRUE(mHost.WaitForLine("DISCONNECTED 5 127.0.0.1")) << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLine("COUNT 69"));
    UWORD connectionId = kNoConnection;
    const UWORD fader = FindFader(connectionId);
    ASSERT_NE(fader, kNoHandle) << mHost.Dump();
    EXPECT_EQ(connectionId, 1);
    SendParameter(connectionId, fader, 5);
    EXPECT_TRUE(mHost.WaitForLine("SET 0 5 FROM 5")) << mHost.Dump();
    EXPECT_TRUE(mHost.WaitForLine("COUNT 70"));
}

TEST_F(cTwoProcessTest, StoppedHostIsDeclaredLostAndItsConnectionClosed)
{
    ASSERT_TRUE(mHost.Start({"--lost-comms-ms", QString::number(kShortLostCommsPeriodMs)}));
    StartLostComms(kShortLostCommsPeriodMs);
    UWORD connectionId = kNoConnection;
    const UWORD fader = FindFader(connectionId);
    ASSERT_NE(fader, kNoHandle) << mHost.Dump();
    // A datagram inform that arrives shows that the UDP path, and with it the heartbeat, is up.
    Link(1, 1, true);
    ASSERT_TRUE(WaitUntil([] { return gSystemBuilder->GetMade() == 1; }));
    sInform inform{};
    ASSERT_TRUE(WaitForDatagramInform(inform)) << mHost.Dump();
    ASSERT_TRUE(Lost().empty());

    mHost.Signal(SIGSTOP);
    ASSERT_TRUE(WaitUntil([this] { return !Lost().empty(); })) << mHost.Dump();
    EXPECT_EQ(Lost(), (std::vector<std::string>{"1 127.0.0.1"}));
    EXPECT_TRUE(mTraces.HasHistory("Communication lost to unit - 127.0.0.1"));
    EXPECT_EQ(mRecorder->Terminated(), (std::vector<std::string>{"1 lost"}));
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);

    // Woken, the host finds its end closed under it: an ordinary disconnection there.
    mHost.Signal(SIGCONT);
    ASSERT_TRUE(mHost.WaitForLine("DISCONNECTED 1 127.0.0.1")) << mHost.Dump();
    EXPECT_TRUE(mHost.WaitForLine("COUNT 0"));
    EXPECT_TRUE(mHost.Finish()) << mHost.Dump();
}

TEST_F(cTwoProcessTest, HostDeclaresAStoppedPeerProcessLost)
{
    const QString period = QString::number(kShortLostCommsPeriodMs);
    ASSERT_TRUE(mHost.Start({"--lost-comms-ms", period}));
    cHostProcess peer;
    ASSERT_TRUE(peer.Start({"--connect", "127.0.0.1", "--lost-comms-ms", period}));
    ASSERT_TRUE(peer.WaitForLine("CONNECTED 1")) << peer.Dump();
    ASSERT_TRUE(mHost.WaitForLine("COUNT 1")) << mHost.Dump();
    // A message from the peer arrives behind its greeting, so the host now watches the connection.
    unsigned fader = 0;
    unsigned counter = 0;
    ASSERT_TRUE(mHost.Objects(fader, counter)) << mHost.Dump();
    peer.Send("SEND 1 " + std::to_string(fader) + " 0 9");
    ASSERT_TRUE(mHost.WaitForLine("SET 0 9 FROM 1")) << mHost.Dump();

    peer.Signal(SIGSTOP);
    ASSERT_TRUE(mHost.WaitForLine("LOST 1 127.0.0.1")) << mHost.Dump();
    EXPECT_EQ(mHost.Count("DISCONNECTED 1 127.0.0.1"), 1);
    EXPECT_EQ(mHost.Count("HISTORY Communication lost to unit - 127.0.0.1 - Server Side"), 1) << mHost.Dump();
    EXPECT_EQ(mHost.Count("COUNT 0"), 1);

    // The peer, woken, finds its connection cut and ends in order.
    peer.Signal(SIGCONT);
    ASSERT_TRUE(peer.WaitForLine("DISCONNECTED 1 127.0.0.1")) << peer.Dump();
    EXPECT_TRUE(peer.Finish()) << peer.Dump();
    EXPECT_TRUE(mHost.Finish()) << mHost.Dump();
}

// ---------------------------------------------------------------- files to the host's receiver

constexpr const char* kFileReceiverPath = "127.0.0.1/File Receiver";

// A sender that finds the host's receiver and keeps the acknowledgements it is
// sent once the receiver is known, and counts the replies that come while it is
// not (the find's answer, a late acknowledgement). Messages arrive on the
// syscall thread; the test reads on the main thread.
class cObservedFileSender : public cJVNetFileSender
{
public:
    explicit cObservedFileSender(const char* name)
        : cJVNetFileSender(name, kFileReceiverPath, cJVNetFileReceiver::kFileTransferMethod)
    {
        QObject::connect(this, &cJVNetFileSenderBase::errorEncountered, [this] { ++mErrors; });
        QObject::connect(this, &cJVNetFileSenderBase::Finished, [this] { ++mFinished; });
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
        {
            if (IsReceiverKnown())
            {
                std::lock_guard<std::mutex> guard(mLock);
                mAcknowledgements.push_back(message.mMethod);
            }
            else
            {
                ++mRepliesWhileUnknown;
            }
        }
        cJVNetFileSender::EntrypointMessage(message);
    }

    std::vector<UWORD> Acknowledgements()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mAcknowledgements;
    }

    std::atomic<int> mErrors{0};
    std::atomic<int> mFinished{0};
    std::atomic<int> mRepliesWhileUnknown{0};

private:
    std::mutex mLock;
    std::vector<UWORD> mAcknowledgements;
};

// The host receives into a folder of this test; ticks are queued by the test
// alone, so that a time-out is reached after an exact number of them.
class cTwoProcessFileTransferTest : public cTwoProcessTest, protected cSourceAndTargetFolders
{
protected:
    void SetUp() override
    {
        mDriveTicks = false;
        cTwoProcessTest::SetUp();
        ASSERT_TRUE(FoldersAreValid());
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mSenders.clear();
        }
        cTwoProcessTest::TearDown();
    }

    bool StartHost() { return mHost.Start({"--file-receiver", mTargetFolder.path()}); }

    // The host's receiver takes count more file messages and keeps every later one back.
    bool HoldHostFilesAfter(int count)
    {
        mHost.Send("HOLD FILES " + std::to_string(count));
        return mHost.WaitForLine("HOLDING FILES " + std::to_string(count));
    }

    // A new sender, once it has found the host's receiver; null if it does not.
    cObservedFileSender* FindReceiver(const char* senderName)
    {
        cObservedFileSender* sender = nullptr;
        {
            cSyscallMessagesPollLocker pollLock;
            mSenders.push_back(std::make_unique<cObservedFileSender>(senderName));
            sender = mSenders.back().get();
        }
        return WaitUntil([sender] { return sender->IsReceiverKnown(); }) ? sender : nullptr;
    }

    // Starts the host and has a new sender send source to its receiver, which takes count messages
    // and holds the next, a whole body message, unanswered.
    void SendUntilTheHostHolds(const QString& source, int count, cObservedFileSender*& sender)
    {
        ASSERT_TRUE(StartHost());
        sender = FindReceiver("File Sender");
        ASSERT_NE(sender, nullptr) << mHost.Dump();
        ASSERT_TRUE(HoldHostFilesAfter(count)) << mHost.Dump();
        sender->SendFiles({source});
        ASSERT_TRUE(RunTicks(1));
        ASSERT_TRUE(mHost.WaitForLine("FILE HELD 40000")) << mHost.Dump();
    }

    // A second sender, after the first gave up, gets its file to the host whole and alone.
    void ExpectASecondSenderToDeliverItsFile(quint32 seed)
    {
        const QString next = WriteSource("next.bin", RandomBytes(50000, seed));
        cObservedFileSender* second = FindReceiver("Second File Sender");
        ASSERT_NE(second, nullptr) << mHost.Dump();
        second->SendFiles({next});
        ASSERT_TRUE(RunTicks(1));
        ASSERT_TRUE(WaitUntil([&] { return second->Acknowledgements().size() == 2; })) << mHost.Dump();
        EXPECT_EQ(second->Acknowledgements(), (std::vector<UWORD>{M_REPLY_OK, M_REPLY_OK}));
        EXPECT_EQ(TargetEntries(), QStringList{"next.bin"});
        EXPECT_EQ(Checksum(TargetPath("next.bin")), Checksum(next));
    }

    // Queues count registry ticks, then waits until the syscall thread has run them all.
    bool RunTicks(int count)
    {
        cJVNetMessage tick = MakeMessage(kLocalConnection, kRegistryHandle, kRegistryHandle, M_REG_TICK);
        for (int i = 0; i < count; ++i)
        {
            SyscallSendMessage(tick);
        }
        // Queued behind the ticks, so delivered after them.
        SendParameter(kLocalConnection, mRecorder->GetHandle(), ++mMarker);
        sInform inform{};
        return WaitForInform(PARAMETER_BASE, mMarker, inform);
    }

    // The lengths of the file-transfer messages the host's receiver has taken, in order.
    std::vector<int> HostFileMessages()
    {
        std::vector<int> lengths;
        for (const std::string& line : mHost.Lines())
        {
            int length = 0;
            if (sscanf(line.c_str(), "FILE MESSAGE %d", &length) == 1)
            {
                lengths.push_back(length);
            }
        }
        return lengths;
    }

    std::vector<std::unique_ptr<cObservedFileSender>> mSenders;
    UWORD mMarker = 0;
};

struct sTwoProcessFileCase
{
    const char* mLabel;
    const char* mName;
    int mSize;
    std::vector<int> mMessageLengths;
};

void PrintTo(const sTwoProcessFileCase& fileCase, std::ostream* stream)
{
    *stream << fileCase.mLabel;
}

class cTwoProcessFileSizeTest : public cTwoProcessFileTransferTest,
                                public ::testing::WithParamInterface<sTwoProcessFileCase>
{
};

TEST_P(cTwoProcessFileSizeTest, FileArrivesAtTheHostByteIdenticalEveryMessageAcknowledged)
{
    const sTwoProcessFileCase& fileCase = GetParam();
    const QString name = QString::fromUtf8(fileCase.mName);
    const QString source = WriteSource(name, RandomBytes(fileCase.mSize, quint32(fileCase.mSize) + 3));
    ASSERT_TRUE(StartHost());
    cObservedFileSender* sender = FindReceiver("File Sender");
    ASSERT_NE(sender, nullptr) << mHost.Dump();

    sender->SendFiles({source});
    ASSERT_TRUE(RunTicks(1));
    const std::vector<UWORD> allTaken(fileCase.mMessageLengths.size(), M_REPLY_OK);
    ASSERT_TRUE(WaitUntil([&] {
        return sender->Acknowledgements() == allTaken && HostFileMessages().size() == allTaken.size();
    })) << mHost.Dump() << "acknowledgements: " << sender->Acknowledgements().size();

    EXPECT_EQ(HostFileMessages(), fileCase.mMessageLengths) << mHost.Dump();
    EXPECT_EQ(TargetEntries(), QStringList{name});
    EXPECT_EQ(Checksum(TargetPath(name)), Checksum(source));
    EXPECT_EQ(sender->mFinished, 1);
    EXPECT_EQ(sender->mErrors, 0);
    EXPECT_FALSE(sender->uploadingFiles());
    EXPECT_FALSE(sender->IsFailed());
    EXPECT_TRUE(mHost.Finish()) << mHost.Dump();
}

// Header length: 8 + the name in UTF-8 + its NUL.
INSTANTIATE_TEST_SUITE_P(
    Sizes, cTwoProcessFileSizeTest,
    ::testing::Values(sTwoProcessFileCase{"Empty", "empty.bin", 0, {18}},
                      sTwoProcessFileCase{"Small", "small.txt", 1000, {1018}},
                      sTwoProcessFileCase{"SeveralMessages", "show.tar.gz", 2 * 40000 + 1234, {40000, 40000, 1254}}),
    [](const ::testing::TestParamInfo<sTwoProcessFileCase>& info) { return std::string(info.param.mLabel); });

TEST_F(cTwoProcessFileTransferTest, CancelMidFileLeavesNothingAtTheHostWhichThenTakesTheNextFile)
{
    const QString source = WriteSource("show.tar", RandomBytes(5 * 40000, 21));
    cObservedFileSender* sender = nullptr;
    // The header and the first body message are taken; the second waits at the host, unanswered.
    ASSERT_NO_FATAL_FAILURE(SendUntilTheHostHolds(source, 2, sender));
    EXPECT_EQ(HostFileMessages(), (std::vector<int>{40000, 40000}));
    ASSERT_TRUE(sender->uploadingFiles());

    sender->CancelSend();
    EXPECT_FALSE(sender->uploadingFiles());
    // The empty message that abandons the file queues behind the held one.
    ASSERT_TRUE(mHost.WaitForLine("FILE HELD 0")) << mHost.Dump();
    mHost.Send("RELEASE FILES");

    // The held message is taken; the cancel is answered with a failure, which the sender takes as one.
    const std::vector<UWORD> answers = {M_REPLY_OK, M_REPLY_OK, M_REPLY_OK, M_REPLY_FAIL};
    ASSERT_TRUE(WaitUntil([&] {
        return sender->Acknowledgements() == answers && sender->mErrors == 1 && HostFileMessages().size() == 4;
    })) << mHost.Dump();
    EXPECT_EQ(HostFileMessages(), (std::vector<int>{40000, 40000, 40000, 0}));
    EXPECT_TRUE(sender->IsFailed());
    EXPECT_EQ(sender->mFinished, 0);
    EXPECT_TRUE(mTraces.HasErrorContaining("Failure during file transfer"));
    EXPECT_TRUE(TargetEntries().isEmpty()) << TargetEntries().join(", ").toStdString();

    // The host's receiver starts afresh with the next header.
    ASSERT_NO_FATAL_FAILURE(ExpectASecondSenderToDeliverItsFile(22));
    EXPECT_TRUE(mHost.Finish()) << mHost.Dump();
}

TEST_F(cTwoProcessFileTransferTest, UnansweredMessageFailsTheSenderAfterTheTimeOutAndALateAnswerChangesNothing)
{
    const QString source = WriteSource("waits.bin", RandomBytes(3 * 40000, 23));
    cObservedFileSender* sender = nullptr;
    // The first tick sends the header; its answer lets the first body message go, which the host keeps.
    ASSERT_NO_FATAL_FAILURE(SendUntilTheHostHolds(source, 1, sender));
    ASSERT_TRUE(WaitUntil([&] { return sender->Acknowledgements().size() == 1; }));

    ASSERT_TRUE(RunTicks(cJVNetFileSenderBase::kAcknowledgementTimeOutTicks - 1));
    EXPECT_EQ(sender->mErrors, 0);
    EXPECT_FALSE(sender->IsFailed());
    EXPECT_TRUE(sender->uploadingFiles());

    ASSERT_TRUE(RunTicks(1));
    EXPECT_TRUE(sender->IsFailed());
    // The signal goes once the tick's delivery lets the poll lock go, which may be after the marker.
    EXPECT_TRUE(WaitUntil([&] { return sender->mErrors == 1; }));
    EXPECT_FALSE(sender->IsReceiverKnown());
    EXPECT_FALSE(sender->uploadingFiles());
    EXPECT_TRUE(mTraces.HasErrorContaining("No acknowledgement of a file transfer message"));

    // The host answers at last. A parameter message sent once the answer is in reaches the host
    // on the same connection behind anything that answer could have made the sender send.
    const int repliesBefore = sender->mRepliesWhileUnknown;
    mHost.Send("RELEASE FILES");
    // Two answers: the held message's, and the refusal of the request to throw the part away.
    ASSERT_TRUE(WaitUntil([&] { return sender->mRepliesWhileUnknown == repliesBefore + 2; })) << mHost.Dump();
    unsigned fader = 0;
    unsigned counter = 0;
    ASSERT_TRUE(mHost.Objects(fader, counter)) << mHost.Dump();
    SendParameter(mTable->GetConnectionIDFromHostName("127.0.0.1"), UWORD(fader), 4321);
    ASSERT_TRUE(mHost.WaitForLine("SET 0 4321 FROM 1")) << mHost.Dump();
    EXPECT_EQ(HostFileMessages(), (std::vector<int>{40000, 40000, 0})) << mHost.Dump();
    EXPECT_EQ(sender->Acknowledgements(), std::vector<UWORD>{M_REPLY_OK});
    EXPECT_EQ(sender->mErrors, 1);
    EXPECT_TRUE(sender->IsFailed());
    EXPECT_TRUE(mHost.Finish()) << mHost.Dump();
}

// Were the file under way not tied to the sender that began it, the next sender's header would be
// written into the timed-out sender's file, which would then be completed with the wrong bytes
// while the next sender was told its own file arrived.
TEST_F(cTwoProcessFileTransferTest, NextSenderAfterATimedOutOneGetsItsOwnFileAndNothingElse)
{
    const QString abandoned = WriteSource("waits.bin", RandomBytes(3 * 40000, 24));
    cObservedFileSender* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(SendUntilTheHostHolds(abandoned, 1, first));
    ASSERT_TRUE(RunTicks(cJVNetFileSenderBase::kAcknowledgementTimeOutTicks));
    ASSERT_TRUE(first->IsFailed());
    mHost.Send("RELEASE FILES");
    ASSERT_TRUE(mHost.WaitForLine("FILE MESSAGE 40000", 2)) << mHost.Dump();

    ASSERT_NO_FATAL_FAILURE(ExpectASecondSenderToDeliverItsFile(25));
    EXPECT_TRUE(mHost.Finish()) << mHost.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
