#pragma once

// For tests whose results arrive through the main thread's event loop (queued
// signals, sockets, child processes, connections torn down by deleteLater):
// a bounded wait that keeps that loop running.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

// Long enough for a loaded sanitiser run, short enough that a lost answer fails the test instead of hanging it.
constexpr int kEventLoopTimeOutMilliseconds = 15000;
// A console stand-in's start to its "READY": it makes a whole engine, surface and touch screen and
// their links first, which beside thirty loaded sanitiser tests can take minutes; a bound reached only by
// a failure, as a stand-in that has ended is not waited for.
constexpr int kStandInReadyTimeOutMilliseconds = 180000;

// Polls the condition, doing the step between polls, until it holds or the time-out passes.
inline bool PollUntil(const std::function<bool()>& condition, int timeOutMilliseconds,
                      const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > timeOutMilliseconds)
        {
            return false;
        }
        step();
    }
    return true;
}

// Polls the condition, running this thread's events between polls, until it holds or the time-out
// passes. Between polls it waits for the next event, a millisecond at most (for a condition that
// other threads change without one): a wait that spun would take a core from the very threads and
// processes it waits on, which beside thirty loaded tests makes their timers late.
inline bool PollRunningEvents(const std::function<bool()>& condition, int timeOutMilliseconds)
{
    if (QAbstractEventDispatcher::instance() == nullptr)
    {
        // No event loop on this thread: nothing can wake it, so it naps.
        return PollUntil(condition, timeOutMilliseconds,
                         [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    }
    QTimer wake;
    wake.start(1);
    return PollUntil(condition, timeOutMilliseconds, [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

// Runs the main thread's events, deferred deletions included, until the condition holds or the time-out passes.
inline bool WaitUntil(const std::function<bool()>& condition,
                      int timeOutMilliseconds = kEventLoopTimeOutMilliseconds)
{
    return PollRunningEvents(condition, timeOutMilliseconds);
}

// Like WaitUntil, for work that is slow but moving (a relink, a show recall), which on a loaded
// machine outlasts the usual bound: the bound runs from the last change of what progress() returns,
// and eight bounds in all, so a lost answer or stalled work still fails. Both are called together.
template <class tProgress>
bool WaitWhileMoving(const std::function<bool()>& condition, tProgress progress)
{
    auto last = progress();
    QElapsedTimer sinceStep;
    sinceStep.start();
    bool held = false;
    WaitUntil(
        [&] {
            held = condition();
            auto now = progress();
            if (now != last)
            {
                last = now;
                sinceStep.restart();
            }
            return held || sinceStep.elapsed() > kEventLoopTimeOutMilliseconds;
        },
        8 * kEventLoopTimeOutMilliseconds);
    return held;
}

// Polls the condition without running the main thread's events, until it holds or the time-out
// passes: for a result of other threads that must come before anything that loop would do.
inline bool WaitWithoutEventsUntil(const std::function<bool()>& condition,
                                   int timeOutMilliseconds = kEventLoopTimeOutMilliseconds)
{
    return PollUntil(condition, timeOutMilliseconds,
                     [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
}
