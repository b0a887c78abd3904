#pragma once

// Owns the thread on which the external devices are reached and hands the
// registry's requests to it; so far it only knows its registry, and the
// thread comes with the external devices. Created by the audio core after
// its manager, and deleted before it, under the message-poll lock.
class cExternalDeviceManager;

class cExternalDeviceController
{
public:
    explicit cExternalDeviceController(cExternalDeviceManager* manager) : mManager(manager) {}
    virtual ~cExternalDeviceController() = default;

    cExternalDeviceController(const cExternalDeviceController&) = delete;
    cExternalDeviceController& operator=(const cExternalDeviceController&) = delete;

    cExternalDeviceManager* GetManager() const { return mManager; }

private:
    cExternalDeviceManager* mManager;
};
