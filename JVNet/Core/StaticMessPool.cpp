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
    return message;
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

void cStaticJVNetMessPool::CreateNewMessages(ULONG count)
{
    mCreatedCount += count;
    mFreeStock.reserve(mCreatedCount);
    for (ULONG i = 0; i < count; ++i)
    {
        mFreeStock.push_back(new cJVNetMessage(mBlockLength));
    }
}
