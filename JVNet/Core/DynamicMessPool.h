#pragma once

#include "JVNet/Core/MessPoolBase.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <vector>

// Gives out long messages of exactly the length asked for, keeping count of
// the data bytes given out. Returned messages are kept, up to a stock bounded
// by count and bytes, and given out again for the same length (steady traffic
// of one size then allocates nothing); any other is freed on return. Only the
// latest returned few are looked at for a match, so that a deep stock costs a
// get no more than a shallow one; what traffic has not needed for a while can be
// given back (TakeSpareMessages). Owned by cJVNetMessagePool; no lock of its
// own (the registry's queue lock guards it).
class cDynamicJVNetMessPool : public cJVNetMessPoolBase
{
public:
    static constexpr size_t kDefaultMaximumKept = 16;
    static constexpr ULONG kDefaultMaximumKeptBytes = 1u << 20;

    // A cap of 0 means no cap.
    explicit cDynamicJVNetMessPool(ULONG byteCap, size_t maximumKept = kDefaultMaximumKept,
                                   ULONG maximumKeptBytes = kDefaultMaximumKeptBytes);
    ~cDynamicJVNetMessPool() override;

    cDynamicJVNetMessPool(const cDynamicJVNetMessPool&) = delete;
    cDynamicJVNetMessPool& operator=(const cDynamicJVNetMessPool&) = delete;

    // Null, with a trace, once the bytes out have reached the cap.
    cJVNetMessage* GetJVNetMessage(UWORD length);
    void ReturnJVNetMessage(cJVNetMessage* message) override;

    ULONG GetByteCap() const { return mByteCap; }
    ULONG GetBytesOut() const { return mBytesOut; }

    // Moves into spare the kept messages that no get since the last call needed, less a reserve of
    // keep of them, so that what a burst left kept goes back once the burst is over. The caller
    // deletes them, outside the lock that guards the pool.
    void TakeSpareMessages(size_t keep, std::vector<cJVNetMessage*>& spare);

    // Returned messages kept for reuse, and the bytes their buffers hold.
    size_t GetKeptCount() const { return mKept.size(); }
    ULONG GetKeptBytes() const { return mKeptBytes; }

private:
    // Kept messages a get compares with the length asked for, latest returned first.
    static constexpr size_t kMatchesLookedAt = 16;

    ULONG mByteCap;
    size_t mMaximumKept;
    ULONG mMaximumKeptBytes;
    ULONG mBytesOut;
    std::vector<cJVNetMessage*> mKept;
    ULONG mKeptBytes = 0;
    // The fewest kept messages since the last TakeSpareMessages: so many were not needed.
    size_t mLeastKept = 0;
};
