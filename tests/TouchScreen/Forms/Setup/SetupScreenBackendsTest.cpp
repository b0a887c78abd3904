// The Setup and Utility screens' back ends and the tab back ends under them, beside the in-process
// engine and the UI manager holder: their tabs, which back ends exist after each step (nothing is
// built before it is asked for), the screen states each screen takes and the traces of those it
// does not, and DestroyDrivers reaching only what exists, more than once.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "QtGUIComponents/qml/SelMixToPAFLBackend.h"
#include "TouchScreen/Forms/Setup/Control/BrightnessSetupBackend.h"
#include "TouchScreen/Forms/Setup/Audio/MeteringBallisticsForm.h"
#include "TouchScreen/Forms/Setup/Config/NameAndColourForm.h"
#include "TouchScreen/Forms/Setup/Config/UserProfilesBackend.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/Setup/Memory/LibraryManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"
#include "tests/Support/EventLoopWait.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "TouchScreen/Forms/Setup/UtilityFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace
{
// One expected tab. The id is kept apart from the position, since the two differ in some of the
// models.
struct sTab
{
    const char* mName;
    int mId;
    bool mEnabled;
};

// Checks tabs by position, so their order counts as well as their content. It also expects the
// first tab to be current, so it has to run before a test selects another one. A failed ASSERT
// leaves only this function and the calling test goes on, which is why each message names the
// model.
void ExpectTabs(const cTabModel* model, const std::vector<sTab>& tabs, const char* what)
{
    ASSERT_NE(model, nullptr) << what;
    ASSERT_EQ(model->tabs()->count(), int(tabs.size())) << what;
    for (int index = 0; index < int(tabs.size()); ++index)
    {
        const cTabInfo* const tab = model->tabs()->at(index);
        EXPECT_EQ(tab->name().toStdString(), tabs[index].mName) << what;
        EXPECT_EQ(tab->tabId(), tabs[index].mId) << what;
        EXPECT_EQ(tab->enabled(), tabs[index].mEnabled) << what;
        EXPECT_TRUE(tab->visible()) << what;
    }
    ASSERT_NE(model->currentTab(), nullptr) << what;
    EXPECT_EQ(model->currentIndex(), 0) << what;
}

// A missing model and a model without a current tab both give -1, which none of the expected tab
// ids uses. Rows that expect no current tab can therefore compare against -1 directly.
int CurrentTabId(const cTabModel* model)
{
    return model != nullptr && model->currentTab() != nullptr ? model->currentTab()->tabId() : -1;
}

class cSetupScreenBackendsTest : public cHolderChannelsFixture
{
protected:
    // The order matters: the utility back end was built on the event log, so it goes before the
    // log is released, and both screens go before the control data they were constructed with. The
    // null checks are needed because a test usually makes just one screen, and one test resets the
    // setup back end itself.
    void TearDown() override
    {
        if (mUtility != nullptr)
        {
            mUtility->DestroyDrivers();
            mUtility.reset();
        }
        mEventLog.Release();
        if (mSetup != nullptr)
        {
            mSetup->DestroyDrivers();
            mSetup.reset();
        }
        Settle();
        mScreen.DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }
    // Replaces the setup back end and returns a pointer the fixture still owns, valid until the
    // next call or the teardown. The old one has its drivers destroyed first, as it is deleted
    // only after the new one has been constructed.
    cSetupFormBackend* FreshSetup()
    {
        if (mSetup != nullptr)
        {
            mSetup->DestroyDrivers();
        }
        mSetup = std::make_unique<cSetupFormBackend>(mScreen, nullptr);
        return mSetup.get();
    }
    // Rebuilds the utility back end together with its event log, so that nothing built for one row
    // of a test is left for the next. The old back end is reset before the log it was given is
    // released. The returned pointer belongs to the fixture and ends with the next call.
    cUtilityFormBackend* FreshUtility()
    {
        mUtility.reset();
        mEventLog.Release();
        // This only sets up the lazy value. The event log itself is made when something resolves
        // it, which the utility back end's constructor is expected to do.
        mEventLog = MakeLazy<cEventLogFormBackend, LazyQObjectWithNetObjects>(false, mScreen, static_cast<QObject*>(nullptr));
        // The status back end is given as a null pointer, so these tests run the utility screen
        // without one.
        mStatus = static_cast<cSystemStatusFormBackend*>(nullptr);
        mUtility = std::make_unique<cUtilityFormBackend>(mScreen, mEventLog, mStatus, nullptr);
        return mUtility.get();
    }

    // Both screens are constructed with this, so it is declared first: members are destroyed in
    // reverse order, which makes it the last of them to go.
    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cSetupFormBackend> mSetup;
    Lazy<cEventLogFormBackend> mEventLog;
    Lazy<cSystemStatusFormBackend> mStatus;
    // Declared after the two lazy values it is constructed with, so that it is destroyed before
    // them.
    std::unique_ptr<cUtilityFormBackend> mUtility;
};

TEST_F(cSetupScreenBackendsTest, TheSetupScreenHasItsSevenTabsAndBuildsEachTabBackEndOnceOnFirstRead)
{
    cSetupFormBackend* const setup = FreshSetup();
    EXPECT_EQ(setup->objectName(), QStringLiteral("UtilitySetupForm"));
    ExpectTabs(setup->GetTabModel(),
               {{"Control", 0, true}, {"Audio", 1, true}, {"Config", 2, true}, {"Talkback", 3, true},
                {"Mute Groups", 4, true}, {"SigGen", 5, true}, {"Controllers", 6, true}},
               "setup");
    EXPECT_TRUE(setup->GetBuiltTabs().isEmpty());
    // Nothing exists, so nothing is reached, and nothing is built by asking.
    setup->DestroyDrivers();
    setup->DestroyDrivers();
    EXPECT_TRUE(setup->GetBuiltTabs().isEmpty());

    // Each holder property as QML reads it, twice: one object, a child of the setup back end.
    const char* const properties[] = {"controlFormBackend",    "audioFormBackend", "configFormBackend",
                                      "talkbackFormBackend",   "muteGroupsFormBackend", "sigGenFormBackend",
                                      "controllersFormBackend"};
    // The names stand in tab order, and each pass may add exactly one back end: after
    // "configFormBackend", the third, the count must be 3. A second read that built again, or a
    // property that built a neighbour too, would break the count.
    for (int tab = 0; tab < 7; ++tab)
    {
        // A property name the class does not have gives an invalid QVariant and so a null pointer,
        // which means the assertion below also catches a renamed property.
        QObject* const first = setup->property(properties[tab]).value<QObject*>();
        ASSERT_NE(first, nullptr) << properties[tab];
        EXPECT_EQ(setup->property(properties[tab]).value<QObject*>(), first) << properties[tab];
        EXPECT_EQ(first->parent(), setup) << properties[tab];
        EXPECT_EQ(setup->GetBuiltTabs().size(), tab + 1) << properties[tab];
    }
    // The tabs' pages are not built with their tabs.
    EXPECT_FALSE(setup->GetAudioFormBackend()->IsMeteringBallisticsBuilt());
    EXPECT_FALSE(setup->GetConfigFormBackend()->IsNameAndColourBuilt());
    setup->DestroyDrivers();
    setup->DestroyDrivers();
}

TEST_F(cSetupScreenBackendsTest, TheTabBackEndsHaveTheirInnerTabs)
{
    cSetupFormBackend* const setup = FreshSetup();
    // Each getter builds its tab back end on the way, so its inner tab model is seen here in its
    // first state.
    ExpectTabs(setup->GetControlFormBackend()->GetTabModel(),
               {{"Strip Assign", 0, true}, {"SoftKeys", 1, true}, {"Surface Prefs", 2, true}, {"Dimmer", 3, true},
                {"DCA Spills", 4, true}, {"Custom Rotary", 5, true}},
               "control");
    ExpectTabs(setup->GetAudioFormBackend()->GetTabModel(),
               {{"PAFL", 0, true}, {"SIP", 1, true}, {"I/O Port", 2, true}, {"Audio Sync", 3, true},
                {"Metering", 4, true}, {"Source Selector", 5, true}, {"AMM", 6, true}},
               "audio");
    // Ids are not positions here: 5 is left out, so "RF Devices" is the sixth tab, at index 5, but
    // has id 6. Code that selects a tab must use the id.
    ExpectTabs(setup->GetConfigFormBackend()->GetTabModel(),
               {{"Mixer Config", 0, true}, {"Input Stereos", 1, true}, {"Name & Colour", 2, true},
                {"Network", 3, true}, {"User Profiles", 4, true}, {"RF Devices", 6, true}},
               "config");
    ExpectTabs(setup->GetMuteGroupsFormBackend()->GetTabModel(),
               {{"1", 0, true}, {"2", 1, true}, {"3", 2, true}, {"4", 3, true}, {"5", 4, true}, {"6", 5, true},
                {"7", 6, true}, {"8", 7, true}},
               "mute groups");
    cControllersFormBackend* const controllers = setup->GetControllersFormBackend();
    ExpectTabs(controllers->GetTabModel(),
               {{"Device Manager", 0, true}, {"Quick Setup", 1, true}, {"Advanced", 2, true}, {"Simulator", 3, true}},
               "controllers");
    // The types are shown in a different order from their ids: the first tab, current at the
    // start, has id 2. The selections further down go by id, so 3 is GPIO, 0 is CY 6 and 1 is CY
    // 8.
    ExpectTabs(controllers->GetIPTypeTabModel(), {{"CY 1", 2, true}, {"CY 6", 0, true}, {"CY 8", 1, true}, {"GPIO", 3, true}},
               "controller types");
    EXPECT_EQ(setup->GetControlFormBackend()->objectName(), QStringLiteral("ControlFormBackend"));
    EXPECT_EQ(setup->GetConfigFormBackend()->objectName(), QStringLiteral("ConfigFormBackend"));
    EXPECT_EQ(controllers->objectName(), QStringLiteral("ControllersSetupForm"));

    // GPIO has no quick setup: disabled once, enabled again by CY 6, and CY 6 to CY 8 says nothing.
    cTabInfo* const quickSetup = controllers->GetTabModel()->tabs()->at(1);
    // The spy counts changes, not selections. Going from CY 1 to GPIO disables the tab and counts
    // one, CY 6 enables it and counts two, and CY 8 finds it enabled already, so three selections
    // give 2.
    QSignalSpy enabled(quickSetup, &cTabInfo::enabledChanged);
    controllers->GetIPTypeTabModel()->setCurrentTabId(3);
    EXPECT_FALSE(quickSetup->enabled());
    controllers->GetIPTypeTabModel()->setCurrentTabId(0);
    controllers->GetIPTypeTabModel()->setCurrentTabId(1);
    EXPECT_TRUE(quickSetup->enabled());
    EXPECT_EQ(enabled.count(), 2);
}

TEST_F(cSetupScreenBackendsTest, EachScreenStateSelectsItsSetupAndInnerTabAndBuildsOnlyThatTab)
{
    struct sRow
    {
        cScreen::eScreenState mState;
        int mSetupTab;   // -1: not this screen's
        int mInnerTab;
    };
    // States with -1 must be refused. The last row is cast from a plain number, to cover a value
    // given without an enumerator's name.
    const sRow rows[] = {
        {cScreen::USB_AUDIO_SCREEN_STATE, -1, -1},
        {cScreen::TFT_BRIGHTNESS_SCREEN_STATE, cSetupFormBackend::CONTROL, cControlFormBackend::DIMMER},
        {cScreen::EVENT_LOG_STATE, -1, -1},
        {cScreen::EVENT_LOG_STAGEBOX_ERROR_STATE, -1, -1},
        {cScreen::EVENT_LOG_SURFACE_ERROR_STATE, -1, -1},
        {cScreen::EVENT_LOG_TOUCHSCREEN_ERROR_STATE, -1, -1},
        {cScreen::HOME_SCREEN_STATE, -1, -1},
        {cScreen::USB_OUTPUT_STATE, -1, -1},
        {cScreen::USB_INPUT_STATE, -1, -1},
        {cScreen::SURFACE_STRIP_ASSIGNS_STATE, cSetupFormBackend::CONTROL, cControlFormBackend::STRIP_ASSIGN},
        {cScreen::SCENES_CUE_LIST_EDITOR_STATE, -1, -1},
        {cScreen::SCENES_UPDATE_STATE, -1, -1},
        {cScreen::PENDRIX_AUDIO_SYNC_STATE, cSetupFormBackend::AUDIO, cAudioFormBackend::AUDIO_SYNC},
        {cScreen::SURFACE_SOFT_KEY_STATE, cSetupFormBackend::CONTROL, cControlFormBackend::SOFTKEYS},
        {cScreen::VIRTUAL_SOUNDCHECK_IO_STATE, -1, -1},
        {cScreen::SCENES_FORM_STATE, -1, -1},
        {cScreen::PENDRIX_CONFIG_EXTERNAL_DEVICES_STATE, cSetupFormBackend::CONFIG, cConfigFormBackend::EXTERNAL_DEVICES},
        {cScreen::SIP_SETUP_STATE, cSetupFormBackend::AUDIO, cAudioFormBackend::SIP},
        {cScreen::NUMBER_OF_SCREEN_STATE, -1, -1},
        {cScreen::eScreenState(25), -1, -1},
    };
    for (const sRow& row : rows)
    {
        // A new back end for each row keeps the list of built tabs from growing across rows, so
        // that an exact comparison is possible.
        cSetupFormBackend* const setup = FreshSetup();
        // Away from the first tab, so that a change shows.
        setup->GetTabModel()->setCurrentTabId(cSetupFormBackend::CONTROLLERS);
        // The call runs inside the capture so that its traces can be searched: a refused state
        // must leave one, and an accepted state must not.
        const std::string traces = CaptureJVNetTraces([&] { setup->SetScreenState(row.mState); });
        if (row.mSetupTab < 0)
        {
            EXPECT_EQ(CurrentTabId(setup->GetTabModel()), int(cSetupFormBackend::CONTROLLERS)) << int(row.mState);
            EXPECT_TRUE(setup->GetBuiltTabs().isEmpty()) << int(row.mState);
            // valueToKey returns null for a value without an enumerator, and a null pointer must
            // not be added to a std::string, hence the fallback text. For HOME_SCREEN_STATE the
            // expected text is "Unhandled Screen State HOME_SCREEN_STATE".
            const char* const name = QMetaEnum::fromType<cScreen::eScreenState>().valueToKey(int(row.mState));
            const std::string expected =
                std::string("Unhandled Screen State ") + (name != nullptr ? name : "(unknown)");
            EXPECT_NE(traces.find(expected), std::string::npos) << traces;
            continue;
        }
        EXPECT_EQ(traces.find("Unhandled"), std::string::npos) << traces;
        EXPECT_EQ(CurrentTabId(setup->GetTabModel()), row.mSetupTab) << int(row.mState);
        // This has to come before the inner model is fetched, because the getters below build a
        // tab back end that does not exist yet and would hide a state that had built none.
        EXPECT_EQ(setup->GetBuiltTabs(), QList<int>({row.mSetupTab})) << int(row.mState);
        // The last branch takes Config for whatever is neither Control nor Audio, which fits the
        // rows above. A row for another setup tab would need a branch of its own.
        const cTabModel* const inner = row.mSetupTab == cSetupFormBackend::CONTROL ? setup->GetControlFormBackend()->GetTabModel()
                                       : row.mSetupTab == cSetupFormBackend::AUDIO ? setup->GetAudioFormBackend()->GetTabModel()
                                                                                   : setup->GetConfigFormBackend()->GetTabModel();
        EXPECT_EQ(CurrentTabId(inner), row.mInnerTab) << int(row.mState);
    }
}

TEST_F(cSetupScreenBackendsTest, TheControlTabsPagesHaveTheirPropertyNames)
{
    cControlFormBackend* const control = FreshSetup()->GetControlFormBackend();
    for (const char* name : {"softKeySetupBackend", "surfacePreferencesFormBackend", "brightnessSetupBackend",
                             "dcaSpillsSetupBackend", "softRotarySetupBackend"})
    {
        // indexOfProperty gives -1 for an unknown name. Only the meta-object is consulted, so the
        // check does not call the pages' getters.
        EXPECT_GE(control->metaObject()->indexOfProperty(name), 0) << name;
    }
}

TEST_F(cSetupScreenBackendsTest, TabBackEndsTraceStatesNotTheirsAndKeepTheirTab)
{
    cSetupFormBackend* const setup = FreshSetup();
    cControlFormBackend* const control = setup->GetControlFormBackend();
    cAudioFormBackend* const audio = setup->GetAudioFormBackend();
    cConfigFormBackend* const config = setup->GetConfigFormBackend();
    // Each inner model is moved off its first tab, so a back end that fell back to the first tab
    // on a foreign state would be noticed.
    control->GetTabModel()->setCurrentTabId(cControlFormBackend::DCA_SPILLS);
    audio->GetTabModel()->setCurrentTabId(cAudioFormBackend::METERING);
    config->GetTabModel()->setCurrentTabId(cConfigFormBackend::USER_PROFILES);
    // Each tab back end takes only its own states.
    const std::string traces = CaptureJVNetTraces([&] {
        // The back ends are called directly, not through the setup screen. The soft key state
        // belongs to Control and goes to Audio, the SIP state belongs to Audio and goes to Config,
        // and the home state belongs to none of them. Three different states let the three traces
        // be told apart in one capture.
        control->SetScreenState(cScreen::HOME_SCREEN_STATE);
        audio->SetScreenState(cScreen::SURFACE_SOFT_KEY_STATE);
        config->SetScreenState(cScreen::SIP_SETUP_STATE);
    });
    EXPECT_NE(traces.find("Unhandled Screen State HOME_SCREEN_STATE"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Unhandled Screen State SURFACE_SOFT_KEY_STATE"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Unhandled Screen State SIP_SETUP_STATE"), std::string::npos) << traces;
    EXPECT_EQ(CurrentTabId(control->GetTabModel()), int(cControlFormBackend::DCA_SPILLS));
    EXPECT_EQ(CurrentTabId(audio->GetTabModel()), int(cAudioFormBackend::METERING));
    EXPECT_EQ(CurrentTabId(config->GetTabModel()), int(cConfigFormBackend::USER_PROFILES));
}

TEST_F(cSetupScreenBackendsTest, TheBacklightControlOpensTheDimmerWithoutMovingTheSetupTab)
{
    cSetupFormBackend* const setup = FreshSetup();
    // Selecting a tab does not build its back end: Config is current from here on, yet it is
    // absent from the built tabs checked below.
    setup->GetTabModel()->setCurrentTabId(cSetupFormBackend::CONFIG);
    setup->ConnectTouchScreenBacklightBrightnessControl();
    EXPECT_EQ(CurrentTabId(setup->GetTabModel()), int(cSetupFormBackend::CONFIG));
    // Read before GetControlFormBackend() is called, since that getter would build the Control tab
    // itself and the check would prove nothing.
    EXPECT_EQ(setup->GetBuiltTabs(), QList<int>({cSetupFormBackend::CONTROL}));
    cControlFormBackend* const control = setup->GetControlFormBackend();
    EXPECT_EQ(CurrentTabId(control->GetTabModel()), int(cControlFormBackend::DIMMER));
    // The spy needs the brightness back end, which is reached through the Control tab, so it can
    // be attached only after the first call has built that tab. The second call is there to be
    // counted, and must emit the signal exactly once.
    QSignalSpy connects(control->GetBrightnessSetupBackend(),
                        &cBrightnessSetupBackend::connectTouchScreenBacklightBrightnessControl);
    setup->ConnectTouchScreenBacklightBrightnessControl();
    EXPECT_EQ(connects.count(), 1);
}

TEST_F(cSetupScreenBackendsTest, DestroyDriversReachesOnlyBuiltPagesAndMayRunTwice)
{
    cSetupFormBackend* const setup = FreshSetup();
    // The Config tab with its name-and-colour page, the Audio tab with its metering page.
    cNameAndColourForm* const names = setup->GetConfigFormBackend()->GetNameAndColourFormBackend();
    ASSERT_NE(names, nullptr);
    // The setup back end offers some inner pages as properties of its own. They must be the same
    // objects that the tab back ends own, not second copies.
    EXPECT_EQ(setup->property("nameAndColourFormBackend").value<QObject*>(), names);
    EXPECT_EQ(names->parent(), setup->GetConfigFormBackend());
    EXPECT_EQ(setup->property("userProfilesBackend").value<QObject*>(),
              setup->GetConfigFormBackend()->GetUserProfilesBackend());
    EXPECT_EQ(setup->GetBuiltTabs(), QList<int>({cSetupFormBackend::CONFIG}));
    // Reading the property is enough to build both the Audio tab and its metering page.
    QObject* const metering = setup->property("meteringBallisticsFormBackend").value<QObject*>();
    ASSERT_NE(metering, nullptr);
    EXPECT_EQ(metering->parent(), setup->GetAudioFormBackend());
    EXPECT_TRUE(setup->GetAudioFormBackend()->IsMeteringBallisticsBuilt());
    // The list is in tab order, not in the order of building: Config was built first here but
    // comes after Audio.
    EXPECT_EQ(setup->GetBuiltTabs(), QList<int>({cSetupFormBackend::AUDIO, cSetupFormBackend::CONFIG}));
    // An assertion, so that the drivers are not destroyed by the lines below unless the builder
    // has settled.
    ASSERT_TRUE(BuilderSettled());

    // Destroying the drivers does not delete the back ends. The metering page is a child of the
    // Audio back end, so its pointer can still be used until mSetup is reset.
    setup->DestroyDrivers();
    setup->DestroyDrivers();
    {
        // The registration is read with the poll lock held. The inner block ends the lock before
        // the back end is reset and the fixture settles.
        cSyscallMessagesPollLocker pollLock;
        EXPECT_FALSE(static_cast<cMeteringBallisticsForm*>(metering)->IsRegistered());
    }
    // Nothing more was built by the teardown.
    EXPECT_EQ(setup->GetBuiltTabs(), QList<int>({cSetupFormBackend::AUDIO, cSetupFormBackend::CONFIG}));
    // Deletes the back end within the test, after its drivers were destroyed twice. TearDown then
    // finds a null pointer and skips it.
    mSetup.reset();
    Settle();
}

TEST_F(cSetupScreenBackendsTest, TheUtilityScreenHasItsTabsAndBuildsOnlyTheEventLogAtFirst)
{
    cUtilityFormBackend* const utility = FreshUtility();
    // Asked before Resolve() is called, as that call would resolve the value itself and hide
    // whether the constructor had done so.
    EXPECT_TRUE(mEventLog.IsResolved());
    EXPECT_EQ(utility->GetEventLogFormBackend(), mEventLog.Resolve());
    EXPECT_EQ(utility->objectName(), QStringLiteral("UtilitySetupForm"));
    ExpectTabs(utility->GetTabModel(), {{"Status", 0, true}, {"Memory", 1, true}, {"Utilities", 2, true}, {"MIDI", 3, true}},
               "utility");
    EXPECT_FALSE(utility->IsMemoryBuilt());
    EXPECT_FALSE(utility->IsUtilitiesBuilt());
    // A finished show recall and a repeated teardown both arrive while Memory and Utilities do not
    // exist. They must pass over them without building them, which the two checks after them
    // confirm.
    utility->RecallShowComplete();
    utility->DestroyDrivers();
    utility->DestroyDrivers();
    EXPECT_FALSE(utility->IsMemoryBuilt());
    EXPECT_FALSE(utility->IsUtilitiesBuilt());

    cUtilitiesFormBackend* const utilities = utility->GetUtilitiesFormBackend();
    ASSERT_NE(utilities, nullptr);
    EXPECT_EQ(utility->property("utilitiesFormBackend").value<QObject*>(), utilities);
    // The Utilities tab shows the event log the utility screen was given and does not make one of
    // its own.
    EXPECT_EQ(utilities->GetEventLogFormBackend(), mEventLog.Resolve());
    // "Date/Time" and "Calibration" are disabled but still visible, since ExpectTabs requires
    // every tab to be visible.
    ExpectTabs(utilities->GetTabModel(),
               {{"History", 0, true}, {"Date/Time", 1, false}, {"Calibration", 2, false}, {"Firmware", 3, true}},
               "utilities");
    ExpectTabs(utility->GetMemoryFormBackend()->GetTabModel(), {{"Show Manager", 0, true}, {"Library Manager", 1, true}},
               "memory");
}

TEST_F(cSetupScreenBackendsTest, TheMemoryTabBuildsItsShowAndLibraryPagesOnceOnTheHoldersClients)
{
    cMemoryFormBackend* const memory = FreshUtility()->GetMemoryFormBackend();
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(memory->IsShowManagerBuilt());
    EXPECT_FALSE(memory->IsLibraryManagerBuilt());
    // Read as the tab's page reads it, with the types QML registration gives the program.
    qRegisterMetaType<cShowManagerFormBackend*>();
    qRegisterMetaType<cLibraryManagerFormBackend*>();
    // The cast checks the object's real class, so a property that returned another kind of back
    // end would give null and fail the assertion below.
    auto* const shows = qobject_cast<cShowManagerFormBackend*>(memory->property("showManagerFormBackend").value<QObject*>());
    auto* const libraries =
        qobject_cast<cLibraryManagerFormBackend*>(memory->property("libraryManagerFormBackend").value<QObject*>());
    ASSERT_NE(shows, nullptr);
    ASSERT_NE(libraries, nullptr);
    // The getters come after the property reads and must return the same objects, so neither way
    // of asking builds a second page.
    EXPECT_EQ(memory->GetShowManagerFormBackend(), shows);
    EXPECT_EQ(memory->GetLibraryManagerFormBackend(), libraries);
    EXPECT_EQ(shows->parent(), memory);
    EXPECT_EQ(libraries->parent(), memory);
    // Each follows the holder's own client.
    QSignalSpy showLists(shows, &cShowManagerFormBackend::adjustSBCSelectedShowIndex);
    emit cUIManagerHolder::Instance()->GetShowManagerClient()->ShowsChanged(SHOW_LOCATION_USER);
    // Waiting on the event loop allows for a reaction that is delivered later and not within the
    // emit. The condition is a count of exactly 1, so two reactions arriving together would not
    // satisfy it.
    EXPECT_TRUE(WaitUntil([&] { return showLists.count() == 1; }));
    QSignalSpy libraryLists(libraries, &cLibraryManagerFormBackend::adjustSBCSelectedLibraryIndex);
    emit cUIManagerHolder::Instance()->libraryManager()->LibraryChangedSignal(nLibrary::LOCAL_LIBRARIES);
    EXPECT_TRUE(WaitUntil([&] { return libraryLists.count() == 1; }));
}

// Runs each state against a new utility screen and checks the tab, the trace and what was built.
// Unlike the setup screen, this one may also end with no tab selected at all.
TEST_F(cSetupScreenBackendsTest, EachScreenStateSelectsItsUtilityTab)
{
    struct sRow
    {
        cScreen::eScreenState mState;
        int mTab;           // -2: traced, unchanged; -1: no current tab
        bool mUtilitiesBuilt;
    };
    std::vector<sRow> rows = {
        {cScreen::USB_AUDIO_SCREEN_STATE, -1, false},
        {cScreen::TFT_BRIGHTNESS_SCREEN_STATE, -2, false},
        {cScreen::EVENT_LOG_STATE, cUtilityFormBackend::UTILITIES, true},
        {cScreen::EVENT_LOG_STAGEBOX_ERROR_STATE, cUtilityFormBackend::UTILITIES, true},
        {cScreen::EVENT_LOG_SURFACE_ERROR_STATE, cUtilityFormBackend::UTILITIES, true},
        {cScreen::EVENT_LOG_TOUCHSCREEN_ERROR_STATE, cUtilityFormBackend::UTILITIES, true},
        {cScreen::HOME_SCREEN_STATE, cUtilityFormBackend::STATUS, false},
    };
    // Covers the rest of the enum up to and including its end marker, so a state added in this
    // range is expected to be refused until it gets a row of its own. The rows above must stay
    // outside the range, or one state would have two conflicting expectations.
    for (int state = cScreen::USB_OUTPUT_STATE; state <= cScreen::NUMBER_OF_SCREEN_STATE; ++state)
    {
        rows.push_back({cScreen::eScreenState(state), -2, false});
    }
    for (const sRow& row : rows)
    {
        cUtilityFormBackend* const utility = FreshUtility();
        // MIDI is not the target of any row, so staying on it and moving away from it can be told
        // apart.
        utility->GetTabModel()->setCurrentTabId(cUtilityFormBackend::MIDI);
        const std::string traces = CaptureJVNetTraces([&] { utility->SetScreenState(row.mState); });
        // Checked before GetUtilitiesFormBackend() is called below, because that getter would
        // build the tab.
        EXPECT_EQ(utility->IsUtilitiesBuilt(), row.mUtilitiesBuilt) << int(row.mState);
        EXPECT_FALSE(utility->IsMemoryBuilt()) << int(row.mState);
        if (row.mTab == -2)
        {
            // This screen traces the state's number, where the setup screen traces its name.
            EXPECT_NE(traces.find("Unknown screen state " + std::to_string(int(row.mState))), std::string::npos)
                << traces;
            EXPECT_EQ(CurrentTabId(utility->GetTabModel()), int(cUtilityFormBackend::MIDI)) << int(row.mState);
            continue;
        }
        EXPECT_EQ(traces.find("Unknown"), std::string::npos) << traces;
        // For USB_AUDIO_SCREEN_STATE the expected value is -1: the state is accepted without a
        // trace, but it leaves the model without a current tab.
        EXPECT_EQ(CurrentTabId(utility->GetTabModel()), row.mTab) << int(row.mState);
        if (row.mUtilitiesBuilt)
        {
            cUtilitiesFormBackend* const utilities = utility->GetUtilitiesFormBackend();
            EXPECT_EQ(utilities->GetTabModel()->currentIndex(), 0) << int(row.mState);
            // From another page of the tab, the same state comes back to "History".
            utilities->GetTabModel()->setCurrentTabId(cUtilitiesFormBackend::FIRMWARE);
            utility->SetScreenState(row.mState);
            EXPECT_EQ(CurrentTabId(utilities->GetTabModel()), int(cUtilitiesFormBackend::EVENT_LOGS));
        }
    }
}
} // namespace
