#pragma once

// The back end of a screen's Scenes page: the page's four tabs, which the
// screen states select; the cross-fade time of the current scene, two-way
// through a driver linked to the surface's engine-side scene data; whether a
// scene edit waits for the user's confirmation (screen changes are blocked
// meanwhile); and the back ends of the forms the page opens. One per screen,
// made by the screen's user-interface dialog on first use, its Qt child; GUI
// thread only, no lock of its own. Leaving the "Global Safes" tab asks that
// page first (TabCanClose); unapplied edits keep the page. It also holds the
// screen's role filter form, made when first asked for (the Setup screen's
// "Role Safes" page shows it), and deleted with it.
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/Screen.h"

#include <QObject>

#include <memory>

class cCopyFilterFormBackend;
class cCueListEditorBackend;
class cEmbeddedRecallFormBackend;
class cGlobalSceneSafesFormBackend;
class cRecallFiltersFormBackend;
class cRoleFilterForm;
class cSafesModelManager;
class cQtSignalSlotContinuousControllerDriver;
class cSceneManagerIntermediateClient;
class cTabModel;
class cUIRoleManager;
class cUISceneSafeManager;

class cScenesFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* tabModel READ GetTabModel CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* crossfadeDriver READ GetCrossfadeDriver CONSTANT)
    Q_PROPERTY(bool waitingForSceneEditConfirmation READ GetWaitingForSceneEditConfirmation WRITE
                   setWaitingForSceneEditConfirmation NOTIFY waitingForSceneEditConfirmationChanged)
    Q_PROPERTY(cCopyFilterFormBackend* copyFilterFormBackend READ GetCopyFilterFormBackend CONSTANT)
    Q_PROPERTY(cEmbeddedRecallFormBackend* embeddedRecallFormBackend READ GetEmbeddedRecallFormBackend CONSTANT)
    Q_PROPERTY(QObject* sceneClient READ GetSceneClientObject CONSTANT)
    Q_PROPERTY(cGlobalSceneSafesFormBackend* globalSafesFormBackend READ GetGlobalSafesFormBackend CONSTANT)
    Q_PROPERTY(cRecallFiltersFormBackend* recallFiltersFormBackend READ GetRecallFiltersFormBackend CONSTANT)
    Q_PROPERTY(QObject* sceneUpdateManager READ GetSceneUpdateManagerObject CONSTANT)
    Q_PROPERTY(cCueListEditorBackend* cueListEditorBackend READ GetCueListEditorBackend CONSTANT)
    Q_PROPERTY(QObject* roleFilterForm READ GetRoleFilterFormObject CONSTANT)
public:
    enum eScenesTabs
    {
        SCENE_MANAGER = 0,
        UPDATE = 1,
        CUE_LIST_EDITOR = 2,
        GLOBAL_SAFES = 3,
    };
    Q_ENUM(eScenesTabs)

    static constexpr const char* kCrossfadeDriverName = "Scene Cross Fade TextField";
    static constexpr const char* kEngineSceneDataName = "StageBox Scene Manager Intermediate Data";
    // The current scene's cross-fade time, 16-bit in 1/256 s.
    static constexpr UWORD kCrossfadeParameter = 0x1002;
    // 20 s.
    static constexpr UWORD kCrossfadeMaximum = 0x1400;
    static constexpr UBYTE kCrossfadeReadInterval = 50;

    // sceneSafes and roles are kept for the safes and embedded-recall forms; client and safesModels
    // null take the UI manager holder's.
    cScenesFormBackend(const cControlData& controlData, cUISceneSafeManager* sceneSafes, cUIRoleManager* roles,
                       cSceneManagerIntermediateClient* client, QObject* parent,
                       cSafesModelManager* safesModels = nullptr);
    ~cScenesFormBackend() override;

    void DestroyDrivers();
    void SetScreenState(cScreen::eScreenState state);
    // Whether the current tab may be left: the global safes page refuses while it has unapplied edits.
    Q_INVOKABLE bool TabCanClose() const;

    cTabModel* GetTabModel() const { return mTabModel; }
    cQtSignalSlotContinuousControllerDriver* GetCrossfadeDriver() const { return mCrossfadeDriver; }
    bool GetWaitingForSceneEditConfirmation() const { return mWaitingForSceneEditConfirmation; }
    cCopyFilterFormBackend* GetCopyFilterFormBackend() const { return mCopyFilterFormBackend; }
    cEmbeddedRecallFormBackend* GetEmbeddedRecallFormBackend() const { return mEmbeddedRecallFormBackend; }
    cSceneManagerIntermediateClient* GetSceneClient() const { return mClient; }
    QObject* GetSceneClientObject() const;
    cGlobalSceneSafesFormBackend* GetGlobalSafesFormBackend() const { return mGlobalSafesFormBackend; }
    cRecallFiltersFormBackend* GetRecallFiltersFormBackend() const { return mRecallFiltersFormBackend; }
    cCueListEditorBackend* GetCueListEditorBackend() const { return mCueListEditorBackend; }
    // Made on the first call; null without the safes models or once the drivers are destroyed.
    cRoleFilterForm* GetRoleFilterForm();
    QObject* GetRoleFilterFormObject();
    // The holder's scene-update manager, whose manualUpdateSafes the Update tab shows; null without one.
    QObject* GetSceneUpdateManagerObject() const;
    cUISceneSafeManager* GetSceneSafeManager() const { return mSceneSafes; }
    cUIRoleManager* GetRoleManager() const { return mRoles; }
    // The scene the recall-filter form was last prepared for (0xFFFF: none) and its lock.
    UWORD GetRecallFilterScene() const { return mRecallFilterScene; }
    bool GetRecallFilterSceneLocked() const { return mRecallFilterSceneLocked; }

public slots:
    void loadRecallSafes();
    void setWaitingForSceneEditConfirmation(bool waitingForSceneEditConfirmation);
    void SceneUpdateAutoScopeActiveStatusChangedSlot(bool AutoScopeUpdateStatus);

signals:
    void waitingForSceneEditConfirmationChanged(bool waitingForSceneEditConfirmation);
    // The recall-filter form was prepared for a scene.
    void recallSafesLoaded(int SceneNumberAsInt);

private:
    cTabModel* mTabModel = nullptr;
    cSceneManagerIntermediateClient* mClient = nullptr;
    cQtSignalSlotContinuousControllerDriver* mCrossfadeDriver = nullptr;
    bool mWaitingForSceneEditConfirmation = false;
    cCopyFilterFormBackend* mCopyFilterFormBackend = nullptr;
    cEmbeddedRecallFormBackend* mEmbeddedRecallFormBackend = nullptr;
    cGlobalSceneSafesFormBackend* mGlobalSafesFormBackend = nullptr;
    cRecallFiltersFormBackend* mRecallFiltersFormBackend = nullptr;
    cCueListEditorBackend* mCueListEditorBackend = nullptr;
    cSafesModelManager* mSafesModels = nullptr;
    std::unique_ptr<cRoleFilterForm> mRoleFilterForm;
    bool mDriversDestroyed = false;
    cUISceneSafeManager* mSceneSafes;
    cUIRoleManager* mRoles;
    UWORD mRecallFilterScene = 0xFFFF;
    bool mRecallFilterSceneLocked = false;
};
