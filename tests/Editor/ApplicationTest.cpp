// The application object and the launcher through real parts: offline runs of
// both console sizes on the in-process engine box and surface, stopped and
// started again; the state machines' refusals; the small files and figures.
#include "Common/Discovery.h"
#include "Common/ShowRecallActivationManager.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SystemBusyStatusManager.h"
#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISetupSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorTCPServer.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "Editor/USBDriveSelector.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/SystemBusyStatusNode.h"
#include "StageBox/Core/VXBox.h"
#include "StageBox/Core/VXIdentification.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "Surface/Core/SurfaceSwitchManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "TouchScreen/Core/ExternalControllerManager.h"
#include "TouchScreen/Core/HistogramDriver.h"
#include "TouchScreen/Core/HistogramManager.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
// Reads the property through the engine's root context, where the QML pages look it up, so the
// test sees the value they see.
QVariant Inhibit()
{
    return cQMLEngineManager::Instance()->GetEngine()->rootContext()->contextProperty("_inhibit");
}

// A file that cannot be opened gives "<missing>", which keeps it apart from an empty one. A
// comparison with QByteArray() therefore also proves that the file exists.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A launcher per test, as main makes it, and a clean event-logger record.
class cLauncherTest : public ::testing::Test
{
protected:
    // The log is cleared before the launcher is made, so that whatever its construction traces
    // counts towards this test.
    void SetUp() override
    {
        EditorTestLogger().Clear();
        // Removing the group takes Setup/ConsoleID with it, so a console size kept by an earlier
        // test cannot leak into this one.
        QSettings().remove(QStringLiteral("Setup"));
        mLauncher = std::make_unique<cApplicationLauncher>(nullptr, 1.0);
        // Without an answer to the show-recall question the interface is not released, and
        // WaitForReleasedInterface would run out of time.
        ContinueEveryShowRecallQuestion(mLauncher->connectionFormBackend());
    }
    void TearDown() override
    {
        // The system is stopped while its launcher still exists, and the manager holder goes last.
        // The holder outlives a stopped run, so leaving it would hand its state to the next test.
        mLauncher->Stop();
        mLauncher.reset();
        cUIManagerHolder::DeleteInstance();
    }

    // With the builder's own retry limit: every link of an offline run finds both its ends.
    void RunOffline(eUnitType unitType) { mLauncher->runOfflineSlot(unitType); }

    // The release comes once the builder is idle, behind every link of the whole system: beside a
    // loaded suite that outlasts the usual bound, which runs from the builder's last link instead.
    static bool WaitForReleasedInterface()
    {
        // The instance is checked at each poll, so the wait also copes with a run that has no
        // application object.
        return WaitWhileLinking(
            [] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsUIAllowed(); });
    }
    // Each change relinks some fifty thousand parameters, and the answers that end the waits queue
    // behind those links: on a loaded machine that outlasts the usual bound, which is there to catch a
    // lost answer. So the bound runs from the builder's last link.
    static bool WaitWhileLinking(const std::function<bool()>& condition)
    {
        // The count of links made is the sign of progress: while it moves the bound starts afresh,
        // and once it stands still the bound runs out. gSystemBuilder is null after a disconnect,
        // so this may be used only while a system runs.
        return WaitWhileMoving(condition, [] { return gSystemBuilder->GetMade(); });
    }

    std::unique_ptr<cApplicationLauncher> mLauncher;
};

// cLauncherTest is a plain fixture, so the console size comes in through WithParamInterface, which
// adds GetParam() without a second Test base.
class cOfflineRunTest : public cLauncherTest, public ::testing::WithParamInterface<eUnitType>
{
};

TEST_P(cOfflineRunTest, ReachesConnectedAndReleasesTheInterfaceOnceTheBuilderIsIdle)
{
    const eUnitType unitType = GetParam();
    QElapsedTimer clock;
    // The time is recorded as a test property at the end and has no limit, so a slow machine does
    // not fail here.
    clock.start();
    RunOffline(unitType);
    // The application object exists as soon as the slot returns; its connection and the release of
    // the interface follow from the event loop.
    cApplication* const application = cApplication::Instance();
    ASSERT_NE(application, nullptr);
    // On a timeout the message gives the state in which the touch screen's machine stopped.
    ASSERT_TRUE(WaitForReleasedInterface()) << TSAS_ToString(application->GetTouchscreenApplicationState()).toStdString();

    EXPECT_EQ(application->GetTouchscreenApplicationState(), TSAS_CONNECTED_OK);
    EXPECT_EQ(application->GetSurfaceApplicationState(), SAS_CONNECTED_OK);
    EXPECT_TRUE(application->IsConnected());
    EXPECT_TRUE(application->IsRunningOffline());
    EXPECT_TRUE(application->IsInitialEnquiryComplete());
    EXPECT_TRUE(application->HasUserLoginObjects());
    EXPECT_FALSE(application->HasSurfaceObjects());
    // The release waits for an idle builder, so it must still be idle here, with no links left to
    // make.
    EXPECT_FALSE(gSystemBuilder->IsBusy());
    EXPECT_EQ(Inhibit(), QVariant(false));
    EXPECT_TRUE(cUIManagerHolder::Instance()->IsInitialEnquiryComplete());
    EXPECT_TRUE(cUIManagerHolder::Instance()->IsOfflineEditor());
    // The choice is kept, and the in-process surface took its layout from it.
    EXPECT_EQ(QSettings().value("Setup/ConsoleID").toInt(), int(unitType));
    // An assertion, because the checks below go through this pointer.
    ASSERT_NE(application->GetSurface(), nullptr);
    EXPECT_EQ(application->GetSurface()->GetUnitType(), unitType);
    EXPECT_TRUE(application->GetSurface()->HasShowFileManagerBeenRequested());
    EXPECT_EQ(application->GetSurface()->GetSurfaceIdentification().GetApplicationState(), SAS_CONNECTED_OK);
    // Storage at the data folder's paths and sizes.
    EXPECT_EQ(QFileInfo(cFileLocations::SurfaceSRAMFilePath()).size(), nSmallFiles::kSurfaceStorageSize);
    EXPECT_EQ(QFileInfo(cFileLocations::AudioCoreSRAMFilePath()).size(), nSmallFiles::kAudioCoreStorageSize);
    // The automatic login came after the profile inquiry, and was logged once.
    EXPECT_EQ(EditorTestLogger().Count("Automatic login as Admin"), 1u);
    // An offline run leaves the host name file present but empty; a missing file would read as
    // "<missing>" and fail.
    EXPECT_EQ(ReadAll(cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE)), QByteArray());
    EXPECT_TRUE(EditorTestLogger().Count("Application Started - V1.30 - Rev. 80199") >= 1);
    RecordProperty("OfflineStartMilliseconds", int(clock.elapsed()));
}

TEST_P(cOfflineRunTest, DisconnectLeavesNothingBehindAndAFreshStartConnectsAgain)
{
    // The second round is the real check: it starts on whatever the first one left behind.
    for (int round = 0; round < 2; ++round)
    {
        RunOffline(GetParam());
        ASSERT_TRUE(WaitForReleasedInterface()) << "round " << round;
        // The checks below follow without a wait, so the slot has to finish the whole teardown
        // before it returns.
        mLauncher->disconnectFromRemoteUnitSlot();
        EXPECT_EQ(cApplication::Instance(), nullptr);
        EXPECT_FALSE(mLauncher->IsStarted());
        EXPECT_FALSE(mLauncher->IsRunRequested());
        // The stop sets these globals back to null, so code that may run after a disconnect has to
        // test them before use.
        EXPECT_EQ(gSystemBusyStatusNode, nullptr);
        EXPECT_EQ(gSystemBuilder, nullptr);
        EXPECT_FALSE(cUIManagerHolder::Instance()->IsInitialEnquiryComplete());
        EXPECT_FALSE(cUIManagerHolder::Instance()->HasUserProfileManager());
    }
    // CreateInstance traces this when an application still exists, so a count of zero shows that
    // the first round's object was gone before the second began.
    EXPECT_EQ(EditorTestLogger().CountErrors("Application already created!"), 0);
}

