#pragma once

// The control of a key with no function, and of every code a factory does not
// know: no links, no parameters, nothing happens. Owned by the key's owner.
#include "Common/SoftControls/SoftControl.h"

class cUnusedSoftControl : public cSoftControl
{
public:
    cUnusedSoftControl(const char* name, const cSoftSetting* setting, UWORD index, bool isLED,
                       cSoftLEDCallback* callback)
        : cSoftControl(name, setting, index, isLED, callback)
    {
    }

    void SwitchStateChangedAction(bool) override {}
};
