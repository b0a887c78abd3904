// A screen's user-interface dialog over a real registry delivered on the test's
// thread and the real UI manager holder: its tabs, screen states, channel
// selection, blocking, show recall and connection screens as edge tables, and
// its lazy page back ends (the holder table).
#include "TouchScreen/Forms/Setup/Control/BrightnessSetupBackend.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIChannelSelectListener.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/TouchScreen/UIManagers/UtilitySwitchManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Widgets/HelpViewer.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/ExternalControllerManager.h"
#include "TouchScreen/Core/HelpItemBackend.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/NotificationAreaBackend.h"
#include "TouchScreen/Core/PageBackendPlaceholders.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UnconnectedRootFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>

#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The dialog hosts QWidget forms: a widget application, offscreen, as the program has one.
void EnsureWidgetApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "OstrandDialogTest";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

typedef cUserInterfaceDialog tDialog;

class cDialogTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        // The registry with its system builder, delivered on this thread: the listener's link is queued there.
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        cPageBackendPlaceholder::ReleaseLog().clear();
        mDialog = new tDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        mPopups = std::make_unique<QSignalSpy>(mHolder->GetNotificationProxy(), &cNotificationPopupProxy::newTimedPopup);
        // Input 3, DCA 3, the wedge, MIDI strip 3, mono aux 3, FX return 3 and the IEM's left leg.
        sMixerConfigurationSettings mixer;
        mixer.mNumberOfMonoAuxes = 4;
        mixer.UpdateCache();
        const struct
        {
            cChannel::eChannelType mKind;
            UBYTE mNumber;
        } channels[] = {{cChannel::INPUT_CHANNEL, 3}, {cChannel::DCA_CHANNEL, 3},       {cChannel::MONITOR_CHANNEL, 0},
                        {cChannel::MIDI_CHANNEL, 3},  {cChannel::MIX_CHANNEL, 3},       {cChannel::FX_RETURN_CHANNEL, 6},
                        {cChannel::MONITOR_CHANNEL, 1}};
        for (const auto& channel : channels)
        {
            mChannels.push_back(std::make_unique<cChannel>(channel.mKind, channel.mNumber, nullptr, mixer,
                                                           sInputConfigurationSettings(), false, nullptr));
        }
    }
    void TearDown() override
    {
        if (mDialog != nullptr)
        {
            mDialog->DestroyDrivers();
            delete mDialog;
        }
        Settle();
        mPopups.reset();
        mChannels.clear();
        cUIManagerHolder::DeleteInstance();
        cRegistryFixture::TearDown();
    }
    static void Settle()
    {
        for (int round = 0; round < 4; ++round)
        {
            DeliverAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // As the application does, with the user profiles already known: the holder's enquiry makes
    // them, then the dialog follows them. Without the enquiry the holder still makes its other
    // managers on first use, as before its first enquiry.
    void Build(bool enquire = true)
    {
        if (enquire)
        {
            nHolderPhases::Enquire(mHolder);
        }
        mDialog->InitialEnquiryComplete();
        mDialog->UserProfileInquiryComplete();
        Settle();
    }
    cChannel* Input() const { return mChannels[0].get(); }
    cChannel* DCA() const { return mChannels[1].get(); }
    cChannel* Wedge() const { return mChannels[2].get(); }
    cChannel* MIDI() const { return mChannels[3].get(); }
    cChannel* Aux() const { return mChannels[4].get(); }
    cChannel* FXReturn() const { return mChannels[5].get(); }
    cChannel* IEM() const { return mChannels[6].get(); }
    int Tab() const { return int(mDialog->GetTFTState()); }
    void ChooseTab(int id) { mDialog->GetMainTabModel()->setCurrentTabId(id); }

    cUIManagerHolder* mHolder = nullptr;
    tDialog* mDialog = nullptr;
    std::unique_ptr<QSignalSpy> mPopups;
    std::vector<std::unique_ptr<cChannel>> mChannels;
};

// ---------------------------------------------------------------- tabs

TEST_F(cDialogTest, TheTenMainTabsAreInTheirOrderWithTheirIdsAndBankIsCurrent)
{
    struct sRow
    {
        const char* mName;
        int mId;
    };
    const sRow rows[] = {{"Bank", 9},   {"Processing", 0}, {"Routing", 8}, {"I/O", 3},   {"Ganging", 5},
                         {"Meters", 1}, {"FX", 2},         {"Scenes", 4},  {"Setup", 6}, {"Utility", 7}};
    cTabModel* const model = mDialog->GetMainTabModel();
    ASSERT_EQ(model->tabs()->count(), 10);
    for (int index = 0; index < 10; ++index)
    {
        cTabInfo* const tab = model->tabs()->at(index);
        EXPECT_EQ(tab->name(), QString::fromLatin1(rows[index].mName)) << index;
        EXPECT_EQ(tab->tabId(), rows[index].mId) << index;
        EXPECT_TRUE(tab->enabled());
        EXPECT_TRUE(tab->visible());
    }
    EXPECT_EQ(Tab(), 9);
    EXPECT_EQ(mDialog->objectName(), QStringLiteral("UserInterfaceDialog"));
    EXPECT_FALSE(mDialog->IsReady());
    EXPECT_EQ(mDialog->GetCachedTabId(), -1);
    EXPECT_EQ(mHolder->leftScreen(), mDialog);
    EXPECT_EQ(mHolder->userInterfaceDialog(nTouchScreen::Left), mDialog);
    EXPECT_EQ(mHolder->userInterfaceDialog(nTouchScreen::Right), nullptr);
}

TEST_F(cDialogTest, CanShowTabFollowsTheSelectedChannelsType)
{
    struct sRow
    {
        int mChannel; // -1 none, else index into the fixture's channels
        int mTab;
        bool mCan;
        const char* mReason;
    };
    const sRow rows[] = {
        {-1, 0, false, "No Selected Channel"}, {-1, 8, false, "No Selected Channel"}, {-1, 1, true, "No Selected Channel"},
        {-1, 9, true, "No Selected Channel"},  {-1, 10, false, "No Selected Channel"},
        {0, 0, true, ""},  {0, 8, true, ""},  {0, 7, true, ""}, {0, 10, false, ""}, {0, 255, false, ""},
        {1, 0, false, "No Processing on Selected Channel"}, {1, 8, true, ""},
        {2, 0, false, "No Processing on Selected Channel"}, {6, 0, false, "No Processing on Selected Channel"},
        {3, 8, false, "No Routing on Selected Channel"},    {3, 0, true, ""},
        {4, 0, true, ""},  {4, 8, true, ""},  {5, 0, true, ""},
    };
    for (const sRow& row : rows)
    {
        cChannel* const channel = row.mChannel < 0 ? nullptr : mChannels[size_t(row.mChannel)].get();
        const auto tab = tDialog::eTFTSwitchStates(row.mTab);
        EXPECT_EQ(tDialog::CanShowTab(channel, tab), row.mCan) << row.mChannel << " " << row.mTab;
        if (!row.mCan || channel == nullptr)
        {
            EXPECT_EQ(tDialog::CantShowTabReason(channel, tab), QString::fromLatin1(row.mReason))
                << row.mChannel << " " << row.mTab;
        }
    }
    for (int tab = 0; tab <= 10; ++tab)
    {
        EXPECT_EQ(tDialog::IsSelDriven(tDialog::eTFTSwitchStates(tab)), tab == 0 || tab == 8) << tab;
    }
}

TEST_F(cDialogTest, ARefusedTabIsCachedNotifiedAndOpenedOnceASuitableChannelIsSelected)
{
    Build();
    QSignalSpy cached(mDialog, &tDialog::cachedTabIdChanged);
    ChooseTab(0);
    EXPECT_EQ(Tab(), 9);
    EXPECT_EQ(mDialog->GetCachedTabId(), 0);
    ASSERT_EQ(mPopups->count(), 1);
    EXPECT_EQ((*mPopups)[0][0].toString(), QStringLiteral("No Selected Channel"));
    EXPECT_EQ((*mPopups)[0][1].toInt(), 2000);
    EXPECT_EQ((*mPopups)[0][2].toInt(), 0);
    EXPECT_EQ((*mPopups)[0][3].toInt(), int(cNotificationPopupProxy::Left));
    EXPECT_EQ(mDialog->GetCurrentTFTSwitchState(), tDialog::TFT_STATE_RADIO_SWITCH_NONE);

    mDialog->RequestChannelChange(Input());
    EXPECT_EQ(mDialog->GetSelectedChannel(), Input());
    EXPECT_EQ(Tab(), 0);
    EXPECT_EQ(mDialog->GetCachedTabId(), -1);
    EXPECT_EQ(mDialog->GetCurrentTFTSwitchState(), tDialog::TFT_STATE_RADIO_SWITCH_PROCESSING);
    EXPECT_GE(cached.count(), 2);
    EXPECT_EQ(mPopups->count(), 1);
}

TEST_F(cDialogTest, RefusalsNameTheirReasonAndAChannelThatCannotShowTheOpenTabMovesToBankSilently)
{
    Build();
    struct sRow
    {
        cChannel* mChannel;
        int mTab;
        const char* mReason;
    };
    const sRow rows[] = {{MIDI(), 8, "No Routing on Selected Channel"},
                         {DCA(), 0, "No Processing on Selected Channel"},
                         {Wedge(), 0, "No Processing on Selected Channel"},
                         {IEM(), 0, "No Processing on Selected Channel"}};
    for (const sRow& row : rows)
    {
        mDialog->RequestChannelChange(row.mChannel);
        mPopups->clear();
        ChooseTab(row.mTab);
        EXPECT_EQ(Tab(), 9);
        ASSERT_EQ(mPopups->count(), 1);
        EXPECT_EQ((*mPopups)[0][0].toString(), QString::fromLatin1(row.mReason));
        mDialog->cancelCachedTabId();
    }

    // Processing open, then a DCA: Bank, no notification, Processing cached.
    mDialog->RequestChannelChange(Input());
    ChooseTab(0);
    ASSERT_EQ(Tab(), 0);
    mPopups->clear();
    mDialog->RequestChannelChange(DCA());
    EXPECT_EQ(Tab(), 9);
    EXPECT_EQ(mDialog->GetCachedTabId(), 0);
    EXPECT_EQ(mPopups->count(), 0);
}

TEST_F(cDialogTest, ACachedProcessingTabIsDroppedByRoutingAndOtherTabsButKeptByBank)
{
    Build();
    struct sRow
    {
        int mNext;
        int mCachedAfter;
    };
    const sRow rows[] = {{9, 0}, {8, -1}, {1, -1}, {6, -1}};
    for (const sRow& row : rows)
    {
        mDialog->RequestChannelChange(Input());
        ChooseTab(0);
        mDialog->RequestChannelChange(DCA());
        ASSERT_EQ(mDialog->GetCachedTabId(), 0);
        ChooseTab(row.mNext);
        EXPECT_EQ(Tab(), row.mNext);
        EXPECT_EQ(mDialog->GetCachedTabId(), row.mCachedAfter) << row.mNext;
        ChooseTab(9);
        mDialog->cancelCachedTabId();
    }
}

// ---------------------------------------------------------------- screen states

TEST_F(cDialogTest, EachScreenStateReachesItsBackEndAndTab)
{
    Build();
    struct sRow
    {
        cScreen::eScreenState mState;
        const char* mPage; // null: nothing told
        int mTab;
    };
    const sRow rows[] = {
        {cScreen::USB_AUDIO_SCREEN_STATE, nullptr, 9},
        {cScreen::TFT_BRIGHTNESS_SCREEN_STATE, "Setup", 6},
        {cScreen::EVENT_LOG_STATE, "Utility", 7},
        {cScreen::EVENT_LOG_STAGEBOX_ERROR_STATE, "Utility", 7},
        {cScreen::EVENT_LOG_SURFACE_ERROR_STATE, "Utility", 7},
        {cScreen::EVENT_LOG_TOUCHSCREEN_ERROR_STATE, "Utility", 7},
        {cScreen::HOME_SCREEN_STATE, "Utility", 7},
        {cScreen::USB_OUTPUT_STATE, "I/O", 3},
        {cScreen::USB_INPUT_STATE, "I/O", 3},
        {cScreen::SURFACE_STRIP_ASSIGNS_STATE, "Setup", 6},
        {cScreen::SCENES_CUE_LIST_EDITOR_STATE, "Scenes", 4},
        {cScreen::SCENES_UPDATE_STATE, "Scenes", 4},
        {cScreen::PENDRIX_AUDIO_SYNC_STATE, "Setup", 6},
        {cScreen::SURFACE_SOFT_KEY_STATE, "Setup", 6},
        {cScreen::VIRTUAL_SOUNDCHECK_IO_STATE, "I/O", 3},
        {cScreen::SCENES_FORM_STATE, "Scenes", 4},
        {cScreen::PENDRIX_CONFIG_EXTERNAL_DEVICES_STATE, "Setup", 6},
        {cScreen::SIP_SETUP_STATE, "Setup", 6},
    };
    ASSERT_EQ(int(sizeof(rows) / sizeof(rows[0])), int(cScreen::NUMBER_OF_SCREEN_STATE));
    // The I/O page answers its three states with a request to its page each.
    cIOFormBackend* const io = mDialog->GetIOFormBackend();
    ASSERT_NE(io, nullptr);
    QSignalSpy usbOutputs(io, &cIOFormBackend::usbOutputStateRequested);
    QSignalSpy usbInputs(io, &cIOFormBackend::usbInputStateRequested);
    QSignalSpy soundCheck(io, &cIOFormBackend::virtualSoundCheckStateRequested);
    // Each screen's back end shows a state told to it by leaving the tab set here.
    cSetupFormBackend* const setup = mDialog->GetSetupFormBackend();
    cUtilityFormBackend* const utility = mDialog->GetUtilityFormBackend();
    QSignalSpy brightness(setup->GetControlFormBackend()->GetBrightnessSetupBackend(),
                          &cBrightnessSetupBackend::connectTouchScreenBacklightBrightnessControl);
    for (const sRow& row : rows)
    {
        ChooseTab(9);
        setup->GetTabModel()->setCurrentTabId(cSetupFormBackend::CONTROLLERS);
        utility->GetTabModel()->setCurrentTabId(cUtilityFormBackend::MIDI);
        // The Scenes page answers its three states with its own tab: the scene manager, the update
        // and the cue-list editor.
        cTabModel* const scenesTabs = mDialog->GetScenesFormBackend()->GetTabModel();
        scenesTabs->setCurrentTabId(cScenesFormBackend::GLOBAL_SAFES);
        const int ioRequests = usbOutputs.count() + usbInputs.count() + soundCheck.count();
        mDialog->setScreenState(row.mState);
        EXPECT_EQ(Tab(), row.mTab) << int(row.mState);
        const bool ioTold = row.mPage != nullptr && QLatin1String(row.mPage) == QLatin1String("I/O");
        EXPECT_EQ(usbOutputs.count() + usbInputs.count() + soundCheck.count(), ioRequests + (ioTold ? 1 : 0))
            << int(row.mState);
        const int scenesTab = row.mState == cScreen::SCENES_FORM_STATE              ? cScenesFormBackend::SCENE_MANAGER
                              : row.mState == cScreen::SCENES_UPDATE_STATE          ? cScenesFormBackend::UPDATE
                              : row.mState == cScreen::SCENES_CUE_LIST_EDITOR_STATE ? cScenesFormBackend::CUE_LIST_EDITOR
                                                                                    : cScenesFormBackend::GLOBAL_SAFES;
        EXPECT_EQ(scenesTabs->currentTab()->tabId(), scenesTab) << int(row.mState);
        const bool setupTold = row.mPage != nullptr && QLatin1String(row.mPage) == QLatin1String("Setup");
        const bool utilityTold = row.mPage != nullptr && QLatin1String(row.mPage) == QLatin1String("Utility");
        EXPECT_EQ(setup->GetTabModel()->currentTab() == nullptr ||
                      setup->GetTabModel()->currentTab()->tabId() != int(cSetupFormBackend::CONTROLLERS),
                  setupTold)
            << int(row.mState);
        EXPECT_EQ(utility->GetTabModel()->currentTab() == nullptr ||
                      utility->GetTabModel()->currentTab()->tabId() != int(cUtilityFormBackend::MIDI),
                  utilityTold)
            << int(row.mState);
    }
    EXPECT_EQ(usbOutputs.count(), 1);
    EXPECT_EQ(usbInputs.count(), 1);
    EXPECT_EQ(soundCheck.count(), 1);
    EXPECT_EQ(brightness.count(), 1);
    mDialog->showHomeScreen();
    EXPECT_EQ(Tab(), 7);
    EXPECT_EQ(utility->GetTabModel()->currentTab()->tabId(), int(cUtilityFormBackend::STATUS));
}

TEST_F(cDialogTest, UnknownScreenStatesTabIdsAndNullTabsAreTracedAndChangeNothing)
{
    Build();
    ChooseTab(6);
    struct sRow
    {
        std::function<void()> mAction;
        const char* mTrace;
    };
    const sRow rows[] = {
        {[this] { mDialog->setScreenState(cScreen::NUMBER_OF_SCREEN_STATE); }, "Unknown screen state 18"},
        {[this] { mDialog->setScreenState(cScreen::eScreenState(99)); }, "Unknown screen state 99"},
        {[this] { mDialog->setScreenState(cScreen::eScreenState(-1)); }, "Unknown screen state -1"},
        {[this] { mDialog->SetTFTState(tDialog::eTFTSwitchStates(10)); }, "Unknown tab id 10"},
        {[this] { mDialog->TFTSwitchStateChanged(tDialog::eTFTSwitchStates(12)); }, "Unknown tab id 12"},
        {[this] {
             cTabInfo tab(QStringLiteral("Odd"), 11, true, true, QVariant());
             mDialog->TabChanged(&tab);
         },
         "Unknown tab id 11"},
        {[this] { mDialog->TabChanged(nullptr); }, "No current tab"},
    };
    for (const sRow& row : rows)
    {
        QSignalSpy cached(mDialog, &tDialog::cachedTabIdChanged);
        const std::string traces = CaptureJVNetTraces(row.mAction);
        EXPECT_NE(traces.find(row.mTrace), std::string::npos) << traces;
        EXPECT_EQ(Tab(), 6) << row.mTrace;
        EXPECT_EQ(mDialog->GetCurrentTFTSwitchState(), tDialog::TFT_STATE_RADIO_SWITCH_SETUP) << row.mTrace;
        EXPECT_EQ(mDialog->GetCachedTabId(), -1) << row.mTrace;
        EXPECT_EQ(cached.count(), 0) << row.mTrace;
        EXPECT_EQ(mPopups->count(), 0) << row.mTrace;
        EXPECT_TRUE(mDialog->GetSetupFormBackend()->GetBuiltTabs().isEmpty()) << row.mTrace;
    }
}

TEST_F(cDialogTest, WhileTransitionsAreDisabledTabsWaitAndScreenStatesAreLost)
{
    Build();
    cSetupFormBackend* const setup = mDialog->GetSetupFormBackend();
    setup->GetTabModel()->setCurrentTabId(cSetupFormBackend::CONFIG);
    QSignalSpy brightness(setup->GetControlFormBackend()->GetBrightnessSetupBackend(),
                          &cBrightnessSetupBackend::connectTouchScreenBacklightBrightnessControl);
    mDialog->GetUtilityFormBackend()->GetTabModel()->setCurrentTabId(cUtilityFormBackend::MIDI);
    mDialog->DisableScreenTransition(true, true);
    ChooseTab(3);
    ChooseTab(5);
    EXPECT_EQ(mDialog->GetCurrentTFTSwitchState(), tDialog::TFT_STATE_RADIO_SWITCH_NONE);
    mDialog->setScreenState(cScreen::SCENES_UPDATE_STATE);
    mDialog->showHomeScreen();
    mDialog->setScreenState(cScreen::TFT_BRIGHTNESS_SCREEN_STATE);
    EXPECT_EQ(Tab(), 5);
    EXPECT_EQ(mDialog->GetScenesFormBackend()->GetTabModel()->currentTab()->tabId(),
              int(cScenesFormBackend::SCENE_MANAGER));
    EXPECT_EQ(mDialog->GetUtilityFormBackend()->GetTabModel()->currentTab()->tabId(), int(cUtilityFormBackend::MIDI));
    EXPECT_FALSE(mDialog->GetUtilityFormBackend()->IsUtilitiesBuilt());
    // The brightness still reaches an existing setup page, whose own tab stays.
    EXPECT_EQ(brightness.count(), 1);
    EXPECT_EQ(setup->GetTabModel()->currentTab()->tabId(), int(cSetupFormBackend::CONFIG));

    mDialog->DisableScreenTransition(false, true);
    EXPECT_EQ(mDialog->GetCurrentTFTSwitchState(), tDialog::TFT_STATE_RADIO_SWITCH_GANGING);
    // Enabling twice applies nothing more.
    mDialog->DisableScreenTransition(false, true);
    mDialog->setScreenState(cScreen::USB_INPUT_STATE);
    EXPECT_EQ(Tab(), 3);
}

// ---------------------------------------------------------------- channel selection

TEST_F(cDialogTest, LosingChannelSelectDeselectsAndBlocksTouchSelections)
{
    Build();
    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    mDialog->RequestChannelChange(Input());
    ASSERT_EQ(mDialog->GetSelectedChannel(), Input());
    profiles->SetCurrentUserPermission(nPermissions::INPUT_PREAMP, false);
    EXPECT_EQ(mDialog->GetSelectedChannel(), Input());
    QSignalSpy selected(mDialog, &tDialog::selectedChannelChanged);
    profiles->SetCurrentUserPermission(nPermissions::CHANNEL_SELECT, false);
    EXPECT_EQ(mDialog->GetSelectedChannel(), nullptr);
    EXPECT_EQ(selected.count(), 1);
    mPopups->clear();
    mDialog->setProperty("selectedChannel", QVariant::fromValue(DCA()));
    EXPECT_EQ(mDialog->GetSelectedChannel(), nullptr);
    EXPECT_EQ(profiles->GetNumberOfBlockedActions(), 1);
    ASSERT_EQ(mPopups->count(), 1);
    EXPECT_EQ((*mPopups)[0][0].toString(), QStringLiteral("Permission denied!"));
    // Deselecting is always allowed.
    mDialog->RequestChannelChange(nullptr);
    EXPECT_EQ(profiles->GetNumberOfBlockedActions(), 1);
}

TEST_F(cDialogTest, ALockedSurfaceKeepsTheSelectionAndUnlockingSelectsTheLastAskedFor)
{
    Build();
    cQtBooleanSwitchDriver lock(nullptr, nullptr, 50, true);
    mHolder->SetSurfaceLockDriver(&lock);
    mDialog->InitialEnquiryComplete();
    mDialog->RequestChannelChange(Input());
    QSignalSpy selected(mDialog, &tDialog::selectedChannelChanged);
    lock.setValue(true);
    EXPECT_EQ(mDialog->GetSelectedChannel(), Input());
    mDialog->ChangeChannel(Aux());
    EXPECT_EQ(mDialog->GetSelectedChannel(), Input());
    EXPECT_EQ(selected.count(), 0);
    lock.setValue(false);
    EXPECT_EQ(mDialog->GetSelectedChannel(), Aux());
    EXPECT_EQ(selected.count(), 1);

    // Without the permission the unlock is blocked.
    lock.setValue(true);
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::CHANNEL_SELECT, false);
    mDialog->ChangeChannel(DCA());
    const int blocked = mHolder->GetUserProfileManager()->GetNumberOfBlockedActions();
    lock.setValue(false);
    EXPECT_EQ(mHolder->GetUserProfileManager()->GetNumberOfBlockedActions(), blocked + 1);
    EXPECT_EQ(mDialog->GetSelectedChannel(), Aux());
    mHolder->SetSurfaceLockDriver(nullptr);
}

