/*
 * Forwards a driver's registration, removal and start requests to its manager, and does nothing
 * without one.
 */
#include "Common/USBDriverBase.h"

#include "Common/USBManager.h"

// Tests the parameter rather than mManager, because mDeviceFile is declared first and so
// initialized first.
cUSBDriverBase::cUSBDriverBase(cUSBManager* manager)
    : mDeviceFile(manager != nullptr ? manager->GetDeviceFile() : nullptr), mManager(manager)
{
}

cUSBDriverBase::~cUSBDriverBase() = default;

void cUSBDriverBase::SetOffline(bool offline)
{
    mOffline.store(offline);
}

void cUSBDriverBase::USBReturn()
{
}

void cUSBDriverBase::AddDriver(UBYTE priority, UBYTE kickPeriod, eUSBDriverIdentifier identifier)
{
    if (mManager != nullptr)
    {
        // The manager keeps this raw pointer, so RemoveDriver must run before the driver is
        // destroyed.
        mManager->AddDriver(this, priority, kickPeriod, identifier);
    }
}

void cUSBDriverBase::RemoveDriver()
{
    if (mManager != nullptr)
    {
        mManager->RemoveDriver(this);
    }
}

void cUSBDriverBase::USBStart()
{
    if (mManager != nullptr)
    {
        mManager->USBStart();
    }
}
