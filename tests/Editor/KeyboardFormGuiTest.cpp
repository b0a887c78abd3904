// The pop-up keyboard in the editor's window in a real X server, reached as a user reaches it in an
// offline run, and worked by real clicks on its keys:
// - on the left screen's FX tab, a unit's "Library", the user view and "Store New": the keyboard
//   pops up over the rack on its blocking layer and is drawn; its keys type only the restricted
//   characters; a typed name goes out on "Apply" as a new library of the unit; opened again it
//   shows that name, and a press beside it closes it and stores nothing.
// - on the Setup tab's "Source Select", a filled slot pressed: the name pop-up's keyboard shows the
//   source's name from the engine, types no backslash, at sign or tilde, renames the source in the
//   engine on "Apply" and stays open, and a press beside the pop-up closes it. Every click goes to
//   the window at the key's place, so a key the window does not show there is not pressed.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropReceiver.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropWidget.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectForm.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectNameLevelPopup.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/HostedFormPoints.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/KeyboardFormKeys.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

namespace
{
using nEditorWindowItems::Named;
using nKeyboardFormKeys::eRoute;

struct sCharacterCase
{
    QChar mCharacter;
    bool mTyped;
};

class cKeyboardFormPageTest : public cOfflineLeftScreenTest
{
protected:
    // A left press and release at a point of the widget, through the window as the pointer gives them.
    static void PressAt(QWidget* widget, QPoint point)
    {
        QWidget* const top = nHostedFormPoints::DrawingWindow(widget);
        const QPoint at = nHostedFormPoints::InWindow(*top, widget, point);
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    static void Press(QWidget* widget) { PressAt(widget, widget->rect().center()); }
    // Each character's key types it or is greyed and types nothing, by the table.
    static void TypeEach(cKeyboardForm* keyboard, const std::vector<sCharacterCase>& cases)
    {
        for (const sCharacterCase& c : cases)
        {
            SCOPED_TRACE(c.mCharacter.toLatin1());
            const QString before = nKeyboardFormKeys::ShownText(keyboard);
            EXPECT_EQ(nKeyboardFormKeys::KeyEnabled(keyboard, c.mCharacter), c.mTyped);
            EXPECT_EQ(nKeyboardFormKeys::Type(keyboard, c.mCharacter, eRoute::WINDOW), c.mTyped);
            EXPECT_EQ(nKeyboardFormKeys::ShownText(keyboard), c.mTyped ? before + c.mCharacter : before);
        }
    }
    static void Clear(cKeyboardForm* keyboard)
    {
        for (int left = nKeyboardFormKeys::ShownText(keyboard).size(); left > 0; --left)
        {
            ASSERT_TRUE(nKeyboardFormKeys::Click(keyboard, QStringLiteral("Back"), eRoute::WINDOW));
        }
        ASSERT_EQ(nKeyboardFormKeys::ShownText(keyboard), QString());
    }
    static int LocalFXLibraries()
    {
        QList<sLibraryKey> keys;
        cUIManagerHolder::Instance()->libraryManager()->GetLibraries(keys, nLibrary::LOCAL_LIBRARIES,
                                                                     nLibrary::TYPE_FX);
        return keys.size();
    }
    static bool HoldsLocal(const QString& name)
    {
        QList<sLibraryKey> keys;
        cUIManagerHolder::Instance()->libraryManager()->GetLibraries(keys, nLibrary::LOCAL_LIBRARIES,
                                                                     nLibrary::TYPE_FX);
        return keys.contains(sLibraryKey(name, nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_FX));
    }
};

TEST_F(cKeyboardFormPageTest, TheFXLibrarysStoreNewKeyboardTypesRestrictedNamesStoresThemAndClosesOnAPressBeside)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    auto* const holder = qobject_cast<cFormHolder*>(
        cLegacyWidgetManager::Instance()->GetWidget(left->GetPosition(), cLegacyWidgetManager::FXForm));
    ASSERT_NE(holder, nullptr);
    auto* const rack = qobject_cast<cFXForm*>(holder->GetForm());
    ASSERT_NE(rack, nullptr);
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    Press(rack->GetUnitButton(2));
    cFXLibraryForm* const library = rack->GetLibraryForm();
    ASSERT_NE(library, nullptr);
    Press(library->GetLibraryButton());
    ASSERT_TRUE(WaitUntil([&] { return library->IsPopupOpen(); }));
    Press(library->GetUserUSBButton());
    Press(library->GetStoreNewButton());
    cKeyboardForm* const keyboard = library->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return keyboard->isVisible(); }));
    EXPECT_TRUE(keyboard->IsOpen());
    EXPECT_EQ(keyboard->GetCharSet(), nCharSets::RESTRICTED_CHARS);
    const QImage shot = holder->grab().toImage();
    shot.save(EditorTestFolder() + "/keyboard-fx-library.png");
    const QRect drawn(keyboard->mapTo(holder, QPoint(0, 0)), keyboard->size());
    EXPECT_GT(nImageContent::DistinctColours(shot.copy(drawn.intersected(shot.rect()))), 8);

    ASSERT_NO_FATAL_FAILURE(Clear(keyboard));
    TypeEach(keyboard, {{'K', true}, {'b', true}, {'d', true}, {'-', false}, {'/', false}, {'.', false},
                        {'@', false}, {'\\', false}, {' ', true}, {'7', true}});
    EXPECT_EQ(nKeyboardFormKeys::ShownText(keyboard), QStringLiteral("Kbd 7"));
    const int before = LocalFXLibraries();
    ASSERT_TRUE(nKeyboardFormKeys::Click(keyboard, QStringLiteral("Apply"), eRoute::WINDOW));
    EXPECT_TRUE(WaitUntil([] { return HoldsLocal(QStringLiteral("Kbd 7")); }));
    EXPECT_EQ(LocalFXLibraries(), before + 1);
    EXPECT_TRUE(WaitUntil([&] { return !keyboard->isVisible(); }));

    // Opened again it shows the name it gave; a press beside it closes it and stores nothing.
    if (!library->IsPopupOpen())
    {
        Press(library->GetLibraryButton());
        ASSERT_TRUE(WaitUntil([&] { return library->IsPopupOpen(); }));
    }
    Press(library->GetStoreNewButton());
    ASSERT_TRUE(WaitUntil([&] { return keyboard->isVisible(); }));
    EXPECT_EQ(nKeyboardFormKeys::ShownText(keyboard), QStringLiteral("Kbd 7"));
    ASSERT_TRUE(nKeyboardFormKeys::Type(keyboard, QChar('x'), eRoute::WINDOW));
    QWidget* const panel = keyboard->parentWidget();
    ASSERT_NE(panel, nullptr);
    const QPoint beside(keyboard->geometry().center().x(), keyboard->geometry().bottom() + 10);
    ASSERT_TRUE(panel->rect().contains(beside));
    // The press closes the keyboard, and the dimmed panel behind it goes.
    QWindow* const window = nHostedFormPoints::DrawingWindow(panel)->windowHandle();
    const QPoint atWindow = nHostedFormPoints::InWindow(*nHostedFormPoints::DrawingWindow(panel), panel, beside);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, atWindow);
    QCoreApplication::processEvents();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, atWindow);
    QCoreApplication::processEvents();
    EXPECT_TRUE(WaitUntil([&] { return !keyboard->isVisible() && !keyboard->IsOpen(); }));
    EXPECT_EQ(LocalFXLibraries(), before + 1);
    EXPECT_FALSE(HoldsLocal(QStringLiteral("Kbd 7x")));
}

