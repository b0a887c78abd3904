/*
 * Measures how long a queued event takes to reach a thread's event loop, and how much time has
 * passed since a movable start time. The watcher thread calls cPingWatch::Step once a period; Step
 * fires a ping through the thrower, the queued signal reaches the catcher on the watched thread,
 * and Catch notes the time for a later Step to evaluate. Both threads share the ping state, which
 * is guarded by the lock in cPingWatch. The text helpers turn times and durations into the form
 * used in the traces.
 */
#include "Common/Diagnostics.h"

#include "JVNet/Core/Trace.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <iterator>

namespace
{
const char* const kProcessStatusFile = "/proc/self/status";

// The status lines the report keeps, and what follows each in it.
struct sReportedStatusLine
{
    const char* mKey;
    const char* mSuffix;
};
constexpr sReportedStatusLine kReportedStatusLines[] = {
    {"Name:", " -- "}, {"State:", " -- "}, {"VmSize:", " -- "}, {"VmHWM:", " -- "}, {"Threads:", ""},
};

// Null means that the line is left out. The empty suffix of the last table entry is not null, so
// that line is still reported.
const char* SuffixOfReportedLine(const QString& line)
{
    for (const sReportedStatusLine& reported : kReportedStatusLines)
    {
        if (line.contains(QLatin1String(reported.mKey)))
        {
            return reported.mSuffix;
        }
    }
    return nullptr;
}

// The timer starts on the first call, so the values count from then and only differences between
// them mean anything.
qint64 ProcessMilliseconds()
{
    static const QElapsedTimer timer = []
    {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

// Must run from the largest unit to the smallest, since each unit works on the remainder left by
// the one before.
constexpr sTimeUnit kMillisecondUnits[] = {
    {604800000L, "%1weeks "}, {86400000L, "%1days "}, {3600000L, "%1hours "}, {60000L, "%1min "}, {1000L, "%1sec "},
};
} // namespace

void cEventCatcher::CatchPing()
{
    mWatcher->CatchPing();
}

// Both times start equal, so Health asked before the first ping shows a duration of 0ms.
cPingWatch::cPingWatch(tClock clock) : mClock(clock ? std::move(clock) : tClock(ProcessMilliseconds))
{
    mPingStartTime = QTime::currentTime();
    mPingStartMilliseconds = mClock();
    mCaughtMilliseconds = mPingStartMilliseconds;
}

// Does one of three things a step: evaluates a caught ping, counts a miss, or sends a new ping. A
// step that evaluates does not send, so with a prompt event loop a ping goes out every second
// step, which is every 10 seconds at the default period of 5000 ms.
void cPingWatch::Step(const std::function<void()>& fire)
{
    const qint64 now = mClock();
    std::unique_lock<std::mutex> guard(mLock);
    if (mCaught)
    {
        mCaught = false;
        mPingPending = false;
        const qint64 took = mCaughtMilliseconds - mPingStartMilliseconds;
        const QTime start = mPingStartTime;
        guard.unlock();
        if (took >= kSlowPingMilliseconds)
        {
            DEBUG_DIAGNOSTIC_TRACE("EventThread ping took: %s  ping called at %s",
                                   qPrintable(cDiagnosticsWatcher::ConvertLongTimeToString(long(took))),
                                   qPrintable(cDiagnosticsWatcher::CreateTimeString(start)));
        }
        return;
    }
    if (mPingPending)
    {
        const int count = ++mPingMissedCount;
        const qint64 since = now - mPingStartMilliseconds;
        guard.unlock();
        DEBUG_DIAGNOSTIC_TRACE("EventThreadPing mPingMissedCount: %d -- %s", count,
                               qPrintable(cDiagnosticsWatcher::ConvertLongTimeToString(long(since))));
        if (count == 1 || count % 5 == 0)
        {
            ReportProcessStatus();
        }
        return;
    }
    mPingStartTime = QTime::currentTime();
    mPingStartMilliseconds = now;
    // The state is complete before the ping goes out, so a catch that follows immediately finds
    // the right start time. fire runs after the unlock because Catch takes the same lock.
    mPingPending = true;
    mPingMissedCount = 0;
    guard.unlock();
    fire();
}

// The clock is read before the lock is taken, so waiting for the lock does not count as ping time.
void cPingWatch::Catch()
{
    const qint64 now = mClock();
    std::lock_guard<std::mutex> guard(mLock);
    mCaughtMilliseconds = now;
    mCaught = true;
}

// A ping still under way is measured up to now, a caught one up to its catch. A caught ping counts
// as finished here even before Step has evaluated it.
QString cPingWatch::Health() const
{
    const qint64 now = mClock();
    std::lock_guard<std::mutex> guard(mLock);
    const QString start = cDiagnosticsWatcher::CreateTimeString(mPingStartTime);
    if (!mPingPending || mCaught)
    {
        return QString("Last EventThread ping took: %1  ping called at %2")
            .arg(cDiagnosticsWatcher::ConvertLongTimeToString(long(mCaughtMilliseconds - mPingStartMilliseconds)),
                 start);
    }
    return QString("Active EventThread ping has taken: %1  ping called at %2")
        .arg(cDiagnosticsWatcher::ConvertLongTimeToString(long(now - mPingStartMilliseconds)), start);
}

// Keeps the count of the last ping after it was caught; the next ping sent sets it back to 0.
int cPingWatch::MissedCount() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mPingMissedCount;
}

// Without the status file it returns silently, as on a system that has no /proc. The chosen lines
// are joined into a single trace line.
void cPingWatch::ReportProcessStatus()
{
    QFile file(kProcessStatusFile);
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", kProcessStatusFile);
        return;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
    {
        DEBUG_ERR_TRACE("Could not read file %s", kProcessStatusFile);
        return;
    }
    QString report = "Report: ";
    for (const QString& line : QString::fromLocal8Bit(content).split('\n'))
    {
        if (const char* suffix = SuffixOfReportedLine(line))
        {
            report += line + QLatin1String(suffix);
        }
    }
    DEBUG_DIAGNOSTIC_TRACE("%s", qPrintable(report));
}

// The catcher is made here and so belongs to the creating thread, which is what makes that thread
// the watched one. The end watch is set up before the thread starts.
cDiagnosticsWatcher::cDiagnosticsWatcher(bool silent, int pingPeriodMilliseconds, cPingWatch::tClock clock)
    : mSilent(silent), mPingPeriodMilliseconds(pingPeriodMilliseconds), mPingWatch(std::move(clock)),
      mCatcher(new cEventCatcher(this))
{
    setObjectName("DiagnosticsWatcher");
    mThreadEnd.Watch(*this);
    start(QThread::LowestPriority);
}

// The order matters: the loop is told to stop, the thread is waited for, and only then are the
// thrower and the catcher deleted, since the running thread uses both. With the default period
// this can block for almost 5 seconds.
cDiagnosticsWatcher::~cDiagnosticsWatcher()
{
    mKeepRunning = false;
    // The run loop ends after its current sleep.
    while (!wait(100))
    {
    }
    mThreadEnd.WaitUntilEnded();
    delete mThrower.exchange(nullptr);
    delete mCatcher;
}

// The thrower is connected before mThrower publishes it, so a ping fired through it has its
// receiver. The queued connection makes the slot run in the catcher's thread and not in this one.
void cDiagnosticsWatcher::run()
{
    cEventThrower* thrower = new cEventThrower;
    connect(thrower, &cEventThrower::EventPing, mCatcher, &cEventCatcher::CatchPing, Qt::QueuedConnection);
    mThrower = thrower;
    while (mKeepRunning)
    {
        LogEventThreadPing();
        msleep(static_cast<unsigned long>(mPingPeriodMilliseconds));
    }
}

void cDiagnosticsWatcher::LogEventThreadPing()
{
    mPingWatch.Step(
        [this]
        {
            if (cEventThrower* thrower = mThrower.load())
            {
                thrower->FireEventPing();
            }
        });
}

void cDiagnosticsWatcher::LogEvent(const QString& text) const
{
    const QString line = QString("%1  --  %2").arg(CreateCurrentTimeString(), text);
    if (!mSilent)
    {
        printf("*&* LogEvent:  %s\n", qPrintable(line));
        fflush(stdout);
    }
}

// Pads each part with zeros: 9 hours, 5 minutes, 3 seconds and 7 milliseconds give "09:05:03-007".
QString cDiagnosticsWatcher::CreateTimeString(const QTime& time)
{
    return QString("%1:%2:%3-%4")
        .arg(time.hour(), 2, 10, QChar('0'))
        .arg(time.minute(), 2, 10, QChar('0'))
        .arg(time.second(), 2, 10, QChar('0'))
        .arg(time.msec(), 3, 10, QChar('0'));
}

QString cDiagnosticsWatcher::CreateCurrentTimeString()
{
    return CreateTimeString(QTime::currentTime());
}

// Units that are not reached are left out, but the rest is always written, so 0 still gives a
// text. A negative value reaches no unit and appears whole in lastFormat.
QString TimeInUnitsToString(qint64 value, const sTimeUnit* units, int unitCount, const char* lastFormat)
{
    QString text;
    qint64 remaining = value;
    for (int index = 0; index < unitCount; ++index)
    {
        if (remaining >= units[index].mSize)
        {
            text += QString(units[index].mFormat).arg(remaining / units[index].mSize);
            remaining %= units[index].mSize;
        }
    }
    return text + QString(lastFormat).arg(remaining);
}

// For example, 3725004 gives "1hours 2min 5sec 4ms": 3600000 leaves 125004, two minutes leave
// 5004, and five seconds leave 4.
QString cDiagnosticsWatcher::ConvertLongTimeToString(long milliseconds)
{
    return TimeInUnitsToString(milliseconds, kMillisecondUnits, int(std::size(kMillisecondUnits)), "%1ms");
}

// Empties the buffer as a C string only; the bytes after the first keep their content. Null is
// accepted and ignored.
void cDiagnosticsWatcher::ResetBuffer(char* buffer)
{
    if (buffer != nullptr)
    {
        buffer[0] = '\0';
    }
}

// Set when the program is loaded, so that elapsed times count from the start and not from the epoch.
std::atomic<qint64> cTimingDiagnostics::mStartTime{QDateTime::currentMSecsSinceEpoch()};

qint64 cTimingDiagnostics::GetTimeFromStartTime()
{
    return QDateTime::currentMSecsSinceEpoch() - mStartTime;
}

// Moves the start back from the present clock time, so that with elapsed 5000 the next reading
// continues from about 5000 ms, whatever the clock was set to.
void cTimingDiagnostics::ResetStartTime(qint64 elapsed)
{
    printf("ResetStartTime\n");
    fflush(stdout);
    mStartTime = QDateTime::currentMSecsSinceEpoch() - elapsed;
}

void cTimingDiagnostics::LogElapsedTime(const char* file, int line)
{
    printf("Elapsed = %lldms\t(%s:%d)\n", static_cast<long long>(GetTimeFromStartTime()), file != nullptr ? file : "",
           line);
    fflush(stdout);
}
