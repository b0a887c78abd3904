// The holder's scene-side clients beside the editor's offline engine: made at
// the login, the global safes overlay linked to the engine's "Scene safe
// manager" (which answers with its current sections), all of them gone and
// unregistered after UnloadAll.
#include "Common/TouchScreen/UIManagers/SafesOverlayManager.h"
#include "Common/TouchScreen/UIManagers/SceneImportManagerClient.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace
{
TEST(cSceneClientsHolderTest, TheLoginMakesTheSceneClientsAndUnloadAllTakesThemAway)
{
    nVXBoxTest::EnsureQtApplication();
    QTemporaryDir folder;
    nVXBoxTest::cOfflineEngineApplication application(folder.path());
    application.Start();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    EXPECT_EQ(holder->GetShowManagerClient(), nullptr);
    EXPECT_EQ(holder->GetSafesOverlayManager(), nullptr);

    holder->InitialEnquiryComplete();
    holder->InitialUserLoginComplete(nullptr, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return holder->IsInitialEnquiryComplete(); }));
    ASSERT_NE(holder->GetShowManagerClient(), nullptr);
    ASSERT_NE(holder->GetSceneImportManagerClient(), nullptr);
    ASSERT_NE(holder->GetUISceneSafeManager(), nullptr);
    cSafesOverlayManager* const overlay = holder->GetSafesOverlayManager();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_TRUE(nVXBoxTest::IsRegistered(cShowManagerClient::kName));
    EXPECT_TRUE(nVXBoxTest::IsRegistered(cSceneImportManagerClient::kName));
    // The engine's manager answers the overlay's links with its sections, the last one included.
    EXPECT_TRUE(WaitUntil([&] { return overlay->GetNetObject()->IsComplete(); }));
    // A second login makes nothing twice.
    cShowManagerClient* const client = holder->GetShowManagerClient();
    holder->InitialUserLoginComplete(nullptr, nullptr);
    EXPECT_EQ(holder->GetShowManagerClient(), client);

    holder->UnloadAll();
    EXPECT_EQ(holder->GetShowManagerClient(), nullptr);
    EXPECT_EQ(holder->GetSceneImportManagerClient(), nullptr);
    EXPECT_EQ(holder->GetSafesOverlayManager(), nullptr);
    EXPECT_EQ(holder->GetUISceneSafeManager(), nullptr);
    EXPECT_FALSE(nVXBoxTest::IsRegistered(cShowManagerClient::kName));
    EXPECT_FALSE(nVXBoxTest::IsRegistered(GlobalSafesOverlay::kName));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cUIManagerHolder::DeleteInstance();
}
} // namespace
