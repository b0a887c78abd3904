#pragma once

// The console stand-in as a separate program in a network namespace of its
// own, joined to the test's namespace by a veth pair, and the fixture that
// starts it and an editor launcher; each online test program includes it once.
#include "Editor/ApplicationLauncher.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/NetworkNamespace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* gOwnNetworkFailure = nullptr;
constexpr const char* kThisEnd = "vethEditor";
constexpr const char* kConsoleEnd = "vethConsole";
constexpr const char* kThisAddress = "10.212.0.1/24";
constexpr const char* kConsoleAddress = "10.212.0.2";
constexpr const char* kUnreachableAddress = "10.212.0.9";

// The stand-in as a console: its own namespace (unshare), its own data and settings.
class cConsoleProcess
{
public:
    ~cConsoleProcess() { Stop(); }

    // The console it is, by the setting its surface's hardware discovery reads (3: the half-size
    // console, else the full-size); before Start.
    void SetConsoleID(int consoleID) { mConsoleID = consoleID; }

    bool Start(const QString& folder)
    {
        if (!WriteConsoleID(folder + "/config"))
        {
            return false;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", folder + "/config");
        environment.insert("XDG_DATA_HOME", folder + "/data");
        mProcess.setProcessEnvironment(environment);
        mProcess.setProgram("unshare");
        mProcess.setArguments({"--net", "--", "sh", "-c", "ip link set lo up && exec \"$0\" --data-folder \"$1\"",
                               CONSOLE_STAND_IN_PATH, folder + "/console"});
        mProcess.start();
        // "READY" comes once it listens with its links made, after a namespace of its own and a whole
        // engine, surface and touch screen: on a loaded machine far past an answer's bound. One that has
        // ended will never say it.
        return mProcess.waitForStarted(kEventLoopTimeOutMilliseconds) &&
               WaitUntil([this] { return IsReady() || mProcess.state() == QProcess::NotRunning; },
                         kStandInReadyTimeOutMilliseconds) &&
               IsReady();
    }
    qint64 Pid() const { return mProcess.processId(); }
    QString NetworkNamespace() const { return QString("--net=/proc/%1/ns/net").arg(Pid()); }
    void Stop()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            mProcess.kill();
            mProcess.waitForFinished(kEventLoopTimeOutMilliseconds);
        }
    }
    // Whether it still runs, and how it ended if not: one killed from outside prints nothing.
    std::string Dump()
    {
        IsReady();
        mErrors += mProcess.readAllStandardError();
        std::string state = "running, process " + std::to_string(mProcess.processId());
        if (mProcess.state() == QProcess::NotRunning)
        {
            state = mProcess.exitStatus() == QProcess::CrashExit
                        ? "ended by a signal (" + mProcess.errorString().toStdString() + ")"
                        : "ended with exit code " + std::to_string(mProcess.exitCode());
        }
        return "stand-in " + state + "\nstand-in output:\n" + mOutput.toStdString() + "stand-in errors:\n" +
               mErrors.toStdString();
    }

private:
    bool IsReady() { return (mOutput += mProcess.readAllStandardOutput()).contains("READY\n"); }
    // The stand-in's settings file below its configuration folder, as its organisation and name give it.
    bool WriteConsoleID(const QString& configFolder) const
    {
        if (!QDir().mkpath(configFolder + "/Jorvane"))
        {
            return false;
        }
        QFile settings(configFolder + "/Jorvane/ConsoleStandIn.ini");
        return settings.open(QIODevice::WriteOnly) &&
               settings.write("[Setup]\nConsoleID=" + QByteArray::number(mConsoleID) + "\n") > 0;
    }

    int mConsoleID = 1;
    QProcess mProcess;
    QByteArray mOutput;
    QByteArray mErrors;
};

// Plays the console's show file manager from this process: asks the console's show-recall manager
// for a recall and reports it completed, over the same links the show file manager makes.
class cRecallRequester : public cNetObject
{
public:
    static constexpr UWORD kRequestMethod = 0x1009;
    static constexpr UWORD kGrantedMethod = 0x100A;

