// The list selection widget on a form stand-in that puts its pop-up on a real layered layout:
// the pop-up's size, centring and layer, the three ways of closing it, a hidden form closing
// every registered pop-up, and a widget destroyed before its form.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionPopup.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidgetParent.h"

#include <QSignalSpy>

namespace
{
// What a form does for its list selection widgets, over the form holder's layered layout.
class cFormStandIn : public QWidget, public cTrelonListSelectionWidgetParent
{
public:
    // Puts the form itself on the base layer over the whole area, so that the pop-ups on a higher
    // layer cover it and share its coordinates.
    explicit cFormStandIn(QWidget* area) : QWidget(area), mLayout(new cLayeredWidgetLayout(area->rect(), area))
    {
        mLayout->AddToLayer({this, area->rect(), UI_LAYER_BASE, false});
    }
    void AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking) override
    {
        mLayout->AddToLayer({widget, rect, layer, blocking});
    }
    void RemoveFromLocalLayer(QWidget* widget) override { mLayout->RemoveFromLayer(widget); }
    // Width and height are read from the parent at each call, so the pop-up is centred in the size
    // the window has when it opens, not in the one it had when the form was built.
    int ListSelectionWidgetParentWidth() const override { return parentWidget()->width(); }
    int ListSelectionWidgetParentHeight() const override { return parentWidget()->height(); }
    // Reaches the widgets through the parent class's list, so it closes those that are registered
    // there.
    void AboutToHideForm() { CloseAllListSelectionWidgets(); }

    cLayeredWidgetLayout* mLayout;
};

// Fixture with a form in the window and one selector on it; a test that needs a second one calls
// Selector again. Form and selectors belong to the Qt parent chain below mWindow, so the tests
// don't delete them, except where deletion is the subject.
class ListSelectionTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mForm = new cFormStandIn(mWindow);
        mSelector = Selector(QRect(20, 20, 160, 30));
        // The numbers in the tests below rest on this size of 400 x 300.
        ShowWindow(QSize(400, 300));
    }
    // Init also registers the widget with the form, which is what lets the form close its pop-up
    // later.
    cTrelonListSelectionWidget* Selector(QRect geometry)
    {
        auto* const selector = new cTrelonListSelectionWidget(cControlData(&mRecord), mForm);
        const cFontManager* const fonts = cFontManager::Instance();
        selector->Init(mForm, mForm, fonts->mStyle12White, fonts->mListboxSelectedStyle, fonts->mListboxNormalStyle,
                       fonts->mListboxTouchedStyle, fonts->mStyle12Grey);
        selector->setGeometry(geometry);
        // Needed for selectors made after the window is up, as Qt doesn't show a new child of a
        // visible parent by itself.
        selector->show();
        return selector;
    }
    void Fill(cTrelonListSelectionWidget* selector, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The false refuses a text that is already there. The number makes the texts differ,
            // so "Choice i" is at index i.
            selector->AddItem(QStringLiteral("Choice %1").arg(i), false);
        }
    }
    void Open(cTrelonListSelectionWidget* selector)
    {
        MouseClick(selector, QPoint(10, 10));
        RunEvents();
    }
    // Asks the layout itself, so a pop-up that calls itself closed but was left on its layer is
    // noticed.
    bool OnPopupLayer(QWidget* popup) const { return mForm->mLayout->GetLayerWidgets(UI_LAYER_POPUP_LIST).contains(popup); }

    // The left screen's record, without managers; it outlives the widgets that hold copies.
    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cFormStandIn* mForm = nullptr;
    cTrelonListSelectionWidget* mSelector = nullptr;
};

