// The copy/paste/reset manager as the UI manager holder builds it at login
// beside the in-process engine: it is there under its net-object name, its
// pending task reaches the holder's notification proxy and raises the
// copy/paste/reset overlay, and the holder's unload takes it away.
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/OverlayManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <QSignalSpy>

namespace
{
class cUICopyPasteResetHolderTest : public cHolderChannelsFixture
{
};

TEST_F(cUICopyPasteResetHolderTest, BuiltAtLoginShowsThroughTheHoldersProxyAndOverlay)
{
    cUICopyPasteResetManager* const manager = mHolder->copyPasteResetManager();
    ASSERT_NE(manager, nullptr);
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(nVXBoxTest::FindLocal(cUICopyPasteResetManager::kName), manager);
    }
    auto* const overlays = qobject_cast<cOverlayManager*>(mHolder->overlayManager());
    ASSERT_NE(overlays, nullptr);
    QSignalSpy shown(mHolder->GetNotificationProxy(), &cNotificationPopupProxy::showMessageSignal);
    {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mSource = manager->GetHandle();
        message.mDestination = manager->GetHandle();
        message.mMethod = cUICopyPasteResetManager::PENDING_TASK_PARAMETER;
        message.SetLength(1);
        message.SetDataBufferUBYTE(nCopyPasteReset::PASTE_TASK, 0);
        manager->EntrypointMessage(message);
    }
    Settle();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].at(0).toString(), "Paste...");
    EXPECT_EQ(overlays->activeOverlay(), nOverlays::CopyPasteReset);

    mHolder->UnloadAll();
    Settle();
    EXPECT_EQ(mHolder->copyPasteResetManager(), nullptr);
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(nVXBoxTest::FindLocal(cUICopyPasteResetManager::kName), nullptr);
}
} // namespace
