#pragma once

// A recursive mutex that can say whether the calling thread holds it, for the
// lock-order checks. Before a thread first takes it (not when it takes it
// again), an optional check runs on that thread: the place to catch a lock
// taken after one that ranks below it. Usable with std::lock_guard and
// std::unique_lock. A contender checks the lock for a short, bounded while
// (about as long as a short hold) and then sleeps until the holder lets go:
// a long spin would steal the holder's core on a busy machine, and sleeping at
// once makes every brief contention a sleep and a wake-up. An optional hook
// runs on a thread each time it lets the lock go altogether, with the lock free.
#include <atomic>
#include <chrono>
#include <thread>

#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#else
#include <mutex>
#endif

#if defined(__x86_64__) || defined(__i386__)
// SSE2's header alone: the whole intrinsics header costs every file that includes this one about
// a third of a second to parse.
#include <emmintrin.h>
#define JV_CPU_RELAX() _mm_pause()
#else
#define JV_CPU_RELAX() std::this_thread::yield()
#endif

// The lock itself, not recursive and knowing no owner: free, held, or held with sleepers.
class cSleepingLockWord
{
public:
    // Checks of the word before a contender sleeps.
    static constexpr int kSpinChecks = 64;

    bool TryLock()
    {
#if defined(__linux__)
        int expected = kFree;
        return mWord.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed);
#else
        return mMutex.try_lock();
#endif
    }

    void Lock()
    {
        if (TryLock())
        {
            return;
        }
        for (int check = 0; check < kSpinChecks; ++check)
        {
            JV_CPU_RELAX();
#if defined(__linux__)
            if (mWord.load(std::memory_order_relaxed) == kFree && TryLock())
#else
            if (TryLock())
#endif
            {
                return;
            }
        }
#if defined(__linux__)
        // From here on the word says sleepers may wait, so that no unlock forgets to wake one.
        while (mWord.exchange(kHeldWithSleepers, std::memory_order_acquire) != kFree)
        {
            syscall(SYS_futex, reinterpret_cast<int*>(&mWord), FUTEX_WAIT_PRIVATE, int(kHeldWithSleepers), nullptr,
                    nullptr, 0);
        }
#else
        mMutex.lock();
#endif
    }

    // For the holder: whether another thread has given up spinning and sleeps until it lets go. A
    // contender still spinning is not seen.
    bool HasSleepers() const
    {
#if defined(__linux__)
        return mWord.load(std::memory_order_relaxed) == kHeldWithSleepers;
#else
        return false;
#endif
    }

    void Unlock()
    {
#if defined(__linux__)
        if (mWord.exchange(kFree, std::memory_order_release) == kHeldWithSleepers)
        {
            syscall(SYS_futex, reinterpret_cast<int*>(&mWord), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
        }
#else
        mMutex.unlock();
#endif
    }

private:
#if defined(__linux__)
    enum : int
    {
        kFree = 0,
        kHeld = 1,
        kHeldWithSleepers = 2
    };
    static_assert(sizeof(std::atomic<int>) == sizeof(int), "the futex waits on the atomic's own word");
    std::atomic<int> mWord{kFree};
#else
    std::mutex mMutex;
#endif
};

class cOwnedRecursiveMutex
{
public:
    typedef void (*tFirstLockCheck)(const void* context);
    typedef void (*tReleaseHook)();

    explicit cOwnedRecursiveMutex(tFirstLockCheck check = nullptr, const void* context = nullptr,
                                  tReleaseHook release = nullptr)
        : mFirstLockCheck(check), mCheckContext(context), mReleaseHook(release)
    {
    }
    cOwnedRecursiveMutex(const cOwnedRecursiveMutex&) = delete;
    cOwnedRecursiveMutex& operator=(const cOwnedRecursiveMutex&) = delete;

    void lock()
    {
        if (HeldByThisThread())
        {
            ++mDepth;
            return;
        }
        if (mFirstLockCheck != nullptr)
        {
            mFirstLockCheck(mCheckContext);
        }
        mWord.Lock();
        TakeOwnership();
    }
    bool try_lock()
    {
        if (HeldByThisThread())
        {
            ++mDepth;
            return true;
        }
        if (!mWord.TryLock())
        {
            return false;
        }
        TakeOwnership();
        return true;
    }
    void unlock()
    {
        if (--mDepth > 0)
        {
            return;
        }
        mOwner.store(std::thread::id(), std::memory_order_relaxed);
        mWord.Unlock();
        if (mReleaseHook != nullptr)
        {
            mReleaseHook();
        }
    }

    // For the holder, who may then let go early: see cSleepingLockWord::HasSleepers.
    bool HasSleepers() const { return mWord.HasSleepers(); }

    // How many times a thread has taken it (not again); read by its holder before letting go.
    unsigned Takes() const { return mTakes.load(std::memory_order_acquire); }

    // For a thread that let it go for a sleeper and holds it no more: waits until another thread
    // has taken it since `takes`, at most `bound`. A woken sleeper must first be run, and on a busy
    // core the one who let go keeps running and, taking it straight back, can keep it from the
    // sleeper for as long as it has work. False when the bound ran out.
    bool WaitForAnotherTake(unsigned takes, std::chrono::microseconds bound) const
    {
        for (int check = 0; check < cSleepingLockWord::kSpinChecks; ++check)
        {
            if (Takes() != takes)
            {
                return true;
            }
            JV_CPU_RELAX();
        }
        const auto until = std::chrono::steady_clock::now() + bound;
        while (Takes() == takes)
        {
            if (std::chrono::steady_clock::now() >= until)
            {
                return false;
            }
            // Its core to whoever is waiting for one: the woken sleeper may be queued on this one.
            std::this_thread::yield();
        }
        return true;
    }

    // Only this thread ever stores its own ID here, so the answer is exact for the caller.
    bool HeldByThisThread() const { return mOwner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

private:
    void TakeOwnership()
    {
        mOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        mDepth = 1;
        // Only the holder writes it.
        mTakes.store(mTakes.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }

    cSleepingLockWord mWord;
    std::atomic<std::thread::id> mOwner{};
    std::atomic<unsigned> mTakes{0};
    // Changed only by the holder.
    int mDepth = 0;
    tFirstLockCheck mFirstLockCheck;
    const void* mCheckContext;
    tReleaseHook mReleaseHook;
};
