// The Control tab's "Dimmer" and "DCA Spills" back ends against the console stand-in's surface
// over TCP 51321: this process is a second unit on 127.0.0.1 whose surface discovery object finds
// the stand-in's surface, so that the pages' drivers link to its "LED Brightness" and "Bank Switcher
// Manager" behind "127.0.0.1/". Each driver carries its value both ways; the LEDs and switch
// backlights never go below 4; the connect request turns the touch-screen backlight full up on the
// screen's hardware control; the full-size unit links both bank switches, the half-size one (the
// stand-in started as console 3) only the first; without the control permission a change is
// refused and traced.
#include "Common/ApplicationSurfaceInterface.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "TouchScreen/Forms/Setup/Control/BrightnessSetupBackend.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/DCASpills/SpillsSetupForm.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"
#include "tests/Platform/ProbePermission.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The hardware control of the screen: records what is bound to it.
class cProbeHardwareControl : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControlNetObjectName() override { return "Probe Touch Screen Rotary"; }
    void InitialEnquiryComplete() override {}
    void ConnectWidget(QObject* object, const char* objectName, UWORD valueParameter, UWORD rangeParameter,
                       eControlType controlType) override
    {
        mBound = object;
        mBoundName = objectName != nullptr ? objectName : "";
        mBoundParameter = valueParameter;
        Q_UNUSED(rangeParameter);
        Q_UNUSED(controlType);
    }
    void DisconnectWidget(QObject* object) override
    {
        if (object == mBound)
        {
            mBound = nullptr;
        }
    }
    QObject* mBound = nullptr;
    std::string mBoundName;
    UWORD mBoundParameter = 0;
};

