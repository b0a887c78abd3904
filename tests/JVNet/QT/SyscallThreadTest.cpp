#include "JVNet/QT/SyscallThread.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/SlowThreadEnd.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <ostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace nSyscallTest;

namespace
{
// Takes messages whose data is a producer number (UBYTE) and a sequence number (ULONG) and
// checks, as they arrive, that each producer's numbers come once each and in order.
class cSequenceSink : public cNetObject
{
public:
    cSequenceSink(const char* name, int producers) : cNetObject(name, 0), mNext(size_t(producers), 0) {}
    ~cSequenceSink() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    void SetExpectedThread(QThread* thread) { mExpectedThread = thread; }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        const UBYTE producer = message.ReadDataBufferUBYTE();
        const ULONG sequence = message.ReadDataBufferULONG();
        mArrived.fetch_add(1, std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> guard(mLock);
            ++mTotal;
            if (QThread::currentThread() != mExpectedThread)
            {
                ++mOffThread;
            }
            if (producer >= mNext.size())
            {
                ++mUnknownProducer;
            }
            else if (sequence != mNext[producer])
            {
                if (mFirstFault.empty())
                {
                    mFirstFault = "producer " + std::to_string(producer) + " expected " +
                                  std::to_string(mNext[producer]) + " got " + std::to_string(sequence);
                }
                ++mOutOfOrder;
                mNext[producer] = sequence + 1;
            }
            else
            {
                ++mNext[producer];
            }
        }
        mChanged.notify_all();
    }

    // Waits until the producer's messages up to (not including) sequence have arrived.
    bool WaitForDelivered(int producer, ULONG sequence)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [&] { return mNext[size_t(producer)] >= sequence; });
    }
    bool WaitForTotal(ULONG total)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [&] { return mTotal >= total; });
    }

    // As mTotal, for a sender that must look without ever waiting for the lock.
    std::atomic<ULONG> mArrived{0};
    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<ULONG> mNext;
    ULONG mTotal = 0;
    ULONG mOutOfOrder = 0;
    ULONG mUnknownProducer = 0;
    ULONG mOffThread = 0;
    std::string mFirstFault;
    QThread* mExpectedThread = nullptr;
};

cJVNetMessage MakeSequenceMessage(UWORD destination, UBYTE producer, ULONG sequence)
{
    cJVNetMessage message = MakeMessage(destination, 0x100);
    message.AppendDataBufferUBYTE(producer);
    message.AppendDataBufferULONG(sequence);
    return message;
}

class cSyscallThreadTest : public cSyscallThreadFixture
{
protected:
    static constexpr int kMaximumProducers = 8;

    void CreateNetObjects() override
    {
        mSink = std::make_unique<cSequenceSink>("Sequence Sink", kMaximumProducers);
        mSink->SetExpectedThread(mSyscallThread.get());
        mLog = std::make_shared<cRecordLog>();
        mRecorder = std::make_unique<cLockedRecordingObject>("Recorder", mLog);
    }
    void DestroyNetObjects() override
    {
        mSink.reset();
        mRecorder.reset();
    }

    void PostToRecorder(UBYTE value)
    {
        cJVNetMessage message = MakeMessage(mRecorder->GetHandle(), 0x100, {value});
        gRegistryRouter->PostLocalMessage(message);
    }

    std::vector<UBYTE> RecordedValues()
    {
        std::vector<UBYTE> values;
        for (const sRecord& record : mLog->Snapshot())
        {
            if (record.mKind == sRecord::MESSAGE && !record.mData.empty())
            {
                values.push_back(record.mData[0]);
            }
        }
        return values;
    }

    std::unique_ptr<cSequenceSink> mSink;
    std::shared_ptr<cRecordLog> mLog;
    std::unique_ptr<cLockedRecordingObject> mRecorder;
};

struct sStressCase
{
    const char* mName;
    int mProducers;
    ULONG mMessagesPerProducer;
    // Messages a producer may have queued and not yet delivered; 0 for no limit. A limit of 1
    // makes every message arrive at an empty buffer, where a lost wake-up would strand it.
    ULONG mWindow;
};

void PrintTo(const sStressCase& stress, std::ostream* out)
{
    *out << stress.mName;
}

class cSyscallThreadStressTest : public cSyscallThreadTest, public ::testing::WithParamInterface<sStressCase>
{
};