    cRecallRequester() : cNetObject("Online Recall Requester", 12) {}
    ~cRecallRequester() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == kRequestMethod)
        {
            mAnswer.store(message.GetLength() >= 1 ? message.GetDataBufferUBYTE(0) : -1);
        }
        else if (message.mMethod == kGrantedMethod)
        {
            ++mGrants;
        }
        else
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    // GUI thread: tells its subscribers of one parameter, under the message-poll lock.
    void Inform(UWORD method, const std::vector<UBYTE>& data)
    {
        cJVNetMessage message;
        if (!data.empty())
        {
            message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
        }
        message.mConnectionId = kNoHandle;
        message.mSource = kNoHandle;
        message.mMethod = method;
        cSyscallMessagesPollLocker pollLock;
        InformOtherObjects(message);
    }
    bool IsLinked(UWORD method)
    {
        cSyscallMessagesPollLocker pollLock;
        return GetNumberOfInformListItems(method) > 0;
    }

    std::atomic<int> mAnswer{-2};
    std::atomic<int> mGrants{0};
};

// Queues one link on the builder, from a parameter of one object to one of another.
inline bool QueueLink(const std::string& source, UWORD sourceMethod, const std::string& destination,
               UWORD destinationMethod)
{
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof command.mSourcePath, "%s", source.c_str());
    std::snprintf(command.mDestinationPath, sizeof command.mDestinationPath, "%s", destination.c_str());
    command.mSourceParameter = sourceMethod;
    command.mDestinationParameter = destinationMethod;
    return gSystemBuilder != nullptr && gSystemBuilder->AddLinkCommandToList(command, false);
}

inline bool RunInNamespace(const QString& space, const QStringList& arguments, std::string& why)
{
    QProcess enter;
    enter.setProcessChannelMode(QProcess::MergedChannels);
    enter.start("nsenter", QStringList{space, IpProgram()} + arguments);
    if (!enter.waitForFinished(kEventLoopTimeOutMilliseconds) || enter.exitCode() != 0)
    {
        why = QString::fromLocal8Bit(enter.readAll()).toStdString();
        return false;
    }
    return true;
}

// The console stand-in started in a namespace of its own, joined to this one by a veth pair.
class cConsoleBehindVethTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            SKIP_WITHOUT_ISOLATION("no network namespace of its own: " << gOwnNetworkFailure);
        }
        EditorTestLogger().Clear();
        std::string why;
        if (!RunIp({"link", "add", kThisEnd, "type", "veth", "peer", "name", kConsoleEnd}, why))
        {
            SKIP_WITHOUT_ISOLATION("no veth pair: " << why);
        }
        mPaired = true;
        ASSERT_TRUE(RunIp({"addr", "add", kThisAddress, "dev", kThisEnd}, why)) << why;
        ASSERT_TRUE(RunIp({"link", "set", kThisEnd, "up"}, why)) << why;
        ASSERT_TRUE(mConsole.Start(mFolder.path())) << mConsole.Dump();
        ASSERT_TRUE(RunIp({"link", "set", kConsoleEnd, "netns", QString::number(mConsole.Pid())}, why)) << why;
        ASSERT_TRUE(RunInNamespace(mConsole.NetworkNamespace(),
                                   {"addr", "add", QString(kConsoleAddress) + "/24", "dev", kConsoleEnd}, why))
            << why;
        ASSERT_TRUE(RunInNamespace(mConsole.NetworkNamespace(), {"link", "set", kConsoleEnd, "up"}, why)) << why;
    }
    void TearDown() override
    {
        mConsole.Stop();
        if (mPaired)
        {
            std::string why;
            RunIp({"link", "del", kThisEnd}, why);
        }
    }

    QTemporaryDir mFolder;
    cConsoleProcess mConsole;
    bool mPaired = false;
};

class cOnlineTest : public cConsoleBehindVethTest
{
protected:
    void SetUp() override
    {
        cConsoleBehindVethTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        mLauncher = std::make_unique<cApplicationLauncher>(nullptr, 1.0);
        ContinueEveryShowRecallQuestion(mLauncher->connectionFormBackend());
    }
    void TearDown() override
    {
        if (mLauncher)
        {
            mLauncher->Stop();
            mLauncher.reset();
        }
        cUIManagerHolder::DeleteInstance();
        cConsoleBehindVethTest::TearDown();
    }

    void Connect(const char* host)
    {
        mLauncher->connectToRemoteUnitSlot(host, false);
    }

    std::unique_ptr<cApplicationLauncher> mLauncher;
};

// The online test programs' main.
int RunOnlineTests(int& argc, char** argv)
{
    // Before any thread: the namespace is the creating thread's.
    gOwnNetworkFailure = MakeOwnNetwork();
    return RunEditorTests(argc, argv);
}
} // namespace
