// The user-profiles page in the editor's window in a real X server, reached as a user reaches it
// until the configuration forms come: an offline run, the left screen's Setup tab, "User
// Profiles". The administrator may change profiles ("Set Permissions"); once another user logs in
// the page only shows them ("View Permissions"). Each state is checked on a screenshot.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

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
} // namespace
