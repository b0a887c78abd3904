// The Scenes page's cue-list editor and Update tab in the editor's window, offline, worked by real
// clicks and drags as a sound engineer works them. The cue-list editor: reached by the left screen's Scenes tab and its "Cue List Editor"
// tab; a scene dragged by its grip onto the cue list, another added by its button, a cue dragged to
// the top, one dragged off the list; a cue list saved under a name typed on the keyboard, the name
// refused when taken, and the question asked before opening a list would lose the edits. Each edit
// reaches the in-process surface's intermediate, which answers with the list. The page is judged as
// the tour judges pages (with OSTRAND_PAGE_SHOTS=<folder> its picture is saved there). The Update
// tab: a scene stored on the scene manager tab, chosen for the update, its scope and mode set, and the
// update made through both halves.
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/SceneUpdateManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Scenes/CueListEditorBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>

#include <functional>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

class cCueListEditorTest : public nPageTour::cPageTour
{
protected:
    cSceneManagerIntermediateClient* Client() const
    {
        return cUIManagerHolder::Instance() != nullptr ? cUIManagerHolder::Instance()->GetSceneManagerClient() : nullptr;
    }
    // Both halves' scene data between requests.
    bool SceneDataIdle() const
    {
        // Their state is the syscall thread's.
        cSyscallMessagesPollLocker pollLock;
        return Client()->GetStageBoxData()->GetState() == cSceneManagerIntermediateData::STATE_IDLE &&
               Client()->GetSurfaceData()->GetState() == cSceneManagerIntermediateData::STATE_IDLE;
    }
    // The cue list model's scene numbers.
    std::vector<int> Cues() const
    {
        std::vector<int> scenes;
        for (cSceneInfo* scene : *Client()->GetCueList())
        {
            scenes.push_back(scene->GetSceneNumber());
        }
        return scenes;
    }
    // The cue list as the intermediate last answered it.
    std::vector<int> Answered() const
    {
        std::vector<int> scenes;
        for (UWORD scene : Client()->GetCueArray())
        {
            if (scene != 0xFFFF)
            {
                scenes.push_back(scene);
            }
        }
        return scenes;
    }
    bool Holds(const std::vector<int>& scenes)
    {
        return WaitUntil([&] { return Cues() == scenes && Answered() == scenes; });
    }
    QPoint Centre(QQuickItem* item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // A grip dragged by a finger from its centre to the centre of the item it is let go over.
    void DragOnto(QQuickItem* grip, QQuickItem* target)
    {
        ASSERT_NE(grip, nullptr);
        ASSERT_NE(target, nullptr);
        Drag(Centre(grip), Centre(target), 8);
    }
    // Offline on the left screen, its Scenes tab touched.
    void StartOnScenes()
    {
        mUnit = "tarquel";
        mScreenName = "left";
        RunOffline("runOfflineButton", "leftScreenPage");
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* const scenes = Named(Named(mScreen, QStringLiteral("westPanel")), QStringLiteral("tab4"));
        ASSERT_TRUE(Touch(scenes));
        Chosen(scenes, kMainTabChosenMilliseconds);
    }
    // The Scenes page's tab of that name touched: its page, once shown.
    QQuickItem* OpenTab(const char* name, const char* pageName)
    {
        QQuickItem* const tab = AwaitTab(name);
        if (!Touch(tab))
        {
            return nullptr;
        }
        Chosen(tab, kTabChosenMilliseconds);
        return Await(mArea, pageName);
    }
    QObject* Popup(const char* name) { return Window().rootObject()->findChild<QObject*>(QString::fromLatin1(name)); }
    static QQuickItem* PopupItem(QObject* popup)
    {
        auto* const content = popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        return content != nullptr ? content->parentItem() : nullptr;
    }
    static bool Opened(QObject* popup) { return popup != nullptr && popup->property("opened").toBool(); }
    bool LaidOut()
    {
        QSignalSpy synchronised(Window().quickWindow(), &QQuickWindow::afterSynchronizing);
        Window().quickWindow()->update();
        return WaitUntil([&] { return synchronised.count() > 0; });
    }
    // The keyboard opened by the button, the text typed key by key, Apply pressed.
    ::testing::AssertionResult TypeName(QQuickItem* button, const QString& text)
    {
        ::testing::AssertionResult pressed = Touch(button);
        if (!pressed)
        {
            return pressed;
        }
        QObject* const keyboard = Popup("cueListKeyboard");
        if (!WaitUntil([&] { return Opened(keyboard); }) || !LaidOut())
        {
            return ::testing::AssertionFailure() << "no keyboard opens";
        }
        QQuickItem* const keys = PopupItem(keyboard);
        for (const QChar character : text)
        {
            pressed = TouchInPopup(Named(keys, QStringLiteral("Key_%1").arg(int(character.unicode()))));
            if (!pressed)
            {
                return pressed << " (key " << QString(character).toStdString() << ")";
            }
        }
        pressed = TouchInPopup(Named(keys, QStringLiteral("Apply")));
        if (pressed && !WaitUntil([&] { return !Opened(keyboard); }))
        {
            return ::testing::AssertionFailure() << "the keyboard stays open after \"Apply\"";
        }
        return pressed;
    }
};

TEST_F(cCueListEditorTest, ScenesAreDraggedInMovedAndRemovedAndListsSavedAndOpenedByName)
{
    StartOnScenes();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* const page = OpenTab("Cue List Editor", "scenesCueListPage");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(Client(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Named(page, QStringLiteral("sceneGrip4")) != nullptr; }));
    ASSERT_TRUE(Cues().empty());

