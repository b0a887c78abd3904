// The touch-transparent area: one followed finger among many, lifts, cancels and mouse buttons,
// by events handed to the area and by real input through the window on a registered touch screen.
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"

#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTouchEvent>

#include <utility>
#include <vector>

namespace
{
// Feeds synthetic events to an area and compares, after each one, how many signals it sent,
// whether it follows a finger and which fingers it ignores. The touch tables go through Send(),
// which calls event() directly, and the mouse table does the same with QMouseEvent, so neither
// depends on how Qt routes input. The last part of the mouse test goes through the window with
// QTest and so covers that routing as well. Events of one case share one area: the expectations of
// a row rest on the state left by the rows before it, and reordering them changes the results.
class TransparentMouseWidgetTest : public cWidgetTest
{
protected:
    cTransparentMouseWidget* Area()
    {
        cTransparentMouseWidget* const area = new cTransparentMouseWidget(mWindow);
        area->setGeometry(50, 50, 200, 100);
        return area;
    }
};

struct sTouch
{
    QEvent::Type mType;
    // Finger id and state for each point carried by the event.
    std::vector<std::pair<int, Qt::TouchPointState>> mPoints;
    // Signals expected from this one event, not totals since the start of the case.
    int mPressed;
    int mReleased;
    bool mFollowing;
    // The whole list expected after the event. QList compares element by element, so order counts.
    QList<int> mIgnored;
};

struct sTouchCase
{
    const char* mName;
    std::vector<sTouch> mEvents;
};

// Builds the event from ids and states alone: finger 1 sits at (11, 10), finger 2 at (12, 10).
// Returns what event() answers, which is true when the area takes the touch.
bool Send(cTransparentMouseWidget* area, const sTouch& touch)
{
    QList<QTouchEvent::TouchPoint> points;
    Qt::TouchPointStates states;
    for (const auto& [id, state] : touch.mPoints)
    {
        QTouchEvent::TouchPoint point(id);
        point.setState(state);
        point.setPos(QPointF(10 + id, 10));
        points.append(point);
        // The event needs the union of its points' states: one moved and one released finger give
        // Moved | Released.
        states |= state;
    }
    QTouchEvent event(touch.mType, WidgetTestTouchDevice(), Qt::NoModifier, states, points);
    return area->event(&event);
}

TEST_F(TransparentMouseWidgetTest, OneFingerIsFollowedUntilItLifts)
{
    const auto P = Qt::TouchPointPressed;
    const auto S = Qt::TouchPointStationary;
    const auto M = Qt::TouchPointMoved;
    const auto R = Qt::TouchPointReleased;
    const QEvent::Type B = QEvent::TouchBegin;
    const QEvent::Type U = QEvent::TouchUpdate;
    const QEvent::Type E = QEvent::TouchEnd;
    const QEvent::Type C = QEvent::TouchCancel;
    // Each row reads: type, points, presses, releases, following, ignored. In "the followed finger
    // lifts first", finger 1 presses and 2 is ignored; the update that lifts 1 sends no release
    // and leaves the area following, and the end that lifts 2 goes idle, again without a release.
    const sTouchCase cases[] = {
        {"two fingers in one begin",
         {{B, {{1, P}, {2, P}}, 1, 0, true, {2}}, {U, {{1, M}, {2, R}}, 0, 0, true, {}}, {E, {{1, R}}, 0, 1, false, {}}}},
        {"a second finger while the first is held",
         {{B, {{1, P}}, 1, 0, true, {}},
          {U, {{1, S}, {2, P}}, 0, 0, true, {2}},
          {U, {{1, S}, {2, R}}, 0, 0, true, {}},
          {E, {{1, R}}, 0, 1, false, {}}}},
        {"the followed finger lifts first",
         {{B, {{1, P}, {2, P}}, 1, 0, true, {2}}, {U, {{1, R}, {2, S}}, 0, 0, true, {2}}, {E, {{2, R}}, 0, 0, false, {}}}},
        {"a cancel keeps the finger, the next begin is ignored",
         {{B, {{1, P}}, 1, 0, true, {}},
          {C, {{1, S}}, 0, 0, true, {}},
          {B, {{3, P}}, 0, 0, false, {3}},
          {E, {{3, R}}, 0, 0, false, {}},
          {B, {{4, P}}, 1, 0, true, {}},
          {E, {{4, R}}, 0, 1, false, {}}}},
        {"an update without the followed finger goes idle",
         {{B, {{1, P}}, 1, 0, true, {}}, {U, {{5, P}}, 0, 0, false, {5}}, {E, {{5, R}}, 0, 0, false, {}}}},
    };
    for (const sTouchCase& entry : cases)
    {
        // A new area for each case, since a followed or ignored finger would otherwise carry over
        // into the next table.
        cTransparentMouseWidget* const area = Area();
        QSignalSpy pressed(area, &cTransparentMouseWidget::Pressed);
        QSignalSpy released(area, &cTransparentMouseWidget::Released);
        int index = 0;
        for (const sTouch& touch : entry.mEvents)
        {
            const int pressedBefore = pressed.count();
            const int releasedBefore = released.count();
            // True is expected even for events that only bring ignored fingers: they are taken,
            // not passed on.
            EXPECT_TRUE(Send(area, touch)) << entry.mName << ", event " << index;
            EXPECT_EQ(pressed.count() - pressedBefore, touch.mPressed) << entry.mName << ", event " << index;
            EXPECT_EQ(released.count() - releasedBefore, touch.mReleased) << entry.mName << ", event " << index;
            EXPECT_EQ(area->IsFollowing(), touch.mFollowing) << entry.mName << ", event " << index;
            EXPECT_EQ(area->GetIgnoredFingers(), touch.mIgnored) << entry.mName << ", event " << index;
            ++index;
        }
        delete area;
    }

    // A disabled area takes no touch at all.
    cTransparentMouseWidget* const area = Area();
    area->setEnabled(false);
    QSignalSpy pressed(area, &cTransparentMouseWidget::Pressed);
    for (const QEvent::Type type : {B, U, E, C})
    {
        // The begin carries a pressed finger, the other types a released one.
        EXPECT_FALSE(Send(area, sTouch{type, {{1, type == B ? P : R}}, 0, 0, false, {}})) << type;
    }
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_FALSE(area->IsFollowing());
}

TEST_F(TransparentMouseWidgetTest, TheLeftButtonPressesAndReleasesOtherButtonsAreSwallowed)
{
    cTransparentMouseWidget* const area = Area();
    ShowWindow();
    area->show();
    RunEvents();
    QSignalSpy pressed(area, &cTransparentMouseWidget::Pressed);
    QSignalSpy released(area, &cTransparentMouseWidget::Released);
    struct sCase
    {
        QEvent::Type mType;
        Qt::MouseButton mButton;
        Qt::MouseButtons mButtons;
        // True: event() itself must answer true. False: the answer must equal that of a plain
        // QWidget.
        bool mHandled;
        int mPressed;
        int mReleased;
    };
    // The order matters little here, but the double click row is worth noting: it sends neither
    // signal.
    const sCase cases[] = {
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, true, 0, 0},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, true, 0, 0},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, false, 1, 0},
        {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, true, 0, 0},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, false, 0, 1},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, false, 0, 0},
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, true, 0, 0},
    };
    for (const sCase& entry : cases)
    {
        const int pressedBefore = pressed.count();
        const int releasedBefore = released.count();
        QMouseEvent event(entry.mType, QPointF(20, 20), entry.mButton, entry.mButtons, Qt::NoModifier);
        const bool result = area->event(&event);
        // The left button goes on to the ordinary handling of a widget and gets its answer.
        QWidget plain;
        // A second event, because handling the first may have changed its accepted flag.
        QMouseEvent copy(entry.mType, QPointF(20, 20), entry.mButton, entry.mButtons, Qt::NoModifier);
        // QWidget::event() is protected; the cast reaches the public QObject::event(), which still
        // dispatches virtually.
        const bool ordinary = static_cast<QObject*>(&plain)->event(&copy);
        EXPECT_EQ(result, entry.mHandled ? true : ordinary) << entry.mType << " " << entry.mButton;
        EXPECT_EQ(pressed.count() - pressedBefore, entry.mPressed) << entry.mType << " " << entry.mButton;
        EXPECT_EQ(released.count() - releasedBefore, entry.mReleased) << entry.mType << " " << entry.mButton;
    }

    // Real input through the window: a click, a right click, and a finger with a second one landing.
    pressed.clear();
    released.clear();
    MouseClick(area, QPoint(30, 30));
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, InWindow(area, QPoint(30, 30)));
    RunEvents();
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    // The temporary sends its touch event when it is destroyed, so each statement is one event.
    // Finger 0 must be listed as stationary while finger 1 lands and lifts.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(area, QPoint(10, 10)), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice())
        .stationary(0)
        .press(1, InWindow(area, QPoint(60, 10)), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).stationary(0).release(1, InWindow(area, QPoint(60, 10)), Window());
    RunEvents();
    // One press from the left click and one from finger 0; finger 1 adds none, and no release
    // comes while finger 0 is down.
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(released.count(), 1);
    EXPECT_TRUE(area->IsFollowing());
    EXPECT_TRUE(area->GetIgnoredFingers().isEmpty());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, InWindow(area, QPoint(10, 10)), Window());
    RunEvents();
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(released.count(), 2);
    EXPECT_FALSE(area->IsFollowing());
    // Nothing drawn of its own: the black window shows through.
    EXPECT_EQ(DrawnPixels(mWindow->grab(QRect(50, 50, 200, 100)).toImage()), 0);
}
} // namespace
