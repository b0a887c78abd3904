#pragma once

// The registry's message buffer: a double-ended ring of pooled message
// pointers. It grows by doubling and never shrinks, so steady traffic queues
// without allocating. Guarded by the registry's queue lock; the syscall thread
// swaps the whole of it for its own empty one under a single hold.
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <utility>
#include <vector>

class cJVNetMessage;

class cMessageRing
{
public:
    explicit cMessageRing(size_t initialCapacity = 1024) : mSlots(RoundUpToPowerOfTwo(initialCapacity)), mMask(mSlots.size() - 1) {}

    void PushBack(cJVNetMessage* message)
    {
        GrowIfFull();
        mSlots[(mFront + mCount) & mMask] = message;
        ++mCount;
    }

    void PushFront(cJVNetMessage* message)
    {
        GrowIfFull();
        mFront = (mFront + mSlots.size() - 1) & mMask;
        mSlots[mFront] = message;
        ++mCount;
    }

    // Puts count messages, in their order, at index (0 is the front).
    void InsertAt(size_t index, cJVNetMessage* const* messages, size_t count)
    {
        while (mCount + count > mSlots.size())
        {
            Grow();
        }
        // The first index entries move count places towards the new front.
        mFront = (mFront + mSlots.size() - count) & mMask;
        mCount += count;
        for (size_t i = 0; i < index; ++i)
        {
            Slot(i) = Slot(i + count);
        }
        for (size_t i = 0; i < count; ++i)
        {
            Slot(index + i) = messages[i];
        }
    }

    // Null when empty.
    cJVNetMessage* PopFront()
    {
        if (mCount == 0)
        {
            return nullptr;
        }
        cJVNetMessage* message = mSlots[mFront];
        mFront = (mFront + 1) & mMask;
        --mCount;
        return message;
    }

    // Trades contents and storage with other, without copying either.
    void Swap(cMessageRing& other)
    {
        mSlots.swap(other.mSlots);
        std::swap(mMask, other.mMask);
        std::swap(mFront, other.mFront);
        std::swap(mCount, other.mCount);
    }
    // Forgets every pointer; the storage stays.
    void Clear()
    {
        mFront = 0;
        mCount = 0;
    }

    size_t Size() const { return mCount; }
    bool Empty() const { return mCount == 0; }
    // Front to back.
    cJVNetMessage* At(size_t index) const { return mSlots[(mFront + index) & mMask]; }

private:
    cJVNetMessage*& Slot(size_t index) { return mSlots[(mFront + index) & mMask]; }

    void GrowIfFull()
    {
        if (mCount < mSlots.size())
        {
            return;
        }
        Grow();
    }

    void Grow()
    {
        std::vector<cJVNetMessage*> grown(mSlots.size() * 2);
        for (size_t i = 0; i < mCount; ++i)
        {
            grown[i] = At(i);
        }
        mSlots.swap(grown);
        mMask = mSlots.size() - 1;
        mFront = 0;
    }

    // Capacities are powers of two so that positions wrap with a mask.
    static size_t RoundUpToPowerOfTwo(size_t value)
    {
        size_t capacity = 1;
        while (capacity < value)
        {
            capacity <<= 1;
        }
        return capacity;
    }

    std::vector<cJVNetMessage*> mSlots;
    size_t mMask;
    size_t mFront = 0;
    size_t mCount = 0;
};
