#pragma once

// The trace functions every layer reports through. Any thread, from static
// initialisation onward; they never fail. Call them through the macros below
// so that the file, line and function are those of the calling code.
#include <cstdio>

#define JV_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

void DebugErrTrace(const char* file, int line, const char* function, const char* format, ...)
    JV_PRINTF_FORMAT(4, 5);
void DebugNotifTrace(const char* file, int line, const char* function, const char* format, ...)
    JV_PRINTF_FORMAT(4, 5);
void DebugHistoryTrace(const char* file, int line, const char* function, const char* format, ...)
    JV_PRINTF_FORMAT(4, 5);
void DebugDiagnosticTrace(const char* file, int line, const char* function, const char* format, ...)
    JV_PRINTF_FORMAT(4, 5);
void DebugTrace(const char* file, int line, const char* function, const char* format, ...)
    JV_PRINTF_FORMAT(4, 5);

// fwrite under a process-wide lock of its own, for streams shared between threads.
unsigned long Debug_fwrite(const void* data, unsigned long size, unsigned short count, FILE* stream);

// The longest formatted message; the rest of a longer one is cut off.
constexpr int kTraceMessageMaximum = 511;

#define DEBUG_ERR_TRACE(...) DebugErrTrace(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define DEBUG_NOTIF_TRACE(...) DebugNotifTrace(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define DEBUG_HISTORY_TRACE(...) DebugHistoryTrace(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define DEBUG_DIAGNOSTIC_TRACE(...) DebugDiagnosticTrace(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define DEBUG_TRACE(...) DebugTrace(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
