#pragma once

// The registry's queue lock: recursive, and held only for a few stores, so a
// contender first spins for a few dozen checks (about as long as a holder
// needs) and then sleeps until the holder lets go. A long spin stole the
// holder's core on a busy machine; sleeping at once made every contended
// message a sleep and a wake-up. It knows whether the calling thread holds
// it, for the lock-order checks. Usable with std::lock_guard and
// std::unique_lock.
#include <atomic>
#include <climits>
#include <thread>

#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#else
#include <mutex>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define JV_CPU_RELAX() _mm_pause()
#else
#define JV_CPU_RELAX() std::this_thread::yield()
#endif

class cSpinningRecursiveMutex
{
public:
    // Checks of the lock word before a contender sleeps: bounded and short, so
    // that a preempted holder costs a waiter little more than a sleep.
    static constexpr int kSpinChecks = 64;

    cSpinningRecursiveMutex() = default;
    cSpinningRecursiveMutex(const cSpinningRecursiveMutex&) = delete;
    cSpinningRecursiveMutex& operator=(const cSpinningRecursiveMutex&) = delete;

    void lock()
    {
        if (HeldByThisThread())
        {
            ++mDepth;
            return;
        }
        LockWord();
        mOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        mDepth = 1;
    }

    bool try_lock()
    {
        if (HeldByThisThread())
        {
            ++mDepth;
            return true;
        }
        if (!TryLockWord())
        {
            return false;
        }
        mOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        mDepth = 1;
        return true;
    }

    void unlock()
    {
        if (--mDepth > 0)
        {
            return;
        }
        mOwner.store(std::thread::id(), std::memory_order_relaxed);
        UnlockWord();
    }

    // Only this thread ever stores its own ID here, so the answer is exact for the caller.
    bool HeldByThisThread() const { return mOwner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

private:
#if defined(__linux__)
    // The lock word: free, held, or held with sleepers that the unlock must wake.
    enum : int
    {
        kFree = 0,
        kHeld = 1,
        kHeldWithSleepers = 2
    };

    bool TryLockWord()
    {
        int expected = kFree;
        return mWord.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed);
    }

    void LockWord()
    {
        if (TryLockWord())
        {
            return;
        }
        for (int check = 0; check < kSpinChecks; ++check)
        {
            JV_CPU_RELAX();
            if (mWord.load(std::memory_order_relaxed) == kFree && TryLockWord())
            {
                return;
            }
        }
        // From here on the word says sleepers may wait, so that no unlock forgets to wake one.
        while (mWord.exchange(kHeldWithSleepers, std::memory_order_acquire) != kFree)
        {
            syscall(SYS_futex, reinterpret_cast<int*>(&mWord), FUTEX_WAIT_PRIVATE, int(kHeldWithSleepers), nullptr,
                    nullptr, 0);
        }
    }

    void UnlockWord()
    {
        if (mWord.exchange(kFree, std::memory_order_release) == kHeldWithSleepers)
        {
            syscall(SYS_futex, reinterpret_cast<int*>(&mWord), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
        }
    }

    static_assert(sizeof(std::atomic<int>) == sizeof(int), "the futex waits on the atomic's own word");
    std::atomic<int> mWord{kFree};
#else
    bool TryLockWord() { return mMutex.try_lock(); }
    void LockWord()
    {
        for (int check = 0; check < kSpinChecks; ++check)
        {
            if (mMutex.try_lock())
            {
                return;
            }
            JV_CPU_RELAX();
        }
        mMutex.lock();
    }
    void UnlockWord() { mMutex.unlock(); }

    std::mutex mMutex;
#endif
    std::atomic<std::thread::id> mOwner{};
    // Changed only by the holder.
    int mDepth = 0;
};
