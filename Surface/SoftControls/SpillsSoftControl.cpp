/*
 * Keeps one flag that a press flips and sends out and that an incoming 0x1000 message overwrites,
 * so the LED shows whichever came last.
 */
#include "Surface/SoftControls/SpillsSoftControl.h"

#include "Surface/SoftControls/SurfaceSoftControlNames.h"

using namespace nSurfaceSoftControl;

cSpillsSoftControl::cSpillsSoftControl(const char* name, const cSpillsSoftSetting* setting, UWORD index, bool isLED,
                                       cSoftLEDCallback* callback)
    : cSoftControl(name, 1, setting, index, isLED, callback)
{
    Link(kBankSwitcherName, kDCASpillActiveMethod, GetName(), 0x1000, true, true);
}

void cSpillsSoftControl::SwitchStateChangedAction(bool pressed)
{
    // Releases are ignored; otherwise one push would toggle twice.
    if (!pressed)
    {
        return;
    }
    mSpillOn = !mSpillOn;
    SetLEDState(mSpillOn);
    SendBool(0, mSpillOn);
}

void cSpillsSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    // The LED is touched only when ReadBool reports success.
    if (ReadBool(message, mSpillOn))
    {
        SetLEDState(mSpillOn);
    }
}
