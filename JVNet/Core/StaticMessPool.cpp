#include "JVNet/Core/StaticMessPool.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

cStaticJVNetMessPool::cStaticJVNetMessPool(UWORD blockLength, ULONG initialCount, ULONG maximumCount,
                                           ULONG growthIncrement)
    : mBlockLength(blockLength),
      mInitialCount(initialCount),
      mMaximumCount(maximumCount),
      mGrowthIncrement(growthIncrement),
      mCreatedCount(0)
{
    // Only a pool with a maximum can be checked against it; 0 means none.
    if (mMaximumCount != 0 && mMaximumCount != mInitialCount)
    {
        if (mGrowthIncrement == 0)
        {
            DEBUG_ERR_TRACE("No GrowthIncrement set, but Initial != Max, so growth expected!");
        }
        else if ((mMaximumCount - mInitialCount) % mGrowthIncrement != 0)
        {
            DEBUG_ERR_TRACE("GrowthIncrement set, but not a modulo of the Max! %lu",
                            static_cast<unsigned long>((mMaximumCount - mInitialCount) % mGrowthIncrement));
        }
    }
    CreateNewMessages(mInitialCount);
}

cStaticJVNetMessPool::~cStaticJVNetMessPool()
{
    // Messages still given out belong to whoever holds them.
    for (cJVNetMessage* message : mFreeStock)
    {
        delete message;
    }
}

cJVNetMessage* cStaticJVNetMessPool::GetJVNetMessage()
{
    if (mFreeStock.empty())
    {
        // Without an increment the pool cannot grow, whatever its maximum says.
        if ((mMaximumCount != 0 && mCreatedCount >= mMaximumCount) || mGrowthIncrement == 0)
        {
            DEBUG_ERR_TRACE("Mess Pools Full");
            return nullptr;
        }
        CreateNewMessages(mGrowthIncrement);
    }
    cJVNetMessage* message = mFreeStock.back();
    mFreeStock.pop_back();
    PrepareNextMessages();
    return message;
}

namespace
{
// Asks for the cache line at address for writing, without waiting for it.
inline void PrefetchForWriting(const void* address)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 1);
#endif
}
} // namespace

void cStaticJVNetMessPool::PrepareNextMessages() const
{
    // The next messages out were most likely returned by the thread that
    // delivered them, and their lines sit in its cache: they are fetched now,
    // while the caller goes on, rather than when it next copies a message in.
    // The next one's buffer pointer is read from a line fetched the time before.
    const size_t left = mFreeStock.size();
    if (left >= 1)
    {
        PrefetchForWriting(mFreeStock[left - 1]->GetDataBuffer());
    }
    if (left >= 2)
    {
        PrefetchForWriting(mFreeStock[left - 2]);
    }
}

void cStaticJVNetMessPool::ReturnJVNetMessage(cJVNetMessage* message)
{
    if (message == nullptr)
    {
        DEBUG_ERR_TRACE("cStaticJVNetMessPool::ReturnJVNetMessage given no message");
        return;
    }
    mFreeStock.push_back(message);
}

void cStaticJVNetMessPool::ReturnJVNetMessages(cJVNetMessage* const* messages, size_t count)
{
    mFreeStock.insert(mFreeStock.end(), messages, messages + count);
}

void cStaticJVNetMessPool::CreateNewMessages(ULONG count)
{
    mCreatedCount += count;
    mFreeStock.reserve(mCreatedCount);
    for (ULONG i = 0; i < count; ++i)
    {
        mFreeStock.push_back(new cJVNetMessage(mBlockLength));
    }
}
