#pragma once

// The calling thread's processor time so far, in ns: what a benchmark counts as a thread's own work,
// whatever else the machine runs.
#include <QtGlobal>

#include <ctime>

namespace nThreadProcessorTime
{
inline qint64 ThreadProcessorNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
} // namespace nThreadProcessorTime
