#pragma once

// Holds the threads that pass through it until the test opens it, so that a
// test can keep a thread inside a call (a logger's report, a unit finder's
// look-up) while another thread tries to take that object away. A held thread
// gives up after a bounded time, so a failed test ends instead of hanging.
//
//   cHoldGate gate;             // in the object's call: gate.Pass();
//   gate.WaitForHeld(1);        // a thread is inside now
//   gate.Open();                // and may leave
#include <chrono>
#include <condition_variable>
#include <mutex>

class cHoldGate
{
public:
    static constexpr std::chrono::seconds kHoldLimit{10};

    // Blocks until the gate is open; false when the limit passed first.
    bool Pass()
    {
        std::unique_lock<std::mutex> guard(mLock);
        ++mEntered;
        mChanged.notify_all();
        const bool opened = mChanged.wait_for(guard, kHoldLimit, [this] { return mOpen; });
        ++mLeft;
        mChanged.notify_all();
        return opened;
    }

    bool WaitForHeld(int threads)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kHoldLimit, [&] { return mEntered - mLeft >= threads; });
    }
    bool WaitForLeft(int threads)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kHoldLimit, [&] { return mLeft >= threads; });
    }
    void Open()
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mOpen = true;
        }
        mChanged.notify_all();
    }
    int Left()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mLeft;
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mOpen = false;
    int mEntered = 0;
    int mLeft = 0;
};
