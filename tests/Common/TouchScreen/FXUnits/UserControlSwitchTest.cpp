// The multi-state switch in a real X server: presses and releases by mouse and touch in every
// mode, the refusals of SetState, a driver's positions from another thread, and the images and
// label each state shows.
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"

#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/SyscallThread.h"

#include <QSignalSpy>
#include <QThread>

#include <memory>
#include <thread>
#include <vector>

namespace
{
// Solid images: state s up is kUp[s], down is grey, disabled is dark blue.
const QRgb kUp[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(200, 200, 0), qRgb(0, 200, 200)};
// Down and disabled look the same in each state, so a pixel of these colours tells the look but
// not the state.
const QRgb kDown = qRgb(128, 128, 128);
const QRgb kDisabled = qRgb(0, 0, 90);

// Makes a full set: three looks for each state. The fill is solid, so one pixel is enough to
// recognise an image at whatever size it is drawn.
std::unique_ptr<cSwitchImages> MakeImages(UBYTE states)
{
    auto images = std::make_unique<cSwitchImages>(states);
    for (UBYTE state = 0; state < states; ++state)
    {
        // The order must match eDisplayState, because the index is cast to it below: 0 up, 1 down,
        // 2 disabled. Up colours repeat after five states, so state 5 would look like state 0.
        const QRgb colours[] = {kUp[state % 5], kDown, kDisabled};
        for (int look = 0; look < 3; ++look)
        {
            QImage image(8, 8, QImage::Format_ARGB32);
            image.fill(colours[look]);
            images->SetPixmap(state, cSwitchImages::eDisplayState(look), image);
        }
    }
    return images;
}

// Builds switches on images that the fixture owns. The switch gets a raw pointer to them, and the
// next call of Switch() replaces the set, so a test that makes several switches this way has to
// delete each one before asking for the next.
class UserControlSwitchTest : public cWidgetTest
{
protected:
    cUserControlSwitch* Switch(UBYTE states)
    {
        mImages = MakeImages(states);
        cUserControlSwitch* const widget = new cUserControlSwitch(mImages.get(), {}, mWindow);
        widget->setGeometry(100, 100, 80, 40);
        return widget;
    }
    // A switch with its two label texts, in a shown window.
    cUserControlSwitch* ShownLabelledSwitch(UBYTE states, const QString& first, const QString& second)
    {
        cUserControlSwitch* const widget = Switch(states);
        // Fonts come before the text: setting a label text without fonts logs an error and falls
        // back to default styles.
        widget->SetFonts(cFontManager::Instance()->mStyle12White, cFontManager::Instance()->mStyle12Black);
        widget->SetLabelText(first, second);
        ShowWindow();
        return widget;
    }
    // The image under the label: the label is hidden for the grab.
    static QImage Look(cUserControlSwitch* widget)
    {
        // Lets queued updates arrive first, so that the grab shows the current state.
        RunEvents();
        cTextDisplay* const label = widget->GetLabel();
        // A switch that was given neither fonts nor text has no label.
        if (label != nullptr)
        {
            // grab() draws child widgets too, and the text could cover the pixel that is read.
            label->hide();
        }
        const QImage image = widget->grab().toImage();
        if (label != nullptr)
        {
            label->show();
        }
        return image;
    }
    static QRgb Centre(cUserControlSwitch* widget)
    {
        // Forces alpha to 255, which qRgb() colours have, so that the comparison is about colour
        // alone.
        return Look(widget).pixel(widget->width() / 2, widget->height() / 2) | 0xFF000000u;
    }

