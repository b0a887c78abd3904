#include "JVNet/Core/MessagePool.h"

#include "JVNet/Core/DynamicMessPool.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/StaticMessPool.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr ULONG kSmallInitialCount = 150000;
constexpr ULONG kSmallGrowthIncrement = 1000;
constexpr ULONG kMediumInitialCount = 10000;
constexpr ULONG kMediumGrowthIncrement = 100;
constexpr ULONG kNoMaximum = 0;
// Free messages each static pool keeps made when traffic has not needed them: enough for a burst
// of a few thousand parameter changes without making any, about 200 KiB and 330 KiB.
constexpr size_t kSmallKeptFree = 4096;
constexpr size_t kMediumKeptFree = 256;
constexpr ULONG kNoByteCap = 0;
// Long messages kept for reuse: enough for the backlog that a fast link builds while the syscall
// thread waits for a core (a thousand 8 KiB messages), in about what the medium stock holds.
constexpr size_t kHeapMaximumKept = 2048;
constexpr ULONG kHeapMaximumKeptBytes = 16u << 20;
// Long messages kept when traffic has not needed them: as many as a pool of the default stock keeps.
constexpr size_t kHeapKeptFree = cDynamicJVNetMessPool::kDefaultMaximumKept;
} // namespace

cJVNetMessagePool::cJVNetMessagePool()
    : mSmallPool(std::make_unique<cStaticJVNetMessPool>(kSmallBlockLength, kSmallInitialCount, kNoMaximum,
                                                        kSmallGrowthIncrement)),
      mMediumPool(std::make_unique<cStaticJVNetMessPool>(kMediumBlockLength, kMediumInitialCount, kNoMaximum,
                                                         kMediumGrowthIncrement)),
      mHeapPool(std::make_unique<cDynamicJVNetMessPool>(kNoByteCap, kHeapMaximumKept, kHeapMaximumKeptBytes))
{
}

cJVNetMessagePool::~cJVNetMessagePool() = default;

cJVNetMessage* cJVNetMessagePool::GetJVNetMessage(UWORD length)
{
    if (length <= kSmallBlockLength)
    {
        return mSmallPool->GetJVNetMessage();
    }
    if (length <= kMediumBlockLength)
    {
        return mMediumPool->GetJVNetMessage();
    }
    return mHeapPool->GetJVNetMessage(length);
}

void cJVNetMessagePool::ReturnJVNetMessage(cJVNetMessage* message)
{
    if (message == nullptr)
    {
        DEBUG_ERR_TRACE("cJVNetMessagePool::ReturnJVNetMessage given no message");
        return;
    }
    const UWORD length = message->GetLength();
    if (length <= kSmallBlockLength)
    {
        mSmallPool->ReturnJVNetMessage(message);
    }
    else if (length <= kMediumBlockLength)
    {
        mMediumPool->ReturnJVNetMessage(message);
    }
    else
    {
        mHeapPool->ReturnJVNetMessage(message);
    }
}

void cJVNetMessagePool::TakeSpareMessages(std::vector<cJVNetMessage*>& spare)
{
    mSmallPool->TakeSpareMessages(kSmallKeptFree, spare);
    mMediumPool->TakeSpareMessages(kMediumKeptFree, spare);
    mHeapPool->TakeSpareMessages(kHeapKeptFree, spare);
}

void cJVNetMessagePool::ReturnJVNetMessages(eStock stock, cJVNetMessage* const* messages, size_t count)
{
    switch (stock)
    {
    case SMALL_STOCK:
        mSmallPool->ReturnJVNetMessages(messages, count);
        return;
    case MEDIUM_STOCK:
        mMediumPool->ReturnJVNetMessages(messages, count);
        return;
    case HEAP_STOCK:
        break;
    }
    for (size_t i = 0; i < count; ++i)
    {
        ReturnJVNetMessage(messages[i]);
    }
}
