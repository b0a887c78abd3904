#include "JVNet/QT/HeavyProfile.h"
#include "JVNet/QT/ThreadEndWatch.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct sLongTimeCase
{
    long mMilliseconds;
    const char* mText;
};

const sLongTimeCase kLongTimeCases[] = {
    {0, "0ms"},
    {999, "999ms"},
    {1000, "1sec 0ms"},
    {86400000L + 3600000L + 60000L + 1000L + 1L, "1days 1hours 1min 1sec 1ms"},
    {604800000L, "1weeks 0ms"},
    {604800000L - 1, "6days 23hours 59min 59sec 999ms"},
    {604800000L + 1000L, "1weeks 1sec 0ms"},
    {2 * 604800000L + 3 * 86400000L + 5, "2weeks 3days 5ms"},
    {100 * 604800000L, "100weeks 0ms"},
    {-5, "-5ms"},
};

struct sNanosecondTimeCase
{
    qint64 mNanoseconds;
    const char* mText;
};

const sNanosecondTimeCase kNanosecondTimeCases[] = {
    {0, "0ns"},
    {999, "999ns"},
    {1500, "1us 500ns"},
    {1000000, "1ms 0ns"},
    {60000000000LL + 1000000000LL + 1000000LL + 1000LL + 1LL, "1min 1sec 1ms 1us 1ns"},
    {60000000000LL, "1min 0ns"},
    {125 * 60000000000LL, "125min 0ns"},
    {1000000000LL + 7, "1sec 7ns"},
};

// Runs one call on a thread of its own and keeps the QThread alive for lookups. The thread has
// ended for good on return: the process may exit after the last test.
std::unique_ptr<QThread> RunOnOwnThread(std::function<void()> work)
{
    std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    cThreadEndWatch threadEnd;
    threadEnd.Watch(*thread);
    thread->start();
    thread->wait();
    EXPECT_TRUE(threadEnd.WaitUntilEnded());
    return thread;
}

class HeavyProfileInstance : public ::testing::Test
{
protected:
    void TearDown() override { cHeavyProfile::DeleteInstance(); }
};
} // namespace

TEST(HeavyProfileFormat, LongTimeIsWrittenFromWeeksDownToMilliseconds)
{
    for (const sLongTimeCase& c : kLongTimeCases)
    {
        EXPECT_EQ(QString::fromLatin1(c.mText), cHeavyProfile::ConvertLongTimeToString(c.mMilliseconds))
            << c.mMilliseconds;
    }
}

TEST(HeavyProfileFormat, NanosecondTimeIsWrittenFromMinutesDownToNanoseconds)
{
    for (const sNanosecondTimeCase& c : kNanosecondTimeCases)
    {
        EXPECT_EQ(QString::fromLatin1(c.mText), cHeavyProfile::ConvertNanoSecondTimeToString(c.mNanoseconds))
            << c.mNanoseconds;
    }
}

TEST_F(HeavyProfileInstance, InstanceIsOneObjectUntilDeleted)
{
    cHeavyProfile* first = cHeavyProfile::Instance();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, cHeavyProfile::Instance());

    // Many threads asking at once for the first time still get one object.
    cHeavyProfile::DeleteInstance();
    constexpr int kThreads = 8;
    std::vector<cHeavyProfile*> seen(kThreads, nullptr);
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<std::unique_ptr<cThreadEndWatch>> threadEnds;
    for (int i = 0; i < kThreads; ++i)
    {
        threads.emplace_back(QThread::create([&seen, i] { seen[i] = cHeavyProfile::Instance(); }));
        threadEnds.push_back(std::make_unique<cThreadEndWatch>());
        threadEnds.back()->Watch(*threads.back());
    }
    for (auto& thread : threads)
    {
        thread->start();
    }
    for (auto& thread : threads)
    {
        ASSERT_TRUE(thread->wait(10000));
    }
    for (auto& threadEnd : threadEnds)
    {
        EXPECT_TRUE(threadEnd->WaitUntilEnded());
    }
    for (cHeavyProfile* instance : seen)
    {
        EXPECT_EQ(cHeavyProfile::Instance(), instance);
    }
}

