// Strip slots and sources dragged with real mouse and touch input through the drag-and-drop
// framework on a form's layered layout: what the slots show afterwards and the assignment events
// the holder's bank switcher manager gets; the meter row's slots and gaps; bad keys and slots.
#include "tests/QtGUIComponents/Widgets/ChannelStrips/ChannelStripsTestSupport.h"

#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDraggable.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiver.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ChannelStrips/MeterStripDropReceiver.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "TouchScreen/Forms/Setup/LayerWidgetBase.h"

#include <QHBoxLayout>
#include <QSignalSpy>

namespace
{
typedef cUIBankSwitcherManager::sUIStripAssignmentEvent tEvent;

// The slots' four keys and the offered one all differ, so every move shows in the keys. None of
// them lies in the stereo pair.
const sChannelStripKey kA = Key(INPUT_CHANNEL, 20);
const sChannelStripKey kB = Key(INPUT_CHANNEL, 21);
const sChannelStripKey kC = Key(INPUT_CHANNEL, 22);
const sChannelStripKey kD = Key(INPUT_CHANNEL, 23);
const sChannelStripKey kOffered = Key(INPUT_CHANNEL, 30);
// The key of an emptied slot, in its event as well as in the slot itself.
const sChannelStripKey kNone = Key(NO_CHANNEL, 0);

// Four slots for strips 0 to 3 of the left bank's layer 0, holding kA to kD, and one offered strip
// outside the row.
class StripDragDropTest : public cChannelStripsTest
{
protected:
    void SetUp() override
    {
        cChannelStripsTest::SetUp();
        mLayout = new cLayeredWidgetLayout(QRect(0, 0, 600, 400), mWindow);
        mFramework = new cDragAndDropFramework(mWindow);
        // As the assignment forms have it.
        mFramework->mPointerFirst = false;
        mFramework->SetLayeredWidgetLayout(mLayout);
        mLayer = new cLayerWidgetBase(nullptr, mWindow);
        mLayer->setGeometry(100, 200, 300, 140);
        QHBoxLayout* const row = new QHBoxLayout(mLayer);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        const sChannelStripKey keys[] = {kA, kB, kC, kD};
        // The manager gets the same keys as the slots below, so both start in agreement and the
        // listener's record starts empty.
        Prime(LEFT_BANK, 0, {kA, kB, kC, kD});
        for (UBYTE strip = 0; strip < 4; ++strip)
        {
            cChannelStripDropReceiver* const slot =
                new cChannelStripDropReceiver(LEFT_BANK, 0, strip, keys[strip], 27, mLayer);
            slot->setObjectName(QStringLiteral("slot%1").arg(strip));
            row->addWidget(slot);
            mLayer->AddStrip(strip, slot);
            mFramework->RegisterSource(slot);
            mFramework->RegisterReceiver(slot);
            mSlots.push_back(slot);
        }
        // Takes the width that the four slots leave over in the row.
        row->addStretch();
        mOffered = new cChannelStripDragSource(kOffered, 27, mWindow);
        mOffered->move(20, 20);
        // Registered as a source only: it can be dragged, but nothing can be dropped on it.
        mFramework->RegisterSource(mOffered);
        ShowWindow(QSize(600, 400));
        // The receivers' rectangles are taken once the window is shown and the row is laid out.
        // Before that the slots are not yet at the places where the tests aim.
        mFramework->UpdateReceiverGeometry();
        mFramework->RequestReceiverGeometryUpdate();
        Settle();
        // Discards what the setup traced, so that a test reads only its own errors.
        TakeErrors();
    }

    QPoint Centre(QWidget* widget) const { return widget->rect().center(); }

