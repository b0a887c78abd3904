// List boxes in the X server: real mouse, wheel and touch input (two fingers) scrolling, flinging
// and selecting, the scroller, taps centred by the offset animation, swipes, inactive rows, and
// the selection's bookkeeping for drivers.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "QtGUIComponents/Widgets/ListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"

#include <QPropertyAnimation>
#include <QSignalSpy>
#include <qpa/qwindowsysteminterface.h>

#include <thread>
#include <vector>

namespace
{
// Fixture that gives each test a fresh, empty list box of 200 by 208 pixels, shown in a 400 by 300
// window. The tests add rows with Fill and aim the mouse in list box coordinates, so the fixed
// points they use, such as (60, 180), depend on this geometry and miss the body if it shrinks.
// Wheel and touch input goes in at window level instead and is converted with InWindow.
class ListboxTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the next line hands its mWindow to the list box as parent.
        cWidgetTest::SetUp();
        mList = new cListboxWidget({}, mWindow);
        mList->setGeometry(10, 10, 200, 208);
        ShowWindow(QSize(400, 300));
    }
    void Fill(int count)
    {
        // The number in each text equals the row's index, so tests can tell from a description
        // where a row has moved. Fill(3) gives Item 0 to Item 2.
        QList<QString> texts;
        for (int i = 0; i < count; ++i)
        {
            texts << QStringLiteral("Item %1").arg(i);
        }
        mList->AddAndAllocateItems(texts);
        RunEvents();
    }
    // Height of the inner widget that shows the rows, not of the whole list box. The largest
    // offset is the list's full height minus this value.
    int Body() const { return mList->GetListboxBoxWidget()->height(); }
    int RowHeight() const { return mList->GetItemHeight(); }
    // A point in the middle of the given visible row, in list box coordinates.
    QPoint RowPoint(int row) const
    {
        // Subtracting the offset keeps the point on the row once the list has scrolled: at offset
        // 30 the same row sits 30 pixels higher. The row must be in view, otherwise the point
        // falls outside the body.
        return QPoint(60, 4 + row * RowHeight() - mList->GetPixelsOffset() + RowHeight() / 2);
    }
    // A vertical drag with real timing between the moves.
    void Drag(QPoint from, int dy, int steps, int stepMs)
    {
        // The button stays down at the end, so a test can look at the drag while it lasts and then
        // choose when and where to release.
        MousePress(mList, from);
        for (int i = 1; i <= steps; ++i)
        {
            // Momentum is worked out from recent moves, so they need real time between them rather
            // than arriving all at once.
            QTest::qWait(stepMs);
            // Each point is computed from the start, not from the previous one, so integer
            // division cannot add up an error. With dy -60 and 6 steps the moves are -10, -20 and
            // so on, and the last lands exactly on -60.
            MouseMove(mList, from + QPoint(0, dy * i / steps));
        }
    }
    void Wheel(QPoint angle)
    {
        const QPoint at = InWindow(mList, QPoint(50, 50));
        // Injected at the window system level, so the event takes Qt's normal delivery path to the
        // widget under the point. The pixel delta is left null and only the angle delta carries
        // the movement.
        QWindowSystemInterface::handleWheelEvent(Window(), at, Window()->mapToGlobal(at), QPoint(), angle);
        RunEvents();
    }

    // Child of mWindow, which deletes it with the window. A test that deletes it sooner has to
    // clear this pointer.
    cListboxWidget* mList = nullptr;
};

