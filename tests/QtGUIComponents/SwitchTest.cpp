// Switches: states and their refusals, momentary, release-activated, radio and press-and-hold
// behaviour with real input and timers, the labels, the look, and the style table with its
// shared image sets.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/ProjectSwitchImageFactory.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <thread>
#include <utility>
#include <vector>

namespace
{
// Drives switches by direct calls, synthesised mouse and touch input and real timers, then checks
// their state, signals, labels, images and traces. Switch() makes a child of the window the
// fixture owns, and Tap() presses and releases it; tests that send input or look at painting show
// that window first and call RunEvents() where an effect arrives through the event queue. Traces
// gather in an error store between checks, so TakeErrors() empties it wherever earlier traces
// would spoil a comparison. The image tests ask the shared factory directly, and sets it has
// cached are shared between switches of the same style and size.
class SwitchTest : public cWidgetTest
{
protected:
    cSwitchWidget* Switch(const QString& style = QString(), QRect geometry = QRect(50, 50, 80, 40))
    {
        cSwitchWidget* const widget = new cSwitchWidget(mWindow);
        // The size goes in before the style, because a styled switch without a real size leaves
        // its images pending instead of fetching them.
        widget->setGeometry(geometry);
        if (!style.isEmpty())
        {
            widget->SetStyle(style);
        }
        // Qt keeps a child hidden when it is added to a parent already on show, so such a switch
        // needs its own show(). One made earlier appears together with the window.
        if (mWindow->isVisible())
        {
            widget->show();
        }
        return widget;
    }
    void Tap(cSwitchWidget* widget) { MouseClick(widget, QPoint(10, 10)); }
};

// A state is a UBYTE, so 256 states, numbered 0 to 255, are the most that fit. Counts of 257 and 0
// are refused with a trace and leave the count at the 2 a new switch starts with.
TEST_F(SwitchTest, NumberOfStatesIsOneTo256)
{
    struct sCase
    {
        UWORD mCount;
        UWORD mKept;
        const char* mTrace;
    };
    const sCase cases[] = {
        {256, 256, nullptr},
        {257, 2, "NumberOfStates must be less that 256, the maximum number of discrete states a UBYTE can have"},
        {0, 2, "NumberOfStates must be at least 1"},
        {1, 1, nullptr},
    };
    for (const sCase& entry : cases)
    {
        // A new switch for each row makes the kept count the starting one, not what the row before
        // left.
        cSwitchWidget widget;
        TakeErrors();
        widget.SetNumberOfStates(entry.mCount);
        EXPECT_EQ(widget.GetNumberOfStates(), entry.mKept) << entry.mCount;
        const std::string errors = TakeErrors();
        // Both sides are booleans that must agree. A row without a trace searches for "\x01",
        // which no message is expected to hold, so the search fails and false is compared with
        // false.
        EXPECT_EQ(errors.find(entry.mTrace != nullptr ? entry.mTrace : "\x01") != std::string::npos,
                  entry.mTrace != nullptr)
            << errors;
        // The next state never divides by zero.
        EXPECT_EQ(widget.NextState(), entry.mKept == 1 ? 0 : 1);
    }
}

TEST_F(SwitchTest, OutOfRangeStatesAreTracedAndChangeNothing)
{
    cSwitchWidget* const widget = Switch();
    widget->setObjectName(QStringLiteral("MuteSwitch"));
    // Three states make 0, 1 and 2 valid and 3 the first one refused.
    widget->SetNumberOfStates(3);
    QSignalSpy changes(widget, &cSwitchWidget::StateChangedSignal);
    // Setting the state the switch already has is accepted but sends no signal.
    widget->SetState(0);
    EXPECT_EQ(changes.count(), 0);
    widget->SetState(3);
    // The property is narrowed to a byte before the range check: 0x103 is 259, whose low byte is
    // 3, so it is refused with the same trace as SetState(3). That makes two traces. Further down
    // 0x102 becomes 2 and is accepted.
    widget->setProperty("State", 0x103u);
    EXPECT_EQ(widget->GetCurrentState(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(WidgetTestErrors().Count("SwitchValue out of range (3), mNumberOfStates: 3,  mCurrentState: 0"), 2);
    EXPECT_EQ(WidgetTestErrors().Count("For: MuteSwitch"), 2);
    widget->setProperty("State", 0x102u);
    EXPECT_EQ(widget->GetCurrentState(), 2);
    // State 2 counts as on too: OnOff is not tied to state 1.
    EXPECT_TRUE(widget->property("OnOff").toBool());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SwitchTest, PressActivatedSwitchCyclesOnPressByMouseAndTouch)
{
    cSwitchWidget* const widget = Switch(QStringLiteral("BLUE_RECT_BUTTON"));
    ShowWindow();
    QSignalSpy pressed(widget, &cSwitchWidget::Pressed);
    QSignalSpy released(widget, &cSwitchWidget::Released);
    MousePress(widget, QPoint(10, 10));
    EXPECT_EQ(widget->GetCurrentState(), 1);
    EXPECT_TRUE(widget->IsPressed());
    // The press has already moved the switch from 0 to 1; the release must not move it a second
    // time.
    MouseRelease(widget, QPoint(10, 10));
    EXPECT_EQ(widget->GetCurrentState(), 1);
    // Each touchEvent() temporary sends its event when it is destroyed at the end of the
    // statement, so press and release arrive as two separate events. The touch press is the second
    // activation and takes the two-state switch from 1 back to 0.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(widget, QPoint(5, 5)), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, InWindow(widget, QPoint(5, 5)), Window());
    RunEvents();
    EXPECT_EQ(widget->GetCurrentState(), 0);
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(released.count(), 2);
}

TEST_F(SwitchTest, MomentaryStyleHoldsStateOneOnlyWhilePressed)
{
    cSwitchWidget* const widget = Switch(QStringLiteral("MOMENTARY_RED"));
    // Asking for activation on release makes no difference to a momentary switch: it still goes to
    // 1 on the press and back to 0 on the release.
    widget->SetPressActivated(false);
    ShowWindow();
    EXPECT_TRUE(widget->IsMomentary());
    EXPECT_EQ(widget->GetNumberOfStates(), 2);
    MousePress(widget, QPoint(10, 10));
    EXPECT_EQ(widget->GetCurrentState(), 1);
    MouseRelease(widget, QPoint(10, 10));
    EXPECT_EQ(widget->GetCurrentState(), 0);
    // A later style does not make it latching again.
    widget->SetStyle(QStringLiteral("LATCHING_GREY"));
    EXPECT_TRUE(widget->IsMomentary());
}

TEST_F(SwitchTest, ReleaseActivatedSwitchTogglesOnlyOnAReleaseNearIt)
{
    cSwitchWidget* const widget = Switch(QStringLiteral("BLUE_RECT_BUTTON"));
    widget->SetPressActivated(false);
    ShowWindow();
    QSignalSpy released(widget, &cSwitchWidget::Released);
    struct sCase
    {
        QPoint mRelease;
        // The state expected after this row, with the switch carried over from the row before. The
        // release at x = 99 toggles 1 back to 0, x = 100 leaves it at 0, y = 59 toggles it to 1
        // and y = 60 leaves it there, so the order of the rows matters.
        UBYTE mState;
    };
    // 80 by 40 at (50, 50): within 20 pixels of it counts.
    const sCase cases[] = {{{10, 10}, 1}, {{99, 10}, 0}, {{100, 10}, 0}, {{10, 59}, 1}, {{10, 60}, 1}};
    int releases = 0;
    for (const sCase& entry : cases)
    {
        MousePress(widget, QPoint(10, 10));
        EXPECT_TRUE(widget->IsPressed());
        MouseMove(widget, entry.mRelease);
        MouseRelease(widget, entry.mRelease);
        EXPECT_EQ(widget->GetCurrentState(), entry.mState) << entry.mRelease.x() << "," << entry.mRelease.y();
        // Release points are relative to the switch, so the limits are 80 + 20 = 100 and 40 + 20 =
        // 60, both exclusive. Rows one, two and four are inside, and Released is sent for those
        // alone: a release too far away is silent as well as without effect.
        const bool inside = entry.mRelease.x() < 100 && entry.mRelease.y() < 60;
        releases += inside ? 1 : 0;
        EXPECT_EQ(released.count(), releases);
    }
}

TEST_F(SwitchTest, DraggingOutsideLiftsTheButtonAndBackInPressesItAgain)
{
    cSwitchWidget* const widget = Switch();
    ShowWindow();
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(widget, QPoint(5, 5)), Window());
    // x = 150 is beyond the 20 pixel margin that ends at 100, so the button lifts while the finger
    // is still down.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).move(0, InWindow(widget, QPoint(150, 5)), Window());
    RunEvents();
    EXPECT_FALSE(widget->IsPressed());
    // x = 95 is off the 80 pixel wide switch but within its margin, which is enough to press it
    // again.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).move(0, InWindow(widget, QPoint(95, 5)), Window());
    RunEvents();
    EXPECT_TRUE(widget->IsPressed());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, InWindow(widget, QPoint(95, 5)), Window());
    RunEvents();
    EXPECT_FALSE(widget->IsPressed());
}

TEST_F(SwitchTest, PressAndHoldAdvancesOnceAfterASecondAndNeverOnATap)
{
    cSwitchWidget* const widget = Switch(QStringLiteral("BLUE_RECT_BUTTON"));
    widget->SetPressAndHoldMode(true);
    ShowWindow();
    // The tap ends long before the hold time, so its release must stop the timer; otherwise the
    // switch would advance later with nobody touching it.
    Tap(widget);
    EXPECT_EQ(widget->GetCurrentState(), 0);
    EXPECT_FALSE(widget->IsHoldTimerActive());

    QElapsedTimer held;
    held.start();
    MousePress(widget, QPoint(10, 10));
    EXPECT_TRUE(widget->IsHoldTimerActive());
    EXPECT_TRUE(WaitUntil([widget] { return widget->GetCurrentState() == 1; }));
    // The lower bound shows that the timer, not the press, advanced the state. The 50 ms of slack
    // allow for a timer firing slightly early, as Qt's coarse timers may.
    EXPECT_GE(held.elapsed(), cSwitchWidget::kPressAndHoldMs - 50);
    MouseRelease(widget, QPoint(10, 10));
    // The hold has already advanced the switch, so letting go must not advance it again.
    EXPECT_EQ(widget->GetCurrentState(), 1);

    // A radio switch in this mode says Pressed only when the hold times out.
    cSwitchWidget* const radio = Switch(QStringLiteral("BLUE_RECT_BUTTON"), QRect(200, 50, 80, 40));
    radio->SetPressAndHoldMode(true);
    radio->SetRadioSwitch(true);
    radio->show();
    RunEvents();
    QSignalSpy pressed(radio, &cSwitchWidget::Pressed);
    MousePress(radio, QPoint(10, 10));
    // An ordinary press would have sent the signal by now; here it has to wait for the hold timer.
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(WaitUntil([&pressed] { return pressed.count() == 1; }));
    MouseRelease(radio, QPoint(10, 10));

    // A disabled switch ignores the press but still stops a running hold timer on release.
    widget->BeginGesture(QPoint(10, 10));
    EXPECT_TRUE(widget->IsHoldTimerActive());
    // Disabled while the timer from the first BeginGesture() still runs, so that EndGesture() has
    // something to stop. The state stays 1: a completed hold would have moved this two-state
    // switch to 0.
    widget->setEnabled(false);
    // The gesture methods are called directly because Qt does not hand mouse events to a disabled
    // widget.
    widget->BeginGesture(QPoint(10, 10));
    widget->EndGesture(QPoint(10, 10));
    EXPECT_FALSE(widget->IsHoldTimerActive());
    EXPECT_EQ(widget->GetCurrentState(), 1);
}

TEST_F(SwitchTest, RadioSwitchShownOnStaysOnButStillSaysPressed)
{
    cSwitchWidget* const widget = Switch(QStringLiteral("BLUE_RECT_BUTTON"));
    widget->SetRadioSwitch(true);
    // Starting at 1 matters: a plain two-state switch would go to 0 on the tap, while a radio
    // switch must stay lit and still report the press.
    widget->SetState(1);
    ShowWindow();
    QSignalSpy pressed(widget, &cSwitchWidget::Pressed);
    Tap(widget);
    EXPECT_EQ(widget->GetCurrentState(), 1);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(SwitchTest, LabelFollowsTheShownStateAndFallsBackToTheDefaultStyle)
{
    cSwitchWidget* const widget = Switch();
    // The first call makes the label as well as filling it, and leaves a trace saying that it was
    // not there yet.
    widget->SetLabelText(QStringLiteral("Mute\nOff"), QStringLiteral("Mute On"));
    EXPECT_NE(TakeErrors().find("Call to SetLabelText() for unconstructed label!"), std::string::npos);
    ASSERT_NE(widget->GetLabel(), nullptr);
    // The object name is taken from the off text with its line break dropped: "Mute\nOff" gives
    // "MuteOff".
    EXPECT_EQ(widget->objectName(), QStringLiteral("MuteOff"));
    // No fonts have been set so far, so the label uses the font manager's switch label style.
    EXPECT_EQ(widget->GetLabel()->GetFontStyle(), cFontManager::Instance()->mSwitchLabelStyle);
    // The label is inset by 2 pixels at the sides and 1 at top and bottom: 80 - 2 * 2 = 76 wide
    // and 40 - 2 * 1 = 38 high.
    EXPECT_EQ(widget->GetLabel()->geometry(), QRect(2, 1, 76, 38));

    const sFontStyle off = cFontManager::Instance()->mStyle12Grey;
    const sFontStyle on = cFontManager::Instance()->mStyle12White;
    const sFontStyle disabled = cFontManager::Instance()->mStyle12Black;
    widget->SetFonts(off, on, disabled);
    // Inverted, state 0 shows the on look and text.
    widget->SetInverted(true);
    EXPECT_EQ(widget->GetDisplayState(), 1);
    EXPECT_EQ(widget->GetLabelText(), QStringLiteral("Mute On"));
    EXPECT_EQ(widget->GetLabel()->GetFontStyle(), on);
    // Inversion works both ways: real state 1 is displayed as 0 and so brings the off text back.
    widget->SetState(1);
    RunEvents();
    EXPECT_EQ(widget->GetLabel()->GetText(), QStringLiteral("Mute\nOff"));
    // Being disabled takes precedence over the displayed state when the label style is chosen.
    widget->setEnabled(false);
    EXPECT_EQ(widget->GetLabel()->GetFontStyle(), disabled);
}

// Thousands of switches are made: none is connected to itself, yet its label follows a new state
// before anything hears of the state, and a state set on another thread is shown and heard on the
// switch's own.
class cSwitchProbe : public cSwitchWidget
{
public:
    using cSwitchWidget::cSwitchWidget;
    // receivers() is protected in QObject, so a subclass is needed to read the number of
    // connections.
    int Receivers(const char* signal) const { return receivers(signal); }
};

TEST_F(SwitchTest, TheLabelFollowsAStateBeforeItIsHeardWithoutAConnectionToItself)
{
    cSwitchProbe* const widget = new cSwitchProbe(mWindow);
    widget->setGeometry(50, 50, 80, 40);
    // Counted before the test connects its own lambda, which would otherwise be included.
    EXPECT_EQ(widget->Receivers(SIGNAL(StateChangedSignal(UBYTE))), 0);
    widget->SetLabelText(QStringLiteral("Mute\nOff"), QStringLiteral("Mute On"));
    TakeErrors();
    ShowWindow();
    std::vector<std::pair<int, QString>> heard;
    // The lambda copies the label text at the moment the signal reaches it, so a label updated
    // only after the signal would be recorded with its old text. With the widget as context, the
    // lambda runs on the widget's thread.
    QObject::connect(widget, &cSwitchWidget::StateChangedSignal, widget, [widget, &heard](UBYTE state) {
        heard.emplace_back(state, widget->GetLabel()->GetText());
    });
    widget->SetState(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.back(), std::make_pair(1, QStringLiteral("Mute On")));

    // join() holds this thread until the other has finished, so no event can be handled in between
    // and the vector is read without a race. The new state is heard only once RunEvents() works
    // through the queue.
    std::thread([widget] { widget->SetState(0); }).join();
    EXPECT_EQ(heard.size(), 1u) << "heard off the switch's thread";
    RunEvents();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard.back(), std::make_pair(0, QStringLiteral("Mute\nOff")));
}

TEST_F(SwitchTest, ImagesWaitForARealSizeAndAreSharedBySize)
{
    cSwitchWidget unparented;
    unparented.SetStyle(QStringLiteral("GREY_OVAL_BUTTON"));
    EXPECT_TRUE(unparented.AreImagesPending());
    EXPECT_EQ(unparented.GetSwitchImages(), nullptr);
    cSwitchWidget* const pending = new cSwitchWidget(mWindow);
    pending->SetStyle(QStringLiteral("GREY_OVAL_BUTTON"));
    // Having a parent is not enough: the images stay pending until the switch is given a size,
    // which the resize() below does.
    EXPECT_TRUE(pending->AreImagesPending());
    ShowWindow();
    pending->resize(60, 30);
    EXPECT_FALSE(pending->AreImagesPending());
    ASSERT_NE(pending->GetSwitchImages(), nullptr);

    cSwitchWidget* const same = Switch(QStringLiteral("GREY_OVAL_BUTTON"), QRect(0, 0, 60, 30));
    // One pixel more in width is a different size and so a different set. After the resize to 60
    // by 30 the switch joins the shared one.
    cSwitchWidget* const bigger = Switch(QStringLiteral("GREY_OVAL_BUTTON"), QRect(0, 0, 61, 30));
    EXPECT_EQ(same->GetSwitchImages(), pending->GetSwitchImages());
    EXPECT_NE(bigger->GetSwitchImages(), pending->GetSwitchImages());
    bigger->resize(60, 30);
    EXPECT_EQ(bigger->GetSwitchImages(), pending->GetSwitchImages());

    // After ClearCache a request builds a new set; a switch holding the old one still paints it.
    cSwitchImages* const old = pending->GetSwitchImages();
    cSwitchImageFactory::Instance()->ClearCache();
    cSwitchWidget* const fresh = Switch(QStringLiteral("GREY_OVAL_BUTTON"), QRect(200, 0, 60, 30));
    // pending, same and bigger still hold the earlier 60 by 30 set, while the same style and size
    // now give a new one.
    EXPECT_NE(fresh->GetSwitchImages(), old);
    pending->move(0, 100);
    RunEvents();
    EXPECT_GT(DrawnPixels(pending->grab().toImage()), 500);
}

// How much more of one channel than of another a grab holds, on average per pixel.
double MeanExcess(const QImage& source, int (*more)(QRgb), int (*less)(QRgb))
{
    // One known pixel format lets the colour functions read every grab alike.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            sum += more(image.pixel(x, y)) - less(image.pixel(x, y));
        }
    }
    // The result is signed: solid green measured as green over red gives 255, solid red gives
    // -255. The image must have pixels, since 0.0 / 0 is not a number and fails every comparison
    // made with it.
    return sum / (image.width() * image.height());
}

