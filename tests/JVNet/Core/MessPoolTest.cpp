/*
 * Tests message pools at three levels: a static pool of equal blocks, a heap pool that serves
 * exact lengths, and the combined pool that picks between two static pools and the heap by length.
 * A message is routed once when requested and again when returned, by the length it has at that
 * moment. Pools hand out raw pointers, so the tests return what they take and delete what
 * TakeSpareMessages passes to them. That call is a periodic look: it spares only messages that
 * traffic since the previous look did not need. Refusals and construction complaints are checked
 * through captured trace text.
 */
#include "JVNet/Core/DynamicMessPool.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MessagePool.h"
#include "JVNet/Core/StaticMessPool.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Looked for inside the captured output, not compared with the whole of it, so text around it does
// not matter.
const char kPoolsFull[] = "ERROR: Mess Pools Full";
} // namespace

TEST(StaticMessPool, ConstructionReportsInconsistentGrowthButBuildsTheStock)
{
    struct sCase
    {
        ULONG initial;
        ULONG maximum;
        ULONG growth;
        // Null means that construction must print nothing at all.
        const char* expected;
    };
    // A maximum of zero together with a growth step is accepted quietly; later tests let such a
    // pool grow past its stock. For a maximum of 250 in steps of 100, the 50 left over is the
    // number that ends the message.
    const sCase cases[] = {
        {100, 100, 0, nullptr},
        {100, 300, 100, nullptr},
        {100, 0, 1000, nullptr},
        {100, 250, 100, "ERROR: GrowthIncrement set, but not a modulo of the Max! 50"},
        {100, 200, 0, "ERROR: No GrowthIncrement set, but Initial != Max, so growth expected!"},
    };
    for (const sCase& c : cases)
    {
        // The pool is built inside the capture because the complaint comes from its constructor.
        // The counts are checked there too, while the pool still exists, and they hold even for
        // the inconsistent settings.
        const std::string traces = CaptureJVNetTraces([&] {
            cStaticJVNetMessPool pool(10, c.initial, c.maximum, c.growth);
            EXPECT_EQ(c.initial, pool.GetCreatedCount());
            EXPECT_EQ(c.initial, pool.GetFreeCount());
        });
        if (c.expected == nullptr)
        {
            EXPECT_EQ("", traces) << c.initial << "/" << c.maximum << "/" << c.growth;
        }
        else
        {
            EXPECT_TRUE(Contains(traces, c.expected)) << traces;
        }
    }
}

TEST(StaticMessPool, CreatedMessagesHaveDefaultHeaderAndBlockSizedBuffer)
{
    cStaticJVNetMessPool pool(24, 1, 0, 1);
    cJVNetMessage* message = pool.GetJVNetMessage();
    ASSERT_NE(nullptr, message);
    // A new message starts with its length equal to its capacity, so a sender of fewer bytes has
    // to shorten it.
    EXPECT_EQ(24, message->GetLength());
    EXPECT_EQ(24, message->GetCapacity());
    EXPECT_EQ(0, message->GetReadPosition());
    EXPECT_EQ(0xFFFF, message->mConnectionId);
    EXPECT_EQ(0xFFFF, message->mDestination);
    EXPECT_EQ(0xFFFF, message->mSource);
    EXPECT_EQ(0, message->mMethod);
    pool.ReturnJVNetMessage(message);
}

TEST(StaticMessPool, ReturnedMessageIsGivenOutNextAsItWasReturned)
{
    cStaticJVNetMessPool pool(10, 4, 0, 4);
    cJVNetMessage* first = pool.GetJVNetMessage();
    cJVNetMessage* second = pool.GetJVNetMessage();
    // Both values differ from those of a new message, so a reset on return or on the next request
    // would show.
    first->mMethod = 0x1007;
    first->SetLength(3);
    pool.ReturnJVNetMessage(first);
    pool.ReturnJVNetMessage(second);

    // The pool works as a stack: second went back last and so comes out first.
    EXPECT_EQ(second, pool.GetJVNetMessage());
    cJVNetMessage* again = pool.GetJVNetMessage();
    EXPECT_EQ(first, again);
    // A static pool does not clean a message between uses. Method and length are still those of
    // the last user, so whoever takes one must set the header fields it relies on.
    EXPECT_EQ(0x1007, again->mMethod);
    EXPECT_EQ(3, again->GetLength());
    EXPECT_EQ(10, again->GetCapacity());
    EXPECT_EQ(4u, pool.GetCreatedCount());
    pool.ReturnJVNetMessage(again);
    pool.ReturnJVNetMessage(second);
}

