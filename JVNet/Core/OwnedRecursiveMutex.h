#pragma once

// A recursive mutex that can say whether the calling thread holds it, for the
// lock-order checks. Before a thread first takes it (not when it takes it
// again), an optional check runs on that thread: the place to catch a lock
// taken after one that ranks below it. Usable with std::lock_guard and
// std::unique_lock; the owner and depth cost one store each way.
#include <atomic>
#include <mutex>
#include <thread>

class cOwnedRecursiveMutex
{
public:
    typedef void (*tFirstLockCheck)(const void* context);

    explicit cOwnedRecursiveMutex(tFirstLockCheck check = nullptr, const void* context = nullptr)
        : mFirstLockCheck(check), mCheckContext(context)
    {
    }
    cOwnedRecursiveMutex(const cOwnedRecursiveMutex&) = delete;
    cOwnedRecursiveMutex& operator=(const cOwnedRecursiveMutex&) = delete;

    void lock()
    {
        if (mFirstLockCheck != nullptr && !HeldByThisThread())
        {
            mFirstLockCheck(mCheckContext);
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
    tFirstLockCheck mFirstLockCheck;
    const void* mCheckContext;
};
