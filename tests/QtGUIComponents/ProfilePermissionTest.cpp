// Permission overlays follow the touch screen's real user-profile manager, made after them, over a
// real registry: its permission changes block and unblock, and its end grants every permission.
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ProfilePermissionTest : public cRegistryWithBuilderFixture
{
};

TEST_F(ProfilePermissionTest, AnOverlayMadeBeforeTheProfileManagerFollowsIt)
{
    cFormBase form(cControlData(), nullptr);
    form.resize(200, 100);
    cPermissionBlockingWidget overlay(&form, nPermissions::SCENE_RECALL);
    cPermissionBlockingWidget other(&form, nPermissions::LIBRARY);
    EXPECT_EQ(cUserPermissionSource::Current(), nullptr);
    EXPECT_FALSE(overlay.IsBlocking());

    auto manager = std::make_unique<cUIUserProfileManager>("Probe ");
    EXPECT_EQ(cUserPermissionSource::Current(), manager.get());
    // The default profile grants everything.
    EXPECT_TRUE(manager->GetCurrentUserPermission(nPermissions::SCENE_RECALL));
    EXPECT_FALSE(overlay.IsBlocking());
    manager->SetCurrentUserPermission(nPermissions::SCENE_RECALL, false);
    EXPECT_TRUE(overlay.IsBlocking());
    EXPECT_FALSE(other.IsBlocking());
    EXPECT_FALSE(overlay.GetPermissionState());
    manager->SetCurrentUserPermission(nPermissions::SCENE_RECALL, true);
    EXPECT_FALSE(overlay.IsBlocking());

    // A permission outside the range is refused, traced, and changes nothing.
    manager->SetCurrentUserPermission(nPermissions::eUserPermissions(99), false);
    EXPECT_FALSE(manager->GetCurrentUserPermission(nPermissions::eUserPermissions(-1)));
    const std::string traces = mErrors.Take();
    EXPECT_NE(traces.find("Unknown permission 99"), std::string::npos) << traces;
    EXPECT_NE(traces.find("Unknown permission -1"), std::string::npos) << traces;

    manager->SetCurrentUserPermission(nPermissions::SCENE_RECALL, false);
    EXPECT_TRUE(overlay.IsBlocking());
    // Gone: every permission counts as granted again.
    manager.reset();
    EXPECT_EQ(cUserPermissionSource::Current(), nullptr);
    EXPECT_FALSE(overlay.IsBlocking());
    DeliverAll();
}
} // namespace
