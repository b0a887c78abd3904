// The controller simulator against the console stand-in's surface over TCP 51321: this process is a
// second unit on 127.0.0.1 whose touch-screen controller manager picks a unit and whose simulator
// links the simulated controls of that unit's model to the stand-in's manager of the unit and its
// screen managers, behind "127.0.0.1/". A simulated press reaches the manager's key parameter byte
// for byte (the manager informs this process's recorder of it, a peer over TCP), a rotary carries
// its value both ways, the screens show what the screen managers hold, and a unit change moves
// every link.
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotLCDScreenDriver.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Platform/ConsoleStandInIPCtlrFormFixture.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
class cIPCtlrSimulatorTest : public cStandInIPCtlrFormFixture<cIPCtlrSimulatorForm>
{
protected:
    void TearDown() override
    {
        // The simulator's links and drivers go before the form does.
        if (mForm)
        {
            mForm->DestroyDrivers();
        }
        cStandInIPCtlrFormFixture::TearDown();
    }

    // Asks for the unit and waits until the manager shows it, the simulator has queued its links
    // and this process's builder has made them.
    void Select(cIPCtlrUIManager::eIPControllerManagerTypeCopy type, UWORD index)
    {
        mManager->selectTarget(type, index);
        ASSERT_TRUE(WaitUntil([&] {
            return mManager->GetTargetManagerType() == eIPControllerManagerType(type) &&
                   mManager->GetTargetManagerIndex() == index && mForm->GetLinkedSimulator() != nullptr &&
                   mForm->GetLinkedSimulator() == Simulator(type) && !mForm->IsWaitingForBuilder();
        }));
        ASSERT_TRUE(BuilderIdle());
    }
    cIPCtlrSimWidget* Simulator(cIPCtlrUIManager::eIPControllerManagerTypeCopy type) const
    {
        switch (type)
        {
        case cIPCtlrUIManager::CY_6:
            return mForm->GetCY6Simulator();
        case cIPCtlrUIManager::CY_8:
            return mForm->GetCY8Simulator();
        case cIPCtlrUIManager::CY_1:
            return mForm->GetCY1Simulator();
        default:
            return mForm->GetCYG8Simulator();
        }
    }
    sRemote Manager(eIPControllerManagerType type, UBYTE index)
    {
        std::string path;
        EXPECT_TRUE(cIPCtlrSimulatorForm::GetSoftControlManagerPath(path, type, index));
        return Find(path.c_str());
    }
    // The recorder hears the parameter from now on, without a current value: a key's state has none.
    // The stand-in takes a connection's messages in order, so the value asked for afterwards on the
    // same manager comes once the first subscription is in place; each call asks for another value,
    // since a second subscription to one parameter brings nothing.
    void Listen(const sRemote& manager, UWORD parameter, UWORD withValue)
    {
        Send(manager, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0));
        Subscribe(manager, withValue);
    }
    // A press and a release of a simulated key, each reaching the manager's parameter.
    void ExpectPressReaches(cQtBooleanSwitchDriver* key, const sRemote& manager, UWORD parameter)
    {
        ASSERT_NE(key, nullptr);
        SCOPED_TRACE(key->GetObjectName());
        const size_t before = Heard(manager, parameter);
        key->setValue(true);
        // A relink's current value (0) may still be on its way ahead of the press.
        EXPECT_TRUE(WaitUntil([&] {
            const std::vector<QByteArray> heard = mRecorder->From(manager.mHandle, parameter);
            return std::find(heard.begin() + std::min(before, heard.size()), heard.end(), Bytes({1})) != heard.end();
        })) << mStandIn.Dump();
        // A held key may be reported again; the release is the first other byte.
        key->setValue(false);
        EXPECT_TRUE(WaitUntil([&] {
            const std::vector<QByteArray> heard = mRecorder->From(manager.mHandle, parameter);
            return heard.size() > before && heard.back() == Bytes({0});
        })) << mStandIn.Dump();
        const std::vector<QByteArray> heard = mRecorder->From(manager.mHandle, parameter);
        const auto pressed = std::find(heard.begin() + std::min(before, heard.size()), heard.end(), Bytes({1}));
        for (auto message = pressed; message + 1 < heard.end(); ++message)
        {
            EXPECT_EQ(*message, Bytes({1}));
        }
    }
    size_t Heard(const sRemote& object, UWORD parameter) { return mRecorder->From(object.mHandle, parameter).size(); }

};

