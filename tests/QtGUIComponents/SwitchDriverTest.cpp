// Switch drivers and radio groups: a switch and a radio group bound by name to a probe net object
// over a real registry and system builder follow and set its parameter; the driver's lifetime
// and the group's rules.
#include "tests/QtGUIComponents/ProbeEngineParameters.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidgetDriver.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/SwitchObject.h"

#include <QSignalSpy>
#include <QThread>

#include <thread>
#include <vector>

namespace
{
// Tests drive both ends: the probe engine on one side and real buttons in an exposed window on the
// other, with ticks and delivered messages moving values between them.
class SwitchDriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The registry has to exist before a test makes a wrapper, since wrappers register their
        // names in it.
        cRegistryWithBuilderFixture::SetUp();
        mWindow = new QWidget();
        mWindow->resize(400, 200);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow));
    }
    void TearDown() override
    {
        // The window takes its buttons along, and a button takes its wrapper. This comes before
        // the base TearDown so that their names leave the registry while it still exists.
        delete mWindow;
        WaitUntil([] { return true; });
        cRegistryWithBuilderFixture::TearDown();
        // The fixture leaves no logger; the widget tests' recorder takes over again.
        cEventLoggerInterface::SetInstance(&WidgetTestErrors());
    }
    // The window owns the button. Two states are the default because a radio group turns away a
    // button with three, as RadioGroupRules shows.
    cSwitchWidget* Button(int x, UWORD states = 2)
    {
        cSwitchWidget* const button = new cSwitchWidget(mWindow);
        button->setGeometry(x, 10, 60, 30);
        button->SetNumberOfStates(states);
        button->show();
        return button;
    }
    // Running several ticks also shows up a value that is written again on a later tick, which a
    // single tick could miss.
    void Ticks(int count = 3)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }
    void Click(QWidget* widget)
    {
        // The click goes to the native window and reaches the button through Qt's own delivery. A
        // button at 80,10 is hit at 85,15.
        const QPoint point = widget->mapTo(mWindow, QPoint(5, 5));
        QTest::mouseClick(mWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    }

    QWidget* mWindow = nullptr;
};

TEST_F(SwitchDriverTest, SwitchBoundByNameFollowsAndSetsTheParameter)
{
    cProbeSwitch engine("Probe Engine Mute");
    // The engine starts at 1 so that the button's state after linking can be seen to come from it.
    engine.mSwitch = 1;
    cSwitchWidget* const button = Button(10);
    // The wrapper is not deleted here, because it goes with its button;
    // DeletingTheSwitchFirstReleasesTheDriver checks this.
    cSwitchControlDriverWrapper* const wrapper = new cSwitchControlDriverWrapper(button, "Widget Test Mute");
    EXPECT_EQ(button->objectName(), QStringLiteral("Widget Test Mute"));
    QSignalSpy pressed(wrapper, &cSwitchControlDriverWrapper::Pressed);
    Tick();
    wrapper->Link("Probe Engine Mute", cSwitchObject::M_SWITCH_STATE, 0, 1);
    DeliverAll();
    EXPECT_FALSE(gSystemBuilder->IsBusy());
    EXPECT_EQ(button->GetCurrentState(), 1);

    // The user's press reaches the engine on the next ticks, once.
    Click(button);
    // The button flips from 1 to 0 at the click itself, before any tick has run.
    EXPECT_EQ(button->GetCurrentState(), 0);
    Ticks();
    // A single entry shows two things: the press was written once over three ticks, and the 1
    // received on linking was not sent back.
    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{0}));

    // The engine's own change reaches the switch.
    engine.mSwitch = 1;
    Ticks();
    EXPECT_EQ(button->GetCurrentState(), 1);
    // Following the engine adds no write; an echo here would set the two ends answering each
    // other.
    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{0}));
    QCoreApplication::processEvents();
    EXPECT_GE(pressed.count(), 2);
}

