#pragma once

// Stands in for the owner of a board's device file ("/dev/jv_mix_rack" and
// the like) with its priority-ordered table of up to 64 drivers. No device
// file is ever opened on this machine: the table is kept, the board version
// reads "No Device", and a start cycle returns at once, so no driver writes a
// request. The kicker and the port pins of a real board are not here.
// Owned by the engine box (or a test), created before and deleted after
// every driver on it. Start cycles and SetHardwareOffline hold its recursive
// lock; registration runs while the system is built, under the message-poll lock.
#include "JVNet/Core/Types.h"
#include "Common/USBDriverBase.h"

#include <atomic>
#include <cstdio>
#include <mutex>

struct sUSBDriverEntry
{
    cUSBDriverBase* mDriver = nullptr;
    UBYTE mPriority = 255; // smaller is served first; 255 in an empty entry
    UBYTE mKickPeriod = 0; // ticks of 20 ms; 0 = never kicked
    UBYTE mKickCountdown = 0;
    eUSBDriverIdentifier mIdentifier = eUSBDriverIdentifier(0);
};

class cUSBManager
{
public:
    static constexpr UBYTE kMaximumDrivers = 64;

    // devicePath null names the manager "Dummy"; versionText is not used.
    cUSBManager(const char* devicePath, const char* versionText);
    virtual ~cUSBManager();

    cUSBManager(const cUSBManager&) = delete;
    cUSBManager& operator=(const cUSBManager&) = delete;

    // One start cycle: every driver, highest priority first, until none starts a transaction.
    void USBStart();
    void SetHardwareOffline(bool offline);
    bool GetHardwareOffline() const { return mHardwareOffline.load(); }

    // Table upkeep, called through cUSBDriverBase.
    void AddDriver(cUSBDriverBase* driver, UBYTE priority, UBYTE kickPeriod, eUSBDriverIdentifier identifier);
    void RemoveDriver(cUSBDriverBase* driver);

    const char* GetDeviceName() const { return mDeviceName; }
    const char* GetBoardVersion() const { return mBoardVersion; }
    bool GetFailed() const { return mFailed; }
    // The open device stream: always null on this machine.
    FILE* GetDeviceFile() const { return mDeviceFile; }
    UBYTE GetDriverCount() const { return mDriverCount; }
    // Entry 0 .. kMaximumDrivers - 1 of the table; a later one reads as empty.
    sUSBDriverEntry GetDriverEntry(UBYTE entry) const;

    // Held by program loads so that no start cycle runs meanwhile.
    std::recursive_mutex& GetLock() { return mLock; }

private:
    char mDeviceName[256] = {};
    FILE* mDeviceFile = nullptr;
    bool mFailed = false;
    std::atomic<bool> mHardwareOffline{false};
    sUSBDriverEntry mDrivers[kMaximumDrivers];
    UBYTE mDriverCount = 0;
    mutable std::recursive_mutex mLock;
    char mBoardVersion[16] = {};
};
