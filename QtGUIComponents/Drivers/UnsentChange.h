#pragma once

// A driver's value changed here (a switch's byte set by a page or by a rotary's step turned into a
// state; a continuous control's word moved by a page or a delta) is kept until the net object's tick
// has read it: a value received meanwhile that is the one the last tick read for the change before
// (its echo, still on its way back from the linked object) does not overwrite it, or the change
// would never be sent. Any other received value (a link's current value, a peer's change) is taken.
// Changes from any thread, receipts on the syscall thread, reads on the tick. The lock is held for
// an exchange and a flag, never across a wait or a signal; the tick's common path takes none.
#include "JVNet/Core/Types.h"

#include <atomic>
#include <mutex>

template <typename tValue> class cUnsentChange
{
public:
    enum eReceived
    {
        NETWORK_VALUE_REFUSED,
        NETWORK_VALUE_UNCHANGED,
        NETWORK_VALUE_CHANGED
    };

    // True when the value changed. Kept for the tick only when a tick reads it: without one nothing is
    // sent, and nothing should wait.
    bool Change(std::atomic<tValue>& stored, tValue value, bool tickReads = true)
    {
        const std::lock_guard<std::mutex> lock(mLock);
        if (stored.exchange(value, std::memory_order_relaxed) == value)
        {
            return false;
        }
        if (tickReads)
        {
            mUnread.store(true, std::memory_order_release);
        }
        return true;
    }
    // Refused while a change is unread and the value is its echo; the net object then holds the echo,
    // so the tick sees the unread change differ and sends it.
    eReceived Receive(std::atomic<tValue>& stored, tValue value)
    {
        const std::lock_guard<std::mutex> lock(mLock);
        if (mUnread.load(std::memory_order_relaxed) && long(value) == mLastRead)
        {
            return NETWORK_VALUE_REFUSED;
        }
        return stored.exchange(value, std::memory_order_relaxed) != value ? NETWORK_VALUE_CHANGED
                                                                        : NETWORK_VALUE_UNCHANGED;
    }
    // The tick's read of the value.
    tValue Read(const std::atomic<tValue>& stored)
    {
        if (!mUnread.load(std::memory_order_acquire))
        {
            return stored.load(std::memory_order_relaxed);
        }
        const std::lock_guard<std::mutex> lock(mLock);
        const tValue value = stored.load(std::memory_order_relaxed);
        mLastRead = value;
        mUnread.store(false, std::memory_order_relaxed);
        return value;
    }
    // Nothing waits any more (the net object has gone).
    void Forget() { mUnread.store(false, std::memory_order_relaxed); }

private:
    std::mutex mLock;
    // A change the tick has not read yet.
    std::atomic<bool> mUnread{false};
    // The value the last tick read for a change, under the lock; none before the first.
    long mLastRead = -1;
};

using cUnsentSwitchChange = cUnsentChange<UBYTE>;
