// The widget bases: object names, the squished position, the step multiplier, the delta
// arithmetic of the controller types, the level-type conversions and the external-control link.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QGraphicsDropShadowEffect>
#include <QSignalSpy>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// The least leaf: stores positions as the rotaries and faders do, and drags linearly.
class cProbeControl : public cUserControl
{
public:
    explicit cProbeControl(QFlags<cControlData::ControlFlags> flags = {}, QWidget* parent = nullptr)
        : cUserControl(flags, parent)
    {
    }
    // QObject::receivers is protected, so the probe opens it to the tests. The argument has to be
    // the string made by the SIGNAL macro.
    int Receivers(const char* signal) const { return receivers(signal); }
    // The comparison uses the position as stored, after the clamp. Asking for 1.5 while the
    // control stands at 1.0 changes nothing and so emits nothing.
    void SetCurrentPos(float position) override
    {
        const float before = GetPosition();
        UpdateToPos(position);
        if (GetPosition() != before)
        {
            emit PositionChanged(GetPosition());
        }
    }
    // Both ways of setting a position pass through this clamp, so what is stored stays within 0 to
    // 1. PositionChanged is left to SetCurrentPos; tests call this one to place the control
    // quietly.
    void UpdateToPos(float position) override { StorePosition(qBound(0.0f, position, 1.0f)); }
    void BeginGesture(QPoint point) override
    {
        // The start point is kept before the drag begins, so that the first update measures from
        // the touch and not from where an earlier gesture ended.
        mLast = point;
        BeginDragGesture();
    }
    void UpdateGesture(QPoint point) override
    {
        // A move without a begun drag is ignored, since mLast would then hold a point from an
        // earlier gesture.
        if (!mDragging)
        {
            return;
        }
        // The y difference is taken the other way round because Qt's y grows downwards: a drag
        // from y 50 to y 40 gives +10 and raises the value. mLast then follows the finger, so each
        // call sees only the newest movement and not the whole drag.
        const float next = GetNewFloatForDelta(point.x() - mLast.x(), mLast.y() - point.y(), false, 8);
        mLast = point;
        if (next != GetPosition())
        {
            SetCurrentPos(next);
        }
    }
    void EndGesture(QPoint) override { EndDragGesture(); }

    QPoint mLast;
};

using UserControlTest = cWidgetTest;

TEST_F(UserControlTest, ObjectNamesDropALeadingLowerCaseMOrC)
{
    struct sCase
    {
        const char* mGiven;
        const char* mName;
    };
    // Only one lower-case letter goes, so "MuteSwitch" keeps its capital M, and a lone "m" leaves
    // an empty name. The name read back differs from the one given: lookups by object name need
    // the short form.
    const sCase cases[] = {
        {"mGainRotary", "GainRotary"}, {"cPanel", "Panel"}, {"MuteSwitch", "MuteSwitch"}, {"", ""}, {"m", ""},
    };
    for (const sCase& entry : cases)
    {
        cProbeControl control;
        control.setObjectName(QString::fromLatin1(entry.mGiven));
        EXPECT_EQ(control.objectName(), QString::fromLatin1(entry.mName)) << entry.mGiven;
    }
    cProbeControl dynamic;
    // The number is appended to the object name, while the base name without it stays readable as
    // a property.
    dynamic.SetDynamicName(QStringLiteral("Aux"), 3);
    EXPECT_EQ(dynamic.objectName(), QStringLiteral("Aux3"));
    EXPECT_TRUE(dynamic.property("DynamicWidget").toBool());
    EXPECT_EQ(dynamic.property("DynamicBaseName").toString(), QStringLiteral("Aux"));
    EXPECT_TRUE(dynamic.property("Squishable").toBool());

    QString text = QStringLiteral("Main\nMix's \\Out");
    // The string is edited in place. Line break, apostrophe and backslash are removed without a
    // substitute, while the space stays.
    cSquishableWidget::ClearObjectNameIllegalChars(text);
    EXPECT_EQ(text, QStringLiteral("MainMixs Out"));
}

