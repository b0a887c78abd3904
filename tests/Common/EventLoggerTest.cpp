// The event logger as the program runs it: reports from any thread reach its
// thread, are numbered, kept (the newest 1000) and signalled; the trace
// functions report through it at their levels.
#include "tests/Common/EventLoggerFixture.h"

#include "JVNet/Core/DateTimeInterface.h"
#include "JVNet/Core/Trace.h"

#include <QDirIterator>
#include <QProcess>
#include <QThread>

#include <thread>

namespace
{
// Drives a running file event logger and checks its work by three routes: the events it signals,
// the list it keeps in memory and the lines in its files. Reports are handled on another thread,
// so a test waits for a number of events before it looks into mEvents. Files are read after Stop,
// which returns once the reported events are written. The last test starts this same program again
// as a child process, to run the logger that picks its own folders.
class cEventLoggerTest : public cEventLoggerFixture
{
};

TEST_F(cEventLoggerTest, ReportsFromSeveralThreadsAreNumberedInArrivalOrder)
{
    Start();
    // 4 threads with 400 reports each make 1600 events. That is more than the 1000 the logger
    // keeps in memory, so the check relies on the recorded signals and the files.
    constexpr int kThreads = 4;
    constexpr int kReportsEach = 400;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        threads.emplace_back(
            [thread]
            {
                for (int report = 0; report < kReportsEach; ++report)
                {
                    const QByteArray text = QStringLiteral("t%1 %2").arg(thread).arg(report).toUtf8();
                    cEventLogger::Instance()->EventLoggerReportEvent(text.constData());
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    ASSERT_TRUE(WaitForEvents(kThreads * kReportsEach));

    std::vector<int> nextOfThread(kThreads, 0);
    for (size_t index = 0; index < mEvents.size(); ++index)
    {
        EXPECT_EQ(mEvents[index].mNumber, ULONG(index));
        // The text "t2 17" loses its "t" and splits into thread 2 and report 17.
        const QStringList parts = QString::fromUtf8(mEvents[index].mText).mid(1).split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 2);
        const int thread = parts[0].toInt();
        // Threads may interleave in any way, so the expected report number is counted for each
        // thread separately and steps on with each event found.
        EXPECT_EQ(parts[1].toInt(), nextOfThread[thread]++) << "each thread's reports keep their order";
    }
    Stop();
    // The file holds them in the same order as they were numbered.
    const QStringList texts = LineTexts(AllLogLines());
    ASSERT_EQ(texts.size(), kThreads * kReportsEach);
    for (int index = 0; index < texts.size(); ++index)
    {
        EXPECT_EQ(texts[index], QString::fromUtf8(mEvents[size_t(index)].mText));
    }
}

TEST_F(cEventLoggerTest, The1001stEventDropsTheOldestFromTheList)
{
    Start();
    // The bound is included: with a maximum of 1000 this reports "event 0" to "event 1000", one
    // more than the list holds.
    for (int index = 0; index <= cEventLogger::kMaximumEvents; ++index)
    {
        mLogger->EventLoggerReportEvent(QByteArray("event ").append(QByteArray::number(index)).constData());
    }
    ASSERT_TRUE(WaitForEvents(1001));
    const QList<sTraceEvent> list = PriorEvents();
    ASSERT_EQ(list.size(), 1000);
    EXPECT_STREQ(list.first().mText, "event 1");
    // Numbers are given on arrival and do not shift when the list drops an entry, so the first one
    // left is still number 1.
    EXPECT_EQ(list.first().mNumber, 1u);
    EXPECT_STREQ(list.last().mText, "event 1000");
    // The three values PriorEvents passes with its request come back unchanged with the list, so
    // the answer can be matched to whoever asked.
    EXPECT_EQ(mPriorAddress, (std::vector<UWORD>{1, 2, 3}));
}

TEST_F(cEventLoggerTest, EachReportCarriesItsLevelAndCodeMinusOne)
{
    Start();
    mLogger->EventLoggerReportHistory("h");
    mLogger->EventLoggerReportNotification("n");
    mLogger->EventLoggerReportErrorEvent("e");
    mLogger->EventLoggerReportEvent("v");
    mLogger->EventLoggerReportExplicitErrorEvent("x");
    ASSERT_TRUE(WaitForEvents(5));
    // The order of the calls above follows the numeric levels, from history as 0 to explicit error
    // as 4, so the index serves as the expected level too.
    const char* const texts[] = {"h", "n", "e", "v", "x"};
    for (int level = 0; level < 5; ++level)
    {
        EXPECT_STREQ(mEvents[size_t(level)].mText, texts[level]);
        EXPECT_EQ(SLONG(mEvents[size_t(level)].mLevel), level);
        EXPECT_EQ(mEvents[size_t(level)].mCode, -1);
    }
}

TEST_F(cEventLoggerTest, TraceFunctionsReachTheLoggerAtTheirLevels)
{
    Start();
    DEBUG_ERR_TRACE("broken %d", 1);
    DEBUG_NOTIF_TRACE("noted %d", 2);
    DEBUG_HISTORY_TRACE("happened %d", 3);
    DEBUG_DIAGNOSTIC_TRACE("diagnosed %d", 4);
    {
        const cEventLoggerInterface::cUse logger;
        ASSERT_TRUE(logger);
        logger->EventLoggerReportExplicitErrorEvent("told the user");
    }
    ASSERT_TRUE(WaitForEvents(5));
    // The error trace alone adds a prefix and its source position. Only the start is compared,
    // since the path and line that follow depend on where the code is built.
    EXPECT_TRUE(QString::fromUtf8(mEvents[0].mText).startsWith(QStringLiteral("ERROR: broken 1\t(file:///")));
    EXPECT_EQ(mEvents[0].mLevel, EventLogger::EVENT_LOG_ERROR);
    EXPECT_STREQ(mEvents[1].mText, "noted 2");
    EXPECT_EQ(mEvents[1].mLevel, EventLogger::EVENT_LOG_NOTIFICATION);
    EXPECT_STREQ(mEvents[2].mText, "happened 3");
    EXPECT_EQ(mEvents[2].mLevel, EventLogger::EVENT_LOG_HISTORY);
    EXPECT_STREQ(mEvents[3].mText, "diagnosed 4");
    EXPECT_EQ(mEvents[3].mLevel, EventLogger::EVENT_LOG_EVENT);
    EXPECT_STREQ(mEvents[4].mText, "told the user");
    EXPECT_EQ(mEvents[4].mLevel, EventLogger::EVENT_LOG_EXPLICIT_ERROR);
}

TEST_F(cEventLoggerTest, InstanceIsTheRunningLoggerAndNullOtherwise)
{
    EXPECT_EQ(cEventLogger::Instance(), nullptr);
    EXPECT_EQ(cBaseEventLogger::BaseEventLoggerInstance(), nullptr);
    Start();
    EXPECT_EQ(cEventLogger::Instance(), static_cast<cEventLogger*>(mLogger));
    EXPECT_EQ(cBaseEventLogger::BaseEventLoggerInstance(), static_cast<cBaseEventLogger*>(mLogger));
    EXPECT_EQ(cEventLoggerInterface::Instance(), static_cast<cEventLoggerInterface*>(mLogger));
    // A second logger is refused while this one runs.
    EXPECT_EQ(cEventLoggerController::InitEventLogger(
                  new cFileEventLogger(mLogFolder, QStringLiteral("Other.log"), mExportFolder)),
              nullptr);
    Stop();
    EXPECT_EQ(cEventLogger::Instance(), nullptr);
    EXPECT_EQ(cEventLoggerInterface::Instance(), nullptr);
}

// Returns the same moment at every call, so a stamp can be compared for equality instead of within
// a range.
class cFixedClock : public cDateTimeInterface
{
public:
    void SetDateTime(unsigned int) override {}
    QDateTime GetDateTime() override { return QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 7)); }
};

TEST_F(cEventLoggerTest, InstalledClockStampsTheEventsReportedAfterIt)
{
    Start();
    cFixedClock clock;
    const QDateTime before = QDateTime::currentDateTime();
    mLogger->EventLoggerReportEvent("local");
    // The clock is changed between reports without waiting, so each stamp has to follow the order
    // of the calls, not the moment the other thread gets to the event.
    mLogger->SetDateTimeInterface(&clock);
    mLogger->EventLoggerReportEvent("fixed");
    // Null brings back the local time. It also takes the clock out of use before this local object
    // ends, while the logger runs on until TearDown.
    mLogger->SetDateTimeInterface(nullptr);
    mLogger->EventLoggerReportEvent("local again");
    ASSERT_TRUE(WaitForEvents(3));
    EXPECT_GE(mEvents[0].mDateTime, before);
    EXPECT_EQ(mEvents[1].mDateTime, clock.GetDateTime());
    EXPECT_GE(mEvents[2].mDateTime, before);
}

TEST_F(cEventLoggerTest, UnwritableLogFolderKeepsEventsInMemoryAndStartUpCompletes)
{
    // A folder below a plain file cannot be made, whoever runs the test.
    QFile blocker(mDataFolder.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Start hands mLogFolder to the new logger, so the path has to be replaced before that call.
    mLogFolder = blocker.fileName() + QStringLiteral("/EventLogs");

    Start();
    ASSERT_TRUE(
        WaitUntil([&] { return HasEvent(EventLogger::EVENT_LOG_ERROR, QStringLiteral("Failed to open log file: ")); }));
    EXPECT_TRUE(HasEvent(EventLogger::EVENT_LOG_ERROR, QStringLiteral("Failed to create event log folder")));
    // The failure traces are events as well and count in mEvents. Taking their number as the base
    // keeps the wait below right, however many there were.
    const size_t traces = mEvents.size();
    for (int index = 0; index < 1005; ++index)
    {
        mLogger->EventLoggerReportEvent(QByteArray("kept ").append(QByteArray::number(index)).constData());
    }
    ASSERT_TRUE(WaitForEvents(traces + 1005));
    const QList<sTraceEvent> list = PriorEvents();
    ASSERT_EQ(list.size(), 1000);
    EXPECT_STREQ(list.last().mText, "kept 1004");
    // Of "kept 0" to "kept 1004" the newest 1000 remain, so the list begins at 5 and the failure
    // traces have dropped out.
    EXPECT_STREQ(list.first().mText, "kept 5");
    mLogger->CopyEventLogs();
    ASSERT_TRUE(WaitUntil([&] { return !mCopied.empty(); }));
    EXPECT_FALSE(mCopied[0]);
    Stop();
}

TEST_F(cEventLoggerTest, ControllerHandlesEveryReportedEventBeforeItEnds)
{
    Start();
    for (int index = 0; index < 3000; ++index)
    {
        mLogger->EventLoggerReportEvent(QByteArray("last ").append(QByteArray::number(index)).constData());
    }
    // There is no wait before this on purpose: the controller has to work off whatever is still
    // queued. The 3000 texts are then compared with the files, since the list could not hold them.
    Stop();
    EXPECT_EQ(LineTexts(AllLogLines()), NumberedTexts(QStringLiteral("last "), 3000));
}
// The program's own logger takes its folders from the file locations, which are fixed when the
// process starts; so a child of this test, given its own data home, runs it.
TEST_F(cEventLoggerTest, ProgramLoggerWritesBelowItsDataFolder)
{
    // This branch runs in the child only. Without it the child would start a child of its own, and
    // so on.
    if (qEnvironmentVariableIsSet("OSTRAND_EVENT_LOGGER_CHILD"))
    {
        std::unique_ptr<cEventLoggerController> controller(cEventLoggerController::InitEventLogger());
        ASSERT_NE(controller, nullptr);
        cEventLogger::Instance()->EventLoggerReportEvent("System Started");
        // Leaving the scope destroys the controller, which writes the event before the process
        // ends.
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), mDataFolder.path());
    environment.insert(QStringLiteral("OSTRAND_EVENT_LOGGER_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // Runs this same executable, with the filter limiting it to this one test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=cEventLoggerTest.ProgramLoggerWritesBelowItsDataFolder")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // A failed assertion in the child gives a nonzero exit code, so it fails the parent too, with
    // the child's output as the message.
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    QStringList logs;
    // Searches all subfolders, because the folders between the data home and the log are the
    // program's choice.
    QDirIterator files(mDataFolder.path(), {QString::fromLatin1(kLogFileName)}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
    {
        logs << files.next();
    }
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(QStringLiteral("/EventLogs/"))) << logs[0].toStdString();
    EXPECT_EQ(LineTexts(FileLines(logs[0])), QStringList{QStringLiteral("System Started")});
}
} // namespace
