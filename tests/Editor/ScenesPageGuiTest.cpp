// The Scenes page in the editor's window in a real X server, offline: reached by either screen's
// "Scenes" tab, its four tabs chosen by click and by the screen states that ask for them, the 500
// scenes listed and drawn, and the copy-filter and embedded-recall pop-ups opened from the scene
// manager tab. Each screen has its own back end and tab.
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Scenes/CopyFilterFormBackend.h"
#include "TouchScreen/Forms/Scenes/ScenesFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/ScenesPageFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

namespace
{
using nEditorWindowItems::Named;

using cScenesPageTest = cScenesPageFixture;

TEST_F(cScenesPageTest, EitherScreensScenesTabShowsTheSceneManagerAndTheTabsTheStatesAskFor)
{
    QQuickItem* const list = Named(mScreen, "sceneList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return list->property("count").toInt() == 500; }));
    for (int tab = 0; tab < 4; ++tab)
    {
        EXPECT_NE(Named(mScreen, QStringLiteral("scenesTab%1").arg(tab).toLatin1().constData()), nullptr) << tab;
    }
    QImage manager;
    ASSERT_TRUE(DrawnRegion(Named(mScreen, "scenesPage"), manager));
    manager.save(EditorTestFolder() + "/scenes-manager.png");
    if (qEnvironmentVariableIsSet("SCENES_SHOT"))
    {
        manager.save(qEnvironmentVariable("SCENES_SHOT"));
    }

    // The screen states choose the tab; the global safes only by a click.
    struct sRow
    {
        cScreen::eScreenState mState;
        const char* mPage;
    };
    const sRow rows[] = {
        {cScreen::SCENES_UPDATE_STATE, "scenesUpdatePage"},
        {cScreen::SCENES_CUE_LIST_EDITOR_STATE, "scenesCueListPage"},
        {cScreen::SCENES_FORM_STATE, "sceneManagerTab"},
    };
    for (const sRow& row : rows)
    {
        mLeft->setScreenState(row.mState);
        EXPECT_TRUE(Shown(mScreen, row.mPage)) << row.mPage;
    }
    ASSERT_TRUE(Click(Named(mScreen, "scenesTab3")));
    EXPECT_TRUE(Shown(mScreen, "scenesGlobalSafesPage"));
    EXPECT_EQ(mBackend->GetTabModel()->currentTab()->tabId(), int(cScenesFormBackend::GLOBAL_SAFES));
    ASSERT_TRUE(Click(Named(mScreen, "scenesTab0")));
    ASSERT_TRUE(Shown(mScreen, "sceneManagerTab"));

    // The copy filter opens with the selected scene as its source; All marks, Cancel clears.
    ASSERT_TRUE(Click(Named(mScreen, "copyFilterButton")));
    cCopyFilterFormBackend* const copy = mBackend->GetCopyFilterFormBackend();
    ASSERT_TRUE(WaitUntil([&] { return !copy->GetSourceSceneName().isEmpty(); }));
    ASSERT_TRUE(Shown(mScreen->window()->contentItem(), "copyFilterList"));
    QQuickItem* const overlay = mScreen->window()->contentItem();
    ASSERT_TRUE(Click(Named(overlay, "selectAllButton")));
    EXPECT_TRUE(WaitUntil([&] { return copy->GetTargetScenesModel()->rowCount() > 0; }));
    EXPECT_TRUE(WaitUntil([&] { return Named(overlay, "applyButton")->isEnabled(); }));
    ASSERT_TRUE(Click(Named(overlay, "cancelButton")));
    EXPECT_TRUE(WaitUntil([&] { return copy->GetTargetScenesModel()->rowCount() == 0; }));

    // The embedded-recall pop-up has its place on the page.
    ASSERT_TRUE(Click(Named(mScreen, "embeddedRecallButton")));
    EXPECT_TRUE(Opened("embeddedRecallPopup"));

    // The right screen's Scenes tab: a back end of its own, on its own tab.
    QQuickItem* const right = nEditorWindowItems::Item(Window(), "rightScreenPage");
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Named(right, "tab4") != nullptr && Named(right, "tab4")->isVisible(); }));
    ASSERT_TRUE(Click(Named(right, "tab4")));
    ASSERT_TRUE(Shown(right, "sceneManagerTab"));
    cUserInterfaceDialog* const rightDialog = cApplication::Instance()->GetRightUserInterfaceDialog();
    ASSERT_NE(rightDialog, nullptr);
    ASSERT_NE(rightDialog->GetScenesFormBackend(), nullptr);
    EXPECT_NE(rightDialog->GetScenesFormBackend(), mBackend);
    rightDialog->setScreenState(cScreen::SCENES_UPDATE_STATE);
    EXPECT_TRUE(Shown(right, "scenesUpdatePage"));
    EXPECT_EQ(mBackend->GetTabModel()->currentTab()->tabId(), int(cScenesFormBackend::SCENE_MANAGER));
    QImage rightPage;
    ASSERT_TRUE(DrawnRegion(Named(right, "scenesPage"), rightPage));
    rightPage.save(EditorTestFolder() + "/scenes-right-update.png");
}
} // namespace
