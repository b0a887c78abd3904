#include "JVNet/Core/Syscall.h"

#include "JVNet/Core/GuardedInstance.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SyscallSendBatch.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <vector>

QWaitCondition* gSyscallWaitCondition = nullptr;

namespace
{
std::atomic<bool> gSyscallThreadWaiting{false};

std::atomic<cSyscallSendMessageCallback*> gSendMessageCallback{nullptr};

std::mutex& TickSwitchLock()
{
    static std::mutex lock;
    return lock;
}
bool gStartTicks = false;

// gRegistryRouter as the syscall interface's callers on other threads see it.
cGuardedInstance<cRegistryRouter>& RegistryGuard()
{
    static cGuardedInstance<cRegistryRouter> guard;
    return guard;
}

// The registry each poll lock this thread holds belongs to, and the guard
// slot that keeps it alive, innermost last.
struct sHeldPollLock
{
    cRegistryRouter* mRegistry;
    int mSlot;
};
thread_local std::vector<sHeldPollLock> tHeldPollLocks;

// A broken rule is traced; the trace may take locks of its own and must not report itself again.
thread_local bool tReportingLockRule = false;

// Calls this thread deferred until it lets the poll lock go.
thread_local std::vector<std::function<void()>> tDeferredCalls;

bool QueueLocally(const cJVNetMessage& message)
{
    const cGuardedInstance<cRegistryRouter>::cUse registry(RegistryGuard());
    if (!registry)
    {
        return false;
    }
    const bool queued = registry->AddMessageToMessageBuffer(message);
    WakeSyscallThread();
    return queued;
}

// Into the batch this thread gathers into, if any.
bool QueueLocallyOrGather(const cJVNetMessage& message)
{
    if (cSyscallSendBatch* batch = cSyscallSendBatch::OpenOnThisThread())
    {
        return batch->Gather(message);
    }
    return QueueLocally(message);
}

// A message cut short by a refused append would be read by its receiver as if
// the fields after the cut were there: it goes nowhere, and its sender hears so.
bool RefusedAsIncomplete(const cJVNetMessage& message)
{
    if (message.IsComplete())
    {
        return false;
    }
    DEBUG_ERR_TRACE("Incomplete message not sent: method %d from handle %d to handle %d on connection %d",
                    message.mMethod, message.mSource, message.mDestination, message.mConnectionId);
    return true;
}
} // namespace

QMutex& SyscallWaitMutex()
{
    static QMutex mutex;
    return mutex;
}

void SetSyscallThreadWaiting(bool waiting)
{
    gSyscallThreadWaiting.store(waiting, std::memory_order_seq_cst);
}

bool SyscallThreadIsWaiting()
{
    return gSyscallThreadWaiting.load(std::memory_order_seq_cst);
}

void WakeSyscallThread()
{
    // Pairs with the sleeper's store and fence: either it sees what we queued
    // before it sleeps, or we see that it is waiting.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (!gSyscallThreadWaiting.load(std::memory_order_seq_cst))
    {
        return;
    }
    // One sender wakes it; the others, until it raises the flag again, need not.
    if (!gSyscallThreadWaiting.exchange(false, std::memory_order_seq_cst))
    {
        return;
    }
    QMutexLocker locker(&SyscallWaitMutex());
    if (gSyscallWaitCondition != nullptr)
    {
        gSyscallWaitCondition->wakeAll();
    }
}

void InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::eConnectionTerminatedBehaviour behaviour,
                       bool createBuilder)
{
    if (gRegistryRouter == nullptr)
    {
        gRegistryRouter = new cRegistryRouter();
        RegistryGuard().Set(gRegistryRouter);
    }
    if (createBuilder && gSystemBuilder == nullptr)
    {
        gSystemBuilder = new cSystemBuilder("JVNet System Builder", 0, 40, behaviour, nullptr);
    }
    NetworkInitialise();
}

void UninitialiseSyscall()
{
    // The lock would be released into a deleted registry.
    if (SyscallMessagesPollLockHeldByThisThread())
    {
        SyscallCheckLockRule(false, "the message system is shut down with the message-poll lock held");
        return;
    }
    if (gSystemBuilder != nullptr)
    {
        cSystemBuilder* builder = gSystemBuilder;
        gSystemBuilder = nullptr;
        builder->Unregister();
        delete builder;
    }
    // Threads still sending or holding the poll lock finish with it first.
    cRegistryRouter* registry = RegistryGuard().Set(nullptr);
    gRegistryRouter = nullptr;
    delete registry;
}

