#pragma once

// The process's one registry and post office: hands out handles, keeps names,
// queues messages and delivers them by handle on the syscall thread (SyscallPoll).
// Created by InitialiseSyscall and reached through gRegistryRouter.
//
// The message system's locks, in the one order a thread may take them:
//   1. the message-poll lock (here; recursive): around each delivery and by
//      anything that creates, links, changes or destroys net objects;
//   2. the connection-table lock (cNetworkConnection; recursive), then a
//      connection's own;
//   3. the builder lock (cSystemBuilder; recursive);
//   4. the queue lock (here; recursive): short copies only, never held during
//      a delivery, and nothing is taken after it.
// The syscall thread holds the poll lock across a run of deliveries and lets
// go after the one in progress as soon as another thread sleeps waiting for it;
// it holds neither lock while it waits a moment for senders between batches.
// A lock may be skipped, never taken after one below it, with one exception:
// the builder, on the syscall thread, sends link messages to other units
// (the table lock, briefly) with the poll lock held, which keeps that apart
// from a teardown that holds the table lock and reaches the builder. No lock
// is held while waiting for a thread, a socket or a file. Every build traces,
// and debug builds assert, where a thread breaks the order: the poll lock
// taken under the queue or the builder lock, the builder lock under the queue
// lock, and the threads' owners stopping or deleting them under the poll lock.
//
// Lifetime: the registry goes last (UninitialiseSyscall). Its readers stop
// first: the connection table and lost comms (their threads post received
// messages here), the tick driver and the syscall thread. Any other thread
// reaches it only through the syscall interface, which holds it behind a
// guard, so a stray send or poll lock after that finds no registry.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MessageRing.h"
#include "JVNet/Core/MessagePool.h"
#include "JVNet/Core/NetObjectHashMap.h"
#include "JVNet/Core/OwnedRecursiveMutex.h"
#include "JVNet/Core/SpinningRecursiveMutex.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class cNetObject;

class cRegistryRouter
{
public:
    static constexpr int kNameSlotLength = 64;
    static constexpr int kMaximumNameLength = kNameSlotLength - 1;

    cRegistryRouter();
    virtual ~cRegistryRouter();
    cRegistryRouter(const cRegistryRouter&) = delete;
    cRegistryRouter& operator=(const cRegistryRouter&) = delete;

    // Registration; each takes the message-poll lock.
    void RegisterNetworkObject(cNetObject* object, const char* name);
    void UnRegisterNetworkObject(cNetObject* object);
    void AddObjectToScan(cNetObject* object);
    void AddObjectToTockScan(cNetObject* object);
    // For a tick-scanned object whose tick has nothing to do until wake moves on: the tick pass
    // then passes it by without touching it. Whoever changes what its tick reads moves wake on
    // (a release) after the change. The counter outlives the object's place in the pass; a null
    // one has the object ticked on every pass again.
    void SetTickScanWake(cNetObject* object, const std::atomic<ULONG>* wake);
    UWORD TakeHandle();
    void ReleaseHandle(UWORD handle);
    UWORD GetHandle(const char* name);
    const char* GetObjectName(UWORD handle);
    // The object holding the handle, null when none.
    cNetObject* GetObject(UWORD handle);
    // Moves on with every registration and unregistration: a handle found for a name while it
    // stays the same still belongs to that name. Read under the message-poll lock.
    ULONG GetRegistrationCount() const { return mRegistrationCount; }
    void CheckNetObjectNameLength(const char*) {}
    void PrintRegistry() {}
    void PrintRegistry(UWORD, UWORD) {}
    void RegistryDoAudioWork() {}