    // Presses widget's centre, moves in steps to the centre of to (or to a window point) and releases.
    void MouseDrag(QWidget* from, QPoint to)
    {
        // The events go to the window, so the widget's centre is converted to window coordinates.
        const QPoint start = InWindow(from, Centre(from));
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
        // A slot's drag starts at the first pixel, an offered strip's beyond five: the image stays
        // about under the pointer, as under a finger.
        QTest::mouseMove(Window(), start + QPoint(1, 0));
        QTest::mouseMove(Window(), start + QPoint(6, 0));
        for (int step = 1; step <= 4; ++step)
        {
            // Multiplying before dividing makes the last step land exactly on the end point: for a
            // distance of 200 the steps are 50, 100, 150 and 200. The target is therefore hovered
            // before the release.
            QTest::mouseMove(Window(), start + (to - start) * step / 4);
        }
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, to);
        Settle();
    }
    QPoint At(QWidget* widget) const { return InWindow(widget, Centre(widget)); }
    // Null when no drag is under way, or when the dragged image is of another type.
    cChannelStripDraggable* Image() const { return qobject_cast<cChannelStripDraggable*>(mFramework->GetDraggable()); }

    // Taking the events empties the record, so each call covers only what came since the last one,
    // and ExpectEvents({}) means that nothing came. Order counts. The size assertion keeps the
    // loop inside both lists, but it leaves only this helper, not the test.
    void ExpectEvents(const std::vector<tEvent>& expected)
    {
        const std::vector<tEvent> got = mListener.Take();
        ASSERT_EQ(got.size(), expected.size()) << Describe(got);
        for (size_t index = 0; index < got.size(); ++index)
        {
            EXPECT_TRUE(SameEvent(got[index], expected[index])) << Describe(got);
        }
    }
    // Checks the slot's own key and the key its strip widget was asked to show, since one could
    // change without the other. The list must not be longer than mSlots.
    void ExpectShown(const std::vector<sChannelStripKey>& keys)
    {
        for (size_t index = 0; index < keys.size(); ++index)
        {
            EXPECT_TRUE(IsSameStripKey(mSlots[index]->GetKey(), keys[index])) << "slot " << index;
            EXPECT_TRUE(IsSameStripKey(mSlots[index]->GetStripWidget()->GetRequestedKey(), keys[index]))
                << "slot " << index;
        }
    }

    cLayeredWidgetLayout* mLayout = nullptr;
    cDragAndDropFramework* mFramework = nullptr;
    cLayerWidgetBase* mLayer = nullptr;
    // The index is the strip number.
    std::vector<cChannelStripDropReceiver*> mSlots;
    cChannelStripDragSource* mOffered = nullptr;
};

TEST_F(StripDragDropTest, SwappingTwoSlotsSendsOneEventPerSlotWithTheOtherSlotsKey)
{
    MouseDrag(mSlots[0], At(mSlots[2]));
    // The origin's event comes first, carrying the target's old key, and then the target's event
    // with the dragged key. Slots 1 and 3 get none.
    ExpectEvents({{LEFT_BANK, 0, 0, kC}, {LEFT_BANK, 0, 2, kA}});
    ExpectShown({kC, kB, kA, kD});
    // The manager's own record must agree with what the slots show.
    EXPECT_TRUE(IsSameStripKey(BankSwitcher()->GetAssignedChannelStripKey(LEFT_BANK, 0, 2), kA));
    EXPECT_EQ(mFramework->GetDraggable(), nullptr);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(StripDragDropTest, ATouchDragSwapsAsTheMouseDoes)
{
    const QPoint start = At(mSlots[3]);
    const QPoint end = At(mSlots[1]);
    // Each temporary touch sequence sends its point when it is destroyed at the end of the
    // statement, so press, moves and release arrive as separate events. Point 0 throughout makes
    // them one finger.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, start, Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).move(0, start + QPoint(1, 0), Window());
    for (int step = 1; step <= 4; ++step)
    {
        QTest::touchEvent(Window(), WidgetTestTouchDevice()).move(0, start + (end - start) * step / 4, Window());
    }
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, end, Window());
    Settle();
    // The drag runs from right to left here, and still the origin, strip 3, is reported before the
    // target.
    ExpectEvents({{LEFT_BANK, 0, 3, kB}, {LEFT_BANK, 0, 1, kD}});
    ExpectShown({kA, kD, kC, kB});
}

