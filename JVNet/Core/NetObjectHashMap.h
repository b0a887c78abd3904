#pragma once

// The registry's name table: separate chaining with the growth the registry
// has always used (800 buckets, load 0.75, doubling plus one), so lookups stay
// short for tens of thousands of names. Keys point at the registry's name
// slots; the table never copies or owns them. Guarded by the message-poll lock.
#include "JVNet/Core/Types.h"

#include <memory>

class cNetObject;

class cNetObjectHashMap
{
public:
    static constexpr ULONG kInitialBucketCount = 800;
    static constexpr float kLoadFactor = 0.75f;

    cNetObjectHashMap();
    ~cNetObjectHashMap();
    cNetObjectHashMap(const cNetObjectHashMap&) = delete;
    cNetObjectHashMap& operator=(const cNetObjectHashMap&) = delete;

    // False, and nothing changes, when the name is already present.
    bool Insert(const char* key, cNetObject* object);
    cNetObject* Find(const char* key) const;
    bool Remove(const char* key);

    ULONG GetBucketCount() const { return mBucketCount; }
    ULONG GetEntryCount() const { return mEntryCount; }
    ULONG GetThreshold() const { return mThreshold; }

    // h = h * 31 + (signed char) byte over the name, unsigned 32-bit.
    static ULONG Hash(const char* key);

private:
    struct sEntry
    {
        const char* mKey;
        cNetObject* mObject;
        sEntry* mNext;
    };

    void AppendToChain(sEntry** buckets, ULONG bucketCount, sEntry* entry);
    void Grow();

    std::unique_ptr<sEntry*[]> mBuckets;
    ULONG mBucketCount;
    ULONG mEntryCount = 0;
    ULONG mThreshold;
};
