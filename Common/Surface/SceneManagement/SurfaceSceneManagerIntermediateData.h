#pragma once

// The surface side's scene data client: it assembles a scene fetched from the
// surface scene manager (header, the 274 filter flags, length and data) and a
// scene's recall filters, and sends whole scenes, filters and scene updates to
// it, as the base keeps the headers and the one request at a time. Owned by
// the scene manager intermediate; syscall thread.
#include "Common/Surface/SceneManagement/SceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceScene.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"

#include <QList>

#include <memory>

class cSurfaceSceneManagerIntermediateData : public cSceneManagerIntermediateData
{
public:
    static constexpr const char* kManagerName = "Surface Scene Manager";

    cSurfaceSceneManagerIntermediateData(cSceneManagerIntermediateDataParent* parent, const char* name,
                                         const char* prefix, const char* managerName = kManagerName);
    ~cSurfaceSceneManagerIntermediateData() override;

    void GotSceneRecallFilter(cJVNetMessage& message) override;
    void SceneGotInfo(cJVNetMessage& message) override;
    void ExtractSceneHeader(cJVNetMessage& message) override;
    void ExtractSceneFilter(cJVNetMessage& message) override;
    void ExtractSceneData(cJVNetMessage& message) override;

    // ---- requests: false, with nothing sent, unless idle with the manager found and the scene
    // one they take (filters 0 to 499; whole scenes 0 to 499 and the current settings)
    bool SetSurfaceRecallFilter(UWORD scene, const cSurfaceSceneSafesOrRecallFilter& filter);
    // The scene's content is in messages when this returns; the manager's answer ends it.
    // withOthers: it may wait for its answer together with other uploads (see MayUploadAnother).
    bool SetSurfaceScene(UWORD number, cSurfaceScene& scene, bool withOthers = false);
    // The filter message of a scene being set; only while setting one.
    void SendRecallFilters(const cSurfaceScene& scene);
    // filter null: the manager's own update filters apply.
    bool UpdateScenes(const QList<UWORD>& scenes, const cSurfaceSceneSafesOrRecallFilter* filter);

    // The scene last fetched and the recall filters last fetched.
    const cSurfaceScene& GetReceivedScene() const { return *mScene; }
    const cSurfaceSceneSafesOrRecallFilter& GetReceivedRecallFilter() const { return mRecallFilter; }

private:
    // Back to idle; the owner hears that the fetch failed.
    void RefuseScene(const char* why) override;
    void SceneComplete() override;
    cSceneData& ReceivingSceneData() override { return mScene->mSceneData; }

    std::unique_ptr<cSurfaceScene> mScene;
    cSurfaceSceneSafesOrRecallFilter mRecallFilter;
};
