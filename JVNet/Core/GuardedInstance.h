#pragma once

// A process-wide instance that other threads call through while its owner may
// replace or clear it: a reader counts itself in for each use, and Set returns
// only once no reader can still be using the instance it replaced, so the
// owner may delete that one at once. Readers never block; Set waits for them
// without holding any lock, and never for the calling thread's own uses. One
// guard per type (the calling thread's own uses are counted per type).
//
//   cGuardedInstance<cLogger>::cUse logger(gLoggerGuard);
//   if (logger) logger->Report(text);
#include <atomic>
#include <chrono>
#include <thread>

template <class tInstance>
class cGuardedInstance
{
public:
    constexpr cGuardedInstance() = default;
    cGuardedInstance(const cGuardedInstance&) = delete;
    cGuardedInstance& operator=(const cGuardedInstance&) = delete;

    // One use: the instance (null when none) stays alive until the use ends.
    class cUse
    {
    public:
        explicit cUse(cGuardedInstance& guard) : mGuard(guard), mSlot(guard.Enter()), mInstance(guard.Current()) {}
        ~cUse() { mGuard.Leave(mSlot); }
        cUse(const cUse&) = delete;
        cUse& operator=(const cUse&) = delete;

        tInstance* Get() const { return mInstance; }
        tInstance* operator->() const { return mInstance; }
        explicit operator bool() const { return mInstance != nullptr; }

    private:
        cGuardedInstance& mGuard;
        int mSlot;
        tInstance* mInstance;
    };

    // For a use that does not end in the scope it began in: Enter gives the
    // slot that the matching Leave must be given.
    int Enter()
    {
        const int slot = int(mGeneration.load() & 1u);
        mReaders[slot].fetch_add(1);
        ++tOwnUses[slot];
        return slot;
    }
    void Leave(int slot)
    {
        --tOwnUses[slot];
        mReaders[slot].fetch_sub(1);
    }
    // Meaningful to the holder of a use, or to the owner; anyone else may see a stale value.
    tInstance* Current() const { return mInstance.load(); }

    // Installs instance (null clears) and returns the one it replaced, which
    // no other thread is using any more.
    tInstance* Set(tInstance* instance)
    {
        tInstance* previous = mInstance.exchange(instance);
        // Each slot is drained once after the exchange; the flip before each
        // wait sends newcomers to the other slot, so a steady stream of
        // readers cannot keep the owner waiting.
        for (int round = 0; round < 2; ++round)
        {
            const int slot = int(mGeneration.fetch_add(1) & 1u);
            WaitForSlot(slot);
        }
        return previous;
    }

private:
    void WaitForSlot(int slot) const
    {
        for (int spin = 0; mReaders[slot].load() > tOwnUses[slot]; ++spin)
        {
            if (spin < 1000)
            {
                std::this_thread::yield();
            }
            else
            {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
    }

    std::atomic<tInstance*> mInstance{nullptr};
    std::atomic<unsigned> mGeneration{0};
    std::atomic<int> mReaders[2] = {{0}, {0}};
    static thread_local int tOwnUses[2];
};

template <class tInstance>
thread_local int cGuardedInstance<tInstance>::tOwnUses[2] = {0, 0};
