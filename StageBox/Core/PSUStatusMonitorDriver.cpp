/*
 * Samples the supply line on each kick. The monitor exists before the driver is added and is
 * deleted only after its removal.
 */
#include "StageBox/Core/PSUStatusMonitorDriver.h"

#include "Common/USBManager.h"
#include "StageBox/Core/PSUStatusMonitor.h"

cPSUStatusMonitorDriver::cPSUStatusMonitorDriver(cUSBManager* usb) : cUSBDriverBase(usb)
{
    mMonitor = std::make_unique<cPSUStatusMonitor>(this);
    AddDriver(kPriority, kKickPeriod, USB_DRIVER_PSU_STATUS_MONITOR);
}

cPSUStatusMonitorDriver::~cPSUStatusMonitorDriver()
{
    RemoveDriver();
    mMonitor.reset();
}

bool cPSUStatusMonitorDriver::USBSetup()
{
    if (GetKick())
    {
        ClearKick();
        // Without a manager the sample is 0, the same as a low pin.
        mSampledLine.store(UBYTE(mManager != nullptr && mManager->USBGetPortPin(kPSULinePin) ? 1 : 0));
    }
    return false;
}
