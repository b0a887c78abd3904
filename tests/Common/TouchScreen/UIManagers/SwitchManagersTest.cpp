// The setup switch's holder, the utility panel's switches and LCD view, the
// unit type names and the window helper: GUI-thread objects driven as the
// dialog and QML drive them, their signals counted.
#include "Common/TouchScreen/UIManagers/UISetupSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UtilitySwitchManager.h"
#include "Common/TouchScreen/UnitTypeStrings.h"
#include "Common/TouchScreen/XcbHelper.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace
{
// Calls the objects' methods and properties directly and counts the resulting signals with spies,
// so no engine or message link is needed. Errors the objects trace go to a recorder that the
// fixture installs as the event logger, and tests count them by their text. Most tests repeat a
// call to see whether it signals again, which differs from one switch to another.
const auto kSomeMode = cUISetupSwitchManager::eSetupMode(1);
// The trace for a wrong cancel prints these modes as the numbers 2 and 1.
const auto kOtherMode = cUISetupSwitchManager::eSetupMode(2);

class cSwitchManagersTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mErrors); }
    // The logger holds a plain pointer to a member of the fixture, so it has to be cleared before
    // the fixture is destroyed.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cErrorRecorder mErrors;
};

TEST_F(cSwitchManagersTest, OneSetupModeAtATimeHoldsTheSwitch)
{
    cUISetupSwitchManager manager;
    QSignalSpy state(&manager, &cUISetupSwitchManager::SetupSwitchState);
    QSignalSpy exits(&manager, &cUISetupSwitchManager::ExitSetupState);
    // While no mode holds the switch, its state is simply signalled on.
    manager.SwitchState(true);
    ASSERT_EQ(state.count(), 1);
    EXPECT_TRUE(state.takeFirst().at(0).toBool());
    manager.ExitAnySetupState();
    EXPECT_EQ(exits.count(), 0) << "no mode to leave";

    ASSERT_TRUE(manager.RequestSetupAccess(kSomeMode));
    ASSERT_EQ(state.count(), 1);
    // Granting access signals false by itself. Taking the entry out empties the spy, so the later
    // counts start from zero again.
    EXPECT_FALSE(state.takeFirst().at(0).toBool());
    EXPECT_FALSE(manager.RequestSetupAccess(kOtherMode));
    manager.SwitchState(true);
    EXPECT_EQ(state.count(), 0) << "the holding mode has the switch";
    // This only asks the holder to leave; the mode ends when the holder calls CancelSetupAccess.
    manager.ExitAnySetupState();
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(manager.GetSetupMode(), kSomeMode) << "held until its holder cancels";

    // Only the holding mode can cancel. Another mode's cancel is traced and changes nothing.
    manager.CancelSetupAccess(kOtherMode);
    EXPECT_EQ(mErrors.Count("CancelSetupAccess called for SetupMode: 2, but current mode is 1"), 1);
    EXPECT_EQ(manager.GetSetupMode(), kSomeMode);
    manager.CancelSetupAccess(kSomeMode);
    EXPECT_EQ(state.count(), 0) << "a cancel signals nothing";
    manager.SwitchState(true);
    ASSERT_EQ(state.count(), 1);
    EXPECT_TRUE(state.takeFirst().at(0).toBool());
}

TEST_F(cSwitchManagersTest, ListenAndSetupCountPressesAndTheFirstReleaseHides)
{
    cUtilitySwitchManager manager;
    QSignalSpy listen(&manager, &cUtilitySwitchManager::showListenChanged);
    QSignalSpy setup(&manager, &cUtilitySwitchManager::showSetupChanged);
    manager.listenButtonPressed();
    manager.listenButtonPressed();
    EXPECT_TRUE(manager.property("showListen").toBool());
    ASSERT_EQ(listen.count(), 1);
    // One release hides the panel although two presses came before it, so presses and releases
    // need not pair up.
    manager.listenButtonReleased();
    EXPECT_FALSE(manager.showListen());
    ASSERT_EQ(listen.count(), 2);
    EXPECT_FALSE(listen.at(1).at(0).toBool());
    // A reset always tells, even when hidden already.
    manager.resetListen();
    EXPECT_EQ(listen.count(), 3);

    // The editor's toggle: Options first resets Listen.
    manager.listenButtonPressed();
    manager.resetListen();
    manager.setupButtonPressed();
    EXPECT_TRUE(manager.showSetup());
    EXPECT_FALSE(manager.showListen());
    manager.resetSetup();
    EXPECT_FALSE(manager.showSetup());
    // One signal for the press that showed it and one for the reset that hid it.
    EXPECT_EQ(setup.count(), 2);
}

TEST_F(cSwitchManagersTest, LibraryAndHelpSignalOnlyChanges)
{
    cUtilitySwitchManager manager;
    QSignalSpy library(&manager, &cUtilitySwitchManager::showLibChanged);
    QSignalSpy help(&manager, &cUtilitySwitchManager::showHelpChanged);
    // Hidden from the start, so this release signals nothing. Of the two presses that follow only
    // the first is a change, which makes one signal in all.
    manager.libButtonReleased();
    manager.libButtonPressed();
    manager.libButtonPressed();
    EXPECT_TRUE(manager.showLib());
    manager.helpButtonPressed();
    manager.helpButtonReleased();
    manager.helpButtonReleased();
    EXPECT_EQ(library.count(), 1);
    // The press and the first release; the second release finds it already hidden.
    EXPECT_EQ(help.count(), 2);
    EXPECT_FALSE(manager.showHelp());
}

TEST_F(cSwitchManagersTest, TheLCDViewCyclesThroughItsPropertyAndSignalsOnlyChanges)
{
    cUtilitySwitchManager manager;
    QSignalSpy view(&manager, &cUtilitySwitchManager::lcdViewChanged);
    // The name view is the starting value, so setting it is no change.
    manager.setLCDView(cChannelLCD::VIEW_NAME);
    EXPECT_EQ(view.count(), 0);
    for (const cChannelLCD::eLCDView next : {cChannelLCD::VIEW_FADER_LEVEL, cChannelLCD::VIEW_SOCKET, cChannelLCD::VIEW_NAME})
    {
        // setProperty returns true only for a property the class declares, so this also checks the
        // name QML uses. The round ends on the starting view, and each of the three steps is a
        // change.
        ASSERT_TRUE(manager.setProperty("lcdView", QVariant::fromValue(next)));
        EXPECT_EQ(manager.lcdView(), next);
    }
    EXPECT_EQ(view.count(), 3);
}

TEST_F(cSwitchManagersTest, UnitTypesHaveTheirNames)
{
    // Only 1 and 3 have names of their own; the values around them fall back to "Unknown".
    const struct
    {
        int mType;
        const char* mName;
    } cases[] = {{0, "Unknown"}, {1, "Tarquel"}, {2, "Unknown"}, {3, "Tarquel Pocra"}, {4, "Unknown"}};
    for (const auto& unit : cases)
    {
        EXPECT_EQ(UnitTypeStrings::GetUnitTypeString(eUnitType(unit.mType)), QString::fromLatin1(unit.mName))
            << unit.mType;
    }
}

TEST_F(cSwitchManagersTest, ActivatingNoWidgetIsTraced)
{
    cXcbHelper::ActivateWindow(nullptr);
    EXPECT_EQ(mErrors.Count("Null widget"), 1);
    cXcbHelper::SetPrimaryXcbOutput();
    // Still one, so the second call traced nothing.
    EXPECT_EQ(mErrors.Total(), 1);
}
} // namespace

