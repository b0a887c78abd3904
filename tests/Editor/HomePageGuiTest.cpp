// The home screen's "System Status" page in the editor's window in a real X
// server, reached as a user reaches it: an offline run, then the screen's home
// tab. An expander scripted on the engine's expander status manager appears,
// disconnects (the page offers "Dismiss"), is dismissed, comes back and is
// lost during a firmware update; the surface lock asks its question first.
#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Status/ConsoleSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/KQSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Support/EventLoopWait.h"

#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QSet>

#include <functional>
#include <vector>

namespace
{
using nEditorWindowItems::Collect;
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

// The shown tab of a node.
QQuickItem* TabOf(QQuickItem* page, const cSystemNode* node)
{
    std::vector<QQuickItem*> found;
    Collect(page,
            [&](QQuickItem* item) {
                return item->objectName() == QLatin1String("nodeTab") &&
                       item->property("node").value<QObject*>() == node && item->isVisible();
            },
            found);
    return found.empty() ? nullptr : found.front();
}

QSet<QString> IconKinds(QQuickItem* page)
{
    std::vector<QQuickItem*> found;
    Collect(page, [](QQuickItem* item) { return item->objectName() == QLatin1String("statusIcon") && item->isVisible(); },
            found);
    QSet<QString> kinds;
    for (QQuickItem* icon : found)
    {
        kinds.insert(icon->property("kind").toString());
    }
    return kinds;
}

// A position's status as the engine's expander status object sends it.
void ScriptUnit(UBYTE position, bool present, UBYTE updateState)
{
    cTouchScreenKessrinStatusManager* const manager = cUIManagerHolder::Instance()->GetKessrinStatusManager(0);
    ASSERT_NE(manager, nullptr);
    cJVNetMessage message;
    message.mMethod = UWORD(PARAMETER_BASE + position);
    UBYTE bytes[32] = {};
    bytes[9] = present ? 1 : 0;
    bytes[10] = 4;
    bytes[14] = updateState;
    bytes[15] = 1;
    bytes[18] = 1;
    bytes[19] = 1;
    bytes[31] = cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ168;
    message.AppendDataBufferUBYTES(bytes, sizeof(bytes));
    cSyscallMessagesPollLocker pollLock;
    manager->EntrypointMessage(message);
}

class cHomePageTest : public cOfflineLeftScreenTest
{
};

TEST_F(cHomePageTest, TheHomeTabShowsTheStatusTreeAndItsExpanderComingAndGoing)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }

    // The home tab, pressed in the west panel.
    ASSERT_TRUE(Click(Named(screen, "tab7")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "systemStatusPage") != nullptr; }));
    QQuickItem* const page = Named(screen, "systemStatusPage");
    cSystemStatusFormBackend* const backend = left->GetSystemStatusFormBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(page->property("backend").value<QObject*>(), backend);
    ASSERT_TRUE(WaitUntil([&] { return backend->IsVisible() && backend->IsClockRunning(); }));
    ASSERT_TRUE(WaitUntil([&] { return !Named(page, "systemTime")->property("text").toString().isEmpty(); }));
    cConsoleSystemNode* const console = backend->GetConsole();
    EXPECT_EQ(console->GetSubtitle(), "Tarquel");
    // The offline engine's clock lock reached the console row.
    ASSERT_TRUE(WaitUntil([&] { return console->GetAudioSyncStatus()->GetStatusA() == cStatus::DEVICE_OK; }));
    QImage home;
    ASSERT_TRUE(Frame(home));
    home.save(EditorTestFolder() + "/home-status.png");
    ASSERT_TRUE(WaitUntil([&] { return IconKinds(page).contains("ok"); }));

    // A unit joins the Ulvrin port directly: the Ulvrin entry shows, then the unit under it.
    cSystemNode* const ulvrin = console->GetChildren()->at(0);
    auto* const unit = qobject_cast<cKQSystemNode*>(ulvrin->GetChildren()->at(1));
    ASSERT_NE(unit, nullptr);
    // The node follows the holder's manager of this login.
    ASSERT_EQ(unit->GetDeviceStatus(), cUIManagerHolder::Instance()->GetKessrinStatusManager(0)->GetDeviceStatusObject(0));
    ScriptUnit(0, true, 0);
    ASSERT_TRUE(WaitUntil([&] { return unit->visible(); }));
    ASSERT_TRUE(WaitUntil([&] { return TabOf(page, ulvrin) != nullptr; }));
    ASSERT_TRUE(Click(TabOf(page, ulvrin)));
    ASSERT_TRUE(WaitUntil([&] { return TabOf(page, unit) != nullptr; }));
    ASSERT_TRUE(Click(TabOf(page, unit)));
    QQuickItem* const detail = Named(page, "secondDetail");
    ASSERT_TRUE(WaitUntil([&] { return detail->property("node").value<QObject*>() == unit; }));

    // It disconnects: "KQ Device Disconnected" and "Dismiss", drawn with the red cross.
    ScriptUnit(0, false, 0);
    ASSERT_TRUE(WaitUntil([&] { return unit->GetExistance() == cSystemNode::Existed; }));
    QQuickItem* const dismiss = Named(detail, "dismissButton");
    ASSERT_NE(dismiss, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dismiss->isVisible() && IconKinds(page).contains("cross"); }));
    std::vector<QQuickItem*> warnings;
    Collect(detail, [](QQuickItem* item) { return item->property("text").toString() == "KQ Device Disconnected"; },
            warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0]->isVisible());
    QImage disconnected;
    ASSERT_TRUE(Frame(disconnected));
    disconnected.save(EditorTestFolder() + "/home-status-disconnected.png");
    EXPECT_NE(disconnected, home);

    // Dismissed, the tab goes; back again, the unit shows with its reconnection.
    ASSERT_TRUE(Click(dismiss));
    ASSERT_TRUE(WaitUntil([&] { return unit->GetExistance() == cSystemNode::DoesntExist && TabOf(page, unit) == nullptr; }));
    ScriptUnit(0, true, 0);
    ASSERT_TRUE(WaitUntil([&] { return unit->GetExistance() == cSystemNode::Exists && TabOf(page, unit) != nullptr; }));

    // Lost during a firmware update and not back within the window: gone.
    ScriptUnit(0, true, cKQSystemNode::FIRMWARE_UPDATE_STARTED);
    ASSERT_TRUE(WaitUntil([&] { return unit->IsUpdating() && IconKinds(page).contains("updating"); }));
    ScriptUnit(0, false, cKQSystemNode::FIRMWARE_UPDATE_STARTED);
    ASSERT_TRUE(WaitUntil([&] { return unit->IsReconnectTimerRunning(); }));
    EXPECT_EQ(unit->GetExistance(), cSystemNode::Exists);
    ASSERT_TRUE(WaitUntil([&] { return unit->GetExistance() == cSystemNode::DoesntExist; },
                          cKQSystemNode::kReconnectMilliseconds + 5000));
    ASSERT_TRUE(WaitUntil([&] { return TabOf(page, unit) == nullptr; }));

    // A role with an ID shows by its number.
    cUIManagerHolder::Instance()->GetRoleManager()->SetCurrentRole(3, 0, 499);
    EXPECT_TRUE(backend->IsUserRoleSet());
    EXPECT_EQ(backend->GetCurrentRole(), "Role 3");

    // The surface lock asks first.
    cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->GetSurfaceLock());
    ASSERT_TRUE(Click(Named(page, "lockSurfaceButton")));
    QObject* const question = page->findChild<QObject*>("lockSurfaceQuestion");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return question->property("opened").toBool(); }));
    std::vector<QQuickItem*> asks;
    Collect(question->property("contentItem").value<QQuickItem*>(),
            [](QQuickItem* item) { return item->property("text").toString() == "Lock surface.\nContinue?"; }, asks);
    EXPECT_EQ(asks.size(), 1u);
    QImage asking;
    ASSERT_TRUE(Frame(asking));
    asking.save(EditorTestFolder() + "/home-status-lock.png");
    EXPECT_NE(asking, disconnected);
    EXPECT_FALSE(surface->GetSurfaceLock());
    QQuickItem* const proceed = question->findChild<QQuickItem*>("lockSurfaceContinue");
    ASSERT_TRUE(Click(proceed));
    ASSERT_TRUE(WaitUntil([&] { return surface->GetSurfaceLock() && !question->property("opened").toBool(); }));
    surface->SetSurfaceLock(false);

    // The console's sync row opens the audio sync page (a Setup page); leaving the home tab hides the page.
    backend->statusClicked(console->GetAudioSyncStatus());
    ASSERT_TRUE(WaitUntil([&] { return !backend->IsVisible() && !backend->IsClockRunning(); }));
    EXPECT_EQ(int(left->GetTFTState()), int(cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_SETUP));
    // An error notification's row opens the engine's errors: the event log, on the Utility screen again.
    backend->ErrorReported(EVENT_LOG_SOURCE_STAGEBOX);
    backend->statusClicked(console->GetErrorStatus());
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "eventLogPage") != nullptr && Named(screen, "eventLogPage")->isVisible(); }));
    EXPECT_EQ(int(left->GetTFTState()), int(cUserInterfaceDialog::TFT_STATE_RADIO_SWITCH_UTILITY));
    backend->ClearErrorNotifications();
}
} // namespace
