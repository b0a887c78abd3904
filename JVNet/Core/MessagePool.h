#pragma once

#include "JVNet/Core/Types.h"

#include <memory>

class cJVNetMessage;
class cStaticJVNetMessPool;
class cDynamicJVNetMessPool;

// The three pools the registry router draws its queued copies from, chosen by
// data length. Owned by the router and used only under its queue lock.
// Construction builds the whole static stock (160,000 messages) at once.
class cJVNetMessagePool
{
public:
    static constexpr UWORD kSmallBlockLength = 10;
    static constexpr UWORD kMediumBlockLength = 1280;

    cJVNetMessagePool();
    virtual ~cJVNetMessagePool();

    cJVNetMessagePool(const cJVNetMessagePool&) = delete;
    cJVNetMessagePool& operator=(const cJVNetMessagePool&) = delete;

    // The caller sets the length and header words and grows the buffer as it needs.
    cJVNetMessage* GetJVNetMessage(UWORD length);
    // Goes to the pool that serves the message's data length now.
    void ReturnJVNetMessage(cJVNetMessage* message);

    const cStaticJVNetMessPool& GetSmallPool() const { return *mSmallPool; }
    const cStaticJVNetMessPool& GetMediumPool() const { return *mMediumPool; }
    const cDynamicJVNetMessPool& GetHeapPool() const { return *mHeapPool; }

private:
    std::unique_ptr<cStaticJVNetMessPool> mSmallPool;
    std::unique_ptr<cStaticJVNetMessPool> mMediumPool;
    std::unique_ptr<cDynamicJVNetMessPool> mHeapPool;
};
