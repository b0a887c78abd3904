#pragma once

// The thread that delivers every queued message, tick and tock: it runs the
// registry's poll loop and sleeps only while nothing is queued. Created and
// controlled by the application on the main thread; it owns the syscall wait
// condition while it exists. It is stopped and deleted without the
// message-poll lock (it may be waiting for that lock to finish a delivery),
// and before the registry goes (UninitialiseSyscall).
#include "JVNet/QT/ThreadEndWatch.h"

#include <QThread>

class cSyscallThread : public QThread
{
    Q_OBJECT
public:
    cSyscallThread();
    ~cSyscallThread() override;

    void StartSyscall();
    // Ends deliveries after the message in progress and waits until the thread has ended for good.
    void QuitSyscallAndWait();

protected:
    void run() override;

private:
    bool mRunning = false;
    cThreadEndWatch mThreadEnd;
};