TEST_F(ListboxTest, ATapSelectsTheRowAndAnimatesItToTheCentre)
{
    Fill(30);
    QSignalSpy selected(mList, &cListboxWidget::SelectedItemChanged);
    QSignalSpy clicked(mList, &cListboxWidget::ThisItemClicked);
    // Selecting from code without jumping leaves the list where it is.
    mList->SetSelectedIndex(5, false);
    RunEvents();
    EXPECT_EQ(mList->GetPixelsOffset(), 0);
    // The position is the index over the last index, not over the count: row 5 of 30 gives 5/29.
    EXPECT_FLOAT_EQ(mList->GetPosition(), 5.0f / 29.0f);

    // The last row that fits whole, because the division drops a partly visible one. A row this
    // low needs the list to scroll to be centred; for one near the top the target would be clamped
    // to 0. With a body of 200 and rows of 40, this is row 4 and the target is 160 + 20 - 100 =
    // 80.
    const int row = Body() / RowHeight() - 1;
    MouseClick(mList, RowPoint(row));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), row);
    EXPECT_EQ(mList->GetSelectedIndex(), row);
    // Only the newest emission is looked at, so signals from the earlier selection in code do not
    // matter.
    EXPECT_EQ(selected.last().first().toBool(), true);
    // The next paint starts a 350 ms animation towards the row's centre.
    const int target = mList->ValidateThisOffset(row * RowHeight() + RowHeight() / 2 - Body() / 2);
    ASSERT_GT(target, 0);
    ASSERT_TRUE(WaitUntil([this] { return mList->GetOffsetAnimation()->state() == QAbstractAnimation::Running; }));
    EXPECT_EQ(mList->GetOffsetAnimation()->duration(), 350);
    // Still short of the target while the animation runs: the list glides there and does not jump.
    EXPECT_LT(mList->GetPixelsOffset(), target);
    EXPECT_TRUE(WaitUntil([&] { return mList->GetPixelsOffset() == target; }));
    EXPECT_EQ(mList->GetTouchedIndex(), row);
}

TEST_F(ListboxTest, ADragScrollsByTheFingerAndAFlingRunsOnAndSlowsDown)
{
    Fill(60);
    Drag(QPoint(60, 180), -60, 6, 10);
    EXPECT_TRUE(mList->IsDragging());
    // No row counts as touched once a drag has begun, so the release at the end is not taken for a
    // tap and selects nothing.
    EXPECT_EQ(mList->GetTouchedIndex(), -1);
    // The first 10 pixels start the drag; the rest moved the list.
    const int dragged = mList->GetPixelsOffset();
    // The finger travels 60 pixels and about 10 go into starting the drag, which leaves 50. The
    // bounds allow 10 either way.
    EXPECT_GE(dragged, 40);
    EXPECT_LE(dragged, 60);
    MouseRelease(mList, QPoint(60, 120));
    // The release follows the last move at once, so the recent moves still yield a velocity and
    // the list runs on.
    ASSERT_TRUE(mList->IsDecelerating());
    const double velocity = mList->GetVelocity();
    EXPECT_GT(velocity, 0.0);
    EXPECT_LE(velocity, 40.0);
    EXPECT_FALSE(mList->IsDragging());
    // The list has to come to rest by itself; only then is its final offset compared with the one
    // the finger left.
    ASSERT_TRUE(WaitUntil([this] { return !mList->IsDecelerating(); }));
    EXPECT_GT(mList->GetPixelsOffset(), dragged);
    EXPECT_EQ(mList->GetSelectedIndex(), -1);
}

TEST_F(ListboxTest, NoMomentumAfterAPauseOrAShortFlick)
{
    Fill(60);
    Drag(QPoint(60, 180), -40, 4, 10);
    ASSERT_TRUE(mList->IsDragging());
    // Over 200 ms without a move empties the velocity cache.
    QTest::qWait(260);
    // Released where the last move ended (180 - 40 = 140), so the release itself adds no movement.
    MouseRelease(mList, QPoint(60, 140));
    EXPECT_FALSE(mList->IsDecelerating());

    // Under 10 pixels from the drag start: no momentum either. The drag starts just outside.
    const int before = mList->GetPixelsOffset();
    MousePress(mList, QPoint(60, 190));
    // 12 pixels from the press, just over the 10 that start a drag.
    MouseMove(mList, QPoint(60, 202));
    QTest::qWait(10);
    MouseMove(mList, QPoint(60, 196));
    MouseRelease(mList, QPoint(60, 196));
    EXPECT_FALSE(mList->IsDecelerating());
    // The offset is measured from where the drag started, 202, and not from the press at 190.
    // Moving up to 196 scrolls by 202 - 196 = 6; measured from the press it would have gone the
    // other way.
    EXPECT_EQ(mList->GetPixelsOffset(), before + 6);
}

