#pragma once

// Who answers whether the current user may use a surface control, and hears
// that a use was refused. The surface implements it for its drivers; called
// on the syscall thread.
#include "JVNet/Core/UserPermissions.h"

class cSurfacePermissionSource
{
public:
    virtual ~cSurfacePermissionSource() = default;

    virtual bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const = 0;
    virtual void NotifyPermissionBlocked() = 0;
};
