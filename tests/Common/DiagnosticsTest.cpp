/*
 * Tests the ping watch step by step on a clock moved by hand, the watcher with its real thread,
 * the time texts they write, and the elapsed-time base. Events go to one logger shared by the
 * whole process, so tests that count them clear it first. In the step tests Step sends or
 * evaluates a ping and Catch marks its arrival, and no real time has to pass. The watcher test
 * instead holds back its own event loop, because the ping has to travel through it. The timing
 * tests share one static start time, which makes their order matter.
 */
#include "Common/Diagnostics.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Keeps the diagnostic events in the order they came, as well as by kind.
class cOrderedEventLogger : public cRecordingEventLogger
{
public:
    void EventLoggerReportEvent(const char* text) override
    {
        {
            // The watcher reports from its own thread while a test reads, so the list is locked.
            // The lock is dropped before the base class is called, and a null text is kept as an
            // empty one.
            std::lock_guard<std::mutex> guard(mOrderLock);
            mOrdered.emplace_back(text != nullptr ? text : "");
        }
        cRecordingEventLogger::EventLoggerReportEvent(text);
    }
    std::vector<std::string> Events() const
    {
        // Returns a copy made under the lock, so a test can walk through it while more events
        // arrive.
        std::lock_guard<std::mutex> guard(mOrderLock);
        return mOrdered;
    }
    void ClearAll()
    {
        Clear();
        std::lock_guard<std::mutex> guard(mOrderLock);
        mOrdered.clear();
    }

private:
    mutable std::mutex mOrderLock;
    std::vector<std::string> mOrdered;
};

// Built on first use, so it already exists when the environment below asks for it during the
// program's static initialisation.
cOrderedEventLogger& Logger()
{
    static cOrderedEventLogger logger;
    return logger;
}

// Registered before main runs; the test framework takes ownership of the environment and sets it
// up ahead of the first test.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("CommonDiagnosticsTest", &Logger()));

// A clock the test moves by hand.
class cManualClock
{
public:
    cPingWatch::tClock Function()
    {
        // The function refers back to this clock, so the clock must outlive every watch that was
        // given it.
        return [this] { return mNow.load(); };
    }
    void Advance(qint64 milliseconds) { mNow += milliseconds; }

private:
    std::atomic<qint64> mNow{1000000};
};

class PingWatchTest : public ::testing::Test
{
protected:
    void SetUp() override { Logger().ClearAll(); }

    void Step()
    {
        // The watch calls the function only when it sends a new ping, so mFired counts the pings
        // sent and not the steps.
        mWatch.Step([this] { ++mFired; });
    }

    // Must stay declared before mWatch, which is initialised with a function that reads it.
    cManualClock mClock;
    cPingWatch mWatch{mClock.Function()};
    int mFired = 0;
};

// Whether the whole text matches the pattern.
bool Matches(const std::string& text, const std::string& pattern)
{
    // Anchored at both ends: without that, a pattern such as "5ms" would also accept "15ms".
    const QRegularExpression expression(QRegularExpression::anchoredPattern(QString::fromStdString(pattern)));
    return expression.match(QString::fromStdString(text)).hasMatch();
}

// Bounded wait for a condition that another thread makes true, without running this thread's events.
bool WaitWithoutEvents(const std::function<bool()>& condition)
{
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEventLoopTimeOutMilliseconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > limit)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// ---------------------------------------------------------------- time texts

struct sLongTimeCase
{
    long milliseconds;
    const char* text;
};

// The test framework finds this by the argument's type and uses it to name the case in its
// messages.
void PrintTo(const sLongTimeCase& c, std::ostream* out)
{
    *out << c.milliseconds << " ms";
}

class ConvertLongTimeToString : public ::testing::TestWithParam<sLongTimeCase>
{
};

TEST_P(ConvertLongTimeToString, NamesEachUnitReachedAndAlwaysTheMilliseconds)
{
    EXPECT_EQ(cDiagnosticsWatcher::ConvertLongTimeToString(GetParam().milliseconds).toStdString(), GetParam().text);
}

