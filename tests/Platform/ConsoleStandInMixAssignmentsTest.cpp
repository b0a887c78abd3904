// The console stand-in's mix-assignments status object reached by name over
// TCP from a second unit in this process, as the touch screen's copy and
// paste reach it: a channel's status asked for, pasted onto another channel,
// and found there and in the engine's input mixer.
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
#include <QDir>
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
constexpr const char* kObjectPath = "127.0.0.1/Mix Assignments Copy Paste Reset Manager";
constexpr int kInputChannel = 1;
constexpr int kMainChannel = 8;
// The stand-in's first mono aux is mix number 10 (after its ten mono groups).
constexpr UWORD kFirstAux = 10;

// The stand-in with its own data and settings folders; ends when its input closes.
class cStandIn
{
public:
    ~cStandIn()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            mProcess.kill();
            mProcess.waitForFinished(kEventLoopTimeOutMilliseconds);
        }
    }
    bool Start(const QTemporaryDir& folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", folder.filePath("Settings"));
        environment.insert("XDG_DATA_HOME", folder.filePath("DataHome"));
        mProcess.setProcessEnvironment(environment);
        mProcess.setProgram(QStringLiteral(CONSOLE_STAND_IN_PATH));
        mProcess.setArguments({"--data-folder", folder.filePath("Data"), "--stdin-ends"});
        mProcess.start();
        return mProcess.waitForStarted(kEventLoopTimeOutMilliseconds) &&
               WaitUntil([this] { return Output().find("READY\n") != std::string::npos; },
                         4 * kEventLoopTimeOutMilliseconds);
    }
    std::string Output()
    {
        mOutput += mProcess.readAllStandardOutput().toStdString();
        return mOutput;
    }
    std::string Dump() { return "stand-in output:\n" + Output() + mProcess.readAllStandardError().toStdString(); }
    bool Finish()
    {
        mProcess.closeWriteChannel();
        return WaitUntil([this] { return mProcess.state() == QProcess::NotRunning; }) &&
               mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0;
    }

private:
    QProcess mProcess;
    std::string mOutput;
};

// What the stand-in sends back: replies and parameter values, with who sent them. Written on the
// syscall thread, read on the main thread.
class cRecorder : public cNetObject
{
public:
    struct sReceived
    {
        UWORD mSource;
        UWORD mMethod;
        QByteArray mData;
    };

    cRecorder() : cNetObject("Stand-in Mix Assignments Recorder", 0) {}
    ~cRecorder() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != M_REPLY_OK && message.mMethod != M_REPLY_FAIL && message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        mReceived.push_back(sReceived{message.mSource, message.mMethod,
                                      QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()),
                                                 message.GetLength())});
    }
    std::vector<sReceived> From(UWORD source, UWORD method)
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<sReceived> kept;
        for (const sReceived& received : mReceived)
        {
            if (received.mSource == source && received.mMethod == method)
            {
                kept.push_back(received);
            }
        }
        return kept;
    }

private:
    std::mutex mLock;
    std::vector<sReceived> mReceived;
};

