// The pop-up keyboard on a form in its holder in a real X server, its page driven by real mouse
// clicks on its keys: centred on its base form and drawn on the form's blocking layer; the form's
// text shown on the page and the typed text handed back on "Apply"; a press outside it closing it
// and one inside leaving it; the keys and the length each character set and limit allow; and the
// traces and answers of a keyboard without a base form.
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/KeyboardFormKeys.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using namespace nKeyboardFormKeys;

class cKeyboardFormTest : public cWidgetTest
{
protected:
    static constexpr int kFormWidth = 1160;
    static constexpr int kFormHeight = 892;

    void SetUp() override
    {
        cWidgetTest::SetUp();
        mForm = new cFormBase(cControlData(&mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(kFormWidth, kFormHeight));
        mHolder->setParent(mWindow);
        mHolder->show();
        ShowWindow(QSize(kFormWidth, kFormHeight));
        mHolder->AboutToShowForm();
        RunEvents();
        TakeErrors();
    }
    void TearDown() override
    {
        delete mHolder;
        mHolder = nullptr;
        cWidgetTest::TearDown();
    }
    cKeyboardForm* Make(int maxLength, nCharSets::eCharSet charSet, bool withForm = true)
    {
        auto* const keyboard =
            new cKeyboardForm(cControlData(&mRecord), maxLength, charSet, withForm ? mForm : nullptr, mForm);
        RunEvents();
        return keyboard;
    }
    const sLayeredWidgetDetail* Entry(QWidget* widget) const
    {
        for (const sLayeredWidgetDetail& detail : mForm->GetLocalLayer())
        {
            if (detail.mWidget == widget)
            {
                return &detail;
            }
        }
        return nullptr;
    }
    // The dimmed panel behind a blocking entry, pressed at a point of the holder.
    void PressBehind(cKeyboardForm* keyboard, QPoint point)
    {
        QWidget* const panel = keyboard->parentWidget();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->objectName().startsWith(QStringLiteral("BlockingLayerWidget")));
        // The press closes the keyboard and its panel goes with it: the release meets the holder.
        MousePress(panel, panel->mapFrom(mHolder, point));
        RunEvents();
        MouseRelease(mHolder, point);
        RunEvents();
    }

    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cFormBase* mForm = nullptr;
};

TEST_F(cKeyboardFormTest, OpensCentredOnItsFormOnTheBlockingKeyboardLayerAndIsDrawn)
{
    cKeyboardForm* const keyboard = Make(8, nCharSets::NO_BKWD_SLASH);
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_EQ(keyboard->size(), QSize(cKeyboardForm::kWidth, cKeyboardForm::kHeight));
    const QRect centred((kFormWidth - cKeyboardForm::kWidth) / 2, (kFormHeight - cKeyboardForm::kHeight) / 2,
                        cKeyboardForm::kWidth, cKeyboardForm::kHeight);
    EXPECT_EQ(keyboard->GetLocation(), centred);
    EXPECT_EQ(keyboard->GetContext()->contextProperty("_parent").value<QObject*>(), keyboard);

    QSignalSpy opened(keyboard, &cKeyboardForm::openRequested);
    keyboard->Open();
    RunEvents();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(keyboard->IsOpen());
    EXPECT_TRUE(keyboard->isVisible());
    const sLayeredWidgetDetail* const entry = Entry(keyboard);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mLayer, cKeyboardForm::kKeyboardLayer);
    EXPECT_TRUE(entry->mBlocking);
    EXPECT_EQ(keyboard->mapTo(mHolder, QPoint(0, 0)), centred.topLeft());
    ASSERT_NE(Item(keyboard, QStringLiteral("Apply")), nullptr);
    // The keys, their letters and the field over the black panel.
    const QImage shot = keyboard->grabFramebuffer();
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    EXPECT_GT(DrawnPixels(shot), 200000);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cKeyboardFormTest, ShowsTheFormsTextAndHandsTheTypedTextBackOnApply)
{
    cKeyboardForm* const keyboard = Make(8, nCharSets::NO_BKWD_SLASH);
    keyboard->SetText(QStringLiteral("Vox"));
    keyboard->Open();
    RunEvents();
    EXPECT_EQ(ShownText(keyboard), QStringLiteral("Vox"));
    QSignalSpy changed(keyboard, &cKeyboardForm::textChanged);
    QSignalSpy applied(keyboard, &cKeyboardForm::ApplyButtonPressedSignal);
    QSignalSpy closeRequested(keyboard, &cKeyboardForm::CloseRequested);
    ASSERT_TRUE(TypeText(keyboard, QStringLiteral(" 2B")));
    ASSERT_TRUE(Click(keyboard, QStringLiteral("Back")));
    EXPECT_EQ(ShownText(keyboard), QStringLiteral("Vox 2"));
    // Typing alone hands nothing over.
    EXPECT_EQ(keyboard->GetText(), QStringLiteral("Vox"));
    EXPECT_EQ(applied.count(), 0);
    ASSERT_TRUE(Click(keyboard, QStringLiteral("Apply")));
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.at(0).at(0).toString(), QStringLiteral("Vox 2"));
    EXPECT_EQ(keyboard->GetText(), QStringLiteral("Vox 2"));
    EXPECT_EQ(changed.count(), 1);
    // Closed on apply by taking itself off the form's layer: nothing to ask of the owner.
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_EQ(Entry(keyboard), nullptr);
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(closeRequested.count(), 0);

    // The same text again: told again, but not as a change. Without close-on-apply it stays.
    keyboard->SetCloseOnApply(false);
    keyboard->Open();
    RunEvents();
    EXPECT_EQ(ShownText(keyboard), QStringLiteral("Vox 2"));
    ASSERT_TRUE(Click(keyboard, QStringLiteral("Apply")));
    EXPECT_EQ(applied.count(), 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(keyboard->IsOpen());
    EXPECT_NE(Entry(keyboard), nullptr);
    // "Close" only closes.
    ASSERT_TRUE(Click(keyboard, QStringLiteral("Close")));
    EXPECT_EQ(applied.count(), 2);
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_EQ(Entry(keyboard), nullptr);
    EXPECT_EQ(TakeErrors(), "");
}

