#pragma once

// For the tests and helper programs that run the real connection table: the
// message system brought up with the table as its transport, as the program
// starts it. Main thread only: the table is the main thread's.
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

// Creates the registry (and the system builder, when asked) with the connection table; the table, or null.
inline cNetworkConnection* InitialiseSyscallWithConnectionTable(
    cConnectionTerminatedBehaviourDelegate::eConnectionTerminatedBehaviour behaviour =
        cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
    bool createBuilder = false)
{
    cNetworkConnection::AllowInstanceOf(true);
    SetNetworkInitialiser(&NetworkConnectionInitialiser);
    InitialiseSyscall(behaviour, createBuilder);
    SetNetworkInitialiser(nullptr);
    return cNetworkConnection::Instance();
}

// Ends what InitialiseSyscallWithConnectionTable began, once the syscall thread has quit: the table
// and the deletions it posted, this unit's objects (releaseObjects, under the message-poll lock),
// the thread object, then the message system.
template <typename tRelease>
inline void UninitialiseSyscallWithConnectionTable(std::unique_ptr<cSyscallThread>& syscallThread,
                                                   tRelease releaseObjects)
{
    cNetworkConnection::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        cSyscallMessagesPollLocker pollLock;
        releaseObjects();
    }
    syscallThread.reset();
    UninitialiseSyscall();
}
