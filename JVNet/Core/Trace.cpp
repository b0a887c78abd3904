/*
 * Formats printf-style messages and passes them to standard output, the event logger or both. The
 * public trace functions only gather their arguments; FormatAndReport does the work, steered by a
 * constant sTraceKind. Whole console lines are serialised by one lock and Debug_fwrite by another,
 * so a file write does not wait for a trace line. The logger is called with neither of these locks
 * held.
 */
#include "JVNet/Core/Trace.h"

#include "JVNet/Core/EventLoggerInterface.h"

#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>

namespace
{
std::recursive_mutex& TraceLock()
{
    // A function-local static is built on first use, so a trace from another source file's static
    // initialiser still finds a constructed lock.
    static std::recursive_mutex lock;
    return lock;
}

std::recursive_mutex& FileWriteLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// Touch both locks during static initialisation so that the first trace of a
// thread never races another's construction of them.
[[maybe_unused]] const bool gLocksCreated = (TraceLock(), FileWriteLock(), true);

typedef char tMessageBuffer[kTraceMessageMaximum + 1];

// Leaves a terminated string in each case: a null format or a formatting error gives an empty
// message, and a message of 600 characters keeps its first 511.
void FormatMessage(tMessageBuffer& buffer, const char* format, va_list args)
{
    if (format == nullptr)
    {
        buffer[0] = '\0';
        return;
    }
    const int written = vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0)
    {
        buffer[0] = '\0';
    }
}

std::string AssembleLine(const char* prefix, const char* message, const char* file, int line)
{
    std::string text;
    // The 32 spare characters cover the 13 fixed ones added below and the digits of the line
    // number, so the string need not grow while it is built.
    text.reserve(strlen(prefix) + strlen(message) + (file != nullptr ? strlen(file) : 0) + 32);
    text += prefix;
    text += message;
    text += "\t(file:///";
    text += (file != nullptr ? file : "");
    text += ':';
    text += std::to_string(line);
    text += ":)";
    return text;
}

void WriteLineToStandardOutput(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> guard(TraceLock());
    // Text and newline are two writes, so the lock is what keeps lines of different threads from
    // mixing. The flush brings the line out at once instead of leaving it in the stdio buffer.
    fwrite(text.data(), 1, text.size(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

// Without a logger the text it would have had goes to standard output, unlocked.
void WriteFallback(const char* text)
{
    fputs(text, stdout);
    fflush(stdout);
}

enum class eLoggerReport
{
    None,
    Error,
    Notification,
    History,
    Event
};

void HandToLogger(eLoggerReport report, const char* text)
{
    // Leaves before a logger use is taken; otherwise a plain trace without a logger would also
    // reach WriteFallback.
    if (report == eLoggerReport::None)
    {
        return;
    }
    // The use keeps the logger alive while it is called, even if its owner is clearing it meanwhile.
    const cEventLoggerInterface::cUse logger;
    if (!logger)
    {
        WriteFallback(text);
        return;
    }
    switch (report)
    {
    case eLoggerReport::Error:
        logger->EventLoggerReportErrorEvent(text);
        break;
    case eLoggerReport::Notification:
        logger->EventLoggerReportNotification(text);
        break;
    case eLoggerReport::History:
        logger->EventLoggerReportHistory(text);
        break;
    case eLoggerReport::Event:
        logger->EventLoggerReportEvent(text);
        break;
    case eLoggerReport::None:
        break;
    }
}

// What one trace function does with its formatted message: the prefix of its
// line on standard output (none: no line) and what it reports to the logger.
struct sTraceKind
{
    const char* mPrefix;
    eLoggerReport mReport;
    // True hands the logger the assembled line with prefix and source position; false hands it the
    // bare formatted message.
    bool mLoggerTakesWholeLine;
};

constexpr sTraceKind kErrorTrace{"ERROR: ", eLoggerReport::Error, true};
constexpr sTraceKind kNotificationTrace{"Notification: ", eLoggerReport::Notification, false};
// Prints like a notification; only the logger method that receives it differs.
constexpr sTraceKind kHistoryTrace{"Notification: ", eLoggerReport::History, false};
constexpr sTraceKind kDiagnosticTrace{nullptr, eLoggerReport::Event, false};
constexpr sTraceKind kPlainTrace{"", eLoggerReport::None, false};

// args is used once; the caller ends it.
void FormatAndReport(const sTraceKind& kind, const char* file, int line, const char* format, va_list args)
{
    // The buffer is on the caller's stack, so threads can format at the same time without a lock.
    tMessageBuffer message;
    FormatMessage(message, format, args);
    if (kind.mPrefix == nullptr)
    {
        HandToLogger(kind.mReport, message);
        return;
    }
    const std::string text = AssembleLine(kind.mPrefix, message, file, line);
    WriteLineToStandardOutput(text);
    HandToLogger(kind.mReport, kind.mLoggerTakesWholeLine ? text.c_str() : message);
}
} // namespace

void DebugErrTrace(const char* file, int line, const char* function, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatAndReport(kErrorTrace, file, line, format, args);
    va_end(args);
}

void DebugNotifTrace(const char* file, int line, const char* function, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatAndReport(kNotificationTrace, file, line, format, args);
    va_end(args);
}

void DebugHistoryTrace(const char* file, int line, const char* function, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatAndReport(kHistoryTrace, file, line, format, args);
    va_end(args);
}

void DebugDiagnosticTrace(const char* file, int line, const char* function, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatAndReport(kDiagnosticTrace, file, line, format, args);
    va_end(args);
}

void DebugTrace(const char* file, int line, const char* function, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatAndReport(kPlainTrace, file, line, format, args);
    va_end(args);
}

// Returns whole items written, not bytes: size 4 and count 10 give 10 on success. A null stream
// gives 0.
unsigned long Debug_fwrite(const void* data, unsigned long size, unsigned short count, FILE* stream)
{
    if (stream == nullptr)
    {
        return 0;
    }
    // One lock serves all streams, so writes to different files also wait for each other. It
    // covers a single call; a record written in several calls can be interleaved with another
    // thread's.
    std::lock_guard<std::recursive_mutex> guard(FileWriteLock());
    return fwrite(data, size, count, stream);
}
