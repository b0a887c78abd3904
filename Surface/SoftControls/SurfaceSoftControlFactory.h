#pragma once

// Builds the soft controls of the surface's user keys: the surface-only keys
// (mix select, PAFL combination, scene recall for the current role, scene
// control, DCA spill, meter peak-hold reset, surface PAFL number) here, every
// other code through the common factory. Called by its owner on the syscall
// thread (or under the message-poll lock); the caller owns what it returns.
#include "Common/SoftControls/SoftControlFactoryBase.h"

#include <functional>

class cSurfaceSoftControlFactory : public cSoftControlFactoryBase
{
public:
    // Without a role source every role-dependent control serves role 0.
    explicit cSurfaceSoftControlFactory(std::function<UBYTE()> currentRole = {});

    cSoftControl* FromSoftSetting(const cSoftSetting* setting, UWORD index, bool isLED, cSoftLEDCallback* callback,
                                  const char* prefix, cSoftControlAssignmentHelpers* helpers) override;

    UBYTE GetCurrentRoleID() const { return mCurrentRole ? mCurrentRole() : 0; }

    // Whose keys: IP controllers and GPIO units have no surface PAFL number key.
    enum class eKeys
    {
        USER_KEYS,
        IPCTLR_KEYS,
    };
    // The control of a surface-only code, or null, untraced, when the code is
    // none of them or its setting is of another class, for the next factory
    // to decide. Shared by both surface factories.
    static cSoftControl* SurfaceKeyFromSoftSetting(const cSoftSetting& setting, UWORD index, bool isLED,
                                                   cSoftLEDCallback* callback, const char* prefix,
                                                   cSoftControlAssignmentHelpers* helpers, UBYTE role,
                                                   eKeys keys);

private:
    std::function<UBYTE()> mCurrentRole;
};
