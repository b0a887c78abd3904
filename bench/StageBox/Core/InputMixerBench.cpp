#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include "bench/Support/BenchmarkArguments.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UBYTE kInputs = 96;
constexpr UBYTE kBuses = 56;
constexpr SWORD kOff = -32767;

// The automatic mic mixer the input mixer links to, holding no input.
class cAutoMicMixer : public cNetObject
{
public:
    cAutoMicMixer() : cNetObject("AutoMicMixer", 97) {}
    ~cAutoMicMixer() override { Unregister(); }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD) override
    {
        mReplyMessage.SetLength(1);
        mReplyMessage.SetDataBufferUBYTE(0, 0);
        mReplyMessage.mConnectionId = connectionId;
        mReplyMessage.mDestination = handle;
        mReplyMessage.mMethod = destinationMethod;
        SyscallSendMessage(mReplyMessage);
    }
};

// The engine as it starts, with a full configuration (42 buses) and every input a
// member of DCA 0, with its fader up and a send to every bus, so that a DCA change
// changes nearly every gain.
class cEngine
{
public:
    cEngine()
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mConfiguration.mNumberOfMonoGroups = 8;
        mConfiguration.mNumberOfStereoGroups = 2;
        mConfiguration.mNumberOfMonoFXSends = 4;
        mConfiguration.mNumberOfStereoFXSends = 2;
        mConfiguration.mNumberOfMonoAuxes = 8;
        mConfiguration.mNumberOfStereoAuxes = 2;
        mConfiguration.mNumberOfMonoMatrices = 2;
        mConfiguration.mNumberOfStereoMatrices = 1;
        mConfiguration.mNumberOfPAFLs = 2;
        mConfiguration.mMainMixMode = nMixerConfig::LR;
        mConfiguration.UpdateCache();
        sFPGAMixerBusCounts counts;
        counts.mNumberOfMonoGroups = 8;
        counts.mNumberOfStereoGroups = 2;
        counts.mNumberOfMonoFXSends = 4;
        counts.mNumberOfStereoFXSends = 2;
        counts.mNumberOfMonoAuxes = 8;
        counts.mNumberOfStereoAuxes = 2;
        counts.mNumberOfMonoMatrices = 2;
        counts.mNumberOfStereoMatrices = 1;
        counts.mNumberOfPAFLs = 2;
        counts.mMainMixMode = nMixerConfig::LR;
        mStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x200000, false, true);
        mDCA = std::make_unique<cDCALevelsAndMutes>(*mStorage, mSafes, mFilter, mConfiguration);
        mGanging = std::make_unique<cChannelGangingMaster>(*mStorage, mConfiguration, mInputConfiguration);
        mFollowPan = std::make_unique<cFollowPanSettings>(*mStorage, mConfiguration);
        mFPGA = std::make_unique<cFPGAMixer>(&mFDSP, counts);
        mAutoMicMixer = std::make_unique<cAutoMicMixer>();
        mDriver = std::make_unique<cInputMixerDriver>(*mStorage, mConfiguration, mInputConfiguration, mDCA.get(),
                                                      mGanging.get(), mSafes, mFilter, mFPGA.get(), mFollowPan.get());
        mMixer = mDriver->GetInputMixer();
        mMixer->CreateAutoMicMixerAssignments();
        for (UBYTE input = 0; input < kInputs; ++input)
        {
            mMixer->SetDCAGroupAssign(0, input, true);
            mMixer->SetMainGain(input, 0);
            for (UBYTE bus = 0; bus < kBuses; ++bus)
            {
                mMixer->SetGroupSwitch(input, bus, true);
                mMixer->SetAuxGain(input, bus, SWORD(-256 * (bus % 12)));
                mMixer->SetMatrixGain(input, bus, SWORD(-256 * (bus % 7)));
            }
        }
        mMixer->SetDCAGroupGain(0, 0);
        gRegistryRouter->SyscallPoll();
    }

    ~cEngine()
    {
        mDriver.reset();
        mAutoMicMixer.reset();
        mFollowPan.reset();
        UninitialiseSyscall();
    }

    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mFDSP{&mManager};
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cDCALevelsAndMutes> mDCA;
    std::unique_ptr<cChannelGangingBase> mGanging;
    std::unique_ptr<cFollowPanSettings> mFollowPan;
    std::unique_ptr<cFPGAMixer> mFPGA;
    std::unique_ptr<cAutoMicMixer> mAutoMicMixer;
    std::unique_ptr<cInputMixerDriver> mDriver;
    cInputMixer* mMixer = nullptr;
};

template <typename tPass> void RunPasses(benchmark::State& state, tPass&& pass)
{
    for (auto _ : state)
    {
        pass();
    }
}

// Keeps each repetition's time per pass, by benchmark, as the console shows it.
class cCollectingReporter : public benchmark::ConsoleReporter
{
public:
    cCollectingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.error_occurred == false && run.iterations > 0)
            {
                mMicroseconds[run.run_name.function_name].push_back(run.real_accumulated_time * 1e6 /
                                                                    double(run.iterations));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> mMicroseconds;
};

