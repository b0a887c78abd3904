// The recall-filter pop-up's back end over the real scene client and its real
// peers, reached the way the scene list reaches it (the Scenes page back
// end's loadRecallSafes): it loads a stored scene's two recall-filter records
// into the grid, is ready only with both in, ignores another scene's replies,
// applies only when ready and with SCENE_EDIT (what it applied reads back),
// signals when apply spends the records, and drops them when SCENE_EDIT goes.
// The manual-update pop-up's records follow the grid's update-filter states.
#include "tests/TouchScreen/Forms/Scenes/ScenesFormFixture.h"

#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Scenes/ManualUpdateSafesPopup.h"
#include "TouchScreen/Forms/Scenes/RecallFiltersFormBackend.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <bitset>
#include <memory>

using namespace nScenesFormTest;
using namespace nSafeTypes;

namespace
{
// SCENE_EDIT granted until Take; emits as the profiles do.
class cSceneEditPermission : public cUserPermissionSource
{
public:
    cSceneEditPermission() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != nPermissions::SCENE_EDIT || mGranted;
    }
    void Take()
    {
        mGranted = false;
        emit PermissionChanged(false, nPermissions::SCENE_EDIT);
    }

private:
    bool mGranted = true;
};

class cRecallFiltersFormTest : public cScenesFormFixture
{
public:
    void SetUp() override
    {
        cScenesFormFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mTraces);
        mModels = std::make_unique<cSafesModelManager>();
        mGridStandIn = std::make_unique<cSafesGridStandIn>(Grid());
        mPermission = std::make_unique<cSceneEditPermission>();
    }
    void TearDown() override
    {
        if (mPage != nullptr)
        {
            mPage->DestroyDrivers();
            mPage.reset();
        }
        mPermission.reset();
        mGridStandIn.reset();
        mModels.reset();
        cEventLoggerInterface::SetInstance(nullptr);
        cScenesFormFixture::TearDown();
    }
    cScenesFormBackend& MakePage()
    {
        cSyscallMessagesPollLocker pollLock;
        mPage.reset(new cScenesFormBackend(cControlData(), Grid(), &mRoles, mClient, nullptr, mModels.get()));
        return *mPage;
    }
    // Scene n stored on both halves, its engine filter blocking input 2's level, its surface filter
    // soft key 4.
    void StoreFilteredScene(UWORD scene, const char* name)
    {
        cStageBoxScene stored;
        stored.mHeader.mName = name;
        stored.mHeader.mHasData = true;
        stored.mRecallFilter.Reset();
        stored.mRecallFilter.GetInputSceneSafeRecallFilter(2).mFlags[0] = true;
        ASSERT_TRUE(mEngineStore->SaveScene(scene, stored));
        StoreSurfaceScene(scene);
    }
    cUISceneSafeManager* Grid() const { return mModels->GetSceneSafeManager(); }
    cSceneSafeCell* Level(int input) const
    {
        return Grid()->GetCell(INPUT_SAFES, 10, 0, UBYTE(input / 12), UBYTE(input));
    }
    cRecallFiltersFormBackend* Filters() const { return mPage->GetRecallFiltersFormBackend(); }
    // Opens the pop-up for a scene as the scene list does, and lets both halves answer. The
    // surface peer of these fixtures keeps no recall filters and refuses the fetch: its reply (an
    // empty filter) is given as the client would pass it on.
    bool Open(int scene)
    {
        ToClient(tClient::P_INDEXES, Words({scene, scene, 0, scene}));
        const size_t refusals = mTraces.Count("Failed to get scene recall filter");
        QSignalSpy engine(mClient, &cSceneManagerIntermediateClient::StageBoxSceneRecallFilterReceived);
        mPage->loadRecallSafes();
        if (!Settle([&] { return engine.count() > 0 && mTraces.Count("Failed to get scene recall filter") > refusals; }))
        {
            return false;
        }
        Turn();
        Filters()->SurfaceSceneRecallFilterReceived(UWORD(scene));
        return true;
    }

    cRecordingEventLogger mTraces;
    std::unique_ptr<cSafesModelManager> mModels;
    std::unique_ptr<cSafesGridStandIn> mGridStandIn;
    std::unique_ptr<cSceneEditPermission> mPermission;
    std::unique_ptr<cScenesFormBackend> mPage;
};

