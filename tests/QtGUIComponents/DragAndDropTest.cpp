// Dragging from a source to receivers of a form with real mouse and touch input in the X server:
// the threshold, the image on the drag layer, the receiver chosen, the hover calls and the drop.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/DragSource.h"
#include "QtGUIComponents/Widgets/DraggableWidget.h"
#include "QtGUIComponents/Widgets/DropReceiver.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"

#include <QPainter>
#include <QPointer>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace
{
using tCalls = std::vector<std::string>;

// Turns a receiver into the name used in the call records: the object name of its widget, or
// "none" for a null pointer, so a drop without a target can be compared as text too.
std::string NameOf(cDropReceiver* receiver)
{
    return receiver == nullptr ? "none" : receiver->GetWidget()->objectName().toStdString();
}

// Paints itself red; its active geometry can be set apart from where it is.
class cTestImage : public cDraggableWidget
{
public:
    // The record list is held by reference and belongs to the fixture, so it has to outlive the
    // image.
    explicit cTestImage(tCalls& calls) : mCalls(calls) {}
    void HoverEnter(cDropReceiver* target) override { mCalls.push_back("image enter " + NameOf(target)); }
    void HoverLeave() override { mCalls.push_back("image leave"); }
    // A default QRect is null, so the image reports its real geometry until a test sets mActive.
    QRect ActiveGeometry() const override { return mActive.isNull() ? geometry() : mActive; }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }

    // Given in the same coordinates as the receivers' geometry. Setting it lets a test choose the
    // overlap without moving the image itself.
    QRect mActive;

private:
    tCalls& mCalls;
};

// Records the calls made on the source and counts the input events that reach it, which shows
// whether the framework consumed an event or let it through.
class cTestSource : public cDragSource
{
public:
    cTestSource(QWidget* parent, tCalls& calls) : cDragSource(parent), mCalls(calls) {}
    // The framework calls this const method for the image of a new drag, hence the mutable counter
    // and pointer it writes to.
    QWidget* CreateDraggableWidget(QPoint) const override
    {
        // Counted before the refusal check, so refused requests count as well.
        ++mAsked;
        if (mRefuse)
        {
            return nullptr;
        }
        cTestImage* const image = new cTestImage(mCalls);
        image->setGeometry(mImageGeometry);
        // A QPointer turns null when the image is destroyed, which lets a test wait for the
        // deletion without touching a dangling pointer.
        mImage = image;
        return image;
    }
    int DragThreshold() const override { return mThreshold; }
    void SourceHoverEnter(cDropReceiver* target) override { mCalls.push_back("source enter " + NameOf(target)); }
    void SourceHoverLeave() override { mCalls.push_back("source leave"); }
    void DropEvent(cDropReceiver* target) override { mCalls.push_back("source drop " + NameOf(target)); }

    int mThreshold = 10;
    bool mRefuse = false;
    // Relative to the source. At 60 by 60 it is as large as the source the fixture places, so a
    // press at (30, 30) falls inside the image.
    QRect mImageGeometry = QRect(0, 0, 60, 60);
    mutable int mAsked = 0;
    mutable QPointer<cTestImage> mImage;
    // Counts mouse releases and touch ends alike, so the mouse and touch tests can share one
    // expectation.
    int mReleases = 0;
    int mMoves = 0;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { ++mReleases; }
    void mouseMoveEvent(QMouseEvent*) override { ++mMoves; }
    // Touch events have no handler of their own in QWidget, so the end of a touch is counted here
    // and the event is then passed on unchanged.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::TouchEnd)
        {
            ++mReleases;
        }
        return cDragSource::event(event);
    }

private:
    tCalls& mCalls;
};

// Both a widget and a receiver. Each call is recorded with the receiver's name first, so one list
// shows which receiver was called and in what order.
class cTestReceiver : public QWidget, public cDropReceiver
{
public:
    cTestReceiver(QWidget* parent, const char* name, tCalls& calls) : QWidget(parent), mCalls(calls)
    {
        setObjectName(QString::fromLatin1(name));
    }
    QWidget* GetWidget() override { return this; }
    void DropAction(cDragSource*) override { mCalls.push_back(NameOf(this) + " drop"); }
    void HoverEnter(cDragSource*) override { mCalls.push_back(NameOf(this) + " enter"); }
    void HoverLeave() override { mCalls.push_back(NameOf(this) + " leave"); }
    // Lets a test make a visible receiver refuse the drag.
    bool AcceptsDrop(cDragSource*) override { return mAccepts; }