TEST(StaticMessPool, ARunReturnedAtOnceIsGivenOutAsIfReturnedOneByOne)
{
    cStaticJVNetMessPool pool(10, 4, 0, 4);
    // A braced list is evaluated from left to right, so run[0] is certain to be the first message
    // taken.
    cJVNetMessage* run[3] = {pool.GetJVNetMessage(), pool.GetJVNetMessage(), pool.GetJVNetMessage()};
    pool.ReturnJVNetMessages(run, 3);
    // Of the stock of four, one message was never taken; leaving it out, the three of the run are
    // free again.
    EXPECT_EQ(3u, pool.GetFreeCount() - 1);
    // The last of the run comes out first, just as after three single returns in array order.
    EXPECT_EQ(run[2], pool.GetJVNetMessage());
    EXPECT_EQ(run[1], pool.GetJVNetMessage());
    EXPECT_EQ(run[0], pool.GetJVNetMessage());
    EXPECT_EQ(4u, pool.GetCreatedCount());
    pool.ReturnJVNetMessages(run, 3);
}

TEST(MessagePool, ARunGoesBackToThePoolOfItsStock)
{
    cJVNetMessagePool pool;
    // Free counts are noted before anything is taken, so the end of the test can compare against
    // them without knowing the stock sizes.
    const ULONG smallFree = pool.GetSmallPool().GetFreeCount();
    const ULONG mediumFree = pool.GetMediumPool().GetFreeCount();
    cJVNetMessage* small[2] = {pool.GetJVNetMessage(4), pool.GetJVNetMessage(10)};
    cJVNetMessage* medium[1] = {pool.GetJVNetMessage(11)};
    cJVNetMessage* heap[1] = {pool.GetJVNetMessage(2000)};
    heap[0]->SetLength(2000);
    // Both limits are inclusive: 10 is still small and the medium block length is still medium;
    // one more moves to the next stock.
    EXPECT_EQ(cJVNetMessagePool::SMALL_STOCK, cJVNetMessagePool::StockFor(10));
    EXPECT_EQ(cJVNetMessagePool::MEDIUM_STOCK, cJVNetMessagePool::StockFor(11));
    EXPECT_EQ(cJVNetMessagePool::MEDIUM_STOCK, cJVNetMessagePool::StockFor(cJVNetMessagePool::kMediumBlockLength));
    EXPECT_EQ(cJVNetMessagePool::HEAP_STOCK, cJVNetMessagePool::StockFor(cJVNetMessagePool::kMediumBlockLength + 1));
    // The caller names one stock for the whole run, so messages of different stocks have to be
    // sorted into separate runs first.
    pool.ReturnJVNetMessages(cJVNetMessagePool::SMALL_STOCK, small, 2);
    pool.ReturnJVNetMessages(cJVNetMessagePool::MEDIUM_STOCK, medium, 1);
    pool.ReturnJVNetMessages(cJVNetMessagePool::HEAP_STOCK, heap, 1);
    EXPECT_EQ(smallFree, pool.GetSmallPool().GetFreeCount());
    EXPECT_EQ(mediumFree, pool.GetMediumPool().GetFreeCount());
    // The heap pool holds on to the returned message for reuse, which is why its kept count
    // becomes one.
    EXPECT_EQ(1u, pool.GetHeapPool().GetKeptCount());
}

TEST(StaticMessPool, GrowsInIncrementsUntilTheMaximumThenRefuses)
{
    cStaticJVNetMessPool pool(10, 2, 6, 2);
    std::vector<cJVNetMessage*> taken;
    // Growth happens on the request that finds nothing free. Requests one and two use the first
    // stock, the third raises the count from 2 to 4 and the fifth from 4 to 6.
    const ULONG createdAfter[] = {2, 2, 4, 4, 6, 6};
    for (ULONG expected : createdAfter)
    {
        taken.push_back(pool.GetJVNetMessage());
        ASSERT_NE(nullptr, taken.back());
        EXPECT_EQ(expected, pool.GetCreatedCount());
    }

    // An address that is never followed. Starting from something other than null proves that the
    // null seen afterwards came from the pool.
    cJVNetMessage* refused = reinterpret_cast<cJVNetMessage*>(1);
    const std::string traces = CaptureJVNetTraces([&] { refused = pool.GetJVNetMessage(); });
    EXPECT_EQ(nullptr, refused);
    EXPECT_TRUE(Contains(traces, kPoolsFull)) << traces;
    EXPECT_EQ(6u, pool.GetCreatedCount());

    // A refusal is not final: one returned message is enough to serve the next request. It is the
    // same pointer that taken already holds, so the loop below still returns each message once.
    pool.ReturnJVNetMessage(taken.back());
    EXPECT_EQ(taken.back(), pool.GetJVNetMessage());
    for (cJVNetMessage* message : taken)
    {
        pool.ReturnJVNetMessage(message);
    }
    EXPECT_EQ(6u, pool.GetFreeCount());
}

TEST(StaticMessPool, FixedPoolRefusesTheRequestBeyondItsStock)
{
    // Initial and maximum are equal and the increment is zero: a fixed pool, and a setting that
    // construction accepts without complaint.
    cStaticJVNetMessPool pool(10, 100, 100, 0);
    std::vector<cJVNetMessage*> taken;
    for (int i = 0; i < 100; ++i)
    {
        taken.push_back(pool.GetJVNetMessage());
        ASSERT_NE(nullptr, taken.back());
    }
    cJVNetMessage* refused = reinterpret_cast<cJVNetMessage*>(1);
    // Request 101 finds all hundred messages out and no room to grow.
    const std::string traces = CaptureJVNetTraces([&] { refused = pool.GetJVNetMessage(); });
    EXPECT_EQ(nullptr, refused);
    EXPECT_TRUE(Contains(traces, kPoolsFull)) << traces;
    for (cJVNetMessage* message : taken)
    {
        pool.ReturnJVNetMessage(message);
    }
}

