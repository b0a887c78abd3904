// JVNet between two real processes on 127.0.0.1: this process against the test
// host (JVNetTestHost.cpp), which reports what its side sees by lines on its
// standard error.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr int kTimeOutMilliseconds = 15000;
// Short enough that a lost peer is found within a second or two, long enough
// that a loaded sanitiser run does not lose a live one.
constexpr int kShortLostCommsPeriodMs = 40;
constexpr const char* kFaderPath = "127.0.0.1/Test Fader";

// Runs the main thread's event loop until the condition holds or the time-out passes.
bool WaitUntil(const std::function<bool()>& condition, int timeOutMilliseconds = kTimeOutMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > timeOutMilliseconds)
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Keeps the history and error traces of this process, from any thread.
class cTraceLog : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char* text) override { Add(mErrors, text); }
    void EventLoggerReportHistory(const char* text) override { Add(mHistory, text); }

    bool HasHistory(const std::string& text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return std::find(mHistory.begin(), mHistory.end(), text) != mHistory.end();
    }
    std::vector<std::string> Errors()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mErrors;
    }

private:
    void Add(std::vector<std::string>& list, const char* text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        list.emplace_back(text != nullptr ? text : "");
    }
    std::mutex mLock;
    std::vector<std::string> mErrors;
    std::vector<std::string> mHistory;
};

// A test host process and the lines it has written so far.
class cHostProcess
{
public:
    ~cHostProcess() { Kill(); }

    // Starts the host and waits for its "READY" line.
    bool Start(const QStringList& arguments)
    {
        mProcess.setProgram(QStringLiteral(JVNET_TEST_HOST_PATH));
        mProcess.setArguments(arguments);
        mProcess.setProcessChannelMode(QProcess::SeparateChannels);
        mProcess.setReadChannel(QProcess::StandardError);
        mProcess.start();
        if (!mProcess.waitForStarted(kTimeOutMilliseconds))
        {
            return false;
        }
        return WaitForLineStartingWith("READY ") || (ADD_FAILURE() << Dump(), false);
    }

    // Every line so far, read from the pipe without waiting.
    const std::vector<std::string>& Lines()
    {
        mPartial += mProcess.readAllStandardError().toStdString();
        size_t end;
        while ((end = mPartial.find('\n')) != std::string::npos)
        {
            mLines.push_back(mPartial.substr(0, end));
            mPartial.erase(0, end + 1);
        }
        return mLines;
    }
    int Count(const std::string& line)
    {
        const std::vector<std::string>& lines = Lines();
        return int(std::count(lines.begin(), lines.end(), line));
    }
    bool WaitForLine(const std::string& line, int times = 1)
    {
        return WaitUntil([&] { return Count(line) >= times; });
    }
    bool WaitForLineStartingWith(const std::string& prefix)
    {
        return WaitUntil([&] {
            for (const std::string& line : Lines())
            {
                if (line.rfind(prefix, 0) == 0)
                {
                    return true;
                }
            }
            return false;
        });
    }
    std::string Dump()
    {
        std::string text = "host output:\n";
        for (const std::string& line : Lines())
        {
            text += "  " + line + "\n";
        }
        return text + "host traces:\n" + mProcess.readAllStandardOutput().toStdString();
    }

    void Send(const std::string& line) { mProcess.write((line + "\n").c_str()); }
    void Signal(int signal) { ::kill(pid_t(mProcess.processId()), signal); }
    // Closes its input, which ends it in order; true when it then exits with 0 by itself.
    bool Finish(bool closeInput = true)
    {
        if (closeInput)
        {
            mProcess.closeWriteChannel();
        }
        const bool finished = WaitUntil([this] { return mProcess.state() == QProcess::NotRunning; });
        return finished && mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0 &&
               Count("STOPPED") == 1;
    }
    void Kill()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            ::kill(pid_t(mProcess.processId()), SIGCONT);
            mProcess.kill();
            mProcess.waitForFinished(kTimeOutMilliseconds);
        }
    }

private:
    QProcess mProcess;
    std::string mPartial;
    std::vector<std::string> mLines;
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
        mConnectionId = connectionId;
        mHandle = handle;
    }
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
        cNetworkConnection::AllowInstanceOf(true);
        SetNetworkInitialiser(&NetworkConnectionInitialiser);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        SetNetworkInitialiser(nullptr);
        mTable = cNetworkConnection::Instance();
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
            mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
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
        mSyscallThread->QuitSyscallAndWait();
        if (mLostCommsStarted)
        {
            mTable->UninitialiseLostComms();
        }
        cNetworkConnection::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        {
            cSyscallMessagesPollLocker pollLock;
            mFinder.reset();
            mRecorder.reset();
        }
        mSyscallThread.reset();
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
        mHost.Kill();
    }

    void StartLostComms(int periodMilliseconds)
    {
        mTable->InitialiseLostComms(periodMilliseconds);
        mLostCommsStarted = true;
    }

    // Seeks the host's fader, which opens the connection on the syscall thread; its handle, or kNoHandle.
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

    std::vector<std::string> Lost()
    {
        std::lock_guard<std::mutex> guard(mLostLock);
        return mLost;
    }

    cTraceLog mTraces;
    cHostProcess mHost;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    std::unique_ptr<cRecorder> mRecorder;
    std::unique_ptr<cFinder> mFinder;
    bool mLostCommsStarted = false;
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
    EXPECT_EQ(mHost.Count("SET 0 4660 FROM 0"), 1);

    // A message from here drives it; the host marks it with its own end's ID and informs us too.
    cJVNetMessage drive;
    drive.mConnectionId = connectionId;
    drive.mDestination = fader;
    drive.mSource = kNoHandle;
    drive.mMethod = PARAMETER_BASE;
    drive.AppendDataBufferUWORD(777);
    SyscallSendMessage(drive);
    ASSERT_TRUE(mHost.WaitForLine("SET 0 777 FROM 1")) << mHost.Dump();
    ASSERT_TRUE(WaitForInform(PARAMETER_BASE, 777, inform));

    // A datagram link is informed over UDP; the first values may go before the UDP path is known.
    Link(1, 1, true);
    ASSERT_TRUE(WaitUntil([this] { return gSystemBuilder->GetMade() == 2; }));
    UWORD value = 100;
    ASSERT_TRUE(WaitUntil([&] {
        mHost.Send("SET 1 " + std::to_string(++value));
        return WaitUntil([&] { return mRecorder->Find(PARAMETER_BASE + 1, value, inform); }, 200);
    })) << mHost.Dump();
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
    cJVNetMessage drive;
    drive.mConnectionId = connectionId;
    drive.mDestination = fader;
    drive.mSource = kNoHandle;
    drive.mMethod = PARAMETER_BASE;
    drive.AppendDataBufferUWORD(5);
    SyscallSendMessage(drive);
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
    ASSERT_TRUE(WaitUntil([this] { return gSystemBuilder->GetMade() == 1; }));
    UWORD value = 100;
    sInform inform{};
    ASSERT_TRUE(WaitUntil([&] {
        mHost.Send("SET 1 " + std::to_string(++value));
        return WaitUntil([&] { return mRecorder->Find(PARAMETER_BASE + 1, value, inform); }, 200);
    })) << mHost.Dump();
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
    ASSERT_EQ(sscanf(mHost.Lines().front().c_str(), "OBJECTS %u %u", &fader, &counter), 2);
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
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