TEST_F(HeavyProfileInstance, MainThreadIsTheFirstThreadRecorded)
{
    EXPECT_FALSE(cHeavyProfile::Instance()->IsMainThread());
    cHeavyProfile::Instance()->SetMainThread();
    EXPECT_TRUE(cHeavyProfile::Instance()->IsMainThread());

    bool otherIsMain = true;
    RunOnOwnThread([&otherIsMain] {
        cHeavyProfile::Instance()->SetMainThread();
        otherIsMain = cHeavyProfile::Instance()->IsMainThread();
    });
    EXPECT_FALSE(otherIsMain);
    EXPECT_TRUE(cHeavyProfile::Instance()->IsMainThread());

    // A new instance has recorded nothing.
    cHeavyProfile::DeleteInstance();
    EXPECT_FALSE(cHeavyProfile::Instance()->IsMainThread());
}

TEST_F(HeavyProfileInstance, ProfilingOperationsAreInert)
{
    cHeavyProfile* profile = cHeavyProfile::Instance();
    EXPECT_FALSE(profile->Start("stretch"));
    profile->End("stretch");
    profile->RegisterCurrentThread("test thread");
    profile->RegisterThread(QThread::currentThread(), "test thread");
    EXPECT_FALSE(profile->IsCurrentThreadRegistered());
    EXPECT_FALSE(profile->IsThreadRegistered(QThread::currentThread()));
    EXPECT_TRUE(profile->GetCurrentThreadDescription().isEmpty());
    EXPECT_TRUE(profile->GetThreadDescription(QThread::currentThread()).isEmpty());
    EXPECT_EQ(QString("cMixer"), profile->RecordConstructor("cMixer"));
}

TEST(HeavyProfileEntry, StartThenEndRecordsTheDuration)
{
    cHeavyProfile::cHeavyProfileEntry entry;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    EXPECT_TRUE(entry.Start());
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    entry.End(after + 250);

    // The start time lies between the two readings of the clock.
    EXPECT_GE(entry.GetLast(), 250);
    EXPECT_LE(entry.GetLast(), 250 + (after - before));
    EXPECT_EQ(entry.GetLast(), entry.GetMinimum());
    EXPECT_EQ(entry.GetLast(), entry.GetMaximum());
    EXPECT_EQ(entry.GetLast(), entry.GetTotal());
    EXPECT_EQ(1, entry.GetCalls());
    EXPECT_EQ(1, entry.GetStartsOnThread(QThread::currentThread()));
    EXPECT_EQ(0, entry.GetUnevenStarts());
}

TEST(HeavyProfileEntry, EndWithoutOpenStartIsReportedAndChangesNothing)
{
    cHeavyProfile::cHeavyProfileEntry entry;

    testing::internal::CaptureStdout();
    entry.End(QDateTime::currentMSecsSinceEpoch());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ERROR: End called before start"));
    EXPECT_EQ(std::numeric_limits<qint64>::max(), entry.GetMinimum());
    EXPECT_EQ(0, entry.GetMaximum());
    EXPECT_EQ(0, entry.GetTotal());
    EXPECT_EQ(0, entry.GetLast());

    // Once ended, the same thread has no open start any more.
    entry.Start();
    const qint64 end = QDateTime::currentMSecsSinceEpoch() + 100;
    entry.End(end);
    const qint64 last = entry.GetLast();
    testing::internal::CaptureStdout();
    entry.End(end + 5000);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("End called before start"));
    EXPECT_EQ(last, entry.GetLast());
    EXPECT_EQ(last, entry.GetTotal());
    EXPECT_EQ(last, entry.GetMaximum());
    EXPECT_EQ(1, entry.GetCalls());
}