// Growth expected but no increment to grow by: the pool cannot create more, so it refuses.
TEST(StaticMessPool, PoolWithoutIncrementRefusesInsteadOfGivingOutNothing)
{
    // Construction complains here, since 1 and 5 differ and no increment is set. That output is
    // captured and dropped to keep it apart from the refusal checked below.
    testing::internal::CaptureStdout();
    cStaticJVNetMessPool pool(10, 1, 5, 0);
    testing::internal::GetCapturedStdout();
    cJVNetMessage* only = pool.GetJVNetMessage();
    ASSERT_NE(nullptr, only);

    cJVNetMessage* refused = reinterpret_cast<cJVNetMessage*>(1);
    const std::string traces = CaptureJVNetTraces([&] { refused = pool.GetJVNetMessage(); });
    EXPECT_EQ(nullptr, refused);
    EXPECT_TRUE(Contains(traces, kPoolsFull)) << traces;
    // The maximum of 5 would leave room, yet the refused request must not have raised the count.
    EXPECT_EQ(1u, pool.GetCreatedCount());
    pool.ReturnJVNetMessage(only);
}

// The stock counts as created at once, but a message exists only once traffic has needed it: a pool
// of a hundred thousand that gives out a few holds a few, and taking the whole stock gives that many
// distinct messages, each as a new one, before the pool grows.
TEST(StaticMessPool, StockIsMadeAsItIsFirstNeeded)
{
    cStaticJVNetMessPool pool(10, 100000, 0, 1000);
    EXPECT_EQ(100000u, pool.GetCreatedCount());
    EXPECT_EQ(100000u, pool.GetFreeCount());
    EXPECT_EQ(0u, pool.GetMadeCount());

    cJVNetMessage* first = pool.GetJVNetMessage();
    ASSERT_NE(nullptr, first);
    // The bound is loose on purpose: the pool may make messages in batches, but one request must
    // not make anything near the whole stock.
    EXPECT_LT(pool.GetMadeCount(), 2000u);
    // Free counts include messages that are not made yet: 100000 less the one that is out.
    EXPECT_EQ(99999u, pool.GetFreeCount());
    pool.ReturnJVNetMessage(first);

    std::vector<cJVNetMessage*> taken;
    for (int i = 0; i < 100000; ++i)
    {
        taken.push_back(pool.GetJVNetMessage());
        ASSERT_NE(nullptr, taken.back());
        ASSERT_EQ(10, taken.back()->GetCapacity()) << "message " << i;
    }
    // A message already made is used before a new one is created, so the one returned above leads
    // the list.
    EXPECT_EQ(first, taken.front());
    std::vector<cJVNetMessage*> sorted = taken;
    // Sorting puts equal pointers side by side, so one pass over neighbours finds any message that
    // was given out twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.end(), std::adjacent_find(sorted.begin(), sorted.end()));
    EXPECT_EQ(100000u, pool.GetMadeCount());
    EXPECT_EQ(0u, pool.GetFreeCount());
    EXPECT_EQ(100000u, pool.GetCreatedCount());

    // Request 100001 finds the stock empty and adds 1000: 101000 created, of which 999 stay free
    // after this one is taken.
    taken.push_back(pool.GetJVNetMessage());
    EXPECT_EQ(101000u, pool.GetCreatedCount());
    EXPECT_EQ(999u, pool.GetFreeCount());
    for (cJVNetMessage* message : taken)
    {
        pool.ReturnJVNetMessage(message);
    }
    EXPECT_EQ(101000u, pool.GetFreeCount());
}

