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
#include <limits>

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
// Events the logger thread handles in one turn of its event loop; requests take in all of them.
constexpr int kEventsPerTurn = 1000;
constexpr int kAllEvents = std::numeric_limits<int>::max();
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
    RegisterEventLogMetaTypes();
}

cBaseEventLogger::~cBaseEventLogger()
{
    // Only reports made straight to a logger that is no longer installed can be left.
    TakePendingEvents();
    for (sPendingEvent* pending = mTakenOldest; pending != nullptr;)
    {
        sPendingEvent* next = pending->mNext;
        delete pending;
        pending = next;
    }
}

void cBaseEventLogger::InitOnThread()
{
    mFlushTimerId = startTimer(kFlushIntervalMilliseconds, Qt::CoarseTimer);
}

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
    PostRequest([this, connectionId, handle, method] { RequestPriorEventListSlot(connectionId, handle, method); });
}

void cBaseEventLogger::PermanentlyRemoveAllLogs()
{
    PostRequest([this] { PermanentlyRemoveAllLogsSlot(); });
}

void cBaseEventLogger::CopyEventLogs()
{
    PostRequest([this] { CopyEventLogsSlot(); });
}

void cBaseEventLogger::ArchiveEventLogs(const char* archivePath)
{
    const QString path = archivePath != nullptr ? QString::fromUtf8(archivePath) : QString();
    PostRequest([this, path] { ArchiveEventLogsSlot(path); });
}

void cBaseEventLogger::SetDateTimeInterface(cDateTimeInterface* dateTime)
{
    QWriteLocker guard(&mDateTimeLock);
    mDateTimeInterface = dateTime;
}

void cBaseEventLogger::WaitForInitComplete()
{
    QMutexLocker guard(&mInitMutex);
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
    Post(event);
}

void cBaseEventLogger::Post(const sTraceEvent& event)
{
    Push(new sPendingEvent{event, {}, nullptr});
}

void cBaseEventLogger::PostRequest(std::function<void()> request)
{
    Push(new sPendingEvent{sTraceEvent(), std::move(request), nullptr});
}

void cBaseEventLogger::Push(sPendingEvent* pending)
{
    // Pushed without a lock; only the report that finds the list empty posts to the logger thread,
    // so reporting threads do not queue on the thread's event-queue lock one by one.
    pending->mNext = mPendingEvents.load(std::memory_order_relaxed);
    while (!mPendingEvents.compare_exchange_weak(pending->mNext, pending, std::memory_order_release,
                                                 std::memory_order_relaxed))
    {
    }
    if (pending->mNext == nullptr)
    {
        QMetaObject::invokeMethod(this, [this] { HandlePendingEvents(kEventsPerTurn); }, Qt::QueuedConnection);
    }
}

void cBaseEventLogger::TakePendingEvents()
{
    sPendingEvent* newestFirst = mPendingEvents.exchange(nullptr, std::memory_order_acquire);
    sPendingEvent* oldestFirst = nullptr;
    sPendingEvent* newest = newestFirst;
    while (newestFirst != nullptr)
    {
        sPendingEvent* next = newestFirst->mNext;
        newestFirst->mNext = oldestFirst;
        oldestFirst = newestFirst;
        newestFirst = next;
    }
    if (oldestFirst == nullptr)
    {
        return;
    }
    if (mTakenNewest != nullptr)
    {
        mTakenNewest->mNext = oldestFirst;
    }
    else
    {
        mTakenOldest = oldestFirst;
    }
    mTakenNewest = newest;
}

void cBaseEventLogger::HandlePendingEvents(int limit)
{
    TakePendingEvents();
    for (int handled = 0; mTakenOldest != nullptr && handled < limit; ++handled)
    {
        sPendingEvent* oldest = mTakenOldest;
        mTakenOldest = oldest->mNext;
        if (mTakenOldest == nullptr)
        {
            mTakenNewest = nullptr;
        }
        if (oldest->mRequest)
        {
            oldest->mRequest();
        }
        else
        {
            AddEventSlot(oldest->mEvent);
        }
        delete oldest;
    }
    // The rest in later turns, so that timers and other work on this thread are not held up.
    if (mTakenOldest != nullptr)
    {
        QMetaObject::invokeMethod(this, [this] { HandlePendingEvents(kEventsPerTurn); }, Qt::QueuedConnection);
    }
}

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
    const qint64 minute = milliseconds >= 0 ? milliseconds / kMinute : (milliseconds - kMinute + 1) / kMinute;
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
    emit SendPriorEventList(mEventList, connectionId, handle, method);
}

void cBaseEventLogger::PermanentlyRemoveAllLogsSlot()
{
    mEventList.clear();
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
    cBaseEventLogger* logger = mLogger;
    QMetaObject::invokeMethod(
        logger, [logger] { logger->HandlePendingEvents(kAllEvents); }, Qt::BlockingQueuedConnection);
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
    if (controller->mLogger == nullptr)
    {
        delete controller;
        return nullptr;
    }
    controller->mLogger->WaitForInitComplete();
    return controller;
}
