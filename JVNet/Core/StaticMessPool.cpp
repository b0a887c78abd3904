#include "JVNet/Core/StaticMessPool.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
// About this many bytes of messages are made at a time when the made ones run out: few enough
// allocations for a burst, little memory for a pool that a start barely uses.
constexpr size_t kBytesMadeAtATime = 64 * 1024;
// What a message costs besides its buffer: the object and the allocator's headers.
constexpr size_t kBytesOfAMessage = sizeof(cJVNetMessage) + 32;
} // namespace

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
        if (mUnmadeCount == 0)
        {
            // Without an increment the pool cannot grow, whatever its maximum says.
            if ((mMaximumCount != 0 && mCreatedCount >= mMaximumCount) || mGrowthIncrement == 0)
            {
                DEBUG_ERR_TRACE("Mess Pools Full");
                return nullptr;
            }
            CreateNewMessages(mGrowthIncrement);
        }
        MakeMessages();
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
    // The stock is at its lowest just before a return: that is where the fewest free is seen.
    mLeastFree = std::min(mLeastFree, mFreeStock.size());
    mFreeStock.push_back(message);
}

void cStaticJVNetMessPool::ReturnJVNetMessages(cJVNetMessage* const* messages, size_t count)
{
    mLeastFree = std::min(mLeastFree, mFreeStock.size());
    mFreeStock.insert(mFreeStock.end(), messages, messages + count);
}

void cStaticJVNetMessPool::CreateNewMessages(ULONG count)
{
    mCreatedCount += count;
    mUnmadeCount += count;
    mFreeStock.reserve(mCreatedCount);
}

void cStaticJVNetMessPool::MakeMessages()
{
    // Called with no free message made: every made one was needed.
    mLeastFree = 0;
    const size_t batch = std::max<size_t>(1, kBytesMadeAtATime / (kBytesOfAMessage + mBlockLength));
    const ULONG count = static_cast<ULONG>(std::min<size_t>(mUnmadeCount, batch));
    for (ULONG i = 0; i < count; ++i)
    {
        mFreeStock.push_back(new cJVNetMessage(mBlockLength));
    }
    mUnmadeCount -= count;
}

void cStaticJVNetMessPool::TakeSpareMessages(size_t keep, std::vector<cJVNetMessage*>& spare)
{
    const size_t free = mFreeStock.size();
    // The bottom mLeastFree of the stack stayed put since the last look: nothing needed them.
    const size_t unneeded = std::min(mLeastFree, free);
    const size_t given = unneeded > keep ? unneeded - keep : 0;
    spare.insert(spare.end(), mFreeStock.begin(), mFreeStock.begin() + std::ptrdiff_t(given));
    mFreeStock.erase(mFreeStock.begin(), mFreeStock.begin() + std::ptrdiff_t(given));
    // A message of another pool's that came back here by its length is not one of this stock's.
    mUnmadeCount = static_cast<ULONG>(std::min<size_t>(mCreatedCount, size_t(mUnmadeCount) + given));
    mLeastFree = mFreeStock.size();
}
