// The poll lock's own mutex: a holder that keeps taking it back, as the message poller does through
// a flood, lets it go for a thread that sleeps for it and does not take it again before that thread
// has had it. A sleeper on another core wakes microseconds after the holder let go, by when a holder
// that took it straight back holds it again; so without the hand-over it sleeps again, to the end of
// the holder's work.
#include "JVNet/Core/OwnedRecursiveMutex.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace
{
bool PinTo(int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return pthread_setaffinity_np(pthread_self(), sizeof(set), &set) == 0;
}

// A few microseconds of work under the lock, as a delivery takes.
void Deliver()
{
    volatile unsigned sum = 0;
    for (unsigned i = 0; i < 2000; ++i)
    {
        sum = sum + i;
    }
}

// Two cores this process may run on: the holder's and the asker's.
bool TwoCores(int& first, int& second)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
    {
        return false;
    }
    first = -1;
    second = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE && second < 0; ++cpu)
    {
        if (CPU_ISSET(cpu, &allowed))
        {
            (first < 0 ? first : second) = cpu;
        }
    }
    return second >= 0;
}

// One trial: the holder keeps taking the lock until the asker has had it. Whether the asker slept is
// up to the cores: it may catch the lock free while it still spins, and then nothing is handed over.
struct sTrial
{
    bool mPinned = true;
    bool mHad = false;
    bool mSawSleeper = false;
    int mHolds = 0;
    // Holds begun after one that found the asker asleep: counted from there, as until then the
    // asker may only have been kept off its core.
    int mHoldsAfterSleeper = 0;
};

sTrial HandOverTrial(int holderCore, int askerCore)
{
    constexpr int kHolds = 200000;
    cOwnedRecursiveMutex lock;
    std::atomic<int> holds{0};
    std::atomic<bool> had{false};
    std::atomic<bool> pinned{true};
    sTrial trial;
    std::thread holder([&] {
        pinned = pinned && PinTo(holderCore);
        for (int hold = 0; hold < kHolds && !had; ++hold)
        {
            unsigned takes = 0;
            {
                std::lock_guard<cOwnedRecursiveMutex> guard(lock);
                Deliver();
                trial.mHoldsAfterSleeper += trial.mSawSleeper ? 1 : 0;
                trial.mSawSleeper = trial.mSawSleeper || lock.HasSleepers();
                takes = lock.Takes();
            }
            ++holds;
            if (trial.mSawSleeper)
            {
                lock.WaitForAnotherTake(takes, std::chrono::seconds(1));
            }
        }
    });
    std::thread asker([&] {
        pinned = pinned && PinTo(askerCore);
        while (holds < 100)
        {
            std::this_thread::yield();
        }
        lock.lock();
        had = true;
        lock.unlock();
    });
    holder.join();
    asker.join();
    trial.mPinned = pinned;
    trial.mHad = had;
    trial.mHolds = holds;
    return trial;
}

TEST(OwnedRecursiveMutexTest, AHolderThatLetsGoForASleeperHandsItOverToAnotherCore)
{
    int holderCore = -1;
    int askerCore = -1;
    if (!TwoCores(holderCore, askerCore))
    {
        GTEST_SKIP() << "one core only";
    }
    // Trials until one where the asker slept: a spinning asker that caught the lock free shows
    // nothing of the hand-over.
    constexpr int kTrials = 200;
    int trials = 0;
    sTrial trial;
    for (; trials < kTrials && !trial.mSawSleeper; ++trials)
    {
        trial = HandOverTrial(holderCore, askerCore);
        ASSERT_TRUE(trial.mPinned);
        ASSERT_TRUE(trial.mHad);
    }
    ASSERT_TRUE(trial.mSawSleeper) << "in " << trials << " trials the asker never slept";
    // At most the hold begun after the hand-over, before the asker marked that it had the lock.
    EXPECT_LE(trial.mHoldsAfterSleeper, 1) << "of " << trial.mHolds << " holds, trial " << trials;
}

TEST(OwnedRecursiveMutexTest, AHandOverThatNobodyTakesEndsAtItsBound)
{
    cOwnedRecursiveMutex lock;
    lock.lock();
    lock.lock();
    EXPECT_TRUE(lock.HeldByThisThread());
    const unsigned takes = lock.Takes();
    lock.unlock();
    lock.unlock();
    EXPECT_EQ(lock.Takes(), takes) << "a take again by its holder is not counted";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(lock.WaitForAnotherTake(takes, std::chrono::milliseconds(20)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    std::thread other([&] { std::lock_guard<cOwnedRecursiveMutex> guard(lock); });
    other.join();
    EXPECT_TRUE(lock.WaitForAnotherTake(takes, std::chrono::milliseconds(20)));
}
} // namespace
