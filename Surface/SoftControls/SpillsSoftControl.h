#pragma once

// A key that switches DCA spill on and off through the bank switcher manager
// (code 22) and lights while it is on. Built by the surface's factory;
// syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/SpillsSoftSetting.h"

class cSpillsSoftControl : public cSoftControl
{
public:
    cSpillsSoftControl(const char* name, const cSpillsSoftSetting* setting, UWORD index, bool isLED,
                       cSoftLEDCallback* callback);
    ~cSpillsSoftControl() override { UnregisterControl(); }

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool pressed) override;

    bool GetSpillOn() const { return mSpillOn; }

private:
    bool mSpillOn = false;
};
