/*
 * Moves events from the in-memory list to a text file in batches and reads them back from the
 * newest files. New events wait behind mWritePosition until the flush timer, a full list, a copy
 * request or the release calls Flush, which appends them and rotates the file when it has grown
 * too large. Rotation leaves the current file closed, so a caller that goes on writing must open
 * it again. Removal, copying and archiving work on whole folders and report through traces or
 * signals.
 */
#include "Common/FileEventLogger.h"

#include "Common/ArchiveManager.h"
#include "Common/Misc/FileUtilities.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>

namespace
{
// The size test runs after every this many lines of a batch.
constexpr int kRotationCheckInterval = 10;

QString JoinPath(const QString& folder, const QString& name)
{
    return folder + QDir::separator() + name;
}
} // namespace

cFileEventLogger::cFileEventLogger(const QString& logDirectory, const QString& baseFileName,
                                   const QString& exportDirectory)
    : mLogDirectory(logDirectory)
    , mBaseFileName(baseFileName)
    , mExportDirectory(exportDirectory)
    , mLogFilePath(QDir(logDirectory).filePath(baseFileName))
{
}

cFileEventLogger::~cFileEventLogger()
{
    if (!mFilesReleased.load())
    {
        ReleaseFile();
    }
    // The stream goes first because it may still refer to the file as its device.
    mLogStream.reset();
    delete mLogFile;
}

void cFileEventLogger::InitOnThread()
{
    mLogFile = new QFile(mLogFilePath);
    mLogStream = std::make_unique<QTextStream>();
    cBaseEventLogger::InitOnThread();
    if (!QDir(mLogDirectory).exists() && !QDir().mkpath(mLogDirectory))
    {
        DEBUG_ERR_TRACE("Failed to create event log folder %s", qUtf8Printable(mLogDirectory));
    }
    // An oversized file left by an earlier run is moved away first; ReadLogFiles then reads the
    // generations as they stand and leaves the current file open for appending.
    Rotate();
    ReadLogFiles();
    connect(this, &cFileEventLogger::RequestingReleaseFiles, this, &cFileEventLogger::ReleaseFile,
            Qt::QueuedConnection);
    SetInitComplete();
}

bool cFileEventLogger::Rotate()
{
    // The size is read from disk, so lines still buffered in the stream do not count. Exactly
    // 25,000 bytes still stays, and a missing file counts as 0.
    if (QFileInfo(mLogFilePath).size() <= kMaximumFileSize)
    {
        return false;
    }
    CloseMainLogFile();
    RotateFile(0, kGenerations);
    return true;
}

// Frees the path of generation depth and returns it. The recursion runs to the first unused name
// or to maxDepth, where the file is deleted, and the renames happen on the way back, oldest first,
// so none meets an existing target. With the current file, .1 and .3 present, .1 becomes .2, the
// current file becomes .1, and .3 stays.
QString cFileEventLogger::RotateFile(short depth, short maxDepth)
{
    const QString path = depth > 0 ? mLogFilePath + QLatin1Char('.') + QString::number(depth) : mLogFilePath;
    if (QFileInfo::exists(path))
    {
        if (depth < maxDepth)
        {
            const QString older = RotateFile(short(depth + 1), maxDepth);
            if (!QFile::rename(path, older))
            {
                DEBUG_ERR_TRACE("Failed to move file while rotating event logs");
            }
        }
        else
        {
            QFile::remove(path);
        }
    }
    return path;
}

