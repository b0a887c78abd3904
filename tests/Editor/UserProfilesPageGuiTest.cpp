// The Config tab's "Network" and "User Profiles" in an offline run, in the editor's window in a real
// X server, reached as a user reaches them: Setup, Config, then each tab by real clicks. Offline
// there is no console's network or profiles: each tab shows its offline page with its title, and
// the user-profiles back end is never built; the Setup screen's "User Profiles" shortcut shows the
// same offline page. The real pages are tested online against the console stand-in.
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Config/ConfigFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

namespace
{
using nEditorWindowItems::Named;

class cOfflineConfigPagesTest : public cSetupPagesTest
{
protected:
    // The page's own area of the window holds more than its fill: its title is drawn.
    ::testing::AssertionResult Drawn(QQuickItem* page)
    {
        QImage frame;
        if (!Frame(frame))
        {
            return ::testing::AssertionFailure() << "no frame";
        }
        const qreal ratio = frame.devicePixelRatio();
        const QRectF area = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
        const QImage own = frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
        const int colours = nImageContent::DistinctColours(own);
        if (own.isNull() || colours < 3)
        {
            return ::testing::AssertionFailure() << page->objectName().toStdString() << " shows " << colours
                                                 << " colours";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(cOfflineConfigPagesTest, NetworkAndUserProfilesShowTheirOfflinePagesAndBuildNoProfilesBackEnd)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab2"));
    cConfigFormBackend* const config = mLeft->GetSetupFormBackend()->GetConfigFormBackend();
    ASSERT_NE(config, nullptr);

    ASSERT_TRUE(Press("configTab3"));
    QQuickItem* const network = Shown("noNetworkForm");
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(Named(mScreen, "noNetworkTitle")->property("text").toString(), QStringLiteral("Network"));
    EXPECT_EQ(Named(mScreen, "noNetworkNote")->property("text").toString(),
              QStringLiteral("The network settings are the console's: connect to a console to see and change them."));
    EXPECT_EQ(Named(mScreen, "networkForm"), nullptr);
    EXPECT_TRUE(Drawn(network));
    Shot("setup-config-no-network.png");

    ASSERT_TRUE(Press("configTab4"));
    QQuickItem* const profiles = Shown("noUserProfilesForm");
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(Named(mScreen, "noUserProfilesTitle")->property("text").toString(), QStringLiteral("User Profiles"));
    EXPECT_EQ(Named(mScreen, "noUserProfilesNote")->property("text").toString(),
              QStringLiteral("The user profiles are the console's: connect to a console to see and change them."));
    EXPECT_EQ(Named(mScreen, "userProfilesList"), nullptr);
    EXPECT_EQ(Named(mScreen, "noNetworkForm"), nullptr);
    EXPECT_TRUE(Drawn(profiles));
    Shot("setup-config-no-user-profiles.png");
    EXPECT_FALSE(config->IsUserProfilesBuilt());

    // The shortcut above the tabs follows the same rule.
    ASSERT_TRUE(Press("userProfilesButton"));
    QQuickItem* const subPage = Named(mScreen, "setupSubPage");
    ASSERT_NE(subPage, nullptr);
    QQuickItem* shortcut = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        shortcut = Named(subPage, "noUserProfilesForm");
        return shortcut != nullptr && shortcut->isVisible() && shortcut->width() > 0;
    }));
    EXPECT_TRUE(Drawn(shortcut));
    EXPECT_EQ(Named(mScreen, "userProfilesList"), nullptr);
    EXPECT_FALSE(config->IsUserProfilesBuilt());
    ASSERT_TRUE(Press("closeButton"));
}
} // namespace
