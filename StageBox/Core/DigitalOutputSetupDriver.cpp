/*
 * Walks a start-up state machine in which USBSetup begins a step and USBReturn moves mStep on
 * after it; the hardware identifier decides how many steps follow, and step 2 is the end.
 */
#include "StageBox/Core/DigitalOutputSetupDriver.h"

#include "JVNet/Core/Trace.h"

cDigitalOutputSetupDriver::cDigitalOutputSetupDriver(cUSBManager* usb) : cUSBDriverBase(usb)
{
    AddDriver(kPriority, 0, USB_DRIVER_DIGITAL_OUTPUT_SETUP);
    USBStart();
}

cDigitalOutputSetupDriver::~cDigitalOutputSetupDriver()
{
    RemoveDriver();
}

bool cDigitalOutputSetupDriver::USBSetup()
{
    switch (mStep)
    {
    case 0:
        DEBUG_DIAGNOSTIC_TRACE("cDigitalOutputSetupDriver::GetHardwareID()");
        return true;
    case 1:
        return SetupForHardware();
    case 2:
        return false;
    default:
        DEBUG_ERR_TRACE("Unhandled Setup State %d", int(mStep));
        return false;
    }
}

bool cDigitalOutputSetupDriver::SetupForHardware()
{
    switch (mHardwareIdentifier)
    {
    case 1:
    case 2:
        DEBUG_DIAGNOSTIC_TRACE("cDigitalOutputSetupDriver::PerformAKM4104Setup()");
        mStep = 2;
        return true;
    case 4:
        // This identifier needs no step of its own: the sequence ends here without starting a
        // cycle.
        mStep = 2;
        return false;
    case 16:
    case 17:
        // The count must be set before USBReturn compares against it. With identifier 16 the
        // sub-step goes 0, 1, 2, 3 and the third return ends the sequence; 17 takes a fourth.
        mReceiverStepCount = mHardwareIdentifier == 16 ? 3 : 4;
        DEBUG_DIAGNOSTIC_TRACE("cDigitalOutputSetupDriver::PerformAKM4118Setup()");
        if (mReceiverSubStep > 3)
        {
            DEBUG_ERR_TRACE("Unreachable state %d", int(mReceiverSubStep));
            return false;
        }
        ++mReceiverSubStep;
        return true;
    default:
        DEBUG_ERR_TRACE("Unhandled HardwareID %d", int(mHardwareIdentifier));
        return false;
    }
}

void cDigitalOutputSetupDriver::USBReturn()
{
    if (mStep == 0)
    {
        mStep = 1;
    }
    else if (mStep == 1 && mReceiverSubStep >= mReceiverStepCount)
    {
        mStep = 2;
    }
}