// The pop-up is 260 wide, and its height is 10 plus the list's margin plus its rows, raised to an
// even number. An even height makes the centring exact: 127 becomes 128, and (300 - 128) / 2 = 86.
TEST_F(ListSelectionTest, ThePopupIsSizedByItsRowsAndCentredOnLayer13)
{
    Fill(mSelector, 3);
    cTrelonListSelectionPopup* const popup = mSelector->GetPopup();
    QSignalSpy state(mSelector, &cTrelonListSelectionWidget::DisplayStateChangedSignal);
    Open(mSelector);
    ASSERT_TRUE(popup->IsDisplayed());
    ASSERT_TRUE(OnPopupLayer(popup));
    EXPECT_EQ(state.count(), 1);
    const int rowHeight = mSelector->GetUserControl()->GetItemHeight();
    int height = 10 + cListboxWidget::GetListItemMargin() + 3 * rowHeight;
    height += height % 2;
    EXPECT_EQ(popup->GetDisplayRect(), QRect((400 - 260) / 2, (300 - height) / 2, 260, height));
    EXPECT_EQ(popup->geometry().size(), QSize(260, height));
    EXPECT_TRUE(mSelector->GetUserControl()->isVisible());
    // The list inside is 10 smaller than the pop-up both ways, the same 10 that was added to the
    // height.
    EXPECT_EQ(mSelector->GetUserControl()->size(), QSize(250, height - 10));
}

// The height is held between two limits. Forty rows would exceed the window and are cut to 250,
// while a list without items gets the height of a single row.
TEST_F(ListSelectionTest, TallListsAreCutToFiveSixthsAndEmptyOnesKeepOneRow)
{
    Fill(mSelector, 40);
    Open(mSelector);
    // 300 x 5 / 6 = 250, even already.
    EXPECT_EQ(mSelector->GetPopup()->GetDisplayRect(), QRect(70, 25, 260, 250));
    // Closes the first pop-up by a click outside its area, x 70 to 329 and y 25 to 274. It has to
    // be gone before the second selector is clicked, since its blocking layer would take that
    // click.
    MouseClick(mWindow, QPoint(5, 5));
    RunEvents();
    ASSERT_FALSE(mSelector->GetPopup()->IsDisplayed());

    cTrelonListSelectionWidget* const empty = Selector(QRect(20, 60, 160, 30));
    Open(empty);
    int height = 10 + cListboxWidget::GetListItemMargin() + empty->GetUserControl()->GetItemHeight();
    height += height % 2;
    EXPECT_EQ(empty->GetPopup()->GetDisplayRect().height(), height);
}

TEST_F(ListSelectionTest, AClickedItemIsChosenAndClosesThePopup)
{
    Fill(mSelector, 4);
    QSignalSpy index(mSelector, &cTrelonListSelectionWidget::CurrentIndexChanged);
    QSignalSpy state(mSelector, &cTrelonListSelectionWidget::DisplayStateChangedSignal);
    Open(mSelector);
    cListboxWidget* const list = mSelector->GetUserControl();
    const int rowHeight = list->GetItemHeight();
    // The rows start 4 pixels down, so this is the middle of the third row, index 2.
    MouseClick(list, QPoint(60, 4 + 2 * rowHeight + rowHeight / 2));
    RunEvents();
    ASSERT_EQ(index.count(), 1);
    EXPECT_EQ(index.first().first().toInt(), 2);
    EXPECT_EQ(mSelector->GetSelectedItemText(), QStringLiteral("Choice 2"));
    EXPECT_EQ(mSelector->GetTextDisplay()->GetText(), QStringLiteral("Choice 2"));
    EXPECT_FALSE(mSelector->GetPopup()->IsDisplayed());
    EXPECT_FALSE(OnPopupLayer(mSelector->GetPopup()));
    EXPECT_FALSE(list->isVisible());
    // Two signals, one for opening and one for closing; the last carries false.
    ASSERT_EQ(state.count(), 2);
    EXPECT_FALSE(state.last().first().toBool());
    // The same index again is still reported.
    mSelector->SetCurrentIndex(2);
    // Listeners therefore can't take the signal as proof that the index changed.
    EXPECT_EQ(index.count(), 2);
}

