/*
 * Runs the manager's tick on a separate thread, then sleeps for the period or until Stop wakes it.
 */
#include "Platform/USB/USBCycleThreadStandIn.h"

#include "Common/USBManager.h"

// The thread starts inside the initialiser list, so mThread must stay the last member: Run uses
// the lock, the flag and the counter at once.
cUSBCycleThreadStandIn::cUSBCycleThreadStandIn(cUSBManager& manager, std::chrono::milliseconds period)
    : mManager(manager), mPeriod(period), mThread(&cUSBCycleThreadStandIn::Run, this)
{
}

cUSBCycleThreadStandIn::~cUSBCycleThreadStandIn()
{
    Stop();
}

void cUSBCycleThreadStandIn::Stop()
{
    {
        std::lock_guard<std::mutex> guard(mLock);
        mStopping = true;
    }
    mWake.notify_all();
    // False after an earlier join, so the destructor may follow an explicit Stop().
    if (mThread.joinable())
    {
        mThread.join();
    }
}

void cUSBCycleThreadStandIn::Run()
{
    std::unique_lock<std::mutex> lock(mLock);
    while (!mStopping)
    {
        // The cycle runs without this lock, so Stop() never waits on a driver while holding it.
        lock.unlock();
        mManager.KickerTick();
        ++mTicks;
        lock.lock();
        mWake.wait_for(lock, mPeriod, [this] { return mStopping; });
    }
}