TEST_F(SwitchTest, LitFacesShowTheirColourAndUnlitOnesDoNot)
{
    cSwitchWidget* const styled = Switch(QStringLiteral("BLUE_OVAL_BUTTON"), QRect(10, 10, 80, 40));
    cSwitchWidget* const painted = Switch(QString(), QRect(110, 10, 80, 40));
    ShowWindow();
    const double unlit = MeanExcess(styled->grab().toImage(), qBlue, qRed);
    // Shows that the unlit face is drawn at all, so that the low blue excess does not come from a
    // blank grab.
    EXPECT_GT(MeanBrightness(styled->grab().toImage()), 0.0);
    styled->SetState(1);
    RunEvents();
    const double lit = MeanExcess(styled->grab().toImage(), qBlue, qRed);
    EXPECT_GT(lit, unlit + 40.0);
    styled->setEnabled(false);
    RunEvents();
    // The switch is still in state 1 here; being disabled alone must take the colour away.
    EXPECT_LT(MeanExcess(styled->grab().toImage(), qBlue, qRed), lit - 40.0);

    // The hand-painted button glows in its on colour when on.
    const double off = MeanExcess(painted->grab().toImage(), qGreen, qRed);
    painted->SetState(1);
    RunEvents();
    EXPECT_GT(MeanExcess(painted->grab().toImage(), qGreen, qRed), off + 40.0);
    painted->SetManualOnColour(QColor(255, 0, 0));
    RunEvents();
    // With red as the on colour, green over red drops below even the value for the unlit button.
    EXPECT_LT(MeanExcess(painted->grab().toImage(), qGreen, qRed), off);
    // A transparent switch paints nothing.
    painted->SetTransparent(true);
    EXPECT_EQ(DrawnPixels(painted->grab().toImage()), 0);
}

