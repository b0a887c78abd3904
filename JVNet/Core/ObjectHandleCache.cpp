#include "JVNet/Core/ObjectHandleCache.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/StringFunctions.h"

#include <cstring>

cObjectHandleCache::cObjectHandleCache(UWORD size)
    : mSize(size), mItems(size > 0 ? new sObjectHandleCacheItem[size] : nullptr)
{
}

bool cObjectHandleCache::TryCacheFind(const char* path, UWORD& connectionId, UWORD& handle)
{
    for (UWORD visited = 0; visited < mSize; ++visited)
    {
        const UWORD index = UWORD((mLastHit + visited) % mSize);
        const sObjectHandleCacheItem& item = mItems[index];
        if (item.mState != sObjectHandleCacheItem::kStateEmpty && strcmp(item.mPath, path) == 0)
        {
            connectionId = item.mConnectionId;
            handle = item.mHandle;
            mLastHit = index;
            return true;
        }
    }
    return false;
}

void cObjectHandleCache::AddObjectToCache(const char* path, UWORD connectionId, UWORD handle)
{
    if (mSize == 0)
    {
        return;
    }
    sObjectHandleCacheItem& item = mItems[mNextWrite];
    strlcpy(item.mPath, path, sizeof(item.mPath));
    item.mConnectionId = connectionId;
    item.mHandle = handle;
    item.mState = sObjectHandleCacheItem::kStateFound;
    mNextWrite = UWORD((mNextWrite + 1) % mSize);
}

void cObjectHandleCache::ClearObjectCache(UWORD connectionId)
{
    for (UWORD index = 0; index < mSize; ++index)
    {
        sObjectHandleCacheItem& item = mItems[index];
        if (connectionId == kNoConnection || item.mConnectionId == connectionId)
        {
            item.mState = sObjectHandleCacheItem::kStateEmpty;
        }
    }
}
