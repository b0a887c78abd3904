#pragma once

// Owns the thread on which the media-control devices are reached, and its
// worker. Created by the audio core right after its registry and deleted
// before it; deletion quits the thread and waits for it (the worker and the
// interface manager go with it). The registry's requests reach the worker by
// queued signals; no lock of its own.
#include "JVNet/QT/ThreadController.h"

class cSennheiserMediaControlManager;
class cSennheiserMediaControlDeviceWorker;

class cSennheiserMediaControlDeviceController : public cThreadController
{
    Q_OBJECT

public:
    explicit cSennheiserMediaControlDeviceController(cSennheiserMediaControlManager* manager);
    ~cSennheiserMediaControlDeviceController() override;

    cSennheiserMediaControlManager* GetManager() const { return mManager; }
    // The worker; it lives on the controller's thread.
    cSennheiserMediaControlDeviceWorker* GetWorker() const { return mWorker; }

private:
    cSennheiserMediaControlManager* mManager;
    cSennheiserMediaControlDeviceWorker* mWorker;
};