    bool mAccepts = true;

private:
    tCalls& mCalls;
};

class DragAndDropTest : public cWidgetTest
{
protected:
    // The base SetUp comes first because everything after it is built on mWindow. The framework
    // gets its layout before any input is sent, since without one it refuses to drag.
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mLayout = new cLayeredWidgetLayout(QRect(0, 0, 400, 300), mWindow);
        mFramework = new cDragAndDropFramework(mWindow);
        mFramework->SetLayeredWidgetLayout(mLayout);
        mSource = new cTestSource(mWindow, mCalls);
        mSource->setGeometry(10, 10, 60, 60);
        mFramework->RegisterSource(mSource);
        ShowWindow();
    }
    cTestReceiver* AddReceiver(const char* name, QRect geometry)
    {
        cTestReceiver* const receiver = new cTestReceiver(mWindow, name, mCalls);
        receiver->setGeometry(geometry);
        // SetUp has already shown the window, and a child added to a visible parent stays hidden
        // until it is shown itself.
        receiver->show();
        mFramework->RegisterReceiver(receiver);
        return receiver;
    }
    // Presses the source at (30, 30) and moves right past the threshold: the drag runs.
    void StartDrag()
    {
        MousePress(mSource, QPoint(30, 30));
        // With the default threshold of 10 this moves from x 30 to x 41, a distance of 11 and so
        // just beyond it.
        MouseMove(mSource, QPoint(30 + mSource->mThreshold + 1, 30));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(mFramework->GetDraggable(), nullptr);
    }
    // Moves the pointer to a point of the window (the base widget).
    void PointerTo(QPoint point) { QTest::mouseMove(Window(), point); }
    // Returns the calls recorded so far and empties the list, so each check sees only what
    // happened since the previous one.
    tCalls TakeCalls()
    {
        tCalls calls;
        calls.swap(mCalls);
        return calls;
    }

    // Shared by the image, the source and the receivers, so the order of calls between them can be
    // checked, not just the calls on each.
    tCalls mCalls;
    cLayeredWidgetLayout* mLayout = nullptr;
    cDragAndDropFramework* mFramework = nullptr;
    cTestSource* mSource = nullptr;
};

// ---------------------------------------------------------------- threshold

struct sThresholdCase
{
    int mThreshold;
    // The offset from the press point, not a position.
    QPoint mMove;
    bool mDrags;
};
// The row (-6, 5) tells the two measures apart: its Manhattan length is 11 and passes 10, while
// its straight-line length is only about 7.8. The last row shows that a threshold of 0 still needs
// some movement.
constexpr sThresholdCase kThresholdCases[] = {
    {10, {10, 0}, false}, // exactly the threshold
    {10, {11, 0}, true},  // one pixel more
    {10, {5, 5}, false},  // Manhattan distance, not Euclidean
    {10, {-6, 5}, true},
    {10, {0, -11}, true},
    {0, {1, 0}, true}, // a strip slot's threshold
    {0, {0, 0}, false},
};

TEST_F(DragAndDropTest, MouseDragStartsOnlyBeyondTheThresholdAndAShortPressIsTheSourcesOwn)
{
    for (const sThresholdCase& test : kThresholdCases)
    {
        SCOPED_TRACE(testing::Message() << test.mThreshold << " " << test.mMove.x() << "," << test.mMove.y());
        mSource->mThreshold = test.mThreshold;
        // The same source serves every case, so its count starts again each time.
        mSource->mReleases = 0;
        MousePress(mSource, QPoint(30, 30));
        MouseMove(mSource, QPoint(30, 30) + test.mMove);
        EXPECT_EQ(mFramework->GetDraggable() != nullptr, test.mDrags);
        MouseRelease(mSource, QPoint(30, 30) + test.mMove);
        // A drag's release is the drop; otherwise the source sees its own release.
        EXPECT_EQ(mSource->mReleases, test.mDrags ? 0 : 1);
        EXPECT_EQ(mFramework->GetDraggable(), nullptr);
        // Lets pending events of this case run before the next press.
        RunEvents();
    }
}