TEST_F(StripDragDropTest, ASlotDroppedOnItselfChangesAndSendsNothing)
{
    const QPoint start = At(mSlots[1]);
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(Window(), start + QPoint(3, 2));
    // Shows that a drag really began; without it the empty event list below would prove nothing.
    // It also guards the use of the pointer in the next check.
    ASSERT_NE(Image(), nullptr);
    // Over its own slot the swap icon stays hidden.
    EXPECT_EQ(Image()->GetIconName(), QString());
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(3, 2));
    Settle();
    ExpectEvents({});
    ExpectShown({kA, kB, kC, kD});
}

TEST_F(StripDragDropTest, TheImageShowsSwapOverAnotherSlotAndTheBinOverNoSlot)
{
    const QPoint start = At(mSlots[0]);
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(Window(), start + QPoint(1, 0));
    // Half way from slot 0 to slot 2 lies slot 1, so the drag passes over it. The check on slot 1
    // below then shows that its highlight went out again.
    QTest::mouseMove(Window(), start + (At(mSlots[2]) - start) / 2);
    QTest::mouseMove(Window(), At(mSlots[2]));
    ASSERT_NE(Image(), nullptr);
    EXPECT_EQ(Image()->GetIconName(), QStringLiteral("SWAP"));
    EXPECT_TRUE(mSlots[2]->IsHighlighted());
    EXPECT_FALSE(mSlots[1]->IsHighlighted());
    EXPECT_GT(DrawnPixels(Grab(Image())), 100);
    // The row covers x 100 to 400 and y 200 to 340, so (560, 40) is over no slot.
    QTest::mouseMove(Window(), QPoint(560, 40));
    EXPECT_EQ(Image()->GetIconName(), QStringLiteral("DELETE_LIST"));
    EXPECT_FALSE(mSlots[2]->IsHighlighted());
    // Going back to the origin before the release ends the drag without an assignment. Released
    // over no slot, the strip would be thrown away and send an event.
    QTest::mouseMove(Window(), At(mSlots[0]));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, At(mSlots[0]));
    Settle();
    ExpectEvents({});
}

TEST_F(StripDragDropTest, ASlotThrownAwayIsEmptiedWithOneEventAndAnEmptySlotCannotBeDragged)
{
    MouseDrag(mSlots[1], QPoint(560, 40));
    // No second slot takes part, so there is a single event, with the empty key.
    ExpectEvents({{LEFT_BANK, 0, 1, kNone}});
    ExpectShown({kA, kNone, kC, kD});
    EXPECT_FALSE(mSlots[1]->IsDraggable());
    // Nothing to drag out of it, nor to throw away.
    MouseDrag(mSlots[1], QPoint(560, 40));
    // The same gesture that emptied the slot now starts no drag at all.
    EXPECT_EQ(mFramework->GetDraggable(), nullptr);
    ExpectEvents({});
    // An empty slot takes a strip dropped on it, and its origin is left empty in turn.
    MouseDrag(mSlots[3], At(mSlots[1]));
    // This is the same exchange as a swap: strip 3 receives the target's old key, which is kNone.
    ExpectEvents({{LEFT_BANK, 0, 3, kNone}, {LEFT_BANK, 0, 1, kD}});
    ExpectShown({kA, kD, kC, kNone});
}