TEST(HeavyProfileEntry, EndOnAnotherThreadLeavesThisThreadsStartOpen)
{
    cHeavyProfile::cHeavyProfileEntry entry;
    ASSERT_TRUE(entry.Start());

    std::string otherOutput;
    RunOnOwnThread([&entry, &otherOutput] {
        testing::internal::CaptureStdout();
        entry.End(QDateTime::currentMSecsSinceEpoch() + 100);
        otherOutput = testing::internal::GetCapturedStdout();
    });
    EXPECT_NE(std::string::npos, otherOutput.find("End called before start"));
    EXPECT_EQ(0, entry.GetTotal());

    entry.End(QDateTime::currentMSecsSinceEpoch() + 100);
    EXPECT_GE(entry.GetTotal(), 100);
}

TEST(HeavyProfileEntry, SecondOpenStartIsUnevenUntilTheThreadEnds)
{
    cHeavyProfile::cHeavyProfileEntry entry;
    EXPECT_TRUE(entry.Start());
    EXPECT_FALSE(entry.Start());
    EXPECT_EQ(1, entry.GetUnevenStarts());
    EXPECT_EQ(2, entry.GetCalls());
    EXPECT_EQ(2, entry.GetStartsOnThread(QThread::currentThread()));

    // One end closes every open start of the thread.
    entry.End(QDateTime::currentMSecsSinceEpoch());
    EXPECT_TRUE(entry.Start());
    EXPECT_EQ(1, entry.GetUnevenStarts());
    EXPECT_EQ(3, entry.GetCalls());
    EXPECT_EQ(3, entry.GetStartsOnThread(QThread::currentThread()));
}

TEST(HeavyProfileEntry, StartsOnTwoThreadsAreTimedApart)
{
    cHeavyProfile::cHeavyProfileEntry entry;
    const qint64 mainBefore = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(entry.Start());
    const qint64 mainAfter = QDateTime::currentMSecsSinceEpoch();

    // The other thread starts while this one is open, and ends first.
    bool otherEven = true;
    qint64 otherBefore = 0;
    qint64 otherAfter = 0;
    std::unique_ptr<QThread> other = RunOnOwnThread([&] {
        otherBefore = QDateTime::currentMSecsSinceEpoch();
        otherEven = entry.Start();
        otherAfter = QDateTime::currentMSecsSinceEpoch();
        entry.End(otherAfter + 5000);
    });
    EXPECT_FALSE(otherEven);
    EXPECT_EQ(1, entry.GetUnevenStarts());
    EXPECT_EQ(1, entry.GetStartsOnThread(other.get()));
    EXPECT_EQ(1, entry.GetStartsOnThread(QThread::currentThread()));
    EXPECT_EQ(2, entry.GetCalls());

    entry.End(mainAfter + 1000);
    const qint64 otherDuration = 5000;
    const qint64 mainDuration = 1000;
    EXPECT_GE(entry.GetMinimum(), mainDuration);
    EXPECT_LE(entry.GetMinimum(), mainDuration + (mainAfter - mainBefore));
    EXPECT_GE(entry.GetMaximum(), otherDuration);
    EXPECT_LE(entry.GetMaximum(), otherDuration + (otherAfter - otherBefore));
    EXPECT_EQ(entry.GetMinimum(), entry.GetLast());
    EXPECT_EQ(entry.GetMinimum() + entry.GetMaximum(), entry.GetTotal());

    // Both threads are closed now, so the next start is even.
    EXPECT_TRUE(entry.Start());
}

TEST(HeavyProfileEntry, EndTimeOutOfRangeIsRefusedAndChangesNothing)
{
    cHeavyProfile::cHeavyProfileEntry entry;
    entry.Start();
    testing::internal::CaptureStdout();
    entry.End(std::numeric_limits<long>::min());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ERROR: End time"));
    EXPECT_EQ(0, entry.GetTotal());
    EXPECT_EQ(std::numeric_limits<qint64>::max(), entry.GetMinimum());

    // The start is still open and can be ended properly.
    entry.End(QDateTime::currentMSecsSinceEpoch() + 10);
    EXPECT_GE(entry.GetTotal(), 10);
}