    // Owns the images of the switch made last by Switch().
    std::unique_ptr<cSwitchImages> mImages;
};

struct sStep
{
    enum eKind
    {
        PRESS,
        RELEASE,
        TOUCH_PRESS,
        TOUCH_RELEASE,
    };
    eKind mKind;
    // In the switch's own coordinates; may lie outside it, for a release elsewhere.
    QPoint mPoint;
    // The state expected once this step has been handled.
    UBYTE mState;
};

struct sGestureCase
{
    const char* mName;
    UBYTE mStates;
    bool mPressActivated;
    bool mRadio;
    bool mMomentary;
    // State to start from, or -1 to leave the switch as constructed.
    int mStartState;
    std::vector<sStep> mSteps;
    // Totals for the whole case, unlike the state, which is checked after each step.
    int mPressed;
    int mReleased;
};

TEST_F(UserControlSwitchTest, PressesAndReleasesStepThroughTheStates)
{
    const QPoint in(10, 10);
    // 15 and 25 pixels beyond the right edge of an 80-pixel switch.
    const QPoint near(95, 10);
    const QPoint far(105, 10);
    // The rows keep two things apart: the state and the Released signal. A release at x = 105
    // sends no Released, yet a momentary switch still falls back to 0 and a press-activated one
    // keeps the state its press chose. With release activation the press leaves the state at 0,
    // and a release at x = 95 still counts and moves it to 1.
    const sGestureCase cases[] = {
        {"latching two states", 2, true, false, false, -1,
         {{sStep::PRESS, in, 1}, {sStep::RELEASE, in, 1}, {sStep::PRESS, in, 0}, {sStep::RELEASE, in, 0},
          {sStep::TOUCH_PRESS, in, 1}, {sStep::TOUCH_RELEASE, in, 1}},
         3, 3},
        {"latching five states", 5, true, false, false, -1,
         {{sStep::PRESS, in, 1}, {sStep::RELEASE, in, 1}, {sStep::PRESS, in, 2}, {sStep::RELEASE, in, 2},
          {sStep::PRESS, in, 3}, {sStep::RELEASE, in, 3}, {sStep::PRESS, in, 4}, {sStep::RELEASE, in, 4},
          {sStep::PRESS, in, 0}, {sStep::RELEASE, in, 0}},
         5, 5},
        {"radio stays on", 2, true, true, false, 1,
         {{sStep::PRESS, in, 1}, {sStep::RELEASE, in, 1}}, 1, 1},
        {"radio switches on from off", 3, true, true, false, -1,
         {{sStep::PRESS, in, 1}, {sStep::RELEASE, in, 1}, {sStep::PRESS, in, 1}, {sStep::RELEASE, in, 1}}, 2, 2},
        {"momentary", 2, true, false, true, -1,
         {{sStep::PRESS, in, 1}, {sStep::RELEASE, in, 0}, {sStep::TOUCH_PRESS, in, 1},
          {sStep::TOUCH_RELEASE, in, 0}},
         2, 2},
        {"momentary set on by a driver", 2, true, false, true, 1,
         {{sStep::PRESS, in, 1}, {sStep::RELEASE, in, 0}}, 1, 1},
        {"momentary released far away", 2, false, false, true, -1,
         {{sStep::PRESS, in, 1}, {sStep::RELEASE, far, 0}}, 1, 0},
        {"release activated within 20 pixels", 2, false, false, false, -1,
         {{sStep::PRESS, in, 0}, {sStep::RELEASE, near, 1}}, 1, 1},
        {"release activated beyond 20 pixels", 2, false, false, false, -1,
         {{sStep::PRESS, in, 0}, {sStep::RELEASE, far, 0}}, 1, 0},
        {"release activated by touch", 3, false, false, false, -1,
         {{sStep::TOUCH_PRESS, in, 0}, {sStep::TOUCH_RELEASE, in, 1}}, 1, 1},
        {"press activated released far away", 2, true, false, false, -1,
         {{sStep::PRESS, in, 1}, {sStep::RELEASE, far, 1}}, 1, 0},
    };
    ShowWindow();
    for (const sGestureCase& entry : cases)
    {
        cUserControlSwitch* const widget = Switch(entry.mStates);
        widget->SetPressActivated(entry.mPressActivated);
        widget->SetRadioSwitch(entry.mRadio);
        widget->SetMomentary(entry.mMomentary);
        widget->show();
        if (entry.mStartState >= 0)
        {
            // Sets the start state by position, as a driver would; GetStateValue() turns the state
            // number into that position. This happens before the spies exist.
            widget->UpdateToPos(widget->GetStateValue(UBYTE(entry.mStartState)));
        }
        RunEvents();
        QSignalSpy pressed(widget, &cUserControlSwitch::Pressed);
        QSignalSpy released(widget, &cUserControlSwitch::Released);
        int index = 0;
        for (const sStep& step : entry.mSteps)
        {
            switch (step.mKind)
            {
            case sStep::PRESS:
                MousePress(widget, step.mPoint);
                break;
            case sStep::RELEASE:
                MouseRelease(widget, step.mPoint);
                break;
            case sStep::TOUCH_PRESS:
                QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(widget, step.mPoint), Window());
                break;
            case sStep::TOUCH_RELEASE:
                QTest::touchEvent(Window(), WidgetTestTouchDevice())
                    .release(0, InWindow(widget, step.mPoint), Window());
                break;
            }
            RunEvents();
            // Checked after the press as well as after the release, which is what tells press
            // activation from release activation.
            EXPECT_EQ(widget->GetCurrentState(), step.mState) << entry.mName << ", step " << index;
            ++index;
        }
        EXPECT_FALSE(widget->IsPressed()) << entry.mName;
        EXPECT_EQ(pressed.count(), entry.mPressed) << entry.mName;
        EXPECT_EQ(released.count(), entry.mReleased) << entry.mName;
        // Must go before the next Switch() call replaces the images it points to.
        delete widget;
    }
    // None of these gestures may log an error.
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(UserControlSwitchTest, ADisabledSwitchShowsItsDisabledLookAndIgnoresPresses)
{
    cUserControlSwitch* const widget = Switch(2);
    sFontStyle white = cFontManager::Instance()->mStyle12White;
    sFontStyle black = cFontManager::Instance()->mStyle12Black;
    sFontStyle grey = cFontManager::Instance()->mStyle12Grey;
    widget->SetFonts(white, black, grey);
    widget->SetLabelText(QStringLiteral("Off"), QStringLiteral("On"));
    ShowWindow();
    // State 1 rather than 0, so that a switch which fell back to its first state on being disabled
    // would be noticed.
    widget->SetState(1);
    EXPECT_EQ(Centre(widget), kUp[1]);
    widget->setEnabled(false);
    // The third font belongs to the disabled look; white and black belong to states 0 and 1.
    EXPECT_EQ(widget->GetLabel()->GetFontStyle(), grey);
    EXPECT_EQ(Centre(widget), kDisabled);
    QSignalSpy pressed(widget, &cUserControlSwitch::Pressed);
    QSignalSpy released(widget, &cUserControlSwitch::Released);
    QSignalSpy changes(widget, &cUserControlSwitch::StateChangedSignal);
    MouseClick(widget, QPoint(10, 10));
    RunEvents();
    EXPECT_EQ(widget->GetCurrentState(), 1);
    // Counts cannot be negative, so a sum of 0 means that none of the three signals was sent.
    EXPECT_EQ(pressed.count() + released.count() + changes.count(), 0);
    widget->setEnabled(true);
    EXPECT_EQ(widget->GetLabel()->GetFontStyle(), black);
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("On"));
    // The down look while a press is held.
    MousePress(widget, QPoint(10, 10));
    EXPECT_EQ(Centre(widget), kDown);
    MouseRelease(widget, QPoint(10, 10));
    // The press moved the two-state switch on from 1, which wraps to 0.
    EXPECT_EQ(Centre(widget), kUp[0]);
    EXPECT_EQ(widget->GetLabel()->GetFontStyle(), white);
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("Off"));
}