TEST_F(cKeyboardFormPageTest, TheSourceNamePopupsKeyboardShowsTheEnginesNameAndRenamesTheSource)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    cFormHolder* holder = nullptr;
    cSourceSelectForm* form = nullptr;
    RunOfflineToTheSourceSelectForm(left, screen, holder, form);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Click(Named(screen, "tab6")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "sourceSelectButton") != nullptr; }));
    ASSERT_TRUE(Click(Named(screen, "sourceSelectButton")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    // The first slot of the first selector holds the first input, with its name.
    cSourceSelectorManager* const manager = LinkedSourceSelectors();
    cChannel* const input = *cUIManagerHolder::Instance()->GetChannelManager()->GetAllInputChannels().begin();
    ASSERT_NE(input, nullptr);
    manager->SetSourceChannelStripKey(0, 0, input->GetKey(), true);
    ASSERT_TRUE(WaitUntil([&] { return manager->GetSourceChannelStripKey(0, 0).mChannelStripType != NO_CHANNEL; }));
    const QString engineName = manager->GetSourceChannelName(0, 0);
    ASSERT_FALSE(engineName.isEmpty());

    Press(form->GetDropWidget()->GetReceiver(0));
    cSourceSelectNameLevelPopup* const popup = form->GetNameLevelPopup();
    ASSERT_TRUE(WaitUntil([&] { return popup->isVisible(); }));
    cKeyboardForm* const keyboard = popup->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_TRUE(keyboard->isEnabled());
    EXPECT_EQ(keyboard->GetCharSet(), nCharSets::NO_BKWD_SLASH);
    EXPECT_EQ(nKeyboardFormKeys::ShownText(keyboard), engineName);
    const QImage shot = keyboard->grabFramebuffer();
    shot.save(EditorTestFolder() + "/keyboard-source-name.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);

    ASSERT_NO_FATAL_FAILURE(Clear(keyboard));
    // Keys of the left-hand part: the Setup screen's area cuts the pop-up's right-hand part off.
    TypeEach(keyboard, {{'T', true}, {'o', true}, {'m', true}, {'@', false}, {'~', false}, {'`', true},
                        {'!', true}, {'2', true}});
    EXPECT_FALSE(nKeyboardFormKeys::KeyEnabled(keyboard, QChar('\\')));
    EXPECT_TRUE(nKeyboardFormKeys::KeyEnabled(keyboard, QChar('|')));
    EXPECT_EQ(nKeyboardFormKeys::ShownText(keyboard), QStringLiteral("Tom`!2"));
    ASSERT_TRUE(nKeyboardFormKeys::Click(keyboard, QStringLiteral("Apply"), eRoute::WINDOW));
    EXPECT_TRUE(WaitUntil([&] { return manager->GetSourceChannelName(0, 0) == QStringLiteral("Tom`!2"); }))
        << manager->GetSourceChannelName(0, 0).toStdString();
    EXPECT_TRUE(popup->isVisible()) << "the source pop-up stays open to name the next slot";
    // A press on the dimmed area beside the pop-up closes it.
    QWidget* const panel = popup->parentWidget();
    ASSERT_NE(panel, nullptr);
    QWindow* const window = nHostedFormPoints::DrawingWindow(panel)->windowHandle();
    const QPoint beside =
        nHostedFormPoints::InWindow(*nHostedFormPoints::DrawingWindow(panel), panel, QPoint(popup->x() / 2, popup->y() / 2));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, beside);
    QCoreApplication::processEvents();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, beside);
    QCoreApplication::processEvents();
    EXPECT_TRUE(WaitUntil([&] { return !popup->isVisible(); }));
    EXPECT_EQ(manager->GetSourceChannelName(0, 0), QStringLiteral("Tom`!2"));
}

