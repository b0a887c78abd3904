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
// get no more than a shallow one. Owned by cJVNetMessagePool; no lock of its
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

    // Returned messages kept for reuse, and the bytes their buffers hold.
    size_t GetKeptCount() const { return mKept.size(); }

private:
    // Kept messages a get compares with the length asked for, latest returned first.
    static constexpr size_t kMatchesLookedAt = 16;

    ULONG mByteCap;
    size_t mMaximumKept;
    ULONG mMaximumKeptBytes;
    ULONG mBytesOut;
    std::vector<cJVNetMessage*> mKept;
    ULONG mKeptBytes = 0;
};
