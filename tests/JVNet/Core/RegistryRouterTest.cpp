/*
 * Tests the registry that hands out handles and names to objects, queues messages, delivers them
 * from SyscallPoll and runs the tick and tock passes, along with its name hash table and the
 * syscall functions in front of it. A typical test builds recording objects on the stack, queues
 * messages through the global gRegistryRouter, calls DeliverAll and compares what the objects
 * recorded. Objects register in their constructors and take handles in rising order from 1, so the
 * handle numbers expected here follow from the order of construction. The queue, the poll flag,
 * the send callback and the transport are shared through globals, so a test that changes a
 * process-wide setting has to put it back. The thread tests hold or watch the poll lock, and the
 * dump tests redirect the log folder and wait for the file's writer before reading.
 */
#include "JVNet/Core/DynamicMessPool.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetObjectHashMap.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryPollLinger.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/StaticMessPool.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QWaitCondition>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Waits, without sleeping, until predicate holds or the time is up.
template <typename tPredicate>
bool WaitUntil(tPredicate predicate, std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
{
    // The steady clock is used because a change of the wall clock must not lengthen or shorten the
    // wait. The predicate is tested before the time, so a condition that already holds succeeds
    // even with a limit of zero.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!predicate())
    {
        // After the last yield the predicate is tested once more before the deadline is looked at,
        // so a condition that came true during that yield still counts as success.
        if (std::chrono::steady_clock::now() >= deadline)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Writes what happens to it into a log shared with other objects, so that
// the order across objects can be checked.
class cEventObject : public cNetObject
{
public:
    // The two flags decide whether the object joins the tick pass and the tock pass. The log is
    // kept by reference, so the vector must be declared before the objects that write to it and so
    // outlive them.
    cEventObject(const char* name, std::vector<std::string>& log, bool tickScan = false, bool tockScan = false)
        : cNetObject(name, 0, tickScan, tockScan), mLog(log)
    {
    }
    // Unregisters while this class is still whole. Left to the base destructor, a call from the
    // registry could no longer reach the overrides declared here.
    ~cEventObject() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        // The method is written in decimal, so method 0x1000 sent to "Receiver" appears in the log
        // as "message Receiver 4096".
        mLog.push_back(std::string("message ") + GetName() + " " + std::to_string(message.mMethod));
    }
    // Logs first and then carries out whichever actions the test has switched on; by default there
    // are none. The order lets a test see the tick in the log before the effects it causes.
    void ActionTick() override
    {
        mLog.push_back(std::string("tick ") + GetName());
        for (UWORD method : mSendOnTick)
        {
            // Goes through the ordinary send with connection 0, so the message is queued and
            // reaches its target after the tick pass, not in the middle of it.
            cJVNetMessage message = MakeMessage(0, GetHandle(), mTickTarget, method);
            SyscallSendMessage(message);
        }
        if (mUnregisterOnTick != nullptr)
        {
            mUnregisterOnTick->Unregister();
        }
        if (mWakeOnTick != nullptr)
        {
            // Runs while the pass is still inside this object's tick, which is how a test moves a
            // wake counter after the pass has read it.
            mWakeOnTick->fetch_add(1);
        }
    }
    void ActionTock() override { mLog.push_back(std::string("tock ") + GetName()); }
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override
    {
        mLog.push_back(std::string("terminated ") + GetName() + " " + std::to_string(connectionId) +
                       (lostComms ? " lost" : " closed"));
    }

    std::vector<std::string>& mLog;
    std::vector<UWORD> mSendOnTick;
    // Has to be set before mSendOnTick is filled, as it starts out as no handle at all.
    UWORD mTickTarget = kNoHandle;
    // Another object to unregister from inside this one's tick. It is not owned and has to be
    // alive whenever a tick runs, so a test sets it back to null once it has served.
    cNetObject* mUnregisterOnTick = nullptr;
    std::atomic<ULONG>* mWakeOnTick = nullptr;
};

// Forwards what it receives to another object, from inside its handler.
class cForwardingObject : public cRecordingObject
{
public:
    cForwardingObject(const char* name, UWORD target) : cRecordingObject(name), mTarget(target) {}
    // Adds one to the method at each hop, so a chain of forwarders shows how far a message came:
    // 0x1000 into the first leaves as 0x1001, and the second sends on 0x1002.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        cRecordingObject::EntrypointMessage(message);
        Send(0, mTarget, UWORD(message.mMethod + 1));
    }
    UWORD mTarget;
};

// Adds nothing to its base; GoogleTest takes the class name as the name of the suite, and the
// queue dump tests derive from it in turn.
class cRegistryRouterTest : public cRegistryWithTransportFixture
{
};
} // namespace

// ---------------------------------------------------------------- handles

TEST_F(cRegistryRouterTest, RegistrationGivesHandlesInOrderAndKeepsTheNameInTheHandlesSlot)
{
    cRecordingObject first("First", 1);
    cRecordingObject second("Second");
    EXPECT_EQ(1, first.GetHandle());
    EXPECT_EQ(2, second.GetHandle());
    EXPECT_STREQ("First", first.GetName());
    // Both sides are char pointers, so this compares addresses and not text: the object's name is
    // the very slot the registry keeps for its handle.
    EXPECT_EQ(gRegistryRouter->GetObjectName(1), first.GetName());
    EXPECT_EQ(1, gRegistryRouter->GetHandle("First"));
    EXPECT_EQ(2, gRegistryRouter->GetHandle("Second"));
    EXPECT_EQ(&second, gRegistryRouter->GetObject(2));
    // Lookups are case-sensitive, and a null name is answered like an unknown one, with no handle.
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle("first"));
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle(nullptr));

    // Replies carry the object's handle as their source.
    first.AddObjectToInformList(0, second.GetHandle(), 0x1000, 0x1000, 0, 0, true);
    DeliverAll();
    ASSERT_EQ(1u, second.mReceived.size());
    EXPECT_EQ(1, second.mReceived[0].mSource);

    const std::string traces = CaptureJVNetTraces([] {
        // Valid handles for names run from 1 to 60,000. Zero and 60,001 lie just outside, and both
        // give null and a trace; 60,000 below gives a slot although no object has it.
        EXPECT_EQ(nullptr, gRegistryRouter->GetObjectName(0));
        EXPECT_EQ(nullptr, gRegistryRouter->GetObjectName(60001));
    });
    EXPECT_TRUE(Contains(traces, "ERROR: Invalid Handle 0\t")) << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: Invalid Handle 60001\t")) << traces;
    EXPECT_NE(nullptr, gRegistryRouter->GetObjectName(60000));
}

// Freed handles go to the back of the ring, behind those not yet given out, so a stale handle held
// by somebody does not soon point at a different object.
TEST_F(cRegistryRouterTest, FreedHandleReturnsOnlyAfterTheRingHasWrapped)
{
    auto one = std::make_unique<cRecordingObject>("One");
    cRecordingObject two("Two");
    auto three = std::make_unique<cRecordingObject>("Three");
    // Handle 1 is released before handle 3, and the ring gives them back in that order. That is
    // why the reused object further down gets 1 and not 3.
    one.reset();
    three.reset();
    cRecordingObject four("Four");
    cRecordingObject five("Five");
    EXPECT_EQ(4, four.GetHandle());
    EXPECT_EQ(5, five.GetHandle());
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle("One"));
    EXPECT_EQ(nullptr, gRegistryRouter->GetObject(1));

    // Take the rest of the ring without objects; the last fresh handle is 60,000.
    UWORD last = 0;
    // Starts at 6 because 1 to 5 were given out above. The counter ends at 60,001, which still
    // fits in 16 bits, so the loop condition does become false.
    for (UWORD expected = 6; expected <= kMaximumHandle; ++expected)
    {
        last = gRegistryRouter->TakeHandle();
        ASSERT_EQ(expected, last);
    }
    EXPECT_EQ(kMaximumHandle, last);

    cRecordingObject reused("Reused");
    EXPECT_EQ(1, reused.GetHandle());
    EXPECT_EQ(1, gRegistryRouter->GetHandle("Reused"));
    // 59,999 handles are now in use although handle 3 is free: the ring refuses.
    const std::string traces = CaptureJVNetTraces([] { EXPECT_EQ(kNoHandle, gRegistryRouter->TakeHandle()); });
    EXPECT_EQ("", traces);
}

TEST_F(cRegistryRouterTest, RingHoldsAtMost59999HandlesAndRefusesReleaseWhenNoneIsUsed)
{
    // Nothing is in use yet, so the ring has no room for a returned handle. Had 7 been taken in,
    // the ring would hold it twice and could give it to two objects.
    std::string traces =
        CaptureJVNetTraces([] { gRegistryRouter->ReleaseHandle(7); });
    EXPECT_TRUE(Contains(traces, "ERROR: There are no used handles to release!\t")) << traces;
    EXPECT_EQ(1, gRegistryRouter->TakeHandle()) << "the refused release must not have entered the ring";

    for (UWORD expected = 2; expected <= 59999; ++expected)
    {
        ASSERT_EQ(expected, gRegistryRouter->TakeHandle());
    }
    // Handle 60,000 has not been given out yet, but with 59,999 in use the ring refuses: it keeps
    // one of its 60,000 places back.
    EXPECT_EQ(kNoHandle, gRegistryRouter->TakeHandle());

    std::unique_ptr<cRecordingObject> refused;
    // A refused object is still constructed and can be used and destroyed; it just has no handle.
    // The unique_ptr is declared outside the lambda so that the object can be inspected after the
    // capture ends.
    traces = CaptureJVNetTraces([&] { refused.reset(new cRecordingObject("Refused")); });
    EXPECT_TRUE(Contains(traces, "ERROR: Not enough handles available!\t")) << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: Registry is full\t")) << traces;
    EXPECT_LT(traces.find("Not enough handles"), traces.find("Registry is full"));
    EXPECT_EQ(kNoHandle, refused->GetHandle());
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle("Refused"));
    // The handles used up above were taken without objects, so zero entries shows that the refused
    // registration left no name behind.
    EXPECT_EQ(0u, gRegistryRouter->GetNameTable().GetEntryCount());

    // One release makes room for one more, the never-used 60,000.
    gRegistryRouter->ReleaseHandle(1);
    // The released handle 1 joins the back of the ring, so the one given out is 60,000, and with
    // that the ring is at its limit again.
    cRecordingObject fits("Fits");
    EXPECT_EQ(kMaximumHandle, fits.GetHandle());
    EXPECT_EQ(kNoHandle, gRegistryRouter->TakeHandle());
}

// The same limit as above, reached by real registrations, so that the name table is as full as it
// can get as well. The i-th object must get handle i and remain findable by name after all the
// table's rebuilds.
TEST_F(cRegistryRouterTest, RegistryIsFullWith59999RealObjects)
{
    std::vector<std::unique_ptr<cRecordingObject>> objects;
    objects.reserve(59999);
    char name[32];
    for (int i = 1; i <= 59999; ++i)
    {
        snprintf(name, sizeof(name), "Object %05d", i);
        objects.emplace_back(new cRecordingObject(name));
        ASSERT_EQ(i, objects.back()->GetHandle());
    }
    std::unique_ptr<cRecordingObject> refused;
    const std::string traces = CaptureJVNetTraces([&] { refused.reset(new cRecordingObject("One Too Many")); });
    EXPECT_TRUE(Contains(traces, "ERROR: Not enough handles available!\t")) << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: Registry is full\t")) << traces;
    EXPECT_EQ(kNoHandle, refused->GetHandle());
    // The full table still finds every name.
    EXPECT_EQ(1, gRegistryRouter->GetHandle("Object 00001"));
    EXPECT_EQ(31234, gRegistryRouter->GetHandle("Object 31234"));
    EXPECT_EQ(59999, gRegistryRouter->GetHandle("Object 59999"));
    EXPECT_EQ(59999u, gRegistryRouter->GetNameTable().GetEntryCount());
}

// ---------------------------------------------------------------- names