TEST_F(cIPCtlrSimulatorTest, TheFirstUnitShownIsTheFirstCY6AndItsKeysReachItsManager)
{
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetLinkedSimulator() == mForm->GetCY6Simulator(); }));
    ASSERT_TRUE(BuilderIdle());
    const sRemote manager = Manager(CY6_CONTROLLER, 0);
    Listen(manager, 0x100B, 0x101E);
    ExpectPressReaches(mForm->GetCY6Simulator()->GetChannelStrips()->at(0)->GetUpperSwitchDriver(), manager, 0x100B);
}

TEST_F(cIPCtlrSimulatorTest, TheSecondCY6sFirstAndLastKeysReachTheirParameters)
{
    Select(cIPCtlrUIManager::CY_6, 1);
    const sRemote manager = Manager(CY6_CONTROLLER, 1);
    Listen(manager, 0x100B, 0x101E);
    Listen(manager, 0x101D, 0x101F);
    cIPCtlrSimWidget* const cy6 = mForm->GetCY6Simulator();
    ExpectPressReaches(cy6->GetChannelStrips()->at(0)->GetUpperSwitchDriver(), manager, 0x100B);
    // Key 19 is the view key of the utility strip.
    ExpectPressReaches(cy6->GetUtilityStrip()->GetViewSwitchDriver(), manager, 0x101D);
}

TEST_F(cIPCtlrSimulatorTest, ARotaryCarriesItsValueBothWays)
{
    Select(cIPCtlrUIManager::CY_6, 0);
    const sRemote manager = Manager(CY6_CONTROLLER, 0);
    cQtSignalSlotContinuousControllerDriver* const rotary =
        mForm->GetCY6Simulator()->GetChannelStrips()->at(2)->GetMainController();
    ASSERT_NE(rotary, nullptr);
    // Controller 3's value parameter; its range came from the manager too.
    const UWORD parameter = 0x1121 + 2;
    const QByteArray current = Subscribe(manager, parameter);
    ASSERT_EQ(current.size(), 2);
    EXPECT_TRUE(WaitUntil([&] { return rotary->GetNetworkValue() == (UBYTE(current[0]) << 8 | UBYTE(current[1])); }));
    Send(manager, parameter, Word(0x6000));
    EXPECT_TRUE(WaitUntil([&] { return rotary->GetNetworkValue() == 0x6000; })) << mStandIn.Dump();
}

TEST_F(cIPCtlrSimulatorTest, EachScreenShowsWhatItsScreenManagerHolds)
{
    Select(cIPCtlrUIManager::CY_8, 2);
    cIPCtlrSimWidget* const cy8 = mForm->GetCY8Simulator();
    for (UBYTE screen : {UBYTE(0), UBYTE(7)})
    {
        std::string path;
        ASSERT_TRUE(cIPCtlrSimulatorForm::GetLCDScreenManagerPath(path, CY8_CONTROLLER, 2, screen));
        EXPECT_EQ(path, "127.0.0.1/Surface CY8 - 03 LCD Screen Manager 0" + std::to_string(screen + 1));
        const sRemote screenManager = Find(path.c_str());
        const QByteArray text = Subscribe(screenManager, 0x1004);
        cQtSignalSlotLCDScreenDriver* const driver = cy8->GetChannelStrips()->at(screen)->GetLCDScreenDriver();
        ASSERT_NE(driver, nullptr);
        const QString expected = QString::fromUtf8(text.left(text.indexOf('\0'))).left(10);
        EXPECT_TRUE(WaitUntil([&] { return driver->GetMidAreaText1() == expected; }))
            << "screen " << int(screen) << ": " << driver->GetMidAreaText1().toStdString() << " / "
            << expected.toStdString();
        const QByteArray border = Subscribe(screenManager, 0x1000);
        ASSERT_EQ(border.size(), 1);
        EXPECT_TRUE(WaitUntil([&] {
            return driver->GetBorderColour() == driver->LCDBacklightColourToQColor(eIPCtlrLCDBacklightColours(border[0]));
        }));
    }
}

