#pragma once

// An IP controller's layer key (code 18): a press chooses its layer on the
// controller's own net object, and the key of the current layer is lit.
// Built by the IP-controller factories, never by the base factory. Syscall
// thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"

class cIPCtlrLayerSoftControl : public cSoftControl
{
public:
    static constexpr UWORD kLayerMethod = 0x100A;

    cIPCtlrLayerSoftControl(const char* name, const char* controllerName, const cIPCtlrLayerSoftSetting* setting,
                            UWORD index, bool isLED, cSoftLEDCallback* callback);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override;

private:
    UBYTE mLayerIndex;
};
