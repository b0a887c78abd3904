#include "Common/USBManager.h"

#include "JVNet/Core/Trace.h"

#include <cstring>

cUSBManager::cUSBManager(const char* devicePath, const char* versionText)
{
    std::snprintf(mDeviceName, sizeof(mDeviceName), "%s", devicePath != nullptr ? devicePath : "Dummy");
    // No board is brought up here: the device stays closed and the version says so.
    std::snprintf(mBoardVersion, sizeof(mBoardVersion), "%s", "No Device");
}

cUSBManager::~cUSBManager() = default;

void cUSBManager::USBStart()
{
    if (mDeviceFile == nullptr)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    UBYTE entry = 0;
    while (entry < mDriverCount)
    {
        cUSBDriverBase* driver = mDrivers[entry].mDriver;
        if (mHardwareOffline.load() && driver->GetOffline())
        {
            ++entry;
            continue;
        }
        if (driver->USBSetup())
        {
            driver->USBReturn();
            // Every transaction restarts the scan, so a higher priority is always served first.
            entry = 0;
            continue;
        }
        ++entry;
    }
}

void cUSBManager::SetHardwareOffline(bool offline)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    mHardwareOffline.store(offline);
    for (UBYTE entry = 0; entry < mDriverCount; ++entry)
    {
        mDrivers[entry].mDriver->SetOffline(offline);
    }
}

void cUSBManager::AddDriver(cUSBDriverBase* driver, UBYTE priority, UBYTE kickPeriod,
                            eUSBDriverIdentifier identifier)
{
    if (mDriverCount >= kMaximumDrivers)
    {
        DEBUG_ERR_TRACE("%s - No room for USB Driver!", mDeviceName);
        return;
    }
    // After every entry of the same or a higher priority, so equal priorities keep their order.
    UBYTE place = 0;
    while (place < mDriverCount && mDrivers[place].mPriority <= priority)
    {
        ++place;
    }
    for (UBYTE entry = mDriverCount; entry > place; --entry)
    {
        mDrivers[entry] = mDrivers[entry - 1];
    }
    mDrivers[place] = sUSBDriverEntry{driver, priority, kickPeriod, kickPeriod, identifier};
    ++mDriverCount;
}

void cUSBManager::RemoveDriver(cUSBDriverBase* driver)
{
    UBYTE found = 0;
    while (found < mDriverCount && mDrivers[found].mDriver != driver)
    {
        ++found;
    }
    if (found == mDriverCount)
    {
        DEBUG_ERR_TRACE("%s - USB Driver not in list!", mDeviceName);
        return;
    }
    for (UBYTE entry = found; entry + 1 < mDriverCount; ++entry)
    {
        mDrivers[entry] = mDrivers[entry + 1];
    }
    --mDriverCount;
    mDrivers[mDriverCount] = sUSBDriverEntry{};
}

sUSBDriverEntry cUSBManager::GetDriverEntry(UBYTE entry) const
{
    if (entry >= kMaximumDrivers)
    {
        return sUSBDriverEntry{};
    }
    return mDrivers[entry];
}
