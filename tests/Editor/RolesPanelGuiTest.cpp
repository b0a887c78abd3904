// The roles panel in the editor's window in a real X server, reached as a user reaches it: an
// offline run, the left screen's Setup tab (id 6), "Roles". The screen's hosted roles form comes
// over the page's placeholder with the panel on it, drawn. Real clicks pick a role in the list,
// which the surface's role manager then holds; real drags move the role's scenes, stopping at 1
// and 500, which the engine's role manager then holds; the name applied on the keyboard is stored
// cut to 8 characters; "Close" goes back to the tabs. The list always has five rows, empty names
// too; the row of the current role sends nothing; role 0's range shows but does not move and it
// takes no name; without the ROLES permission the controls grey out and the slots send nothing.
// The keyboard's field holds and draws the current role's name, also when it changes elsewhere.
// Opened after Source Select, the page shows the roles form alone, none of the form before it.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionPopup.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/RoleManager.h"
#include "Surface/Core/SceneManagement/SurfaceRoleManager.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "TouchScreen/Forms/RolesForm.h"
#include "TouchScreen/Forms/RolesPanel.h"
#include "tests/Support/HostedFormPoints.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/KeyboardFormKeys.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
using nEditorWindowItems::Named;

// The owners of the roles in the offline run; read them under the message-poll lock.
template <class T>
T* Local(const char* name)
{
    const UWORD handle = gRegistryRouter->GetHandle(name);
    return dynamic_cast<T*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
}

sRoleProfile EngineProfile(UBYTE role)
{
    cSyscallMessagesPollLocker pollLock;
    const cRoleManager* const engine = Local<cRoleManager>(cRoleManager::kName);
    return engine != nullptr ? engine->GetRoleProfile(role) : sRoleProfile();
}

int SurfaceRole()
{
    cSyscallMessagesPollLocker pollLock;
    const cSurfaceRoleManager* const surface = Local<cSurfaceRoleManager>(cSurfaceRoleManager::kName);
    return surface != nullptr ? surface->GetCurrentRoleID() : -1;
}

// A profile as another unit would give it to the engine's role manager.
bool GiveEngine(UBYTE role, UWORD first, UWORD last, const char* name)
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle(cRoleManager::kName);
    if (handle == kNoHandle)
    {
        return false;
    }
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = handle;
    message.mSource = kNoHandle;
    message.mMethod = UWORD(PARAMETER_BASE + role);
    message.AppendDataBufferUWORD(first);
    message.AppendDataBufferUWORD(last);
    message.AppendDataBufferString(name);
    return SyscallSendMessage(message);
}