SWORD Add(int a, int b)
{
    if (a <= kOff || b <= kOff || a + b <= kOff)
    {
        return kOff;
    }
    return SWORD(std::min(a + b, 32767));
}

// Each gain's own term, as the mixer has it after its last recompute.
std::vector<SWORD> OwnTerms(cEngine& engine)
{
    std::vector<SWORD> terms(size_t(kInputs) * kBuses);
    const SWORD level0 = engine.mMixer->GetAttributes(0).mTotalGain;
    for (UBYTE input = 0; input < kInputs; ++input)
    {
        for (UBYTE bus = 0; bus < kBuses; ++bus)
        {
            const SWORD gain = engine.mMixer->GetRawGain(input, bus);
            terms[size_t(input) * kBuses + bus] = gain <= kOff ? kOff : SWORD(gain - level0);
        }
    }
    return terms;
}
} // namespace

// A DCA level change: every member's effective level and all 56 of its gains, each
// changed one written as a coefficient (through the inert DSP layer) and told.
static void BM_InputMixerRecomputeAfterDCAChange(benchmark::State& state)
{
    cEngine engine;
    SWORD level = 0;
    RunPasses(state, [&] {
        level = level == -256 ? SWORD(-512) : SWORD(-256);
        engine.mMixer->SetDCAGroupGain(0, level);
    });
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_InputMixerRecomputeAfterDCAChange)->Unit(benchmark::kMicrosecond);

// The same arithmetic bare: for each input and bus, its level plus the bus's own
// term, the coefficient looked up and stored.
static void BM_PlainLoopOfTheSameLookUps(benchmark::State& state)
{
    cEngine engine;
    const std::vector<SWORD> terms = OwnTerms(engine);
    std::vector<ULONG> coefficients(size_t(kInputs) * kBuses);
    SWORD level = 0;
    RunPasses(state, [&] {
        level = level == -256 ? SWORD(-512) : SWORD(-256);
        for (size_t cell = 0; cell < coefficients.size(); ++cell)
        {
            const SWORD gain = Add(level, terms[cell]);
            coefficients[cell] =
                gain < cInputMixerDriver::kLowestGain ? 0 : ULONG(COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0)) >> 4;
        }
        benchmark::DoNotOptimize(coefficients.data());
        benchmark::ClobberMemory();
    });
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_PlainLoopOfTheSameLookUps)->Unit(benchmark::kMicrosecond);

// The plain loop with each coefficient written through the same inert DSP layer
// as the mixer writes it: what the writing itself costs.
static void BM_PlainLoopWritingThroughTheDSPLayer(benchmark::State& state)
{
    cEngine engine;
    const std::vector<SWORD> terms = OwnTerms(engine);
    SWORD level = 0;
    RunPasses(state, [&] {
        level = level == -256 ? SWORD(-512) : SWORD(-256);
        for (UBYTE input = 0; input < kInputs; ++input)
        {
            for (UBYTE bus = 0; bus < kBuses; ++bus)
            {
                const SWORD term = terms[size_t(input) * kBuses + bus];
                if (term <= kOff)
                {
                    continue;
                }
                const SWORD gain = Add(level, term);
                engine.mFPGA->SetInputMixCoefficient(
                    input, bus,
                    gain < cInputMixerDriver::kLowestGain ? 0 : ULONG(COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0)) >> 4,
                    INPUT_MIX_SEND_SOURCE_3);
            }
        }
    });
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_PlainLoopWritingThroughTheDSPLayer)->Unit(benchmark::kMicrosecond);

namespace
{
double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
} // namespace

int main(int argc, char** argv)
{
    // The three take turns, so that a change in the machine's load falls on all; a flag given on
    // the command line comes later and wins.
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    cCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::map<std::string, std::vector<double>>& times = reporter.mMicroseconds;
    const auto recompute = times.find("BM_InputMixerRecomputeAfterDCAChange");
    const auto plain = times.find("BM_PlainLoopOfTheSameLookUps");
    if (recompute == times.end() || plain == times.end())
    {
        return 0;
    }
    std::printf("\nmicroseconds per pass over %zu repetitions each\n", recompute->second.size());
    for (const auto& entry : times)
    {
        std::printf("%-40s median %8.1f  best %8.1f\n", entry.first.c_str(), MedianOf(entry.second),
                    *std::min_element(entry.second.begin(), entry.second.end()));
    }
    std::printf("Recompute / plain loop: median %.2fx, best %.2fx (goal: at most 2.00x)\n",
                MedianOf(recompute->second) / MedianOf(plain->second),
                *std::min_element(recompute->second.begin(), recompute->second.end()) /
                    *std::min_element(plain->second.begin(), plain->second.end()));
    return 0;
}
