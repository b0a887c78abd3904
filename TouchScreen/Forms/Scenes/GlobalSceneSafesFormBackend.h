#pragma once

// The back end of the Scenes page's "Global Safes" tab: the grid's global-safe
// states against the console's global safes, kept by its net object (linked to
// the engine's "Scene safe manager" and the surface's "Surface Scene Safe
// Manager"). While the page is shown it polls every 500 ms whether the grid
// differs from the stored records; Apply sends the grid, Cancel reloads it.
// Without GLOBAL_SCENE_SAFES_PERMISSION the page is locked and apply (which
// rechecks it) refuses, keeping the edits.
// GUI thread; a Qt child of the Scenes page back end, which calls
// DestroyDrivers before deleting it. It owns its net object (made and deleted
// under the message-poll lock) and its form back end.
#include "Common/TouchScreen/UIManagers/UISceneSafeNetObject.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ControlData.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

template <typename T>
class QQmlObjectListModel;
class cSafesModel;
class cSceneSafeFormBackend;

class cGlobalSceneSafesFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cSceneSafeFormBackend* sceneSafeFormBackend READ GetSceneSafeFormBackend CONSTANT)
    Q_PROPERTY(bool visible READ GetVisible WRITE setVisible NOTIFY visibleChanged)
public:
    typedef cUISceneSafeNetObject<GlobalSafes> tNetObject;
    static constexpr const char* kEngineManagerName = "Scene safe manager";
    static constexpr const char* kSurfaceManagerName = "Surface Scene Safe Manager";
    static constexpr int kDirtyCheckInterval = 500;

    // grid null takes the UI manager holder's safes-model manager's grid and models.
    cGlobalSceneSafesFormBackend(const cControlData& controlData, QObject* parent, cUISceneSafeManager* grid = nullptr,
                                 QQmlObjectListModel<cSafesModel>* models = nullptr);
    ~cGlobalSceneSafesFormBackend() override;

    // Unregisters the net object; takes the message-poll lock.
    void DestroyDrivers();
    // False while there are unapplied edits: the dirty flag, or else a look at the grid itself.
    bool TabCanClose() const;

    cSceneSafeFormBackend* GetSceneSafeFormBackend() const { return mSceneSafeFormBackend; }
    bool GetVisible() const { return mVisible; }
    bool IsPolling() const { return mTimerId != 0; }
    // For tests and the fuzz target.
    tNetObject* GetNetObject() const { return mNetObject.get(); }

signals:
    void visibleChanged(bool visible);

public slots:
    // False, traced, without GLOBAL_SCENE_SAFES_PERMISSION; the edits stay.
    bool apply();
    void cancel();
    void NewMixerConfiguration(bool ShowRestore);
    void NewInputConfiguration();
    void setVisible(bool visible);
    void visibleChangedSlot(bool visible);

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void UserPermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission);
    void FollowPermissionSource();

private:
    void CreateUI(cUISceneSafeManager* grid, QQmlObjectListModel<cSafesModel>* models);

    cSceneSafeFormBackend* mSceneSafeFormBackend = nullptr;
    std::unique_ptr<tNetObject> mNetObject;
    int mTimerId = 0;
    bool mVisible = false;
    QMetaObject::Connection mPermissionConnection;
};