class cRolesPanelGuiTest : public cSetupPagesTest
{
protected:
    // shownFirst: a Setup page's button pressed before "Roles", its form drawn first.
    void OpenTheRolesPage(const char* shownFirst = nullptr, const char* firstPlaceholder = nullptr)
    {
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (HasFatalFailure())
        {
            return;
        }
        mRoles = cUIManagerHolder::Instance()->GetRoleManager();
        ASSERT_NE(mRoles, nullptr);
        ASSERT_NE(mRoles->GetNetObject(), nullptr);
        // The run keeps the roles in its storage: each test starts from no role and plain profiles.
        mRoles->PostCurrentRoleID(0);
        for (UBYTE role = 1; role < cUIRoleManager::kNumberOfRoles; ++role)
        {
            ASSERT_TRUE(GiveEngine(role, 0, 499, ""));
        }
        ASSERT_TRUE(WaitUntil([&] {
            return SurfaceRole() == 0 && mRoles->GetCurrentRoleID() == 0 && mRoles->GetRoleProfile(4) == sRoleProfile();
        }));
        ASSERT_TRUE(Press("tab6"));
        if (shownFirst != nullptr)
        {
            ASSERT_TRUE(Press(shownFirst));
            ASSERT_TRUE(WaitUntil([&] {
                auto* const first = qobject_cast<cWidgetPlaceHolder*>(Named(mScreen, firstPlaceholder));
                return first != nullptr && nImageContent::DistinctColours(first->GetPixmap().toImage()) > 8;
            })) << firstPlaceholder << " shows no drawn form";
        }
        ASSERT_TRUE(Press("rolesButton"));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "rolesPlaceholder") != nullptr; }));
        mHolder = qobject_cast<cFormHolder*>(
            cLegacyWidgetManager::Instance()->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::RolesForm));
        ASSERT_NE(mHolder, nullptr);
        mForm = qobject_cast<cRolesForm*>(mHolder->GetForm());
        ASSERT_NE(mForm, nullptr);
        EXPECT_EQ(mLeft->property("rolesForm").value<QObject*>(), mForm);
        ASSERT_TRUE(WaitUntil([&] { return mHolder->isVisible() && mForm->GetPanel() != nullptr; }));
        mPanel = mForm->GetPanel();
        ASSERT_TRUE(WaitUntil([&] { return mPanel->isVisible(); }));
        EXPECT_EQ(mPanel->GetRoleManager(), mRoles);
    }
    // A real click at the widget's centre, once it lies topmost there.
    ::testing::AssertionResult ClickOn(QWidget* widget, QPoint point = QPoint(-1, -1))
    {
        QPoint at;
        QWidget* target = nullptr;
        const ::testing::AssertionResult found = Reach(widget, point, at, target);
        if (found)
        {
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, nHostedFormPoints::InWidget(Window(), target, at));
        }
        return found;
    }
    // A real drag from the widget's centre by (dx, dy) in ten steps, through the window.
    ::testing::AssertionResult DragOn(QWidget* widget, int dx, int dy)
    {
        QPoint at;
        QWidget* target = nullptr;
        const ::testing::AssertionResult found = Reach(widget, QPoint(-1, -1), at, target);
        if (!found)
        {
            return found;
        }
        QWindow* const window = Window().windowHandle();
        const QPoint start = Window().mapTo(Window().window(), at);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step)
        {
            QTest::mouseMove(window, start + QPoint(dx * step / kSteps, dy * step / kSteps));
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, dy));
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Reach(QWidget* widget, QPoint point, QPoint& at, QWidget*& target)
    {
        if (widget == nullptr || !widget->isVisible())
        {
            return ::testing::AssertionFailure() << "no visible widget to reach";
        }
        const QPoint local = point.x() < 0 ? widget->rect().center() : point;
        const auto reachable = [&] { return target != nullptr && (target == widget || widget->isAncestorOf(target)); };
        WaitUntil([&] {
            at = nHostedFormPoints::InWindow(Window(), widget, local);
            target = nHostedFormPoints::TopmostAt(Window(), at);
            return reachable();
        });
        if (!reachable())
        {
            return ::testing::AssertionFailure()
                   << (target == nullptr ? std::string("nothing") : std::string(target->metaObject()->className()))
                   << " over " << widget->objectName().toStdString() << " at " << at.x() << "," << at.y()
                   << "; the form's holder at " << mHolder->x() << "," << mHolder->y() << " " << mHolder->width()
                   << "x" << mHolder->height() << " in " << Window().width() << "x" << Window().height();
        }
        return ::testing::AssertionSuccess();
    }
    // Opens the role list and clicks its row.
    ::testing::AssertionResult PickRow(int row)
    {
        cTrelonListSelectionWidget* const list = mPanel->GetRoleList();
        const ::testing::AssertionResult opened = ClickOn(list);
        if (!opened)
        {
            return opened;
        }
        cTrelonListSelectionPopup* const popup = list->GetPopup();
        if (!WaitUntil([&] { return popup->IsDisplayed() && list->GetUserControl()->isVisible(); }))
        {
            return ::testing::AssertionFailure() << "the role list does not open";
        }
        cListboxWidget* const rows = list->GetUserControl();
        for (int y = 0; y < rows->height(); ++y)
        {
            if (rows->GetIndexOfItemAtLoaction(y, true, false) == row &&
                rows->GetIndexOfItemAtLoaction(y + rows->GetItemHeight() / 2, true, false) == row)
            {
                return ClickOn(rows, QPoint(rows->width() / 2, y + rows->GetItemHeight() / 4));
            }
        }
        return ::testing::AssertionFailure() << "no row " << row;
    }
    bool ShowsRole(int role) const
    {
        return mRoles->GetCurrentRoleID() == role && mPanel->GetRoleList()->CurrentIndex() == role;
    }
    static void SetRolesPermission(bool allowed)
    {
        cUIManagerHolder::Instance()->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::ROLES, allowed);
    }

    cUIRoleManager* mRoles = nullptr;
    cFormHolder* mHolder = nullptr;
    cRolesForm* mForm = nullptr;
    cRolesPanel* mPanel = nullptr;
};