TEST_F(ListboxTest, TheWheelScrollsVerticallyOnly)
{
    Fill(40);
    Wheel(QPoint(0, -120));
    // One unit of wheel angle is one pixel, and a negative angle moves down the list.
    EXPECT_EQ(mList->GetPixelsOffset(), 120);
    Wheel(QPoint(120, 0));
    EXPECT_EQ(mList->GetPixelsOffset(), 120);
    // Far more than the list is tall, in both directions, to show that the offset is clamped at 0
    // and at the bottom.
    Wheel(QPoint(0, 100000));
    EXPECT_EQ(mList->GetPixelsOffset(), 0);
    Wheel(QPoint(0, -100000));
    EXPECT_EQ(mList->GetPixelsOffset(), mList->GetMaxListHeight() - Body());
}

TEST_F(ListboxTest, TheScrollerMovesTheListByItsStepAndResetsAtTheEnds)
{
    Fill(40);
    const float step = mList->GetScrollerStep();
    // The step is the number of list pixels per pixel of scroller travel. The travel is the body
    // less the scroller's own height, so a largest offset of 1000 over 100 pixels of travel gives
    // a step of 10.
    EXPECT_FLOAT_EQ(step, float(mList->GetMaxOffset()) / float(Body() - cListboxBoxWidget::GetScrollerHeight()));
    // The scroller's rectangle is in the inner widget's coordinates, while the mouse helpers take
    // those of the list box.
    const QRect scroller = mList->GetScrollerRect().translated(mList->GetListboxBoxWidget()->pos());
    ASSERT_FALSE(scroller.isEmpty());
    const QPoint grip = scroller.center();
    MousePress(mList, grip);
    MouseMove(mList, grip + QPoint(0, 20));
    // The offset is a whole number, so rounding may put it one pixel off.
    EXPECT_NEAR(mList->GetPixelsOffset(), int(step * 20), 1);
    EXPECT_EQ(mList->GetSelectedIndex(), -1);
    // Far past the top: the list stops at 0, and a move back down moves it at once.
    MouseMove(mList, grip + QPoint(0, -60));
    EXPECT_EQ(mList->GetPixelsOffset(), 0);
    MouseMove(mList, grip + QPoint(0, -50));
    // Stopping at the top makes the current mouse position the new reference, so going from -60 to
    // -50 moves the list by 10 steps. Measured from the grip, -50 would still lie above the top
    // and the list would stay at 0.
    EXPECT_NEAR(mList->GetPixelsOffset(), int(step * 10), 1);
    MouseRelease(mList, grip + QPoint(0, -50));
    EXPECT_EQ(mList->GetTouchedIndex(), -1);
}

TEST_F(ListboxTest, ABodyNoTallerThanItsScrollerDoesNotScrollByIt)
{
    // Made so low before the rows are added that the scroller has no travel left. Dividing by that
    // travel would give an infinite or negative step, so the step is 0 and there is no scroller to
    // grip.
    mList->setGeometry(10, 10, 200, 30);
    Fill(40);
    ASSERT_LE(Body(), cListboxBoxWidget::GetScrollerHeight());
    EXPECT_EQ(mList->GetScrollerStep(), 0.0f);
    EXPECT_TRUE(mList->GetScrollerRect().isEmpty());
    // A press and drag at the right edge, then a paint, which have to get through without a
    // scroller.
    MousePress(mList, QPoint(195, 15));
    MouseMove(mList, QPoint(195, 25));
    MouseRelease(mList, QPoint(195, 25));
    mList->grab();
}