TEST_F(cDialogTest, AfterLostCommsNoChannelChangesAnyMore)
{
    Build();
    mDialog->RequestChannelChange(Input());
    QPointer<cProcessingFormBackend> processing = mDialog->GetProcessingFormBackend();
    mDialog->ShowLostCommsScreen(true, false, true);
    EXPECT_TRUE(mDialog->AreChannelChangesBlocked());
    EXPECT_FALSE(mDialog->IsReady());
    EXPECT_TRUE(cPageBackendPlaceholder::ReleaseLog().isEmpty());
    ASSERT_FALSE(processing.isNull());
    EXPECT_TRUE(processing->AreDriversDestroyed());
    mDialog->ChangeChannel(DCA());
    mDialog->ChangeChannel(nullptr);
    EXPECT_EQ(mDialog->GetSelectedChannel(), Input());
    EXPECT_EQ(mDialog->GetPendingChannel(), Input());
}

// ---------------------------------------------------------------- show recall

TEST_F(cDialogTest, AShowRecallReleasesThePagesInOrderHoldsSelectionsAndRebuildsOnTheNextRead)
{
    Build();
    mDialog->ResolveBackends();
    mDialog->RequestChannelChange(Input());
    ChooseTab(0);
    QPointer<cProcessingFormBackend> processing = mDialog->GetProcessingFormBackend();
    QPointer<cSouthChannelStrips> south = mDialog->GetSouthFormBackend();
    ASSERT_FALSE(south.isNull());
    QPointer<cGangingFormBackend> ganging = mDialog->GetGangingFormBackend();
    ASSERT_FALSE(ganging.isNull());
    QPointer<cWestFormBackend> west = mDialog->GetWestFormBackend();
    QPointer<cEastFormBackend> east = mDialog->GetEastFormBackend();
    QPointer<cRoutingFormBackend> routing = mDialog->GetRoutingFormBackend();
    ASSERT_FALSE(west.isNull());
    ASSERT_FALSE(east.isNull());
    QPointer<cIOFormBackend> io = mDialog->GetIOFormBackend();
    ASSERT_FALSE(io.isNull());
    ASSERT_FALSE(routing.isNull());
    QPointer<cMainMultiChannelForm> bank = mDialog->GetBankViewBackend();
    ASSERT_FALSE(bank.isNull());
    QPointer<cSetupFormBackend> setup = mDialog->GetSetupFormBackend();
    QPointer<cUtilityFormBackend> utility = mDialog->GetUtilityFormBackend();
    QSignalSpy recalling(mDialog, &tDialog::showRecallingChanged);
    mHolder->EnactRecallingShowSlot();
    EXPECT_TRUE(mDialog->IsShowRecalling());
    EXPECT_FALSE(mDialog->IsReady());
    EXPECT_TRUE(mDialog->IsScreenTransitionDisabled());
    EXPECT_EQ(mDialog->GetSelectedChannel(), nullptr);
    EXPECT_EQ(Tab(), 9);
    EXPECT_TRUE(cPageBackendPlaceholder::ReleaseLog().isEmpty());
    // The bank view, the processing back end, released first, the I/O page, the routing page and
    // the Scenes page are no stand-ins; their drivers went with the others.
    ASSERT_FALSE(bank.isNull());
    EXPECT_TRUE(bank->AreDriversDestroyed());
    ASSERT_FALSE(processing.isNull());
    EXPECT_TRUE(processing->AreDriversDestroyed());
    ASSERT_FALSE(io.isNull());
    EXPECT_TRUE(io->AreDriversDestroyed());
    ASSERT_FALSE(ganging.isNull());
    EXPECT_TRUE(ganging->AreDriversDestroyed());
    // The west and east panels' own back ends are released too.
    ASSERT_FALSE(west.isNull());
    ASSERT_FALSE(east.isNull());
    EXPECT_TRUE(west->AreDriversDestroyed());
    EXPECT_TRUE(east->AreDriversDestroyed());
    Settle();
    EXPECT_TRUE(setup.isNull());
    EXPECT_TRUE(utility.isNull());
    EXPECT_TRUE(processing.isNull());
    EXPECT_TRUE(bank.isNull());
    EXPECT_TRUE(routing.isNull());
    EXPECT_TRUE(south.isNull());
    EXPECT_TRUE(ganging.isNull());
    EXPECT_TRUE(west.isNull());
    EXPECT_TRUE(east.isNull());

    // Selections wait for the end; the last one wins.
    mDialog->ChangeChannel(DCA());
    mDialog->ChangeChannel(Aux());
    EXPECT_EQ(mDialog->GetSelectedChannel(), nullptr);
    ChooseTab(6);
    mHolder->RecallShowFinished();
    EXPECT_FALSE(mDialog->IsShowRecalling());
    EXPECT_TRUE(mDialog->IsReady());
    EXPECT_FALSE(mDialog->IsScreenTransitionDisabled());
    EXPECT_EQ(mDialog->GetSelectedChannel(), Aux());
    EXPECT_EQ(mDialog->GetCurrentTFTSwitchState(), tDialog::TFT_STATE_RADIO_SWITCH_SETUP);
    EXPECT_EQ(recalling.count(), 2);
    cProcessingFormBackend* const rebuilt = mDialog->property("processingFormBackend").value<cProcessingFormBackend*>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->AreDriversDestroyed());

    // Channel select lost during a recall: the held selection is refused at its end.
    mHolder->EnactRecallingShowSlot();
    mDialog->ChangeChannel(FXReturn());
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::CHANNEL_SELECT, false);
    mDialog->ChangeChannel(Input());
    const int blocked = mHolder->GetUserProfileManager()->GetNumberOfBlockedActions();
    mHolder->RecallShowFinished();
    EXPECT_EQ(mHolder->GetUserProfileManager()->GetNumberOfBlockedActions(), blocked + 1);
    EXPECT_EQ(mDialog->GetSelectedChannel(), nullptr);
    // A complete without a recall only makes the dialog ready.
    mHolder->RecallShowFinished();
    EXPECT_TRUE(mDialog->IsReady());
}

