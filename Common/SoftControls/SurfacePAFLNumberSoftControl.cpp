/*
 * Sends this key's PAFL number on a press and lights the LED when the number reported back
 * matches. The setting is read in the initialiser list, so it must not be null.
 */
#include "Common/SoftControls/SurfacePAFLNumberSoftControl.h"

#include "JVNet/Core/Message.h"

cSurfacePAFLNumberSoftControl::cSurfacePAFLNumberSoftControl(const char* name,
                                                             const cSurfacePAFLNumberSoftSetting* setting,
                                                             UWORD index, bool isLED, cSoftLEDCallback* callback)
    : cSoftControl(name, 1, setting, index, isLED, callback), mPAFLNumber(setting->GetPAFLNumber())
{
    Link(kBankSwitcherName, kPAFLNumberMethod, GetName(), 0x1000, true, true);
}

void cSurfacePAFLNumberSoftControl::SwitchStateChangedAction(bool state)
{
    if (state)
    {
        SendByte(0, mPAFLNumber);
        // Lights at once; a later report of another number, say 2 on a key for 1, puts it out.
        SetLEDState(true);
    }
}

void cSurfacePAFLNumberSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    UBYTE number = 0;
    if (ReadByte(message, number))
    {
        SetLEDState(number == mPAFLNumber);
    }
}
