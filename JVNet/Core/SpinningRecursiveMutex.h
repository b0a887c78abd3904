#pragma once

// The registry's queue lock: recursive, and held only for a few stores, so a
// contender spins briefly before it sleeps. Sleeping at once made every
// message cost a futex round trip between a producer and the syscall thread.
// It knows whether the calling thread holds it, for the lock-order checks.
#include "JVNet/Core/OwnedRecursiveMutex.h"

#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define JV_CPU_RELAX() _mm_pause()
#else
#define JV_CPU_RELAX() std::this_thread::yield()
#endif

class cSpinningRecursiveMutex : public cOwnedRecursiveMutex
{
public:
    static constexpr int kSpinAttempts = 200;

    void lock()
    {
        for (int attempt = 0; attempt < kSpinAttempts; ++attempt)
        {
            if (try_lock())
            {
                return;
            }
            JV_CPU_RELAX();
        }
        cOwnedRecursiveMutex::lock();
    }
};
