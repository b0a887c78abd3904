#pragma once

// The listener of the media-control interface manager. Slots 0, 1, 2, 3 and
// 5 come on the library's tick or timer thread, or the owner's thread during
// a full report, with the manager's device-list lock held: a listener returns
// promptly and calls none of the manager's locking operations from them.
// Slots 4, 6 and 7 come on the owner's thread with the lock released.
#include "MediaControlProtocol/SennheiserMediaControlDeviceCyclicData.h"
#include "MediaControlProtocol/SennheiserMediaControlDeviceStateData.h"
#include "MediaControlProtocol/SennheiserMediaControlDeviceTypes.h"

#include <string>

class cSennheiserMediaControlInterfaceBase
{
public:
    virtual void HandleStatusMessageUpdate(std::string, std::string) {}
    virtual void HandleDeviceConnectionStateUpdate(std::string, bool) {}
    virtual void HandleStateDataUpdate(std::string, sSennheiserMediaControlDeviceStateData, bool) {}
    virtual void HandleCyclicDataUpdate(std::string, sSennheiserMediaControlDeviceCyclicData, bool) {}
    virtual void HandleDeviceAssignedUpdate(std::string, eSennheiserMCDeviceType, bool, bool) {}
    virtual void HandleDeviceTypeValidUpdate(std::string, bool) {}
    virtual void HandleDeviceRemovedUpdate(std::string, bool) {}
    virtual void HandleManagerConnectionStateUpdate(bool) {}

protected:
    // Never deleted through this interface.
    ~cSennheiserMediaControlInterfaceBase() = default;
};