TEST_F(UserControlSwitchTest, SetStateRefusesStatesOutsideTheMapAndIgnoresTheCurrentOne)
{
    cUserControlSwitch* const widget = Switch(5);
    QSignalSpy changes(widget, &cUserControlSwitch::StateChangedSignal);
    // A new switch is already in state 0, so this is no change and sends no signal.
    widget->SetState(0);
    EXPECT_EQ(changes.count(), 0);
    // Five states are numbered 0 to 4; 7 is refused with a logged error and leaves state and
    // signals alone.
    widget->SetState(7);
    EXPECT_EQ(widget->GetCurrentState(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(WidgetTestErrors().Count("SwitchValue out of range (7)"), 1);
    widget->SetState(3);
    widget->SetState(3);
    // An assertion that stops the test, since the next line reads the first entry.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<UBYTE>(), 3);
    // Five states spread evenly over 0 to 1 lie 0.25 apart: 3 / 4 = 0.75.
    EXPECT_FLOAT_EQ(widget->GetPosition(), 0.75f);
    // From 3 to 4, then around to 0.
    widget->AdvanceState();
    widget->AdvanceState();
    EXPECT_EQ(widget->GetCurrentState(), 0);
    EXPECT_EQ(widget->NextState(), 1);

    // A switch without states answers state 0 and refuses every state; a momentary release says so.
    cUserControlSwitch* const empty = new cUserControlSwitch(UBYTE(0), {}, mWindow);
    empty->SetMomentary(true);
    empty->setGeometry(0, 0, 30, 30);
    empty->SetState(0);
    EXPECT_EQ(empty->NextState(), 0);
    // Takes the messages logged so far, so that the one counted below comes from EndGesture(). Its
    // momentary release tries to return to state 0, which does not exist here.
    TakeErrors();
    empty->EndGesture(QPoint(5, 5));
    EXPECT_EQ(WidgetTestErrors().Count("SwitchValue out of range (0)"), 1);
    EXPECT_EQ(TakeErrors().find("SwitchValue out of range (0)") != std::string::npos, true);
}

TEST_F(UserControlSwitchTest, DriverPositionsFromTheMessageThreadMoveTheStateAndQueueTheLabel)
{
    cUserControlSwitch* const widget = ShownLabelledSwitch(5, QStringLiteral("Off"), QStringLiteral("Mode"));
    std::vector<UBYTE> received;
    std::vector<QThread*> threads;
    // The widget as context makes Qt run the lambda in the widget's thread; the recorded thread
    // shows where the change was told.
    QObject::connect(widget, &cUserControlSwitch::StateChangedSignal, widget, [&](UBYTE state) {
        received.push_back(state);
        threads.push_back(QThread::currentThread());
    });
    // Between state 2 and 3: the lower one. The position is there as soon as the call returns.
    std::thread driver([widget] { widget->UpdateToPos(0.6f); });
    // After join() the call has returned, but no events have run here. Position 0.6 lies between
    // 0.5 and 0.75, so the state is already 2 while the label and the signal are still waiting.
    driver.join();
    EXPECT_EQ(widget->GetPosition(), 0.6f);
    EXPECT_EQ(widget->GetCurrentState(), 2);
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("Off"));
    EXPECT_TRUE(received.empty());
    RunEvents();
    EXPECT_EQ(received, std::vector<UBYTE>{2});
    EXPECT_EQ(threads, std::vector<QThread*>{QThread::currentThread()});
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("Mode"));
    EXPECT_EQ(Centre(widget), kUp[2]);

    // A position within the same state changes nothing visible and says nothing.
    std::thread same([widget] { widget->UpdateToPos(0.74f); });
    // 0.74 is just below state 3's 0.75, so the state stays 2.
    same.join();
    RunEvents();
    EXPECT_EQ(received.size(), 1u);
    // On the GUI thread the signal comes at once.
    widget->UpdateToPos(1.0f);
    EXPECT_EQ(received.back(), 4);
    // A press steps on from the driver's state.
    MouseClick(widget, QPoint(10, 10));
    // The driver left the switch in state 4, the last of five, so the step wraps to 0.
    EXPECT_EQ(widget->GetCurrentState(), 0);
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("Off"));
}

