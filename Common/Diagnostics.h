#pragma once

// Small diagnostic facilities that report through the trace functions: a
// watcher of how quickly a thread's Qt event loop handles a queued event, and
// a process-wide timing base that survives a change of the system clock. None
// of them is started by the editor; a developer creates one where needed.
#include "JVNet/QT/ThreadEndWatch.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTime>

#include <atomic>
#include <functional>
#include <mutex>

class cDiagnosticsWatcher;

// Sends the watcher's ping. Created and fired on the watcher thread; the ping
// reaches the catcher by a queued connection.
// A duration as text in falling units: each unit that the remaining value
// reaches adds its count in its format ("%1min "), and the rest always ends
// in lastFormat ("%1ms").
struct sTimeUnit
{
    qint64 mSize;
    const char* mFormat;
};
QString TimeInUnitsToString(qint64 value, const sTimeUnit* units, int unitCount, const char* lastFormat);

class cEventThrower : public QObject
{
    Q_OBJECT

public:
    void FireEventPing() { emit EventPing(); }

signals:
    void EventPing();
};

// Receives the ping on the watched thread (the one that created the watcher),
// so its slot runs only once that thread's event loop gets to it.
class cEventCatcher : public QObject
{
    Q_OBJECT

public:
    explicit cEventCatcher(cDiagnosticsWatcher* watcher) : mWatcher(watcher) {}

public slots:
    void CatchPing();

private:
    cDiagnosticsWatcher* mWatcher;
};

// The state of the ping a watcher sends: when it went out, whether and when it
// was caught, and how many watch steps it has been missed. Step runs on the
// watcher thread and Catch on the watched one, so the state is kept under its
// own lock; no trace, file read or ping is made while the lock is held. The
// clock gives monotonic milliseconds, so a change of the wall clock or midnight
// does not disturb the measured times; tests hand in a clock of their own.
class cPingWatch
{
public:
    using tClock = std::function<qint64()>;

    // A caught ping that took this long or longer is reported.
    static constexpr qint64 kSlowPingMilliseconds = 250;

    // Without a clock, a monotonic one of the process.
    explicit cPingWatch(tClock clock = tClock());

    // One watch step: evaluates a caught ping, counts a missed one, or else
    // sends a new one through fire.
    void Step(const std::function<void()>& fire);
    void Catch();
    QString Health() const;
    int MissedCount() const;

private:
    // The status lines of this process, on the first miss and every fifth.
    static void ReportProcessStatus();

    tClock mClock;
    mutable std::mutex mLock;
    QTime mPingStartTime;
    qint64 mPingStartMilliseconds;
    qint64 mCaughtMilliseconds;
    bool mPingPending = false;
    bool mCaught = false;
    int mPingMissedCount = 0;
};

// A low-priority thread that measures how quickly the thread that created it
// handles a queued event: every period it evaluates or sends one ping (see
// cPingWatch). Created and destroyed on the watched thread; destruction waits
// for the current sleep to end. Nothing in the editor creates one.
class cDiagnosticsWatcher : public QThread
{
    Q_OBJECT

public:
    static constexpr int kPingPeriodMilliseconds = 5000;

    // silent true keeps LogEvent off standard output. The period and the clock
    // are for tests; the watcher uses a monotonic clock when none is given.
    explicit cDiagnosticsWatcher(bool silent, int pingPeriodMilliseconds = kPingPeriodMilliseconds,
                                 cPingWatch::tClock clock = cPingWatch::tClock());
    ~cDiagnosticsWatcher() override;

    cDiagnosticsWatcher(const cDiagnosticsWatcher&) = delete;
    cDiagnosticsWatcher& operator=(const cDiagnosticsWatcher&) = delete;

    // One watch step; the watcher thread runs one every period.
    void LogEventThreadPing();
    QString GetEventThreadHealth() const { return mPingWatch.Health(); }
    // Any thread; the same as the catcher's slot.
    void CatchPing() { mPingWatch.Catch(); }

    void LogEvent(const QString& text) const;

    static QString CreateTimeString(const QTime& time);
    static QString CreateCurrentTimeString();
    static QString ConvertLongTimeToString(long milliseconds);

    static void ResetBuffer(char* buffer);
    void StartLoggingMessageUsage() {}
    void StopLoggingMessageUsage() {}

protected:
    void run() override;

private:
    const bool mSilent;
    const int mPingPeriodMilliseconds;
    std::atomic<bool> mKeepRunning{true};
    cPingWatch mPingWatch;
    // Made on the watcher thread in run(), deleted by the destructor once that thread has ended.
    std::atomic<cEventThrower*> mThrower{nullptr};
    cEventCatcher* mCatcher;
    // The destructor returns only once the thread has ended for good.
    cThreadEndWatch mThreadEnd;
};

// A base for elapsed-time measurements that survives a change of the system
// clock: whoever sets the clock reads the elapsed time first and hands it back
// to ResetStartTime afterwards. Any thread.
class cTimingDiagnostics
{
public:
    static qint64 GetTimeFromStartTime();
    static void ResetStartTime(qint64 elapsed);
    static void LogElapsedTime(const char* file, int line);

private:
    // Milliseconds since the epoch: the time the program was loaded, until the first reset.
    static std::atomic<qint64> mStartTime;
};