TEST_F(DragAndDropTest, TouchDragStartsOnlyBeyondTheThresholdAndEndsInADrop)
{
    for (const sThresholdCase& test : kThresholdCases)
    {
        SCOPED_TRACE(testing::Message() << test.mThreshold << " " << test.mMove.x() << "," << test.mMove.y());
        mSource->mThreshold = test.mThreshold;
        mSource->mReleases = 0;
        // The touch points below are given in the window's coordinates, so the point in the source
        // is converted first.
        const QPoint start = InWindow(mSource, QPoint(30, 30));
        // The temporary touch sequence sends its event when it is destroyed at the end of the
        // statement. Press, move and release are therefore separate statements, each delivering
        // one event.
        QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, start, Window());
        QTest::touchEvent(Window(), WidgetTestTouchDevice()).move(0, start + test.mMove, Window());
        EXPECT_EQ(mFramework->GetDraggable() != nullptr, test.mDrags);
        QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, start + test.mMove, Window());
        // After a drag the source must not see the touch end; after a short touch it sees exactly
        // one.
        EXPECT_EQ(mSource->mReleases, test.mDrags ? 0 : 1);
        EXPECT_EQ(mFramework->GetDraggable(), nullptr);
        RunEvents();
    }
}

// ---------------------------------------------------------------- the image on the drag layer

TEST_F(DragAndDropTest, ImageGoesOnLayerFourteenAboveThePopUpsAndFollowsThePointer)
{
    // A pop-up on layer 13 beside the source, where the image will be.
    QWidget* const popup = new QWidget();
    popup->setObjectName(QStringLiteral("Popup"));
    // A plain child widget does not paint its background by itself, so without this the blue would
    // not appear in the grabbed picture.
    popup->setAutoFillBackground(true);
    QPalette palette = popup->palette();
    palette.setColor(QPalette::Window, Qt::blue);
    popup->setPalette(palette);
    // The pop-up covers x 80 to 279 and y 0 to 199, so the image, once moved, lies partly over it.
    ASSERT_TRUE(mLayout->AddToLayer({popup, QRect(80, 0, 200, 200), 13, false}));

    StartDrag();
    cTestImage* const image = mSource->mImage;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(mLayout->GetLayerWidgets(cDragAndDropFramework::kDragImageLayer), QList<QWidget*>{image});
    EXPECT_EQ(image->parentWidget(), mWindow);
    // Its geometry in the source, placed where the source is in the base widget.
    EXPECT_EQ(image->geometry(), QRect(10, 10, 60, 60));
    // It keeps its place relative to the pointer.
    MouseMove(mSource, QPoint(91, 55));
    // The reference is the pointer position at which the drag began, (41, 30), not the press at
    // (30, 30): 91 - 41 = 50 and 55 - 30 = 25.
    EXPECT_EQ(image->pos(), QPoint(10 + 50, 10 + 25));
    RunEvents();
    const QImage shown = mWindow->grab().toImage();
    // The image now covers x 60 to 119 and y 35 to 94. The first point lies on the image beside
    // the pop-up, the second where both overlap, so red there proves the image is on top, and the
    // third on the pop-up alone.
    EXPECT_EQ(shown.pixelColor(65, 40), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(100, 40), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(150, 150), QColor(Qt::blue));

    MouseRelease(mSource, QPoint(91, 55));
    EXPECT_TRUE(mLayout->GetLayerWidgets(cDragAndDropFramework::kDragImageLayer).isEmpty());
    // The layer is empty right after the release, but the image itself may be destroyed later, so
    // this waits for it.
    EXPECT_TRUE(WaitUntil([this] { return mSource->mImage == nullptr; }));
}

TEST_F(DragAndDropTest, PressBelowAShortImageMovesItBesideTheFinger)
{
    // The image ends above the press at y 30, which is what makes the framework shift it. It ends
    // up at x -50 to 9, just left of the source, and at y 22 to 41, level with the pointer at y 40
    // in the window.
    mSource->mImageGeometry = QRect(0, 0, 60, 20);
    StartDrag();
    // Pressed at y 30 in a 20-high image: left by the source's width, down by 20 - 8 (scale 1).
    EXPECT_EQ(mSource->mImage->geometry(), QRect(10 - 60, 10 + 12, 60, 20));
    MouseRelease(mSource, QPoint(41, 30));
}

