// A login token used end to end: a runner in this process, logged in to the console stand-in here,
// reads in its document where the console's unit finder found the second unit it lists, asks the
// console for a token there, and logs in to the second unit with it. The second unit is another
// stand-in in a network namespace of its own, joined to this one by a veth pair; this process and
// the console share this namespace, so both units see the runner at the same address.
#include "JVNet/Core/Encryption.h"
#include "tests/CustomController/CustomControllerRunner.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/CustomControllerClient.h"
#include "tests/Support/NetworkNamespace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

using nCustomControllerClient::WordAt;
using nCustomControllerClient::WordBytes;

namespace
{
const char* gOwnNetworkFailure = nullptr;

constexpr const char* kRunnerEnd = "vethCCRunner";
constexpr const char* kUnitEnd = "vethCCUnit";
constexpr const char* kRunnerAddress = "10.215.0.1";
constexpr const char* kUnitAddress = "10.215.0.2";
constexpr const char* kUnitName = "Stage Right";
constexpr const char* kManagerName = "Custom Controller Config Manager";
constexpr const char* kConfigBelowDataHome = "JorvaneGroup/Jorvane/TarquelV1.30/Data/Ostrand/CustomControllerConfig.xml";

// What a stand-in's administrator logs in with: the engine keeps the blank password's hash as its text.
QByteArray AdminPasswordText()
{
    return QByteArray::fromStdString(std::to_string(cEncryption::BlankPasswordHash()));
}

// The console lists the second unit by name with the digest of its administrator's password, and an
// unlisted one beside it.
QByteArray ConsoleConfig()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RemoteLayouts>\n  <Units>\n"
           "    <Unit nameOrIpAddress=\"" +
           QByteArray(kUnitName) + "\" password=\"" + nCustomControllerClient::Hash(AdminPasswordText()).toBase64() +
           "\"/>\n    <Unit nameOrIpAddress=\"Stage Empty\" password=\"\"/>\n  </Units>\n"
           "  <Layouts>\n    <Layout name=\"desk\" allUsers=\"1\" desktop=\"1\" allScenes=\"1\"/>\n  </Layouts>\n"
           "</RemoteLayouts>\n";
}

const QByteArray kSecondUnitConfig = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RemoteLayouts>\n  <Layouts>\n"
                                     "    <Layout name=\"right\" allUsers=\"1\" tablet=\"1\" allScenes=\"1\"/>\n"
                                     "  </Layouts>\n</RemoteLayouts>\n";

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

// The stand-in as the second unit: its own namespace (unshare), data and settings, and its unit name.
class cSecondUnit
{
public:
    explicit cSecondUnit(const QString& folder) : mFolder(folder) {}
    ~cSecondUnit() { Stop(); }

    bool Start()
    {
        if (!WriteFile(mFolder + "/DataHome/" + kConfigBelowDataHome, kSecondUnitConfig))
        {
            return false;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", mFolder + "/Settings");
        environment.insert("XDG_DATA_HOME", mFolder + "/DataHome");
        mProcess.setProcessEnvironment(environment);
        mProcess.setProgram("unshare");
        mProcess.setArguments({"--net", "--", "sh", "-c",
                               "ip link set lo up && exec \"$0\" --data-folder \"$1\" --unit-name \"$2\" --stdin-ends",
                               CONSOLE_STAND_IN_PATH, mFolder + "/Data", kUnitName});
        mProcess.start();
        return mProcess.waitForStarted(kTimeOutMilliseconds) &&
               WaitUntil([this] { return Output().find("READY\n") != std::string::npos; },
                         4 * kEventLoopTimeOutMilliseconds);
    }
    void Stop()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            mProcess.kill();
            mProcess.waitForFinished(kTimeOutMilliseconds);
        }
    }
    QString Namespace() const { return QString("--net=/proc/%1/ns/net").arg(mProcess.processId()); }
    QString Pid() const { return QString::number(mProcess.processId()); }
    std::string Output()
    {
        mOutput += mProcess.readAllStandardOutput().toStdString();
        return mOutput;
    }
    std::string Errors()
    {
        mErrors += mProcess.readAllStandardError().toStdString();
        return mErrors;
    }

private:
    QString mFolder;
    QProcess mProcess;
    std::string mOutput;
    std::string mErrors;
};