TEST_F(UserControlTest, PositionPropertyIsSquishedTo255WithTraces)
{
    struct sCase
    {
        int mWritten;
        int mRead;
        const char* mTrace;
    };
    // The property works on a scale of 0 to 255 over a float position. Values outside are brought
    // to the nearer end and traced; 128 has to survive the way into the float and back unchanged.
    // A null trace means that nothing may be recorded.
    const sCase cases[] = {
        {300, 255, "Pos 300 is greater than 255"}, {-1, 0, "Pos -1 is negative"}, {128, 128, nullptr},
        {255, 255, nullptr},
    };
    for (const sCase& entry : cases)
    {
        cProbeControl control;
        // Drops whatever was recorded up to here, so that the errors read below stem from the
        // property write alone.
        TakeErrors();
        control.setProperty("Position", entry.mWritten);
        EXPECT_EQ(control.property("Position").toInt(), entry.mRead) << entry.mWritten;
        const std::string errors = TakeErrors();
        if (entry.mTrace != nullptr)
        {
            EXPECT_NE(errors.find(entry.mTrace), std::string::npos) << errors;
        }
        else
        {
            EXPECT_EQ(errors, "");
        }
    }
    cProbeControl control;
    // Writing true has no effect on either property. If the class did not declare them,
    // setProperty would create dynamic properties that read back true, so the checks also show
    // that they are declared.
    control.setProperty("MousePressRedirect", true);
    control.setProperty("MouseReleaseRedirect", true);
    EXPECT_FALSE(control.property("MousePressRedirect").toBool());
    EXPECT_FALSE(control.property("MouseReleaseRedirect").toBool());
}

TEST_F(UserControlTest, StepMultiplierFollowsTheRange)
{
    struct sCase
    {
        UWORD mMinimum;
        UWORD mMaximum;
        UWORD mMultiplier;
    };
    // A range of 100 moves one unit per count and wider ranges move more. The reversed range
    // 500..100 must give 1: an unsigned 16-bit difference would wrap to 65136 and yield a huge
    // step. The empty range gives 1 as well, so the multiplier is not zero there.
    const sCase cases[] = {{0, 100, 1}, {0, 1000, 12}, {0, 65535, 256}, {500, 100, 1}, {0, 0, 1}};
    for (const sCase& entry : cases)
    {
        cProbeControl control;
        control.SetContinuousControlSettings(entry.mMinimum, entry.mMaximum, false);
        EXPECT_EQ(control.GetStepMultiplier(), entry.mMultiplier) << entry.mMinimum << ".." << entry.mMaximum;
        EXPECT_TRUE(control.AreContinuousControlSettingsSet());
    }
}

// A driver gives the range on the syscall thread while a gesture reads it on
// the GUI thread: every gesture step works with one whole range, the old or
// the new, never the bounds of one with the step of the other.
TEST_F(UserControlTest, AGestureSeesARangeChangedMeanwhileWhole)
{
    struct sRange
    {
        UWORD mMinimum;
        UWORD mMaximum;
        bool mLevelType;
    };
    const sRange ranges[] = {{0, 100, false}, {1000, 60000, true}};
    cProbeControl control;
    control.UpdateToPos(0.5f);
    std::vector<float> expected;
    for (const sRange& range : ranges)
    {
        control.SetContinuousControlSettings(range.mMinimum, range.mMaximum, range.mLevelType);
        // GetNewFloatForDelta returns the new position without storing it, so the control stays at
        // 0.5 and every later call with the same range has to give exactly this float. That
        // permits the plain comparison in the loop below.
        expected.push_back(control.GetNewFloatForDelta(20, 0, false, 8));
    }
    // If both ranges gave the same result, the loop could not tell them apart and the test would
    // say little.
    ASSERT_NE(expected[0], expected[1]);

    // The flag only ends the loop and guards no other data, so a relaxed load is enough in the
    // thread.
    std::atomic<bool> stop{false};
    // The thread uses locals of this test by reference and has to be joined before they go. No
    // ASSERT may stand between here and the join: it would return early, and destroying a
    // std::thread that is still joinable ends the program.
    std::thread driver(
        [&]
        {
            for (unsigned i = 0; !stop.load(std::memory_order_relaxed); ++i)
            {
                const sRange& range = ranges[i % 2];
                control.SetContinuousControlSettings(range.mMinimum, range.mMaximum, range.mLevelType);
            }
        });
    int mixed = 0;
    // Whether a read falls into the middle of a change is a matter of timing, hence the many
    // steps. Misfits are counted and checked once after the join.
    for (int step = 0; step < 200000; ++step)
    {
        const float next = control.GetNewFloatForDelta(20, 0, false, 8);
        mixed += next != expected[0] && next != expected[1] ? 1 : 0;
    }
    stop = true;
    driver.join();
    EXPECT_EQ(mixed, 0);
}