TEST_F(cRolesPanelGuiTest, ClicksPickARoleDragItsScenesToTheirEndsNameItAndClose)
{
    OpenTheRolesPage();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(GiveEngine(2, 9, 19, "Drums"));
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetRoleTexts().value(2) == QStringLiteral("2) Drums"); }));
    EXPECT_EQ(mPanel->GetRoleTexts(), (QStringList{"No Role", "1) ", "2) Drums", "3) ", "4) "}));
    // Centred on the forms' design area.
    const double scale = cScreenScaling::GetScalingFactor();
    EXPECT_EQ(mPanel->GetDisplayRect(), QRect(int(scale * 1160 * 0.5 - mPanel->width() / 2),
                                              int(scale * 892 * 0.5 - mPanel->height() / 2), mPanel->width(),
                                              mPanel->height()));
    const QImage shot = mHolder->grab().toImage();
    shot.save(EditorTestFolder() + "/roles-panel.png");
    if (qEnvironmentVariableIsSet("SETUP_PAGES_SHOTS"))
    {
        shot.save(qEnvironmentVariable("SETUP_PAGES_SHOTS") + "/roles-panel.png");
    }
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);

    ASSERT_TRUE(PickRow(2));
    ASSERT_TRUE(WaitUntil([&] { return SurfaceRole() == 2 && ShowsRole(2); })) << SurfaceRole();
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetStartSceneIndex() == 9 && mPanel->GetEndSceneIndex() == 19; }));
    // Role 0's name was held; role 2's opens once the manager has told the panel, and its keyboard
    // only on "Rename".
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetKeyboard()->isEnabled() && mPanel->GetRenameButton()->isEnabled(); }));
    EXPECT_FALSE(mPanel->GetKeyboard()->isVisible());

    // Far up, the last scene stops at 500; far down, the first at 1 and the last follows it.
    ASSERT_TRUE(DragOn(mPanel->GetEndScene(), 0, -900));
    ASSERT_TRUE(WaitUntil([&] { return EngineProfile(2).mEndScene == 499; })) << EngineProfile(2).mEndScene;
    EXPECT_TRUE(WaitUntil([&] { return mPanel->GetEndSceneIndex() == 499; }));
    ASSERT_TRUE(DragOn(mPanel->GetStartScene(), 0, 900));
    ASSERT_TRUE(WaitUntil([&] { return EngineProfile(2).mStartScene == 0; })) << EngineProfile(2).mStartScene;
    EXPECT_EQ(EngineProfile(2).mEndScene, 499);
    ASSERT_TRUE(DragOn(mPanel->GetEndScene(), 0, 900));
    ASSERT_TRUE(WaitUntil([&] { return EngineProfile(2).mEndScene == 0; })) << EngineProfile(2).mEndScene;
    EXPECT_EQ(mRoles->GetCurrentRoleAllowedScenesEndNumber(), 0);
    EXPECT_STREQ(EngineProfile(2).mRoleName, "Drums");

    // "Rename" brings the keyboard with the role's name; its text applied: the role's new name, in
    // the list too, and the keyboard put away. As the keyboard page's Apply hands its text over
    // (the keys themselves are the keyboard's tests').
    ASSERT_TRUE(ClickOn(mPanel->GetRenameButton()));
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetKeyboard()->isVisible(); }));
    EXPECT_EQ(mPanel->GetKeyboard()->GetText(), QStringLiteral("Drums"));
    // Drawn in the window where the form lies: its keys, not the panel's plain background.
    cKeyboardForm* const keyboard = mPanel->GetKeyboard();
    // Its lower half, away from the controls above it.
    const QRect keys(nHostedFormPoints::InWindow(Window(), keyboard, QPoint(0, keyboard->height() / 2)),
                     nHostedFormPoints::InWindow(Window(), keyboard, QPoint(keyboard->width() - 1, keyboard->height() - 1)));
    int colours = 0;
    EXPECT_TRUE(WaitUntil([&] {
        QImage frame;
        colours = Frame(frame) ? nImageContent::DistinctColours(frame.copy(keys)) : 0;
        return colours > 8;
    })) << colours;
    Shot("roles-page-renaming.png");
    mPanel->GetKeyboard()->SetText(QStringLiteral("Strings"));
    ASSERT_TRUE(mPanel->GetKeyboard()->applyButtonPressed(QStringLiteral("Strings")));
    ASSERT_TRUE(WaitUntil([&] { return QByteArray(EngineProfile(2).mRoleName) == "Strings"; }));
    EXPECT_TRUE(WaitUntil([&] { return mPanel->GetRoleTexts().value(2) == QStringLiteral("2) Strings"); }));
    EXPECT_FALSE(mPanel->GetKeyboard()->isVisible());
    // Its close key puts it away and leaves the page.
    ASSERT_TRUE(ClickOn(mPanel->GetRenameButton()));
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetKeyboard()->isVisible(); }));
    mPanel->GetKeyboard()->cancelButtonPressed();
    EXPECT_TRUE(WaitUntil([&] { return !mPanel->GetKeyboard()->isVisible(); }));
    EXPECT_TRUE(mPanel->isVisible());
    Shot("roles-page.png");

    ASSERT_NE(Named(mScreen, "rolesHost"), nullptr);
    EXPECT_EQ(Named(mScreen, "rolesHost")->property("form").value<QObject*>(), mForm);
    QSignalSpy closed(mForm, &cRolesForm::panelClosed);
    QSignalSpy requested(Named(mScreen, "rolesHost"), SIGNAL(closeRequested()));
    ASSERT_TRUE(ClickOn(mPanel->GetCloseButton()));
    ASSERT_TRUE(WaitUntil([&] { return closed.count() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return requested.count() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "rolesPlaceholder") == nullptr && !mHolder->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "setupFormLoader")->isVisible(); }));
}