// The owner's text is what the field holds and draws, however the keyboard is shown and whatever
// was typed there before: on a form and opened, or shown by an owner of its own as the roles panel
// shows it; the text given before the page shows, again over typing not applied, or changed.
TEST_F(cKeyboardFormTest, TheFieldShowsAndDrawsEachTextGivenOverTypingNotApplied)
{
    const struct
    {
        const char* mName;
        bool mWithForm;
    } cases[] = {{"opened on its form", true}, {"shown by its owner", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<cKeyboardForm> keyboard(Make(8, nCharSets::ALL_CHARS, c.mWithForm));
        const auto show = [&] {
            if (c.mWithForm)
            {
                keyboard->Open();
            }
            else
            {
                keyboard->setGeometry(0, 0, cKeyboardForm::kWidth, cKeyboardForm::kHeight);
                keyboard->show();
            }
            RunEvents();
        };
        keyboard->SetText(QStringLiteral("Vox"));
        show();
        EXPECT_EQ(ShownText(keyboard.get()), QStringLiteral("Vox"));
        EXPECT_TRUE(FieldDrawsText(keyboard.get()));
        ASSERT_TRUE(TypeText(keyboard.get(), QStringLiteral("zz")));
        EXPECT_EQ(ShownText(keyboard.get()), QStringLiteral("Voxzz"));
        // The owner gives the stored text again: the typing goes.
        QSignalSpy changed(keyboard.get(), &cKeyboardForm::textChanged);
        keyboard->SetText(QStringLiteral("Vox"));
        RunEvents();
        EXPECT_EQ(ShownText(keyboard.get()), QStringLiteral("Vox"));
        EXPECT_EQ(changed.count(), 0);
        // Given an empty text while shown: nothing drawn in the field; a new one: drawn.
        keyboard->SetText(QString());
        RunEvents();
        EXPECT_EQ(ShownText(keyboard.get()), QString());
        EXPECT_FALSE(FieldDrawsText(keyboard.get()));
        keyboard->SetText(QStringLiteral("Drums"));
        RunEvents();
        EXPECT_EQ(ShownText(keyboard.get()), QStringLiteral("Drums"));
        EXPECT_TRUE(FieldDrawsText(keyboard.get()));
        EXPECT_EQ(changed.count(), 2);
        // A page loaded again for a later base form shows the text given before.
        keyboard->hide();
        keyboard->SetFormBase(mForm);
        show();
        EXPECT_EQ(ShownText(keyboard.get()), QStringLiteral("Drums"));
        EXPECT_TRUE(FieldDrawsText(keyboard.get()));
        EXPECT_EQ(TakeErrors(), "");
    }
}

TEST_F(cKeyboardFormTest, APressOutsideClosesItAndOneInsideItsRectangleDoesNot)
{
    cKeyboardForm* const keyboard = Make(8, nCharSets::ALL_CHARS);
    keyboard->Open();
    RunEvents();
    const QRect location = keyboard->GetLocation();
    for (const QPoint inside : {location.topLeft(), location.center(), location.bottomRight()})
    {
        keyboard->ExternalCloseRequest(inside);
        EXPECT_TRUE(keyboard->IsOpen()) << inside.x() << "," << inside.y();
    }
    ASSERT_NO_FATAL_FAILURE(PressBehind(keyboard, QPoint(location.left() / 2, location.top() / 2)));
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_EQ(Entry(keyboard), nullptr);
    EXPECT_FALSE(keyboard->isVisible());
    // Reused: opened again, and closed again by a press below it.
    keyboard->Open();
    RunEvents();
    EXPECT_TRUE(keyboard->isVisible());
    ASSERT_NO_FATAL_FAILURE(PressBehind(keyboard, QPoint(location.center().x(), location.bottom() + 20)));
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cKeyboardFormTest, EachCharacterSetTypesOnlyItsOwnCharacters)
{
    // Probed characters and, for each set, those of them its keys type.
    const QString probe = QStringLiteral("aZ5 _-+={[}]@\\~`|/.:\"'<?!");
    const struct
    {
        nCharSets::eCharSet mSet;
        const char* mTyped;
    } cases[] = {
        {nCharSets::ALL_CHARS, "aZ5 _-+={[}]@\\`|/.:\"'<?!"},
        {nCharSets::PARTIAL_RESTRICTED_CHARS, "aZ5 _-+={[}]"},
        {nCharSets::RESTRICTED_CHARS, "aZ5 "},
        {nCharSets::NO_BKWD_SLASH, "aZ5 _-+={[}]`|/.:\"'<?!"},
        {nCharSets::NUMERIC_DEC, "aZ5 _-+={[}]@\\`|/.:\"'<?!"},
        {nCharSets::NUMERIC_HEX, "aZ5 _-+={[}]@\\`|/.:\"'<?!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.mSet));
        std::unique_ptr<cKeyboardForm> keyboard(Make(-1, c.mSet));
        keyboard->Open();
        RunEvents();
        const QString typed = QString::fromLatin1(c.mTyped);
        for (const QChar character : probe)
        {
            EXPECT_EQ(KeyEnabled(keyboard.get(), character), typed.contains(character)) << character.toLatin1();
            if (typed.contains(character))
            {
                EXPECT_TRUE(Type(keyboard.get(), character)) << character.toLatin1();
            }
        }
        EXPECT_EQ(ShownText(keyboard.get()), typed);
        QSignalSpy applied(keyboard.get(), &cKeyboardForm::ApplyButtonPressedSignal);
        ASSERT_TRUE(Click(keyboard.get(), QStringLiteral("Apply")));
        ASSERT_EQ(applied.count(), 1);
        EXPECT_EQ(applied.at(0).at(0).toString(), typed);
        EXPECT_EQ(TakeErrors(), "");
        // A text from code with a character no set's page types: shown, but refused on "Apply".
        keyboard->SetText(QStringLiteral("a~b"));
        keyboard->Open();
        RunEvents();
        EXPECT_EQ(ShownText(keyboard.get()), QStringLiteral("a~b"));
        ASSERT_TRUE(Click(keyboard.get(), QStringLiteral("Apply")));
        EXPECT_EQ(applied.count(), 1);
        EXPECT_TRUE(keyboard->IsOpen()) << "a refused text does not close the keyboard";
        EXPECT_NE(TakeErrors().find("Keyboard: refused \"a~b\""), std::string::npos);
    }
}

TEST_F(cKeyboardFormTest, TypingStopsAtTheMaximumLengthAndALongerTextIsRefused)
{
    const struct
    {
        int mMaxLength;
        QString mKeys;
        QString mShown;
    } cases[] = {
        {3, QStringLiteral("abcd"), QStringLiteral("abc")},
        {0, QStringLiteral("ab"), QString()},
        {-1, QStringLiteral("abcdefghijklmnopqrstu"), QStringLiteral("abcdefghijklmnopqrstu")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mMaxLength);
        std::unique_ptr<cKeyboardForm> keyboard(Make(c.mMaxLength, nCharSets::RESTRICTED_CHARS));
        keyboard->Open();
        RunEvents();
        for (const QChar character : c.mKeys)
        {
            EXPECT_TRUE(Type(keyboard.get(), character));
        }
        EXPECT_EQ(ShownText(keyboard.get()), c.mShown);
    }
    std::unique_ptr<cKeyboardForm> keyboard(Make(3, nCharSets::RESTRICTED_CHARS));
    QSignalSpy applied(keyboard.get(), &cKeyboardForm::ApplyButtonPressedSignal);
    EXPECT_FALSE(keyboard->applyButtonPressed(QStringLiteral("abcd")));
    EXPECT_EQ(applied.count(), 0);
    EXPECT_NE(TakeErrors().find("Keyboard: refused \"abcd\": more than 3 characters"), std::string::npos);
    EXPECT_TRUE(keyboard->applyButtonPressed(QStringLiteral("abc")));
    EXPECT_EQ(applied.count(), 1);
}

TEST_F(cKeyboardFormTest, ThePhysicalKeyboardIsHeldToTheSetAndTheLengthToo)
{
    std::unique_ptr<cKeyboardForm> keyboard(Make(4, nCharSets::RESTRICTED_CHARS));
    keyboard->Open();
    RunEvents();
    // Keys go to the focus of the active window, as the user's typing does.
    mWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow));
    QTest::keyClicks(keyboard.get(), QStringLiteral("a/b.C-de"));
    RunEvents();
    EXPECT_EQ(ShownText(keyboard.get()), QStringLiteral("abCd"));
    QSignalSpy applied(keyboard.get(), &cKeyboardForm::ApplyButtonPressedSignal);
    QTest::keyClick(keyboard.get(), Qt::Key_Return);
    RunEvents();
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.at(0).at(0).toString(), QStringLiteral("abCd"));
}

