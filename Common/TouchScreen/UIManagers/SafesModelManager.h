#pragma once

// Owns the scene-safes grids: the fourteen safes models (one per family, in
// tab order, made once and only rebuilt after that) in the list the safes
// pages read, and the UI scene-safe manager they are all built on. Rebuilds
// them at construction and whenever the holder reports a new input
// configuration or a mixer configuration that is not a show restore. Made by
// the UI manager holder at the login, which builds the safes overlay on this
// object's scene-safe manager; GUI thread only (the holder's configuration
// signals arrive there). No lock of its own.
// A configuration signal only takes a copy of the configuration and queues the
// rebuild: the holder fans a configuration out while the message thread holds
// delivery, and tens of thousands of cells are no work for that hold. Changes
// that come before the queue is drained make one rebuild, for the latest.
// Whoever loads the grid after a change connects queued as well, after this.
// That rebuild lays out only the grids some view shows (cSafesModel::IsShown),
// or all of them while the safes overlays are up; each other grid is deferred
// (cUISceneSafeManager::SetDeferred) and laid out, its kept record flags
// given to its new cells, when it is next shown or the overlays come up.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"

#include <QObject>
#include <QSet>

#include <array>
#include <vector>

class cChannelProxyManager;
class cSceneSafeCell;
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
    // Lays out every grid at once.
    void Reconfigure(const sMixerConfigurationSettings& configuration, const cChannelProxyManager* proxies,
                     const cSurfaceHardwareDiscoveryBase* hardware, const cSocketManager* sockets);
    // Whether a grid waits for its view to be laid out for the current configuration.
    bool IsDeferred(const cSafesModel* model) const;

public slots:
    void MixerConfigChanged(bool ShowRestore);
    void InputConfigChanged();

private:
    // The stage box's configuration, or the grids' own before a stage box has reported.
    sMixerConfigurationSettings CurrentConfiguration() const;
    // With the configuration given, the holder's proxies and sockets and the surface's hardware; the
    // grids no view shows are deferred when deferHidden says so.
    void ReconfigureWithCurrentObjects(const sMixerConfigurationSettings& configuration, bool deferHidden);
    void Lay(const sMixerConfigurationSettings& configuration, const cChannelProxyManager* proxies,
             const cSurfaceHardwareDiscoveryBase* hardware, const cSocketManager* sockets, bool deferHidden);
    // The twins, main pans and extra GPIOs over whatever cells the grids hold.
    void CorrectCells(const sMixerConfigurationSettings& configuration, const cChannelProxyManager* proxies,
                      const cSocketManager* sockets);
    // Rebuilds one grid; for a deferred one, adds the cells the rebuild made to fresh.
    void LayOut(cSafesModel* model, const std::vector<nGlobalSafesOverlay::sPlace>& places,
                const cChannelProxyManager* proxies, const cSurfaceHardwareDiscoveryBase* hardware,
                QSet<const cSceneSafeCell*>& fresh);
    // The late layout of the deferred grids given, or of all of them.
    void LayOutDeferred(cSafesModel* only);
    void OverlaysShown(bool shown);
    // The safes overlays are up; follows them from the first call on.
    bool OverlaysVisible();
    // Keeps the configuration for the queued rebuild, queueing one unless one is waiting.
    void QueueRebuild();
    void RebuildQueued();

    // The places of each deferred grid's next layout.
    std::array<std::vector<nGlobalSafesOverlay::sPlace>, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> mDeferredPlaces;
    sMixerConfigurationSettings mQueuedConfiguration;
    bool mRebuildQueued = false;

    QQmlObjectListModel<cSafesModel>* mSafesModels;
    cUISceneSafeManager* mSceneSafeManager;
};