TEST_F(StripDragDropTest, AStripFromTheOfferedListIsCopiedAndTheListKeepsIt)
{
    MouseDrag(mOffered, At(mSlots[2]));
    // The source is no slot, so only the target is reported, and the replaced kC goes nowhere.
    ExpectEvents({{LEFT_BANK, 0, 2, kOffered}});
    ExpectShown({kA, kB, kOffered, kD});
    EXPECT_TRUE(IsSameStripKey(mOffered->GetKey(), kOffered));
    // Dropped outside, the offered strip goes nowhere.
    MouseDrag(mOffered, QPoint(560, 380));
    // A slot's strip dropped outside sends an event with the empty key; an offered strip has no
    // slot to empty.
    ExpectEvents({});
    // A short press is the list strip's click.
    QSignalSpy clicked(mOffered, &cChannelStripDragSource::MouseClicked);
    MouseClick(mOffered, Centre(mOffered));
    // The spy was made after both drags, so the one signal belongs to this click.
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(StripDragDropTest, TheLayerWidgetsChangesReachTheSlot)
{
    // The event names the slot's own bank, layer and strip, while the call on the next slot passes
    // a key alone. Both slots end up with kOffered, so the same key may stand in two slots at
    // once.
    mSlots[0]->BankConfigChanged({LEFT_BANK, 0, 0, kOffered});
    mSlots[1]->InputOrMixConfigChanged(kOffered);
    Settle();
    ExpectShown({kOffered, kOffered, kC, kD});
    // Neither is an assignment of the slot's own.
    ExpectEvents({});
    EXPECT_FALSE(mSlots[0]->GetStripWidget()->Squishable);
}

TEST_F(StripDragDropTest, ASlotTheManagerRefusesTracesItAndStillShowsTheStrip)
{
    // No bank has a seventh layer: the manager refuses, the slot shows the new strip regardless.
    cChannelStripDropReceiver* const stray = new cChannelStripDropReceiver(LEFT_BANK, 9, 0, kA, 27, mWindow);
    // Clear of the row and of the offered strip, so that the drop can only meet this slot.
    stray->move(450, 20);
    stray->show();
    mFramework->RegisterSource(stray);
    mFramework->RegisterReceiver(stray);
    // This slot joined after SetUp took the rectangles, so they have to be taken again before a
    // drag can find it.
    mFramework->UpdateReceiverGeometry();
    Settle();
    MouseDrag(mOffered, At(stray));
    EXPECT_TRUE(HasTrace(TakeErrors(), "Invalid Layer and Strip parameters passed into PerformStripAssignTasks"));
    EXPECT_TRUE(IsSameStripKey(stray->GetKey(), kOffered));
    // A refused assignment is not told to the listeners, although the slot already shows the new
    // key.
    ExpectEvents({});
}

TEST_F(StripDragDropTest, AnInvalidStripTypeIsTracedWhenASlotIsRemade)
{
    // The cast forces a type that is not valid. Two traces are expected, one for remaking the
    // strip and one for creating it, and both are searched in the same taken text.
    mSlots[0]->RecreateStripWidget(Key(eChannelStripType(20), 0));
    const std::string errors = TakeErrors();
    EXPECT_TRUE(HasTrace(errors, "Recreating invalid strip (20)")) << errors;
    EXPECT_TRUE(HasTrace(errors, "Creating channel strip with invalid type 20")) << errors;
    // A strip widget still exists after the failure, but it reports itself invalid.
    EXPECT_FALSE(mSlots[0]->GetStripWidget()->IsValid());
}

// ---------------------------------------------------------------- meter rows

class MeterStripDropTest : public cChannelStripsTest
{
protected:
    // Builds a row of five places in which gaps and strips alternate, all in group 0. The manager
    // is not primed, because these tests watch the slots' signals and keys instead of assignment
    // events.
    void SetUp() override
    {
        cChannelStripsTest::SetUp();
        mLayout = new cLayeredWidgetLayout(QRect(0, 0, 600, 400), mWindow);
        mFramework = new cDragAndDropFramework(mWindow);
        mFramework->mPointerFirst = false;
        mFramework->SetLayeredWidgetLayout(mLayout);
        QWidget* const rowWidget = new QWidget(mWindow);
        rowWidget->setGeometry(50, 100, 500, 140);
        QHBoxLayout* const row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // gap, strip A, gap, strip B, end gap
        for (int index = 0; index < 5; ++index)
        {
            // Odd places hold strips, kA at 1 and kB at 3; places 0, 2 and 4 are made without a
            // key and are the gaps.
            cMeterStripDropReceiver* const slot = index % 2 == 1
                                                      ? new cMeterStripDropReceiver(index == 1 ? kA : kB, rowWidget)
                                                      : new cMeterStripDropReceiver(rowWidget);
            // The place and the group have to be set by hand; the gaps' choice of strips depends
            // on both.
            slot->mIndex = index;
            slot->mGroup = 0;
            if (index % 2 == 0)
            {
                // Only the gap at 4 is marked as the end of the row.
                slot->SetEndStrip(index == 4, cMeterStripDropReceiver::OVERLAY_LEFT);
            }
            row->addWidget(slot);
            mFramework->RegisterSource(slot);
            // Gaps are sources as well as receivers, since a gap that has been filled holds a
            // strip.
            mFramework->RegisterReceiver(slot);
            mRow.push_back(slot);
        }
        ShowWindow(QSize(600, 400));
        mFramework->UpdateReceiverGeometry();
        Settle();
        TakeErrors();
    }

    cLayeredWidgetLayout* mLayout = nullptr;
    cDragAndDropFramework* mFramework = nullptr;
    // The index equals the slot's mIndex.
    std::vector<cMeterStripDropReceiver*> mRow;
};

TEST_F(MeterStripDropTest, AGapRefusesTheStripBesideItButTakesOneTwoPlacesAway)
{
    // Gap 2 lies between strips 1 and 3, so moving either of them there would leave the order as
    // it is.
    EXPECT_FALSE(mRow[2]->AcceptsDrop(mRow[1]));
    EXPECT_FALSE(mRow[2]->AcceptsDrop(mRow[3]));
    // Gap 0 is three places from strip 3, and gap 4 three places from strip 1, so these moves do
    // change the order.
    EXPECT_TRUE(mRow[0]->AcceptsDrop(mRow[3]));
    EXPECT_TRUE(mRow[4]->AcceptsDrop(mRow[1]));
    // Strips take everything; another row's strip follows the gap's choice.
    EXPECT_TRUE(mRow[1]->AcceptsDrop(mRow[3]));
    // Strip 3 is still next to gap 2, but in another group the distance no longer counts, only
    // mAcceptsFromOtherGroups does.
    mRow[3]->mGroup = 1;
    EXPECT_TRUE(mRow[2]->AcceptsDrop(mRow[3]));
    mRow[2]->mAcceptsFromOtherGroups = false;
    EXPECT_FALSE(mRow[2]->AcceptsDrop(mRow[3]));
    // A refused hover lights nothing.
    mRow[3]->mGroup = 0;
    // With the group put back, strip 1 is again a refused neighbour. The hover is called directly,
    // without a drag.
    mRow[2]->HoverEnter(mRow[1]);
    EXPECT_TRUE(mRow[2]->GetOverlay()->isHidden());
    mRow[0]->HoverEnter(mRow[3]);
    EXPECT_FALSE(mRow[0]->GetOverlay()->isHidden());
    mRow[0]->HoverLeave();
    EXPECT_TRUE(mRow[0]->GetOverlay()->isHidden());
    // Gaps stretch only at the end of a row.
    EXPECT_EQ(mRow[2]->maximumWidth(), 20);
    // 16777215 is Qt's QWIDGETSIZE_MAX, meaning no upper limit, while the inner gap stays between
    // 10 and 20 wide.
    EXPECT_EQ(mRow[4]->maximumWidth(), 16777215);
    EXPECT_EQ(mRow[2]->minimumWidth(), 10);
}

TEST_F(MeterStripDropTest, AStripMovedIntoAGapFillsItAndEmptiesItsOrigin)
{
    // The target announces that it was filled and changed, and the origin that its strip was
    // removed.
    QSignalSpy filled(mRow[4], &cMeterStripDropReceiver::EmptyFilled);
    QSignalSpy changed(mRow[4], &cMeterStripDropReceiver::StateChanged);
    QSignalSpy removed(mRow[1], &cMeterStripDropReceiver::StripRemoved);
    const QPoint start = mRow[1]->mapTo(mWindow, mRow[1]->rect().center());
    // Aims 20 pixels inside the right edge of the stretched end gap, at half its height.
    const QPoint end = mRow[4]->mapTo(mWindow, QPoint(mRow[4]->width() - 20, mRow[4]->height() / 2));
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 4; ++step)
    {
        QTest::mouseMove(Window(), start + (end - start) * step / 4);
    }
    // Checked before the release, so that a missed target fails here and not later as missing
    // signals.
    ASSERT_EQ(mFramework->GetTarget(), mRow[4]);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, end);
    Settle();
    EXPECT_EQ(filled.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_FALSE(mRow[4]->IsEmpty());
    EXPECT_TRUE(IsSameStripKey(mRow[4]->GetChannelStripKey(), kA));
    // The origin stays in the row as a slot with the empty key.
    EXPECT_TRUE(IsSameStripKey(mRow[1]->GetChannelStripKey(), kNone));
}

