// The touch screen's repeater's metering cycle (input frames 1 and 2 and the
// mix frame, the frames its compressor meters read, then the other five) with
// a channel selected on both selectors (an input on the first, a stereo group
// on the second) beside the same cycle with nothing selected. Every meter the
// repeater has, the four compressor meters included, has one subscriber. The
// goal: the selected case within 1.05 times the other's time per cycle (medians
// of interleaved repetitions), quiet and busy (15 "yes" at nice 19) in one run.
// The bench's thread plays the syscall thread, queuing the frames and
// delivering them and every inform they cause, as in the metering cycle bench.
#include "Common/TouchScreenMeteringRepeater.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/CollectingReporter.h"
#include "bench/Support/MeteringFrames.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using nMeteringFrames::kPhases;

class cSink : public cNetObject
{
public:
    cSink() : cNetObject("Bench Compressor Meter Sink", 0) {}
    ~cSink() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override { mBytes += message.GetLength(); }
    unsigned long long mBytes = 0;
};

void DeliverAll()
{
    while (gRegistryRouter->GetNumberOfMessagesInBuffer() != 0)
    {
        gRegistryRouter->SyscallPoll();
    }
}

struct sBench
{
    explicit sBench(bool selected)
    {
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
        {
            cSyscallMessagesPollLocker pollLock;
            mRepeater = std::make_unique<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, *mStorage);
            mSink = std::make_unique<cSink>();
        }
        for (UWORD method = 0x100B; method <= 0x1B3C; ++method)
        {
            mRepeater->AddObjectToInformList(kLocalConnection, mSink->GetHandle(), method, method, 0, 0, false);
        }
        // Input 4 and stereo group 2, or strip type 0 (nothing) on both.
        const UBYTE selections[2][3] = {{UBYTE(selected ? 1 : 0), 0, 4}, {UBYTE(selected ? 3 : 0), 0, 2}};
        for (UBYTE selector = 0; selector < 2; ++selector)
        {
            cJVNetMessage message(3);
            for (int at = 0; at < 3; ++at)
            {
                message.SetDataBufferUBYTE(selections[selector][at], at);
            }
            Post(message, UWORD(cMeteringRepeater::CHANNEL_SELECT + selector));
        }
        DeliverAll();
        mFrames = nMeteringFrames::MovingFrames(mRepeater->GetHandle());
    }
    ~sBench()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mSink.reset();
            mRepeater.reset();
        }
        mStorage.reset();
        UninitialiseSyscall();
    }
    void Post(cJVNetMessage& message, UWORD method)
    {
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        message.mDestination = mRepeater->GetHandle();
        message.mMethod = method;
        gRegistryRouter->AddMessageToMessageBuffer(message);
    }
    void Cycle(int phase)
    {
        for (const cJVNetMessage& frame : mFrames[size_t(phase % kPhases)])
        {
            gRegistryRouter->AddMessageToMessageBuffer(frame);
        }
        DeliverAll();
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cTouchScreenMeteringRepeater> mRepeater;
    std::unique_ptr<cSink> mSink;
    std::vector<std::vector<cJVNetMessage>> mFrames;
};

// Nothing selected, or both selectors with a strip that has compressor meters.
void MeteringCycle(benchmark::State& state, bool selected)
{
    sBench bench(selected);
    int phase = 0;
    for (int i = 0; i < 2 * kPhases; ++i)
    {
        bench.Cycle(phase++);
    }
    const unsigned long long before = bench.mSink->mBytes;
    for (auto _ : state)
    {
        bench.Cycle(phase++);
    }
    state.counters["bytesPerCycle"] =
        benchmark::Counter(double(bench.mSink->mBytes - before) / double(std::max<benchmark::IterationCount>(1, state.iterations())));
}

void BM_NothingSelected(benchmark::State& state)
{
    MeteringCycle(state, false);
}

void BM_BothSelected(benchmark::State& state)
{
    MeteringCycle(state, true);
}
} // namespace

BENCHMARK(BM_NothingSelected)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BothSelected)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    nBusyLoad::Uptime("before");
    cCollectingReporter quiet(1e6);
    benchmark::RunSpecifiedBenchmarks(&quiet);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    cCollectingReporter busy(1e6);
    benchmark::RunSpecifiedBenchmarks(&busy);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    benchmark::Shutdown();
    bool met = true;
    for (const auto& pass : {std::make_pair("quiet", &quiet), std::make_pair("busy", &busy)})
    {
        const auto& times = pass.second->mTimes;
        if (times.count("BM_NothingSelected") == 0 || times.count("BM_BothSelected") == 0)
        {
            // A filter left one out: no ratio to give.
            return 0;
        }
        const double none = MedianOf(times.at("BM_NothingSelected"));
        const double both = MedianOf(times.at("BM_BothSelected"));
        const double ratio = none > 0 ? both / none : 0;
        const bool passMet = ratio > 0 && ratio <= 1.05;
        std::printf("%s: nothing selected %.1f us, both selected %.1f us per cycle, ratio %.3f (goal 1.05x): %s\n",
                    pass.first, none, both, ratio, passMet ? "met" : "NOT MET");
        met = met && passMet;
    }
    std::printf("%s\n", met ? "Goals met." : "Goals missed.");
    return met ? 0 : 2;
}
