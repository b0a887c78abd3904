#include "JVNet/Core/RegistryRouter.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryPollLinger.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <new>
#include <thread>

cRegistryRouter* gRegistryRouter = nullptr;

namespace
{
constexpr ULONG kRingSize = kMaximumHandle;
} // namespace

cRegistryRouter::cRegistryRouter()
    : mNameSlots(static_cast<char(*)[kNameSlotLength]>(std::calloc(kMaximumHandle, kNameSlotLength))),
      mObjects(static_cast<cNetObject**>(std::calloc(kMaximumHandle, sizeof(cNetObject*)))),
      mFreeHandles(new UWORD[kRingSize])
{
    if (mNameSlots == nullptr || mObjects == nullptr)
    {
        throw std::bad_alloc();
    }
    for (ULONG slot = 0; slot < kRingSize; ++slot)
    {
        mFreeHandles[slot] = UWORD(slot + 1);
    }
    mLogFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/EventLogs");
}

cRegistryRouter::~cRegistryRouter()
{
    std::lock_guard<cSpinningRecursiveMutex> guard(mQueueLock);
    mTickList.clear();
    mTockList.clear();
    PutTakenBackLocked();
    ReturnDeliveredLocked();
    while (cJVNetMessage* message = mMessageBuffer.PopFront())
    {
        mPool.ReturnJVNetMessage(message);
    }
    mMessageCount.store(0);
}

// ---------------------------------------------------------------- registration

UWORD cRegistryRouter::TakeHandle()
{
    std::lock_guard<cOwnedRecursiveMutex> guard(mPollLock);
    const ULONG next = (mTakePosition + 1) % kRingSize;
    if (next == mReleasePosition)
    {
        return kNoHandle;
    }
    const UWORD handle = mFreeHandles[mTakePosition];
    mTakePosition = next;
    return handle;
}

void cRegistryRouter::ReleaseHandle(UWORD handle)
{
    std::lock_guard<cOwnedRecursiveMutex> guard(mPollLock);
    if (mReleasePosition == mTakePosition)
    {
        DEBUG_ERR_TRACE("There are no used handles to release!");
        return;
    }
    mFreeHandles[mReleasePosition] = handle;
    mReleasePosition = (mReleasePosition + 1) % kRingSize;
}

void cRegistryRouter::RegisterNetworkObject(cNetObject* object, const char* name)
{
    std::lock_guard<cOwnedRecursiveMutex> guard(mPollLock);
    if (name == nullptr)
    {
        name = "";
    }
    const size_t length = strlen(name);
    if (length > size_t(kMaximumNameLength))
    {
        DEBUG_ERR_TRACE("ObjectName length too long: %d", int(length));
        DEBUG_ERR_TRACE("Name: \"%s\"", name);
        return;
    }
    const UWORD handle = TakeHandle();
    if (handle == kNoHandle)
    {
        DEBUG_ERR_TRACE("Not enough handles available!");
        DEBUG_ERR_TRACE("Registry is full");
        return;
    }
    char* slot = mNameSlots[handle - 1];
    memcpy(slot, name, length + 1);
    if (!mNameTable.Insert(slot, object))
    {
        ReleaseHandle(handle);
        DEBUG_ERR_TRACE("Net object name is not unique, %s", name);
        slot[0] = '\0';
        return;
    }
    object->YourHandleIs(handle, slot);
    mObjects[handle - 1] = object;
    ++mRegistrationCount;
}

void cRegistryRouter::RemoveFromScanList(tScanList& list, cNetObject* object)
{
    auto it =
        std::find_if(list.begin(), list.end(), [object](const sScanEntry& entry) { return entry.mObject == object; });
    if (it == list.end())
    {
        return;
    }
    if (mScanPassDepth > 0)
    {
        it->mObject = nullptr;
        mScanListsHaveHoles = true;
    }
    else
    {
        list.erase(it);
    }
}

void cRegistryRouter::UnRegisterNetworkObject(cNetObject* object)
{
    std::lock_guard<cOwnedRecursiveMutex> guard(mPollLock);
    RemoveFromScanList(mTickList, object);
    RemoveFromScanList(mTockList, object);
    const UWORD handle = object->GetHandle();
    if (handle == kNoHandle || handle == 0 || handle > kMaximumHandle || mObjects[handle - 1] != object)
    {
        return;
    }
    mNameTable.Remove(mNameSlots[handle - 1]);
    mObjects[handle - 1] = nullptr;
    ++mRegistrationCount;
    // A find still waiting for its connection must not answer whoever holds the handle next.
    DropPendingFinds(handle);
    ReleaseHandle(handle);
}

