// The source-select form in its form holder in a real X server, driven by real mouse and touch
// input: the pages of strips and their range tabs, the slot geometry at scale 1, drags from strips
// to slots, swaps, throw-aways and self-drops, taps opening the name and level pop-up, disabled
// strips, hover colours and icons, the output pop-up's lists, marks and buttons, and the permission
// overlays. Every request is checked where it ends: in the engine's real source select controller.
#include "tests/TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectTestSupport.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDraggable.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TabWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Core/ChannelColourSelectWidget.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceChannelWidget.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceOutputSelectListWidgetPainter.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectChannelStripDragSource.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDraggable.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropReceiver.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropWidget.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectForm.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectNameLevelPopup.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectPopup.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectStripDragSourcesFrame.h"
#include "tests/TouchScreen/Forms/KeyboardFormKeys.h"

#include <QGridLayout>
#include <QSignalSpy>

#include <cmath>
#include <cstring>

namespace
{
// The key of no channel. Sent as an output it unassigns the selector, after which the engine
// reports the type NO_CHANNEL; given to a slot picture it leaves name and type text blank.
const sChannelStripKey kNone = Key(NO_CHANNEL, 0);

// Adds short ways to reach slots and strips, and mouse steps that can leave a drag open. The
// look-ups ask the form afresh on each call, which matters because a configuration change replaces
// the pages and their strips; a pointer kept across one goes stale.
class SourceSelectFormGuiTest : public cSourceSelectTest
{
protected:
    cSourceSelectDropReceiver* Slot(int slot) const { return mForm->GetDropWidget()->GetReceiver(slot); }
    // An index past the page's strips gives a null pointer, since value() returns a null entry and
    // the cast passes it on. The same happens for a page whose strips still wait for its first
    // showing, so show the page before asking for its strips.
    cSourceSelectChannelStripDragSource* Strip(int page, int index) const
    {
        return qobject_cast<cSourceSelectChannelStripDragSource*>(mForm->GetInputPage(page)->GetStrips().value(index));
    }
    // Shows the input page (the "Ip" tab is shown from the start).
    void ShowInputPage(int page)
    {
        mForm->GetInputRangeTabs()->RequestTabChange(UBYTE(page));
        Settle();
    }
    // Taps a tab of the form's bars by its tab's name ("IpTab", "MixTab", "Input Channel Range Tab 1").
    void TapTab(const QString& tab)
    {
        // The widget to touch is found by object name: "MixTab" looks for "MixTab Styled". A
        // failed ASSERT below leaves this helper alone, and the calling test carries on with
        // whichever page was shown before.
        QWidget* const styled = mForm->findChild<QWidget*>(tab + QStringLiteral(" Styled"));
        ASSERT_NE(styled, nullptr) << tab.toStdString();
        ASSERT_TRUE(styled->isVisible()) << tab.toStdString();
        Tap(styled);
    }
    // Waits until the slots show the manager's keys for the current selector.
    bool SlotsShow(const std::vector<sChannelStripKey>& keys)
    {
        std::vector<sChannelStripKey> padded = keys;
        // The list is filled up to 20 entries with default-made keys, so a test that passes {c, a}
        // also demands that slots 2 to 19 show that default key. A forgotten source further along
        // therefore fails the comparison.
        padded.resize(20);
        // Each try settles first and then reads the slots anew; the first slot that differs ends
        // the try. Success needs all 20 slots to match in one pass, not one after another over
        // several.
        return WaitUntil([&] {
            Settle();
            for (int slot = 0; slot < 20; ++slot)
            {
                if (!IsSameStripKey(Slot(slot)->GetKey(), padded[size_t(slot)]))
                {
                    return false;
                }
            }
            return true;
        });
    }
    // Gives null when nothing is being dragged and also when the dragged object is not a
    // cSourceSelectDraggable, so a test must check it before asking for the icon.
    cSourceSelectDraggable* SlotImage() const
    {
        return qobject_cast<cSourceSelectDraggable*>(mForm->GetDragAndDropFramework()->GetDraggable());
    }
    // Presses a widget's centre and moves, in steps, to a window point; the drag stays open.
    void PressAndMove(QWidget* from, QPoint to)
    {
        // The start point is taken once, before the press, so later moves do not depend on where
        // the widget is by then.
        const QPoint start = At(from);
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
        // A short move of 12 pixels comes before the long ones, so the drag sees movement close to
        // its press point before the pointer is over the target.
        QTest::mouseMove(Window(), start + QPoint(12, 0));
        for (int step = 1; step <= 4; ++step)
        {
            // Goes in quarters of the way. For a distance of (100, 40) the offsets are (25, 10),
            // (50, 20), (75, 30) and (100, 40), so the last move lands exactly on the wanted
            // point.
            QTest::mouseMove(Window(), start + (to - start) * step / 4);
        }
        Settle();
    }
    // Ends what PressAndMove began. The button stays down between the two calls, so each
    // PressAndMove needs one Release before the test does other mouse work.
    void Release(QPoint at)
    {
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    }
    // A point of the destination panel right of the slots, over no slot.
    QPoint Nowhere() const
    {
        return InWindow(mForm, QPoint(560, 200));
    }
};

TEST_F(SourceSelectFormGuiTest, InputsAreCutIntoPagesOf32WithRangeLabelsAndASpacerGrid)
{
    const QList<cChannel*> inputs = VisibleInputs();
    // More than 32 inputs are needed for a second page; with fewer, the loop below would not see
    // how the list is cut.
    ASSERT_GT(inputs.size(), 32);
    // Dividing by 32.0 keeps the fraction for ceil: 40 inputs give 1.25 and so 2 pages, where a
    // whole-number division would give 1.
    const int pages = int(std::ceil(inputs.size() / 32.0));
    ASSERT_EQ(mForm->GetNumberOfInputPages(), pages);
    const QStringList labels = mForm->GetRangeLabels(false);
    ASSERT_EQ(labels.size(), pages);
    for (int page = 0; page < pages; ++page)
    {
        // mid() returns a shorter list when fewer than 32 remain: of 40 inputs, page 0 takes 0 to
        // 31 and page 1 takes the last 8.
        const QList<cChannel*> slice = inputs.mid(32 * page, 32);
        // Channel numbers count from 0 and labels from 1. A stereo strip stands for two inputs, so
        // the range ends at its right leg: a last strip numbered 38 ends the label at 39 when mono
        // and at 40 when stereo.
        const int last = int(slice.last()->GetChannelNumber()) + 1 + (slice.last()->IsStereo() ? 1 : 0);
        EXPECT_EQ(labels[page], QStringLiteral("%1-%2").arg(int(slice.first()->GetChannelNumber()) + 1).arg(last));
        cSourceSelectStripDragSourcesFrame* const frame = mForm->GetInputPage(page);
        // The tab is tapped before the strips are counted because a page makes its strips at its
        // first showing; until then GetStrips() is empty.
        TapTab(QStringLiteral("Input Channel Range Tab %1").arg(page));
        ASSERT_EQ(frame->GetStrips().size(), slice.size()) << page;
        for (int index = 0; index < slice.size(); ++index)
        {
            cChannelStripDragSource* const strip = frame->GetStrips()[index];
            EXPECT_TRUE(IsSameStripKey(strip->GetKey(), slice[index]->GetKey()));
            EXPECT_EQ(strip->objectName(), QStringLiteral("Channel Strip Drag Source %1").arg(index));
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            frame->GetGrid()->getItemPosition(frame->GetGrid()->indexOf(strip), &row, &column, &rowSpan, &columnSpan);
            // Strips fill the grid row by row, 16 across: index 17 belongs in row 1, column 1.
            EXPECT_EQ(row, index / 16);
            EXPECT_EQ(column, index % 16);
        }
        // A short page keeps the 16 × 2 grid: spacers beyond the last column and row.
        EXPECT_GE(frame->GetGrid()->columnCount(), 17);
        EXPECT_GE(frame->GetGrid()->rowCount(), 3);
    }
    // The stereo pair (inputs 11 and 12) shows once, as its left leg.
    for (cChannel* const channel : inputs)
    {
        EXPECT_TRUE(channel->LeftHandSide());
    }
}

TEST_F(SourceSelectFormGuiTest, MixPagesOfferAuxesGroupsAndMainsButNeverMatricesOrFXSends)
{
    const QList<cChannel*> mixes = mForm->GetMixOutputChannels();
    ASSERT_FALSE(mixes.isEmpty());
    for (cChannel* const channel : mixes)
    {
        EXPECT_FALSE(channel->IsMatrix());
        EXPECT_FALSE(channel->IsFXSend());
    }
    ASSERT_EQ(mForm->GetNumberOfMixPages(), 1);
    // The mix label runs from 1 to the number of mixes, whatever their own channel numbers are,
    // unlike the input labels, which are built from channel numbers. Nine mixes read "1-9".
    EXPECT_EQ(mForm->GetRangeLabels(true), QStringList{QStringLiteral("1-%1").arg(mixes.size())});
    TapTab(QStringLiteral("MixTab"));
    // Read after the tap, since the mix page has no strips before its first showing.
    EXPECT_EQ(mForm->GetMixPage(0)->GetStrips().size(), mixes.size());
}

TEST_F(SourceSelectFormGuiTest, APageNotShownYetMakesItsStripsWhenItsTabIsTouchedAndTheyDrag)
{
    // Only the first input page has strips: the rest and the mixes' page wait for their first showing.
    ASSERT_EQ(mForm->GetNumberOfInputPages(), 2);
    EXPECT_FALSE(mForm->GetInputPage(0)->AreStripsWaiting());
    EXPECT_EQ(mForm->GetInputPage(0)->GetStrips().size(), 32);
    for (cSourceSelectStripDragSourcesFrame* const page : {mForm->GetInputPage(1), mForm->GetMixPage(0)})
    {
        EXPECT_TRUE(page->AreStripsWaiting()) << page->objectName().toStdString();
        EXPECT_TRUE(page->GetStrips().isEmpty()) << page->objectName().toStdString();
    }
    // A selector chosen before the page shows: its strips are made for it, the one already a
    // source disabled.
    const QList<cChannel*> inputs = VisibleInputs();
    // The test uses inputs 33 and 34 by index, so the list must hold at least 35.
    ASSERT_GT(inputs.size(), 34);
    // Input 33 is strip 1 of page 1 (33 - 32). It becomes a source of selector index 1 while that
    // page still has no strips, so the page has to pick up both the selector and the disabled
    // state when it makes them.
    SetSources(1, {inputs[33]->GetKey()});
    mForm->GetSelectorList()->SetCurrentIndex(1);
    Settle();
    ASSERT_EQ(mForm->GetCurrentSelector(), 1);

    TapTab(QStringLiteral("Input Channel Range Tab 1"));
    cSourceSelectStripDragSourcesFrame* const page = mForm->GetInputPage(1);
    EXPECT_FALSE(page->AreStripsWaiting());
    ASSERT_EQ(page->GetStrips().size(), inputs.size() - 32);
    // Shown and laid out on the grid, 16 across, as the first page's are.
    cChannelStripDragSource* const first = page->GetStrips()[0];
    EXPECT_TRUE(first->isVisible());
    // geometry() is relative to the parent frame, so the first strips of two different pages can
    // be compared directly.
    EXPECT_EQ(first->geometry().topLeft(), mForm->GetInputPage(0)->GetStrips()[0]->geometry().topLeft());
    // Strip 16 is the first of the second row and exists only if the page holds more than 16
    // strips.
    if (page->GetStrips().size() > 16)
    {
        EXPECT_GT(page->GetStrips()[16]->y(), first->y());
    }
    EXPECT_EQ(qobject_cast<cSourceSelectChannelStripDragSource*>(page->GetStrips()[1])->GetSelector(), 1);
    ASSERT_TRUE(WaitUntil([&] { Settle(); return !page->GetStrips()[1]->IsDraggable(); }))
        << "the selector's own source is disabled";
    // A strip made late drags onto a slot like any other.
    cChannelStripDragSource* const strip = page->GetStrips()[2];
    ASSERT_TRUE(strip->IsDraggable());
    MouseDrag(strip, At(Slot(1)));
    ASSERT_TRUE(WaitForEngine(1, [&](const sSourceSelectorControllerSettings& s) {
        return IsSameStripKey(s.mSources[1], inputs[34]->GetKey());
    }));
    // A new configuration makes the pages again, the one now shown with its strips, the others waiting.
    mForm->InputConfigurationChanged();
    Settle();
    ASSERT_EQ(mForm->GetNumberOfInputPages(), 2);
    EXPECT_EQ(mForm->GetInputPage(0)->GetStrips().size(), 32);
    EXPECT_FALSE(mForm->GetInputPage(1)->isVisible());
    EXPECT_TRUE(mForm->GetInputPage(1)->AreStripsWaiting());
}

TEST_F(SourceSelectFormGuiTest, SlotsSitFiveAcrossAtScaleOne)
{
    struct sCase
    {
        int mSlot;
        QPoint mTopLeft;
    };
    // Slots run five to a row, each 159 right of the last and 70 below the row above. Slot 7 is
    // column 2, row 1: 15 + 318 and 15 + 70. With a size of 147 by 58, a gap of 12 is left both
    // ways.
    const sCase cases[] = {{0, {15, 15}}, {4, {15 + 4 * 159, 15}}, {7, {15 + 318, 15 + 70}}, {19, {15 + 636, 15 + 210}}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Slot(c.mSlot)->geometry(), QRect(c.mTopLeft, QSize(147, 58))) << c.mSlot;
        EXPECT_EQ(Slot(c.mSlot)->objectName(), QStringLiteral("SourceSelectDropReceiver%1").arg(c.mSlot))
            << Slot(c.mSlot)->objectName().toStdString();
    }
    // The slot picture with its level bar: type text above, name panel below, bar at the foot.
    cSourceChannelWidget* const picture = Slot(0)->GetPicture();
    // The panel starts at 25 and is 33 high, so it ends at 58, the slot's lower edge. The level
    // bar lies over it, from 49 to 55, with 5 pixels free on either side.
    EXPECT_EQ(picture->GetNamePanel()->geometry(), QRect(0, 29 - 4, 147, 58 - 25));
    ASSERT_NE(picture->GetLevelBar(), nullptr);
    EXPECT_EQ(picture->GetLevelBar()->geometry(), QRect(5, 58 - 9, 137, 6));
    // The destination panel ends at 12 + 824 = 836, and the output panel starts 12 further on at
    // 848. The last slot ends at 798 by 283 inside its panel, so a change of slot spacing has to
    // be checked against 824 by 304.
    EXPECT_EQ(mForm->findChild<QWidget*>(QStringLiteral("DestPanel"))->geometry(), QRect(12, 436, 824, 304));
    EXPECT_EQ(mForm->findChild<QWidget*>(QStringLiteral("OutputPanel"))->geometry(), QRect(848, 436, 300, 304));
}

