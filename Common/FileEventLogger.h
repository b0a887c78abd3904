#pragma once

// The event logger the program runs: on top of the in-memory list it keeps
// the events on disk, in one line each, in a current log file written once a
// second and rotated into generations .1 (newest) to .16 (oldest) once it
// passes 25,000 bytes; at start-up it reads the newest two files back, so the
// list also shows the events of earlier runs (numbered -n..-1). It carries out
// the whole-log requests: removal, copying into the export folder, archiving.
//
// Everything runs on the logger thread, so the list, the write position and
// the file take no lock; only PublicReleaseFiles is called from elsewhere and
// talks to the logger thread through a queued signal and the released flag.
// If the folder cannot be written, every failure is traced and the events
// stay in memory (the newest 1000).
#include "Common/EventLogger.h"

#include <QFileInfoList>
#include <QString>
#include <QTextStream>

#include <atomic>
#include <memory>

class QFile;
class QTimerEvent;

class cFileEventLogger : public cBaseEventLogger
{
    Q_OBJECT

public:
    static constexpr qint64 kMaximumFileSize = 25000;
    static constexpr short kGenerations = 16;

    // logDirectory holds the current file baseFileName and its generations;
    // exportDirectory receives the copies, and its parent is what an archive packs.
    cFileEventLogger(const QString& logDirectory, const QString& baseFileName, const QString& exportDirectory);
    // Logger thread: writes what is pending, unless released already.
    ~cFileEventLogger() override;

    void InitOnThread() override;

    bool Rotate();
    QString RotateFile(short depth, short maxDepth);
    void ReadLogFiles();
    QFileInfoList ListLogFiles() const;
    void Flush();
    void ReopenMainLogFile();
    void CleanUpDumpFiles();
    // Any thread but the logger's: returns once the current file is written and closed for good.
    void PublicReleaseFiles();

    // Copies the folder tree source into destination without overwriting;
    // symbolic links are skipped, never followed. False, with failureText
    // filled in, at the first failure; what was copied before stays.
    static bool CopyFolderTree(const QString& source, const QString& destination, QString& failureText);

signals:
    void RequestingReleaseFiles();

public slots:
    void ReleaseFile();
    void PermanentlyRemoveAllLogsSlot() override;
    void CopyEventLogsSlot() override;
    void ArchiveEventLogsSlot(QString archivePath) override;

protected:
    void InsertEventToList(sTraceEvent event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Opens the current file for reading and writing and moves to its end; false, traced, when it cannot.
    bool OpenMainLogFile(bool traceError);
    void CloseMainLogFile();
    // Writes the gathered lines to the current file and empties them.
    void WritePending(QString& pending);

    const QString mLogDirectory;
    const QString mBaseFileName;
    const QString mExportDirectory;
    const QString mLogFilePath;
    // Both made on the logger thread: the stream's close notifier must live where the file closes.
    QFile* mLogFile = nullptr;
    std::unique_ptr<QTextStream> mLogStream;
    // Entries at the front of the list that are on disk already.
    ULONG mWritePosition = 0;
    std::atomic<bool> mFilesReleased{false};
    bool mReading = false;
};
