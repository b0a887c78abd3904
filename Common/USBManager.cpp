/*
 * Shares one device stream among a priority-sorted table of drivers. A start cycle scans the table
 * from the front, and a kicker tick counts down polling periods, marks the drivers that are due
 * and then runs a cycle. Table changes, cycles and pin writes take the same recursive lock, so a
 * driver callback can call back in on its own thread. Without a stream, cycles and pin writes
 * return early, but the table and the countdowns still work.
 */
#include "Common/USBManager.h"

#include "JVNet/Core/Trace.h"

#include <cerrno>
#include <cstring>

cUSBManager::cUSBManager(const char* devicePath, const char* versionText)
    : cUSBManager(devicePath, versionText, nullptr)
{
}

cUSBManager::cUSBManager(const char* devicePath, const char* versionText, FILE* deviceStream)
    : mDeviceFile(deviceStream)
{
    std::snprintf(mDeviceName, sizeof(mDeviceName), "%s", devicePath != nullptr ? devicePath : "Dummy");
    // No board is brought up here: without a stream the device stays closed and the version says so.
    const char* version = "No Device";
    if (mDeviceFile != nullptr && versionText != nullptr)
    {
        version = versionText;
    }
    // A longer version text is cut to 15 characters plus the terminator.
    std::snprintf(mBoardVersion, sizeof(mBoardVersion), "%s", version);
}

cUSBManager::~cUSBManager() = default;

void cUSBManager::USBStart()
{
    // Can be read before taking the lock because the stream pointer is set only at construction.
    if (mDeviceFile == nullptr)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    UBYTE entry = 0;
    // The cycle ends only after a full pass in which no USBSetup returns true, so a driver must
    // return false once it has nothing to send.
    while (entry < mDriverCount)
    {
        cUSBDriverBase* driver = mDrivers[entry].mDriver;
        // Both flags are needed to skip a driver: one whose own flag is clear still runs while the
        // hardware is offline.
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

void cUSBManager::KickerTick()
{
    {
        std::lock_guard<std::recursive_mutex> guard(mLock);
        // Walks all 64 slots, not just the used ones, so empty slots must hold a null driver.
        for (sUSBDriverEntry& entry : mDrivers)
        {
            if (entry.mDriver == nullptr || entry.mKickPeriod == 0)
            {
                continue;
            }
            // A period of 3 counts 3, 2, 1, 0 and kicks on every third tick. Period 0 is skipped
            // above, as decrementing a zero countdown would wrap to 255.
            if (--entry.mKickCountdown == 0)
            {
                entry.mDriver->Kick();
                entry.mKickCountdown = entry.mKickPeriod;
            }
        }
    }
    USBStart();
}

void cUSBManager::SetHardwareOffline(bool offline)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    mHardwareOffline.store(offline);
    for (UBYTE entry = 0; entry < mDriverCount; ++entry)
    {
        // Runs under the lock, which is recursive, so an override may start a cycle from here.
        mDrivers[entry].mDriver->SetOffline(offline);
    }
}

void cUSBManager::USBSetPortPin(UBYTE pin, bool state)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (mDeviceFile == nullptr)
    {
        return;
    }
    // The second byte carries the total length. Switching pin 3 on sends 00 05 0B 03 01.
    const UBYTE request[kPortPinRequestLength] = {0x00, UBYTE(kPortPinRequestLength), kPortPinCommand, pin,
                                                  UBYTE(state ? 1 : 0)};
    if (std::fwrite(request, 1, kPortPinRequestLength, mDeviceFile) != kPortPinRequestLength)
    {
        DEBUG_ERR_TRACE("%s - Error Tx File - %s", mDeviceName, std::strerror(errno));
    }
    // The stream may buffer the five bytes, so the flush is what pushes them out to the device.
    if (std::fflush(mDeviceFile) != 0)
    {
        DEBUG_ERR_TRACE("Flush failed, %s, %s", mDeviceName, std::strerror(errno));
    }
}

bool cUSBManager::USBGetPortPin(UBYTE pin) const
{
    return mDeviceFile != nullptr;
}

void cUSBManager::UpdateFirmware(FILE* image)
{
}

void cUSBManager::AddDriver(cUSBDriverBase* driver, UBYTE priority, UBYTE kickPeriod,
                            eUSBDriverIdentifier identifier)
{
    // The table is built while no cycle runs; the lock keeps the kicker of another thread consistent.
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (mDriverCount >= kMaximumDrivers)
    {
        DEBUG_ERR_TRACE("%s - No room for USB Driver!", mDeviceName);
        return;
    }
    // After every entry of the same or a higher priority, so equal priorities keep their order.
    UBYTE place = 0;
    // Adding priority 20 to 10, 20, 20, 30 stops at place 3, just before the 30.
    while (place < mDriverCount && mDrivers[place].mPriority <= priority)
    {
        ++place;
    }
    // Shifts from the end backwards so that no entry is overwritten before it has been copied.
    for (UBYTE entry = mDriverCount; entry > place; --entry)
    {
        mDrivers[entry] = mDrivers[entry - 1];
    }
    // The countdown starts at the full period, so the first kick comes one whole period after
    // registration.
    mDrivers[place] = sUSBDriverEntry{driver, priority, kickPeriod, kickPeriod, identifier};
    ++mDriverCount;
}

void cUSBManager::RemoveDriver(cUSBDriverBase* driver)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    UBYTE found = 0;
    // Finds the first match only, so a driver added twice must be removed twice.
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
    // Clears the leftover copy of the last entry; otherwise KickerTick, which visits every slot,
    // would still kick through its old pointer.
    mDrivers[mDriverCount] = sUSBDriverEntry{};
}

UBYTE cUSBManager::GetDriverCount() const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return mDriverCount;
}

sUSBDriverEntry cUSBManager::GetDriverEntry(UBYTE entry) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // The limit is the table size, not the driver count, so an unused slot reads as an empty
    // entry.
    if (entry >= kMaximumDrivers)
    {
        return sUSBDriverEntry{};
    }
    return mDrivers[entry];
}