TEST_F(ListboxTest, InactiveRowsAreNotSelectedAndTraceWithoutAFont)
{
    Fill(10);
    mList->SetSelectedIndex(1, true);
    mList->SetItemIsActive(2, false);
    // Repeated on purpose: activity is a flag and not a count, so the single activation further
    // down undoes both calls.
    mList->SetItemIsActive(2, false);
    QSignalSpy clicked(mList, &cListboxWidget::ItemClicked);
    MouseClick(mList, RowPoint(2));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(mList->GetSelectedIndex(), 1);
    // The touch falls back to the selected row instead of staying on the inactive one.
    EXPECT_EQ(mList->GetTouchedIndex(), 1);
    // The message is traced while the inactive row is painted, so a paint is forced before the
    // errors are read.
    mList->grab();
    EXPECT_NE(TakeErrors().find("Inactive font style has not been set"), std::string::npos);
    mList->SetItemIsActive(2, true);
    MouseClick(mList, RowPoint(2));
    EXPECT_EQ(mList->GetSelectedIndex(), 2);
}

TEST_F(ListboxTest, ASwipeIsReportedOnceAndDoesNotScroll)
{
    Fill(30);
    mList->SetDetectHorizontalSwipes(true);
    QSignalSpy left(mList, &cListboxWidget::SwipeLeft);
    QSignalSpy right(mList, &cListboxWidget::SwipeRight);
    MousePress(mList, QPoint(100, 100));
    // 30 pixels across against 4 down is a swipe to the left. The next move goes 40 pixels up,
    // which would scroll the list if the gesture were not already taken as a swipe.
    MouseMove(mList, QPoint(70, 104));
    MouseMove(mList, QPoint(40, 60));
    MouseRelease(mList, QPoint(40, 60));
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 0);
    EXPECT_EQ(mList->GetPixelsOffset(), 0);
    // Without swipe detection the same move does nothing until it goes vertical.
    mList->SetDetectHorizontalSwipes(false);
    MousePress(mList, QPoint(40, 100));
    MouseMove(mList, QPoint(70, 104));
    MouseRelease(mList, QPoint(70, 104));
    EXPECT_EQ(right.count(), 0);
}

TEST_F(ListboxTest, TheFirstFingerDragsAndASecondIsIgnored)
{
    Fill(40);
    const QPoint start = InWindow(mList, QPoint(60, 150));
    // Each of these statements sends one touch event when its temporary sequence object is
    // destroyed. Points that belong to one event, such as a resting finger and a new one,
    // therefore have to be chained in one statement.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, start, Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).move(0, start - QPoint(0, 20), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice())
        .stationary(0)
        .press(1, InWindow(mList, QPoint(60, 40)), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice())
        .move(0, start - QPoint(0, 50), Window())
        .move(1, InWindow(mList, QPoint(60, 140)), Window());
    RunEvents();
    EXPECT_TRUE(mList->IsDragging());
    const int offset = mList->GetPixelsOffset();
    // The first finger has gone up 50 pixels, about 10 of them to start the drag. The second went
    // 100 down at the same time and would have pulled the list back if it counted.
    EXPECT_GE(offset, 30);
    EXPECT_LE(offset, 50);
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).stationary(0).release(1, InWindow(mList, QPoint(60, 140)), Window());
    EXPECT_TRUE(mList->IsDragging());
    // Long enough to empty the velocity cache, so lifting the first finger ends the movement
    // without a fling.
    QTest::qWait(260);
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, start - QPoint(0, 50), Window());
    RunEvents();
    EXPECT_FALSE(mList->IsDragging());
    EXPECT_EQ(mList->GetSelectedIndex(), -1);
}

TEST_F(ListboxTest, AnEmptyListIgnoresGesturesAndOneItemSitsAtZero)
{
    QSignalSpy clicked(mList, &cListboxWidget::ItemClicked);
    MouseClick(mList, QPoint(50, 30));
    Drag(QPoint(50, 150), -60, 3, 5);
    MouseRelease(mList, QPoint(50, 90));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(mList->IsDragging());
    // Without rows the frame is still painted.
    EXPECT_GT(DrawnPixels(mList->grab().toImage()), 0);

    Fill(1);
    mList->SetSelectedIndex(0, true);
    // With one item, index over last index would be 0/0; the position is defined as 0.
    EXPECT_EQ(mList->GetPosition(), 0.0f);
    mList->SetNoSelectedItem();
    // Even the far end of the range maps to row 0 when that is the only one.
    mList->UpdateToPos(1.0f);
    EXPECT_EQ(mList->GetSelectedIndex(), 0);
}