TEST_F(cDialogTest, ARecallWaitsForTheBuildersLinksOnlyABoundedTimeAndTracesTheOverrun)
{
    Build();
    QPointer<cProcessingFormBackend> processing = mDialog->GetProcessingFormBackend();
    // A builder that never idles: the recall goes on after the bound.
    gSystemBuilder->EnterBusy();
    const std::string traces = CaptureJVNetTraces([this] { mHolder->EnactRecallingShowSlot(); });
    gSystemBuilder->ExitBusy();
    EXPECT_NE(traces.find("System builder still busy after 5000 ms: the show recall goes on"), std::string::npos)
        << traces;
    EXPECT_TRUE(mDialog->IsShowRecalling());
    ASSERT_FALSE(processing.isNull());
    EXPECT_TRUE(processing->AreDriversDestroyed());
    mHolder->RecallShowFinished();
    EXPECT_TRUE(mDialog->IsReady());
}

// ---------------------------------------------------------------- holders

TEST_F(cDialogTest, BackEndsAreBuiltOnFirstReadOnlyAfterCreateBackends)
{
    // Before its enquiry the holder has no user profiles for the dialog to ask for, and makes its
    // other managers as they are first read.
    ASSERT_EQ(mHolder->GetUserProfileManager(), nullptr);
    const int resolved = LazyDebug::mResolved.load();
    EXPECT_EQ(mDialog->property("westFormBackend").value<cWestFormBackend*>(), nullptr);
    EXPECT_EQ(mDialog->GetProcessingFormBackend(), nullptr);
    EXPECT_EQ(LazyDebug::mResolved.load(), resolved);

    const int created = LazyDebug::mCreated.load();
    Build(false);
    // Building twice builds once.
    mDialog->UserProfileInquiryComplete();
    // With the holder's option-card manager, which the status back end's I/O ports follow, and its
    // utility switch manager, whose help switch the dialog hears.
    EXPECT_EQ(LazyDebug::mCreated.load(), created + 18);
    EXPECT_TRUE(mDialog->IsReady());
    // The FX menu handler and the status back end at once, the status one handed to the holder.
    EXPECT_EQ(LazyDebug::mResolved.load(), resolved + 4);
    EXPECT_EQ(mHolder->GetSystemStatusBackend(nTouchScreen::Left), mDialog->GetSystemStatusFormBackend());
    EXPECT_EQ(mHolder->GetSystemStatusBackend(nTouchScreen::Right), nullptr);

    QSignalSpy handlers(mDialog, &tDialog::menuHandlersChanged);
    cWestFormBackend* const west = mDialog->property("westFormBackend").value<cWestFormBackend*>();
    ASSERT_NE(west, nullptr);
    EXPECT_EQ(mDialog->property("westFormBackend").value<cWestFormBackend*>(), west);
    EXPECT_EQ(west->GetControlData().GetOwner(), mDialog);
    EXPECT_EQ(handlers.count(), 0);

    mDialog->ResolveBackends();
    // Every page but the RTA library pop-up, the east one set up: its blocks find no channels
    // before the login, and so build neither the channel manager nor the patching one it follows;
    // with the safe switch manager, which its strips follow to know when their overlays may show.
    EXPECT_EQ(LazyDebug::mResolved.load(), resolved + 18);
    EXPECT_EQ(mHolder->GetChannelManager(), nullptr);
    EXPECT_TRUE(mDialog->GetEastFormBackend()->IsSetUp());
    EXPECT_EQ(mDialog->GetRTALibraryPopupBackend()->type(), nLibrary::TYPE_RTA);
    EXPECT_EQ(LazyDebug::mResolved.load(), resolved + 19);

    // A written back end is held as it is, and never built by the holder.
    mDialog->setProperty("westFormBackend", QVariant::fromValue(west));
    EXPECT_EQ(handlers.count(), 0);
    cWestFormBackend other(mDialog->GetControlData(), nullptr);
    mDialog->setProperty("westFormBackend", QVariant::fromValue(&other));
    EXPECT_EQ(handlers.count(), 1);
    mDialog->setProperty("westFormBackend", QVariant::fromValue(&other));
    EXPECT_EQ(handlers.count(), 1);
    mDialog->Unload();
    EXPECT_EQ(mDialog->GetWestFormBackend(), nullptr);
    EXPECT_FALSE(other.AreDriversDestroyed());
    Settle();
}