TEST_F(UserControlTest, LinearDeltasMoveByCountsTimesTheMultiplier)
{
    struct sCase
    {
        int mDx;
        int mDy;
        bool mFine;
        int mRawAfter;
    };
    // Range 0..1000 (multiplier 12), starting at raw 500; one count per two pixels, the larger axis wins.
    const sCase cases[] = {
        {0, 10, false, 560},  {10, 0, false, 560}, {0, -1, false, 488}, {0, 1, false, 500},
        {4, -10, false, 440}, {0, 30, true, 512},  {0, 2000, false, 1000}, {5, 5, false, 524},
    };
    // Each case uses a new control, so no movement carries over. Ten pixels are 5 counts of 12
    // units, hence 560. Halving rounds downwards, so -1 pixel is a whole count down (488) while +1
    // is none. In the fine case 30 pixels give 15 counts, which the final argument 8 reduces to 1,
    // one step of 12. Equal axes are not added: (5, 5) is 2 counts, and 2000 pixels stop at the
    // maximum.
    for (const sCase& entry : cases)
    {
        cProbeControl control;
        control.SetContinuousControlSettings(0, 1000, false);
        control.UpdateToPos(0.5f);
        const float next = control.GetNewFloatForDelta(entry.mDx, entry.mDy, entry.mFine, 8);
        EXPECT_EQ(cUserControl::GetUWORDForFloat(next, 0, 1000, false), entry.mRawAfter)
            << entry.mDx << "," << entry.mDy;
    }
    cProbeControl nonLinear;
    nonLinear.SetContinuousControllerType(cUserControl::NON_LINEAR);
    nonLinear.SetContinuousControlSettings(0, 1000, false);
    nonLinear.UpdateToPos(0.5f);
    // The same ten pixels give 5 counts, but this type moves 5 units: the multiplier of 12 is not
    // applied.
    EXPECT_EQ(cUserControl::GetUWORDForFloat(nonLinear.GetNewFloatForDelta(0, 10, false, 8), 0, 1000, false), 505);
}

TEST_F(UserControlTest, SmallDeltaRangesAccumulateCountsAcrossGestures)
{
    struct sCase
    {
        UWORD mRange;
        int mCountsPerStep;
    };
    // A small range needs several counts for each unit, or a short drag would cross it all. The
    // figures fit 100 divided by the range, held to at most 10: range 50 needs 2 counts, range 10
    // needs 10, and range 2 stays at 10 instead of 50.
    const sCase cases[] = {{2, 10}, {10, 10}, {50, 2}, {100, 1}};
    for (const sCase& entry : cases)
    {
        cProbeControl control;
        control.SetContinuousControllerType(cUserControl::DELTA);
        control.SetContinuousControlSettings(0, entry.mRange, false);
        int steps = 0;
        // One count at a time, as a slow drag gives them.
        for (int count = 1; count <= entry.mCountsPerStep * 2; ++count)
        {
            // Two pixels make one count. Until enough counts are gathered the call returns the
            // current position, so a difference marks a step.
            const float next = control.GetNewFloatForDelta(0, 2, false, 8);
            if (next != control.GetPosition())
            {
                ++steps;
                EXPECT_EQ(count % entry.mCountsPerStep, 0) << "range " << entry.mRange << " count " << count;
                // The result has to be stored by the caller; otherwise the second step would start
                // from the old position and the raw value would end at 1.
                control.UpdateToPos(next);
            }
        }
        EXPECT_EQ(steps, 2) << "range " << entry.mRange;
        EXPECT_EQ(cUserControl::GetUWORDForFloat(control.GetPosition(), 0, entry.mRange, false), 2);
    }
    // The remainder is kept between calls, and a move back spends it.
    cProbeControl control;
    control.SetContinuousControllerType(cUserControl::DELAYED_DELTA);
    control.SetContinuousControlSettings(0, 10, false);
    control.GetNewFloatForDelta(0, 8, false, 8);
    // Eight pixels are 4 counts, short of the 10 that range 10 needs, so they are all kept. The
    // next call brings -8, and 4 - 8 leaves -4: the remainder is signed and still too small for a
    // step.
    EXPECT_EQ(control.GetDeltaRemainder(), 4);
    control.GetNewFloatForDelta(0, -16, false, 8);
    EXPECT_EQ(control.GetDeltaRemainder(), -4);
}