void cRegistryRouter::AddObjectToScan(cNetObject* object)
{
    std::lock_guard<cOwnedRecursiveMutex> guard(mPollLock);
    mTickList.push_back(sScanEntry{object});
}

void cRegistryRouter::AddObjectToTockScan(cNetObject* object)
{
    std::lock_guard<cOwnedRecursiveMutex> guard(mPollLock);
    mTockList.push_back(sScanEntry{object});
}

void cRegistryRouter::SetTickScanWake(cNetObject* object, const std::atomic<ULONG>* wake)
{
    std::lock_guard<cOwnedRecursiveMutex> guard(mPollLock);
    // From the back: an object sets its wake as it is made, just after it joined.
    auto it = std::find_if(mTickList.rbegin(), mTickList.rend(),
                           [object](const sScanEntry& entry) { return entry.mObject == object; });
    if (object == nullptr || it == mTickList.rend())
    {
        DEBUG_ERR_TRACE("Tick wake set for an object that is not in the tick pass, %s",
                        object != nullptr ? object->GetName() : "(null)");
        return;
    }
    it->mWake = wake;
    // Its next tick runs whatever the count.
    it->mTickedSinceWake = false;
}

UWORD cRegistryRouter::GetHandle(const char* name)
{
    std::lock_guard<cOwnedRecursiveMutex> guard(mPollLock);
    if (name == nullptr)
    {
        return kNoHandle;
    }
    cNetObject* object = mNameTable.Find(name);
    return object != nullptr ? object->GetHandle() : kNoHandle;
}

const char* cRegistryRouter::GetObjectName(UWORD handle)
{
    if (handle == 0 || handle > kMaximumHandle)
    {
        DEBUG_ERR_TRACE("Invalid Handle %d", handle);
        return nullptr;
    }
    return mNameSlots[handle - 1];
}

cNetObject* cRegistryRouter::GetObject(UWORD handle)
{
    std::lock_guard<cOwnedRecursiveMutex> guard(mPollLock);
    return (handle == 0 || handle > kMaximumHandle) ? nullptr : mObjects[handle - 1];
}

// ---------------------------------------------------------------- message buffer

bool cRegistryRouter::QueueCopy(const cJVNetMessage& message, bool atFront, cJVNetMessage* donor)
{
    bool firstPoolsFullReport = false;
    bool queued = false;
    {
        std::lock_guard<cSpinningRecursiveMutex> guard(mQueueLock);
        cJVNetMessage* copy = mPool.GetJVNetMessage(message.GetLength());
        if (copy == nullptr)
        {
            firstPoolsFullReport = !mPoolsFullReported;
            ReportPoolsFull(message);
        }
        else
        {
            if (donor != nullptr && message.GetLength() > cJVNetMessagePool::kMediumBlockLength)
            {
                copy->Swap(*donor);
            }
            else
            {
                *copy = message;
            }
            if (atFront)
            {
                mMessageBuffer.PushFront(copy);
                // It goes before the batch that the poller is delivering, too.
                if (mBatchLeft.load(std::memory_order_relaxed) != 0)
                {
                    ++mPrependedSinceTake;
                    mPrependHint.store(true, std::memory_order_release);
                }
            }
            else
            {
                mMessageBuffer.PushBack(copy);
            }
            StoreQueuedCountLocked();
            queued = true;
        }
    }
    // The builder's report takes its own lock, which ranks above the queue lock.
    if (firstPoolsFullReport)
    {
        ReportBuilderAfterPoolsFull();
    }
    return queued;
}

size_t cRegistryRouter::AddMessagesToMessageBuffer(const cJVNetMessage* messages, size_t count)
{
    bool firstPoolsFullReport = false;
    size_t queued = 0;
    for (size_t run = 0; run < count; run += kQueueRun)
    {
        const size_t end = std::min(count, run + kQueueRun);
        std::lock_guard<cSpinningRecursiveMutex> guard(mQueueLock);
        for (size_t i = run; i < end; ++i)
        {
            cJVNetMessage* copy = mPool.GetJVNetMessage(messages[i].GetLength());
            if (copy == nullptr)
            {
                firstPoolsFullReport = firstPoolsFullReport || !mPoolsFullReported;
                ReportPoolsFull(messages[i]);
                continue;
            }
            *copy = messages[i];
            mMessageBuffer.PushBack(copy);
            ++queued;
        }
        StoreQueuedCountLocked();
    }
    if (firstPoolsFullReport)
    {
        ReportBuilderAfterPoolsFull();
    }
    return queued;
}

