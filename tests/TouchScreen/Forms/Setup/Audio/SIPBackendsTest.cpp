// The solo-in-place settings and the SIP page's back end beside the in-process engine, made as the
// program makes them (the holder's sipSettings, the Setup screen's Audio tab): both drivers move the
// engine's "DCA Levels and Mutes" and follow another party's change, the PAFL number keeps to two
// buses, the audio permission refuses the page's changes, the surface's PAFL number arrives through
// the holder, the tabs list each SIP-safe family with a stereo pair once and are rebuilt whole on a
// new configuration (every list under Qt's model tester), and teardown leaves no driver registered.
#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UISIPSettings.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "TouchScreen/Forms/Setup/Audio/AudioFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/SIP/SIPFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
class cSIPBackendsTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // One mono and one stereo group: three group channels, two of them listed.
        ChannelsFollow(Configuration(1, 1, 2, 0, 0, 0, 1, 0, nMixerConfig::LR));
        Settle();
        Permit(true);
    }
    void TearDown() override
    {
        for (cQtIntegerSwitchDriver* probe : mSwitchProbes)
        {
            probe->DestroyDriver();
            delete probe;
        }
        for (cQtSignalSlotContinuousControllerDriver* probe : mProbes)
        {
            probe->DestroyDriver();
            delete probe;
        }
        if (mSetup != nullptr)
        {
            mSetup->DestroyDrivers();
            mSetup.reset();
        }
        Settle();
        mScreen.DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }

    void Permit(bool allowed)
    {
        mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::AUDIO, allowed);
        Settle();
    }
    cUISIPSettings* Settings() { return qobject_cast<cUISIPSettings*>(mHolder->sipSettings()); }
    cSIPFormBackend* Form()
    {
        if (mSetup == nullptr)
        {
            mSetup = std::make_unique<cSetupFormBackend>(mScreen, nullptr);
        }
        return mSetup->GetAudioFormBackend()->GetSIPFormBackend();
    }
    cDCALevelsAndMutes* Engine()
    {
        cSyscallMessagesPollLocker lock;
        return dynamic_cast<cDCALevelsAndMutes*>(nVXBoxTest::FindLocal(cDCALevelsAndMutes::kName));
    }
    template <class F>
    static auto UnderLock(F read)
    {
        cSyscallMessagesPollLocker lock;
        return read();
    }
    // A second party on an engine parameter, once it holds the engine's value: a probe still at its
    // own start value would take a set to that value as no change and send nothing.
    cQtIntegerSwitchDriver* SwitchProbe(UWORD parameter, int engineValue)
    {
        auto* const probe = new cQtIntegerSwitchDriver(
            nullptr, ("SIP Probe " + std::to_string(mSwitchProbes.size())).c_str(), 50, true);
        probe->Link(cDCALevelsAndMutes::kName, parameter, 0, 1, true);
        mSwitchProbes.push_back(probe);
        EXPECT_TRUE(nVXBoxTest::WaitForLinks());
        EXPECT_TRUE(WaitUntil([&] { return probe->GetIntegerValue() == engineValue; }));
        return probe;
    }
    cQtSignalSlotContinuousControllerDriver* Probe(UWORD parameter, int engineValue)
    {
        auto* const probe = new cQtSignalSlotContinuousControllerDriver(
            ("SIP Level Probe " + std::to_string(mProbes.size())).c_str(), 0, 1, false, 50, nullptr);
        probe->Link(cDCALevelsAndMutes::kName, parameter, 0, true);
        mProbes.push_back(probe);
        EXPECT_TRUE(nVXBoxTest::WaitForLinks());
        EXPECT_TRUE(WaitUntil([&] { return probe->GetNetworkValue() == engineValue; }));
        return probe;
    }
    // The channels a tab lists, by number.
    static std::vector<int> Numbers(QQmlObjectListModel<cChannel>* list)
    {
        std::vector<int> numbers;
        for (cChannel* const channel : list->toList())
        {
            numbers.push_back(channel->GetChannelNumber());
        }
        return numbers;
    }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cSetupFormBackend> mSetup;
    std::vector<cQtIntegerSwitchDriver*> mSwitchProbes;
    std::vector<cQtSignalSlotContinuousControllerDriver*> mProbes;
};
} // namespace

