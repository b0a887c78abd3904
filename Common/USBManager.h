#pragma once

// The owner of one board's device file ("/dev/jv_mix_rack" and the like) and
// of the priority-ordered table of up to 64 drivers that reach the board
// through it. A start cycle offers every driver, highest priority first, the
// chance to write one request and read its reply; the kicker marks drivers
// whose polling period has elapsed.
//
// No device file is ever opened on this machine: the path is only the
// manager's name, the board version reads "No Device", a start cycle returns
// at once and a port pin writes nothing. A test's stand-in board may be handed
// in as an open stream instead (the second constructor); the manager then
// runs its cycles and writes its requests to that stream.
//
// Owned by the engine box (or the surface, or a test), created before and
// deleted after every driver on it. One recursive lock guards the table, the
// cycles, SetHardwareOffline and the port pins, so a driver may start a nested
// cycle or set a pin from inside its own USBSetup or USBReturn. Registration
// runs while the system is built, under the message-poll lock; the kicker
// runs on whichever thread calls it (the owner's tick).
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
    static constexpr UBYTE kPortPinCommand = 0x0B;
    static constexpr UWORD kPortPinRequestLength = 5;

    // devicePath null names the manager "Dummy"; versionText is not used. Opens nothing.
    cUSBManager(const char* devicePath, const char* versionText);
    // A board reached through deviceStream, a stream the owner has opened for
    // reading and writing and closes after deleting the manager (a test's
    // stand-in board). Such a board reports versionText as its version.
    // A null stream is the same as the first constructor.
    cUSBManager(const char* devicePath, const char* versionText, FILE* deviceStream);
    virtual ~cUSBManager();

    cUSBManager(const cUSBManager&) = delete;
    cUSBManager& operator=(const cUSBManager&) = delete;

    // One start cycle: every driver, highest priority first, until none starts a transaction.
    void USBStart();
    // One tick: counts every kicked driver's period down, marks those whose
    // period has elapsed, then runs a start cycle.
    void KickerTick();
    void SetHardwareOffline(bool offline);
    bool GetHardwareOffline() const { return mHardwareOffline.load(); }

    // Writes the 5-byte port-pin request and flushes; without a device nothing is written.
    void USBSetPortPin(UBYTE pin, bool state);
    // True while a device is open, whatever the pin.
    bool USBGetPortPin(UBYTE pin) const;
    // Boards are not updated from here.
    void UpdateFirmware(FILE* image);

    // Table upkeep, called through cUSBDriverBase.
    void AddDriver(cUSBDriverBase* driver, UBYTE priority, UBYTE kickPeriod, eUSBDriverIdentifier identifier);
    void RemoveDriver(cUSBDriverBase* driver);

    const char* GetDeviceName() const { return mDeviceName; }
    const char* GetBoardVersion() const { return mBoardVersion; }
    bool GetFailed() const { return mFailed; }
    // The open device stream: null on this machine unless a stand-in board was handed in.
    FILE* GetDeviceFile() const { return mDeviceFile; }
    UBYTE GetDriverCount() const;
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