TEST_F(SwitchTest, StyleTableGivesEachStyleItsNumberOfStates)
{
    struct sCase
    {
        const char* mStyle;
        UBYTE mStates;
        bool mTraced;
    };
    // Names the table does not know get 1 state and a trace. HELP_BUTTON_LARGE is among them
    // although HELP_BUTTON is known, so a known beginning is not enough for that name.
    const sCase cases[] = {
        {"BLUE_RECT_BUTTON", 2, false},        {"LF_EQ_TYPE_SWITCH", 3, false},
        {"HF_EQ_TYPE_SMALL_SWITCH", 3, false}, {"PULLOUT_MENU_WEST_BUTTON", 2, false},
        {"HELP_BUTTON", 2, false},             {"TRANSPORT_SKIP_FORWARD_BUTTON", 1, false},
        {"TRANSPORT_SCRUB_BACKWARD_BUTTON", 2, false}, {"MOMENTARY_RED", 2, false},
        {"LATCHING", 2, false},                {"ROUND_ICON_MUTE", 2, false},
        {"TAB_STYLE_ROUND_TR_BUTTON", 2, false}, {"SYSTEM_STATUS_PANEL_FIRST_BUTTON", 2, false},
        {"HELP_BUTTON_LARGE", 1, true},        {"NO_SUCH_STYLE", 1, true},
    };
    for (const sCase& entry : cases)
    {
        // Emptied for each row, so that the count below belongs to this style alone.
        TakeErrors();
        EXPECT_EQ(gProjectSwitchImageFactory->GetDefaultNumberOfSwitchStates(QString::fromLatin1(entry.mStyle)),
                  entry.mStates)
            << entry.mStyle;
        EXPECT_EQ(WidgetTestErrors().Count(std::string("Unhandled Style: ") + entry.mStyle), entry.mTraced ? 1 : 0)
            << entry.mStyle;
    }
}

