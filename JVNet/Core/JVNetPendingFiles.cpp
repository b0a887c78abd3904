/*
 * Queues whole-file writes and removals on one shared worker and keeps, for each path, a record of
 * the newest job until that job has run. The four posting calls all go through Post, which numbers
 * the job, records it and queues it under one lock; the worker later does the file work and drops
 * the record if no newer job has replaced it. Pending, PendingIn and ReadAhead consult the same
 * records, so a reader sees the coming content before the disk has it. The file steps use POSIX
 * calls, with fsync on both file and folder.
 */
#include "JVNet/Core/JVNetPendingFiles.h"

#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// What a path is about to become: the record readers see while the job waits or runs.
struct sPendingJob
{
    // Tells a finishing job whether the record is still its own or belongs to a later post for the
    // same path.
    ULONG mSequence = 0;
    cJVNetPendingFiles::ePending mKind = cJVNetPendingFiles::NOTHING_PENDING;
    // Content of a pending write; empty for a removal.
    QByteArray mBytes;
};

// The last job of each path not yet run, under one lock; the worker's queue lock is taken under it.
struct sPendingTable
{
    std::mutex mLock;
    ULONG mLastSequence = 0;
    std::map<QString, sPendingJob> mJobs;
};

sPendingTable& Table()
{
    // Never destroyed: a job may still finish while the program ends.
    static sPendingTable* const table = new sPendingTable;
    return *table;
}

// The static is initialised once even if two threads arrive together, and the worker is never
// deleted, so it outlives static destruction as the table does.
cJVNetFileWorker& Worker()
{
    static cJVNetFileWorker* const worker = new cJVNetFileWorker;
    return *worker;
}

bool Place(const QString& root, const QString& path, const QByteArray& bytes, unsigned mode)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Must come before mkpath, which would otherwise create the missing root along with the
    // folders below it. An empty root skips the test.
    if (!root.isEmpty() && !QFileInfo(root).isDir())
    {
        DEBUG_ERR_TRACE("%s has gone: %s not written", qPrintable(root), qPrintable(path));
        return false;
    }
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create directory %s", qPrintable(folder));
        return false;
    }
    // The folder is flushed only after the rename has succeeded, since it is the new name that the
    // flush makes last.
    return cJVNetPendingFiles::PlaceWhole(path, bytes, mode) && cJVNetPendingFiles::FlushFolder(folder);
}

bool Unlink(const QString& path)
{
    const QByteArray target = QFile::encodeName(path);
    if (unlink(target.constData()) != 0)
    {
        // A file already gone is the wanted result, and no name changed, so there is nothing to
        // flush.
        if (errno == ENOENT)
        {
            return true;
        }
        DEBUG_ERR_TRACE("Failed to delete file %s: %s", target.constData(), strerror(errno));
        return false;
    }
    return cJVNetPendingFiles::FlushFolder(QFileInfo(path).absolutePath());
}

bool MoveAside(const QString& path, const QString& aside)
{
    // rename replaces a file with a file by itself but refuses to put a folder over a file, so an
    // older file at aside is removed first.
    if (QFileInfo(aside).isFile())
    {
        QFile::remove(aside);
    }
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(aside);
    if (rename(from.constData(), to.constData()) != 0)
    {
        DEBUG_ERR_TRACE("Could not move %s aside as %s: %s", from.constData(), to.constData(), strerror(errno));
        return false;
    }
    return true;
}

// A job: aside, when given, is where path's old content goes before a write.
void Post(const QString& root, const QString& path, cJVNetPendingFiles::ePending kind, const QByteArray& bytes,
          unsigned mode, cJVNetPendingFiles::tBefore before, cJVNetPendingFiles::tDone done,
          const QString& aside = QString())
{
    sPendingTable& table = Table();
    // Posted under the table's lock: jobs run in the order of their sequence numbers, so two threads
    // writing one path cannot have the older bytes land last. Post only queues.
    std::lock_guard<std::mutex> guard(table.mLock);
    const ULONG sequence = ++table.mLastSequence;
    // A later post overwrites the record but not the queued job: both jobs still run, and only the
    // newest is visible to readers. The path string is the key as given, so one file should be
    // named the same way throughout.
    table.mJobs[path] = sPendingJob{sequence, kind, bytes};
    // Everything is captured by value, because the job runs after the caller has returned.
    Worker().Post([root, path, kind, bytes, mode, sequence, aside, before = std::move(before),
                   done = std::move(done)] {
        if (before)
        {
            before();
        }
        // A failed move leaves succeeded false, which skips the write and so keeps the old content
        // at path.
        bool succeeded = aside.isEmpty() || MoveAside(path, aside);
        if (succeeded)
        {
            succeeded = kind == cJVNetPendingFiles::WRITE_PENDING ? Place(root, path, bytes, mode) : Unlink(path);
        }
        {
            sPendingTable& jobs = Table();
            std::lock_guard<std::mutex> guard(jobs.mLock);
            const auto found = jobs.mJobs.find(path);
            // With writes 1 and 2 posted for one path, job 1 ends, finds sequence 2 in the record
            // and leaves it, so readers go on seeing the second content; job 2 then finds its own
            // number and erases it. A failed job drops its record as well.
            if (found != jobs.mJobs.end() && found->second.mSequence == sequence)
            {
                jobs.mJobs.erase(found);
            }
        }
        // Called once the lock is released and the record handled, so the callback can query or
        // post again without blocking on the table's lock.
        if (done)
        {
            done(succeeded);
        }
    });
}
} // namespace