// After a storm the messages it made are given back, once a whole look's span has passed without
// their being needed, down to the reserve; the counts stay as if nothing had been freed, the kept
// ones are the latest returned and come out first, and the next storm is served in full again.
TEST(StaticMessPool, MessagesAStormMadeAreGivenBackOnceTrafficNoLongerNeedsThem)
{
    cStaticJVNetMessPool pool(10, 150000, 0, 1000);
    // Takes the messages and leaves them all out, so the number needed at once equals count. The
    // caller has to return them.
    const auto storm = [&pool](size_t count) {
        std::vector<cJVNetMessage*> taken;
        for (size_t i = 0; i < count; ++i)
        {
            taken.push_back(pool.GetJVNetMessage());
        }
        return taken;
    };
    std::vector<cJVNetMessage*> spare;
    // Messages passed out by TakeSpareMessages no longer belong to the pool, so they are deleted
    // here and not returned.
    const auto freeSpare = [&spare] {
        for (cJVNetMessage* message : spare)
        {
            delete message;
        }
        spare.clear();
    };

    std::vector<cJVNetMessage*> taken = storm(20000);
    for (cJVNetMessage* message : taken)
    {
        pool.ReturnJVNetMessage(message);
    }
    const ULONG made = pool.GetMadeCount();
    // At least, because the pool may have made a few more than were asked for.
    EXPECT_GE(made, 20000u);
    // The storm needed every message it made since the last look.
    pool.TakeSpareMessages(100, spare);
    EXPECT_TRUE(spare.empty());
    EXPECT_EQ(made, pool.GetMadeCount());

    // No traffic came between the two looks, so everything above the reserve of 100 is now spare.
    pool.TakeSpareMessages(100, spare);
    EXPECT_EQ(made - 100, spare.size());
    EXPECT_EQ(100u, pool.GetMadeCount());
    // Messages given back count as stock not yet made, so created and free are unchanged at
    // 150000.
    EXPECT_EQ(150000u, pool.GetCreatedCount());
    EXPECT_EQ(150000u, pool.GetFreeCount());
    for (cJVNetMessage* message : spare)
    {
        // None of the spare ones may be among the last hundred returned. This has to run before
        // they are deleted, while their addresses still identify them.
        EXPECT_EQ(taken.end(), std::find(taken.end() - 100, taken.end(), message));
    }
    freeSpare();
    // The kept ones are the last returned, given out last returned first.
    for (size_t i = 0; i < 100; ++i)
    {
        ASSERT_EQ(taken[taken.size() - 1 - i], pool.GetJVNetMessage()) << "message " << i;
    }
    for (size_t i = 0; i < 100; ++i)
    {
        // Returned in the same order as the first time, oldest first, so the pool's stack is as it
        // was before the check.
        pool.ReturnJVNetMessage(taken[taken.size() - 100 + i]);
    }

    taken = storm(30000);
    EXPECT_GE(pool.GetMadeCount(), 30000u);
    // 150000 less 30000 out. The hundred kept messages serve the start of this storm and the rest
    // are made anew.
    EXPECT_EQ(120000u, pool.GetFreeCount());
    for (cJVNetMessage* message : taken)
    {
        ASSERT_NE(nullptr, message);
        ASSERT_EQ(10, message->GetCapacity());
    }
    for (cJVNetMessage* message : taken)
    {
        pool.ReturnJVNetMessage(message);
    }
    EXPECT_EQ(150000u, pool.GetFreeCount());
}

// Traffic that keeps a number of messages out between two looks keeps that many made, and no more
// than the reserve besides.
TEST(StaticMessPool, MessagesSteadyTrafficNeedsAreKept)
{
    cStaticJVNetMessPool pool(10, 150000, 0, 1000);
    std::vector<cJVNetMessage*> spare;
    // Each round has the same peak of 5000 messages out at once, followed by one look when all are
    // back.
    for (int look = 0; look < 4; ++look)
    {
        std::vector<cJVNetMessage*> taken;
        for (int i = 0; i < 5000; ++i)
        {
            taken.push_back(pool.GetJVNetMessage());
        }
        for (cJVNetMessage* message : taken)
        {
            pool.ReturnJVNetMessage(message);
        }
        pool.TakeSpareMessages(100, spare);
        for (cJVNetMessage* message : spare)
        {
            delete message;
        }
        spare.clear();
        EXPECT_GE(pool.GetMadeCount(), 5000u) << "look " << look;
        // The upper bound is checked from the second look on: the 5000 in use plus the reserve of
        // 100.
        if (look > 0)
        {
            EXPECT_LE(pool.GetMadeCount(), 5100u) << "look " << look;
        }
    }
}

// A message of another pool's returned here by its length and given back never counts the stock
// as larger than it was created.
TEST(StaticMessPool, GivingBackAnotherPoolsMessageKeepsTheCountsWithinTheStock)
{
    cStaticJVNetMessPool pool(10, 10, 10, 0);
    cJVNetMessage* own = pool.GetJVNetMessage();
    pool.ReturnJVNetMessage(own);
    // These messages never came from this pool, which nevertheless takes them in. That gives it
    // more messages than its own traffic called for.
    pool.ReturnJVNetMessage(new cJVNetMessage(1280));
    pool.ReturnJVNetMessage(new cJVNetMessage(1280));
    std::vector<cJVNetMessage*> spare;
    pool.TakeSpareMessages(0, spare);
    // The span before the first look had traffic in it; the span before this one had none. With a
    // reserve of zero, the foreign messages must be among the spare ones by now.
    pool.TakeSpareMessages(0, spare);
    EXPECT_GE(spare.size(), 2u);
    for (cJVNetMessage* message : spare)
    {
        delete message;
    }
    EXPECT_EQ(10u, pool.GetCreatedCount());
    // The counts are unsigned, so one that had slipped below zero would appear as a huge number
    // and fail these upper bounds too.
    EXPECT_LE(pool.GetFreeCount(), 10u);
    EXPECT_LE(pool.GetMadeCount(), 10u);
}

