// A runner and a sync client written from the protocol, in this process, against the console
// stand-in's configuration server over TCP: version, login, the whole file, a runner's document, an
// upload and its notices, the user list, and a scene notice after the settling delay on real ticks.
#include "CustomController/Global/SecondaryUnitAuthenticator.h"
#include "JVNet/Core/Encryption.h"
#include "tests/CustomController/CustomControllerRunner.h"
#include "tests/CustomController/Global/ConfigManagerFixture.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/CustomControllerClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

using nCustomControllerClient::WordAt;
using nCustomControllerClient::WordBytes;

namespace
{
constexpr const char* kManagerPath = "127.0.0.1/Custom Controller Config Manager";
constexpr const char* kVersionPath = "127.0.0.1/Custom Controller Manager Version";
constexpr const char* kUserListPath = "127.0.0.1/Custom Controller User List Server";

// The tests lean on these details: the unit's password must not reach a runner, the desk layout's
// button uses resource 1, and no widget uses resource 2. BBBB occurs once, so the upload can swap
// it for CCCC without changing the size.
const QByteArray kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<RemoteLayouts allowUserList="true">
  <Units>
    <Unit nameOrIpAddress="Stage Left" password="c2VjcmV0"/>
  </Units>
  <Layouts>
    <Layout name="desk" allUsers="1" desktop="1" allScenes="1">
      <Widget type="button" imageResourceId="1"/>
    </Layout>
    <Layout name="five" allUsers="1" phone="1" orientation="0" scenes="5"/>
  </Layouts>
  <Resources>
    <Resource id="1">AAAA</Resource>
    <Resource id="2">BBBB</Resource>
  </Resources>
</RemoteLayouts>
)";

using cRunner = cCustomControllerRunner;

class ConfigManagerStandInTest : public cConsoleStandInHarness
{
protected:
    ConfigManagerStandInTest() : cConsoleStandInHarness("Custom Controller Test Recorder", "Custom Controller Test Finder") {}
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        {
            cSyscallMessagesPollLocker pollLock;
            mRunner = std::make_unique<cRunner>("Custom Controller Test Runner");
        }
        // QFile::open creates no folders, so the path below the data home has to be made first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ConfigPath()).path()));
        QFile config(ConfigPath());
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(kConfig);
        config.close();
        ASSERT_TRUE(StartStandIn());
        mManager = Find(kManagerPath);
    }
    // Where the stand-in's file locations put the configuration: below its data home.
    QString ConfigPath() const
    {
        // QFileInfo::dir() gives the parent of the settings folder, so DataHome is its sibling:
        // X/Settings leads to X/DataHome.
        return QFileInfo(SettingsFolder()).dir().filePath(
            "DataHome/JorvaneGroup/Jorvane/TarquelV1.30/Data/Ostrand/CustomControllerConfig.xml");
    }
    void TearDown() override
    {
        {
            // The runner goes under the poll lock, as it was made, and the inner scope releases
            // the lock before the harness tears down.
            cSyscallMessagesPollLocker pollLock;
            mRunner.reset();
        }
        cConsoleStandInHarness::TearDown();
    }
    void Request(const sRemote& to, UWORD method, const QByteArray& data = QByteArray())
    {
        cJVNetMessage message;
        message.mConnectionId = to.mConnectionId;
        message.mDestination = to.mHandle;
        message.mSource = mRunner->GetHandle();
        message.mMethod = method;
        // The length is narrowed to UWORD, so a caller must keep each payload within that type's
        // range.
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }
    // The next count messages the runner is sent.
    std::vector<std::pair<UWORD, QByteArray>> Await(size_t count, int timeOutMilliseconds = kTimeOutMilliseconds)
    {
        // A time-out is recorded as a failure but does not stop the test. The result can then hold
        // fewer messages than asked for, or more if extra ones came, so callers check its size
        // before indexing.
        EXPECT_TRUE(WaitUntil([&] { return mRunner->Count() >= count; }, timeOutMilliseconds)) << mStandIn.Dump();
        return mRunner->Take();
    }
    // The document the server streams back, whole.
    QByteArray AwaitDocument()
    {
        std::vector<QByteArray> chunks;
        QByteArray document;
        EXPECT_TRUE(WaitUntil(
            [&] {
                // The condition itself collects: each poll takes the messages that came since the
                // last one and tries to join all chunks so far. A document spread over several
                // polls is thus still completed.
                for (const auto& received : mRunner->Take())
                {
                    EXPECT_EQ(M_REPLY_OK, received.first);
                    chunks.push_back(received.second);
                }
                return nCustomControllerClient::Reassemble(chunks, document);
            },
            kTimeOutMilliseconds));
        return document;
    }
    // The salt must be fetched first, because the proofs are computed from the name, the password
    // text and that salt. A missing or refused answer at either step gives false.
    bool LogInAsAdmin()
    {
        Request(mManager, 260);
        const auto salt = Await(1);
        if (salt.size() != 1 || salt[0].first != M_REPLY_OK)
        {
            return false;
        }
        // The engine keeps the password's hash; the administrator's is the blank password's.
        const std::string password = std::to_string(cEncryption::BlankPasswordHash());
        Request(mManager, 263, nCustomControllerClient::LoginProofs("Admin", password, salt[0].second));
        const auto verdict = Await(1);
        return verdict.size() == 1 && verdict[0].first == M_REPLY_OK;
    }

    std::unique_ptr<cRunner> mRunner;
    sRemote mManager;
};