    // The message buffer; each takes the queue lock. Any thread. The two adds
    // are false when the message was dropped for want of a pooled copy.
    bool AddMessageToMessageBuffer(const cJVNetMessage& message);
    bool AddMessageToStartOfMessageBuffer(const cJVNetMessage& message);
    // As AddMessageToMessageBuffer for each, in order, with the lock taken once for a few of them;
    // the number queued.
    size_t AddMessagesToMessageBuffer(const cJVNetMessage* messages, size_t count);
    void PostLocalMessage(const cJVNetMessage& message);
    // As PostLocalMessage, for a message its caller is done with: a long one's data changes hands
    // instead of being copied, and message is left holding a pooled buffer, its contents unspecified.
    void PostLocalMessageTakingData(cJVNetMessage& message);
    void PrependLocalMessage(const cJVNetMessage& message);
    // The ring's count is read first: a batch is counted before it leaves the ring, so the sum may
    // briefly count a message twice but never misses one.
    ULONG GetNumberOfMessagesInBuffer() const
    {
        const ULONG queued = mMessageCount.load(std::memory_order_acquire);
        const ULONG batch = ULONG(mBatchLeft.load(std::memory_order_acquire));
        return queued + batch + mOthersInHand.load(std::memory_order_acquire);
    }

    // Delivery. SyscallPoll runs on the syscall thread.
    void SyscallPoll();
    // Setting it wakes a sleeping syscall thread, so that what waited is delivered at once.
    void SetSyscallPollCanRun(bool canRun);
    bool GetSyscallPollCanRun() const { return mPollCanRun.load(std::memory_order_seq_cst); }
    void SendLocalMessage(cJVNetMessage& message);
    void MessagesPollLock() { mPollLock.lock(); }
    void MessagesPollUnLock() { mPollLock.unlock(); }
    // For the lock-order checks; exact for the calling thread.
    bool PollLockHeldByThisThread() const { return mPollLock.HeldByThisThread(); }
    bool QueueLockHeldByThisThread() const { return mQueueLock.HeldByThisThread(); }
    void ConnectionTerminated(UWORD connectionId, bool lostComms);

    // Messages addressed to handle 0.
    void EntrypointMessage(cJVNetMessage& message);
    // Runs the tick pass; every kTicksBetweenSpareLooks ticks it also frees the pooled messages
    // that traffic has not needed since the last look (see cJVNetMessagePool::TakeSpareMessages).
    void RegistryTick();
    static constexpr int kTicksBetweenSpareLooks = 50;
    void RegistryTock();
    // A path naming another host is forwarded at once when the host has a
    // connection; otherwise the find waits, without blocking deliveries, for
    // the outcome of the connection attempt (M_REG_CONNECTION_OUTCOME).
    void FindObject(cJVNetMessage& message);
    // Appends the queue dump to "Messpools.txt" in the log folder, written off this thread.
    void PrintMesspools();
    // True once every dump asked for so far is written; false when the time-out passes first.
    static bool MesspoolsWritten(std::chrono::milliseconds timeOut = std::chrono::seconds(10));
    // Finds waiting for a connection to their host; takes the message-poll lock.
    size_t GetNumberOfPendingFinds();
    // The objects on the tick scan now, in pass order; takes the message-poll lock.
    std::vector<cNetObject*> GetTickScanObjects();

    // Where the queue dump goes; the program's log folder.
    void SetLogFolder(const QString& folder);
    QString GetLogFolder() const;

    const cNetObjectHashMap& GetNameTable() const { return mNameTable; }
    const cJVNetMessagePool& GetMessagePool() const { return mPool; }

private:
    // A queued message as the dump prints it.
    struct sQueuedMessageSummary
    {
        UWORD mConnectionId;
        UWORD mMethod;
        UWORD mLength;
        UWORD mSource;
        UWORD mDestination;
    };

    // A find of an object on a host that has no connection yet.
    struct sPendingFind
    {
        std::string mHostName;
        std::string mRestOfPath;
        UWORD mSource;
        UWORD mDestination;
        UWORD mMethod;
        // The finder's tag, given back with the answer; the finder sent none when mTagged is false.
        bool mTagged;
        UWORD mTag;
    };
    // Beyond this many waiting finds, a further one fails at once, with a trace.
    static constexpr size_t kMaximumPendingFinds = 256;

