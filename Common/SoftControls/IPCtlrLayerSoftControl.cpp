/*
 * A press sends the key's layer number to the controller, and the LED follows the layer the
 * controller reports, not the press itself.
 */
#include "Common/SoftControls/IPCtlrLayerSoftControl.h"

#include "JVNet/Core/Message.h"

cIPCtlrLayerSoftControl::cIPCtlrLayerSoftControl(const char* name, const char* controllerName,
                                                 const cIPCtlrLayerSoftSetting* setting, UWORD index, bool isLED,
                                                 cSoftLEDCallback* callback)
    : cSoftControl(name, 1, setting, index, isLED, callback), mLayerIndex(setting->GetLayerIndex())
{
    Link(controllerName, kLayerMethod, GetName(), 0x1000, true, true);
}

void cIPCtlrLayerSoftControl::SwitchStateChangedAction(bool state)
{
    // A release sends nothing.
    if (state)
    {
        SendByte(0, mLayerIndex);
    }
}

void cIPCtlrLayerSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    UBYTE layer = 0;
    // If the byte cannot be read the LED stays as it was. With mLayerIndex 2, a reported 2 lights
    // it.
    if (ReadByte(message, layer))
    {
        SetLEDState(layer == mLayerIndex);
    }
}