// Units that are zero are left out, even between others: 3601000 has no minutes and gives "1hours
// 1sec 0ms". Milliseconds are written even when zero. 3723004 splits into 3600000 + 120000 + 3000
// + 4, hence "1hours 2min 3sec 4ms".
INSTANTIATE_TEST_SUITE_P(Cases, ConvertLongTimeToString,
                         ::testing::Values(sLongTimeCase{0, "0ms"}, sLongTimeCase{5, "5ms"},
                                           sLongTimeCase{999, "999ms"}, sLongTimeCase{1000, "1sec 0ms"},
                                           sLongTimeCase{59999, "59sec 999ms"}, sLongTimeCase{60000, "1min 0ms"},
                                           sLongTimeCase{3600000 + 1000, "1hours 1sec 0ms"},
                                           sLongTimeCase{3723004, "1hours 2min 3sec 4ms"},
                                           sLongTimeCase{90061001, "1days 1hours 1min 1sec 1ms"},
                                           sLongTimeCase{604800000, "1weeks 0ms"},
                                           sLongTimeCase{2L * 604800000 + 2 * 86400000 + 7, "2weeks 2days 7ms"}));

struct sTimeStringCase
{
    QTime time;
    const char* text;
};

void PrintTo(const sTimeStringCase& c, std::ostream* out)
{
    *out << c.text;
}

class CreateTimeString : public ::testing::TestWithParam<sTimeStringCase>
{
};

TEST_P(CreateTimeString, FillsEachFieldWithZeros)
{
    EXPECT_EQ(cDiagnosticsWatcher::CreateTimeString(GetParam().time).toStdString(), GetParam().text);
}

// Hours, minutes and seconds are filled to two digits and milliseconds to three, so 7 becomes 007
// and 50 becomes 050.
INSTANTIATE_TEST_SUITE_P(Cases, CreateTimeString,
                         ::testing::Values(sTimeStringCase{QTime(10, 4, 7, 9), "10:04:07-009"},
                                           sTimeStringCase{QTime(9, 5, 3, 7), "09:05:03-007"},
                                           sTimeStringCase{QTime(0, 0, 0, 0), "00:00:00-000"},
                                           sTimeStringCase{QTime(23, 59, 59, 999), "23:59:59-999"},
                                           sTimeStringCase{QTime(12, 30, 0, 50), "12:30:00-050"}));

TEST(CreateCurrentTimeString, HasTheTimeStringForm)
{
    const std::string text = cDiagnosticsWatcher::CreateCurrentTimeString().toStdString();
    EXPECT_TRUE(Matches(text, "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]-[0-9]{3}")) << text;
}

// ---------------------------------------------------------------- one watch step

struct sCatchCase
{
    qint64 tookMilliseconds;
    const char* trace; // null: none
};

void PrintTo(const sCatchCase& c, std::ostream* out)
{
    *out << "caught after " << c.tookMilliseconds << " ms";
}

class PingWatchCatch : public PingWatchTest, public ::testing::WithParamInterface<sCatchCase>
{
};

// A ping takes two steps to deal with: one sends it, and the one after Catch evaluates it. Only
// the step after that sends the next.
TEST_P(PingWatchCatch, ReportsOnlyAPingCaughtAfterAQuarterSecondOrMore)
{
    Step();
    ASSERT_EQ(mFired, 1);
    mClock.Advance(GetParam().tookMilliseconds);
    mWatch.Catch();
    // The time taken is fixed when the ping is caught. These five seconds pass before the
    // evaluation and must not show up in the report.
    mClock.Advance(5000);
    Step();

    EXPECT_EQ(mFired, 1) << "the step that evaluates a caught ping sends none";
    const size_t reports = Logger().Count("EventThread ping took: ");
    if (GetParam().trace == nullptr)
    {
        EXPECT_EQ(reports, 0u);
    }
    else
    {
        ASSERT_EQ(reports, 1u);
        const std::string text = Logger().Events().at(0);
        EXPECT_TRUE(Matches(text, std::string(GetParam().trace) + "  ping called at [0-9]{2}:[0-9]{2}:[0-9]{2}-[0-9]{3}"))
            << text;
    }
    Step();
    EXPECT_EQ(mFired, 2) << "the next step sends a new ping";
}

// 249 and 250 stand on either side of the limit: the first gives no report, the second does.
INSTANTIATE_TEST_SUITE_P(Cases, PingWatchCatch,
                         ::testing::Values(sCatchCase{0, nullptr}, sCatchCase{249, nullptr},
                                           sCatchCase{250, "EventThread ping took: 250ms"},
                                           sCatchCase{1500, "EventThread ping took: 1sec 500ms"}));

