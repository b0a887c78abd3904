#pragma once

// The registry's queue lock: recursive, and held only for a few stores, so a
// contender spins briefly before it sleeps. Sleeping at once made every
// message cost a futex round trip between a producer and the syscall thread.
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
                return;
            }
            JV_CPU_RELAX();
        }
        mMutex.lock();
    }
    bool try_lock() { return mMutex.try_lock(); }
    void unlock() { mMutex.unlock(); }

private:
    std::recursive_mutex mMutex;
};
