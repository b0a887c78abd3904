// The role filter page in the editor's window in a real X server, reached as a user reaches it: an
// offline run, the left screen's Setup tab (id 6), "Role Safes". It shows the current role's scene
// filter on the screen's role filter form, which polls while the page shows; "Block All" and
// "Apply" by real clicks reach the engine's role scene safe manager of that role as a peer over the
// network sees it; the peer, which only watches the manager, may not change the filter: its section
// is dropped and the form keeps what it applied.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "TouchScreen/Forms/Scenes/RoleFilterForm.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "TouchScreen/Forms/Scenes/ScenesFormBackend.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/SetupPagesFixture.h"

#include <string>

namespace
{
using nEditorWindowItems::Named;

// The engine's role managers number their sections from 0x1001: the DCA section is the sixth.
constexpr UWORD kDCASection = 0x1006;

// The DCA section of the form's current stage-box record, as the engine sends it.
QByteArray FormsDCASection(const cRoleFilterForm& form)
{
    cStageBoxSceneSafesOrRecallFilter stageBox;
    cSurfaceSceneSafesOrRecallFilter surface;
    form.GetNetObject()->GetCurrent(stageBox, surface);
    cJVNetMessage message;
    stageBox.AddDCASceneSafesOrRecallFilterToJVNetMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), int(message.GetLength()));
}

class cRoleFilterPageTest : public cSetupPagesTest
{
};

TEST_F(cRoleFilterPageTest, BlockAllAppliedReachesTheRolesEngineManagerAndAWatchingPeersChangeIsRefused)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("roleSafesButton"));
    QQuickItem* const page = Shown("roleFilterPage");
    ASSERT_NE(page, nullptr);
    cScenesFormBackend* const scenes = mLeft->GetScenesFormBackend();
    ASSERT_NE(scenes, nullptr);
    cRoleFilterForm* const form = scenes->GetRoleFilterForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(page->property("backend").value<QObject*>(), form->GetSceneSafeFormBackend());
    EXPECT_TRUE(WaitUntil([&] { return form->IsPolling(); })) << "the page polls while it shows";
    EXPECT_EQ(Named(page, "sceneSafesTitle")->property("text").toString(), QStringLiteral("Role Safes"));
    EXPECT_EQ(form->GetRoleID(), 0);
    ASSERT_TRUE(WaitUntil([&] { return form->GetNetObject()->IsComplete(); }));

    const std::string manager = cUIManagerHolder::GetStageBoxPrefix() + "Role Scene Safe Manager 1";
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(manager, {kDCASection})) << peer.Dump();
    const QByteArray before = peer.Last(manager, kDCASection);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return FormsDCASection(*form) == before; }));

    QQuickItem* const apply = Named(page, "Role Filter Apply Button");
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled());
    ASSERT_TRUE(Press("Role Filter Block All Button"));
    ASSERT_TRUE(WaitUntil([&] { return form->GetSceneSafeFormBackend()->GetDirty() && apply->isEnabled(); }));
    Shot("role-filter-blocked.png");
    ASSERT_TRUE(Press("Role Filter Apply Button"));
    EXPECT_TRUE(WaitUntil([&] {
        const QByteArray now = peer.Last(manager, kDCASection);
        return now.size() == before.size() && now != before;
    })) << "the engine's DCA filter stays " << peer.Last(manager, kDCASection).toHex().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return !apply->isEnabled(); }));

    // The watching peer clears the role's DCA filter. The engine has handled it once it answers the
    // peer's next watch, of the next role's manager, which comes after it on the same connection: the
    // blocked filter stays in the form, with nothing to apply.
    const QByteArray applied = FormsDCASection(*form);
    peer.SendBytes(manager, kDCASection, before);
    ASSERT_TRUE(peer.Watch(cUIManagerHolder::GetStageBoxPrefix() + "Role Scene Safe Manager 2", {kDCASection}))
        << peer.Dump();
    EXPECT_EQ(FormsDCASection(*form).toHex().toStdString(), applied.toHex().toStdString());
    EXPECT_TRUE(WaitUntil([&] { return !form->GetNetObject()->IsDirty(); }));

    ASSERT_TRUE(Press("closeButton"));
    EXPECT_TRUE(WaitUntil([&] { return !form->IsPolling(); })) << "the poll stops with the page";
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