TEST_F(UserControlTest, LargeDeltaRangesAccelerateAndAlwaysMoveAtLeastOneUnit)
{
    struct sCase
    {
        int mDy;
        int mRawAfter;
    };
    // Range 0..10000 from raw 5000: 1 or 2 counts move that many units; more counts move a fraction.
    const sCase cases[] = {
        {2, 5001}, {4, 5002}, {-2, 4999}, {6, 5003}, {10, 5010}, {-10, 4990}, {20, 5400}, {-20, 4600},
    };
    // Doubling the drag from 10 to 20 pixels raises the move from 10 units to 400, forty times as
    // much. Downward drags mirror the upward ones, as 4990 and 4600 show.
    for (const sCase& entry : cases)
    {
        cProbeControl control;
        control.SetContinuousControllerType(cUserControl::DELTA);
        control.SetContinuousControlSettings(0, 10000, false);
        control.UpdateToPos(0.5f);
        const float next = control.GetNewFloatForDelta(0, entry.mDy, false, 8);
        EXPECT_EQ(cUserControl::GetUWORDForFloat(next, 0, 10000, false), entry.mRawAfter) << entry.mDy;
    }
    // A zero range never moves and never divides.
    cProbeControl flat;
    flat.SetContinuousControllerType(cUserControl::DELTA);
    flat.SetContinuousControlSettings(7, 7, false);
    flat.UpdateToPos(0.25f);
    EXPECT_FLOAT_EQ(flat.GetNewFloatForDelta(0, 40, false, 8), 0.25f);
}

TEST_F(UserControlTest, UnknownControllerTypeIsTracedAndLeavesThePosition)
{
    cProbeControl control;
    // The cast makes a value outside the named types. The position comes back as it was, so the
    // control does not jump, and the trace carries the number.
    control.SetContinuousControllerType(cUserControl::eContinuousControllerType(7));
    control.UpdateToPos(0.3f);
    EXPECT_FLOAT_EQ(control.GetNewFloatForDelta(0, 40, false, 8), 0.3f);
    EXPECT_NE(TakeErrors().find("Unhandled mContinuousControllerType: 7"), std::string::npos);
}