TEST_P(cSyscallThreadStressTest, DeliversEveryMessageOnceInProducerOrder)
{
    const sStressCase& stress = GetParam();
    ASSERT_LE(stress.mProducers, kMaximumProducers);
    const UWORD sink = mSink->GetHandle();

    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::atomic<int> stuckProducers{0};
    std::vector<std::thread> producers;
    for (int producer = 0; producer < stress.mProducers; ++producer)
    {
        producers.emplace_back(
            [&, producer]
            {
                ++ready;
                while (!go.load())
                {
                    std::this_thread::yield();
                }
                for (ULONG sequence = 0; sequence < stress.mMessagesPerProducer; ++sequence)
                {
                    if (stress.mWindow > 0 && sequence >= stress.mWindow &&
                        !mSink->WaitForDelivered(producer, sequence - stress.mWindow + 1))
                    {
                        ++stuckProducers;
                        return;
                    }
                    cJVNetMessage message = MakeSequenceMessage(sink, UBYTE(producer), sequence);
                    // Both ways in: the network's post and an object's ordinary send.
                    if ((sequence + ULONG(producer)) % 2 == 0)
                    {
                        gRegistryRouter->PostLocalMessage(message);
                    }
                    else
                    {
                        SyscallSendMessage(message);
                    }
                }
            });
    }
    while (ready.load() < stress.mProducers)
    {
        std::this_thread::yield();
    }
    go.store(true);
    for (std::thread& producer : producers)
    {
        producer.join();
    }

    const ULONG total = ULONG(stress.mProducers) * stress.mMessagesPerProducer;
    EXPECT_EQ(stuckProducers.load(), 0) << "a message waited for a wake-up that never came";
    EXPECT_TRUE(mSink->WaitForTotal(total)) << "a message waited for a wake-up that never came";
    // Anything delivered twice would show up before this marker.
    ASSERT_TRUE(Flush(1));
    std::lock_guard<std::mutex> guard(mSink->mLock);
    EXPECT_EQ(mSink->mTotal, total);
    EXPECT_EQ(mSink->mOutOfOrder, 0u) << mSink->mFirstFault;
    EXPECT_EQ(mSink->mUnknownProducer, 0u);
    EXPECT_EQ(mSink->mOffThread, 0u);
    for (int producer = 0; producer < stress.mProducers; ++producer)
    {
        EXPECT_EQ(mSink->mNext[size_t(producer)], stress.mMessagesPerProducer) << "producer " << producer;
    }
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 0u);
}

const sStressCase kStressCases[] = {
    {"FreeFlow", 6, 20000, 0},
    {"OneInFlight", 4, 4000, 1},
    {"SmallBursts", 8, 2500, 4},
};

INSTANTIATE_TEST_SUITE_P(Producers, cSyscallThreadStressTest, ::testing::ValuesIn(kStressCases),
                         [](const ::testing::TestParamInfo<sStressCase>& info) { return info.param.mName; });