// The name slots of all 60,000 handles read as empty, but only the pages of handles given out hold
// memory: a registry of a few hundred objects does not keep four megabytes of zeros.
TEST_F(cRegistryRouterTest, NameSlotsHoldMemoryOnlyForHandlesGivenOut)
{
    // Three hundred objects use a small part of the slot array. Their number goes into the bound
    // on resident pages at the end of the test.
    std::vector<std::unique_ptr<cRecordingObject>> objects;
    for (int i = 0; i < 300; ++i)
    {
        objects.push_back(std::make_unique<cRecordingObject>(("Slot Object " + std::to_string(i)).c_str()));
    }
    const char* first = gRegistryRouter->GetObjectName(1);
    ASSERT_NE(nullptr, first);
    // The slots lie in one block in handle order, so the slot of handle h starts (h - 1) slot
    // lengths after that of handle 1. The page arithmetic below depends on this.
    EXPECT_EQ(first + size_t(cRegistryRouter::kNameSlotLength) * (kMaximumHandle - 1),
              gRegistryRouter->GetObjectName(kMaximumHandle));
    EXPECT_STREQ("", gRegistryRouter->GetObjectName(kMaximumHandle));
    EXPECT_STREQ("", gRegistryRouter->GetObjectName(30000));

    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // mincore accepts only a start address on a page boundary, so the first slot's address is
    // rounded down, and the length is counted from there to the end of the last slot.
    const uintptr_t start = reinterpret_cast<uintptr_t>(first) & ~uintptr_t(page - 1);
    const size_t length = reinterpret_cast<uintptr_t>(first) + size_t(cRegistryRouter::kNameSlotLength) * kMaximumHandle - start;
    // mincore writes one byte for each page, a partly covered last page included, hence the
    // rounding up. With 4096-byte pages a length of 4097 needs two bytes.
    std::vector<unsigned char> resident((length + page - 1) / page);
    ASSERT_EQ(0, mincore(reinterpret_cast<void*>(start), length, resident.data())) << std::strerror(errno);
    size_t residentPages = 0;
    for (unsigned char flags : resident)
    {
        // Only the lowest bit of each byte says whether the page is in memory; the other bits have
        // no defined meaning and are masked off.
        residentPages += flags & 1;
    }
    // Every object's slot, the fixture's own, and the pages either side.
    const size_t usedPages = (objects.size() + 64) * cRegistryRouter::kNameSlotLength / page + 3;
    EXPECT_LE(residentPages, usedPages) << "of " << resident.size();
}

// The length is checked before a handle is taken, so the refused name costs nothing: the next
// object gets handle 2. A name clash, tested below, is noticed later and does use one up for a
// while.
TEST_F(cRegistryRouterTest, NameOf63CharactersRegistersAnd64AreRefused)
{
    const std::string name63(63, 'n');
    const std::string name64 = std::string(63, 'x') + "y";
    cRecordingObject fits(name63.c_str());
    EXPECT_EQ(1, fits.GetHandle());
    EXPECT_EQ(name63, fits.GetName());
    EXPECT_EQ(1, gRegistryRouter->GetHandle(name63.c_str()));

    std::unique_ptr<cRecordingObject> tooLong;
    const std::string traces = CaptureJVNetTraces([&] { tooLong.reset(new cRecordingObject(name64.c_str())); });
    EXPECT_TRUE(Contains(traces, "ERROR: ObjectName length too long: 64\t")) << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: Name: \"" + name64 + "\"\t")) << traces;
    EXPECT_EQ(kNoHandle, tooLong->GetHandle());
    // The name of a refused object is an empty string and not null, so it can still be printed or
    // compared.
    EXPECT_STREQ("", tooLong->GetName());
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle(name64.c_str()));
    // Nothing stored before was lost and no handle was spent.
    EXPECT_EQ(1, gRegistryRouter->GetHandle(name63.c_str()));
    cRecordingObject next("Next");
    EXPECT_EQ(2, next.GetHandle());
}

// The clash is found after a handle has been taken. The refused object gets 3, gives it back to
// the end of the ring, and so the next object to register gets 4.
TEST_F(cRegistryRouterTest, SecondObjectUnderAUsedNameIsRefusedAndTheFirstKeepsIt)
{
    cRecordingObject first("Fader");
    cRecordingObject asker("Asker");
    std::unique_ptr<cRecordingObject> second;
    const std::string traces = CaptureJVNetTraces([&] { second.reset(new cRecordingObject("Fader")); });
    EXPECT_TRUE(Contains(traces, "ERROR: Net object name is not unique, Fader\t")) << traces;
    EXPECT_EQ(kNoHandle, second->GetHandle());
    EXPECT_EQ(first.GetHandle(), gRegistryRouter->GetHandle("Fader"));
    EXPECT_STREQ("Fader", first.GetName());

    // Handle 3 went back to the ring, behind the free ones.
    cRecordingObject next("Next");
    EXPECT_EQ(4, next.GetHandle());

    // A find still reaches the first; unregistering the refused one leaves it alone.
    second->Unregister();
    asker.Send(0, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("Fader"));
    DeliverAll();
    ASSERT_EQ(1u, asker.mReceived.size());
    EXPECT_EQ(M_REPLY_OK, asker.mReceived[0].mMethod);
    // The reply to a find carries the handle in two bytes, high byte first, so handle 1 arrives as
    // 00 01.
    EXPECT_EQ(QByteArray("\x00\x01", 2), asker.mReceived[0].mData);
    EXPECT_EQ(first.GetHandle(), gRegistryRouter->GetHandle("Fader"));
    // Names are case-sensitive.
    cRecordingObject lower("fader");
    EXPECT_NE(kNoHandle, lower.GetHandle());
}

// Holders of found handles trust them while the count stays: every registration and unregistration
// moves it on, and nothing else does.
TEST_F(cRegistryRouterTest, RegistrationCountMovesOnWithEachRegistrationAndUnregistrationOnly)
{
    // The count is compared with its value at the start, so the test does not depend on what was
    // registered before it.
    const ULONG start = gRegistryRouter->GetRegistrationCount();
    auto counted = std::make_unique<cRecordingObject>("Counted");
    EXPECT_EQ(start + 1, gRegistryRouter->GetRegistrationCount());

    EXPECT_EQ(counted->GetHandle(), gRegistryRouter->GetHandle("Counted"));
    // Taking and releasing a handle without an object changes no name, so the count stays. The
    // refused registration below and the destruction of that object must not move it either.
    gRegistryRouter->ReleaseHandle(gRegistryRouter->TakeHandle());
    std::unique_ptr<cRecordingObject> refused;
    CaptureJVNetTraces([&] { refused.reset(new cRecordingObject("Counted")); });
    EXPECT_EQ(kNoHandle, refused->GetHandle());
    refused.reset();
    EXPECT_EQ(start + 1, gRegistryRouter->GetRegistrationCount()) << "lookups, handles and refusals";

    counted.reset();
    EXPECT_EQ(start + 2, gRegistryRouter->GetRegistrationCount());
}

TEST(NetObjectHashMap, HashTakesBytesAsSignedCharacters)
{
    // The values fit hash = hash * 31 + character, starting from 0. Byte E9 counts as -23, giving
    // 2^32 - 23 = 4294967273 alone and 97 * 31 - 23 = 2984 after "a". Whether plain char is signed
    // differs between platforms, so a hash that used it directly could give other values
    // elsewhere.
    EXPECT_EQ(0u, cNetObjectHashMap::Hash(""));
    EXPECT_EQ(97u, cNetObjectHashMap::Hash("a"));
    EXPECT_EQ(99162322u, cNetObjectHashMap::Hash("hello"));
    EXPECT_EQ(4294967273u, cNetObjectHashMap::Hash("\xE9"));
    EXPECT_EQ(2984u, cNetObjectHashMap::Hash("a\xE9"));
    // Wraps in unsigned 32-bit arithmetic.
    EXPECT_EQ(1498789909u, cNetObjectHashMap::Hash("Hello, World!"));
}

TEST(NetObjectHashMap, GrowsToTwiceTheBucketsPlusOnePastEachThreshold)
{
    // Filled completely before the first insert, so the key pointers handed to the map stay valid
    // throughout, whether or not it copies the text.
    std::vector<std::string> keys;
    keys.reserve(2403);
    for (int i = 0; i < 2403; ++i)
    {
        keys.push_back("Key " + std::to_string(i));
    }
    // Only the addresses matter: each byte's address serves as a distinct object pointer for the
    // map to store and give back, and no object is ever built there.
    char objects[2403];
    const auto object = [&objects](int i) { return reinterpret_cast<cNetObject*>(&objects[i]); };

    cNetObjectHashMap map;
    EXPECT_EQ(800u, map.GetBucketCount());
    EXPECT_EQ(600u, map.GetThreshold());
    struct sStep
    {
        int entries;
        ULONG buckets;
        ULONG threshold;
    };
    // The threshold is three quarters of the buckets, rounded down, and the table grows with the
    // entry that passes it. Entry 601 turns 800 buckets into 2 * 800 + 1 = 1601 with threshold
    // 1200; entry 1201 gives 3203 and 2402; entry 2403 gives 6407 and 4805. Each step sits either
    // on a threshold or one past it.
    const sStep steps[] = {{600, 800, 600}, {601, 1601, 1200}, {1200, 1601, 1200},
                           {1201, 3203, 2402}, {2402, 3203, 2402}, {2403, 6407, 4805}};
    int inserted = 0;
    for (const sStep& step : steps)
    {
        // Carries on from where the previous step stopped, so a step's number of entries is a
        // running total and not an amount to add.
        for (; inserted < step.entries; ++inserted)
        {
            ASSERT_TRUE(map.Insert(keys[inserted].c_str(), object(inserted)));
        }
        EXPECT_EQ(ULONG(step.entries), map.GetEntryCount());
        EXPECT_EQ(step.buckets, map.GetBucketCount()) << step.entries;
        EXPECT_EQ(step.threshold, map.GetThreshold()) << step.entries;
    }
    // Every entry survived the rebuilds.
    for (int i = 0; i < inserted; ++i)
    {
        ASSERT_EQ(object(i), map.Find(keys[i].c_str())) << keys[i];
    }

    // A duplicate is refused and the first kept; removal forgets only that key.
    const std::string copy = keys[5];
    EXPECT_FALSE(map.Insert(copy.c_str(), object(6)));
    EXPECT_EQ(object(5), map.Find(copy.c_str()));
    EXPECT_TRUE(map.Remove(copy.c_str()));
    EXPECT_FALSE(map.Remove(copy.c_str()));
    EXPECT_EQ(nullptr, map.Find(copy.c_str()));
    EXPECT_EQ(object(4), map.Find(keys[4].c_str()));
    EXPECT_EQ(ULONG(inserted - 1), map.GetEntryCount());
    // Once removed, the key can be used again, so the earlier refusal depended on the entry and
    // left no mark on the key.
    EXPECT_TRUE(map.Insert(copy.c_str(), object(5)));
}

TEST(NetObjectHashMap, ChainedKeysInOneBucketAreFoundAndRemovedSeparately)
{
    // "Aa" and "BB" hash alike, so they share a chain.
    ASSERT_EQ(cNetObjectHashMap::Hash("Aa"), cNetObjectHashMap::Hash("BB"));
    char objects[3];
    cNetObjectHashMap map;
    ASSERT_TRUE(map.Insert("Aa", reinterpret_cast<cNetObject*>(&objects[0])));
    ASSERT_TRUE(map.Insert("BB", reinterpret_cast<cNetObject*>(&objects[1])));
    ASSERT_TRUE(map.Insert("AaBB", reinterpret_cast<cNetObject*>(&objects[2])));
    EXPECT_EQ(reinterpret_cast<cNetObject*>(&objects[1]), map.Find("BB"));
    // Takes one entry out of a chain that holds both. Unlinking it wrongly would lose the other
    // key or leave the removed one findable.
    EXPECT_TRUE(map.Remove("Aa"));
    EXPECT_EQ(nullptr, map.Find("Aa"));
    EXPECT_EQ(reinterpret_cast<cNetObject*>(&objects[1]), map.Find("BB"));
}

