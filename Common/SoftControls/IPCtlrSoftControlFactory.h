#pragma once

// Builds the soft controls of an IP controller's or GPIO unit's keys: the
// layer and LCD-view keys, which act on the owning manager's own net object,
// here, every other code through the common factory. Stateless; called by the
// owning manager on the syscall thread (or under the message-poll lock); the
// caller owns what it returns. The manager holder owns the factory.
#include "Common/SoftControls/SoftControlFactoryBase.h"

class cIPCtlrSoftControlFactory : public cSoftControlFactoryBase
{
public:
    // ownerName is the manager whose layer and LCD-view parameters the layer
    // and LCD-view keys link to. Null, traced, for a null setting; the common
    // factory refuses null helpers for the codes it builds.
    virtual cSoftControl* IPCtlrFromSoftSetting(const cSoftSetting* setting, UWORD index, bool isLED,
                                                cSoftLEDCallback* callback, const char* prefix,
                                                cSoftControlAssignmentHelpers* helpers, const char* ownerName);
};
