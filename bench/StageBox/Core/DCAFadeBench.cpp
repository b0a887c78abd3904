// One cross-fade pass of "DCA Levels and Mutes" with all 96 inputs in the
// fading DCA, each sending to every bus, beside plain loops over the same 96 x
// 56 cells in the same run: a multiply of every gain by the DCA's level, and
// the add-and-look-up the mixer does per coefficient. Goal: the pass within 2x
// of the plain loop, and far below the 80 ms between passes.
#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SceneManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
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
#include <cmath>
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
// A fade long enough that every pass moves the level.
constexpr UWORD kFadeFrames = 2000;

// The engine's input side with every input in DCA 0, its fader up and a send to every bus.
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
        mDriver = std::make_unique<cInputMixerDriver>(*mStorage, mConfiguration, mInputConfiguration, mDCA.get(),
                                                      mGanging.get(), mSafes, mFilter, mFPGA.get(), mFollowPan.get());
        mMixer = mDriver->GetInputMixer();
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
        mDCA->TellMixersOfSettings();
        gRegistryRouter->SyscallPoll();
    }

    ~cEngine()
    {
        gCrossFadeTimeInFrames = 0;
        mDriver.reset();
        mFollowPan.reset();
        mGanging.reset();
        mDCA.reset();
        UninitialiseSyscall();
    }

    // A recall that fades DCA 0 towards level.
    void Recall(SWORD level)
    {
        cJVNetMessage message;
        message.mMethod = M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED;
        message.AppendDataBufferUBYTE(cDCALevelsAndMutes::DCA_VERSION1);
        for (UBYTE group = 0; group < cDCALevelsAndMutes::kNumberOfDCAs; ++group)
        {
            message.AppendDataBufferUBYTE(0);
            message.AppendDataBufferUBYTE(0);
            message.AppendDataBufferSWORD(group == 0 ? level : 0);
        }
        gCrossFadeTimeInFrames = kFadeFrames;
        mDCA->EntrypointMessage(message);
        gCrossFadeTimeInFrames = 0;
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
    std::unique_ptr<cInputMixerDriver> mDriver;
    cInputMixer* mMixer = nullptr;
};

SWORD Add(int a, int b)
{
    if (a <= kOff || b <= kOff || a + b <= kOff)
    {
        return kOff;
    }
    return SWORD(std::min(a + b, 32767));
}

// Each gain's own term, as the mixer has it, without the DCA's level.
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

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
} // namespace

// One fade pass: four action ticks, the fourth moving DCA 0 one step and the
// input mixer recomputing and writing every member's 56 gains. A finished fade
// is turned round by a recall, as the next scene would.
static void BM_DCAFadePass(benchmark::State& state)
{
    cEngine engine;
    SWORD target = SWORD(-40 * 256);
    engine.Recall(target);
    for (auto _ : state)
    {
        if (!engine.mDCA->IsFadeRunning() || engine.mDCA->GetDCAAttributes(0).mCurrentLevel == target)
        {
            target = target == 0 ? SWORD(-40 * 256) : SWORD(0);
            engine.Recall(target);
        }
        for (int tick = 0; tick < cDCALevelsAndMutes::kTicksPerFadePass; ++tick)
        {
            engine.mDCA->ActionTick();
        }
    }
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_DCAFadePass)->Unit(benchmark::kMicrosecond);

// Every one of the 96 x 56 linear gains multiplied by the DCA's linear level.
static void BM_PlainMultiplyLoop(benchmark::State& state)
{
    cEngine engine;
    const std::vector<SWORD> terms = OwnTerms(engine);
    std::vector<float> own(terms.size());
    for (size_t cell = 0; cell < terms.size(); ++cell)
    {
        own[cell] = terms[cell] <= kOff ? 0.0f : std::pow(10.0f, float(terms[cell]) / (256.0f * 20.0f));
    }
    std::vector<ULONG> coefficients(terms.size());
    float level = 1.0f;
    for (auto _ : state)
    {
        level = level == 0.5f ? 0.25f : 0.5f;
        for (size_t cell = 0; cell < coefficients.size(); ++cell)
        {
            coefficients[cell] = ULONG(own[cell] * level * float(1 << 27));
        }
        benchmark::DoNotOptimize(coefficients.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_PlainMultiplyLoop)->Unit(benchmark::kMicrosecond);

// The mixer's arithmetic bare: each cell's level plus its own term, the coefficient looked up.
static void BM_PlainLookUpLoop(benchmark::State& state)
{
    cEngine engine;
    const std::vector<SWORD> terms = OwnTerms(engine);
    std::vector<ULONG> coefficients(terms.size());
    SWORD level = 0;
    for (auto _ : state)
    {
        level = level == -256 ? SWORD(-512) : SWORD(-256);
        for (size_t cell = 0; cell < coefficients.size(); ++cell)
        {
            const SWORD gain = Add(level, terms[cell]);
            coefficients[cell] =
                gain < cInputMixerDriver::kLowestGain ? 0 : ULONG(COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0)) >> 4;
        }
        benchmark::DoNotOptimize(coefficients.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_PlainLookUpLoop)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The three take turns, so that a change in the machine's load falls on all.
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    cCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::map<std::string, std::vector<double>>& times = reporter.mMicroseconds;
    const auto pass = times.find("BM_DCAFadePass");
    const auto multiply = times.find("BM_PlainMultiplyLoop");
    const auto lookUp = times.find("BM_PlainLookUpLoop");
    if (pass == times.end() || multiply == times.end() || lookUp == times.end())
    {
        return 0;
    }
    std::printf("\nmicroseconds per pass over %zu repetitions each\n", pass->second.size());
    for (const auto& entry : times)
    {
        std::printf("%-24s median %8.1f  best %8.1f\n", entry.first.c_str(), MedianOf(entry.second),
                    *std::min_element(entry.second.begin(), entry.second.end()));
    }
    std::printf("Fade pass / multiply loop: median %.2fx; / look-up loop: median %.2fx (goal: at most 2.00x)\n",
                MedianOf(pass->second) / MedianOf(multiply->second),
                MedianOf(pass->second) / MedianOf(lookUp->second));
    std::printf("Fade pass: median %.3f ms of the 80 ms between passes\n", MedianOf(pass->second) / 1000.0);
    return 0;
}
