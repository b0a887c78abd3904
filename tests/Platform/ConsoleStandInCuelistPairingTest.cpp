// Two console stand-ins on 127.0.0.1, each with its own data folder and port,
// pair their scene manager intermediates: the one that pairs second fetches
// the other's cue lists, then its working and named cue lists reach the other
// side's scenes folder and its deletions follow. This process, a third unit
// that paired with neither, sends pairing traffic that is refused.
#include "tests/Platform/ConsoleStandInHarness.h"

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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr const char* kIntermediatePath = "127.0.0.1/Scene Manager Intermediate";
constexpr UWORD kUploadCueList = 272;
constexpr UWORD kDownloadCueList = 271;
constexpr UWORD kCueFileStatus = 0x100F;
constexpr UWORD kWorkingCueList = 0x1003;

// One stand-in below its own folder, told commands on its standard input.
class cStandIn : public cStandInProcess
{
public:
    explicit cStandIn(const QString& folder) : mFolder(folder) {}

    bool Start(const QStringList& extra = {})
    {
        return cStandInProcess::Start(DataFolder(), QDir(mFolder).filePath("Settings"), extra);
    }
    QString DataFolder() const { return QDir(mFolder).filePath("Data"); }
    QByteArray Scenes(const QString& name) const
    {
        QFile file(QDir(DataFolder()).filePath("Scenes/" + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    bool HasScenes(const QString& name) const { return QFileInfo::exists(QDir(DataFolder()).filePath("Scenes/" + name)); }
    void WriteScenes(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QDir(DataFolder()).filePath("Scenes"));
        QFile file(QDir(DataFolder()).filePath("Scenes/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QString mFolder;
};

// This unit's one object: seeks, sends, and keeps the parameter values it is sent.
class cThirdUnit : public cSeekObject
{
public:
    cThirdUnit() : cSeekObject("Pairing Test Third Unit", 0, false, 0) {}
    ~cThirdUnit() override { Unregister(); }

    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mFound = {connectionId, handle};
        mAnswered = true;
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mReceived.push_back({message.mMethod, QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()),
                                                             message.GetLength())});
        }
        // The seek's answers and every other method are the seek object's own.
        if (message.mMethod < PARAMETER_BASE)
        {
            cSeekObject::EntrypointMessage(message);
        }
    }
    bool Answered(std::pair<UWORD, UWORD>& found)
    {
        std::lock_guard<std::mutex> guard(mLock);
        found = mFound;
        return mAnswered;
    }
    std::vector<QByteArray> Received(UWORD method)
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<QByteArray> data;
        for (const auto& received : mReceived)
        {
            if (received.first == method)
            {
                data.push_back(received.second);
            }
        }
        return data;
    }

private:
    std::mutex mLock;
    bool mAnswered = false;
    std::pair<UWORD, UWORD> mFound{kNoConnection, kNoHandle};
    std::vector<std::pair<UWORD, QByteArray>> mReceived;
};

QByteArray ListBytes(const std::vector<UWORD>& entries)
{
    QByteArray bytes;
    for (size_t slot = 0; slot < 500; ++slot)
    {
        const UWORD entry = slot < entries.size() ? entries[slot] : 0xFFFF;
        bytes.append(char(entry >> 8));
        bytes.append(char(entry & 0xFF));
    }
    return bytes;
}

QByteArray NameField(const QByteArray& name)
{
    return name + QByteArray(21 - name.size(), '\0');
}

QString FreePort()
{
    QTcpServer holder;
    return holder.listen(QHostAddress::LocalHost, 0) ? QString::number(holder.serverPort()) : QString();
}

class cConsoleStandInCuelistPairingTest : public ::testing::Test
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
            mUnit = std::make_unique<cThirdUnit>();
        }
        mSyscallThread->StartSyscall();
    }
    void TearDown() override
    {
        mSyscallThread->QuitSyscallAndWait();
        mTable->UninitialiseLostComms();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] { mUnit.reset(); });
        cEventLoggerInterface::SetInstance(nullptr);
    }

    std::pair<UWORD, UWORD> FindIntermediate()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mUnit->SeekObject(kIntermediatePath);
        }
        std::pair<UWORD, UWORD> found{kNoConnection, kNoHandle};
        EXPECT_TRUE(WaitUntil([&] { return mUnit->Answered(found); }, kAnswerTimeOutMilliseconds));
        return found;
    }
    void Send(const std::pair<UWORD, UWORD>& to, UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.mConnectionId = to.first;
        message.mDestination = to.second;
        message.mSource = mUnit->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }
    // The working cue list as the object now has it: a subscription answered on the same connection,
    // so every message sent before it has been handled.
    // Each ask subscribes a method of its own, which the object answers at once.
    QByteArray WorkingListAfterAllSent(const std::pair<UWORD, UWORD>& to)
    {
        const UWORD answer = UWORD(kFirstAnswer + mAsks++);
        Send(to, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mUnit->GetHandle(), answer, kWorkingCueList, 0, 1));
        std::vector<QByteArray> received;
        EXPECT_TRUE(WaitUntil(
            [&] {
                received = mUnit->Received(answer);
                return !received.empty();
            },
            kAnswerTimeOutMilliseconds));
        return received.empty() ? QByteArray("<none>") : received.front();
    }
    static constexpr UWORD kFirstAnswer = 0x2000;
    UWORD mAsks = 0;

    QTemporaryDir mFolder;
    cErrorRecorder mErrors;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cThirdUnit> mUnit;
};

