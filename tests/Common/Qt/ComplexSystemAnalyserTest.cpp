#include "Common/Qt/ComplexSystemAnalyser.h"
#include "JVNet/QT/ThreadEndWatch.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace
{
cRecordingEventLogger& Logger()
{
    static cRecordingEventLogger logger;
    return logger;
}

[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("CommonQtComplexSystemAnalyserTest", &Logger()));

// The Qt debug lines of every thread while a test runs.
class cDebugLines
{
public:
    static void Record(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        std::lock_guard<std::mutex> guard(Lock());
        Lines().push_back(text.toStdString());
    }
    static size_t Count(const std::string& line)
    {
        std::lock_guard<std::mutex> guard(Lock());
        return size_t(std::count(Lines().begin(), Lines().end(), line));
    }
    static bool HasStartingWith(const std::string& start)
    {
        std::lock_guard<std::mutex> guard(Lock());
        return std::any_of(Lines().begin(), Lines().end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }
    static void Clear()
    {
        std::lock_guard<std::mutex> guard(Lock());
        Lines().clear();
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
};

constexpr eCSAThreadID kTaskThreads[] = {CSA_UI_MAIN_THREAD, CSA_USB_THREAD, CSA_SYSCALL_THREAD,
                                         CSA_CSA_THREAD, CSA_EXTERNAL_DEVICE, CSA_SENNHEISER_MCD_WORKER};

// Every register starts afresh in each test and goes at its end.
class ComplexSystemAnalyserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Logger().Clear();
        cDebugLines::Clear();
        mPreviousHandler = qInstallMessageHandler(&cDebugLines::Record);
    }
    void TearDown() override
    {
        cCSAEventRegister::DeleteInstance(CSA_USB_THREAD);
        for (eCSAThreadID id : kTaskThreads)
        {
            cCSATaskRegister::DeleteInstance(id);
        }
        cCSAThreadRegister::DeleteInstance();
        qInstallMessageHandler(mPreviousHandler);
    }

    QtMessageHandler mPreviousHandler = nullptr;
};

QStringList LinesOf(const QString& text)
{
    return text.split('\n', Qt::SkipEmptyParts);
}

QString WriteOutTasks(cCSATaskRegister& tasks)
{
    QString text;
    QTextStream stream(&text);
    tasks.RotateTasksAndLogToFile(stream);
    stream.flush();
    return text;
}

QString WriteOutEvents(cCSAEventRegister& events)
{
    QString text;
    QTextStream stream(&text);
    events.RotateEventsAndLogToFile(stream);
    stream.flush();
    return text;
}

sCSALoggableTask ReadTask(const QString& line)
{
    QString copy = line;
    QTextStream stream(&copy);
    sCSALoggableTask task;
    stream >> task;
    return task;
}

bool Matches(const QString& text, const QString& pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// ---------------------------------------------------------------- names

struct sNameCase
{
    int value;
    QString (*name)(int);
    const char* text;
    const char* error; // null: none
};

void PrintTo(const sNameCase& c, std::ostream* out)
{
    *out << c.text << " for " << c.value;
}

QString ThreadName(int value)
{
    return cCSAThreadRegister::CSAThreadIDToString(eCSAThreadID(value));
}
QString EventName(int value)
{
    return cCSAEventRegister::CSALoggableEventToString(eCSALoggableEvent(value));
}
QString TaskName(int value)
{
    return cCSATaskRegister::CSALoggableTaskToString(eCSALoggableTask(value));
}

class CSANames : public ComplexSystemAnalyserTest, public ::testing::WithParamInterface<sNameCase>
{
};

TEST_P(CSANames, NameEachValueAndReportAnUnknownOne)
{
    EXPECT_EQ(GetParam().name(GetParam().value).toStdString(), GetParam().text);
    if (GetParam().error == nullptr)
    {
        EXPECT_EQ(Logger().ErrorCount(), 0u);
    }
    else
    {
        EXPECT_EQ(Logger().CountErrors(GetParam().error), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CSANames,
    ::testing::Values(sNameCase{0, ThreadName, "CSA_INVALID_THREAD", nullptr},
                      sNameCase{5, ThreadName, "CSA_LOST_COMMS_RECIEVER", nullptr},
                      sNameCase{11, ThreadName, "CSA_SENNHEISER_MCD_WORKER", nullptr},
                      sNameCase{12, ThreadName, "Unknown", "Unknown eCSAThreadID: 12"},
                      sNameCase{-1, ThreadName, "Unknown", "Unknown eCSAThreadID: -1"},
                      sNameCase{1, EventName, "CSA_ATD_TICK", nullptr},
                      sNameCase{3, EventName, "CSA_ACTION_TICK_REQUESTED", nullptr},
                      sNameCase{4, EventName, "Unknown", "Unknown eCSALoggableEvent: 4"},
                      sNameCase{12, TaskName, "CSA_RTA_RAW_PROCEESSING", nullptr},
                      sNameCase{30, TaskName, "CSA_UI_MAIN_THREAD_TASKS", nullptr},
                      sNameCase{31, TaskName, "Unknown", "Unknown eCSALoggableTask: 31"}));

// ---------------------------------------------------------------- time texts

struct sTimeTextCase
{
    QString (*convert)();
    const char* text;
};

void PrintTo(const sTimeTextCase& c, std::ostream* out)
{
    *out << c.text;
}

class CSATimeTexts : public ::testing::TestWithParam<sTimeTextCase>
{
};

TEST_P(CSATimeTexts, NameEachUnitReachedAndAlwaysTheSmallest)
{
    EXPECT_EQ(GetParam().convert().toStdString(), GetParam().text);
}

template <qint64 tNanoSeconds>
QString NanoSeconds()
{
    return cComplexSystemAnalyser::ConvertNanoSecondTimeToString(tNanoSeconds);
}
template <long tMilliseconds>
QString MilliSeconds()
{
    return cComplexSystemAnalyser::ConvertLongTimeToString(tMilliseconds);
}
QString NineFiveThreeSeven()
{
    return cComplexSystemAnalyser::CreateTimeString(QTime(9, 5, 3, 7));
}

INSTANTIATE_TEST_SUITE_P(Cases, CSATimeTexts,
                         ::testing::Values(sTimeTextCase{NanoSeconds<61001001001LL>, "1min 1sec 1ms 1us 1ns"},
                                           sTimeTextCase{NanoSeconds<0>, "0ns"},
                                           sTimeTextCase{NanoSeconds<999>, "999ns"},
                                           sTimeTextCase{NanoSeconds<1000>, "1us 0ns"},
                                           sTimeTextCase{NanoSeconds<1000000000LL>, "1sec 0ns"},
                                           sTimeTextCase{NanoSeconds<1002000003LL>, "1sec 2ms 3ns"},
                                           sTimeTextCase{NanoSeconds<3600000000000LL>, "60min 0ns"},
                                           sTimeTextCase{MilliSeconds<90061001L>, "1days 1hours 1min 1sec 1ms"},
                                           sTimeTextCase{MilliSeconds<5L>, "5ms"},
                                           sTimeTextCase{NineFiveThreeSeven, "09:05:03-007"}));

// ---------------------------------------------------------------- text forms

TEST_F(ComplexSystemAnalyserTest, RecordsAreWrittenInHexadecimalEachPartFollowedByTheDelimiter)
{
    sCSALoggableEvent event;
    event.mEvent = CSA_ATD_TICK;
    event.mThread = CSA_USB_THREAD;
    event.mNanoSeconds = 255;
    event.mFlag = true;
    sCSALoggableTask task;
    task.mTask = CSA_SCENE_STORING;
    task.mThread = CSA_SYSCALL_THREAD;
    task.mNanoSeconds = 0x1234;
    task.mEnd = true;
    task.mValue = 0xDEADBEEF;
    task.mValue64 = 0x123456789ABCLL;

    QString text;
    QTextStream stream(&text);
    stream << event << task << 10;
    stream.flush();
    EXPECT_EQ(text.toStdString(), "1,2,ff,1,\n6,3,1234,1,deadbeef,123456789abc,\n10")
        << "the stream's own base is left as it was";
}

struct sEventReadCase
{
    const char* line;
    bool valid;
    sCSALoggableEvent read; // when valid
    const char* error;      // null: none
};

void PrintTo(const sEventReadCase& c, std::ostream* out)
{
    *out << '"' << c.line << '"';
}

sCSALoggableEvent Event(eCSALoggableEvent kind, int thread, qint64 nanoSeconds, bool flag)
{
    sCSALoggableEvent event;
    event.mEvent = kind;
    event.mThread = eCSAThreadID(thread);
    event.mNanoSeconds = nanoSeconds;
    event.mFlag = flag;
    event.mValid = true;
    return event;
}

class CSAEventRead : public ComplexSystemAnalyserTest, public ::testing::WithParamInterface<sEventReadCase>
{
};

TEST_P(CSAEventRead, TakesOneLineOrTracesAndKeepsTheRecord)
{
    QString text = QString(GetParam().line) + "\n7,2,0,0,\n";
    QTextStream stream(&text);
    sCSALoggableEvent event = Event(CSA_DO_WORK_REQUESTED, 9, 77, false);
    event.mValid = false;
    stream >> event;

    const sCSALoggableEvent expected = GetParam().valid ? GetParam().read : Event(CSA_DO_WORK_REQUESTED, 9, 77, false);
    EXPECT_EQ(event.mValid, GetParam().valid);
    EXPECT_EQ(event.mEvent, expected.mEvent);
    EXPECT_EQ(event.mThread, expected.mThread);
    EXPECT_EQ(event.mNanoSeconds, expected.mNanoSeconds);
    EXPECT_EQ(event.mFlag, expected.mFlag);
    if (GetParam().error == nullptr)
    {
        EXPECT_EQ(Logger().ErrorCount(), 0u);
    }
    else
    {
        EXPECT_EQ(Logger().CountErrors(GetParam().error), 1);
    }
    EXPECT_EQ(stream.readLine().toStdString(), "7,2,0,0,") << "one line is read, whatever it holds";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CSAEventRead,
    ::testing::Values(sEventReadCase{"1,2,ff,1,", true, Event(CSA_ATD_TICK, 2, 255, true), nullptr},
                      sEventReadCase{"1,2,ff,1", true, Event(CSA_ATD_TICK, 2, 255, true), nullptr},
                      sEventReadCase{"3,b,ffffffffffffffff,0,", true, Event(CSA_ACTION_TICK_REQUESTED, 11, -1, false),
                                     nullptr},
                      sEventReadCase{"1,2,ff,2,", true, Event(CSA_ATD_TICK, 2, 255, true),
                                     "Bad conversion to boolean for UBYTE with value 0x2"},
                      sEventReadCase{"1,2,", false, {}, "Invalid LoggableEvent Extraction"},
                      sEventReadCase{"", false, {}, "Invalid LoggableEvent Extraction"},
                      sEventReadCase{"1,zz,ff,1,", false, {}, "Invalid Conversion"},
                      sEventReadCase{"1,2,,1,", false, {}, "Invalid Conversion"},
                      sEventReadCase{"1,2,ff,100,", false, {}, "Invalid Conversion"},
                      sEventReadCase{"1,2,10000000000000000,1,", false, {}, "Invalid Conversion"}));

struct sTaskReadCase
{
    const char* line;
    bool valid;
    const char* error;
};

void PrintTo(const sTaskReadCase& c, std::ostream* out)
{
    *out << '"' << c.line << '"';
}

class CSATaskRead : public ComplexSystemAnalyserTest, public ::testing::WithParamInterface<sTaskReadCase>
{
};

TEST_P(CSATaskRead, NeedsSixNumbersOfTheirTypes)
{
    sCSALoggableTask task;
    task.mTask = CSA_AMM_TICK;
    task.mValue = 5;
    task = [&]
    {
        QString text = GetParam().line;
        QTextStream stream(&text);
        sCSALoggableTask read = task;
        stream >> read;
        return read;
    }();
    EXPECT_EQ(task.mValid, GetParam().valid);
    if (GetParam().valid)
    {
        EXPECT_EQ(task.mTask, CSA_SCENE_STORING);
        EXPECT_EQ(task.mThread, CSA_SYSCALL_THREAD);
        EXPECT_EQ(task.mNanoSeconds, 0x1234);
        EXPECT_TRUE(task.mEnd);
        EXPECT_EQ(task.mValue, 0xDEADBEEFu);
        EXPECT_EQ(task.mValue64, 0x123456789ABCLL);
        EXPECT_EQ(Logger().ErrorCount(), 0u);
    }
    else
    {
        EXPECT_EQ(task.mTask, CSA_AMM_TICK);
        EXPECT_EQ(task.mValue, 5u);
        EXPECT_EQ(Logger().CountErrors(GetParam().error), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CSATaskRead,
                         ::testing::Values(sTaskReadCase{"6,3,1234,1,deadbeef,123456789abc,", true, nullptr},
                                           sTaskReadCase{"6,3,1234,1,deadbeef,123456789abc", true, nullptr},
                                           sTaskReadCase{"6,3,1234,1,", false, "Invalid LoggableTask Extraction"},
                                           sTaskReadCase{"6,3,1234,1,deadbeef,", false, "Invalid Conversion"},
                                           sTaskReadCase{"6,3,1234,1,100000000,0,", false, "Invalid Conversion"},
                                           sTaskReadCase{"6,3,1234,x,1,0,", false, "Invalid Conversion"}));

TEST_F(ComplexSystemAnalyserTest, WrittenRecordsReadBackUnchanged)
{
    cCSATaskRegister* tasks = cCSATaskRegister::Instance(CSA_EXTERNAL_DEVICE);
    ASSERT_NE(tasks, nullptr);
    tasks->StartTask(CSA_EXTERNAL_DEVICE_TASK, 0xFFFFFFFFu, -2);
    tasks->EndTask(CSA_EXTERNAL_DEVICE_TASK, 7, 0x7FFFFFFFFFFFFFFFLL);
    const QStringList lines = LinesOf(WriteOutTasks(*tasks));
    ASSERT_EQ(lines.size(), 5);

    const sCSALoggableTask start = ReadTask(lines[3]);
    const sCSALoggableTask end = ReadTask(lines[4]);
    ASSERT_TRUE(start.mValid && end.mValid);
    EXPECT_EQ(start.mTask, CSA_EXTERNAL_DEVICE_TASK);
    EXPECT_EQ(start.mThread, CSA_EXTERNAL_DEVICE);
    EXPECT_FALSE(start.mEnd);
    EXPECT_EQ(start.mValue, 0xFFFFFFFFu);
    EXPECT_EQ(start.mValue64, -2);
    EXPECT_TRUE(end.mEnd);
    EXPECT_EQ(end.mValue, 7u);
    EXPECT_EQ(end.mValue64, 0x7FFFFFFFFFFFFFFFLL);
    EXPECT_LE(start.mNanoSeconds, end.mNanoSeconds);
}

// ---------------------------------------------------------------- thread register

TEST_F(ComplexSystemAnalyserTest, ThreadRegisterKnowsEachThreadByItsIdentifier)
{
    cCSAThreadRegister* threads = cCSAThreadRegister::Instance();
    EXPECT_EQ(threads->GetCurrentThreadID(), CSA_INVALID_THREAD);
    threads->RegisterCurrentThread(CSA_SYSCALL_THREAD);
    EXPECT_EQ(threads->GetCurrentThreadID(), CSA_SYSCALL_THREAD);
    EXPECT_TRUE(threads->IsThreadIDRegistered(CSA_SYSCALL_THREAD));

    eCSAThreadID otherThreadSees = CSA_CSA_THREAD;
    std::unique_ptr<QThread> other(
        QThread::create([&] { otherThreadSees = cCSAThreadRegister::Instance()->GetCurrentThreadID(); }));
    // Ended for good before the test goes on: none of its thread data is left when the process exits.
    cThreadEndWatch otherEnd;
    otherEnd.Watch(*other);
    other->start();
    ASSERT_TRUE(other->wait(kEventLoopTimeOutMilliseconds));
    ASSERT_TRUE(otherEnd.WaitUntilEnded());
    EXPECT_EQ(otherThreadSees, CSA_INVALID_THREAD);

    threads->RegisterCurrentThread(CSA_SYSCALL_THREAD);
    EXPECT_EQ(cDebugLines::Count("Thread Already Registered! CSA_SYSCALL_THREAD"), 1u);
    threads->UnRegisterCurrentThread(CSA_SYSCALL_THREAD);
    EXPECT_FALSE(threads->IsThreadIDRegistered(CSA_SYSCALL_THREAD));
    EXPECT_EQ(cDebugLines::Count("Thread not Registered! CSA_SYSCALL_THREAD"), 0u);
    threads->UnRegisterCurrentThread(CSA_SYSCALL_THREAD);
    EXPECT_EQ(cDebugLines::Count("Thread not Registered! CSA_SYSCALL_THREAD"), 1u);

    threads->RegisterCurrentThread(eCSAThreadID(12));
    EXPECT_FALSE(threads->IsThreadIDRegistered(eCSAThreadID(12)));
    EXPECT_EQ(Logger().CountErrors("Unknown eCSAThreadID: 12"), 2);
    EXPECT_EQ(threads->GetCurrentThreadID(), CSA_INVALID_THREAD);
}

// ---------------------------------------------------------------- registers

TEST_F(ComplexSystemAnalyserTest, TaskRegisterOfAnUnregisteredCallerIsNone)
{
    EXPECT_EQ(cCSATaskRegister::Instance(CSA_INVALID_THREAD), nullptr);
    EXPECT_EQ(cDebugLines::Count("Unhandled Task ThreadID!: CSA_INVALID_THREAD"), 1u);
}

struct sInstanceCase
{
    eCSAThreadID id;
    bool task;
    bool event;
};

void PrintTo(const sInstanceCase& c, std::ostream* out)
{
    *out << cCSAThreadRegister::CSAThreadIDToString(c.id).toStdString();
}

class CSARegisterInstance : public ComplexSystemAnalyserTest, public ::testing::WithParamInterface<sInstanceCase>
{
};

TEST_P(CSARegisterInstance, OnlyTheListedThreadsHaveRegisters)
{
    const QString name = cCSAThreadRegister::CSAThreadIDToString(GetParam().id);
    cCSATaskRegister* tasks = cCSATaskRegister::Instance(GetParam().id);
    EXPECT_EQ(tasks != nullptr, GetParam().task);
    EXPECT_EQ(tasks, cCSATaskRegister::Instance(GetParam().id)) << "one register per thread";
    EXPECT_EQ(cDebugLines::Count(("Unhandled Task ThreadID!: " + name).toStdString()), GetParam().task ? 0u : 2u);
    cCSAEventRegister* events = cCSAEventRegister::Instance(GetParam().id);
    EXPECT_EQ(events != nullptr, GetParam().event);
    EXPECT_EQ(cDebugLines::Count(("Unhandled Event ThreadID!: " + name).toStdString()), GetParam().event ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CSARegisterInstance,
                         ::testing::Values(sInstanceCase{CSA_UI_MAIN_THREAD, true, false},
                                           sInstanceCase{CSA_USB_THREAD, true, true},
                                           sInstanceCase{CSA_SYSCALL_THREAD, true, false},
                                           sInstanceCase{CSA_CSA_THREAD, true, false},
                                           sInstanceCase{CSA_EXTERNAL_DEVICE, true, false},
                                           sInstanceCase{CSA_SENNHEISER_MCD_WORKER, true, false},
                                           sInstanceCase{CSA_TCP_MIDI_SERVER, false, false},
                                           sInstanceCase{CSA_EVENT_LOGGER, false, false}));

TEST_F(ComplexSystemAnalyserTest, TaskRegisterOfTheCallerFollowsItsRegistration)
{
    cCSAThreadRegister::Instance()->RegisterCurrentThread(CSA_SENNHEISER_MCD_WORKER);
    EXPECT_EQ(cCSATaskRegister::Instance(), cCSATaskRegister::Instance(CSA_SENNHEISER_MCD_WORKER));
    EXPECT_NE(cCSATaskRegister::Instance(), nullptr);
}

TEST_F(ComplexSystemAnalyserTest, FirstWriteOutHoldsTheTwoMarksOfTheClocksStart)
{
    cCSATaskRegister* tasks = cCSATaskRegister::Instance(CSA_SYSCALL_THREAD);
    ASSERT_NE(tasks, nullptr);
    const ULONG reference = ULONG(tasks->Clock()->msecsSinceReference());

    const QStringList first = LinesOf(WriteOutTasks(*tasks));
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0].toStdString(), "-T,2, Logging A Tasks  [CSA_SYSCALL_THREAD] --");
    EXPECT_EQ(cDebugLines::Count("RotateTasksAndLogToFile Logging A [CSA_SYSCALL_THREAD] --"), 1u);
    for (int i = 0; i < 2; ++i)
    {
        const sCSALoggableTask mark = ReadTask(first[1 + i]);
        ASSERT_TRUE(mark.mValid) << first[1 + i].toStdString();
        EXPECT_EQ(mark.mTask, CSA_INVALID_TASK);
        EXPECT_EQ(mark.mThread, CSA_SYSCALL_THREAD);
        EXPECT_EQ(mark.mEnd, i == 1);
        EXPECT_EQ(mark.mValue, reference);
        EXPECT_EQ(mark.mValue64, 0);
    }

    // The buffers alternate, each emptied by its write-out.
    tasks->StartTask(CSA_DO_WORK, 1, 2);
    const QStringList second = LinesOf(WriteOutTasks(*tasks));
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].toStdString(), "-T,1, Logging B Tasks  [CSA_SYSCALL_THREAD] --");
    EXPECT_TRUE(Matches(second[1], "1,3,[0-9a-f]+,0,1,2,"));
    EXPECT_EQ(LinesOf(WriteOutTasks(*tasks)), QStringList{"-T,0, Logging A Tasks  [CSA_SYSCALL_THREAD] --"});
}

TEST_F(ComplexSystemAnalyserTest, AFullEventBufferDropsTheNextEventUntilItIsWrittenOut)
{
    cCSAEventRegister* events = cCSAEventRegister::Instance(CSA_USB_THREAD);
    ASSERT_NE(events, nullptr);
    for (ULONG i = 0; i < cCSAEventRegister::kCapacity; ++i)
    {
        events->RegisterEvent(CSA_ATD_TICK, (i % 2) == 0);
    }
    EXPECT_EQ(Logger().ErrorCount(), 0u);
    events->RegisterEvent(CSA_ATD_TICK, true);
    EXPECT_EQ(Logger().CountErrors("A Capacity exceeded! Event dropped: 2:1"), 1);

    const QStringList lines = LinesOf(WriteOutEvents(*events));
    ASSERT_EQ(lines.size(), 1 + int(cCSAEventRegister::kCapacity));
    EXPECT_EQ(lines[0].toStdString(), "-E,57e4, Logging A Events  [CSA_USB_THREAD] --");
    EXPECT_TRUE(Matches(lines[1], "1,2,[0-9a-f]+,1,"));
    EXPECT_TRUE(Matches(lines.last(), "1,2,[0-9a-f]+,0,"));

    for (ULONG i = 0; i <= cCSAEventRegister::kCapacity; ++i)
    {
        events->RegisterEvent(CSA_DO_WORK_REQUESTED, false);
    }
    EXPECT_EQ(Logger().CountErrors("B Capacity exceeded! Event dropped: 2:2"), 1);
    WriteOutEvents(*events);
    events->RegisterEvent(CSA_ATD_TICK, false);
    EXPECT_EQ(Logger().ErrorCount(), 2u) << "buffer A was emptied by its write-out";
}

TEST_F(ComplexSystemAnalyserTest, AFullTaskBufferDropsTheNextMark)
{
    cCSATaskRegister* tasks = cCSATaskRegister::Instance(CSA_SYSCALL_THREAD);
    ASSERT_NE(tasks, nullptr);
    for (ULONG i = 2; i < cCSATaskRegister::kCapacity; ++i)
    {
        tasks->LogTask(CSA_DO_WORK, (i % 2) != 0, i, 0);
    }
    EXPECT_EQ(Logger().ErrorCount(), 0u);
    tasks->StartTask(CSA_MESSPOOL_DRAIN);
    EXPECT_EQ(Logger().CountErrors("A Capacity exceeded! Task dropped: 3:4"), 1);
    const QStringList lines = LinesOf(WriteOutTasks(*tasks));
    ASSERT_EQ(lines.size(), 1 + int(cCSATaskRegister::kCapacity));
    EXPECT_EQ(lines[0].toStdString(), "-T,5b8d8, Logging A Tasks  [CSA_SYSCALL_THREAD] --");
    EXPECT_TRUE(Matches(lines.last(), "1,3,[0-9a-f]+,1,5b8d7,0,"));
}

TEST_F(ComplexSystemAnalyserTest, UsbEventsKeepTheirClockWhenTheTaskRegisterGoesFirst)
{
    cCSAEventRegister* events = cCSAEventRegister::Instance(CSA_USB_THREAD);
    ASSERT_NE(events, nullptr);
    const QStringList marks = LinesOf(WriteOutTasks(*cCSATaskRegister::Instance(CSA_USB_THREAD)));
    ASSERT_EQ(marks.size(), 3);
    const qint64 startOfClock = ReadTask(marks[1]).mNanoSeconds;

    cCSATaskRegister::DeleteInstance(CSA_USB_THREAD);
    events->RegisterEvent(CSA_ATD_TICK, true);
    const QStringList lines = LinesOf(WriteOutEvents(*events));
    ASSERT_EQ(lines.size(), 2);
    QString line = lines[1];
    QTextStream stream(&line);
    sCSALoggableEvent event;
    stream >> event;
    ASSERT_TRUE(event.mValid);
    EXPECT_GE(event.mNanoSeconds, startOfClock) << "the same clock as the thread's task marks";
}

// ---------------------------------------------------------------- the analyser's cycle

TEST_F(ComplexSystemAnalyserTest, ACycleWritesOutTheRegisteredThreadsInOrderThenItsOwnTasks)
{
    cCSAThreadRegister* threads = cCSAThreadRegister::Instance();
    threads->RegisterCurrentThread(CSA_UI_MAIN_THREAD);
    threads->RegisterCurrentThread(CSA_USB_THREAD);
    cCSATaskRegister::Instance(CSA_UI_MAIN_THREAD)->StartTask(CSA_UI_MAIN_THREAD_TASKS);
    cCSAEventRegister::Instance(CSA_USB_THREAD)->RegisterEvent(CSA_ATD_TICK, false);
    // A thread with a register but no registration is left out.
    cCSATaskRegister::Instance(CSA_SYSCALL_THREAD)->StartTask(CSA_DO_WORK);

    QString text;
    QTextStream stream(&text);
    cComplexSystemAnalyser::LogAndRotate(stream);
    stream.flush();

    QStringList headers;
    QStringList ownTasks;
    for (const QString& line : LinesOf(text))
    {
        if (line.startsWith('-'))
        {
            headers << line;
        }
        else if (headers.size() == 4)
        {
            const sCSALoggableTask task = ReadTask(line);
            ownTasks << QString("%1%2").arg(task.mEnd ? '-' : '+').arg(cCSATaskRegister::CSALoggableTaskToString(task.mTask));
        }
    }
    EXPECT_EQ(headers, (QStringList{"-T,3, Logging A Tasks  [CSA_UI_MAIN_THREAD] --",
                                    "-E,1, Logging A Events  [CSA_USB_THREAD] --",
                                    "-T,2, Logging A Tasks  [CSA_USB_THREAD] --",
                                    "-T,8, Logging A Tasks  [CSA_CSA_THREAD] --"}));
    EXPECT_EQ(ownTasks, (QStringList{"+CSA_INVALID_TASK", "-CSA_INVALID_TASK", "+CSA_STORING_MAIN_THREAD_TASKS",
                                     "-CSA_STORING_MAIN_THREAD_TASKS", "+CSA_STORING_USB_EVENTS",
                                     "-CSA_STORING_USB_EVENTS", "+CSA_STORING_USB_TASKS", "-CSA_STORING_USB_TASKS"}));
    EXPECT_FALSE(text.contains("CSA_SYSCALL_THREAD"));
}

// ---------------------------------------------------------------- the analyser thread

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList AnalyserFiles(const QString& folder)
{
    return QDir(folder).entryList({"ComplexSystemAnalyser.*"}, QDir::Files);
}

TEST_F(ComplexSystemAnalyserTest, AnalyserWritesEveryCycleAndEndsItsFileOnDestruction)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString folder = temporary.path() + "/EventLogs/Deeper/";
    cCSAThreadRegister::Instance()->RegisterCurrentThread(CSA_UI_MAIN_THREAD);
    cCSATaskRegister::Instance(CSA_UI_MAIN_THREAD)->StartTask(CSA_SCENE_RECALLING, 0xabc, 0);

    QString path;
    auto analyser = std::make_unique<cComplexSystemAnalyser>(folder, 20);
    EXPECT_EQ(analyser->objectName().toStdString(), "ComplexSystemAnalyserThread");
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            const QStringList files = AnalyserFiles(folder);
            path = files.isEmpty() ? QString() : QDir(folder).filePath(files.first());
            // Two cycles: the analyser's own tasks of the first, written by the second.
            return !path.isEmpty() && ReadAll(path).count("[CSA_CSA_THREAD]") >= 2;
        }));
    EXPECT_TRUE(Matches(QFileInfo(path).fileName(), "ComplexSystemAnalyser\\.[0-9]{2}:[0-9]{2}:[0-9]{2}-[0-9]{3}\\.txt"));
    EXPECT_TRUE(cDebugLines::HasStartingWith(("ComplexSystemAnalyser File created! " + folder).toStdString()));
    EXPECT_TRUE(cDebugLines::HasStartingWith("ComplexSystemAnalyser LogAndRotate Start "));
    EXPECT_TRUE(cDebugLines::HasStartingWith("ComplexSystemAnalyser File flushed! "));
    EXPECT_TRUE(cCSAThreadRegister::Instance()->IsThreadIDRegistered(CSA_CSA_THREAD));

    analyser.reset();
    const QString content = ReadAll(path);
    EXPECT_TRUE(content.contains(QRegularExpression("\n5,1,[0-9a-f]+,0,abc,0,\n"))) << "the recorded task";
    EXPECT_EQ(AnalyserFiles(folder).size(), 1);
    const QStringList lines = LinesOf(content);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(Matches(lines.last(), "END - ComplexSystemAnalyser: [0-9]{2}:[0-9]{2}:[0-9]{2}-[0-9]{3}"))
        << lines.last().toStdString();
    EXPECT_TRUE(content.endsWith('\n'));
    EXPECT_FALSE(cCSAThreadRegister::Instance()->IsThreadIDRegistered(CSA_CSA_THREAD));
}

TEST_F(ComplexSystemAnalyserTest, AnalyserThatCannotMakeItsFolderStopsBeforeItsFirstCycle)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QFile blocker(temporary.filePath("NotAFolder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = temporary.filePath("NotAFolder") + "/EventLogs/";

    cComplexSystemAnalyser analyser(folder, 20);
    ASSERT_TRUE(WaitUntil([&] { return analyser.isFinished(); }));
    EXPECT_EQ(Logger().CountErrors(("Could not create directory " + folder).toStdString()), 1);
    EXPECT_FALSE(cDebugLines::HasStartingWith("ComplexSystemAnalyser LogAndRotate Start "));
    EXPECT_FALSE(QFileInfo::exists(folder));
}
} // namespace