TEST_F(cDialogTest, TheHoldersUnloadAllTearsDownTheStatusBackEndItHoldsAndPassesOverAMissingOne)
{
    Build();
    cSystemStatusFormBackend* const status = mDialog->GetSystemStatusFormBackend();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(mHolder->GetSystemStatusBackend(nTouchScreen::Left), status);
    // No right-hand screen here, as on the half-size console.
    ASSERT_EQ(mHolder->GetSystemStatusBackend(nTouchScreen::Right), nullptr);
    mHolder->InitialEnquiryComplete();
    mHolder->InitialUserLoginComplete(nullptr, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return mHolder->IsInitialEnquiryComplete(); }));
    mHolder->UnloadAll();
    EXPECT_TRUE(status->AreDriversDestroyed());
    EXPECT_EQ(mHolder->GetSystemStatusBackend(nTouchScreen::Left), nullptr);
    // The dialog still owns it, and deletes it as it goes.
    EXPECT_EQ(mDialog->GetSystemStatusFormBackend(), status);
    Settle();
}

TEST_F(cDialogTest, ReleasingAnEmptyHolderDoesNothingAndAReleasedOneBuildsAfresh)
{
    {
        // A first page reads what the holder then keeps for its own life (the pop-up's library
        // lists follow the holder's library client): only what a page builds is counted below.
        Lazy<cIOFormBackend> first = MakeLazy<cIOFormBackend, LazyQObjectWithNetObjects>(
            mDialog->GetControlData(), static_cast<QObject*>(nullptr));
        ASSERT_NE(first.Resolve(), nullptr);
        first.Release();
        Settle();
    }
    Lazy<cIOFormBackend> holder;
    const int resolved = LazyDebug::mResolved.load();
    holder.Release();
    EXPECT_EQ(holder.Resolve(), nullptr);
    holder = MakeLazy<cIOFormBackend, LazyQObjectWithNetObjects>(mDialog->GetControlData(),
                                                                  static_cast<QObject*>(nullptr));
    holder.Release();
    EXPECT_EQ(LazyDebug::mResolved.load(), resolved);
    QPointer<cIOFormBackend> first = holder.Resolve();
    // The page builds its own lazy members too (its name-and-colour pop-up's library lists): counted
    // here, gone with the page.
    const int built = LazyDebug::mResolved.load();
    EXPECT_GT(built, resolved);
    holder.Release();
    EXPECT_EQ(LazyDebug::mResolved.load(), built - 1);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->AreDriversDestroyed());
    Settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(LazyDebug::mResolved.load(), resolved);
    EXPECT_NE(holder.Resolve(), nullptr);
    holder.Release();
    Settle();
}