void cRegistryRouter::ReportBuilderAfterPoolsFull()
{
    if (gSystemBuilder == nullptr)
    {
        return;
    }
    if (gSystemBuilder->IsBusy())
    {
        DEBUG_ERR_TRACE("SysBuild is busy. Current link is:");
        gSystemBuilder->ReportCurrentLinkAsAnError();
    }
    DEBUG_ERR_TRACE("SysBuild LinkPerformance:-  Requested: %lu   Made: %lu   Queued: %lu",
                    static_cast<unsigned long>(gSystemBuilder->GetRequested()),
                    static_cast<unsigned long>(gSystemBuilder->GetMade()),
                    static_cast<unsigned long>(gSystemBuilder->GetQueued()));
}

void cRegistryRouter::ReportPoolsFull(const cJVNetMessage& message)
{
    if (mPoolsFullReported)
    {
        return;
    }
    DEBUG_ERR_TRACE("Message Pools Full, Length: %d,  CID:%d, S:%d, D:%d, M:%d", message.GetLength(),
                    message.mConnectionId, message.mSource, message.mDestination, message.mMethod);
    // The object table is read without the poll lock: taking it here, under
    // the queue lock, would invert the lock order.
    if (message.mSource > 0 && message.mSource <= kMaximumHandle && mObjects[message.mSource - 1] != nullptr)
    {
        DEBUG_ERR_TRACE("Possible Local Source = 0x%X :- \"%s\"", message.mSource, mNameSlots[message.mSource - 1]);
    }
    if (message.mDestination > 0 && message.mDestination <= kMaximumHandle &&
        mObjects[message.mDestination - 1] != nullptr)
    {
        DEBUG_ERR_TRACE("Possible Local Destination = 0x%X :- \"%s\"", message.mDestination,
                        mNameSlots[message.mDestination - 1]);
    }
    mPoolsFullReported = true;
}

bool cRegistryRouter::AddMessageToMessageBuffer(const cJVNetMessage& message)
{
    return QueueCopy(message, false);
}

bool cRegistryRouter::AddMessageToStartOfMessageBuffer(const cJVNetMessage& message)
{
    return QueueCopy(message, true);
}

void cRegistryRouter::PostLocalMessage(const cJVNetMessage& message)
{
    QueueCopy(message, false);
    WakeSyscallThread();
}

void cRegistryRouter::PostLocalMessageTakingData(cJVNetMessage& message)
{
    QueueCopy(message, false, &message);
    WakeSyscallThread();
}

void cRegistryRouter::PrependLocalMessage(const cJVNetMessage& message)
{
    QueueCopy(message, true);
    WakeSyscallThread();
}

// ---------------------------------------------------------------- delivery

void cRegistryRouter::Dispatch(cJVNetMessage& message)
{
    message.SetReadPosition(0);
    const UWORD destination = message.mDestination;
    if (destination == kRegistryHandle)
    {
        EntrypointMessage(message);
        return;
    }
    if (destination > kMaximumHandle)
    {
        return;
    }
    if (cNetObject* object = mObjects[destination - 1])
    {
        object->EntrypointMessage(message);
        return;
    }
    if (message.mMethod == M_OBJECT_ADD_TO_DELETE_LIST)
    {
        // The object went before it heard it was linked to: the sender must drop the link as it
        // would have on hearing of the delete, or it would go on informing a handle reused later.
        cJVNetMessage deleted;
        deleted.mConnectionId = message.mConnectionId;
        deleted.mDestination = message.mSource;
        deleted.mSource = destination;
        deleted.mMethod = M_OBJECT_DELETED;
        SyscallSendMessage(deleted);
    }
}

void cRegistryRouter::SetSyscallPollCanRun(bool canRun)
{
    mPollCanRun.store(canRun, std::memory_order_seq_cst);
    // A syscall thread that went to sleep because it could not deliver must hear that it can.
    if (canRun)
    {
        WakeSyscallThread();
    }
}

void cRegistryRouter::CheckBeforePollLock(const void* registry)
{
    SyscallCheckLockRule(!static_cast<const cRegistryRouter*>(registry)->QueueLockHeldByThisThread(),
                         "the message-poll lock is taken with the queue lock held");
    SyscallCheckLockRule(!cSystemBuilder::LockHeldByThisThread(),
                         "the message-poll lock is taken with a builder lock held");
}

