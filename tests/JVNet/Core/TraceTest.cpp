/*
 * Pins down what the trace functions print on standard output and what they hand to the logger set
 * through SetInstance. A test captures stdout around its calls and compares whole strings, so
 * prefixes, location tails and line ends count. The fixture installs a recording logger before a
 * test and clears it afterwards; tests without the fixture rely on no logger being left behind, or
 * install their own. The lifetime tests clear the logger from a second thread, or from inside a
 * report, and put time limits on the waits.
 */
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Trace.h"

#include <gtest/gtest.h>

#include "JVNet/Core/Types.h"
#include "tests/Support/HoldGate.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Records what the trace functions hand over, one list per report kind.
class cRecordingLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char* text) override { Record(mEvents, text); }
    void EventLoggerReportNotification(const char* text) override { Record(mNotifications, text); }
    void EventLoggerReportErrorEvent(const char* text) override { Record(mErrors, text); }
    void EventLoggerReportHistory(const char* text) override { Record(mHistory, text); }

    // These lists are read without the lock, so a test looks at them after the tracing threads
    // have been joined or their future is ready.
    std::vector<std::string> mEvents;
    std::vector<std::string> mNotifications;
    std::vector<std::string> mErrors;
    std::vector<std::string> mHistory;

private:
    void Record(std::vector<std::string>& list, const char* text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        list.emplace_back(text);
    }
    std::mutex mLock;
};

class TraceWithLogger : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLogger); }
    // Must run before mLogger is destroyed along with the fixture; otherwise a later trace would
    // go through a dangling pointer, and the tests that expect no logger would find one.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cRecordingLogger mLogger;
};

const std::string kSuffix = "\t(file:///a.cpp:12:)";

// Keeps each error report inside it until the gate opens, then notes it in memory of its own.
class cHeldLogger : public cRecordingLogger
{
public:
    explicit cHeldLogger(cHoldGate& gate) : mGate(gate) {}
    void EventLoggerReportErrorEvent(const char* text) override
    {
        mGate.Pass();
        cRecordingLogger::EventLoggerReportErrorEvent(text);
    }

private:
    cHoldGate& mGate;
};

// Clears the logger on a thread of its own; the future is ready once SetInstance has returned.
std::future<void> ClearLoggerElsewhere()
{
    // launch::async is needed: a deferred task would not start until asked for, and wait_for would
    // return deferred instead of timeout or ready. The future also blocks in its destructor until
    // the call ends, so the caller has to keep it.
    return std::async(std::launch::async, [] { cEventLoggerInterface::SetInstance(nullptr); });
}
} // namespace

TEST(TraceWithoutLogger, ErrorLineIsPrintedThenRepeatedWithoutLineEnd)
{
    testing::internal::CaptureStdout();
    DebugErrTrace("a.cpp", 12, "void f()", "x=%d", 5);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string line = "ERROR: x=5" + kSuffix;
    // With no logger the text meant for it goes to stdout as well, here the same line again but
    // with no line end.
    EXPECT_EQ(line + "\n" + line, out);
}

TEST(TraceWithoutLogger, FallbackTextIsTheMessageAloneForOtherKinds)
{
    struct sCase
    {
        void (*trace)(const char*, int, const char*, const char*, ...);
        std::string expected;
    };
    // Notification and history lines carry prefix and location while their fallback is the bare
    // x=5. The diagnostic kind prints no line of its own, just the fallback, and DebugTrace has a
    // line but no fallback.
    const sCase cases[] = {
        {DebugNotifTrace, "Notification: x=5" + kSuffix + "\nx=5"},
        {DebugHistoryTrace, "Notification: x=5" + kSuffix + "\nx=5"},
        {DebugDiagnosticTrace, "x=5"},
        {DebugTrace, "x=5" + kSuffix + "\n"},
    };
    for (const sCase& c : cases)
    {
        testing::internal::CaptureStdout();
        c.trace("a.cpp", 12, "void f()", "x=%d", 5);
        EXPECT_EQ(c.expected, testing::internal::GetCapturedStdout());
    }
}

