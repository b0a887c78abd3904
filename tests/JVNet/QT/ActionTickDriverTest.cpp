#include "JVNet/QT/ActionTickDriver.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/SlowThreadEnd.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace nSyscallTest;

namespace
{
// Counts timer callbacks and notes the thread they came on; called on the tick thread.
class cCountingTickParent : public cActionTickParent
{
public:
    void TickEvent() override
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            ++mCount;
            mThread = QThread::currentThread();
        }
        mChanged.notify_all();
    }

    int Count()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mCount;
    }
    QThread* Thread()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mThread;
    }
    bool WaitForCount(int count)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [&] { return mCount >= count; });
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    int mCount = 0;
    QThread* mThread = nullptr;
};

// Sends one message to another object on every tick, so the tock pass can be seen to come after it.
class cTickSendingObject : public cLockedRecordingObject
{
public:
    cTickSendingObject(const char* name, std::shared_ptr<cRecordLog> log, UWORD target)
        : cLockedRecordingObject(name, std::move(log), true, true), mTarget(target)
    {
    }
    void ActionTick() override
    {
        cLockedRecordingObject::ActionTick();
        cJVNetMessage message = MakeMessage(mTarget, 0x200);
        SyscallSendMessage(message);
    }

private:
    UWORD mTarget;
};

// Where messages go that only need to take up room in the buffer: a handle no object holds.
constexpr UWORD kFreeHandle = 59000;

class cActionTickDriverTest : public cSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        cSyscallThreadFixture::SetUp();
        // The driver's first tick pass, and the tock it queues.
        ASSERT_TRUE(Flush(2));
    }

    void CreateNetObjects() override
    {
        mLog = std::make_shared<cRecordLog>();
        mTickB = std::make_unique<cLockedRecordingObject>("Tick B", mLog, true, false);
        mTickTockA = std::make_unique<cTickSendingObject>("Tick Tock A", mLog, mTickB->GetHandle());
        mTockC = std::make_unique<cLockedRecordingObject>("Tock C", mLog, false, true);
        mTickTockD = std::make_unique<cLockedRecordingObject>("Tick Tock D", mLog, true, true);
        mParent = std::make_unique<cCountingTickParent>();
        mQueuedBeforeDriver = SyscallGetNumberOfMessagesInBuffer();
        mDriver = std::make_unique<cActionTickDriver>(mParent.get());
        mPendingAtConstruction = mDriver->GetPendingTicks();
        mQueuedAtConstruction = SyscallGetNumberOfMessagesInBuffer();
    }

    // The driver goes first, without the poll lock: it waits for its thread.
    void TearDown() override
    {
        mDriver.reset();
        cSyscallThreadFixture::TearDown();
    }

    void DestroyNetObjects() override
    {
        mTickTockA.reset();
        mTickB.reset();
        mTockC.reset();
        mTickTockD.reset();
    }

    int TickPasses() { return mLog->Count(sRecord::TICK, "Tick Tock D"); }
    int TockPasses() { return mLog->Count(sRecord::TOCK, "Tick Tock D"); }

    // The log entries that one tick pass and its tock pass leave, with A's message to B between them.
    static std::vector<std::string> OnePass()
    {
        return {"tick Tick B", "tick Tick Tock A", "tick Tick Tock D", "message Tick B",
                "tock Tick Tock A", "tock Tock C", "tock Tick Tock D"};
    }
    std::vector<std::string> LogText()
    {
        static const char* const kKinds[] = {"message", "tick", "tock"};
        std::vector<std::string> text;
        for (const sRecord& record : mLog->Snapshot())
        {
            text.push_back(std::string(kKinds[record.mKind]) + " " + record.mObject);
        }
        return text;
    }

    std::shared_ptr<cRecordLog> mLog;
    std::unique_ptr<cLockedRecordingObject> mTickB;
    std::unique_ptr<cTickSendingObject> mTickTockA;
    std::unique_ptr<cLockedRecordingObject> mTockC;
    std::unique_ptr<cLockedRecordingObject> mTickTockD;
    std::unique_ptr<cCountingTickParent> mParent;
    std::unique_ptr<cActionTickDriver> mDriver;
    ULONG mQueuedBeforeDriver = 0;
    ULONG mQueuedAtConstruction = 0;
    SLONG mPendingAtConstruction = 0;
};

