#include "JVNet/QT/SyscallThread.h"

#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutexLocker>
#include <QWaitCondition>

#include <atomic>

namespace
{
bool NothingToDeliver()
{
    return gRegistryRouter == nullptr || gRegistryRouter->GetNumberOfMessagesInBuffer() == 0 ||
           !gRegistryRouter->GetSyscallPollCanRun();
}
} // namespace

cSyscallThread::cSyscallThread()
{
    mThreadEnd.Watch(*this);
    QMutexLocker locker(&SyscallWaitMutex());
    delete gSyscallWaitCondition;
    gSyscallWaitCondition = new QWaitCondition();
}

cSyscallThread::~cSyscallThread()
{
    QuitSyscallAndWait();
    QMutexLocker locker(&SyscallWaitMutex());
    delete gSyscallWaitCondition;
    gSyscallWaitCondition = nullptr;
}

void cSyscallThread::StartSyscall()
{
    {
        QMutexLocker locker(&SyscallWaitMutex());
        if (mRunning)
        {
            return;
        }
        mRunning = true;
    }
    // Outside the wake mutex: allowing the poll wakes the sleeper, which takes it.
    if (gRegistryRouter != nullptr)
    {
        gRegistryRouter->SetSyscallPollCanRun(true);
    }
    start(QThread::NormalPriority);
}

void cSyscallThread::QuitSyscallAndWait()
{
    // The thread may be waiting for the poll lock to deliver its last message.
    SyscallCheckLockRule(!SyscallMessagesPollLockHeldByThisThread(),
                         "the syscall thread is stopped without the message-poll lock");
    {
        QMutexLocker locker(&SyscallWaitMutex());
        mRunning = false;
        if (gRegistryRouter != nullptr)
        {
            gRegistryRouter->SetSyscallPollCanRun(false);
        }
        if (gSyscallWaitCondition != nullptr)
        {
            gSyscallWaitCondition->wakeAll();
        }
    }
    wait();
    // The thread still ends after wait(): the process may exit once the syscall has been shut down.
    mThreadEnd.WaitUntilEnded();
    // Links still pending would wait for answers that no one delivers now.
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->AbortAllLinksAndExitbusy();
    }
}

void cSyscallThread::run()
{
    QMutexLocker locker(&SyscallWaitMutex());
    while (mRunning)
    {
        locker.unlock();
        if (gRegistryRouter != nullptr)
        {
            gRegistryRouter->SyscallPoll();
        }
        // This thread runs no Qt event loop: objects of its own released by deleteLater (a file
        // sender made in a handler) go here, after the round's deferred calls, with no lock held.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        locker.relock();
        // Checked under the wake mutex after raising the waiting flag: a
        // sender queues, then looks at the flag and takes the mutex to wake
        // us, so either we see its message here or its wake finds us waiting.
        // A waker lowers the flag, so it is raised again before every wait.
        for (;;)
        {
            SetSyscallThreadWaiting(true);
            std::atomic_thread_fence(std::memory_order_seq_cst);
            if (!mRunning || !NothingToDeliver())
            {
                break;
            }
            gSyscallWaitCondition->wait(&SyscallWaitMutex());
        }
        SetSyscallThreadWaiting(false);
    }
}