class ConfigManagerSecondaryUnitTest : public cConsoleStandInHarness
{
protected:
    ConfigManagerSecondaryUnitTest()
        : cConsoleStandInHarness("Custom Controller Token Recorder", "Custom Controller Token Finder")
    {
    }
    void SetUp() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            SKIP_WITHOUT_ISOLATION("no network namespace of its own: " << gOwnNetworkFailure);
        }
        cConsoleStandInHarness::SetUp();
        {
            cSyscallMessagesPollLocker pollLock;
            mRunner = std::make_unique<cCustomControllerRunner>("Custom Controller Token Runner");
        }
    }
    void TearDown() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            return;
        }
        mSecond.Stop();
        {
            cSyscallMessagesPollLocker pollLock;
            mRunner.reset();
        }
        cConsoleStandInHarness::TearDown();
    }

    // This namespace and the second unit's, on one veth pair.
    void Wire()
    {
        std::string why;
        if (!RunIp({"link", "add", kRunnerEnd, "type", "veth", "peer", "name", kUnitEnd}, why))
        {
            SKIP_WITHOUT_ISOLATION("no veth pair: " << why);
        }
        ASSERT_TRUE(RunIp({"link", "set", kUnitEnd, "netns", mSecond.Pid()}, why)) << why;
        ASSERT_TRUE(RunThere({"addr", "add", QString(kUnitAddress) + "/24", "dev", kUnitEnd}, why)) << why;
        ASSERT_TRUE(RunThere({"link", "set", kUnitEnd, "up"}, why)) << why;
        ASSERT_TRUE(RunIp({"addr", "add", QString(kRunnerAddress) + "/24", "dev", kRunnerEnd}, why)) << why;
        ASSERT_TRUE(RunIp({"link", "set", kRunnerEnd, "up"}, why)) << why;
    }
    bool RunThere(const QStringList& arguments, std::string& why)
    {
        QProcess enter;
        enter.setProcessChannelMode(QProcess::MergedChannels);
        enter.start("nsenter", QStringList{mSecond.Namespace(), IpProgram()} + arguments);
        if (!enter.waitForFinished(kTimeOutMilliseconds) || enter.exitCode() != 0)
        {
            why = "nsenter ip " + arguments.join(' ').toStdString() + ": " +
                  QString::fromLocal8Bit(enter.readAll()).toStdString();
            return false;
        }
        return true;
    }

    void Request(const sRemote& to, UWORD method, const QByteArray& data = QByteArray())
    {
        cJVNetMessage message;
        message.mConnectionId = to.mConnectionId;
        message.mDestination = to.mHandle;
        message.mSource = mRunner->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }
    // The one answer to a request.
    std::pair<UWORD, QByteArray> Answer(const sRemote& to, UWORD method, const QByteArray& data = QByteArray())
    {
        Request(to, method, data);
        EXPECT_TRUE(WaitUntil([&] { return mRunner->Count() >= 1; }, kTimeOutMilliseconds)) << Dumps();
        const auto received = mRunner->Take();
        EXPECT_EQ(1u, received.size()) << Dumps();
        return received.empty() ? std::make_pair(UWORD(0), QByteArray("<none>")) : received.front();
    }
    QByteArray Document(const sRemote& to, UWORD method, const QByteArray& data = QByteArray())
    {
        Request(to, method, data);
        std::vector<QByteArray> chunks;
        QByteArray document;
        EXPECT_TRUE(WaitUntil(
            [&] {
                for (const auto& received : mRunner->Take())
                {
                    EXPECT_EQ(M_REPLY_OK, received.first) << received.second.toStdString();
                    chunks.push_back(received.second);
                }
                return nCustomControllerClient::Reassemble(chunks, document);
            },
            kTimeOutMilliseconds))
            << Dumps();
        return document;
    }
    bool LogInAsAdmin(const sRemote& manager)
    {
        const auto salt = Answer(manager, 260);
        if (salt.first != M_REPLY_OK)
        {
            return false;
        }
        return Answer(manager, 263, nCustomControllerClient::LoginProofs("Admin", AdminPasswordText().toStdString(),
                                                                         salt.second))
                   .first == M_REPLY_OK;
    }
    // The address the console's unit finder gives the unit in a desktop runner's document, as a
    // runner reads it; empty while the unit is not found.
    QString FoundAddressInDocument(const sRemote& console, const QString& unitName)
    {
        QXmlStreamReader reader(Document(console, 256, QByteArray(1, 0) + WordBytes(0)));
        while (!reader.atEnd())
        {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("Unit") &&
                reader.attributes().value("nameOrIpAddress") == unitName)
            {
                EXPECT_FALSE(reader.attributes().hasAttribute("password"));
                return reader.attributes().value("unitFinderIpAddress").toString();
            }
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return QString();
    }
    std::string Dumps() { return "console " + mStandIn.Dump() + "\nsecond unit:\n" + mSecond.Output() + mSecond.Errors(); }

    std::unique_ptr<cCustomControllerRunner> mRunner;
    cSecondUnit mSecond{mFolder.filePath("Second")};
};

