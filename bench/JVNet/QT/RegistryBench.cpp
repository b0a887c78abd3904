// One producer thread sends a million short messages to one net object on a
// real syscall thread; beside it the same messages go through the plainest
// queue one could write instead (a mutex, a condition variable, a deque and a
// consumer thread), and through a lock-free single-producer single-consumer
// ring of fixed slots, the least a hand-over between two threads can cost.
// The figures that matter: the registry's cost per message against the plain
// queue's and the ring's, and that steady traffic allocates nothing. All three
// run on a quiet machine and again beside a busy load, in one run.
// --benchmark_repetitions sets how many times each runs (9 unless given).
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/SyscallThread.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- allocation count

#include "tests/Support/CountingAllocator.h"

namespace
{
constexpr unsigned long kMessagesPerBatch = 1000000;
constexpr UWORD kMethod = 0x1000;

// What each way's receiver does with a message, so that both do the same work: read the
// payload, count, and tell the producer when the batch is in.
class cBatchCounter
{
public:
    void Expect(unsigned long total) { mTarget.store(total, std::memory_order_release); }

    // On the receiving thread only.
    void Received(ULONG payload)
    {
        benchmark::DoNotOptimize(payload);
        const unsigned long received = mReceived.load(std::memory_order_relaxed) + 1;
        mReceived.store(received, std::memory_order_relaxed);
        if (received == mTarget.load(std::memory_order_acquire))
        {
            std::lock_guard<std::mutex> guard(mLock);
            mDone = received;
            mChanged.notify_all();
        }
    }

    void WaitFor(unsigned long total)
    {
        std::unique_lock<std::mutex> guard(mLock);
        mChanged.wait(guard, [&] { return mDone >= total; });
    }

    unsigned long Received() const { return mReceived.load(std::memory_order_relaxed); }

private:
    std::atomic<unsigned long> mTarget{0};
    std::atomic<unsigned long> mReceived{0};
    std::mutex mLock;
    std::condition_variable mChanged;
    unsigned long mDone = 0;
};

class cCountingSink : public cNetObject
{
public:
    explicit cCountingSink(cBatchCounter& counter) : cNetObject("Bench Sink", 0), mCounter(counter) {}
    void EntrypointMessage(cJVNetMessage& message) override { mCounter.Received(message.ReadDataBufferULONG()); }

private:
    cBatchCounter& mCounter;
};

// The same header and four data bytes, held by value.
struct sSmallMessage
{
    UWORD mConnectionId;
    UWORD mDestination;
    UWORD mSource;
    UWORD mMethod;
    UWORD mLength;
    UBYTE mData[4];
};

class cBareQueue
{
public:
    explicit cBareQueue(cBatchCounter& counter) : mCounter(counter), mConsumer([this] { Consume(); }) {}
    ~cBareQueue()
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mStopping = true;
        }
        mChanged.notify_one();
        mConsumer.join();
    }

    void Post(const sSmallMessage& message)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mQueue.push_back(message);
        }
        mChanged.notify_one();
    }

private:
    void Consume()
    {
        std::unique_lock<std::mutex> guard(mLock);
        for (;;)
        {
            mChanged.wait(guard, [&] { return mStopping || !mQueue.empty(); });
            if (mQueue.empty())
            {
                return;
            }
            const sSmallMessage message = mQueue.front();
            mQueue.pop_front();
            guard.unlock();
            mCounter.Received(ULONG(message.mData[0]) << 24 | ULONG(message.mData[1]) << 16 |
                              ULONG(message.mData[2]) << 8 | ULONG(message.mData[3]));
            guard.lock();
        }
    }

    cBatchCounter& mCounter;
    std::mutex mLock;
    std::condition_variable mChanged;
    std::deque<sSmallMessage> mQueue;
    bool mStopping = false;
    std::thread mConsumer;
};

// Fixed slots, one writer and one reader, each index written by its own side only. Either
// side that finds nothing to do (the reader an empty ring, the writer a full one) checks
// again for a short while and then sleeps until the other side has moved its index.
class cSpscRing
{
public:
    explicit cSpscRing(cBatchCounter& counter) : mCounter(counter), mConsumer([this] { Consume(); }) {}
    ~cSpscRing()
    {
        mStopping.store(true);
        Wake(mReaderSleeps);
        mConsumer.join();
    }

