// The scroll areas in the X server: taps reaching the buttons inside, drags beyond the start
// distance scrolling instead, coasting and slowing on a driven clock, one finger at a time, the
// plain area's releases, and real pointer drags by xdotool.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/CustomScrollBar.h"
#include "QtGUIComponents/Widgets/FlickableScrollArea.h"
#include "QtGUIComponents/Widgets/ScrollArea.h"

#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>

#include <cmath>
#include <functional>

namespace
{
// Calls a function for every event of its target before the target's other filters see it.
class cEventFilterFunction : public QObject
{
public:
    // The target becomes the parent, so Qt deletes the filter with it unless it is deleted
    // earlier.
    cEventFilterFunction(QObject* target, std::function<void(QEvent*)> call) : QObject(target), mCall(std::move(call))
    {
        // Qt calls the most recently installed filter first, so this object must be created after
        // the target's other filters to see events ahead of them.
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        mCall(event);
        // False lets the event go on to the other filters and the target; true would swallow it
        // and change what the test observes.
        return false;
    }

private:
    std::function<void(QEvent*)> mCall;
};

// A flickable area whose clock and cursor the test drives.
class cDrivenFlickable : public cFlickableScrollArea
{
public:
    explicit cDrivenFlickable(QWidget* parent) : cFlickableScrollArea(parent) {}

    // Off until Fling() switches it on, so tests that don't call Fling() run on the base class's
    // clock and cursor.
    bool mDriven = false;
    // Milliseconds, returned as they are while driven; time stands still between ticks unless the
    // test changes this.
    int mNow = 0;
    QPoint mCursor;

protected:
    int ClockMilliseconds() const override { return mDriven ? mNow : cFlickableScrollArea::ClockMilliseconds(); }
    QPoint CursorPosition() const override { return mDriven ? mCursor : cFlickableScrollArea::CursorPosition(); }
};

// A 200 by 100 area over content 3000 wide, which leaves 2800 pixels to scroll. The button covers
// x 10 to 90 and y 10 to 70 of the content, so a press at (40, 40) lands on it while the content
// is unscrolled.
class FlickableScrollAreaTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mArea = new cDrivenFlickable(mWindow);
        mArea->setGeometry(20, 20, 200, 100);
        // Hidden bars take no room from the viewport, so it stays 200 by 100 and the expected
        // ranges are plain differences. The bars keep their range and value although they are not
        // shown.
        mArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Created without a parent because setWidget() below takes ownership of it.
        mContent = new QWidget();
        mContent->resize(3000, 100);
        mButton = new QPushButton(QStringLiteral("FX 1"), mContent);
        mButton->setGeometry(10, 10, 80, 60);
        mArea->setWidget(mContent);
        mArea->mHorizontalFlicking = true;
        // A drag has to go more than 2 pixels before it scrolls, which the tests use to tell a tap
        // from a drag.
        mArea->mHorizontalStartDistance = 2;
        ShowWindow();
    }
    QScrollBar* Horizontal() const { return mArea->horizontalScrollBar(); }
    QWidget* Overlay() const { return mArea->GetOverlay(); }
    // The returned sequence sends its event when it is destroyed at the end of the statement.
    // Points chained in one statement therefore travel in one touch event, and separate statements
    // make separate events.
    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(Window(), WidgetTestTouchDevice()); }
    // Touch points are given to the window, so positions on the area are converted first.
    QPoint OnArea(int x, int y) const { return InWindow(mArea, QPoint(x, y)); }

    cDrivenFlickable* mArea = nullptr;
    QWidget* mContent = nullptr;
    QPushButton* mButton = nullptr;
};

TEST_F(FlickableScrollAreaTest, OverlayCoversTheContentAndScrollBarsAreTheCustomOnes)
{
    EXPECT_EQ(Overlay()->size(), mContent->size());
    EXPECT_NE(qobject_cast<cCustomScrollBar*>(mArea->horizontalScrollBar()), nullptr);
    EXPECT_NE(qobject_cast<cCustomScrollBar*>(mArea->verticalScrollBar()), nullptr);
    EXPECT_EQ(mArea->frameShape(), QFrame::NoFrame);
    // The overlay must follow later size changes too, not just take the size the content had when
    // it was set.
    mContent->resize(2000, 100);
    EXPECT_EQ(Overlay()->size(), QSize(2000, 100));
}