TEST(DynamicMessPool, CapRefusesOnceTheBytesOutHaveReachedIt)
{
    cDynamicJVNetMessPool pool(5000);
    cJVNetMessage* first = pool.GetJVNetMessage(4000);
    ASSERT_NE(nullptr, first);
    // The cap looks at what is already out, not at the new request.
    cJVNetMessage* second = pool.GetJVNetMessage(4000);
    ASSERT_NE(nullptr, second);
    // At the second request 4000 bytes were out, below the cap of 5000, so it was served and took
    // the total past the cap.
    EXPECT_EQ(8000u, pool.GetBytesOut());

    cJVNetMessage* third = reinterpret_cast<cJVNetMessage*>(1);
    const std::string traces = CaptureJVNetTraces([&] { third = pool.GetJVNetMessage(100); });
    EXPECT_EQ(nullptr, third);
    EXPECT_TRUE(Contains(traces, "ERROR: Heap Memory Cap Reached")) << traces;
    // A refused request must leave the count alone, or the cap would tighten with each refusal.
    EXPECT_EQ(8000u, pool.GetBytesOut());

    // This brings the bytes out from 8000 to 4000, under the cap again, so the same request for
    // 100 now succeeds and makes 4100.
    pool.ReturnJVNetMessage(first);
    EXPECT_EQ(4000u, pool.GetBytesOut());
    third = pool.GetJVNetMessage(100);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(4100u, pool.GetBytesOut());
    pool.ReturnJVNetMessage(second);
    pool.ReturnJVNetMessage(third);
    EXPECT_EQ(0u, pool.GetBytesOut());
}

TEST(DynamicMessPool, GivesMessagesOfExactlyTheLengthAndNeverRefusesWithoutCap)
{
    // A byte cap of zero means no cap.
    cDynamicJVNetMessPool pool(0);
    std::vector<cJVNetMessage*> taken;
    for (int i = 0; i < 3; ++i)
    {
        taken.push_back(pool.GetJVNetMessage(65535));
        ASSERT_NE(nullptr, taken.back());
        EXPECT_EQ(65535, taken.back()->GetCapacity());
        EXPECT_EQ(65535, taken.back()->GetLength());
        EXPECT_EQ(0xFFFF, taken.back()->mDestination);
    }
    // The total, 196605, no longer fits in 16 bits although each length does.
    EXPECT_EQ(3u * 65535u, pool.GetBytesOut());
    cJVNetMessage* empty = pool.GetJVNetMessage(0);
    // Length zero still gives a real message that has to be returned, but it has no buffer to read
    // or write.
    EXPECT_EQ(nullptr, empty->GetDataBuffer());
    taken.push_back(empty);
    for (cJVNetMessage* message : taken)
    {
        pool.ReturnJVNetMessage(message);
    }
    EXPECT_EQ(0u, pool.GetBytesOut());
}

// A returned long message is given out again for the same length, as new; another length
// gets a new one; only a bounded stock is kept, the rest freed.
TEST(DynamicMessPool, ReturnedMessageServesTheSameLengthAgainAsNew)
{
    cDynamicJVNetMessPool pool(0);
    cJVNetMessage* first = pool.GetJVNetMessage(3000);
    // Each field is moved away from its default so that the reset can be seen later. A static
    // pool, by contrast, would hand the old values on.
    first->mConnectionId = 4;
    first->mDestination = 5;
    first->mSource = 6;
    first->mMethod = 0x1234;
    first->SetReadPosition(17);
    pool.ReturnJVNetMessage(first);
    EXPECT_EQ(1u, pool.GetKeptCount());
    EXPECT_EQ(0u, pool.GetBytesOut());

    // The kept message of 3000 would be long enough, but only an exact match is reused, so a new
    // one is made.
    cJVNetMessage* other = pool.GetJVNetMessage(2999);
    EXPECT_NE(first, other);
    EXPECT_EQ(2999, other->GetCapacity());
    cJVNetMessage* again = pool.GetJVNetMessage(3000);
    EXPECT_EQ(first, again);
    EXPECT_EQ(0u, pool.GetKeptCount());
    EXPECT_EQ(3000, again->GetLength());
    EXPECT_EQ(3000, again->GetCapacity());
    EXPECT_EQ(0, again->GetReadPosition());
    EXPECT_TRUE(again->IsComplete());
    // A default message supplies the expected header values, so this check follows the defaults if
    // they change.
    const cJVNetMessage fresh;
    EXPECT_EQ(fresh.mConnectionId, again->mConnectionId);
    EXPECT_EQ(fresh.mDestination, again->mDestination);
    EXPECT_EQ(fresh.mSource, again->mSource);
    EXPECT_EQ(fresh.mMethod, again->mMethod);
    // 2999 + 3000. A reused message counts as out again with its full length.
    EXPECT_EQ(5999u, pool.GetBytesOut());
    pool.ReturnJVNetMessage(other);
    pool.ReturnJVNetMessage(again);

    std::vector<cJVNetMessage*> many;
    for (int i = 0; i < 100; ++i)
    {
        many.push_back(pool.GetJVNetMessage(40000));
    }
    for (cJVNetMessage* message : many)
    {
        pool.ReturnJVNetMessage(message);
    }
    // Of the hundred returned, no more than 16 may stay in memory. Kept messages are not counted
    // as bytes out, hence the zero below.
    EXPECT_LE(pool.GetKeptCount(), 16u);
    EXPECT_EQ(0u, pool.GetBytesOut());
}

