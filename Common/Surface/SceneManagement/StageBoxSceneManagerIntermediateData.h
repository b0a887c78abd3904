#pragma once

// The engine side's scene data client: it assembles a scene fetched from the
// engine's scene manager (header, the eight recall-filter parts, length and
// data) and a scene's recall filters, sends whole scenes, filters and scene
// updates, and sends the current scene's cross-fade time once its control has
// been left alone for a moment. Owned by the surface's or the touch screen's
// scene client, as its base; syscall thread, or another thread under the
// message-poll lock.
#include "Common/StageBox/StageBoxScene.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SceneManagerIntermediateData.h"

#include <QList>

#include <map>
#include <memory>

class cStageBoxSceneManagerIntermediateData : public cSceneManagerIntermediateData
{
public:
    static constexpr const char* kManagerName = "StageBox Scene Manager";

    cStageBoxSceneManagerIntermediateData(cSceneManagerIntermediateDataParent* parent, const char* name,
                                          const char* prefix, const char* managerName = kManagerName);
    ~cStageBoxSceneManagerIntermediateData() override;

    void GotSceneRecallFilter(cJVNetMessage& message) override;
    void SceneGotInfo(cJVNetMessage& message) override;
    void ExtractSceneHeader(cJVNetMessage& message) override;
    void ExtractSceneFilter(cJVNetMessage& message) override;
    void ExtractSceneData(cJVNetMessage& message) override;
    void UpdateCrossfadeTime(UWORD scene) override;
    void QueueCurrentSceneCrossfadeTime(cJVNetMessage& message) override;
    // The base's work, then the waiting cross-fade times every tenth tick.
    void ActionTick() override;
    void SendPendingCrossfadeTimesToSceneManager();

    // ---- requests: false, with nothing sent, unless idle with the manager found and the scene
    // one they take (filters 0 to 499; whole scenes 0 to 499 and the current settings)
    bool SetStageBoxRecallFilter(UWORD scene, const cStageBoxSceneSafesOrRecallFilter& filter);
    // The scene's content is in messages when this returns; the manager's answer ends it.
    // withOthers: it may wait for its answer together with other uploads (see MayUploadAnother).
    bool SetStageBoxScene(UWORD number, cStageBoxScene& scene, bool withOthers = false);
    // The eight filter parts of a scene being set; only while setting one.
    void SendRecallFilters(const cStageBoxScene& scene);
    // filter null: the manager's own update filters apply.
    bool UpdateScenes(const QList<UWORD>& scenes, const cStageBoxSceneSafesOrRecallFilter* filter);

    // Ticks since the client was made, and the cross-fade times waiting by scene.
    struct sPendingCrossfade
    {
        UWORD mTime;
        ULONG mQueuedAtTick;
    };
    const std::map<UWORD, sPendingCrossfade>& GetPendingCrossfadeTimes() const { return mPendingCrossfades; }

    // The scene last fetched and the recall filters last fetched.
    const cStageBoxScene& GetReceivedScene() const { return *mScene; }
    const cStageBoxSceneSafesOrRecallFilter& GetReceivedRecallFilter() const { return *mRecallFilter; }

private:
    // Back to idle; the owner hears that the fetch failed.
    void RefuseScene(const char* why) override;
    void SceneComplete() override;
    cSceneData& ReceivingSceneData() override { return mScene->mSceneData; }
    void SendFilterParts(UWORD method, const cStageBoxSceneSafesOrRecallFilter& filter);

    std::unique_ptr<cStageBoxScene> mScene;
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> mRecallFilter;
    std::map<UWORD, sPendingCrossfade> mPendingCrossfades;
    ULONG mTickCount = 0;
};
