// The editor online against the console stand-in, a separate program in a
// network namespace of its own, joined to this test's namespace by a veth
// pair (both listen on the JVNet port): connecting by host name reaches
// connected and makes the surface-side objects; stopping the stand-in loses
// the connection and the editor stays up; an unreachable host fails in time
// with the failure texts while the event loop keeps running.
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/SurfaceSideObjects.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/NetworkNamespace.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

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

    bool Start(const QString& folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", folder + "/config");
        environment.insert("XDG_DATA_HOME", folder + "/data");
        mProcess.setProcessEnvironment(environment);
        mProcess.setProgram("unshare");
        mProcess.setArguments({"--net", "--", "sh", "-c", "ip link set lo up && exec \"$0\" --data-folder \"$1\"",
                               CONSOLE_STAND_IN_PATH, folder + "/console"});
        mProcess.start();
        return mProcess.waitForStarted(kEventLoopTimeOutMilliseconds) &&
               WaitUntil([this] { return (mOutput += mProcess.readAllStandardOutput()).contains("READY\n"); });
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
    std::string Dump() { return (mOutput + mProcess.readAllStandardError()).toStdString(); }

private:
    QProcess mProcess;
    QByteArray mOutput;
};

bool RunInNamespace(const QString& space, const QStringList& arguments, std::string& why)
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

class cOnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (gOwnNetworkFailure != nullptr)
        {
            GTEST_SKIP() << "no network namespace of its own: " << gOwnNetworkFailure;
        }
        EditorTestLogger().Clear();
        std::string why;
        if (!RunIp({"link", "add", kThisEnd, "type", "veth", "peer", "name", kConsoleEnd}, why))
        {
            GTEST_SKIP() << "no veth pair: " << why;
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
        mLauncher = std::make_unique<cApplicationLauncher>(nullptr, 1.0);
    }
    void TearDown() override
    {
        if (mLauncher)
        {
            mLauncher->Stop();
            mLauncher.reset();
        }
        cUIManagerHolder::DeleteInstance();
        mConsole.Stop();
        if (mPaired)
        {
            std::string why;
            RunIp({"link", "del", kThisEnd}, why);
        }
    }

    void Connect(const char* host)
    {
        mLauncher->connectToRemoteUnitSlot(host, false);
    }

    QTemporaryDir mFolder;
    cConsoleProcess mConsole;
    bool mPaired = false;
    std::unique_ptr<cApplicationLauncher> mLauncher;
};

TEST_F(cOnlineTest, ConnectingByHostNameReachesConnectedAndMakesTheSurfaceSideObjectsInOrder)
{
    Connect(kConsoleAddress);
    ASSERT_TRUE(WaitUntil([] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsUIAllowed(); },
                          60000))
        << TSAS_ToString(cApplication::Instance()->GetTouchscreenApplicationState()).toStdString() << "\n"
        << mConsole.Dump();
    cApplication* const application = cApplication::Instance();
    EXPECT_EQ(application->GetTouchscreenApplicationState(), TSAS_CONNECTED_OK);
    EXPECT_TRUE(application->IsConnected());
    EXPECT_FALSE(application->IsRunningOffline());
    EXPECT_EQ(application->GetUnitType(), TRELON_FULL);
    ASSERT_TRUE(application->HasSurfaceObjects());
    const std::vector<std::string> order = application->GetSurfaceSideObjects()->GetCreationOrder();
    const std::vector<std::string> expected = {
        "non-volatile storage", "processing-board USB manager", "Surface Identification",
        "left motor-board USB manager", "right motor-board USB manager", "Surface Switch Manager",
        "Stagebox Kessrin Status Manager",
        "Stagebox PortB Kessrin Status Manager, 1", "Stagebox PortB Kessrin Status Manager, 2",
        "mix-rack USB manager", "Stagebox Port B Plus Socket Type, 01", "Stagebox Port B Plus Socket Type, 02",
        "port-B manager", "Metering Repeater", "Bank Switcher Manager"};
    EXPECT_EQ(order, expected);
    // The busy node and the touch-screen clients found the console's managers under its prefix.
    for (const char* manager : {"System Busy Status Manager", "Show Recall Activation Manager"})
    {
        EXPECT_FALSE(EditorTestLogger().HasErrorContaining(manager)) << manager;
    }
    EXPECT_NE(application->GetRightUserInterfaceDialog(), nullptr);
    const std::vector<std::string> locked = application->GetSurfaceSideObjects()->GetMadeUnderLock();
    EXPECT_EQ(std::count(locked.begin(), locked.end(), "Surface Identification"), 1);
    EXPECT_EQ(std::count(locked.begin(), locked.end(), "non-volatile storage"), 0);
    EXPECT_EQ(std::count(locked.begin(), locked.end(), "Bank Switcher Manager"), 1);

    // The tear-down runs in its own order.
    std::vector<std::string> removed;
    application->GetSurfaceSideObjects()->SetTearDownLog(&removed);
    application->StopApplication();
    EXPECT_FALSE(application->HasSurfaceObjects());
    ASSERT_EQ(removed.size(), expected.size());
    EXPECT_EQ(removed.front(), "Bank Switcher Manager");
    EXPECT_EQ(removed.back(), "non-volatile storage");
}

TEST_F(cOnlineTest, StoppingTheConsoleLosesTheConnectionAndTheEditorStaysUp)
{
    Connect(kConsoleAddress);
    ASSERT_TRUE(WaitUntil([] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsConnected(); },
                          60000))
        << mConsole.Dump();
    QSignalSpy lost(mLauncher.get(), &cApplicationLauncher::lostComms);
    mConsole.Stop();
    ASSERT_TRUE(WaitUntil([&] { return lost.count() > 0 && cApplication::Instance() == nullptr; }, 60000));
    EXPECT_EQ(lost.count(), 1);
    EXPECT_FALSE(mLauncher->IsStarted());
    // The launcher keeps its choice: the page's disconnect that follows only rewrites the file.
    EXPECT_TRUE(mLauncher->IsRunRequested());
    mLauncher->disconnectFromRemoteUnitSlot();
    EXPECT_FALSE(mLauncher->IsRunRequested());
}

TEST_F(cOnlineTest, UnreachableHostFailsInTimeWithTheFailureTextsAndNeverBlocksTheWindow)
{
    // The event loop's longest pause while the attempt runs.
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    ticker.start(20);
    Connect(kUnreachableAddress);
    sinceTick.restart();
    ASSERT_TRUE(WaitUntil([] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsConnectionFailed(); },
                          60000));
    ticker.stop();
    cApplication* const application = cApplication::Instance();
    EXPECT_EQ(application->GetConnectionFailedSubType(), TSCFST_SURFACE_CONNECTION_TIMEOUT);
    EXPECT_EQ(application->GetTitleStateString(), "Connection to Tarquel failed");
    EXPECT_FALSE(application->GetDetailStateString().isEmpty());
    EXPECT_EQ(EditorTestLogger().Count("ConnectionFailed - TSCFST_SURFACE_CONNECTION_TIMEOUT"), 1u);
    EXPECT_LT(longestGap, 1000);
}
} // namespace

int main(int argc, char** argv)
{
    // Before any thread: the namespace is the creating thread's.
    gOwnNetworkFailure = MakeOwnNetwork();
    StartEditorTestProcess(argc, argv);
    cQMLEngineManager::Instance();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    cQMLEngineManager::DeleteInstance();
    return result;
}
