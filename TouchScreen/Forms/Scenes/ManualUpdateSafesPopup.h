#pragma once

// The back end of the manual-update safes pop-up: the update filter that a
// manual scene update carries, one record per side. Least form: the records
// start empty (nothing kept safe) and the pop-up's grid writes them through
// the two accessors. GUI thread; a child of the scene-update manager.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"

#include <QObject>

class cUISceneSafeManager;

class cManualUpdateSafesPopup : public QObject
{
    Q_OBJECT
public:
    cManualUpdateSafesPopup(cUISceneSafeManager* safeManager, QObject* parent = nullptr)
        : QObject(parent), mSafeManager(safeManager)
    {
    }

    const cStageBoxSceneSafesOrRecallFilter* GetStageBoxSceneSafesOrRecallFilter() const { return &mStageBox; }
    const cSurfaceSceneSafesOrRecallFilter* GetSurfaceSceneSafesOrRecallFilter() const { return &mSurface; }
    cStageBoxSceneSafesOrRecallFilter& StageBoxFilter() { return mStageBox; }
    cSurfaceSceneSafesOrRecallFilter& SurfaceFilter() { return mSurface; }
    cUISceneSafeManager* GetSafeManager() const { return mSafeManager; }

private:
    cUISceneSafeManager* mSafeManager;
    cStageBoxSceneSafesOrRecallFilter mStageBox;
    cSurfaceSceneSafesOrRecallFilter mSurface;
};
