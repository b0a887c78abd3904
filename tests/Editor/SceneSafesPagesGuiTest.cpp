// The safes pages of the Scenes page in the editor's window in a real X server, offline: the
// "Global Safes" tab shows the global safes page, whose poll runs while it is shown, whose
// "Safe All" makes it dirty and enables Apply, and which keeps the page while its edits are
// unapplied until Cancel drops them; the Update tab opens the manual update's scope and its
// Close closes it; the scene list's "Recall Filters" opens the recall-filter pop-up for the
// selected scene.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Scenes/GlobalSceneSafesFormBackend.h"
#include "TouchScreen/Forms/Scenes/RecallFiltersFormBackend.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "TouchScreen/Forms/Scenes/ScenesFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/ScenesPageFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

#include <algorithm>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

class cSceneSafesPagesTest : public cScenesPageFixture
{
protected:
    // Drawn, and kept in the test's folder (and, for a look after the run, in SCENE_SAFES_SHOTS).
    bool Drawn(QQuickItem* item, const QString& file)
    {
        QImage region;
        const bool drawn = DrawnRegion(item, region);
        region.save(EditorTestFolder() + "/" + file);
        if (qEnvironmentVariableIsSet("SCENE_SAFES_SHOTS"))
        {
            region.save(qEnvironmentVariable("SCENE_SAFES_SHOTS") + "/" + file);
        }
        return drawn;
    }
};