// Messages put at the front from another thread, and deliveries stopped and allowed again
// by a third, while producers append: the syscall thread takes the queue a batch at a time,
// and every one of these must still find its place. Appends keep each producer's order,
// prepends arrive once each, nothing is lost.
TEST_F(cSyscallThreadTest, PrependsAndStoppedPollsAmidFloodsLoseNothingAndKeepEachProducersOrder)
{
    constexpr int kProducers = 3;
    constexpr ULONG kMessagesPerProducer = 30000;
    constexpr ULONG kPrepends = 3000;
    const UWORD sink = mSink->GetHandle();
    std::atomic<bool> go{false};
    std::atomic<int> producing{kProducers};
    std::vector<std::thread> threads;
    for (int producer = 0; producer < kProducers; ++producer)
    {
        threads.emplace_back([&, producer] {
            while (!go.load())
            {
                std::this_thread::yield();
            }
            for (ULONG sequence = 0; sequence < kMessagesPerProducer; ++sequence)
            {
                cJVNetMessage message = MakeSequenceMessage(sink, UBYTE(producer), sequence);
                SyscallSendMessage(message);
            }
            --producing;
        });
    }
    threads.emplace_back([&] {
        while (!go.load())
        {
            std::this_thread::yield();
        }
        for (ULONG i = 0; i < kPrepends; ++i)
        {
            gRegistryRouter->PrependLocalMessage(MakeMessage(mRecorder->GetHandle(), 0x100, {UBYTE(i)}));
        }
    });
    threads.emplace_back([&] {
        while (!go.load())
        {
            std::this_thread::yield();
        }
        while (producing.load() > 0)
        {
            gRegistryRouter->SetSyscallPollCanRun(false);
            std::this_thread::yield();
            gRegistryRouter->SetSyscallPollCanRun(true);
            std::this_thread::yield();
        }
    });
    go.store(true);
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    gRegistryRouter->SetSyscallPollCanRun(true);

    const ULONG total = ULONG(kProducers) * kMessagesPerProducer;
    EXPECT_TRUE(mSink->WaitForTotal(total));
    EXPECT_TRUE(mLog->WaitUntil([&](const std::vector<sRecord>& records) { return records.size() >= kPrepends; }));
    ASSERT_TRUE(Flush(1));
    EXPECT_EQ(mLog->Count(sRecord::MESSAGE, "Recorder"), int(kPrepends));
    std::lock_guard<std::mutex> guard(mSink->mLock);
    EXPECT_EQ(mSink->mTotal, total);
    EXPECT_EQ(mSink->mOutOfOrder, 0u) << mSink->mFirstFault;
    EXPECT_EQ(mSink->mOffThread, 0u);
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 0u);
}

// The thread must look at the buffer again under the wake mutex before it sleeps: here the test
// holds that mutex from before the poll loop ends, queues without any wake-up and lets go. The
// thread is either still in the loop or between the loop and its sleep; in both cases the
// message must be delivered.
TEST_F(cSyscallThreadTest, MessageQueuedAsPollLoopFindsBufferEmptyIsDeliveredWithoutWake)
{
    const UWORD sink = mSink->GetHandle();
    constexpr ULONG kRounds = 50;
    for (ULONG round = 0; round < kRounds; ++round)
    {
        ASSERT_TRUE(BlockSyscallThread());
        SyscallWaitMutex().lock();
        UnblockSyscallThread();
        const bool left = mBlocker->WaitForLeft(mHolds);
        gRegistryRouter->AddMessageToMessageBuffer(MakeSequenceMessage(sink, 0, round));
        SyscallWaitMutex().unlock();
        ASSERT_TRUE(left);
        ASSERT_TRUE(mSink->WaitForDelivered(0, round + 1)) << "round " << round;
    }
    std::lock_guard<std::mutex> guard(mSink->mLock);
    EXPECT_EQ(mSink->mTotal, kRounds);
    EXPECT_EQ(mSink->mOutOfOrder, 0u);
}

