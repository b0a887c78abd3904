// The channel strip picture over the real channel model: its texts, names, colours, width hints
// and looks, drawn in the X server, for the strips of the edge list.
#include "tests/QtGUIComponents/Widgets/ChannelStrips/ChannelStripsTestSupport.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <memory>

namespace
{
class ChannelStripWidgetTest : public cChannelStripsTest
{
protected:
    cChannelStripWidget* Make(sChannelStripKey key, const sChannelStripWidgetStyle& style = sChannelStripWidgetStyle(),
                              bool showMute = false)
    {
        cChannelStripWidget* const strip = new cChannelStripWidget(key, style, mWindow, showMute);
        strip->move(10, 10);
        strip->show();
        return strip;
    }
};

enum eStyleChoice
{
    DEFAULT,
    OWN_LINE,
    NUMBER_ONLY,
    SLOT, // as the drag sources make it: frame, own line, vertical name
};

sChannelStripWidgetStyle StyleOf(eStyleChoice choice)
{
    sChannelStripWidgetStyle style;
    style.mTypeOnOwnLine = choice == OWN_LINE || choice == SLOT;
    style.mShowTypeText = choice != NUMBER_ONLY;
    if (choice == SLOT)
    {
        style.mDrawFrame = true;
        style.mOrientation = Qt::Vertical;
    }
    return style;
}

struct sPictureCase
{
    const char* mLabel;
    sChannelStripKey mKey;
    eStyleChoice mStyle;
    bool mValid;
    sChannelStripKey mShownKey;
    const char* mTypeText;
    const char* mName;
    int mWidthHint;
};

const sPictureCase kPictures[] = {
    // The names are set by the test: input 1 "Kick drum", input 11 "Keys left".
    {"mono input", Key(INPUT_CHANNEL, 0), DEFAULT, true, Key(INPUT_CHANNEL, 0), "Ip 1", "Kick d", 62},
    {"number only", Key(INPUT_CHANNEL, 0), NUMBER_ONLY, true, Key(INPUT_CHANNEL, 0), "1", "Kick d", 62},
    // A stereo pair shows its first leg; "11/12" is short, so not split after its slash.
    {"stereo second leg", Key(INPUT_CHANNEL, 11), OWN_LINE, true, Key(INPUT_CHANNEL, 10), "StIp\n11/12", "Keys l",
     62},
    {"first leg", Key(INPUT_CHANNEL, 10), DEFAULT, true, Key(INPUT_CHANNEL, 10), "StIp 11/12", "Keys l", 62},
    // The slot's look: vertical name, the type over the number; the width hint's floor.
    {"slot", Key(INPUT_CHANNEL, 0), SLOT, true, Key(INPUT_CHANNEL, 0), "Ip\n1", "Kick d", 27},
    // No such channel: the striped strip, its name not cut.
    {"no channel", Key(INPUT_CHANNEL, 200), DEFAULT, false, Key(INPUT_CHANNEL, 200), "Ip ", "INVALID", 62},
    {"empty slot", Key(NO_CHANNEL, 0), DEFAULT, false, Key(NO_CHANNEL, 0), "", "", 62},
};

TEST_F(ChannelStripWidgetTest, PicturesFollowTheEdgeListOfKeysAndStyles)
{
    Name(Key(INPUT_CHANNEL, 0), QStringLiteral("Kick drum"));
    Name(Key(INPUT_CHANNEL, 10), QStringLiteral("Keys left"));
    ShowWindow();
    for (const sPictureCase& test : kPictures)
    {
        SCOPED_TRACE(test.mLabel);
        std::unique_ptr<cChannelStripWidget> strip(Make(test.mKey, StyleOf(test.mStyle)));
        EXPECT_EQ(strip->IsValid(), test.mValid);
        EXPECT_TRUE(IsSameStripKey(strip->GetRequestedKey(), test.mKey));
        EXPECT_TRUE(IsSameStripKey(strip->GetKey(), test.mShownKey));
        EXPECT_EQ(strip->GetTypeText().toStdString(), test.mTypeText);
        EXPECT_EQ(strip->GetName().toStdString(), test.mName);
        EXPECT_EQ(strip->sizeHint().width(), test.mWidthHint);
        EXPECT_EQ(strip->sizeHint().height(), 130);
        // An empty slot has no panel at all.
        EXPECT_EQ(strip->GetPanel() == nullptr, test.mKey.mChannelStripType == NO_CHANNEL);
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(ChannelStripWidgetTest, ATypeLineTooWideForThePanelFallsBackToTheNarrowFontWithTheRestBelow)
{
    ShowWindow();
    // A main's description, its words on their own lines, is wider than the slot's panel.
    sChannelStripWidgetStyle style = StyleOf(SLOT);
    std::unique_ptr<cChannelStripWidget> main(Make(Key(MAIN_CHANNEL, 0), style));
    const QString description = cProjectUIUtility::GetMainChannelTypeDescription(0);
    const QStringList lines = description.split(QLatin1Char(' '));
    ASSERT_GE(lines.size(), 2) << description.toStdString();
    EXPECT_EQ(main->GetTypeText(), lines.first());
    EXPECT_EQ(main->GetSecondTypeLine(), QStringList(lines.mid(1)).join(QLatin1Char('\n')));
    // The same strip in the wide default style keeps its one line.
    std::unique_ptr<cChannelStripWidget> wide(Make(Key(MAIN_CHANNEL, 0)));
    EXPECT_EQ(wide->GetTypeText(), description);
    EXPECT_EQ(wide->GetSecondTypeLine(), QString());
}

TEST_F(ChannelStripWidgetTest, NamesAreCutToSixCharactersAlsoWhenTheChannelRenamesItself)
{
    Name(Key(INPUT_CHANNEL, 3), QStringLiteral("Snare"));
    ShowWindow();
    std::unique_ptr<cChannelStripWidget> strip(Make(Key(INPUT_CHANNEL, 3)));
    EXPECT_EQ(strip->GetName(), QStringLiteral("Snare"));
    Name(Key(INPUT_CHANNEL, 3), QStringLiteral("Snare bottom"));
    EXPECT_EQ(strip->GetName(), QStringLiteral("Snare "));
    // Names set by hand are cut only when asked.
    strip->SetName(QStringLiteral("Overheads"), false);
    EXPECT_EQ(strip->GetName(), QStringLiteral("Overheads"));
}

TEST_F(ChannelStripWidgetTest, TheStripTakesItsChannelsColourAsAPastelAndFollowsItsChanges)
{
    ShowWindow();
    cChannel* const channel = Channel(Key(INPUT_CHANNEL, 4));
    ASSERT_NE(channel, nullptr);
    std::unique_ptr<cChannelStripWidget> strip(Make(Key(INPUT_CHANNEL, 4)));
    channel->SetColour(RGB_LED_RED);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        QColor expected = cProjectUIUtility::GetQColour(RGB_LED_RED);
        expected = cUIUtility::GetPastel(expected, 60);
        expected.setAlpha(200);
        return strip->GetColour() == expected;
    }));
    // The invalid strip is white and striped.
    std::unique_ptr<cChannelStripWidget> invalid(Make(Key(INPUT_CHANNEL, 200)));
    EXPECT_EQ(invalid->GetColour(), QColor(255, 255, 255, 200));
}

