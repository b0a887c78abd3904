#pragma once

// Owns the scene-safes grids: the fourteen safes models (one per family, in
// tab order, made once and only rebuilt after that) in the list the safes
// pages read, and the UI scene-safe manager they are all built on. Rebuilds
// them at construction and whenever the holder reports a new input
// configuration or a mixer configuration that is not a show restore. Made by
// the UI manager holder at the login, which builds the safes overlay on this
// object's scene-safe manager; GUI thread only (the holder's configuration
// signals arrive there). No lock of its own.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"

#include <QObject>

class cChannelProxyManager;
class cSocketManager;
class cSurfaceHardwareDiscoveryBase;
class cUISceneSafeManager;

class cSafesModelManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* safesModels READ GetSafesModelsModel CONSTANT)
public:
    static constexpr int kNumberOfModels = 14;

    explicit cSafesModelManager(QObject* parent = nullptr);

    QQmlObjectListModel<cSafesModel>* GetSafesModels() const { return mSafesModels; }
    QQmlObjectListModelBase* GetSafesModelsModel() const { return mSafesModels; }
    cUISceneSafeManager* GetSceneSafeManager() const { return mSceneSafeManager; }

    void CreateModels();
    // The proxy manager, the surface's hardware and the socket manager may each be null where they
    // are not there yet; the grids are then laid out without them.
    void Init(const sMixerConfigurationSettings& configuration, const cChannelProxyManager* proxies,
              const cSurfaceHardwareDiscoveryBase* hardware, const cSocketManager* sockets);
    void Reconfigure(const sMixerConfigurationSettings& configuration, const cChannelProxyManager* proxies,
                     const cSurfaceHardwareDiscoveryBase* hardware, const cSocketManager* sockets);

public slots:
    void MixerConfigChanged(bool ShowRestore);
    void InputConfigChanged();

private:
    // With the stage box's configuration, the holder's proxies and sockets and the surface's hardware.
    void ReconfigureWithCurrentObjects();

    QQmlObjectListModel<cSafesModel>* mSafesModels;
    cUISceneSafeManager* mSceneSafeManager;
};