TEST_F(cRolesPanelGuiTest, NamesAreCutRowsStayFiveAndTheCurrentRowSendsNothing)
{
    OpenTheRolesPage();
    ASSERT_FALSE(HasFatalFailure());
    const struct
    {
        UBYTE mRole;
        const char* mName;
        const char* mRow;
    } kCases[] = {{1, "", "1) "}, {3, "Monitors", "3) Monitors"}, {4, "Lights", "4) Lights"}};
    for (const auto& entry : kCases)
    {
        ASSERT_TRUE(GiveEngine(entry.mRole, 0, 499, entry.mName));
    }
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetRoleTexts().value(4) == QStringLiteral("4) Lights"); }));
    for (const auto& entry : kCases)
    {
        EXPECT_EQ(mPanel->GetRoleTexts().value(entry.mRole), QString::fromLatin1(entry.mRow));
    }
    EXPECT_EQ(mPanel->GetRoleTexts().size(), 5);

    ASSERT_TRUE(PickRow(3));
    ASSERT_TRUE(WaitUntil([&] { return SurfaceRole() == 3 && ShowsRole(3); }));
    // The keyboard holds the role's name once the manager has told the panel.
    EXPECT_TRUE(WaitUntil([&] { return mPanel->GetKeyboard()->GetText() == QStringLiteral("Monitors"); }))
        << qPrintable(mPanel->GetKeyboard()->GetText());
    // A name of 12 characters is stored with its first 8.
    mPanel->ApplyName(QStringLiteral("Wedges-Front"));
    ASSERT_TRUE(WaitUntil([&] { return QByteArray(EngineProfile(3).mRoleName) == "Wedges-F"; }));
    EXPECT_TRUE(WaitUntil([&] { return mPanel->GetRoleTexts().value(3) == QStringLiteral("3) Wedges-F"); }));

    // The current role's row again: nothing goes to the surface.
    QSignalSpy roles(mRoles, &cUIRoleManager::CurrentRoleIDChanged);
    ASSERT_TRUE(PickRow(3));
    ASSERT_TRUE(WaitUntil([&] { return !mPanel->GetRoleList()->GetPopup()->IsDisplayed(); }));
    ASSERT_TRUE(GiveEngine(1, 0, 499, "Marker"));
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetRoleTexts().value(1) == QStringLiteral("1) Marker"); }));
    EXPECT_EQ(roles.count(), 0);
    EXPECT_EQ(SurfaceRole(), 3);
}