TEST_F(ChannelStripWidgetTest, TheMuteOverlayShowsWhileTheChannelIsMutedAndSurvivesARename)
{
    Name(Key(INPUT_CHANNEL, 6), QStringLiteral("Tom"));
    ShowWindow();
    cChannel* const channel = Channel(Key(INPUT_CHANNEL, 6));
    ASSERT_NE(channel, nullptr);
    std::unique_ptr<cChannelStripWidget> strip(Make(Key(INPUT_CHANNEL, 6), sChannelStripWidgetStyle(), true));
    ASSERT_NE(strip->GetMuteOverlay(), nullptr);
    EXPECT_TRUE(strip->GetMuteOverlay()->isHidden());
    const double unmutedRed = RedShift(Grab(strip.get()));

    channel->GetMuteDriver()->SetValue(true);
    ASSERT_TRUE(WaitUntil([&] { return channel->IsMuted(); }));
    Settle();
    EXPECT_FALSE(strip->GetMuteOverlay()->isHidden());
    const QImage muted = Grab(strip.get());
    EXPECT_GT(RedShift(muted), unmutedRed + 25) << "the name panel is tinted red";

    // A rename builds a new name panel; the overlay comes with it.
    Name(Key(INPUT_CHANNEL, 6), QStringLiteral("Tom 2"));
    ASSERT_NE(strip->GetMuteOverlay(), nullptr);
    EXPECT_FALSE(strip->GetMuteOverlay()->isHidden());
    EXPECT_GT(RedShift(Grab(strip.get())), unmutedRed + 25);

    channel->GetMuteDriver()->SetValue(false);
    ASSERT_TRUE(WaitUntil([&] { return !channel->IsMuted(); }));
    Settle();
    EXPECT_TRUE(strip->GetMuteOverlay()->isHidden());
    // Strips built without the mute flag never show it.
    std::unique_ptr<cChannelStripWidget> plain(Make(Key(INPUT_CHANNEL, 6)));
    EXPECT_EQ(plain->GetMuteOverlay(), nullptr);
}