TEST_F(SwitchDriverTest, RadioGroupBoundByNameSelectsByTheParameterAndSetsIt)
{
    cProbeSwitch engine("Probe Engine Source");
    // For a radio group the parameter is the index of the selected button, so 2 stands for the
    // third.
    engine.mSwitch = 2;
    cRadioButtonContainer group;
    std::vector<cSwitchWidget*> buttons;
    for (int i = 0; i < 3; ++i)
    {
        // The buttons stand at x 10, 80 and 150 and are 60 wide, so no click can land on a
        // neighbour.
        buttons.push_back(Button(10 + 70 * i));
        group.AddButton(buttons.back());
    }
    // Declared after the group, the wrapper is destroyed before the group it drives.
    cSwitchControlDriverWrapper wrapper(&group, "Widget Test Source");
    Tick();
    wrapper.Link("Probe Engine Source", cSwitchObject::M_SWITCH_STATE, 0, 1);
    DeliverAll();
    EXPECT_EQ(group.GetSelectedButton(), buttons[2]);
    EXPECT_EQ(buttons[2]->GetCurrentState(), 1);
    EXPECT_EQ(buttons[0]->GetCurrentState(), 0);

    // UserButtonSelection is overloaded for an index and for a button, so the one to spy on has to
    // be named.
    QSignalSpy chosen(&group, qOverload<UBYTE>(&cRadioButtonContainer::UserButtonSelection));
    Click(buttons[0]);
    EXPECT_EQ(group.GetSelectedIndex(), 0);
    EXPECT_EQ(chosen.count(), 1);
    Ticks();
    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{0}));

    // An index the group does not have changes nothing: the group answers with its own selection.
    engine.mSwitch = 7;
    Ticks();
    EXPECT_EQ(group.GetSelectedIndex(), 0);
    // The first 0 is the click; the second is the group's answer to the 7.
    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{0, 0}));
    EXPECT_NE(mErrors.Take().find("Index 7 out of range. Number of buttons is 3"), std::string::npos);
}

TEST_F(SwitchDriverTest, RadioStateFromTheSyscallThreadReachesTheButtonsOnTheGuiThread)
{
    cRadioButtonContainer group;
    std::vector<cSwitchWidget*> buttons;
    for (int i = 0; i < 3; ++i)
    {
        buttons.push_back(Button(10 + 70 * i));
        group.AddButton(buttons.back());
    }
    cSwitchControlDriverWrapper wrapper(&group, "Widget Test Radio");
    QThread* signalled = nullptr;
    // Without a context object the lambda runs directly in the thread that emits, so the recorded
    // thread is the emitting one.
    QObject::connect(&group, &cRadioButtonContainer::SelectedIndexChanged,
                     [&signalled](UBYTE) { signalled = QThread::currentThread(); });
    QSignalSpy pressed(&wrapper, &cSwitchControlDriverWrapper::Pressed);

    // The join guarantees that the write has finished, while this thread has run no events in
    // between. That is why the driver already reads 2 and the button still shows its old state.
    std::thread([&wrapper] { wrapper.GetDriver()->WriteSwitch(2); }).join();
    // Read back at once, as the next tick would; the buttons change on the GUI thread.
    EXPECT_EQ(wrapper.GetDriver()->ReadSwitch(), 2);
    EXPECT_EQ(buttons[2]->GetCurrentState(), 0);
    EXPECT_EQ(signalled, nullptr);
    // Waiting runs the event loop, which lets the change reach the group and its buttons.
    EXPECT_TRUE(WaitUntil([&signalled] { return signalled != nullptr; }));
    EXPECT_EQ(signalled, QThread::currentThread());
    EXPECT_EQ(buttons[2]->GetCurrentState(), 1);
    EXPECT_EQ(buttons[0]->GetCurrentState(), 0);
    EXPECT_EQ(pressed.count(), 1);

    // A single switch likewise: the state at once, its signal and repaint on the GUI thread.
    cSwitchWidget* const button = Button(300);
    cSwitchControlDriverWrapper single(button, "Widget Test Single");
    QThread* changedOn = nullptr;
    QObject::connect(button, &cSwitchWidget::StateChangedSignal,
                     [&changedOn](UBYTE) { changedOn = QThread::currentThread(); });
    std::thread([&single] { single.GetDriver()->WriteSwitch(1); }).join();
    // Unlike the buttons of a group, the single switch has its new state before any event runs
    // here; only the signal waits.
    EXPECT_EQ(button->GetCurrentState(), 1);
    EXPECT_TRUE(WaitUntil([&changedOn] { return changedOn != nullptr; }));
    EXPECT_EQ(changedOn, QThread::currentThread());
}

