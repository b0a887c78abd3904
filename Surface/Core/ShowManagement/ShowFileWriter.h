#pragma once

// The show components' disk worker: writes a component's file into a show
// folder on a thread of its own, in the order asked, so that no message waits
// for the disk, and tells the component by a local message once the file is
// whole in place. One for the process, made at the first write; it finishes
// what it was given when the process ends. Any thread; one lock, never held
// while writing, tracing or sending.
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace nShowFileWriter
{
// The report's data: the caller's tag, then the outcome.
constexpr int kTagOffset = 0;
constexpr int kWrittenOffset = 4;
constexpr UWORD kReportLength = 5;

// The bytes go to path plus ".saving" (its folder made first), then are renamed over path, so a
// failed write leaves what path held; traced. Then a local message method to handle, from handle,
// with tag and 1 for written, 0 for not.
void Write(const QString& path, const QByteArray& bytes, UWORD handle, UWORD method, ULONG tag);
// Runs on the worker before each file it writes: a test's stand-in for a slow disk; null for none.
void SetBeforeWrite(std::function<void(const QString& path)> hook);
} // namespace nShowFileWriter