TEST_F(FlickableScrollAreaTest, ContentThatGrowsCanBeScrolledToItsNewEnd)
{
    EXPECT_EQ(Horizontal()->maximum(), 3000 - 200);
    mContent->resize(4000, 100);
    EXPECT_EQ(Horizontal()->maximum(), 4000 - 200);
    // Content narrower than the 200 pixel viewport gives a range of 0, not 150 - 200 = -50.
    mContent->resize(150, 100);
    EXPECT_EQ(Horizontal()->maximum(), 0);
}

TEST_F(FlickableScrollAreaTest, TapReachesTheButtonInsideAsAPressAndARelease)
{
    QSignalSpy clicked(mButton, &QPushButton::clicked);
    MouseClick(mArea, QPoint(40, 40));
    // Waits for the click instead of checking at once, since it need not have arrived when
    // MouseClick() returns.
    EXPECT_TRUE(WaitUntil([&] { return clicked.count() == 1; }));
    EXPECT_EQ(Horizontal()->value(), 0);
    EXPECT_FALSE(mArea->IsScrolling());
}

TEST_F(FlickableScrollAreaTest, TouchTapReachesTheButtonToo)
{
    QSignalSpy clicked(mButton, &QPushButton::clicked);
    Touch().press(0, OnArea(40, 40), Window());
    Touch().release(0, OnArea(40, 40), Window());
    EXPECT_TRUE(WaitUntil([&] { return clicked.count() == 1; }));
}

TEST_F(FlickableScrollAreaTest, DragBeyondTheStartDistanceScrollsAndThePressedButtonSeesNoClick)
{
    QSignalSpy clicked(mButton, &QPushButton::clicked);
    QSignalSpy scrolling(mArea, &cFlickableScrollArea::ScrollingSignal);
    MousePress(mArea, QPoint(40, 40));
    RunEvents();
    // The button is pressed before it is known whether the gesture will be a tap or a drag, which
    // is why a drag has to take the press back later.
    EXPECT_TRUE(mButton->isDown());
    // Two pixels is the start distance itself: nothing yet.
    MouseMove(mArea, QPoint(38, 40));
    EXPECT_FALSE(mArea->IsScrolling());
    // 40 - 37 = 3 pixels, the first position beyond the start distance of 2.
    MouseMove(mArea, QPoint(37, 40));
    EXPECT_TRUE(mArea->IsScrolling());
    // The start step itself moves nothing; from there the content follows the pointer.
    EXPECT_EQ(Horizontal()->value(), 0);
    // Measured from 37, where scrolling began, and not from the press at 40: 37 - 17 = 20.
    MouseMove(mArea, QPoint(17, 40));
    EXPECT_EQ(Horizontal()->value(), 20);
    MouseRelease(mArea, QPoint(17, 40));
    RunEvents();
    // The button was sent a move and a release far outside: up, and never clicked.
    EXPECT_FALSE(mButton->isDown());
    // The area may coast after the release, so the click count is read once it has come to rest.
    EXPECT_TRUE(WaitUntil([&] { return !mArea->IsScrolling(); }));
    RunEvents();
    EXPECT_EQ(clicked.count(), 0);
    // At least two, because stopping may add further signals; the first two are checked by
    // position.
    ASSERT_GE(scrolling.count(), 2);
    EXPECT_EQ(scrolling.at(0).at(0).toBool(), false); // the press
    EXPECT_EQ(scrolling.at(1).at(0).toBool(), true);
}

struct sNoScrollCase
{
    const char* mWhat;
    bool mHorizontal;
    bool mVertical;
    QSize mContent;
    // The whole way from the press point; the loop goes there in two moves, the first covering
    // half.
    QPoint mMove;
};

