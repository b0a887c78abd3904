#pragma once

// What the scene manager intermediate asks of the surface around it: the
// current user's permissions and their refusal notice, the preferences it
// reads directly and the control-blocked notice, and the current role's
// profile. The surface implements it; called on the syscall thread.
#include "Common/StageBox/RoleProfile.h"
#include "JVNet/Core/UserPermissions.h"

class cSceneManagerIntermediateEnvironment
{
public:
    // Preference numbers as the preferences manager keeps them.
    enum ePreference : int
    {
        SCENE_STORE_CONFIRMATION = 7,
        SCENE_RECALL_CONFIRMATION = 8,
        SCENE_DISABLE_SURFACE_CONTROLS = 14,
    };

    virtual ~cSceneManagerIntermediateEnvironment() = default;

    virtual bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const = 0;
    virtual void NotifyPermissionBlocked() = 0;
    virtual bool GetPreference(ePreference preference) const = 0;
    // Tells the touch screen that a surface control was blocked.
    virtual void ControlBlocked() = 0;
    virtual sRoleProfile GetCurrentRoleProfile() const = 0;
};
