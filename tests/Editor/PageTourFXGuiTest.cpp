// The FX rack toured as the page tour tours every page, reached as a user reaches it: an offline run
// on the full-size console's left screen, its FX tab, then each effect of the factory libraries
// recalled by touch into the first unit from the rack's library pop-up, and the unit's back panel by
// its tab. The empty rack, each effect's front panel and the back panel are each judged as the tour
// judges a page (the hosted rack inside the page and holding all it draws, the texts around it
// whole, and every label of the rack's widgets whole in its box) and shot with
// OSTRAND_PAGE_SHOTS=<folder>. The run sees the editor's factory data (FactoryDataFolder.h).
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/FXRackRecall.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

namespace
{
using namespace nFXRackRecall;

constexpr int kFactoryEffects = 21;

class cPageTourFXTest : public nPageTour::cPageTour
{
};

TEST_F(cPageTourFXTest, TheRackEachLoadedPanelAndTheBackPanel)
{
    mUnit = "tarquel";
    mScreenName = "left";
    RunOffline("runOfflineButton", "leftScreenPage");
    ASSERT_FALSE(HasFatalFailure());
    sRack rack;
    ASSERT_NO_FATAL_FAILURE(ReachTheRack(Dialog(), mScreen, rack));
    Settle();
    Judge({QStringLiteral("FX"), QStringLiteral("rack-empty")});
    ASSERT_TRUE(WaitUntil([] { return Keys(nLibrary::FACTORY_LIBRARIES).size() == kFactoryEffects; }));
    for (const sLibraryKey& key : Keys(nLibrary::FACTORY_LIBRARIES))
    {
        if (key.mName == QLatin1String("Empty Rack"))
        {
            continue;
        }
        SCOPED_TRACE(key.mName.toStdString());
        const UWORD program = ProgramIn(key);
        ASSERT_NO_FATAL_FAILURE(Recall(rack, 0, key));
        ASSERT_TRUE(WaitUntil([&] { return ShowsTheEffect(rack, 0, program, key.mName); })) << nFXRackRecall::Shown(rack, 0);
        Settle();
        Judge({QStringLiteral("FX"), key.mName});
    }
    nWidgetPress::Press(rack.mRack->GetBackOverlay());
    ASSERT_TRUE(WaitUntil([&] {
        return rack.mRack->IsShowingBackPanel() && rack.mRack->GetBackPanel(0) != nullptr &&
               rack.mRack->GetBackPanel(0)->isVisible();
    }));
    Settle();
    Judge({QStringLiteral("FX"), QStringLiteral("back-panel")});
    Verdicts();
}
} // namespace