TEST_F(ConfigManagerSecondaryUnitTest, TokenFromTheConsoleLogsTheRunnerInToTheUnitItsFinderFound)
{
    const QString consoleConfig = QFileInfo(SettingsFolder()).dir().filePath(QString("DataHome/") + kConfigBelowDataHome);
    ASSERT_TRUE(WriteFile(consoleConfig, ConsoleConfig()));
    ASSERT_TRUE(StartStandIn());
    ASSERT_TRUE(mSecond.Start()) << Dumps();
    Wire();
    if (IsSkipped() || HasFatalFailure())
    {
        return;
    }
    StartTicks();
    // The runner reaches the console at this namespace's veth address, which the second unit sees too.
    const sRemote console = Find((std::string(kRunnerAddress) + "/" + kManagerName).c_str());
    ASSERT_NE(console.mHandle, kNoHandle) << Dumps();
    ASSERT_TRUE(LogInAsAdmin(console)) << Dumps();

    // The second unit announces itself once a second; the console's finder hears it on the veth pair.
    QString found;
    EXPECT_TRUE(WaitUntil([&] { return !(found = FoundAddressInDocument(console, kUnitName)).isEmpty(); },
                          kTimeOutMilliseconds))
        << Dumps();
    ASSERT_EQ(QString(kUnitAddress), found);

    struct sRefusal
    {
        const char* mWhat;
        QByteArray mRequest;
    } refusals[] = {
        {"an address the finder did not give the unit", QByteArray(kUnitName) + '\0' + "10.215.0.9" + '\0'},
        {"a listed unit without a password", QByteArray("Stage Empty\0" "10.215.0.2\0", 23)},
        {"an unlisted unit at the found address", QByteArray("Stage Left\0" "10.215.0.2\0", 22)},
    };
    for (const sRefusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.mWhat);
        const auto answer = Answer(console, 264, refusal.mRequest);
        EXPECT_EQ(M_REPLY_FAIL, answer.first);
        EXPECT_EQ(WordBytes(1).toHex(), answer.second.toHex());
    }

    const auto token = Answer(console, 264, QByteArray(kUnitName) + '\0' + found.toLatin1() + '\0');
    ASSERT_EQ(M_REPLY_OK, token.first) << token.second.toHex().toStdString() << "\n" << Dumps();
    ASSERT_EQ(64 + int(strlen(kUnitName)) + 1, token.second.size());
    EXPECT_EQ(QByteArray(kUnitName) + '\0', token.second.mid(64));

    const sRemote second = Find((found.toStdString() + "/" + kManagerName).c_str());
    ASSERT_NE(second.mHandle, kNoHandle) << Dumps();
    EXPECT_EQ(M_REPLY_FAIL, Answer(second, 257).first) << "not logged in there yet";
    EXPECT_EQ(M_REPLY_FAIL, Answer(second, 266, QByteArray(64, 'x')).first) << "a token it never stored";
    EXPECT_EQ(M_REPLY_OK, Answer(second, 266, token.second.left(64)).first) << Dumps();
    // The token logs in as the administrator, whom the whole file is for.
    EXPECT_EQ(kSecondUnitConfig, Document(second, 257));
    EXPECT_EQ(M_REPLY_FAIL, Answer(second, 266, token.second.left(64)).first) << "a token works once";

    // Named by its unit name alone, the unit is pinged and reached at the address the finder gives it.
    const auto byName = Answer(console, 264, QByteArray(kUnitName) + '\0' + kUnitName + '\0');
    ASSERT_EQ(M_REPLY_OK, byName.first) << byName.second.toHex().toStdString() << "\n" << Dumps();
    EXPECT_NE(token.second.left(64), byName.second.left(64));
    EXPECT_EQ(M_REPLY_OK, Answer(second, 266, byName.second.left(64)).first) << Dumps();

    // Neither unit traced the credential, the token or the password text.
    const std::string traces = mStandIn.Errors() + mStandIn.Dump() + mSecond.Errors() + mSecond.Output();
    for (const QByteArray& secret :
         {nCustomControllerClient::Hash(AdminPasswordText()).toBase64(), token.second.left(64).toBase64(),
          token.second.left(64).toHex()})
    {
        EXPECT_EQ(std::string::npos, traces.find(secret.toStdString())) << secret.toStdString();
    }
}
} // namespace

int main(int argc, char** argv)
{
    // First of all, while this is the only thread.
    gOwnNetworkFailure = MakeOwnNetwork();
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
