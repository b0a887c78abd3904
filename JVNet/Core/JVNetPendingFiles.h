#pragma once

// Small files a process keeps whole (a profile, a name, a list), written or
// removed off the message thread: one file worker of the process takes every
// such job in the order posted, whoever posts it, so the last value given
// for a path is the one the disk ends with, even when its owner was made
// again in between (a restart in one process). A write goes to
// "<path>.saving", is flushed with fsync, renamed over the file and its
// folder flushed; the folder is made first when missing. Until a job has
// run, what the path is about to hold can be read back at once. Any thread.
// Locks, in order: the table of pending jobs, then the worker's queue lock
// (a leaf: a job is numbered and queued under one hold of the table's, so the
// worker runs them in the order given). Neither is held across a file call,
// a hook or a result call.
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class cJVNetPendingFiles
{
public:
    enum ePending { NOTHING_PENDING, WRITE_PENDING, REMOVAL_PENDING };

    // Runs on the worker before the job: a test's stand-in for a slow disk. Null for none.
    using tBefore = std::function<void()>;
    // Runs on the worker after the job, with whether it succeeded (a failure is traced). Null for none.
    using tDone = std::function<void(bool)>;

    // Replaces path's content with bytes; a new file gets mode (before the umask).
    static void Write(const QString& path, const QByteArray& bytes, unsigned mode = 0644, tBefore before = nullptr,
                      tDone done = nullptr);
    // As Write, for a path below root (a removable drive's folder): the folders between are made,
    // root never; a job that finds root gone is traced and fails.
    static void WriteInside(const QString& root, const QString& path, const QByteArray& bytes, unsigned mode = 0644,
                            tBefore before = nullptr, tDone done = nullptr);
    // Removes path; a missing file counts as removed.
    static void Remove(const QString& path, tBefore before = nullptr, tDone done = nullptr);
    // Moves what path holds (a file or a folder) to aside, replacing an older file there, then
    // writes bytes to path as Write does; a move that fails is traced, and path keeps what it held
    // and is not written. Meanwhile path reads as bytes; aside's own content is not tracked.
    static void SetAsideAndWrite(const QString& path, const QString& aside, const QByteArray& bytes,
                                 unsigned mode = 0644, tBefore before = nullptr, tDone done = nullptr);
    // What the last job posted for path and not yet run will leave; bytes, when given, takes a
    // pending write's content.
    static ePending Pending(const QString& path, QByteArray* bytes = nullptr);

    // The paths directly in folder with a job not yet run, and what each will leave.
    static std::vector<std::pair<QString, ePending>> PendingIn(const QString& folder);

    enum eAhead { AHEAD_MISSING, AHEAD_UNREADABLE, AHEAD_READ };
    // What path is about to hold, into bytes: a pending write's content, nothing for a pending
    // removal, else the file on the disk; the caller traces one that is there but cannot be read.
    static eAhead ReadAhead(const QString& path, QByteArray& bytes);

    // On the calling thread: bytes written whole to path + suffix, flushed, and renamed over path;
    // false after a trace, with the temporary file gone. The folder is neither made nor flushed.
    static bool PlaceWhole(const QString& path, const QByteArray& bytes, unsigned mode = 0644,
                           const char* suffix = ".saving");
    // On the calling thread: the folder flushed, so the names placed in it last; false after a trace.
    static bool FlushFolder(const QString& folder);
    // Every byte written to fd, writes cut short or interrupted taken up again; false on an error.
    static bool WriteWhole(int fd, const QByteArray& bytes);
};
