#pragma once

// The engine side's scene data client: it assembles a scene fetched from the
// engine's scene manager (header, the eight recall-filter parts, length and
// data) and a scene's recall filters. Owned by the surface's or the touch screen's scene client, as
// its base; syscall thread, or another thread under the message-poll lock.
#include "Common/StageBox/StageBoxScene.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SceneManagerIntermediateData.h"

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
    void ExtractSceneDataLength(cJVNetMessage& message) override;
    void ExtractSceneData(cJVNetMessage& message) override;

    // The scene last fetched and the recall filters last fetched.
    const cStageBoxScene& GetReceivedScene() const { return *mScene; }
    const cStageBoxSceneSafesOrRecallFilter& GetReceivedRecallFilter() const { return *mRecallFilter; }

private:
    // Back to idle; the owner hears that the fetch failed.
    void RefuseScene(const char* why);
    void SceneComplete();

    std::unique_ptr<cStageBoxScene> mScene;
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> mRecallFilter;
    ULONG mDataLength = 0;
};
