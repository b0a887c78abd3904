#pragma once

// The syscall interface: the free functions through which every part of the
// system creates the message core, sends, and keeps deliveries out while it
// changes net objects. Sending is safe on any thread and needs no lock.
#include "JVNet/Core/Types.h"

class cJVNetMessage;
class QMutex;
class QWaitCondition;

// Offered every ordinary send first; true means the callback took the message.
class cSyscallSendMessageCallback
{
public:
    virtual ~cSyscallSendMessageCallback() = default;
    virtual bool InterceptMessage(cJVNetMessage& message) = 0;
};

// What the system builder does with pending links when a connection ends.
enum eConnectionTerminatedBehaviour
{
    CONNECTION_TERMINATED_GIVE_UP_CURRENT = 0,
    CONNECTION_TERMINATED_ABORT_ALL = 1,
};

void InitialiseSyscall(eConnectionTerminatedBehaviour behaviour = CONNECTION_TERMINATED_GIVE_UP_CURRENT,
                       bool createBuilder = false);
void UninitialiseSyscall();

void SyscallMessagesPollLock();
void SyscallMessagesPollUnLock();

bool SyscallGetStartTicks();
void SyscallSetStartTicks(bool start);

void SetSyscallSendMessageCallback(cSyscallSendMessageCallback* callback);
extern "C" ULONG SyscallGetNumberOfMessagesInBuffer();

void SyscallSendMessage(cJVNetMessage& message);
void SyscallSendDatagramMessage(const cJVNetMessage& message);

// The syscall thread sleeps on gSyscallWaitCondition with gSyscallWaitMutex
// held; the condition exists while a syscall thread object does. A waker
// takes the mutex too, so a message queued just before the thread sleeps is
// never missed.
extern QWaitCondition* gSyscallWaitCondition;
QMutex& SyscallWaitMutex();
void WakeSyscallThread();

// Holds the message-poll lock for a scope.
class cSyscallMessagesPollLocker
{
public:
    cSyscallMessagesPollLocker() { SyscallMessagesPollLock(); }
    ~cSyscallMessagesPollLocker() { SyscallMessagesPollUnLock(); }
    cSyscallMessagesPollLocker(const cSyscallMessagesPollLocker&) = delete;
    cSyscallMessagesPollLocker& operator=(const cSyscallMessagesPollLocker&) = delete;
};