QFileInfoList cFileEventLogger::ListLogFiles() const
{
    QFileInfoList files = QDir(mLogDirectory)
                              .entryInfoList(QStringList{mBaseFileName + QLatin1Char('*')},
                                             QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
    // Descending name order puts the newest two files last: .2, .10, .1, then the bare name.
    // Numbers compare as text, so the order among the older generations is not by age.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& left, const QFileInfo& right) { return left.fileName() > right.fileName(); });
    return files;
}

void cFileEventLogger::ReadLogFiles()
{
    CloseMainLogFile();
    const QFileInfoList files = ListLogFiles();
    // Keeps InsertEventToList from flushing while the list is filled with events that came from
    // disk.
    mReading = true;
    mEventList.clear();
    for (int index = std::max(0, int(files.size()) - 2); index < files.size(); ++index)
    {
        QFile file(files[index].absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        {
            DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(file.fileName()));
            continue;
        }
        QTextStream stream(&file);
        while (!stream.atEnd())
        {
            sTraceEvent event;
            stream >> event;
            InsertEventToList(event);
        }
    }
    const int count = mEventList.size();
    // What was just read is on disk already, so the next Flush must start behind it or the lines
    // would be written twice.
    mWritePosition = ULONG(count);
    if (mNextEventNumber > ULONG(count))
    {
        mNextEventNumber = ULONG(count);
    }
    for (int index = 0; index < count; ++index)
    {
        // Three events read back get the numbers -3, -2 and -1, stored in the unsigned field as
        // their wrapped values.
        mEventList[index].mNumber = ULONG(SLONG(index - count));
    }
    OpenMainLogFile(true);
    mReading = false;
}

void cFileEventLogger::InsertEventToList(sTraceEvent event)
{
    if (mEventList.size() >= kMaximumEvents)
    {
        // The oldest goes: make sure it is on disk first.
        if (mWritePosition == 0 && !mReading)
        {
            Flush();
        }
        if (mWritePosition > 0)
        {
            // Dropping the front entry shifts the others down by one. With 1000 entries all
            // written, the position becomes 999, just where the new event lands. If the flush
            // could not write, it stays 0 and the oldest event is lost.
            --mWritePosition;
        }
    }
    cBaseEventLogger::InsertEventToList(event);
}

void cFileEventLogger::Flush()
{
    if (mReading || mLogFile == nullptr || !mLogFile->isOpen())
    {
        return;
    }
    // Lines are gathered in memory and reach the file before each size test, one write per ten lines.
    QString pending;
    QTextStream lines(&pending);
    bool rotated = false;
    bool open = true;
    // The size test goes by list index, not by lines in this batch: with entries 7 to 25 pending,
    // 7 to 10 are written and tested, then 11 to 20, and 21 to 25 are written after the loop.
    for (int index = int(mWritePosition); index < mEventList.size() && open; ++index)
    {
        lines << mEventList.at(index);
        if (index % kRotationCheckInterval == 0)
        {
            WritePending(pending);
            if (Rotate())
            {
                rotated = true;
                open = OpenMainLogFile(false);
            }
        }
        // Counts the line even when the reopening just failed, because it was written before the
        // rotation.
        ++mWritePosition;
    }
    if (open)
    {
        WritePending(pending);
    }
    // A file that would not reopen keeps the rest in memory, for a later batch.
    mNewEvents = int(mWritePosition) < mEventList.size();
    if (rotated)
    {
        ReopenMainLogFile();
    }
    if (mLogFile->isOpen())
    {
        mLogFile->flush();
    }
}

void cFileEventLogger::WritePending(QString& pending)
{
    if (!pending.isEmpty())
    {
        *mLogStream << pending;
        // Pushes the lines out to the file, since Rotate judges by the size on disk.
        mLogStream->flush();
        pending.clear();
    }
}

void cFileEventLogger::ReopenMainLogFile()
{
    CloseMainLogFile();
    OpenMainLogFile(true);
}

// The file must be closed on entry, as QFile refuses to open twice. This mode creates a missing
// file and keeps existing content, hence the move to the end before the stream is attached.
bool cFileEventLogger::OpenMainLogFile(bool detailedTrace)
{
    if (mLogFile == nullptr)
    {
        return false;
    }
    if (!mLogFile->open(QIODevice::ReadWrite | QIODevice::Text))
    {
        if (detailedTrace)
        {
            DEBUG_ERR_TRACE("Failed to open log file: %s\n%s", qUtf8Printable(mLogFile->errorString()),
                            qUtf8Printable(mLogFile->fileName()));
        }
        else
        {
            DEBUG_ERR_TRACE("Failed to open log file");
        }
        return false;
    }
    mLogFile->seek(mLogFile->size());
    mLogStream->setDevice(mLogFile);
    return true;
}

void cFileEventLogger::CloseMainLogFile()
{
    if (mLogFile != nullptr && mLogFile->isOpen())
    {
        // Buffered text must leave the stream while the file is still open and attached.
        mLogStream->flush();
        mLogStream->setDevice(nullptr);
        mLogFile->close();
    }
}

void cFileEventLogger::CleanUpDumpFiles()
{
    const QFileInfoList dumps =
        QDir(mLogDirectory).entryInfoList(QStringList{QStringLiteral("*.dmp")}, QDir::Files | QDir::Hidden);
    int removed = 0;
    for (const QFileInfo& dump : dumps)
    {
        removed += QFile::remove(dump.absoluteFilePath()) ? 1 : 0;
    }
    if (removed > 0)
    {
        DEBUG_DIAGNOSTIC_TRACE("Removed %d dump files from %s", removed, qUtf8Printable(mLogDirectory));
    }
}

void cFileEventLogger::ReleaseFile()
{
    if (mFilesReleased.load())
    {
        return;
    }
    if (mFlushTimerId != 0)
    {
        killTimer(mFlushTimerId);
        mFlushTimerId = 0;
    }
    if (mNewEvents)
    {
        Flush();
        // Tests the size once more for lines added since the last check inside Flush. No reopening
        // follows, because the file is to stay closed.
        Rotate();
    }
    CloseMainLogFile();
    // Set last: a thread waiting in PublicReleaseFiles goes on as soon as it sees the flag, and by
    // then the file must be written and closed.
    mFilesReleased.store(true);
}

void cFileEventLogger::PublicReleaseFiles()
{
    // On the logger thread the queued signal could not be delivered while this method waits, so
    // the release runs directly. From another thread the wait needs InitOnThread to have made the
    // connection and the logger's event loop to be running.
    if (QThread::currentThread() == thread())
    {
        ReleaseFile();
        return;
    }
    emit RequestingReleaseFiles();
    while (!mFilesReleased.load())
    {
        QThread::msleep(1);
    }
}

void cFileEventLogger::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mFlushTimerId)
    {
        cBaseEventLogger::timerEvent(event);
        return;
    }
    if (mNewEvents)
    {
        Flush();
        if (Rotate())
        {
            ReopenMainLogFile();
        }
    }
}