TEST_F(FlickableScrollAreaTest, DragInADirectionNotEnabledOrAlongAnEmptyBarNeverScrolls)
{
    // The first two cases have room to scroll both ways, so the direction flags alone hold the
    // content still. In the last two the content is exactly as large as the viewport, so the
    // enabled direction has a range of 0.
    const sNoScrollCase cases[] = {
        {"vertical drag, only horizontal enabled", true, false, {3000, 1000}, {0, -30}},
        {"horizontal drag, only vertical enabled", false, true, {3000, 1000}, {-30, 0}},
        {"horizontal drag along an empty bar", true, false, {200, 100}, {-30, 0}},
        {"vertical drag along an empty bar", false, true, {200, 100}, {0, -30}},
    };
    for (const sNoScrollCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        mArea->mHorizontalFlicking = test.mHorizontal;
        mArea->mVerticalFlicking = test.mVertical;
        mContent->resize(test.mContent);
        MousePress(mArea, QPoint(40, 40));
        MouseMove(mArea, QPoint(40, 40) + test.mMove / 2);
        MouseMove(mArea, QPoint(40, 40) + test.mMove);
        EXPECT_FALSE(mArea->IsScrolling());
        EXPECT_EQ(Horizontal()->value(), 0);
        EXPECT_EQ(mArea->verticalScrollBar()->value(), 0);
        // Ends this gesture, so that the next case begins with a fresh press.
        MouseRelease(mArea, QPoint(40, 40) + test.mMove);
        RunEvents();
    }
}

TEST_F(FlickableScrollAreaTest, SuppressedScrollingMovesNothingButTapsStillPassThrough)
{
    QSignalSpy clicked(mButton, &QPushButton::clicked);
    mArea->SetSurpressScrolling(true);
    MousePress(mArea, QPoint(60, 40));
    MouseMove(mArea, QPoint(40, 40));
    // 40 pixels in all, far beyond the start distance of 2, so without the suppression this would
    // scroll.
    MouseMove(mArea, QPoint(20, 40));
    EXPECT_FALSE(mArea->IsScrolling());
    EXPECT_EQ(Horizontal()->value(), 0);
    // Released where it was pressed, which is inside the button, so the button counts it as a
    // click.
    MouseRelease(mArea, QPoint(60, 40));
    EXPECT_TRUE(WaitUntil([&] { return clicked.count() == 1; }));
}

// Presses, starts scrolling and lets the ticks see the cursor move at speed pixels per second to
// the left for one 20 ms tick, then releases: the area coasts from there.
void Fling(cDrivenFlickable& area, int speed)
{
    // Stays on after the return, so the caller has to advance mNow and call ScrollTimer() itself
    // for the coast to go on.
    area.mDriven = true;
    area.MousePressAction(QPointF(100, 50), 0);
    // 10 pixels, more than the start distance of 2, so scrolling starts here.
    area.MouseMoveAction(QPointF(90, 50), 0);
    // A failing ASSERT returns from this helper alone; the calling test still runs on.
    ASSERT_TRUE(area.IsScrolling());
    area.mNow = 1000;
    area.mCursor = QPoint(500, 50);
    // Gives the next tick a time and a cursor position to measure from.
    area.ScrollTimer();
    area.mNow += 20;
    // Whole-number arithmetic: 1000 gives 1000 * 20 / 1000 = 20 pixels and 500 gives 10. A speed
    // that is not a multiple of 50 would be cut to whole pixels and miss the exact check below.
    area.mCursor.rx() -= speed * 20 / 1000;
    area.ScrollTimer();
    // Movement to the left is negative, while the bar's value rises.
    ASSERT_FLOAT_EQ(area.GetHorizontalSpeed(), -float(speed));
    area.MouseReleaseAction();
}

