/*
 * Remembers where named objects were found, in a fixed array that is overwritten round and round.
 * Adding writes at mNextWrite, while finding scans from the entry that matched last, so repeated
 * lookups of one path end at the first compare. A size of zero gives a cache that stores nothing
 * and never matches.
 */
#include "JVNet/Core/ObjectHandleCache.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/StringFunctions.h"

#include <cstring>

cObjectHandleCache::cObjectHandleCache(UWORD size)
    : mSize(size), mItems(size > 0 ? new sObjectHandleCacheItem[size] : nullptr)
{
}

ULONG cObjectHandleCache::HashPath(const char* path)
{
    // FNV-1a: cheap, and spreads names that differ in one digit.
    ULONG hash = 2166136261u;
    for (const char* c = path; *c != '\0'; ++c)
    {
        hash = (hash ^ UBYTE(*c)) * 16777619u;
    }
    return hash;
}

bool cObjectHandleCache::TryCacheFind(const char* path, UWORD& connectionId, UWORD& handle)
{
    const ULONG hash = mSize > 0 ? HashPath(path) : 0;
    // From the last hit on, wrapping without a division per entry.
    UWORD index = mLastHit < mSize ? mLastHit : UWORD(0);
    // Visits each entry once: with size 4 and a last hit at 2, the order is 2, 3, 0, 1.
    for (UWORD visited = 0; visited < mSize; ++visited, index = UWORD(index + 1 == mSize ? 0 : index + 1))
    {
        const sObjectHandleCacheItem& item = mItems[index];
        if (item.mState != sObjectHandleCacheItem::kStateEmpty && item.mPathHash == hash &&
            strcmp(item.mPath, path) == 0)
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
    // Hashes the stored copy, which strlcpy cuts at 127 characters, so hash and text agree.
    item.mPathHash = HashPath(item.mPath);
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
            // Only the state changes; the old path stays but TryCacheFind skips it, and mNextWrite
            // does not move.
            item.mState = sObjectHandleCacheItem::kStateEmpty;
        }
    }
}