TEST_F(DragAndDropTest, RefusedImageStartsNoDragAndEveryMoveBeyondAsksAgain)
{
    mSource->mRefuse = true;
    MousePress(mSource, QPoint(30, 30));
    MouseMove(mSource, QPoint(35, 30));
    // A move of 5 is within the threshold, so no image is requested and the source receives the
    // move.
    EXPECT_EQ(mSource->mAsked, 0);
    EXPECT_EQ(mSource->mMoves, 1);
    MouseMove(mSource, QPoint(45, 30));
    MouseMove(mSource, QPoint(50, 30));
    // The moves of 15 and 20 each ask for an image again. Both are consumed although no drag
    // starts, so the source's move count stays at 1.
    EXPECT_EQ(mSource->mAsked, 2);
    EXPECT_EQ(mSource->mMoves, 1);
    EXPECT_EQ(mFramework->GetDraggable(), nullptr);
    MouseRelease(mSource, QPoint(50, 30));
    EXPECT_EQ(mSource->mReleases, 1);
    // A refusal by the source is an ordinary outcome and leaves no error trace.
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DragAndDropTest, NonDraggableAndUnregisteredSourcesAreLeftAlone)
{
    mFramework->UnRegisterSource(mSource);
    MousePress(mSource, QPoint(30, 30));
    MouseMove(mSource, QPoint(60, 30));
    // The move of 30 is well beyond the threshold, yet it reaches the source as plain input
    // because no framework handles it any more.
    EXPECT_EQ(mSource->mAsked, 0);
    EXPECT_EQ(mSource->mMoves, 1);
    MouseRelease(mSource, QPoint(60, 30));
    EXPECT_EQ(mSource->mReleases, 1);
}

TEST_F(DragAndDropTest, FrameworkWithoutALayoutRefusesTheDragWithATrace)
{
    cDragAndDropFramework bare(nullptr);
    // The fixture's framework has a layout and could start the drag itself, so the source leaves
    // it before joining the bare one.
    mFramework->UnRegisterSource(mSource);
    bare.RegisterSource(mSource);
    MousePress(mSource, QPoint(30, 30));
    MouseMove(mSource, QPoint(60, 30));
    EXPECT_EQ(bare.GetDraggable(), nullptr);
    // The missing layout is noticed before the source is asked for an image.
    EXPECT_EQ(mSource->mAsked, 0);
    // The expected text includes the place of the trace in DragAndDropFramework.cpp, so an edit
    // there that shifts the trace changes this string too.
    EXPECT_EQ(TakeErrors(), "ERROR: Drag refused: the drag-and-drop framework has no layered layout\t"
                            "(file:///QtGUIComponents/Widgets/DragAndDropFramework.cpp:156:)\n");
    MouseRelease(mSource, QPoint(60, 30));
    EXPECT_EQ(mSource->mReleases, 1);
}

// ---------------------------------------------------------------- the receiver chosen

struct sReceiverSpec
{
    const char* mName;
    QRect mGeometry;
    bool mVisible;
    bool mAccepts;
};
// One drag: the receivers in order of registration, whether the pointer has priority, where
// pointer and image are, and the name of the expected target or "none".
struct sTargetCase
{
    const char* mWhat;
    std::vector<sReceiverSpec> mReceivers;
    bool mPointerFirst;
    QPoint mPointer;
    QRect mActive;
    const char* mTarget;
};