TEST_F(FlickableScrollAreaTest, FlickCoastsForAboutASecondSlowingEveryTick)
{
    // Leaves 1800 pixels to the end of the bar, so the coast of about 500 ends by slowing down and
    // not by reaching the end.
    Horizontal()->setValue(1000);
    Fling(*mArea, 1000);
    int ticks = 0;
    int value = Horizontal()->value();
    float speed = mArea->GetHorizontalSpeed();
    // The limit of 100 ticks ends the loop even if the area never stops; the exact count is
    // checked afterwards.
    while (mArea->IsScrolling() && ticks < 100)
    {
        // The clock goes forward before the tick, so the tick sees 20 ms gone by.
        mArea->mNow += 20;
        mArea->ScrollTimer();
        ++ticks;
        // The content keeps moving the way the finger went, 20 pixels per second slower each tick
        // (the last ticks' steps are below a pixel).
        if (speed < -50)
        {
            EXPECT_GT(Horizontal()->value(), value) << ticks;
        }
        EXPECT_GE(Horizontal()->value(), value) << ticks;
        // The speed is negative, so adding 20 brings it nearer to zero: -1000, -980 and so on.
        // From 20 or less it becomes exactly 0 and does not change sign.
        EXPECT_FLOAT_EQ(mArea->GetHorizontalSpeed(), std::fabs(speed) <= 20 ? 0.0f : speed + 20) << ticks;
        value = Horizontal()->value();
        speed = mArea->GetHorizontalSpeed();
    }
    // 1000 / 20 = 50 ticks of 20 ms, one second in all.
    EXPECT_EQ(ticks, 50);
    EXPECT_FALSE(mArea->IsScrolling());
    // 20 + 19.6 + ... : about half a second's worth of the starting speed.
    EXPECT_NEAR(Horizontal()->value() - 1000, 500, 30);
}

TEST_F(FlickableScrollAreaTest, PressDuringACoastStopsItAtOnce)
{
    Horizontal()->setValue(1000);
    Fling(*mArea, 1000);
    mArea->mNow += 20;
    // One tick of coasting first, so that the press meets a moving area.
    mArea->ScrollTimer();
    ASSERT_TRUE(mArea->IsScrolling());
    const int value = Horizontal()->value();
    MousePress(mArea, QPoint(150, 40));
    EXPECT_FALSE(mArea->IsScrolling());
    EXPECT_EQ(mArea->GetHorizontalSpeed(), 0.0f);
    // Another tick after the press must change nothing, which shows that the coast has ended and
    // is not merely paused.
    mArea->mNow += 20;
    mArea->ScrollTimer();
    EXPECT_EQ(Horizontal()->value(), value);
    MouseRelease(mArea, QPoint(150, 40));
}

TEST_F(FlickableScrollAreaTest, CoastStopsAtTheEndOfTheBar)
{
    Horizontal()->setValue(Horizontal()->maximum() - 30);
    Fling(*mArea, 1000);
    // The first steps are about 20 and 19.6 pixels, so the 30 left are used up well within five
    // ticks. Slowing down alone would take 50.
    for (int tick = 0; tick < 5 && mArea->IsScrolling(); ++tick)
    {
        mArea->mNow += 20;
        mArea->ScrollTimer();
    }
    EXPECT_FALSE(mArea->IsScrolling());
    EXPECT_EQ(Horizontal()->value(), Horizontal()->maximum());
}

TEST_F(FlickableScrollAreaTest, TickWithNoTimePassedOrTheClockGoingBackCountsAsTwentyMilliseconds)
{
    const struct
    {
        const char* mWhat;
        // Added to the clock before the tick. The second value is 20 - 86400000, what a count of
        // milliseconds since midnight shows when 20 ms pass across midnight.
        int mStep;
    } cases[] = {{"the same millisecond", 0}, {"past midnight", -86399980}};
    // Fling() sets the clock back to 1000 at the start of every round, so the huge negative step
    // of one case does not reach the next.
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        Fling(*mArea, 500);
        // A new press ends the coast left by Fling(), and the move after it starts a new scroll to
        // measure.
        mArea->MousePressAction(QPointF(100, 50), 0);
        mArea->MouseMoveAction(QPointF(90, 50), 0);
        mArea->mCursor.rx() -= 10;
        mArea->mNow += test.mStep;
        mArea->ScrollTimer();
        // 10 pixels in 20 ms, not in no time at all.
        EXPECT_FLOAT_EQ(mArea->GetHorizontalSpeed(), -500.0f);
        mArea->MouseReleaseAction();
        // The release may leave the area coasting; the next case has to start from rest.
        mArea->StopScroll();
    }
}