TEST_F(cActionTickDriverTest, RegistersUnderItsNameOnAThreadOfItsOwn)
{
    EXPECT_EQ(gRegistryRouter->GetHandle("Action Tick Driver"), mDriver->GetHandle());
    EXPECT_EQ(mDriver->objectName(), QStringLiteral("ActionTickThread"));
    EXPECT_EQ(mDriver->thread(), mDriver.get());

    std::string traces = CaptureJVNetTraces([&] { mDriver.reset(); });
    EXPECT_EQ(traces, "");
    EXPECT_EQ(gRegistryRouter->GetHandle("Action Tick Driver"), kNoHandle);
}

// The process may exit once the driver has gone: a thread still ending then never releases its Qt
// thread data, Qt having dropped its key at exit first.
TEST_F(cActionTickDriverTest, DeletionWaitsUntilTheTickThreadHasReleasedItsThreadData)
{
    cSlowThreadEnd slowEnd;
    QObject::connect(
        mDriver.get(), &QThread::started, mDriver.get(), [&slowEnd] { slowEnd.SlowThisThread(); },
        Qt::DirectConnection);
    mDriver->StartTimer();
    ASSERT_TRUE(mParent->WaitForCount(1));

    mDriver.reset();

    EXPECT_EQ(slowEnd.Finished(), 1);
}

// Deleting it waits for its thread, whose parent's TickEvent may be waiting for the poll lock.
TEST_F(cActionTickDriverTest, DeletionUnderThePollLockIsReported)
{
    const std::string traces = CaptureJVNetTraces(
        [&]
        {
            cSyscallMessagesPollLocker pollLock;
            mDriver.reset();
        });
    EXPECT_NE(traces.find("Locking rule broken: the action tick driver is destroyed without the message-poll lock"),
              std::string::npos)
        << traces;
}

TEST_F(cActionTickDriverTest, OnlyTheFirstTickRunsBeforeTicksAreSwitchedOn)
{
    EXPECT_EQ(mPendingAtConstruction, 1);
    EXPECT_EQ(mQueuedAtConstruction, mQueuedBeforeDriver + 1);
    EXPECT_EQ(TickPasses(), 1);
    EXPECT_EQ(TockPasses(), 1);
    EXPECT_EQ(mDriver->GetPendingTicks(), 0);

    for (int event = 1; event <= 5; ++event)
    {
        mDriver->TickMe();
        EXPECT_EQ(mDriver->GetPendingTicks(), 0);
        EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), 0u);
        // The owner hears of every timer event, ticks or no ticks.
        EXPECT_EQ(mParent->Count(), event);
    }

    mDriver->StartTimer();
    ASSERT_TRUE(mParent->WaitForCount(15));
    ASSERT_TRUE(Flush(2));
    EXPECT_EQ(TickPasses(), 1);
    EXPECT_EQ(TockPasses(), 1);
}

TEST_F(cActionTickDriverTest, TickAndTockPassesVisitObjectsInRegistrationOrder)
{
    // The constructor's tick: ticks in order, the message a tick handler sent, then the tocks.
    EXPECT_EQ(LogText(), OnePass());

    SyscallSetStartTicks(true);
    mDriver->TickMe();
    ASSERT_TRUE(Flush(2));
    std::vector<std::string> twoPasses = OnePass();
    const std::vector<std::string> second = OnePass();
    twoPasses.insert(twoPasses.end(), second.begin(), second.end());
    EXPECT_EQ(LogText(), twoPasses);
    for (const sRecord& record : mLog->Snapshot())
    {
        EXPECT_EQ(record.mThread, mSyscallThread.get());
    }
}

struct sQueueLengthCase
{
    ULONG mQueued;
    bool mTickQueued;
};

void PrintTo(const sQueueLengthCase& queueCase, std::ostream* out)
{
    *out << queueCase.mQueued;
}

class cActionTickQueueLengthTest : public cActionTickDriverTest,
                                   public ::testing::WithParamInterface<sQueueLengthCase>
{
};