// A driver's value still queued when the switch is pressed: the press's state is the last one told,
// and the label shows it, as an LED that follows the switch must.
TEST_F(UserControlSwitchTest, AQueuedDriverStateIsNotToldAfterANewerPress)
{
    cUserControlSwitch* const widget = ShownLabelledSwitch(2, QStringLiteral("Off"), QStringLiteral("On"));
    std::vector<UBYTE> received;
    QObject::connect(widget, &cUserControlSwitch::StateChangedSignal, widget,
                     [&](UBYTE state) { received.push_back(state); });
    std::thread driver([widget] { widget->UpdateToPos(1.0f); });
    driver.join();
    // Confirms that the driver's state arrived before the press; otherwise the click would go from
    // 0 to 1 and the test would prove nothing.
    ASSERT_EQ(widget->GetCurrentState(), 1);
    // No RunEvents() before this, so the notification for state 1 is still pending.
    MouseClick(widget, QPoint(10, 10));
    ASSERT_EQ(widget->GetCurrentState(), 0);
    RunEvents();
    // One entry: the pending 1 is dropped, and the 0 is not told a second time.
    EXPECT_EQ(received, std::vector<UBYTE>{0});
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("Off"));
}

TEST_F(UserControlSwitchTest, AnInvertedSwitchShowsTheNextStatesImageAndItsOwnLabel)
{
    cUserControlSwitch* const widget = Switch(2);
    widget->SetLabelText(QStringLiteral("First"), QStringLiteral("Second"));
    EXPECT_EQ(WidgetTestErrors().Count("Call to SetLabelText() for unconstructed label! (use SetFonts() initially). "
                                       "Using default styles for now."),
              1);
    ASSERT_NE(widget->GetLabel(), nullptr);
    EXPECT_EQ(widget->GetLabel()->GetFontStyle(), cFontManager::Instance()->mStyle12White);
    ShowWindow();
    widget->SetInverted(true);
    // State 0 draws the up image of state 1, while the label keeps the text of state 0.
    EXPECT_EQ(Centre(widget), kUp[1]);
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("First"));
    // The label leaves 2 pixels at each side and 1 above and below: 80 - 4 = 76 and 40 - 2 = 38.
    EXPECT_EQ(widget->GetLabel()->geometry(), QRect(2, 1, 76, 38));
    widget->SetOffsets(10, 5);
    widget->resize(100, 50);
    RunEvents();
    // The same margins at the new size; the offsets of 10 and 5 move the image, not the label.
    EXPECT_EQ(widget->GetLabel()->geometry(), QRect(2, 1, 96, 48));
    // Read at the centre and at x = 3, which lies within the horizontal offset of 10.
    const QImage look = Look(widget);
    EXPECT_EQ(look.pixel(50, 25) | 0xFF000000u, kUp[1]);
    // The offsets leave the margins unpainted.
    EXPECT_NE(look.pixel(3, 25) | 0xFF000000u, kUp[1]);
    widget->SetState(1);
    // The state after 1 wraps to 0, so the image is that of state 0.
    EXPECT_EQ(Centre(widget), kUp[0]);
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("Second"));
    EXPECT_EQ(widget->GetLabel()->GetFontStyle(), cFontManager::Instance()->mStyle12Black);
}

