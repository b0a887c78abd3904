#pragma once

// The back end of the manual-update scope pop-up: the grid's update-filter
// states, handed as the two update-filter records (one per side) to the scene
// client when a manual scene update is applied. The records are owned here
// and fitted to the stage box's configuration; the grid is only loaded by
// Reset. Always dirty: its Close asks the page to close. GUI thread; a Qt
// child of the scene-update manager; the grid and models are not owned.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"

#include <QObject>

#include <memory>

template <typename T>
class QQmlObjectListModel;
class cSafesModel;
class cSceneSafeFormBackend;
class cUISceneSafeManager;

class cManualUpdateSafesPopup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cSceneSafeFormBackend* sceneSafeFormBackend READ GetSceneSafeFormBackend CONSTANT)
public:
    // models null takes the UI manager holder's safes-model manager's, when there is one.
    cManualUpdateSafesPopup(cUISceneSafeManager* safeManager, QObject* parent = nullptr,
                            QQmlObjectListModel<cSafesModel>* models = nullptr);
    ~cManualUpdateSafesPopup() override;

    // The grid's update-filter states stored into the pop-up's records.
    const cStageBoxSceneSafesOrRecallFilter* GetStageBoxSceneSafesOrRecallFilter() const;
    const cSurfaceSceneSafesOrRecallFilter* GetSurfaceSceneSafesOrRecallFilter() const;
    cUISceneSafeManager* GetSafeManager() const { return mSceneSafeManager; }
    cSceneSafeFormBackend* GetSceneSafeFormBackend() const { return mSceneSafeFormBackend; }

    // Both records reset, and loaded into the grid as update-filter states.
    void Reset();
    // Fits the stage-box record to the stage box's configuration; the grid is not touched.
    void Reconfigure();

signals:
    void RequestToClose();

public slots:
    void MixerConfigChanged(bool ShowRestore);
    void InputConfigChanged();

private:
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> mStageBoxFilter;
    std::unique_ptr<cSurfaceSceneSafesOrRecallFilter> mSurfaceFilter;
    cUISceneSafeManager* const mSceneSafeManager;
    cSceneSafeFormBackend* mSceneSafeFormBackend = nullptr;
};
