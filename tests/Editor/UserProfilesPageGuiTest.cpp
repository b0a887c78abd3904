// The user-profiles page in the editor's window in a real X server, reached as a user reaches it
// until the configuration forms come: an offline run, the left screen's Setup tab, "User
// Profiles". The administrator may change profiles ("Set Permissions"); once another user logs in
// the page only shows them ("View Permissions"). A user made active and a permission switched off
// in the permissions pop-up reach the engine's profile and its file; once that user logs in the
// control the permission guards greys out. Each state is checked on a screenshot.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/TouchScreen/UIManagers/UserPermissionsBackend.h"
#include "Editor/Application.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/UserProfileManager.h"
#include "StageBox/Core/VXBox.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;

class cUserProfilesPageTest : public cOfflineLeftScreenTest
{
};

TEST_F(cUserProfilesPageTest, TheSetupTabOpensTheUserProfilesWhoseChangesFollowTheLogin)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Click(Named(screen, "tab6")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "userProfilesButton") != nullptr; }));
    ASSERT_TRUE(Click(Named(screen, "userProfilesButton")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "permissionsButton") != nullptr; }));
    QQuickItem* const permissions = Named(screen, "permissionsButton");
    QQuickItem* const list = Named(screen, "userProfilesList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), cUIUserProfileManager::kNumberOfUsers);
    EXPECT_EQ(permissions->property("text").toString(), QStringLiteral("Set Permissions"));
    EXPECT_TRUE(Named(screen, "userSceneList")->isEnabled());
    QImage frame;
    ASSERT_TRUE(Frame(frame));
    frame.save(EditorTestFolder() + "/user-profiles-admin.png");

    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    ASSERT_TRUE(profiles->SetCurrentUser(4));
    ASSERT_TRUE(WaitUntil(
        [&] { return permissions->property("text").toString() == QStringLiteral("View Permissions"); }));
    EXPECT_FALSE(Named(screen, "userSceneList")->isEnabled());
    EXPECT_TRUE(Named(screen, "changesNotice")->isVisible());
    QImage viewOnly;
    ASSERT_TRUE(WaitUntil([&] { return Frame(viewOnly) && viewOnly != frame; }));
    viewOnly.save(EditorTestFolder() + "/user-profiles-user.png");
    if (qEnvironmentVariableIsSet("USER_PROFILES_SHOT"))
    {
        viewOnly.save(qEnvironmentVariable("USER_PROFILES_SHOT"));
    }
    ASSERT_TRUE(profiles->SetCurrentUser(0));
    ASSERT_TRUE(WaitUntil(
        [&] { return permissions->property("text").toString() == QStringLiteral("Set Permissions"); }));
}