void SetSystemBuilder(cSystemBuilder* builder)
{
    if (gSystemBuilder != nullptr)
    {
        DEBUG_ERR_TRACE("SystemBuilder allready set!");
        return;
    }
    gSystemBuilder = builder;
}

void SyscallMessagesPollLock()
{
    // The guard's slot stays taken until the matching unlock, so the registry outlives the hold.
    cGuardedInstance<cRegistryRouter>& guard = RegistryGuard();
    const int slot = guard.Enter();
    cRegistryRouter* registry = guard.Current();
    tHeldPollLocks.push_back(sHeldPollLock{registry, slot});
    if (registry != nullptr)
    {
        registry->MessagesPollLock();
    }
}

void SyscallMessagesPollUnLock()
{
    if (tHeldPollLocks.empty())
    {
        DEBUG_ERR_TRACE("Message-poll lock released by a thread that does not hold it");
        return;
    }
    const sHeldPollLock held = tHeldPollLocks.back();
    tHeldPollLocks.pop_back();
    if (held.mRegistry != nullptr)
    {
        held.mRegistry->MessagesPollUnLock();
    }
    RegistryGuard().Leave(held.mSlot);
}

void SyscallRunOutsidePollLock(std::function<void()> call)
{
    if (!call)
    {
        return;
    }
    if (!SyscallMessagesPollLockHeldByThisThread())
    {
        call();
        return;
    }
    tDeferredCalls.push_back(std::move(call));
}

void SyscallRunDeferredCalls()
{
    // Taken out first: a call may take the lock again and defer more, which its own release runs.
    while (!tDeferredCalls.empty())
    {
        std::vector<std::function<void()>> calls;
        calls.swap(tDeferredCalls);
        for (std::function<void()>& call : calls)
        {
            call();
        }
    }
}

bool SyscallMessagesPollLockHeldByThisThread()
{
    const cGuardedInstance<cRegistryRouter>::cUse registry(RegistryGuard());
    return registry && registry->PollLockHeldByThisThread();
}

void SyscallCheckLockRule(bool kept, const char* rule)
{
    if (kept || tReportingLockRule)
    {
        return;
    }
    tReportingLockRule = true;
    DEBUG_ERR_TRACE("Locking rule broken: %s", rule);
    tReportingLockRule = false;
    Q_ASSERT_X(false, "SyscallCheckLockRule", rule);
}

bool SyscallGetStartTicks()
{
    std::lock_guard<std::mutex> guard(TickSwitchLock());
    return gStartTicks;
}

void SyscallSetStartTicks(bool start)
{
    std::lock_guard<std::mutex> guard(TickSwitchLock());
    gStartTicks = start;
}

void SetSyscallSendMessageCallback(cSyscallSendMessageCallback* callback)
{
    gSendMessageCallback.store(callback);
}

ULONG SyscallGetNumberOfMessagesInBuffer()
{
    const cGuardedInstance<cRegistryRouter>::cUse registry(RegistryGuard());
    return registry ? registry->GetNumberOfMessagesInBuffer() : 0;
}

bool SyscallSendMessage(cJVNetMessage& message)
{
    if (RefusedAsIncomplete(message))
    {
        return false;
    }
    if (cSyscallSendMessageCallback* callback = gSendMessageCallback.load())
    {
        if (callback->InterceptMessage(message))
        {
            return true;
        }
    }
    if (message.mConnectionId != kLocalConnection)
    {
        SendNetworkMessage(message);
        return true;
    }
    return QueueLocallyOrGather(message);
}

bool SyscallSendDatagramMessage(const cJVNetMessage& message)
{
    if (RefusedAsIncomplete(message))
    {
        return false;
    }
    if (message.mConnectionId != kLocalConnection)
    {
        SendNetworkDatagramMessage(message);
        return true;
    }
    return QueueLocallyOrGather(message);
}

bool SyscallQueueLocalMessages(const cJVNetMessage* messages, size_t count)
{
    if (count == 0)
    {
        return true;
    }
    const cGuardedInstance<cRegistryRouter>::cUse registry(RegistryGuard());
    if (!registry)
    {
        return false;
    }
    const bool queued = registry->AddMessagesToMessageBuffer(messages, count) == count;
    WakeSyscallThread();
    return queued;
}