TEST_F(cSIPBackendsTest, TheSettingsAreTheHoldersOneSetMovingTheEngineAndFollowingIt)
{
    cUISIPSettings* const settings = Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Settings(), settings);
    EXPECT_TRUE(nVXBoxTest::IsRegistered(cUISIPSettings::kStateDriverName));
    EXPECT_TRUE(nVXBoxTest::IsRegistered(cUISIPSettings::kPAFLNumberDriverName));
    ASSERT_TRUE(BuilderSettled());
    cDCALevelsAndMutes* const engine = Engine();
    ASSERT_NE(engine, nullptr);

    settings->GetSIPStateDriver()->setValue(1);
    EXPECT_TRUE(WaitUntil([&] { return UnderLock([&] { return int(engine->GetSoloInPlaceState()); }) == 1; }));
    settings->GetSIPPAFLNumberDriver()->setNetworkValue(1);
    EXPECT_TRUE(WaitUntil([&] { return UnderLock([&] { return int(engine->GetSoloInPlacePAFLNumber()); }) == 1; }));
    // Only PAFL 1 and 2: a larger number is held at the second.
    EXPECT_EQ(1, settings->GetSIPPAFLNumberDriver()->GetMaximumValue());
    settings->GetSIPPAFLNumberDriver()->setNetworkValue(7);
    EXPECT_EQ(1, settings->GetSIPPAFLNumberDriver()->GetNetworkValue());

    cQtIntegerSwitchDriver* const state = SwitchProbe(cUISIPSettings::kStateParameter, 1);
    state->setValue(0);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetSIPStateDriver()->GetIntegerValue() == 0; }));
    cQtSignalSlotContinuousControllerDriver* const pafl = Probe(cUISIPSettings::kPAFLNumberParameter, 1);
    pafl->setNetworkValue(0);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetSIPPAFLNumberDriver()->GetNetworkValue() == 0; }));
}

TEST_F(cSIPBackendsTest, WithoutTheAudioPermissionThePagesChangesAreRefusedAndTheEnginesStillShow)
{
    cUISIPSettings* const settings = Settings();
    ASSERT_TRUE(BuilderSettled());
    cDCALevelsAndMutes* const engine = Engine();
    Permit(false);
    EXPECT_FALSE(settings->HavePermission());
    QSignalSpy springBack(settings->GetSIPStateDriver(), &cQtIntegerSwitchDriver::ValueChanged);
    settings->GetSIPStateDriver()->setValue(1);
    settings->GetSIPPAFLNumberDriver()->setNetworkValue(1);
    Settle();
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(0, settings->GetSIPStateDriver()->GetIntegerValue());
    EXPECT_EQ(1, springBack.count());
    EXPECT_EQ(0, settings->GetSIPPAFLNumberDriver()->GetNetworkValue());
    EXPECT_EQ(0, UnderLock([&] { return int(engine->GetSoloInPlaceState()); }));
    EXPECT_EQ(0, UnderLock([&] { return int(engine->GetSoloInPlacePAFLNumber()); }));

    cQtIntegerSwitchDriver* const state = SwitchProbe(cUISIPSettings::kStateParameter, 0);
    state->setValue(1);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetSIPStateDriver()->GetIntegerValue() == 1; }));
    Permit(true);
    settings->GetSIPStateDriver()->setValue(0);
    EXPECT_TRUE(WaitUntil([&] { return state->GetIntegerValue() == 0; }));
}

TEST_F(cSIPBackendsTest, TheSurfacesPAFLNumberArrivesThroughTheHolderAndOnlyAChangeIsAnnounced)
{
    cUISIPSettings* const settings = Settings();
    EXPECT_EQ(0, settings->GetSurfacePAFLNumber());
    QSignalSpy changed(settings, &cUISIPSettings::surfacePAFLNumberChanged);
    // From the message thread, as the surface discovery reports it.
    std::thread([] { cUIManagerHolder::SurfacePAFLNumberReceived(1); }).join();
    EXPECT_TRUE(WaitUntil([&] { return settings->GetSurfacePAFLNumber() == 1; }));
    EXPECT_EQ(1, changed.count());
    cUIManagerHolder::SurfacePAFLNumberReceived(1);
    Settle();
    EXPECT_EQ(1, changed.count());
}