TEST_F(PingWatchTest, CountsEveryMissAndReportsTheProcessAtTheFirstAndEveryFifth)
{
    // The process report is drawn from this file, so the test needs a system that provides it.
    ASSERT_TRUE(QFile::exists("/proc/self/status"));
    Step();
    // The ping sent by the step above is never caught. Each round is therefore one more miss, and
    // the time in its text grows by 5000 ms: the third one reads "15sec 0ms".
    for (int count = 1; count <= 10; ++count)
    {
        mClock.Advance(5000);
        Step();
        EXPECT_EQ(mWatch.MissedCount(), count);
        const std::string miss = "EventThreadPing mPingMissedCount: " + std::to_string(count) + " -- " +
                                 cDiagnosticsWatcher::ConvertLongTimeToString(5000L * count).toStdString();
        EXPECT_EQ(Logger().CountEvents(miss), 1) << miss;
    }
    EXPECT_EQ(mFired, 1) << "no new ping while one is out";

    // The reports follow the misses they belong to: 1, 5 and 10.
    std::vector<int> reportedAfter;
    int lastCount = 0;
    // Remembers the latest miss number and notes it at each report. This ties every report to the
    // miss just before it, which counting by kind could not do.
    for (const std::string& event : Logger().Events())
    {
        const std::string missPrefix = "EventThreadPing mPingMissedCount: ";
        if (event.rfind(missPrefix, 0) == 0)
        {
            // The conversion stops at the blank after the number, so the rest of the text does no
            // harm.
            lastCount = std::stoi(event.substr(missPrefix.size()));
        }
        else if (event.rfind("Report: ", 0) == 0)
        {
            reportedAfter.push_back(lastCount);
        }
    }
    EXPECT_EQ(reportedAfter, (std::vector<int>{1, 5, 10}));
}

TEST_F(PingWatchTest, ReportHoldsTheStatusLinesInFileOrder)
{
    Step();
    mClock.Advance(5000);
    Step();
    std::string report;
    for (const std::string& event : Logger().Events())
    {
        if (event.rfind("Report: ", 0) == 0)
        {
            report = event;
        }
    }
    // No part of the pattern but the last can take in a line break, so each status line must have
    // been joined to the next by " -- ".
    EXPECT_TRUE(Matches(report, "Report: Name:[^\n]* -- State:[^\n]* -- VmSize:[^\n]* -- VmHWM:[^\n]* -- "
                                "Threads:\\s*[0-9]+"))
        << report;
}

// Missed steps do not restart the measurement: 5000 + 5000 + 700 gives the "10sec 700ms" reported.
// The count goes back to 0 with the ping that follows.
TEST_F(PingWatchTest, ACaughtLatePingEndsTheMissesAndTheNextPingStartsAFreshCount)
{
    Step();
    mClock.Advance(5000);
    Step();
    mClock.Advance(5000);
    Step();
    ASSERT_EQ(mWatch.MissedCount(), 2);
    mClock.Advance(700);
    mWatch.Catch();
    Step();
    EXPECT_EQ(Logger().Count("EventThread ping took: 10sec 700ms  ping called at "), 1u);
    Step();
    EXPECT_EQ(mFired, 2);
    EXPECT_EQ(mWatch.MissedCount(), 0);
}

TEST_F(PingWatchTest, HealthTellsALastPingFromAnActiveOne)
{
    // Before any ping was sent the text already has the form for a finished one, with a time of
    // zero.
    EXPECT_TRUE(mWatch.Health().startsWith("Last EventThread ping took: 0ms  ping called at "))
        << mWatch.Health().toStdString();
    Step();
    mClock.Advance(1234);
    EXPECT_TRUE(mWatch.Health().startsWith("Active EventThread ping has taken: 1sec 234ms  ping called at "))
        << mWatch.Health().toStdString();
    mClock.Advance(66);
    mWatch.Catch();
    mClock.Advance(4000);
    // 1234 + 66 gives 1300 ms; the 4000 ms after the catch are not counted.
    EXPECT_TRUE(mWatch.Health().startsWith("Last EventThread ping took: 1sec 300ms  ping called at "))
        << mWatch.Health().toStdString();
    // This step evaluates the caught ping and sends none, so there is still no active ping to
    // describe.
    Step();
    EXPECT_TRUE(mWatch.Health().startsWith("Last EventThread ping took: 1sec 300ms  ping called at "));
}

// ---------------------------------------------------------------- the watcher thread