TEST_F(ListSelectionTest, APressOutsideClosesAndOneInsideKeepsItOpen)
{
    Fill(mSelector, 3);
    QSignalSpy state(mSelector, &cTrelonListSelectionWidget::DisplayStateChangedSignal);
    Open(mSelector);
    cTrelonListSelectionPopup* const popup = mSelector->GetPopup();
    // The request carries the place of the press. A point within the display rectangle is ignored
    // and sends no state signal, which the count of 2 at the end confirms.
    popup->ExternalCloseRequest(popup->GetDisplayRect().center());
    EXPECT_TRUE(popup->IsDisplayed());
    // A press on the blocking layer outside, by touch.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, QPoint(10, 290), Window());
    // At x 10 the touch is left of the pop-up whatever its height, because the pop-up starts at x
    // 70.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, QPoint(10, 290), Window());
    RunEvents();
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_FALSE(OnPopupLayer(popup));
    ASSERT_EQ(state.count(), 2);
    EXPECT_FALSE(state.last().first().toBool());
    EXPECT_FALSE(mSelector->GetDisplayState());
}

// The press alone turns the display state on, and the pop-up follows when the finger lifts.
// Lifting far from the widget must not cancel the opening.
TEST_F(ListSelectionTest, ATouchOpensWhenItEndsWhereverTheFingerLifts)
{
    Fill(mSelector, 3);
    QSignalSpy state(mSelector, &cTrelonListSelectionWidget::DisplayStateChangedSignal);
    // The sequence object sends its event when it is destroyed at the end of the statement, so
    // press, move and release arrive as separate events.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(mSelector, QPoint(10, 10)), Window());
    RunEvents();
    EXPECT_TRUE(mSelector->GetDisplayState());
    EXPECT_FALSE(mSelector->GetPopup()->IsDisplayed());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).move(0, QPoint(350, 250), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, QPoint(350, 250), Window());
    RunEvents();
    EXPECT_TRUE(mSelector->GetPopup()->IsDisplayed());
    // One signal for the whole gesture, although state and pop-up change at different moments.
    EXPECT_EQ(state.count(), 1);
}

// Two levels of hiding: a hidden selector closes its own pop-up, a hidden form closes those of all
// its registered selectors.
TEST_F(ListSelectionTest, HidingTheWidgetOrTheFormClosesThePopups)
{
    cTrelonListSelectionWidget* const second = Selector(QRect(20, 60, 160, 30));
    Fill(mSelector, 2);
    Fill(second, 2);
    Open(mSelector);
    mSelector->hide();
    EXPECT_FALSE(mSelector->GetPopup()->IsDisplayed());

    mSelector->show();
    // Opened by call rather than by click, because the first pop-up's blocking layer would catch a
    // click meant for the second selector.
    mSelector->OpenListBox();
    second->OpenListBox();
    ASSERT_TRUE(second->GetPopup()->IsDisplayed());
    mForm->AboutToHideForm();
    EXPECT_FALSE(mSelector->GetPopup()->IsDisplayed());
    EXPECT_FALSE(second->GetPopup()->IsDisplayed());
    EXPECT_TRUE(mForm->mLayout->GetLayerWidgets(UI_LAYER_POPUP_LIST).isEmpty());
}

TEST_F(ListSelectionTest, ADestroyedWidgetLeavesItsFormsList)
{
    cTrelonListSelectionWidget* const second = Selector(QRect(20, 60, 160, 30));
    // The selector is already registered, so adding it again must change nothing: the count stays
    // at 2, mSelector and this one. A second entry would outlive the deletion as a dangling
    // pointer.
    mForm->AddListSelectionWidget(second);
    EXPECT_EQ(mForm->ListSelectionWidgetCount(), 2);
    delete second;
    EXPECT_EQ(mForm->ListSelectionWidgetCount(), 1);
    // The pointer is compared and not followed, so it can still be asked about after the deletion.
    EXPECT_FALSE(mForm->HasListSelectionWidget(second));
    // The sanitizer would see a call to the destroyed widget here.
    mForm->AboutToHideForm();
}

