/*
 * Does the whole discovery inside the constructor: it registers as a driver, starts the cycle in
 * which USBSetup sends the request and USBReturn takes the answer, then unregisters, so the
 * getters hold their final values once construction ends.
 */
#include "Common/PendrixHardwareDiscovery.h"

#include "Common/RackRequest.h"

namespace
{
constexpr UBYTE kPriority = 32;
} // namespace

cPendrixHardwareDiscovery::cPendrixHardwareDiscovery(cUSBManager* usb) : cUSBDriverBase(usb)
{
    AddDriver(kPriority, 0, USB_DRIVER_PENDRIX_HARDWARE_DISCOVERY);
    USBStart();
    RemoveDriver();
}

bool cPendrixHardwareDiscovery::USBSetup()
{
    // mAsked limits the object to one request, however often the cycle comes round.
    if (mAsked || mDeviceFile == nullptr)
    {
        return false;
    }
    mAsked = true;
    // A one-byte read of the mix FPGA's identifier register.
    const UBYTE request[kRequestLength] = {0x00, UBYTE(kRequestLength), 0x02, 0x00, 0x00, 0x00, 0x01, kBusDevice,
                                           0x1C, 0x00, 0x00};
    return RackRequest::Write(mDeviceFile, request, sizeof(request), "Error Tx File");
}

void cPendrixHardwareDiscovery::USBReturn()
{
    UBYTE identifier = 0;
    if (RackRequest::Read(mDeviceFile, &identifier, 1, "Hardware identifier reply short"))
    {
        mHardwareIdentifier = identifier;
    }
    // Set even after a short reply, so it tells that the cycle returned, not that the identifier
    // was read.
    mDiscovered = true;
}
