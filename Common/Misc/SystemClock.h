#pragma once

// Setting the operating-system clock and storing it in the board's hardware
// clock. On the console these are privileged system steps; this program never
// sets the clock and never builds a shell command for it: both report failure
// at once (exit code 1 and a short text), and callers trace it and go on. Any
// thread; no state.
#include <QString>
#include <QtGlobal>

namespace nSystemClock
{
constexpr const char* kNotSupported = "Setting the system clock is not supported here";

// The clock would become seconds since 1970-01-01 00:00 UTC. exitCode and output may be null.
bool SetSystemClock(qint64 secondsSince1970, int* exitCode, QString* output);
// The hardware clock would take the system clock.
bool StoreSystemClockInHardwareClock(int* exitCode, QString* output);
} // namespace nSystemClock