TEST_F(cDialogTest, StopAndDeletionLeaveNoNetObjectAndTheHolderForgetsTheStatusBackEnd)
{
    Build();
    cUIChannelSelectListener* const listener = mDialog->GetChannelSelectListener();
    ASSERT_NE(listener, nullptr);
    Settle();
    EXPECT_TRUE(listener->IsRegistered());
    EXPECT_STREQ(listener->GetName(), "UI Channel Select Listener 1");
    const UWORD handle = listener->GetHandle();
    ASSERT_NE(mHolder->GetSystemStatusBackend(nTouchScreen::Left), nullptr);

    mDialog->DestroyDrivers();
    EXPECT_EQ(mDialog->GetFXMenuHandler(), nullptr);
    delete mDialog;
    mDialog = nullptr;
    Settle();
    EXPECT_EQ(mHolder->GetSystemStatusBackend(nTouchScreen::Left), nullptr);
    EXPECT_EQ(mHolder->leftScreen(), nullptr);
    EXPECT_EQ(gRegistryRouter->GetObject(handle), nullptr);
    EXPECT_EQ(gRegistryRouter->GetHandle("UI Channel Select Listener 1"), kNoHandle);
}

// What the dialog makes of the other touch-screen parts: the rotary's name once the enquiry is
// complete, the hosted forms, the soft-rotary manager with the back ends, the unconnected page's
// back end; and none of their net objects left once it has stopped.
TEST_F(cDialogTest, TheEnquiryNamesTheRotaryAndMakesTheFormsTheManagerAndTheUnconnectedPage)
{
    auto* const external = static_cast<cExternalControllerManager*>(mDialog->GetExternalControllerManager());
    ASSERT_NE(external, nullptr);
    EXPECT_STREQ(external->GetExternalControlNetObjectName(), "");
    EXPECT_EQ(mDialog->legacyInsertAForm(), nullptr);
    // The window the hosted forms lie over.
    QWidget window;
    cLegacyWidgetManager::Instance()->SetParentWidget(&window);
    Build();
    EXPECT_STREQ(external->GetExternalControlNetObjectName(), "Control Surface Left TFT Rotary");
    // Both insert holders are made and registered; with no FX rack here they hold plain stand-ins, not
    // insert forms, so the dialog gives no insert form for either.
    QWidget* const holderA = cLegacyWidgetManager::Instance()->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::InsertAForm);
    QWidget* const holderB = cLegacyWidgetManager::Instance()->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::InsertBForm);
    EXPECT_NE(holderA, nullptr);
    EXPECT_NE(holderB, nullptr);
    EXPECT_NE(holderA, holderB);
    EXPECT_EQ(mDialog->legacyInsertAForm(), nullptr);
    EXPECT_EQ(mDialog->legacyInsertBForm(), nullptr);
    ASSERT_NE(mDialog->GetSoftRotaryManager(), nullptr);
    EXPECT_NE(gRegistryRouter->GetHandle("TFT Processing Soft Rotary Manager Name"), kNoHandle);

    mDialog->ShowConnectionFailedScreen(5);
    Settle();
    EXPECT_TRUE(mDialog->IsConnectionFailed());
    auto* const unconnected = qobject_cast<cUnconnectedRootFormBackend*>(mDialog->GetUnconnectedRootFormBackend());
    ASSERT_NE(unconnected, nullptr);

    mDialog->DestroyDrivers();
    delete mDialog;
    mDialog = nullptr;
    Settle();
    EXPECT_EQ(gRegistryRouter->GetHandle("TFT Processing Soft Rotary Manager Name"), kNoHandle);
    EXPECT_EQ(cLegacyWidgetManager::Instance()->GetNumberOfWidgets(), 0);
}