// The name pop-up of a filled slot, opened from each way to the source-select form (the Setup
// screen's top button "Source Select", then, its page closed, Setup > Audio > "Source Selector"): its keyboard's
// "Close" is drawn inside the left screen where the window shows the keyboard, takes a real click
// there and closes the pop-up, the source's name untouched.
TEST_F(cKeyboardFormPageTest, TheSourceNamePopupsCloseKeyIsOnTheScreenFromTheTopButtonAndTheAudioTab)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    cFormHolder* holder = nullptr;
    cSourceSelectForm* form = nullptr;
    RunOfflineToTheSourceSelectForm(left, screen, holder, form);
    if (HasFatalFailure())
    {
        return;
    }
    cSourceSelectorManager* const manager = LinkedSourceSelectors();
    cChannel* const input = *cUIManagerHolder::Instance()->GetChannelManager()->GetAllInputChannels().begin();
    ASSERT_NE(input, nullptr);
    manager->SetSourceChannelStripKey(0, 0, input->GetKey(), true);
    ASSERT_TRUE(WaitUntil([&] { return manager->GetSourceChannelStripKey(0, 0).mChannelStripType != NO_CHANNEL; }));
    const QString name = manager->GetSourceChannelName(0, 0);
    // A real click at the centre of the named item of the left screen, once it shows.
    const auto touch = [&](const char* item) {
        QQuickItem* found = nullptr;
        if (!WaitUntil([&] {
                found = Named(screen, item);
                return found != nullptr && found->isVisible() && found->width() > 0;
            }))
        {
            return false;
        }
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                          found->mapToScene(QPointF(found->width() / 2, found->height() / 2)).toPoint());
        return true;
    };
    struct sWay
    {
        const char* mName;
        std::vector<const char*> mTouches;
    };
    for (const sWay& way : {sWay{"top button", {"tab6", "sourceSelectButton"}},
                            sWay{"Audio tab", {"closeButton", "setupTab1", "audioTab5"}}})
    {
        SCOPED_TRACE(way.mName);
        for (const char* item : way.mTouches)
        {
            ASSERT_TRUE(touch(item)) << item;
        }
        ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
        Press(form->GetDropWidget()->GetReceiver(0));
        cSourceSelectNameLevelPopup* const popup = form->GetNameLevelPopup();
        ASSERT_TRUE(WaitUntil([&] { return popup->isVisible(); }));
        cKeyboardForm* const keyboard = popup->GetKeyboard();
        ASSERT_NE(keyboard, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return keyboard->isVisible(); }));
        keyboard->grabFramebuffer();
        QQuickItem* const close = nKeyboardFormKeys::Item(keyboard, QStringLiteral("Close"));
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->isVisible());
        // Where the window draws the key, against where it draws the left screen.
        QWidget* const top = nHostedFormPoints::DrawingWindow(keyboard);
        const QRectF key = close->mapRectToScene(QRectF(0, 0, close->width(), close->height()));
        const QPoint keyTopLeft = nHostedFormPoints::InWindow(*top, keyboard, key.topLeft().toPoint());
        const QPoint keyBottomRight = nHostedFormPoints::InWindow(*top, keyboard, key.bottomRight().toPoint());
        const QRectF drawnScreen = screen->mapRectToScene(QRectF(0, 0, screen->width(), screen->height()));
        const QRect screenInTop(Window().mapTo(top, drawnScreen.topLeft().toPoint()), drawnScreen.size().toSize());
        EXPECT_TRUE(screenInTop.contains(QRect(keyTopLeft, keyBottomRight)))
            << "the key lies at " << keyTopLeft.x() << "," << keyTopLeft.y() << " to " << keyBottomRight.x() << ","
            << keyBottomRight.y() << ", the screen " << screenInTop.left() << "," << screenInTop.top() << " to "
            << screenInTop.right() << "," << screenInTop.bottom();
        ASSERT_TRUE(nKeyboardFormKeys::Click(keyboard, close, eRoute::WINDOW)) << "the window shows no key there";
        EXPECT_TRUE(WaitUntil([&] { return !popup->isVisible(); }));
        EXPECT_EQ(manager->GetSourceChannelName(0, 0), name);
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