// The switch bound to a parameter by a linear driver, with values arriving on a running syscall thread.
class UserControlSwitchDriverTest : public UserControlSwitchTest
{
protected:
    // The window comes first, then the syscall layer, then the thread that runs it. The thread
    // object is created under the poll lock, and the lock is released before the thread starts.
    void SetUp() override
    {
        UserControlSwitchTest::SetUp();
        SyscallSetStartTicks(false);
        InitialiseSyscall();
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
        }
        mSyscallThread->StartSyscall();
    }
    // The base fixture is torn down while the syscall thread still runs. The thread is then
    // stopped and destroyed before the layer it works on is uninitialised.
    void TearDown() override
    {
        UserControlSwitchTest::TearDown();
        mSyscallThread->QuitSyscallAndWait();
        mSyscallThread.reset();
        UninitialiseSyscall();
    }
    // Sends a controller value to the object with this handle, as a local message. It is handled
    // on the syscall thread, so callers have to wait for the effect.
    static void SendValue(UWORD handle, UWORD value)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = handle;
        message.mSource = handle;
        message.mMethod = M_CONTINUOUS_CONTROLLER_VALUE;
        message.AppendDataBufferUWORD(value);
        SyscallSendMessage(message);
    }

    std::unique_ptr<cSyscallThread> mSyscallThread;
};