TEST_P(cActionTickQueueLengthTest, TickIsSkippedWhenMoreThan4999MessagesWait)
{
    const sQueueLengthCase& queueCase = GetParam();
    SyscallSetStartTicks(true);
    ASSERT_TRUE(BlockSyscallThread());
    cJVNetMessage filler = MakeMessage(kFreeHandle, 0x100);
    for (ULONG message = 0; message < queueCase.mQueued; ++message)
    {
        gRegistryRouter->AddMessageToMessageBuffer(filler);
    }
    ASSERT_EQ(SyscallGetNumberOfMessagesInBuffer(), queueCase.mQueued);

    mDriver->TickMe();
    const ULONG ticksQueued = queueCase.mTickQueued ? 1 : 0;
    EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), queueCase.mQueued + ticksQueued);
    EXPECT_EQ(mDriver->GetPendingTicks(), SLONG(ticksQueued));
    EXPECT_EQ(mParent->Count(), 1);

    UnblockSyscallThread();
    ASSERT_TRUE(Flush(2));
    EXPECT_EQ(TickPasses(), 1 + int(ticksQueued));
    EXPECT_EQ(TockPasses(), 1 + int(ticksQueued));
    EXPECT_EQ(mDriver->GetPendingTicks(), 0);
}

const sQueueLengthCase kQueueLengthCases[] = {
    {0, true},
    {4999, true},
    {5000, false},
    {5001, false},
};

INSTANTIATE_TEST_SUITE_P(Queued, cActionTickQueueLengthTest, ::testing::ValuesIn(kQueueLengthCases),
                         [](const ::testing::TestParamInfo<sQueueLengthCase>& info)
                         { return std::to_string(info.param.mQueued); });

TEST_F(cActionTickDriverTest, AtMostTwoTicksWaitWhileTheSyscallThreadIsHeld)
{
    SyscallSetStartTicks(true);
    ASSERT_TRUE(BlockSyscallThread());
    for (int event = 1; event <= 10; ++event)
    {
        mDriver->TickMe();
        EXPECT_LE(mDriver->GetPendingTicks(), 2);
        EXPECT_LE(SyscallGetNumberOfMessagesInBuffer(), 2u);
    }
    EXPECT_EQ(mDriver->GetPendingTicks(), 2);
    EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), 2u);
    EXPECT_EQ(mParent->Count(), 10);

    // The skipped ticks are dropped, not made up for.
    UnblockSyscallThread();
    ASSERT_TRUE(Flush(2));
    EXPECT_EQ(TickPasses(), 1 + 2);
    EXPECT_EQ(TockPasses(), 1 + 2);
    EXPECT_EQ(mDriver->GetPendingTicks(), 0);

    mDriver->TickMe();
    ASSERT_TRUE(Flush(2));
    EXPECT_EQ(TickPasses(), 1 + 3);
}

TEST_F(cActionTickDriverTest, TimerQueuesNoMoreThanTwoTicksWhileTheSyscallThreadIsHeld)
{
    SyscallSetStartTicks(true);
    ASSERT_TRUE(BlockSyscallThread());
    mDriver->StartTimer();
    ASSERT_TRUE(mParent->WaitForCount(10));
    EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), 2u);
    EXPECT_EQ(mDriver->GetPendingTicks(), 2);
    UnblockSyscallThread();
    ASSERT_TRUE(Flush(2));
}

// Two threads driving the same driver (the timer and a TickMe caller) must not get a third tick in.
TEST_F(cActionTickDriverTest, ConcurrentTimerEventsQueueNoMoreThanTwoTicks)
{
    SyscallSetStartTicks(true);
    constexpr int kRounds = 30;
    constexpr int kThreads = 4;
    for (int round = 0; round < kRounds; ++round)
    {
        ASSERT_TRUE(BlockSyscallThread());
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int thread = 0; thread < kThreads; ++thread)
        {
            threads.emplace_back(
                [&]
                {
                    ++ready;
                    while (ready.load() < kThreads)
                    {
                        std::this_thread::yield();
                    }
                    for (int event = 0; event < 20; ++event)
                    {
                        mDriver->TickMe();
                    }
                });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        EXPECT_EQ(mDriver->GetPendingTicks(), 2) << "round " << round;
        EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), 2u) << "round " << round;
        UnblockSyscallThread();
        ASSERT_TRUE(Flush(2));
        ASSERT_EQ(mDriver->GetPendingTicks(), 0);
    }
}

