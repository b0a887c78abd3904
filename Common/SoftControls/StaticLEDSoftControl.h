#pragma once

// A key that only shows its setting's colour (code 26): lit from
// construction until deletion, when the base switches it off. No links.
// Owned by the key's owner; syscall thread only.
#include "Common/SoftControls/SoftControl.h"

class cStaticLEDSoftControl : public cSoftControl
{
public:
    cStaticLEDSoftControl(const char* name, const cSoftSetting* setting, UWORD index, bool isLED,
                          cSoftLEDCallback* callback)
        : cSoftControl(name, setting, index, isLED, callback)
    {
        LightWithColour();
    }
};
