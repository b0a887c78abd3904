#pragma once

#include "JVNet/Core/MessPoolBase.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <vector>

// A stock of ready-made messages of one buffer size, so that steady-state
// traffic queues without allocating. Owned by cJVNetMessagePool; no lock of its
// own (the registry's queue lock guards it). A returned message is kept as it
// is and given out again before older ones.
//
// The stock is counted as created at once but made as it is first needed, a
// batch at a time, and free messages beyond what recent traffic needed can be
// given back (TakeSpareMessages): the counts, the order messages are given out
// in and the refusals are as if every message had been made at once, only the
// memory differs.
class cStaticJVNetMessPool : public cJVNetMessPoolBase
{
public:
    // A maximum of 0 means the pool may grow without limit.
    cStaticJVNetMessPool(UWORD blockLength, ULONG initialCount, ULONG maximumCount, ULONG growthIncrement);
    ~cStaticJVNetMessPool() override;

    cStaticJVNetMessPool(const cStaticJVNetMessPool&) = delete;
    cStaticJVNetMessPool& operator=(const cStaticJVNetMessPool&) = delete;

    // Null, with a trace, when the pool may create no more messages.
    cJVNetMessage* GetJVNetMessage();
    void ReturnJVNetMessage(cJVNetMessage* message) override;
    // As ReturnJVNetMessage for each, in order, in one copy: messages holds none that is null.
    void ReturnJVNetMessages(cJVNetMessage* const* messages, size_t count);
    // Adds count messages to the stock; each is made when it is first given out.
    void CreateNewMessages(ULONG count);

    // Moves into spare the free messages that no request since the last call needed, less a
    // reserve of keep of them, and counts them as not yet made: the stock stays as large, and
    // the next requests beyond what is made make them again. The oldest returned go first. The
    // caller deletes them, outside the lock that guards the pool.
    void TakeSpareMessages(size_t keep, std::vector<cJVNetMessage*>& spare);

    UWORD GetBlockLength() const { return mBlockLength; }
    ULONG GetCreatedCount() const { return mCreatedCount; }
    ULONG GetFreeCount() const { return static_cast<ULONG>(mFreeStock.size()) + mUnmadeCount; }
    // Messages of the stock that exist now: created, less those not yet made or given back.
    ULONG GetMadeCount() const { return mCreatedCount - mUnmadeCount; }

private:
    void PrepareNextMessages() const;
    void MakeMessages();

    UWORD mBlockLength;
    ULONG mInitialCount;
    ULONG mMaximumCount;
    ULONG mGrowthIncrement;
    // Last returned, first given out; reserved for every message created, so a
    // return of the pool's own messages never allocates (the reserved room
    // that nothing has used costs no memory).
    std::vector<cJVNetMessage*> mFreeStock;
    ULONG mCreatedCount;
    // Created but not made: each is made when the free messages run out.
    ULONG mUnmadeCount = 0;
    // The fewest free messages seen since the last TakeSpareMessages: so many were not needed.
    size_t mLeastFree = 0;
};