// Finds objects by path, one at a time, and keeps the answers.
class cFinder : public cSeekObject
{
public:
    cFinder() : cSeekObject("Stand-in Mix Assignments Finder", 0, false, 0) {}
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

// This process as a unit of its own: the message system with the connection table and the syscall thread.
class cConsoleStandInMixAssignmentsTest : public ::testing::Test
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
    }

    sRemote Find(const std::string& path)
    {
        bool busy = false;
        {
            cSyscallMessagesPollLocker pollLock;
            busy = mFinder->SeekObject(path.c_str());
        }
        EXPECT_FALSE(busy) << path << ": a find was still open";
        std::pair<UWORD, UWORD> found{kNoConnection, kNoHandle};
        EXPECT_TRUE(WaitUntil([&] { return mFinder->Answered(path, found); })) << path << "\n" << mStandIn.Dump();
        EXPECT_NE(found.second, kNoHandle) << path;
        return sRemote{found.first, found.second};
    }
    void Send(const sRemote& to, UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.mConnectionId = to.mConnectionId;
        message.mDestination = to.mHandle;
        message.mSource = mRecorder->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }
    // The next message of that method from the object after those counted so far.
    QByteArray Next(const sRemote& from, UWORD method, size_t before)
    {
        std::vector<cRecorder::sReceived> received;
        if (!WaitUntil([&] {
                received = mRecorder->From(from.mHandle, method);
                return received.size() > before;
            }))
        {
            ADD_FAILURE() << "nothing of method 0x" << std::hex << method << std::dec << "\n" << mStandIn.Dump();
            return QByteArray("<none>");
        }
        return received[before].mData;
    }
    // Get status of a channel: the reply's data, or "<refused>".
    QByteArray Status(const sRemote& object, int type, int number)
    {
        const size_t ok = mRecorder->From(object.mHandle, M_REPLY_OK).size();
        const size_t refused = mRecorder->From(object.mHandle, M_REPLY_FAIL).size();
        Send(object, M_ALL_GET_CURRENT_STORE, Bytes({type, number}));
        QByteArray data;
        EXPECT_TRUE(WaitUntil([&] {
            const auto replies = mRecorder->From(object.mHandle, M_REPLY_OK);
            if (replies.size() > ok)
            {
                data = replies[ok].mData;
                return true;
            }
            data = "<refused>";
            return mRecorder->From(object.mHandle, M_REPLY_FAIL).size() > refused;
        })) << mStandIn.Dump();
        return data;
    }
    // The parameter's value as a new subscriber hears it, and later values until one equals want.
    QByteArray WaitForValue(const sRemote& object, UWORD parameter, const QByteArray& want)
    {
        Send(object, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 1));
        QByteArray last;
        WaitUntil([&] {
            const auto values = mRecorder->From(object.mHandle, parameter);
            last = values.empty() ? QByteArray("<none>") : values.back().mData;
            return last == want;
        });
        return last;
    }

    QTemporaryDir mFolder;
    cErrorRecorder mErrors;
    cStandIn mStandIn;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cRecorder> mRecorder;
    std::unique_ptr<cFinder> mFinder;
};

TEST_F(cConsoleStandInMixAssignmentsTest, AChannelsStatusIsReadByNameAndPastedOntoAnotherChannel)
{
    ASSERT_TRUE(mStandIn.Start(mFolder)) << mStandIn.Dump();
    const sRemote object = Find(kObjectPath);
    ASSERT_NE(object.mHandle, kNoHandle);

    const QByteArray status = Status(object, kInputChannel, 0);
    ASSERT_EQ(status.size(), 648);
    EXPECT_EQ(status.left(3), Bytes({1, kInputChannel, 0}));
    EXPECT_EQ(Status(object, kMainChannel, 0), QByteArray("<refused>")) << "a main has no mix assignments";

    // Input 1 sends to group 4 and, at a level of its own, to the first aux; pasted onto input 5.
    QByteArray edited = status;
    edited[3 + 3] = 1;
    edited.replace(59, 5, Bytes({1, 0x73, 0x00, 0, 20}));
    Send(object, M_ALL_SET_CURRENT_STORE,
         edited.left(1) + Bytes({kInputChannel, 4}) + edited.mid(1));
    const QByteArray pasted = Status(object, kInputChannel, 4);
    EXPECT_EQ(pasted.left(3), Bytes({1, kInputChannel, 4}));
    EXPECT_EQ(pasted.mid(3), edited.mid(3));
    EXPECT_EQ(Status(object, kInputChannel, 0), status) << "the copied channel is left as it was";

    // Input 5's strip told the engine's input mixer.
    EXPECT_EQ(WaitForValue(Find("127.0.0.1/Input Mixer"), UWORD(0x6940 + 56 * 4 + kFirstAux), Bytes({0x73, 0x00})),
              Bytes({0x73, 0x00}));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