TEST_F(cConsoleStandInCuelistPairingTest, PairedIntermediatesFollowEachOthersCueListsAndIgnoreAThirdUnit)
{
    // The first stand-in, on the usual port, is the one this unit reaches by name; the second has its own port
    // and a working list and a named list of its own before it starts.
    cStandIn first(mFolder.filePath("First"));
    cStandIn second(mFolder.filePath("Second"));
    second.WriteScenes("Cuelist.dat", Bytes({1, 7, 0}));
    second.WriteScenes("Encore.cue", Bytes({1, 9, 0, 4, 0}));
    const QString port = FreePort();
    ASSERT_FALSE(port.isEmpty());
    ASSERT_TRUE(first.Start()) << first.Dump();
    ASSERT_TRUE(second.Start({"--port", port})) << second.Dump();

    // The second pairs first: the first, not paired yet, refuses its fetch, and the second stops waiting.
    second.Tell(QByteArray("pair-scene-intermediate ") + kIntermediatePath);
    ASSERT_TRUE(WaitUntil([&] { return Contains(first.Errors(), "is not from the paired intermediate: ignored"); },
                          kAnswerTimeOutMilliseconds))
        << first.Dump() << second.Dump();
    EXPECT_TRUE(WaitUntil([&] { return Contains(second.Errors(), "Sync of Cue List Cuelist.dat failed"); },
                          kAnswerTimeOutMilliseconds))
        << second.Dump();
    // The first pairs back over the second's connection and fetches both of its lists.
    first.Tell(QByteArray("pair-scene-intermediate ") + kIntermediatePath);
    EXPECT_TRUE(WaitUntil([&] { return first.Scenes("Cuelist.dat") == Bytes({1, 7, 0}); },
                          kAnswerTimeOutMilliseconds)) << first.Dump();
    EXPECT_TRUE(WaitUntil([&] { return first.Scenes("Encore.cue") == Bytes({1, 9, 0, 4, 0}); },
                          kAnswerTimeOutMilliseconds)) << first.Dump();

    // A working list set on the first arrives on the second; so does a list saved under a name.
    const std::pair<UWORD, UWORD> intermediate = FindIntermediate();
    ASSERT_NE(intermediate.second, kNoHandle) << first.Dump();
    Send(intermediate, 266, ListBytes({12, 3}));
    EXPECT_TRUE(WaitUntil([&] { return second.Scenes("Cuelist.dat") == Bytes({1, 12, 0, 3, 0}); },
                          kAnswerTimeOutMilliseconds))
        << first.Dump() << second.Dump();
    Send(intermediate, 269, NameField("Act One"));
    EXPECT_TRUE(WaitUntil([&] { return second.Scenes("Act One.cue") == Bytes({1, 12, 0, 3, 0}); },
                          kAnswerTimeOutMilliseconds))
        << first.Dump() << second.Dump();

    // Pairing traffic from this unit changes nothing on the first; only its cue-list requests are answered,
    // each with a failure.
    struct sIntrusion
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
    };
    const sIntrusion intrusions[] = {
        {"a named upload", kUploadCueList, NameField("Intruder") + ListBytes({1})},
        {"a working-list upload", kUploadCueList, NameField("Cuelist.dat") + ListBytes({2})},
        {"a deletion", kCueFileStatus, QByteArray(1, '\2') + NameField("Act One")},
        {"a load", kCueFileStatus, QByteArray(1, '\3') + NameField("Encore")},
        {"a download", kDownloadCueList, NameField("Act One")},
    };
    for (const sIntrusion& intrusion : intrusions)
    {
        const size_t replies = mUnit->Received(M_REPLY_OK).size();
        const size_t refusals = mUnit->Received(M_REPLY_FAIL).size();
        Send(intermediate, intrusion.mMethod, intrusion.mData);
        EXPECT_EQ(WorkingListAfterAllSent(intermediate), ListBytes({12, 3})) << intrusion.mWhat;
        EXPECT_EQ(mUnit->Received(M_REPLY_OK).size(), replies) << intrusion.mWhat;
        const bool request = intrusion.mMethod == kUploadCueList || intrusion.mMethod == kDownloadCueList;
        EXPECT_EQ(mUnit->Received(M_REPLY_FAIL).size(), refusals + (request ? 1 : 0)) << intrusion.mWhat;
    }
    // The first's own files go by its disk worker too, which a loaded machine can leave behind the copies
    // that reached the second: waited for, as nothing the intrusions did may take them away.
    EXPECT_TRUE(WaitUntil([&] { return first.Scenes("Act One.cue") == Bytes({1, 12, 0, 3, 0}); },
                          kAnswerTimeOutMilliseconds))
        << first.Dump();
    EXPECT_EQ(first.Scenes("Cuelist.dat"), Bytes({1, 12, 0, 3, 0})) << first.Dump();
    EXPECT_FALSE(first.HasScenes("Intruder.cue"));
    EXPECT_FALSE(second.HasScenes("Intruder.cue"));

    // A deletion on the first reaches the second through the cue-file status link.
    Send(intermediate, 270, NameField("Act One"));
    // Each side's file goes by its disk worker, so either may be on the disk a moment before the other.
    EXPECT_TRUE(WaitUntil([&] { return !second.HasScenes("Act One.cue") && !first.HasScenes("Act One.cue"); },
                          kAnswerTimeOutMilliseconds))
        << first.Dump() << second.Dump();
    EXPECT_TRUE(second.Finish()) << second.Dump();
    EXPECT_TRUE(first.Finish()) << first.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
