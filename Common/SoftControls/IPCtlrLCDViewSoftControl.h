#pragma once

// An IP controller's LCD-view key (code 19): sends every switch change to the
// controller's own net object and stays lit. Built by the IP-controller
// factories, never by the base factory. Syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/IPCtlrLCDViewSoftSetting.h"

class cIPCtlrLCDViewSoftControl : public cSoftControl
{
public:
    static constexpr UWORD kLCDViewMethod = 0x1005;

    cIPCtlrLCDViewSoftControl(const char* name, const char* controllerName, const cIPCtlrLCDViewSoftSetting* setting,
                              UWORD index, bool isLED, cSoftLEDCallback* callback);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override { SendBool(0, state); }
};