TEST_F(cRegistryRouterTest, NameTableGrowsWithRegistrationsAndShrinksWithUnregistrations)
{
    std::vector<std::unique_ptr<cRecordingObject>> objects;
    char name[32];
    for (int i = 0; i < 601; ++i)
    {
        snprintf(name, sizeof(name), "Strip %d", i);
        objects.emplace_back(new cRecordingObject(name));
    }
    // 601 names are one more than the first threshold of 600, so the table has been rebuilt once,
    // from 800 to 1601 buckets, while the objects were registered.
    EXPECT_EQ(1601u, gRegistryRouter->GetNameTable().GetBucketCount());
    EXPECT_EQ(601u, gRegistryRouter->GetNameTable().GetEntryCount());
    for (int i = 0; i < 601; ++i)
    {
        snprintf(name, sizeof(name), "Strip %d", i);
        ASSERT_EQ(objects[i]->GetHandle(), gRegistryRouter->GetHandle(name));
    }
    // Destroys the objects from index 100 on, and each unregisters in its destructor. "Strip 99"
    // is therefore the last name left and "Strip 100" the first one gone.
    objects.resize(100);
    EXPECT_EQ(100u, gRegistryRouter->GetNameTable().GetEntryCount());
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle("Strip 100"));
    EXPECT_EQ(objects[99]->GetHandle(), gRegistryRouter->GetHandle("Strip 99"));
}

// ---------------------------------------------------------------- the poll loop

TEST_F(cRegistryRouterTest, PollDeliversInQueueOrderWithReadPositionAtTheStart)
{
    cRecordingObject a("A");
    cRecordingObject b("B");
    a.mPassToBase = false;
    b.mPassToBase = false;
    std::vector<std::string> log;
    // Pairs of destination handle and method. The handles are written as numbers: A registered
    // first and has 1, B has 2.
    const UWORD sequence[][2] = {{1, 0x1000}, {2, 0x1001}, {1, 0x1002}, {2, 0x1003}, {1, 0x1004}};
    for (const auto& step : sequence)
    {
        cJVNetMessage message = MakeMessage(0, 0xFFFF, step[0], step[1], QByteArray("\x01\x02", 2));
        message.ReadDataBufferUWORD();
        gRegistryRouter->AddMessageToMessageBuffer(message);
    }
    EXPECT_EQ(5u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    EXPECT_EQ(5u, SyscallGetNumberOfMessagesInBuffer());
    DeliverAll();
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    EXPECT_EQ((std::vector<UWORD>{0x1000, 0x1002, 0x1004}), Methods(a.mReceived));
    EXPECT_EQ((std::vector<UWORD>{0x1001, 0x1003}), Methods(b.mReceived));
}

// Both ways into a handler, from the queue and by a direct send, must rewind the message. A sender
// may have read from it beforehand, as here.
TEST_F(cRegistryRouterTest, HandlerSeesReadPositionZero)
{
    struct cReader : cNetObject
    {
        cReader() : cNetObject("Reader", 0) {}
        ~cReader() override { Unregister(); }
        void EntrypointMessage(cJVNetMessage& message) override
        {
            // The position is noted before the read, as the read moves it on by two.
            mPositions.push_back(message.GetReadPosition());
            mValues.push_back(message.ReadDataBufferUWORD());
        }
        std::vector<UWORD> mPositions;
        std::vector<UWORD> mValues;
    } reader;
    cJVNetMessage message = MakeMessage(0, 0xFFFF, reader.GetHandle(), 0x1000, QByteArray("\xAB\xCD\x00\x01", 4));
    // Leaves the read position at 2. Without a rewind the handler would read 0x0001 from the
    // second pair of bytes where it should read 0xABCD.
    message.ReadDataBufferUWORD();
    gRegistryRouter->PostLocalMessage(message);
    DeliverAll();
    message.ReadDataBufferUWORD();
    gRegistryRouter->SendLocalMessage(message);
    EXPECT_EQ((std::vector<UWORD>{0, 0}), reader.mPositions);
    EXPECT_EQ((std::vector<UWORD>{0xABCD, 0xABCD}), reader.mValues);
}

TEST_F(cRegistryRouterTest, PrependedMessageOvertakesFiveQueuedOnes)
{
    cRecordingObject target("Target");
    target.mPassToBase = false;
    for (UWORD i = 0; i < 5; ++i)
    {
        gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), UWORD(0x1000 + i)));
    }
    gRegistryRouter->PrependLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1FFF));
    EXPECT_EQ(6u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    DeliverAll();
    EXPECT_EQ((std::vector<UWORD>{0x1FFF, 0x1000, 0x1001, 0x1002, 0x1003, 0x1004}), Methods(target.mReceived));
}

// The queue grows while entries are added at both ends, so its front and back move relative to its
// storage. A growth that copied entries in storage order and not in queue order would show up
// here.
TEST_F(cRegistryRouterTest, QueueKeepsOrderWhileItGrowsWithPostsAtBothEnds)
{
    cRecordingObject target("Target");
    target.mPassToBase = false;
    std::deque<UWORD> expected;
    for (UWORD i = 0; i < 3000; ++i)
    {
        const UWORD method = UWORD(0x1000 + i);
        // One post in three goes to the front, so the last of these, i = 2998, is delivered first
        // and the one from i = 1 comes just before the first ordinary post. The deque mirrors each
        // step and gives the expected order.
        if (i % 3 == 1)
        {
            gRegistryRouter->AddMessageToStartOfMessageBuffer(MakeMessage(0, 0xFFFF, target.GetHandle(), method));
            expected.push_front(method);
        }
        else
        {
            gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(0, 0xFFFF, target.GetHandle(), method));
            expected.push_back(method);
        }
    }
    EXPECT_EQ(3000u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    DeliverAll();
    EXPECT_EQ(std::vector<UWORD>(expected.begin(), expected.end()), Methods(target.mReceived));
}

TEST_F(cRegistryRouterTest, PayloadsOfEveryPoolSizeArriveIntact)
{
    cRecordingObject target("Target");
    target.mPassToBase = false;
    // Lengths on both sides of 10 and of 1280, with nothing and 65535, the largest 16-bit length,
    // as the extremes. Short ones follow the longest so that a length left over from an earlier
    // message would be noticed.
    const int lengths[] = {0, 1, 10, 11, 1280, 1281, 5000, 65535, 2, 1279};
    std::vector<QByteArray> sent;
    for (int length : lengths)
    {
        QByteArray data(length, '\0');
        for (int i = 0; i < length; ++i)
        {
            // The pattern depends on both the index and the length, so bytes left from another
            // payload do not match by accident.
            data[i] = char((i * 7 + length) & 0xFF);
        }
        sent.push_back(data);
        gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1000, data));
    }
    DeliverAll();
    // The returned copies are given out again: a second round reuses their buffers.
    for (const QByteArray& data : sent)
    {
        gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1000, data));
    }
    DeliverAll();
    ASSERT_EQ(2 * sent.size(), target.mReceived.size());
    for (size_t i = 0; i < target.mReceived.size(); ++i)
    {
        EXPECT_EQ(sent[i % sent.size()], target.mReceived[i].mData) << "message " << i;
    }
}

// A sender done with its message hands a long one's data over instead of a copy, and keeps a
// buffer of the pool's; a short one is copied and left as it was. Either way each arrives whole,
// in the order posted among ordinary posts.
TEST_F(cRegistryRouterTest, MessagesPostedTakingTheirDataArriveWholeAndInOrder)
{
    cRecordingObject target("Target");
    target.mPassToBase = false;
    struct sCase
    {
        int mLength;
        bool mTaken;
    };
    // 1280 bytes is the longest message that is copied and 1281 the shortest whose data is taken.
    const sCase cases[] = {{0, false}, {4, false}, {1280, false}, {1281, true}, {8192, true}, {65535, true}};
    std::vector<QByteArray> expected;
    for (const sCase& entry : cases)
    {
        SCOPED_TRACE("length " + std::to_string(entry.mLength));
        QByteArray data(entry.mLength, '\0');
        for (int i = 0; i < entry.mLength; ++i)
        {
            data[i] = char((i * 13 + entry.mLength) & 0xFF);
        }
        cJVNetMessage message = MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1000, data);
        // The address is remembered because it reveals which way was taken: after a handover the
        // message holds a different buffer, while after a copy it still holds this one.
        const UBYTE* buffer = message.GetDataBuffer();
        gRegistryRouter->PostLocalMessageTakingData(message);
        // An ordinary message follows each one, so a handover that skipped the queue or joined it
        // late would change the order checked at the end.
        gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x2000));
        expected.push_back(data);
        expected.push_back(QByteArray());
        // A message without data is left out of the address comparison and simply counts as not
        // taken.
        EXPECT_EQ(entry.mTaken, entry.mLength > 0 && message.GetDataBuffer() != buffer);
        if (!entry.mTaken)
        {
            EXPECT_EQ(data, QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()));
        }
    }
    DeliverAll();
    ASSERT_EQ(expected.size(), target.mReceived.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(i % 2 == 0 ? 0x1000 : 0x2000, target.mReceived[i].mMethod) << "message " << i;
        EXPECT_EQ(expected[i], target.mReceived[i].mData) << "message " << i;
    }
    // With the senders' messages destroyed and the queue delivered, no long buffer may still be
    // out. A buffer dropped or counted twice in the exchange would leave another number here.
    EXPECT_EQ(0u, gRegistryRouter->GetMessagePool().GetHeapPool().GetBytesOut());
}

// Each delivered long message is back in the pool before the next is delivered, so that a run of
// them reuses the few the pool keeps rather than allocating one each.
TEST_F(cRegistryRouterTest, DeliveredLongMessageGoesBackToThePoolBeforeTheNextArrives)
{
    class cPoolWatcher : public cNetObject
    {
    public:
        cPoolWatcher() : cNetObject("Watcher", 0) {}
        ~cPoolWatcher() override { Unregister(); }
        void EntrypointMessage(cJVNetMessage&) override
        {
            // Sampled during delivery, so the count includes the message being handled and those
            // that still wait.
            mBytesOut.push_back(gRegistryRouter->GetMessagePool().GetHeapPool().GetBytesOut());
        }
        std::vector<ULONG> mBytesOut;
    };
    cPoolWatcher watcher;
    constexpr int kLength = 5000;
    for (int i = 0; i < 3; ++i)
    {
        gRegistryRouter->PostLocalMessage(
            MakeMessage(0, 0xFFFF, watcher.GetHandle(), 0x1000, QByteArray(kLength, char(i))));
    }
    DeliverAll();
    // The first handler sees all three buffers out, 15000 bytes, the second 10000 and the third
    // 5000. If delivered messages were held until the end of a batch, each of them would see
    // 15000.
    EXPECT_EQ((std::vector<ULONG>{3 * kLength, 2 * kLength, kLength}), watcher.mBytesOut);
    EXPECT_EQ(0u, gRegistryRouter->GetMessagePool().GetHeapPool().GetBytesOut());
}

TEST_F(cRegistryRouterTest, MessagesQueuedByHandlersAreDeliveredInTheSamePass)
{
    // Built from the end of the chain backwards, because each forwarder needs the handle of the
    // object it sends to.
    cRecordingObject last("Last");
    last.mPassToBase = false;
    cForwardingObject middle("Middle", last.GetHandle());
    cForwardingObject first("First", middle.GetHandle());
    first.mPassToBase = false;
    middle.mPassToBase = false;
    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, first.GetHandle(), 0x1000));
    DeliverAll();
    EXPECT_EQ(std::vector<UWORD>{0x1000}, Methods(first.mReceived));
    EXPECT_EQ(std::vector<UWORD>{0x1001}, Methods(middle.mReceived));
    EXPECT_EQ(std::vector<UWORD>{0x1002}, Methods(last.mReceived));
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
}