class cControlSetupPagesTest : public cConsoleStandInHarness
{
protected:
    void SetUp() override { cConsoleStandInHarness::SetUp(); }
    // The stand-in as the full-size console or, as console 3, the half-size one, and this unit's
    // surface discovery object on it. The stand-in keeps its settings as INI files.
    void Start(bool halfSize)
    {
        if (halfSize)
        {
            QSettings settings(QDir(SettingsFolder()).filePath("Jorvane/ConsoleStandIn.ini"), QSettings::IniFormat);
            settings.setValue("Setup/ConsoleID", 3);
            settings.sync();
        }
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::Instance()->Connect("127.0.0.1", &mReports, DISABLE_LOCAL_OBJECTS);
        }
        ASSERT_TRUE(WaitUntil([&] { return mReports.mComplete.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::Surface(), "127.0.0.1/");
    }
    void TearDown() override
    {
        if (mBrightness)
        {
            mBrightness->DestroyDrivers();
            mBrightness.reset();
        }
        if (mSpills)
        {
            mSpills->DestroyDrivers();
            mSpills.reset();
        }
        if (mControl)
        {
            mControl->DestroyDrivers();
            mControl.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mPermissions.reset();
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::DeleteInstance();
        }
        mScreen.DestroyControlData();
        cConsoleStandInHarness::TearDown();
    }

    // The stand-in's value of the parameter, which it informs this unit of from now on. Once a parameter:
    // the stand-in keeps one entry for this unit, so a second subscription brings nothing.
    QByteArray Current(const sRemote& object, UWORD parameter) { return Subscribe(object, parameter); }
    // How many values of the parameter the stand-in has informed this unit of so far.
    size_t Heard(const sRemote& object, UWORD parameter) { return mRecorder->From(object.mHandle, parameter).size(); }
    // Each switch follows its parameter of the bank switcher manager, a press inverts it there, and
    // the manager's change comes back.
    void ExpectSwitchesLinked(const sRemote& manager,
                              const std::vector<std::pair<cQtBooleanSwitchDriver*, UWORD>>& switches)
    {
        for (const auto& entry : switches)
        {
            cQtBooleanSwitchDriver* const driver = entry.first;
            const UWORD parameter = entry.second;
            SCOPED_TRACE(driver->GetObjectName());
            const QByteArray current = Current(manager, parameter);
            ASSERT_EQ(current.size(), 1);
            EXPECT_TRUE(WaitUntil([&] { return driver->GetValue() == (current[0] != 0); }));
            const size_t before = Heard(manager, parameter);
            ASSERT_TRUE(mSpills->toggle(driver));
            EXPECT_EQ(Next(manager, parameter, before), Bytes({current[0] != 0 ? 0 : 1})) << mStandIn.Dump();
            Send(manager, parameter, current);
            EXPECT_TRUE(WaitUntil([&] { return driver->GetValue() == (current[0] != 0); }));
        }
    }
    // A list's other row and then its first one again, each reaching the manager.
    void ExpectListLinked(const sRemote& manager, cQtListBoxBackendBase* list, UWORD parameter,
                          bool (cSpillsSetupForm::*select)(int))
    {
        SCOPED_TRACE(parameter);
        const QByteArray current = Current(manager, parameter);
        ASSERT_EQ(current.size(), 1);
        ASSERT_TRUE(WaitUntil([&] { return list->GetValue() == current[0]; }));
        for (const int row : {1 - list->GetCurrentIndex(), list->GetCurrentIndex()})
        {
            const size_t before = Heard(manager, parameter);
            ASSERT_TRUE((mSpills.get()->*select)(row));
            EXPECT_EQ(Next(manager, parameter, before), Bytes({row})) << mStandIn.Dump();
        }
    }

    cStandInSurfaceReports mReports;
    cProbeHardwareControl* mHardware = new cProbeHardwareControl();
    cControlData mScreen{new cControlData::cControlDataInternal(mHardware, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cProbePermission> mPermissions;
    std::unique_ptr<cBrightnessSetupBackend> mBrightness;
    std::unique_ptr<cSpillsSetupForm> mSpills;
    std::unique_ptr<cControlFormBackend> mControl;
};

using tBrightness = cBrightnessSetupBackend;

// ---------------------------------------------------------------- the dimmer page

TEST_F(cControlSetupPagesTest, EachBrightnessDriverCarriesItsParameterBothWays)
{
    Start(false);
    mBrightness = std::make_unique<tBrightness>(mScreen, nullptr);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    EXPECT_EQ(mBrightness->objectName(), QStringLiteral("BrightnessSetupForm"));
    EXPECT_EQ(mBrightness->GetTargetName(), "127.0.0.1/LED Brightness");
    const sRemote brightness = Find("127.0.0.1/LED Brightness");
    for (int index = 0; index < tBrightness::NUMBER_OF_DRIVERS; ++index)
    {
        const tBrightness::sDriverRow& row = tBrightness::kDrivers[size_t(index)];
        cQtSignalSlotContinuousControllerDriver* const driver = mBrightness->GetDriver(tBrightness::eDriver(index));
        SCOPED_TRACE(row.mWord);
        EXPECT_STREQ(driver->GetObjectName(),
                     cControlData::ApplyPrefix(nTouchScreen::Left, tBrightness::DriverName(tBrightness::eDriver(index)).c_str())
                         .Text());
        EXPECT_EQ(driver->GetMinimumValue(), row.mMinimum);
        EXPECT_EQ(driver->GetMaximumValue(), row.mMaximum);
        // The link brought the surface's value.
        const QByteArray current = Current(brightness, row.mParameter);
        ASSERT_EQ(current.size(), 2);
        const int stored = (UBYTE(current[0]) << 8) | UBYTE(current[1]);
        EXPECT_TRUE(WaitUntil([&] { return driver->GetNetworkValue() == stored; })) << driver->GetNetworkValue();
        // The page's value reaches the surface on the next tick.
        const int wanted = row.mMaximum - 8;
        size_t before = Heard(brightness, row.mParameter);
        driver->setNetworkValue(wanted);
        EXPECT_EQ(Next(brightness, row.mParameter, before), Word(UWORD(wanted))) << mStandIn.Dump();
        // And the surface's own change reaches the page.
        Send(brightness, row.mParameter, Word(UWORD(row.mMinimum + 10)));
        EXPECT_TRUE(WaitUntil([&] { return driver->GetNetworkValue() == row.mMinimum + 10; }))
            << driver->GetNetworkValue();
    }
    // "LED Brightness" has the word twice: the format is not the name's own.
    EXPECT_EQ(tBrightness::DriverName(tBrightness::SURFACE_LED), "LED LED Brightness Rotary");
    EXPECT_EQ(tBrightness::DriverName(tBrightness::LED_STRIP_BALANCE), "LED Strip Balance LED Brightness Rotary");
    EXPECT_EQ(mErrors.Count("Brightness") + mErrors.Count("refused"), 0) << mErrors.Take();
}

TEST_F(cControlSetupPagesTest, TheLEDsAndSwitchBacklightsNeverGoBelowFour)
{
    Start(false);
    mBrightness = std::make_unique<tBrightness>(mScreen, nullptr);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    const sRemote brightness = Find("127.0.0.1/LED Brightness");
    struct sCase
    {
        tBrightness::eDriver mDriver;
        int mAsked;
        UWORD mSent;
    };
    const sCase cases[] = {
        {tBrightness::SURFACE_LED, 0, 4},
        {tBrightness::SWITCH_BACKLIGHT, 1, 4},
        {tBrightness::SWITCH_BACKLIGHT, 900, 200},
        {tBrightness::SURFACE_LED, 2000, 1020},
        // The others may go dark.
        {tBrightness::TOUCH_SCREEN_BACKLIGHT, 0, 0},
        {tBrightness::LED_STRIP, 0, 0},
    };
    std::set<UWORD> subscribed;
    for (const sCase& c : cases)
    {
        const UWORD parameter = tBrightness::kDrivers[size_t(c.mDriver)].mParameter;
        SCOPED_TRACE(c.mAsked);
        // One subscription a parameter: the stand-in keeps one entry for this unit.
        if (subscribed.insert(parameter).second)
        {
            Current(brightness, parameter);
        }
        const size_t before = Heard(brightness, parameter);
        mBrightness->GetDriver(c.mDriver)->setNetworkValue(c.mAsked);
        EXPECT_EQ(mBrightness->GetDriver(c.mDriver)->GetNetworkValue(), c.mSent);
        EXPECT_EQ(Next(brightness, parameter, before), Word(c.mSent)) << mStandIn.Dump();
    }
}

TEST_F(cControlSetupPagesTest, TheConnectRequestBindsTheTouchScreenRotaryAndTurnsTheBacklightFullUp)
{
    Start(false);
    // Even for a user without the control permission: the system asks for it.
    mPermissions = std::make_unique<cProbePermission>(nPermissions::CONTROL);
    mPermissions->Set(false);
    mControl = std::make_unique<cControlFormBackend>(mScreen, nullptr);
    EXPECT_FALSE(mControl->IsBrightnessSetupBuilt());
    // The tab builds its dimmer page to hand the request on.
    mControl->ConnectTouchScreenBacklightBrightnessControl();
    ASSERT_TRUE(mControl->IsBrightnessSetupBuilt());
    EXPECT_FALSE(mControl->IsDCASpillsSetupBuilt());
    cBrightnessSetupBackend* const page = mControl->GetBrightnessSetupBackend();
    int requests = 0;
    QObject::connect(page, &cBrightnessSetupBackend::connectTouchScreenBacklightBrightnessControl, page,
                     [&requests] { ++requests; });
    mControl->ConnectTouchScreenBacklightBrightnessControl();
    EXPECT_EQ(requests, 1);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    const sRemote brightness = Find("127.0.0.1/LED Brightness");
    Current(brightness, 0x1002);
    const size_t before = Heard(brightness, 0x1002);

    // What the page does on the request.
    page->connectTouchScreenRotaryToHardwareControl();
    EXPECT_EQ(mHardware->mBound, static_cast<QObject*>(page->GetTouchScreenBacklightDriver()));
    EXPECT_EQ(mHardware->mBoundName, page->GetTouchScreenBacklightDriver()->GetObjectName());
    EXPECT_EQ(mHardware->mBoundParameter, cExternalControllerManagerBase::kValueParameter);
    EXPECT_EQ(page->GetTouchScreenBacklightDriver()->GetNetworkValue(), 1020);
    EXPECT_EQ(Next(brightness, 0x1002, before), Word(1020)) << mStandIn.Dump();
    // Its drivers go: the hardware control lets the rotary go too.
    mControl->DestroyDrivers();
    EXPECT_EQ(mHardware->mBound, nullptr);
}

TEST_F(cControlSetupPagesTest, WithoutTheControlPermissionEveryChangeIsRefusedAndTraced)
{
    Start(false);
    mPermissions = std::make_unique<cProbePermission>(nPermissions::CONTROL);
    mBrightness = std::make_unique<tBrightness>(mScreen, nullptr);
    mSpills = std::make_unique<cSpillsSetupForm>(mScreen, nullptr);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    const sRemote brightness = Find("127.0.0.1/LED Brightness");
    const sRemote manager = Find("127.0.0.1/Bank Switcher Manager");
    const QByteArray level = Current(brightness, 0x1000);
    const QByteArray active = Current(manager, 0x1015);
    const QByteArray order = Current(manager, 0x1016);
    ASSERT_EQ(active.size(), 1);
    ASSERT_EQ(order.size(), 1);
    cQtSignalSlotContinuousControllerDriver* const leds = mBrightness->GetSurfaceLEDDriver();
    ASSERT_TRUE(WaitUntil([&] { return leds->GetNetworkValue() == ((UBYTE(level[0]) << 8) | UBYTE(level[1])); }));
    ASSERT_TRUE(WaitUntil([&] { return mSpills->GetSpillActiveSwitchDriver()->GetValue() == (active[0] != 0); }));

    int dimmerAllowed = 0;
    int spillsAllowed = 0;
    QObject::connect(mBrightness.get(), &cBrightnessSetupBackend::controlAllowedChanged, mBrightness.get(),
                     [&dimmerAllowed] { ++dimmerAllowed; });
    QObject::connect(mSpills.get(), &cSpillsSetupForm::controlAllowedChanged, mSpills.get(),
                     [&spillsAllowed] { ++spillsAllowed; });
    mPermissions->Set(false);
    EXPECT_FALSE(mBrightness->IsControlAllowed());
    EXPECT_FALSE(mSpills->IsControlAllowed());
    EXPECT_EQ(dimmerAllowed, 1);
    EXPECT_EQ(spillsAllowed, 1);
    const int shown = leds->GetNetworkValue();
    leds->setNetworkValue(shown + 40);
    EXPECT_EQ(leds->GetNetworkValue(), shown);
    const bool wasActive = mSpills->GetSpillActiveSwitchDriver()->GetValue();
    EXPECT_FALSE(mSpills->toggle(mSpills->GetSpillActiveSwitchDriver()));
    EXPECT_EQ(mSpills->GetSpillActiveSwitchDriver()->GetValue(), wasActive);
    const int orderRow = mSpills->GetSpillOrderSelectDriver()->GetCurrentIndex();
    EXPECT_FALSE(mSpills->selectOrder(1 - orderRow));
    EXPECT_FALSE(mSpills->selectLayout(0));
    EXPECT_EQ(mSpills->GetSpillOrderSelectDriver()->GetCurrentIndex(), orderRow);
    EXPECT_EQ(mErrors.Count("no control permission"), 4) << mErrors.Take();

    // Granted again: the same changes go through to the surface.
    mPermissions->Set(true);
    EXPECT_TRUE(mBrightness->IsControlAllowed());
    size_t before = Heard(brightness, 0x1000);
    leds->setNetworkValue(shown + 40);
    EXPECT_EQ(Next(brightness, 0x1000, before), Word(UWORD(shown + 40)));
    before = Heard(manager, 0x1015);
    EXPECT_TRUE(mSpills->toggle(mSpills->GetSpillActiveSwitchDriver()));
    EXPECT_EQ(Next(manager, 0x1015, before), Bytes({wasActive ? 0 : 1})) << mStandIn.Dump();
    // A driver that is not one of the page's is no press of it.
    EXPECT_FALSE(mSpills->toggle(leds));
    EXPECT_FALSE(mSpills->selectOrder(2));
}

// ---------------------------------------------------------------- the DCA spills page

TEST_F(cControlSetupPagesTest, TheFullSizeUnitLinksBothBankSwitchesAndEverySpillSetting)
{
    Start(false);
    mSpills = std::make_unique<cSpillsSetupForm>(mScreen, nullptr);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    EXPECT_EQ(mSpills->objectName(), QStringLiteral("SpillsSetupForm"));
    EXPECT_EQ(mSpills->GetUnitTypeString(), QStringLiteral("TRELON_FULL"));
    EXPECT_EQ(mSpills->GetTargetName(), "127.0.0.1/Bank Switcher Manager");
    EXPECT_EQ(mSpills->GetLinkedBankParameters(), (std::vector<UWORD>{0x1018, 0x1019}));
    EXPECT_STREQ(mSpills->GetBank2SwitchDriver()->GetObjectName(),
                 cControlData::ApplyPrefix(nTouchScreen::Left, "Spills Setup Form Bank2 Switch").Text());
    EXPECT_EQ(mSpills->GetSpillOrderSelectDriver()->GetDescriptions(),
              QStringList({QStringLiteral("Numerical"), QStringLiteral("Strip")}));
    EXPECT_EQ(mSpills->GetSpillLayoutSelectDriver()->GetDescriptions(),
              QStringList({QStringLiteral("Auto"), QStringLiteral("Manual")}));
    const sRemote manager = Find("127.0.0.1/Bank Switcher Manager");

    ExpectListLinked(manager, mSpills->GetSpillOrderSelectDriver(), 0x1016, &cSpillsSetupForm::selectOrder);
    ExpectListLinked(manager, mSpills->GetSpillLayoutSelectDriver(), 0x1017, &cSpillsSetupForm::selectLayout);
    // Auto hides the bank buttons on the page, but their drivers stay linked both ways.
    const size_t before = Heard(manager, 0x1017);
    if (mSpills->GetSpillLayoutSelectDriver()->GetValue() != cSpillsSetupForm::Auto)
    {
        ASSERT_TRUE(mSpills->selectLayout(cSpillsSetupForm::Auto));
        EXPECT_EQ(Next(manager, 0x1017, before), Bytes({0}));
    }
    ExpectSwitchesLinked(manager, {{mSpills->GetBank1SwitchDriver(), 0x1018},
                                   {mSpills->GetBank2SwitchDriver(), 0x1019},
                                   {mSpills->GetSpillActiveSwitchDriver(), 0x1015},
                                   {mSpills->GetRightToLeftSwitchDriver(), 0x101B},
                                   {mSpills->GetFrozenStripsSwitchDriver(), 0x101C},
                                   {mSpills->GetPlaceDCAOnSurfaceDriver(), 0x101D}});
    EXPECT_EQ(mSpills->GetSpillLayoutSelectDriver()->GetValue(), int(cSpillsSetupForm::Auto));
}

TEST_F(cControlSetupPagesTest, TheHalfSizeUnitLinksOnlyTheFirstBankSwitch)
{
    Start(true);
    mSpills = std::make_unique<cSpillsSetupForm>(mScreen, nullptr);
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    EXPECT_EQ(mSpills->GetUnitTypeString(), QStringLiteral("TRELON_HALF"));
    EXPECT_TRUE(mSpills->IsHalfSize());
    EXPECT_EQ(mSpills->GetLinkedBankParameters(), (std::vector<UWORD>{0x1018}));
    const sRemote manager = Find("127.0.0.1/Bank Switcher Manager");
    // Its one bank always takes the spill: the switch shows it, and a press comes back lit.
    cQtBooleanSwitchDriver* const bank1 = mSpills->GetBank1SwitchDriver();
    EXPECT_EQ(Current(manager, 0x1018), Bytes({1}));
    ASSERT_TRUE(WaitUntil([&] { return bank1->GetValue(); }));
    size_t before = Heard(manager, 0x1018);
    ASSERT_TRUE(mSpills->toggle(bank1));
    EXPECT_EQ(Next(manager, 0x1018, before), Bytes({1})) << mStandIn.Dump();
    EXPECT_TRUE(WaitUntil([&] { return bank1->GetValue(); }));

    // The second bank's switch sends nothing: a press of it, then one of a linked switch; only
    // the linked one's change reaches the manager.
    EXPECT_EQ(Current(manager, 0x1019), Bytes({0}));
    const QByteArray direction = Current(manager, 0x101B);
    ASSERT_EQ(direction.size(), 1);
    ASSERT_TRUE(WaitUntil([&] { return mSpills->GetRightToLeftSwitchDriver()->GetValue() == (direction[0] != 0); }));
    const size_t bank2Before = Heard(manager, 0x1019);
    before = Heard(manager, 0x101B);
    ASSERT_TRUE(mSpills->toggle(mSpills->GetBank2SwitchDriver()));
    ASSERT_TRUE(mSpills->toggle(mSpills->GetRightToLeftSwitchDriver()));
    EXPECT_EQ(Next(manager, 0x101B, before), Bytes({direction[0] != 0 ? 0 : 1})) << mStandIn.Dump();
    EXPECT_EQ(Heard(manager, 0x1019), bank2Before);
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns and the drivers' queued values want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
