/*
 * Answers both clock requests through one helper that touches no clock, fills in whichever results
 * the caller passed a pointer for and returns false.
 */
#include "Common/Misc/SystemClock.h"

namespace
{
bool ReportNotSupported(int* exitCode, QString* output)
{
    if (exitCode != nullptr)
    {
        *exitCode = 1;
    }
    if (output != nullptr)
    {
        *output = QString::fromLatin1(nSystemClock::kNotSupported);
    }
    return false;
}
} // namespace

bool nSystemClock::SetSystemClock(qint64, int* exitCode, QString* output)
{
    return ReportNotSupported(exitCode, output);
}

bool nSystemClock::StoreSystemClockInHardwareClock(int* exitCode, QString* output)
{
    return ReportNotSupported(exitCode, output);
}
