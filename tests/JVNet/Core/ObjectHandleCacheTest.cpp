/*
 * Checks a fixed-size cache that maps object paths to a connection id and a handle. Each test
 * builds its own cache, fills it with AddObjectToCache, may empty entries with ClearObjectCache,
 * and looks paths up through the two helpers. Lookups are part of the sequence under test, since a
 * hit moves the place where the next search starts, so reordering them can change the expected
 * results.
 */
#include "JVNet/Core/ObjectHandleCache.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
struct sHit
{
    bool mFound;
    UWORD mConnectionId;
    UWORD mHandle;
};

sHit Find(cObjectHandleCache& cache, const char* path)
{
    // Both outputs start at 0xFFFF, so a hit that left them unwritten would fail the comparisons
    // in ExpectHit, whose callers expect other values.
    sHit hit{false, 0xFFFF, 0xFFFF};
    hit.mFound = cache.TryCacheFind(path, hit.mConnectionId, hit.mHandle);
    return hit;
}

void ExpectHit(cObjectHandleCache& cache, const char* path, UWORD connectionId, UWORD handle)
{
    SCOPED_TRACE(path);
    const sHit hit = Find(cache, path);
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_TRUE(hit.mFound);
    EXPECT_EQ(hit.mConnectionId, connectionId);
    EXPECT_EQ(hit.mHandle, handle);
}
} // namespace

TEST(ObjectHandleCacheTest, FindsWhatWasAddedAndNothingElse)
{
    cObjectHandleCache cache(4);
    EXPECT_FALSE(Find(cache, "Mixer").mFound);
    cache.AddObjectToCache("Mixer", 3, 42);
    ExpectHit(cache, "Mixer", 3, 42);
    // Byte-wise and case-sensitive.
    EXPECT_FALSE(Find(cache, "mixer").mFound);
    EXPECT_FALSE(Find(cache, "Mixer ").mFound);
    EXPECT_FALSE(Find(cache, "").mFound);
}

TEST(ObjectHandleCacheTest, NewFindsReplaceTheOldestEntries)
{
    cObjectHandleCache cache(2);
    cache.AddObjectToCache("A", 0, 1);
    cache.AddObjectToCache("B", 0, 2);
    cache.AddObjectToCache("C", 0, 3);
    EXPECT_FALSE(Find(cache, "A").mFound);
    ExpectHit(cache, "B", 0, 2);
    ExpectHit(cache, "C", 0, 3);
    // C took entry 0 from A, so D takes entry 1 from B. The hit on B just before does not protect
    // it: age counts from the adding, not from the last use.
    cache.AddObjectToCache("D", 0, 4);
    EXPECT_FALSE(Find(cache, "B").mFound);
    ExpectHit(cache, "C", 0, 3);
    ExpectHit(cache, "D", 0, 4);
}

TEST(ObjectHandleCacheTest, SamePathInTwoEntriesAnswersFromLastHitOnwards)
{
    cObjectHandleCache cache(3);
    cache.AddObjectToCache("A", 1, 10); // entry 0
    cache.AddObjectToCache("B", 1, 20); // entry 1
    cache.AddObjectToCache("A", 2, 30); // entry 2

    // The search starts at the last hit (entry 0 at first).
    ExpectHit(cache, "A", 1, 10);
    // A hit on entry 1 moves the start, so the later copy of A answers now.
    ExpectHit(cache, "B", 1, 20);
    ExpectHit(cache, "A", 2, 30);
    // The search includes the last hit itself. Starting one past entry 2 would wrap to entry 0 and
    // answer 1, 10 instead.
    ExpectHit(cache, "A", 2, 30);
    // With that copy emptied, the search wraps round to the first.
    cache.ClearObjectCache(2);
    ExpectHit(cache, "A", 1, 10);
}

TEST(ObjectHandleCacheTest, ClearEmptiesEntriesOfOneConnectionOrAll)
{
    struct sEntry
    {
        const char* mPath;
        UWORD mConnectionId;
        UWORD mHandle;
    };
    const sEntry entries[] = {{"Local", 0, 1}, {"Desk/One", 3, 2}, {"Rack/Two", 5, 3}, {"Desk/Three", 3, 4}};

    struct sCase
    {
        UWORD mCleared;
        std::vector<bool> mSurvives; // one per entry
    };
    // Connection 0 is cleared like any other, 7 matches no entry, and 0xFFFF stands for all
    // connections.
    const sCase cases[] = {
        {3, {true, false, true, false}},
        {0, {false, true, true, true}},
        {7, {true, true, true, true}},
        {0xFFFF, {false, false, false, false}},
    };

    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testing::Message() << "cleared connection " << testCase.mCleared);
        // A fresh cache for each case, with room for all four entries, so a miss can only come
        // from the clearing.
        cObjectHandleCache cache(4);
        for (const sEntry& entry : entries)
        {
            cache.AddObjectToCache(entry.mPath, entry.mConnectionId, entry.mHandle);
        }
        cache.ClearObjectCache(testCase.mCleared);
        for (size_t i = 0; i < std::size(entries); ++i)
        {
            const sHit hit = Find(cache, entries[i].mPath);
            EXPECT_EQ(hit.mFound, testCase.mSurvives[i]) << entries[i].mPath;
            if (hit.mFound)
            {
                EXPECT_EQ(hit.mHandle, entries[i].mHandle);
            }
        }
    }
}

TEST(ObjectHandleCacheTest, ClearingLeavesTheWritePosition)
{
    cObjectHandleCache cache(3);
    cache.AddObjectToCache("A", 3, 1); // entry 0
    cache.AddObjectToCache("B", 4, 2); // entry 1
    cache.ClearObjectCache(3);
    EXPECT_FALSE(Find(cache, "A").mFound);
    // Writing goes on at entry 2 and then wraps to entry 0, so B is kept.
    cache.AddObjectToCache("C", 0, 3);
    // Had clearing reset the write position to 0, C would go to entry 0 and D would overwrite B in
    // entry 1.
    cache.AddObjectToCache("D", 0, 4);
    ExpectHit(cache, "B", 4, 2);
    ExpectHit(cache, "C", 0, 3);
    ExpectHit(cache, "D", 0, 4);
}

TEST(ObjectHandleCacheTest, SizeZeroHoldsNothing)
{
    cObjectHandleCache cache(0);
    cache.AddObjectToCache("A", 0, 1);
    cache.ClearObjectCache(0);
    cache.ClearObjectCache(0xFFFF);
    EXPECT_FALSE(Find(cache, "A").mFound);
}

TEST(ObjectHandleCacheTest, OverlongPathIsCutToTheEntry)
{
    cObjectHandleCache cache(1);
    const std::string longPath(300, 'p');
    cache.AddObjectToCache(longPath.c_str(), 0, 9);
    // Only the first 127 of the 300 characters are kept, so the shortened path finds the entry.
    ExpectHit(cache, longPath.substr(0, 127).c_str(), 0, 9);

    // 5 + 122 = 127 characters, the longest path that is stored whole. Adding it replaces the cut
    // path, as the cache has one entry.
    const std::string fullPath = "Desk/" + std::string(122, 'q');
    ASSERT_EQ(fullPath.size(), 127u);
    cache.AddObjectToCache(fullPath.c_str(), 3, 10);
    ExpectHit(cache, fullPath.c_str(), 3, 10);
}
