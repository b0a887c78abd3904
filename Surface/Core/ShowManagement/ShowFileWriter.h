#pragma once

// The show files' disk worker: writes a component's file into a show folder,
// and runs the show store's and recall's own disk steps, one after another in
// the order asked, on a file worker (cJVNetFileWorker) kept for the show side,
// so that no message waits for the disk under the message-poll lock. One for
// the process, made at the first job; jobs already given still run at exit.
// An owner that wants to hear of its jobs keeps a cReports: the worker adds
// each outcome there and sends the owner the file worker's work-done note.
#include "JVNet/Core/Types.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace nShowFileWriter
{
// One job's outcome for its owner: the owner's tag, and whether the job did its work.
struct sReport
{
    ULONG mTag = 0;
    bool mDone = false;
};

// One owner's outcomes, waiting to be taken. The worker adds one and, when none was waiting, sends
// the owner registered under the handle given the work-done note; the owner takes them all on that
// note (syscall thread). Made by its owner and shared with its jobs; the owner calls Forget before
// it goes, after which nothing is added or sent. One lock, held for no wait.
class cReports
{
public:
    // On the worker.
    void Add(UWORD handle, sReport report);
    // Any thread: the outcomes in the order their jobs ran.
    std::vector<sReport> Take();
    void Forget();

private:
    std::mutex mLock;
    std::vector<sReport> mReports;
    bool mForgotten = false;
};
using tReports = std::shared_ptr<cReports>;

// The bytes go to path plus ".saving" (its folder made first), then are renamed over path, so a
// failed write leaves what path held; traced. Then, when reports is not null, the report for handle
// with tag and whether the file is in place.
void Write(const QString& path, const QByteArray& bytes, const tReports& reports = nullptr, UWORD handle = 0,
           ULONG tag = 0);
// As Write, but a file already at path is kept and the bytes are not written: done is then false.
void WriteIfAbsent(const QString& path, const QByteArray& bytes);
// Runs work on the worker, in order with the writes; then the same report with work's answer.
void Run(std::function<bool()> work, const tReports& reports = nullptr, UWORD handle = 0, ULONG tag = 0);
// Every job handed to the worker before this one is done once its report comes.
void Report(const tReports& reports, UWORD handle, ULONG tag);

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

// Runs on the worker before each of its jobs: a test's stand-in for a slow disk; null for none.
void SetBeforeEachJob(std::function<void()> hook);
} // namespace nShowFileWriter
