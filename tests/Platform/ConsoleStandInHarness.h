#pragma once

// A second unit in this process that reaches the console stand-in over TCP 51321: the stand-in
// program started on its own folders, a recorder of what it sends back, a finder that reaches its
// objects by name, and a fixture that wires them to the message system and the syscall thread.
// The test target defines CONSOLE_STAND_IN_PATH.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <signal.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

constexpr int kTimeOutMilliseconds = 15000;
// A stand-in's answer that may wait on a whole show's store or recall; a bound, reached only by a failure.
constexpr int kAnswerTimeOutMilliseconds = 60000;
constexpr int kReadyTimeOutMilliseconds = kStandInReadyTimeOutMilliseconds;

// True once this process's system builder has no link under way: every link queued so far is made
// or given up, or set aside for an object that has not come (those do not hold a start up).
inline bool BuilderIdle()
{
    return WaitUntil([] {
        cSyscallMessagesPollLocker pollLock;
        return !gSystemBuilder->HasLinksUnderWay();
    });
}

// The stand-in, started with its own data and settings folders, and what it has printed.
class cStandInProcess
{
public:
    // Another program that takes the stand-in's arguments and says "READY" alike may stand in for it.
    explicit cStandInProcess(const QString& program = QStringLiteral(CONSOLE_STAND_IN_PATH)) : mProgram(program) {}
    ~cStandInProcess() { Kill(); }

    // From now on started as a service starts it: input on /dev/null, and not told to end with it.
    void AsService() { mAsService = true; }

    // Starts it and, unless it is expected to fail, waits for its "READY". Unless started as a
    // service it ends at the end of its input, so that Finish() can end it by closing that.
    bool Start(const QString& dataFolder, const QString& settingsFolder, const QStringList& extra = {},
               bool expectReady = true)
    {
        mOutput.clear();
        mErrors.clear();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", settingsFolder);
        // Its event log lives below its data home: beside the settings, never in the user's own.
        environment.insert("XDG_DATA_HOME", QFileInfo(settingsFolder).dir().filePath("DataHome"));
        mProcess.setProcessEnvironment(environment);
        mProcess.setProgram(mProgram);
        QStringList arguments{"--data-folder", dataFolder};
        if (mAsService)
        {
            mProcess.setStandardInputFile(QProcess::nullDevice());
        }
        else
        {
            arguments << "--stdin-ends";
        }
        mProcess.setArguments(arguments + extra);
        mProcess.start();
        if (!mProcess.waitForStarted(kTimeOutMilliseconds))
        {
            return false;
        }
        // The stand-in says "READY" once its links are made, which a loaded sanitiser run makes slowly
        // (a whole engine and surface starting beside fifteen other tests can take a minute); one that
        // has ended will never say it.
        return !expectReady ||
               (WaitUntil([this] { return HasOutputLine("READY") || mProcess.state() == QProcess::NotRunning; },
                          kReadyTimeOutMilliseconds) &&
                HasOutputLine("READY")) ||
               (ADD_FAILURE() << Dump(), false);
    }

    // One line on its input, which a stand-in started for tests reads as a test command.
    void Tell(const QByteArray& line)
    {
        mProcess.write(line + "\n");
        mProcess.waitForBytesWritten(kTimeOutMilliseconds);
    }

    bool HasOutputLine(const std::string& line)
    {
        mOutput += mProcess.readAllStandardOutput().toStdString();
        return mOutput.find("\n" + line + "\n") != std::string::npos || mOutput.rfind(line + "\n", 0) == 0;
    }
    std::string Errors()
    {
        mErrors += mProcess.readAllStandardError().toStdString();
        return mErrors;
    }
    std::string Dump()
    {
        HasOutputLine("");
        return "stand-in " + State() + "\nstand-in output:\n" + mOutput + "stand-in errors:\n" + Errors();
    }
    // Whether it still runs, and how it ended if not: a stand-in killed from outside prints nothing.
    std::string State() const
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            return "running, process " + std::to_string(mProcess.processId());
        }
        if (mProcess.exitStatus() == QProcess::CrashExit)
        {
            return "ended by a signal (" + mProcess.errorString().toStdString() + ")";
        }
        return "ended with exit code " + std::to_string(mProcess.exitCode());
    }

    // Closes its input, or signals it; true when it then ends with the exit code by itself.
    bool Finish(int signal = 0, int exitCode = 0)
    {
        if (signal == 0)
        {
            mProcess.closeWriteChannel();
        }
        else
        {
            ::kill(pid_t(mProcess.processId()), signal);
        }
        return WaitForExit(exitCode);
    }
    // Its exit runs the leak checker over a whole engine and surface, which a loaded machine makes slow.
    bool WaitForExit(int exitCode)
    {
        const bool ended =
            WaitUntil([this] { return mProcess.state() == QProcess::NotRunning; }, kAnswerTimeOutMilliseconds);
        if (!ended)
        {
            return false;
        }
        if (mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == exitCode)
        {
            return true;
        }
        // The leak checker's own tracer can fault while a whole engine and surface wind down; it
        // found no leak then, and the run ended as asked (the test wrappers' rule for this process).
        const std::string errors = Errors();
        return exitCode == 0 && errors.find("LeakSanitizer has encountered a fatal error") != std::string::npos &&
               errors.find("ERROR: LeakSanitizer: detected memory leaks") == std::string::npos;
    }
    void Kill()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            mProcess.kill();
            mProcess.waitForFinished(kTimeOutMilliseconds);
        }
    }
    bool IsRunning() const { return mProcess.state() == QProcess::Running; }