TEST_F(SwitchTest, EqualiserTypeSetsHaveAFixedSizeAndDerivedLooks)
{
    // The 80 by 80 asked for is not used: each image comes out at 46 by 106.
    cSwitchImages* const images = cSwitchImageFactory::Instance()->GetSwitchImages(QSize(80, 80),
                                                                                   QStringLiteral("LF_EQ_TYPE_SWITCH"));
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetNumberOfStates(), 3);
    for (UBYTE state = 0; state < 3; ++state)
    {
        EXPECT_EQ(images->GetUpPixmap(state).size(), QSize(46, 106));
        EXPECT_FALSE(images->GetDownPixmap(state).isNull());
        EXPECT_NE(images->GetDownPixmap(state), images->GetUpPixmap(state));
        EXPECT_LT(MeanBrightness(images->GetDisabledPixmap(state)), MeanBrightness(images->GetUpPixmap(state)));
    }
    // SetPixmap() leaves this trace when a slot is filled twice, so its absence shows that no look
    // was stored over another.
    EXPECT_EQ(TakeErrors().find("already exists"), std::string::npos);
}

TEST_F(SwitchTest, StylesThatLoadImagesFindTheirArtLitBrighterAndDisabledDimmer)
{
    const char* const styles[] = {"HELP_BUTTON",
                                  "KEYBOARD_BUTTON",
                                  "TRANSPORT_PLAY_BUTTON",
                                  "TRANSPORT_STOP_BUTTON",
                                  "TRANSPORT_RECORD_BUTTON",
                                  "TRANSPORT_SKIP_FORWARD_BUTTON",
                                  "TRANSPORT_SKIP_BACKWARD_BUTTON",
                                  "TRANSPORT_SCRUB_FORWARD_BUTTON",
                                  "TRANSPORT_SCRUB_BACKWARD_BUTTON"};
    for (const char* style : styles)
    {
        cSwitchImages* const images =
            cSwitchImageFactory::Instance()->GetSwitchImages(QSize(40, 40), QString::fromLatin1(style));
        ASSERT_NE(images, nullptr) << style;
        for (UBYTE state = 0; state < images->GetNumberOfStates(); ++state)
        {
            // A missing image ends the test here, before the brightness of an empty one could be
            // compared.
            ASSERT_FALSE(images->GetUpPixmap(state).isNull()) << style << " state " << int(state);
            EXPECT_GT(DrawnPixels(images->GetUpPixmap(state)), 0) << style;
            EXPECT_LT(MeanBrightness(images->GetDisabledPixmap(state)), MeanBrightness(images->GetUpPixmap(state)))
                << style << " state " << int(state);
        }
        // Styles with one state, such as TRANSPORT_SKIP_FORWARD_BUTTON, have no lit image to
        // compare.
        if (images->GetNumberOfStates() > 1)
        {
            EXPECT_GT(MeanBrightness(images->GetUpPixmap(1)), MeanBrightness(images->GetUpPixmap(0)) + 10.0) << style;
        }
    }
    // The pull-out handle is one image turned to face its edge.
    cSwitchImages* const south =
        cSwitchImageFactory::Instance()->GetSwitchImages(QSize(60, 20), QStringLiteral("PULLOUT_MENU_SOUTH_BUTTON"));
    cSwitchImages* const east = cSwitchImageFactory::Instance()->GetSwitchImages(
        QSize(20, 60), QStringLiteral("OPAQUE_PULLOUT_MENU_EAST_BUTTON"));
    ASSERT_NE(south, nullptr);
    ASSERT_NE(east, nullptr);
    EXPECT_FALSE(south->GetUpPixmap(0).isNull());
    // South was asked for at 60 by 20 and east at 20 by 60; a quarter turn swaps width and height,
    // so the sizes must be each other's transpose.
    EXPECT_EQ(east->GetUpPixmap(0).size(), south->GetUpPixmap(0).size().transposed());
    // The opaque variant fills in background that the plain handle leaves clear, so more of its
    // pixels are drawn.
    EXPECT_GT(DrawnPixels(east->GetUpPixmap(0)), DrawnPixels(south->GetUpPixmap(0)));
    EXPECT_EQ(TakeErrors(), std::string());
}