TEST_F(cRecallFiltersFormTest, TheSceneListOpensTheFilterOfTheSelectedSceneAndAppliedFiltersReadBack)
{
    StoreFilteredScene(4, "Four");
    BuildClient();
    MakePage();
    ASSERT_NE(Filters(), nullptr);
    QSignalSpy ready(Filters(), &cRecallFiltersFormBackend::readyChanged);
    ASSERT_TRUE(Open(4));
    EXPECT_EQ(Filters()->GetScene(), 4);
    EXPECT_GE(ready.count(), 2);
    ASSERT_TRUE(Filters()->GetReady());
    EXPECT_EQ(Level(2)->onRF(), cSceneSafeNode::On);
    EXPECT_EQ(Level(3)->onRF(), cSceneSafeNode::Off);
    EXPECT_TRUE(Filters()->GetSceneSafeFormBackend()->GetTitle().startsWith("Recall Filter - "));
    EXPECT_TRUE(Filters()->GetSceneSafeFormBackend()->GetDirty());
    EXPECT_FALSE(Filters()->filterIsDirty());
    // An edit, applied: the records are spent (and said so), and reading the scene again brings it.
    Level(3)->setOnRF(cSceneSafeNode::On);
    EXPECT_TRUE(Filters()->filterIsDirty());
    ready.clear();
    EXPECT_TRUE(Filters()->applyFilter());
    EXPECT_FALSE(Filters()->GetReady());
    EXPECT_EQ(ready.count(), 1);
    ASSERT_TRUE(Settle([&] {
        cStageBoxScene stored;
        return mEngineStore->LoadScene(4, stored) && stored.mRecallFilter.GetInputSceneSafeRecallFilter(3).mFlags[0];
    }));
    Level(3)->setOnRF(cSceneSafeNode::Off);
    ASSERT_TRUE(Open(4));
    ASSERT_TRUE(Filters()->GetReady());
    EXPECT_EQ(Level(3)->onRF(), cSceneSafeNode::On);
    EXPECT_EQ(Level(2)->onRF(), cSceneSafeNode::On);
}

TEST_F(cRecallFiltersFormTest, AnotherScenesRepliesAreIgnoredAndApplyWaitsForBothRecords)
{
    StoreFilteredScene(4, "Four");
    BuildClient();
    MakePage();
    Filters()->SetScene(6);
    // Replies for scene 4, as a page that asked before would get them.
    Filters()->StageBoxSceneRecallFilterReceived(4);
    Filters()->SurfaceSceneRecallFilterReceived(4);
    EXPECT_FALSE(Filters()->GetReady());
    EXPECT_EQ(Level(2)->onRF(), cSceneSafeNode::Off);
    // Half in: apply refuses and sends nothing.
    Filters()->StageBoxSceneRecallFilterReceived(6);
    EXPECT_FALSE(Filters()->GetReady());
    Level(2)->setOnRF(cSceneSafeNode::On);
    EXPECT_FALSE(Filters()->applyFilter());
    EXPECT_TRUE(mTraces.HasErrorContaining("not both in"));
    Filters()->SurfaceSceneRecallFilterReceived(6);
    EXPECT_TRUE(Filters()->GetReady());
}

TEST_F(cRecallFiltersFormTest, LosingSceneEditDropsTheRecordsAndApplyRechecksIt)
{
    StoreFilteredScene(4, "Four");
    BuildClient();
    MakePage();
    ASSERT_TRUE(Open(4));
    ASSERT_TRUE(Filters()->GetReady());
    QSignalSpy ready(Filters(), &cRecallFiltersFormBackend::readyChanged);
    mPermission->Take();
    EXPECT_FALSE(Filters()->GetReady());
    EXPECT_EQ(ready.count(), 1);
    // Back in, but the user still may not edit scenes: apply refuses.
    Filters()->StageBoxSceneRecallFilterReceived(4);
    Filters()->SurfaceSceneRecallFilterReceived(4);
    ASSERT_TRUE(Filters()->GetReady());
    Level(5)->setOnRF(cSceneSafeNode::On);
    EXPECT_FALSE(Filters()->applyFilter());
    EXPECT_TRUE(mTraces.HasErrorContaining("may not edit scenes"));
    EXPECT_FALSE(Filters()->GetReady());
    for (int round = 0; round < 20; ++round)
    {
        Tick();
        DeliverAll();
        Turn();
    }
    mEngineStore->CommitDeferredSaves();
    cStageBoxScene stored;
    ASSERT_TRUE(mEngineStore->LoadScene(4, stored));
    EXPECT_FALSE(stored.mRecallFilter.GetInputSceneSafeRecallFilter(5).mFlags[0]);
}

TEST_F(cRecallFiltersFormTest, TheManualUpdateRecordsFollowTheGridsUpdateFilterStates)
{
    cManualUpdateSafesPopup popup(Grid(), nullptr, mModels->GetSafesModels());
    EXPECT_EQ(popup.GetSceneSafeFormBackend()->GetTitle(), "Update Scope");
    EXPECT_TRUE(popup.GetSceneSafeFormBackend()->GetDirty());
    QSignalSpy close(&popup, &cManualUpdateSafesPopup::RequestToClose);
    emit popup.GetSceneSafeFormBackend()->apply();
    EXPECT_EQ(close.count(), 1);
    Level(8)->setOnUF(cSceneSafeNode::On);
    EXPECT_TRUE(popup.GetStageBoxSceneSafesOrRecallFilter()->GetInputSceneSafeRecallFilter(8).mFlags[0]);
    // A configuration change leaves the grid alone; Reset clears grid and records.
    popup.MixerConfigChanged(false);
    popup.InputConfigChanged();
    EXPECT_EQ(Level(8)->onUF(), cSceneSafeNode::On);
    popup.Reset();
    EXPECT_EQ(Level(8)->onUF(), cSceneSafeNode::Off);
    EXPECT_FALSE(popup.GetStageBoxSceneSafesOrRecallFilter()->GetInputSceneSafeRecallFilter(8).mFlags[0]);
}
} // namespace
