// The simulated controllers' controls as their drivers' net objects name them, and the kinds and
// models they refuse: an unknown kind builds no controls and says so, a model without a manager or
// screens gives no path.
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"

#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimWidget.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotLCDScreenDriver.h"

#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <memory>
#include <string>

namespace
{
// Each test builds its widget through Make, on a syscall thread that is already running. The
// fixture owns the event recorder, the control data and the widget, and takes them down in an
// order that never leaves one holding another that has gone.
class IPCtlrSimWidgetTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    // The recorder goes in before the base SetUp, so that errors traced while the syscall thread
    // starts are counted as well.
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mTraces);
        cSyscallThreadFixture::SetUp();
    }
    void TearDown() override
    {
        // The widget was built with a reference to mScreen and its drivers belong to the running
        // syscall thread, so it goes before the thread is stopped and before the control data is
        // destroyed. The logger is unset last, because everything torn down above may still trace.
        mWidget.reset();
        cSyscallThreadFixture::TearDown();
        mScreen.DestroyControlData();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    cIPCtlrSimWidget& Make(eIPControllerType kind, const char* prefix)
    {
        // The syscall thread is already polling while the widget's drivers are made, so they are
        // made under the message-poll lock. The lock ends with this function; the tests read the
        // getters without it.
        cSyscallMessagesPollLocker pollLock;
        mWidget = std::make_unique<cIPCtlrSimWidget>(kind, prefix, mScreen, nullptr);
        return *mWidget;
    }

    cRecordingEventLogger mTraces;
    // Declared before mWidget, so that it outlives the widget in member destruction too.
    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cIPCtlrSimWidget> mWidget;
};