TEST_F(SourceSelectFormGuiTest, DraggingAStripOntoASlotMakesItTheSourceInTheEngineAndDisablesTheStrip)
{
    cChannel* const input = VisibleInputs().value(2);
    ASSERT_NE(input, nullptr);
    cSourceSelectChannelStripDragSource* const strip = Strip(0, 2);
    ASSERT_TRUE(strip->IsDraggable());
    // The drop is on slot 3 of an empty selector, yet the source is expected at index 0, because
    // the list closes its gaps.
    MouseDrag(strip, At(Slot(3)));
    ASSERT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) {
        return IsSameStripKey(s.mSources[0], input->GetKey());
    })) << "the engine keeps its sources gap-free";
    // Compares the whole list, so the test also fails if the key is left in slot 3 as well as in
    // slot 0.
    EXPECT_EQ(EngineSources(0), Flat({input->GetKey()}));
    ASSERT_TRUE(SlotsShow({input->GetKey()}));
    EXPECT_EQ(Slot(0)->GetPicture()->GetTypeText(),
              QStringLiteral("Ip %1").arg(input->GetChannelNumberString()));
    // A source already in the selector is disabled on every page and no longer drags.
    ASSERT_TRUE(WaitUntil([&] { Settle(); return !strip->IsDraggable(); }));
    EXPECT_FALSE(strip->GetStripWidget()->isEnabled());
    MouseDrag(strip, At(Slot(1)));
    EXPECT_EQ(EngineSources(0), Flat({input->GetKey()}));
    // Removed from the selector, it drags again.
    SetSources(0, {});
    ASSERT_TRUE(WaitUntil([&] { Settle(); return strip->IsDraggable(); }));
    EXPECT_TRUE(strip->GetStripWidget()->isEnabled());
}

