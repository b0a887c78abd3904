/*
 * Steps through a short start-up on the USB cycle: USBSetup returns true for its first two calls
 * and false from then on.
 */
#include "StageBox/Core/DigitalInputSetupDriver.h"

#include "JVNet/Core/Trace.h"

cDigitalInputSetupDriver::cDigitalInputSetupDriver(cUSBManager* usb) : cUSBDriverBase(usb)
{
    AddDriver(kPriority, 0, USB_DRIVER_DIGITAL_INPUT_SETUP);
    USBStart();
}

cDigitalInputSetupDriver::~cDigitalInputSetupDriver()
{
    RemoveDriver();
}

bool cDigitalInputSetupDriver::USBSetup()
{
    if (mDone)
    {
        return false;
    }
    switch (mStep)
    {
    case 0:
        mStep = 1;
        return true;
    case 1:
        // Set with the last step, so the next call stops at the check above.
        mDone = true;
        mStep = 2;
        return true;
    default:
        DEBUG_ERR_TRACE("Unreachable state");
        ++mStep;
        return true;
    }
}