    void Post(const sSmallMessage& message)
    {
        const size_t head = mHead.load(std::memory_order_relaxed);
        if (head - mCachedTail == kSlots)
        {
            mCachedTail = mTail.load(std::memory_order_acquire);
            if (head - mCachedTail == kSlots)
            {
                WaitFor(mWriterSleeps, [&] { return head - (mCachedTail = mTail.load(std::memory_order_acquire)) < kSlots; });
            }
        }
        mSlots[head & (kSlots - 1)] = message;
        mHead.store(head + 1, std::memory_order_release);
        Wake(mReaderSleeps);
    }

private:
    static constexpr size_t kSlots = 4096;
    static constexpr int kChecksBeforeSleep = 64;

    void Consume()
    {
        for (;;)
        {
            const size_t tail = mTail.load(std::memory_order_relaxed);
            if (tail == mCachedHead)
            {
                mCachedHead = mHead.load(std::memory_order_acquire);
                if (tail == mCachedHead)
                {
                    WaitFor(mReaderSleeps, [&] {
                        return mStopping.load() || tail != (mCachedHead = mHead.load(std::memory_order_acquire));
                    });
                    if (tail == mCachedHead)
                    {
                        return;
                    }
                }
            }
            const sSmallMessage message = mSlots[tail & (kSlots - 1)];
            mTail.store(tail + 1, std::memory_order_release);
            Wake(mWriterSleeps);
            mCounter.Received(ULONG(message.mData[0]) << 24 | ULONG(message.mData[1]) << 16 |
                              ULONG(message.mData[2]) << 8 | ULONG(message.mData[3]));
        }
    }

    // The sleeper raises its flag before its last look; the other side looks at the flag after
    // moving its index (both with full fences), so a wake-up is never missed.
    template <typename tReady> void WaitFor(std::atomic<bool>& sleeps, tReady ready)
    {
        for (int check = 0; check < kChecksBeforeSleep; ++check)
        {
            if (ready())
            {
                return;
            }
            std::this_thread::yield();
        }
        std::unique_lock<std::mutex> guard(mLock);
        for (;;)
        {
            sleeps.store(true, std::memory_order_seq_cst);
            if (ready())
            {
                break;
            }
            mChanged.wait(guard);
        }
        sleeps.store(false, std::memory_order_relaxed);
    }

    void Wake(std::atomic<bool>& sleeps)
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (sleeps.load(std::memory_order_relaxed))
        {
            std::lock_guard<std::mutex> guard(mLock);
            sleeps.store(false, std::memory_order_relaxed);
            mChanged.notify_all();
        }
    }

    cBatchCounter& mCounter;
    sSmallMessage mSlots[kSlots];
    alignas(64) std::atomic<size_t> mHead{0};
    size_t mCachedTail = 0;
    alignas(64) std::atomic<size_t> mTail{0};
    size_t mCachedHead = 0;
    alignas(64) std::atomic<bool> mReaderSleeps{false};
    std::atomic<bool> mWriterSleeps{false};
    std::atomic<bool> mStopping{false};
    std::mutex mLock;
    std::condition_variable mChanged;
    std::thread mConsumer;
};

// Filled in by the benchmarks, compared in main.
struct sResult
{
    // One entry per repetition.
    std::vector<double> mNanosecondsPerMessage;
    double mAllocationsPerMessage = 0;

    double Best() const { return *std::min_element(mNanosecondsPerMessage.begin(), mNanosecondsPerMessage.end()); }
    double Median() const
    {
        std::vector<double> sorted = mNanosecondsPerMessage;
        std::sort(sorted.begin(), sorted.end());
        const size_t middle = sorted.size() / 2;
        return sorted.size() % 2 != 0 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }
};
sResult gRegistryResult;
sResult gBareResult;
sResult gRingResult;