TEST_P(cOfflineRunTest, RunningOfflineWhileRunningStopsTheFirstSystemFirst)
{
    RunOffline(GetParam());
    cApplication* const first = cApplication::Instance();
    // Asks for the other console size while the first system is up, so the two parameters cover
    // the change from full to half and from half to full.
    RunOffline(GetParam() == TRELON_HALF ? TRELON_FULL : TRELON_HALF);
    ASSERT_TRUE(WaitForReleasedInterface());
    EXPECT_NE(cApplication::Instance(), nullptr);
    // Had the second run been created beside the first, the refusal would have left this error.
    EXPECT_EQ(EditorTestLogger().CountErrors("Application already created!"), 0);
    (void)first;
}

namespace
{
// What a manager tells its subscribers of one parameter, as the syscall thread would.
void InformFromManager(cNetObject& manager, UWORD method, std::initializer_list<UBYTE> bytes)
{
    // The message is sized from the list and filled from offset 0 up, so {0, 1} gives two data
    // bytes, 0 and then 1.
    cJVNetMessage message(UWORD(bytes.size()));
    int offset = 0;
    for (const UBYTE byte : bytes)
    {
        message.SetDataBufferUBYTE(byte, offset++);
    }
    message.mConnectionId = 0;
    // The source is the manager itself, so that its subscribers take the message as its own
    // report.
    message.mSource = manager.GetHandle();
    message.mMethod = method;
    // Taken once the message is complete and held while the manager goes through its inform list,
    // because this call comes from the test's thread and not from the syscall thread.
    cSyscallMessagesPollLocker pollLock;
    manager.InformOtherObjects(message);
}
} // namespace

TEST_P(cOfflineRunTest, BusyAndRecallClientsFollowTheLaunchersManagersWithoutAMissingEnd)
{
    // The builder's own retry limit: a link to an object that is not there would hold the release back.
    mLauncher->runOfflineSlot(GetParam());
    ASSERT_TRUE(WaitForReleasedInterface());
    cApplication* const application = cApplication::Instance();
    // An error that names one of these four would mean that a manager or its client did not find
    // the other end of its link.
    for (const char* name : {"System Busy Status Manager", "Show Recall Activation Manager", cSystemBusyStatusClient::kName,
                             cShowRecallActivationClient::kName})
    {
        EXPECT_FALSE(EditorTestLogger().HasErrorContaining(name)) << name;
    }
    // This trace marks a link the builder abandoned. The release alone does not show that there
    // was none, so it is checked apart.
    EXPECT_EQ(EditorTestLogger().Count("Giving up link"), 0u);
    ASSERT_NE(mLauncher->GetBusyStatusManager(), nullptr);
    ASSERT_NE(mLauncher->GetShowRecallActivationManager(), nullptr);
    // Offline the in-process surface keeps the shows: the application makes no show file manager.
    EXPECT_EQ(application->GetShowFileManager(), nullptr);
    cSystemBusyStatusClient* const busy = application->GetBusyStatusClient();
    cShowRecallActivationClient* const recall = application->GetShowRecallActivationClient();
    ASSERT_NE(busy, nullptr);
    ASSERT_NE(recall, nullptr);

    // The status reaches the busy client over its link: the builder's work ends, and a second later
    // so does the client's busy state.
    ASSERT_TRUE(WaitUntil([busy] { return !busy->IsSystemBusy(); }));
    // The busy state's beginning is what counts: the real manager's next report of an idle builder
    // may end it again within moments, sooner than a loaded machine looks.
    QSignalSpy busyChanges(busy, &cSystemBusyStatusClient::SystemBusyChanged);
    InformFromManager(*mLauncher->GetBusyStatusManager(), cSystemBusyStatusManager::kBusyStatusMethod, {0, 1});
    EXPECT_TRUE(WaitUntil([&busyChanges] {
        // Searches the whole record and not just its last entry, since the end of the busy state
        // may already stand behind its beginning. Argument 0 is the signal's busy flag.
        return std::any_of(busyChanges.begin(), busyChanges.end(),
                           [](const QList<QVariant>& change) { return change.at(0).toBool(); });
    }));

    // A pending recall is heard once and answered: the client is ready again afterwards.
    QSignalSpy pending(recall, &cShowRecallActivationClient::showRecallPending);
    InformFromManager(*mLauncher->GetShowRecallActivationManager(), cShowRecallActivationManager::kPendingMethod, {1});
    ASSERT_TRUE(WaitUntil([&pending] { return pending.count() == 1; }));
    // The client has to leave the pending state before the second report below, which would
    // otherwise arrive while the first is still open.
    EXPECT_TRUE(WaitUntil([recall] { return !recall->IsShowRecallPending(); }));
    // Once ready, the next pending recall is heard again.
    InformFromManager(*mLauncher->GetShowRecallActivationManager(), cShowRecallActivationManager::kPendingMethod, {1});
    // The spy keeps counting from the first recall, so the second one brings it to 2.
    EXPECT_TRUE(WaitUntil([&pending] { return pending.count() == 2; }));

    mLauncher->disconnectFromRemoteUnitSlot();
    // The managers belong to the run and not to the launcher's whole life: after a disconnect the
    // getters give null, and a later run's managers have to be fetched again.
    EXPECT_EQ(mLauncher->GetBusyStatusManager(), nullptr);
    EXPECT_EQ(mLauncher->GetShowRecallActivationManager(), nullptr);
}