TEST_F(FlickableScrollAreaTest, OneFingerScrollsAndAnotherIsIgnoredUntilItLifts)
{
    Touch().press(0, OnArea(150, 40), Window());
    Touch().move(0, OnArea(150, 40), Window()).press(1, OnArea(60, 60), Window());
    // Finger 0 goes 10 pixels and starts the scroll, which itself moves nothing.
    Touch().move(0, OnArea(140, 40), Window()).move(1, OnArea(60, 60), Window());
    ASSERT_TRUE(mArea->IsScrolling());
    // Finger 0 goes from 140 to 120, hence 20. The 50 pixels of finger 1 must not be added.
    Touch().move(0, OnArea(120, 40), Window()).move(1, OnArea(10, 60), Window());
    EXPECT_EQ(Horizontal()->value(), 20);
    // The first finger lifts; the second is still ignored, though it moves.
    Touch().release(0, OnArea(120, 40), Window()).move(1, OnArea(5, 60), Window());
    Touch().move(1, OnArea(100, 60), Window());
    EXPECT_EQ(Horizontal()->value(), 20);
    Touch().release(1, OnArea(100, 60), Window());
    // Ends any coast left by the first finger, so the bar stays at 20 for the next sum.
    mArea->StopScroll();
    // A new finger after both have lifted takes over.
    Touch().press(2, OnArea(150, 40), Window());
    Touch().move(2, OnArea(140, 40), Window());
    Touch().move(2, OnArea(130, 40), Window());
    // 20 from before plus 10: the move to 140 starts the scroll and the one to 130 moves the
    // content.
    EXPECT_EQ(Horizontal()->value(), 30);
    Touch().release(2, OnArea(130, 40), Window());
}

// ---------------------------------------------------------------- the plain scroll area

// Counts the presses and releases that reach it.
class cReleaseRecorder : public QWidget
{
public:
    explicit cReleaseRecorder(QWidget* parent) : QWidget(parent) {}
    int mPresses = 0;
    int mReleases = 0;

protected:
    // A mouse event arrives accepted and this override leaves it so, which keeps it from
    // travelling on to the window.
    void mousePressEvent(QMouseEvent*) override { ++mPresses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++mReleases; }
};

class ScrollAreaTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        // The recorder sits between window and area because Qt offers a mouse event the area
        // ignores to its parent.
        mParent = new cReleaseRecorder(mWindow);
        mParent->setGeometry(0, 0, 400, 300);
        mArea = new cScrollArea(mParent);
        mArea->setGeometry(20, 20, 200, 100);
        mArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QWidget* const content = new QWidget();
        // Leaves 400 pixels to scroll across and 200 down, more than the drags in these tests
        // need, so no result is cut off at the end of a bar.
        content->resize(600, 300);
        mArea->setWidget(content);
        ShowWindow();
    }
    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(Window(), WidgetTestTouchDevice()); }
    QPoint OnArea(int x, int y) const { return InWindow(mArea, QPoint(x, y)); }
    QPoint Scrolled() const { return {mArea->horizontalScrollBar()->value(), mArea->verticalScrollBar()->value()}; }

    cReleaseRecorder* mParent = nullptr;
    cScrollArea* mArea = nullptr;
};

TEST_F(ScrollAreaTest, ClickWithoutMovementPassesItsReleaseToTheParent)
{
    MouseClick(mArea, QPoint(50, 50));
    // The area keeps the press to itself, as it can't know yet whether a drag follows; the release
    // alone is passed on.
    EXPECT_EQ(mParent->mPresses, 0);
    EXPECT_EQ(mParent->mReleases, 1);
    EXPECT_EQ(Scrolled(), QPoint(0, 0));
    EXPECT_FALSE(mArea->IsDragging());
}