TEST_F(SourceSelectFormGuiTest, SlotDragsSwapClearOrChangeNothing)
{
    const QList<cChannel*> inputs = VisibleInputs();
    const sChannelStripKey a = inputs[0]->GetKey();
    const sChannelStripKey b = inputs[1]->GetKey();
    const sChannelStripKey c = inputs[2]->GetKey();
    SetSources(0, {a, b, c});
    ASSERT_TRUE(SlotsShow({a, b, c}));
    struct sCase
    {
        const char* mWhat;
        int mFrom;
        int mTo; // -1: over no slot
        std::vector<sChannelStripKey> mAfter;
    };
    // The cases share one selector and run in order, each starting from the list the one before
    // left. Swapping 0 and 2 turns {a, b, c} into {c, b, a}, the self-drop keeps that, throwing
    // away slot 1 removes b and closes the gap to {c, a}, and slot 5 is then empty. Moving a case
    // changes what the later ones must expect.
    const sCase cases[] = {
        {"swap", 0, 2, {c, b, a}},
        {"self-drop", 1, 1, {c, b, a}},
        {"throw away", 1, -1, {c, a}},
        {"empty slot does not drag", 5, 0, {c, a}},
    };
    for (const sCase& k : cases)
    {
        MouseDrag(Slot(k.mFrom), k.mTo < 0 ? Nowhere() : At(Slot(k.mTo)));
        EXPECT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) {
            // Copies the engine's 20 sources into a vector so that both sides go through Flat and
            // the shorter expected list can be compared with the full one.
            return Flat(std::vector<sChannelStripKey>(s.mSources, s.mSources + 20)) == Flat(k.mAfter);
        })) << k.mWhat;
        EXPECT_TRUE(SlotsShow(k.mAfter)) << k.mWhat;
        // Every drop, including one that changes nothing, must leave the framework with no dragged
        // object, or the next case would start with a drag still open.
        EXPECT_EQ(mForm->GetDragAndDropFramework()->GetDraggable(), nullptr) << k.mWhat;
    }
    EXPECT_FALSE(Slot(5)->IsDraggable());
}

TEST_F(SourceSelectFormGuiTest, WhileASlotIsDraggedItsIconAndTheHoverColourTellWhatADropWouldDo)
{
    const QList<cChannel*> inputs = VisibleInputs();
    SetSources(0, {inputs[0]->GetKey(), inputs[1]->GetKey()});
    ASSERT_TRUE(SlotsShow({inputs[0]->GetKey(), inputs[1]->GetKey()}));
    // The button stays down from here to Release, so the icon and the overlays can be read in the
    // middle of the drag.
    PressAndMove(Slot(0), At(Slot(1)));
    ASSERT_NE(SlotImage(), nullptr);
    EXPECT_EQ(SlotImage()->GetIconName(), QStringLiteral("SWAP"));
    EXPECT_TRUE(Slot(1)->GetHoverOverlay()->isVisible());
    // The slot being dragged is not marked as a target, although it was the first one under the
    // pointer.
    EXPECT_FALSE(Slot(0)->GetHoverOverlay()->isVisible());
    QTest::mouseMove(Window(), Nowhere());
    Settle();
    EXPECT_EQ(SlotImage()->GetIconName(), QStringLiteral("DELETE_LIST"));
    EXPECT_FALSE(Slot(1)->GetHoverOverlay()->isVisible());
    QTest::mouseMove(Window(), At(Slot(0)));
    Settle();
    EXPECT_EQ(SlotImage()->GetIconName(), QString()) << "over its own slot";
    // Ends the drag over the slot it came from; both sources must keep their places, as the blank
    // icon promised.
    Release(At(Slot(0)));
    EXPECT_EQ(EngineSources(0), Flat({inputs[0]->GetKey(), inputs[1]->GetKey()}));
    // A strip the selector would refuse highlights nothing, even dragged by hand.
    SetOutput(0, Key(MONO_AUX_CHANNEL, 0));
    TapTab(QStringLiteral("MixTab"));
    cSourceSelectChannelStripDragSource* aux = nullptr;
    // There is no break, so the last mono aux of the page is kept; which one it is does not matter
    // to the checks.
    for (cChannelStripDragSource* const strip : mForm->GetMixPage(0)->GetStrips())
    {
        if (strip->GetKey().mChannelStripType == MONO_AUX_CHANNEL)
        {
            aux = qobject_cast<cSourceSelectChannelStripDragSource*>(strip);
        }
    }
    ASSERT_NE(aux, nullptr);
    ASSERT_TRUE(WaitUntil([&] { Settle(); return !aux->IsDraggable(); })) << "an aux output refuses auxes";
    // The receiver is called directly because a disabled strip starts no drag of its own. This
    // shows that the slot itself refuses the key at hover and at drop, and does not lean on the
    // strip being disabled.
    Slot(4)->HoverEnter(aux);
    EXPECT_FALSE(Slot(4)->GetHoverOverlay()->isVisible());
    Slot(4)->DropAction(aux);
    Settle();
    EXPECT_EQ(EngineSources(0), Flat({inputs[0]->GetKey(), inputs[1]->GetKey()}));
    // Input 5 is not among the sources and may be dropped, so the same slot that stayed dark for
    // the aux now lights up, in a half-transparent red.
    Slot(4)->HoverEnter(Strip(0, 5));
    EXPECT_TRUE(Slot(4)->GetHoverOverlay()->isVisible());
    EXPECT_EQ(Slot(4)->GetHoverOverlay()->GetColour(), QColor(255, 0, 0, 130));
    Slot(4)->HoverLeave();
    EXPECT_FALSE(Slot(4)->GetHoverOverlay()->isVisible());
}

