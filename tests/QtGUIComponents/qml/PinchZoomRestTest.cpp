// Where the pinch-zoom item's content comes to rest, in a real window: the coordinate model and
// its setters, clamping and snapping, the flick, the animated zooms, content-size changes, the
// animating flag after cancelled animations, and the picture the page draws from it.
#include "tests/QtGUIComponents/qml/PinchZoomTestSupport.h"

#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace
{
// Half of the 400 x 300 view, so it has to follow kViewWidth and kViewHeight if they change.
const QPoint kCentre(200, 150);

TEST_F(cPinchZoomTest, SettersSignalRealChangesAndLeaveTheZoomUnlimited)
{
    Reset(0.5, QPointF(0, 0));
    QSignalSpy zooms(mPinch, &cQuickPinchZoom::zoomChanged);
    // A step of 1e-14 counts as no change, so the spy has to stay empty.
    mPinch->setZoom(0.5 + 1e-14);
    EXPECT_EQ(zooms.count(), 0);
    // The setter takes 5.0 as it is, although zoomTo(2.0) further down comes back to 1.0: the
    // limits act on animated zooms and gestures, not here.
    mPinch->setZoom(5.0);
    ASSERT_EQ(zooms.count(), 1);
    EXPECT_DOUBLE_EQ(zooms.takeFirst().at(0).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(mPinch->zoom(), 5.0);

    // A new pivot at zoom 0.5 moves the offset half its change the other way: the picture stays.
    mPinch->setZoom(0.5);
    // At zoom 0.5 with pivot and offset 0 this point is drawn at (150, 100). With the pivot at
    // (100, 40) it is 100 + 200 x 0.5 - 50 = 150 and 40 + 160 x 0.5 - 20 = 100 again.
    const QPointF drawn = mPinch->MapToItem(QPointF(300, 200));
    QSignalSpy origins(mPinch, &cQuickPinchZoom::originChanged);
    QSignalSpy offsets(mPinch, &cQuickPinchZoom::offsetChanged);
    mPinch->setOrigin(QPointF(100, 40));
    EXPECT_EQ(mPinch->offset(), QPointF(-50, -20));
    EXPECT_EQ(mPinch->MapToItem(QPointF(300, 200)), drawn);
    ASSERT_EQ(origins.count(), 1);
    ASSERT_EQ(offsets.count(), 1);
    EXPECT_EQ(offsets.takeFirst().at(0).toPointF(), QPointF(-50, -20));
    // Setting the same pivot again must not signal, or a QML binding on it would run for nothing.
    mPinch->setOrigin(QPointF(100, 40));
    EXPECT_EQ(origins.count(), 1);
}

TEST_F(cPinchZoomTest, OriginOffsetReadsBackWithTheItemsScreenPosition)
{
    QSignalSpy spy(mPinch, &cQuickPinchZoom::originOffsetChanged);
    mPinch->setOriginOffset(QPointF(10, 20));
    // The getter adds the item's global position to the value set, while the signal below carries
    // the bare value. The two are not interchangeable.
    EXPECT_EQ(mPinch->originOffset(), mPinch->mapToGlobal(QPointF(0, 0)) + QPointF(10, 20));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toPointF(), QPointF(10, 20));
    mPinch->setOriginOffset(QPointF(10, 20));
    // takeFirst() emptied the spy, so 0 means that the repeated value sent no second signal.
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(cPinchZoomTest, CentreAndDeviationOfNoPointsAreZero)
{
    EXPECT_EQ(cQuickPinchZoom::Centre({}), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(cQuickPinchZoom::Deviation({}), 0.0);
    // The centre of the two points is (3, 4), and both lie 5 away from it.
    EXPECT_DOUBLE_EQ(cQuickPinchZoom::Deviation({QPointF(0, 0), QPointF(6, 8)}), 5.0);
}

// mOffset goes into ClampOffsetValue() with the pivot mOrigin set on the item; mExpected is the
// offset that comes back, not the drawn position.
struct sClampCase
{
    const char* mName;
    double mZoom;
    QPointF mOrigin;
    QPointF mOffset;
    QPointF mExpected;
};

// At zoom 0.4 the content is 800 x 640, so without a pivot x may run from -400 to 0 and y from
// -340 to 0. At 0.1 it is 200 x 160, smaller than the view. A pivot of 100 adds 100 x (1 - 0.4) =
// 60 to the drawn position, which is why the left and top limit becomes -60.
TEST_F(cPinchZoomTest, ClampKeepsTheContentAgainstTheViewsEdges)
{
    // Content 2000 x 1600 at zoom 1 in a view of 400 x 300.
    const sClampCase cases[] = {
        {"wide, gap on the left and top", 0.4, {0, 0}, {50, 30}, {0, 0}},
        {"wide, gap on the right and bottom", 0.4, {0, 0}, {-500, -400}, {-400, -340}},
        {"wide, inside", 0.4, {0, 0}, {-100, -100}, {-100, -100}},
        {"narrow, inside the view, rests at 0", 0.1, {0, 0}, {50, 20}, {0, 0}},
        {"narrow, off the left and top, rests at 0", 0.1, {0, 0}, {-30, -10}, {0, 0}},
        {"wide with a pivot, gap on the left and top", 0.4, {100, 100}, {0, 0}, {-60, -60}},
    };
    for (const sClampCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reset(c.mZoom, QPointF(0, 0));
        // Has to follow Reset(), which puts the pivot back to (0, 0). The item's own offset moves
        // along with it, but the clamp works on the offset passed in.
        mPinch->setOrigin(c.mOrigin);
        const QPointF clamped = mPinch->ClampOffsetValue(c.mOffset, c.mZoom);
        EXPECT_NEAR(clamped.x(), c.mExpected.x(), 1e-9);
        EXPECT_NEAR(clamped.y(), c.mExpected.y(), 1e-9);
    }
}

// One axis of a snap: an offset, the pivot's coordinate on that axis, the zoom, and the offset
// expected back.
struct sSnapCase
{
    double mValue;
    double mOrigin;
    double mZoom;
    double mExpected;
};

// The drawn position, value + origin x (1 - zoom), is what goes to the grid; the origin term is
// then taken off again. For -130 with origin 130 at zoom 0.5 that is -65, snapped to -60, less 65
// = -125. A tie goes towards 0: -130 lies midway between -120 and -140 and gives -120. With the
// cell of 13.2, -100 goes to -105.6 and loses its fraction, giving -105.
TEST_F(cPinchZoomTest, SnapGoesToTheNearestCellAndLeavesOneOnTheGrid)
{
    // Cell 40 at zoom 1.
    const sSnapCase cases[] = {
        {-130, 0, 1.0, -120}, {-150, 0, 1.0, -160}, {-120, 0, 1.0, -120},
        // On the grid at the edge: stays at 0, no pixel of gap.
        {0, 0, 1.0, 0},
        // Cell 20 at zoom 0.5.
        {-130, 0, 0.5, -120}, {-135, 0, 0.5, -140},
        // A fractional cell (13.2): the nearest multiple, in whole pixels.
        {-100, 0, 0.33, -105},
        // The origin term (0.5 x 130 = 65) shifts the grid by 5.
        {-130, 130, 0.5, -125},
        // Drawn at -100, on the grid: stays, though offset and origin term each lie half a cell off.
        {-350, 500, 0.5, -350},
        // Drawn at -92: to -100, not a cell further.
        {-342, 500, 0.5, -350},
    };
    for (const sSnapCase& c : cases)
    {
        EXPECT_DOUBLE_EQ(mPinch->SnapValueToCell(c.mValue, c.mOrigin, c.mZoom), c.mExpected)
            << c.mValue << " origin " << c.mOrigin << " zoom " << c.mZoom;
    }
}

// At zoom 0.1 the content is 200 x 160 in a view of 400 x 300. SetSize() emits both size signals
// even for an unchanged size, so the first call already asks for a clamp.
TEST_F(cPinchZoomTest, NarrowContentComesToRestAtTheTopLeft)
{
    Reset(0.1, QPointF(60, 50));
    mContent->SetSize(2000, 1600);
    // The size signal clamps at once when nothing moves.
    mContent->SetSize(1999, 1600);
    ASSERT_TRUE(WaitForRest());
    EXPECT_EQ(Drawn(), QPointF(0, 0));
}

// mRestingX is the right-hand limit for the new width at zoom 1: 400 - 1990 = -1590, 400 - 1900 =
// -1500.
struct sClampMoveCase
{
    const char* mName;
    double mNewWidth;
    bool mAnimated;
    double mRestingX;
};

// The content starts against its right edge, 400 - 2000 = -1600, so narrowing it by 10 or 100
// forces a move of just that distance. The y offset of -1280 stays inside its limit of 300 - 1600
// = -1300 and must not change.
TEST_F(cPinchZoomTest, ClampMovesOfTwentyOrLessAreAppliedAtOnce)
{
    const sClampMoveCase cases[] = {
        {"10 pixels at once", 1990, false, -1590},
        {"100 pixels animated", 1900, true, -1500},
    };
    for (const sClampMoveCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Undoes the width of the previous case. It comes before Reset(), which waits for any
        // movement this starts before it sets the offset.
        mContent->SetSize(2000, 1600);
        Reset(1.0, QPointF(-1600, -1280));
        // The resting positions are multiples of 10. On the page's cell of 40, -1590 would lie off
        // the grid and snapping could hide the clamped value.
        mPinch->setCellSize(10);
        mContent->SetSize(c.mNewWidth, 1600);
        // Read with no event loop pass after SetSize(), so it tells whether that call itself
        // started an animation.
        EXPECT_EQ(mPinch->moving(), c.mAnimated);
        if (c.mAnimated)
        {
            const QVector<sRunningAnimation> running = RunningAnimations();
            ASSERT_EQ(running.size(), 1);
            EXPECT_EQ(running.first().mProperty, QByteArray("offset"));
            EXPECT_EQ(running.first().mCurve, QEasingCurve::InOutQuad);
            EXPECT_EQ(running.first().mDuration, 200);
            EXPECT_EQ(running.first().mEnd.toPointF(), QPointF(c.mRestingX, -1280));
        }
        else
        {
            EXPECT_EQ(mPinch->offset(), QPointF(c.mRestingX, -1280));
        }
        ASSERT_TRUE(WaitForRest());
        EXPECT_EQ(mPinch->offset(), QPointF(c.mRestingX, -1280));
    }
}

TEST_F(cPinchZoomTest, ZoomBeyondTheMaximumAnimatesThereAndBack)
{
    Reset(0.5, QPointF(-200, -160));
    // The peak lies in the middle of the movement and the zoom reads 1.0 again at rest, so it has
    // to be collected from the signals.
    double highest = 0.0;
    QObject::connect(mPinch, &cQuickPinchZoom::zoomChanged, [&](double zoom) { highest = std::max(highest, zoom); });
    mPinch->zoomTo(2.0);
    EXPECT_TRUE(mPinch->moving());
    ASSERT_TRUE(WaitForRest());
    EXPECT_NEAR(highest, 2.0, 1e-9);
    EXPECT_NEAR(mPinch->zoom(), 1.0, 1e-9);
}

// mStep is the time in milliseconds between the touch events; mZoomAnimated tells whether the
// release may start a zoom animation.
struct sFlickCase
{
    const char* mName;
    ulong mStep;
    double mRestingZoom;
    bool mZoomAnimated;
};

// Without timestamps the flick adds 0.19 of the zoom: 0.5 x 1.19 = 0.595. With updates 20 ms apart
// the addition is a twentieth of that, 0.5 x 1.0095 = 0.50475, and the zoom stays at 0.5.
TEST_F(cPinchZoomTest, FlickCarriesThePinchOnLessTheSlowerItsUpdates)
{
    // A pinch of 1.2 that ends at zoom 0.5.
    const sFlickCase cases[] = {
        {"no timestamps: to 0.595", 0, 0.595, true},
        {"20 ms apart: 0.50475 is too close to move", 20, 0.5, false},
    };
    for (const sFlickCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reset(0.5 / 1.2, QPointF(-200, -160));
        // With a step of 0 all three events carry timestamp 0. The timed case starts at 1000 so
        // that its press has a non-zero timestamp too.
        const ulong start = c.mStep == 0 ? 0 : 1000;
        SendTimedTouch(TouchScreenDevice(), start, {{0, QPointF(151, 150)}, {1, QPointF(249, 150)}},
                       Qt::TouchPointPressed);
        // The fingers go from 49 to 59 pixels either side of x = 200. The factor of 1.2 that the
        // next check relies on equals (59 + 1) / (49 + 1); plain 59 / 49 is about 1.204 and would
        // miss the tolerance. Keep this in mind when changing the coordinates.
        SendTimedTouch(TouchScreenDevice(), start + c.mStep, {{0, QPointF(141, 150)}, {1, QPointF(259, 150)}},
                       Qt::TouchPointMoved);
        ASSERT_NEAR(mPinch->zoom(), 0.5, 1e-9);
        EXPECT_DOUBLE_EQ(mPinch->GetEventInterval(), double(c.mStep));
        // Released where the last move left the fingers, so any further zoom comes from the flick
        // and not from the pinch.
        SendTimedTouch(TouchScreenDevice(), start + 2 * c.mStep, {{0, QPointF(141, 150)}, {1, QPointF(259, 150)}},
                       Qt::TouchPointReleased);
        bool zoomAnimated = false;
        // Looked at straight after the release, before the event loop can advance or finish the
        // animation.
        for (const sRunningAnimation& animation : RunningAnimations())
        {
            if (animation.mProperty == "zoom")
            {
                zoomAnimated = true;
                EXPECT_NEAR(animation.mEnd.toDouble(), 0.595, 1e-9);
                EXPECT_EQ(animation.mCurve, QEasingCurve::OutQuad);
            }
        }
        EXPECT_EQ(zoomAnimated, c.mZoomAnimated);
        ASSERT_TRUE(WaitForRest());
        EXPECT_NEAR(mPinch->zoom(), c.mRestingZoom, 1e-9);
    }
}

TEST_F(cPinchZoomTest, PanFlickZoomsOnlyFromBeyondTheOvershoot)
{
    struct sCase
    {
        const char* mName;
        double mZoom;
        double mRestingZoom;
    } const cases[] = {
        {"between the overshoot limits: no zoom", 0.5, 0.5},
        {"above maxZoomOvershoot: down to it", 1.5, 1.2},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reset(c.mZoom, QPointF(-400, -400));
        // The maximum alone would allow 1.5, so the return to 1.2 can come from the overshoot
        // limit only.
        mPinch->setMaxZoom(2.0);
        SendTimedTouch(TouchScreenDevice(), 0, {{0, QPointF(200, 150)}}, Qt::TouchPointPressed);
        // One finger has no distance to another and so gives no pinch factor; a zoom animation
        // after this pan must come from a limit.
        SendTimedTouch(TouchScreenDevice(), 0, {{0, QPointF(200, 190)}}, Qt::TouchPointMoved);
        SendTimedTouch(TouchScreenDevice(), 0, {{0, QPointF(200, 190)}}, Qt::TouchPointReleased);
        EXPECT_EQ(HasRunningAnimationOf("zoom"), c.mZoom != c.mRestingZoom);
        ASSERT_TRUE(WaitForRest());
        EXPECT_NEAR(mPinch->zoom(), c.mRestingZoom, 1e-9);
    }
}

TEST_F(cPinchZoomTest, GestureStopsAnAnimationAndMovingClearsWhenNothingIsLeftToAnimate)
{
    mContent->SetSize(1000, 800);
    // At zoom 0.5 the content is 500 x 400, so (-100, -100) is its right and bottom limit, and
    // also on the grid of 20. Neither clamping nor snapping then has a reason to move it after the
    // tap.
    Reset(0.5, QPointF(-100, -100));
    mPinch->zoomTo(0.8);
    ASSERT_TRUE(mPinch->moving());
    // A tap at once: the animation stops where it is, the tap has nothing to move.
    SendTimedTouch(TouchScreenDevice(), 0, {{0, QPointF(kCentre)}}, Qt::TouchPointPressed);
    EXPECT_TRUE(RunningAnimations().isEmpty());
    EXPECT_NEAR(mPinch->zoom(), 0.5, 1e-9);
    SendTimedTouch(TouchScreenDevice(), 0, {{0, QPointF(kCentre)}}, Qt::TouchPointReleased);
    EXPECT_TRUE(RunningAnimations().isEmpty());
    // The cancelled animation does not run to its end, so the release has to clear the flag that
    // zoomTo() set.
    EXPECT_FALSE(mPinch->moving());
    EXPECT_NEAR(mPinch->zoom(), 0.5, 1e-9);
    // Compares the drawn corner and not offset(), since a change of pivot alters the offset while
    // the picture stays.
    EXPECT_NEAR(Drawn().x(), -100, 1e-9);
    EXPECT_NEAR(Drawn().y(), -100, 1e-9);
}

TEST_F(cPinchZoomTest, SizeChangesDuringAGestureWaitForItsEnd)
{
    Reset(0.5, QPointF(-200, -160));
    SendTimedTouch(TouchScreenDevice(), 0, {{0, QPointF(151, 150)}, {1, QPointF(249, 150)}}, Qt::TouchPointPressed);
    // Both fingers go down by 10 and keep their distance, so this pans without zooming.
    SendTimedTouch(TouchScreenDevice(), 0, {{0, QPointF(151, 160)}, {1, QPointF(249, 160)}}, Qt::TouchPointMoved);
    ASSERT_TRUE(mPinch->moving());
    const QPointF during = Drawn();
    mContent->SetSize(200, 160);
    // A clamp at this moment would take the now narrow content to the top left, under the user's
    // fingers.
    EXPECT_EQ(Drawn(), during);
    EXPECT_TRUE(RunningAnimations().isEmpty());
    SendTimedTouch(TouchScreenDevice(), 0, {{0, QPointF(151, 160)}, {1, QPointF(249, 160)}}, Qt::TouchPointReleased);
    ASSERT_TRUE(WaitForRest());
    // 100 x 80 at zoom 0.5: narrow, at the top left.
    EXPECT_NEAR(Drawn().x(), 0, 1e-9);
    EXPECT_NEAR(Drawn().y(), 0, 1e-9);
}

TEST_F(cPinchZoomTest, PageDrawsTheContentWhereTheModelPutsIt)
{
    Reset(1.0, QPointF(-400, -240));
    mPinch->zoomTo(1.0);
    ASSERT_TRUE(WaitForRest());
    // The red marker at content (500, 400) to (540, 440).
    const QPointF marker = mPinch->MapToItem(QPointF(520, 420));
    // The pixel is read from the grabbed image below, so the point has to lie inside it.
    ASSERT_TRUE(mPinch->boundingRect().contains(marker));
    QImage image;
    // The window may still show an older frame, so grabbing is repeated until the marker appears.
    // The lambda leaves that frame in image for the field check.
    ASSERT_TRUE(WaitUntil([&] {
        image = Grab();
        return image.pixel(marker.toPoint()) == qRgb(255, 0, 0);
    }));
    const QPointF field = mPinch->MapToItem(QPointF(700, 500));
    ASSERT_TRUE(mPinch->boundingRect().contains(field));
    EXPECT_EQ(image.pixel(field.toPoint()), qRgb(0x20, 0x40, 0x80));
    EXPECT_TRUE(nImageContent::HasMoreThanOneColour(image));

    // Zoomed out to the minimum about the centre, the marker is drawn where the model says.
    mPinch->setMinZoom(0.5);
    mPinch->zoomTo(0.5);
    ASSERT_TRUE(WaitForRest());
    // Mapped afresh, as zoom and offset have both changed. The marker is now 20 x 20, so its
    // centre is still 10 pixels from its edges and rounding to a whole pixel cannot miss it.
    const QPointF smaller = mPinch->MapToItem(QPointF(520, 420));
    ASSERT_TRUE(mPinch->boundingRect().contains(smaller));
    ASSERT_TRUE(WaitUntil([&] {
        image = Grab();
        return image.pixel(smaller.toPoint()) == qRgb(255, 0, 0);
    }));
}
} // namespace