// The overlaps follow from the x ranges. An image at x 240 to 339 shares 20 columns with A (200 to
// 259) and 40 with B (300 to 359), so B wins unless the pointer is over A. With three receivers,
// the image at 255 to 354 shares 5 columns with A, 35 with B and 60 with C, but the pointer at 240
// is over A and B only, so B wins. In the last case the image at 265 to 294 fits into the gap
// between A and B.
TEST_F(DragAndDropTest, TargetIsTheReceiverUnderThePointerElseTheLargestOverlapElseTheLeftmost)
{
    const std::vector<sTargetCase> cases = {
        {"one under the pointer wins over a larger overlap",
         {{"A", {200, 20, 60, 60}, true, true}, {"B", {300, 20, 60, 60}, true, true}},
         true, {210, 50}, {240, 20, 100, 60}, "A"},
        {"without pointer-first the overlap decides",
         {{"A", {200, 20, 60, 60}, true, true}, {"B", {300, 20, 60, 60}, true, true}},
         false, {210, 50}, {240, 20, 100, 60}, "B"},
        {"two under the pointer: the overlap among those two only",
         {{"A", {200, 20, 60, 60}, true, true}, {"B", {230, 20, 60, 60}, true, true},
          {"C", {290, 20, 60, 60}, true, true}},
         true, {240, 50}, {255, 20, 100, 60}, "B"},
        {"equal overlap: the leftmost, whatever the order",
         {{"B", {230, 20, 60, 60}, true, true}, {"A", {200, 20, 60, 60}, true, true}},
         true, {240, 50}, {230, 20, 30, 60}, "A"},
        {"pointer over none: the larger overlap",
         {{"A", {200, 20, 60, 60}, true, true}, {"B", {300, 20, 60, 60}, true, true}},
         true, {100, 200}, {240, 20, 100, 60}, "B"},
        {"a hidden receiver is never the target",
         {{"A", {200, 20, 60, 60}, false, true}, {"B", {300, 20, 60, 60}, true, true}},
         true, {210, 50}, {200, 20, 60, 60}, "none"},
        {"a receiver that refuses is passed over",
         {{"A", {200, 20, 60, 60}, true, false}, {"B", {300, 20, 60, 60}, true, true}},
         true, {210, 50}, {240, 20, 100, 60}, "B"},
        {"within the bounding rectangle but over no receiver: no target",
         {{"A", {200, 20, 60, 60}, true, true}, {"B", {300, 20, 60, 60}, true, true}},
         true, {280, 50}, {265, 20, 30, 60}, "none"},
    };
    for (const sTargetCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        std::vector<cTestReceiver*> receivers;
        for (const sReceiverSpec& spec : test.mReceivers)
        {
            receivers.push_back(AddReceiver(spec.mName, spec.mGeometry));
            // Comes after AddReceiver, which shows every receiver.
            receivers.back()->setVisible(spec.mVisible);
            receivers.back()->mAccepts = spec.mAccepts;
        }
        mFramework->mPointerFirst = test.mPointerFirst;
        StartDrag();
        // The image exists only once the drag runs, and the rectangle must be set before the
        // pointer moves, because that move makes the framework choose the target.
        mSource->mImage->mActive = test.mActive;
        PointerTo(test.mPointer);
        EXPECT_EQ(NameOf(mFramework->GetTarget()), test.mTarget);
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, test.mPointer);
        // The framework lets go of the receivers before they are deleted; otherwise it would still
        // hold pointers to them in the next case.
        mFramework->ClearReceivers();
        for (cTestReceiver* const receiver : receivers)
        {
            delete receiver;
        }
        TakeCalls();
        RunEvents();
    }
}

// ---------------------------------------------------------------- hover and drop calls

TEST_F(DragAndDropTest, EnterAndLeaveCallsRepeatAtEveryMoveAndLeavingCallsThemOnce)
{
    AddReceiver("A", QRect(200, 20, 60, 60));
    AddReceiver("B", QRect(300, 20, 60, 60));
    StartDrag();
    // Discards whatever starting the drag recorded, so the lists below hold the calls of one move
    // each.
    TakeCalls();
    cTestImage* const image = mSource->mImage;
    image->mActive = QRect(210, 30, 20, 20);
    PointerTo(QPoint(220, 40));
    // Receivers that are not the target are left first, then the image and the source are told of
    // the target, and the target itself comes last.
    const tCalls overA = {"B leave", "image enter A", "source enter A", "A enter"};
    EXPECT_EQ(TakeCalls(), overA);
    PointerTo(QPoint(221, 40));
    // The target is unchanged, yet the whole sequence comes again, so hover handlers have to cope
    // with repeated calls.
    EXPECT_EQ(TakeCalls(), overA);
    // Out of the bounding rectangle: the leave calls once, then nothing.
    image->mActive = QRect(210, 200, 20, 20);
    // The receivers' bounding rectangle spans y 20 to 79, and the image now starts at y 200.
    PointerTo(QPoint(220, 210));
    EXPECT_EQ(TakeCalls(), (tCalls{"A leave", "B leave", "image leave", "source leave"}));
    PointerTo(QPoint(230, 210));
    PointerTo(QPoint(240, 220));
    EXPECT_EQ(TakeCalls(), tCalls{});
    // Dropped over nothing: the source's drop with no target and every receiver left.
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(240, 220));
    EXPECT_EQ(TakeCalls(), (tCalls{"source drop none", "A leave", "B leave"}));
}

