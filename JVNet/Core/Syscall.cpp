#include "JVNet/Core/Syscall.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <mutex>

QWaitCondition* gSyscallWaitCondition = nullptr;

namespace
{
std::atomic<cSyscallSendMessageCallback*> gSendMessageCallback{nullptr};

std::mutex& TickSwitchLock()
{
    static std::mutex lock;
    return lock;
}
bool gStartTicks = false;

void QueueLocally(const cJVNetMessage& message)
{
    if (gRegistryRouter == nullptr)
    {
        return;
    }
    gRegistryRouter->AddMessageToMessageBuffer(message);
    WakeSyscallThread();
}
} // namespace

QMutex& SyscallWaitMutex()
{
    static QMutex mutex;
    return mutex;
}

void WakeSyscallThread()
{
    QMutexLocker locker(&SyscallWaitMutex());
    if (gSyscallWaitCondition != nullptr)
    {
        gSyscallWaitCondition->wakeAll();
    }
}

void InitialiseSyscall(eConnectionTerminatedBehaviour behaviour, bool createBuilder)
{
    if (gRegistryRouter == nullptr)
    {
        gRegistryRouter = new cRegistryRouter();
    }
    NetworkInitialise();
}

void UninitialiseSyscall()
{
    delete gRegistryRouter;
    gRegistryRouter = nullptr;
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

void SyscallSendMessage(cJVNetMessage& message)
{
    if (cSyscallSendMessageCallback* callback = gSendMessageCallback.load())
    {
        if (callback->InterceptMessage(message))
        {
            return;
        }
    }
    if (message.mConnectionId != kLocalConnection)
    {
        SendNetworkMessage(message);
        return;
    }
    QueueLocally(message);
}

void SyscallSendDatagramMessage(const cJVNetMessage& message)
{
    if (message.mConnectionId != kLocalConnection)
    {
        SendNetworkDatagramMessage(message);
        return;
    }
    QueueLocally(message);
}