TEST_F(UserControlSwitchDriverTest, ParameterValuesFromTheMessageThreadSelectTheirStates)
{
    const cJVCCFormat format;
    cUserControlSwitch* const widget = Switch(5);
    // The range must match the one given to the driver below. Over 0x40 values, five states lie
    // 0x10 apart: 0x8000, 0x8010, 0x8020, 0x8030 and 0x8040.
    widget->SetStateMapForLinearOffsetParam(eJVFXParameterFormat(4), 0x8000, 0x8040, 1);
    widget->SetFonts(cFontManager::Instance()->mStyle12White, cFontManager::Instance()->mStyle12Black);
    widget->SetLabelText(QStringLiteral("Off"), QStringLiteral("On"));
    ShowWindow();
    auto* const wrapper = new cUserControlDriverWrapper(&format, widget, "FX Kit Switch Driver", 0x8000, 0x8040,
                                                        false, nullptr, cUserControl::LINEAR);
    // The handle is the address that SendValue() needs to reach this driver.
    const UWORD handle = wrapper->GetAudioObject()->GetHandle();
    std::vector<UBYTE> states;
    std::vector<QThread*> threads;
    QObject::connect(widget, &cUserControlSwitch::StateChangedSignal, widget, [&](UBYTE state) {
        states.push_back(state);
        threads.push_back(QThread::currentThread());
    });
    // Step 3, then a value between steps 1 and 2 (the lower), then one that keeps state 1.
    SendValue(handle, 0x8030);
    // Waits for each change before sending the next value, so that a newer state cannot overtake
    // one not yet told.
    ASSERT_TRUE(WaitUntil([&] { return !states.empty(); }));
    SendValue(handle, 0x8018);
    ASSERT_TRUE(WaitUntil([&] { return states.size() >= 2; }));
    // 0x8018 and 0x801C both lie between 0x8010 and 0x8020, so the state stays 1 and no signal
    // follows. No wait is possible for that; the exact list checked below shows it, as a repeated
    // 1 would appear before the 4.
    SendValue(handle, 0x801C);
    SendValue(handle, 0x8040);
    ASSERT_TRUE(WaitUntil([&] { return states.size() >= 3; }));
    RunEvents();
    EXPECT_EQ(states, (std::vector<UBYTE>{3, 1, 4}));
    // All three changes were told on the GUI thread, although the values were handled on another.
    EXPECT_EQ(threads, std::vector<QThread*>(3, QThread::currentThread()));
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("On"));
    EXPECT_EQ(Centre(widget), kUp[4]);
    // A press steps on from the driver's state, and the driver reads state 0's value back.
    MouseClick(widget, QPoint(10, 10));
    EXPECT_EQ(widget->GetCurrentState(), 0);
    EXPECT_EQ(widget->GetPosition(), 0.0f);
    {
        // The syscall thread is still running here, so the driver is deleted under the poll lock.
        cSyscallMessagesPollLocker pollLock;
        delete wrapper;
    }
}
} // namespace