TEST_F(ConfigManagerStandInTest, RunnerAndSyncClientAreServedOverTCP)
{
    const sRemote version = Find(kVersionPath);
    // Sent before any login: the version is served to a client that has not logged in, while the
    // manager refuses the file below until then.
    Request(version, 256);
    const auto versionAnswer = Await(1);
    ASSERT_EQ(1u, versionAnswer.size());
    EXPECT_EQ("0001010300", versionAnswer[0].second.toHex().toStdString());

    Request(mManager, 257);
    EXPECT_EQ(M_REPLY_FAIL, Await(1).at(0).first) << "not logged in";
    ASSERT_TRUE(LogInAsAdmin());

    Request(mManager, 257);
    // The administrator gets the file byte for byte, unit passwords included, unlike the runner's
    // document requested next.
    EXPECT_EQ(kConfig, AwaitDocument());

    Request(mManager, 256, QByteArray(1, 0) + WordBytes(0));
    const QByteArray document = AwaitDocument();
    EXPECT_FALSE(document.contains("password"));
    EXPECT_TRUE(document.contains("<Resource id=\"1\">AAAA</Resource>"));
    // Resource 2 is left out because no widget in the layouts refers to it.
    EXPECT_FALSE(document.contains("BBBB"));
    {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(document);
        file.flush();
        // xmllint reads the file from another process, hence the flush. QProcess::execute returns
        // a negative value if the program cannot start, so a machine without xmllint fails here
        // too.
        EXPECT_EQ(0, QProcess::execute("xmllint", {"--noout", file.fileName()}));
    }

    // A sync client's upload in two chunks: progress, the stored status, and the runner's notice.
    const QByteArray upload = QByteArray(kConfig).replace("BBBB", "CCCC");
    Request(mManager, 262);
    // The added one keeps an odd size to two chunks: 601 bytes split as 301 and 300, whereas
    // chunks of 300 would leave a third of one byte.
    const std::vector<QByteArray> chunks = nCustomControllerClient::UploadChunks(upload, upload.size() / 2 + 1);
    ASSERT_EQ(2u, chunks.size());
    for (const QByteArray& chunk : chunks)
    {
        Request(mManager, 258, chunk);
    }
    // Four messages are one progress message for each of the two chunks, one status and one
    // notice. Their order is checked as well, with the status ahead of the notice.
    const auto told = Await(4);
    ASSERT_EQ(4u, told.size());
    EXPECT_EQ(261, told[0].first);
    EXPECT_EQ(261, told[1].first);
    EXPECT_EQ(256, told[2].first);
    EXPECT_EQ(0, WordAt(told[2].second, 0));
    EXPECT_EQ(259, told[3].first) << "the runner on the uploader's connection hears of it";
    QFile stored(ConfigPath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(upload, stored.readAll());
    // The mask keeps the six group and other bits, and none may be set. SetUp chose no permissions
    // for its file, so the restriction has to come from storing the upload.
    EXPECT_EQ(QFileDevice::Permissions(), stored.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));

    // The user list the configuration allows: only the administrator is active, without a password.
    const sRemote userList = Find(kUserListPath);
    // The 0x2000 passed here comes back as the method of the list message, and subscribing alone
    // brings the first list.
    Request(userList, M_OBJECT_ADD_TO_INFORM_LIST,
            SubscribePayload(kLocalConnection, mRunner->GetHandle(), 0x2000, 0x1000, 0, 1));
    const auto list = Await(1);
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(0x2000, list[0].first);
    // The literal is split because the A of Admin is a hexadecimal digit and would join the \x01
    // escape. The length is given because of the embedded zeros: 1 + 5 + 1 + 1 = 8.
    EXPECT_EQ(QByteArray("\x01" "Admin\0\x00", 8).toHex(), list[0].second.toHex());
}

