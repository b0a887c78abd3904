// Two console stand-ins, each in a network namespace of its own, exchange shows between their show
// file managers over TCP 51321: this unit asks the first to send, fetch, store-and-fetch and send
// to recall, naming the second by its address; what arrives is compared byte for byte.
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/NetworkNamespace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
const char* gOwnNetworkFailure = nullptr;

// This namespace reaches each unit on a link of its own; the units reach each other on a third.
constexpr const char* kFirstAddress = "10.214.0.2";
constexpr const char* kSecondAddress = "10.214.1.2";
constexpr const char* kSecondSeenByFirst = "10.214.2.2";

QByteArray Field(const QByteArray& text, int size)
{
    QByteArray field = text.left(size - 1);
    field.append(QByteArray(size - field.size(), '\0'));
    return field;
}

QByteArray Key(const QByteArray& name, UBYTE location, bool legacy = false)
{
    return Field(name, 17) + Bytes({location, 0, 0}) + QByteArray(21, '\0') + Bytes({legacy ? 1 : 0});
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// A stand-in in a network namespace of its own, with its own data home.
class cUnit
{
public:
    explicit cUnit(const QString& folder) : mFolder(folder) {}
    ~cUnit() { Stop(); }

    bool Start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", mFolder + "/Settings");
        environment.insert("XDG_DATA_HOME", mFolder + "/DataHome");
        mProcess.setProcessEnvironment(environment);
        mProcess.setProgram("unshare");
        mProcess.setArguments({"--net", "--", "sh", "-c",
                               "ip link set lo up && exec \"$0\" --data-folder \"$1\" --stdin-ends",
                               CONSOLE_STAND_IN_PATH, mFolder + "/Data"});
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
    bool Finish()
    {
        mProcess.closeWriteChannel();
        return WaitUntil([this] { return mProcess.state() == QProcess::NotRunning; }) &&
               mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0;
    }
    QString Namespace() const { return QString("--net=/proc/%1/ns/net").arg(mProcess.processId()); }
    QString Pid() const { return QString::number(mProcess.processId()); }

    QString Maker() const { return mFolder + "/DataHome/JorvaneGroup/Jorvane/"; }
    QString UserShow(const QString& name) const
    {
        return Maker() + "Tarquel/Data/Ostrand/Shows/User/" + name + ".tar.gz";
    }
    QString InternalShow(const QString& name) const
    {
        return Maker() + "TarquelV1.30/Data/Ostrand/Shows/Internal/" + name + ".tar.gz";
    }

    std::string Output()
    {
        mOutput += mProcess.readAllStandardOutput().toStdString();
        return mOutput;
    }
    std::string Dump()
    {
        mErrors += mProcess.readAllStandardError().toStdString();
        return "output:\n" + Output() + "errors:\n" + mErrors;
    }

private:
    QString mFolder;
    QProcess mProcess;
    std::string mOutput;
    std::string mErrors;
};

bool RunIn(const cUnit& unit, const QStringList& arguments, std::string& why)
{
    QProcess enter;
    enter.setProcessChannelMode(QProcess::MergedChannels);
    enter.start("nsenter", QStringList{unit.Namespace(), IpProgram()} + arguments);
    if (!enter.waitForFinished(kTimeOutMilliseconds) || enter.exitCode() != 0)
    {
        why = "nsenter ip " + arguments.join(' ').toStdString() + ": " + QString::fromLocal8Bit(enter.readAll()).toStdString();
        return false;
    }
    return true;
}

// A show archive that tar packs from a "Show" folder with its version and a component of the given size.
void MakeShow(const QString& archive, const QByteArray& version, int componentBytes)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(QDir().mkpath(scratch.filePath("Show/Libraries")));
    {
        QFile file(scratch.filePath("Show/Version.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(version);
    }
    {
        QFile file(scratch.filePath("Show/Libraries/Libraries.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Bytes that gzip cannot shrink, so the archive keeps their size.
        QByteArray bytes(componentBytes, '\0');
        quint32 state = 12345;
        for (int i = 0; i < componentBytes; ++i)
        {
            state = state * 1103515245u + 12345u;
            bytes[i] = char(state >> 24);
        }
        file.write(bytes);
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(archive).absolutePath()));
    QProcess tar;
    tar.setWorkingDirectory(scratch.path());
    tar.start("tar", {"--format=ustar", "-czf", archive, "Show"});
    ASSERT_TRUE(tar.waitForFinished(kTimeOutMilliseconds));
    ASSERT_EQ(tar.exitCode(), 0);
}

class cConsoleStandInShowTransferTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInShowTransferTest()
        : cConsoleStandInHarness("Show Transfer Test Recorder", "Show Transfer Test Finder")
    {
    }

    void SetUp() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            SKIP_WITHOUT_ISOLATION("no network namespace of its own: " << gOwnNetworkFailure);
        }
        cConsoleStandInHarness::SetUp();
    }
    void TearDown() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            return;
        }
        mFirst.Stop();
        mSecond.Stop();
        cConsoleStandInHarness::TearDown();
    }

    // This namespace to each unit, and the units to each other, each on a veth pair.
    void Wire()
    {
        std::string why;
        struct sLink
        {
            const char* mHere;
            const char* mThere;
            cUnit* mHereUnit;
            cUnit* mThereUnit;
            const char* mHereAddress;
            const char* mThereAddress;
        } links[] = {
            {"vethFirst", "vethTest1", nullptr, &mFirst, "10.214.0.1/24", "10.214.0.2/24"},
            {"vethSecond", "vethTest2", nullptr, &mSecond, "10.214.1.1/24", "10.214.1.2/24"},
            {"vethToSecond", "vethToFirst", &mFirst, &mSecond, "10.214.2.1/24", "10.214.2.2/24"},
        };
        for (const sLink& link : links)
        {
            if (!RunIp({"link", "add", link.mHere, "type", "veth", "peer", "name", link.mThere}, why))
            {
                SKIP_WITHOUT_ISOLATION("no veth pair: " << why);
            }
            ASSERT_TRUE(RunIp({"link", "set", link.mThere, "netns", link.mThereUnit->Pid()}, why)) << why;
            ASSERT_TRUE(RunIn(*link.mThereUnit, {"addr", "add", link.mThereAddress, "dev", link.mThere}, why)) << why;
            ASSERT_TRUE(RunIn(*link.mThereUnit, {"link", "set", link.mThere, "up"}, why)) << why;
            if (link.mHereUnit == nullptr)
            {
                ASSERT_TRUE(RunIp({"addr", "add", link.mHereAddress, "dev", link.mHere}, why)) << why;
                ASSERT_TRUE(RunIp({"link", "set", link.mHere, "up"}, why)) << why;
                continue;
            }
            ASSERT_TRUE(RunIp({"link", "set", link.mHere, "netns", link.mHereUnit->Pid()}, why)) << why;
            ASSERT_TRUE(RunIn(*link.mHereUnit, {"addr", "add", link.mHereAddress, "dev", link.mHere}, why)) << why;
            ASSERT_TRUE(RunIn(*link.mHereUnit, {"link", "set", link.mHere, "up"}, why)) << why;
        }
    }

    // A request to the first unit's manager naming the second by its address.
    void Ask(const sRemote& first, UWORD method, const QByteArray& key)
    {
        Send(first, method, key + kSecondSeenByFirst + "/" + '\0');
    }
    std::string Dumps() { return "first " + mFirst.Dump() + "\nsecond " + mSecond.Dump(); }

    cUnit mFirst{mFolder.filePath("First")};
    cUnit mSecond{mFolder.filePath("Second")};
};