bool cJVNetPendingFiles::WriteWhole(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0)
    {
        // write may take fewer bytes than asked: of 10 bytes it may take 6, after which data moves
        // on by 6 and left is 4.
        const ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        // Zero counts as a failure too, as a write that makes no progress would otherwise loop
        // forever.
        if (written <= 0)
        {
            return false;
        }
        data += written;
        left -= size_t(written);
    }
    return true;
}

void cJVNetPendingFiles::Write(const QString& path, const QByteArray& bytes, unsigned mode, tBefore before,
                               tDone done)
{
    Post(QString(), path, WRITE_PENDING, bytes, mode, std::move(before), std::move(done));
}

void cJVNetPendingFiles::WriteInside(const QString& root, const QString& path, const QByteArray& bytes, unsigned mode,
                                     tBefore before, tDone done)
{
    Post(root, path, WRITE_PENDING, bytes, mode, std::move(before), std::move(done));
}

void cJVNetPendingFiles::Remove(const QString& path, tBefore before, tDone done)
{
    Post(QString(), path, REMOVAL_PENDING, QByteArray(), 0, std::move(before), std::move(done));
}

void cJVNetPendingFiles::SetAsideAndWrite(const QString& path, const QString& aside, const QByteArray& bytes,
                                          unsigned mode, tBefore before, tDone done)
{
    Post(QString(), path, WRITE_PENDING, bytes, mode, std::move(before), std::move(done), aside);
}

// The bytes are copied out under the lock, so they stay valid when the job ends. With nothing
// pending, the caller's bytes are left untouched.
cJVNetPendingFiles::ePending cJVNetPendingFiles::Pending(const QString& path, QByteArray* bytes)
{
    sPendingTable& table = Table();
    std::lock_guard<std::mutex> guard(table.mLock);
    const auto found = table.mJobs.find(path);
    if (found == table.mJobs.end())
    {
        return NOTHING_PENDING;
    }
    if (bytes)
    {
        *bytes = found->second.mBytes;
    }
    return found->second.mKind;
}

std::vector<std::pair<QString, cJVNetPendingFiles::ePending>> cJVNetPendingFiles::PendingIn(const QString& folder)
{
    // Brought to the absolute, cleaned form so that a trailing slash or a relative folder still
    // matches the parent of a job's path.
    const QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
    std::vector<std::pair<QString, ePending>> pending;
    sPendingTable& table = Table();
    std::lock_guard<std::mutex> guard(table.mLock);
    for (const auto& job : table.mJobs)
    {
        if (QFileInfo(job.first).absolutePath() == wanted)
        {
            pending.emplace_back(job.first, job.second.mKind);
        }
    }
    return pending;
}

// Asks the records first and the disk second. A record is dropped only after its file work, so
// when none is found the result of the last job is already on the disk.
cJVNetPendingFiles::eAhead cJVNetPendingFiles::ReadAhead(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    switch (Pending(path, &bytes))
    {
    case WRITE_PENDING:
        return AHEAD_READ;
    case REMOVAL_PENDING:
        return AHEAD_MISSING;
    case NOTHING_PENDING:
        break;
    }
    QFile file(path);
    if (!file.exists())
    {
        return AHEAD_MISSING;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        return AHEAD_UNREADABLE;
    }
    bytes = file.readAll();
    // readAll can return part of the content before an error, so the error is checked afterwards
    // and the partial bytes are dropped.
    if (file.error() != QFileDevice::NoError)
    {
        bytes.clear();
        return AHEAD_UNREADABLE;
    }
    return AHEAD_READ;
}

// The temporary lies beside the target, so the rename stays within one folder, and a reader of
// path finds either the old content or the new, not a half-written file.
bool cJVNetPendingFiles::PlaceWhole(const QString& path, const QByteArray& bytes, unsigned mode, const char* suffix)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + suffix;
    // A file of the temporary's name, or a link there, is never written through.
    unlink(temporary.constData());
    const int fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
    // The fsync comes before the rename, so the name is not moved onto data that has yet to reach
    // the disk.
    bool written = fd >= 0 && cJVNetPendingFiles::WriteWhole(fd, bytes) && fsync(fd) == 0;
    // Taken before close, which may overwrite errno.
    const int failure = errno;
    if (fd >= 0 && close(fd) != 0)
    {
        written = false;
    }
    if (!written)
    {
        DEBUG_ERR_TRACE("Could not write file %s: %s", temporary.constData(), strerror(failure));
        unlink(temporary.constData());
        return false;
    }
    if (std::rename(temporary.constData(), target.constData()) != 0)
    {
        DEBUG_ERR_TRACE("Could not rename %s to %s: %s", temporary.constData(), target.constData(), strerror(errno));
        unlink(temporary.constData());
        return false;
    }
    return true;
}

bool cJVNetPendingFiles::FlushFolder(const QString& path)
{
    const QByteArray folder = QFile::encodeName(path);
    // A folder can be opened only for reading, yet fsync on that descriptor stores its entries,
    // such as a name just renamed or removed.
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = fd >= 0 && fsync(fd) == 0;
    if (!flushed)
    {
        DEBUG_ERR_TRACE("Could not flush folder %s: %s", folder.constData(), strerror(errno));
    }
    if (fd >= 0)
    {
        close(fd);
    }
    return flushed;
}
