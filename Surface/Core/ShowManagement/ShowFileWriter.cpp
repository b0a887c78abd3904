/*
 * Puts files in place whole, through a temporary file and a rename, as jobs on one shared worker,
 * and gathers the outcomes for their owners. Write, WriteIfAbsent and Report all go through Run,
 * which posts the work and then, when the owner gave a cReports, adds the result to it. Path and
 * bytes are captured by value, so the caller's own may go before the job runs.
 */
#include "Surface/Core/ShowManagement/ShowFileWriter.h"

#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace
{
bool Place(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create path %s", qPrintable(folder));
        return false;
    }
    const QString temporary = path + ".saving";
    QFile file(temporary);
    // A short write counts as failure, and flush has to push out Qt's own buffer before the result
    // can be judged.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == qint64(bytes.size()) && file.flush();
    file.close();
    // std::rename replaces an existing target, which QFile::rename refuses to do.
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(path));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

cJVNetFileWorker& Worker()
{
    static cJVNetFileWorker worker;
    return worker;
}
} // namespace

void nShowFileWriter::cReports::Add(UWORD handle, sReport report)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (mForgotten)
    {
        return;
    }
    mReports.push_back(report);
    // One note for every run of reports: the owner takes them all on it.
    if (mReports.size() == 1)
    {
        // Three reports added before a Take send one note, from the first of them.
        cJVNetFileWorker::PostWorkDoneNote(handle);
    }
}

std::vector<nShowFileWriter::sReport> nShowFileWriter::cReports::Take()
{
    std::vector<sReport> taken;
    std::lock_guard<std::mutex> guard(mLock);
    // The swap empties mReports, so the next Add finds itself first and sends a note again.
    taken.swap(mReports);
    return taken;
}

void nShowFileWriter::cReports::Forget()
{
    std::lock_guard<std::mutex> guard(mLock);
    // Add holds the same lock while it posts, so once Forget returns no note can still be on its
    // way out of Add.
    mForgotten = true;
    mReports.clear();
}

void nShowFileWriter::Write(const QString& path, const QByteArray& bytes, const tReports& reports, UWORD handle,
                            ULONG tag)
{
    Run([path, bytes] { return Place(path, bytes); }, reports, handle, tag);
}

void nShowFileWriter::WriteIfAbsent(const QString& path, const QByteArray& bytes)
{
    // The check runs inside the job, so it also sees files placed by the jobs before it.
    Run([path, bytes] { return !QFileInfo::exists(path) && Place(path, bytes); });
}

void nShowFileWriter::Run(std::function<bool()> work, const tReports& reports, UWORD handle, ULONG tag)
{
    Worker().Post([work = std::move(work), reports, handle, tag] {
        const bool done = work();
        if (reports)
        {
            reports->Add(handle, sReport{tag, done});
        }
    });
}

void nShowFileWriter::Report(const tReports& reports, UWORD handle, ULONG tag)
{
    Run([] { return true; }, reports, handle, tag);
}

nShowFileWriter::cPendingFile::~cPendingFile()
{
    // A buffer that was not opened, or was closed again, is not written.
    if (isOpen() && !mPath.isEmpty())
    {
        Write(mPath, buffer());
    }
}

bool nShowFileWriter::cPendingFile::Begin(const QString& path, QIODevice::OpenMode mode)
{
    mPath = path;
    return open(QIODevice::WriteOnly | QIODevice::Truncate | mode);
}

void nShowFileWriter::SetBeforeEachJob(std::function<void()> hook)
{
    Worker().SetBeforeEachJob(std::move(hook));
}