TEST_F(UserControlTest, LevelTypeRangesMapRawZeroToTheMinimum)
{
    // With a level type the bottom of the range is sent as raw 0 and not as the minimum 100; the
    // middle, 150, is the same either way. On the way back, raw 0 gives 0.0 in both modes, by the
    // level rule or because it lies below the minimum. Raw 5000 is held to 1.0, and an empty range
    // gives 0.0 without a division by its width.
    EXPECT_EQ(cUserControl::GetUWORDForFloat(0.0f, 100, 200, true), 0);
    EXPECT_EQ(cUserControl::GetUWORDForFloat(0.0f, 100, 200, false), 100);
    EXPECT_EQ(cUserControl::GetUWORDForFloat(0.5f, 100, 200, true), 150);
    EXPECT_FLOAT_EQ(cUserControl::GetFloatForUWORD(0, 100, 200, true), 0.0f);
    EXPECT_FLOAT_EQ(cUserControl::GetFloatForUWORD(0, 100, 200, false), 0.0f);
    EXPECT_FLOAT_EQ(cUserControl::GetFloatForUWORD(150, 100, 200, true), 0.5f);
    EXPECT_FLOAT_EQ(cUserControl::GetFloatForUWORD(5000, 100, 200, false), 1.0f);
    EXPECT_FLOAT_EQ(cUserControl::GetFloatForUWORD(120, 120, 120, false), 0.0f);
    // The pair swaps the minimum and 0 in each direction. Without a level type, 0 passes through
    // unchanged.
    EXPECT_EQ(cUserControl::EncodeLevelTypeValue(100, 100, true), 0);
    EXPECT_EQ(cUserControl::DecodeLevelTypeValue(0, 100, true), 100);
    EXPECT_EQ(cUserControl::DecodeLevelTypeValue(0, 100, false), 0);
}