TEST_P(cOfflineRunTest, OneUserInterfaceDialogPerScreenComesWithTheReleasedInterface)
{
    RunOffline(GetParam());
    ASSERT_TRUE(WaitForReleasedInterface());
    cApplication* const application = cApplication::Instance();
    // QPointers, because the end of the test watches for the dialogs' destruction.
    QPointer<cUserInterfaceDialog> left = application->GetUserInterfaceDialog(nTouchScreen::Left);
    QPointer<cUserInterfaceDialog> right = application->GetUserInterfaceDialog(nTouchScreen::Right);
    ASSERT_FALSE(left.isNull());
    // The half-size console has a single screen, so its right dialog has to be null and the
    // full-size one's must exist. The checks on the right screen below are skipped accordingly.
    EXPECT_EQ(right.isNull(), GetParam() == TRELON_HALF);
    // Other is the position of the application's own control data, which has no dialog.
    EXPECT_EQ(application->GetUserInterfaceDialog(nTouchScreen::Other), nullptr);
    EXPECT_EQ(left->GetControlData().GetPosition(), nTouchScreen::Left);
    EXPECT_EQ(left->GetControlData().GetFlags(), QFlags<cControlData::ControlFlags>(cControlData::SHOW_LINKED_WHILE_TOUCHED));
    EXPECT_TRUE(left->IsInitialEnquiryComplete());

    // One call on the application has to reach the dialog of each screen that exists.
    application->DisableScreenTransition(true);
    EXPECT_TRUE(left->IsScreenTransitionDisabled());
    if (!right.isNull())
    {
        EXPECT_TRUE(right->IsInitialEnquiryComplete());
        EXPECT_TRUE(right->IsScreenTransitionDisabled());
    }
    application->DisableScreenTransition(false);
    EXPECT_FALSE(left->IsScreenTransitionDisabled());

    // Each dialog's context names its screen's objects and holds the screen's own managers.
    struct sScreen
    {
        cUserInterfaceDialog* mDialog;
        nTouchScreen::ePosition mPosition;
        // The name of a screen's net object is its two-letter prefix, a space and the plain name:
        // "Le " on the left screen, "Ri " on the right.
        const char* mNetName;
        const char* mSelectorName;
        // The second screen's metering parameters lie one further on than the first's.
        int mMeteringOffset;
        QString mObjectName;
    };
    // The left screen is there at both sizes; the right one is added below, so a half-size run
    // goes through the loop once.
    std::vector<sScreen> screens{{left, nTouchScreen::Left, "Le Gate Expander Attack",
                                  "Control Surface Channel Selector 01", 0, QStringLiteral("LeftForm")}};
    if (!right.isNull())
    {
        screens.push_back({right, nTouchScreen::Right, "Ri Gate Expander Attack",
                           "Control Surface Channel Selector 02", 1, QStringLiteral("RightForm")});
    }
    // Filled with two managers for each screen and looked at again after the stop, to see that
    // they went with their dialogs.
    std::vector<QPointer<QObject>> managers;
    for (const sScreen& screen : screens)
    {
        const cControlData& data = screen.mDialog->GetControlData();
        EXPECT_STREQ(cControlData::ApplyPrefix(data.GetPosition(), "Gate Expander Attack").Text(), screen.mNetName);
        EXPECT_STREQ(data.GetChannelSelectorName().Text(), screen.mSelectorName);
        EXPECT_EQ(data.GetMeteringParamOffset(), screen.mMeteringOffset);
        EXPECT_EQ(data.ApplyObjectNamePrefix(QStringLiteral("Form")), screen.mObjectName);
        // The control data has to point back at the dialog it belongs to, not at the application.
        EXPECT_EQ(data.GetOwner(), screen.mDialog);
        // The control data hands out a more general pointer; the cast shows that the real
        // controller manager is behind it and gives access to its position.
        auto* const external = dynamic_cast<cExternalControllerManager*>(data.GetExternalControllerManager());
        ASSERT_NE(external, nullptr);
        EXPECT_EQ(external->GetPosition(), screen.mPosition);
        ASSERT_NE(qobject_cast<cUISetupSwitchManager*>(data.GetSetupSwitchManager()), nullptr);
        managers.emplace_back(external);
        managers.emplace_back(data.GetSetupSwitchManager());
    }
    // The application's own objects are named for the editor.
    const cControlData& own = application->GetControlData();
    EXPECT_EQ(own.GetPosition(), nTouchScreen::Other);
    EXPECT_EQ(own.GetFlags(), QFlags<cControlData::ControlFlags>(cControlData::SHOW_LINKED_WHILE_TOUCHED));
    // The managers belong to the screens. The application's own data has neither of them and no
    // owner, so code that is given control data has to allow for null here.
    EXPECT_EQ(own.GetExternalControllerManager(), nullptr);
    EXPECT_EQ(own.GetSetupSwitchManager(), nullptr);
    EXPECT_EQ(own.GetOwner(), nullptr);
    EXPECT_STREQ(cControlData::ApplyPrefix(own.GetPosition(), "Gate Expander Attack").Text(),
                 "Ed Gate Expander Attack");
    EXPECT_EQ(own.ApplyObjectNamePrefix(QStringLiteral("Form")), QStringLiteral("OstrandForm"));

    // The stop destroys their drivers and lets them go, and their managers with them.
    application->StopApplication();
    // The application forgets its dialogs at once, while the objects themselves may go a little
    // later from the event loop, hence the wait that follows.
    EXPECT_EQ(application->GetLeftUserInterfaceDialog(), nullptr);
    EXPECT_EQ(application->GetRightUserInterfaceDialog(), nullptr);
    EXPECT_TRUE(WaitUntil([&left, &right] { return left.isNull() && right.isNull(); }));
    for (const QPointer<QObject>& manager : managers)
    {
        // Checked without a wait of its own: a manager must not outlive its dialog.
        EXPECT_TRUE(manager.isNull());
    }
}

// Each test of the fixture runs once for each size, named BothConsoleSizes/cOfflineRunTest with
// the index 0 for full and 1 for half.
INSTANTIATE_TEST_SUITE_P(BothConsoleSizes, cOfflineRunTest, ::testing::Values(TRELON_FULL, TRELON_HALF));

TEST_F(cLauncherTest, QuitBeforeTheInitialEnquiryStopsTheRunningSystem)
{
    RunOffline(TRELON_FULL);
    ASSERT_NE(cApplication::Instance(), nullptr);
    // Nothing has waited since the run began, so this confirms that the stop below meets a system
    // still in the middle of its start.
    EXPECT_FALSE(cApplication::Instance()->IsInitialEnquiryComplete());
    // What main does before it deletes the logger and the QML engine.
    mLauncher->Stop();
    EXPECT_EQ(cApplication::Instance(), nullptr);
    EXPECT_FALSE(mLauncher->IsStarted());
}

TEST_F(cLauncherTest, PermissionsAreDeniedUntilAnIdentificationExists)
{
    // Made directly and not through CreateInstance, so it does not take the singleton's place and
    // the offline run below can still create its own.
    cApplication online(OSTRAND_APP_TYPE, "console", nullptr);
    // With no identification to ask, the answer has to be a refusal, which is the default that
    // keeps a page locked until the user is known.
    EXPECT_FALSE(online.GetCurrentUserPermission(nPermissions::eUserPermissions(0)));
    // Nothing is checked of this call except that it returns when there is no user to name.
    online.NotifyPermissionBlocked();

    RunOffline(TRELON_FULL);
    ASSERT_TRUE(WaitForReleasedInterface());
    // Offline the surface's identification answers: the page's login of the administrator, who has
    // no password, reached it on the touch screen's next tick.
    EXPECT_TRUE(WaitUntil(
        [] { return cApplication::Instance()->GetCurrentUserPermission(nPermissions::eUserPermissions(0)); }));
}

TEST_F(cLauncherTest, NoAutomaticLoginBeforeTheProfileInquiryHasCompleted)
{
    RunOffline(TRELON_FULL);
    // Asked at once, before the engine's profile manager has answered: nobody is logged in.
    cConnectionFormBackend* const page = mLauncher->connectionFormBackend();
    // The spy covers the whole run, so the count of 1 at the end takes in both the refused early
    // request and the real login.
    QSignalSpy accepted(page, &cConnectionFormBackend::userLoginAccepted);
    page->answerLoginPrompt();
    // The refusal has to show on both sides: no signal to the page here, and no login in the log
    // below.
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(EditorTestLogger().HasErrorContaining("before the user profiles are known; no login"));
    EXPECT_EQ(EditorTestLogger().Count("Automatic login as Admin"), 0u);
    // The run itself logs in once the inquiry completes.
    ASSERT_TRUE(WaitForReleasedInterface());
    // The early request is neither kept nor repeated later; had it been, the login would be
    // counted twice.
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(EditorTestLogger().Count("Automatic login as Admin"), 1u);
}

// A launcher whose show-recall question waits for the page's answer.
class cShowRecallQuestionTest : public ::testing::Test
{
protected:
    // Unlike cLauncherTest, this does not install the automatic continue, so the question stays
    // open until a test answers it.
    void SetUp() override
    {
        EditorTestLogger().Clear();
        mLauncher = std::make_unique<cApplicationLauncher>(nullptr, 1.0);
        mPage = mLauncher->connectionFormBackend();
    }
    void TearDown() override
    {
        // The page is the launcher's, so mPage must not be used after the reset below.
        mLauncher->Stop();
        mLauncher.reset();
        cUIManagerHolder::DeleteInstance();
    }
    bool WaitForQuestion()
    {
        // Looks at the page's state and not for a signal, so a question that opened before the
        // wait began counts as well.
        return WaitUntil([this] { return mPage->IsShowRecallPromptOpen(); });
    }

    std::unique_ptr<cApplicationLauncher> mLauncher;
    // Borrowed from the launcher and fetched anew for each test.
    cConnectionFormBackend* mPage = nullptr;
};

TEST_F(cShowRecallQuestionTest, TheInterfaceWaitsForContinueAndIsReleasedAfterIt)
{
    // Before any question, a continue is refused and changes nothing.
    QSignalSpy continued(mPage, &cConnectionFormBackend::continueConnectionRequested);
    // Sent while no question is open: the page must neither pass it on nor remember it for the
    // question that comes later.
    mPage->continueConnection(false);
    EXPECT_EQ(continued.count(), 0);
    EXPECT_TRUE(EditorTestLogger().HasErrorContaining("Continue without a show-recall question"));

    mLauncher->runOfflineSlot(TRELON_FULL);
    ASSERT_TRUE(WaitForQuestion());
    cApplication* const application = cApplication::Instance();
    ASSERT_NE(application, nullptr);
    // The question holds the interface back, however long it stays open.
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }));
    // In an answered run an idle builder is enough for the release, so after the wait above only
    // the open question can be holding the interface back.
    EXPECT_FALSE(application->IsUIAllowed());
    mPage->continueConnection(false);
    // The question closes within the call, while the release may take a few turns of the event
    // loop and is waited for.
    EXPECT_FALSE(mPage->IsShowRecallPromptOpen());
    EXPECT_EQ(continued.count(), 1);
    EXPECT_TRUE(WaitUntil([application] { return application->IsUIAllowed(); }));
    // Answered once: a second continue goes nowhere.
    mPage->continueConnection(false);
    EXPECT_EQ(continued.count(), 1);
}

