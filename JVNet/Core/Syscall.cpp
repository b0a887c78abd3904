#include "JVNet/Core/Syscall.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <mutex>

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

bool QueueLocally(const cJVNetMessage& message)
{
    if (gRegistryRouter == nullptr)
    {
        return false;
    }
    gRegistryRouter->AddMessageToMessageBuffer(message);
    WakeSyscallThread();
    return true;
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

void WakeSyscallThread()
{
    // Pairs with the sleeper's store and fence: either it sees what we queued
    // before it sleeps, or we see that it is waiting.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (!gSyscallThreadWaiting.load(std::memory_order_seq_cst))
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
    }
    if (createBuilder && gSystemBuilder == nullptr)
    {
        gSystemBuilder = new cSystemBuilder("JVNet System Builder", 0, 40, behaviour, nullptr);
    }
    NetworkInitialise();
}

void UninitialiseSyscall()
{
    if (gSystemBuilder != nullptr)
    {
        cSystemBuilder* builder = gSystemBuilder;
        gSystemBuilder = nullptr;
        builder->Unregister();
        delete builder;
    }
    delete gRegistryRouter;
    gRegistryRouter = nullptr;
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
    if (gRegistryRouter != nullptr)
    {
        gRegistryRouter->MessagesPollLock();
    }
}

void SyscallMessagesPollUnLock()
{
    if (gRegistryRouter != nullptr)
    {
        gRegistryRouter->MessagesPollUnLock();
    }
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
    return gRegistryRouter != nullptr ? gRegistryRouter->GetNumberOfMessagesInBuffer() : 0;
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
    return QueueLocally(message);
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
    return QueueLocally(message);
}
