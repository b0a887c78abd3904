#pragma once

// Binds the scene-safe net object to the overlay state of the grid's cells:
// the overlay's kind policy (the record mapping's) with the loads, stores and
// dirty check of the global safes overlay. GUI thread, as the cells are.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

inline void GlobalSafesOverlay::LoadStageBox(cUISceneSafeManager& manager,
                                             const cStageBoxSceneSafesOrRecallFilter& record)
{
    manager.LoadGSOInput(record);
    manager.LoadGSOMix(record);
    manager.LoadGSOFX(record);
    manager.LoadGSOFXSend(record);
    manager.LoadGSOFXReturn(record);
    manager.LoadGSODCA(record);
    manager.LoadGSOOther(record);
}

inline void GlobalSafesOverlay::LoadSurface(cUISceneSafeManager& manager, const cSurfaceSceneSafesOrRecallFilter& record)
{
    manager.LoadGSOSurface(record);
}

inline void GlobalSafesOverlay::Store(const cUISceneSafeManager& manager, cStageBoxSceneSafesOrRecallFilter& stageBox,
                                      cSurfaceSceneSafesOrRecallFilter& surface)
{
    manager.StoreGSOStageBox(stageBox);
    manager.StoreGSOSurface(surface);
}

inline bool GlobalSafesOverlay::IsDirty(const cUISceneSafeManager& manager,
                                        const cStageBoxSceneSafesOrRecallFilter& stageBox,
                                        const cSurfaceSceneSafesOrRecallFilter& surface)
{
    return manager.CheckGSODirty(stageBox, surface);
}