TEST_F(cShowRecallQuestionTest, BackLeavesTheConnection)
{
    mLauncher->runOfflineSlot(TRELON_HALF);
    ASSERT_TRUE(WaitForQuestion());
    QSignalSpy disconnects(mPage, &cConnectionFormBackend::disconnectFromRemoteUnitSignal);
    // Going back is an answer too: it closes the question and asks for the disconnect through the
    // same signal a page would use.
    mPage->backFromShowRecall();
    EXPECT_EQ(disconnects.count(), 1);
    EXPECT_FALSE(mPage->IsShowRecallPromptOpen());
    // The signal is counted at once but the application may go later, so its end is waited for.
    EXPECT_TRUE(WaitUntil([] { return cApplication::Instance() == nullptr; }));
    // Nothing is left to answer.
    mPage->backFromShowRecall();
    // A second back must not ask for another disconnect of a system that is already gone.
    EXPECT_EQ(disconnects.count(), 1);
}

TEST_F(cLauncherTest, FreezeSwitchFollowsTheSurfaceSwitchManagerBothWays)
{
    RunOffline(TRELON_FULL);
    ASSERT_TRUE(WaitForReleasedInterface());
    cFreezeSwitchManager* const freeze = cUIManagerHolder::Instance()->GetFreezeSwitchManager();
    // The surface makes its switch manager in its own time, so the pointer is waited for before it
    // is dereferenced.
    ASSERT_TRUE(WaitUntil([] { return cApplication::Instance()->GetSurface()->GetSwitchManager() != nullptr; }));
    cSurfaceSwitchManager& switches = *cApplication::Instance()->GetSurface()->GetSwitchManager();
    // Made before the switch is touched, so that the driver's first change is recorded.
    QSignalSpy changed(freeze, &cFreezeSwitchManager::overlaysVisibleChanged);
    // The driver and the switch are joined by a link that the builder makes. A value sent before
    // the builder is idle could find that link not yet there.
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }));
    // Establishes that the overlays start hidden, so that the true seen further down is a change
    // the surface caused.
    EXPECT_FALSE(freeze->overlaysVisible());

    // The surface's switch turned on reaches the pages.
    cJVNetMessage message(1);
    // One data byte, at offset 0, is the switch's new value: 1 for on.
    message.SetDataBufferUBYTE(1, 0);
    message.mConnectionId = 0;
    // The message is addressed by the switch manager's handle and sent through the syscall layer,
    // so it takes the route of a real parameter change rather than a direct call.
    message.mDestination = switches.GetHandle();
    message.mMethod = cSurfaceSwitchManager::FREEZE_SWITCH_PARAMETER;
    SyscallSendMessage(message);
    // The value is the driver's at once; its signal follows on the GUI thread.
    ASSERT_TRUE(WaitUntil([&] { return freeze->overlaysVisible() && changed.count() >= 1; }));
    // And the driver's value reaches the surface.
    freeze->GetDriver()->SetValue(false);
    // This half needs the first: the switch is on by now, so its turning off can only have come
    // from the driver.
    EXPECT_TRUE(WaitUntil([&] { return !switches.GetFreeze(); }));
}

namespace
{
// A configuration sent to the engine's identification as a setup page would, with its show-recall byte.
template <typename tSettings> void SendToIdentification(UWORD method, const tSettings& settings, UBYTE showRecall)
{
    // One byte longer than the packed settings, for the show-recall byte behind them.
    cJVNetMessage message(UWORD(tSettings::kJVNetMessageLength + 1));
    // PackJVNetMessage returns the offset just past what it wrote, and the show-recall byte goes
    // there. If the settings grow, both the length and this place follow.
    message.SetDataBufferUBYTE(showRecall, settings.PackJVNetMessage(message, 0));
    message.mConnectionId = 0;
    // The handle is looked up for each message, because the identification belongs to the running
    // system and a new run may register it under another handle.
    message.mDestination = gRegistryRouter->GetHandle(cVXIdentification::kName);
    message.mMethod = method;
    SyscallSendMessage(message);
}

// The in-process engine's repeater: nothing but the histograms subscribes to its gain-reduction meters.
int RepeaterSubscribers(UWORD parameter)
{
    // Held over the lookup and the count together, so that the repeater and its inform list cannot
    // change between the two.
    cSyscallMessagesPollLocker pollLock;
    cNetObject* const repeater = gRegistryRouter->GetObject(gRegistryRouter->GetHandle("Metering Repeater"));
    // A missing repeater gives -1, which matches neither the 0 nor the 1 the tests expect, so it
    // cannot pass for a parameter without subscribers.
    return repeater != nullptr ? int(repeater->GetNumberOfInformListItems(parameter)) : -1;
}

// Four mono groups first, so that mix 1 has a compressor.
sMixerConfigurationSettings GroupsFirst(const sMixerConfigurationSettings& from)
{
    // Starts from the engine's own settings, so whatever is not set below stays as it was found.
    sMixerConfigurationSettings mixer = from;
    mixer.mNumberOfMonoGroups = 4;
    mixer.mNumberOfStereoGroups = 0;
    mixer.mNumberOfMonoFXSends = 2;
    mixer.mNumberOfStereoFXSends = 0;
    mixer.mNumberOfMonoAuxes = 4;
    mixer.mNumberOfStereoAuxes = 0;
    mixer.mNumberOfMonoMatrices = 0;
    mixer.mNumberOfStereoMatrices = 0;
    // The counts were written straight into the fields, so the values the settings derive from
    // them have to be worked out again before the struct is sent or compared.
    mixer.UpdateCache();
    return mixer;
}

} // namespace

class cHistogramRunTest : public cLauncherTest
{
protected:
    // The engine keeps its configurations in the data folder: each run starts from its own and
    // leaves the one it found.
    void SetUp() override
    {
        // The base comes first: it makes the launcher and clears the log that the tests read at
        // their end.
        cLauncherTest::SetUp();
        RunOffline(TRELON_FULL);
        ASSERT_TRUE(WaitForReleasedInterface());
        mHistograms = cApplication::Instance()->GetHistogramManager();
        ASSERT_NE(mHistograms, nullptr);
        {
            // The lock covers just the copying of the two configurations. It has to be released
            // before Apply, which sends messages and waits for them to be handled.
            cSyscallMessagesPollLocker pollLock;
            const cVXIdentification& engine = cApplication::Instance()->GetVXBox()->GetIdentification();
            mFoundMixer = engine.GetMixerConfiguration();
            mFoundInputs = engine.GetInputStereoConfiguration();
        }
        // Default input settings pair no inputs, so each test starts with the inputs separate and
        // mix 1 a group.
        ASSERT_TRUE(Apply(GroupsFirst(mFoundMixer), sInputConfigurationSettings()));
        // Set once the test's configuration is in place, and from then on TearDown puts back the
        // one that was found.
        mRestore = true;
    }
    void TearDown() override
    {
        // Before the base's TearDown, because Apply needs the running engine, the histogram
        // manager and the builder.
        if (mRestore)
        {
            // An expectation and not an assertion, so that the launcher is still stopped below
            // when the restoring fails.
            EXPECT_TRUE(Apply(mFoundMixer, mFoundInputs));
        }
        cLauncherTest::TearDown();
    }
    // The mixer first, as a show recall does, each change given time for its links. The input change
    // tells when both have been handled: it always replaces the input drivers.
    bool Apply(const sMixerConfigurationSettings& mixer, const sInputConfigurationSettings& inputs,
               UBYTE mixerFromShowRecall = 0)
    {
        // Watches the present driver of the first input. The input change destroys it, and the
        // pointer turning null is the sign that the message was handled.
        QPointer<cHistogramDriver> input = mHistograms->GetInputCompDriver(0);
        SendToIdentification(cVXIdentification::SET_MIXER_CONFIGURATION, mixer, mixerFromShowRecall);
        // If the engine already has this very mixer, the comparison holds at once and proves
        // nothing about the message. That is why the input change, which shows in either case, is
        // sent behind it.
        const bool mixerTaken =
            WaitWhileLinking([&] { return EngineView().GetMixerConfiguration() == mixer; }) && Idle();
        SendToIdentification(cVXIdentification::SET_INPUT_STEREO_CONFIGURATION, inputs, 0);
        // The inputs have been sent even when the mixer did not arrive, but the result is then
        // false without a further wait.
        return mixerTaken && WaitWhileLinking([&] { return input.isNull(); }) && Idle();
    }
    static const cStageBoxDiscoveryObjectBase& EngineView()
    {
        // Dereferenced without a test, so this is for use while a run is up and its stage box
        // discovery object is of this type.
        return *dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    }
    static bool Idle()
    {
        // Both are asked for, since links may still be queued at a moment when the builder is not
        // working on one.
        return WaitWhileLinking([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; });
    }
    // The parameter of input 1; add the zero-based input for the others, so input 11 is 0x130B +
    // 10 = 0x1315.
    static constexpr UWORD kInputCompReduction = 0x130B;
    // The same scheme for the mixes: mix 1 is the base itself.
    static constexpr UWORD kMixCompReduction = 0x152B;
    // Owned by the application and destroyed with it, so it must not be used after a disconnect.
    cHistogramManager* mHistograms = nullptr;
    sMixerConfigurationSettings mFoundMixer;
    sInputConfigurationSettings mFoundInputs;
    bool mRestore = false;
};

