#pragma once

// The surface half of a scene: header, data and the surface recall filter.
// A value owned by the surface scene manager or a scene client; syscall
// thread; no lock.
#include "Common/Scene.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"

class cSurfaceScene : public cScene
{
public:
    // Header, data and every filter flag cleared.
    void Reset() override;
    void StoreRecallFilters(QIODevice& device) override;
    bool RestoreRecallFilters(QIODevice& device) override;

    cSurfaceSceneSafesOrRecallFilter mRecallFilter;
};