// The keyboard's field holds and draws the current role's name, in the panel's snapshot and in the
// window once the page is scrolled to it: when a role is picked, when its name changes elsewhere,
// and when the role picked next has the same name as the last (typing not applied goes). A change of
// the role's scenes alone leaves the typing.
TEST_F(cRolesPanelGuiTest, TheKeyboardShowsAndDrawsTheCurrentRolesNameOverTypingNotApplied)
{
    using namespace nKeyboardFormKeys;
    OpenTheRolesPage();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(GiveEngine(3, 0, 499, "Monitors"));
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetRoleTexts().value(3) == QStringLiteral("3) Monitors"); }));
    cKeyboardForm* const keyboard = mPanel->GetKeyboard();

    ASSERT_TRUE(PickRow(3));
    ASSERT_TRUE(WaitUntil([&] { return SurfaceRole() == 3 && ShowsRole(3); }));
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetRenameButton()->isEnabled(); }));
    ASSERT_TRUE(ClickOn(mPanel->GetRenameButton()));
    ASSERT_TRUE(WaitUntil([&] { return keyboard->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return ShownText(keyboard) == QStringLiteral("Monitors"); }))
        << qPrintable(ShownText(keyboard));
    const auto fieldIn = [&](QWidget* widget) {
        const QRect inside = FieldInside(keyboard);
        return QRect(keyboard->mapTo(widget, inside.topLeft()), inside.size());
    };
    // As the page's placeholder snapshots the panel.
    EXPECT_GE(DarkPixels(mHolder->grab().toImage(), fieldIn(mHolder)), 150);
    // In the window, where the form draws the field, at the form's scale.
    const QRect inside = FieldInside(keyboard);
    const QRect fieldInWindow(nHostedFormPoints::InWindow(Window(), keyboard, inside.topLeft()),
                              nHostedFormPoints::InWindow(Window(), keyboard, inside.bottomRight()));
    const double scale = double(fieldInWindow.width()) / inside.width();
    int drawn = 0;
    EXPECT_TRUE(WaitUntil([&] {
        QImage frame;
        drawn = Frame(frame) ? DarkPixels(frame, fieldInWindow) : 0;
        return drawn >= int(150 * scale * scale);
    })) << drawn;
    Shot("roles-keyboard-name.png");

    // Renamed by another unit while current: the field follows.
    ASSERT_TRUE(GiveEngine(3, 0, 499, "Brass"));
    EXPECT_TRUE(WaitUntil([&] { return ShownText(keyboard) == QStringLiteral("Brass"); }))
        << qPrintable(ShownText(keyboard));
    // Its scenes moved elsewhere while the user types: the typing stays.
    ASSERT_TRUE(TypeText(keyboard, QStringLiteral("x")));
    ASSERT_TRUE(GiveEngine(3, 4, 499, "Brass"));
    ASSERT_TRUE(WaitUntil([&] { return mRoles->GetRoleProfile(3).mStartScene == 4; }));
    EXPECT_EQ(ShownText(keyboard), QStringLiteral("Brassx"));

    // Two roles without names: typing left on the first does not show as the second's name.
    ASSERT_TRUE(PickRow(1));
    ASSERT_TRUE(WaitUntil([&] { return SurfaceRole() == 1 && ShowsRole(1); }));
    EXPECT_TRUE(WaitUntil([&] { return ShownText(keyboard).isEmpty(); })) << qPrintable(ShownText(keyboard));
    ASSERT_TRUE(TypeText(keyboard, QStringLiteral("ab")));
    EXPECT_EQ(ShownText(keyboard), QStringLiteral("ab"));
    ASSERT_TRUE(PickRow(4));
    ASSERT_TRUE(WaitUntil([&] { return SurfaceRole() == 4 && ShowsRole(4); }));
    EXPECT_TRUE(WaitUntil([&] { return ShownText(keyboard).isEmpty(); })) << qPrintable(ShownText(keyboard));
    EXPECT_FALSE(FieldDrawsText(keyboard));
    EXPECT_STREQ(EngineProfile(4).mRoleName, "");
}

