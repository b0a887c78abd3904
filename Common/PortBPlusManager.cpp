#include "Common/PortBPlusManager.h"

#include "Common/OptionCardDiscoveryNetObject.h"
#include "JVNet/Core/Trace.h"

cPortBPlusManager::cPortBPlusManager(cUSBManager* usb, UBYTE slots, UBYTE firstSlotIndex, UBYTE, UBYTE, UBYTE, UBYTE,
                                     UBYTE, UBYTE, UBYTE, const char* discoveryName, cEthernetSwitchSetup*,
                                     cPortBSocketType**)
    : cUSBDriverBase(usb), mFirstSlotIndex(firstSlotIndex), mCardIDs(slots, 0)
{
    AddDriver(kUSBAddress, 0, USB_DRIVER_PORT_B_PLUS_MANAGER);
    USBStart();
    mDiscovery =
        std::make_unique<cOptionCardDiscoveryNetObject>(discoveryName, slots, mFirstSlotIndex, mCardIDs.data());
}

cPortBPlusManager::~cPortBPlusManager()
{
    mDiscovery.reset();
    RemoveDriver();
}

bool cPortBPlusManager::USBSetup()
{
    return false;
}

UBYTE cPortBPlusManager::GetCardID(UBYTE slot) const
{
    if (slot >= mCardIDs.size())
    {
        DEBUG_ERR_TRACE("Invalid SlotNumber");
        return 0;
    }
    return mCardIDs[slot];
}

UBYTE cPortBPlusManager::GetHardwareFailure() const
{
    return 0;
}

void cPortBPlusManager::CreateNetObjects(cNonVolatileStorageManager&) {}

void cPortBPlusManager::SetRecallFilter(UBYTE, bool) {}