TEST_F(SourceSelectFormGuiTest, ATouchDragOfAStripFillsASlot)
{
    cChannel* const input = VisibleInputs().value(4);
    QWidget* const strip = Strip(0, 4);
    const QPoint start = At(strip);
    const QPoint end = At(Slot(0));
    // Each touchEvent() makes a temporary sequence that sends its event when it is destroyed at
    // the end of the statement, so press, moves and release arrive one by one. The same point id,
    // 0, ties them into one finger's drag.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, start, Window());
    for (int step = 1; step <= 5; ++step)
    {
        // Moves in fifths of the way; the fifth step is the end point itself, so the finger is
        // over the slot before it lifts.
        QTest::touchEvent(Window(), WidgetTestTouchDevice()).move(0, start + (end - start) * step / 5, Window());
    }
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, end, Window());
    Settle();
    EXPECT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) {
        return IsSameStripKey(s.mSources[0], input->GetKey());
    }));
}

TEST_F(SourceSelectFormGuiTest, ATapOnASlotOpensTheNameAndLevelPopupThereAndATapOnAStripDoesNot)
{
    const QList<cChannel*> inputs = VisibleInputs();
    SetSources(0, {inputs[0]->GetKey(), inputs[1]->GetKey()});
    ASSERT_TRUE(SlotsShow({inputs[0]->GetKey(), inputs[1]->GetKey()}));
    cSourceSelectNameLevelPopup* const popup = mForm->GetNameLevelPopup();
    Tap(Strip(0, 7));
    EXPECT_FALSE(popup->isVisible());
    Tap(Slot(1));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->GetSource(), 1);
    // Sources count from 0 inside the pop-up, but the number shown counts from 1, so source 1
    // reads "2".
    EXPECT_EQ(popup->GetNumberText()->GetText(), QStringLiteral("2"));
    EXPECT_EQ(popup->GetPopupRect(), QRect(34, 37, 1093, 661));
    // "<<" on, ">>" off before an empty slot; the keyboard and level follow the slot.
    EXPECT_TRUE(popup->GetPreviousButton()->isEnabled());
    // The selector has two sources, so slot 2 is empty and there is nothing to step on to. After
    // stepping back to source 0, the two buttons change places.
    EXPECT_FALSE(popup->GetNextButton()->isEnabled());
    EXPECT_TRUE(popup->GetKeyboard()->isEnabled());
    popup->PrevSwitchPressed();
    EXPECT_EQ(popup->GetSource(), 0);
    EXPECT_FALSE(popup->GetPreviousButton()->isEnabled());
    EXPECT_TRUE(popup->GetNextButton()->isEnabled());
    // Jumps to an empty slot, which the step buttons would not reach. With no source there, the
    // keyboard and the level control must be off.
    popup->SetSourceToName(6);
    EXPECT_FALSE(popup->GetKeyboard()->isEnabled());
    EXPECT_FALSE(popup->GetOnLevel()->isEnabled());
    // isVisibleTo() asks about the widget's own state relative to the pop-up, so the check is
    // about which slot's widget the pop-up has chosen and not about what is on screen.
    EXPECT_TRUE(popup->GetSlotWidget(6)->isVisibleTo(popup));
    EXPECT_FALSE(popup->GetSlotWidget(0)->isVisibleTo(popup));
}

TEST_F(SourceSelectFormGuiTest, TheKeyboardNamesTheSourceInTheEngineAndRefusesLongOrBackslashedNames)
{
    const QList<cChannel*> inputs = VisibleInputs();
    SetSources(0, {inputs[0]->GetKey()});
    ASSERT_TRUE(SlotsShow({inputs[0]->GetKey()}));
    Tap(Slot(0));
    cSourceSelectNameLevelPopup* const popup = mForm->GetNameLevelPopup();
    ASSERT_TRUE(popup->isVisible());
    cKeyboardForm* const keyboard = popup->GetKeyboard();
    // Clears whatever name the source had, so the typed letters make up the whole text.
    keyboard->SetText(QString());
    Settle();
    for (QChar character : QStringLiteral("kick"))
    {
        ASSERT_TRUE(nKeyboardFormKeys::Type(keyboard, character)) << character.toLatin1();
    }
    EXPECT_EQ(nKeyboardFormKeys::ShownText(keyboard), QStringLiteral("kick"));
    ASSERT_TRUE(nKeyboardFormKeys::Click(keyboard, QStringLiteral("Apply")));
    ASSERT_TRUE(WaitForEngine(0, [](const sSourceSelectorControllerSettings& s) {
        return std::strcmp(s.mLabels[0].mName, "kick") == 0;
    }));
    EXPECT_TRUE(popup->isVisible()) << "the pop-up stays open on apply";
    // Typed keys stop at eight characters.
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_TRUE(nKeyboardFormKeys::Type(keyboard, QChar('a')));
    }
    EXPECT_EQ(nKeyboardFormKeys::ShownText(keyboard), QStringLiteral("kickaaaa"));
    struct sCase
    {
        QString mText;
        bool mSent;
    };
    // The order matters: the last case is unchanged only because the one before it has already
    // sent "Snare" to the engine.
    const sCase cases[] = {
        {QStringLiteral("NineChars"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("Snare"), true},
        {QStringLiteral("Snare"), false}, // unchanged: nothing is sent
    };
    for (const sCase& c : cases)
    {
        cErrorRecorder& errors = WidgetTestErrors();
        // Empties the recorder, so a refusal found below belongs to this case and not to an
        // earlier one.
        errors.Take();
        const QByteArray before(Engine(0).mLabels[0].mName);
        QSignalSpy sent(keyboard, &cKeyboardForm::ApplyButtonPressedSignal);
        // The text is set directly because typing stops at eight characters and could not produce
        // a nine-character name. Apply then has to refuse it by itself.
        keyboard->SetText(c.mText);
        Settle();
        ASSERT_TRUE(nKeyboardFormKeys::Click(keyboard, QStringLiteral("Apply")));
        Settle();
        if (c.mSent)
        {
            EXPECT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) {
                return QByteArray(s.mLabels[0].mName) == c.mText.toLatin1();
            })) << c.mText.toStdString();
        }
        else
        {
            Settle();
            EXPECT_EQ(QByteArray(Engine(0).mLabels[0].mName), before) << c.mText.toStdString();
        }
        // A refused text must not even raise the keyboard's apply signal. The unchanged name is
        // left out here: for it the test checks the engine's name and says nothing about the
        // signal.
        if (c.mText.size() > 8 || c.mText.contains('\\'))
        {
            EXPECT_EQ(sent.count(), 0);
            EXPECT_NE(errors.Take().find("Keyboard: refused"), std::string::npos) << c.mText.toStdString();
        }
    }
}