TEST_F(TraceWithLogger, EachKindHandsTheLoggerItsOwnText)
{
    testing::internal::CaptureStdout();
    DebugErrTrace("a.cpp", 12, "void f()", "x=%d", 5);
    DebugNotifTrace("a.cpp", 12, "void f()", "x=%d", 6);
    DebugHistoryTrace("a.cpp", 12, "void f()", "x=%d", 7);
    DebugDiagnosticTrace("a.cpp", 12, "void f()", "x=%d", 8);
    DebugTrace("a.cpp", 12, "void f()", "x=%d", 9);
    const std::string out = testing::internal::GetCapturedStdout();

    // The numbers 5 to 9 tie a text to its call: 8 is missing here because the diagnostic kind
    // goes to the logger alone, and 9 is missing from the lists below because DebugTrace does not
    // reach the logger.
    EXPECT_EQ("ERROR: x=5" + kSuffix + "\n"
              "Notification: x=6" + kSuffix + "\n"
              "Notification: x=7" + kSuffix + "\n"
              "x=9" + kSuffix + "\n",
              out);
    EXPECT_EQ(std::vector<std::string>{"ERROR: x=5" + kSuffix}, mLogger.mErrors);
    EXPECT_EQ(std::vector<std::string>{"x=6"}, mLogger.mNotifications);
    EXPECT_EQ(std::vector<std::string>{"x=7"}, mLogger.mHistory);
    EXPECT_EQ(std::vector<std::string>{"x=8"}, mLogger.mEvents);
}

TEST_F(TraceWithLogger, LongMessageIsCutTo511Characters)
{
    const std::string longText(600, 'q');
    testing::internal::CaptureStdout();
    DebugNotifTrace("a.cpp", 12, "void f()", "%s", longText.c_str());
    const std::string out = testing::internal::GetCapturedStdout();

    // The cut hits the formatted message before the rest is put around it: 600 characters become
    // 511, yet prefix, location and line end stay whole.
    EXPECT_EQ("Notification: " + std::string(511, 'q') + kSuffix + "\n", out);
    ASSERT_EQ(1u, mLogger.mNotifications.size());
    EXPECT_EQ(std::string(511, 'q'), mLogger.mNotifications[0]);
}

TEST_F(TraceWithLogger, MacroGivesThisSourceFileRelativeToTheTree)
{
    testing::internal::CaptureStdout();
    // Has to stay directly above the macro call, since the expected line number is this one plus
    // one.
    const int line = __LINE__ + 1;
    DEBUG_TRACE("here");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("here\t(file:///tests/JVNet/Core/TraceTest.cpp:" + std::to_string(line) + ":)\n", out);
}

TEST_F(TraceWithLogger, LinesOfConcurrentThreadsNeverInterleave)
{
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 200;
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i)
            {
                DebugTrace("a.cpp", 12, "void f()", "thread %d line %d %s", t, i, "padding-padding-padding");
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // The captured text is taken after the joins, so the 8 x 200 = 1600 lines are complete. Thread
    // and line number make them distinct, which lets a set stand for them.
    std::istringstream out(testing::internal::GetCapturedStdout());

    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t)
    {
        for (int i = 0; i < kLinesEach; ++i)
        {
            expected.insert("thread " + std::to_string(t) + " line " + std::to_string(i) +
                            " padding-padding-padding" + kSuffix);
        }
    }
    std::set<std::string> seen;
    std::string line;
    while (std::getline(out, line))
    {
        EXPECT_EQ(1u, expected.count(line)) << "garbled line: " << line;
        seen.insert(line);
    }
    EXPECT_EQ(expected.size(), seen.size());
}