TEST_F(ListboxTest, ANetworkPositionSelectsRoundingUpAndReachesTheGuiThread)
{
    Fill(5);
    struct sCase
    {
        float mPosition;
        int mIndex;
    };
    // Rounded up: just above an item's share selects the next one.
    for (const sCase& c : {sCase{0.0f, 0}, sCase{0.26f, 2}, sCase{0.25f, 1}, sCase{0.76f, 4}, sCase{1.0f, 4}})
    {
        // Row 3 is the result of none of the cases, so each one has to change the selection. With
        // 5 items the index is the position times 4, rounded up: 0.26 gives 1.04 and so 2, while
        // 0.25 gives exactly 1.
        mList->SetSelectedIndex(3, true);
        mList->UpdateToPos(c.mPosition);
        EXPECT_EQ(mList->GetSelectedIndex(), c.mIndex) << c.mPosition;
    }
    // From another thread only the position is written there; the selection follows on this one,
    // announced by SelectedItemChanged(true).
    mList->SetSelectedIndex(0, true);
    // Anything still queued is delivered before the spy is attached, so that its count covers the
    // other thread's update alone.
    RunEvents();
    QSignalSpy selected(mList, &cListboxWidget::SelectedItemChanged);
    // Joined before anything is read, so the position is already written, while the selection
    // waits for this thread's event loop to run.
    std::thread([this] { mList->UpdateToPos(0.5f); }).join();
    EXPECT_FLOAT_EQ(mList->GetPosition(), 0.5f);
    ASSERT_TRUE(WaitUntil([&] { return selected.count() == 1; }));
    EXPECT_EQ(mList->GetSelectedIndex(), 2);
    EXPECT_TRUE(selected.first().first().toBool());
}

TEST_F(ListboxTest, ItemsKeepTheirOrderAndTheSelectionIsClamped)
{
    Fill(3);
    // Inverted, a new item goes in at the front: the list becomes Top, Item 0, Item 1, Item 2.
    mList->SetInverted(true);
    mList->AddItem(QStringLiteral("Top"));
    EXPECT_EQ(mList->GetItemDescriptionAtIndex(0), QStringLiteral("Top"));
    QSignalSpy modified(mList, &cListboxWidget::ListModified);
    mList->RemoveItem(QStringLiteral("Not there"));
    // Announced even though nothing matched and the count stays at 4.
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(mList->GetItemCount(), 4u);
    mList->SetSelectedIndex(99, true);
    // An index past the end selects the last row, which is Item 2, pushed from index 2 to 3 by
    // Top.
    EXPECT_EQ(mList->GetSelectedIndex(), 3);
    EXPECT_EQ(mList->GetSelectedItemDescription(), QStringLiteral("Item 2"));
    EXPECT_EQ(mList->GetItemDescriptionAtIndex(9), QString());
    mList->SetSelectedIndex(-1, true);
    // -1 is not clamped to the first row but clears the selection.
    EXPECT_EQ(mList->GetSelectedItem(), nullptr);

    cTextListItem* const item = static_cast<cTextListItem*>(mList->GetItems().at(1));
    mList->SetSelectedIndex(1, true);
    QSignalSpy described(mList, &cListboxWidget::SelectedItemDescriptionChanged);
    // The list passes on a change to the selected item's text, so row 1 is selected before the
    // rename.
    item->SetDescription(QStringLiteral("Renamed"));
    ASSERT_EQ(described.count(), 1);
    EXPECT_EQ(described.first().first().toString(), QStringLiteral("Renamed"));
    // Removing by pointer hands the item back to the caller, who then deletes it.
    EXPECT_EQ(mList->RemoveItem(item), item);
    delete item;
    EXPECT_EQ(mList->GetItemCount(), 3u);
}