TEST_F(SourceSelectFormGuiTest, TheColourPickerSetsTheSourceColourInTheEngineOnlyForAFilledSlot)
{
    const QList<cChannel*> inputs = VisibleInputs();
    SetSources(0, {inputs[0]->GetKey()});
    ASSERT_TRUE(SlotsShow({inputs[0]->GetKey()}));
    Tap(Slot(0));
    cSourceSelectNameLevelPopup* const popup = mForm->GetNameLevelPopup();
    QTest::mouseClick(popup->GetColourSelect()->GetButton(3), Qt::LeftButton);
    // The button's index is the colour number itself: button 3 is expected as colour 3 in the
    // engine.
    ASSERT_TRUE(WaitForEngine(0, [](const sSourceSelectorControllerSettings& s) { return s.mLabels[0].mColour == 3; }));
    // The slot picture takes the colour from the manager's report.
    ASSERT_TRUE(WaitUntil([&] {
        Settle();
        return Slot(0)->GetPicture()->GetNameColour().isValid() &&
               Manager()->GetSourceChannelColour(0, 0) == eRGBLEDColours(3);
    }));
    // Slot 5 has no source. Its colour is noted first, so the check below does not depend on what
    // an empty label holds.
    const UBYTE emptyBefore = Engine(0).mLabels[5].mColour;
    popup->SetSourceToName(5);
    // Colour and name are applied through the pop-up's own methods, as the keyboard is off for an
    // empty slot. Both requests must stop before they reach the engine.
    popup->ColourSelectionChange(eRGBLEDColours(6));
    popup->ApplyName(QStringLiteral("Nobody"));
    Settle();
    EXPECT_EQ(Engine(0).mLabels[5].mColour, emptyBefore);
    EXPECT_STRNE(Engine(0).mLabels[5].mName, "Nobody");
}

TEST_F(SourceSelectFormGuiTest, TheOutputPopupOffersEachTypesChannelsMarksThoseInUseAndGuardsApplyAndCancel)
{
    cSourceSelectPopup* const popup = mForm->GetOutputPopup();
    Tap(mForm->GetOutputSwitch());
    ASSERT_TRUE(popup->IsDisplaying());
    EXPECT_TRUE(popup->isVisible());
    struct sCase
    {
        int mIndex;
        eChannelStripType mType;
        int mCount;
    };
    // The index is the row in the type list, where row 0 is "Unassigned"; the counts are those of
    // the test's configuration and have to follow it if it changes.
    const sCase lists[] = {{1, MONO_AUX_CHANNEL, 3}, {2, STEREO_AUX_CHANNEL, 2}, {3, MONO_MATRIX_CHANNEL, 2},
                           {4, STEREO_MATRIX_CHANNEL, 1}};
    for (const sCase& c : lists)
    {
        popup->GetTypeList()->SetCurrentIndex(c.mIndex);
        Settle();
        ASSERT_EQ(popup->GetItems().size(), c.mCount) << c.mIndex;
        for (cSourceOutputSelectListWidgetPainter* const item : popup->GetItems())
        {
            EXPECT_EQ(item->GetChannel()->GetChannelStripType(), c.mType);
            // While no selector outputs to a channel, its row shows the bare name, with no number
            // or suffix.
            EXPECT_EQ(item->GetDescription(), item->GetChannel()->GetName());
        }
        EXPECT_TRUE(popup->GetChannelList()->isVisibleTo(popup));
        EXPECT_FALSE(popup->GetNoChannelsText()->isVisibleTo(popup));
        // The first row is chosen: a free channel other than the (unassigned) output.
        EXPECT_TRUE(popup->GetApplyButton()->isEnabled());
        EXPECT_TRUE(popup->GetCancelButton()->isEnabled());
    }
    // Selector 2 already outputs to the second stereo aux: that row reads "In use" in yellow.
    popup->GetTypeList()->SetCurrentIndex(2);
    Settle();
    ASSERT_EQ(popup->GetItems().size(), 2);
    // The second row's channel becomes the output of selector index 1, while the pop-up is open
    // for selector index 0. The open list has to follow, and the rows are then asked for again
    // instead of keeping earlier pointers.
    SetOutput(1, popup->GetItems()[1]->GetChannel()->GetKey());
    Settle();
    QStringList rows;
    for (cSourceOutputSelectListWidgetPainter* const item : popup->GetItems())
    {
        rows << item->GetDescription() << QString::number(int(item->GetChannel()->GetChannelStripType()));
    }
    ASSERT_EQ(popup->GetItems().size(), 2) << rows.join(QStringLiteral(", ")).toStdString();
    cSourceOutputSelectListWidgetPainter* const used = popup->GetItems()[1];
    // The number in front names the selector that uses the channel, counted from 1, so selector
    // index 1 reads "2)".
    EXPECT_EQ(used->GetDescription(), QStringLiteral("2) %1 - In use").arg(used->GetChannel()->GetName()));
    EXPECT_EQ(used->GetFill(), QColor(200, 200, 0, 150));
    popup->GetChannelList()->SetSelectedIndex(1);
    Settle();
    EXPECT_FALSE(popup->GetApplyButton()->isEnabled()) << "another selector's output";
    popup->GetChannelList()->SetSelectedIndex(0);
    Settle();
    ASSERT_TRUE(popup->GetApplyButton()->isEnabled());
    // The key is copied out before the click, so the comparisons that follow do not need the row
    // to live on.
    const sChannelStripKey chosen = popup->GetItems()[0]->GetChannel()->GetKey();
    QTest::mouseClick(popup->GetApplyButton(), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) {
        return IsSameStripKey(s.mOutputChannel, chosen);
    }));
    EXPECT_FALSE(popup->IsDisplaying());
    // Reopened on its own output: that aux chosen in green, Apply and Cancel off.
    ASSERT_TRUE(WaitUntil([&] { Settle(); return IsSameStripKey(popup->GetTarget(), chosen); }));
    Tap(mForm->GetOutputSwitch());
    // Row 2 is the stereo aux type and the first channel in it is the one just applied. With the
    // choice equal to the current output there is nothing to apply or to cancel.
    EXPECT_EQ(popup->GetTypeList()->CurrentIndex(), 2);
    EXPECT_EQ(popup->GetChannelList()->GetSelectedIndex(), 0);
    EXPECT_EQ(popup->GetItems()[0]->GetFill(), QColor(0, 200, 0, 150));
    EXPECT_FALSE(popup->GetApplyButton()->isEnabled());
    EXPECT_FALSE(popup->GetCancelButton()->isEnabled());
    EXPECT_EQ(mForm->GetOutputSwitch()->GetLabelText(), Manager()->GetOutputDescription(0));
    // "Unassigned" can always be applied while an output is set; it sends the empty key.
    popup->GetTypeList()->SetCurrentIndex(0);
    Settle();
    EXPECT_FALSE(popup->GetChannelList()->isVisibleTo(popup));
    EXPECT_FALSE(popup->GetNoChannelsText()->isVisibleTo(popup));
    ASSERT_TRUE(popup->GetApplyButton()->isEnabled());
    EXPECT_TRUE(popup->GetCancelButton()->isEnabled());
    // Cancel must bring the type list back from "Unassigned" to the stereo auxes and send nothing.
    // The same choice is then made again, this time to be applied.
    popup->CancelPressed();
    EXPECT_EQ(popup->GetTypeList()->CurrentIndex(), 2) << "cancel goes back to the output";
    popup->GetTypeList()->SetCurrentIndex(0);
    Settle();
    popup->ApplyPressed();
    ASSERT_TRUE(WaitForEngine(0, [](const sSourceSelectorControllerSettings& s) {
        return s.mOutputChannel.mChannelStripType == NO_CHANNEL;
    }));
    // A tap inside the popup keeps it, one outside closes it.
    popup->Display();
    popup->ExternalCloseRequest(QPoint(400, 100));
    EXPECT_TRUE(popup->IsDisplaying());
    popup->ExternalCloseRequest(QPoint(10, 10));
    EXPECT_FALSE(popup->IsDisplaying());
}