void cRegistryRouter::SyscallPoll()
{
    const std::thread::id self = std::this_thread::get_id();
    if (mPollingThread.load(std::memory_order_relaxed) == self)
    {
        // A handler that polls: it carries on with the batch.
        DeliverBatched();
        return;
    }
    std::thread::id nobody;
    if (!mPollingThread.compare_exchange_strong(nobody, self))
    {
        DeliverOneByOne();
        return;
    }
    do
    {
        DeliverBatched();
    } while (LingerForMessages());
    std::lock_guard<cSpinningRecursiveMutex> queueGuard(mQueueLock);
    ReturnDeliveredLocked();
    mPollingThread.store(std::thread::id(), std::memory_order_relaxed);
}

void cRegistryRouter::DeliverBatched()
{
    // A handler that polls holds the poll lock already: it does not wait for senders with it held.
    const bool outermost = !mPollLock.HeldByThisThread();
    for (;;)
    {
        if (outermost)
        {
            GatherBeforeTake();
        }
        // Taken before the next message leaves the batch, so a thread that holds the poll lock
        // never finds one that is neither queued nor delivered; let go after a run, or as soon as
        // another thread sleeps for it, so that it waits for one delivery at most. Let go for a
        // sleeper, it is handed over: not taken again until the sleeper has had it.
        bool handOver = false;
        unsigned takes = 0;
        {
            std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
            for (int delivery = 0; delivery < kDeliveriesPerPollHold; ++delivery)
            {
                cJVNetMessage* message = TakeNext();
                if (message == nullptr)
                {
                    return;
                }
                Dispatch(*message);
                Delivered(message);
                if (mPollLock.HasSleepers())
                {
                    handOver = outermost;
                    takes = mPollLock.Takes();
                    break;
                }
                if (outermost && mBatch.Empty())
                {
                    break;
                }
            }
        }
        if (handOver)
        {
            mPollLock.WaitForAnotherTake(takes, kPollHandOverBound);
        }
    }
}

void cRegistryRouter::GatherBeforeTake() const
{
    // The batch is out and a sender is still adding to the ring: taking the ring now would take
    // a message or two, and the queue lock's line would cross between the sender's core and this
    // one for nearly every message. A moment's wait while the ring keeps growing lets one take
    // carry a run of them. It ends as soon as a look finds the ring no longer growing, so a lone
    // message waits for one look at most; and it is bounded by time and by the run's length.
    constexpr ULONG kGatherRun = 64;
    constexpr auto kGatherLimit = std::chrono::microseconds(2);
    constexpr int kPausesBetweenChecks = 8;
    if (!mBatch.Empty() || !RegistryPollLingers())
    {
        return;
    }
    ULONG seen = mMessageCount.load(std::memory_order_relaxed);
    if (seen == 0 || seen >= kGatherRun)
    {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        for (int pause = 0; pause < kPausesBetweenChecks; ++pause)
        {
            JV_CPU_RELAX();
        }
        const ULONG count = mMessageCount.load(std::memory_order_relaxed);
        if (count <= seen || count >= kGatherRun || !mPollCanRun.load(std::memory_order_relaxed) ||
            std::chrono::steady_clock::now() - start >= kGatherLimit)
        {
            return;
        }
        seen = count;
    }
}

cJVNetMessage* cRegistryRouter::TakeNext()
{
    if (!mBatch.Empty() && !mPrependHint.load(std::memory_order_acquire) &&
        mPollCanRun.load(std::memory_order_acquire))
    {
        cJVNetMessage* message = mBatch.PopFront();
        mBatchLeft.store(mBatch.Size(), std::memory_order_release);
        return message;
    }
    std::lock_guard<cSpinningRecursiveMutex> queueGuard(mQueueLock);
    return TakeNextLocked();
}