TEST_F(cRegistryRouterTest, MessagesForUnknownHandlesAreDroppedSilently)
{
    cRecordingObject alive("Alive");
    alive.mPassToBase = false;
    auto gone = std::make_unique<cRecordingObject>("Gone");
    const UWORD goneHandle = gone->GetHandle();
    // Unregistered but not destroyed, so that its record can still be checked for messages that
    // arrived after it left.
    gone->Unregister();
    const std::string traces = CaptureJVNetTraces([&] {
        // Covers a handle above the range, the largest 16-bit value, one whose object has left,
        // one not yet given out, and the highest that is valid. A message to a live object
        // follows, to show that delivery goes on after the drops.
        for (UWORD destination : {UWORD(60001), UWORD(0xFFFF), goneHandle, UWORD(500), kMaximumHandle})
        {
            gRegistryRouter->PostLocalMessage(MakeMessage(0, alive.GetHandle(), destination, 0x1000));
        }
        gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, alive.GetHandle(), 0x1001));
        DeliverAll();
    });
    EXPECT_EQ("", traces);
    EXPECT_EQ(std::vector<UWORD>{0x1001}, Methods(alive.mReceived));
    EXPECT_TRUE(gone->mReceived.empty());
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
}

// A storm queues far more messages at once than steady traffic: the copies it made are freed once
// the ticks have seen a whole span without their being needed, and a storm after that still gets
// every message delivered, whole and in order.
TEST_F(cRegistryRouterTest, MessagesAStormMadeAreFreedOnceTheTicksSeeThemUnneeded)
{
    class cSequenceChecker : public cNetObject
    {
    public:
        cSequenceChecker() : cNetObject("Sequence Checker", 0) {}
        ~cSequenceChecker() override { Unregister(); }
        void EntrypointMessage(cJVNetMessage& message) override
        {
            // The first four bytes hold the sequence number and the last byte repeats its low
            // eight bits. In a message of 4 bytes these overlap, which does no harm because the
            // low byte comes last anyway. In one of 200 bytes they check both ends of the data.
            const ULONG sequence = message.GetDataBufferULONG(0);
            const UWORD expectedLength = sequence % 20 == 0 ? 200 : 4;
            if (sequence != mNext || message.GetLength() != expectedLength ||
                message.GetDataBufferUBYTE(message.GetLength() - 1) != UBYTE(sequence))
            {
                ++mWrong;
            }
            // Continues from the number that arrived, so a single lost message counts as one error
            // and does not make all those after it wrong too.
            mNext = sequence + 1;
        }
        ULONG mNext = 0;
        ULONG mWrong = 0;
    } checker;
    const cJVNetMessagePool& pool = gRegistryRouter->GetMessagePool();
    static constexpr ULONG kStorm = 40000;
    // Takes up the numbering where the last storm ended, so the second one runs from 40000 to
    // 79999 and the checker needs no reset.
    const auto storm = [&checker] {
        const ULONG first = checker.mNext;
        for (ULONG sequence = first; sequence < first + kStorm; ++sequence)
        {
            cJVNetMessage message = MakeMessage(0, 0xFFFF, checker.GetHandle(), 0x1000);
            // One message in twenty has 200 bytes and is held by the medium pool, the other 19
            // have 4 bytes and use the small one. Of 40000 that makes 2000 and 38000, the least
            // counts expected of the two pools.
            message.SetLength(sequence % 20 == 0 ? 200 : 4);
            message.SetDataBufferULONG(sequence, 0);
            message.SetDataBufferUBYTE(UBYTE(sequence), message.GetLength() - 1);
            ASSERT_TRUE(gRegistryRouter->AddMessageToMessageBuffer(message));
        }
        EXPECT_GE(gRegistryRouter->GetNumberOfMessagesInBuffer(), kStorm);
        DeliverAll();
        EXPECT_EQ(first + kStorm, checker.mNext);
        EXPECT_EQ(0u, checker.mWrong);
    };
    const auto tickSpans = [](int spans) {
        for (int tick = 0; tick < spans * cRegistryRouter::kTicksBetweenSpareLooks; ++tick)
        {
            // Each tick queues a tock, so the queue is emptied after it; otherwise the tocks would
            // pile up and need message copies of their own.
            gRegistryRouter->RegistryTick();
            DeliverAll();
        }
    };

    storm();
    const ULONG smallCreated = pool.GetSmallPool().GetCreatedCount();
    const ULONG mediumCreated = pool.GetMediumPool().GetCreatedCount();
    EXPECT_GE(pool.GetSmallPool().GetMadeCount(), kStorm * 19 / 20);
    EXPECT_GE(pool.GetMediumPool().GetMadeCount(), kStorm / 20);

    // Two spans, because the one in which the storm fell shows its copies as needed. Only a span
    // that starts after the storm can find them spare.
    tickSpans(2);
    EXPECT_LT(pool.GetSmallPool().GetMadeCount(), kStorm / 4);
    EXPECT_LT(pool.GetMediumPool().GetMadeCount(), kStorm / 40);
    // The made count falls while the created count stays, so freeing gives back the memory of the
    // copies without taking them off the pool's books. The free count below includes the freed
    // ones, and created minus free is what is out.
    EXPECT_EQ(smallCreated, pool.GetSmallPool().GetCreatedCount());
    EXPECT_EQ(mediumCreated, pool.GetMediumPool().GetCreatedCount());
    // Every copy is back but those the poller keeps for its next return run.
    EXPECT_LE(smallCreated - pool.GetSmallPool().GetFreeCount(), 128u);
    EXPECT_LE(mediumCreated - pool.GetMediumPool().GetFreeCount(), 128u);

    // Freed copies must be made again on demand, so the made count climbs back to its former
    // level, and the sequence check shows that none of the new ones arrives damaged.
    storm();
    EXPECT_GE(pool.GetSmallPool().GetMadeCount(), kStorm * 19 / 20);
    tickSpans(2);
    EXPECT_LT(pool.GetSmallPool().GetMadeCount(), kStorm / 4);
}

TEST_F(cRegistryRouterTest, ClearedPollFlagKeepsMessagesQueuedInOrder)
{
    cRecordingObject target("Target");
    target.mPassToBase = false;
    gRegistryRouter->SetSyscallPollCanRun(false);
    EXPECT_FALSE(gRegistryRouter->GetSyscallPollCanRun());
    for (UWORD method : {0x1000, 0x1001, 0x1002})
    {
        gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), method));
    }
    // With the flag cleared this must neither deliver nor drop anything: the three messages are
    // still counted, and they arrive in their old order once polling is allowed again.
    DeliverAll();
    EXPECT_TRUE(target.mReceived.empty());
    EXPECT_EQ(3u, gRegistryRouter->GetNumberOfMessagesInBuffer());

    gRegistryRouter->SetSyscallPollCanRun(true);
    DeliverAll();
    EXPECT_EQ((std::vector<UWORD>{0x1000, 0x1001, 0x1002}), Methods(target.mReceived));
}

// A poll that finds the queue empty lingers a few tens of microseconds for a next message. On a
// core another thread wants (here a lowest-priority spinner, as a busy machine's background work),
// the linger must not hand the core over: the poller would then wait for the other thread's whole
// turn, milliseconds, before it could deliver anything. What the spinner ran meanwhile is the
// measure: the poller's own switches would count every other program that wakes on that core too.
TEST_F(cRegistryRouterTest, LingeringPollKeepsItsCoreWhenALowPriorityThreadWantsIt)
{
    ASSERT_TRUE(RegistryPollLingers());
    const int cpu = sched_getcpu();
    cpu_set_t original;
    // The thread's own set of cores is saved before it is pinned, and put back before the test can
    // end or skip after that; otherwise the tests that follow would run on one core too.
    ASSERT_EQ(0, sched_getaffinity(0, sizeof(original), &original));
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (cpu < 0 || sched_setaffinity(0, sizeof(one), &one) != 0)
    {
        GTEST_SKIP() << "this thread cannot be kept on one core";
    }
    std::atomic<bool> spinning{false};
    std::atomic<bool> stop{false};
    std::thread spinner([&] {
        const bool placed = sched_setaffinity(0, sizeof(one), &one) == 0;
        // On Linux a thread id given with PRIO_PROCESS changes the nice value of that thread
        // alone. 19 is the lowest priority, so the polling thread keeps its own.
        const bool lowered = setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19) == 0;
        // Remains false if either call failed. The wait below then runs out after two seconds and
        // the test is skipped, as its measurement would mean nothing.
        spinning.store(placed && lowered);
        while (!stop.load(std::memory_order_relaxed))
        {
        }
    });
    const bool spinnerReady = WaitUntil([&] { return spinning.load(); }, std::chrono::milliseconds(2000));

    constexpr int kPolls = 200;
    clockid_t spinnerClock = {};
    // A clock that counts the processor time of the spinner alone. It has to be read before the
    // thread is joined, as it goes away with the thread.
    const bool clockKnown = pthread_getcpuclockid(spinner.native_handle(), &spinnerClock) == 0;
    const auto SpinnerRan = [&] {
        timespec ran = {};
        clock_gettime(spinnerClock, &ran);
        return std::chrono::seconds(ran.tv_sec) + std::chrono::nanoseconds(ran.tv_nsec);
    };
    const auto ranBefore = SpinnerRan();
    const auto start = std::chrono::steady_clock::now();
    for (int poll = 0; poll < kPolls; ++poll)
    {
        // The queue is empty at every one of these calls, so each runs through the whole linger
        // and then returns without delivering anything.
        gRegistryRouter->SyscallPoll();
    }
    const auto polling = std::chrono::steady_clock::now() - start;
    const auto spinnerRan = SpinnerRan() - ranBefore;
    // The spinner is stopped and joined before the checks that may skip, since leaving with a
    // running std::thread would end the program when it is destroyed.
    stop.store(true);
    spinner.join();
    sched_setaffinity(0, sizeof(original), &original);
    if (!spinnerReady || !clockKnown)
    {
        GTEST_SKIP() << "the spinner could not share this thread's core at the lowest priority";
    }
    // Its fair share at the lowest priority is under 2 % of the core; a linger that yielded would give
    // it a whole turn at every poll.
    EXPECT_LT(spinnerRan * 4, polling) << "the spinner ran "
                                       << std::chrono::duration_cast<std::chrono::microseconds>(spinnerRan).count()
                                       << " us of " << std::chrono::duration_cast<std::chrono::microseconds>(polling).count()
                                       << " us of " << kPolls << " lingering polls of an empty queue";
}

// What another thread sends a moment after the queue ran empty is delivered by the same poll.
// Timing decides each trial (the sender or the poller may lose its core, and on a loaded machine
// most trials see one of them off it), so trials go on until one shows it, within a bound far
// beyond what a lingering poll needs.
TEST_F(cRegistryRouterTest, LingeringPollDeliversWhatAnotherThreadSendsAMomentLater)
{
    // The standard lets this call return 0 when the number is not known, and the test is skipped
    // in that case too.
    if (std::thread::hardware_concurrency() < 2)
    {
        GTEST_SKIP() << "the sender needs a core of its own";
    }
    class cCountingObject : public cNetObject
    {
    public:
        cCountingObject() : cNetObject("Counting", 0) {}
        ~cCountingObject() override { Unregister(); }
        void EntrypointMessage(cJVNetMessage&) override { mDelivered.fetch_add(1); }
        // Atomic because the sending thread watches it while the polling thread raises it.
        std::atomic<int> mDelivered{0};
    };
    cCountingObject target;
    constexpr int kMostTrials = 2000;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int inOnePoll = 0;
    int trials = 0;
    // Stops at the first trial that succeeds. Failed trials prove nothing, so they are repeated up
    // to 2000 times or until 30 seconds have passed.
    for (; trials < kMostTrials && inOnePoll == 0 && std::chrono::steady_clock::now() < giveUp; ++trials)
    {
        target.mDelivered.store(0);
        std::atomic<bool> running{false};
        // Spins rather than yields: it is to send at once, not after another thread's turn.
        std::thread sender([&] {
            running.store(true);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Waits for the first message to be handled, so the second is posted when the queue
            // has just run empty. After five seconds it posts regardless, so the thread comes to
            // an end and the count for the trial can still reach two.
            while (target.mDelivered.load() == 0 && std::chrono::steady_clock::now() < deadline)
            {
            }
            gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1001));
        });
        // Thread start-up takes far longer than a linger, so the first message is held back until
        // the sender is known to be running.
        ASSERT_TRUE(WaitUntil([&] { return running.load(); }));
        gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1000));
        gRegistryRouter->SyscallPoll();
        // Read straight after the single poll returns: two means that this poll also delivered the
        // late message. One means that the message missed the linger, and the trial is not
        // counted.
        inOnePoll += target.mDelivered.load() == 2 ? 1 : 0;
        sender.join();
        // Comes after the join, so the second message is certain to be queued by now. Whatever the
        // timing was, each trial must end with both delivered.
        DeliverAll();
        ASSERT_EQ(2, target.mDelivered.load());
    }
    EXPECT_GE(inOnePoll, 1) << "of " << trials << " trials";
}