// The output pop-up is made at the output switch's first press; until then the switch follows the
// current selector's output on its own, and the pop-up made then starts from that output.
TEST_F(SourceSelectFormGuiTest, TheOutputPopupIsMadeAtTheSwitchsFirstPressAndTheSwitchReadsTheOutputBefore)
{
    // Searched for with findChild because other tests call GetOutputPopup() before any press and
    // already get a pop-up from it; calling it here would spoil the check.
    EXPECT_EQ(mForm->findChild<cSourceSelectPopup*>(), nullptr);
    const QString before = mForm->GetOutputSwitch()->GetLabelText();
    EXPECT_EQ(before, Manager()->GetOutputDescription(0));
    const sChannelStripKey aux = Key(MONO_AUX_CHANNEL, 2);
    Manager()->SetOutputChannelStripKey(0, aux);
    ASSERT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) {
        return IsSameStripKey(s.mOutputChannel, aux);
    }));
    // Waits for the manager's report and for the switch's text together, since the engine can hold
    // the new output before either of them does.
    ASSERT_TRUE(WaitUntil([&] {
        Settle();
        return IsSameStripKey(Manager()->GetOutputChannelStripKey(0), aux) &&
               mForm->GetOutputSwitch()->GetLabelText() == Manager()->GetOutputDescription(0);
    }));
    EXPECT_NE(mForm->GetOutputSwitch()->GetLabelText(), before);
    EXPECT_EQ(mForm->findChild<cSourceSelectPopup*>(), nullptr);
    Tap(mForm->GetOutputSwitch());
    cSourceSelectPopup* const popup = mForm->GetOutputPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsDisplaying());
    // The pop-up did not exist when the output was set, so it must take the target at its making.
    // Row 1 of the type list is the mono auxes.
    EXPECT_TRUE(IsSameStripKey(popup->GetTarget(), aux));
    EXPECT_EQ(popup->GetTypeList()->CurrentIndex(), 1);
    popup->Close();
    Manager()->SetOutputChannelStripKey(0, kNone);
    ASSERT_TRUE(WaitForEngine(0, [](const sSourceSelectorControllerSettings& s) {
        return s.mOutputChannel.mChannelStripType == NO_CHANNEL;
    }));
    // With the output unassigned again, the switch must return to its first text, this time with a
    // pop-up in existence.
    ASSERT_TRUE(WaitUntil([&] {
        Settle();
        return mForm->GetOutputSwitch()->GetLabelText() == before;
    }));
}

TEST_F(SourceSelectFormGuiTest, OddOutputTargetsAreTracedOrShownUnassigned)
{
    cSourceSelectPopup* const popup = mForm->GetOutputPopup();
    struct sCase
    {
        sChannelStripKey mTarget;
        int mIndex;
        const char* mTrace;
    };
    // The configuration has three mono auxes, so number 2 exists and number 9 does not. A missing
    // channel falls back to row 0 without an expected trace, while a type that cannot be an output
    // also goes to row 0 and is traced with its type and number, as in "1, 3" for input 3.
    const sCase cases[] = {
        {Key(MONO_AUX_CHANNEL, 2), 1, nullptr},
        {Key(STEREO_MATRIX_CHANNEL, 0), 4, nullptr},
        {Key(MONO_AUX_CHANNEL, 9), 0, nullptr}, // gone from the configuration
        {Key(INPUT_CHANNEL, 3), 0, "Unhandled Channel Strip Type, 1, 3"},
        {Key(eChannelStripType(15), 1), 0, "Unhandled Channel Strip Type, 15, 1"},
    };
    for (const sCase& c : cases)
    {
        TakeErrors();
        popup->SetTargetChannelStripKey(c.mTarget);
        Settle();
        EXPECT_EQ(popup->GetTypeList()->CurrentIndex(), c.mIndex) << int(c.mTarget.mChannelStripType);
        // Kept in a variable because taking the errors empties the record; a second call for the
        // failure message would have nothing to show.
        const std::string errors = TakeErrors();
        if (c.mTrace != nullptr)
        {
            EXPECT_NE(errors.find(c.mTrace), std::string::npos) << errors;
        }
        // Picks out the one vanished target: mono aux 9 falls to row 0, while mono aux 2 is found
        // in row 1.
        if (c.mIndex == 0 && c.mTarget.mChannelStripType == MONO_AUX_CHANNEL)
        {
            EXPECT_FALSE(popup->GetCancelButton()->isEnabled()) << "a vanished target cannot be gone back to";
        }
    }
    popup->SetTargetChannelStripKey(kNone);
}