cJVNetMessage* cRegistryRouter::TakeNextLocked()
{
    ReturnDeliveredLocked();
    if (!mPollCanRun.load(std::memory_order_acquire))
    {
        PutTakenBackLocked();
        return nullptr;
    }
    if (!mBatch.Empty() && mPrependedSinceTake == 0)
    {
        mPrependHint.store(false, std::memory_order_relaxed);
        cJVNetMessage* message = mBatch.PopFront();
        mBatchLeft.store(mBatch.Size(), std::memory_order_release);
        return message;
    }
    if (!mBatch.Empty())
    {
        // A prepended message, ahead of the batch.
        if (--mPrependedSinceTake == 0)
        {
            mPrependHint.store(false, std::memory_order_relaxed);
        }
        cJVNetMessage* message = mMessageBuffer.PopFront();
        StoreQueuedCountLocked();
        return message;
    }
    // The batch is out: whatever was prepended meanwhile is simply the ring's front.
    mPrependedSinceTake = 0;
    mPrependHint.store(false, std::memory_order_relaxed);
    if (mMessageBuffer.Empty())
    {
        mBatchLeft.store(0, std::memory_order_release);
        return nullptr;
    }
    // The whole ring at once: the senders carry on into the batch's empty storage.
    mBatch.Swap(mMessageBuffer);
    cJVNetMessage* message = mBatch.PopFront();
    // Counted as taken before the ring's count drops, so that no reader sees too few.
    mBatchLeft.store(mBatch.Size(), std::memory_order_release);
    StoreQueuedCountLocked();
    return message;
}

void cRegistryRouter::Delivered(cJVNetMessage* message)
{
    // A long message goes back at once, for the next long one to reuse: a batch of them held
    // here would be that many more new allocations, and that much more memory out.
    const cJVNetMessagePool::eStock stock = cJVNetMessagePool::StockFor(message->GetLength());
    if (stock == cJVNetMessagePool::HEAP_STOCK)
    {
        std::lock_guard<cSpinningRecursiveMutex> queueGuard(mQueueLock);
        mPool.ReturnJVNetMessage(message);
        return;
    }
    static_assert(cJVNetMessagePool::SMALL_STOCK < kReturnStocks && cJVNetMessagePool::MEDIUM_STOCK < kReturnStocks,
                  "a run for each static pool");
    if (mDeliveredCount[stock] == kReturnRun)
    {
        std::lock_guard<cSpinningRecursiveMutex> queueGuard(mQueueLock);
        ReturnDeliveredLocked();
    }
    mDelivered[stock][mDeliveredCount[stock]++] = message;
}

void cRegistryRouter::ReturnDeliveredLocked()
{
    for (int stock = 0; stock < kReturnStocks; ++stock)
    {
        mPool.ReturnJVNetMessages(cJVNetMessagePool::eStock(stock), mDelivered[stock], mDeliveredCount[stock]);
        mDeliveredCount[stock] = 0;
    }
}

void cRegistryRouter::PutTakenBackLocked()
{
    if (!mBatch.Empty())
    {
        // Back in order: what was prepended since the take, the batch, then what came after.
        const size_t prepended = std::min(mPrependedSinceTake, mMessageBuffer.Size());
        for (size_t i = prepended; i-- > 0;)
        {
            mBatch.PushFront(mMessageBuffer.At(i));
        }
        for (size_t i = prepended; i < mMessageBuffer.Size(); ++i)
        {
            mBatch.PushBack(mMessageBuffer.At(i));
        }
        mMessageBuffer.Clear();
        mMessageBuffer.Swap(mBatch);
    }
    mPrependedSinceTake = 0;
    mPrependHint.store(false, std::memory_order_relaxed);
    // Back in the ring before the batch stops counting, so that no reader sees too few.
    StoreQueuedCountLocked();
    mBatchLeft.store(0, std::memory_order_release);
}

void cRegistryRouter::DeliverOneByOne()
{
    // Another thread is polling and holds a batch: only what was prepended ahead of that batch,
    // or what is queued once it is done, may be delivered here without breaking the order.
    std::unique_lock<cSpinningRecursiveMutex> queueGuard(mQueueLock);
    while (mPollCanRun.load(std::memory_order_acquire) && !mMessageBuffer.Empty())
    {
        const bool batchOut = mBatchLeft.load(std::memory_order_relaxed) != 0;
        if (batchOut && mPrependedSinceTake == 0)
        {
            return;
        }
        if (batchOut && --mPrependedSinceTake == 0)
        {
            mPrependHint.store(false, std::memory_order_relaxed);
        }
        mOthersInHand.fetch_add(1, std::memory_order_relaxed);
        cJVNetMessage* message = mMessageBuffer.PopFront();
        StoreQueuedCountLocked();
        queueGuard.unlock();
        {
            std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
            mOthersInHand.fetch_sub(1, std::memory_order_relaxed);
            Dispatch(*message);
        }
        queueGuard.lock();
        mPool.ReturnJVNetMessage(message);
    }
}

