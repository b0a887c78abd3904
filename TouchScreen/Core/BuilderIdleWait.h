#pragma once

// Waiting for the system builder to finish its queued link commands without blocking the GUI
// thread: a step that must not run while the builder works returns and is run again from the
// event loop 1 ms later, up to a bound, after which it goes ahead with a trace. Used by pages
// that rebuild or release their cells on the GUI thread; no lock is taken or held across the wait.
// Where the step cannot wait for the event loop (drivers released just before their owner goes),
// WaitUntilIdle sleeps in 1 ms steps instead, up to its bound.
#include <QObject>

#include <functional>

namespace nBuilderIdleWait
{
// The builder exists and is working through link commands.
bool BuilderBusy();
// True when the step may run now: busy is false, or retries has reached bound (traced with what
// and the milliseconds waited). Otherwise counts a retry, schedules step on context's event loop
// (dropped if context goes first) and returns false. retries is reset whenever true is returned.
bool IdleOrRetry(bool busy, int& retries, int bound, QObject* context, const std::function<void()>& step,
                 const char* what);
// Sleeps in 1 ms steps while the builder is busy, at most bound milliseconds; false, traced with
// what, when it was still busy then. The caller holds no lock.
bool WaitUntilIdle(int boundMilliseconds, const char* what);
} // namespace nBuilderIdleWait