TEST_F(cConsoleStandInShowTransferTest, ShowsTravelBetweenTwoUnitsByEveryMethodPairAndArriveWhole)
{
    // Alpha spans several file-transfer messages.
    MakeShow(mFirst.InternalShow("Alpha"), "Trelon-4\n", 150000);
    MakeShow(mSecond.InternalShow("Beta"), "Trelon-4\n", 1000);
    MakeShow(mFirst.UserShow("Delta"), "Trelon-4\n", 1000);
    ASSERT_TRUE(mFirst.Start()) << mFirst.Dump();
    ASSERT_TRUE(mSecond.Start()) << mSecond.Dump();
    Wire();
    if (IsSkipped() || HasFatalFailure())
    {
        return;
    }
    for (const QString& source : {mFirst.InternalShow("Alpha"), mSecond.InternalShow("Beta"), mFirst.UserShow("Delta")})
    {
        ASSERT_GT(QFileInfo(source).size(), 0) << qPrintable(source);
    }
    EXPECT_GT(QFileInfo(mFirst.InternalShow("Alpha")).size(), 2 * 40000);
    StartTicks();
    const sRemote first = Find((std::string(kFirstAddress) + "/Show File Manager").c_str());
    const sRemote second = Find((std::string(kSecondAddress) + "/Show File Manager").c_str());
    ASSERT_NE(first.mHandle, kNoHandle) << Dumps();
    ASSERT_NE(second.mHandle, kNoHandle) << Dumps();
    // Only the second is heard from, so its answers are told apart from the first's.
    Send(second, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x100E, 0x100E, 0, 0));
    Send(second, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1004, 0x1004, 0, 0));

    // Send (270): from the first's internal shows into the second's user shows.
    Ask(first, 270, Key("Alpha", 4));
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(mSecond.UserShow("Alpha")) == ReadAll(mFirst.InternalShow("Alpha")); }))
        << Dumps();
    EXPECT_EQ(Next(second, 0x100E, 0), Bytes({0, 0})) << Dumps();

    // Fetch (271, answered by 280): the second's show into the first's user shows.
    Ask(first, 271, Key("Beta", 4));
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(mFirst.UserShow("Beta")) == ReadAll(mSecond.InternalShow("Beta")); }))
        << Dumps();

    // Store and fetch (273, answered by 281): the second stores its state, sends it, and keeps no copy.
    Ask(first, 273, Key("Gamma", 1));
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(mFirst.UserShow("Gamma")); }, 4 * kEventLoopTimeOutMilliseconds))
        << Dumps();
    EXPECT_TRUE(WaitUntil([&] { return !QFileInfo::exists(mSecond.InternalShow("Gamma")); })) << Dumps();
    QProcess tar;
    tar.start("tar", {"-tzf", mFirst.UserShow("Gamma")});
    ASSERT_TRUE(tar.waitForFinished(kTimeOutMilliseconds));
    EXPECT_EQ(tar.exitCode(), 0);
    EXPECT_TRUE(tar.readAllStandardOutput().contains("Show/Version.dat"));

    // Send to recall (272, pair 276/277): the second lists it internally and recalls it to the end.
    const size_t completes = mRecorder->From(second.mHandle, 0x1004).size();
    Ask(first, 272, Key("Delta", 1));
    EXPECT_EQ(Next(second, 0x100E, 1), Bytes({1, 0})) << Dumps();
    const QByteArray recalled = Next(second, 0x1004, completes);
    EXPECT_EQ(recalled.left(1), Bytes({0})) << Dumps();
    EXPECT_EQ(QString::fromUtf8(recalled.constData() + 1), "Delta");
    // The received copy goes once recalled.
    EXPECT_TRUE(WaitUntil([&] { return !QFileInfo::exists(mSecond.InternalShow("Delta")); })) << Dumps();

    EXPECT_TRUE(mSecond.Finish()) << mSecond.Dump();
    EXPECT_TRUE(mFirst.Finish()) << mFirst.Dump();
}
// The surface's scene import answers by name over TCP: loads that fail say why by their result,
// and an import outside the stored scenes is refused.
TEST_F(cConsoleStandInShowTransferTest, ItsSceneImportManagerAnswersOverTCP)
{
    const QString userShows = mFolder.filePath("DataHome/JorvaneGroup/Jorvane/Tarquel/Data/Ostrand/Shows/User/");
    MakeShow(userShows + "Future.tar.gz", "Trelon-5\n", 100);
    ASSERT_TRUE(StartStandIn());
    const sRemote import = Find("127.0.0.1/Scene Import Manager");
    ASSERT_NE(import.mHandle, kNoHandle) << mStandIn.Dump();
    Send(import, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000, 0, 0));
    Send(import, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1001, 0, 0));
    Send(import, 256, Key("Nowhere", 1));
    EXPECT_EQ(Next(import, 0x1000, 0), Bytes({1})) << mStandIn.Dump();
    Send(import, 256, Key("Future", 1));
    EXPECT_EQ(Next(import, 0x1000, 1), Bytes({2})) << mStandIn.Dump();
    Send(import, 258, Bytes({0, 3, 2, 0x58}));
    EXPECT_EQ(Next(import, 0x1001, 0), Bytes({1})) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

