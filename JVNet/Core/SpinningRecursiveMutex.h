#pragma once

// The registry's queue lock: recursive, and held only for a few stores, so a
// contender spins briefly before it sleeps. Sleeping at once made every
// message cost a futex round trip between a producer and the syscall thread.
// It knows whether the calling thread holds it, for the lock-order checks.
#include <atomic>
#include <mutex>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define JV_CPU_RELAX() _mm_pause()
#else
#define JV_CPU_RELAX() std::this_thread::yield()
#endif

class cSpinningRecursiveMutex
{
public:
    static constexpr int kSpinAttempts = 200;

    void lock()
    {
        for (int attempt = 0; attempt < kSpinAttempts; ++attempt)
        {
            if (mMutex.try_lock())
            {
                TakeOwnership();
                return;
            }
            JV_CPU_RELAX();
        }
        mMutex.lock();
        TakeOwnership();
    }
    bool try_lock()
    {
        if (!mMutex.try_lock())
        {
            return false;
        }
        TakeOwnership();
        return true;
    }
    void unlock()
    {
        if (--mDepth == 0)
        {
            mOwner.store(std::thread::id(), std::memory_order_relaxed);
        }
        mMutex.unlock();
    }

    // Only this thread ever stores its own ID here, so the answer is exact for the caller.
    bool HeldByThisThread() const { return mOwner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

private:
    void TakeOwnership()
    {
        if (mDepth++ == 0)
        {
            mOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        }
    }

    std::recursive_mutex mMutex;
    std::atomic<std::thread::id> mOwner{};
    // Changed only by the holder.
    int mDepth = 0;
};