private:
    const QString mProgram;
    QProcess mProcess;
    bool mAsService = false;
    std::string mOutput;
    std::string mErrors;
};

// What the stand-in sends back: replies and parameter values, with who sent them. Written on the
// syscall thread, read on the main thread.
class cRemoteRecorder : public cNetObject
{
public:
    struct sReceived
    {
        UWORD mConnectionId;
        UWORD mSource;
        UWORD mMethod;
        QByteArray mData;
    };

    // Refusals are kept only when asked for; otherwise they go on as unknown methods.
    explicit cRemoteRecorder(const char* name = "Stand-in Test Recorder", bool keepRefusals = false)
        : cNetObject(name, 0), mKeepRefusals(keepRefusals)
    {
    }
    ~cRemoteRecorder() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Replies, parameter values and the show file manager's answers (263 to 269) are kept.
        const bool showAnswer = message.mMethod >= 263 && message.mMethod <= 269;
        const bool reply = message.mMethod == M_REPLY_OK || (mKeepRefusals && message.mMethod == M_REPLY_FAIL);
        if (!reply && message.mMethod < PARAMETER_BASE && !showAnswer)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        mReceived.push_back(sReceived{message.mConnectionId, message.mSource, message.mMethod,
                                      QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()),
                                                 message.GetLength())});
    }

    // What came from source with that method, in order.
    std::vector<QByteArray> From(UWORD source, UWORD method)
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<QByteArray> data;
        for (const sReceived& received : mReceived)
        {
            if (received.mSource == source && received.mMethod == method)
            {
                data.push_back(received.mData);
            }
        }
        return data;
    }

private:
    const bool mKeepRefusals;
    std::mutex mLock;
    std::vector<sReceived> mReceived;
};

// Finds objects by path, one at a time, and keeps the answers.
class cFinder : public cSeekObject
{
public:
    explicit cFinder(const char* name = "Stand-in Test Finder") : cSeekObject(name, 0, false, 0) {}
    ~cFinder() override { Unregister(); }

    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mFound[path] = {connectionId, handle};
    }
    bool Answered(const std::string& path, std::pair<UWORD, UWORD>& found)
    {
        std::lock_guard<std::mutex> guard(mLock);
        const auto it = mFound.find(path);
        if (it == mFound.end())
        {
            return false;
        }
        found = it->second;
        return true;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mFound.clear();
    }
    void Forget(const std::string& path)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mFound.erase(path);
    }

private:
    std::mutex mLock;
    std::map<std::string, std::pair<UWORD, UWORD>> mFound;
};

// An object of the stand-in as this unit reaches it.
struct sRemote
{
    UWORD mConnectionId = kNoConnection;
    UWORD mHandle = kNoHandle;
};

struct sQueryCase
{
    UWORD mMethod;
    QByteArray mReply;
};

