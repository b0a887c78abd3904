#pragma once

#include "JVNet/Core/MessPoolBase.h"
#include "JVNet/Core/Types.h"

// Creates each long message on request and frees it on return, keeping count
// of the data bytes given out. Owned by cJVNetMessagePool; no lock of its own
// (the registry's queue lock guards it).
class cDynamicJVNetMessPool : public cJVNetMessPoolBase
{
public:
    // A cap of 0 means no cap.
    explicit cDynamicJVNetMessPool(ULONG byteCap);

    cDynamicJVNetMessPool(const cDynamicJVNetMessPool&) = delete;
    cDynamicJVNetMessPool& operator=(const cDynamicJVNetMessPool&) = delete;

    // Null, with a trace, once the bytes out have reached the cap.
    cJVNetMessage* GetJVNetMessage(UWORD length);
    void ReturnJVNetMessage(cJVNetMessage* message) override;

    ULONG GetByteCap() const { return mByteCap; }
    ULONG GetBytesOut() const { return mBytesOut; }

private:
    ULONG mByteCap;
    ULONG mBytesOut;
};