// The GPIO unit: its inputs reach its manager; the CY6 linked before is left unlinked.
TEST_F(cIPCtlrSimulatorTest, AUnitChangeMovesTheLinks)
{
    Select(cIPCtlrUIManager::CY_6, 0);
    const sRemote cy6 = Manager(CY6_CONTROLLER, 0);
    Listen(cy6, 0x100B, 0x101E);
    Select(cIPCtlrUIManager::GPIO, 0);
    const sRemote gpio = Manager(GPIO_UNIT, 0);
    Listen(gpio, 0x1005 + 7, 0x100D);
    Listen(gpio, 0x1005, 0x100E);
    const size_t cy6Before = Heard(cy6, 0x100B);
    mForm->GetCY6Simulator()->GetChannelStrips()->at(0)->GetUpperSwitchDriver()->setValue(true);
    ExpectPressReaches(mForm->GetCYG8Simulator()->GetChannelStrips()->at(7)->GetUpperSwitchDriver(), gpio, 0x1005 + 7);
    EXPECT_EQ(Heard(cy6, 0x100B), cy6Before);
    // The same unit again: its links are removed and made again, and still work.
    Select(cIPCtlrUIManager::GPIO, 0);
    mForm->SelectedUnitChangedSlot();
    ASSERT_TRUE(WaitUntil([&] { return !mForm->IsWaitingForBuilder(); }));
    ASSERT_TRUE(BuilderIdle());
    ExpectPressReaches(mForm->GetCYG8Simulator()->GetChannelStrips()->at(0)->GetUpperSwitchDriver(), gpio, 0x1005);
}

TEST_F(cIPCtlrSimulatorTest, TheCY1LinksItsTwoRotariesBothWays)
{
    Select(cIPCtlrUIManager::CY_1, 0);
    const sRemote manager = Manager(CY1_CONTROLLER, 0);
    cIPCtlrSimChannelStripBackend* const strip = mForm->GetCY1Simulator()->GetChannelStrips()->at(0);
    for (const auto& [rotary, parameter] : {std::make_pair(strip->GetMainController(), UWORD(0x100D)),
                                            std::make_pair(strip->GetShiftController(), UWORD(0x100E))})
    {
        ASSERT_NE(rotary, nullptr);
        Subscribe(manager, parameter);
        const size_t before = Heard(manager, parameter);
        rotary->setNetworkValue(0x4321);
        EXPECT_EQ(Next(manager, parameter, before), Word(0x4321)) << mStandIn.Dump();
    }
}

// Released, the simulator leaves no screen registered: a simulator made again before the old one's
// deferred delete takes the same names.
TEST_F(cIPCtlrSimulatorTest, ReleasedScreensLeaveTheirNamesFree)
{
    Select(cIPCtlrUIManager::CY_8, 2);
    std::vector<std::string> names;
    std::vector<cQtSignalSlotLCDScreenDriver*> screens;
    for (const auto type : {cIPCtlrUIManager::CY_6, cIPCtlrUIManager::CY_8, cIPCtlrUIManager::CY_1})
    {
        for (int strip = 0; strip < Simulator(type)->GetChannelStrips()->count(); ++strip)
        {
            cQtSignalSlotLCDScreenDriver* const screen = Simulator(type)->GetChannelStrips()->at(strip)->GetLCDScreenDriver();
            if (screen != nullptr && screen->GetNetObject() != nullptr)
            {
                names.emplace_back(screen->GetNetObject()->GetName());
                screens.push_back(screen);
            }
        }
    }
    ASSERT_EQ(names.size(), size_t(6 + 8 + 1));
    mForm->DestroyDrivers();
    for (size_t screen = 0; screen < names.size(); ++screen)
    {
        SCOPED_TRACE(names[screen]);
        EXPECT_EQ(screens[screen]->GetNetObject(), nullptr);
        std::unique_ptr<cQtSignalSlotLCDScreenDriver> again;
        {
            cSyscallMessagesPollLocker pollLock;
            again = std::make_unique<cQtSignalSlotLCDScreenDriver>(nullptr, names[screen].c_str());
        }
        ASSERT_NE(again->GetNetObject(), nullptr);
        EXPECT_TRUE(again->GetNetObject()->IsRegistered());
        again->DestroyDriver();
    }
    EXPECT_EQ(mErrors.Count("Net object name is not unique"), 0);
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns and the drivers' queued values want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