TEST_F(UserControlTest, ExternalControlLinkIsShownAsAGlowAroundTheLabel)
{
    cLabeledComponent labelled(mWindow);
    cProbeControl* const control = new cProbeControl(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
    labelled.Init(new QWidget(), control, 2, ALIGN_TOP);
    control->EnableExternalControlEffect(true);
    // A spy counts from its construction, so all three are made before the first touch.
    QSignalSpy toggles(control, &cUserControl::ToggleConnection);
    QSignalSpy shown(control, &cUserControl::DisplayAsConnected);
    QSignalSpy changed(control, &cUserControl::ConnectionChanged);

    // Press and release together ask for one toggle, not one at each end. The signal is a request;
    // the test then plays the other side and sets the link through ConnectedToExternalControl.
    control->BeginGesture(QPoint(1, 1));
    control->EndGesture(QPoint(1, 1));
    EXPECT_EQ(toggles.count(), 1);

    control->ConnectedToExternalControl();
    // The repeated call must not announce anything: both counts below stay at 1.
    control->ConnectedToExternalControl();
    EXPECT_TRUE(control->IsControlConnected());
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(control->GetExternalControlEffect(), nullptr);
    // The effect sits on the labelled component and not on the control, so the glow encloses the
    // label too. A QWidget holds one graphics effect at a time, so another set there would replace
    // and delete this one.
    EXPECT_EQ(labelled.graphicsEffect(), control->GetExternalControlEffect());
    EXPECT_TRUE(control->GetExternalControlEffect()->isEnabled());
    EXPECT_EQ(control->GetExternalControlEffect()->color(), gThemeColours->tftActiveColour);

    // Connected and told not to toggle: a touch leaves the link alone; suspending asks to disconnect.
    control->SetDontToggleConnection(true);
    control->PublicToggleConnection();
    EXPECT_EQ(toggles.count(), 1);
    QSignalSpy disconnects(control, &cUserControl::DisconnectionRequested);
    // Suspending sends a request to disconnect, which the test answers below with
    // DisconnectedFromExternalControl.
    control->SetExternalControlSuspended(true);
    EXPECT_EQ(disconnects.count(), 1);

    control->DisconnectedFromExternalControl();
    EXPECT_FALSE(control->IsControlConnected());
    // The effect is switched off but stays in existence, so the pointer remains valid after the
    // link is gone.
    EXPECT_FALSE(control->GetExternalControlEffect()->isEnabled());
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(UserControlTest, ControlWithoutExternalControlNeverAsksForALink)
{
    cProbeControl control(cControlData::SHOW_LINKED_WHILE_TOUCHED);
    QSignalSpy toggles(&control, &cUserControl::ToggleConnection);
    QSignalSpy requests(&control, &cUserControl::ConnectionRequested);
    QSignalSpy dragging(&control, &cUserControl::DraggingChanged);
    control.BeginGesture(QPoint(0, 0));
    // Shown as linked while touched (flag 2 without flag 1).
    EXPECT_TRUE(control.IsDisplayedAsConnected());
    // The flags give this control no external control, so even a direct request made during the
    // touch emits nothing.
    control.PublicRequestConnection();
    control.EndGesture(QPoint(0, 0));
    EXPECT_FALSE(control.IsDisplayedAsConnected());
    EXPECT_EQ(toggles.count(), 0);
    EXPECT_EQ(requests.count(), 0);
    // One change when the drag begins and one when it ends.
    EXPECT_EQ(dragging.count(), 2);
    EXPECT_EQ(TakeErrors(), "");
    // The probe does not override GetTextDisplay, so the base answers with null and a trace. The
    // check for silence has to come first.
    EXPECT_EQ(control.GetTextDisplay(), nullptr);
    EXPECT_NE(TakeErrors().find("GetTextDisplay was not overloaded"), std::string::npos);
}

TEST_F(UserControlTest, MissingUISettingsAreTracedAndTheDefaultsUsed)
{
    cUISettings* const settings = gUISettings;
    // The control is both built and connected while the pointer is null, which covers its
    // constructor too. The pointer is put back before any check, so no failure can leave it null
    // for later tests.
    gUISettings = nullptr;
    cProbeControl control;
    control.ConnectedToExternalControl();
    gUISettings = settings;
    EXPECT_TRUE(control.IsControlConnected());
    EXPECT_TRUE(control.IsDisplayedAsConnected());
    EXPECT_NE(TakeErrors().find("gUISettings is NULL"), std::string::npos);
}

// Thousands of controls are made: none is connected to itself to be shown or hidden. Asked on its own
// thread it is shown or hidden at once; asked from another, later on its own.
TEST_F(UserControlTest, DestructionAnnouncesItselfFirstAndShowRequestsReachTheGuiThread)
{
    cProbeControl* const control = new cProbeControl({}, mWindow);
    EXPECT_EQ(control->Receivers(SIGNAL(RequestShow())), 0);
    EXPECT_EQ(control->Receivers(SIGNAL(RequestHide())), 0);
    // isVisible is true only when the ancestors are shown as well, so the window has to be up
    // before visibility means anything.
    ShowWindow();
    // The spies come after the receiver counts because a spy is itself a connection and would be
    // counted.
    QSignalSpy shows(control, &cUserControl::RequestShow);
    QSignalSpy hides(control, &cUserControl::RequestHide);
    control->ThreadSafeHide();
    EXPECT_FALSE(control->isVisible());
    control->ThreadSafeShow();
    EXPECT_TRUE(control->isVisible());
    control->hide();
    // The join ends the other thread while this one has handled no events, so the request is still
    // queued and the control must still be hidden. It also keeps the spies from being written and
    // read at the same time.
    std::thread([control] { control->ThreadSafeShow(); }).join();
    EXPECT_FALSE(control->isVisible()) << "shown off its own thread";
    EXPECT_TRUE(WaitUntil([control] { return control->isVisible(); }));
    std::thread([control] { control->ThreadSafeHide(); }).join();
    EXPECT_TRUE(WaitUntil([control] { return !control->isVisible(); }));
    // Each ThreadSafe call emits its signal once, from either thread, which makes two of each; the
    // plain hide() in between adds none.
    EXPECT_EQ(shows.count(), 2);
    EXPECT_EQ(hides.count(), 2);
    bool announced = false;
    // The cast succeeds only while the object is still at least a cUserControl. Once destruction
    // has reached QWidget or QObject it would give null, so the signal must come no later than
    // cUserControl's own destructor; QObject::destroyed would be too late.
    QObject::connect(control, &cUserControl::AboutToBeDeleted, [&announced, control] {
        // Still a whole control when it says so.
        announced = qobject_cast<cUserControl*>(static_cast<QObject*>(control)) != nullptr;
    });
    // Deleting a child also takes it out of its parent's list, so the window does not delete it
    // again.
    delete control;
    EXPECT_TRUE(announced);
}
} // namespace