// Ticks an earlier driver left queued reach this driver's tick pass too; they must not count
// against it, or more than two ticks could wait at once.
TEST_F(cActionTickDriverTest, TicksLeftQueuedByAnEarlierDriverLetNoThirdTickWait)
{
    // Deliveries held off without holding the syscall thread in a handler: the drivers need the poll lock.
    SyscallSetStartTicks(true);
    gRegistryRouter->SetSyscallPollCanRun(false);
    mDriver->TickMe();
    mDriver->TickMe();
    ASSERT_EQ(SyscallGetNumberOfMessagesInBuffer(), 2u);
    mDriver.reset();
    {
        cSyscallMessagesPollLocker pollLock;
        mDriver = std::make_unique<cActionTickDriver>(mParent.get());
    }
    gRegistryRouter->SetSyscallPollCanRun(true);
    ASSERT_TRUE(Flush(2));
    EXPECT_EQ(mDriver->GetPendingTicks(), 0);

    gRegistryRouter->SetSyscallPollCanRun(false);
    for (int event = 1; event <= 10; ++event)
    {
        mDriver->TickMe();
    }
    EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), 2u);
    EXPECT_EQ(mDriver->GetPendingTicks(), 2);
    gRegistryRouter->SetSyscallPollCanRun(true);
    ASSERT_TRUE(Flush(2));
    EXPECT_EQ(mDriver->GetPendingTicks(), 0);
}

// Ticks skipped while 5,000 messages wait are dropped, and the 20 ms tick comes back by itself
// once the queue has drained.
TEST_F(cActionTickDriverTest, TimerTicksResumeOnceALongQueueHasDrained)
{
    SyscallSetStartTicks(true);
    ASSERT_TRUE(BlockSyscallThread());
    cJVNetMessage filler = MakeMessage(kFreeHandle, 0x100);
    for (ULONG message = 0; message < cActionTickDriver::kMaximumQueuedForTick + 1; ++message)
    {
        gRegistryRouter->AddMessageToMessageBuffer(filler);
    }
    mDriver->StartTimer();
    ASSERT_TRUE(mParent->WaitForCount(10));
    EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), cActionTickDriver::kMaximumQueuedForTick + 1);
    EXPECT_EQ(mDriver->GetPendingTicks(), 0);

    const int ticksBefore = TickPasses();
    UnblockSyscallThread();
    ASSERT_TRUE(mLog->WaitUntil(
        [ticksBefore](const std::vector<sRecord>& records)
        { return cRecordLog::CountIn(records, sRecord::TICK, "Tick Tock D") >= ticksBefore + 5; }));
}

TEST_F(cActionTickDriverTest, TimerTicksRunOnlyWhileSwitchedOnAndTickEventsGoOn)
{
    SyscallSetStartTicks(true);
    mDriver->StartTimer();
    ASSERT_TRUE(mLog->WaitUntil([](const std::vector<sRecord>& records)
                                { return cRecordLog::CountIn(records, sRecord::TOCK, "Tick Tock D") >= 1 + 3; }));
    EXPECT_EQ(mParent->Thread(), mDriver.get());
    EXPECT_EQ(mDriver->priority(), QThread::HighPriority);

    SyscallSetStartTicks(false);
    // A timer event that read the switch before it was cleared may still queue one tick; the
    // second event after this point began after the switch was off.
    const int eventsWhenCleared = mParent->Count();
    ASSERT_TRUE(mParent->WaitForCount(eventsWhenCleared + 2));
    ASSERT_TRUE(Flush(2));
    const int ticks = TickPasses();
    const int tocks = TockPasses();

    ASSERT_TRUE(mParent->WaitForCount(eventsWhenCleared + 2 + 10));
    ASSERT_TRUE(Flush(2));
    EXPECT_EQ(TickPasses(), ticks);
    EXPECT_EQ(TockPasses(), tocks);
    EXPECT_EQ(mDriver->GetPendingTicks(), 0);
}

// A tick that goes nowhere (here: no registry to queue it in) is never handled, so it must give
// its slot back at once; kept, two such ticks would stop the driver's ticks for good.
TEST(cActionTickDriverWithoutRegistryTest, TickThatCannotBeQueuedGivesItsSlotBack)
{
    EnsureQtApplication();
    ASSERT_EQ(gRegistryRouter, nullptr);
    const std::string traces = CaptureJVNetTraces(
        []
        {
            cActionTickDriver driver(nullptr);
            EXPECT_EQ(driver.GetPendingTicks(), 0);
            SyscallSetStartTicks(true);
            for (int event = 0; event < 3; ++event)
            {
                driver.TickMe();
                EXPECT_EQ(driver.GetPendingTicks(), 0);
            }
            SyscallSetStartTicks(false);
        });
    EXPECT_NE(traces.find("No registry for net object Action Tick Driver"), std::string::npos) << traces;
}
} // namespace