// Before it takes the ring, the syscall thread waits a moment while senders are still adding to
// it, so that one take carries a run. That wait is bounded: senders that never pause have their
// messages delivered, each sender's in order, while they are still sending.
TEST_F(cSyscallThreadTest, SendersThatNeverPauseHaveTheirMessagesDeliveredWhileTheySend)
{
    constexpr int kSenders = 4;
    constexpr ULONG kDeliveredWhileSending = 40000;
    const UWORD sink = mSink->GetHandle();
    std::atomic<bool> stop{false};
    std::atomic<ULONG> deliveredWhileSending{0};
    std::vector<ULONG> sent(kSenders, 0);
    std::vector<std::thread> senders;
    for (int sender = 0; sender < kSenders; ++sender)
    {
        senders.emplace_back(
            [&, sender]
            {
                cJVNetMessage message = MakeSequenceMessage(sink, UBYTE(sender), 0);
                while (!stop.load(std::memory_order_relaxed))
                {
                    message.SetDataBufferULONG(sent[size_t(sender)]++, 1);
                    SyscallSendMessage(message);
                }
            });
    }
    const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
    while (mSink->mArrived.load(std::memory_order_relaxed) < kDeliveredWhileSending &&
           std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    deliveredWhileSending = mSink->mArrived.load();
    stop = true;
    ULONG total = 0;
    for (int sender = 0; sender < kSenders; ++sender)
    {
        senders[size_t(sender)].join();
        total += sent[size_t(sender)];
    }
    EXPECT_GE(deliveredWhileSending.load(), kDeliveredWhileSending)
        << "deliveries waited for the senders to stop; " << total << " sent";
    ASSERT_TRUE(mSink->WaitForTotal(total));
    ASSERT_TRUE(Flush(1));
    std::lock_guard<std::mutex> guard(mSink->mLock);
    EXPECT_EQ(mSink->mTotal, total);
    EXPECT_EQ(mSink->mOutOfOrder, 0u) << mSink->mFirstFault;
    for (int sender = 0; sender < kSenders; ++sender)
    {
        EXPECT_EQ(mSink->mNext[size_t(sender)], sent[size_t(sender)]) << "sender " << sender;
    }
}

// A lone message finds the ring no longer growing and is taken at once: posted to a syscall
// thread that sleeps, it is delivered well within one 20 ms tick.
TEST_F(cSyscallThreadTest, ALoneMessagePostedToTheSleepingSyscallThreadIsDeliveredWithinATick)
{
    constexpr ULONG kRounds = 21;
    const UWORD sink = mSink->GetHandle();
    std::vector<double> milliseconds;
    for (ULONG round = 0; round < kRounds; ++round)
    {
        ASSERT_TRUE(SpinUntil([] { return SyscallThreadIsWaiting(); })) << "round " << round;
        cJVNetMessage message = MakeSequenceMessage(sink, 0, round);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(SyscallSendMessage(message));
        ASSERT_TRUE(mSink->WaitForDelivered(0, round + 1)) << "round " << round;
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The median: a loaded sanitiser run may lose its core now and then, which is not the code's.
    std::sort(milliseconds.begin(), milliseconds.end());
    EXPECT_LT(milliseconds[kRounds / 2], 20.0);
    std::lock_guard<std::mutex> guard(mSink->mLock);
    EXPECT_EQ(mSink->mOutOfOrder, 0u) << mSink->mFirstFault;
}

TEST_F(cSyscallThreadTest, AMessageWaitingForThePollLockStillCountsAsInTheBuffer)
{
    // A test or tool that holds the poll lock and sees an empty buffer takes it that everything sent
    // has been handled: the message the syscall thread has taken and holds until the lock is free
    // must still count.
    const UWORD sink = mSink->GetHandle();
    for (ULONG round = 0; round < 5; ++round)
    {
        gRegistryRouter->MessagesPollLock();
        gRegistryRouter->PostLocalMessage(MakeSequenceMessage(sink, 0, round));
        ULONG least = ~0u;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
        while (std::chrono::steady_clock::now() < until)
        {
            least = std::min(least, gRegistryRouter->GetNumberOfMessagesInBuffer());
        }
        gRegistryRouter->MessagesPollUnLock();
        EXPECT_EQ(least, 1u) << "round " << round;
        ASSERT_TRUE(mSink->WaitForTotal(round + 1));
    }
    EXPECT_TRUE(SpinUntil([] { return gRegistryRouter->GetNumberOfMessagesInBuffer() == 0; }));
}

// The syscall thread keeps the poll lock across a run of deliveries: a thread that asks for it
// during a flood must have it long before the flood is delivered, and then find every message
// either handled or counted as queued. A loaded machine may hold the asking thread off the processor
// for a whole flood, so it has three floods to show it; a lock kept to a flood's end fails all three.
TEST_F(cSyscallThreadTest, AThreadAskingForThePollLockDuringAFloodHasItBeforeTheFloodEnds)
{
    constexpr ULONG kFlood = 200000;
    constexpr ULONG kFloods = 3;
    const UWORD sink = mSink->GetHandle();
    const auto delivered = [&]
    {
        std::lock_guard<std::mutex> guard(mSink->mLock);
        return mSink->mTotal;
    };
    bool hadItDuringAFlood = false;
    for (ULONG flood = 0; flood < kFloods && !hadItDuringAFlood; ++flood)
    {
        const ULONG before = flood * kFlood;
        gRegistryRouter->SetSyscallPollCanRun(false);
        for (ULONG sequence = before; sequence < before + kFlood; ++sequence)
        {
            gRegistryRouter->PostLocalMessage(MakeSequenceMessage(sink, 0, sequence));
        }
        gRegistryRouter->SetSyscallPollCanRun(true);
        ASSERT_TRUE(SpinUntil([&] { return delivered() > before; }));
        for (int round = 0; round < 5; ++round)
        {
            SyscallMessagesPollLock();
            const ULONG handled = delivered();
            const ULONG queued = gRegistryRouter->GetNumberOfMessagesInBuffer();
            SyscallMessagesPollUnLock();
            EXPECT_EQ(before + kFlood, handled + queued) << "flood " << flood << " round " << round;
            if (round == 0)
            {
                hadItDuringAFlood = queued > 0;
            }
        }
        ASSERT_TRUE(mSink->WaitForTotal(before + kFlood));
    }
    EXPECT_TRUE(hadItDuringAFlood) << "the poll lock was had only once each flood was delivered";
    std::lock_guard<std::mutex> guard(mSink->mLock);
    EXPECT_EQ(mSink->mOutOfOrder, 0u) << mSink->mFirstFault;
}

TEST_F(cSyscallThreadTest, StartSyscallTwiceRunsOneDeliveringThread)
{
    mSyscallThread->StartSyscall();
    mSyscallThread->StartSyscall();
    ASSERT_TRUE(mSyscallThread->isRunning());

    const UWORD sink = mSink->GetHandle();
    for (ULONG sequence = 0; sequence < 100; ++sequence)
    {
        gRegistryRouter->PostLocalMessage(MakeSequenceMessage(sink, 0, sequence));
    }
    ASSERT_TRUE(mSink->WaitForTotal(100));

    // One quit ends it: a second thread would keep delivering.
    mSyscallThread->QuitSyscallAndWait();
    EXPECT_TRUE(mSyscallThread->isFinished());
    gRegistryRouter->PostLocalMessage(MakeSequenceMessage(sink, 0, 100));
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 1u);

    // Once stopped, a start runs it again and the message left queued arrives.
    mSyscallThread->StartSyscall();
    ASSERT_TRUE(mSink->WaitForTotal(101));
    std::lock_guard<std::mutex> guard(mSink->mLock);
    EXPECT_EQ(mSink->mOutOfOrder, 0u) << mSink->mFirstFault;
    EXPECT_EQ(mSink->mOffThread, 0u);
}

TEST_F(cSyscallThreadTest, QuitEndsAfterTheMessageInProgressAndLeavesTheRestQueued)
{
    ASSERT_TRUE(BlockSyscallThread());
    for (UBYTE value = 1; value <= 3; ++value)
    {
        PostToRecorder(value);
    }

    std::atomic<bool> quitReturned{false};
    std::thread quitter(
        [&]
        {
            mSyscallThread->QuitSyscallAndWait();
            quitReturned.store(true);
        });
    // The quit has been asked for once deliveries are stopped; it cannot return while the handler runs.
    EXPECT_TRUE(SpinUntil([] { return !gRegistryRouter->GetSyscallPollCanRun(); }));
    EXPECT_FALSE(quitReturned.load());
    EXPECT_TRUE(mSyscallThread->isRunning());

    UnblockSyscallThread();
    quitter.join();
    EXPECT_TRUE(quitReturned.load());
    EXPECT_TRUE(mSyscallThread->isFinished());
    EXPECT_FALSE(mBlocker->TimedOut());
    EXPECT_TRUE(RecordedValues().empty());
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 3u);

    mSyscallThread->StartSyscall();
    ASSERT_TRUE(mLog->WaitUntil([](const std::vector<sRecord>& records) { return records.size() >= 3; }));
    EXPECT_EQ(RecordedValues(), (std::vector<UBYTE>{1, 2, 3}));
}

