#pragma once

// Owns the thread on which the wireless receivers are reached, and its
// worker. Created by the audio core right after the registry and deleted
// before it; deletion wakes a worker still waiting for the receiver side's
// network stack, then waits for the thread to end (the worker and the
// receiver side go with it). The registry's requests reach the worker by
// queued signals; no lock of its own.
#include "JVNet/QT/ThreadController.h"

class cExternalDeviceManager;
class cExternalDeviceWorker;

class cExternalDeviceController : public cThreadController
{
    Q_OBJECT

public:
    explicit cExternalDeviceController(cExternalDeviceManager* manager);
    ~cExternalDeviceController() override;

    cExternalDeviceManager* GetManager() const { return mManager; }
    // The worker; it lives on the controller's thread.
    cExternalDeviceWorker* GetWorker() const { return mWorker; }

private:
    cExternalDeviceManager* mManager;
    cExternalDeviceWorker* mWorker;
};