TEST_F(DragAndDropTest, DropOnATargetGoesToTheTargetThenTheSource)
{
    AddReceiver("A", QRect(200, 20, 60, 60));
    AddReceiver("B", QRect(300, 20, 60, 60));
    StartDrag();
    mSource->mImage->mActive = QRect(310, 30, 20, 20);
    PointerTo(QPoint(320, 40));
    TakeCalls();
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(320, 40));
    // The target acts before the source hears of the drop, and only then is every receiver left,
    // the target included.
    EXPECT_EQ(TakeCalls(), (tCalls{"B drop", "source drop B", "A leave", "B leave"}));
    EXPECT_EQ(mFramework->GetTarget(), nullptr);
    EXPECT_EQ(mFramework->GetDraggable(), nullptr);
}

TEST_F(DragAndDropTest, MouseSignalsAreEmittedAndReleasesConsumedWhenAsked)
{
    mFramework->mEmitMouseSignals = true;
    QSignalSpy pressed(mFramework, &cDragAndDropFramework::DragSourceMousePressed);
    QSignalSpy released(mFramework, &cDragAndDropFramework::DragSourceMouseReleased);
    QSignalSpy dragging(mFramework, &cDragAndDropFramework::DragSourceMouseDragging);
    MouseClick(mSource, QPoint(30, 30));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    // With the signals on, the framework keeps the release of a plain click, which the source
    // would otherwise receive.
    EXPECT_EQ(mSource->mReleases, 0);
    StartDrag();
    EXPECT_EQ(dragging.count(), 1);
    MouseRelease(mSource, QPoint(41, 30));
    // The drop, not a release.
    EXPECT_EQ(released.count(), 1);
    // One press from the click and one from the start of the drag.
    EXPECT_EQ(pressed.count(), 2);
}

// ---------------------------------------------------------------- receiver geometry

TEST_F(DragAndDropTest, BoundingRectangleFollowsMovedReceiversOnceTheEventLoopRuns)
{
    cTestReceiver* const a = AddReceiver("A", QRect(200, 20, 60, 60));
    AddReceiver("B", QRect(300, 20, 60, 60));
    // A reaches from x 200 to 259 and B from 300 to 359, so together they are 160 wide and 60
    // high.
    EXPECT_EQ(mFramework->GetBoundingRect(), QRect(200, 20, 160, 60));
    a->move(200, 100);
    a->resize(60, 80);
    // Coalesced: computed when the queued request runs.
    EXPECT_EQ(mFramework->GetBoundingRect(), QRect(200, 20, 160, 60));
    RunEvents();
    // A now covers y 100 to 179 and B still y 20 to 79, which makes the height 160.
    EXPECT_EQ(mFramework->GetBoundingRect(), QRect(200, 20, 160, 160));
}

TEST_F(DragAndDropTest, UnregisteringTheLastReceiverKeepsTheRectangleAndFindsNoTarget)
{
    cTestReceiver* const a = AddReceiver("A", QRect(200, 20, 60, 60));
    mFramework->UnRegisterReceiver(a);
    RunEvents();
    // With no receiver left there is nothing to compute a new rectangle from, and the last one
    // stays.
    EXPECT_EQ(mFramework->GetBoundingRect(), QRect(200, 20, 60, 60));
    StartDrag();
    mSource->mImage->mActive = QRect(210, 30, 20, 20);
    // This point and the image lie inside the kept rectangle, so it is the empty receiver list
    // that leaves the drag without a target.
    PointerTo(QPoint(220, 40));
    EXPECT_EQ(mFramework->GetTarget(), nullptr);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(220, 40));
    // The leave calls come once for image and source, no receiver is called, and the source still
    // learns of the drop, with no target.
    EXPECT_EQ(TakeCalls(), (tCalls{"image leave", "source leave", "source drop none"}));
}
} // namespace
