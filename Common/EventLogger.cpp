/*
 * Moves reports and requests from the calling threads to one logger thread, which keeps the
 * events. A public call builds its record or arguments and emits a signal queued to the logger
 * itself; the matching slot then works on the list without a lock and answers by another signal.
 * The controller sets the process-wide logger pointer before the thread starts and clears it
 * before the thread stops, so reports made during start-up wait in the queue.
 */
#include "Common/EventLogger.h"

#include "Common/FileEventLogger.h"
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/DateTimeInterface.h"
#include "JVNet/Core/Trace.h"

#include <QDebug>
#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>

#include <atomic>

namespace
{
// Set and cleared by the controller on the main thread; read from any thread.
std::atomic<cBaseEventLogger*> gInstalledLogger{nullptr};

cBaseEventLogger* InstalledLogger()
{
    cBaseEventLogger* logger = gInstalledLogger.load();
    if (logger == nullptr)
    {
        qDebug("Event Logger has not been created yet!");
    }
    return logger;
}

constexpr int kFlushIntervalMilliseconds = 1000;
} // namespace

cEventLogger::cEventLogger()
{
    mEventList.reserve(kMaximumEvents);
}

cEventLogger::~cEventLogger() = default;

cEventLogger* cEventLogger::Instance()
{
    return InstalledLogger();
}

cBaseEventLogger::cBaseEventLogger()
{
    // Comes before the connects, because a queued connection can only carry argument types that Qt
    // knows how to copy.
    RegisterEventLogMetaTypes();
    // Connected here, not on the logger thread, so that nothing reported between installation and
    // the thread's start is lost: the posted requests move to the logger thread with the object.
    connect(this, &cBaseEventLogger::AddEventSignal, this, &cBaseEventLogger::AddEventSlot, Qt::QueuedConnection);
    // This slot and the copy and archive ones are virtual, so a derived class's override runs
    // although the base is named here. With one queue for all five connections, a removal
    // requested after a report also clears that report.
    connect(this, &cBaseEventLogger::PermanentlyRemoveAllLogsSignal, this,
            &cBaseEventLogger::PermanentlyRemoveAllLogsSlot, Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::CopyEventLogsSignal, this, &cBaseEventLogger::CopyEventLogsSlot,
            Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::ArchiveEventLogsSignal, this, &cBaseEventLogger::ArchiveEventLogsSlot,
            Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::RequestPriorEventListSignal, this,
            &cBaseEventLogger::RequestPriorEventListSlot, Qt::QueuedConnection);
}

cBaseEventLogger::~cBaseEventLogger() = default;

// A Qt timer belongs to the thread that starts it, hence not in the constructor. Nothing here
// releases WaitForInitComplete: a derived class must call SetInitComplete once it is ready, or
// InitEventLogger blocks.
void cBaseEventLogger::InitOnThread()
{
    mFlushTimerId = startTimer(kFlushIntervalMilliseconds, Qt::CoarseTimer);
}

// The report methods differ only in the level they pass. They have no code to give and pass -1,
// which is also what a saved line without a code reads back as.
void cBaseEventLogger::EventLoggerReportEvent(const char* text)
{
    AddEvent(text, EventLogger::EVENT_LOG_EVENT, -1);
}

void cBaseEventLogger::EventLoggerReportHistory(const char* text)
{
    AddEvent(text, EventLogger::EVENT_LOG_HISTORY, -1);
}

void cBaseEventLogger::EventLoggerReportNotification(const char* text)
{
    AddEvent(text, EventLogger::EVENT_LOG_NOTIFICATION, -1);
}

void cBaseEventLogger::EventLoggerReportErrorEvent(const char* text)
{
    AddEvent(text, EventLogger::EVENT_LOG_ERROR, -1);
}

void cBaseEventLogger::EventLoggerReportExplicitErrorEvent(const char* text)
{
    AddEvent(text, EventLogger::EVENT_LOG_EXPLICIT_ERROR, -1);
}

void cBaseEventLogger::RequestPriorEventList(UWORD connectionId, UWORD handle, UWORD method)
{
    emit RequestPriorEventListSignal(connectionId, handle, method);
}

void cBaseEventLogger::PermanentlyRemoveAllLogs()
{
    emit PermanentlyRemoveAllLogsSignal();
}

void cBaseEventLogger::CopyEventLogs()
{
    emit CopyEventLogsSignal();
}

void cBaseEventLogger::ArchiveEventLogs(const char* archivePath)
{
    emit ArchiveEventLogsSignal(archivePath != nullptr ? QString::fromUtf8(archivePath) : QString());
}

void cBaseEventLogger::SetDateTimeInterface(cDateTimeInterface* dateTime)
{
    // Waits for reporters still reading the old clock, so once this returns AddEvent no longer
    // uses it and its owner may destroy it.
    QWriteLocker guard(&mDateTimeLock);
    mDateTimeInterface = dateTime;
}

void cBaseEventLogger::WaitForInitComplete()
{
    QMutexLocker guard(&mInitMutex);
    // A wait can end without a wake-up, hence the loop. The flag stays set, so later callers
    // return at once.
    while (!mInitComplete)
    {
        mInitCondition.wait(&mInitMutex);
    }
}

void cBaseEventLogger::SetInitComplete()
{
    QMutexLocker guard(&mInitMutex);
    mInitComplete = true;
    mInitCondition.wakeAll();
}

cFileEventLogger* cBaseEventLogger::CreateEventLogger()
{
    return new cFileEventLogger(cFileLocations::EventLogDirectory(), cFileLocations::EventLogFileName(),
                                cFileLocations::EventExportDirectory());
}