void cFileEventLogger::PermanentlyRemoveAllLogsSlot()
{
    // Windows does not delete a file that is open, so the current one is closed before the
    // removal.
    CloseMainLogFile();
    for (const QFileInfo& file : ListLogFiles())
    {
        if (!QFile::remove(file.absoluteFilePath()))
        {
            DEBUG_ERR_TRACE("Failed to remove log file %s", qUtf8Printable(file.absoluteFilePath()));
        }
    }
    CleanUpDumpFiles();
    cBaseEventLogger::PermanentlyRemoveAllLogsSlot();
    // Resets the write position and opens a new current file. A log file that could not be removed
    // may be read back into the list here.
    ReadLogFiles();
}

bool cFileEventLogger::CopyFolderTree(const QString& source, const QString& destination, QString& failureText)
{
    if (!QFileInfo(source).isDir())
    {
        failureText = QStringLiteral("Failed to read directory '%1'").arg(source);
        return false;
    }
    const QDir sourceFolder(source);
    // A link is not followed: it could lead out of the log folder, or round in a loop.
    for (const QFileInfo& folder : sourceFolder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
    {
        // Subfolders are copied before the files beside them; the first failure ends the whole
        // recursion and its text reaches the outermost caller unchanged.
        if (!folder.isSymLink() &&
            !CopyFolderTree(folder.absoluteFilePath(), JoinPath(destination, folder.fileName()), failureText))
        {
            return false;
        }
    }
    if (!QDir(destination).exists() && !QDir().mkpath(destination))
    {
        failureText = QStringLiteral("Failed to create directory '%1'").arg(destination);
        return false;
    }
    for (const QFileInfo& entry : sourceFolder.entryInfoList(QDir::Files, QDir::Unsorted))
    {
        if (entry.isSymLink())
        {
            continue;
        }
        const QString target = JoinPath(destination, entry.fileName());
        QString reason;
        if (!CopyFileToNewPath(entry.absoluteFilePath(), target, reason))
        {
            failureText = QStringLiteral("Failed to copy file '%1' to '%2' %3").arg(entry.absoluteFilePath(), target, reason);
            return false;
        }
    }
    return true;
}

void cFileEventLogger::CopyEventLogsSlot()
{
    if (mNewEvents)
    {
        // Brings pending events to disk so that the copy includes them.
        Flush();
    }
    QString failureText;
    const bool copied = CopyFolderTree(QDir(mLogDirectory).absolutePath(), QDir(mExportDirectory).absolutePath(),
                                       failureText);
    if (!copied)
    {
        DEBUG_ERR_TRACE("%s", qUtf8Printable(failureText));
    }
    CleanUpDumpFiles();
    emit EventLogsCopied(copied);
}

void cFileEventLogger::ArchiveEventLogsSlot(QString archivePath)
{
    // An empty export folder would make its "parent" the working folder, which must never be removed.
    // The parent holds this unit's copy and any other unit's logs placed beside it.
    const QString exported = QFileInfo(QDir(mExportDirectory).absolutePath()).absolutePath();
    if (mExportDirectory.isEmpty() || QDir(exported).isRoot() || archivePath.isEmpty())
    {
        DEBUG_ERR_TRACE("No export folder or archive path to archive the event logs with");
        emit EventLogsArchived(false);
        return;
    }
    const bool packed =
        cArchiveManager::ArchiveDirectory(exported, archivePath, cArchiveManager::COMPRESSION_GZIP, nullptr);
    if (!QDir(exported).removeRecursively())
    {
        DEBUG_ERR_TRACE("Failed to remove export directory");
    }
    // Checked after the removal, so an archive path inside the removed folder reports false.
    emit EventLogsArchived(packed && QFileInfo::exists(archivePath));
}