    // Scene 5 dragged onto the empty list; scene 8 chosen and added after it.
    DragOnto(Named(page, QStringLiteral("sceneGrip4")), Named(page, QStringLiteral("cueEditorCues")));
    ASSERT_TRUE(Holds({4}));
    ASSERT_TRUE(Touch(Await(page, "cueEditorScene7")));
    ASSERT_TRUE(Touch(Await(page, "cueAddButton")));
    ASSERT_TRUE(Holds({4, 7}));
    // The second cue dragged onto the first takes its place, once the list has laid the new row out.
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const first = Named(page, QStringLiteral("cueGrip0"));
        QQuickItem* const second = Named(page, QStringLiteral("cueGrip1"));
        return first != nullptr && second != nullptr && Centre(second).y() > Centre(first).y() + first->height() / 2;
    }));
    DragOnto(Named(page, QStringLiteral("cueGrip1")), Named(page, QStringLiteral("cueGrip0")));
    ASSERT_TRUE(Holds({7, 4}));

    // Saved under a name typed on the keyboard; the same name again is refused and said so.
    ASSERT_TRUE(TypeName(Await(page, "cueListSaveAsButton"), QStringLiteral("act 1")));
    ASSERT_TRUE(WaitUntil([&] {
        return Client()->cueListExists(QStringLiteral("act 1")) &&
               Client()->GetLastLoadedCueListName() == QStringLiteral("act 1") && !Client()->GetLastLoadedCueListIsDirty();
    }));
    ASSERT_TRUE(WaitUntil([&] { return Named(page, QStringLiteral("cueListName_act 1")) != nullptr; }));
    ASSERT_TRUE(TypeName(Await(page, "cueListSaveAsButton"), QString()));
    QQuickItem* const refusal = Named(page, QStringLiteral("cueListRefusal"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        return refusal->isVisible() &&
               refusal->property("text").toString() == cCueListEditorBackend::NameTakenText(QStringLiteral("act 1"));
    })) << refusal->property("text").toString().toStdString();
    EXPECT_EQ(Cues(), std::vector<int>({7, 4}));

    // The first cue dragged off the list goes; the list is changed since it was saved.
    DragOnto(Named(page, QStringLiteral("cueGrip0")), Named(page, QStringLiteral("cueEditorScenes")));
    ASSERT_TRUE(Holds({4}));
    ASSERT_TRUE(WaitUntil([&] { return Client()->GetLastLoadedCueListIsDirty(); }));
    EXPECT_TRUE(WaitUntil([&] { return Named(page, QStringLiteral("cueListChanged"))->isVisible(); }));
    Judge({QStringLiteral("Scenes"), QStringLiteral("Cue List Editor"), QStringLiteral("Edited")});

    // Opening the saved list asks first: No keeps the edits, Yes opens it.
    ASSERT_TRUE(Touch(Await(page, "cueListName_act 1")));
    QObject* const question = Popup("cueListQuestion");
    for (const char* answer : {"popupMessageNegative", "popupMessagePositive"})
    {
        ASSERT_TRUE(Touch(Await(page, "cueListOpenButton")));
        ASSERT_TRUE(WaitUntil([&] { return Opened(question); }) && LaidOut()) << answer;
        const QString text = Named(PopupItem(question), QStringLiteral("popupMessageText"))->property("text").toString();
        EXPECT_EQ(text, cCueListEditorBackend::LoseChangesText(QStringLiteral("act 1"), QStringLiteral("act 1")));
        ASSERT_TRUE(TouchInPopup(Named(PopupItem(question), QString::fromLatin1(answer))));
        ASSERT_TRUE(WaitUntil([&] { return !Opened(question); })) << answer;
    }
    EXPECT_TRUE(Holds({7, 4}));
    EXPECT_TRUE(WaitUntil([&] { return !Client()->GetLastLoadedCueListIsDirty(); }));

    // Cleared by its button.
    ASSERT_TRUE(Touch(Await(page, "cueClearButton")));
    EXPECT_TRUE(Holds({}));
    Verdicts();
}
TEST_F(cCueListEditorTest, TheUpdateTabChoosesScenesSetsScopeAndModeAndUpdatesThem)
{
    StartOnScenes();
    ASSERT_FALSE(HasFatalFailure());
    cSceneUpdateManager* const manager = cUIManagerHolder::Instance()->GetSceneUpdateManager();
    ASSERT_NE(manager, nullptr);
    // Scene 3 stored on the scene manager tab: only a stored scene can be updated.
    QQuickItem* const managerTab = OpenTab("Scene Manager", "sceneManagerTab");
    ASSERT_NE(managerTab, nullptr);
    Client()->setCurrentSceneIndex(2);
    ASSERT_TRUE(WaitUntil([&] { return Client()->GetCurrentSceneIndex() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return Named(managerTab, QStringLiteral("selectedSceneText"))->property("text").toString().startsWith("3)"); }))
        << Named(managerTab, QStringLiteral("selectedSceneText"))->property("text").toString().toStdString();
    ASSERT_TRUE(Touch(Await(managerTab, "storeButton")));
    // The engine writes every setting into the scene before both halves report it stored; the scene
    // data then fetches the new header, and takes no scope or update until both halves are idle.
    ASSERT_TRUE(WaitUntil([&] { return Client()->GetAllScenes()->at(2)->GetExists() && SceneDataIdle(); }, 60000));

    QQuickItem* const page = OpenTab("Update", "scenesUpdatePage");
    ASSERT_NE(page, nullptr);
    // A scene not stored is not offered; the stored one is chosen by a touch.
    ASSERT_TRUE(Touch(Await(page, "updateScene1")));
    ASSERT_TRUE(Touch(Await(page, "updateScene2")));
    ASSERT_TRUE(WaitUntil([&] { return manager->GetScenesToUpdate()->rowCount() == 1; }));
    QQuickItem* const count = Await(page, "updateChosenCount");
    EXPECT_TRUE(WaitUntil([&] { return count->property("text").toString() == QStringLiteral("1 scene chosen"); }));

    // Scope and mode reach the scene client through the engine and surface.
    struct sButton
    {
        const char* mName;
        std::function<bool()> mTaken;
    };
    const auto press = [&](const sButton& button) {
        ASSERT_TRUE(WaitUntil([&] { return SceneDataIdle(); })) << button.mName;
        ASSERT_TRUE(Touch(Await(page, button.mName))) << button.mName;
        EXPECT_TRUE(WaitUntil(button.mTaken)) << button.mName;
        EXPECT_TRUE(WaitUntil([&] { return Named(page, QString::fromLatin1(button.mName))->property("checked").toBool(); }))
            << button.mName;
    };
    const sButton buttons[] = {
        {"updateManualButton", [&] { return Client()->GetUpdateScope() == nSceneUpdate::MANUAL; }},
        {"updateAbsoluteButton", [&] { return Client()->GetUpdateMode() == nSceneUpdate::ABSOLUTE_MODE; }},
        {"updateRelativeButton", [&] { return Client()->GetUpdateMode() == nSceneUpdate::RELATIVE_MODE; }},
    };
    for (const sButton& button : buttons)
    {
        press(button);
        ASSERT_FALSE(HasFatalFailure());
    }
    // The manual scope's safes open over the page.
    ASSERT_TRUE(Touch(Await(page, "updateScopeButton")));
    QObject* const scope = Popup("updateScopePopup");
    ASSERT_TRUE(WaitUntil([&] { return Opened(scope); }));
    // The grid lays its header trees out over a few frames after the pop-up opens.
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const matrix = Named(PopupItem(scope), QStringLiteral("sceneSafesMatrix"));
        QQuickItem* const zoom = matrix != nullptr ? Named(matrix, QStringLiteral("pinchZoom")) : nullptr;
        return zoom != nullptr && matrix->height() > 300 && zoom->height() > 300;
    }));
    Judge({QStringLiteral("Scenes"), QStringLiteral("Update"), QStringLiteral("Scope")},
          PopupItem(scope));
    QMetaObject::invokeMethod(scope, "close");
    ASSERT_TRUE(WaitUntil([&] { return !Opened(scope); }));

    ASSERT_TRUE(WaitUntil([&] { return SceneDataIdle(); }));
    QSignalSpy complete(manager, &cSceneUpdateManager::updateComplete);
    ASSERT_TRUE(Touch(Await(page, "updateApplyButton")));
    EXPECT_TRUE(WaitUntil([&] { return complete.count() == 1; }, 30000));
    Judge({QStringLiteral("Scenes"), QStringLiteral("Update"), QStringLiteral("Chosen")});

    // The cue list instead of all scenes, and back: the choice stays with its scene.
    QQuickItem* const list = Await(page, "updateSceneList");
    ASSERT_TRUE(Touch(Await(page, "updateViewCueListButton")));
    EXPECT_TRUE(WaitUntil([&] { return manager->GetViewingCueList() && list->property("count").toInt() == Client()->GetCueList()->count(); }));
    ASSERT_TRUE(Touch(Await(page, "updateViewCueListButton")));
    EXPECT_TRUE(WaitUntil([&] { return !manager->GetViewingCueList() && list->property("count").toInt() == 500; }));
    EXPECT_EQ(manager->GetScenesToUpdate()->rowCount(), 1);

    // Last, as the engine then gathers every object's state for the tracking and takes no other
    // scope until it is done: the automatic scope, which has no safes of its own to open.
    press({"updateAutoButton", [&] { return Client()->GetUpdateScope() == nSceneUpdate::AUTO; }});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([&] { return !Named(page, QStringLiteral("updateScopeButton"))->isEnabled(); }));
    Verdicts();
}
} // namespace