TEST_F(cSIPBackendsTest, TabsListEachFamilyWithAStereoPairOnceAndAreRebuiltWholeOnANewConfiguration)
{
    cSIPFormBackend* const form = Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Form(), form);
    const struct
    {
        const char* mName;
        cDCAManager::eMemberType mType;
    } tabs[] = {{"Input", cDCAManager::INPUT_MEMBERS},
                {"FX Return", cDCAManager::FX_RETURN_MEMBERS},
                {"Group", cDCAManager::GROUP_MEMBERS}};
    auto checkTabs = [&] {
        const QList<cTabInfo*> built = form->GetTabModel()->tabs()->toList();
        ASSERT_EQ(3, built.size());
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(QString::fromLatin1(tabs[i].mName), built[i]->name());
            EXPECT_EQ(i, built[i]->tabId());
        }
    };
    checkTabs();
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    auto watch = [&](QQmlObjectListModel<cChannel>* list) {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            list, QAbstractItemModelTester::FailureReportingMode::Fatal));
    };

    // The stereo group's right leg is not listed; every input is.
    ASSERT_EQ(0, form->GetTabId());
    QQmlObjectListModel<cChannel>* const inputs = form->GetChannelListModel();
    ASSERT_NE(inputs, nullptr);
    watch(inputs);
    EXPECT_EQ(mChannels->GetNumberOfChannels(INPUT_CHANNEL), inputs->count());
    QSignalSpy listChanged(form, &cSIPFormBackend::sipSafeChannelListModelChanged);
    form->setTabId(0);
    EXPECT_EQ(0, listChanged.count());
    form->setTabId(cDCAManager::GROUP_MEMBERS);
    EXPECT_EQ(1, listChanged.count());
    QQmlObjectListModel<cChannel>* const groups = form->GetChannelListModel();
    ASSERT_NE(groups, nullptr);
    watch(groups);
    EXPECT_EQ(2, groups->count());
    for (cChannel* const channel : groups->toList())
    {
        EXPECT_TRUE(channel->IsValid());
        EXPECT_TRUE(channel->LeftHandSide());
    }
    // No list behind an id that is no tab.
    form->setTabId(9);
    EXPECT_EQ(nullptr, form->GetChannelListModel());
    form->setTabId(cDCAManager::GROUP_MEMBERS);

    // Three stereo groups now: the tabs come back with their names and ids, the id stays, and the
    // list is a new one; the old ones go with the next deferred deletions.
    const QPointer<QQmlObjectListModel<cChannel>> oldGroups(groups);
    listChanged.clear();
    ChannelsFollow(Configuration(0, 3, 2, 0, 0, 0, 1, 0, nMixerConfig::LR));
    EXPECT_TRUE(WaitUntil([&] {
        Settle();
        return form->GetChannelListModel() != nullptr && form->GetChannelListModel()->count() == 3;
    }));
    checkTabs();
    EXPECT_EQ(int(cDCAManager::GROUP_MEMBERS), form->GetTabId());
    EXPECT_GE(listChanged.count(), 1);
    watch(form->GetChannelListModel());
    Settle();
    EXPECT_TRUE(oldGroups.isNull());
    for (cChannel* const channel : form->GetChannelListModel()->toList())
    {
        EXPECT_TRUE(channel->LeftHandSide());
    }
}

TEST_F(cSIPBackendsTest, TeardownLeavesNoDriverRegistered)
{
    cUISIPSettings* const settings = Settings();
    ASSERT_NE(settings, nullptr);
    Form();
    ASSERT_TRUE(BuilderSettled());
    mHolder->DestroyDrivers();
    Settle();
    EXPECT_FALSE(nVXBoxTest::IsRegistered(cUISIPSettings::kStateDriverName));
    EXPECT_FALSE(nVXBoxTest::IsRegistered(cUISIPSettings::kPAFLNumberDriverName));
    // A second time does nothing.
    settings->DestroyDrivers();
}