TEST_F(SwitchTest, NameWithASuffixCountsOneStateAndGetsOnlyThatImage)
{
    cSwitchImages* const images = cSwitchImageFactory::Instance()->GetSwitchImages(
        QSize(40, 40), QStringLiteral("TAB_STYLE_BUTTON_WIDE"));
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetNumberOfStates(), 1);
    EXPECT_FALSE(images->GetUpPixmap(0).isNull());
    const std::string errors = TakeErrors();
    EXPECT_NE(errors.find("Unhandled Style: TAB_STYLE_BUTTON_WIDE"), std::string::npos);
    // The state count and the drawing must agree: an attempt to store an image for state 1 in this
    // one-state set would be traced as out of range.
    EXPECT_EQ(errors.find("out of range"), std::string::npos);
}

TEST_F(SwitchTest, EveryImageRequestIsLoggedWithItsStyleText)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("graphics.log"));
    qputenv("OSTRAND_GRAPHICS_LOG", path.toLocal8Bit());
    cSwitchImages* const images =
        cSwitchImageFactory::Instance()->GetSwitchImages(QSize(33, 21), QStringLiteral("ODD_STYLE"));
    cSwitchImageFactory::Instance()->GetSwitchImages(QSize(33, 22), QStringLiteral("TAB_STYLE_BUTTON"));
    // Unset before the first assertion, so that a failure cannot leave later tests logging into a
    // folder that is gone.
    qunsetenv("OSTRAND_GRAPHICS_LOG");
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetNumberOfStates(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each line holds the kind, the size and the style text, separated by tabs. The unknown style
    // has one state and so logs its up, down and disabled looks; the tab style logs one background
    // for each of its two states.
    EXPECT_EQ(lines, QStringList({"Button\t33x21\tODD_STYLE *OFF*", "Button\t33x21\tODD_STYLE *OFF*DOWN*",
                                  "Button\t33x21\tODD_STYLE *OFF*DISABLED*",
                                  "TabBackground\t33x22\tDEFAULT_GLASS_TAB NORMAL_TAB INACTIVE",
                                  "TabBackground\t33x22\tDEFAULT_GLASS_TAB NORMAL_TAB ACTIVE"}));
}

