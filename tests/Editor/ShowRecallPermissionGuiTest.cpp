// The show-recall question of an offline run in the editor's window in a real X server: its
// "Recall A Show" switch is the user's only with the show-manager permission. Switched on, it goes
// off and greys out as the permission goes, and comes back usable with it; a recall asked for
// without the permission goes on without one. Checked on a screenshot.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Object;

class cShowRecallPermissionTest : public cOfflineLeftScreenTest
{
protected:
    QQuickItem* Control(const char* name) { return qobject_cast<QQuickItem*>(Object(Window(), name)); }
    ::testing::AssertionResult Press(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = Control(name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(cShowRecallPermissionTest, TheRecallSwitchFollowsTheShowManagerPermissionAndARecallWithoutItIsNotAsked)
{
    cConnectionFormBackend* const backend = mProgram.GetLauncher()->connectionFormBackend();
    mProgram.GetLauncher()->runOfflineSlot(TRELON_FULL);
    ASSERT_TRUE(nEditorWindowItems::ShowRecallQuestionOpens(Window()));
    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    EXPECT_TRUE(backend->IsShowRecallPermitted());
    QQuickItem* const recall = Control("recallShowSwitch");
    QQuickItem* const proceed = Control("showRecallContinue");
    ASSERT_NE(recall, nullptr);
    ASSERT_NE(proceed, nullptr);
    EXPECT_TRUE(nEditorWindowItems::NameIsWhole(recall, QStringLiteral("Off")));
    ASSERT_TRUE(Press("recallShowSwitch"));
    ASSERT_TRUE(WaitUntil([&] { return recall->property("checked").toBool(); }));
    EXPECT_TRUE(nEditorWindowItems::NameIsWhole(recall, QStringLiteral("On")));
    // No show can be chosen yet, so no going on with a recall.
    EXPECT_FALSE(proceed->isEnabled());

    // The permission goes: the switch goes off and refuses.
    profiles->SetCurrentUserPermission(nPermissions::SHOW_MANAGER, false);
    ASSERT_TRUE(WaitUntil([&] { return !recall->isEnabled(); }));
    EXPECT_FALSE(backend->IsShowRecallPermitted());
    EXPECT_FALSE(recall->property("checked").toBool());
    EXPECT_TRUE(proceed->isEnabled());
    QImage frame;
    ASSERT_TRUE(Frame(frame));
    frame.save(EditorTestFolder() + "/show-recall-no-permission.png");

    // Back: usable again, still off.
    profiles->SetCurrentUserPermission(nPermissions::SHOW_MANAGER, true);
    ASSERT_TRUE(WaitUntil([&] { return recall->isEnabled(); }));
    EXPECT_FALSE(recall->property("checked").toBool());

    // A recall asked for without the permission goes on without one.
    profiles->SetCurrentUserPermission(nPermissions::SHOW_MANAGER, false);
    QSignalSpy answers(backend, &cConnectionFormBackend::continueConnectionRequested);
    backend->continueConnection(true);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_FALSE(answers[0][0].toBool());
    ASSERT_TRUE(WaitUntil([&] { return Item(Window(), "surfaceInterface")->property("status").toInt() == 1; }));
    profiles->SetCurrentUserPermission(nPermissions::SHOW_MANAGER, true);
}
} // namespace