TEST_F(ListSelectionTest, DuplicatesRedirectsNamesAndTheDisabledLook)
{
    mSelector->AddItem(QStringLiteral("Same"), false);
    mSelector->AddItem(QStringLiteral("Same"), false);
    EXPECT_EQ(mSelector->Count(), 1);
    // With true the same text is taken again, so the count rises from 1 to 2.
    mSelector->AddItem(QStringLiteral("Same"), true);
    EXPECT_EQ(mSelector->Count(), 2);
    // Adding items selects none of them, and no selection gives a null string, not merely an empty
    // one.
    EXPECT_TRUE(mSelector->GetSelectedItemText().isNull());

    mSelector->SetMousePressRedirect(true);
    EXPECT_FALSE(mSelector->property("MousePressRedirect").toBool());
    mSelector->setObjectName(QStringLiteral("Routing"));
    // Renaming the selector renames its list box too, with a suffix, so the two can still be told
    // apart by name.
    EXPECT_EQ(mSelector->GetUserControl()->objectName(), QStringLiteral("RoutingListBox"));
    EXPECT_TRUE(mSelector->GetPopup()->objectName().startsWith(QStringLiteral("cListSelectionPopup - ")));

    QSignalSpy squished(mSelector, &cTrelonListSelectionWidget::SetCurrentIndexBySquishSignal);
    // This call sends its signal at once but leaves the index alone until events run, hence -1
    // before RunEvents and 1 after it.
    mSelector->SetCurrentIndexSquish(1);
    EXPECT_EQ(squished.count(), 1);
    EXPECT_EQ(mSelector->CurrentIndex(), -1);
    RunEvents();
    EXPECT_EQ(mSelector->CurrentIndex(), 1);

    const double enabled = MeanBrightness(mSelector->grab().toImage());
    mSelector->setEnabled(false);
    const double disabled = MeanBrightness(mSelector->grab().toImage());
    // The margin of 10 asks for a clearly darker look, beyond small differences in drawing.
    EXPECT_LT(disabled, enabled - 10);
}
// At 160 x 30 the body's framed field runs to x 130 with its ring from 3 to 5, and the handle is the
// 30 x 30 square at its right end: rim from 3 to 5, glossed upper face, the triangle in the middle.
TEST_F(ListSelectionTest, BodyAndHandleAtTheWidgetsGeometry)
{
    struct sLook
    {
        bool mEnabled;
        QColor mBody;
        QColor mRing;
        QColor mGloss;
    };
    // When disabled the rings and the triangle turn black, and the gloss has the body's colour, so
    // the handle becomes flat.
    for (const sLook& look : {sLook{true, QColor(60, 60, 60), QColor(255, 255, 255), QColor(90, 90, 90)},
                              sLook{false, QColor(50, 50, 50), QColor(0, 0, 0), QColor(50, 50, 50)}})
    {
        mSelector->setEnabled(look.mEnabled);
        const QImage grab = mSelector->grab().toImage();
        // The probes are image pixels, so the picture must have exactly the widget's size; a
        // screen with scaled pixels would shift them all.
        ASSERT_EQ(grab.size(), QSize(160, 30));
        // Left part first, then the handle from x 130, whose ring is met at 130 + 4. The last two
        // probes hit the plain lower face and, higher up, the triangle, which has the ring's
        // colour.
        const std::pair<QPoint, QColor> probes[] = {
            {{1, 15}, look.mBody},      {{4, 15}, look.mRing},       {{6, 15}, look.mBody},
            {{131, 15}, look.mBody},    {{134, 15}, look.mRing},     {{138, 9}, look.mGloss},
            {{145, 21}, look.mBody},    {{145, 13}, look.mRing}};
        for (const auto& probe : probes)
        {
            EXPECT_EQ(grab.pixelColor(probe.first), probe.second)
                << look.mEnabled << " at " << probe.first.x() << "," << probe.first.y();
        }
    }
}
} // namespace