// Uses no fixture, so it sees the registry as InitialiseSyscall leaves it, before anyone has
// allowed polling.
TEST(RegistryRouterLifecycle, NewRegistryDoesNotPollUntilAllowed)
{
    InitialiseSyscall();
    EXPECT_FALSE(gRegistryRouter->GetSyscallPollCanRun());
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    {
        // The inner block destroys the object, and so unregisters it, while the registry still
        // exists. Its message stays in the queue for the shutdown to deal with.
        cRecordingObject target("Target");
        gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1000));
        gRegistryRouter->SyscallPoll();
        EXPECT_TRUE(target.mReceived.empty());
    }
    // Messages still queued at the end go back to the pools.
    UninitialiseSyscall();
    EXPECT_EQ(nullptr, gRegistryRouter);
    // With the registry gone, the syscall function has to answer 0 and not reach through the null
    // pointer.
    EXPECT_EQ(0u, SyscallGetNumberOfMessagesInBuffer());
}

// A long queue is delivered a batch at a time; what a handler does to the queue
// must land exactly where it would if every message were taken on its own.
// The queue here is longer than any batch, and each step is done by the
// handler of one numbered message.
class cQueueActingObject : public cRecordingObject
{
public:
    explicit cQueueActingObject(const char* name) : cRecordingObject(name) { mPassToBase = false; }
    // The message is recorded before its step runs. A step that polls delivers further messages
    // from inside this call, and their records must come after this one.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        cRecordingObject::EntrypointMessage(message);
        const auto step = mSteps.find(message.mMethod);
        if (step != mSteps.end())
        {
            step->second();
        }
    }
    void Post(UWORD method) { gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, GetHandle(), method)); }
    void Prepend(UWORD method) { gRegistryRouter->PrependLocalMessage(MakeMessage(0, 0xFFFF, GetHandle(), method)); }
    // Actions by method number. Methods without an entry are just recorded.
    std::map<UWORD, std::function<void()>> mSteps;
};

// The queued messages use methods 0 to 599, and those added by steps start at 5000, so the two
// groups cannot be confused in the record.
constexpr UWORD kLongQueue = 600;

// The end is not included: Numbered(0, 11) gives 0 to 10.
std::vector<UWORD> Numbered(UWORD first, UWORD end)
{
    std::vector<UWORD> methods;
    for (UWORD method = first; method < end; ++method)
    {
        methods.push_back(method);
    }
    return methods;
}

std::vector<UWORD> Joined(std::initializer_list<std::vector<UWORD>> parts)
{
    std::vector<UWORD> joined;
    for (const std::vector<UWORD>& part : parts)
    {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

TEST_F(cRegistryRouterTest, PrependsFromHandlersOvertakeEverythingStillQueuedInALongQueue)
{
    cQueueActingObject target("Target");
    target.mSteps[10] = [&] { target.Prepend(5000); };
    // Two at once: the later one first.
    target.mSteps[200] = [&] {
        target.Prepend(5001);
        target.Prepend(5002);
        target.Post(5003);
    };
    // A prepend from the handler of a message that was itself prepended: 5004 must come next,
    // ahead of 5001, which was already waiting at the front.
    target.mSteps[5002] = [&] { target.Prepend(5004); };
    for (UWORD method = 0; method < kLongQueue; ++method)
    {
        target.Post(method);
    }
    DeliverAll();
    // 5000 follows 10 directly. After 200 come 5002, then 5004 prepended by it, then 5001, and the
    // queue resumes at 201. 5003 was posted in the ordinary way and so comes after 599.
    EXPECT_EQ(Joined({Numbered(0, 11), {5000}, Numbered(11, 201), {5002, 5004, 5001}, Numbered(201, kLongQueue),
                      {5003}}),
              Methods(target.mReceived));
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
}

TEST_F(cRegistryRouterTest, PollStoppedByAHandlerLeavesTheRestQueuedInOrder)
{
    cQueueActingObject target("Target");
    // Message 20 puts one message at the front and then forbids polling. The poll has to stop
    // after this handler, even if it has already taken further messages off the queue.
    target.mSteps[20] = [&] {
        target.Prepend(5000);
        gRegistryRouter->SetSyscallPollCanRun(false);
    };
    for (UWORD method = 0; method < kLongQueue; ++method)
    {
        target.Post(method);
    }
    DeliverAll();
    EXPECT_EQ(Numbered(0, 21), Methods(target.mReceived));
    // Messages 0 to 20 are delivered, which leaves 579 of the 600, and the prepended 5000 makes
    // 580.
    EXPECT_EQ(ULONG(kLongQueue - 21 + 1), gRegistryRouter->GetNumberOfMessagesInBuffer());
    // Added while polling is stopped: 5001 has to go ahead of 5000 and 5002 behind 599. This shows
    // that messages taken but not delivered went back to their places.
    target.Prepend(5001);
    target.Post(5002);
    target.mReceived.clear();
    gRegistryRouter->SetSyscallPollCanRun(true);
    DeliverAll();
    EXPECT_EQ(Joined({{5001, 5000}, Numbered(21, kLongQueue), {5002}}), Methods(target.mReceived));
}

TEST_F(cRegistryRouterTest, HandlerThatPollsDeliversTheRestOnceEachInOrder)
{
    cQueueActingObject target("Target");
    // The poll inside the handler delivers 6 to 599 and then 5000 before the handler returns. The
    // outer poll must notice this and not deliver the messages it had already taken a second time.
    target.mSteps[5] = [&] {
        target.Post(5000);
        gRegistryRouter->SyscallPoll();
    };
    // Runs within the nested poll, so a prepend at that depth must overtake the rest of the queue
    // just as it does at the outer level.
    target.mSteps[300] = [&] { target.Prepend(5001); };
    for (UWORD method = 0; method < kLongQueue; ++method)
    {
        target.Post(method);
    }
    DeliverAll();
    EXPECT_EQ(Joined({Numbered(0, 301), {5001}, Numbered(301, kLongQueue), {5000}}), Methods(target.mReceived));
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
}

TEST_F(cRegistryRouterTest, CountSeenByAHandlerIsWhatIsStillToBeDelivered)
{
    cQueueActingObject target("Target");
    std::vector<ULONG> counts;
    // The handler of message n must see 599 - n, for instance 472 at 127. Its own message no
    // longer counts, but those taken along in the same batch do. The numbers include both ends and
    // the values around 128.
    for (UWORD method : {0, 1, 127, 128, 129, 300, 599})
    {
        target.mSteps[method] = [&] { counts.push_back(gRegistryRouter->GetNumberOfMessagesInBuffer()); };
    }
    for (UWORD method = 0; method < kLongQueue; ++method)
    {
        target.Post(method);
    }
    DeliverAll();
    EXPECT_EQ((std::vector<ULONG>{599, 598, 472, 471, 470, 299, 0}), counts);
}

TEST_F(cRegistryRouterTest, SendLocalMessageDeliversAtOnceAheadOfTheQueue)
{
    cRecordingObject target("Target");
    target.mPassToBase = false;
    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1000));
    cJVNetMessage now = MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1001);
    // Runs the handler before it returns and leaves the queue alone, which is why 0x1001 is
    // recorded ahead of 0x1000 although that one was sent earlier.
    gRegistryRouter->SendLocalMessage(now);
    EXPECT_EQ(std::vector<UWORD>{0x1001}, Methods(target.mReceived));
    EXPECT_EQ(1u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    cJVNetMessage nowhere = MakeMessage(0, 0xFFFF, 60001, 0x1001);
    // A direct send to a handle outside the range does nothing, as the unchanged record shows.
    gRegistryRouter->SendLocalMessage(nowhere);
    DeliverAll();
    EXPECT_EQ((std::vector<UWORD>{0x1001, 0x1000}), Methods(target.mReceived));
}

// ---------------------------------------------------------------- ticks and tocks

TEST_F(cRegistryRouterTest, TockPassRunsAfterEverythingTheTickHandlersQueued)
{
    // The log comes before the objects that hold references to it, so it is destroyed after them.
    std::vector<std::string> log;
    cEventObject receiver("Receiver", log);
    cEventObject ticker("Ticker", log, true, true);
    cEventObject second("Second", log, true, false);
    cEventObject tocker("Tocker", log, false, true);
    ticker.mTickTarget = receiver.GetHandle();
    ticker.mSendOnTick = {0x1001, 0x1002};

    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, receiver.GetHandle(), 0x1000));
    // The tick is itself a queued message. Its pass sends 0x1001 and 0x1002, which land behind the
    // waiting 0x1003, and then the registry queues the tock behind those. So the log shows 4096,
    // the ticks, 4099, 4097, 4098 and last the tocks.
    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, kRegistryHandle, M_REG_TICK));
    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, receiver.GetHandle(), 0x1003));
    DeliverAll();
    const std::vector<std::string> expected = {
        "message Receiver 4096", "tick Ticker",           "tick Second", "message Receiver 4099",
        "message Receiver 4097", "message Receiver 4098", "tock Ticker", "tock Tocker",
    };
    EXPECT_EQ(expected, log);

    // Called directly, the tock pass runs alone.
    log.clear();
    gRegistryRouter->RegistryTock();
    EXPECT_EQ((std::vector<std::string>{"tock Ticker", "tock Tocker"}), log);
}

TEST_F(cRegistryRouterTest, UnregisteredObjectsLeaveTheTickAndTockPasses)
{
    std::vector<std::string> log;
    cEventObject first("First", log, true, true);
    auto leaving = std::make_unique<cEventObject>("Leaving", log, true, true);
    cEventObject last("Last", log, true, true);
    cEventObject victim("Victim", log, true, false);

    leaving.reset();
    // Unregistering an object during the pass keeps it out of the rest of the pass.
    first.mUnregisterOnTick = &victim;
    gRegistryRouter->RegistryTick();
    DeliverAll();
    EXPECT_EQ((std::vector<std::string>{"tick First", "tick Last", "tock First", "tock Last"}), log);

    log.clear();
    // The second pass runs without any change to the objects, to show that the removal in mid-pass
    // left the list in order.
    first.mUnregisterOnTick = nullptr;
    gRegistryRouter->RegistryTick();
    DeliverAll();
    EXPECT_EQ((std::vector<std::string>{"tick First", "tick Last", "tock First", "tock Last"}), log);
}

// An object with a wake counter is passed by while the counter stands still; the others, and its
// tock, run as ever and in their order.
TEST_F(cRegistryRouterTest, WakeGatedObjectTicksOnlyAfterItsCounterMoves)
{
    std::vector<std::string> log;
    // Starts at 7 because the value itself means nothing; only a change does. It is declared
    // before the objects, so it is still there when the gated one unregisters.
    std::atomic<ULONG> wake{7};
    cEventObject first("First", log, true, false);
    cEventObject gated("Gated", log, true, true);
    cEventObject last("Last", log, true, false);
    // Hands over the counter's address, which the registry reads again at later passes.
    gRegistryRouter->SetTickScanWake(&gated, &wake);

    using tLog = std::vector<std::string>;
    const tLog all = {"tick First", "tick Gated", "tick Last", "tock Gated"};
    const tLog passedBy = {"tick First", "tick Last", "tock Gated"};
    const struct
    {
        const char* mWhat;
        std::function<void()> mChange;
        tLog mExpected;
    } cases[] = {
        {"the first pass ticks it whatever the count", [] {}, all},
        {"a still counter passes it by", [] {}, passedBy},
        {"and goes on doing so", [] {}, passedBy},
        {"a moved counter ticks it once", [&] { wake.fetch_add(1); }, all},
        {"after which it is passed by again", [] {}, passedBy},
        // Moved during its own tick, after the pass looked: the next pass must not miss it.
        {"a move and one during its own tick",
         [&] {
             // The first raise makes this pass tick the object, whose tick then raises the counter
             // again. The pass must remember the value it read before the tick; if it read the
             // counter afterwards, the second raise would go unnoticed and the next pass would
             // skip the object.
             wake.fetch_add(1);
             gated.mWakeOnTick = &wake;
         },
         all},
        {"the move during the tick", [&] { gated.mWakeOnTick = nullptr; }, all},
        {"still again", [] {}, passedBy},
        {"a wake set anew ticks it once", [&] { gRegistryRouter->SetTickScanWake(&gated, &wake); }, all},
        {"no wake: ticked every pass", [&] { gRegistryRouter->SetTickScanWake(&gated, nullptr); }, all},
        {"no wake, still counter", [] {}, all},
    };
    for (const auto& entry : cases)
    {
        // The change comes before the log is cleared and the pass runs, so each entry expects what
        // a single pass does after its change. The entries build on one another, and their order
        // matters.
        entry.mChange();
        log.clear();
        gRegistryRouter->RegistryTick();
        DeliverAll();
        EXPECT_EQ(entry.mExpected, log) << entry.mWhat;
    }
}

