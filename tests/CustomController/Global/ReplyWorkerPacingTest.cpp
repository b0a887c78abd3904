// The configuration server as the program runs it, with the connection table, its TCP server on
// 127.0.0.1 and the syscall thread, against a sync client played on a plain socket that logs in,
// asks for the whole file and then reads nothing for a while: a stored file at the upload limit,
// twice what the connection's queue holds, still reaches it whole once it reads, and the
// connection stays up.
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/SyscallThread.h"
#include "tests/CustomController/Global/ConfigManagerFixture.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/CustomControllerClient.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RawJVNetPeer.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <poll.h>

#include <memory>
#include <vector>

namespace
{
using cManager = CustomController::cConfigManager;
using CustomController::cReplyWorkerThread;

constexpr UWORD kClientHandle = 0x0042;
constexpr UWORD kClientConnection = 1;
// Small enough that the kernel holds little of what the client leaves unread.
constexpr int kClientReceiveBuffer = 256 << 10;
constexpr int kReadTimeOutMilliseconds = 30000;

// A stored file of exactly the upload limit: a header and resources, as a large sync upload leaves it.
QByteArray FileAtTheLimit()
{
    QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RemoteLayouts>\n  <Layouts/>\n  <Resources>\n";
    const QByteArray tail = "  </Resources>\n</RemoteLayouts>\n";
    const QByteArray body(4000, 'Q');
    for (int id = 1; file.size() + tail.size() < cManager::kMaximumUploadBytes; ++id)
    {
        file += "    <Resource id=\"" + QByteArray::number(id) + "\">" + body + "</Resource>\n";
    }
    file.truncate(int(cManager::kMaximumUploadBytes - tail.size()));
    file += tail;
    return file;
}

class cReplyWorkerPacingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        cEventLoggerInterface::SetInstance(&mTraces);
        ASSERT_TRUE(mFolder.isValid());
        mPath = mFolder.filePath("CustomControllerConfig.xml");
        mFile = FileAtTheLimit();
        ASSERT_EQ(qint64(mFile.size()), cManager::kMaximumUploadBytes);
        QFile stored(mPath);
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        ASSERT_EQ(stored.write(mFile), qint64(mFile.size()));
        stored.close();
        mTable = InitialiseSyscallWithConnectionTable();
        ASSERT_NE(mTable, nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mManager = std::make_unique<cTestConfigManager>(mPath, &mFileMutex);
        }
        mSyscallThread->StartSyscall();
        mServer = std::make_unique<cJVNetTCPServer>(true, nullptr, 0);
        ASSERT_TRUE(mServer->isListening());
    }
    void TearDown() override
    {
        mServer.reset();
        if (mManager)
        {
            mManager->GetReplyWorker()->Quit();
        }
        if (mSyscallThread)
        {
            mSyscallThread->QuitSyscallAndWait();
            UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] { mManager.reset(); });
        }
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // A request from the client, over its socket.
    bool Request(int socket, UWORD method, const QByteArray& data = QByteArray())
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = mManager->GetHandle();
        message.mSource = kClientHandle;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        return nRawJVNetPeer::WriteAll(socket, nRawJVNetPeer::Frame(message));
    }
    // Reads until done says so of what has arrived, the socket ends or it falls silent.
    template <typename tDone>
    bool ReadUntil(int socket, tDone done)
    {
        std::vector<char> buffer(1 << 16);
        while (!done(mReader.mMessages))
        {
            pollfd entry = {socket, POLLIN, 0};
            if (poll(&entry, 1, kReadTimeOutMilliseconds) != 1)
            {
                return false;
            }
            const ssize_t count = read(socket, buffer.data(), buffer.size());
            if (count <= 0)
            {
                return false;
            }
            mReader.MessageReceived(reinterpret_cast<UBYTE*>(buffer.data()), ULONG(count));
        }
        return true;
    }
    // The next answer to the client.
    bool NextAnswer(int socket, cJVNetMessage& answer)
    {
        const size_t before = mReader.mMessages.size();
        if (!ReadUntil(socket, [before](const std::vector<cJVNetMessage>& m) { return m.size() > before; }))
        {
            return false;
        }
        answer = mReader.mMessages[before];
        return true;
    }
    std::string Traces() const
    {
        std::string texts;
        for (const std::string& error : mTraces.Errors())
        {
            texts += error + "\n";
        }
        return texts;
    }
    static QByteArray Data(const cJVNetMessage& message)
    {
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    }

    cRecordingEventLogger mTraces;
    QTemporaryDir mFolder;
    QString mPath;
    QByteArray mFile;
    QMutex mFileMutex;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cTestConfigManager> mManager;
    std::unique_ptr<cJVNetTCPServer> mServer;
    nRawJVNetPeer::cMessageReader mReader;
};

