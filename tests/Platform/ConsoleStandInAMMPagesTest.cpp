// The automatic mic mixer page in this unit against the console stand-in's engine over TCP 51321:
// the holder's AMM manager mirrors the stand-in's "AutoMicMixer" behind "127.0.0.1/", and the
// page's form, with its setup form, is made on it. Every driver and channel overview stands in the
// registry under its name for the screen; a click on the page reaches the stand-in's mixer, which
// a peer subscribed there sees byte for byte; a peer's change at the stand-in's mixer comes back
// to the page.
#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelControls.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelOverview.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMOverviewWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMSetupForm.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
typedef cUIAutoMicMixerManager tManager;

class cConsoleStandInAMMPagesTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInAMMPagesTest() : cConsoleStandInHarness("Stand-in AMM Recorder", "Stand-in AMM Finder") {}

    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &mReports, false,
                                        DISABLE_LOCAL_OBJECTS);
        ASSERT_TRUE(WaitUntil([&] { return mReports.mEnquired.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
        ASSERT_NE(mHolder->GetUINameColourManager(), nullptr);
        mHolder->InitialEnquiryComplete();
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        QCoreApplication::processEvents();
        mManager = mHolder->ammManager();
        ASSERT_NE(mManager, nullptr);
        ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
        mEngine = Find("127.0.0.1/AutoMicMixer");
    }
    void TearDown() override
    {
        mForm.reset();
        mData.DestroyControlData();
        cDiscovery::DeleteInstance();
        cUIManagerHolder::DeleteInstance();
        for (int round = 0; round < 5; ++round)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        cConsoleStandInHarness::TearDown();
    }
    // The page as the screen's dialog makes it, shown, with setup turned on by a click.
    void OpenThePageAndItsSetup()
    {
        mForm = std::make_unique<cAMMForm>(mData, nullptr);
        mForm->show();
        QTest::mouseClick(mForm->GetSetupSwitch(), Qt::LeftButton);
        ASSERT_NE(mForm->GetSetupPanel(), nullptr);
        ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    }
    static std::string Named(const char* format, int number = 0)
    {
        char name[sScreenObjectName::kCapacity];
        std::snprintf(name, sizeof(name), format, number);
        return cControlData::ApplyPrefix(nTouchScreen::Left, name).Text();
    }
    static bool Registered(const std::string& name)
    {
        cSyscallMessagesPollLocker pollLock;
        return gRegistryRouter->GetHandle(name.c_str()) != kNoHandle;
    }

    cHolderReports mReports;
    cUIManagerHolder* mHolder = nullptr;
    tManager* mManager = nullptr;
    sRemote mEngine;
    cControlData mData{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cAMMForm> mForm;
};

TEST_F(cConsoleStandInAMMPagesTest, EveryDriverAndOverviewStandsUnderItsNameForTheScreen)
{
    OpenThePageAndItsSetup();
    if (HasFatalFailure())
    {
        return;
    }
    std::vector<std::string> names = {
        Named("AMM Invisible NOM Mode Driver"),  Named("AMM NOM Mode Driver"),
        Named("AMM follow fader driver"),        Named("AMM HPF TextField"),
        Named("AMM LPF TextField"),              Named("AMM Chair Threshold TextField"),
        Named("AMM Depth TextField"),            Named("AMM Hold TextField"),
        Named("AMM NOM Attenuation Combo"),      Named("AMM Chair Override TextField"),
        Named("AMM Parametric Widget"),
    };
    for (int mixer = 1; mixer <= 4; ++mixer)
    {
        names.push_back(Named("AMM %d NOM Best Mic On Driver", mixer));
        names.push_back(Named("AMM %d Global Bypass Driver", mixer));
    }
    for (int channel = 0; channel < 64; ++channel)
    {
        names.push_back(Named("AMM Channel Overview Widget %d", channel));
    }
    for (int strip = 0; strip < 8; ++strip)
    {
        for (const char* const what : {"On", "Chair", "Priority", "Solo", "Fader", "Mute", "Bypass"})
        {
            char format[64];
            std::snprintf(format, sizeof(format), "AMMChannelControls %%d %s Driver", what);
            names.push_back(Named(format, strip));
        }
    }
    for (const std::string& name : names)
    {
        EXPECT_TRUE(Registered(name)) << name;
    }
    // The screen's prefix keeps the two screens' objects apart.
    EXPECT_NE(Named("AMM NOM Mode Driver"), "AMM NOM Mode Driver");
    // Gone with the page, the setup form's graph and drivers first.
    mForm.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const std::string& name : names)
    {
        EXPECT_TRUE(WaitUntil([&] { return !Registered(name); })) << name << " outlived the page";
    }
}

TEST_F(cConsoleStandInAMMPagesTest, ThePagesClicksReachTheStandInsMixerAndAPeersChangesComeBack)
{
    OpenThePageAndItsSetup();
    if (HasFatalFailure())
    {
        return;
    }
    cAMMSetupForm* const setup = mForm->GetSetupPanel();
    ASSERT_TRUE(WaitUntil([&] {
        return setup->GetNOMModeSwitch()->GetIsOn() == mManager->GetIsNOMMode() &&
               setup->GetVIvezoveSwitch()->GetIsOn() != mManager->GetIsNOMMode();
    }));
    // The mode clicked here (gain sharing, or NOM when it is on): the mixer there takes it, as a
    // subscription made afterwards reads it.
    const bool nom = mManager->GetIsNOMMode();
    QTest::mouseClick(nom ? setup->GetVIvezoveSwitch() : setup->GetNOMModeSwitch(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetIsNOMMode() != nom && mForm->IsNOMMode() != nom; }))
        << "blocked: " << setup->GetPermissionBlocker()->IsBlocking();
    EXPECT_EQ(Subscribe(mEngine, cAutoMicMixer::MODE), Bytes({nom ? 0 : 1})) << mStandIn.Dump();
    // The peer's change comes back to the page and its setup form.
    Send(mEngine, cAutoMicMixer::MODE, Bytes({nom ? 1 : 0}));
    EXPECT_TRUE(WaitUntil([&] {
        return mForm->IsNOMMode() == nom && setup->GetNOMModeSwitch()->GetIsOn() == nom &&
               setup->GetVIvezoveSwitch()->GetIsOn() != nom && setup->GetChairPanel()->isVisibleTo(setup) == nom;
    })) << "form " << mForm->IsNOMMode() << " manager " << mManager->GetIsNOMMode();

    // Mixer 1's bypass, clicked on the overview, then set back by the peer.
    cSwitchWidget* const bypassSwitch = mForm->GetBypassSwitch(0);
    ASSERT_TRUE(bypassSwitch->isVisible());
    const bool bypassed = bypassSwitch->GetIsOn();
    // Subscribed first, so that the click's value is the next one the mixer sends (a subscription
    // made after the click could read the value from before it).
    EXPECT_EQ(Subscribe(mEngine, cAutoMicMixer::BYPASS), Bytes({bypassed ? 1 : 0}));
    const size_t bypassesBefore = mRecorder->From(mEngine.mHandle, cAutoMicMixer::BYPASS).size();
    QTest::mouseClick(bypassSwitch, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return bypassSwitch->GetIsOn() != bypassed; }));
    EXPECT_EQ(Next(mEngine, cAutoMicMixer::BYPASS, bypassesBefore), Bytes({bypassed ? 0 : 1})) << mStandIn.Dump();
    Send(mEngine, cAutoMicMixer::BYPASS, Bytes({bypassed ? 1 : 0}));
    EXPECT_TRUE(WaitUntil([&] { return bypassSwitch->GetIsOn() == bypassed; }));

    // The peer's follow-fader change reaches the setup form's switch.
    const QByteArray follow = Subscribe(mEngine, cAutoMicMixer::FOLLOW_FADER_MODE);
    ASSERT_EQ(follow.size(), 1);
    const UBYTE flipped = follow[0] != 0 ? 0 : 1;
    Send(mEngine, cAutoMicMixer::FOLLOW_FADER_MODE, Bytes({flipped}));
    EXPECT_TRUE(WaitUntil([&] { return setup->GetFollowFaderSwitch()->GetIsOn() == (flipped != 0); }));
    Send(mEngine, cAutoMicMixer::FOLLOW_FADER_MODE, follow);
    EXPECT_TRUE(WaitUntil([&] { return setup->GetFollowFaderSwitch()->GetIsOn() == (follow[0] != 0); }));
}
TEST_F(cConsoleStandInAMMPagesTest, APeersCountTheMixerTookFirstLeavesThisScreensCountAndAssignmentAsTheMixerHasThem)
{
    const int start = mManager->GetNumberOfAMMs();
    // The peer's count, then this screen's, each a change for the mixer.
    const int theirs = start == 4 ? 1 : 4;
    const int ours = start == 2 || theirs == 2 ? (start == 1 || theirs == 1 ? 4 : 1) : 2;
    ASSERT_NE(ours, theirs);
    ASSERT_NE(ours, start);
    sChannelStripKey input;
    input.mChannelStripType = INPUT_CHANNEL;
    input.mChannelStripTypeNumber = 5;
    ASSERT_EQ(mManager->GetAMMNumberFromChannelStrip(input), tManager::NO_AMM);
    // Where the input stood each time the screen took a table from the mixer (on the message thread).
    std::mutex seenLock;
    std::vector<tManager::eAMMNumber> seen;
    const QMetaObject::Connection watch = QObject::connect(
        mManager, &tManager::AMMInputsChanged, mManager,
        [&] {
            const tManager::eAMMNumber amm = mManager->GetAMMNumberFromChannelStrip(input);
            std::lock_guard<std::mutex> guard(seenLock);
            seen.push_back(amm);
        },
        Qt::DirectConnection);
    {
        // The message thread neither delivers nor ticks meanwhile: the peer's count leaves first, then
        // the tick this screen's count and assignment go out on; the mixer's answers come after both.
        cSyscallMessagesPollLocker pollLock;
        Send(mEngine, cAutoMicMixer::NUMBER_OF_AMMS, Bytes({theirs}));
        mManager->SetNumberOfAMMs(ours);
        mManager->SetAMMInput(tManager::AMM_1, 0, input);
        mManager->ActionTick();
    }
    // The mixer took both counts in that order and holds this screen's assignment.
    ASSERT_TRUE(WaitUntil([&] { return Subscribe(mEngine, cAutoMicMixer::NUMBER_OF_AMMS) == Bytes({ours}); }))
        << mStandIn.Dump();
    const QByteArray table = Subscribe(mEngine, cAutoMicMixer::AMM_CHANNELS);
    ASSERT_GE(table.size(), 2);
    EXPECT_EQ(UBYTE(table[0]), 0);
    EXPECT_EQ(UBYTE(table[1]), 5);
    // Every answer has come once the builder and the link are quiet: the screen shows what the mixer has.
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    const sRemote fence = mEngine;
    Subscribe(fence, cAutoMicMixer::MODE);
    QCoreApplication::processEvents();
    EXPECT_EQ(mManager->GetNumberOfAMMs(), ours);
    EXPECT_EQ(mManager->GetAMMNumberFromChannelStrip(input), tManager::AMM_1);
    EXPECT_TRUE(IsSameStripKey(mManager->GetChannelStripKeyFromAMMChannel(tManager::AMM_1, 0), input));
    // No table older than the assignment was taken on the way: the peer's change and its table, and the
    // answer to this screen's count, are all older than it.
    QObject::disconnect(watch);
    std::lock_guard<std::mutex> guard(seenLock);
    EXPECT_EQ(seen, std::vector<tManager::eAMMNumber>(seen.size(), tManager::AMM_1));
}
} // namespace

// The font library and the offscreen platform keep what they allocate until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The pictures, switch faces and fonts the page draws with, as the program makes them.
    InitWidgetGraphicsGlobals(1.0f);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    UnInitWidgetGraphicsGlobals();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cProjectFontManager::Cleanup();
    return result;
}