TEST_F(cRegistryRouterTest, WakeForAnObjectOutsideTheTickPassIsTracedAndIgnored)
{
    std::vector<std::string> log;
    std::atomic<ULONG> wake{0};
    cEventObject tocker("Only Tocks", log, false, true);
    cEventObject ticker("Ticks", log, true, false);
    const std::string traces = CaptureJVNetTraces([&] {
        gRegistryRouter->SetTickScanWake(&tocker, &wake);
        // A null object is reported in the same way, with "(null)" as its name, and is not looked
        // into.
        gRegistryRouter->SetTickScanWake(nullptr, &wake);
    });
    EXPECT_TRUE(Contains(traces, "ERROR: Tick wake set for an object that is not in the tick pass, Only Tocks\t"))
        << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: Tick wake set for an object that is not in the tick pass, (null)\t"))
        << traces;
    // Two passes, since a wake wrongly accepted would show only from the second on: the first pass
    // ticks an object whatever its counter says.
    for (int pass = 0; pass < 2; ++pass)
    {
        log.clear();
        gRegistryRouter->RegistryTick();
        DeliverAll();
        EXPECT_EQ((std::vector<std::string>{"tick Ticks", "tock Only Tocks"}), log) << pass;
    }
}

TEST_F(cRegistryRouterTest, TockIsPostedFromTheRegistryThroughTheOrdinarySend)
{
    struct cCatcher : cSyscallSendMessageCallback
    {
        bool InterceptMessage(cJVNetMessage& message) override
        {
            mCaught.push_back(cRecordingNetworkTransport::Record(message));
            // Returning false lets the message go on, which is why it is found in the queue at the
            // end of the test.
            return false;
        }
        std::vector<sReceivedMessage> mCaught;
    } catcher;
    SetSyscallSendMessageCallback(&catcher);
    // Called directly, with no delivery after it, so the tock is seen at the moment it is sent.
    // Sent through SyscallSendMessage, it passes the callback before it joins the queue.
    gRegistryRouter->RegistryTick();
    ASSERT_EQ(1u, catcher.mCaught.size());
    EXPECT_EQ(0, catcher.mCaught[0].mConnectionId);
    EXPECT_EQ(0, catcher.mCaught[0].mDestination);
    EXPECT_EQ(0, catcher.mCaught[0].mSource);
    EXPECT_EQ(M_REG_TOCK, catcher.mCaught[0].mMethod);
    EXPECT_TRUE(catcher.mCaught[0].mData.isEmpty());
    EXPECT_EQ(1u, gRegistryRouter->GetNumberOfMessagesInBuffer());
}

// ---------------------------------------------------------------- the registry's own methods