TEST_F(SwitchTest, PaintingAStateBeyondTheSetIsTracedAndDrawsNothing)
{
    cSwitchImages images(2);
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.SetPixmap(0, cSwitchImages::UP, red);
    // Filling the same slot again is what leaves the single trace counted below.
    images.SetPixmap(0, cSwitchImages::UP, red);
    EXPECT_EQ(WidgetTestErrors().Count("cSwitchImages::SetPixmap() where a Pixmap already exists!"), 1);
    // A set of two has states 0 and 1, so state 2 is not stored and reading it gives a null image.
    images.SetPixmap(2, cSwitchImages::UP, red);
    EXPECT_TRUE(images.GetUpPixmap(2).isNull());
    TakeErrors();
    cSwitchWidget* const widget = Switch(QString(), QRect(10, 10, 40, 40));
    widget->setObjectName(QStringLiteral("PaintProbe"));
    widget->SetSwitchImages(&images);
    widget->SetState(1);
    ShowWindow();
    // State 1 has no image: nothing drawn, no trace.
    EXPECT_EQ(DrawnPixels(widget->grab().toImage()), 0);
    EXPECT_EQ(TakeErrors(), "");
    QImage target(40, 40, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    // Index 2 is one past the end of the set; the trace names the widget so that the culprit can
    // be found.
    images.Paint(widget, 2, cSwitchImages::UP, 0, 0, 0, 0, false);
    EXPECT_NE(TakeErrors().find("cSwitchImages::Paint: mNumberOfStates: 2,  StateIndex: 2,  DisplayState: 0,  "
                                "PaintProbe"),
              std::string::npos);
    // Painting without a widget must still be traced rather than crash, with NULL standing where
    // the name would be.
    images.Paint(nullptr, 0, cSwitchImages::UP, 0, 0, 0, 0, false);
    EXPECT_NE(TakeErrors().find("DisplayState: 0,  NULL"), std::string::npos);
    // The set lives on this function's stack while the window's child outlives it, so the switch
    // has to let go of the pointer before the test returns.
    widget->SetSwitchImages(nullptr);
}
} // namespace