TEST_F(cHistogramRunTest, InputChangesReplaceTheInputDriversAndOnlyAChangedMixerTheMixDrivers)
{
    // The starting point: inputs 11 and 12 and mix 1 each have one histogram linked to their
    // meters.
    EXPECT_EQ(RepeaterSubscribers(kInputCompReduction + 10), 1);
    EXPECT_EQ(RepeaterSubscribers(kInputCompReduction + 11), 1);
    EXPECT_EQ(RepeaterSubscribers(kMixCompReduction + 0), 1);
    // Taken before the first change and checked after each of the two: it has to survive the one
    // and go with the other.
    QPointer<cHistogramDriver> mixDriver = mHistograms->GetMixCompDriver(0);

    // The same mixer again, even from a show, with inputs 11 and 12 turned into a pair.
    sInputConfigurationSettings pair;
    // Pairs are counted from zero, so pair 5 is the zero-based inputs 2 * 5 = 10 and 11, which are
    // inputs 11 and 12.
    pair.mIsStereo[5] = true;
    // The mixer is unchanged but marked as coming from a show recall, which must not be enough to
    // replace the mix drivers.
    ASSERT_TRUE(Apply(GroupsFirst(mFoundMixer), pair, 1));
    EXPECT_FALSE(mixDriver.isNull()) << "neither an unchanged mixer nor an input change replaces the mix drivers";
    EXPECT_EQ(RepeaterSubscribers(kInputCompReduction + 10), 1);
    EXPECT_EQ(RepeaterSubscribers(kInputCompReduction + 11), 0) << "the right input is shown through its left";

    // Mix 1 turned into an FX send: the new mix drivers leave it unlinked.
    sMixerConfigurationSettings sends = GroupsFirst(mFoundMixer);
    // The four groups become FX sends, 2 + 4 = 6. The mixer keeps ten mono mixes, so what changes
    // for mix 1 is its kind and not its existence.
    sends.mNumberOfMonoGroups = 0;
    sends.mNumberOfMonoFXSends = 6;
    sends.UpdateCache();
    ASSERT_TRUE(Apply(sends, pair));
    EXPECT_TRUE(mixDriver.isNull()) << "a changed mixer replaces the mix drivers";
    EXPECT_EQ(RepeaterSubscribers(kMixCompReduction + 0), 0);
    // A driver that tried to link to a meter it should leave alone would end as an abandoned link,
    // so none may be traced over both changes.
    EXPECT_EQ(EditorTestLogger().Count("Giving up link"), 0u);
}

TEST_F(cHistogramRunTest, TheManagerGoesWithTheApplicationAndItsDrivers)
{
    QPointer<cHistogramManager> manager = mHistograms;
    QPointer<cHistogramDriver> driver = mHistograms->GetMixCompDriver(55);
    // The found configuration is put back here by hand, because the disconnect below takes away
    // the engine that TearDown would need for it.
    ASSERT_TRUE(Apply(mFoundMixer, mFoundInputs));
    // Keeps TearDown from calling Apply on a histogram manager that no longer exists.
    mRestore = false;
    mLauncher->disconnectFromRemoteUnitSlot();
    EXPECT_EQ(cApplication::Instance(), nullptr);
    // Checked directly after the slot, so the manager and its drivers have to be destroyed within
    // the disconnect and not from a later event.
    EXPECT_TRUE(manager.isNull());
    EXPECT_TRUE(driver.isNull());
}

TEST_F(cLauncherTest, NonNumericConsoleIdGivesUnitTypeZero)
{
    // The surface answers offline whatever the setting; the run must still start.
    QSettings().setValue("Setup/ConsoleID", "full size");
    // Not RunOffline, which stores the console size it is given and would overwrite the text set
    // above. The text converts to the number 0, which is no console's type.
    mLauncher->RequestApplicationRestart(true, true, ENABLE_LOCAL_OBJECTS);
    ASSERT_NE(cApplication::Instance(), nullptr);
    EXPECT_EQ(cApplication::Instance()->GetUnitType(), UNIT_TYPE_UNKNOWN);
}

TEST_F(cLauncherTest, HostNameIsCutToSixteenBytesAndKeptInItsFile)
{
    mLauncher->SetTargetSurfaceHostName("a-console-with-a-very-long-name");
    // "a-console-with-a" is exactly sixteen characters; the rest of the name is dropped both in
    // memory and in the file.
    EXPECT_STREQ(mLauncher->GetTargetSurfaceHostName(), "a-console-with-a");
    EXPECT_EQ(ReadAll(cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE)), QByteArray("a-console-with-a"));
    mLauncher->SetTargetSurfaceHostName("x");
    // Reads the short name back after the long one: nothing of the earlier sixteen bytes may be
    // left behind the "x", in the file or in the buffer.
    mLauncher->ReadSurfaceNameFromFile();
    EXPECT_STREQ(mLauncher->GetTargetSurfaceHostName(), "x");

    QFile::remove(cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE));
    // With no file the name falls back to the local address, and the file is written with it, so
    // the next load finds one.
    mLauncher->LoadSurfaceHostName();
    EXPECT_STREQ(mLauncher->GetTargetSurfaceHostName(), "127.0.0.1");
    EXPECT_EQ(ReadAll(cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE)), QByteArray("127.0.0.1"));
}

TEST_F(cLauncherTest, UnreadableHostNameFileIsTracedAndTheNameKept)
{
    mLauncher->SetTargetSurfaceHostName("kept");
    QFile::remove(cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE));
    // A folder in the file's place makes opening fail for reading and writing alike, whatever
    // rights the user running the tests has. The file has to be removed first, since no folder can
    // be made over it.
    QDir().mkpath(cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE));
    mLauncher->ReadSurfaceNameFromFile();
    mLauncher->WriteSurfaceHostNameToFile();
    EXPECT_STREQ(mLauncher->GetTargetSurfaceHostName(), "kept");
    // At least two traces: one from the reading and one from the writing.
    EXPECT_GE(EditorTestLogger().Count("Could not open file"), 2u);
    // Gives the path back to the tests that follow, which need a file there.
    QDir().rmdir(cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE));
}