TEST_F(cSyscallThreadTest, QuitAbortsTheBuildersPendingLinks)
{
    // Installed as the application installs its own; removed again whatever the outcome.
    struct sInstalledBuilder
    {
        sInstalledBuilder()
        {
            cSyscallMessagesPollLocker pollLock;
            mBuilder = std::make_unique<cSystemBuilder>("JVNet System Builder", 0, 40,
                                                        cSystemBuilder::eConnectionTerminatedBehaviour(0), nullptr);
            gSystemBuilder = mBuilder.get();
        }
        ~sInstalledBuilder()
        {
            cSyscallMessagesPollLocker pollLock;
            gSystemBuilder = nullptr;
            mBuilder->Unregister();
        }
        std::unique_ptr<cSystemBuilder> mBuilder;
    } installed;
    cSystemBuilder& builder = *installed.mBuilder;

    // Ends that no one has registered keep their commands pending: being worked on, or set aside for
    // a retry once the syscall thread has found neither end (then the builder no longer counts as busy).
    sParameterLinkingCommand command;
    strcpy(command.mSourcePath, "Absent Source");
    strcpy(command.mDestinationPath, "Absent Destination");
    ASSERT_TRUE(builder.AddLinkCommandToList(command, false));
    ASSERT_TRUE(builder.AddLinkCommandToList(command, true));
    ASSERT_EQ(builder.GetQueued(), 2);

    mSyscallThread->QuitSyscallAndWait();
    EXPECT_FALSE(builder.IsBusy());
    EXPECT_EQ(builder.GetQueued(), 0);
}

