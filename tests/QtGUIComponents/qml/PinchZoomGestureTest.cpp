// The pinch-zoom item's input in a real window: touch sequences from a touch screen and a touch
// pad, mouse drags and double clicks over a child, wheel events, and input while navigation is off
// or without a content object.
#include "tests/QtGUIComponents/qml/PinchZoomTestSupport.h"

#include "tests/Support/EventLoopWait.h"

#include <QSignalSpy>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>
#include <limits>

namespace
{
// Two-finger gestures on the touch screen mostly spread evenly about this point, so the middle
// between the fingers stays put and only the zoom changes. The one-finger drags start here too.
const QPoint kCentre(200, 150);

// A half span is the distance in pixels from kCentre to each finger, so 49 puts the fingers 98
// apart.
struct sPinchCase
{
    const char* mName;
    double mZoom;
    int mFromHalfSpan;
    int mToHalfSpan;
    double mExpectedZoom;
};

// Within the limits the raw ratio is applied whole: 60 / 50 = 1.2 takes 0.5 to 0.6. Beyond them
// only part of the change counts. Above the maximum, 55 / 50 = 1.1 moves the zoom by 0.04 instead
// of 0.1; below the minimum, 45 / 50 = 0.9 acts as 0.99, and 0.2 becomes 0.198.
TEST_F(cPinchZoomTest, PinchZoomsAboutTheFingersAndCreepsBeyondTheLimits)
{
    // Half spans a and b give a raw ratio of (b + 1) / (a + 1).
    const sPinchCase cases[] = {
        {"within the limits, 1.2", 0.5, 49, 59, 0.6},
        {"above maxZoom, 1.1 applied as 1.04", 1.0, 49, 54, 1.04},
        {"below minZoom, 0.9 applied as 0.99", 0.2, 49, 44, 0.198},
    };
    for (const sPinchCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reset(c.mZoom, QPointF(-200, -160));
        QTest::touchEvent(mView.get(), TouchScreenDevice())
            .press(0, kCentre - QPoint(c.mFromHalfSpan, 0), mView.get())
            .press(1, kCentre + QPoint(c.mFromHalfSpan, 0), mView.get());
        // Read after the press, which starts the gesture. The origin has to stay the same for the
        // whole pinch, or the content would slide under the fingers as it zooms.
        const QPointF pivot = mPinch->origin();
        QTest::touchEvent(mView.get(), TouchScreenDevice())
            .move(0, kCentre - QPoint(c.mToHalfSpan, 0), mView.get())
            .move(1, kCentre + QPoint(c.mToHalfSpan, 0), mView.get());
        EXPECT_NEAR(mPinch->zoom(), c.mExpectedZoom, 1e-9);
        EXPECT_TRUE(mPinch->moving());
        // The content point under the fingers stays under them.
        EXPECT_EQ(mPinch->origin(), pivot);
        const QPointF underFingers = mPinch->MapToItem(pivot);
        EXPECT_NEAR(underFingers.x(), kCentre.x(), 1e-6);
        EXPECT_NEAR(underFingers.y(), kCentre.y(), 1e-6);
        QTest::touchEvent(mView.get(), TouchScreenDevice())
            .release(0, kCentre - QPoint(c.mToHalfSpan, 0), mView.get())
            .release(1, kCentre + QPoint(c.mToHalfSpan, 0), mView.get());
        // The zoom may lie outside the limits while the fingers are down and is only brought back
        // after the release, so the limits can't be checked before rest.
        ASSERT_TRUE(WaitForRest());
        // At rest the zoom is back within the limits.
        EXPECT_GE(mPinch->zoom(), mPinch->minZoom() - 1e-9);
        EXPECT_LE(mPinch->zoom(), mPinch->maxZoom() + 1e-9);
    }
}

// The moves are absolute positions in the view, not steps, and the offset is the one expected
// before the finger lifts.
struct sDragCase
{
    const char* mName;
    QVector<QPoint> mMoves;
    QPointF mExpectedOffset;
};

// A drag starts locked to its main axis, and movement swallowed by the lock is not made up later.
// In the second case the first move is 10 across and 40 down, so x stays at -200. The next brings
// the total to 25 across, more than half of 40, and only its own 15 pixels count: x is -185. In
// the third, 65 across is less than half of 140 but past 60 pixels, which also frees x, by 55 to
// -145.
TEST_F(cPinchZoomTest, OneFingerDragIsHeldToItsAxisUntilItLeavesIt)
{
    // From (200, 150), the content covering the view with room on every side.
    const sDragCase cases[] = {
        {"mostly vertical keeps x", {{210, 190}, {215, 230}}, {-200, -80}},
        {"sideways half the vertical frees both axes", {{210, 190}, {225, 190}}, {-185, -120}},
        {"60 pixels sideways frees both axes", {{210, 290}, {265, 290}}, {-145, -20}},
        {"mostly horizontal keeps y", {{240, 160}, {280, 170}}, {-120, -160}},
    };
    for (const sDragCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reset(0.4, QPointF(-200, -160));
        QTest::touchEvent(mView.get(), TouchScreenDevice()).press(0, kCentre, mView.get());
        for (const QPoint& move : c.mMoves)
        {
            // Each position goes in as an event of its own. The freeing cases need a locked step
            // first, and a single jump to the last point would not have one.
            QTest::touchEvent(mView.get(), TouchScreenDevice()).move(0, move, mView.get());
        }
        // Checked with the finger still down, so that motion after the release can't blur the
        // result.
        EXPECT_NEAR(Drawn().x(), c.mExpectedOffset.x(), 1e-9);
        EXPECT_NEAR(Drawn().y(), c.mExpectedOffset.y(), 1e-9);
        EXPECT_DOUBLE_EQ(mPinch->zoom(), 0.4);
        EXPECT_TRUE(mPinch->moving());
        QTest::touchEvent(mView.get(), TouchScreenDevice()).release(0, c.mMoves.last(), mView.get());
        ASSERT_TRUE(WaitForRest());
    }
}

struct sEdgeCase
{
    const char* mName;
    double mOffsetX;
    int mStep;
    double mExpectedX;
};

// How much a step is cut depends on where the whole step would leave the edge. From -10, 40 pixels
// would put the left edge at 30, so a quarter is applied and x becomes 0. From -430 the right edge
// is at 370; 40 to the left would put it at 330, 70 inside, so an eighth is applied: -435.
TEST_F(cPinchZoomTest, PanningPastAnEdgeIsResisted)
{
    // Content 800 wide at zoom 0.4 in a view 400 wide.
    const sEdgeCase cases[] = {
        {"left edge 30 inside, step divided by 4", -10, 40, 0},
        {"right edge 70 inside, step divided by 8", -430, -40, -435},
        {"no edge inside, step whole", -200, 40, -160},
    };
    for (const sEdgeCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reset(0.4, QPointF(c.mOffsetX, -160));
        QTest::touchEvent(mView.get(), TouchScreenDevice()).press(0, kCentre, mView.get());
        QTest::touchEvent(mView.get(), TouchScreenDevice()).move(0, kCentre + QPoint(c.mStep, 0), mView.get());
        EXPECT_NEAR(Drawn().x(), c.mExpectedX, 1e-9);
        // The finger moved only sideways, so any change of y would be an error.
        EXPECT_NEAR(Drawn().y(), -160, 1e-9);
        QTest::touchEvent(mView.get(), TouchScreenDevice()).release(0, kCentre + QPoint(c.mStep, 0), mView.get());
        ASSERT_TRUE(WaitForRest());
    }
}

TEST_F(cPinchZoomTest, TapWhileZoomedOutZoomsInAndKeepsTheReleaseFromTheChild)
{
    Reset(0.3, QPointF(0, 0));
    // The child covers (0, 0) to (60, 60) at zoom 0.3.
    QTest::touchEvent(mView.get(), TouchScreenDevice()).press(0, QPoint(30, 30), mView.get());
    // Five pixels across and three down are still taken as a tap, not a drag.
    QTest::touchEvent(mView.get(), TouchScreenDevice()).move(0, QPoint(35, 33), mView.get());
    QTest::touchEvent(mView.get(), TouchScreenDevice()).release(0, QPoint(35, 33), mView.get());
    // The child sees the touch begin, as the item can't yet know that it will be a tap for itself.
    // Holding back the end keeps the child from acting on the same tap.
    EXPECT_EQ(mChild->Count(QEvent::TouchBegin), 1);
    EXPECT_EQ(mChild->Count(QEvent::TouchEnd), 0);
    EXPECT_TRUE(mPinch->moving());
    // The zoom is animated, so right after the release only the running animation can be checked.
    // The value of 0.4 is reached at rest.
    EXPECT_TRUE(HasRunningAnimationOf("zoom"));
    ASSERT_TRUE(WaitForRest());
    EXPECT_NEAR(mPinch->zoom(), 0.4, 1e-9);
}

TEST_F(cPinchZoomTest, TouchCancelEndsTheGestureWithoutFlickAndComesToRest)
{
    // The fingers start 49 from the centre in both cases. The resting zoom is what remains after
    // the cancel: 0.5 times 1.2 is kept as 0.6, while 1.04 goes back to 1.0.
    struct sCase
    {
        const char* mName;
        double mZoom;
        int mToHalfSpan;
        double mRestingZoom;
    } const cases[] = {
        {"within the limits keeps the pinched zoom, no flick on", 0.5, 59, 0.6},
        {"beyond maxZoom clamps back to it", 1.0, 54, 1.0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reset(c.mZoom, QPointF(-200, -160));
        QTest::touchEvent(mView.get(), TouchScreenDevice())
            .press(0, kCentre - QPoint(49, 0), mView.get())
            .press(1, kCentre + QPoint(49, 0), mView.get());
        QTest::touchEvent(mView.get(), TouchScreenDevice())
            .move(0, kCentre - QPoint(c.mToHalfSpan, 0), mView.get())
            .move(1, kCentre + QPoint(c.mToHalfSpan, 0), mView.get());
        ASSERT_TRUE(mPinch->moving());
        // Synchronous delivery makes sure the item has handled the cancel before the running
        // animations are read.
        QWindowSystemInterface::handleTouchCancelEvent<QWindowSystemInterface::SynchronousDelivery>(
            mView.get(), TouchScreenDevice());
        // Only the clamp may run: in-out over 200 ms, never the flick's out curve.
        for (const sRunningAnimation& animation : RunningAnimations())
        {
            // Within the limits there may be no animation at all, and then nothing is compared
            // here; the resting zoom below still covers that case.
            EXPECT_EQ(animation.mCurve, QEasingCurve::InOutQuad) << animation.mProperty.constData();
        }
        ASSERT_TRUE(WaitForRest());
        EXPECT_FALSE(mPinch->moving());
        EXPECT_NEAR(mPinch->zoom(), c.mRestingZoom, 1e-9);
        // The ratio has to be back at 1, or the next gesture would start with what is left of this
        // one.
        EXPECT_DOUBLE_EQ(mPinch->GetPinchRatio(), 1.0);
    }
}

TEST_F(cPinchZoomTest, NavigationOffChangesNothingAndLeavesTheChildItsInput)
{
    Reset(0.4, QPointF(-200, -160));
    // The fingers below both move and spread, so a pan as well as a zoom would show.
    mPinch->setNavigationEnabled(false);
    QTest::touchEvent(mView.get(), TouchScreenDevice()).press(0, kCentre, mView.get()).press(1, kCentre + QPoint(50, 0), mView.get());
    QTest::touchEvent(mView.get(), TouchScreenDevice()).move(0, kCentre + QPoint(60, 60), mView.get()).move(1, kCentre + QPoint(160, 60), mView.get());
    QTest::touchEvent(mView.get(), TouchScreenDevice()).release(0, kCentre + QPoint(60, 60), mView.get()).release(1, kCentre + QPoint(160, 60), mView.get());
    EXPECT_EQ(mPinch->offset(), QPointF(-200, -160));
    EXPECT_DOUBLE_EQ(mPinch->zoom(), 0.4);
    EXPECT_FALSE(mPinch->moving());

    // Over the child, at zoom 1 from (0, 0): the child gets every event of a long drag.
    Reset(1.0, QPointF(0, 0));
    QTest::touchEvent(mView.get(), TouchScreenDevice()).press(0, QPoint(50, 50), mView.get());
    // A hundred pixels across is far more than the 30 at which the item takes over a mouse drag
    // from the child elsewhere in these tests.
    QTest::touchEvent(mView.get(), TouchScreenDevice()).move(0, QPoint(150, 60), mView.get());
    QTest::touchEvent(mView.get(), TouchScreenDevice()).release(0, QPoint(150, 60), mView.get());
    QTest::mousePress(mView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseMove(mView.get(), QPoint(160, 70));
    QTest::mouseRelease(mView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 70));
    // One begin, one update and one end without a cancel mean that the child kept the touch to its
    // end. The mouse counts show the same for the mouse.
    EXPECT_EQ(mChild->Count(QEvent::TouchBegin), 1);
    EXPECT_EQ(mChild->Count(QEvent::TouchUpdate), 1);
    EXPECT_EQ(mChild->Count(QEvent::TouchEnd), 1);
    EXPECT_EQ(mChild->Count(QEvent::TouchCancel), 0);
    EXPECT_EQ(mChild->Count(QEvent::MouseButtonPress), 1);
    EXPECT_EQ(mChild->Count(QEvent::MouseMove), 1);
    EXPECT_EQ(mChild->Count(QEvent::MouseButtonRelease), 1);
    EXPECT_EQ(mPinch->offset(), QPointF(0, 0));
}

TEST_F(cPinchZoomTest, InputWithoutAContentObjectChangesNothing)
{
    Reset(0.5, QPointF(0, 0));
    mPinch->setContentObject(nullptr);
    // The spies are made after the content object is taken away, so signals from the removal
    // itself are not counted.
    QSignalSpy zooms(mPinch, &cQuickPinchZoom::zoomChanged);
    QSignalSpy offsets(mPinch, &cQuickPinchZoom::offsetChanged);
    QSignalSpy moving(mPinch, &cQuickPinchZoom::movingChanged);
    // A pinch and a drag on the item, a wheel notch, a cancel, a mouse drag over the child.
    QTest::touchEvent(mView.get(), TouchScreenDevice()).press(0, kCentre - QPoint(49, 0), mView.get()).press(1, kCentre + QPoint(49, 0), mView.get());
    QTest::touchEvent(mView.get(), TouchScreenDevice()).move(0, kCentre - QPoint(80, 40), mView.get()).move(1, kCentre + QPoint(80, -40), mView.get());
    QWindowSystemInterface::handleTouchCancelEvent<QWindowSystemInterface::SynchronousDelivery>(mView.get(), TouchScreenDevice());
    SendWheel(kCentre, 120, Qt::MouseEventNotSynthesized);
    // The call from code has to hold back just as the input does, with no animation started.
    mPinch->zoomTo(0.8);
    QTest::mousePress(mView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(mView.get(), QPoint(90, 90));
    QTest::mouseRelease(mView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 90));
    QCoreApplication::processEvents();
    EXPECT_EQ(zooms.count(), 0);
    EXPECT_EQ(offsets.count(), 0);
    EXPECT_EQ(moving.count(), 0);
    EXPECT_TRUE(RunningAnimations().isEmpty());
    // The mouse went 70 pixels across and down, yet the child keeps the drag: with nothing to pan,
    // the item has no use for it.
    EXPECT_EQ(mChild->Count(QEvent::MouseMove), 1);
    EXPECT_EQ(mChild->Count(QEvent::TouchCancel), 0);
    // Told once, not on every event.
    EXPECT_EQ(PinchZoomTestErrors().Count("has no content object"), 1u);

    // With one again, input works again.
    mPinch->setContentObject(mContent);
    SendWheel(kCentre, 120, Qt::MouseEventNotSynthesized);
    // The missing object must not leave a lasting block: one wheel notch sets the item moving
    // again.
    EXPECT_TRUE(mPinch->moving());
    ASSERT_TRUE(WaitForRest());
}

TEST_F(cPinchZoomTest, ContentObjectThatGoesLeavesTheItemWithout)
{
    Reset(0.5, QPointF(0, 0));
    // The object is deleted without telling the item, which has to drop its pointer by itself. The
    // touches that follow would otherwise reach freed memory.
    delete mContent;
    // The fixture's own pointer would dangle as well, so it is cleared along with the object.
    mContent = nullptr;
    EXPECT_EQ(mPinch->contentObject(), nullptr);
    QTest::touchEvent(mView.get(), TouchScreenDevice()).press(0, kCentre, mView.get());
    QTest::touchEvent(mView.get(), TouchScreenDevice()).move(0, kCentre + QPoint(60, 0), mView.get());
    QTest::touchEvent(mView.get(), TouchScreenDevice()).release(0, kCentre + QPoint(60, 0), mView.get());
    EXPECT_EQ(mPinch->offset(), QPointF(0, 0));
    EXPECT_FALSE(mPinch->moving());
}

// There is nothing to compare at the end: the test passes if the pending events run without
// reaching the destroyed item.
TEST_F(cPinchZoomTest, ItemGoesWhileItAnimates)
{
    Reset(0.5, QPointF(-200, -160));
    mPinch->zoomTo(0.8);
    // Lets the animation get under way, so that the item is destroyed in the middle of it and not
    // before it starts.
    QCoreApplication::processEvents();
    ASSERT_TRUE(mPinch->moving());
    mView.reset();
    // The item went with its view, so the fixture must not use this pointer again.
    mPinch = nullptr;
    QCoreApplication::processEvents();
    // Deferred deletions are not handled by processEvents() when it is called outside an event
    // loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The events are built by hand and sent straight to the item, because QTest's touch calls take
// whole pixels and those can't hold a nan.
TEST_F(cPinchZoomTest, TouchesWithoutAPositionMoveNothing)
{
    Reset(0.5, QPointF(-200, -160));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto point = [](int id, QPointF screen, Qt::TouchPointState state) {
        QTouchEvent::TouchPoint touchPoint(id);
        touchPoint.setState(state);
        touchPoint.setScreenPos(screen);
        return touchPoint;
    };
    const QPointF left = Global(QPointF(150, 150));
    const QPointF right = Global(QPointF(250, 150));
    QTouchEvent begin(QEvent::TouchBegin, TouchScreenDevice(), Qt::NoModifier, Qt::TouchPointPressed,
                      {point(0, left, Qt::TouchPointPressed), point(1, right, Qt::TouchPointPressed)});
    QCoreApplication::sendEvent(mPinch, &begin);
    // Taken after the begin event, so the comparison covers the update alone.
    const QPointF offset = mPinch->offset();
    // One finger without a position is enough to spoil the span and the middle of both. The whole
    // update has to be dropped, not just that finger.
    QTouchEvent update(QEvent::TouchUpdate, TouchScreenDevice(), Qt::NoModifier, Qt::TouchPointMoved,
                       {point(0, QPointF(nan, nan), Qt::TouchPointMoved), point(1, right, Qt::TouchPointStationary)});
    QCoreApplication::sendEvent(mPinch, &update);
    EXPECT_DOUBLE_EQ(mPinch->zoom(), 0.5);
    EXPECT_EQ(mPinch->offset(), offset);
    // The dropped update leaves one error trace, so it does not go by unnoticed.
    EXPECT_EQ(PinchZoomTestErrors().CountErrors("Deviation is nan"), 1);
    QTouchEvent end(QEvent::TouchEnd, TouchScreenDevice(), Qt::NoModifier, Qt::TouchPointReleased,
                    {point(0, left, Qt::TouchPointReleased), point(1, right, Qt::TouchPointReleased)});
    QCoreApplication::sendEvent(mPinch, &end);
    ASSERT_TRUE(WaitForRest());
    // The end event and the motion after it calculate from stored positions. A nan kept from the
    // update would surface here, even though zoom and offset were right before.
    EXPECT_TRUE(std::isfinite(mPinch->zoom()));
    EXPECT_TRUE(std::isfinite(mPinch->offset().x()) && std::isfinite(mPinch->offset().y()));
}

TEST_F(cPinchZoomTest, MouseDragOverAChildBecomesTheItemsOnceItMoves)
{
    Reset(1.0, QPointF(-40, -40));
    // The child covers (-40, -40) to (160, 160).
    QTest::mousePress(mView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_EQ(mChild->Count(QEvent::MouseButtonPress), 1);
    // Five pixels are too few to make a drag, so the child still gets this move.
    QTest::mouseMove(mView.get(), QPoint(45, 40));
    EXPECT_EQ(mChild->Count(QEvent::MouseMove), 1);
    EXPECT_EQ(mChild->Count(QEvent::TouchCancel), 0);
    // Now 30 pixels from the press, the drag becomes the item's. The child gets a cancel in place
    // of the move, so its count of moves stays at 1 from here on.
    QTest::mouseMove(mView.get(), QPoint(70, 40));
    QCoreApplication::processEvents();
    EXPECT_EQ(mChild->Count(QEvent::TouchCancel), 1);
    QTest::mouseMove(mView.get(), QPoint(90, 40));
    EXPECT_EQ(mChild->Count(QEvent::MouseMove), 1);
    // Moved 50 pixels right in all (the axis lock kept y), the last step against the left edge.
    EXPECT_GT(mPinch->offset().x(), -40 + 25);
    EXPECT_DOUBLE_EQ(mPinch->offset().y(), -40);
    EXPECT_TRUE(mPinch->moving());
    QTest::mouseRelease(mView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 40));
    ASSERT_TRUE(WaitForRest());
    // Going on to the right would bring the content's left edge into the view, so it comes to rest
    // with x at 0. The locked y is still -40.
    EXPECT_EQ(mPinch->offset(), QPointF(0, -40));
}

TEST_F(cPinchZoomTest, MouseMadeFromOtherInputIsNeverTakenFromTheChild)
{
    Reset(1.0, QPointF(0, 0));
    // Goes through the window system interface because the event's source has to be set, which
    // QTest's mouse calls don't offer.
    const auto send = [&](QPoint at, Qt::MouseButtons buttons, Qt::MouseButton button, QEvent::Type type) {
        QWindowSystemInterface::handleMouseEvent(mView.get(), 0, QPointF(at), Global(QPointF(at)), buttons, button,
                                                 type, Qt::NoModifier, Qt::MouseEventSynthesizedByApplication);
        // The event is only queued by the call above. Flushing delivers it before the next one is
        // sent.
        QWindowSystemInterface::flushWindowSystemEvents();
    };
    send(QPoint(20, 20), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    send(QPoint(60, 20), Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
    // This is 100 pixels from the press. A real mouse would have lost the drag to the item by now,
    // so only the event's source makes the difference.
    send(QPoint(120, 20), Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
    send(QPoint(120, 20), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    QCoreApplication::processEvents();
    EXPECT_EQ(mChild->Count(QEvent::MouseButtonPress), 1);
    EXPECT_EQ(mChild->Count(QEvent::MouseMove), 2);
    EXPECT_EQ(mChild->Count(QEvent::MouseButtonRelease), 1);
    EXPECT_EQ(mChild->Count(QEvent::TouchCancel), 0);
    EXPECT_EQ(mPinch->offset(), QPointF(0, 0));
    EXPECT_FALSE(mPinch->moving());
}

// Only the double click itself is counted, not the single clicks that QTest sends along with it.
TEST_F(cPinchZoomTest, DoubleClickReachesTheChild)
{
    Reset(1.0, QPointF(0, 0));
    QTest::mouseDClick(mView.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(mChild->Count(QEvent::MouseButtonDblClick), 1);
    ASSERT_TRUE(WaitForRest());
}

TEST_F(cPinchZoomTest, WheelZoomsLinearlyByAnEighthPerNotch)
{
    Reset(0.4, QPointF(-200, -160));
    SendWheel(kCentre, 120, Qt::MouseEventNotSynthesized);
    ASSERT_TRUE(mPinch->moving());
    // Without this flag the loop would also pass if no animation ran or none of them changed the
    // zoom.
    bool sawZoom = false;
    for (const sRunningAnimation& animation : RunningAnimations())
    {
        EXPECT_EQ(animation.mCurve, QEasingCurve::Linear);
        EXPECT_EQ(animation.mDuration, 200);
        if (animation.mProperty == "zoom")
        {
            sawZoom = true;
            EXPECT_NEAR(animation.mEnd.toDouble(), 0.525, 1e-12);
        }
    }
    EXPECT_TRUE(sawZoom);
    ASSERT_TRUE(WaitForRest());
    EXPECT_NEAR(mPinch->zoom(), 0.525, 1e-9);

    // A wheel event made from other input changes nothing.
    QSignalSpy zooms(mPinch, &cQuickPinchZoom::zoomChanged);
    // The same notch from the same place, so only the source of the event can explain that nothing
    // moves.
    SendWheel(kCentre, 120, Qt::MouseEventSynthesizedBySystem);
    EXPECT_FALSE(mPinch->moving());
    EXPECT_EQ(zooms.count(), 0);
}

// The first movement decides the mode, and the other kind of change is dropped. In the pan case
// the middle goes from 200 to 210, doubled to 20, so x is -180. The half span also grows from 49
// to 50, a ratio of 51 / 50, yet the zoom stays at 0.5. In the zoom case 60 / 50 gives 1.2, and
// 0.5 becomes 0.6.
TEST_F(cPinchZoomTest, TouchPadPansOrZoomsNeverBoth)
{
    struct sCase
    {
        const char* mName;
        QPoint mLeftTo;
        QPoint mRightTo;
        int mMode;
        QPointF mOffset;
        double mZoom;
    } const cases[] = {
        // Both fingers 10 to the right: the pan doubled, no zoom.
        {"pan", {160, 150}, {260, 150}, cQuickPinchZoom::TOUCH_PAD_PAN_ONLY, {-180, -160}, 0.5},
        // Spread from 49 to 59 on each side: zoom by 1.2, no pan.
        {"zoom", {141, 150}, {259, 150}, cQuickPinchZoom::TOUCH_PAD_ZOOM_ONLY, {-200, -160}, 0.6},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reset(0.5, QPointF(-200, -160));
        QTest::touchEvent(mView.get(), TouchPadDevice()).press(0, QPoint(151, 150), mView.get()).press(1, QPoint(249, 150), mView.get());
        // Read after the press, so whatever the press does to the offset is not taken for a pan.
        const QPointF offsetAtBegin = mPinch->offset();
        QTest::touchEvent(mView.get(), TouchPadDevice()).move(0, c.mLeftTo, mView.get()).move(1, c.mRightTo, mView.get());
        EXPECT_EQ(mPinch->GetTouchPadMode(), c.mMode);
        EXPECT_NEAR(mPinch->zoom(), c.mZoom, 1e-9);
        if (c.mMode == cQuickPinchZoom::TOUCH_PAD_PAN_ONLY)
        {
            EXPECT_NEAR(Drawn().x(), c.mOffset.x(), 1e-9);
            EXPECT_NEAR(Drawn().y(), c.mOffset.y(), 1e-9);
        }
        else
        {
            EXPECT_EQ(mPinch->offset(), offsetAtBegin);
        }
        QTest::touchEvent(mView.get(), TouchPadDevice()).release(0, c.mLeftTo, mView.get()).release(1, c.mRightTo, mView.get());
        ASSERT_TRUE(WaitForRest());
        // The choice holds for one gesture only. If it stayed, a pan would keep the next gesture
        // from zooming.
        EXPECT_EQ(mPinch->GetTouchPadMode(), cQuickPinchZoom::TOUCH_PAD_UNDECIDED);
    }
}

// Both fingers go 50 to the right and stay 100 apart, so the zoom can't come from a pinch. It
// rises because the gesture ends while zoomed out, and rests at 0.4 just as after a tap.
TEST_F(cPinchZoomTest, TouchPadGestureWhileZoomedOutZoomsIn)
{
    Reset(0.3, QPointF(0, 0));
    QTest::touchEvent(mView.get(), TouchPadDevice()).press(0, QPoint(150, 150), mView.get()).press(1, QPoint(250, 150), mView.get());
    QTest::touchEvent(mView.get(), TouchPadDevice()).move(0, QPoint(200, 150), mView.get()).move(1, QPoint(300, 150), mView.get());
    QTest::touchEvent(mView.get(), TouchPadDevice()).release(0, QPoint(200, 150), mView.get()).release(1, QPoint(300, 150), mView.get());
    ASSERT_TRUE(WaitForRest());
    EXPECT_NEAR(mPinch->zoom(), 0.4, 1e-9);
}
} // namespace