// Names count from 1 and run through the upper row before the lower one. Strip index 3 therefore
// has upper key 3 + 1 = 04 and lower key 8 + 4 = 12, and its lower LED takes the same number as
// the key.
TEST_F(IPCtlrSimWidgetTest, TheFourthCY8StripsLowerKeyAndLEDAreTheTwelfth)
{
    cIPCtlrSimWidget& cy8 = Make(IP_CONTROLLER_TYPE_CY8, "SF Sim CY8 ");
    ASSERT_EQ(cy8.GetChannelStrips()->count(), 8);
    cIPCtlrSimChannelStripBackend* const strip = cy8.GetChannelStrips()->at(3);
    EXPECT_STREQ(strip->GetLowerSwitchDriver()->GetObjectName(), "Le SF Sim CY8 IP Controller Soft Switch 12");
    EXPECT_STREQ(strip->GetLowerLEDDriver()->GetObjectName(), "Le SF Sim CY8 IP Controller Soft LED 12");
    EXPECT_STREQ(strip->GetUpperSwitchDriver()->GetObjectName(), "Le SF Sim CY8 IP Controller Soft Switch 04");
    EXPECT_STREQ(strip->GetLCDScreenDriver()->GetNetObject()->GetName(), "Le SF Sim CY8 IP Controller LCD Screen 04");
    // Controls that a model lacks are null, not inert objects, so a caller has to check before
    // using them.
    EXPECT_EQ(strip->GetShiftController(), nullptr);
    EXPECT_EQ(strip->GetRotaryShiftSwitch(), nullptr);
    // The utility strip goes on where the sixteen strip keys end: layer keys are 17 to 22 and the
    // view key is 23.
    EXPECT_STREQ(cy8.GetUtilityStrip()->GetViewSwitchDriver()->GetObjectName(), "Le SF Sim CY8 IP Controller Soft Switch 23");
    EXPECT_STREQ(cy8.GetUtilityStrip()->GetLayerLEDDrivers()->at(0)->GetObjectName(),
                 "Le SF Sim CY8 IP Controller Soft LED 17");
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// Here the lower LED of strip index 7 is 08, not 16: the unit has a single row of each sort, so no
// offset of eight is added for the lower position.
TEST_F(IPCtlrSimWidgetTest, TheGPIOUnitHasInputKeysAndOutputLEDsOnly)
{
    cIPCtlrSimWidget& gpio = Make(IP_CONTROLLER_TYPE_CYG8, "SF Sim CYG8 ");
    ASSERT_EQ(gpio.GetChannelStrips()->count(), 8);
    cIPCtlrSimChannelStripBackend* const strip = gpio.GetChannelStrips()->at(7);
    EXPECT_STREQ(strip->GetUpperSwitchDriver()->GetObjectName(), "Le SF Sim CYG8 IP Controller Soft Switch 08");
    EXPECT_STREQ(strip->GetLowerLEDDriver()->GetObjectName(), "Le SF Sim CYG8 IP Controller Soft LED 08");
    EXPECT_EQ(strip->GetLowerSwitchDriver(), nullptr);
    EXPECT_EQ(strip->GetUpperLEDDriver(), nullptr);
    EXPECT_EQ(strip->GetLCDScreenDriver(), nullptr);
    EXPECT_EQ(gpio.GetUtilityStrip(), nullptr);
    EXPECT_NE(gpio.GetBrightnessDriver(), nullptr);
}

TEST_F(IPCtlrSimWidgetTest, AnUnknownKindBuildsNoControls)
{
    cIPCtlrSimWidget& unknown = Make(eIPControllerType(3), "SF Sim X ");
    // The strip list itself exists even for an unknown kind and is merely empty, so counting it
    // needs no null check. The utility strip and the brightness driver are null.
    EXPECT_EQ(unknown.GetChannelStrips()->count(), 0);
    EXPECT_EQ(unknown.GetUtilityStrip(), nullptr);
    EXPECT_EQ(unknown.GetBrightnessDriver(), nullptr);
    EXPECT_EQ(mTraces.CountErrors("Unknown app type: 3"), 1);
    {
        // These two are built without Make, so the lock is taken by hand. Being declared first in
        // the block, it is released only after both back ends have been destroyed.
        cSyscallMessagesPollLocker pollLock;
        // The kinds 6 and 4 differ from each other and from the widget's 3, so each trace counted
        // below can be put down to one constructor.
        const cIPCtlrSimChannelStripBackend strip(eIPControllerType(6), 0, "SF Sim X ", mScreen, nullptr);
        EXPECT_EQ(strip.GetUpperSwitchDriver(), nullptr);
        const cIPCtlrSimUtilityStripBackend utility(eIPControllerType(4), "SF Sim X ", mScreen, nullptr);
        EXPECT_EQ(utility.GetDimmerSwitchDriver(), nullptr);
    }
    EXPECT_EQ(mTraces.CountErrors("Unknown IPControllerType type: 6"), 1);
    EXPECT_EQ(mTraces.CountErrors("Unknown IPControllerType type: 4"), 1);
}

TEST_F(IPCtlrSimWidgetTest, ManagerPathsNameTheUnitAndItsScreens)
{
    std::string path;
    // Unit indexes count from 0 while the path counts from 1 in two digits: index 1 gives 02 and
    // index 7 gives 08.
    ASSERT_TRUE(cIPCtlrSimulatorForm::GetSoftControlManagerPath(path, CY6_CONTROLLER, 1));
    EXPECT_EQ(path, "Surface CY6 Manager 02");
    ASSERT_TRUE(cIPCtlrSimulatorForm::GetSoftControlManagerPath(path, GPIO_UNIT, 7));
    EXPECT_EQ(path, "Surface CY GPIO Manager 08");
    // Two indexes go in, each raised by one: unit 15 becomes 16 and screen manager 0 becomes 01.
    ASSERT_TRUE(cIPCtlrSimulatorForm::GetLCDScreenManagerPath(path, CY1_CONTROLLER, 15, 0));
    EXPECT_EQ(path, "Surface CY1 - 16 LCD Screen Manager 01");
    // A marker value: a refused call must return false and leave the caller's string as it was.
    path = "kept";
    EXPECT_FALSE(cIPCtlrSimulatorForm::GetSoftControlManagerPath(path, eIPControllerManagerType(4), 0));
    // The GPIO unit has a soft control path, as shown above, but no screens, so only its screen
    // path is refused.
    EXPECT_FALSE(cIPCtlrSimulatorForm::GetLCDScreenManagerPath(path, GPIO_UNIT, 0, 0));
    EXPECT_EQ(path, "kept");
    EXPECT_EQ(mTraces.CountErrors("Unknown Manager type"), 2);
}

// Without a manager nothing is linked, and the form's release is harmless to repeat.
TEST_F(IPCtlrSimWidgetTest, AFormWithoutAManagerLinksNothing)
{
    auto form = std::make_unique<cIPCtlrSimulatorForm>(nullptr, mScreen, nullptr);
    EXPECT_EQ(form->GetLinkedSimulator(), nullptr);
    // No linked model is -1, as 0 upwards can be a model.
    EXPECT_EQ(form->GetLinkedModel(), -1);
    EXPECT_EQ(form->GetCY1Simulator()->GetChannelStrips()->count(), 1);
    form->DestroyDrivers();
    form->DestroyDrivers();
    // Releasing the drivers leaves the simulators and their strips in place, so they can still be
    // walked afterwards.
    EXPECT_EQ(form->GetCY6Simulator()->GetChannelStrips()->at(0)->GetMainController()->GetAudioObject(), nullptr);
    // The form goes while mScreen, which it was built with, still exists; TearDown destroys that
    // later.
    form.reset();
}
} // namespace