// Runs the timed batches after the caller's warm-up; send(sequence) queues one message.
template <typename tSend>
void RunBatches(benchmark::State& state, cBatchCounter& counter, sResult& result, tSend&& send)
{
    auto batch = [&]
    {
        const unsigned long total = counter.Received() + kMessagesPerBatch;
        counter.Expect(total);
        for (ULONG sequence = 0; sequence < kMessagesPerBatch; ++sequence)
        {
            send(sequence);
        }
        counter.WaitFor(total);
    };

    const unsigned long long allocationsBefore = nCountingAllocator::Allocations();
    std::chrono::nanoseconds elapsed{0};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        batch();
        const auto end = std::chrono::steady_clock::now();
        elapsed += end - start;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const unsigned long long allocations = nCountingAllocator::Allocations() - allocationsBefore;
    const double messages = double(state.iterations()) * double(kMessagesPerBatch);
    const double nanosecondsPerMessage = double(elapsed.count()) / messages;
    const double allocationsPerMessage = double(allocations) / messages;
    result.mNanosecondsPerMessage.push_back(nanosecondsPerMessage);
    result.mAllocationsPerMessage = std::max(result.mAllocationsPerMessage, allocationsPerMessage);
    state.SetItemsProcessed(int64_t(messages));
    state.counters["ns_per_message"] = nanosecondsPerMessage;
    state.counters["allocations_per_message"] = allocationsPerMessage;
}