TEST_F(ChannelStripWidgetTest, ADisabledStripIsCoveredByTheYellowStripe)
{
    ShowWindow();
    std::unique_ptr<cChannelStripWidget> strip(Make(Key(INPUT_CHANNEL, 1)));
    const int enabledYellow = YellowishPixels(Grab(strip.get()));
    // No stripe picture is held while the strip is enabled; it is drawn when the strip is disabled.
    EXPECT_TRUE(strip->GetDisabledLayer()->GetImage().isNull());
    strip->setEnabled(false);
    EXPECT_FALSE(strip->GetDisabledLayer()->isHidden());
    EXPECT_TRUE(strip->GetDisabledLayer()->testAttribute(Qt::WA_NoMousePropagation));
    EXPECT_EQ(strip->GetDisabledLayer()->size(), strip->size());
    EXPECT_EQ(strip->GetDisabledLayer()->GetImage().size(), strip->size());
    const QImage stripe = strip->GetDisabledLayer()->GetImage();
    EXPECT_GT(YellowishPixels(Grab(strip.get())), enabledYellow + 200);
    strip->setEnabled(true);
    EXPECT_TRUE(strip->GetDisabledLayer()->isHidden());
    EXPECT_FALSE(strip->GetDisabledLayer()->testAttribute(Qt::WA_NoMousePropagation));
    EXPECT_TRUE(strip->GetDisabledLayer()->GetImage().isNull());
    // Disabled again, and resized while disabled: the stripe comes back the same, at the new size.
    strip->setEnabled(false);
    EXPECT_TRUE(strip->GetDisabledLayer()->GetImage() == stripe) << "the stripe drawn again differs";
    const QSize wider = strip->size() + QSize(20, 0);
    strip->resize(wider);
    EXPECT_EQ(strip->GetDisabledLayer()->GetImage().size(), wider);
    // Disabled by its parent, as a page disables its strips.
    strip->setEnabled(true);
    QWidget parent;
    strip->setParent(&parent);
    parent.setEnabled(false);
    EXPECT_FALSE(strip->GetDisabledLayer()->GetImage().isNull());
    parent.setEnabled(true);
    EXPECT_TRUE(strip->GetDisabledLayer()->GetImage().isNull());
    strip->setParent(nullptr);
}

TEST_F(ChannelStripWidgetTest, AnEmptySlotDrawsOnlyItsFrameSpacerOrUnassignedText)
{
    ShowWindow();
    struct sCase
    {
        bool mDrawFrame;
        bool mShowUnassigned;
        bool mDrawn;
    };
    for (const sCase& test : {sCase{false, false, false}, sCase{true, false, true}, sCase{false, true, true}})
    {
        SCOPED_TRACE(testing::Message() << test.mDrawFrame << test.mShowUnassigned);
        sChannelStripWidgetStyle style;
        style.mDrawFrame = test.mDrawFrame;
        style.mShowUnassigned = test.mShowUnassigned;
        std::unique_ptr<cChannelStripWidget> strip(Make(Key(NO_CHANNEL, 0), style));
        EXPECT_EQ(strip->GetTypeText(), QString());
        EXPECT_EQ(DrawnPixels(Grab(strip.get())) > 20, test.mDrawn);
    }
    // A fixed-width spacer is as wide as it was told.
    sChannelStripWidgetStyle frame;
    frame.mDrawFrame = true;
    std::unique_ptr<cChannelStripWidget> spacer(Make(Key(NO_CHANNEL, 0), frame));
    spacer->SetIsFixedWidthSpacer(40);
    EXPECT_EQ(spacer->sizeHint(), QSize(40, 130));
    // Selection paints the frame's fill orange.
    EXPECT_TRUE(spacer->ToggleSelected());
    EXPECT_TRUE(spacer->IsSelected());
    EXPECT_FALSE(spacer->ToggleSelected());
}