TEST_F(ScrollAreaTest, DragFollowsThePointerOneToOneAndItsReleaseIsConsumed)
{
    MousePress(mArea, QPoint(150, 80));
    MouseMove(mArea, QPoint(140, 75));
    // There is no start distance here: the first move of (-10, -5) scrolls by (10, 5).
    EXPECT_EQ(Scrolled(), QPoint(10, 5));
    MouseMove(mArea, QPoint(100, 40));
    EXPECT_EQ(Scrolled(), QPoint(50, 40));
    MouseRelease(mArea, QPoint(100, 40));
    EXPECT_EQ(mParent->mPresses, 0);
    EXPECT_EQ(mParent->mReleases, 0);
    EXPECT_FALSE(mArea->IsDragging());
    // A double-click is swallowed.
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, OnArea(50, 50));
    EXPECT_EQ(Scrolled(), QPoint(50, 40));
}

TEST_F(ScrollAreaTest, OneFingerDragsAndAnotherIsIgnoredUntilItLiftsEvenAfterTheFirst)
{
    Touch().press(0, OnArea(150, 80), Window());
    Touch().move(0, OnArea(150, 80), Window()).press(1, OnArea(50, 20), Window());
    Touch().move(0, OnArea(130, 70), Window()).move(1, OnArea(10, 10), Window());
    // 150 - 130 = 20 and 80 - 70 = 10, from finger 0 alone.
    EXPECT_EQ(Scrolled(), QPoint(20, 10));
    Touch().release(0, OnArea(130, 70), Window()).move(1, OnArea(5, 5), Window());
    Touch().move(1, OnArea(60, 60), Window());
    EXPECT_EQ(Scrolled(), QPoint(20, 10));
    Touch().release(1, OnArea(60, 60), Window());
    Touch().press(2, OnArea(100, 50), Window());
    Touch().move(2, OnArea(90, 50), Window());
    // Finger 2 adds its 10 pixels to the 20 already scrolled; its height does not change, so
    // neither does the vertical value.
    EXPECT_EQ(Scrolled(), QPoint(30, 10));
    Touch().release(2, OnArea(90, 50), Window());
    EXPECT_FALSE(mArea->IsDragging());
}

TEST_F(ScrollAreaTest, DisabledAreaLeavesTouchesUnhandled)
{
    mArea->setEnabled(false);
    Touch().press(0, OnArea(150, 80), Window());
    Touch().move(0, OnArea(100, 50), Window());
    Touch().release(0, OnArea(100, 50), Window());
    EXPECT_EQ(Scrolled(), QPoint(0, 0));
}

// ---------------------------------------------------------------- real pointer drags

// Runs xdotool with the arguments against the test's display while the event loop goes on, so that
// the areas see the pointer move as a user's would.
bool RunXdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // False when the program can't be started, for example because it is not installed.
    if (!process.waitForStarted(kEventLoopTimeOutMilliseconds))
    {
        return false;
    }
    // Waiting through the event loop, and not with the blocking waitForFinished(), lets the
    // widgets handle the pointer events while xdotool is still running.
    const bool finished = WaitUntil([&] { return process.state() == QProcess::NotRunning; });
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList MoveTo(QPoint global)
{
    // With --sync xdotool waits for the pointer to have moved before it goes on to its next
    // command.
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
            QString::number(global.y())};
}

// Presses at from, moves to to in steps of a few pixels a few milliseconds apart, releases at to.
QStringList Drag(QPoint from, QPoint to, int steps)
{
    QStringList arguments = MoveTo(from);
    arguments << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int step = 1; step <= steps; ++step)
    {
        // Multiplying before dividing makes the last step land exactly on the target. From x 190
        // to 30 in 40 steps, the first goes to 190 - 160 * 1 / 40 = 186.
        arguments << QStringLiteral("sleep") << QStringLiteral("0.008") << MoveTo(from + (to - from) * step / steps);
    }
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    return arguments;
}

