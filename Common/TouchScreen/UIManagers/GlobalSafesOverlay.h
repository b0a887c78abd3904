#pragma once

// Binds the scene-safe net object to the overlay state of the grid's cells:
// which cell state stands for a flag, and the loads, stores and dirty check of
// the global safes overlay. GUI thread, as the cells are.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

struct GlobalSafesOverlay
{
    static constexpr const char* kName = "UI Overlay Scene Safe Manager Name";

    static void SetOn(cSceneSafeCell* cell, cSceneSafeNode::eSceneSafeOn on) { cell->setOnGSO(on); }
    static cSceneSafeNode::eSceneSafeOn On(const cSceneSafeCell* cell) { return cell->onGSO(); }

    static void LoadStageBox(cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& record)
    {
        manager.LoadGSOInput(record);
        manager.LoadGSOMix(record);
        manager.LoadGSOFX(record);
        manager.LoadGSOFXSend(record);
        manager.LoadGSOFXReturn(record);
        manager.LoadGSODCA(record);
        manager.LoadGSOOther(record);
    }
    static void LoadSurface(cUISceneSafeManager& manager, const cSurfaceSceneSafesOrRecallFilter& record)
    {
        manager.LoadGSOSurface(record);
    }
    static void Store(const cUISceneSafeManager& manager, cStageBoxSceneSafesOrRecallFilter& stageBox,
                      cSurfaceSceneSafesOrRecallFilter& surface)
    {
        manager.StoreGSOStageBox(stageBox);
        manager.StoreGSOSurface(surface);
    }
    static bool IsDirty(const cUISceneSafeManager& manager, const cStageBoxSceneSafesOrRecallFilter& stageBox,
                        const cSurfaceSceneSafesOrRecallFilter& surface)
    {
        return manager.CheckGSODirty(stageBox, surface);
    }
};
