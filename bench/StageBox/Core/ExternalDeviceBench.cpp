// The registry path of one receiver reading, with the registry as it runs in
// the product: this thread reports a peak level as a receiver's thread does,
// the syscall thread (lingering for a next message as it does) queues it to
// its device's slot, which stores it (with its clip) and informs two
// subscribers; this thread waits until the second has it. Beside it as many
// deliveries (three) from this thread to a net object that only stores the
// value, waited for the same way. Goal: the registry path within 4x of the
// three plain deliveries and above 100,000 readings a second, quiet and
// beside a busy load, in one run.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/OwnedRecursiveMutex.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/SyscallThread.h"
#include "StageBox/Core/ExternalDevice.h"
#include "StageBox/Core/ExternalDeviceManager.h"
#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/CollectingReporter.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Keeps the last value it was sent and counts them, for the waiting thread.
class cStore : public cNetObject
{
public:
    explicit cStore(const char* name) : cNetObject(name, 1, false, false) {}
    ~cStore() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod >= PARAMETER_BASE && message.GetLength() >= 4)
        {
            mValue.store(message.GetDataBufferSLONG(0), std::memory_order_relaxed);
            mReceived.fetch_add(1, std::memory_order_release);
        }
    }
    std::atomic<SLONG> mValue{0};
    std::atomic<long> mReceived{0};
};

// Until the store has taken count values in all; false after a second without.
bool AwaitReceived(const cStore& store, long count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (store.mReceived.load(std::memory_order_acquire) < count)
    {
        JV_CPU_RELAX();
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
    }
    return true;
}

class cSilentLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportHistory(const char*) override {}
    void EventLoggerReportErrorEvent(const char*) override {}
};

void DeliverAll()
{
    while (gRegistryRouter->GetNumberOfMessagesInBuffer() != 0)
    {
        gRegistryRouter->SyscallPoll();
    }
}

class cRegistryBench
{
public:
    cRegistryBench()
    {
        static cSilentLogger logger;
        cEventLoggerInterface::SetInstance(&logger);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x200000, false, true);
        cSyscallMessagesPollLocker lock;
        mRegistry = std::make_unique<cExternalDeviceManager>(*mStorage);
        mScreens[0] = std::make_unique<cStore>("Bench Screen 1");
        mScreens[1] = std::make_unique<cStore>("Bench Screen 2");
        mPlain = std::make_unique<cStore>("Bench Plain Store");
    }
    void Start()
    {
        DeliverAll();
        mRegistry->DeviceDiscovered("BENCH001", DEV_CATEGORY_ULXD, true, false);
        DeliverAll();
        cExternalDevice& slot = mRegistry->GetSlot(49);
        for (auto& screen : mScreens)
        {
            slot.AddObjectToInformList(0, screen->GetHandle(), PARAMETER_BASE, cExternalDevice::PeakAudioLevel, 0, 0,
                                       false);
        }
        // From here the syscall thread delivers, as in the product.
        {
            cSyscallMessagesPollLocker lock;
            mThread = std::make_unique<cSyscallThread>();
        }
        mThread->StartSyscall();
    }
    ~cRegistryBench()
    {
        // Stopped without the poll lock: it may be waiting for it to finish a delivery.
        mThread.reset();
        cSyscallMessagesPollLocker lock;
        mPlain.reset();
        mScreens[0].reset();
        mScreens[1].reset();
        mRegistry.reset();
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cExternalDeviceManager> mRegistry;
    std::unique_ptr<cStore> mScreens[2];
    std::unique_ptr<cStore> mPlain;
    std::unique_ptr<cSyscallThread> mThread;
};

cRegistryBench* gBench = nullptr;
} // namespace

// One reading through the registry: its slot stores it and tells both subscribers.
static void BM_RegistryPeakLevel(benchmark::State& state)
{
    SLONG level = -10;
    const cStore& last = *gBench->mScreens[1];
    long expected = last.mReceived.load();
    for (auto _ : state)
    {
        level = level == -10 ? 1 : -10;
        gBench->mRegistry->DevicePeakAudioLevelUpdated("BENCH001", DEV_CATEGORY_ULXD, level, 0);
        if (!AwaitReceived(last, ++expected))
        {
            state.SkipWithError("the subscribers did not get the level");
            break;
        }
    }
    if (last.mValue.load() != level || gBench->mScreens[0]->mValue.load() != level)
    {
        state.SkipWithError("the subscribers did not get the level");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegistryPeakLevel)->Unit(benchmark::kMicrosecond);

// Three deliveries of the same four bytes to an object that only stores them.
static void BM_ThreePlainDeliveries(benchmark::State& state)
{
    SLONG level = -10;
    const UWORD handle = gBench->mPlain->GetHandle();
    long expected = gBench->mPlain->mReceived.load();
    for (auto _ : state)
    {
        level = level == -10 ? 1 : -10;
        for (int delivery = 0; delivery < 3; ++delivery)
        {
            cJVNetMessage message;
            message.mConnectionId = 0;
            message.mDestination = handle;
            message.mSource = handle;
            message.mMethod = PARAMETER_BASE;
            message.AppendDataBufferSLONG(level);
            SyscallSendMessage(message);
        }
        expected += 3;
        if (!AwaitReceived(*gBench->mPlain, expected))
        {
            state.SkipWithError("the plain store did not get the values");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThreePlainDeliveries)->Unit(benchmark::kMicrosecond);

namespace
{
bool Report(const char* when, const std::map<std::string, std::vector<double>>& times)
{
    const auto registry = times.find("BM_RegistryPeakLevel");
    const auto plain = times.find("BM_ThreePlainDeliveries");
    if (registry == times.end() || plain == times.end())
    {
        return false;
    }
    std::printf("---- %s\n", when);
    PrintMedianTable(times, "microseconds", registry->second.size(), 26, 8, 3);
    const double ratio = MedianOf(registry->second) / MedianOf(plain->second);
    const double perSecond = 1e6 / MedianOf(registry->second);
    std::printf("%s: registry path / three plain deliveries: median %.2fx (goal: at most 4.00x): %s\n", when, ratio,
                ratio <= 4.0 ? "met" : "NOT MET");
    std::printf("%s: registry path: %.0f readings a second (goal: above 100000): %s\n", when, perSecond,
                perSecond > 100000 ? "met" : "NOT MET");
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    cRegistryBench bench;
    bench.Start();
    gBench = &bench;
    nBusyLoad::Uptime("before");
    cCollectingReporter quiet;
    benchmark::RunSpecifiedBenchmarks(&quiet);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    cCollectingReporter busy;
    benchmark::RunSpecifiedBenchmarks(&busy);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    benchmark::Shutdown();
    gBench = nullptr;
    const bool reported = Report("quiet", quiet.mTimes) && Report("busy", busy.mTimes);
    return reported ? 0 : 1;
}
