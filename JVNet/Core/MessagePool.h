#pragma once

#include "JVNet/Core/Types.h"

#include <cstddef>
#include <memory>
#include <vector>

class cJVNetMessage;
class cStaticJVNetMessPool;
class cDynamicJVNetMessPool;

// The three pools the registry router draws its queued copies from, chosen by
// data length. Owned by the router and used only under its queue lock.
// Construction counts the whole static stock (160,000 messages) as created; the
// static pools make their messages as traffic first needs them.
class cJVNetMessagePool
{
public:
    static constexpr UWORD kSmallBlockLength = 10;
    static constexpr UWORD kMediumBlockLength = 1280;

    cJVNetMessagePool();
    virtual ~cJVNetMessagePool();

    cJVNetMessagePool(const cJVNetMessagePool&) = delete;
    cJVNetMessagePool& operator=(const cJVNetMessagePool&) = delete;

    // The pool that serves a data length.
    enum eStock
    {
        SMALL_STOCK,
        MEDIUM_STOCK,
        HEAP_STOCK
    };
    static eStock StockFor(UWORD length)
    {
        return length <= kSmallBlockLength ? SMALL_STOCK : length <= kMediumBlockLength ? MEDIUM_STOCK : HEAP_STOCK;
    }

    // The caller sets the length and header words and grows the buffer as it needs.
    cJVNetMessage* GetJVNetMessage(UWORD length);
    // Goes to the pool that serves the message's data length now.
    void ReturnJVNetMessage(cJVNetMessage* message);
    // As ReturnJVNetMessage for each, in order, when StockFor gives stock for every one's length
    // now: one copy into a static pool, so that the caller's hold of the queue lock stays short.
    void ReturnJVNetMessages(eStock stock, cJVNetMessage* const* messages, size_t count);

    // The pools' free messages that traffic has not needed since the last call, beyond a reserve
    // each, moved into spare (see cStaticJVNetMessPool::TakeSpareMessages and
    // cDynamicJVNetMessPool::TakeSpareMessages); the caller deletes them outside the queue lock.
    void TakeSpareMessages(std::vector<cJVNetMessage*>& spare);

    const cStaticJVNetMessPool& GetSmallPool() const { return *mSmallPool; }
    const cStaticJVNetMessPool& GetMediumPool() const { return *mMediumPool; }
    const cDynamicJVNetMessPool& GetHeapPool() const { return *mHeapPool; }

private:
    std::unique_ptr<cStaticJVNetMessPool> mSmallPool;
    std::unique_ptr<cStaticJVNetMessPool> mMediumPool;
    std::unique_ptr<cDynamicJVNetMessPool> mHeapPool;
};