// Allowing the poll again is all it takes: the thread, asleep since it could not deliver, is woken.
TEST_F(cSyscallThreadTest, ClearedPollMayRunKeepsMessagesQueuedUntilSetAgain)
{
    gRegistryRouter->SetSyscallPollCanRun(false);
    for (UBYTE value = 1; value <= 5; ++value)
    {
        // Each post wakes the thread, which must go back to sleep without delivering.
        PostToRecorder(value);
    }
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 5u);
    EXPECT_TRUE(RecordedValues().empty());
    // Once the wake mutex is free, the thread is back in its wait: nothing else will wake it.
    ASSERT_TRUE(SpinUntil([] { return SyscallThreadIsWaiting(); }));
    SyscallWaitMutex().lock();
    SyscallWaitMutex().unlock();
    EXPECT_TRUE(RecordedValues().empty());

    gRegistryRouter->SetSyscallPollCanRun(true);
    ASSERT_TRUE(mLog->WaitUntil([](const std::vector<sRecord>& records) { return records.size() >= 5; }));
    EXPECT_EQ(RecordedValues(), (std::vector<UBYTE>{1, 2, 3, 4, 5}));
    for (const sRecord& record : mLog->Snapshot())
    {
        EXPECT_EQ(record.mThread, mSyscallThread.get());
    }
}

// Without a syscall thread object no one can be woken, and sending must still be safe.
class cSyscallThreadLifetimeTest : public cRegistryFixture
{
};

// The stop waits for the thread, which may be waiting for the poll lock to deliver.
TEST_F(cSyscallThreadLifetimeTest, StopUnderThePollLockIsReported)
{
    cSyscallThread thread;
    const std::string traces = CaptureJVNetTraces(
        [&]
        {
            cSyscallMessagesPollLocker pollLock;
            thread.QuitSyscallAndWait();
        });
    EXPECT_NE(traces.find("Locking rule broken: the syscall thread is stopped without the message-poll lock"),
              std::string::npos)
        << traces;
}

// The process may exit once the syscall has been shut down: a thread still ending then never releases
// its Qt thread data, Qt having dropped its key at exit first. Each run of a restarted thread counts.
TEST_F(cSyscallThreadLifetimeTest, QuitWaitsUntilTheThreadHasReleasedItsThreadData)
{
    cSlowThreadEnd slowEnd;
    cSyscallThread thread;
    QObject::connect(
        &thread, &QThread::started, &thread, [&slowEnd] { slowEnd.SlowThisThread(); }, Qt::DirectConnection);
    for (int run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE(run);
        thread.StartSyscall();
        thread.QuitSyscallAndWait();
        EXPECT_EQ(slowEnd.Finished(), run);
    }
}

TEST_F(cSyscallThreadLifetimeTest, ThreadObjectOwnsTheWaitCondition)
{
    ASSERT_EQ(gSyscallWaitCondition, nullptr);
    cRecordingObject recorder("Recorder");
    cJVNetMessage message = MakeMessage(recorder.GetHandle(), 0x100);
    {
        cSyscallThread thread;
        EXPECT_NE(gSyscallWaitCondition, nullptr);
        gRegistryRouter->PostLocalMessage(message);
        EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 1u);
        // Destroyed without ever starting: its quit must not hang.
    }
    EXPECT_EQ(gSyscallWaitCondition, nullptr);
    gRegistryRouter->PostLocalMessage(message);
    SyscallSendMessage(message);
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 3u);
    EXPECT_TRUE(recorder.mReceived.empty());
}
} // namespace