TEST_F(cRolesPanelGuiTest, WithoutTheRightOrForRoleZeroTheControlsGreyAndNothingIsSent)
{
    OpenTheRolesPage();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(mRoles->GetCurrentRoleID(), 0);
    // Role 0: its range shows 1 to 500 and does not move; it takes no name.
    EXPECT_TRUE(mPanel->GetRoleList()->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetStartSceneIndex() == 0 && mPanel->GetEndSceneIndex() == 499; }));
    EXPECT_TRUE(mPanel->GetEndScene()->isEnabled());
    ASSERT_TRUE(DragOn(mPanel->GetEndScene(), 0, 300));
    EXPECT_FALSE(mPanel->GetKeyboard()->isEnabled());
    EXPECT_FALSE(mPanel->GetRenameButton()->isEnabled());
    mPanel->RoleNameEditButtonPressed();
    EXPECT_FALSE(mPanel->GetKeyboard()->isVisible());
    mPanel->ApplyName(QStringLiteral("Nobody"));
    EXPECT_STREQ(mRoles->GetRoleProfile(0).mRoleName, "");
    EXPECT_EQ(mPanel->GetEndSceneIndex(), 499);
    EXPECT_EQ(mRoles->GetRoleAllowedScenesEndNumber(0), 499);

    ASSERT_TRUE(PickRow(4));
    ASSERT_TRUE(WaitUntil([&] { return SurfaceRole() == 4 && ShowsRole(4); }));
    EXPECT_TRUE(WaitUntil([&] { return mPanel->GetKeyboard()->isEnabled(); }));

    SetRolesPermission(false);
    ASSERT_TRUE(WaitUntil([&] { return !mPanel->GetRoleList()->isEnabled(); }));
    EXPECT_FALSE(mPanel->GetStartScene()->isEnabled());
    EXPECT_FALSE(mPanel->GetKeyboard()->isEnabled());
    EXPECT_FALSE(mPanel->GetRenameButton()->isEnabled());
    mPanel->RoleNameEditButtonPressed();
    EXPECT_FALSE(mPanel->GetKeyboard()->isVisible());
    // The slots check the right too: a role picked or a name applied by other means goes nowhere.
    mPanel->RolesListCurrentIndexChanged(1);
    mPanel->KeyboardResult(mPanel->GetKeyboard(), POSITIVE_ACTION);
    mPanel->ApplyName(QStringLiteral("Thief"));
    ASSERT_TRUE(GiveEngine(1, 0, 499, "After"));
    ASSERT_TRUE(WaitUntil([&] { return mPanel->GetRoleTexts().value(1) == QStringLiteral("1) After"); }));
    EXPECT_EQ(SurfaceRole(), 4);
    EXPECT_EQ(mPanel->GetRoleList()->CurrentIndex(), 4);
    EXPECT_STREQ(EngineProfile(4).mRoleName, "");

    SetRolesPermission(true);
    EXPECT_TRUE(WaitUntil([&] { return mPanel->GetRoleList()->isEnabled() && mPanel->GetEndScene()->isEnabled(); }));
}

TEST_F(cRolesPanelGuiTest, AfterSourceSelectThePageShowsTheRolesFormAloneNoneOfTheFormBefore)
{
    OpenTheRolesPage("sourceSelectButton", "sourceSelectPlaceholder");
    if (HasFatalFailure())
    {
        return;
    }
    auto* const placeholder = qobject_cast<cWidgetPlaceHolder*>(Named(mScreen, "rolesPlaceholder"));
    ASSERT_NE(placeholder, nullptr);
    // The panel drawn in the page's picture: its title, list and buttons.
    QImage picture;
    ASSERT_TRUE(WaitUntil([&] {
        picture = placeholder->GetPixmap().toImage();
        return !picture.isNull() && nImageContent::DistinctColours(picture) > 8;
    }));
    // Above the centred panel lies the form's own background alone: the source-select form drawn
    // there before (its channel buttons and their titles) does not show through.
    const int panelTop = picture.height() * (cRolesForm::kHeight - cRolesPanel::kHeight) / 2 / cRolesForm::kHeight;
    const QImage above = picture.copy(picture.width() / 20, 2, picture.width() * 9 / 10, panelTop * 3 / 4);
    EXPECT_FALSE(nImageContent::HasMoreThanOneColour(above))
        << nImageContent::DistinctColours(above) << " colours above the panel";
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