TEST_F(cSceneSafesPagesTest, TheGlobalSafesTabUpdateScopeAndRecallFilterPopUpAreReachedAndDriven)
{
    cGlobalSceneSafesFormBackend* const global = mBackend->GetGlobalSafesFormBackend();
    ASSERT_NE(global, nullptr);
    cSceneSafeFormBackend* const safes = global->GetSceneSafeFormBackend();

    // The global safes: shown, polled, titled, with the families of the grid.
    ASSERT_TRUE(Click(Named(mScreen, "scenesTab3")));
    ASSERT_TRUE(Shown(mScreen, "scenesGlobalSafesPage"));
    EXPECT_TRUE(WaitUntil([&] { return global->GetVisible() && global->IsPolling(); }));
    QQuickItem* const page = Named(mScreen, "scenesGlobalSafesPage");
    EXPECT_EQ(Named(page, "sceneSafesTitle")->property("text").toString(), "Global Scene Safes");
    EXPECT_EQ(Named(page, "sceneSafesAllOnButton")->property("text").toString(), "Safe All");
    EXPECT_NE(Named(page, "sceneSafesFamily0"), nullptr);
    EXPECT_TRUE(Drawn(page, "scenes-global-safes.png"));
    // The column headers break between words only, and are drawn whole.
    std::vector<QQuickItem*> headers;
    nEditorWindowItems::Collect(
        page, [](QQuickItem* item) { return item->objectName() == QLatin1String("columnHeaderText") && item->isVisible(); },
        headers);
    EXPECT_FALSE(headers.empty());
    for (QQuickItem* header : headers)
    {
        const QString text = header->property("text").toString();
        const int words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
        EXPECT_LE(header->property("lineCount").toInt(), std::max(1, words)) << text.toStdString();
        EXPECT_FALSE(header->property("truncated").toBool()) << text.toStdString();
        EXPECT_LE(header->property("contentWidth").toReal(), header->width() + 0.5) << text.toStdString();
    }
    QQuickItem* const apply = Named(page, "sceneSafesApplyButton");
    EXPECT_FALSE(apply->isEnabled());
    ASSERT_TRUE(Click(Named(page, "sceneSafesAllOnButton")));
    ASSERT_TRUE(WaitUntil([&] { return safes->GetDirty() && apply->isEnabled(); }));
    // Leaving with unapplied edits: the page stays and says why.
    ASSERT_TRUE(Click(Named(mScreen, "scenesTab0")));
    EXPECT_TRUE(Opened("unappliedSafesNotice"));
    EXPECT_EQ(mBackend->GetTabModel()->currentTab()->tabId(), int(cScenesFormBackend::GLOBAL_SAFES));
    ASSERT_TRUE(QMetaObject::invokeMethod(nEditorWindowItems::Object(Window(), "unappliedSafesNotice"), "close"));
    ASSERT_TRUE(Click(Named(page, "sceneSafesCancelButton")));
    EXPECT_FALSE(safes->GetDirty());
    EXPECT_TRUE(mBackend->TabCanClose());
    ASSERT_TRUE(Click(Named(mScreen, "scenesTab0")));
    ASSERT_TRUE(Shown(mScreen, "sceneManagerTab"));
    EXPECT_TRUE(WaitUntil([&] { return !global->GetVisible() && !global->IsPolling(); }));

    // The recall filters of the selected scene, from the scene list.
    ASSERT_TRUE(Click(Named(mScreen, "recallFiltersButton")));
    ASSERT_TRUE(Opened("recallFiltersPopup"));
    cRecallFiltersFormBackend* const recall = mBackend->GetRecallFiltersFormBackend();
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->GetScene(), mBackend->GetRecallFilterScene());
    QQuickItem* const overlay = mScreen->window()->contentItem();
    EXPECT_TRUE(Shown(overlay, "recallFilterForm"));
    EXPECT_TRUE(recall->GetSceneSafeFormBackend()->GetTitle().startsWith("Recall Filter - "));
    ASSERT_TRUE(QMetaObject::invokeMethod(nEditorWindowItems::Object(Window(), "recallFiltersPopup"), "close"));

    // The Update tab's scope.
    ASSERT_TRUE(Click(Named(mScreen, "scenesTab1")));
    ASSERT_TRUE(Shown(mScreen, "scenesUpdatePage"));
    ASSERT_TRUE(Click(Named(mScreen, "updateScopeButton")));
    ASSERT_TRUE(Opened("updateScopePopup"));
    QQuickItem* const scope = Named(overlay, "updateScopeSafes");
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(Named(scope, "sceneSafesTitle")->property("text").toString(), "Update Scope");
    QQuickItem* const close = Named(scope, "sceneSafesApplyButton");
    EXPECT_EQ(close->property("text").toString(), "Close");
    EXPECT_TRUE(WaitUntil([&] { return close->isEnabled(); }));
    EXPECT_FALSE(Named(scope, "sceneSafesCancelButton")->isVisible());
    EXPECT_TRUE(Drawn(scope, "scenes-update-scope.png"));
    ASSERT_TRUE(Click(close));
    EXPECT_TRUE(Closed("updateScopePopup"));
}

TEST_F(cSceneSafesPagesTest, TheRecallFilterFormIsMadeAtThePopUpsFirstOpeningAndShowsItsGridAtEveryOpening)
{
    QQuickItem* const overlay = mScreen->window()->contentItem();
    ASSERT_TRUE(Shown(mScreen, "sceneManagerTab"));
    // The tab's first showing makes nothing of what the closed pop-up would hold.
    EXPECT_EQ(Named(overlay, "recallFilterForm"), nullptr);
    for (int opening = 0; opening < 2; ++opening)
    {
        ASSERT_TRUE(Click(Named(mScreen, "recallFiltersButton"))) << opening;
        ASSERT_TRUE(Opened("recallFiltersPopup")) << opening;
        // The scene's records come in and, after the form's delay, its grid shows.
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const grid = Named(overlay, "recallFilterSafes");
            return grid != nullptr && grid->isVisible();
        })) << opening;
        ASSERT_TRUE(QMetaObject::invokeMethod(nEditorWindowItems::Object(Window(), "recallFiltersPopup"), "close"));
        ASSERT_TRUE(Closed("recallFiltersPopup")) << opening;
    }
}
} // namespace