TEST_F(MeterStripDropTest, TwoStripsSwap)
{
    QSignalSpy first(mRow[1], &cMeterStripDropReceiver::StateChanged);
    QSignalSpy second(mRow[3], &cMeterStripDropReceiver::StateChanged);
    // Called on the target with the source as its argument, with no pointer involved. Both slots
    // change, and each signals it once.
    mRow[3]->DropAction(mRow[1]);
    EXPECT_TRUE(IsSameStripKey(mRow[3]->GetChannelStripKey(), kA));
    EXPECT_TRUE(IsSameStripKey(mRow[1]->GetChannelStripKey(), kB));
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 1);
    // The gap beside a strip changes nothing when that strip is dropped on it.
    QSignalSpy gap(mRow[2], &cMeterStripDropReceiver::StateChanged);
    // Slot 3 holds kA after the swap, but the gap still refuses it, because its place decides and
    // not its key.
    mRow[2]->DropAction(mRow[3]);
    EXPECT_EQ(gap.count(), 0);
    EXPECT_TRUE(mRow[2]->IsEmpty());
}

TEST_F(MeterStripDropTest, AStripDraggedOutTurnsRedAndIsRemovedOnRelease)
{
    QSignalSpy removed(mRow[3], &cMeterStripDropReceiver::StripRemoved);
    const QPoint start = mRow[3]->mapTo(mWindow, mRow[3]->rect().center());
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(Window(), start + QPoint(0, -60));
    // The row's area begins at y 100, so at y 20 the pointer has left it and the release will
    // remove the strip.
    QTest::mouseMove(Window(), QPoint(300, 20));
    ASSERT_NE(mFramework->GetDraggable(), nullptr);
    // It is the origin's overlay that shows, while the button is still held.
    EXPECT_FALSE(mRow[3]->GetOverlay()->isHidden());
    EXPECT_EQ(mRow[3]->GetOverlay()->GetColour(), QColor(255, 0, 0, 255));
    // Confirms on the drawn pixels that the overlay really tints the strip, beyond its colour
    // setting.
    EXPECT_GT(ReddishPixels(Grab(mRow[3])), 500);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 20));
    Settle();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_TRUE(IsSameStripKey(mRow[3]->GetChannelStripKey(), kNone));
}

TEST_F(MeterStripDropTest, AnInvalidStripTypeDroppedIsTracedAndTaken)
{
    // A local without a parent, handed straight to DropAction and never registered with the
    // framework, which therefore holds no pointer to it when the test ends.
    cChannelStripDragSource bad(Key(eChannelStripType(18), 0), 27, nullptr);
    // Drops whatever making the bad source traced, so that the text read below comes from the
    // drop.
    TakeErrors();
    mRow[1]->DropAction(&bad);
    const std::string errors = TakeErrors();
    EXPECT_TRUE(HasTrace(errors, "Invalid channel strip type (NewChannelStripKey.mChannelStripType) in DropAction"))
        << errors;
    // The drop is traced but not refused: the strip widget now stands for the invalid type.
    EXPECT_FALSE(mRow[1]->GetStripWidget()->IsValid());
}
} // namespace