TEST_F(ChannelStripWidgetTest, BadStripTypesAreTracedAndNeverLinked)
{
    ShowWindow();
    for (const int type : {18, 25, 255})
    {
        SCOPED_TRACE(type);
        std::unique_ptr<cChannelStripWidget> strip(Make(Key(eChannelStripType(type), 0)));
        const std::string errors = TakeErrors();
        EXPECT_TRUE(HasTrace(errors, "Creating channel strip with invalid type " + std::to_string(type))) << errors;
        EXPECT_FALSE(strip->IsValid());
        EXPECT_EQ(strip->GetName(), QStringLiteral("INVALID"));
        EXPECT_EQ(strip->GetTypeText(), QString());
    }
    // An FX send the mixer configuration does not have is invalid too, without a trace.
    std::unique_ptr<cChannelStripWidget> send(Make(Key(STEREO_FX_SEND_CHANNEL, 40)));
    EXPECT_FALSE(send->IsValid());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(ChannelStripWidgetTest, ACopyIsBuiltFromTheRequestedKeyWithoutAParent)
{
    ShowWindow();
    std::unique_ptr<cChannelStripWidget> strip(Make(Key(INPUT_CHANNEL, 11), StyleOf(OWN_LINE), true));
    std::unique_ptr<cChannelStripWidget> copy(new cChannelStripWidget(*strip));
    EXPECT_EQ(copy->parentWidget(), nullptr);
    EXPECT_TRUE(IsSameStripKey(copy->GetRequestedKey(), Key(INPUT_CHANNEL, 11)));
    EXPECT_TRUE(IsSameStripKey(copy->GetKey(), Key(INPUT_CHANNEL, 10)));
    EXPECT_TRUE(copy->ShowsMute());
    EXPECT_EQ(copy->GetTypeText(), strip->GetTypeText());
    EXPECT_FALSE(copy->Squishable);
}
} // namespace

namespace
{
// The sizes are cut from the drawing scale when the style is made.
struct sHintCase
{
    const char* mLabel;
    bool mTypeOnOwnLine;
    int mOrientation;
    int mMinimumWidth;
    int mWidth;
};
// At 1.5: padding trunc(6); own line trunc(6 + 34.5) = 40; name 6 + 81 + 4, or 6 + 28 + 4 when vertical.
const sHintCase kHints[] = {
    {"one line", false, Qt::Horizontal, 10, 91},
    {"own line, vertical", true, Qt::Vertical, 10, 40},
    {"own line, vertical, wide floor", true, Qt::Vertical, 50, 50},
    {"one line, vertical", false, Qt::Vertical, 10, 60},
};

TEST_F(ChannelStripWidgetTest, WidthHintsAtAFractionalScaleAreCutTowardZero)
{
    ShowWindow();
    cScreenScaling::SetScalingFactor(1.5);
    for (const sHintCase& test : kHints)
    {
        SCOPED_TRACE(test.mLabel);
        sChannelStripWidgetStyle style;
        style.mTypeOnOwnLine = test.mTypeOnOwnLine;
        style.mOrientation = test.mOrientation;
        style.mMinimumWidth = test.mMinimumWidth;
        std::unique_ptr<cChannelStripWidget> strip(Make(Key(INPUT_CHANNEL, 2), style));
        EXPECT_EQ(strip->sizeHint(), QSize(test.mWidth, 195));
        EXPECT_EQ(strip->minimumSizeHint(), strip->sizeHint());
    }
    cScreenScaling::SetScalingFactor(1.0);
}
} // namespace