TEST(DiagnosticsWatcher, MeasuresThePingThroughTheCreatingThreadsEventLoop)
{
    Logger().ClearAll();
    // Thirteen periods of 20 ms make 260 ms, just over the 250 ms from which a caught ping is
    // reported. With fewer misses the second half of the test might get no report.
    constexpr int kPeriod = 20;
    cDiagnosticsWatcher watcher(true, kPeriod);
    EXPECT_EQ(watcher.objectName().toStdString(), "DiagnosticsWatcher");

    // This thread runs no events, so the ping is missed step after step; after 13 misses it has been out 260 ms or more.
    ASSERT_TRUE(WaitWithoutEvents([] { return Logger().Count("EventThreadPing mPingMissedCount: 13 -- ") == 1; }));
    EXPECT_TRUE(watcher.GetEventThreadHealth().startsWith("Active EventThread ping has taken: "));
    // Reports come at misses 1, 5 and 10, so at least three are there by the thirteenth.
    EXPECT_GE(Logger().Count("Report: "), 3u);

    // Running the events delivers the ping; the next step reports how long it took.
    ASSERT_TRUE(WaitUntil([] { return Logger().Count("EventThread ping took: ") >= 1; }));
    EXPECT_TRUE(watcher.GetEventThreadHealth().startsWith("Last EventThread ping took: "));
}

struct sLogEventCase
{
    bool silent;
    const char* output; // a pattern
};

void PrintTo(const sLogEventCase& c, std::ostream* out)
{
    *out << (c.silent ? "silent" : "printing");
}

class DiagnosticsWatcherLogEvent : public ::testing::TestWithParam<sLogEventCase>
{
};

// The text is captured around the single LogEvent call, so only what that call prints is compared.
TEST_P(DiagnosticsWatcherLogEvent, PrintsTheTimedTextUnlessSilent)
{
    cDiagnosticsWatcher watcher(GetParam().silent, 20);
    testing::internal::CaptureStdout();
    watcher.LogEvent("fader moved");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Matches(output, GetParam().output)) << output;
}

// The empty pattern is matched against the whole output, so the silent case passes only if nothing
// at all was printed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagnosticsWatcherLogEvent,
    ::testing::Values(sLogEventCase{true, ""},
                      sLogEventCase{false, "\\*&\\* LogEvent:  [0-9]{2}:[0-9]{2}:[0-9]{2}-[0-9]{3}  --  fader moved\n"}));

TEST(DiagnosticsWatcher, ResetBufferEmptiesTheString)
{
    // An array and not a pointer to the literal, because the function writes into it.
    char buffer[] = "stale";
    cDiagnosticsWatcher::ResetBuffer(buffer);
    EXPECT_EQ(buffer[0], '\0');
    cDiagnosticsWatcher::ResetBuffer(nullptr);
}

// ---------------------------------------------------------------- timing base

// Taken while the program is loaded, as the timing base is.
const qint64 kLoadedAt = QDateTime::currentMSecsSinceEpoch();

// First of its suite: no reset has run yet in this process.
TEST(TimingDiagnostics, ElapsedTimeCountsFromTheProgramsLoad)
{
    // Read before the comparison value below, so the time between the two readings can only widen
    // the allowed range.
    const qint64 elapsed = cTimingDiagnostics::GetTimeFromStartTime();
    const qint64 sinceLoad = QDateTime::currentMSecsSinceEpoch() - kLoadedAt;
    EXPECT_GE(elapsed, 0);
    // The two load-time readings lie within a moment of each other.
    EXPECT_LE(elapsed, sinceLoad + 1000) << "counted from the epoch, not from the load";
}

TEST(TimingDiagnostics, ResetStartTimeContinuesFromTheGivenElapsedTime)
{
    // The reset prints a line of its own, which is captured here and checked below.
    testing::internal::CaptureStdout();
    cTimingDiagnostics::ResetStartTime(1500);
    const qint64 elapsed = cTimingDiagnostics::GetTimeFromStartTime();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ResetStartTime\n");
    // The start time is in effect set 1500 ms back, so the count goes on from 1500 and not from
    // zero. The upper bound leaves room for a slow machine.
    EXPECT_GE(elapsed, 1500);
    EXPECT_LT(elapsed, 1500 + kEventLoopTimeOutMilliseconds);
}

TEST(TimingDiagnostics, LogElapsedTimeNamesTheElapsedTimeAndThePlace)
{
    // Called before the capture starts, so the line it prints does not get into the output
    // compared below.
    cTimingDiagnostics::ResetStartTime(42000);
    testing::internal::CaptureStdout();
    cTimingDiagnostics::LogElapsedTime("Engine/DateTime.cpp", 77);
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(Matches(output, "Elapsed = [0-9]+ms\t\\(Engine/DateTime.cpp:77\\)\n")) << output;
    // The conversion stops at "ms". The value may be above 42000, as time passes between the reset
    // and the log.
    EXPECT_GE(std::stoll(output.substr(std::string("Elapsed = ").size())), 42000);
}
} // namespace