bool cRegistryRouter::LingerForMessages() const
{
    // A sender that keeps sending is usually a few hundred nanoseconds behind:
    // waiting that long here saves the thread a sleep and the sender a wake-up.
    // Bounded by time, so that a sender that lost its core costs little more.
    // The count is looked at only every few pauses: each look takes its cache
    // line from the sender, which must take it back for its next message, and
    // a few messages more by then are taken as one batch anyway.
    // After the first microseconds the thread keeps looking, less often, for a
    // while longer: on a quiet machine that outlasts a sender's own wake-up
    // call, which would otherwise find this thread asleep every time. It does
    // not yield meanwhile: a yield gives up the rest of the thread's turn, and
    // on a busy core whoever runs next then keeps it for a whole turn of its
    // own (milliseconds, even at the lowest priority) before anything queued
    // is delivered; spinning keeps the linger within its bound.
    constexpr auto kLinger = std::chrono::microseconds(4);
    constexpr auto kLongLinger = std::chrono::microseconds(50);
    constexpr int kPausesBetweenChecks = 8;
    constexpr int kPausesBetweenLaterChecks = 32;
    if (!RegistryPollLingers())
    {
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    int pauses = kPausesBetweenChecks;
    for (;;)
    {
        for (int pause = 0; pause < pauses; ++pause)
        {
            JV_CPU_RELAX();
        }
        if (!mPollCanRun.load(std::memory_order_relaxed))
        {
            return false;
        }
        if (mMessageCount.load(std::memory_order_relaxed) != 0)
        {
            return true;
        }
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited >= kLongLinger)
        {
            return false;
        }
        pauses = waited >= kLinger ? kPausesBetweenLaterChecks : kPausesBetweenChecks;
    }
}

void cRegistryRouter::SendLocalMessage(cJVNetMessage& message)
{
    std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
    Dispatch(message);
}

void cRegistryRouter::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
    for (ULONG handle = 1; handle <= kMaximumHandle; ++handle)
    {
        if (cNetObject* object = mObjects[handle - 1])
        {
            object->ForgetLinkedSenders(connectionId);
            object->ConnectionTerminated(connectionId, lostComms);
        }
    }
}

// ---------------------------------------------------------------- the registry's own methods

void cRegistryRouter::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_REG_TICK:
        RegistryTick();
        break;
    case M_REG_FIND_OBJECT:
        FindObject(message);
        break;
    case M_TEST_PRINT_REGISTRY:
    case M_REG_DO_WORK:
        break;
    case M_REG_TOCK:
        RegistryTock();
        break;
    case M_REG_CONNECTION_OUTCOME:
        ConnectionOutcome(message);
        break;
    case M_TEST_PRINT_MESS_POOLS:
        // A peer must not make this unit write files.
        if (message.mConnectionId != kLocalConnection)
        {
            DEBUG_ERR_TRACE("Queue dump requested over connection %d refused", message.mConnectionId);
            break;
        }
        PrintMesspools();
        break;
    default:
        DEBUG_ERR_TRACE("Reg EntrypointMessage unknown method 0x%X, Message->mSource = 0x%X, "
                        "Message->mConnectionId = 0x%X",
                        message.mMethod, message.mSource, message.mConnectionId);
        break;
    }
}

void cRegistryRouter::RunScanPass(tScanList& list, bool tick)
{
    ++mScanPassDepth;
    // Only a handler may change the list (the poll lock is held): it is looked at again after each.
    sScanEntry* entries = list.data();
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
    {
        cNetObject* const object = entries[i].mObject;
        if (object == nullptr || WakeStandsStill(entries[i]))
        {
            continue;
        }
        if (tick)
        {
            object->ActionTick();
        }
        else
        {
            object->ActionTock();
        }
        entries = list.data();
        count = list.size();
    }
    // Swept only after a removal: an idle tick then costs one look per object.
    if (--mScanPassDepth == 0 && mScanListsHaveHoles)
    {
        SweepScanList(mTickList);
        SweepScanList(mTockList);
        mScanListsHaveHoles = false;
    }
}

void cRegistryRouter::SweepScanList(tScanList& list)
{
    const auto isHole = [](const sScanEntry& entry) { return entry.mObject == nullptr; };
    list.erase(std::remove_if(list.begin(), list.end(), isHole), list.end());
}

