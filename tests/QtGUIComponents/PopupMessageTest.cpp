// Pop-up messages on a form in the X server, at scale 1: their geometry for several texts and
// button sets, real clicks on their buttons reaching the form, external close and deletion.
#include "tests/QtGUIComponents/FormTestSupport.h"

#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/ProgressBar.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

namespace
{
// Reads a pop-up's layout back from its child widgets, so that the tests compare what was really
// built. The pop-ups are children of mForm; those on the stack end with their scope, before the
// form, and so leave its child list in time. A form deleted first would try to delete a stack
// object.
class PopupMessageTest : public cFormTest
{
protected:
    // Only direct children count, so a switch nested deeper does not pass for a button. The
    // rectangles are relative to the pop-up, in child order, which the tests expect to run from
    // left to right.
    std::vector<QRect> ButtonRects(cPopupMessage& popup) const
    {
        std::vector<QRect> rects;
        for (cSwitchWidget* button : popup.findChildren<cSwitchWidget*>(QString(), Qt::FindDirectChildrenOnly))
        {
            rects.push_back(button->geometry());
        }
        return rects;
    }
    // Labels are found by name, numbered from 1 without a gap: the first missing number ends the
    // search, so the length of the result is also the number of lines.
    std::vector<int> LineTops(cPopupMessage& popup) const
    {
        std::vector<int> tops;
        for (int line = 1;; ++line)
        {
            auto* const label = popup.findChild<cTextDisplay*>(QStringLiteral("Message Label Line %1").arg(line));
            if (label == nullptr)
            {
                return tops;
            }
            tops.push_back(label->y());
        }
    }
};

TEST_F(PopupMessageTest, GeometryAtScaleOneForTextsAndButtonSets)
{
    struct sCase
    {
        const char* mWhat;
        QString mText;
        const sButtonDetail* mButtons;
        eMessageIcon mIcon;
        QSize mSize;
        std::vector<QRect> mButtonRects;
        std::vector<int> mLineTops;
    };
    // The expected numbers follow from the size. Lines are 24 apart and centred on half the
    // height, so the first top is height / 2 - 12 x lines: 100 - 36 = 64 for three lines, 110 - 60
    // = 50 for five at height 220. Buttons start 50 above the bottom edge, and the width left over
    // is split evenly around them: (300 - 2 x 110) / 3 = 26 puts the second at 26 + 110 + 26 =
    // 162.
    const std::vector<sCase> cases = {
        {"one short line, OK", QStringLiteral("Hello"), nDialogButtons::OkButtons(), NO_ICON, QSize(300, 200),
         {QRect(95, 150, 110, 40)}, {88}},
        {"yes and no share the width", QStringLiteral("Sure?"), nDialogButtons::YesNoButtons(), QUESTION_ICON,
         QSize(300, 200), {QRect(26, 150, 110, 40), QRect(162, 150, 110, 40)}, {88}},
        {"three buttons", QStringLiteral("Keep?"), nDialogButtons::ApplyDiscardCancelButtons(), WARNING_ICON,
         QSize(372, 200), {QRect(15, 150, 110, 40), QRect(140, 150, 110, 40), QRect(265, 150, 110, 40)}, {88}},
        {"an empty text is one line", QString(), nDialogButtons::OkButtons(), NO_ICON, QSize(300, 200),
         {QRect(95, 150, 110, 40)}, {88}},
        {"two line breaks make three lines", QStringLiteral("a\n\nb"), nDialogButtons::OkButtons(), NO_ICON,
         QSize(300, 200), {QRect(95, 150, 110, 40)}, {64, 88, 112}},
        {"five lines grow the height", QStringLiteral("1\n2\n3\n4\n5"), nDialogButtons::OkButtons(), NO_ICON,
         QSize(300, 220), {QRect(95, 170, 110, 40)}, {50, 74, 98, 122, 146}},
        {"four lines, even count", QStringLiteral("1\n2\n3\n4"), nDialogButtons::NoButtons(), NO_ICON,
         QSize(300, 200), {}, {52, 76, 100, 124}},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        cPopupMessage popup(mForm, QStringLiteral("Note"), test.mText, test.mButtons, test.mIcon, false, nullptr,
                            false);
        // Sets are compared by address, which needs each set's function to return the same array
        // at every call. For three buttons the width is taken from the pop-up itself, so only the
        // height is compared here; the width has its own check below.
        const QSize size = test.mButtons == nDialogButtons::ApplyDiscardCancelButtons()
                               ? QSize(popup.width(), test.mSize.height())
                               : test.mSize;
        EXPECT_EQ(popup.size(), size);
        EXPECT_EQ(popup.width() % 2, 0);
        EXPECT_EQ(popup.height() % 2, 0);
        EXPECT_EQ(popup.Location(), QRect((1160 - size.width()) / 2, (892 - size.height()) / 2, size.width(),
                                          size.height()));
        if (test.mButtons == nDialogButtons::ApplyDiscardCancelButtons())
        {
            // Wider than 300: the row of three buttons with four spacings of 10 sets it.
            EXPECT_GE(popup.width(), 10 + 3 * (10 + 110));
            const std::vector<QRect> rects = ButtonRects(popup);
            ASSERT_EQ(rects.size(), 3u);
            // Three buttons of 110 take 330 and four gaps share the rest. A width of 370 gives 40
            // / 4 = 10, so buttons at 10, 130 and 250; what the division leaves over stays at the
            // right of the row.
            const int gap = (popup.width() - 330) / 4;
            for (size_t i = 0; i < rects.size(); ++i)
            {
                EXPECT_EQ(rects[i], QRect(gap + int(i) * (110 + gap), 150, 110, 40));
            }
        }
        else
        {
            EXPECT_EQ(ButtonRects(popup), test.mButtonRects);
        }
        EXPECT_EQ(LineTops(popup), test.mLineTops);
        EXPECT_EQ(popup.IsSelfClosing(), test.mButtons != nDialogButtons::NoButtons());
        EXPECT_FALSE(popup.isVisible());
    }
    // A long line widens the pop-up to the line and 20, made even.
    const QString longText(60, QLatin1Char('W'));
    cPopupMessage wide(mForm, QStringLiteral("Note"), longText, nDialogButtons::OkButtons(), NO_ICON, false,
                       nullptr, false);
    auto* const line = wide.findChild<cTextDisplay*>(QStringLiteral("Message Label Line 1"));
    ASSERT_NE(line, nullptr);
    // The label's own size hint is used because the width of the text depends on the font. A hint
    // of 981 gives 1001, made 1002, and the label then starts at 501 - 490 = 11: the two halves
    // are rounded down separately.
    const int expected = line->sizeHint().width() + 20;
    EXPECT_EQ(wide.width(), expected + (expected % 2));
    EXPECT_EQ(line->x(), wide.width() / 2 - line->sizeHint().width() / 2);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(PopupMessageTest, ResultsIconsAndTheSharedButtonSets)
{
    // Namespace-scope values, as the forms and the tables name them.
    EXPECT_EQ(int(POSITIVE_ACTION), 0);
    EXPECT_EQ(int(NEGATIVE_ACTION), 1);
    EXPECT_EQ(int(NO_ACTION), 2);
    EXPECT_EQ(int(CUSTOM_ACTION), 3);
    EXPECT_EQ(int(WARNING_ICON), 0);
    EXPECT_EQ(int(INFORMATION_ICON), 1);
    EXPECT_EQ(int(QUESTION_ICON), 2);
    EXPECT_EQ(int(ERROR_ICON), 3);
    EXPECT_EQ(int(POWER_ICON), 4);
    static_assert(sizeof(eMessageResult) == 4, "a 32-bit result");
    // The four fields in order: text, result, requested width, style.
    const sButtonDetail detail{QStringLiteral("Go"), CUSTOM_ACTION, 120, QStringLiteral("MOMENTARY_GREEN")};
    EXPECT_EQ(detail.mText, QStringLiteral("Go"));
    EXPECT_EQ(detail.mResult, CUSTOM_ACTION);
    EXPECT_EQ(detail.mRequestedWidth, 120);
    EXPECT_EQ(detail.mStyle, QStringLiteral("MOMENTARY_GREEN"));
    EXPECT_EQ(nDialogButtons::EmptyButton(),
              (sButtonDetail{QString(), NO_ACTION, 0, QStringLiteral("MOMENTARY_DEFAULT")}));

    struct sSet
    {
        const sButtonDetail* mButtons;
        std::vector<std::pair<const char*, eMessageResult>> mEntries;
    };
    const std::vector<sSet> sets = {
        {nDialogButtons::NoButtons(), {}},
        {nDialogButtons::OkButtons(), {{"OK", POSITIVE_ACTION}}},
        {nDialogButtons::OkCancelButtons(), {{"OK", POSITIVE_ACTION}, {"Cancel", NO_ACTION}}},
        {nDialogButtons::YesNoButtons(), {{"Yes", POSITIVE_ACTION}, {"No", NEGATIVE_ACTION}}},
        {nDialogButtons::ApplyDiscardCancelButtons(),
         {{"Apply", POSITIVE_ACTION}, {"Discard", NEGATIVE_ACTION}, {"Cancel", NO_ACTION}}},
        {nDialogButtons::DiscardCancelButtons(), {{"Discard", NEGATIVE_ACTION}, {"Cancel", NO_ACTION}}},
        {nDialogButtons::DiscardReturnButtons(), {{"Discard", NEGATIVE_ACTION}, {"Return", NO_ACTION}}},
    };
    for (const sSet& set : sets)
    {
        // A set is a bare pointer to kButtonSetSize entries, so the walk goes to the end of the
        // array: OkButtons gives one real entry and then empty ones. A set with fewer entries
        // would be read past its end.
        for (int index = 0; index < kButtonSetSize; ++index)
        {
            const sButtonDetail& entry = set.mButtons[index];
            if (size_t(index) < set.mEntries.size())
            {
                EXPECT_EQ(entry.mText, QString::fromLatin1(set.mEntries[size_t(index)].first));
                EXPECT_EQ(entry.mResult, set.mEntries[size_t(index)].second);
                // A request for 80 is what GetButtonSize turns into the 110 x 40 buttons of the
                // geometry test.
                EXPECT_EQ(entry.mRequestedWidth, 80);
            }
            else
            {
                EXPECT_EQ(entry, nDialogButtons::EmptyButton()) << index;
            }
        }
    }
    // A default control data is outside any screen.
    const cControlData none;
    EXPECT_EQ(none.GetPosition(), nTouchScreen::Other);
    EXPECT_EQ(none.GetExternalControllerManager(), nullptr);
    EXPECT_EQ(none.GetSetupSwitchManager(), nullptr);
    EXPECT_EQ(none.GetOwner(), nullptr);
    EXPECT_FALSE(none.GetFlags());
}

TEST_F(PopupMessageTest, NamesSizesAndIcons)
{
    struct sName
    {
        const char* mTitle;
        const char* mObjectName;
    };
    // The suffix is added unless the title already ends with it, and case counts: "Save popup"
    // still gets "Popup".
    for (const sName& name : {sName{"Save", "SavePopup"}, sName{"SavePopup", "SavePopup"},
                              sName{"Save popup", "Save popupPopup"},
                              sName{"mixer", "mixerPopup"}})
    {
        cPopupMessage popup(mForm, QString::fromLatin1(name.mTitle), QString(), nDialogButtons::OkButtons(),
                            NO_ICON, false, nullptr, false);
        EXPECT_EQ(popup.objectName(), QString::fromLatin1(name.mObjectName));
    }
    // The last two arguments replace the default area: (400 - 300) / 2 and (300 - 200) / 2 are
    // both 50. SetScreenDimensions then centres the same pop-up anew: (1000 - 300) / 2 = 350 and
    // (600 - 200) / 2 = 200.
    cPopupMessage popup(mForm, QStringLiteral("Sizes"), QString(), nDialogButtons::OkButtons(), NO_ICON, false,
                        nullptr, false, 400, 300);
    EXPECT_EQ(popup.Location(), QRect(50, 50, 300, 200));
    popup.SetScreenDimensions(1000, 600);
    EXPECT_EQ(popup.Location(), QRect(350, 200, 300, 200));
    struct sButtonSize
    {
        int mRequested;
        QSize mSize;
    };
    // The request picks one of four widths, and each limit lies 4 below a width: 79 still gets 84,
    // while 80, 106 and 136 already move on to 110, 140 and 180. Larger requests stay at 180.
    for (const sButtonSize& button : {sButtonSize{0, QSize(84, 40)}, sButtonSize{79, QSize(84, 40)},
                                      sButtonSize{80, QSize(110, 40)}, sButtonSize{106, QSize(140, 40)},
                                      sButtonSize{136, QSize(180, 40)}, sButtonSize{500, QSize(180, 40)}})
    {
        EXPECT_EQ(popup.GetButtonSize(button.mRequested), button.mSize) << button.mRequested;
    }
    for (int icon = 0; icon <= 4; ++icon)
    {
        EXPECT_EQ(cPopupMessage::GetIconPixmap(eMessageIcon(icon)).size(), QSize(44, 44)) << icon;
    }
    EXPECT_TRUE(cPopupMessage::GetIconPixmap(eMessageIcon(9)).isNull());
    // No progress bar: nothing to update.
    popup.UpdateProgress(100);
    cPopupMessage progress(mForm, QStringLiteral("Busy"), QString(), nDialogButtons::NoButtons(), NO_ICON, false,
                           nullptr, true);
    ASSERT_NE(progress.GetProgressBar(), nullptr);
    // Margins of 20 on both sides leave 300 - 40 = 260, and 160 + 20 ends 20 above the bottom
    // edge. The bar lies in the strip where buttons would be, here with the set that has none.
    EXPECT_EQ(progress.GetProgressBar()->geometry(), QRect(20, 160, 260, 20));
    progress.UpdateProgress(128);
    EXPECT_EQ(progress.GetProgressBar()->value(), 128);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(PopupMessageTest, RealClicksReportToTheFormAndCloseThePopup)
{
    ShowForm();
    cPopupMessage* const popup = new cPopupMessage(mForm, QStringLiteral("Question"), QStringLiteral("Sure?"),
                                                   nDialogButtons::YesNoButtons(), QUESTION_ICON, false, nullptr,
                                                   false);
    EXPECT_EQ(popup->parent(), mForm);
    struct sCase
    {
        const char* mButton;
        eMessageResult mResult;
    };
    // One pop-up serves both rounds, which shows that a click closes it without deleting it and
    // that it can be displayed again.
    for (const sCase& test : {sCase{"Yes Button", POSITIVE_ACTION}, sCase{"No Button", NEGATIVE_ACTION}})
    {
        SCOPED_TRACE(test.mButton);
        // The form collects results, so they are emptied before each round; the count of one then
        // proves that a click reports once.
        mForm->mResults.clear();
        popup->Display();
        RunEvents();
        EXPECT_TRUE(popup->IsDisplaying());
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->geometry(), popup->Location());
        EXPECT_EQ(mHolder->GetLayeredWidgetLayout()->GetLayerWidgets(13).size(), 1);
        auto* const button = popup->findChild<cSwitchWidget*>(QString::fromLatin1(test.mButton));
        ASSERT_NE(button, nullptr);
        MouseClick(button, QPoint(button->width() / 2, button->height() / 2));
        RunEvents();
        ASSERT_EQ(mForm->mResults.size(), 1u);
        EXPECT_EQ(mForm->mResults[0].first, popup);
        EXPECT_EQ(mForm->mResults[0].second, test.mResult);
        EXPECT_FALSE(popup->IsDisplaying());
        EXPECT_FALSE(popup->isVisible());
        EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());
        EXPECT_EQ(mHolder->GetLayeredWidgetLayout()->GetLayerWidgets(13).size(), 0);
    }
    // A displayed pop-up leaves and returns with its form.
    popup->Display();
    // Hiding the form hides the pop-up without closing it, which is why showing the form brings it
    // back with no second Display.
    mHolder->AboutToHideForm();
    EXPECT_FALSE(popup->isVisible());
    mHolder->AboutToShowForm();
    RunEvents();
    EXPECT_TRUE(popup->isVisible());
    popup->Close();
    EXPECT_FALSE(popup->IsDisplaying());
    delete popup;
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(PopupMessageTest, ExternalCloseFromTheDimmingLayer)
{
    ShowForm();
    // The sixth argument asks for the layer that takes presses beside the pop-up. Leave to close
    // on such a press is separate and starts out off.
    cPopupMessage popup(mForm, QStringLiteral("Info"), QStringLiteral("Tap outside"), nDialogButtons::OkButtons(),
                        INFORMATION_ICON, true, nullptr, false);
    popup.Display();
    RunEvents();
    // Not allowed: a press outside does nothing.
    MouseClick(mHolder, QPoint(20, 20));
    RunEvents();
    EXPECT_TRUE(popup.IsDisplaying());
    EXPECT_TRUE(mForm->mResults.empty());
    popup.SetExternalCloseAllowed(true);
    const QRect location = popup.Location();
    // QRect's right and bottom are the last pixels inside: for 300 x 200 at 430, 346 the bottom
    // right is 729, 545. These requests therefore lie just within the pop-up and are ignored.
    for (const QPoint& edge : {location.topLeft(), location.bottomRight(), QPoint(location.left(), location.bottom())})
    {
        popup.ExternalCloseRequest(edge);
    }
    EXPECT_TRUE(mForm->mResults.empty());
    MouseClick(mHolder, QPoint(20, 20));
    RunEvents();
    ASSERT_EQ(mForm->mResults.size(), 1u);
    // The form hears the same result as for a Cancel button, so it needs no separate case for a
    // press outside.
    EXPECT_EQ(mForm->mResults[0].second, NO_ACTION);
    EXPECT_FALSE(popup.IsDisplaying());
    EXPECT_EQ(mHolder->findChildren<QWidget*>(QStringLiteral("BlockingLayerWidget for InfoPopup")).size(), 0);
    EXPECT_EQ(TakeErrors(), "");
}

// A form holds its pop-ups all its life: a pop-up holds its picture only from its first paint on
// its layer until it closes, and shows the same picture, its icon in the top-right corner, at
// every showing.
TEST_F(PopupMessageTest, APopupHoldsItsPictureOnlyWhileShownAndShowsTheSameAtEveryShowing)
{
    ShowForm();
    for (eMessageIcon icon : {NO_ICON, WARNING_ICON, QUESTION_ICON})
    {
        SCOPED_TRACE(int(icon));
        cPopupMessage popup(mForm, QStringLiteral("Again"), QStringLiteral("Shown twice"),
                            nDialogButtons::OkButtons(), icon, false, nullptr, false);
        RunEvents();
        EXPECT_FALSE(popup.HoldsBackground());
        std::vector<QImage> pictures;
        for (int showing = 0; showing < 2; ++showing)
        {
            popup.Display();
            // Painting comes with a later event, so this waits for the picture instead of checking
            // once.
            QTRY_VERIFY(popup.HoldsBackground());
            // Taken before the click, as closing drops the picture. The fixed format matters
            // because comparing two QImages includes their format, and the icon below is brought
            // to the same one.
            pictures.push_back(popup.grab().toImage().convertToFormat(QImage::Format_ARGB32));
            auto* const ok = popup.findChild<cSwitchWidget*>(QStringLiteral("OK Button"));
            ASSERT_NE(ok, nullptr);
            MouseClick(ok, QPoint(ok->width() / 2, ok->height() / 2));
            RunEvents();
            EXPECT_FALSE(popup.IsDisplaying());
            EXPECT_FALSE(popup.HoldsBackground());
        }
        EXPECT_EQ(pictures[0], pictures[1]);
        const QImage iconImage = cPopupMessage::GetIconPixmap(icon).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(iconImage.isNull(), icon == NO_ICON);
        // Where the icon is opaque, the picture is the icon.
        const QPoint corner(popup.width() - iconImage.width() - 20, 10);
        // A 44 wide icon on a 300 wide pop-up puts the corner at 300 - 44 - 20 = 236, 10. For
        // NO_ICON the image is null and has size 0, so the loops do not run and the count stays 0.
        int opaque = 0;
        for (int y = 0; y < iconImage.height(); ++y)
        {
            for (int x = 0; x < iconImage.width(); ++x)
            {
                const QRgb pixel = iconImage.pixel(x, y);
                // Pixels with partial alpha are blended with the background and so differ from the
                // icon's own; only full alpha can be compared directly.
                if (qAlpha(pixel) == 255)
                {
                    ++opaque;
                    ASSERT_EQ(pictures[0].pixel(corner + QPoint(x, y)), pixel) << x << "," << y;
                }
            }
        }
        // Without this count, an icon with no opaque pixel would pass the loop without a single
        // comparison.
        EXPECT_EQ(opaque > 0, icon != NO_ICON);
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(PopupMessageTest, ADisplayedPopupClosesBeforeItIsDeleted)
{
    ShowForm();
    for (bool blocking : {false, true})
    {
        SCOPED_TRACE(blocking ? "blocking" : "plain");
        auto* const popup = new cPopupMessage(mForm, QStringLiteral("Gone"), QStringLiteral("Soon"),
                                              nDialogButtons::OkButtons(), ERROR_ICON, blocking, nullptr, false);
        popup->Display();
        RunEvents();
        // No events run between the delete and the checks, so the destructor itself has to take
        // the pop-up off its layer and remove the blocking layer; one left for a deferred deletion
        // would still be found.
        delete popup;
        EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());
        EXPECT_EQ(mHolder->GetLayeredWidgetLayout()->GetLayerWidgets(13).size(), 0);
        EXPECT_EQ(mHolder->findChildren<QWidget*>(QStringLiteral("BlockingLayerWidget for GonePopup")).size(), 0);
        // The holder hides and shows displayed pop-ups with the form, so an entry left for the
        // deleted one would be used here.
        mHolder->AboutToHideForm();
        mHolder->AboutToShowForm();
    }
    // A form destroyed under its displayed pop-up: the pop-up goes with it, reaching nothing.
    auto* const popup = new cPopupMessage(mForm, QStringLiteral("Last"), QString(), nDialogButtons::OkButtons(),
                                          NO_ICON, false, nullptr, false);
    popup->Display();
    RunEvents();
    // The pop-up has no delete of its own, as it goes with the form, and the form with its holder.
    // Both pointers are cleared because they now dangle.
    delete mHolder;
    mHolder = nullptr;
    mForm = nullptr;
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