    // With a donor (the message itself), a long message's data is taken from it rather than copied.
    bool QueueCopy(const cJVNetMessage& message, bool atFront, cJVNetMessage* donor = nullptr);
    void ReportPoolsFull(const cJVNetMessage& message);
    // Outside the queue lock, after the first report that the pools are full.
    static void ReportBuilderAfterPoolsFull();
    // Messages that AddMessagesToMessageBuffer copies under one hold of the queue lock, which
    // stays a short hold.
    static constexpr size_t kQueueRun = 32;
    void Dispatch(cJVNetMessage& message);
    // After the buffer ran empty: true when a message came within a few microseconds.
    bool LingerForMessages() const;
    // Delivery by the polling thread, a batch taken at a time; and by any other thread that
    // polls meanwhile, one message at a time. See mBatch.
    void DeliverBatched();
    // Before the poller takes the ring: a short wait while senders are still adding to it.
    void GatherBeforeTake() const;
    void DeliverOneByOne();
    // The poller's next message, null when none may be delivered now; the poll lock is held.
    cJVNetMessage* TakeNext();
    cJVNetMessage* TakeNextLocked();
    void Delivered(cJVNetMessage* message);
    // The queue lock is held for these.
    void ReturnDeliveredLocked();
    void PutTakenBackLocked();
    void StoreQueuedCountLocked() { mMessageCount.store(ULONG(mMessageBuffer.Size()), std::memory_order_release); }
    // An object in a tick or tock pass; with a wake counter, the count its last tick began from.
    struct sScanEntry
    {
        cNetObject* mObject;
        const std::atomic<ULONG>* mWake = nullptr;
        ULONG mWakeSeen = 0;
        bool mTickedSinceWake = false;
    };
    typedef std::vector<sScanEntry> tScanList;

    void RemoveFromScanList(tScanList& list, cNetObject* object);
    // Takes the queue lock for the pools only; the messages are freed after it.
    void FreeSpareMessages();
    void RunScanPass(tScanList& list, bool tick);
    // True when the entry's wake counter has not moved since its last tick; notes the count
    // otherwise. Taken before the tick, so a change counted after it is seen by the next pass. Only
    // a moved count needs to see the changes before it: the fence is paid then, not on idle looks.
    static bool WakeStandsStill(sScanEntry& entry)
    {
        if (entry.mWake == nullptr)
        {
            return false;
        }
        const ULONG wake = entry.mWake->load(std::memory_order_relaxed);
        if (entry.mTickedSinceWake && wake == entry.mWakeSeen)
        {
            return true;
        }
        std::atomic_thread_fence(std::memory_order_acquire);
        entry.mWakeSeen = wake;
        entry.mTickedSinceWake = true;
        return false;
    }
    static void SweepScanList(tScanList& list);
    QString DumpObjectText(UWORD handle);
    // The dump's lines, the poll lock held.
    QByteArray MesspoolsText();
    // The message-poll lock is held for these.
    void FindRemoteObject(const cJVNetMessage& message, const char* path, const char* slash, bool tagged, UWORD tag);
    void ForwardFind(const sPendingFind& find, UWORD connectionId);
    // A tagged find's answer ends with its tag, so that the finder can tell it from a late one.
    void ReplyToFind(UWORD connectionId, UWORD destination, UWORD method, bool tagged, UWORD tag);
    void ConnectionOutcome(const cJVNetMessage& message);
    void DropPendingFinds(UWORD handle);

    static void CheckBeforePollLock(const void* registry);

