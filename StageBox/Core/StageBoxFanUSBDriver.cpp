/*
 * Stores a PWM value and a tachometer reading per fan and notes PWM changes in a flag, while the
 * constructor and destructor handle the USB registration.
 */
#include "StageBox/Core/StageBoxFanUSBDriver.h"

#include "JVNet/Core/Trace.h"

cStageBoxFanUSBDriver::cStageBoxFanUSBDriver(cUSBManager* usb) : cUSBDriverBase(usb)
{
    AddDriver(kPriority, 0, USB_DRIVER_STAGE_BOX_FAN);
    USBStart();
}

cStageBoxFanUSBDriver::~cStageBoxFanUSBDriver()
{
    RemoveDriver();
}

void cStageBoxFanUSBDriver::SetAllFans(UBYTE pwm)
{
    if (pwm == mPWM[0])
    {
        return;
    }
    for (UBYTE& value : mPWM)
    {
        value = pwm;
    }
    mChanged = true;
}

void cStageBoxFanUSBDriver::SetFan(int index, UBYTE pwm)
{
    if (!IsFan(index))
    {
        DEBUG_ERR_TRACE("No fan %d", index);
        return;
    }
    // An unchanged value leaves the flag as it was, so repeating a setting does not count as a
    // change.
    if (pwm != mPWM[index])
    {
        mPWM[index] = pwm;
        mChanged = true;
    }
}

void cStageBoxFanUSBDriver::SetTachometerReading(int index, UWORD reading)
{
    if (IsFan(index))
    {
        mTachometer[index] = reading;
    }
}