void BM_RegistryToNetObjectOnSyscallThread(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    InitialiseSyscall();
    cBatchCounter counter;
    std::unique_ptr<cSyscallThread> syscallThread;
    std::unique_ptr<cCountingSink> sink;
    {
        cSyscallMessagesPollLocker pollLock;
        syscallThread = std::make_unique<cSyscallThread>();
        sink = std::make_unique<cCountingSink>(counter);
    }
    syscallThread->StartSyscall();

    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = sink->GetHandle();
    message.mSource = kNoHandle;
    message.mMethod = kMethod;
    message.SetLength(4);

    // Warm-up: a whole batch queued before any is delivered, so the pools and the ring reach
    // the deepest queue a timed batch can build; twice, because the syscall thread takes the
    // ring whole and leaves the senders the one it emptied, so two rings take turns.
    for (unsigned long warmUp = 1; warmUp <= 2; ++warmUp)
    {
        gRegistryRouter->SetSyscallPollCanRun(false);
        counter.Expect(warmUp * kMessagesPerBatch);
        for (ULONG sequence = 0; sequence < kMessagesPerBatch; ++sequence)
        {
            message.SetDataBufferULONG(sequence, 0);
            SyscallSendMessage(message);
        }
        gRegistryRouter->SetSyscallPollCanRun(true);
        WakeSyscallThread();
        counter.WaitFor(warmUp * kMessagesPerBatch);
    }

    RunBatches(state, counter, gRegistryResult,
               [&](ULONG sequence)
               {
                   message.SetDataBufferULONG(sequence, 0);
                   SyscallSendMessage(message);
               });

    syscallThread->QuitSyscallAndWait();
    {
        cSyscallMessagesPollLocker pollLock;
        sink->Unregister();
        sink.reset();
    }
    syscallThread.reset();
    UninitialiseSyscall();
}
BENCHMARK(BM_RegistryToNetObjectOnSyscallThread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_BareMutexConditionDequeToConsumerThread(benchmark::State& state)
{
    cBatchCounter counter;
    cBareQueue queue(counter);
    sSmallMessage message{kLocalConnection, 1, kNoHandle, kMethod, 4, {0, 0, 0, 0}};
    // Warm-up: one batch, so the allocator has the deque's blocks at hand.
    counter.Expect(kMessagesPerBatch);
    for (ULONG sequence = 0; sequence < kMessagesPerBatch; ++sequence)
    {
        queue.Post(message);
    }
    counter.WaitFor(kMessagesPerBatch);

    RunBatches(state, counter, gBareResult,
               [&](ULONG sequence)
               {
                   message.mData[0] = UBYTE(sequence >> 24);
                   message.mData[1] = UBYTE(sequence >> 16);
                   message.mData[2] = UBYTE(sequence >> 8);
                   message.mData[3] = UBYTE(sequence);
                   queue.Post(message);
               });
}
BENCHMARK(BM_BareMutexConditionDequeToConsumerThread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
void BM_LockFreeRingOfFixedSlotsToConsumerThread(benchmark::State& state)
{
    cBatchCounter counter;
    auto ring = std::make_unique<cSpscRing>(counter);
    sSmallMessage message{kLocalConnection, 1, kNoHandle, kMethod, 4, {0, 0, 0, 0}};
    counter.Expect(kMessagesPerBatch);
    for (ULONG sequence = 0; sequence < kMessagesPerBatch; ++sequence)
    {
        ring->Post(message);
    }
    counter.WaitFor(kMessagesPerBatch);

    RunBatches(state, counter, gRingResult,
               [&](ULONG sequence)
               {
                   message.mData[0] = UBYTE(sequence >> 24);
                   message.mData[1] = UBYTE(sequence >> 16);
                   message.mData[2] = UBYTE(sequence >> 8);
                   message.mData[3] = UBYTE(sequence);
                   ring->Post(message);
               });
}
BENCHMARK(BM_LockFreeRingOfFixedSlotsToConsumerThread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// The figures of one pass, quiet or busy: whether the goal holds in it, or "not measured" when a
// filter left a way out.
const char* ReportPass(const char* pass)
{
    if (gRegistryResult.mNanosecondsPerMessage.empty() || gBareResult.mNanosecondsPerMessage.empty() ||
        gRingResult.mNanosecondsPerMessage.empty())
    {
        return "not measured";
    }
    // Two threads sharing a lock settle into faster or slower patterns from run to run, and
    // the machine's other load only ever slows a run: the median and the best both count.
    std::printf("\n%s: ns/message over %zu repetitions each; allocations per message after warm-up, "
                "worst repetition\n",
                pass, gRegistryResult.mNanosecondsPerMessage.size());
    for (const auto& line : {std::make_pair("Registry:  ", &gRegistryResult),
                             std::make_pair("Bare queue:", &gBareResult),
                             std::make_pair("SPSC ring: ", &gRingResult)})
    {
        std::printf("%s median %7.1f (%5.2f M/s)  best %7.1f (%5.2f M/s)  allocations %.6f\n", line.first,
                    line.second->Median(), 1e3 / line.second->Median(), line.second->Best(),
                    1e3 / line.second->Best(), line.second->mAllocationsPerMessage);
    }
    const double medianRatio = gRegistryResult.Median() / gBareResult.Median();
    std::printf("%s: registry / bare queue: median %.2fx, best %.2fx (goal: median at most 1.50x)\n", pass,
                medianRatio, gRegistryResult.Best() / gBareResult.Best());
    std::printf("%s: registry / SPSC ring:  median %.2fx, best %.2fx (aim: within 5x)\n", pass,
                gRegistryResult.Median() / gRingResult.Median(), gRegistryResult.Best() / gRingResult.Best());
    for (sResult* result : {&gRegistryResult, &gBareResult, &gRingResult})
    {
        *result = sResult();
    }
    return medianRatio <= 1.5 ? "met" : "NOT met";
}
} // namespace

int main(int argc, char** argv)
{
    // The three ways take turns, so that a change in the machine's load falls on both; a flag
    // given on the command line comes later and wins.
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    // Quiet, then busy (15 "yes" at nice 19 beside); the goal counts only if it holds in both.
    // A reporter of its own for each pass: the library's default one does not survive a second.
    nBusyLoad::Uptime("quiet starting");
    benchmark::ConsoleReporter quietReporter;
    benchmark::RunSpecifiedBenchmarks(&quietReporter);
    nBusyLoad::Uptime("quiet done");
    const char* quietMet = ReportPass("quiet");
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("busy starting");
    benchmark::ConsoleReporter busyReporter;
    benchmark::RunSpecifiedBenchmarks(&busyReporter);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const char* busyMet = ReportPass("busy");
    benchmark::Shutdown();
    std::printf("\nregistry within 1.50x of the bare queue: quiet %s, busy %s\n", quietMet, busyMet);
    return 0;
}