// A dialog made over a main widget has its help viewer there: the help switch shows and hides it,
// a recall hides it, and the connection screens' clearing deletes it. Without a main widget there
// is none, and the help calls do nothing.
TEST_F(cDialogTest, TheHelpViewerLiesOverTheMainWidgetAndFollowsTheHelpSwitch)
{
    EXPECT_EQ(mDialog->GetHelpViewer(), nullptr);
    EXPECT_TRUE(QMetaObject::invokeMethod(mDialog, "HardwareHelpSwitchPressed", Q_ARG(bool, true)));
    mDialog->HideHelp();

    QWidget window;
    window.resize(800, 480);
    cLegacyWidgetManager::Instance()->SetParentWidget(&window);
    auto* const right = new tDialog(nTouchScreen::Right, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
    QPointer<cHelpViewer> viewer(right->GetHelpViewer());
    ASSERT_FALSE(viewer.isNull());
    EXPECT_EQ(viewer->parentWidget(), &window);
    // A page above which the shown help lies, and below which the hidden help goes.
    QWidget page(&window);
    window.show();
    const auto onTop = [&] { return window.children().last() == viewer.data(); };
    EXPECT_FALSE(onTop());
    EXPECT_TRUE(QMetaObject::invokeMethod(right, "HardwareHelpSwitchPressed", Q_ARG(bool, true)));
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(QMetaObject::invokeMethod(right, "HardwareHelpSwitchPressed", Q_ARG(bool, false)));
    EXPECT_FALSE(onTop());
    EXPECT_TRUE(QMetaObject::invokeMethod(right, "HardwareHelpSwitchPressed", Q_ARG(bool, true)));
    right->RecallShowStarted();
    EXPECT_FALSE(onTop());
    EXPECT_TRUE(QMetaObject::invokeMethod(right, "HardwareHelpSwitchPressed", Q_ARG(bool, true)));
    EXPECT_FALSE(onTop()) << "not while a show is recalled";
    right->RecallShowComplete();

    right->ClearUI();
    Settle();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_EQ(right->GetHelpViewer(), nullptr);
    right->DestroyDrivers();
    delete right;
    Settle();
}

// The screen's help tags: a set in order of first appearance on the shown help's path, the
// override stack above it, and an element's pop that takes only its own push.
TEST_F(cDialogTest, HelpTagsMakeTheHelpPathAndOverridesPopTheirOwnPush)
{
    QWidget window;
    window.resize(800, 480);
    cLegacyWidgetManager::Instance()->SetParentWidget(&window);
    auto* const right = new tDialog(nTouchScreen::Right, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
    cHelpItemBackend* const help = right->GetHelpItemBackend();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(right->property("helpItemBackend").value<QObject*>(), static_cast<QObject*>(help));
    EXPECT_EQ(help->parent(), right);
    QPointer<cHelpViewer> viewer(right->GetHelpViewer());
    ASSERT_FALSE(viewer.isNull());
    // Shown help lies above the page; hidden help goes below it.
    QWidget page(&window);
    window.show();
    const auto onTop = [&] { return window.children().last() == viewer.data(); };

    // With the help switch off, tags are kept and the help stays hidden.
    cUtilitySwitchManager* const utility = mHolder->GetUtilitySwitchManager();
    ASSERT_NE(utility, nullptr);
    help->addHelpTag(QStringLiteral("Routing"));
    EXPECT_FALSE(onTop());
    utility->helpButtonPressed();
    ASSERT_TRUE(utility->showHelp());
    help->addHelpTag(QStringLiteral("Routing"));
    help->addHelpTag(QString());
    help->addHelpTag(QStringLiteral("IO-Inputs"));
    EXPECT_EQ(help->GetHelpTagList(), QStringList({"Routing", "IO-Inputs"}));
    EXPECT_TRUE(onTop());
    EXPECT_EQ(viewer->GetHelpPath(), QStringList({"RightScreen", "Routing", "IO-Inputs"}));
    help->removeHelpTag(QStringLiteral("Routing"));
    help->removeHelpTag(QStringLiteral("Unlisted"));
    EXPECT_EQ(viewer->GetHelpPath(), QStringList({"RightScreen", "IO-Inputs"}));
    EXPECT_TRUE(onTop());

    // Overrides: the newest alone is the path; the first element's pop leaves the second's tag on top.
    help->pushOverrideHelpTag(QStringLiteral("First"));
    help->pushOverrideHelpTag(QStringLiteral("Second"));
    help->pushOverrideHelpTag(QString());
    EXPECT_EQ(viewer->GetOverrideHelpTags(), QStringList({"First", "Second"}));
    EXPECT_EQ(viewer->GetHelpPath(), QStringList({"Second"}));
    help->popOverrideHelpTag(QStringLiteral("First"));
    EXPECT_EQ(viewer->GetOverrideHelpTags(), QStringList({"Second"}));
    help->popOverrideHelpTag(QStringLiteral("First"));
    EXPECT_EQ(viewer->GetOverrideHelpTags(), QStringList({"Second"})) << "a second pop of the same push takes nothing";
    // Without a tag the newest goes; an empty stack stays empty.
    help->popOverrideHelpTag();
    help->popOverrideHelpTag();
    EXPECT_TRUE(viewer->GetOverrideHelpTags().isEmpty());
    EXPECT_EQ(viewer->GetHelpPath(), QStringList({"RightScreen", "IO-Inputs"}));

    // Bubbles switched off on the dialog: a change shows nothing.
    right->HideHelp();
    right->setHelpActive(false);
    help->addHelpTag(QStringLiteral("Scenes"));
    EXPECT_FALSE(onTop());
    utility->helpButtonReleased();
    right->ClearUI();
    right->DestroyDrivers();
    delete right;
    Settle();
}

TEST_F(cDialogTest, ASelectionMadeOnTheScreenReachesTheSelectorsSubscribers)
{
    Build();
    cUIChannelSelectListener* const listener = mDialog->GetChannelSelectListener();
    cRecordingObject selector("Selector Witness", 1);
    selector.mPassToBase = false;
    Settle();
    ASSERT_TRUE(listener->AddObjectToInformList(kLocalConnection, selector.GetHandle(), 0x10DA, 0x1000, 0, 0, false));
    mDialog->RequestChannelChange(DCA());
    mDialog->RequestChannelChange(nullptr);
    mDialog->RequestChannelChange(Aux());
    Settle();
    ASSERT_EQ(selector.mReceived.size(), 3u);
    EXPECT_EQ(selector.mReceived[0].mMethod, 0x10DA);
    EXPECT_EQ(selector.mReceived[0].mData, QByteArray("\x0C\x03\x03", 3));
    EXPECT_EQ(selector.mReceived[1].mData, QByteArray("\x00\x00\x00", 3));
    // A mix goes with its mix number, the third byte, beside its strip type and number.
    const char aux[] = {char(Aux()->GetChannelStripType()), char(Aux()->GetIndex()), char(Aux()->GetChannelNumber())};
    EXPECT_EQ(selector.mReceived[2].mData, QByteArray(aux, 3));
}

// The selector's value that reached the listener just before the screen selected (the link's
// current value, or a selection from elsewhere) is older than the screen's selection: it must not
// take it away when its queued call runs. A value that comes after the selection still counts.
TEST_F(cDialogTest, ASelectorValueOlderThanTheScreensSelectionDoesNotUndoIt)
{
    Build();
    cUIChannelSelectListener* const listener = mDialog->GetChannelSelectListener();
    ASSERT_NE(listener, nullptr);
    cRecordingObject selector("Selector Witness", 1);
    selector.mPassToBase = false;
    Settle();
    ASSERT_TRUE(listener->AddObjectToInformList(kLocalConnection, selector.GetHandle(), 0x10DA, 0x1000, 0, 0, false));
    // Nothing selected, as the selector says when the link is made; delivered, its call still queued.
    selector.Send(kLocalConnection, listener->GetHandle(), 0x1000, QByteArray(2, '\0'));
    DeliverAll();
    mDialog->RequestChannelChange(Aux());
    Settle();
    EXPECT_EQ(mDialog->GetSelectedChannel(), Aux());
    ASSERT_EQ(selector.mReceived.size(), 1u);

    // A later value from the selector is taken (this holder knows no channels: none).
    selector.Send(kLocalConnection, listener->GetHandle(), 0x1000, QByteArray(2, '\0'));
    Settle();
    EXPECT_EQ(mDialog->GetSelectedChannel(), nullptr);
}
// The screen's notification area hears the holder's proxy once the interface is made: the refused
// tab's reason reaches it; its icons open the SIP set-up, the virtual sound-check matrix and the
// home screen.
TEST_F(cDialogTest, TheNotificationAreaHearsTheProxyAndItsIconsOpenTheirPages)
{
    cNotificationAreaBackend* const area = mDialog->GetNotificationAreaBackend();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(mDialog->property("notificationAreaBackend").value<QObject*>(), static_cast<QObject*>(area));
    EXPECT_EQ(area->GetProxy(), nullptr);
    Build();
    EXPECT_EQ(area->GetProxy(), mHolder->GetNotificationProxy());
    // Its mirror of the sound-check mode, gone with the dialog's drivers.
    EXPECT_NE(gRegistryRouter->GetHandle("Left Notification Area Sound Check Mode"), kNoHandle);
    EXPECT_EQ(area->GetSoundCheckMode(), 0);
    ChooseTab(0);
    EXPECT_EQ(area->GetTimedNotes(), QStringList({"No Selected Channel"}));

    const struct
    {
        std::function<void()> mTouch;
        int mTab;
    } icons[] = {
        {[area] { area->openSIPSetup(); }, 6},
        {[area] { area->openVirtualSoundCheck(); }, 3},
        {[area] { area->openNotifications(); }, 7},
    };
    for (const auto& icon : icons)
    {
        ChooseTab(9);
        icon.mTouch();
        Settle();
        EXPECT_EQ(Tab(), icon.mTab);
    }
    mDialog->DestroyDrivers();
    delete mDialog;
    mDialog = nullptr;
    Settle();
    EXPECT_EQ(gRegistryRouter->GetHandle("Left Notification Area Sound Check Mode"), kNoHandle);
}

// The utility switch manager's help switch reaches the dialog: the viewer shows over the page while
// it is on; a screen with no help to show lets the switch go at once, and the viewer's own end (its
// note touched) turns it off. The screen page's area places the viewer; an empty one is traced.
TEST_F(cDialogTest, TheHelpSwitchShowsTheViewerAndTheViewersEndTurnsItOff)
{
    cUtilitySwitchManager* const utility = mHolder->GetUtilitySwitchManager();
    ASSERT_NE(utility, nullptr);
    Build();
    utility->helpButtonPressed();
    EXPECT_FALSE(utility->showHelp()) << "no main widget, no viewer: the switch goes off";
    mDialog->DestroyDrivers();
    delete mDialog;
    mDialog = nullptr;
    Settle();

    QWidget window;
    window.resize(1600, 900);
    cLegacyWidgetManager::Instance()->SetParentWidget(&window);
    QWidget page(&window);
    window.show();
    auto* const right = new tDialog(nTouchScreen::Right, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
    right->InitialEnquiryComplete();
    right->UserProfileInquiryComplete();
    Settle();
    QPointer<cHelpViewer> viewer(right->GetHelpViewer());
    ASSERT_FALSE(viewer.isNull());
    right->setHelpArea(800, 0, 800, 900);
    EXPECT_EQ(viewer->geometry(), QRect(800, 0, 800, 900));
    const std::string traces = CaptureJVNetTraces([&] { right->setHelpArea(10, 10, 0, 50); });
    EXPECT_NE(traces.find("Help area 0x50 at (10, 10) ignored"), std::string::npos) << traces;
    EXPECT_EQ(viewer->geometry(), QRect(800, 0, 800, 900));

    const auto onTop = [&] { return window.children().last() == viewer.data(); };
    utility->helpButtonPressed();
    EXPECT_TRUE(utility->showHelp());
    EXPECT_TRUE(onTop());
    // A tab changed while help is on shows the new page's help; the switch stays on.
    right->GetMainTabModel()->setCurrentTabId(4);
    Settle();
    EXPECT_TRUE(utility->showHelp());
    EXPECT_TRUE(onTop());
    utility->helpButtonReleased();
    EXPECT_FALSE(onTop());

    // The viewer's note, with nothing to show, ends help when touched.
    utility->helpButtonPressed();
    ASSERT_TRUE(viewer->GetEmptyState()->isVisible());
    emit viewer->AllHelpTurnedOff();
    EXPECT_FALSE(utility->showHelp());
    EXPECT_FALSE(onTop());

    right->DestroyDrivers();
    delete right;
    Settle();
}
} // namespace

// The font library keeps its caches, the offscreen platform its screen, for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}
