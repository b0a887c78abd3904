// The channel list's rebuild when a new mixer configuration arrives, beside the
// offline engine box on one registry, syscall thread and system builder: 96
// mono inputs and the engine's most, 42 buses (4 mono and 2 stereo groups, 4
// mono and 4 stereo FX sends, 6 mono and 2 stereo auxes, LR, one PAFL, 4 mono
// and 2 stereo matrices; the engine refuses more than 42). A pass runs from the new configuration until the builder is idle
// and every current value sent before that has arrived (a marker sent through
// the same queue afterwards has come back). Beside it, the same number of
// link commands between plain test objects, each value counted in. Both take
// turns in one run; the program prints the medians and their ratio (goal:
// within 1.5x, and the rebuild under 1 s).
//
// The channel list first: its header names a parameter "slots", which Qt's
// headers define away.
#include "Surface/Core/SurfaceChannels.h"

#include "Common/StageBox/ChannelMapperBase.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/VXIdentification.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/CollectingReporter.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr auto kTimeOut = std::chrono::seconds(60);

sMixerConfigurationSettings Configuration()
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 4;
    c.mNumberOfStereoGroups = 2;
    c.mNumberOfMonoFXSends = 4;
    c.mNumberOfStereoFXSends = 4;
    c.mNumberOfMonoAuxes = 6;
    c.mNumberOfStereoAuxes = 2;
    c.mNumberOfMonoMatrices = 4;
    c.mNumberOfStereoMatrices = 2;
    c.mNumberOfPAFLs = 1;
    c.mMainMixMode = nMixerConfig::LR;
    c.mStereoLRChannels = true;
    c.UpdateCache();
    static_assert(sMixerConfigurationSettings::kMaximumNumberOfMixes == 42, "the bench fills the engine");
    return c;
}

// The surface's patching: every input unpatched.
class cBenchMapper : public cChannelMapperBase
{
public:
    cBenchMapper() : cChannelMapperBase("Bench Surface Channel Mapper", 0, false)
    {
        mMixerConfiguration = Configuration();
        mSources.fill(sAudioSource{});
        mLists.mInputChannels = mSources.data();
    }
    ~cBenchMapper() override { Unregister(); }
    void SetChannelSelectorManager(cChannelSelectorManager*) override {}

protected:
    UBYTE GetVirtualSoundCheckMode() const override { return VSC_OFF; }
    UBYTE GetVirtualSoundCheckRangeStart() const override { return 0; }
    UBYTE GetVirtualSoundCheckRangeEnd() const override { return 0; }

private:
    std::array<sAudioSource, kNumberOfInputChannels> mSources;
};

// Counts what it is sent; the syscall thread delivers, the bench reads.
class cCountingSink : public cNetObject
{
public:
    cCountingSink(const char* name, UWORD parameters) : cNetObject(name, parameters) {}
    ~cCountingSink() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override { mReceived.fetch_add(1, std::memory_order_release); }
    ULONG Received() const { return mReceived.load(std::memory_order_acquire); }

private:
    std::atomic<ULONG> mReceived{0};
};

// Answers a synchronised link with a value, as the engine's objects do.
class cPlainSource : public cNetObject
{
public:
    cPlainSource(const char* name, UWORD parameters) : cNetObject(name, parameters) {}
    ~cPlainSource() override { Unregister(); }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD) override
    {
        cJVNetMessage message(2);
        message.SetDataBufferUWORD(0x4000, 0);
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        SyscallSendMessage(message);
    }
};

bool WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

bool BuilderIdle()
{
    return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0;
}

class cBench
{
public:
    static constexpr int kPlainObjects = 64;

