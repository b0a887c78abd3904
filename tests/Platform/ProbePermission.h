#pragma once

// The current user's permissions as the user-profile manager would give them, with one permission
// that a test takes away and gives back. Registers itself as the current source while it lives.
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

class cProbePermission : public cUserPermissionSource
{
public:
    explicit cProbePermission(nPermissions::eUserPermissions permission) : mPermission(permission)
    {
        RegisterAsCurrent();
    }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != mPermission || mAllowed;
    }
    void Set(bool allowed)
    {
        mAllowed = allowed;
        emit PermissionChanged(allowed, mPermission);
    }

private:
    const nPermissions::eUserPermissions mPermission;
    bool mAllowed = true;
};