TEST_F(cLauncherTest, ScaleFactorEdges)
{
    EXPECT_DOUBLE_EQ(cApplicationLauncher::MaximumScaleFactorFor(0.68), 0.7);
    EXPECT_DOUBLE_EQ(cApplicationLauncher::MaximumScaleFactorFor(0.9998), 1.0);
    // A factor that is already a whole tenth stays as it is, although 0.7 has no exact binary
    // form: it must not slip to 0.8.
    EXPECT_DOUBLE_EQ(cApplicationLauncher::MaximumScaleFactorFor(0.7), 0.7);
    QSignalSpy changed(mLauncher.get(), &cApplicationLauncher::scaleFactorChanged);
    mLauncher->setScaleFactor(gScaleFactor);
    // Setting the present value is not a change, so no signal goes out to the pages bound to it.
    EXPECT_EQ(changed.count(), 0);
    const double before = gScaleFactor;
    mLauncher->setScaleFactor(before + 0.25);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(mLauncher->scaleFactor(), before + 0.25);
    // The factor is a global that outlives this launcher, so it is put back for the tests that
    // follow.
    mLauncher->setScaleFactor(before);
}

TEST_F(cLauncherTest, AboutBoxNamesTheProgramAndVersion)
{
    EXPECT_EQ(cApplicationLauncher::AboutTitle(), "About Tarquel Ostrand");
    EXPECT_TRUE(cApplicationLauncher::AboutText().startsWith("Tarquel Ostrand V1.30 - Rev. 80199\n\n"));
    // Two of the three line breaks are the ones behind the version above, which leaves exactly one
    // for the rest of the text.
    EXPECT_EQ(cApplicationLauncher::AboutText().count('\n'), 3);
}

TEST_F(cLauncherTest, MissingDefaultDataCreatesNoFolders)
{
    // Removes the data folder with everything in it, so it has to be the test run's own.
    QDir(cFileLocations::DataDirectory()).removeRecursively();
    cApplicationLauncher::CheckDataDirAndCreate();
    // Without default data to fill it, the check must not leave an empty data folder behind.
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::DataDirectory()));
}

// ---------------------------------------------------------------- firmware history

struct sFirmwareCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* mName;
    // A null array stands for no file at all, and an empty but non-null one for a file of length
    // zero.
    QByteArray mBefore;
    QByteArray mAfter;
};

class cFirmwareHistoryTest : public ::testing::TestWithParam<sFirmwareCase>
{
};

TEST_P(cFirmwareHistoryTest, HoldsExactlyTheVersionTextAfterwards)
{
    QTemporaryDir folder;
    // In the Missing case the folder "deeper" does not exist either, so the function has to create
    // the path as well as the file.
    const QString path = folder.path() + "/deeper/History.dat";
    // isNull and not isEmpty, which would treat the Empty case as Missing and never make its empty
    // file.
    if (!GetParam().mBefore.isNull())
    {
        QDir().mkpath(folder.path() + "/deeper");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().mBefore);
    }
    cApplication::CheckFirmwareVersionCompatibility(path);
    EXPECT_EQ(ReadAll(path), GetParam().mAfter);
}

const QByteArray kVersion("V1.30 - Rev. 80199");

// The text up to a NUL is what counts: SameBeforeNul is left untouched, trailing bytes included.
// Its length of 9 is given because the constructor would otherwise stop at the leading NUL.
// OlderAndLonger shows that a rewrite cuts the old tail off, and Shorter that "V1" is not taken
// for the version merely because it begins like it.
INSTANTIATE_TEST_SUITE_P(
    Cases, cFirmwareHistoryTest,
    ::testing::Values(sFirmwareCase{"Missing", QByteArray(), kVersion}, sFirmwareCase{"Empty", QByteArray(""), kVersion},
                      sFirmwareCase{"Same", kVersion, kVersion},
                      sFirmwareCase{"SameBeforeNul", kVersion + QByteArray("\0trailing", 9), kVersion + QByteArray("\0trailing", 9)},
                      sFirmwareCase{"OlderAndLonger", QByteArray("V1.20 - Rev. 70000 with a long tail"), kVersion},
                      sFirmwareCase{"Shorter", QByteArray("V1"), kVersion}),
    [](const ::testing::TestParamInfo<sFirmwareCase>& info) { return std::string(info.param.mName); });

TEST(FirmwareHistory, UnopenableFileIsTracedAndSkipped)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/AFolder";
    // A folder stands where the file should be, so the open fails.
    QDir().mkpath(path);
    // There is no fixture here to clear the log, and an earlier test's trace must not satisfy the
    // check.
    EditorTestLogger().Clear();
    cApplication::CheckFirmwareVersionCompatibility(path);
    EXPECT_TRUE(EditorTestLogger().HasErrorContaining("Couldn't open firmware history"));
}

// ---------------------------------------------------------------- screen scaling

