// The UI manager holder against the engine the editor runs offline: the
// playback back end it offers QML is linked to the engine's playback manager,
// and the engine's "Track Not Found!" reaches the pages through the holder's
// notification proxy, on both screens.
#include "Common/PlaybackMessages.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/AudioPlaybackBackend.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

namespace
{
TEST(cUIManagerHolderEngineTest, ThePlaybackBackEndIsOfferedOnceAndItsPopupsGoThroughTheProxy)
{
    nVXBoxTest::EnsureQtApplication();
    QTemporaryDir folder;
    nVXBoxTest::cOfflineEngineApplication application(folder.path());
    application.Start();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();

    QObject* const backend = holder->property("audioPlaybackBackend").value<QObject*>();
    ASSERT_NE(qobject_cast<cAudioPlaybackBackend*>(backend), nullptr);
    EXPECT_EQ(holder->property("audioPlaybackBackend").value<QObject*>(), backend);
    auto* const proxy = qobject_cast<cNotificationPopupProxy*>(holder->property("notificationProxy").value<QObject*>());
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());

    QSignalSpy popups(proxy, &cNotificationPopupProxy::newTimedPopup);
    {
        // What the player reports to the engine's manager, which tells its subscribers.
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const manager = nVXBoxTest::FindLocal("Playback Manager");
        ASSERT_NE(manager, nullptr);
        cJVNetMessage report(1);
        report.SetDataBufferUBYTE(PLAYBACK_TASK_TRACK_NOT_FOUND, 0);
        report.mMethod = nPlaybackMessages::ERROR_REPORT;
        report.mConnectionId = kLocalConnection;
        report.mDestination = manager->GetHandle();
        SyscallSendMessage(report);
    }
    ASSERT_TRUE(WaitUntil([&] { return popups.count() == 1; }));
    EXPECT_EQ(popups[0][0].toString(), QStringLiteral("Track Not Found!"));
    EXPECT_EQ(popups[0][1].toInt(), 2000);
    EXPECT_EQ(popups[0][3].toInt(), int(cNotificationPopupProxy::Both));

    // Unloading lets the back end go; a later run gets a new one.
    holder->Unload();
    QCoreApplication::processEvents();
    EXPECT_NE(holder->GetAudioPlaybackBackend(), nullptr);
    cUIManagerHolder::DeleteInstance();
}
} // namespace