// Items anywhere in the window, pop-ups' content too.
class cUserPermissionsPageTest : public cOfflineLeftScreenTest
{
protected:
    // The engine's files outlive the run: user 3 back to unused with every permission, so that
    // later runs log the administrator in without a question.
    void TearDown() override
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
        if (profiles != nullptr && cApplication::Instance() != nullptr)
        {
            cUserProfileInfo* const user = profiles->GetUserProfile(2);
            user->setActive(false);
            user->permissionsBackend()->enableDisableGroup(PERMISSION_GROUP_SETUP, true);
            user->permissionsBackend()->applyPressed();
            EXPECT_TRUE(WaitUntil([] {
                const cUserProfile stored = EngineProfile(2);
                return !stored.IsActive() && stored.HasPermission(nPermissions::CONTROL);
            }));
        }
        cOfflineLeftScreenTest::TearDown();
    }
    QQuickItem* Anywhere(const QString& name)
    {
        return Named(Window().quickWindow()->contentItem(), name);
    }
    // A real click at the centre of the named item, once it shows enabled.
    ::testing::AssertionResult Press(const QString& name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = Anywhere(name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name.toStdString() << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    void Shot(const char* name)
    {
        QImage frame;
        ASSERT_TRUE(Frame(frame));
        frame.save(EditorTestFolder() + "/" + name);
        // For a look by eye: a folder of one's choosing.
        if (qEnvironmentVariableIsSet("SETUP_PAGES_SHOTS"))
        {
            frame.save(qEnvironmentVariable("SETUP_PAGES_SHOTS") + "/" + name);
        }
    }
    // As the engine's profile manager holds it, taken under the message-poll lock it works under.
    static cUserProfile EngineProfile(UWORD user)
    {
        cSyscallMessagesPollLocker pollLock;
        cVXBox* const engine = cApplication::Instance()->GetVXBox();
        return engine != nullptr && engine->GetUserProfileManager() != nullptr
                   ? engine->GetUserProfileManager()->GetUserProfile(user)
                   : cUserProfile();
    }
};

TEST_F(cUserPermissionsPageTest, APermissionSwitchedOffForAUserIsStoredAndItsControlGreysOutOnceTheUserLogsIn)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("userProfilesButton"));
    // User 3 (slot 2): in use, and without the control permission.
    ASSERT_TRUE(Press("userRow2"));
    ASSERT_TRUE(Press("userActiveSwitch"));
    ASSERT_TRUE(WaitUntil([&] { return EngineProfile(2).IsActive(); }));
    ASSERT_TRUE(Press("permissionsButton"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const row = Anywhere("permission Control Setup");
        return row != nullptr && row->isVisible();
    }));
    EXPECT_FALSE(Anywhere("permissionsApply")->isEnabled());
    // The Memories tab shows its own rows.
    ASSERT_TRUE(Press("permissionTab1"));
    ASSERT_TRUE(WaitUntil([&] { return Anywhere("permission Show Manager") != nullptr; }));
    ASSERT_TRUE(Press("permissionTab0"));
    ASSERT_TRUE(Press("permission Control Setup"));
    ASSERT_TRUE(WaitUntil([&] { return Anywhere("permissionsApply")->isEnabled(); }));
    Shot("user-permissions-edited.png");
    // Nothing leaves before Apply.
    EXPECT_TRUE(EngineProfile(2).HasPermission(nPermissions::CONTROL));
    ASSERT_TRUE(Press("permissionsApply"));
    ASSERT_TRUE(WaitUntil([&] { return !EngineProfile(2).HasPermission(nPermissions::CONTROL); }));
    EXPECT_FALSE(Anywhere("permissionsApply")->isEnabled());
    const cUserProfile stored = EngineProfile(2);
    EXPECT_TRUE(stored.HasPermission(nPermissions::AUDIO));
    cVXBox* const engine = cApplication::Instance()->GetVXBox();
    cUserProfile fromFile;
    ASSERT_TRUE(WaitUntil([&] {
        return cUserProfileManager::ReadUserProfile(engine->GetUserProfileManager()->GetUserProfileFilePath(2),
                                                    fromFile) &&
               fromFile == stored;
    }));
    ASSERT_TRUE(Press("permissionsClose"));
    ASSERT_TRUE(Press("closeButton"));

    // The user logs in: the Control tab's dimmer rotaries refuse.
    ASSERT_TRUE(profiles->loginUser(profiles->GetUserProfile(2)));
    EXPECT_FALSE(profiles->GetCurrentUserPermission(nPermissions::CONTROL));
    ASSERT_TRUE(Press("setupTab0"));
    ASSERT_TRUE(Press("controlTab3"));
    ASSERT_TRUE(WaitUntil([&] { return Anywhere("LEDs Rotary") != nullptr && Anywhere("LEDs Rotary")->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return !Anywhere("LEDs Rotary")->isEnabled(); }));
    Shot("user-permissions-refused.png");
    // The administrator again: it is granted.
    ASSERT_TRUE(profiles->loginUser(profiles->GetUserProfile(0)));
    EXPECT_TRUE(WaitUntil([&] { return Anywhere("LEDs Rotary")->isEnabled(); }));
}
} // namespace