    // Senders take the queue lock for every message; the poller takes it once
    // for a whole batch and the poll lock once for many deliveries. Each lock,
    // the senders' data, the count the idle poller watches and the poller's
    // own have a cache line to themselves, so that neither side's stores
    // slow the other's.
    static constexpr size_t kCacheLine = 64;
    alignas(kCacheLine) cOwnedRecursiveMutex mPollLock{&CheckBeforePollLock, this, &SyscallRunDeferredCalls};
    alignas(kCacheLine) mutable cSpinningRecursiveMutex mQueueLock;
    // Guarded by the queue lock.
    cMessageRing mMessageBuffer;
    // The ring's size.
    alignas(kCacheLine) std::atomic<ULONG> mMessageCount{0};
    alignas(kCacheLine) cJVNetMessagePool mPool;
    bool mPoolsFullReported = false;
    // The polling thread swaps the whole ring for its empty batch under one
    // hold of the queue lock and delivers the batch without it; the batch
    // still counts as queued and sits, in order, behind the messages
    // prepended since it was taken (the ring's first mPrependedSinceTake) and
    // in front of the rest of the ring. A prepend raises mPrependHint, on
    // which the poller takes the queue lock before its next delivery.
    // Delivered messages go back to the pools with the next batch.
    size_t mPrependedSinceTake = 0;
    // The poller's, touched by no other thread; swapped under the queue lock.
    alignas(kCacheLine) cMessageRing mBatch;
    // mBatch's size: set under the queue lock, lowered by the poller alone without it.
    std::atomic<size_t> mBatchLeft{0};
    std::atomic<bool> mPrependHint{false};
    // Messages taken for delivery by threads polling beside the poller, and not yet dispatched,
    // still count as in the buffer, so a thread that holds the message-poll lock never sees it
    // empty while one waits for that lock. (The poller takes its messages with that lock held.)
    std::atomic<ULONG> mOthersInHand{0};
    std::atomic<bool> mPollCanRun{false};
    std::atomic<std::thread::id> mPollingThread{};
    // Deliveries under one hold of the poll lock, at most; a thread that waits for it sooner
    // has it after the delivery in progress.
    static constexpr int kDeliveriesPerPollHold = 64;
    // How long the poller waits, at most, for a sleeper it let the poll lock go for to take it.
    static constexpr std::chrono::microseconds kPollHandOverBound{20000};
    // Delivered messages kept for the next hold of the queue lock, by the static pool they go
    // back to; the poller's only.
    static constexpr size_t kReturnRun = 128;
    static constexpr int kReturnStocks = 2;
    size_t mDeliveredCount[kReturnStocks] = {};
    cJVNetMessage* mDelivered[kReturnStocks][kReturnRun] = {};
    alignas(kCacheLine) cNetObjectHashMap mNameTable;
    // A name slot and an object pointer for each of the 60,000 handles (four megabytes), zeroed by
    // taking them zeroed from the system: a page of them costs memory only once a handle on it is
    // first given out, and handles are given out from the lowest.
    struct sFreeDeleter
    {
        void operator()(void* block) const { std::free(block); }
    };
    std::unique_ptr<char[][kNameSlotLength], sFreeDeleter> mNameSlots;
    std::unique_ptr<cNetObject*[], sFreeDeleter> mObjects;
    std::unique_ptr<UWORD[]> mFreeHandles;
    ULONG mTakePosition = 0;
    ULONG mRegistrationCount = 0;
    ULONG mReleasePosition = 0;
    // Entries removed during a pass are nulled and swept after it, so a
    // handler may unregister objects while the pass runs.
    tScanList mTickList;
    tScanList mTockList;
    int mScanPassDepth = 0;
    // Ticks since the last look for spare pooled messages; the message-poll lock guards it.
    int mTicksSinceSpareLook = 0;
    bool mScanListsHaveHoles = false;
    cJVNetMessage mRegistryMessage;
    // Guarded by the message-poll lock; in the order the finds arrived.
    std::vector<sPendingFind> mPendingFinds;
    QString mLogFolder;
};

extern cRegistryRouter* gRegistryRouter;