cBaseEventLogger* cBaseEventLogger::BaseEventLoggerInstance()
{
    return InstalledLogger();
}

void cBaseEventLogger::AddEvent(const char* text, EventLogger::eEventLogLevel level, int code)
{
    sTraceEvent event;
    {
        QReadLocker guard(&mDateTimeLock);
        // The clock is read as UTC here and made local on the logger thread: the local conversion
        // takes the C library's time-zone lock, which reporting threads would queue on.
        event.mDateTime = mDateTimeInterface != nullptr ? mDateTimeInterface->GetDateTime()
                                                        : QDateTime::currentDateTimeUtc();
    }
    event.SetText(text);
    event.mLevel = level;
    event.mCode = code;
    emit AddEventSignal(event);
}

// Numbers follow arrival at this thread, not the time stamps: of two threads reporting together,
// the one stamped later may post first and get the lower number.
void cBaseEventLogger::AddEventSlot(sTraceEvent event)
{
    if (event.mDateTime.timeSpec() == Qt::UTC)
    {
        event.mDateTime = LocalTime(event.mDateTime);
    }
    event.mNumber = mNextEventNumber++;
    InsertEventToList(event);
    mNewEvents = true;
    emit EventOccurred(event);
}

QDateTime cBaseEventLogger::LocalTime(const QDateTime& utc)
{
    // Zone offsets change only on whole minutes; asking the C library for each event costs it a
    // look at the zone file every time.
    constexpr qint64 kMinute = 60000;
    const qint64 milliseconds = utc.toMSecsSinceEpoch();
    // Rounds down before 1970 too: -1 ms gives (-1 - 60000 + 1) / 60000 = -1, where plain division
    // would give minute 0.
    const qint64 minute = milliseconds >= 0 ? milliseconds / kMinute : (milliseconds - kMinute + 1) / kMinute;
    // The flag is needed because 0 is a real minute and also the field's initial value.
    if (!mLocalOffsetKnown || minute != mLocalOffsetMinute)
    {
        mLocalOffsetSeconds = QDateTime::fromMSecsSinceEpoch(minute * kMinute, Qt::LocalTime).offsetFromUtc();
        mLocalOffsetMinute = minute;
        mLocalOffsetKnown = true;
    }
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::OffsetFromUTC, mLocalOffsetSeconds);
}

void cBaseEventLogger::InsertEventToList(sTraceEvent event)
{
    if (mEventList.size() >= kMaximumEvents)
    {
        mEventList.removeFirst();
    }
    mEventList.append(event);
}

void cBaseEventLogger::RequestPriorEventListSlot(UWORD connectionId, UWORD handle, UWORD method)
{
    // QList is implicitly shared, so a queued receiver keeps the list as it is now; the next
    // insert detaches the logger's own copy.
    emit SendPriorEventList(mEventList, connectionId, handle, method);
}

void cBaseEventLogger::PermanentlyRemoveAllLogsSlot()
{
    mEventList.clear();
    // No event is left to write. The numbering is not reset and goes on from where it was.
    mNewEvents = false;
    emit EventLogsCleared();
}

void cBaseEventLogger::CopyEventLogsSlot()
{
}

void cBaseEventLogger::ArchiveEventLogsSlot(QString)
{
    emit EventLogsArchived(false);
}

cEventLoggerController::cEventLoggerController(cBaseEventLogger* logger)
    : cThreadController(QThread::NormalPriority)
{
    // Installed before the thread starts: reports from other threads queue until start-up is done.
    gInstalledLogger.store(logger);
    cEventLoggerInterface::SetInstance(logger);
    if (!SetThreadWorkerAndStartThread(logger))
    {
        // The logger is taken out of reach before it is deleted. mLogger stays null on this path,
        // which tells InitEventLogger and the destructor that there is no thread to wait for.
        cEventLoggerInterface::SetInstance(nullptr);
        gInstalledLogger.store(nullptr);
        delete logger;
        return;
    }
    mLogger = logger;
}

cEventLoggerController::~cEventLoggerController()
{
    if (mLogger == nullptr)
    {
        return;
    }
    // Out of reach first, so that no trace arrives once the thread winds down; then every event
    // already posted is handled before the thread is told to quit.
    cEventLoggerInterface::SetInstance(nullptr);
    gInstalledLogger.store(nullptr);
    // The empty call goes to the end of the logger's queue, and this thread blocks until it has
    // run. On the logger's own thread it would wait for itself.
    QMetaObject::invokeMethod(mLogger, [] {}, Qt::BlockingQueuedConnection);
}

cEventLoggerController* cEventLoggerController::InitEventLogger()
{
    RegisterEventLogMetaTypes();
    if (gInstalledLogger.load() != nullptr)
    {
        DEBUG_ERR_TRACE("An event logger is already running");
        return nullptr;
    }
    return InitEventLogger(cBaseEventLogger::CreateEventLogger());
}

cEventLoggerController* cEventLoggerController::InitEventLogger(cBaseEventLogger* logger)
{
    RegisterEventLogMetaTypes();
    if (logger == nullptr)
    {
        DEBUG_ERR_TRACE("No event logger given");
        return nullptr;
    }
    if (gInstalledLogger.load() != nullptr)
    {
        DEBUG_ERR_TRACE("An event logger is already running");
        delete logger;
        return nullptr;
    }
    cEventLoggerController* controller = new cEventLoggerController(logger);
    // The constructor has already deleted the logger when its thread did not start; only the
    // controller is left.
    if (controller->mLogger == nullptr)
    {
        delete controller;
        return nullptr;
    }
    controller->mLogger->WaitForInitComplete();
    return controller;
}
