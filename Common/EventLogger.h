#pragma once

// The process's one sink of traces and event reports. Any thread reports
// through cEventLogger; the report is stamped into an sTraceEvent on the
// caller's thread and posted to the logger's own thread, which numbers it,
// keeps the newest 1000 in memory, tells its listeners by signal and lets the
// file logger write it out. Callers never wait for the disk.
//
// Ownership: cEventLoggerController owns the logger's thread; the logger is a
// cThreadWorker deleted on that thread as it ends. The controller installs
// the logger as the trace functions' sink and removes it before the thread
// ends, so no trace reaches a logger being destroyed.
#include "Common/EventRecord.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Types.h"
#include "JVNet/QT/ThreadController.h"
#include "JVNet/QT/ThreadWorker.h"

#include <QList>
#include <QMutex>
#include <QReadWriteLock>
#include <QString>
#include <QWaitCondition>

class cDateTimeInterface;
class cFileEventLogger;

// What every other part of the program calls. The list and the new-events
// flag belong to the logger thread alone.
class cEventLogger : public cEventLoggerInterface
{
public:
    static constexpr int kMaximumEvents = 1000;

    void EventLoggerReportEvent(const char* text) override = 0;
    void EventLoggerReportNotification(const char* text) override = 0;
    void EventLoggerReportErrorEvent(const char* text) override = 0;
    void EventLoggerReportExplicitErrorEvent(const char* text) override = 0;
    void EventLoggerReportHistory(const char* text) override = 0;
    virtual void PermanentlyRemoveAllLogs() = 0;
    virtual void CopyEventLogs() = 0;
    virtual void ArchiveEventLogs(const char* archivePath) = 0;
    ~cEventLogger() override;

    // The installed logger; null (with the debug message "Event Logger has not
    // been created yet!") before the controller has made one and after it has gone.
    static cEventLogger* Instance();

protected:
    cEventLogger();

    QList<sTraceEvent> mEventList;
    // Set when events were added since the last write to disk.
    bool mNewEvents = false;
};

// The logger's logic, on its own thread. Report and request operations may
// be called from any thread: each only builds a record or a request and posts
// it, queued, so requests are handled in the order they arrive. Only the
// date-time source is shared, under mDateTimeLock (read by reporters, written
// by SetDateTimeInterface); the init flag is under mInitMutex. The two locks
// are never held together.
class cBaseEventLogger : public cThreadWorker, public cEventLogger
{
    Q_OBJECT

public:
    ~cBaseEventLogger() override;

    void InitOnThread() override;

    void EventLoggerReportEvent(const char* text) override;
    void EventLoggerReportHistory(const char* text) override;
    void EventLoggerReportNotification(const char* text) override;
    void EventLoggerReportErrorEvent(const char* text) override;
    void EventLoggerReportExplicitErrorEvent(const char* text) override;
    // Answered by SendPriorEventList with the same three values.
    virtual void RequestPriorEventList(UWORD connectionId, UWORD handle, UWORD method);
    void PermanentlyRemoveAllLogs() override;
    void CopyEventLogs() override;
    // A null path gives an empty one.
    void ArchiveEventLogs(const char* archivePath) override;

    // Any thread. Null returns to the local clock. The source must outlive its installation.
    void SetDateTimeInterface(cDateTimeInterface* dateTime);
    // Any thread but the logger's: blocks until InitOnThread has finished.
    void WaitForInitComplete();

    // The file event logger over the event log folder, its file name and the export folder.
    static cFileEventLogger* CreateEventLogger();
    // The installed logger as this class, for connecting to its signals; null as Instance() is.
    static cBaseEventLogger* BaseEventLoggerInstance();

signals:
    void EventOccurred(sTraceEvent event);
    void EventLogsCleared();
    // ok is false when the logs could not all be copied.
    void EventLogsCopied(bool ok);
    void EventLogsArchived(bool ok);
    void SendPriorEventList(QList<sTraceEvent> events, UWORD connectionId, UWORD handle, UWORD method);

    void AddEventSignal(sTraceEvent event);
    void PermanentlyRemoveAllLogsSignal();
    void CopyEventLogsSignal();
    void ArchiveEventLogsSignal(QString archivePath);
    void RequestPriorEventListSignal(UWORD connectionId, UWORD handle, UWORD method);

public slots:
    virtual void PermanentlyRemoveAllLogsSlot();
    virtual void CopyEventLogsSlot();
    virtual void ArchiveEventLogsSlot(QString archivePath);
    void AddEventSlot(sTraceEvent event);
    void RequestPriorEventListSlot(UWORD connectionId, UWORD handle, UWORD method);

protected:
    cBaseEventLogger();

    // Logger thread. Drops the oldest event when the list is full, then appends.
    virtual void InsertEventToList(sTraceEvent event);
    // Logger thread: marks start-up finished and releases WaitForInitComplete.
    void SetInitComplete();

    int mFlushTimerId = 0;
    ULONG mNextEventNumber = 0;

private:
    // Any thread: stamps and posts one event.
    void AddEvent(const char* text, EventLogger::eEventLogLevel level, int code);
    // Logger thread: the local wall-clock form of a UTC stamp.
    QDateTime LocalTime(const QDateTime& utc);

    QMutex mInitMutex;
    QWaitCondition mInitCondition;
    bool mInitComplete = false;

    // The local zone's offset during one minute, for LocalTime.
    bool mLocalOffsetKnown = false;
    qint64 mLocalOffsetMinute = 0;
    int mLocalOffsetSeconds = 0;

    QReadWriteLock mDateTimeLock;
    cDateTimeInterface* mDateTimeInterface = nullptr;
};

// Owns the logger's thread. Created once, early, on the main thread, through
// InitEventLogger; deleted on the same thread near the end of main, which
// uninstalls the logger, lets it handle every event already reported, and
// waits for its thread to end (the file logger writes what is pending as it goes).
class cEventLoggerController : public cThreadController
{
public:
    ~cEventLoggerController() override;

    // Registers the logger's meta types, creates the file event logger and its
    // thread, and returns once the logger has read back its files and takes
    // events. Null, with a trace, while another logger is installed.
    static cEventLoggerController* InitEventLogger();
    // The same over a logger the caller made (parentless, on this thread); it is taken over either way.
    static cEventLoggerController* InitEventLogger(cBaseEventLogger* logger);

private:
    explicit cEventLoggerController(cBaseEventLogger* logger);

    cBaseEventLogger* mLogger = nullptr;
};