TEST_F(ConfigManagerStandInTest, SceneNoticeComesAfterTheSettlingDelayOnRealTicks)
{
    ASSERT_TRUE(LogInAsAdmin());
    Request(mManager, 256, QByteArray(1, 1) + WordBytes(0));
    AwaitDocument();
    QElapsedTimer sinceRecall;
    // Started before the recall is sent, so the measured time cannot come out shorter than the
    // server's delay.
    sinceRecall.start();
    Request(mManager, 0x1000, WordBytes(5));
    // Fifty ticks of a whole loaded engine and surface: the bound of an answer that waits on them.
    const auto notice = Await(1, kAnswerTimeOutMilliseconds);
    // The least time accepted below is 51 * 20 - 40 = 980 ms, which is two ticks of slack.
    const qint64 elapsed = sinceRecall.elapsed();
    ASSERT_EQ(1u, notice.size());
    EXPECT_EQ(260, notice[0].first);
    EXPECT_TRUE(notice[0].second.isEmpty());
    // Fifty-one ticks of 20 ms come no sooner than this, however the machine is loaded.
    EXPECT_GE(elapsed, 51 * 20 - 40) << mStandIn.Dump();
}
TEST_F(ConfigManagerStandInTest, SecondaryUnitLoginReachesTheListedUnitOnly)
{
    using CustomController::cSecondaryUnitAuthenticator;
    // This process is the runner's own unit; the stand-in is the secondary unit it lists.
    const QByteArray credential =
        nCustomControllerClient::Hash(QByteArray::fromStdString(std::to_string(cEncryption::BlankPasswordHash())))
            .toBase64();
    QFile config(mFolder.filePath("LocalConfig.xml"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<C>\n  <Units>\n    <Unit nameOrIpAddress=\"127.0.0.1\" password=\"" + credential +
                 "\"/>\n    <Unit nameOrIpAddress=\"10.255.255.1\" password=\"" + credential +
                 "\"/>\n    <Unit nameOrIpAddress=\"Wrong\" password=\"eA==\"/>\n  </Units>\n  <Layouts/>\n</C>\n");
    config.close();
    // Declared before the manager that holds its address, so it is destroyed after it, also when
    // an assertion returns early.
    QMutex fileMutex;
    std::unique_ptr<cTestConfigManager> local;
    {
        cSyscallMessagesPollLocker pollLock;
        local = std::make_unique<cTestConfigManager>(config.fileName(), &fileMutex);
    }
    // The manager is in this process, so its finished authenticators go only if ticks run here.
    StartTicks();
    const sRemote here{kLocalConnection, local->GetHandle()};
    Request(here, 260);
    const auto salt = Await(1);
    ASSERT_EQ(1u, salt.size());
    Request(here, 263, nCustomControllerClient::LoginProofs("Admin", "", salt[0].second));
    ASSERT_EQ(M_REPLY_OK, Await(1).at(0).first);

    struct sCase
    {
        const char* mWhat;
        QByteArray mRequest;
        QByteArray mAnswer;
    } cases[] = {
        {"an address the configuration does not list", QByteArray("127.0.0.1\0" "127.0.0.9\0", 20),
         WordBytes(1)},
        // Logged in there as the administrator, the token is refused for want of this runner's address:
        // it is in this process, not on a connection.
        {"the listed unit", QByteArray("127.0.0.1\0" "127.0.0.1\0", 20),
         WordBytes(cSecondaryUnitAuthenticator::FAIL_NO_CLIENT_ADDRESS) + QByteArray("127.0.0.1\0", 10)},
        {"a listed unit that does not answer", QByteArray("10.255.255.1\0" "10.255.255.1\0", 26),
         WordBytes(cSecondaryUnitAuthenticator::FAIL_UNIT_NOT_REACHED) + QByteArray("10.255.255.1\0", 13)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Request(here, 264, c.mRequest);
        // For the unit that does not answer, the manager has to give up within Await's default
        // time-out.
        const auto answer = Await(1);
        ASSERT_EQ(1u, answer.size());
        EXPECT_EQ(M_REPLY_FAIL, answer[0].first);
        EXPECT_EQ(c.mAnswer.toHex(), answer[0].second.toHex());
    }
    EXPECT_TRUE(WaitUntil([&] {
        // The lock is taken anew for each check and released in between, which leaves the ticks
        // room to remove the authenticators.
        cSyscallMessagesPollLocker pollLock;
        return local->NumberOfAuthenticators() == 0;
    })) << "finished authenticators go on the next ticks";
    {
        cSyscallMessagesPollLocker pollLock;
        // Reset by hand, since at the end of the test the manager would be destroyed without the
        // lock.
        local.reset();
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Qt's event loop and process classes need the application object, so it is made before any
    // test runs.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
