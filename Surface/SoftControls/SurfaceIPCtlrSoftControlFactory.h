#pragma once

// Builds the soft controls of the keys of the IP controllers and GPIO units
// that the surface manages: the surface-only keys that make sense on them
// (mix select, PAFL combination, scene recall for the current role, scene
// control, DCA spill, meter peak-hold reset), then the controllers' own layer
// and LCD-view keys and every other code through the IP-controller factory.
// Called by the surface's IP-controller and GPIO managers on the syscall
// thread (or under the message-poll lock); the manager holder owns it and the
// caller owns what it returns.
#include "Common/SoftControls/IPCtlrSoftControlFactory.h"

#include <functional>

class cSurfaceIPCtlrSoftControlFactory : public cIPCtlrSoftControlFactory
{
public:
    // Without a role source every role-dependent control serves role 0.
    explicit cSurfaceIPCtlrSoftControlFactory(std::function<UBYTE()> currentRole = {});

    // The surface-only controls tolerate null helpers (they then send and
    // light nothing); the codes passed on refuse them.
    cSoftControl* IPCtlrFromSoftSetting(const cSoftSetting* setting, UWORD index, bool isLED,
                                        cSoftLEDCallback* callback, const char* prefix,
                                        cSoftControlAssignmentHelpers* helpers, const char* ownerName) override;

    UBYTE GetCurrentRoleID() const { return mCurrentRole ? mCurrentRole() : 0; }

private:
    std::function<UBYTE()> mCurrentRole;
};
