#pragma once

#include "JVNet/Core/MessPoolBase.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <vector>

// Gives out long messages of exactly the length asked for, keeping count of
// the data bytes given out. A few returned messages are kept and given out
// again for the same length (steady traffic of one size then allocates
// nothing); any other is freed on return. Owned by cJVNetMessagePool; no lock
// of its own (the registry's queue lock guards it).
class cDynamicJVNetMessPool : public cJVNetMessPoolBase
{
public:
    // A cap of 0 means no cap.
    explicit cDynamicJVNetMessPool(ULONG byteCap);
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
    static constexpr size_t kMaximumKept = 16;
    static constexpr ULONG kMaximumKeptBytes = 1u << 20;

    ULONG mByteCap;
    ULONG mBytesOut;
    std::vector<cJVNetMessage*> mKept;
    ULONG mKeptBytes = 0;
};