TEST_F(SwitchDriverTest, DriverWithoutControlKeepsTheLastValue)
{
    cSyscallMessagesPollLocker pollLock;
    cSwitchWidgetDriver driver("Widget Test Loose", nullptr, nullptr);
    QSignalSpy pressed(&driver, &cSwitchWidgetDriver::Pressed);
    QSignalSpy changed(&driver, &cSwitchWidgetDriver::StateChanged);
    // Each write counts as pressed, but only two change the value. The 0 equals the starting
    // value, 0 to 3 is a change, the second 3 is not, and 3 to 1 is: four Pressed, two
    // StateChanged.
    const UBYTE writes[] = {0, 3, 3, 1};
    for (UBYTE value : writes)
    {
        driver.WriteSwitch(value);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(driver.ReadSwitch(), 1);
    EXPECT_EQ(pressed.count(), 4);
    EXPECT_EQ(changed.count(), 2);
    // SetSwitchValue stores the value without counting as a press, so Pressed stays at four.
    driver.SetSwitchValue(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(driver.ReadSwitch(), 5);
    EXPECT_EQ(pressed.count(), 4);
}

TEST_F(SwitchDriverTest, DeletingTheSwitchFirstReleasesTheDriver)
{
    cSwitchWidget* const button = Button(10);
    cSwitchControlDriverWrapper* const wrapper = new cSwitchControlDriverWrapper(button, "Widget Test Doomed");
    // Constructing the wrapper is enough to register the name, before any link is made.
    ASSERT_NE(gRegistryRouter->GetHandle("Widget Test Doomed"), kNoHandle);
    QPointer<cSwitchControlDriverWrapper> watched(wrapper);
    // Announcing the deletion already drops the driver and its audio object and frees the name,
    // while button and wrapper are both still alive.
    button->SignalDeletion();
    EXPECT_EQ(wrapper->GetDriver(), nullptr);
    EXPECT_EQ(wrapper->GetAudioObject(), nullptr);
    EXPECT_EQ(gRegistryRouter->GetHandle("Widget Test Doomed"), kNoHandle);
    // Deleting the button destroys the wrapper too, so the test must not delete it again; the
    // QPointer turns null to show it.
    delete button;
    EXPECT_TRUE(watched.isNull());
}

TEST_F(SwitchDriverTest, RadioGroupRules)
{
    cRadioButtonContainer group;
    cSwitchWidget* const three = Button(10, 3);
    group.AddButton(three);
    EXPECT_EQ(group.GetNumberOfButtons(), 0);
    std::vector<cSwitchWidget*> buttons;
    for (int i = 0; i < 3; ++i)
    {
        buttons.push_back(Button(80 + 70 * i));
        group.AddButton(buttons.back());
    }
    // Adding a member a second time is ignored, so the count stays at three.
    group.AddButton(buttons[1]);
    EXPECT_EQ(group.GetNumberOfButtons(), 3);
    // The first button accepted is selected without being asked for.
    EXPECT_EQ(buttons[0]->GetCurrentState(), 1);
    EXPECT_TRUE(buttons[0]->IsRadioSwitch());
    // With its own mouse handling suspended, a pressed button does not toggle itself; otherwise
    // pressing the selected one would switch it off.
    EXPECT_TRUE(buttons[0]->IsMouseControlSuspended());

    QSignalSpy indices(&group, &cRadioButtonContainer::SelectedIndexChanged);
    QSignalSpy chosenIndex(&group, qOverload<UBYTE>(&cRadioButtonContainer::UserButtonSelection));
    QSignalSpy chosenButton(&group, qOverload<cSwitchWidget*>(&cRadioButtonContainer::UserButtonSelection));
    // Choosing the index already selected succeeds but signals no change.
    EXPECT_TRUE(group.SetSelectedButtonIndex(0));
    EXPECT_EQ(indices.count(), 0);
    // Pressing the selected button keeps it on and still says so.
    Click(buttons[0]);
    EXPECT_EQ(buttons[0]->GetCurrentState(), 1);
    EXPECT_EQ(chosenIndex.count(), 1);
    EXPECT_EQ(chosenButton.count(), 1);
    EXPECT_EQ(indices.count(), 0);

    Click(buttons[2]);
    EXPECT_EQ(group.GetSelectedIndex(), 2);
    EXPECT_EQ(buttons[0]->GetCurrentState(), 0);
    EXPECT_EQ(buttons[2]->GetCurrentState(), 1);
    EXPECT_EQ(indices.count(), 1);

    // Removing a button shifts the later ones; the selected index stays the same number.
    group.RemoveButton(buttons[1]);
    // Two buttons remain, at indices 0 and 1, so the unchanged index 2 points past the end and
    // there is no selected button until a new one is set.
    EXPECT_EQ(group.GetSelectedIndex(), 2);
    EXPECT_EQ(group.GetSelectedButton(), nullptr);
    EXPECT_TRUE(group.SetSelectedButtonIndex(1));
    EXPECT_EQ(group.GetSelectedButton(), buttons[2]);
    // The removed button still gets the click, but the group no longer listens to it.
    Click(buttons[1]);
    EXPECT_EQ(group.GetSelectedButton(), buttons[2]);

    // Earlier traces are dropped so that the search below sees only those of the next four calls.
    mErrors.Take();
    EXPECT_FALSE(group.SetSelectedButtonIndex(5));
    group.SetSelectedButton(three);
    group.PerformBlockedButtonChange();
    group.RadioButtonInteraction(three);
    const std::string errors = mErrors.Take();
    // One trace per call, in the order of the calls above.
    for (const char* trace : {"Index 5 out of range. Number of buttons is 2",
                              "Cannot set selected button to a button not in the radio container",
                              "PerformBlockedButtonChange when button change was not blocked",
                              "Unknown button linked to radio button container"})
    {
        EXPECT_NE(errors.find(trace), std::string::npos) << trace;
    }
    EXPECT_EQ(group.GetSelectedButton(), buttons[2]);
}

TEST_F(SwitchDriverTest, RefusedSelectionWaitsUntilItIsPerformed)
{
    // The listener is declared before the group that keeps a pointer to it, and so outlives it.
    struct cRefuser : cRadioButtonChangeListener
    {
        bool RadioButtonChangeAllowed(UBYTE) override { return mAllow; }
        bool mAllow = false;
    } listener;
    cRadioButtonContainer group;
    cSwitchWidget* const first = Button(10);
    cSwitchWidget* const second = Button(80);
    group.AddButton(first);
    group.AddButton(second);
    // The listener is set after the buttons are added, so the first button is already selected
    // when refusals begin.
    group.SetRadioButtonChangeListener(&listener);
    EXPECT_FALSE(group.SetSelectedButtonIndex(1));
    // The refused index is kept while the selection stays on the first button.
    EXPECT_EQ(group.GetBlockedIndex(), 1);
    EXPECT_EQ(group.GetSelectedButton(), first);
    listener.mAllow = true;
    // No index is passed: the group applies the 1 it kept from the refusal.
    group.PerformBlockedButtonChange();
    EXPECT_EQ(group.GetSelectedButton(), second);
    // -1 means that nothing is waiting, a value no UBYTE index can take.
    EXPECT_EQ(group.GetBlockedIndex(), -1);
}
} // namespace