    bool Start()
    {
        nVXBoxTest::EnsureQtApplication();
        cEventLoggerInterface::SetInstance(&mLogger);
        mApplication = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(mFolder.path());
        mApplication->Start();
        if (!nVXBoxTest::WaitForLinks() || !SendConfiguration())
        {
            return false;
        }
        const cAudioCoreDM& core = *mApplication->GetBox()->GetAudioCore();
        if (!WaitFor([&] {
                cSyscallMessagesPollLocker pollLock;
                return core.GetMixerConfiguration() == Configuration();
            }) ||
            !nVXBoxTest::WaitForLinks())
        {
            return false;
        }
        // The engine objects not built offline are given up soon, as the surface's own tests do.
        gSystemBuilder->SetRetryTimeLimit(100);
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cBankSwitcherManager>();
        mManager->SetMixerConfiguration(Configuration());
        mMapper = std::make_unique<cBenchMapper>();
        mFence = std::make_unique<cCountingSink>("Bench Fence", 0);
        mChannels = std::make_unique<cSurfaceChannels>(mManager.get(), nullptr, 0, nullptr, nullptr);
        mChannels->UseEngine(sStripEngine("", Configuration(), sInputConfigurationSettings()));
        mChannels->InitialEnquiryComplete(mMapper.get());
        return true;
    }
    void Stop()
    {
        nVXBoxTest::WaitForLinks();
        {
            cSyscallMessagesPollLocker pollLock;
            mChannels.reset();
            mFence.reset();
            mMapper.reset();
            mManager.reset();
            mSinks.clear();
            mSources.clear();
        }
        mApplication.reset();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // One rebuild; the link commands it queued and those the builder made.
    bool Rebuild(ULONG& requested, ULONG& made)
    {
        const ULONG requestedBefore = gSystemBuilder->GetRequested();
        const ULONG madeBefore = gSystemBuilder->GetMade();
        {
            cSyscallMessagesPollLocker pollLock;
            mChannels->NewMixerConfiguration(false);
        }
        if (!WaitFor(BuilderIdle) || !Fence())
        {
            return false;
        }
        requested = gSystemBuilder->GetRequested() - requestedBefore;
        made = gSystemBuilder->GetMade() - madeBefore;
        return true;
    }

    // Plain sources linked to plain sinks, count links in all, made untimed.
    bool MakePlainObjects(ULONG count)
    {
        mPlainLinks = count;
        const UWORD perObject = UWORD((count + kPlainObjects - 1) / kPlainObjects);
        {
            cSyscallMessagesPollLocker pollLock;
            char name[64];
            for (int i = 0; i < kPlainObjects; ++i)
            {
                std::snprintf(name, sizeof name, "Bench Plain Source %02d", i);
                mSources.push_back(std::make_unique<cPlainSource>(name, perObject));
                std::snprintf(name, sizeof name, "Bench Plain Sink %02d", i);
                mSinks.push_back(std::make_unique<cCountingSink>(name, perObject));
            }
        }
        const ULONG before = Received();
        QueuePlain(false);
        return WaitFor([&] { return BuilderIdle() && Received() - before >= mPlainLinks; });
    }
    // Half the commands take the plain links down, half make them again with their values.
    bool RelinkPlain(ULONG commands)
    {
        const ULONG half = std::min<ULONG>(commands / 2, mPlainLinks);
        const ULONG before = Received();
        QueuePlain(true, half);
        QueuePlain(false, half);
        return WaitFor([&] { return BuilderIdle() && Received() - before >= half; });
    }

private:
    bool SendConfiguration()
    {
        cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
        Configuration().PackJVNetMessage(message, 0);
        message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
        {
            cSyscallMessagesPollLocker pollLock;
            cNetObject* object = nVXBoxTest::FindLocal(cVXIdentification::kName);
            if (object == nullptr)
            {
                return false;
            }
            message.mDestination = object->GetHandle();
        }
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        message.mMethod = cVXIdentification::SET_MIXER_CONFIGURATION;
        return SyscallSendMessage(message);
    }
    // A marker through the same queue: what was sent before it has been delivered when it arrives.
    bool Fence()
    {
        const ULONG before = mFence->Received();
        cJVNetMessage message(0);
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        message.mMethod = PARAMETER_BASE;
        {
            cSyscallMessagesPollLocker pollLock;
            message.mDestination = mFence->GetHandle();
        }
        return SyscallSendMessage(message) && WaitFor([&] { return mFence->Received() > before; });
    }
    void QueuePlain(bool remove, ULONG count = ~ULONG(0))
    {
        count = std::min(count, mPlainLinks);
        char source[64];
        char sink[64];
        cSyscallMessagesPollLocker pollLock;
        for (ULONG i = 0; i < count; ++i)
        {
            const int object = int(i % kPlainObjects);
            const UWORD parameter = UWORD(PARAMETER_BASE + i / kPlainObjects);
            std::snprintf(source, sizeof source, "Bench Plain Source %02d", object);
            std::snprintf(sink, sizeof sink, "Bench Plain Sink %02d", object);
            cAudioDriver::QueueLinkCommand(source, parameter, sink, parameter, remove, true, false);
        }
    }
    ULONG Received() const
    {
        ULONG total = 0;
        for (const auto& sink : mSinks)
        {
            total += sink->Received();
        }
        return total;
    }

    QTemporaryDir mFolder;
    cSilentEventLogger mLogger;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mApplication;
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cBenchMapper> mMapper;
    std::unique_ptr<cCountingSink> mFence;
    std::unique_ptr<cSurfaceChannels> mChannels;
    std::vector<std::unique_ptr<cPlainSource>> mSources;
    std::vector<std::unique_ptr<cCountingSink>> mSinks;
    ULONG mPlainLinks = 0;
};

cBench* gBench = nullptr;
ULONG gCommands = 0;
ULONG gMade = 0;

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace

static void BM_ChannelListRebuild(benchmark::State& state)
{
    for (auto _ : state)
    {
        ULONG requested = 0;
        ULONG made = 0;
        const auto start = std::chrono::steady_clock::now();
        if (!gBench->Rebuild(requested, made))
        {
            state.SkipWithError("the rebuild did not settle in time");
            return;
        }
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        state.counters["commands"] = double(requested);
        state.counters["made"] = double(made);
    }
}
BENCHMARK(BM_ChannelListRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_PlainLinkCommands(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!gBench->RelinkPlain(gCommands))
        {
            state.SkipWithError("the plain links did not settle in time");
            return;
        }
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        state.counters["commands"] = double(gCommands / 2 * 2);
    }
}
BENCHMARK(BM_PlainLinkCommands)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    QStandardPaths::setTestModeEnabled(true);
    cBench bench;
    gBench = &bench;
    // The first build and one rebuild, untimed, tell how many commands a rebuild queues.
    if (!bench.Start() || !nVXBoxTest::WaitForLinks() || !bench.Rebuild(gCommands, gMade) ||
        !bench.MakePlainObjects(gCommands / 2))
    {
        std::fprintf(stderr, "the engine and channel list did not start\n");
        bench.Stop();
        return 1;
    }
    std::printf("a rebuild queues %lu link commands, of which the builder makes %lu\n", (unsigned long)gCommands,
                (unsigned long)gMade);
    cCollectingReporter reporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench.Stop();
    gBench = nullptr;

    const std::map<std::string, std::vector<double>>& times = reporter.mTimes;
    const auto rebuild = times.find("BM_ChannelListRebuild");
    const auto plain = times.find("BM_PlainLinkCommands");
    if (rebuild == times.end() || plain == times.end())
    {
        return 0;
    }
    PrintMedianTable(times, "milliseconds", rebuild->second.size(), 24, 9, 2);
    std::printf("Rebuild / plain link commands: median %.2fx (goal: within 1.5x; rebuild goal: under 1000 ms)\n",
                MedianOf(rebuild->second) / MedianOf(plain->second));
    return 0;
}