// This process as a unit of its own: message system with builder, connection table with lost
// comms and the syscall thread; a recorder and a finder. Each test starts its stand-in.
class cConsoleStandInHarness : public ::testing::Test
{
protected:
    cConsoleStandInHarness() = default;
    // The recorder's and finder's names in this unit's registry.
    cConsoleStandInHarness(const char* recorderName, const char* finderName, bool keepRefusals = false)
        : mRecorderName(recorderName), mFinderName(finderName), mKeepRefusals(keepRefusals)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        QStandardPaths::setTestModeEnabled(true);
        cEventLoggerInterface::SetInstance(&mErrors);
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        // The stand-in counts this unit lost without heartbeats.
        mTable->InitialiseLostComms();
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mRecorder = std::make_unique<cRemoteRecorder>(mRecorderName, mKeepRefusals);
            mFinder = std::make_unique<cFinder>(mFinderName);
        }
        mSyscallThread->StartSyscall();
    }

    void TearDown() override
    {
        SyscallSetStartTicks(false);
        // Not under the poll lock: the driver waits for its thread.
        mTickDriver.reset();
        mSyscallThread->QuitSyscallAndWait();
        mTable->UninitialiseLostComms();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mFinder.reset();
            mRecorder.reset();
        });
        cEventLoggerInterface::SetInstance(nullptr);
        mStandIn.Kill();
    }

    // Ticks as the application has them, every 20 ms, for the objects that count time in ticks. A
    // tick merely queued never wakes the syscall thread: it would wait there for the next message.
    void StartTicks()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
        }
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
    }

    QString DataFolder() const { return mFolder.filePath("Data"); }
    QString SettingsFolder() const { return mFolder.filePath("Settings"); }
    bool StartStandIn() { return mStandIn.Start(DataFolder(), SettingsFolder()); }

    // Seeks the path, which opens the connection on the syscall thread.
    sRemote Find(const char* path)
    {
        const sRemote found = SeekOnce(path);
        EXPECT_NE(found.mHandle, kNoHandle) << path << "\n" << mStandIn.Dump();
        return found;
    }

    // Seeks the path again until it is there: for an object the stand-in makes only once it has
    // heard of an end it has already reported, such as the managers a show recall's end builds.
    sRemote FindOnceMade(const char* path)
    {
        sRemote found{kNoConnection, kNoHandle};
        EXPECT_TRUE(WaitUntil([&] {
            found = SeekOnce(path);
            return found.mHandle != kNoHandle;
        })) << path << "\n" << mStandIn.Dump();
        return found;
    }

    // One find of the path: where it is, or no handle if the stand-in does not have it.
    sRemote SeekOnce(const char* path)
    {
        // An answer to an earlier find of the same path must not stand for this one, or the next
        // find would start while this one is still open, and be dropped.
        mFinder->Forget(path);
        bool busy = false;
        {
            cSyscallMessagesPollLocker pollLock;
            busy = mFinder->SeekObject(path);
        }
        EXPECT_FALSE(busy) << path << ": a find was still open";
        std::pair<UWORD, UWORD> found{kNoConnection, kNoHandle};
        EXPECT_TRUE(WaitUntil([&] { return mFinder->Answered(path, found); })) << path;
        return sRemote{found.first, found.second};
    }

    void Send(const sRemote& to, UWORD method, const QByteArray& data = QByteArray())
    {
        cJVNetMessage message;
        message.mConnectionId = to.mConnectionId;
        message.mDestination = to.mHandle;
        message.mSource = mRecorder->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }

    // The next message of that method from the object, after those counted so far. A show's store
    // or recall ends within it on a loaded machine: every archiver of the stand-in's show takes part.
    QByteArray Next(const sRemote& from, UWORD method, size_t before)
    {
        std::vector<QByteArray> received;
        if (!WaitUntil(
                [&] {
                    received = mRecorder->From(from.mHandle, method);
                    return received.size() > before;
                },
                kAnswerTimeOutMilliseconds))
        {
            ADD_FAILURE() << "nothing of method 0x" << std::hex << method << std::dec << "\n" << mStandIn.Dump();
            return QByteArray("<none>");
        }
        return received[before];
    }

    // Waits until everything this unit had queued is delivered: a marker the recorder sends itself
    // comes after it. What a peer sent before an answer may still wait behind it.
    void DeliverQueued()
    {
        constexpr UWORD kMarkerMethod = 0x1FFF;
        const sRemote self{kLocalConnection, mRecorder->GetHandle()};
        const size_t before = mRecorder->From(self.mHandle, kMarkerMethod).size();
        Send(self, kMarkerMethod);
        Next(self, kMarkerMethod, before);
    }

    QByteArray Ask(const sRemote& to, UWORD method)
    {
        const size_t before = mRecorder->From(to.mHandle, M_REPLY_OK).size();
        Send(to, method);
        return Next(to, M_REPLY_OK, before);
    }

    // Subscribes the recorder to the parameter (as the method itself) with the current value at once.
    // It leaves the list first: an object answers only a subscriber new to its list, so a second
    // subscribe, as a wait that tries again makes, would hear nothing.
    QByteArray Subscribe(const sRemote& to, UWORD parameter)
    {
        const size_t before = mRecorder->From(to.mHandle, parameter).size();
        Send(to, M_OBJECT_REMOVE_FROM_INFORM_LIST,
             Word(kLocalConnection) + Word(mRecorder->GetHandle()) + Word(parameter) + Word(parameter));
        Send(to, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter,
                                                               parameter, 0, 1));
        return Next(to, parameter, before);
    }

    void ExpectReplies(const sRemote& to, const std::vector<sQueryCase>& cases)
    {
        for (const sQueryCase& query : cases)
        {
            EXPECT_EQ(Ask(to, query.mMethod).toHex(' ').toStdString(), query.mReply.toHex(' ').toStdString())
                << "method 0x" << std::hex << query.mMethod;
        }
    }

    const char* mRecorderName = "Stand-in Test Recorder";
    const char* mFinderName = "Stand-in Test Finder";
    bool mKeepRefusals = false;
    QTemporaryDir mFolder;
    // This process's traces, kept from standard output.
    cErrorRecorder mErrors;
    cStandInProcess mStandIn;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cRemoteRecorder> mRecorder;
    std::unique_ptr<cFinder> mFinder;
    std::unique_ptr<cActionTickDriver> mTickDriver;
};