TEST_F(cKeyboardFormTest, PasswordModeHidesTheTypedText)
{
    std::unique_ptr<cKeyboardForm> keyboard(Make(8, nCharSets::ALL_CHARS));
    QSignalSpy mode(keyboard.get(), &cKeyboardForm::passwordEchoModeChanged);
    keyboard->SetPasswordEchoMode(true);
    EXPECT_EQ(mode.count(), 1);
    keyboard->SetText(QStringLiteral("secret"));
    keyboard->Open();
    RunEvents();
    QQuickItem* const field = Item(keyboard.get(), QStringLiteral("Keyboard Text"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("echoMode").toInt(), 2);
    EXPECT_EQ(field->property("displayText").toString().contains(QStringLiteral("secret")), false);
    EXPECT_EQ(ShownText(keyboard.get()), QStringLiteral("secret"));
}

TEST_F(cKeyboardFormTest, WithoutABaseFormItTracesOpenAndCloseAndAsksItsOwnerToClose)
{
    std::unique_ptr<cKeyboardForm> keyboard(Make(8, nCharSets::NO_BKWD_SLASH, false));
    EXPECT_EQ(keyboard->GetLocation(), QRect());
    QSignalSpy opened(keyboard.get(), &cKeyboardForm::openRequested);
    keyboard->Open();
    RunEvents();
    EXPECT_EQ(opened.count(), 0);
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_NE(TakeErrors().find("Open Error - Cannot Popout Keyboard with no base form"), std::string::npos);
    keyboard->Close();
    EXPECT_NE(TakeErrors().find("Close Error - Keyboard not displayed"), std::string::npos);
    keyboard->ExternalCloseRequest(QPoint(5000, 5000));
    EXPECT_NE(TakeErrors().find("Close Error - Keyboard not displayed"), std::string::npos);
    // Its page's close request goes to the owner, as a signal.
    QSignalSpy closeRequested(keyboard.get(), &cKeyboardForm::CloseRequested);
    keyboard->cancelButtonPressed();
    EXPECT_EQ(closeRequested.count(), 1);
    // Shown by an owner of its own, its "Close" asks the same.
    keyboard->show();
    emit keyboard->openRequested();
    RunEvents();
    ASSERT_TRUE(Click(keyboard.get(), QStringLiteral("Close")));
    EXPECT_EQ(closeRequested.count(), 2);
    // Given a form later, it pops up on it.
    keyboard->hide();
    keyboard->SetFormBase(mForm);
    keyboard->SetLocation(QRect(20, 30, cKeyboardForm::kWidth, cKeyboardForm::kHeight));
    keyboard->Open();
    RunEvents();
    EXPECT_TRUE(keyboard->IsOpen());
    EXPECT_NE(Entry(keyboard.get()), nullptr);
    EXPECT_NE(Item(keyboard.get(), QStringLiteral("Apply")), nullptr);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cKeyboardFormTest, ACharacterSetOutsideTheSixIsTracedAndTypesTheRestrictedOnes)
{
    EXPECT_EQ(cKeyboardForm::AllowedCharacters(nCharSets::eCharSet(7)),
              cKeyboardForm::AllowedCharacters(nCharSets::RESTRICTED_CHARS));
    EXPECT_NE(TakeErrors().find("Keyboard: character set 7 is none of the 6 sets"), std::string::npos);
}

TEST_F(cKeyboardFormTest, DeletedWhileOpenItLeavesTheFormsLayer)
{
    cKeyboardForm* const keyboard = Make(8, nCharSets::ALL_CHARS);
    keyboard->Open();
    RunEvents();
    ASSERT_NE(Entry(keyboard), nullptr);
    delete keyboard;
    RunEvents();
    EXPECT_EQ(Entry(keyboard), nullptr);
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
