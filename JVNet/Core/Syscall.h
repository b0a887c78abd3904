#pragma once

// The syscall interface: the free functions through which every part of the
// system creates the message core, sends, and keeps deliveries out while it
// changes net objects. Sending is safe on any thread and needs no lock. These
// functions hold the registry behind a guard, so that a thread still sending
// or holding the poll lock keeps it alive and one that comes after
// UninitialiseSyscall finds none; the lock order is in RegistryRouter.h.
#include "JVNet/Core/ConnectionTerminatedBehaviourDelegate.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <functional>

class cJVNetMessage;
class cSystemBuilder;
class QMutex;
class QWaitCondition;

// Offered every ordinary send first; true means the callback took the message.
class cSyscallSendMessageCallback
{
public:
    virtual ~cSyscallSendMessageCallback() = default;
    virtual bool InterceptMessage(cJVNetMessage& message) = 0;
};

// Creates the registry and, when asked, the system builder "JVNet System Builder"
// with the given connection-terminated behaviour; then the connection table.
void InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::eConnectionTerminatedBehaviour behaviour =
                           cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                       bool createBuilder = false);
// Deletes the builder, if any, then the registry, once no other thread is
// sending through it or holding its poll lock. Objects still registered are
// not told. Refused, with a trace, from a thread that holds the poll lock.
void UninitialiseSyscall();
// Installs the process's builder when none is installed; the registry must exist.
void SetSystemBuilder(cSystemBuilder* builder);

void SyscallMessagesPollLock();
void SyscallMessagesPollUnLock();
// Any thread; exact for the caller and cheap, for the lock-order checks.
bool SyscallMessagesPollLockHeldByThisThread();
// Any thread: runs call at once when this thread does not hold the
// message-poll lock, otherwise on this thread as soon as it lets the lock go
// altogether, in the order deferred. For what must not happen inside a
// delivery or under the lock, such as a Qt signal whose slot may wait.
void SyscallRunOutsidePollLock(std::function<void()> call);
// The poll lock's release hook: the calls this thread deferred, each once.
void SyscallRunDeferredCalls();
// A locking rule that must hold here: when it does not, an error trace in
// every build and an assertion in debug builds.
void SyscallCheckLockRule(bool kept, const char* rule);

bool SyscallGetStartTicks();
void SyscallSetStartTicks(bool start);

void SetSyscallSendMessageCallback(cSyscallSendMessageCallback* callback);
extern "C" ULONG SyscallGetNumberOfMessagesInBuffer();

// Any thread. False, with a trace, for a message that an append left
// incomplete; false for a local message that went nowhere (no registry, or
// none of its pools had room). True once the message is handed on (one for
// another unit may still be dropped by its connection).
bool SyscallSendMessage(cJVNetMessage& message);
bool SyscallSendDatagramMessage(const cJVNetMessage& message);
// Any thread. Queues count local messages in their order, a few under each hold of the queue lock,
// and wakes the syscall thread once (see cSyscallSendBatch). False when any found no pooled copy or
// there is no registry; the others are queued all the same.
bool SyscallQueueLocalMessages(const cJVNetMessage* messages, size_t count);

// The syscall thread sleeps on gSyscallWaitCondition with gSyscallWaitMutex
// held; the condition exists while a syscall thread object does. A waker
// takes the mutex too, so a message queued just before the thread sleeps is
// never missed.
extern QWaitCondition* gSyscallWaitCondition;
QMutex& SyscallWaitMutex();
void WakeSyscallThread();
// The sleeper raises this (under the mutex, before each last look at the queue)
// so that senders skip the mutex while it is busy delivering; the sender that
// wakes it lowers it, so that the others skip the mutex too.
void SetSyscallThreadWaiting(bool waiting);
bool SyscallThreadIsWaiting();

// Holds the message-poll lock for a scope.
class cSyscallMessagesPollLocker
{
public:
    cSyscallMessagesPollLocker() { SyscallMessagesPollLock(); }
    ~cSyscallMessagesPollLocker() { SyscallMessagesPollUnLock(); }
    cSyscallMessagesPollLocker(const cSyscallMessagesPollLocker&) = delete;
    cSyscallMessagesPollLocker& operator=(const cSyscallMessagesPollLocker&) = delete;
};
