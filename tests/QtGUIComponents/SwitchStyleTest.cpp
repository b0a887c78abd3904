// Switches styled by name in the X server, pressed and released with the mouse: the prefix of the
// name chooses momentary or latching behaviour and the label styles of that behaviour.
#include "tests/QtGUIComponents/FormTestSupport.h"

#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

namespace
{
class SwitchStyleTest : public cFormTest
{
};

TEST_F(SwitchStyleTest, ThePrefixChoosesTheBehaviourAndTheLabelStyles)
{
    ASSERT_TRUE(cProjectFontManager::HasInstance());
    const cProjectFontManager* const fonts = cProjectFontManager::Instance();
    enum eTrio
    {
        MOMENTARY,
        LATCHING,
        PLAIN
    };
    struct sCase
    {
        const char* mStyle;
        bool mMomentary;
        eTrio mTrio;
        // A name the switch images know, so that the switch takes presses.
        bool mDrawn;
        // A latching style whose lit face is drawn dark: lit, its label keeps the light off style.
        bool mDarkLit;
    };
    const sCase cases[] = {
        {"MOMENTARY_YELLOW", true, MOMENTARY, true, false},
        {"LATCHING_GREY_RED", false, LATCHING, true, true},
        {"LATCHING_GREY_GREEN", false, LATCHING, true, true},
        {"LATCHING_SOFTKEY_YELLOW", false, LATCHING, true, false},
        {"BLUE_RECT_BUTTON", false, PLAIN, true, false},
        // The prefixes are case-sensitive.
        {"momentary_yellow", false, PLAIN, false, false},
        {"Latching_grey", false, PLAIN, false, false},
        // The switch turns momentary wherever the word occurs; the labels follow the prefix.
        {"LATCHING_MOMENTARY_X", true, LATCHING, false, false},
    };
    // The trios differ where a test can see it: latching labels go dark when on a bright face, plain
    // ones are regular.
    ASSERT_NE(fonts->mLatchingButtonStyles[1], fonts->mMomentaryButtonStyles[1]);
    ASSERT_NE(fonts->mPlainButtonStyles[0], fonts->mMomentaryButtonStyles[0]);
    ShowWindow(QSize(kWidth, kHeight));
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mStyle);
        const cProjectFontManager::tSwitchLabelStyles& trio =
            c.mTrio == MOMENTARY ? fonts->mMomentaryButtonStyles
                                 : (c.mTrio == LATCHING ? fonts->mLatchingButtonStyles : fonts->mPlainButtonStyles);
        auto* const button = new cSwitchWidget(mWindow);
        button->setGeometry(40, 40, 120, 50);
        ApplySwitchStyle(button, QString::fromLatin1(c.mStyle));
        button->SetLabelText(QStringLiteral("Press"));
        button->show();
        RunEvents();
        EXPECT_EQ(button->GetStyle(), QString::fromLatin1(c.mStyle));
        EXPECT_EQ(button->IsMomentary(), c.mMomentary);
        ASSERT_NE(button->GetLabel(), nullptr);
        EXPECT_EQ(button->GetLabel()->GetFontStyle(), trio[0]) << "off";
        if (!c.mDrawn)
        {
            delete button;
            continue;
        }

        MousePress(button, QPoint(60, 25));
        RunEvents();
        EXPECT_TRUE(button->GetIsOn()) << "lit while held";
        MouseRelease(button, QPoint(60, 25));
        RunEvents();
        // A momentary switch lets go with the finger; a latching one stays on, its label in the on style.
        EXPECT_EQ(button->GetIsOn(), !c.mMomentary);
        EXPECT_EQ(button->GetLabel()->GetFontStyle(), trio[c.mMomentary || c.mDarkLit ? 0 : 1]);

        button->setEnabled(false);
        RunEvents();
        EXPECT_EQ(button->GetLabel()->GetFontStyle(), trio[2]) << "disabled";
        delete button;
    }
}

} // namespace
