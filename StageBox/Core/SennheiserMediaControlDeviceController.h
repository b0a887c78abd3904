#pragma once

// Owns the thread that runs the media-control interface and hands the
// registry's requests to it; so far it only knows its registry, and the
// thread and its UDP interface come with the media-control devices. Created
// by the audio core after its manager, and deleted before it, under the
// message-poll lock.
class cSennheiserMediaControlManager;

class cSennheiserMediaControlDeviceController
{
public:
    explicit cSennheiserMediaControlDeviceController(cSennheiserMediaControlManager* manager) : mManager(manager) {}
    virtual ~cSennheiserMediaControlDeviceController() = default;

    cSennheiserMediaControlDeviceController(const cSennheiserMediaControlDeviceController&) = delete;
    cSennheiserMediaControlDeviceController& operator=(const cSennheiserMediaControlDeviceController&) = delete;

    cSennheiserMediaControlManager* GetManager() const { return mManager; }

private:
    cSennheiserMediaControlManager* mManager;
};