TEST(ScreenScaling, FunctionsAtTheirEdgeValues)
{
    EXPECT_FLOAT_EQ(cApplication::SteppedScreenScalingFactorFor(1440), 0.88f);
    // The continuous factor for the same height as above; the stepped one gives 0.88 where this
    // gives about 0.8978.
    EXPECT_NEAR(cApplication::ScreenScalingFactorFor(1440), 0.8978f, 1e-4);
    // A scaling of 0.5 is the lower end of the range at each of these heights, so it has to map to
    // fraction 0 and back.
    for (int height : {800, 1080, 1156, 1440, 2160})
    {
        EXPECT_FLOAT_EQ(cApplication::MapScreenScalingToTouchScreenSizeFractionFor(height, 0.5f), 0.0f) << height;
        EXPECT_FLOAT_EQ(cApplication::MapTouchScreenSizeFractionToScreenScalingFor(height, 0.0f), 0.5f) << height;
    }
    // At this height the range runs from 0.5 to 1.0, so 0.75 gives (0.75 - 0.5) / (1.0 - 0.5) =
    // 0.5.
    EXPECT_FLOAT_EQ(cApplication::MapScreenScalingToTouchScreenSizeFractionFor(1156, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(cApplication::MapScreenScalingToTouchScreenSizeFractionFor(1156, 1.0f), 1.0f);
    // Values outside the range are held at its ends: 3.0 counts as 1.0, and 0.1 below as 0.5.
    EXPECT_FLOAT_EQ(cApplication::MapScreenScalingToTouchScreenSizeFractionFor(1156, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(cApplication::MapScreenScalingToTouchScreenSizeFractionFor(1156, 0.1f), 0.0f);
    // The way back: 0.5 + 0.5 * (1.0 - 0.5) = 0.75. Fractions outside 0 to 1 are held at the ends
    // in the same way.
    EXPECT_FLOAT_EQ(cApplication::MapTouchScreenSizeFractionToScreenScalingFor(1156, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(cApplication::MapTouchScreenSizeFractionToScreenScalingFor(1156, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(cApplication::MapTouchScreenSizeFractionToScreenScalingFor(1156, -1.0f), 0.5f);
    // A screen too small for any range divides by nothing.
    EXPECT_FLOAT_EQ(cApplication::MapScreenScalingToTouchScreenSizeFractionFor(500, 0.9f), 0.0f);
}

// ---------------------------------------------------------------- the state machines' refusals

class cStateMachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EditorTestLogger().Clear();
        InitialiseSyscall();
    }
    void TearDown() override
    {
        // The application goes while the syscall layer it works with is still up.
        mApplication.reset();
        UninitialiseSyscall();
    }
    // The condition never holds, so this runs the event loop for the full 50 ms. It gives queued
    // requests time to be handled where a test expects nothing to happen and so has no condition
    // to wait for.
    void Settle() { WaitUntil([] { return false; }, 50); }

    // Made with the fixture object and therefore before SetUp; what its constructor traces is
    // cleared from the log there.
    std::unique_ptr<cApplication> mApplication = std::make_unique<cApplication>(OSTRAND_APP_TYPE, "", nullptr);
};

TEST_F(cStateMachineTest, OutOfRangeStatesAreTracedAndChangeNothing)
{
    // A state is requested by emitting the application's own signal. The change may come from a
    // queued slot, so the state is looked at after Settle.
    emit mApplication->SetTouchscreenApplicationState(eTouchScreenApplicationState(9));
    emit mApplication->SetSurfaceApplicationState(eSurfaceApplicationState(8));
    mApplication->SurfacesConnectionState(eSurfaceApplicationState(12), SCFST_INVALID_STATE);
    Settle();
    EXPECT_EQ(mApplication->GetTouchscreenApplicationState(), TSAS_INITIALISING);
    EXPECT_EQ(mApplication->GetSurfaceApplicationState(), SAS_INITIALISING);
    // Each of the three ways in, the two request signals and the surface's report, traces its own
    // value once.
    EXPECT_EQ(EditorTestLogger().CountErrors("Unhandled ApplicationState: 9"), 1);
    EXPECT_EQ(EditorTestLogger().CountErrors("Unhandled ApplicationState: 8"), 1);
    EXPECT_EQ(EditorTestLogger().CountErrors("Unhandled ApplicationState: 12"), 1);
}

TEST_F(cStateMachineTest, OutOfRangeSubTypesAreTracedAndRequestNothing)
{
    QSignalSpy changes(mApplication.get(), &cApplication::stateChanged);
    mApplication->SurfacesConnectionState(SAS_CONNECTION_FAILED, eSurfaceConnectionFailedSubTypes(7));
    Settle();
    // The report's state is valid but its sub type is not, and that alone must keep the whole
    // report from becoming a request.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(EditorTestLogger().CountErrors("Unhandled ConnectionFailedSubType: 7"), 1);
    // A failure with a sub type past the last is recorded and traced.
    emit mApplication->SetTouchscreenApplicationState(TSAS_CONNECTED_TO_SURFACE_WAITING_FOR_STAGEBOX);
    // The machine was first moved on to waiting for the stage box, because a failure is not
    // accepted from the initial state.
    emit mApplication->SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED,
                                                      eTouchScreenConnectionFailedSubTypes(13));
    Settle();
    EXPECT_EQ(mApplication->GetTouchscreenApplicationState(), TSAS_CONNECTION_FAILED);
    // The failure itself counts, so the unknown number is kept as it came and the title falls back
    // to a general text.
    EXPECT_EQ(mApplication->GetConnectionFailedSubType(), 13);
    EXPECT_EQ(EditorTestLogger().CountErrors("Unhandled ConnectionFailedSubType: 13"), 1);
    EXPECT_EQ(mApplication->GetTitleStateString(), "Connection cancelled");
}

TEST_F(cStateMachineTest, LateFailureAfterConnectedIsIgnoredAndLostCommsTwiceRunsTwice)
{
    emit mApplication->SetTouchscreenApplicationState(TSAS_CONNECTED_TO_SURFACE_WAITING_FOR_STAGEBOX);
    emit mApplication->SetTouchscreenApplicationState(TSAS_CONNECTED_OK);
    emit mApplication->SetTouchscreenApplicationState(TSAS_CONNECTED_TO_SURFACE_CONNECTING_TO_STAGEBOX);
    emit mApplication->SetTouchscreenApplicationState(TSAS_CONNECTION_FAILED, TSCFST_STAGEBOX_HARDWARE_FAILURE);
    Settle();
    // Once connected, the machine takes neither the late connecting step nor the late failure; it
    // still accepts lost communications below.
    EXPECT_EQ(mApplication->GetTouchscreenApplicationState(), TSAS_CONNECTED_OK);
    // Makes the loss a real change of the connected flag. The spies come after it, so they do not
    // count this call.
    mApplication->setConnected(true);
    QSignalSpy connected(mApplication.get(), &cApplication::connectedChanged);
    QSignalSpy changes(mApplication.get(), &cApplication::stateChanged);
    emit mApplication->SetTouchscreenApplicationState(TSAS_LOST_COMMS);
    emit mApplication->SetTouchscreenApplicationState(TSAS_LOST_COMMS);
    Settle();
    // Both losses are handled, so the state is announced twice, but the flag falls from true to
    // false just once.
    EXPECT_EQ(connected.count(), 1);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(cStateMachineTest, SurfaceReportingVersionMismatchGivesItsOwnFailureTexts)
{
    emit mApplication->SetTouchscreenApplicationState(TSAS_CONNECTED_TO_SURFACE_WAITING_FOR_STAGEBOX);
    mApplication->SurfacesConnectionState(SAS_CONNECTION_FAILED, SCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH);
    Settle();
    // The surface's sub type has been turned into the touch screen's own one for a failure the
    // surface reports, which is what chooses the title below.
    EXPECT_EQ(mApplication->GetConnectionFailedSubType(), TSCFST_SURFACE_REPORTS_STAGEBOX_FIRMWARE_VERSION_MISMATCH);
    EXPECT_TRUE(mApplication->IsConnectionFailed());
    EXPECT_EQ(mApplication->GetTitleStateString(), "Version mismatch with Tarquel");
    EXPECT_EQ(EditorTestLogger().Count(
                  "ConnectionFailed - TSCFST_SURFACE_REPORTS_STAGEBOX_FIRMWARE_VERSION_MISMATCH"),
              1u);
}

TEST_F(cStateMachineTest, ReportsForTheInvalidOrAnUnknownConnectionRequestNothing)
{
    QSignalSpy changes(mApplication.get(), &cApplication::stateChanged);
    mApplication->LostComms(0xFFFF, "nowhere");
    mApplication->ConnectionDisconnected(0xFFFF, "nowhere", false, QAbstractSocket::RemoteHostClosedError);
    // A connection number that is valid in form but belongs to no unit of this application: it
    // must not end the run either.
    mApplication->LostComms(5, "another unit");
    Settle();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(EditorTestLogger().CountErrors("LostComms reported for INVALID_CONNECTION_ID, nowhere"), 1);
    EXPECT_EQ(EditorTestLogger().CountErrors("ConnectionDisconnected reported for INVALID_CONNECTION_ID, nowhere"), 1);
}

TEST_F(cStateMachineTest, ShutDownEndsTheRunFromAnyStateButShutDown)
{
    QSignalSpy shutdown(mApplication.get(), &cApplication::safeShutdownSignal);
    mApplication->ShutDownRequested(true);
    // The second request meets a machine that is already shut down and accepts nothing more, so
    // the signal below is counted once.
    mApplication->ShutDownRequested(true);
    Settle();
    EXPECT_EQ(mApplication->GetTouchscreenApplicationState(), TSAS_SAFE_SHUTDOWN);
    // The one call has to bring down both machines, the surface's as well as the touch screen's.
    EXPECT_EQ(mApplication->GetSurfaceApplicationState(), SAS_SAFE_SHUTDOWN);
    EXPECT_EQ(shutdown.count(), 1);
}

TEST_F(cStateMachineTest, SecondCreateInstanceIsRefused)
{
    // The fixture's own application was made directly, so the singleton's place is still free and
    // this first call succeeds.
    cApplication::CreateInstance("", nullptr);
    cApplication* const first = cApplication::Instance();
    cApplication::CreateInstance("", nullptr);
    // The refused call keeps the existing object and does not replace it.
    EXPECT_EQ(cApplication::Instance(), first);
    EXPECT_EQ(EditorTestLogger().CountErrors("Application already created!"), 1);
    // The singleton has to be deleted here, because TearDown resets just the fixture's object
    // before it closes the syscall layer.
    cApplication::DeleteInstance();
    EXPECT_EQ(cApplication::Instance(), nullptr);
}

// ---------------------------------------------------------------- the TCP server's peers

TEST(EditorTCPServer, OfflineListensOnLoopbackAndOnlineAcceptsOnlyTheConsole)
{
    // Port 0 lets the system pick a free one, so the test does not collide with a running program.
    cEditorTCPServer offline(true, "", nullptr, 0);
    EXPECT_EQ(offline.serverAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_TRUE(offline.IsPeerAccepted(QHostAddress("127.0.0.1")));
    EXPECT_FALSE(offline.IsPeerAccepted(QHostAddress("10.1.2.3")));

    // Sixteen bytes of name and the closing NUL. It is an array and not a literal because the test
    // changes it below, and it is declared before the server that keeps reading it.
    char console[17] = "10.212.0.2";
    cEditorTCPServer online(false, console, nullptr, 0);
    EXPECT_TRUE(online.IsPeerAccepted(QHostAddress("10.212.0.2")));
    // An IPv4 peer on a dual-stack socket is reported in this mapped form and has to count as the
    // same console.
    EXPECT_TRUE(online.IsPeerAccepted(QHostAddress("::ffff:10.212.0.2")));
    EXPECT_FALSE(online.IsPeerAccepted(QHostAddress("10.212.0.3")));
    // A null address, as from a socket without a known peer, matches nothing.
    EXPECT_FALSE(online.IsPeerAccepted(QHostAddress()));
    // The name is read at each connection: the launcher's buffer changes with the next choice.
    console[0] = '\0';
    // The peer accepted above is refused now that the buffer has changed, so the server kept no
    // copy of the name.
    EXPECT_FALSE(online.IsPeerAccepted(QHostAddress("10.212.0.2")));
}

// ---------------------------------------------------------------- USB drive selector

TEST(USBDriveSelector, FollowsTheChosenFolderAndMarksAMissingOne)
{
    QSettings().remove(cUSBDriveSelector::kSettingsKey);
    cUSBDriveSelector selector;
    EXPECT_EQ(selector.currentDrive(), QUrl::fromLocalFile(QDir::homePath()));
    // With no folder chosen the path part is empty and the mark stands alone, although the drive's
    // address already falls back to the home folder.
    EXPECT_EQ(selector.currentDrivePath(), " (Unplugged)");
    QTemporaryDir folder;
    QSignalSpy changed(&selector, &cUSBDriveSelector::currentDriveChanged);
    selector.setUSBLocation(QUrl::fromLocalFile(folder.path()));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(selector.currentDrivePath(), folder.path());
    const QString path = folder.path();
    folder.remove();
    // The folder's presence is looked up when the path is read, so the mark appears without a new
    // choice or a signal.
    EXPECT_EQ(selector.currentDrivePath(), path + " (Unplugged)");
}

// The show folders follow the drive the user picks, as its presence comes and goes, and have no
// USB folder once the run stops.
TEST_F(cLauncherTest, TheUSBShowFolderIsTheSelectedDrivesWhilePlugged)
{
    RunOffline(TRELON_FULL);
    ASSERT_TRUE(WaitForReleasedInterface());
    // Asks anew at each call, so the waits below see the folder change.
    const auto usbFolder = [] { return GetShowDirectory(SHOW_LOCATION_USB); };
    const auto Shown = [](const QString& folder) { return folder.toStdString(); };
    // An empty folder does not count as a match. Cleaning drops closing and doubled slashes, so
    // the "/" that ends shows and the one before "/My.Show.tar.gz" compare as one.
    const auto isFolder = [](const QString& folder, const QString& expected) {
        return !folder.isEmpty() && QDir::cleanPath(folder) == QDir::cleanPath(expected);
    };
    // With no drive chosen the editor's stand-by folder is the drive.
    const QString standBy = cFileLocations::USBDriveDirectory() + "/" + cFileLocations::USBShowDirectory() + "/";
    EXPECT_TRUE(WaitUntil([&] { return isFolder(usbFolder(), standBy); }))
        << Shown(usbFolder());

    QTemporaryDir folder;
    // A folder inside the temporary one plays the drive, so it can be removed and made again while
    // its parent stays for the clean-up.
    const QString path = folder.filePath("stick");
    ASSERT_TRUE(QDir().mkpath(path));
    const QString shows = path + "/" + cFileLocations::USBShowDirectory() + "/";
    cUSBDriveSelector selector;
    selector.setUSBLocation(QUrl::fromLocalFile(path));
    ASSERT_TRUE(WaitUntil([&] { return isFolder(usbFolder(), shows); })) << Shown(usbFolder());
    EXPECT_TRUE(isFolder(GetShowFilePath(SHOW_LOCATION_USB, "My.Show"), shows + "/My.Show.tar.gz"));

    // The engine's playback folder may be being made on the drive as it goes.
    ASSERT_TRUE(WaitUntil([&] { return QDir(path).removeRecursively(); }));
    EXPECT_TRUE(WaitUntil([&] { return usbFolder().isEmpty(); })) << "unplugged: " << Shown(usbFolder());
    EXPECT_TRUE(GetShowFilePath(SHOW_LOCATION_USB, "My.Show").isEmpty());
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_TRUE(WaitUntil([&] { return isFolder(usbFolder(), shows); })) << "plugged again: " << Shown(usbFolder());

    // The folder still exists on disk here, so an empty answer now comes from the drive having
    // been let go and not from its absence.
    cApplication::Instance()->GetUSBHotPlugFileManager()->DisconnectUSB();
    EXPECT_TRUE(usbFolder().isEmpty()) << "no drive: " << Shown(usbFolder());
    // Choosing the same path once more has to connect it again, although the choice itself has not
    // changed.
    selector.setUSBLocation(QUrl::fromLocalFile(path));
    ASSERT_TRUE(WaitUntil([&] { return isFolder(usbFolder(), shows); }));
    mLauncher->Stop();
    // Checked without a wait: the folder has to be given up within Stop.
    EXPECT_TRUE(usbFolder().isEmpty()) << "stopped: " << Shown(usbFolder());
}
} // namespace

// The font library that the font chain's fonts load keeps its caches for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    // The leak sanitizer looks this function up by its exact name, hence the C linkage. The
    // pattern drops leaks whose stack passes through that library, and other leaks are still
    // reported.
    return "leak:libfontconfig.so\n";
}

// The tests below still run: TEST registers them during static initialisation, before main is
// entered.
int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}

TEST(TouchScreenFontManager, KeepsTheFirstScaleUntilCleanedUp)
{
    // The manager is one for the whole process and an earlier test may have left it, so the test
    // clears it first.
    cTouchScreenFontManager::Cleanup();
    EXPECT_EQ(cTouchScreenFontManager::Instance(), nullptr);
    cTouchScreenFontManager::Init(0.68f);
    ASSERT_NE(cTouchScreenFontManager::Instance(), nullptr);
    EditorTestLogger().Clear();
    cTouchScreenFontManager::Init(1.0f);
    // The refused second Init leaves the scale at 0.68. It is compared exactly because the value
    // is handed through without arithmetic.
    EXPECT_EQ(cTouchScreenFontManager::Instance()->GetScale(), 0.68f);
    EXPECT_EQ(EditorTestLogger().CountErrors("The touch-screen font manager is initialised already"), 1);
    cTouchScreenFontManager::Cleanup();
    EXPECT_EQ(cTouchScreenFontManager::Instance(), nullptr);
}

TEST(TouchScreenFontManager, IsTheChainsNextLinkBuiltBottomUpAndCleanedTopDown)
{
    // All three links are cleared, from the top down, so that the Init below has to build each of
    // them itself.
    cTouchScreenFontManager::Cleanup();
    cProjectFontManager::Cleanup();
    cFontManager::Cleanup();
    // The one call on the top link has to bring up the two below it, as the next checks show.
    cTouchScreenFontManager::Init(0.68f);
    ASSERT_TRUE(cProjectFontManager::HasInstance());
    ASSERT_TRUE(cFontManager::HasInstance());
    // Its list styles are the base's, at the chain's scale.
    const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    EXPECT_EQ(fonts->mListNormalStyle, cFontManager::Instance()->mListboxNormalStyle);
    EXPECT_EQ(fonts->mListInactiveStyle, cFontManager::Instance()->mStyle12Grey);
    // 7 * 0.68 + 2 = 6.76, and the point size is the whole part, 6; rounding would give 7.
    EXPECT_EQ(cProjectFontManager::Instance()->mScaledFonts[0].mFont.pointSize(), 6) << "7 x 0.68 + 2";
    cTouchScreenFontManager::Cleanup();
    EXPECT_FALSE(cProjectFontManager::HasInstance());
    EXPECT_FALSE(cFontManager::HasInstance());

    // Without its own instance it leaves the links below alone.
    cProjectFontManager::Init(1.0f);
    // The top link does not exist at this point, so its clean-up must not reach down to a project
    // font manager that was started on its own.
    cTouchScreenFontManager::Cleanup();
    EXPECT_TRUE(cProjectFontManager::HasInstance());
    // Removes what this test started by itself, so that the process's fonts are clear for a test
    // that follows.
    cProjectFontManager::Cleanup();
}
