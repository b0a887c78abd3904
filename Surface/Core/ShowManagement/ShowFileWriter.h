#pragma once

// The show components' disk worker: writes a component's file into a show
// folder, and runs the show store's own disk steps, on a thread of its own, in
// the order asked, so that no message waits for the disk, and tells the
// component or the store by a local message once that is done. One for the process, made at the first write; it finishes
// what it was given when the process ends. Any thread; one lock, never held
// while writing, tracing or sending.
#include "JVNet/Core/Types.h"

#include <QBuffer>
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
// Runs work on the worker, in order with the writes; path names it for the hook. Then, unless handle
// is kNoHandle, the same report with 1 when work returned true.
void Run(const QString& path, std::function<bool()> work, UWORD handle, UWORD method, ULONG tag);
// Every job handed to the worker before this one is done once its report comes.
void Report(const QString& path, UWORD handle, UWORD method, ULONG tag);

// A show file made in memory by the caller's stream and handed to the worker, with no report, when
// this is destroyed (after the stream): one that cannot be written is traced by the worker.
class cPendingFile : public QBuffer
{
public:
    cPendingFile() = default;
    cPendingFile(const cPendingFile&) = delete;
    cPendingFile& operator=(const cPendingFile&) = delete;
    ~cPendingFile() override;
    // Opens the buffer for the file at path; true when open.
    bool Begin(const QString& path, QIODevice::OpenMode mode);
    QString fileName() const { return mPath; }

private:
    QString mPath;
};

// Runs on the worker before each file it writes: a test's stand-in for a slow disk; null for none.
void SetBeforeWrite(std::function<void(const QString& path)> hook);
} // namespace nShowFileWriter
