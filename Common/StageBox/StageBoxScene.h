#pragma once

// The engine's scene: a scene with the engine filter set as its recall
// filter. A value; syscall thread; no lock.
#include "Common/Scene.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"

class cStageBoxScene : public cScene
{
public:
    // Header, data and every filter flag cleared.
    void Reset() override;
    void StoreRecallFilters(QIODevice& device) override;
    bool RestoreRecallFilters(QIODevice& device) override;

    cStageBoxSceneSafesOrRecallFilter mRecallFilter;
};
