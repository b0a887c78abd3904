#pragma once

// The back end of the per-scene recall-filter pop-up: the grid's
// recall-filter states, loaded from the two records the scene-manager client
// fetches for the scene and handed back to it on apply. It is ready once both
// of the scene's records are in; replies for another scene are ignored, and
// apply needs both records and the SCENE_EDIT permission (losing it, or a
// configuration change, drops what was loaded). GUI thread; a Qt child of the Scenes page back end. The
// client's received signals reach it queued; the records the client's data
// objects hold are copied under the message-poll lock.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/UserPermissions.h"

#include <QMetaObject>
#include <QObject>

template <typename T>
class QQmlObjectListModel;
class cSafesModel;
class cSceneManagerIntermediateClient;
class cSceneSafeFormBackend;
class cUISceneSafeManager;

class cRecallFiltersFormBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cSceneSafeFormBackend* sceneSafeFormBackend READ GetSceneSafeFormBackend CONSTANT)
    Q_PROPERTY(bool ready READ GetReady NOTIFY readyChanged)
public:
    static constexpr UWORD kNoScene = 0xFFFF;

    // client null takes the UI manager holder's.
    cRecallFiltersFormBackend(cUISceneSafeManager* manager, QQmlObjectListModel<cSafesModel>* models,
                              QObject* parent, cSceneManagerIntermediateClient* client = nullptr);

    // Starts again for a scene: not ready, asks the client for its two records, titles the page.
    void SetScene(UWORD scene);
    void SetLocked(bool locked);
    UWORD GetScene() const { return mScene; }
    bool GetReady() const { return mStageBoxFilterReceived && mSurfaceFilterReceived; }
    cSceneSafeFormBackend* GetSceneSafeFormBackend() const { return mSceneSafeFormBackend; }

    // The grid's recall-filter states, stored into the back end's records.
    const cStageBoxSceneSafesOrRecallFilter& GetStageBoxSceneSafesOrRecallFilter();
    const cSurfaceSceneSafesOrRecallFilter& GetSurfaceSceneSafesOrRecallFilter();

signals:
    void readyChanged();

public slots:
    void SurfaceSceneRecallFilterReceived(UWORD scene);
    void StageBoxSceneRecallFilterReceived(UWORD scene);
    // Hands the grid to the client for the scene; false, traced, without both records or SCENE_EDIT.
    bool applyFilter();
    void invalidateFilter();
    bool filterIsDirty();

private slots:
    void UserPermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission);
    void FollowPermissionSource();

private:
    void SetReceived(bool stageBox, bool surface);

    cUISceneSafeManager* const mSceneSafeManager;
    cSceneSafeFormBackend* mSceneSafeFormBackend = nullptr;
    cSceneManagerIntermediateClient* mClient = nullptr;
    cStageBoxSceneSafesOrRecallFilter mStageBoxFilter;
    cSurfaceSceneSafesOrRecallFilter mSurfaceFilter;
    UWORD mScene = kNoScene;
    bool mStageBoxFilterReceived = false;
    bool mSurfaceFilterReceived = false;
    QMetaObject::Connection mPermissionConnection;
};
