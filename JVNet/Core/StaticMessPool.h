#pragma once

#include "JVNet/Core/MessPoolBase.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <vector>

// A stock of ready-made messages of one buffer size, so that steady-state
// traffic queues without allocating. Owned by cJVNetMessagePool; no lock of its
// own (the registry's queue lock guards it). A returned message is kept as it
// is and given out again before older ones.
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
    void CreateNewMessages(ULONG count);

    UWORD GetBlockLength() const { return mBlockLength; }
    ULONG GetCreatedCount() const { return mCreatedCount; }
    ULONG GetFreeCount() const { return static_cast<ULONG>(mFreeStock.size()); }

private:
    void PrepareNextMessages() const;

    UWORD mBlockLength;
    ULONG mInitialCount;
    ULONG mMaximumCount;
    ULONG mGrowthIncrement;
    // Last returned, first given out; reserved for every message created, so a
    // return of the pool's own messages never allocates.
    std::vector<cJVNetMessage*> mFreeStock;
    ULONG mCreatedCount;
};