TEST_F(SourceSelectFormGuiTest, ChoosingASelectorMovesSlotsStripsPopupsAndFadesToIt)
{
    const QList<cChannel*> inputs = VisibleInputs();
    SetSources(1, {inputs[3]->GetKey()});
    mForm->GetSelectorList()->SetCurrentIndex(1);
    Settle();
    EXPECT_EQ(mForm->GetCurrentSelector(), 1);
    EXPECT_EQ(mForm->GetDropWidget()->GetSelector(), 1);
    // The form's selector, the slots and both pop-ups each hold a selector number of their own, so
    // each is checked; one left behind would send its changes to the wrong selector.
    EXPECT_EQ(mForm->GetOutputPopup()->GetSelector(), 1);
    EXPECT_EQ(mForm->GetNameLevelPopup()->GetSelector(), 1);
    ASSERT_TRUE(SlotsShow({inputs[3]->GetKey()}));
    EXPECT_EQ(Strip(0, 3)->GetSelector(), 1);
    // Input 3 is a source of this selector and so is disabled, while input 0 is free, although
    // both strips served selector index 0 a moment ago.
    EXPECT_FALSE(Strip(0, 3)->IsDraggable());
    EXPECT_TRUE(Strip(0, 0)->IsDraggable());
    // Slot 0 already holds input 3, so input 0 arrives as source 1.
    MouseDrag(Strip(0, 0), At(Slot(1)));
    EXPECT_TRUE(WaitForEngine(1, [&](const sSourceSelectorControllerSettings& s) {
        return IsSameStripKey(s.mSources[1], inputs[0]->GetKey());
    }));
    EXPECT_EQ(EngineSources(0), Flat({})) << "selector 1 untouched";
    // The list items read "n) output".
    EXPECT_EQ(mForm->GetSelectorList()->GetSelectedItemText(),
              QStringLiteral("2) %1").arg(Manager()->GetOutputDescription(1)));
    // Choosing the current selector again changes nothing.
    mForm->SourceSelectorChanged(1);
    EXPECT_EQ(mForm->GetCurrentSelector(), 1);
}

TEST_F(SourceSelectFormGuiTest, FadesAndOnLevelsReachTheEngineOfTheCurrentSelector)
{
    const QList<cChannel*> inputs = VisibleInputs();
    SetSources(0, {inputs[0]->GetKey()});
    SetSources(1, {inputs[1]->GetKey()});
    ASSERT_TRUE(SlotsShow({inputs[0]->GetKey()}));
    struct sCase
    {
        cUserControlDriverWrapper* mDriver;
        UWORD mValue;
        // A pointer to a member lets one loop check two different fields; s.*c.mField reads the
        // field that the case names.
        UWORD sSourceSelectorControllerSettings::*mField;
    };
    const sCase fades[] = {
        {mForm->GetFadeInDriver(), 0x0280, &sSourceSelectorControllerSettings::mFadeInTime},
        {mForm->GetFadeOutDriver(), 0x0A00, &sSourceSelectorControllerSettings::mFadeOutTime},
    };
    for (const sCase& c : fades)
    {
        // The fade times are expected in the engine exactly as they were posted.
        c.mDriver->PostContinuousControllerValue(c.mValue);
        EXPECT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) { return s.*c.mField == c.mValue; }))
            << c.mValue;
    }
    // The slot's bar and the pop-up's control both set slot 0's on level.
    const SWORD level0 = Engine(0).mSourceLevels[0];
    Slot(0)->GetPicture()->GetLevelDriver()->PostContinuousControllerValue(0x8500);
    ASSERT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) { return s.mSourceLevels[0] != level0; }));
    const SWORD raised = Engine(0).mSourceLevels[0];
    Tap(Slot(0));
    mForm->GetNameLevelPopup()->GetOnLevelDriver()->PostContinuousControllerValue(0x7000);
    ASSERT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) { return s.mSourceLevels[0] != raised; }));
    EXPECT_LT(Engine(0).mSourceLevels[0], raised);
    // Another selector: the fades and levels are linked to it, the first keeps its values.
    const sSourceSelectorControllerSettings first = Engine(0);
    const SWORD other = Engine(1).mSourceLevels[0];
    mForm->GetSelectorList()->SetCurrentIndex(1);
    Settle();
    ASSERT_TRUE(SlotsShow({inputs[1]->GetKey()}));
    mForm->GetFadeInDriver()->PostContinuousControllerValue(0x0100);
    Slot(0)->GetPicture()->GetLevelDriver()->PostContinuousControllerValue(0x8A00);
    EXPECT_TRUE(WaitForEngine(1, [&](const sSourceSelectorControllerSettings& s) {
        return s.mFadeInTime == 0x0100 && s.mSourceLevels[0] != other;
    }));
    // Settles once more before looking at selector index 0, so a change sent there by mistake has
    // time to show.
    Settle();
    EXPECT_EQ(Engine(0).mFadeInTime, first.mFadeInTime);
    EXPECT_EQ(Engine(0).mSourceLevels[0], first.mSourceLevels[0]);
}

TEST_F(SourceSelectFormGuiTest, SlotsShowTheLeftLegOfAStereoInputAndInvalidKeys)
{
    cChannel* right = nullptr;
    // Goes through all input channels, since the strips offer only left legs. Without a break the
    // last right leg found is used, and any would do.
    for (cChannel* const channel : Channels()->GetAllInputChannels())
    {
        if (channel->IsStereo() && !channel->LeftHandSide())
        {
            right = channel;
        }
    }
    ASSERT_NE(right, nullptr);
    cChannel* const left = right->GetPairedChannel();
    ASSERT_NE(left, nullptr);
    SetSources(0, {right->GetKey()});
    // The slot keeps the right leg's key as it was given; only its picture changes over to the
    // left leg. Code that reads the slot's key must not expect the left one.
    ASSERT_TRUE(SlotsShow({right->GetKey()}));
    cSourceChannelWidget* const picture = Slot(0)->GetPicture();
    EXPECT_TRUE(IsSameStripKey(picture->GetDisplayedKey(), left->GetKey()));
    EXPECT_TRUE(picture->GetTypeText().endsWith(left->GetChannelNumberString())) << picture->GetTypeText().toStdString();
    EXPECT_TRUE(picture->GetTypeText().startsWith(cProjectUIUtility::GetChannelTypeShortStereoPrefix()));
    // A key whose channel is missing stays, with no number and the name "Invalid".
    picture->ResetSourceChannel(0, Key(MONO_MATRIX_CHANNEL, 40), false);
    EXPECT_FALSE(picture->IsValidKey());
    EXPECT_EQ(picture->GetNameText(), QStringLiteral("Invalid"));
    // The type text is compared trimmed because, with no number to follow, it may have blanks
    // around the short type name.
    EXPECT_TRUE(picture->GetTypeText().trimmed() == cProjectUIUtility::GetChannelTypeShortName(MONO_MATRIX_CHANNEL, true));
    picture->ResetSourceChannel(0, kNone, false);
    EXPECT_EQ(picture->GetNameText(), QString());
    EXPECT_EQ(picture->GetTypeText(), QString());
    EXPECT_FALSE(picture->GetLevelBar()->isVisibleTo(picture));
}