void cRegistryRouter::FreeSpareMessages()
{
    std::vector<cJVNetMessage*> spare;
    {
        std::lock_guard<cSpinningRecursiveMutex> queueGuard(mQueueLock);
        mPool.TakeSpareMessages(spare);
    }
    // No longer the pools': no other thread can reach them.
    for (cJVNetMessage* message : spare)
    {
        delete message;
    }
}

void cRegistryRouter::RegistryTick()
{
    bool lookForSpare = false;
    {
        std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
        RunScanPass(mTickList, true);
        lookForSpare = ++mTicksSinceSpareLook >= kTicksBetweenSpareLooks;
        if (lookForSpare)
        {
            mTicksSinceSpareLook = 0;
        }
        mRegistryMessage.SetLength(0);
        mRegistryMessage.mConnectionId = kLocalConnection;
        mRegistryMessage.mDestination = kRegistryHandle;
        mRegistryMessage.mSource = kRegistryHandle;
        mRegistryMessage.mMethod = M_REG_TOCK;
        SyscallSendMessage(mRegistryMessage);
    }
    // A storm (the builder linking a whole system) needs far more messages at once than steady
    // traffic does: once it is over, what it made is given back. Outside the message-poll lock: the
    // pools have the queue lock, and freeing a storm's messages takes milliseconds no poller should
    // wait out.
    if (lookForSpare)
    {
        FreeSpareMessages();
    }
}

void cRegistryRouter::RegistryTock()
{
    std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
    RunScanPass(mTockList, false);
}

void cRegistryRouter::FindObject(cJVNetMessage& message)
{
    std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
    // The path comes from anywhere, other units included: without its NUL
    // there is nothing to look up, and no answer is owed.
    const UWORD length = message.GetLength();
    if (length == 0 || memchr(message.GetDataBuffer(), '\0', length) == nullptr)
    {
        DEBUG_ERR_TRACE("Find request without a NUL-terminated path dropped: %d bytes from handle %d on connection %d",
                        length, message.mSource, message.mConnectionId);
        return;
    }
    message.SetReadPosition(0);
    const char* path = message.ReadDataBufferString();
    // A seek object puts its tag after the path; other finders and older peers send none.
    const bool tagged = message.CanRead(2);
    const UWORD tag = tagged ? message.ReadDataBufferUWORD() : 0;
    const char* slash = strchr(path, '/');
    if (slash != nullptr)
    {
        FindRemoteObject(message, path, slash, tagged, tag);
        return;
    }
    cNetObject* object = path[0] != '\0' ? mNameTable.Find(path) : nullptr;
    if (object == nullptr || object->GetHandle() == kNoHandle)
    {
        ReplyToFind(message.mConnectionId, message.mSource, M_REPLY_FAIL, tagged, tag);
        return;
    }
    cJVNetMessage& reply = mRegistryMessage;
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = kRegistryHandle;
    reply.mMethod = M_REPLY_OK;
    reply.SetLength(0);
    reply.AppendDataBufferUWORD(object->GetHandle());
    if (tagged)
    {
        reply.AppendDataBufferUWORD(tag);
    }
    SyscallSendMessage(reply);
}

void cRegistryRouter::ReplyToFind(UWORD connectionId, UWORD destination, UWORD method, bool tagged, UWORD tag)
{
    cJVNetMessage& reply = mRegistryMessage;
    reply.mConnectionId = connectionId;
    reply.mDestination = destination;
    reply.mSource = kRegistryHandle;
    reply.mMethod = method;
    reply.SetLength(0);
    if (tagged)
    {
        reply.AppendDataBufferUWORD(tag);
    }
    SyscallSendMessage(reply);
}

void cRegistryRouter::FindRemoteObject(const cJVNetMessage& message, const char* path, const char* slash,
                                       bool tagged, UWORD tag)
{
    // A peer must not make this unit open connections to hosts of its choosing.
    if (message.mConnectionId != kLocalConnection)
    {
        DEBUG_ERR_TRACE("Find of \"%s\" over connection %d refused: only local finds may name a host", path,
                        message.mConnectionId);
        ReplyToFind(message.mConnectionId, message.mSource, M_REPLY_FAIL, tagged, tag);
        return;
    }
    sPendingFind find{std::string(path, size_t(slash - path)), std::string(slash + 1), message.mSource,
                      message.mDestination, message.mMethod, tagged, tag};
    // Never waits: a host without a connection is answered by the attempt's outcome, later.
    const UWORD connectionId = NetworkRequestConnection(find.mHostName.c_str());
    if (connectionId != kNoConnection)
    {
        ForwardFind(find, connectionId);
        return;
    }
    if (mPendingFinds.size() >= kMaximumPendingFinds)
    {
        DEBUG_ERR_TRACE("Find of \"%s\" failed: %d finds already wait for connections", path,
                        int(kMaximumPendingFinds));
        ReplyToFind(kLocalConnection, message.mSource, M_REPLY_FAIL, tagged, tag);
        return;
    }
    mPendingFinds.push_back(std::move(find));
}

