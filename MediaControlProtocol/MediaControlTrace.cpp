/*
 * Formats printf-style messages into a fixed buffer and writes them with their source position to
 * standard output, flushing after each line. DebugTrace inserts its pieces directly, while the
 * functions made by the macro hand their message to WriteLine with a prefix. The diagnostic
 * variant stops after formatting.
 */
#include "MediaControlProtocol/MediaControlTrace.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace
{
// The reference to an array keeps its size in the type, so sizeof is 512 here and not the size of
// a pointer. vsnprintf cuts longer text and still terminates it.
void Format(char (&buffer)[nMediaControlTrace::kMessageMaximum + 1], const char* format, va_list values)
{
    // After a negative result the buffer's content cannot be relied on, so the message becomes
    // empty.
    if (vsnprintf(buffer, sizeof(buffer), format, values) < 0)
    {
        buffer[0] = '\0';
    }
}

// The whole line in one insertion, so that only other writers' output can come between its pieces.
void WriteLine(const char* prefix, const char* file, int line, const char* message)
{
    std::ostringstream text;
    text << prefix << message << "\t(file:///" << file << ":" << line << ":)";
    std::cout << text.str() << std::endl;
}
} // namespace

namespace nMediaControlTrace
{
void DebugTrace(const char* file, int line, const char* format, ...)
{
    char message[kMessageMaximum + 1];
    va_list values;
    va_start(values, format);
    Format(message, format, values);
    va_end(values);
    std::cout << message << "\t(file:///" << file << ":" << line << ":)" << std::endl;
}

// A variadic function cannot forward its own arguments as they are, so each one needs this
// va_start and va_end pair around Format.
#define MEDIA_CONTROL_LINE_TRACE(function, prefix)                                                                \
    void function(const char* file, int line, const char* format, ...)                                           \
    {                                                                                                            \
        char message[kMessageMaximum + 1];                                                                       \
        va_list values;                                                                                          \
        va_start(values, format);                                                                                \
        Format(message, format, values);                                                                         \
        va_end(values);                                                                                          \
        WriteLine(prefix, file, line, message);                                                                  \
    }

MEDIA_CONTROL_LINE_TRACE(DebugErrTrace, "ERROR: ")
MEDIA_CONTROL_LINE_TRACE(DebugNotifTrace, "Notification: ")
MEDIA_CONTROL_LINE_TRACE(DebugHistoryTrace, "Notification: ")

#undef MEDIA_CONTROL_LINE_TRACE

void DebugDiagnosticTrace(const char*, int, const char* format, ...)
{
    // The values are read even though the text is dropped, so they have to match the format here
    // too.
    char message[kMessageMaximum + 1];
    va_list values;
    va_start(values, format);
    Format(message, format, values);
    va_end(values);
}
} // namespace nMediaControlTrace
