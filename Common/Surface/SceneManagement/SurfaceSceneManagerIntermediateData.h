#pragma once

// The surface side's scene data client: the copy of the surface scene
// manager's headers and its requests, as the base keeps them. A whole surface
// scene is not fetched through it yet: such a fetch is refused at once.
// Owned by the scene manager intermediate; syscall thread.
#include "Common/Surface/SceneManagement/SceneManagerIntermediateData.h"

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
    void ExtractSceneDataLength(cJVNetMessage& message) override;
    void ExtractSceneData(cJVNetMessage& message) override;
};