TEST_F(cReplyWorkerPacingTest, AFileAtTheUploadLimitReachesASlowReaderWhole)
{
    const nRawJVNetPeer::cRawSocket client(nRawJVNetPeer::ConnectRaw(mServer->serverPort(), kClientReceiveBuffer));
    const int socket = client.Descriptor();
    ASSERT_GE(socket, 0);
    ASSERT_TRUE(nRawJVNetPeer::WriteAll(socket, nRawJVNetPeer::Hello()));
    ASSERT_TRUE(WaitUntil([&] { return mTable->GetNumberOfConnections() == 1; }));

    // The administrator's login, whose password is blank.
    ASSERT_TRUE(Request(socket, cManager::M_AUTHENTICATE));
    cJVNetMessage salt;
    ASSERT_TRUE(NextAnswer(socket, salt));
    ASSERT_EQ(salt.mMethod, M_REPLY_OK);
    ASSERT_TRUE(Request(socket, cManager::M_AUTHENTICATE_PART_2,
                        nCustomControllerClient::LoginProofs("Admin", "", Data(salt))));
    cJVNetMessage verdict;
    ASSERT_TRUE(NextAnswer(socket, verdict));
    ASSERT_EQ(verdict.mMethod, M_REPLY_OK);

    // Asked for, and not read until the connection's queue is full to within two chunks (a sender
    // that waits for room stops short of it by less than a chunk and its frame's costs), or has
    // given up on the client.
    ASSERT_TRUE(Request(socket, cManager::M_GET_FULL_CONFIG));
    ASSERT_TRUE(WaitUntil(
        [&] {
            const ULONGLONG room = NetworkTransmitRoom(kClientConnection);
            return room == cNetworkTransport::kConnectionClosed ||
                   room < 2 * ULONGLONG(cReplyWorkerThread::kChunkSize);
        },
        60000));

    // Then read at the socket's pace: every chunk, in order, to the last.
    const size_t first = mReader.mMessages.size();
    const int lastIndex = int((mFile.size() - 1) / cReplyWorkerThread::kChunkSize);
    const bool ended = ReadUntil(socket, [&](const std::vector<cJVNetMessage>& messages) {
        if (messages.size() <= first)
        {
            return false;
        }
        const cJVNetMessage& last = messages.back();
        return last.mMethod != M_REPLY_OK ||
               (last.GetLength() >= 2 && nCustomControllerClient::WordAt(Data(last), 0) == lastIndex);
    });
    ASSERT_TRUE(ended) << mReader.mMessages.size() - first << " of " << lastIndex + 1 << " chunks\n"
                       << Traces();
    std::vector<QByteArray> chunks;
    for (size_t i = first; i < mReader.mMessages.size(); ++i)
    {
        ASSERT_EQ(mReader.mMessages[i].mMethod, M_REPLY_OK) << "chunk " << i - first;
        chunks.push_back(Data(mReader.mMessages[i]));
    }
    QByteArray document;
    ASSERT_TRUE(nCustomControllerClient::Reassemble(chunks, document));
    EXPECT_EQ(document.size(), mFile.size());
    EXPECT_TRUE(document == mFile);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 1);
    EXPECT_EQ(mTraces.Count("Transmit queue of connection"), 0u) << Traces();
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
