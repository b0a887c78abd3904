// The registry's idle tick with the surface's holder of external controllers:
// "Surface IP Ctlr Manager Holder" and its 56 managers, each with its LCD
// screens and controller setting managers, made by the surface's own maker
// beside the engine box and with the system builder, as the console stand-in
// runs them, every link made, no unit named or connected. A tick is the
// whole round of the syscall thread: the tick message, every tick object's
// ActionTick, the tock it queues and whatever the tick sent, up to the end of
// the poll. Beside it, on the same registry, the same round with the engine
// box alone. The tick passes time the tick objects' ActionTicks alone,
// without the poll's short wait for further messages at its end. The goal is
// under 0.5 ms a tick (2.5% of the 20 ms period), and no drift: the long runs
// report the median tick of their first and last thousand ticks and the
// slope over the whole run.
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/VXBox.h"
#include "Surface/Core/IPCtlrManagerHolderBase.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"

#include "bench/Support/BenchmarkArguments.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// A thousand ticks are 20 s of the console's time; the long runs cover 20 minutes.
constexpr size_t kWindow = 1000;
constexpr size_t kLongRunTicks = 60 * kWindow;
// Ticks given to new objects before they are timed, so that what their making queued is done.
constexpr int kMostSettlingTicks = 5000;

// One round of the syscall thread for one tick, as the action tick driver starts it.
double TickSeconds()
{
    cJVNetMessage tick;
    tick.mConnectionId = kLocalConnection;
    tick.mDestination = kRegistryHandle;
    tick.mSource = kNoHandle;
    tick.mMethod = M_REG_TICK;
    const auto start = std::chrono::steady_clock::now();
    gRegistryRouter->AddMessageToMessageBuffer(tick);
    gRegistryRouter->SyscallPoll();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The tick pass alone, without the poll's wait for more messages: the tock it queues is delivered
// afterwards, untimed, so that each object still has one tock a tick.
double TickPassSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    gRegistryRouter->RegistryTick();
    const auto end = std::chrono::steady_clock::now();
    gRegistryRouter->SyscallPoll();
    return std::chrono::duration<double>(end - start).count();
}

bool Settled()
{
    return gRegistryRouter->GetNumberOfMessagesInBuffer() == 0 &&
           (gSystemBuilder == nullptr || (!gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0));
}

// Ticks until every link is made and nothing is left to deliver; false, traced on standard error, if that
// does not come.
bool SettleTicks(const char* what)
{
    for (int tick = 0; tick < kMostSettlingTicks; ++tick)
    {
        TickSeconds();
        if (tick > 0 && Settled())
        {
            return true;
        }
    }
    fprintf(stderr, "%s still busy after %d ticks\n", what, kMostSettlingTicks);
    return false;
}

// The engine box of the console stand-in, with the USB drive it links to, for the whole run: the
// managers' links end on its objects.
class cEngine
{
public:
    cEngine()
    {
        cSyscallMessagesPollLocker pollLock;
        mUSBDrive = std::make_unique<cUSBHotPlugFileManager>(mFolder.filePath("USB"), nullptr);
        mBox = std::make_unique<cVXBox>(nullptr, mFolder.filePath("Engine"));
    }
    ~cEngine()
    {
        cSyscallMessagesPollLocker pollLock;
        mBox.reset();
        mUSBDrive.reset();
    }
    cEngine(const cEngine&) = delete;
    cEngine& operator=(const cEngine&) = delete;

    const cAudioCoreDM& GetAudioCore() const { return *mBox->GetAudioCore(); }

private:
    QTemporaryDir mFolder;
    std::unique_ptr<cUSBHotPlugFileManager> mUSBDrive;
    std::unique_ptr<cVXBox> mBox;
};

cEngine* gEngine = nullptr;

// The holder as the surface makes it at its initial enquiry, over a storage file of the surface's size.
class cManagers
{
public:
    // The surface takes the engine's configurations as they are when it makes its holder.
    cManagers()
        : mMixer(gEngine->GetAudioCore().GetMixerConfiguration()),
          mInput(gEngine->GetAudioCore().GetInputStereoConfiguration())
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Surface SRAM"),
                                                                nSmallFiles::kSurfaceStorageSize, false, true);
        cSyscallMessagesPollLocker pollLock;
        mHolder = nSurfaceSoftControls::IPCtlrHolderMaker()(sIPCtlrHolderArguments{
            "", *mStorage, mRecallFilter, mUpdateFilter, TRELON_FULL, "", mMixer, mInput, [] { return UBYTE(0); }});
    }
    ~cManagers()
    {
        cSyscallMessagesPollLocker pollLock;
        mHolder.reset();
    }
    cManagers(const cManagers&) = delete;
    cManagers& operator=(const cManagers&) = delete;

    // False, with the reason on standard error, when a manager is missing or the system does not come to rest.
    bool Ready() const
    {
        for (UBYTE type = 0; type < UBYTE(NUMBER_OF_MANAGER_TYPES); ++type)
        {
            for (UBYTE index = 0; index < cIPCtlrManagerHolderBase::GetNumberOfManagers(type); ++index)
            {
                if (mHolder->GetIPCtlrManager(type, index) == nullptr)
                {
                    fprintf(stderr, "No manager of type %d, index %d\n", int(type), int(index));
                    return false;
                }
            }
        }
        return SettleTicks("The managers are");
    }

