#pragma once

// The media-control library's own trace functions, so that it runs without
// the message system. Each writes one line to standard output: prefix,
// message (cut to 511 characters), a tab and "(file:///<file>:<line>:)".
// Kept in a namespace of their own: a device's text is always passed as a
// value of the format, never as the format. Any thread; no lock.
#define MEDIA_CONTROL_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

namespace nMediaControlTrace
{
constexpr int kMessageMaximum = 511;

void DebugTrace(const char* file, int line, const char* format, ...) MEDIA_CONTROL_PRINTF_FORMAT(3, 4);
void DebugErrTrace(const char* file, int line, const char* format, ...) MEDIA_CONTROL_PRINTF_FORMAT(3, 4);
void DebugNotifTrace(const char* file, int line, const char* format, ...) MEDIA_CONTROL_PRINTF_FORMAT(3, 4);
void DebugHistoryTrace(const char* file, int line, const char* format, ...) MEDIA_CONTROL_PRINTF_FORMAT(3, 4);
// Formatted and dropped.
void DebugDiagnosticTrace(const char* file, int line, const char* format, ...) MEDIA_CONTROL_PRINTF_FORMAT(3, 4);
} // namespace nMediaControlTrace

#define MEDIA_CONTROL_ERR_TRACE(...) nMediaControlTrace::DebugErrTrace(__FILE__, __LINE__, __VA_ARGS__)
