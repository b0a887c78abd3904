#pragma once

// What an expander status manager tells its owner before and after a status
// change that matters to patching; the engine box's application and the
// editor application implement it and pass it on to the channel selectors,
// the channel mapper and the surface. Called on the syscall thread.
#include "Common/KessrinStatusManager.h"

class cKessrinStatusManagerParent
{
public:
    virtual ~cKessrinStatusManagerParent() = default;

    virtual void KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location,
                                             cKessrinStatusManager::sKessrinDeviceStatus& status) = 0;
    virtual void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                            cKessrinStatusManager::sKessrinDeviceStatus& status) = 0;
};
