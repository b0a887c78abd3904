// The role filter page in the editor's window in a real X server, reached as a user reaches it: an
// offline run, the left screen's Setup tab (id 6), "Role Safes". It shows the current role's scene
// filter on the screen's role filter form, which polls while the page shows; "Block All" and
// "Apply" by real clicks reach the engine's role scene safe manager of that role as a peer over the
// network sees it; the peer, which only watches the manager, may not change the filter: its section
// is dropped and the form keeps what it applied. Leaving the page with unapplied edits, by any of the
// Setup screen's ways out, asks first, and each answer does as it says.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "TouchScreen/Forms/Scenes/RoleFilterForm.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "TouchScreen/Forms/Scenes/ScenesFormBackend.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/SetupPagesFixture.h"

#include <QPoint>
#include <QRectF>
#include <QTest>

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
protected:
    // The first role's engine manager, as a peer over the network names it.
    const std::string mManager = cUIManagerHolder::GetStageBoxPrefix() + "Role Scene Safe Manager 1";
    // The peer connected and watching that manager's DCA section; the section as it first heard it.
    void WatchTheRolesDCASection(cEnginePeerProcess& peer, QByteArray& before)
    {
        ASSERT_TRUE(peer.Connect()) << peer.Dump();
        ASSERT_TRUE(peer.Watch(mManager, {kDCASection})) << peer.Dump();
        before = peer.Last(mManager, kDCASection);
        ASSERT_FALSE(before.isEmpty());
    }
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

    const std::string& manager = mManager;
    cEnginePeerProcess peer;
    QByteArray before;
    WatchTheRolesDCASection(peer, before);
    if (HasFatalFailure())
    {
        return;
    }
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
// Each way out of the page (another Setup page, another screen tab, Close) with edits unapplied
// asks; "Cancel" stays with the edits, "Discard" leaves with the role's filter put back, "Apply"
// leaves with the edits in the engine; with nothing unapplied the page is left without a question.
TEST_F(cRoleFilterPageTest, LeavingWithUnappliedEditsAsksAndEachAnswerDoesAsItSays)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("roleSafesButton"));
    QQuickItem* page = Shown("roleFilterPage");
    ASSERT_NE(page, nullptr);
    cRoleFilterForm* const form = mLeft->GetScenesFormBackend()->GetRoleFilterForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return form->GetNetObject()->IsComplete(); }));
    const std::string& manager = mManager;
    cEnginePeerProcess peer;
    QByteArray before;
    WatchTheRolesDCASection(peer, before);
    if (HasFatalFailure())
    {
        return;
    }

    // The question of the page shown now, and its button of that name.
    const auto question = [&]() -> QObject* {
        QQuickItem* const shown = Shown("roleFilterPage");
        return shown != nullptr ? shown->findChild<QObject*>("roleFilterUnsavedChanges") : nullptr;
    };
    const auto inQuestion = [&](const char* name) -> QQuickItem* {
        QObject* const box = question();
        QQuickItem* const content = box != nullptr ? box->property("contentItem").value<QQuickItem*>() : nullptr;
        return content != nullptr ? Named(content, name) : nullptr;
    };
    const auto asked = [&] { return question() != nullptr && question()->property("opened").toBool(); };
    const auto click = [&](QQuickItem* item) {
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    };
    const auto edit = [&](const char* button) {
        ASSERT_TRUE(Press(button));
        ASSERT_TRUE(WaitUntil([&] { return form->GetSceneSafeFormBackend()->GetDirty(); }));
    };

    const struct
    {
        const char* mEdit;
        const char* mWayOut;
        const char* mAnswer;
        bool mLeft;
        bool mEngineChanged;
    } answers[] = {
        {"Role Filter Block All Button", "rolesButton", "popupMessageClose", false, false},
        {nullptr, "tab0", "popupMessageNegative", true, false},
        {"Role Filter Block All Button", "closeButton", "popupMessagePositive", true, true},
    };
    for (const auto& answer : answers)
    {
        SCOPED_TRACE(answer.mAnswer);
        if (Named(mScreen, "roleFilterPage") == nullptr)
        {
            ASSERT_TRUE(Press("tab6"));
            ASSERT_TRUE(Press("roleSafesButton"));
            ASSERT_NE(Shown("roleFilterPage"), nullptr);
        }
        if (answer.mEdit != nullptr)
        {
            edit(answer.mEdit);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_TRUE(Press(answer.mWayOut));
        ASSERT_TRUE(WaitUntil(asked));
        EXPECT_EQ(question()->property("title").toString(), QStringLiteral("Unsaved Changes"));
        EXPECT_EQ(question()->property("text").toString(),
                  QStringLiteral("There are modifications to the role filters\nwhich have not been applied.\n\n"
                                 "What would you like to do?"));
        EXPECT_EQ(question()->property("icon").toString(), QStringLiteral("QUESTION"));
        const struct
        {
            const char* mButton;
            const char* mText;
        } buttons[] = {
            {"popupMessagePositive", "Apply"}, {"popupMessageNegative", "Discard"}, {"popupMessageClose", "Cancel"}};
        for (const auto& button : buttons)
        {
            QQuickItem* const item = inQuestion(button.mButton);
            ASSERT_NE(item, nullptr) << button.mText;
            EXPECT_TRUE(item->isVisible()) << button.mText;
            EXPECT_EQ(item->property("text").toString(), QString(button.mText));
            // The question lies inside the screen it asks for.
            const QRectF screen = mScreen->mapRectToScene(QRectF(0, 0, mScreen->width(), mScreen->height()));
            EXPECT_TRUE(WaitUntil([&] {
                return screen.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
            })) << button.mText;
        }
        Shot("role-filter-unsaved-changes.png");
        click(inQuestion(answer.mAnswer));
        EXPECT_TRUE(WaitUntil([&] { return !asked(); }));

        if (answer.mLeft)
        {
            EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "roleFilterPage") == nullptr; }));
            EXPECT_TRUE(WaitUntil([&] {
                return !form->GetSceneSafeFormBackend()->GetDirty() && !form->GetNetObject()->IsDirty();
            }));
        }
        else
        {
            ASSERT_TRUE(BuilderSettled());
            EXPECT_NE(Shown("roleFilterPage"), nullptr);
            EXPECT_TRUE(form->GetSceneSafeFormBackend()->GetDirty());
        }
        if (answer.mEngineChanged)
        {
            EXPECT_TRUE(WaitUntil([&] {
                const QByteArray now = peer.Last(manager, kDCASection);
                return now.size() == before.size() && now != before && FormsDCASection(*form) == now;
            })) << peer.Last(manager, kDCASection).toHex().toStdString();
        }
        else
        {
            ASSERT_TRUE(BuilderSettled());
            EXPECT_EQ(peer.Last(manager, kDCASection).toHex().toStdString(), before.toHex().toStdString());
        }
    }

    // Nothing unapplied: Close leaves at once.
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("roleSafesButton"));
    ASSERT_NE(Shown("roleFilterPage"), nullptr);
    ASSERT_TRUE(Press("closeButton"));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "roleFilterPage") == nullptr; }));
    EXPECT_FALSE(asked());
}

} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
