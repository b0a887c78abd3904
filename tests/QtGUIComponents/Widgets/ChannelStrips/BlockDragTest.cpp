// Block selection in the strip sources frame by real presses in the X server, the block image
// dragged over two chained layers of strip slots with its status per space result, the drop that
// fills slots across the layers with one assignment event per slot; the drag producer's queue and
// the row labels.
#include "tests/QtGUIComponents/Widgets/ChannelStrips/ChannelStripsTestSupport.h"

#include "QtGUIComponents/Widgets/ChannelStrips/ChannelBlockDragSource.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiver.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ChannelStrips/DraggableBlock.h"
#include "QtGUIComponents/Widgets/ChannelStrips/StripDragProducer.h"
#include "QtGUIComponents/Widgets/ChannelStrips/StripDragSourcesFrame.h"
#include "QtGUIComponents/Widgets/ChannelStrips/StripLayoutRowLabels.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "QtGUIComponents/Widgets/OutlinedTextDisplay.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "TouchScreen/Forms/Setup/LayerWidget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace
{
// Drives block selection and block dragging with simulated mouse input and checks what the frame,
// the dragged image and the layer slots make of it. The fixture puts eight strips in a sources
// frame that is in block select mode and chains two layers of four empty slots beside it. Two
// presses complete a block, whose overlay then takes the mouse; a drag from it makes an image
// whose status depends on the slot under the pointer, and a release on a slot yields assignment
// events that the listener collects. Presses must come before the drag, and a drag must be
// released before the next selection. The last tests exercise the drag producer, the row labels
// and the layer rows directly, without a drag.
typedef cUIBankSwitcherManager::sUIStripAssignmentEvent tEvent;
// The strips are inputs 40 to 47. Members() subtracts this number again, so the tests can speak of
// strips 0 to 7.
constexpr int kFirstInput = 40;
constexpr int kSlotsPerLayer = 4;
// The key of an empty slot: the layers start with it, and slots that a drop does not reach must
// still hold it.
const sChannelStripKey kNone = Key(NO_CHANNEL, 0);

sChannelStripKey Input(int index)
{
    return Key(INPUT_CHANNEL, UBYTE(kFirstInput + index));
}

// Holds plain pointers, since the widgets belong to Qt parents under mWindow. A test that makes
// the frame or a layer delete its strips must also empty the matching vector here, or the fixture
// is left with dangling pointers.
class BlockDragTest : public cChannelStripsTest
{
protected:
    void SetUp() override
    {
        // Comes first because mWindow belongs to the base fixture and everything below is parented
        // to it.
        cChannelStripsTest::SetUp();
        mLayout = new cLayeredWidgetLayout(QRect(0, 0, 1200, 600), mWindow);
        mFramework = new cDragAndDropFramework(mWindow);
        // The slot under the pointer takes the block.
        mFramework->mPointerFirst = true;
        mFramework->SetLayeredWidgetLayout(mLayout);

        mFrame = new cStripDragSourcesFrame(mFramework, 0, 0, mWindow);
        mFrame->setGeometry(10, 10, 400, 300);
        // Two grid rows of four: strip 5, for example, lands in row 5 / 4 = 1 and column 5 % 4 =
        // 1.
        for (int index = 0; index < 8; ++index)
        {
            cChannelStripDragSource* const strip = new cChannelStripDragSource(Input(index), 27, mFrame);
            strip->setObjectName(QStringLiteral("offered%1").arg(index));
            mFramework->RegisterSource(strip);
            mFrame->AddStrip(index, strip, index / 4, index % 4);
            mStrips.push_back(strip);
        }
        mFrame->FillRemainingSpace(2, 4);
        mSwitch = new cSwitchWidget(mWindow);
        mSwitch->hide();
        mFrame->InstallBlockSelectSwitch(mSwitch);
        // The signal is emitted by hand, so no test depends on clicking the hidden switch. It has
        // to follow the installation, or the frame would not hear it.
        emit mSwitch->StateChangedSignal(1);

        // Two chained layers of four slots each, below the frame.
        cLayerWidgetBase* const second = AddLayer(1, nullptr, 430);
        AddLayer(0, second, 330);
        ShowWindow(QSize(1200, 600));
        // Receiver positions are only final once the window is shown, so the framework is told of
        // them here; drops are matched to slots by position.
        mFramework->UpdateReceiverGeometry();
        mFramework->RequestReceiverGeometryUpdate();
        Settle();
        // Discards whatever was traced during set-up, so that a test's own TakeErrors() reports
        // only what the test caused.
        TakeErrors();
    }
    // Builds one row of empty slots and returns it, so that it can be passed as the next layer of
    // the row before it. That is why SetUp makes layer 1 before layer 0. The y values 330 and 430
    // give tops of 100 and 200, and x 420 lies just right of the frame, which ends at 410.
    cLayerWidgetBase* AddLayer(UBYTE layer, cLayerWidgetBase* next, int y)
    {
        Prime(LEFT_BANK, layer, std::vector<sChannelStripKey>(kSlotsPerLayer, kNone));
        // The downcast holds because next is either null or an earlier result of this method,
        // which makes nothing but cLayerWidget objects.
        cLayerWidget* const widget = new cLayerWidget(static_cast<cLayerWidget*>(next), mWindow);
        // The row's own margin on the right comes on top of the slots' 300 pixels.
        widget->setGeometry(420, y - 230, 300 + cLayerWidget::kRightMargin, 140);
        for (UBYTE strip = 0; strip < kSlotsPerLayer; ++strip)
        {
            cChannelStripDropReceiver* const slot = new cChannelStripDropReceiver(LEFT_BANK, layer, strip, kNone, 27, widget);
            widget->AddStrip(strip, slot);
            // A slot is both a place to drop on and something to drag from, so it is registered
            // twice and has to be unregistered twice before it is deleted.
            mFramework->RegisterSource(slot);
            mFramework->RegisterReceiver(slot);
            mSlots[layer].push_back(slot);
        }
        mLayers[layer] = widget;
        return widget;
    }
    cChannelBlockDragSource* Block() const { return mFrame->GetBlockSource(); }
    void Press(int strip) { MouseClick(mStrips[size_t(strip)], mStrips[size_t(strip)]->rect().center()); }
    // Gives the members as strip numbers, 0 for input 40. The tests compare the result with
    // ascending lists, so it depends on the member map handing out its keys in ascending order,
    // whichever strip was pressed first.
    std::vector<int> Members() const
    {
        std::vector<int> positions;
        for (const int position : Block()->GetAllMembers().keys())
        {
            positions.push_back(position - kFirstInput);
        }
        return positions;
    }
    // The result is in window coordinates because the drag events are sent to the window and not
    // to the slot.
    QPoint SlotCentre(UBYTE layer, int strip) const
    {
        QWidget* const slot = mSlots[layer][size_t(strip)];
        return slot->mapTo(mWindow, slot->rect().center());
    }
    // Presses the block overlay over its first strip and moves into the drag.
    void StartBlockDrag()
    {
        const QPoint start = mStrips[0]->mapTo(mWindow, mStrips[0]->rect().center());
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
        // The pointer travels in two steps, so the drag has a move to start with and another to
        // follow.
        QTest::mouseMove(Window(), start + QPoint(10, 10));
        QTest::mouseMove(Window(), start + QPoint(40, 40));
    }
    // Null when there is no draggable or when it is not a block image, as with a single strip.
    cDraggableBlock* Image() const { return qobject_cast<cDraggableBlock*>(mFramework->GetDraggable()); }

    cLayeredWidgetLayout* mLayout = nullptr;
    cDragAndDropFramework* mFramework = nullptr;
    cStripDragSourcesFrame* mFrame = nullptr;
    cSwitchWidget* mSwitch = nullptr;
    std::vector<cChannelStripDragSource*> mStrips;
    // Indexed by layer first, then by slot from left to right.
    std::vector<cChannelStripDropReceiver*> mSlots[2];
    cLayerWidget* mLayers[2] = {};
};

TEST_F(BlockDragTest, TwoPressesChooseTheSameBlockInEitherOrderAndAThirdClearsIt)
{
    for (const std::pair<int, int>& presses : {std::make_pair(2, 0), std::make_pair(0, 2)})
    {
        SCOPED_TRACE(testing::Message() << presses.first << " then " << presses.second);
        Press(presses.first);
        EXPECT_EQ(Block()->mBlockState, cChannelBlockDragSource::ONE_STRIP_MARKED);
        Press(presses.second);
        EXPECT_EQ(Block()->mBlockState, cChannelBlockDragSource::BLOCK_COMPLETE);
        // Strip 1 was never pressed; it joins because it lies between the two ends.
        EXPECT_EQ(Members(), (std::vector<int>{0, 1, 2}));
        EXPECT_FALSE(Block()->isHidden());
        EXPECT_FALSE(Block()->IsMultiRow());
        // The mouse has to pass through a member strip, since the overlay now handles presses on
        // the block.
        EXPECT_TRUE(mStrips[1]->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The overlay covers the three strips and four pixels above and below them.
        EXPECT_EQ(Block()->geometry(), mStrips[0]->geometry().united(mStrips[2]->geometry()).adjusted(0, -4, 0, 4));
        // A press outside the block clears it.
        Press(6);
        EXPECT_EQ(Block()->mBlockState, cChannelBlockDragSource::NOTHING_SELECTED);
        EXPECT_TRUE(Block()->isHidden());
        EXPECT_TRUE(Members().empty());
        EXPECT_FALSE(mStrips[1]->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // The same strip twice is a block of one.
    Press(3);
    Press(3);
    EXPECT_EQ(Block()->mBlockState, cChannelBlockDragSource::BLOCK_COMPLETE);
    EXPECT_EQ(Members(), (std::vector<int>{3}));
}

TEST_F(BlockDragTest, SwitchingBlockSelectOffOrChangingTabClearsTheBlockAndSingleStripsDragAgain)
{
    Press(4);
    Press(6);
    ASSERT_EQ(Members(), (std::vector<int>{4, 5, 6}));
    EXPECT_GT(YellowishPixels(Grab(mFrame)), 500) << "the overlay is drawn over the block";
    mFrame->TabChanged();
    EXPECT_TRUE(Members().empty());
    // A second block, strips 4 and 5, so that switching the mode off has something to clear.
    Press(4);
    Press(5);
    emit mSwitch->StateChangedSignal(0);
    EXPECT_FALSE(mFrame->IsBlockSelectMode());
    EXPECT_TRUE(Members().empty());
    EXPECT_TRUE(Block()->isHidden());
    // Outside block select mode a press and a move drag the single strip.
    const QPoint start = mStrips[4]->mapTo(mWindow, mStrips[4]->rect().center());
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(Window(), start + QPoint(20, 0));
    EXPECT_NE(mFramework->GetDraggable(), nullptr);
    // Ends the drag, so that none is in progress when the fixture is torn down.
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(20, 0));
    Settle();
}

TEST_F(BlockDragTest, ABlockOverTwoGridRowsIsMultiRow)
{
    Press(2);
    Press(5);
    // The block follows the strip order and not a rectangle on the grid: 2 and 3 end the first
    // row, 4 and 5 begin the second.
    EXPECT_EQ(Members(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_TRUE(Block()->IsMultiRow());
    // The test takes ownership of the image, because no framework drag is running that would look
    // after it.
    std::unique_ptr<QWidget> image(Block()->CreateDraggableWidget(mStrips[2]->mapToGlobal(QPoint(5, 5))));
    ASSERT_NE(image, nullptr);
    // Shifted by the first member's own place, two pixels left and four down.
    const QRect g = mStrips[2]->DraggableGeometry();
    EXPECT_EQ(image->pos(), QPoint(g.left() + mStrips[2]->x() - 2, g.top() + mStrips[2]->y() + 4));
}

TEST_F(BlockDragTest, PressingTheBlockBehindAStripThatCannotBeDraggedShiftsTheImageByAStrip)
{
    mStrips[1]->mDraggable = false;
    Press(0);
    Press(2);
    ASSERT_EQ(Members(), (std::vector<int>{0, 1, 2}));
    // Strip 1 remains a member of the block but is left out of what is dragged, hence three
    // members and two draggable ones.
    EXPECT_EQ(Block()->GetDraggableMembers().size(), 2);
    std::unique_ptr<QWidget> first(Block()->CreateDraggableWidget(mStrips[0]->mapToGlobal(QPoint(5, 5))));
    std::unique_ptr<QWidget> third(Block()->CreateDraggableWidget(mStrips[2]->mapToGlobal(QPoint(5, 5))));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    // The image holds strips 0 and 2 next to each other, so strip 2 sits one place further left in
    // it than in the frame. Moving the image right by one strip width brings it back under the
    // pointer.
    EXPECT_EQ(third->x() - first->x(), mStrips[2]->width());
    EXPECT_EQ(third->y(), first->y());
}

// One drop position with the status it must produce. The layer and slot name the place under the
// pointer, which takes the block's first strip.
struct sSpaceCase
{
    const char* mLabel;
    int mLastStrip; // the block is strips 0 to this one
    UBYTE mLayer;
    int mSlot;
    int mState;
    const char* mIcon;
    const char* mMessage;
    int mLit[2]; // slots lit in each layer, as a bit mask
};
// The masks follow from filling slots to the right and then on into the next layer. In "wraps",
// three strips from slot 2 light slots 2 and 3 (0xC) and slot 0 of layer 1 (0x1). In "wraps
// short", six strips from slot 3 take one slot (0x8) and all four of layer 1 (0xF), leaving one
// strip over. In "last layer" two of three strips fit, and no layer follows. Slots that can be
// filled are lit even when the block as a whole does not fit.
const sSpaceCase kSpaceCases[] = {
    {"fits", 2, 0, 0, cDraggableBlock::FITS, "TICK_LIST", "", {0x7, 0x0}},
    {"wraps", 2, 0, 2, cDraggableBlock::WRAPS, "INFORMATION", "Will wrap to next layer!", {0xC, 0x1}},
    {"wraps short", 5, 0, 3, cDraggableBlock::WRAPS_AND_DOES_NOT_FIT, "WARNING",
     "Will wrap to next layer! Not enough space for all strips.", {0x8, 0xF}},
    {"last layer", 2, 1, 2, cDraggableBlock::DOES_NOT_FIT, "WARNING", "Not enough space for all strips.", {0x0, 0xC}},
};

TEST_F(BlockDragTest, TheBlockImageTellsWhetherTheBlockFitsWrapsOrDoesNotFit)
{
    for (const sSpaceCase& test : kSpaceCases)
    {
        SCOPED_TRACE(test.mLabel);
        Press(0);
        Press(test.mLastStrip);
        StartBlockDrag();
        ASSERT_NE(Image(), nullptr);
        EXPECT_EQ(Image()->GetCount(), test.mLastStrip + 1);
        // Stops one pixel below the centre first, so that the next line is a real change of
        // position and arrives as a move over the slot.
        QTest::mouseMove(Window(), SlotCentre(test.mLayer, test.mSlot) + QPoint(0, 1));
        QTest::mouseMove(Window(), SlotCentre(test.mLayer, test.mSlot));
        // Asserted before the status is looked at, since the state, icon and message mean nothing
        // if another slot is the target.
        ASSERT_EQ(mFramework->GetTarget(), mSlots[test.mLayer][size_t(test.mSlot)]);
        EXPECT_EQ(Image()->GetHoverState(), test.mState);
        EXPECT_EQ(Image()->GetIconName().toStdString(), test.mIcon);
        EXPECT_EQ(Image()->GetMessage()->GetText().toStdString(), test.mMessage);
        EXPECT_FALSE(Image()->GetIcon()->isHidden());
        for (UBYTE layer = 0; layer < 2; ++layer)
        {
            for (int slot = 0; slot < kSlotsPerLayer; ++slot)
            {
                EXPECT_EQ(mSlots[layer][size_t(slot)]->IsHighlighted(), ((test.mLit[layer] >> slot) & 1) != 0)
                    << "layer " << int(layer) << " slot " << slot;
            }
        }
        EXPECT_GT(DrawnPixels(Grab(Image())), 300);
        // Leaving the slots hides the status; dropped outside, the block stays selected.
        QTest::mouseMove(Window(), QPoint(780, 580));
        EXPECT_TRUE(Image()->GetIcon()->isHidden());
        EXPECT_TRUE(Image()->GetMessage()->isHidden());
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(780, 580));
        Settle();
        EXPECT_EQ(Block()->mBlockState, cChannelBlockDragSource::BLOCK_COMPLETE);
        // The cases share one fixture, so the block has to go before the next one. Strip 7 is
        // outside even the longest block, strips 0 to 5, and pressing it clears the selection.
        Press(7);
        ASSERT_TRUE(Members().empty());
    }
    // Four drags were released outside the slots, and none of them may have assigned anything.
    EXPECT_TRUE(mListener.Take().empty());
}

TEST_F(BlockDragTest, ADroppedBlockFillsSlotsAcrossLayersWithOneEventEach)
{
    Press(0);
    Press(2);
    StartBlockDrag();
    QTest::mouseMove(Window(), SlotCentre(0, 2));
    ASSERT_EQ(mFramework->GetTarget(), mSlots[0][2]);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, SlotCentre(0, 2));
    Settle();
    const std::vector<tEvent> events = mListener.Take();
    // Three strips dropped on slot 2 of a four-slot layer: two fill slots 2 and 3, and the third
    // goes on to slot 0 of layer 1. The events are expected in strip order.
    const std::vector<tEvent> expected = {
        {LEFT_BANK, 0, 2, Input(0)}, {LEFT_BANK, 0, 3, Input(1)}, {LEFT_BANK, 1, 0, Input(2)}};
    // A size mismatch must stop the test here, because the loop indexes both lists together.
    ASSERT_EQ(events.size(), expected.size()) << Describe(events);
    for (size_t index = 0; index < events.size(); ++index)
    {
        EXPECT_TRUE(SameEvent(events[index], expected[index])) << Describe(events);
    }
    EXPECT_TRUE(IsSameStripKey(mSlots[1][0]->GetKey(), Input(2)));
    // The slot after the last dropped strip stays empty.
    EXPECT_TRUE(IsSameStripKey(mSlots[1][1]->GetKey(), kNone));
    // The block is cleared by its drop; the offered strips stay.
    EXPECT_EQ(Block()->mBlockState, cChannelBlockDragSource::NOTHING_SELECTED);
    EXPECT_TRUE(IsSameStripKey(mStrips[0]->GetKey(), Input(0)));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(BlockDragTest, TheBlockImageWidensOnceForItsMessage)
{
    // A block of one strip gives the narrowest image, one that has to grow to hold its message.
    Press(5);
    Press(5);
    std::unique_ptr<QWidget> made(Block()->CreateDraggableWidget(mStrips[5]->mapToGlobal(QPoint(5, 5))));
    cDraggableBlock* const image = qobject_cast<cDraggableBlock*>(made.get());
    ASSERT_NE(image, nullptr);
    // As the framework puts it on its layer.
    image->show();
    Settle();
    const int extra = image->GetExtraWidth();
    EXPECT_GT(extra, 0);
    // QRect::right() is the last pixel inside the rectangle, so it is compared with the width less
    // one.
    EXPECT_GE(image->width() - 1, image->GetMessage()->geometry().right());
    // Causes another resize event. The extra width must not be added a second time, or the image
    // would grow with every resize.
    image->resize(image->width(), image->height() + 1);
    EXPECT_EQ(image->GetExtraWidth(), extra);
    // Nothing to drag without draggable members.
    mFrame->TabChanged();
    EXPECT_EQ(Block()->CreateDraggableWidget(QPoint()), nullptr);
}

TEST_F(BlockDragTest, StripsWithoutAChannelAreLeftOutOfABlock)
{
    cChannelStripDragSource* const stray = new cChannelStripDragSource(Key(INPUT_CHANNEL, 200), 27, mFrame);
    mFramework->RegisterSource(stray);
    mFrame->AddStrip(8, stray, 2, 0);
    Settle();
    // Members are handed over directly, without presses. The strip without a channel comes first
    // in the list, so leaving it out must not stop the ones behind it from joining.
    Block()->AddBlockMembers({stray, mStrips[0]});
    EXPECT_EQ(Members(), (std::vector<int>{0}));
    Block()->ClearBlockMembers();
    Block()->AddBlockMembers({stray});
    // With no usable member left the overlay must not appear, and there is nothing to make an
    // image from.
    EXPECT_TRUE(Block()->isHidden());
    EXPECT_EQ(Block()->CreateDraggableWidget(QPoint()), nullptr);
}

TEST_F(BlockDragTest, ClearingTheBlockGivesEveryMemberItsPressesBackAndTheFrameClearsItsBlockWithItsStrips)
{
    // The first member takes no presses while it is in the block, even one that cannot be dragged.
    mStrips[0]->mDraggable = false;
    // Strip 0 is a member that cannot be dragged. Clearing must go through all members and not
    // just the draggable ones, or this strip would stay deaf to the mouse.
    Block()->AddBlockMembers({mStrips[0], mStrips[1]});
    ASSERT_TRUE(mStrips[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    Block()->ClearBlockMembers();
    EXPECT_FALSE(mStrips[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A real click checks the effect as well as the attribute: the strip has to report it again.
    QSignalSpy clicked(mStrips[0], &cChannelStripDragSource::MouseClicked);
    MouseClick(mStrips[0], mStrips[0]->rect().center());
    EXPECT_EQ(clicked.count(), 1);

    // Refilling the frame leaves no block over strips that are gone.
    Press(4);
    Press(6);
    ASSERT_EQ(Members().size(), 3u);
    mFrame->Clear();
    EXPECT_TRUE(mFrame->GetStrips().isEmpty());
    EXPECT_TRUE(Members().empty());
    EXPECT_TRUE(Block()->isHidden());
    Settle();
    EXPECT_EQ(Block()->CreateDraggableWidget(QPoint()), nullptr);
    // The frame has given up these strips, so the fixture must not keep pointers to them.
    mStrips.clear();
}

// ---------------------------------------------------------------- producer and row labels

class cTestProducer : public cStripDragProducer
{
public:
    cTestProducer() : cStripDragProducer(false, nullptr) {}
    // Selects the strip as well, so that the test can see the selection removed with the queue.
    // The strip remains the caller's and must live as long as it is queued.
    void Queue(cChannelStripWidget* strip)
    {
        strip->SetSelected(true);
        mDragQueue.append(strip);
    }
};

TEST_F(BlockDragTest, TheProducerEmptiesItsQueueWhenBlockSelectGoesOff)
{
    cTestProducer producer;
    std::unique_ptr<cChannelStripWidget> first(new cChannelStripWidget(Input(1), sChannelStripWidgetStyle(), nullptr, false));
    // Input 11 is the second leg of a stereo pair and shows itself under key 10. Getting 11 back
    // from the producer therefore proves that the requested key is used and not the shown one.
    std::unique_ptr<cChannelStripWidget> second(
        new cChannelStripWidget(Key(INPUT_CHANNEL, 11), sChannelStripWidgetStyle(), nullptr, false));
    // Queued in the reverse of their creation, so that queue order can be told from any other
    // order.
    producer.Queue(second.get());
    producer.Queue(first.get());
    const QList<sChannelStripKey> keys = producer.GetDraggedStrips();
    ASSERT_EQ(keys.size(), 2);
    // The requested keys, in queue order.
    EXPECT_TRUE(IsSameStripKey(keys[0], Key(INPUT_CHANNEL, 11)));
    EXPECT_TRUE(IsSameStripKey(keys[1], Input(1)));
    QSignalSpy selection(&producer, &cStripDragProducer::DragSelectionChanged);
    producer.BlockSelectModeChanged(1);
    producer.BlockSelectModeChanged(0);
    // Two signals in all: the first carries 2, the length of the queue, and the second 0, once the
    // queue has been emptied.
    ASSERT_EQ(selection.count(), 2);
    EXPECT_EQ(selection[0][0].value<UBYTE>(), 2);
    EXPECT_EQ(selection[1][0].value<UBYTE>(), 0);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_TRUE(producer.GetDraggedStrips().isEmpty());
    // The base offers no block.
    const QList<cChannelStripWidget*> block = producer.GetBlock(first.get(), second.get());
    EXPECT_EQ(block, (QList<cChannelStripWidget*>{first.get(), second.get()}));
    EXPECT_TRUE(HasTrace(TakeErrors(), "Must subclass cStripDragProducer to define block select functionality. "
                                       "Check with mBlockSelectAvailable."));
    EXPECT_EQ(producer.focusPolicy(), Qt::ClickFocus);
}

TEST_F(BlockDragTest, TheRowLabelsSitAtTheirGainsAndTakeTheWidth)
{
    ShowWindow();
    cStripLayoutRowLabels* const labels = new cStripLayoutRowLabels(mWindow);
    labels->resize(30, 300);
    labels->show();
    Settle();
    const char* const texts[] = {"+10", "0", "-10", "-20"};
    // The meter base is 202 pixels up from the 98-pixel foot: each label centred on its gain.
    const int tops[] = {29, 71, 113, 155};
    // Ten units of gain are 42 pixels, so the tops run 29, 71, 113, 155. A label is 20 pixels
    // high, which puts the centre of "0" at 71 + 10 = 81. Both arrays need an entry for every
    // label, or this loop reads past their ends.
    for (int index = 0; index < cStripLayoutRowLabels::kNumberOfLabels; ++index)
    {
        SCOPED_TRACE(texts[index]);
        EXPECT_EQ(labels->GetLabel(index)->GetText().toStdString(), texts[index]);
        EXPECT_EQ(labels->GetLabel(index)->y(), tops[index]);
        EXPECT_EQ(labels->GetLabel(index)->width(), 30);
        EXPECT_EQ(labels->GetLabel(index)->height(), 20);
    }
    labels->SetAlignment(Qt::AlignRight);
    // The last label is checked, so an alignment that reached only the first one would be noticed.
    EXPECT_EQ(labels->GetLabel(3)->Alignment(), Qt::AlignRight);
}
} // namespace

namespace
{
TEST_F(BlockDragTest, ALayerRowCentresItsSlotsInOrderBeforeItsRightMargin)
{
    cLayerWidget* const layer = mLayers[0];
    EXPECT_EQ(layer->GetLayout()->contentsMargins(), QMargins(0, 0, cLayerWidget::kRightMargin, 0));
    for (int strip = 1; strip < kSlotsPerLayer; ++strip)
    {
        EXPECT_GT(mSlots[0][size_t(strip)]->x(), mSlots[0][size_t(strip - 1)]->x()) << "slot " << strip;
    }
    // Centred between the two spacers: the same room left of the first as right of the last.
    const int left = mSlots[0].front()->x();
    // The further pixel is taken off because QRect::right() names the last pixel inside the slot
    // and not the one after it.
    const int right = layer->width() - cLayerWidget::kRightMargin - mSlots[0].back()->geometry().right() - 1;
    // One pixel of difference is allowed, since an odd remainder cannot be split evenly between
    // two spacers.
    EXPECT_LE(std::abs(left - right), 1) << left << " " << right;
    EXPECT_GT(left, 0);
    // Slots outside the layer: none for the slot past the end, slot 0 for a strip of another layer.
    EXPECT_EQ(layer->GetReceiver(kSlotsPerLayer), nullptr);
    EXPECT_EQ(layer->GetReceiver(kSlotsPerLayer - 1), mSlots[0].back());
    // A strip from elsewhere gives 0 and not a negative index, so a caller cannot tell it from the
    // first slot by this result alone.
    EXPECT_EQ(layer->IndexOf(mSlots[1][2]), 0);
    // Follows from that index: counting starts at slot 0, and two strips fit into four slots.
    EXPECT_EQ(layer->DoLayersHaveSpace(mSlots[1][2], 2), cLayerWidgetBase::SPACE_IN_LAYER);
    EXPECT_EQ(layer->DoLayersHaveSpace(0, 0), cLayerWidgetBase::SPACE_IN_LAYER);
}

TEST_F(BlockDragTest, ALayerRowTakesAWholeRowOfKeysAndFollowsTheBankSlotBySlot)
{
    cLayerWidget* const layer = mLayers[1];
    // Out of order and with a gap in the middle, so that sorted or closed-up keys would show.
    const QList<sChannelStripKey> keys = {Input(3), Input(1), kNone, Input(0)};
    layer->UpdateStrips(keys);
    Settle();
    for (int strip = 0; strip < kSlotsPerLayer; ++strip)
    {
        EXPECT_TRUE(IsSameStripKey(mSlots[1][size_t(strip)]->GetKey(), keys[strip])) << "slot " << strip;
    }
    // A short list is traced and leaves the slots it does not reach alone.
    layer->UpdateStrips({Input(5)});
    EXPECT_FALSE(TakeErrors().empty());
    EXPECT_TRUE(IsSameStripKey(mSlots[1][0]->GetKey(), Input(5)));
    EXPECT_TRUE(IsSameStripKey(mSlots[1][1]->GetKey(), Input(1)));
    // A bank event rebuilds only its strip's slot; one past the row is traced.
    layer->BankConfigChanged(tEvent{LEFT_BANK, 1, 2, Input(6)});
    EXPECT_TRUE(IsSameStripKey(mSlots[1][2]->GetKey(), Input(6)));
    // The neighbour of the changed slot still has its key from the full row.
    EXPECT_TRUE(IsSameStripKey(mSlots[1][3]->GetKey(), Input(0)));
    // Slots run from 0 to 3, so strip 4 is the first that the row does not have.
    layer->BankConfigChanged(tEvent{LEFT_BANK, 1, UBYTE(kSlotsPerLayer), Input(7)});
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(BlockDragTest, RemovingALayersStripsDeletesThemAndEmptiesIt)
{
    cLayerWidget* const layer = mLayers[1];
    // A QPointer becomes null when its object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    std::vector<QPointer<cChannelStripDropReceiver>> kept;
    for (cChannelStripDropReceiver* const slot : mSlots[1])
    {
        // The page takes its slots out of the framework first.
        mFramework->UnRegisterReceiver(slot);
        mFramework->UnRegisterSource(slot);
        kept.emplace_back(slot);
    }
    layer->RemoveStrips();
    // RemoveStrips() has deleted these slots, so the fixture's own pointers to them are dropped
    // too.
    mSlots[1].clear();
    // The row itself stays in the chain, but offers no room: of four strips starting at slot 2 of
    // the first layer, two fit there and the others find nothing behind it.
    EXPECT_EQ(layer->GetNumberOfStrips(), 0);
    EXPECT_EQ(layer->GetReceiver(0), nullptr);
    // No events are processed between the removal and this check, so the slots must be deleted at
    // once and not by a deferred delete.
    for (const QPointer<cChannelStripDropReceiver>& slot : kept)
    {
        EXPECT_TRUE(slot.isNull());
    }
    // The first layer now runs out into an empty one.
    EXPECT_EQ(mLayers[0]->DoLayersHaveSpace(2, 4), cLayerWidgetBase::NO_SPACE_IN_NEXT_LAYERS);
}
} // namespace
