#pragma once

// The global safes overlay: the touch screen's working copy of the engine's
// and the surface's global scene safes, shown as the overlay state of every
// cell of the safes grids. Sections the scene safe managers send arrive on
// the syscall thread in its net object, which loads a changed record into the
// grid on the GUI thread through a queued call. apply() writes the grid back
// into the records and sends them, through the net object's links, to both
// scene safe managers. Lives on the GUI thread; made by the UI manager holder
// at login, which calls DestroyDrivers under the message-poll lock before
// deleting it.
#include "Common/TouchScreen/UIManagers/GlobalSafesOverlay.h"
#include "Common/TouchScreen/UIManagers/UISceneSafeNetObject.h"

#include <QObject>

#include <atomic>
#include <memory>

class cUISceneSafeManager;

class cSafesOverlayManager : public QObject
{
    Q_OBJECT
public:
    typedef cUISceneSafeNetObject<GlobalSafesOverlay> tNetObject;
    static constexpr const char* kEngineManagerName = "Scene safe manager";
    static constexpr const char* kSurfaceManagerName = "Surface Scene Safe Manager";

    // Builds the net object, loads the grid, connects the holder's configuration signals (when the
    // parent has them) and queues the eight links. Under the message-poll lock.
    cSafesOverlayManager(cUISceneSafeManager* manager, QObject* parent);
    ~cSafesOverlayManager() override;

    // Caller holds the message-poll lock.
    void DestroyDrivers();

    bool IsDirty() const;
    // Only for tests and the fuzz target: the net object the sections arrive at.
    tNetObject* GetNetObject() const { return mNetObject.get(); }

public slots:
    void apply();
    void NewMixerConfiguration(bool ShowRecall = false);
    void NewInputMixerConfiguration();

private:
    cUISceneSafeManager* mManager;
    std::unique_ptr<tNetObject> mNetObject;
};
