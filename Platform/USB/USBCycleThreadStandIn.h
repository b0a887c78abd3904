#pragma once

// Stands in for the console's USB service thread: a thread of its own that
// runs a cUSBManager's kicker tick (which kicks the due drivers and runs a
// start cycle) once a period, until stopped. The drivers' USBSetup and
// USBReturn then run on this thread, as they do on the console, beside the
// syscall thread. Stop() (or the destructor) ends the loop and joins; the
// manager must outlive it. Costs nothing unless a test builds one.
//     cUSBCycleThreadStandIn cycles(usb, std::chrono::milliseconds(1));
//     ... wait on what the drivers did ...
//     cycles.Stop();
#include "JVNet/Core/Types.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class cUSBManager;

class cUSBCycleThreadStandIn
{
public:
    cUSBCycleThreadStandIn(cUSBManager& manager, std::chrono::milliseconds period);
    ~cUSBCycleThreadStandIn();

    cUSBCycleThreadStandIn(const cUSBCycleThreadStandIn&) = delete;
    cUSBCycleThreadStandIn& operator=(const cUSBCycleThreadStandIn&) = delete;

    void Stop();
    // Kicker ticks run so far.
    ULONG GetTicks() const { return mTicks.load(); }

private:
    void Run();

    cUSBManager& mManager;
    const std::chrono::milliseconds mPeriod;
    std::mutex mLock;
    std::condition_variable mWake;
    bool mStopping = false;
    std::atomic<ULONG> mTicks{0};
    std::thread mThread;
};