TEST(DebugFwrite, WritesAllItemsAndReportsTheirCount)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    FILE* stream = fopen(file.fileName().toLocal8Bit().constData(), "wb");
    ASSERT_NE(nullptr, stream);
    const UWORD words[3] = {1, 2, 3};
    EXPECT_EQ(3u, Debug_fwrite(words, sizeof(UWORD), 3, stream));
    // Closing flushes the stream; before that the size on disk may still be short.
    fclose(stream);
    EXPECT_EQ(qint64(sizeof(words)), QFileInfo(file.fileName()).size());
}

// Its owner deletes the logger as soon as SetInstance(nullptr) returns, so that must wait for a
// trace that another thread is still handing to it.
TEST(TraceLoggerLifetime, ClearingWaitsForATraceStillInsideTheLogger)
{
    cHoldGate gate;
    auto logger = std::make_unique<cHeldLogger>(gate);
    cEventLoggerInterface::SetInstance(logger.get());
    std::thread tracer([] { DebugErrTrace("a.cpp", 12, "void f()", "held"); });
    // The tracer must be inside the logger before the clearing starts, or SetInstance would find
    // nothing to wait for and the timeout below would not occur.
    ASSERT_TRUE(gate.WaitForHeld(1));

    std::future<void> cleared = ClearLoggerElsewhere();
    EXPECT_EQ(cleared.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // The pointer is already null while the clearing still waits, so new traces no longer pick up
    // the logger that is about to go.
    EXPECT_EQ(cEventLoggerInterface::Instance(), nullptr);
    gate.Open();
    ASSERT_EQ(cleared.wait_for(cHoldGate::kHoldLimit), std::future_status::ready);
    tracer.join();
    // The trace was whole, and nothing reaches the logger once it is out.
    EXPECT_EQ(logger->mErrors, std::vector<std::string>{"ERROR: held" + kSuffix});
    logger.reset();
    testing::internal::CaptureStdout();
    DebugErrTrace("a.cpp", 12, "void f()", "after");
    // The doubled text is the fallback, proof that the trace did not go to the deleted logger.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: after" + kSuffix + "\nERROR: after" + kSuffix);
}

// Threads that never stop tracing must not keep the owner waiting, and one that is inside the
// logger when the logger clears itself must not wait for itself.
TEST(TraceLoggerLifetime, ClearingEndsWhileOthersKeepTracingAndFromInsideTheLogger)
{
    class cSelfClearingLogger : public cRecordingLogger
    {
    public:
        void EventLoggerReportErrorEvent(const char* text) override
        {
            cRecordingLogger::EventLoggerReportErrorEvent(text);
            cEventLoggerInterface::SetInstance(nullptr);
        }
    };
    cRecordingLogger busy;
    cEventLoggerInterface::SetInstance(&busy);
    std::atomic<bool> stop{false};
    std::vector<std::thread> tracers;
    for (int thread = 0; thread < 4; ++thread)
    {
        tracers.emplace_back([&stop] {
            while (!stop.load())
            {
                // With a logger this kind prints nothing; once the logger is gone it writes its
                // fallback to stdout, hence the capture set up before the clearing.
                DebugDiagnosticTrace("a.cpp", 12, "void f()", "busy");
            }
        });
    }
    testing::internal::CaptureStdout();
    std::future<void> cleared = ClearLoggerElsewhere();
    // The status is kept and asserted after the joins, because an ASSERT that returned earlier
    // would destroy joinable threads and end the program.
    const std::future_status status = cleared.wait_for(cHoldGate::kHoldLimit);
    stop.store(true);
    for (std::thread& tracer : tracers)
    {
        tracer.join();
    }
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, std::future_status::ready);

    cSelfClearingLogger self;
    cEventLoggerInterface::SetInstance(&self);
    std::future<void> traced = std::async(std::launch::async, [] {
        testing::internal::CaptureStdout();
        DebugErrTrace("a.cpp", 12, "void f()", "last");
        testing::internal::GetCapturedStdout();
    });
    ASSERT_EQ(traced.wait_for(cHoldGate::kHoldLimit), std::future_status::ready);
    EXPECT_EQ(cEventLoggerInterface::Instance(), nullptr);
    EXPECT_EQ(self.mErrors.size(), 1u);
}
