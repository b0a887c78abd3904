#pragma once

// A small ring of found objects (path, connection ID, handle) that a seek
// object consults before asking the registry; new finds replace the oldest.
// Owned by its seek object; syscall thread only.
#include "JVNet/Core/Types.h"

#include <memory>

struct sObjectHandleCacheItem
{
    static constexpr UWORD kStateEmpty = 0;
    static constexpr UWORD kStateFound = 10;

    char mPath[128] = "";
    // Of mPath, so that a miss costs no string compare.
    ULONG mPathHash = 0;
    UWORD mConnectionId = 0xFFFF;
    UWORD mHandle = 0xFFFF;
    UWORD mState = kStateEmpty;
};

class cObjectHandleCache
{
public:
    explicit cObjectHandleCache(UWORD size);

    bool TryCacheFind(const char* path, UWORD& connectionId, UWORD& handle);
    void AddObjectToCache(const char* path, UWORD connectionId, UWORD handle);
    // 0xFFFF empties every entry.
    void ClearObjectCache(UWORD connectionId);

    UWORD GetSize() const { return mSize; }

private:
    static ULONG HashPath(const char* path);

    UWORD mSize;
    std::unique_ptr<sObjectHandleCacheItem[]> mItems;
    UWORD mNextWrite = 0;
    UWORD mLastHit = 0;
};
