#include "JVNet/Core/DynamicMessPool.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

cDynamicJVNetMessPool::cDynamicJVNetMessPool(ULONG byteCap, size_t maximumKept, ULONG maximumKeptBytes)
    : mByteCap(byteCap), mMaximumKept(maximumKept), mMaximumKeptBytes(maximumKeptBytes), mBytesOut(0)
{
    mKept.reserve(mMaximumKept);
}

cDynamicJVNetMessPool::~cDynamicJVNetMessPool()
{
    for (cJVNetMessage* message : mKept)
    {
        delete message;
    }
}

cJVNetMessage* cDynamicJVNetMessPool::GetJVNetMessage(UWORD length)
{
    if (mByteCap != 0 && mBytesOut >= mByteCap)
    {
        DEBUG_ERR_TRACE("Heap Memory Cap Reached");
        return nullptr;
    }
    mBytesOut += length;
    const size_t oldestLookedAt = mKept.size() > kMatchesLookedAt ? mKept.size() - kMatchesLookedAt : 0;
    for (size_t i = mKept.size(); i-- > oldestLookedAt;)
    {
        cJVNetMessage* message = mKept[i];
        if (message->GetCapacity() != length)
        {
            continue;
        }
        mKept[i] = mKept.back();
        mKept.pop_back();
        mKeptBytes -= length;
        mLeastKept = std::min(mLeastKept, mKept.size());
        // As new: the default header, complete, read from the start.
        *message = cJVNetMessage();
        message->SetLength(length);
        message->SetReadPosition(0);
        return message;
    }
    return new cJVNetMessage(length);
}

void cDynamicJVNetMessPool::ReturnJVNetMessage(cJVNetMessage* message)
{
    if (message == nullptr)
    {
        DEBUG_ERR_TRACE("cDynamicJVNetMessPool::ReturnJVNetMessage given no message");
        return;
    }
    // Messages are returned by their length at the time, so one that grew in a
    // static pool may end here; the count must not wrap below zero.
    const ULONG length = message->GetLength();
    mBytesOut = length < mBytesOut ? mBytesOut - length : 0;
    const ULONG capacity = message->GetCapacity();
    if (capacity > 0 && mKept.size() < mMaximumKept && mKeptBytes + capacity <= mMaximumKeptBytes)
    {
        mKept.push_back(message);
        mKeptBytes += capacity;
        return;
    }
    delete message;
}

void cDynamicJVNetMessPool::TakeSpareMessages(size_t keep, std::vector<cJVNetMessage*>& spare)
{
    // Gets look only at the latest returned, so the oldest kept are the ones that stayed unused.
    const size_t unneeded = std::min(mLeastKept, mKept.size());
    const size_t given = unneeded > keep ? unneeded - keep : 0;
    for (size_t i = 0; i < given; ++i)
    {
        mKeptBytes -= mKept[i]->GetCapacity();
        spare.push_back(mKept[i]);
    }
    mKept.erase(mKept.begin(), mKept.begin() + std::ptrdiff_t(given));
    mLeastKept = mKept.size();
}