void cRegistryRouter::ForwardFind(const sPendingFind& find, UWORD connectionId)
{
    // The other unit's registry answers the finder itself, over that connection.
    cJVNetMessage forward;
    forward.mConnectionId = connectionId;
    forward.mDestination = find.mDestination;
    forward.mSource = find.mSource;
    forward.mMethod = find.mMethod;
    forward.AppendDataBufferString(find.mRestOfPath.c_str());
    if (find.mTagged)
    {
        forward.AppendDataBufferUWORD(find.mTag);
    }
    SendNetworkMessage(forward);
}

void cRegistryRouter::ConnectionOutcome(const cJVNetMessage& message)
{
    std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
    // Only this process's transport knows what it attempted.
    if (message.mConnectionId != kLocalConnection)
    {
        DEBUG_ERR_TRACE("Connection outcome over connection %d refused", message.mConnectionId);
        return;
    }
    std::string hostName;
    UWORD connectionId = kNoConnection;
    if (!ReadNetworkConnectionOutcome(message, hostName, connectionId))
    {
        DEBUG_ERR_TRACE("Connection outcome without a host name dropped: %d bytes", message.GetLength());
        return;
    }
    // The connection may have ended, and its ID gone to another host, since the outcome was posted.
    const bool connected =
        connectionId != kNoConnection && NetworkGetHostNameFromConnId(connectionId) == hostName;
    // Taken out before any is answered, so that nothing an answer sets off changes the store under the loop.
    const auto first = std::stable_partition(mPendingFinds.begin(), mPendingFinds.end(),
                                             [&hostName](const sPendingFind& find)
                                             { return find.mHostName != hostName; });
    std::vector<sPendingFind> waiting(std::make_move_iterator(first), std::make_move_iterator(mPendingFinds.end()));
    mPendingFinds.erase(first, mPendingFinds.end());
    for (const sPendingFind& find : waiting)
    {
        if (connected)
        {
            ForwardFind(find, connectionId);
        }
        else
        {
            ReplyToFind(kLocalConnection, find.mSource, M_REPLY_FAIL, find.mTagged, find.mTag);
        }
    }
}

void cRegistryRouter::DropPendingFinds(UWORD handle)
{
    mPendingFinds.erase(std::remove_if(mPendingFinds.begin(), mPendingFinds.end(),
                                       [handle](const sPendingFind& find) { return find.mSource == handle; }),
                        mPendingFinds.end());
}

size_t cRegistryRouter::GetNumberOfPendingFinds()
{
    std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
    return mPendingFinds.size();
}

std::vector<cNetObject*> cRegistryRouter::GetTickScanObjects()
{
    std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
    std::vector<cNetObject*> objects;
    objects.reserve(mTickList.size());
    for (const sScanEntry& entry : mTickList)
    {
        // Entries of removed objects stay as holes until the next pass sweeps them.
        if (entry.mObject != nullptr)
        {
            objects.push_back(entry.mObject);
        }
    }
    return objects;
}

// ---------------------------------------------------------------- queue dump

void cRegistryRouter::SetLogFolder(const QString& folder)
{
    std::lock_guard<cSpinningRecursiveMutex> guard(mQueueLock);
    mLogFolder = folder;
}

QString cRegistryRouter::GetLogFolder() const
{
    std::lock_guard<cSpinningRecursiveMutex> guard(mQueueLock);
    return mLogFolder;
}

QString cRegistryRouter::DumpObjectText(UWORD handle)
{
    if (handle == kRegistryHandle)
    {
        return QStringLiteral("Registry");
    }
    if (handle > kMaximumHandle)
    {
        return QStringLiteral("INVALID_HANDLE");
    }
    if (mObjects[handle - 1] == nullptr)
    {
        return QStringLiteral("NULL Object - Handle %1").arg(handle);
    }
    return QString::fromUtf8(mNameSlots[handle - 1]);
}
