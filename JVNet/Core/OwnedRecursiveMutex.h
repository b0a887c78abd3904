#pragma once

// A recursive mutex that can tell whether the calling thread holds it: the
// registry's message-poll lock, so that code which must never wait under that
// lock (joining threads, closing connections) can refuse to. Any thread; the
// depth is touched only by the holder, the holder's ID is read by anyone.
#include <atomic>
#include <mutex>
#include <thread>

class cOwnedRecursiveMutex
{
public:
    void lock()
    {
        mMutex.lock();
        Entered();
    }
    bool try_lock()
    {
        if (!mMutex.try_lock())
        {
            return false;
        }
        Entered();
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
    // Only the holder can see its own ID here, so a relaxed read is exact for the caller.
    bool HeldByThisThread() const { return mOwner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

private:
    void Entered()
    {
        if (mDepth++ == 0)
        {
            mOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        }
    }

    std::recursive_mutex mMutex;
    std::atomic<std::thread::id> mOwner{};
    int mDepth = 0;
};