// A pool given a deeper stock keeps returned messages up to its count or its bytes, whichever is
// reached first, and gives the kept ones out again before making new ones.
TEST(DynamicMessPool, StockGivenAtConstructionBoundsWhatIsKept)
{
    struct sCase
    {
        size_t mMaximumKept;
        ULONG mMaximumKeptBytes;
        size_t mKept;
    };
    // With messages of 5000 bytes, 64 take 320000 and fit in 1 MiB, so the count decides. In
    // 100000 bytes only 20 fit, so the bytes decide. The last case has room for all hundred under
    // both limits.
    const sCase cases[] = {{64, 1u << 20, 64}, {64, 100000, 20}, {200, 16u << 20, 100}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE("stock of " + std::to_string(c.mMaximumKept) + " or " + std::to_string(c.mMaximumKeptBytes) +
                     " bytes");
        cDynamicJVNetMessPool pool(0, c.mMaximumKept, c.mMaximumKeptBytes);
        std::vector<cJVNetMessage*> many;
        for (int i = 0; i < 100; ++i)
        {
            many.push_back(pool.GetJVNetMessage(5000));
        }
        for (cJVNetMessage* message : many)
        {
            pool.ReturnJVNetMessage(message);
        }
        EXPECT_EQ(c.mKept, pool.GetKeptCount());
        std::vector<cJVNetMessage*> again;
        for (size_t i = 0; i < c.mKept; ++i)
        {
            again.push_back(pool.GetJVNetMessage(5000));
            EXPECT_NE(std::find(many.begin(), many.end(), again.back()), many.end()) << "message " << i;
        }
        // As many requests as there were kept messages empty the stock, so each was served from it
        // and none was made new.
        EXPECT_EQ(0u, pool.GetKeptCount());
        for (cJVNetMessage* message : again)
        {
            pool.ReturnJVNetMessage(message);
        }
        EXPECT_EQ(0u, pool.GetBytesOut());
    }
}

// The long messages a burst left kept go back once traffic no longer needs them, down to a
// reserve, through the pools the router draws from; what is kept still serves, and steady traffic
// keeps what it uses.
TEST(MessagePool, LongMessagesABurstLeftKeptAreGivenBackDownToAReserve)
{
    cJVNetMessagePool pool;
    const cDynamicJVNetMessPool& heap = pool.GetHeapPool();
    std::vector<cJVNetMessage*> spare;
    // Wraps each look: it empties the list first, then checks that only heap-sized messages came
    // back, since no traffic here touches the static pools. ADD_FAILURE records a fault and lets
    // the loop go on.
    const auto takeSpare = [&] {
        spare.clear();
        pool.TakeSpareMessages(spare);
        for (cJVNetMessage* message : spare)
        {
            if (cJVNetMessagePool::StockFor(message->GetCapacity()) != cJVNetMessagePool::HEAP_STOCK)
            {
                ADD_FAILURE() << "a static pool gave back a message of " << message->GetCapacity();
            }
        }
    };
    const auto freeSpare = [&] {
        for (cJVNetMessage* message : spare)
        {
            delete message;
        }
        spare.clear();
    };
    // Above the medium block length of 1280, so every request in this test goes to the heap pool.
    constexpr UWORD kLength = 8000;
    constexpr size_t kBurst = 500;
    std::vector<cJVNetMessage*> burst;
    for (size_t i = 0; i < kBurst; ++i)
    {
        burst.push_back(pool.GetJVNetMessage(kLength));
    }
    for (cJVNetMessage* message : burst)
    {
        pool.ReturnJVNetMessage(message);
    }
    // The whole burst is kept on return; nothing is freed until a look decides that it is spare.
    ASSERT_EQ(kBurst, heap.GetKeptCount());
    // The burst needed every one since the last look.
    takeSpare();
    EXPECT_TRUE(spare.empty());
    EXPECT_EQ(kBurst, heap.GetKeptCount());

    // Steady traffic of one message at a time since.
    for (int i = 0; i < 10; ++i)
    {
        // The message goes back before the next is asked for, so never more than one is out and
        // the need in this span is one.
        pool.ReturnJVNetMessage(pool.GetJVNetMessage(kLength));
    }
    takeSpare();
    const size_t reserve = cDynamicJVNetMessPool::kDefaultMaximumKept;
    // Of the 500 kept, the one that traffic used and the reserve stay; all the others are handed
    // over.
    EXPECT_EQ(kBurst - 1 - reserve, spare.size());
    EXPECT_EQ(reserve + 1, heap.GetKeptCount());
    EXPECT_EQ((reserve + 1) * kLength, heap.GetKeptBytes());
    for (cJVNetMessage* message : spare)
    {
        EXPECT_NE(burst.end(), std::find(burst.begin(), burst.end(), message));
    }
    freeSpare();

    // What is kept still serves, and a look after traffic that used it all gives nothing back.
    std::vector<cJVNetMessage*> again;
    // Takes exactly what is kept, so the need in this span equals the stock and the next look has
    // nothing to spare.
    for (size_t i = 0; i < reserve + 1; ++i)
    {
        again.push_back(pool.GetJVNetMessage(kLength));
        EXPECT_NE(burst.end(), std::find(burst.begin(), burst.end(), again.back())) << "message " << i;
    }
    EXPECT_EQ(0u, heap.GetKeptCount());
    for (cJVNetMessage* message : again)
    {
        pool.ReturnJVNetMessage(message);
    }
    takeSpare();
    EXPECT_TRUE(spare.empty());
    EXPECT_EQ(reserve + 1, heap.GetKeptCount());
    EXPECT_EQ(0u, heap.GetBytesOut());
}