TEST_F(cRegistryRouterTest, FindByNameAnswersWithTheHandleOrFails)
{
    std::vector<std::unique_ptr<cRecordingObject>> fillers;
    // 0x0133 fillers give the wanted object handle 0x0134. Both of its bytes differ from zero and
    // from each other, so a reply with the bytes swapped would be noticed.
    for (int i = 0; i < 0x0133; ++i)
    {
        fillers.emplace_back(new cRecordingObject(("Filler " + std::to_string(i)).c_str()));
    }
    cRecordingObject wanted("Wanted");
    ASSERT_EQ(0x0134, wanted.GetHandle());
    cRecordingObject asker("Asker");
    asker.mPassToBase = false;

    asker.Send(0, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("Wanted"));
    asker.Send(0, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("Unwanted"));
    // The same name with a small first letter must fail just as an unknown one does.
    asker.Send(0, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("wanted"));
    DeliverAll();
    ASSERT_EQ(3u, asker.mReceived.size());
    EXPECT_EQ(M_REPLY_OK, asker.mReceived[0].mMethod);
    EXPECT_EQ(QByteArray("\x01\x34", 2), asker.mReceived[0].mData);
    EXPECT_EQ(kRegistryHandle, asker.mReceived[0].mSource);
    EXPECT_EQ(asker.GetHandle(), asker.mReceived[0].mDestination);
    EXPECT_EQ(0, asker.mReceived[0].mConnectionId);
    for (size_t i : {size_t(1), size_t(2)})
    {
        EXPECT_EQ(M_REPLY_FAIL, asker.mReceived[i].mMethod);
        EXPECT_TRUE(asker.mReceived[i].mData.isEmpty());
        EXPECT_EQ(asker.GetHandle(), asker.mReceived[i].mDestination);
    }

    // A request from another unit is answered over its connection.
    gRegistryRouter->PostLocalMessage(
        MakeMessage(3, 0x0042, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("Wanted")));
    DeliverAll();
    // The answer goes over the connection the request came in on, to the handle that asked there.
    // No host is looked up, as the path named none.
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(3, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(0x0042, mTransport.mSent[0].mDestination);
    EXPECT_EQ(M_REPLY_OK, mTransport.mSent[0].mMethod);
    EXPECT_EQ(QByteArray("\x01\x34", 2), mTransport.mSent[0].mData);
    EXPECT_TRUE(mTransport.mFoundHosts.empty());
}

TEST_F(cRegistryRouterTest, LocalFindOnAnotherHostIsForwardedWithTheObjectNameAlone)
{
    std::vector<std::unique_ptr<cRecordingObject>> fillers;
    for (int i = 0; i < 11; ++i)
    {
        fillers.emplace_back(new cRecordingObject(("Filler " + std::to_string(i)).c_str()));
    }
    cRecordingObject asker("Asker");
    asker.mPassToBase = false;
    ASSERT_EQ(12, asker.GetHandle());
    // The test transport knows this one host, as connection 7; any other name cannot be reached.
    mTransport.mConnections["Desk"] = 7;

    // The path is split at its first slash: "Desk" is the host, and "Input Channel 01/Gate" goes
    // out whole because an object's name may contain slashes itself.
    asker.Send(0, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("Desk/Input Channel 01/Gate"));
    DeliverAll();
    EXPECT_EQ(std::vector<std::string>{"Desk"}, mTransport.mFoundHosts);
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(7, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(kRegistryHandle, mTransport.mSent[0].mDestination);
    // The asker's own handle stays in the forwarded request as its source, so that the other unit
    // can address its reply to the asker and the registry here need not remember the request.
    EXPECT_EQ(12, mTransport.mSent[0].mSource);
    EXPECT_EQ(M_REG_FIND_OBJECT, mTransport.mSent[0].mMethod);
    EXPECT_EQ(PathBytes("Input Channel 01/Gate"), mTransport.mSent[0].mData);
    EXPECT_TRUE(asker.mReceived.empty()) << "the other unit answers the asker itself";

    // A host that cannot be reached is answered at once.
    mTransport.mSent.clear();
    asker.Send(0, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("Offline/Fader"));
    DeliverAll();
    EXPECT_EQ((std::vector<std::string>{"Desk", "Offline"}), mTransport.mFoundHosts);
    EXPECT_TRUE(mTransport.mSent.empty());
    ASSERT_EQ(1u, asker.mReceived.size());
    EXPECT_EQ(M_REPLY_FAIL, asker.mReceived[0].mMethod);
    EXPECT_EQ(12, asker.mReceived[0].mDestination);
    EXPECT_EQ(kRegistryHandle, asker.mReceived[0].mSource);
    EXPECT_TRUE(asker.mReceived[0].mData.isEmpty());
}

// A unit that asks over a connection may only find objects here. If its request were passed on,
// this unit would open connections to third hosts on its behalf. The local object with the same
// last name shows that the host part is not simply ignored.
TEST_F(cRegistryRouterTest, FindOnAnotherHostFromAnotherUnitIsRefused)
{
    cRecordingObject local("Fader");
    mTransport.mConnections["Desk"] = 7;
    const std::string traces = CaptureJVNetTraces([&] {
        gRegistryRouter->PostLocalMessage(
            MakeMessage(3, 0x0051, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("Desk/Fader")));
        DeliverAll();
    });
    EXPECT_TRUE(Contains(traces, "ERROR: Find of \"Desk/Fader\" over connection 3 refused")) << traces;
    EXPECT_TRUE(mTransport.mFoundHosts.empty()) << "no connection may be opened for a peer";
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(3, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(0x0051, mTransport.mSent[0].mDestination);
    EXPECT_EQ(kRegistryHandle, mTransport.mSent[0].mSource);
    EXPECT_EQ(M_REPLY_FAIL, mTransport.mSent[0].mMethod);
    EXPECT_TRUE(mTransport.mSent[0].mData.isEmpty());
}

TEST_F(cRegistryRouterTest, FindWithoutATerminatedPathIsTracedAndDropped)
{
    cRecordingObject wanted("Wanted");
    cRecordingObject asker("Asker");
    asker.mPassToBase = false;
    // QByteArray's length leaves out the NUL of a literal, so these arrive without an end mark: a
    // name, nothing at all, and a path with a host. The lookup must not read past the data in
    // search of an end.
    const QByteArray unterminated[] = {QByteArray("Wanted"), QByteArray(), QByteArray("Desk/Wanted")};
    for (const QByteArray& data : unterminated)
    {
        const std::string traces = CaptureJVNetTraces([&] {
            asker.Send(0, kRegistryHandle, M_REG_FIND_OBJECT, data);
            // The same data sent as if over connection 4. Neither asker gets a reply, not even a
            // failure.
            gRegistryRouter->PostLocalMessage(MakeMessage(4, 9, kRegistryHandle, M_REG_FIND_OBJECT, data));
            DeliverAll();
        });
        EXPECT_TRUE(Contains(traces, "ERROR: Find request without a NUL-terminated path dropped")) << traces;
        EXPECT_TRUE(asker.mReceived.empty()) << data.constData();
        EXPECT_TRUE(mTransport.mSent.empty()) << data.constData();
    }
    EXPECT_TRUE(mTransport.mFoundHosts.empty());
    // Bytes after the NUL are not part of the path.
    asker.Send(0, kRegistryHandle, M_REG_FIND_OBJECT, PathBytes("Wanted") + "junk");
    DeliverAll();
    ASSERT_EQ(1u, asker.mReceived.size());
    EXPECT_EQ(M_REPLY_OK, asker.mReceived[0].mMethod);
}

TEST_F(cRegistryRouterTest, RegistryReportsMethodsItDoesNotKnow)
{
    cRecordingObject asker("Asker");
    struct sCase
    {
        UWORD connectionId;
        UWORD method;
        // Null where the method is expected to pass without any trace.
        const char* trace;
    };
    const sCase cases[] = {
        {0, 0x012C,
         "ERROR: Reg EntrypointMessage unknown method 0x12C, Message->mSource = 0x1, Message->mConnectionId = 0x0\t"},
        {0x0B, M_REPLY_OK,
         "ERROR: Reg EntrypointMessage unknown method 0x2, Message->mSource = 0x1, Message->mConnectionId = 0xB\t"},
        {0, 0x1000,
         "ERROR: Reg EntrypointMessage unknown method 0x1000, Message->mSource = 0x1, Message->mConnectionId = 0x0\t"},
        {0, M_TEST_PRINT_REGISTRY, nullptr},
        {0, M_REG_DO_WORK, nullptr},
    };
    for (const sCase& c : cases)
    {
        const std::string traces = CaptureJVNetTraces([&] {
            // The source is the asker's handle, 1, even for the message over connection 0x0B. The
            // trace prints its numbers in hexadecimal with capital letters and no leading zeros.
            gRegistryRouter->PostLocalMessage(MakeMessage(c.connectionId, asker.GetHandle(), kRegistryHandle, c.method));
            DeliverAll();
        });
        if (c.trace != nullptr)
        {
            EXPECT_TRUE(Contains(traces, c.trace)) << traces;
        }
        else
        {
            EXPECT_EQ("", traces) << c.method;
        }
    }
    EXPECT_TRUE(asker.mReceived.empty());
    EXPECT_TRUE(mTransport.mSent.empty());
}

// ---------------------------------------------------------------- the queue dump

class cQueueDumpTest : public cRegistryRouterTest
{
protected:
    // The base set-up comes first, as the line that sets the folder needs the registry. The
    // EventLogs folder is not created here; the dump has to do that itself.
    void SetUp() override
    {
        cRegistryRouterTest::SetUp();
        ASSERT_TRUE(mLogFolder.isValid());
        gRegistryRouter->SetLogFolder(mLogFolder.path() + "/EventLogs");
    }

    // Sent directly and not queued, so the request is handled before the call returns and does not
    // appear in the list it asks for.
    static void RequestDump(UWORD connectionId)
    {
        cJVNetMessage request = MakeMessage(connectionId, 0xFFFF, kRegistryHandle, M_TEST_PRINT_MESS_POOLS);
        gRegistryRouter->SendLocalMessage(request);
    }

    QStringList DumpLines() const
    {
        // The file is written on another thread, so its end is awaited before the file is opened;
        // otherwise the lines read could be incomplete.
        EXPECT_TRUE(cRegistryRouter::MesspoolsWritten());
        QFile file(mLogFolder.path() + "/EventLogs/Messpools.txt");
        if (!file.open(QIODevice::ReadOnly))
        {
            return QStringList();
        }
        // The file ends in a line break, so the last element of the list is an empty string. The
        // line counts in the tests include it.
        return QString::fromUtf8(file.readAll()).split('\n');
    }

    QTemporaryDir mLogFolder;
};

TEST_F(cQueueDumpTest, DefaultLogFolderIsTheEventLogFolderOfTheAppData)
{
    cRegistryRouter fresh;
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/EventLogs", fresh.GetLogFolder());
    EXPECT_EQ(mLogFolder.path() + "/EventLogs", gRegistryRouter->GetLogFolder());
}

TEST_F(cQueueDumpTest, DumpWritesOneLinePerQueuedMessageIntoTheLogFolder)
{
    std::vector<std::unique_ptr<cRecordingObject>> objects;
    for (const char* name : {"One", "Two", "Three", "Four", "Mix Bus 05"})
    {
        objects.emplace_back(new cRecordingObject(name));
    }
    ASSERT_EQ(5, objects.back()->GetHandle());
    struct sCase
    {
        UWORD connectionId;
        UWORD source;
        UWORD destination;
        UWORD method;
        int length;
        const char* line;
    };
    // "Adjusted" is the method less the start of its range: below 0x100 it is unchanged, from
    // 0x100 on it is less 256 (4095 gives 3839), from 0x1000 on less 4096 (4099 gives 3). Handle 0
    // reads "Registry", a valid handle without an object "NULL Object", one above 60,000
    // "INVALID_HANDLE". With a connection other than 0 the source is remote, but the destination
    // is still looked up here.
    const sCase cases[] = {
        {0, 5, 0, 0x1003, 2,
         "Message - Connection ID: 0   RawMethod: 4099  Adjusted: 3  PARAMETER_BASE method   Length: 2   "
         "Source: \"Mix Bus 05\"   Destination: \"Registry\""},
        {2, 5, 0, 0x1003, 2,
         "Message - Connection ID: 2   RawMethod: 4099  Adjusted: 3  PARAMETER_BASE method   Length: 2   "
         "Source: \"Remote Object - Handle 5\"   Destination: \"Registry\""},
        {0, 0, 1, M_INVALID_MESSAGE, 0,
         "Message - Connection ID: 0   RawMethod: 0  Adjusted: 0  Is: M_INVALID_MESSAGE   Length: 0   "
         "Source: \"Registry\"   Destination: \"One\""},
        {0, 77, 0, M_REG_TICK, 0,
         "Message - Connection ID: 0   RawMethod: 1  Adjusted: 1  Is: M_REG_TICK   Length: 0   "
         "Source: \"NULL Object - Handle 77\"   Destination: \"Registry\""},
        {0, 60001, 60000, M_REG_DO_WORK, 1,
         "Message - Connection ID: 0   RawMethod: 22  Adjusted: 22  Is: M_REG_DO_WORK   Length: 1   "
         "Source: \"INVALID_HANDLE\"   Destination: \"NULL Object - Handle 60000\""},
        {0, 0xFFFF, 0xFFFF, 23, 0,
         "Message - Connection ID: 0   RawMethod: 23  Adjusted: 23  unspecified base method   Length: 0   "
         "Source: \"INVALID_HANDLE\"   Destination: \"INVALID_HANDLE\""},
        {0, 2, 3, 255, 0,
         "Message - Connection ID: 0   RawMethod: 255  Adjusted: 255  unspecified base method   Length: 0   "
         "Source: \"Two\"   Destination: \"Three\""},
        {0, 2, 4, 0x100, 0,
         "Message - Connection ID: 0   RawMethod: 256  Adjusted: 0  NON_PARAMETER_BASE method   Length: 0   "
         "Source: \"Two\"   Destination: \"Four\""},
        {9, 0, 4, 0xFFF, 1300,
         "Message - Connection ID: 9   RawMethod: 4095  Adjusted: 3839  NON_PARAMETER_BASE method   Length: 1300   "
         "Source: \"Remote Object - Handle 0\"   Destination: \"Four\""},
        {0, 1, 2, 0xFFFF, 0,
         "Message - Connection ID: 0   RawMethod: 65535  Adjusted: 61439  PARAMETER_BASE method   Length: 0   "
         "Source: \"One\"   Destination: \"Two\""},
    };
    for (const sCase& c : cases)
    {
        gRegistryRouter->AddMessageToMessageBuffer(
            MakeMessage(c.connectionId, c.source, c.destination, c.method, QByteArray(c.length, 'x')));
    }

    // The dump goes to the log folder, whatever the current folder is.
    QTemporaryDir workingFolder;
    ASSERT_TRUE(workingFolder.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingFolder.path()));
    const std::string traces = CaptureJVNetTraces([] {
        RequestDump(kLocalConnection);
        // Waits for the writer inside the capture, while the other current folder is still in
        // force, so a trace or a stray file from the writing thread cannot escape the checks.
        EXPECT_TRUE(cRegistryRouter::MesspoolsWritten());
    });
    QDir::setCurrent(previous);
    EXPECT_EQ("", traces);
    EXPECT_FALSE(QFile::exists(workingFolder.path() + "/Messpools.txt"));

    const QStringList lines = DumpLines();
    const size_t count = sizeof(cases) / sizeof(cases[0]);
    // One line for each message, plus the heading, the end line and the empty string after the
    // last line break: 13 for the ten cases.
    ASSERT_EQ(int(count) + 3, lines.size()) << lines.join('\n').toStdString();
    const QRegularExpression header("^-------------------Messpools Printout: (\\d\\d:\\d\\d:\\d\\d \\d\\d/\\d\\d/\\d{4})$");
    const QRegularExpressionMatch match = header.match(lines[0]);
    ASSERT_TRUE(match.hasMatch()) << lines[0].toStdString();
    for (size_t i = 0; i < count; ++i)
    {
        EXPECT_EQ(cases[i].line, lines[int(i) + 1].toStdString());
    }
    // The end line repeats the time of the heading, so the time is taken once for a dump and does
    // not change while it is written.
    EXPECT_EQ("----------------------------------End: " + match.captured(1), lines[int(count) + 1]);
    EXPECT_EQ("", lines.last());
    // The dump only reads the queue.
    EXPECT_EQ(ULONG(count), gRegistryRouter->GetNumberOfMessagesInBuffer());

    // A second dump is appended after the first.
    RequestDump(kLocalConnection);
    const QStringList again = DumpLines();
    // The empty last piece of the first dump becomes the start of the second one's heading, so one
    // element is lost: two dumps of 13 give 25. The second heading is therefore at index 12.
    ASSERT_EQ(2 * lines.size() - 1, again.size()) << again.join('\n').toStdString();
    EXPECT_TRUE(again[lines.size() - 1].startsWith("-------------------Messpools Printout: "));
    EXPECT_EQ(lines[1], again[lines.size()]);
}

TEST_F(cQueueDumpTest, DumpDeliveredFromALongQueueListsWhatIsStillToComeInOrder)
{
    // Delivered from the queue, the request is taken along with some of the messages behind
    // it; the dump lists all of those that wait, in delivery order, and only those.
    cRecordingObject target("Target");
    target.mPassToBase = false;
    // Delivered before the request, so it must not appear in the dump, although it came from the
    // same queue and perhaps the same batch.
    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1000));
    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, kRegistryHandle, M_TEST_PRINT_MESS_POOLS));
    constexpr int kBehind = 300;
    for (int i = 0; i < kBehind; ++i)
    {
        gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), UWORD(0x1001 + i)));
    }
    const std::string traces = CaptureJVNetTraces([] { DeliverAll(); });
    EXPECT_EQ("", traces);
    const QStringList lines = DumpLines();
    ASSERT_EQ(kBehind + 3, lines.size()) << lines.join('\n').toStdString();
    for (int i = 0; i < kBehind; ++i)
    {
        // The blank after the number keeps 4097 from matching a longer number that begins with the
        // same digits.
        EXPECT_TRUE(lines[i + 1].contains(QStringLiteral("RawMethod: %1 ").arg(0x1001 + i)))
            << lines[i + 1].toStdString();
    }
    // Writing the dump takes nothing from the queue: the 300 messages listed are still delivered,
    // after the one ahead of the request.
    EXPECT_EQ(size_t(kBehind + 1), target.mReceived.size());
}

TEST_F(cQueueDumpTest, DumpIsOnlyWrittenForLocalRequests)
{
    cRecordingObject object("Object");
    gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(0, 1, 1, 0x1000));
    for (UWORD connectionId : {UWORD(2), UWORD(70), kNoConnection})
    {
        const std::string traces = CaptureJVNetTraces([&] { RequestDump(connectionId); });
        EXPECT_TRUE(Contains(traces, "ERROR: Queue dump requested over connection " + std::to_string(connectionId) +
                                         " refused"))
            << traces;
        // Only once no writing is pending does the absence of the file prove anything.
        ASSERT_TRUE(cRegistryRouter::MesspoolsWritten());
        EXPECT_FALSE(QFile::exists(mLogFolder.path() + "/EventLogs/Messpools.txt"));
    }
    EXPECT_TRUE(mTransport.mSent.empty());
    RequestDump(kLocalConnection);
    ASSERT_TRUE(cRegistryRouter::MesspoolsWritten());
    EXPECT_TRUE(QFile::exists(mLogFolder.path() + "/EventLogs/Messpools.txt"));
}

