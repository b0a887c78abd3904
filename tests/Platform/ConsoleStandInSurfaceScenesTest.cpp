// The surface half of scenes in the console stand-in, reached as a second
// unit over TCP on 127.0.0.1: its scene objects answer by name, a recall on
// either scene manager reaches the other, the role and safes answer their
// status asks, and the talkback latching setting survives a restart in the
// stand-in's storage file.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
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

namespace
{
constexpr int kTimeOutMilliseconds = 15000;

// The stand-in with its own data and settings folders; it ends at the end of its input.
class cStandInProcess
{
public:
    ~cStandInProcess() { Kill(); }

    bool Start(const QString& dataFolder, const QString& settingsFolder)
    {
        mOutput.clear();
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
        // "READY" once its links are made, which a loaded sanitiser run makes slowly.
        return WaitUntil([this] { return HasOutputLine("READY"); }, 4 * kEventLoopTimeOutMilliseconds) ||
               (ADD_FAILURE() << Dump(), false);
    }
    bool HasOutputLine(const std::string& line)
    {
        mOutput += mProcess.readAllStandardOutput().toStdString();
        return mOutput.find("\n" + line + "\n") != std::string::npos || mOutput.rfind(line + "\n", 0) == 0;
    }
    std::string Dump()
    {
        HasOutputLine("");
        return "stand-in output:\n" + mOutput + "stand-in errors:\n" + mProcess.readAllStandardError().toStdString();
    }
    // Closes its input; true when it then ends by itself.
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
};

// Replies and parameter values from the stand-in, with their sender. Written on the syscall
// thread, read on the main thread.
class cRemoteRecorder : public cNetObject
{
public:
    cRemoteRecorder() : cNetObject("Surface Scenes Test Recorder", 0) {}
    ~cRemoteRecorder() override { Unregister(); }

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
    struct sReceived
    {
        UWORD mSource;
        UWORD mMethod;
        QByteArray mData;
    };
    std::mutex mLock;
    std::vector<sReceived> mReceived;
};

class cFinder : public cSeekObject
{
public:
    cFinder() : cSeekObject("Surface Scenes Test Finder", 0, false, 0) {}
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

private:
    std::mutex mLock;
    std::map<std::string, std::pair<UWORD, UWORD>> mFound;
};

struct sRemote
{
    UWORD mConnectionId = kNoConnection;
    UWORD mHandle = kNoHandle;
};
} // namespace

// This process as a unit of its own: message system with builder, connection table and the syscall
// thread; a recorder and a finder.
class cConsoleStandInSurfaceScenesTest : public ::testing::Test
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
            mRecorder = std::make_unique<cRemoteRecorder>();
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
    bool StartStandIn() { return mStandIn.Start(mFolder.filePath("Data"), mFolder.filePath("Settings")); }

    sRemote Find(const std::string& name)
    {
        const std::string path = "127.0.0.1/" + name;
        bool busy = false;
        {
            cSyscallMessagesPollLocker pollLock;
            busy = mFinder->SeekObject(path.c_str());
        }
        EXPECT_FALSE(busy) << path;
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
    // Until a message of that method from the object holds what is wanted.
    bool WaitFor(const sRemote& from, UWORD method, const QByteArray& wanted)
    {
        return WaitUntil([&] {
            for (const QByteArray& data : mRecorder->From(from.mHandle, method))
            {
                if (data == wanted)
                {
                    return true;
                }
            }
            return false;
        });
    }
    QByteArray Ask(const sRemote& to, UWORD method)
    {
        const size_t before = mRecorder->From(to.mHandle, M_REPLY_OK).size();
        Send(to, method);
        std::vector<QByteArray> replies;
        EXPECT_TRUE(WaitUntil([&] {
            replies = mRecorder->From(to.mHandle, M_REPLY_OK);
            return replies.size() > before;
        })) << mStandIn.Dump();
        return replies.size() > before ? replies[before] : QByteArray("<none>");
    }
    // Subscribes the recorder to the parameter (as the method itself), the current value sent at once.
    void Subscribe(const sRemote& to, UWORD parameter)
    {
        Send(to, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 1));
    }

    QTemporaryDir mFolder;
    cErrorRecorder mErrors;
    cStandInProcess mStandIn;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cRemoteRecorder> mRecorder;
    std::unique_ptr<cFinder> mFinder;
};

TEST_F(cConsoleStandInSurfaceScenesTest, ItsSurfaceSceneObjectsAnswerByNameRelayRecallsAndKeepTalkbackLatching)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote engineScenes = Find("StageBox Scene Manager");
    const sRemote surfaceScenes = Find("Surface Scene Manager");
    const sRemote roles = Find("Surface Role Manager");
    const sRemote safes = Find("Surface Scene Safe Manager");
    const sRemote select = Find("Surface Scene Select");
    const sRemote talkback = Find("Talkback Settings");
    EXPECT_NE(Find("Surface Role Scene Safe Manager 5").mHandle, kNoHandle);
    ASSERT_NE(select.mHandle, kNoHandle);

    // Status asks of the show files: the role, the safes set.
    EXPECT_EQ(Ask(roles, M_ALL_GET_CURRENT_STORE), Bytes({1, 0}));
    EXPECT_EQ(Ask(safes, M_ALL_GET_CURRENT_STORE), Bytes({1}) + QByteArray(274, '\0'));

    // A recall on the surface half reaches the engine half, and one on the engine half the surface.
    Subscribe(engineScenes, 0x100D);
    Subscribe(surfaceScenes, 0x100D);
    ASSERT_TRUE(WaitFor(surfaceScenes, 0x100D, Word(0xFFFF) + Bytes({0}))) << mStandIn.Dump();
    Send(surfaceScenes, 0x1000, Word(12));
    EXPECT_TRUE(WaitFor(engineScenes, 0x100D, Word(12) + Bytes({0}))) << mStandIn.Dump();
    EXPECT_TRUE(WaitFor(surfaceScenes, 0x100D, Word(12) + Bytes({0}))) << mStandIn.Dump();
    Send(engineScenes, 0x1000, Word(13));
    EXPECT_TRUE(WaitFor(surfaceScenes, 0x100D, Word(13) + Bytes({0}))) << mStandIn.Dump();

    // Talkback latches at first; a change is kept across a restart.
    Subscribe(talkback, 0x1000);
    ASSERT_TRUE(WaitFor(talkback, 0x1000, Bytes({1}))) << mStandIn.Dump();
    Send(talkback, 0x1000, Bytes({0}));
    Send(talkback, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1000, 0, 1));
    ASSERT_TRUE(WaitFor(talkback, 0x1001, Bytes({0}))) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));

    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    const sRemote restarted = Find("Talkback Settings");
    Send(restarted, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1002, 0x1000, 0, 1));
    EXPECT_TRUE(WaitFor(restarted, 0x1002, Bytes({0}))) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
