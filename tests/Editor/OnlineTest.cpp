// The editor online against the console stand-in, a separate program in a
// network namespace of its own, joined to this test's namespace by a veth
// pair (both listen on the JVNet port): connecting by host name reaches
// connected and makes the surface-side objects; stopping the stand-in loses
// the connection and the editor stays up; an unreachable host fails in time
// with the failure texts while the event loop keeps running.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "Editor/SurfaceSideObjects.h"
#include "StageBox/Core/ChannelSelectorManager.h"
#include "Surface/Core/ChannelMapperDiscovery.h"
#include "Surface/Core/LibraryFileManager.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/SystemBusyStatusNode.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/NetObjectLinks.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/OnlineConsoleFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/NetworkNamespace.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>

namespace
{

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
        "Surface RTA Control", "Stagebox Kessrin Status Manager", "Surface Port B Plus Socket Type, 01",
        "Surface Port B Plus Socket Type, 02", "Stagebox PortB Kessrin Status Manager, 1",
        "Stagebox PortB Kessrin Status Manager, 2", "mix-rack USB manager", "Stagebox Port B Plus Socket Type, 01",
        "Stagebox Port B Plus Socket Type, 02", "port-B manager", "Channel Mapper Discovery",
        "preamp option manager", "Channel Selector Manager", "Metering Repeater", "Bank Switcher Manager"};
    EXPECT_EQ(order, expected);
    // The busy node and the touch-screen clients found the console's managers under its prefix.
    for (const char* manager : {"System Busy Status Manager", "Show Recall Activation Manager"})
    {
        EXPECT_FALSE(EditorTestLogger().HasErrorContaining(manager)) << manager;
    }
    EXPECT_NE(application->GetRightUserInterfaceDialog(), nullptr);
    // Online the application keeps a show file manager of its own from the login on, not the local one.
    ASSERT_NE(application->GetShowFileManager(), nullptr);
    EXPECT_FALSE(application->GetShowFileManager()->IsLocal());
    QPointer<cShowFileManager> shows = application->GetShowFileManager();
    // And a library file manager of its own.
    ASSERT_NE(application->GetLibraryFileManager(), nullptr);
    EXPECT_STREQ(application->GetLibraryFileManager()->GetName(), "Library File Manager");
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
    // Released with the stop, through the event loop.
    EXPECT_EQ(application->GetShowFileManager(), nullptr);
    EXPECT_EQ(application->GetLibraryFileManager(), nullptr);
    EXPECT_TRUE(WaitUntil([&shows] { return shows.isNull(); }));
}

// Online the editor's channel selectors take the surface's copy of the console's patch as their mapper: a
// patch the copy sends reaches the console, which tells the touch screen's patching model.
TEST_F(cOnlineTest, TheChannelSelectorsFollowTheConsolesPatchThroughTheMapperDiscovery)
{
    Connect(kConsoleAddress);
    ASSERT_TRUE(WaitUntil([] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsUIAllowed(); },
                          60000))
        << mConsole.Dump();
    cSurfaceSideObjects* const objects = cApplication::Instance()->GetSurfaceSideObjects();
    ASSERT_NE(objects, nullptr);
    cHV5000ChannelMapperDiscovery* const mapper = objects->GetChannelMapperDiscovery();
    ASSERT_NE(mapper, nullptr);
    EXPECT_EQ(mapper->GetChannelSelectorManager(), objects->GetChannelSelectorManager());
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(objects->GetChannelSelectorManager()->GetSelector(0), nullptr);
    }
    cAudioSendReceivePointManager* const patching = cUIManagerHolder::Instance()->GetAudioSendReceivePointManager();
    ASSERT_TRUE(WaitUntil([] { return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy(); }, 60000));
    {
        cSyscallMessagesPollLocker pollLock;
        ASSERT_TRUE(mapper->SetInputChannelSource(4, MakeAudioSource(SOURCE_LOCAL_INPUT, 9)));
    }
    ASSERT_TRUE(WaitUntil(
        [patching] { return patching->GetInputSource(4)->GetSource() == MakeAudioSource(SOURCE_LOCAL_INPUT, 9); },
        30000))
        << mConsole.Dump();
}

