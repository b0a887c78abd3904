/*
 * Links the key to the controller's view method and keeps its LED lit whatever comes back.
 */
#include "Common/SoftControls/IPCtlrLCDViewSoftControl.h"

#include "JVNet/Core/Message.h"

cIPCtlrLCDViewSoftControl::cIPCtlrLCDViewSoftControl(const char* name, const char* controllerName,
                                                     const cIPCtlrLCDViewSoftSetting* setting, UWORD index,
                                                     bool isLED, cSoftLEDCallback* callback)
    : cSoftControl(name, 1, setting, index, isLED, callback)
{
    Link(GetName(), 0x1000, controllerName, kLCDViewMethod, false, false);
    SetLEDState(true);
}

void cIPCtlrLCDViewSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    // The value in the message is not read, so an echo of either switch state leaves the LED lit.
    SetLEDState(true);
}
