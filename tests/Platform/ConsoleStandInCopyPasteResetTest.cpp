// Copy, paste and reset over TCP 51321 by name: this process is a second unit
// that finds the console stand-in's "Copy Paste Reset Manager", asks it to copy
// one input's stereo image and paste it onto another, and reads the engine's
// block back. (A block no user permission guards: the stand-in has no user
// logged in for certain.)
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetSwitchInterpreter.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace nCopyPasteReset;
using cCPR = cCopyPasteResetManager;

namespace
{
constexpr int kTimeOutMilliseconds = 15000;
constexpr UWORD kStereoImageModeParameter = 0x1001;

// The stand-in on its own data and settings folders; it ends when its input closes.
class cStandIn
{
public:
    ~cStandIn() { Kill(); }

    bool Start(const QString& dataFolder, const QString& settingsFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", settingsFolder);
        environment.insert("XDG_DATA_HOME", QFileInfo(settingsFolder).dir().filePath("DataHome"));
        mProcess.setProcessEnvironment(environment);
        mProcess.setProgram(QStringLiteral(CONSOLE_STAND_IN_PATH));
        mProcess.setArguments({"--data-folder", dataFolder, "--stdin-ends"});
        mProcess.start();
        if (!mProcess.waitForStarted(kTimeOutMilliseconds))
        {
            return false;
        }
        // Its links take long on a loaded sanitiser run.
        return WaitUntil([this] { return HasOutputLine("READY"); }, 4 * kEventLoopTimeOutMilliseconds);
    }
    bool HasOutputLine(const std::string& line)
    {
        mOutput += mProcess.readAllStandardOutput().toStdString();
        return mOutput.find("\n" + line + "\n") != std::string::npos || mOutput.rfind(line + "\n", 0) == 0;
    }
    std::string Dump()
    {
        HasOutputLine("");
        mErrors += mProcess.readAllStandardError().toStdString();
        return "stand-in output:\n" + mOutput + "stand-in errors:\n" + mErrors;
    }
    bool Finish()
    {
        mProcess.closeWriteChannel();
        const bool ended = WaitUntil([this] { return mProcess.state() == QProcess::NotRunning; });
        return ended && mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0;
    }
    void Kill()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            mProcess.kill();
            mProcess.waitForFinished(kTimeOutMilliseconds);
        }
    }

private:
    QProcess mProcess;
    std::string mOutput;
    std::string mErrors;
};

// Keeps replies and parameter values with their senders. Written on the syscall thread, read on the main one.
class cRecorder : public cNetObject
{
public:
    cRecorder() : cNetObject("Copy Paste Reset Stand-in Test Recorder", 0) {}
    ~cRecorder() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != M_REPLY_OK && message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        mReceived.push_back({message.mSource, message.mMethod,
                             QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength())});
    }
    std::vector<QByteArray> From(UWORD source, UWORD method)
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<QByteArray> data;
        for (const sEntry& entry : mReceived)
        {
            if (entry.mSource == source && entry.mMethod == method)
            {
                data.push_back(entry.mData);
            }
        }
        return data;
    }

private:
    struct sEntry
    {
        UWORD mSource;
        UWORD mMethod;
        QByteArray mData;
    };
    std::mutex mLock;
    std::vector<sEntry> mReceived;
};

class cFinder : public cSeekObject
{
public:
    cFinder() : cSeekObject("Copy Paste Reset Stand-in Test Finder", 0, false, 0) {}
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

private:
    std::mutex mLock;
    std::map<std::string, std::pair<UWORD, UWORD>> mFound;
};

struct sRemote
{
    UWORD mConnectionId = kNoConnection;
    UWORD mHandle = kNoHandle;
};

class cConsoleStandInCopyPasteResetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        QStandardPaths::setTestModeEnabled(true);
        cEventLoggerInterface::SetInstance(&mErrors);
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        mTable->InitialiseLostComms();
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mRecorder = std::make_unique<cRecorder>();
            mFinder = std::make_unique<cFinder>();
        }
        mSyscallThread->StartSyscall();
    }
    void TearDown() override
    {
        mSyscallThread->QuitSyscallAndWait();
        mTable->UninitialiseLostComms();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mFinder.reset();
            mRecorder.reset();
        });
        cEventLoggerInterface::SetInstance(nullptr);
        mStandIn.Kill();
    }

    sRemote Find(const char* path)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            EXPECT_FALSE(mFinder->SeekObject(path)) << path << ": a find was still open";
        }
        std::pair<UWORD, UWORD> found{kNoConnection, kNoHandle};
        EXPECT_TRUE(WaitUntil([&] { return mFinder->Answered(path, found); })) << path;
        EXPECT_NE(found.second, kNoHandle) << path << "\n" << mStandIn.Dump();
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
    QByteArray Next(const sRemote& from, UWORD method, size_t before)
    {
        std::vector<QByteArray> received;
        if (!WaitUntil([&] {
                received = mRecorder->From(from.mHandle, method);
                return received.size() > before;
            }))
        {
            ADD_FAILURE() << "nothing of method 0x" << std::hex << method << std::dec << "\n" << mStandIn.Dump();
            return QByteArray("<none>");
        }
        return received[before];
    }
    QByteArray Status(const sRemote& of)
    {
        const size_t before = mRecorder->From(of.mHandle, M_REPLY_OK).size();
        Send(of, M_ALL_GET_CURRENT_STORE);
        return Next(of, M_REPLY_OK, before);
    }
    // A request to the manager, and its task-finished message.
    QByteArray Request(const sRemote& manager, UWORD method, UBYTE target, UBYTE input)
    {
        const size_t before = mRecorder->From(manager.mHandle, cCPR::TASK_FINISHED_PARAMETER).size();
        Send(manager, method, Bytes({target, INPUT_CHANNEL, input}));
        return Next(manager, cCPR::TASK_FINISHED_PARAMETER, before);
    }

    QTemporaryDir mFolder;
    cErrorRecorder mErrors;
    cStandIn mStandIn;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cRecorder> mRecorder;
    std::unique_ptr<cFinder> mFinder;
};

TEST_F(cConsoleStandInCopyPasteResetTest, ACopyAndPasteByNameOverTCPChangesTheEnginesBlock)
{
    ASSERT_TRUE(mStandIn.Start(mFolder.filePath("Data"), mFolder.filePath("Settings"))) << mStandIn.Dump();
    const sRemote manager = Find("127.0.0.1/Copy Paste Reset Manager");
    EXPECT_NE(Find("127.0.0.1/Copy Paste Reset Switch Interpreter").mHandle, kNoHandle);
    const sRemote source = Find("127.0.0.1/Stereo Image Input Channel 03");
    const sRemote target = Find("127.0.0.1/Stereo Image Input Channel 04");
    Send(manager, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), cCPR::TASK_FINISHED_PARAMETER,
                          cCPR::TASK_FINISHED_PARAMETER, 0, 0));
    Send(manager, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), cCPR::REFUSAL_PARAMETER, cCPR::REFUSAL_PARAMETER,
                          0, 0));

    const QByteArray before = Status(target);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_EQ(Status(source), before);
    Send(source, kStereoImageModeParameter, Bytes({1}));
    ASSERT_TRUE(WaitUntil([&] { return Status(source) != before; })) << mStandIn.Dump();

    EXPECT_EQ(Request(manager, cCPR::COPY_PARAMETER, STEREO_IMAGE_TARGET, 2), Bytes({COPY_TASK, STEREO_IMAGE_TARGET, INPUT_CHANNEL, 2}));
    EXPECT_EQ(Request(manager, cCPR::PASTE_PARAMETER, STEREO_IMAGE_TARGET, 3), Bytes({PASTE_TASK, STEREO_IMAGE_TARGET, INPUT_CHANNEL, 3}));
    EXPECT_EQ(Status(target), Status(source)) << mStandIn.Dump();

    EXPECT_EQ(Request(manager, cCPR::RESET_PARAMETER, STEREO_IMAGE_TARGET, 3), Bytes({RESET_TASK, STEREO_IMAGE_TARGET, INPUT_CHANNEL, 3}));
    EXPECT_EQ(Status(target), before);
    EXPECT_TRUE(mRecorder->From(manager.mHandle, cCPR::REFUSAL_PARAMETER).empty())
        << mRecorder->From(manager.mHandle, cCPR::REFUSAL_PARAMETER).front().toHex().toStdString();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The connection table's main-thread checks and queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
