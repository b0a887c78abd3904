/*
 * Passes switch states to the metering repeater and takes the LED state back on method 0x1000, so
 * a press does not light the key by itself.
 */
#include "Surface/SoftControls/MeterPeakHoldResetSoftControl.h"

#include "Surface/SoftControls/SurfaceSoftControlNames.h"

using namespace nSurfaceSoftControl;

cMeterPeakHoldResetSoftControl::cMeterPeakHoldResetSoftControl(const char* name,
                                                               const cMeterPeakHoldResetSoftSetting* setting,
                                                               UWORD index, bool isLED, cSoftLEDCallback* callback)
    : cSoftControl(name, 1, setting, index, isLED, callback)
{
    Link(kMeteringRepeaterName, kPeakHoldResetMethod, GetName(), 0x1000, true, false);
}

void cMeterPeakHoldResetSoftControl::SwitchStateChangedAction(bool state)
{
    // Only the first call is dropped, whatever its state: of the calls false, true, false, the
    // last two are sent.
    if (!mArmed)
    {
        mArmed = true;
        return;
    }
    SendBool(0, state);
}

void cMeterPeakHoldResetSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    bool on = false;
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    // A value that cannot be read leaves the LED as it was.
    if (ReadBool(message, on))
    {
        SetLEDState(on);
    }
}