class RealPointerTest : public FlickableScrollAreaTest
{
protected:
    void SetUp() override
    {
        // Looked for before the fixture is built: GTEST_SKIP returns from SetUp() and the test
        // body is then not run.
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        {
            GTEST_SKIP() << "xdotool is not installed (scripts/common.sh installs it)";
        }
        FlickableScrollAreaTest::SetUp();
    }
    void TearDown() override
    {
        // The pointer out of the way of the windows of later tests.
        RunXdotool(MoveTo(QPoint(1270, 1010)));
        FlickableScrollAreaTest::TearDown();
    }
    // xdotool works in screen coordinates, so points on a widget are converted.
    QPoint Global(QWidget* widget, QPoint point) const { return widget->mapToGlobal(point); }
};

TEST_F(RealPointerTest, TapByTheRealPointerReachesTheButton)
{
    QSignalSpy clicked(mButton, &QPushButton::clicked);
    ASSERT_TRUE(RunXdotool(MoveTo(Global(mArea, QPoint(40, 40))) << QStringLiteral("click") << QStringLiteral("1")));
    EXPECT_TRUE(WaitUntil([&] { return clicked.count() == 1; }));
    EXPECT_EQ(Horizontal()->value(), 0);
}

TEST_F(RealPointerTest, FlickByTheRealPointerScrollsCoastsAfterReleaseAndStops)
{
    // Where the content was when the release reached the overlay, seen before the area sees it.
    int atRelease = -1;
    // Created after the area is complete, so that it is the newest filter on the overlay. The -1
    // above means no release yet, as a bar value here is never below 0.
    cEventFilterFunction* const watch = new cEventFilterFunction(Overlay(), [&](QEvent* event) {
        if (event->type() == QEvent::MouseButtonRelease)
        {
            atRelease = Horizontal()->value();
        }
    });
    QSignalSpy clicked(mButton, &QPushButton::clicked);
    // 160 pixels to the left in 40 steps of 4, the first of which already exceeds the start
    // distance.
    ASSERT_TRUE(RunXdotool(Drag(Global(mArea, QPoint(190, 40)), Global(mArea, QPoint(30, 40)), 40)));
    ASSERT_TRUE(WaitUntil([&] { return atRelease >= 0; }));
    // The content followed the pointer most of the way (the start step moves nothing) ...
    EXPECT_GT(atRelease, 140);
    // ... went on after the release, slowing, and stopped by itself.
    EXPECT_TRUE(WaitUntil([&] { return !mArea->IsScrolling(); }));
    EXPECT_GT(Horizontal()->value(), atRelease);
    // Lets events still waiting be delivered, so that a late click would be counted.
    RunEvents();
    EXPECT_EQ(clicked.count(), 0);
    // The filter holds references to this function's variables, while its parent, the overlay,
    // lives on after the function returns.
    delete watch;
}

TEST_F(RealPointerTest, RealPointerDragMovesThePlainAreaOneToOne)
{
    cScrollArea* const area = new cScrollArea(mWindow);
    // Below the flickable area, which ends at y 120, so the two do not overlap.
    area->setGeometry(20, 150, 200, 100);
    QWidget* const content = new QWidget();
    content->resize(600, 300);
    area->setWidget(content);
    // The window is already visible, and Qt does not show a child added to a visible parent by
    // itself.
    area->show();
    RunEvents();
    ASSERT_TRUE(RunXdotool(Drag(Global(area, QPoint(150, 80)), Global(area, QPoint(100, 50)), 10)));
    // The last pointer events may be handled after xdotool has ended, so the final state is waited
    // for: 150 - 100 = 50 across and 80 - 50 = 30 down.
    EXPECT_TRUE(WaitUntil([&] {
        return area->horizontalScrollBar()->value() == 50 && area->verticalScrollBar()->value() == 30 &&
               !area->IsDragging();
    }));
}
} // namespace