// A store whose show folder cannot be made is refused at its reply over TCP, with the file error,
// and no store starts that then fails; once the way is clear, the next store is stored.
TEST_F(cConsoleStandInShowTransferTest, ItsShowFileManagerRefusesAStoreWhoseFolderCannotBeMadeOverTCP)
{
    const QString inTheWay = mFolder.filePath("DataHome/JorvaneGroup/Jorvane/TarquelV1.30/Data/Ostrand/Tmp/TempShow");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(inTheWay).absolutePath()));
    {
        QFile file(inTheWay);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("in the way");
    }
    ASSERT_TRUE(StartStandIn());
    const sRemote shows = Find("127.0.0.1/Show File Manager");
    ASSERT_NE(shows.mHandle, kNoHandle) << mStandIn.Dump();
    constexpr UWORD kStore = 257;
    constexpr UWORD kStoreReply = 263;
    constexpr UWORD kStoreComplete = 0x1003;
    Send(shows, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), kStoreComplete, kStoreComplete, 0, 0));
    Send(shows, kStore, Key("Blocked", 1));
    EXPECT_EQ(Next(shows, kStoreReply, 0), Bytes({2})) << mStandIn.Dump();
    ASSERT_TRUE(QFile::remove(inTheWay));
    Send(shows, kStore, Key("Cleared", 1));
    EXPECT_EQ(Next(shows, kStoreReply, 1), Bytes({0})) << mStandIn.Dump();
    // The first store never started: the only end heard is the second's.
    EXPECT_EQ(Next(shows, kStoreComplete, 0), Bytes({0})) << mStandIn.Dump();
    const QString userShows = mFolder.filePath("DataHome/JorvaneGroup/Jorvane/Tarquel/Data/Ostrand/Shows/User/");
    EXPECT_TRUE(QFileInfo::exists(userShows + "Cleared.tar.gz"));
    EXPECT_FALSE(QFileInfo::exists(userShows + "Blocked.tar.gz"));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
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