// A message may come back longer than it went out (pools are chosen by the
// length at return); the count stops at zero rather than wrapping.
TEST(DynamicMessPool, BytesOutDoNotWrapBelowZero)
{
    cDynamicJVNetMessPool pool(5000);
    cJVNetMessage* message = pool.GetJVNetMessage(2000);
    // The pool counted 2000 bytes out but will subtract the 3000 found at return.
    message->SetLength(3000);
    pool.ReturnJVNetMessage(message);
    EXPECT_EQ(0u, pool.GetBytesOut());
    // Had the count wrapped, it would be far above the cap of 5000 and this request would be
    // refused.
    cJVNetMessage* next = pool.GetJVNetMessage(10);
    ASSERT_NE(nullptr, next);
    pool.ReturnJVNetMessage(next);
}

TEST(MessagePoolStock, StartsWithTheFullStockQuietlyAndGrowsTheSmallPoolByAThousand)
{
    // A pointer, because the pool has to be built inside the capture and still be usable after it.
    cJVNetMessagePool* pool = nullptr;
    const std::string traces = CaptureJVNetTraces([&] { pool = new cJVNetMessagePool(); });
    EXPECT_EQ("", traces);
    EXPECT_EQ(150000u, pool->GetSmallPool().GetCreatedCount());
    EXPECT_EQ(150000u, pool->GetSmallPool().GetFreeCount());
    EXPECT_EQ(10u, pool->GetSmallPool().GetBlockLength());
    EXPECT_EQ(10000u, pool->GetMediumPool().GetCreatedCount());
    EXPECT_EQ(1280u, pool->GetMediumPool().GetBlockLength());
    EXPECT_EQ(0u, pool->GetHeapPool().GetByteCap());
    EXPECT_EQ(0u, pool->GetHeapPool().GetBytesOut());

    std::vector<cJVNetMessage*> taken;
    taken.reserve(150001);
    for (int i = 0; i < 150000; ++i)
    {
        taken.push_back(pool->GetJVNetMessage(4));
    }
    EXPECT_EQ(150000u, pool->GetSmallPool().GetCreatedCount());
    // Request 150001 is the first to find the small stock empty; it adds 1000 and leaves 999 free.
    taken.push_back(pool->GetJVNetMessage(4));
    ASSERT_NE(nullptr, taken.back());
    EXPECT_EQ(151000u, pool->GetSmallPool().GetCreatedCount());
    EXPECT_EQ(999u, pool->GetSmallPool().GetFreeCount());

    for (cJVNetMessage* message : taken)
    {
        pool->ReturnJVNetMessage(message);
    }
    EXPECT_EQ(151000u, pool->GetSmallPool().GetFreeCount());
    delete pool;
}

// One pool for the routing cases: building 160,000 messages per case would
// dominate the run. Every case gives back what it takes.
class MessagePoolRouting : public ::testing::Test
{
protected:
    // Runs once for the whole suite, not once per test, so counts left changed by one test are
    // what the next one starts from.
    static void SetUpTestSuite() { sPool = new cJVNetMessagePool(); }
    static void TearDownTestSuite()
    {
        delete sPool;
        sPool = nullptr;
    }

    // A snapshot of what routing can change. Comparing two of them shows whether a test gave back
    // everything to the pool it came from.
    struct sCounts
    {
        ULONG smallFree;
        ULONG mediumFree;
        ULONG heapBytesOut;
        bool operator==(const sCounts& other) const
        {
            return smallFree == other.smallFree && mediumFree == other.mediumFree &&
                   heapBytesOut == other.heapBytesOut;
        }
    };
    static sCounts Counts()
    {
        return {sPool->GetSmallPool().GetFreeCount(), sPool->GetMediumPool().GetFreeCount(),
                sPool->GetHeapPool().GetBytesOut()};
    }

    static cJVNetMessagePool* sPool;
};

// A static member that is only declared in the class needs this one definition to exist. It stays
// null until the suite is set up.
cJVNetMessagePool* MessagePoolRouting::sPool = nullptr;