private:
    QTemporaryDir mFolder;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInput;
    cSurfaceSceneSafesOrRecallFilter mRecallFilter;
    cSurfaceSceneSafesOrRecallFilter mUpdateFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cIPCtlrManagerHolderBase> mHolder;
};

std::unique_ptr<cManagers> gManagers;

void MakeManagers(const benchmark::State&)
{
    gManagers = std::make_unique<cManagers>();
    if (!gManagers->Ready())
    {
        std::exit(1);
    }
}

void DropManagers(const benchmark::State&)
{
    gManagers.reset();
    // The holder's going may have queued messages of its own.
    TickSeconds();
}

void CountObjects(benchmark::State& state)
{
    state.counters["net_objects"] = double(gRegistryRouter->GetNameTable().GetEntryCount());
}

template <double (*tTick)()>
void Ticks(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.SetIterationTime(tTick());
    }
    CountObjects(state);
}

double MedianMicroseconds(std::vector<double> seconds)
{
    auto middle = seconds.begin() + long(seconds.size() / 2);
    std::nth_element(seconds.begin(), middle, seconds.end());
    return *middle * 1e6;
}

// Least squares over the medians of successive windows, so that a few ticks the machine's load
// stretched do not tilt the line; in microseconds per thousand ticks.
double SlopeMicrosecondsPerWindow(const std::vector<double>& seconds)
{
    std::vector<double> medians;
    for (size_t start = 0; start + kWindow <= seconds.size(); start += kWindow)
    {
        medians.push_back(MedianMicroseconds(std::vector<double>(seconds.begin() + long(start),
                                                                 seconds.begin() + long(start + kWindow))));
    }
    const double count = double(medians.size());
    double meanX = 0;
    double meanY = 0;
    for (size_t i = 0; i < medians.size(); ++i)
    {
        meanX += double(i) / count;
        meanY += medians[i] / count;
    }
    double covariance = 0;
    double variance = 0;
    for (size_t i = 0; i < medians.size(); ++i)
    {
        covariance += (double(i) - meanX) * (medians[i] - meanY);
        variance += (double(i) - meanX) * (double(i) - meanX);
    }
    return variance > 0 ? covariance / variance : 0;
}

void LongRun(benchmark::State& state)
{
    std::vector<double> seconds;
    seconds.reserve(kLongRunTicks);
    for (auto _ : state)
    {
        seconds.push_back(TickSeconds());
        state.SetIterationTime(seconds.back());
    }
    CountObjects(state);
    if (seconds.size() < 2 * kWindow)
    {
        return;
    }
    const double first = MedianMicroseconds(std::vector<double>(seconds.begin(), seconds.begin() + long(kWindow)));
    const double last = MedianMicroseconds(std::vector<double>(seconds.end() - long(kWindow), seconds.end()));
    state.counters["first_1000_median_us"] = first;
    state.counters["last_1000_median_us"] = last;
    state.counters["drift_us"] = last - first;
    state.counters["slope_us_per_1000"] = SlopeMicrosecondsPerWindow(seconds);
}

double Smallest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}
double Largest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void WithManagers(benchmark::internal::Benchmark* bench)
{
    bench->Setup(MakeManagers)->Teardown(DropManagers);
}
void Timed(benchmark::internal::Benchmark* bench)
{
    bench->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", Smallest)
        ->ComputeStatistics("max", Largest);
}
void LongRunTimed(benchmark::internal::Benchmark* bench)
{
    Timed(bench->Iterations(long(kLongRunTicks)));
}

void BM_IdleTickWithManagers(benchmark::State& state)
{
    Ticks<TickSeconds>(state);
}
void BM_EmptyTick(benchmark::State& state)
{
    Ticks<TickSeconds>(state);
}
void BM_IdleTickPassWithManagers(benchmark::State& state)
{
    Ticks<TickPassSeconds>(state);
}
void BM_EmptyTickPass(benchmark::State& state)
{
    Ticks<TickPassSeconds>(state);
}
void BM_IdleTickWithManagersLongRun(benchmark::State& state)
{
    LongRun(state);
}
void BM_EmptyTickLongRun(benchmark::State& state)
{
    LongRun(state);
}
} // namespace

BENCHMARK(BM_IdleTickWithManagers)->Apply(WithManagers)->Apply(Timed);
BENCHMARK(BM_EmptyTick)->Apply(Timed);
BENCHMARK(BM_IdleTickPassWithManagers)->Apply(WithManagers)->Apply(Timed);
BENCHMARK(BM_EmptyTickPass)->Apply(Timed);
BENCHMARK(BM_IdleTickWithManagersLongRun)->Apply(WithManagers)->Apply(LongRunTimed);
BENCHMARK(BM_EmptyTickLongRun)->Apply(LongRunTimed);

int main(int argc, char** argv)
{
    // The cases take turns, so that a change in the machine's load falls on all of them.
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QCoreApplication application(qtArgc, qtArgv);
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QStandardPaths::setTestModeEnabled(true);
    // With the system builder, as the console stand-in starts the message system.
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    int result = 0;
    {
        cEngine engine;
        gEngine = &engine;
        if (SettleTicks("The engine box is"))
        {
            benchmark::RunSpecifiedBenchmarks();
        }
        else
        {
            result = 1;
        }
        gManagers.reset();
        gEngine = nullptr;
    }
    UninitialiseSyscall();
    cEventLoggerInterface::SetInstance(nullptr);
    benchmark::Shutdown();
    return result;
}
