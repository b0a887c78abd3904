/*
 * Maps names to net objects through a hash table with chained entries. Insert, Find and Remove
 * pick a chain by the key's hash modulo the bucket count, and Insert enlarges the table once the
 * entries exceed a threshold derived from the load factor.
 */
#include "JVNet/Core/NetObjectHashMap.h"

#include <cstring>

cNetObjectHashMap::cNetObjectHashMap()
    : mBuckets(new sEntry*[kInitialBucketCount]()),
      mBucketCount(kInitialBucketCount),
      mThreshold(ULONG(kInitialBucketCount * kLoadFactor))
{
}

// Frees the entries only; the objects they point to are left alone.
cNetObjectHashMap::~cNetObjectHashMap()
{
    for (ULONG bucket = 0; bucket < mBucketCount; ++bucket)
    {
        sEntry* entry = mBuckets[bucket];
        while (entry != nullptr)
        {
            sEntry* next = entry->mNext;
            delete entry;
            entry = next;
        }
    }
}

ULONG cNetObjectHashMap::Hash(const char* key)
{
    ULONG hash = 0;
    for (const char* c = key; *c != '\0'; ++c)
    {
        // Unsigned arithmetic, so long keys simply wrap. "ab" gives 97 * 31 + 98 = 3105.
        hash = hash * 31u + ULONG(SLONG(static_cast<signed char>(*c)));
    }
    return hash;
}

void cNetObjectHashMap::AppendToChain(sEntry** buckets, ULONG bucketCount, sEntry* entry)
{
    // An entry moved by Grow() still carries its old link, which must not follow it into the new
    // chain.
    entry->mNext = nullptr;
    sEntry** link = &buckets[Hash(entry->mKey) % bucketCount];
    while (*link != nullptr)
    {
        link = &(*link)->mNext;
    }
    *link = entry;
}

// A key already present keeps its object and the call returns false.
bool cNetObjectHashMap::Insert(const char* key, cNetObject* object)
{
    if (Find(key) != nullptr)
    {
        return false;
    }
    AppendToChain(mBuckets.get(), mBucketCount, new sEntry{key, object, nullptr});
    ++mEntryCount;
    if (mEntryCount > mThreshold)
    {
        Grow();
    }
    return true;
}

cNetObject* cNetObjectHashMap::Find(const char* key) const
{
    for (const sEntry* entry = mBuckets[Hash(key) % mBucketCount]; entry != nullptr; entry = entry->mNext)
    {
        if (strcmp(entry->mKey, key) == 0)
        {
            return entry->mObject;
        }
    }
    return nullptr;
}

bool cNetObjectHashMap::Remove(const char* key)
{
    // Pointing at the link rather than the entry lets the first entry of a chain be unlinked like
    // any other.
    sEntry** link = &mBuckets[Hash(key) % mBucketCount];
    while (*link != nullptr)
    {
        if (strcmp((*link)->mKey, key) == 0)
        {
            sEntry* entry = *link;
            *link = entry->mNext;
            delete entry;
            --mEntryCount;
            return true;
        }
        link = &(*link)->mNext;
    }
    return false;
}

// Rehashes every entry, as its bucket depends on the count; 11 buckets would become 23.
void cNetObjectHashMap::Grow()
{
    const ULONG newCount = mBucketCount * 2 + 1;
    std::unique_ptr<sEntry*[]> newBuckets(new sEntry*[newCount]());
    for (ULONG bucket = 0; bucket < mBucketCount; ++bucket)
    {
        sEntry* entry = mBuckets[bucket];
        while (entry != nullptr)
        {
            sEntry* next = entry->mNext;
            AppendToChain(newBuckets.get(), newCount, entry);
            entry = next;
        }
    }
    mBuckets = std::move(newBuckets);
    mBucketCount = newCount;
    mThreshold = ULONG(newCount * kLoadFactor);
}