TEST_F(cOnlineTest, TheTouchScreenClientsFollowTheConsolesManagers)
{
    Connect(kConsoleAddress);
    ASSERT_TRUE(WaitUntil([] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsUIAllowed(); },
                          60000))
        << mConsole.Dump();
    cApplication* const application = cApplication::Instance();
    cSystemBusyStatusClient* const busy = application->GetBusyStatusClient();
    cShowRecallActivationClient* const recall = application->GetShowRecallActivationClient();
    ASSERT_NE(busy, nullptr);
    ASSERT_NE(recall, nullptr);

    // The console counts this editor's busy node on the editor's connection and lists it to the client.
    const auto editorListed = [busy] {
        for (const cSystemBusyStatusClient::sBusyState& state : busy->GetBusyStates())
        {
            if (state.mReporter != 0 && state.mValue == SYSTEM_BUSY_DEVICE_EDITOR)
            {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(WaitUntil(editorListed));

    // A page's busy request: busy at once, the console's manager holds busy for its period and then
    // reports idle, and the client ends a second later.
    ASSERT_TRUE(WaitUntil([busy] { return !busy->IsBuilderBusy() && !busy->IsSystemBusy(); }));
    busy->SetSystemBusy(true);
    EXPECT_TRUE(busy->IsSystemBusy());
    EXPECT_TRUE(WaitUntil([busy] { return busy->IsBuilderBusy(); }));
    EXPECT_TRUE(WaitUntil([busy] { return !busy->IsBuilderBusy(); }));
    EXPECT_TRUE(busy->IsSystemBusy());
    EXPECT_TRUE(WaitUntil([busy] { return !busy->IsSystemBusy(); }));

    // A recall asked for on the console waits for this screen's ready answer, and its end lets metering run.
    const std::string manager = std::string(kConsoleAddress) + "/Show Recall Activation Manager";
    std::unique_ptr<cRecallRequester> requester;
    {
        cSyscallMessagesPollLocker pollLock;
        requester = std::make_unique<cRecallRequester>();
    }
    ASSERT_TRUE(QueueLink("Online Recall Requester", 0x1000, manager, 0x1000));
    ASSERT_TRUE(QueueLink("Online Recall Requester", 0x1001, manager, 0x1003));
    ASSERT_TRUE(QueueLink(manager, 0x1001, "Online Recall Requester", cRecallRequester::kGrantedMethod));
    ASSERT_TRUE(WaitUntil([&] { return requester->IsLinked(0x1000) && requester->IsLinked(0x1001); }));
    ASSERT_TRUE(WaitUntil([] { return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy(); }));
    QSignalSpy pending(recall, &cShowRecallActivationClient::showRecallPending);
    QSignalSpy complete(recall, &cShowRecallActivationClient::showRecallComplete);
    requester->Inform(0x1000, {UBYTE(cRecallRequester::kRequestMethod >> 8), UBYTE(cRecallRequester::kRequestMethod)});
    EXPECT_TRUE(WaitUntil([&] { return requester->mAnswer.load() == 1; })) << requester->mAnswer.load();
    EXPECT_TRUE(WaitUntil([&] { return requester->mGrants.load() == 1; }));
    EXPECT_EQ(pending.count(), 1);
    EXPECT_TRUE(recall->IsMeteringHeldOff());
    EXPECT_EQ(complete.count(), 0);
    requester->Inform(0x1001, {});
    EXPECT_TRUE(WaitUntil([&] { return complete.count() == 1; }));
    EXPECT_FALSE(recall->IsMeteringHeldOff());
    {
        cSyscallMessagesPollLocker pollLock;
        requester.reset();
    }
}

// The shared tables of choices show the console's configurations from the connection on, and follow a change.
TEST_F(cOnlineTest, TheSharedTablesFollowTheConsolesConfigurations)
{
    Connect(kConsoleAddress);
    ASSERT_TRUE(WaitUntil([] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsConnected(); },
                          60000))
        << mConsole.Dump();
    const auto mainText = [](int bus) { return cProjectUIUtility::GetRepresentedData(MAIN_CHANNEL)->mTexts[bus]; };
    const auto inputText = [](int input) { return cProjectUIUtility::GetRepresentedData(INPUT_CHANNEL)->mTexts[input]; };
    // A fresh console mixes to linked L and R mains, every input mono.
    ASSERT_TRUE(WaitUntil([&] { return mainText(1) == "1 (LR)"; })) << mainText(1).toStdString();
    EXPECT_EQ(cProjectUIUtility::GetMainChannelAudioDescription(1), QString("Main (R)"));
    EXPECT_EQ(inputText(1), QString("2"));

    auto* const stageBox =
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    ASSERT_NE(stageBox, nullptr);
    sInputConfigurationSettings inputs = stageBox->GetInputConfiguration();
    inputs.mIsStereo[1] = true;
    stageBox->SendInputConfigurationSetMessage(&inputs, false);
    EXPECT_TRUE(WaitUntil([&] { return inputText(3) == "3/4"; }, 30000)) << inputText(3).toStdString();
    EXPECT_EQ(cProjectUIUtility::GetRepresentedData(INPUT_CHANNEL)->mValues[3], 2);
    EXPECT_EQ(cProjectUIUtility::GetMonoInputRepresentedData()->mTexts[3], QString("2"));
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

// Stopped right after the login, while the managers made there still have their links queued: the
// stop lets the builder finish first (what it cannot finish in time is dropped), so no queued link
// looks for a manager that went.
TEST_F(cOnlineTest, AStopRightAfterTheLoginLeavesNoLinkQueuedForTheManagersItTakesDown)
{
    std::atomic<bool> loggedIn{false};
    Connect(kConsoleAddress);
    ASSERT_TRUE(WaitUntil([] { return cUIManagerHolder::Instance() != nullptr; }, 60000)) << mConsole.Dump();
    // The holder's last word of the login phase: every manager made, their links only queued.
    QObject::connect(cUIManagerHolder::Instance(), &cUIManagerHolder::managersChanged, [&loggedIn] {
        loggedIn.store(true);
    });
    ASSERT_TRUE(WaitUntil([&loggedIn] { return loggedIn.load(); }, 60000)) << mConsole.Dump();
    cApplication* const application = cApplication::Instance();
    ASSERT_NE(application, nullptr);
    ASSERT_TRUE(gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
        << "the links were made before the stop: nothing to prove";
    application->StopApplication();
    // Nothing is left to look for the managers the stop took down.
    EXPECT_FALSE(gSystemBuilder->IsBusy());
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0);
    EXPECT_FALSE(EditorTestLogger().HasErrorContaining("Giving up")) << ::testing::PrintToString(EditorTestLogger().Errors());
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
    return RunOnlineTests(argc, argv);
}
