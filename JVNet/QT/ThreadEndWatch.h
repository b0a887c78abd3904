#pragma once

// A Qt thread's wait() returns before the thread has ended: its thread-specific
// destructors, among them Qt's release of the thread's own data, run after it.
// A process that exits meanwhile has Qt drop its thread-data key first, and
// that data is then never released (a leak reported at exit now and then).
// An owner that watches its thread can wait, after wait(), until those
// destructors have all run.
#include <memory>

class QThread;

class cThreadEndWatch
{
public:
    cThreadEndWatch();
    ~cThreadEndWatch();
    cThreadEndWatch(const cThreadEndWatch&) = delete;
    cThreadEndWatch& operator=(const cThreadEndWatch&) = delete;

    // Once, on the thread that owns thread, before it is first started: each
    // run of it is watched from its start.
    void Watch(QThread& thread);
    // After the watched thread's wait() has returned, from any other thread:
    // returns once every run has released its thread-specific data, at once
    // for a thread that never ran. False, traced, past a bounded time, or
    // when called on the watched thread itself.
    bool WaitUntilEnded();

    struct sState;

private:
    std::shared_ptr<sState> mState;
    QThread* mThread = nullptr;
};