TEST_F(MessagePoolRouting, RequestIsServedByThePoolOfItsSizeClass)
{
    enum ePool
    {
        kSmall,
        kMedium,
        kHeap
    };
    struct sCase
    {
        UWORD length;
        ePool pool;
    };
    // The lengths sit on both sides of each limit, 10 and 1280, together with the smallest and the
    // largest 16-bit length.
    const sCase cases[] = {{0, kSmall},     {1, kSmall},      {10, kSmall},    {11, kMedium},
                           {1280, kMedium}, {1281, kHeap},    {65535, kHeap}};
    for (const sCase& c : cases)
    {
        const sCounts before = Counts();
        cJVNetMessage* message = sPool->GetJVNetMessage(c.length);
        ASSERT_NE(nullptr, message);
        const sCounts during = Counts();
        // All three counts are compared each time, so a request that also touched a second pool
        // would fail. The static pools lose one message; the heap count rises by the length in
        // bytes.
        EXPECT_EQ(before.smallFree - (c.pool == kSmall ? 1 : 0), during.smallFree) << c.length;
        EXPECT_EQ(before.mediumFree - (c.pool == kMedium ? 1 : 0), during.mediumFree) << c.length;
        EXPECT_EQ(before.heapBytesOut + (c.pool == kHeap ? c.length : 0), during.heapBytesOut) << c.length;
        if (c.pool == kHeap)
        {
            // Only the heap pool fits the buffer to the request; a static pool gives out a whole
            // block.
            EXPECT_EQ(c.length, message->GetCapacity());
        }
        sPool->ReturnJVNetMessage(message);
        EXPECT_TRUE(before == Counts()) << c.length;
    }
}

TEST_F(MessagePoolRouting, ReturnedMessageComesBackFromTheSamePoolWithoutGrowth)
{
    const ULONG created = sPool->GetSmallPool().GetCreatedCount();
    cJVNetMessage* first = sPool->GetJVNetMessage(6);
    cJVNetMessage* second = sPool->GetJVNetMessage(6);
    // The length at return picks the pool, and a static pool gives messages out with whatever
    // length they last had. Setting 6 makes sure both go back to the small pool.
    first->SetLength(6);
    second->SetLength(6);
    sPool->ReturnJVNetMessage(first);
    sPool->ReturnJVNetMessage(second);

    EXPECT_EQ(second, sPool->GetJVNetMessage(2));
    EXPECT_EQ(first, sPool->GetJVNetMessage(2));
    EXPECT_EQ(created, sPool->GetSmallPool().GetCreatedCount());
    sPool->ReturnJVNetMessage(first);
    sPool->ReturnJVNetMessage(second);
}

TEST_F(MessagePoolRouting, MessageGoesBackToThePoolOfItsLengthAtReturn)
{
    const sCounts before = Counts();
    cJVNetMessage* medium = sPool->GetJVNetMessage(500);
    // The request for 500 took a medium message; at length 8 it now counts as small, so one pool
    // gains the message that the other lost.
    medium->SetLength(8);
    sPool->ReturnJVNetMessage(medium);
    EXPECT_EQ(before.smallFree + 1, Counts().smallFree);
    EXPECT_EQ(before.mediumFree - 1, Counts().mediumFree);

    // It now serves a small request, keeping its larger buffer.
    cJVNetMessage* small = sPool->GetJVNetMessage(3);
    EXPECT_EQ(medium, small);
    EXPECT_EQ(1280, small->GetCapacity());
    // Raising the length to the full block sends the message home to the medium pool, which
    // restores the shared counts for the tests that follow.
    small->SetLength(1280);
    sPool->ReturnJVNetMessage(small);
    EXPECT_TRUE(before == Counts());
}

TEST_F(MessagePoolRouting, MediumPoolGrowsByAHundred)
{
    const ULONG created = sPool->GetMediumPool().GetCreatedCount();
    const ULONG available = sPool->GetMediumPool().GetFreeCount();
    std::vector<cJVNetMessage*> taken;
    // The loop runs one time more than there are free messages, and that last request forces the
    // growth. Starting from the current count keeps the test independent of what ran before.
    for (ULONG i = 0; i <= available; ++i)
    {
        taken.push_back(sPool->GetJVNetMessage(1000));
        ASSERT_NE(nullptr, taken.back());
    }
    EXPECT_EQ(created + 100, sPool->GetMediumPool().GetCreatedCount());
    EXPECT_EQ(99u, sPool->GetMediumPool().GetFreeCount());
    for (cJVNetMessage* message : taken)
    {
        sPool->ReturnJVNetMessage(message);
    }
}

TEST_F(MessagePoolRouting, HeapMessageIsFreedOnReturn)
{
    cJVNetMessage* message = sPool->GetJVNetMessage(40000);
    ASSERT_NE(nullptr, message);
    // An exact total is possible only because the other routing tests leave no heap message out.
    EXPECT_EQ(40000u, sPool->GetHeapPool().GetBytesOut());
    message->SetDataBufferUBYTE(1, 39999);
    sPool->ReturnJVNetMessage(message);
    // This shows that the bytes are no longer counted as out; the pool may still keep the message
    // for a later request of the same length.
    EXPECT_EQ(0u, sPool->GetHeapPool().GetBytesOut());
}