TEST_F(ListboxTest, DeletionIsAnnouncedTwice)
{
    int announced = 0;
    QObject::connect(mList, &cUserControl::AboutToBeDeleted, [&announced] { ++announced; });
    // Both announcements come from within this delete, while the counter the lambda refers to is
    // still in scope.
    delete mList;
    mList = nullptr;
    EXPECT_EQ(announced, 2);
}
// The frame at the widget's size: the silver gradient across the width, light in the middle and
// darker at the sides.
TEST_F(ListboxTest, TheFrameIsTheSilverBackgroundAtTheWidgetsSize)
{
    const QImage grab = mList->grab().toImage();
    ASSERT_EQ(grab.size(), QSize(200, 208));
    // Three levels of slack per channel for the rounding of the gradient.
    const auto near = [](QColor actual, QColor expected) {
        return std::abs(actual.red() - expected.red()) <= 3 && std::abs(actual.green() - expected.green()) <= 3 &&
               std::abs(actual.blue() - expected.blue()) <= 3;
    };
    // Sampled at the middle of the top edge, then in the outermost columns at half height, where
    // the gradient ends.
    EXPECT_TRUE(near(grab.pixelColor(100, 0), QColor(230, 230, 230))) << grab.pixelColor(100, 0).name().toStdString();
    EXPECT_TRUE(near(grab.pixelColor(0, 104), QColor(167, 169, 172))) << grab.pixelColor(0, 104).name().toStdString();
    EXPECT_TRUE(near(grab.pixelColor(199, 104), QColor(167, 169, 172))) << grab.pixelColor(199, 104).name().toStdString();
}
// List boxes of one size show the same rows, scroller and groove: they hold one set of them between
// them and each draws as the first does; one of another width holds its own, and a set goes from
// what is held with the last list box showing it.
TEST_F(ListboxTest, ListBoxesOfOneSizeHoldOneSetOfRowsAndDrawAsTheFirst)
{
    // Does for any geometry what SetUp and Fill do for mList. The same texts, selection and offset
    // each time leave the size as the only difference between the list boxes.
    const auto filled = [this](QRect geometry) {
        auto* const list = new cListboxWidget({}, mWindow);
        list->setGeometry(geometry);
        QList<QString> texts;
        for (int i = 0; i < 30; ++i)
        {
            texts << QStringLiteral("Item %1").arg(i);
        }
        list->AddAndAllocateItems(texts);
        list->SetSelectedIndex(2, false);
        list->show();
        RunEvents();
        return list;
    };
    // Pixmaps may be held already, for instance for the fixture's own list box, so the test only
    // compares differences from here.
    const qint64 before = nSharedPixmaps::HeldBytes();
    cListboxWidget* const first = filled(QRect(10, 10, 120, 208));
    // The grab makes the list box paint, so that its pixmaps exist before they are measured.
    const QImage firstGrab = first->grab().toImage();
    const qint64 oneSet = nSharedPixmaps::HeldBytes() - before;
    EXPECT_GT(oneSet, 0);
    std::vector<cListboxWidget*> same;
    for (int i = 0; i < 4; ++i)
    {
        // These overlap in the window, which does not matter: a grab renders the widget itself and
        // not what is visible on screen.
        same.push_back(filled(QRect(140, 10 + i * 10, 120, 208)));
    }
    for (cListboxWidget* const list : same)
    {
        EXPECT_EQ(list->grab().toImage(), firstGrab);
    }
    EXPECT_EQ(nSharedPixmaps::HeldBytes() - before, oneSet);
    // Six pixels more in width are enough to need a set of its own.
    cListboxWidget* const wider = filled(QRect(270, 10, 126, 208));
    EXPECT_GT(nSharedPixmaps::HeldBytes() - before, oneSet);
    delete wider;
    // The wider set goes with its only user, while the shared one stays because five list boxes
    // still show it.
    EXPECT_EQ(nSharedPixmaps::HeldBytes() - before, oneSet);
    qDeleteAll(same);
    delete first;
    EXPECT_EQ(nSharedPixmaps::HeldBytes(), before);
}
} // namespace