TEST_F(SourceSelectFormGuiTest, WithoutThePermissionOnlyTheSelectorListStaysUsable)
{
    ASSERT_EQ(mForm->GetPermissionBlockers().size(), 5);
    for (cPermissionBlockingWidget* const blocker : mForm->GetPermissionBlockers())
    {
        EXPECT_EQ(blocker->GetPermission(), nPermissions::SOURCE_SELECTOR);
        // Each blocker is told directly that the permission is gone, so the test does not have to
        // change the user's real permissions.
        blocker->PermissionChanged(false, nPermissions::SOURCE_SELECTOR);
    }
    Settle();
    for (cPermissionBlockingWidget* const blocker : mForm->GetPermissionBlockers())
    {
        EXPECT_TRUE(blocker->IsBlocking());
    }
    // Two ways in are tried while blocked: a tap on the output switch and a strip dragged to a
    // slot. Neither may have an effect, yet the selector must still change afterwards.
    Tap(mForm->GetOutputSwitch());
    EXPECT_FALSE(mForm->GetOutputPopup()->IsDisplaying());
    MouseDrag(Strip(0, 1), At(Slot(0)));
    Settle();
    EXPECT_EQ(EngineSources(0), Flat({}));
    mForm->GetSelectorList()->SetCurrentIndex(2);
    Settle();
    EXPECT_EQ(mForm->GetCurrentSelector(), 2);
    for (cPermissionBlockingWidget* const blocker : mForm->GetPermissionBlockers())
    {
        blocker->PermissionChanged(true, nPermissions::SOURCE_SELECTOR);
        // The refusal's message goes with the user's acknowledgement.
        blocker->DestroyPopup();
        EXPECT_FALSE(blocker->IsBlocking());
    }
    Settle();
    Tap(mForm->GetOutputSwitch());
    EXPECT_TRUE(mForm->GetOutputPopup()->IsDisplaying());
}

TEST_F(SourceSelectFormGuiTest, ADragAfterAPageRebuildIsSafeAndUsesTheNewStrips)
{
    cChannel* const input = VisibleInputs().value(6);
    // A QPointer turns null when its object is deleted, which lets the test tell a strip that
    // waits for deletion from one that is gone.
    QPointer<cSourceSelectChannelStripDragSource> old = Strip(0, 6);
    // Both the old strip's position and its pointer are taken before the rebuild; after it,
    // Strip(0, 6) would give the new strip instead.
    const QPoint at = At(old);
    mForm->InputConfigurationChanged();
    // The old strip waits for its deletion: it must start nothing.
    ASSERT_FALSE(old.isNull());
    const QPoint slot = At(Slot(0));
    // The mouse events are sent without a Settle in between, so the press meets the form while the
    // old strip still exists.
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(Window(), at + QPoint(12, 0));
    QTest::mouseMove(Window(), slot);
    EXPECT_EQ(mForm->GetDragAndDropFramework()->GetDraggable(), nullptr);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, slot);
    Settle();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(EngineSources(0), Flat({}));
    ASSERT_NE(Strip(0, 6), nullptr);
    // The same gesture on the rebuilt page must work, which shows that the ignored drag left
    // nothing behind in the framework.
    MouseDrag(Strip(0, 6), At(Slot(0)));
    EXPECT_TRUE(WaitForEngine(0, [&](const sSourceSelectorControllerSettings& s) {
        return IsSameStripKey(s.mSources[0], input->GetKey());
    }));
}

TEST_F(SourceSelectFormGuiTest, AStripDeletedDuringItsDragCancelsTheDrag)
{
    QPointer<cSourceSelectChannelStripDragSource> strip = Strip(0, 8);
    PressAndMove(strip, At(Slot(0)));
    ASSERT_NE(mForm->GetDragAndDropFramework()->GetDraggable(), nullptr);
    QPointer<QWidget> image = mForm->GetDragAndDropFramework()->GetDraggable();
    // Deleted at once and not through deleteLater, with the button still down. The framework must
    // drop its pointer during the deletion itself, which is why the checks below come before any
    // Settle.
    delete strip.data();
    EXPECT_EQ(mForm->GetDragAndDropFramework()->GetDraggable(), nullptr);
    EXPECT_FALSE(Slot(0)->GetHoverOverlay()->isVisible());
    // The button is still to be released over a slot that was a valid target a moment ago; with
    // the drag cancelled, this must place nothing. By then the drag image must be deleted as well.
    Release(At(Slot(0)));
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(EngineSources(0), Flat({}));
}

TEST_F(SourceSelectFormGuiTest, TheNamePopupClosesOnlyOutsideItsRectangleAndNotBeforeItHasAForm)
{
    // Has no form, and its widgets are not made yet. Close() must cope with that and must not
    // create them, so the keyboard stays null.
    cSourceSelectNameLevelPopup unowned(Manager(), 0, cControlData(&mRecord), nullptr);
    unowned.Close();
    EXPECT_FALSE(unowned.IsUICreated());
    EXPECT_EQ(unowned.GetKeyboard(), nullptr);

    cSourceSelectNameLevelPopup* const popup = mForm->GetNameLevelPopup();
    popup->Display();
    Settle();
    ASSERT_TRUE(popup->isVisible());
    const QRect rect = popup->GetPopupRect();
    struct sCase
    {
        QPoint mAt;
        bool mStays;
    };
    // The edge belongs to the pop-up. QRect's bottomRight() is the last pixel inside, so (1126,
    // 697) for the rectangle 34, 37, 1093 by 661 keeps it open, while (33, 37), one pixel left of
    // the corner, closes it.
    const sCase cases[] = {
        {rect.center(), true},      {rect.topLeft(), true},
        {rect.bottomRight(), true}, {rect.topLeft() - QPoint(1, 0), false},
    };
    for (const sCase& c : cases)
    {
        // Opened again for each case, so every request meets a visible pop-up whatever the case
        // before did.
        popup->Display();
        Settle();
        popup->ExternalCloseRequest(c.mAt);
        Settle();
        EXPECT_EQ(popup->isVisible(), c.mStays) << c.mAt.x() << "," << c.mAt.y();
    }
    // Its keyboard stays open on apply.
    EXPECT_FALSE(popup->GetKeyboard()->GetCloseOnApply());
}

TEST_F(SourceSelectFormGuiTest, TheFormIsDrawnGreyWithItsPanels)
{
    const QImage image = mHolder->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // At least a quarter of the picture must be drawn, a loose bound that fails for a blank form
    // but does not depend on fonts or single pixels.
    EXPECT_GT(DrawnPixels(image), image.width() * image.height() / 4);
    // The point lies outside the panels, which begin 12 pixels in, so it shows the form's own
    // background.
    EXPECT_EQ(image.pixelColor(3, 3), QColor(127, 127, 127));
}
} // namespace