// An ordinary file stands where a folder is needed, so the folder cannot be created nor the dump
// opened. The failure must be traced and not pass in silence.
TEST_F(cQueueDumpTest, DumpThatCannotOpenItsFileSaysSo)
{
    QFile blocker(mLogFolder.path() + "/NotAFolder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    gRegistryRouter->SetLogFolder(mLogFolder.path() + "/NotAFolder/EventLogs");
    const std::string traces = CaptureJVNetTraces([] {
        RequestDump(kLocalConnection);
        EXPECT_TRUE(cRegistryRouter::MesspoolsWritten());
    });
    EXPECT_TRUE(Contains(traces, "ERROR: Could not open Messpools.txt for writing\t")) << traces;
}

// A dump whose file holds its writer (a pipe nobody reads yet, as a stuck disk would) holds up no
// delivery: it is written off the delivering thread.
TEST_F(cQueueDumpTest, ADumpHeldByItsFileHoldsUpNoDelivery)
{
    ASSERT_TRUE(QDir().mkpath(mLogFolder.path() + "/EventLogs"));
    const QString path = mLogFolder.path() + "/EventLogs/Messpools.txt";
    // Opening a pipe of this kind for writing blocks until somebody opens it for reading, so the
    // dump's writer is stuck from the start until the reader thread moves.
    ASSERT_EQ(0, mkfifo(QFile::encodeName(path).constData(), 0600));
    std::mutex mutex;
    std::condition_variable changed;
    bool delivered = false;
    bool deliveredBeforeRead = false;
    QByteArray dump;
    std::thread reader([&] {
        {
            std::unique_lock<std::mutex> guard(mutex);
            // Bounded, so that a dump written on the delivering thread is let go and the test fails.
            changed.wait_for(guard, std::chrono::seconds(5), [&] { return delivered; });
            // Records whether the delivery came first or the wait ran out. The pipe is then opened
            // in both cases, as the writer would otherwise stay blocked and the test would not
            // end.
            deliveredBeforeRead = delivered;
        }
        QFile pipe(path);
        if (pipe.open(QIODevice::ReadOnly))
        {
            dump = pipe.readAll();
        }
    });
    cRecordingObject target("Target");
    target.mPassToBase = false;
    RequestDump(kLocalConnection);
    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1000));
    // Has to return while the writer still hangs on the pipe. The reader opens it only after the
    // flag below is set.
    DeliverAll();
    {
        std::lock_guard<std::mutex> guard(mutex);
        delivered = target.mReceived.size() == 1;
    }
    changed.notify_all();
    // The reader fills both results, so they are read only after it has ended.
    reader.join();
    EXPECT_TRUE(deliveredBeforeRead);
    EXPECT_TRUE(cRegistryRouter::MesspoolsWritten());
    EXPECT_TRUE(dump.startsWith("-------------------Messpools Printout: ")) << dump.toStdString();
}

// ---------------------------------------------------------------- locks and threads

TEST_F(cRegistryRouterTest, DeliveryHoldsThePollLockAndAHandlerMayTakeItAgain)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool otherThreadTookLock = false;
    bool keptOutDuringDelivery = false;
    std::thread other;

    struct cProbe : cNetObject
    {
        std::function<void()> mOnMessage;
        cProbe() : cNetObject("Probe", 0) {}
        ~cProbe() override { Unregister(); }
        void EntrypointMessage(cJVNetMessage&) override { mOnMessage(); }
    } probe;
    probe.mOnMessage = [&] {
        // Recursive: the delivering thread takes it again without blocking itself.
        SyscallMessagesPollLock();
        {
            cSyscallMessagesPollLocker again;
        }
        SyscallMessagesPollUnLock();
        // Started from inside the handler, when the delivering thread holds the poll lock. The new
        // thread must stay blocked until the handler has returned and delivery has let go.
        other = std::thread([&] {
            SyscallMessagesPollLock();
            {
                std::lock_guard<std::mutex> guard(mutex);
                otherThreadTookLock = true;
            }
            changed.notify_all();
            SyscallMessagesPollUnLock();
        });
        std::unique_lock<std::mutex> lock(mutex);
        // wait_for returns the value of the condition, so false after 200 ms means that the other
        // thread was kept out. The mutex is released during the wait, so that thread could have
        // reported success.
        keptOutDuringDelivery =
            !changed.wait_for(lock, std::chrono::milliseconds(200), [&] { return otherThreadTookLock; });
    };

    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, probe.GetHandle(), 0x1000));
    DeliverAll();
    {
        std::unique_lock<std::mutex> lock(mutex);
        // With delivery over, the lock must come free. This also shows that the nested locks in
        // the handler were matched by as many unlocks.
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return otherThreadTookLock; }));
    }
    other.join();
    EXPECT_TRUE(keptOutDuringDelivery);
}

TEST_F(cRegistryRouterTest, ThreadHoldingThePollLockKeepsDeliveriesOut)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool delivered = false;
    std::atomic<bool> lockHeldByTest{false};
    bool deliveredWhileHeld = false;

    struct cProbe : cNetObject
    {
        std::function<void()> mOnMessage;
        cProbe() : cNetObject("Probe", 0) {}
        ~cProbe() override { Unregister(); }
        void EntrypointMessage(cJVNetMessage&) override { mOnMessage(); }
    } probe;
    probe.mOnMessage = [&] {
        std::lock_guard<std::mutex> guard(mutex);
        // Notes whether the test still held the poll lock when the handler ran, which must not
        // happen.
        deliveredWhileHeld = lockHeldByTest.load();
        delivered = true;
        changed.notify_all();
    };

    SyscallMessagesPollLock();
    lockHeldByTest = true;
    gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, probe.GetHandle(), 0x1000));
    std::thread poller([] { gRegistryRouter->SyscallPoll(); });
    // The poller takes the message from the queue and waits for the lock; to the lock's holder the
    // message still counts, so an empty buffer always means everything sent has been handled.
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_FALSE(changed.wait_for(lock, std::chrono::milliseconds(200), [&] { return delivered; }));
    }
    EXPECT_EQ(1u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    // Queuing needs no poll lock: another thread can still post meanwhile.
    std::thread([&] { gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, 60001, 0x1000)); }).join();
    // Cleared before the unlock. The handler may run the moment the lock is free, and in the other
    // order it could still read true and make the test fail for no reason.
    lockHeldByTest = false;
    SyscallMessagesPollUnLock();
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return delivered; }));
    }
    poller.join();
    EXPECT_FALSE(deliveredWhileHeld);
}

TEST_F(cRegistryRouterTest, PostingWakesTheSyscallThreadWithoutLosingAWake)
{
    QWaitCondition condition;
    gSyscallWaitCondition = &condition;
    struct sWaker
    {
        const char* mName;
        std::function<void()> mWake;
    };
    const sWaker wakers[] = {
        {"post", [] { gRegistryRouter->PostLocalMessage(MakeMessage(0, 0xFFFF, 60001, 0x1000)); }},
        {"prepend", [] { gRegistryRouter->PrependLocalMessage(MakeMessage(0, 0xFFFF, 60001, 0x1000)); }},
        // An ordinary local send wakes it too.
        {"local send",
         [] {
             cJVNetMessage message = MakeMessage(0, 0xFFFF, 60001, 0x1000);
             SyscallSendMessage(message);
         }},
    };
    for (const sWaker& waker : wakers)
    {
        std::atomic<bool> waiting{false};
        bool woken = false;
        std::thread sleeper([&] {
            // Held from before the waiting flag is set until the wait gives it up in one step. A
            // waker that takes the same mutex therefore finds the thread either not yet announced
            // or already asleep.
            QMutexLocker locker(&SyscallWaitMutex());
            SetSyscallThreadWaiting(true);
            waiting = true;
            // Returns false if five seconds pass without a wake, so a lost wake fails the test and
            // does not hang it.
            woken = condition.wait(&SyscallWaitMutex(), 5000);
        });
        ASSERT_TRUE(WaitUntil([&] { return waiting.load(); }));
        // The waker takes the sleeper's mutex, so this cannot slip in before the wait.
        waker.mWake();
        sleeper.join();
        SetSyscallThreadWaiting(false);
        EXPECT_TRUE(woken) << waker.mName;
    }
    // The condition lives on this test's stack, so the global pointer must be cleared before it
    // goes.
    gSyscallWaitCondition = nullptr;
    // Nothing polled meanwhile, so the three messages still wait, although their handle lies
    // outside the range; such messages are dropped at delivery and not when they are queued.
    EXPECT_EQ(3u, gRegistryRouter->GetNumberOfMessagesInBuffer());
}

// ---------------------------------------------------------------- the syscall interface

TEST_F(cRegistryRouterTest, MessagesForOtherUnitsGoToTheTransportNotTheQueue)
{
    cJVNetMessage remote = MakeMessage(5, 1, 33, 0x1000, QByteArray("\x07", 1));
    SyscallSendMessage(remote);
    // The connection number alone decides where a message goes. Both kinds of send hand one for
    // connection 5 to the transport, which keeps the two kinds apart, and put one for connection 0
    // into the local queue.
    SyscallSendDatagramMessage(remote);
    EXPECT_EQ(0u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    ASSERT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(5, mTransport.mSent[0].mConnectionId);
    EXPECT_EQ(33, mTransport.mSent[0].mDestination);
    EXPECT_EQ(QByteArray("\x07", 1), mTransport.mSent[0].mData);
    ASSERT_EQ(1u, mTransport.mDatagrams.size());
    EXPECT_EQ(5, mTransport.mDatagrams[0].mConnectionId);

    cJVNetMessage local = MakeMessage(0, 1, 33, 0x1000);
    SyscallSendMessage(local);
    SyscallSendDatagramMessage(local);
    EXPECT_EQ(2u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    EXPECT_EQ(1u, mTransport.mSent.size());
    EXPECT_EQ(1u, mTransport.mDatagrams.size());

    // Without a transport a message for another unit is dropped.
    SetNetworkTransport(nullptr);
    SyscallSendMessage(remote);
    EXPECT_EQ(2u, gRegistryRouter->GetNumberOfMessagesInBuffer());
    EXPECT_EQ(kNoConnection, NetworkFindConnection("Desk"));
}

TEST_F(cRegistryRouterTest, SendCallbackSeesOrdinarySendsFirstButNotDatagrams)
{
    struct cInterceptor : cSyscallSendMessageCallback
    {
        bool InterceptMessage(cJVNetMessage& message) override
        {
            mSeen.push_back(message.mMethod);
            // True means that the callback has dealt with the message, and it goes no further,
            // neither to the queue nor to the transport.
            return message.mMethod == 0x1001;
        }
        std::vector<UWORD> mSeen;
    } interceptor;
    SetSyscallSendMessageCallback(&interceptor);
    cRecordingObject target("Target");
    target.mPassToBase = false;

    target.Send(0, target.GetHandle(), 0x1000);
    target.Send(0, target.GetHandle(), 0x1001);
    target.Send(4, 9, 0x1001);
    cJVNetMessage datagram = MakeMessage(0, 0xFFFF, target.GetHandle(), 0x1001);
    // The same method that the callback stops in an ordinary send. The 0x1001 in the target's
    // record is this datagram, since the ordinary one was held back.
    SyscallSendDatagramMessage(datagram);
    DeliverAll();
    EXPECT_EQ((std::vector<UWORD>{0x1000, 0x1001, 0x1001}), interceptor.mSeen);
    EXPECT_EQ((std::vector<UWORD>{0x1000, 0x1001}), Methods(target.mReceived));
    EXPECT_TRUE(mTransport.mSent.empty());
}

TEST_F(cRegistryRouterTest, ConnectionEndReachesEveryObjectInHandleOrder)
{
    std::vector<std::string> log;
    cEventObject a("A", log);
    auto b = std::make_unique<cEventObject>("B", log);
    cEventObject c("C", log);
    b.reset();
    // Handle 2, freed by B, goes to the back of the ring, so D gets 4 and is told last. The gap
    // that B left is simply passed over.
    cEventObject d("D", log);
    gRegistryRouter->ConnectionTerminated(5, true);
    gRegistryRouter->ConnectionTerminated(6, false);
    EXPECT_EQ((std::vector<std::string>{"terminated A 5 lost", "terminated C 5 lost", "terminated D 5 lost",
                                        "terminated A 6 closed", "terminated C 6 closed", "terminated D 6 closed"}),
              log);
}

TEST_F(cRegistryRouterTest, TickSwitchReadsBackWhatWasSet)
{
    // The switch is not part of this test's own objects, so its former value is put back at the
    // end.
    const bool before = SyscallGetStartTicks();
    SyscallSetStartTicks(true);
    EXPECT_TRUE(SyscallGetStartTicks());
    SyscallSetStartTicks(false);
    EXPECT_FALSE(SyscallGetStartTicks());
    SyscallSetStartTicks(before);
}
