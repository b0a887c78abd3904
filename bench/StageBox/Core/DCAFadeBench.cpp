// One cross-fade pass of "DCA Levels and Mutes" with all 96 inputs in the
// fading DCA, each sending to every bus, beside plain loops over the same 96 x
// 56 cells in the same run. Goal: the pass within 1.5x of the floor loop, which
// does only each cell's own work and nothing else: the level added to the
// cell's own term, the coefficient word looked up in the table of every gain's
// word, compared with the word last written there and, when it differs,
// stored. The floor walks the levels the fade itself takes, so that both look
// up new table entries on every pass; the old floor, at two alternating levels
// whose entries stay cached, is kept beside it. Beside them, as before, a multiply of every gain by the DCA's linear
// level (the old 2x goal) and the mixer's add-and-look-up bare. The pass's
// words reach the driver, which drops them here (no device is open and no
// write sink watches), and no one subscribes to the gains: the ring writes and
// informs of a running engine are not in its figure. Every benchmark runs
// quiet, then again beside a busy load, in the same run.
#include "JVNet/Core/MethodNumbers.h"
#include "bench/StageBox/Core/InputMixerBenchEngine.h"
#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/CollectingReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace nInputMixerBench;

// A fade long enough that every pass moves the level.
constexpr UWORD kFadeFrames = 2000;

// The shared engine with the DCA's own levels told to the mixers, as at start.
class cFadeEngine : public cEngine
{
public:
    cFadeEngine()
    {
        mDCA->TellMixersOfSettings();
        gRegistryRouter->SyscallPoll();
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
};
} // namespace

// One fade pass: four action ticks, the fourth moving DCA 0 one step and the
// input mixer recomputing and writing every member's 56 gains. A finished fade
// is turned round by a recall, as the next scene would.
static void BM_DCAFadePass(benchmark::State& state)
{
    cFadeEngine engine;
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
    cFadeEngine engine;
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
    cFadeEngine engine;
    const std::vector<SWORD> terms = OwnTerms(engine);
    std::vector<ULONG> coefficients(terms.size());
    SWORD level = 0;
    for (auto _ : state)
    {
        level = OtherLevel(level);
        LookUpEveryCell(level, terms, coefficients);
        benchmark::DoNotOptimize(coefficients.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_PlainLookUpLoop)->Unit(benchmark::kMicrosecond);

// The floor's table and last words, and one pass of it at a level: per cell the level added to its
// own term, the coefficient word (with the cell's tap point) taken from a table of every gain's
// word, compared with the word last written there, and stored with its address when it differs.
class cFloor
{
public:
    explicit cFloor(cFadeEngine& engine) : mTerms(OwnTerms(engine)), mTable(size_t(1) << 16), mWords(kBuses)
    {
        for (size_t bits = 0; bits < mTable.size(); ++bits)
        {
            mTable[bits] = cInputMixerDriver::GainToCoefficient(SWORD(UWORD(bits)), 0) * 16 + INPUT_MIX_SEND_SOURCE_3;
        }
        mWritten.assign(mTerms.size(), mTable[UWORD(kOff)]);
    }

    void Pass(SWORD level)
    {
        for (size_t input = 0; input < kInputs; ++input)
        {
            UWORD count = 0;
            for (size_t bus = 0; bus < kBuses; ++bus)
            {
                const size_t cell = input * kBuses + bus;
                const ULONG word = mTable[UWORD(Add(level, mTerms[cell]))];
                if (word != mWritten[cell])
                {
                    mWritten[cell] = word;
                    mWords[count++] = {UWORD(cell * 8), word};
                }
            }
            mTotal += count;
            benchmark::DoNotOptimize(mWords.data());
        }
        benchmark::ClobberMemory();
    }

    ULONG mTotal = 0;

private:
    const std::vector<SWORD> mTerms;
    std::vector<ULONG> mTable;
    std::vector<ULONG> mWritten;
    std::vector<sDSPWord> mWords;
};

// The old floor: the level alternating between two values, so that every look-up after the first
// two passes finds its table entry cached.
static void BM_FloorLoop(benchmark::State& state)
{
    cFadeEngine engine;
    cFloor floor(engine);
    SWORD level = 0;
    for (auto _ : state)
    {
        level = OtherLevel(level);
        floor.Pass(level);
    }
    benchmark::DoNotOptimize(floor.mTotal);
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_FloorLoop)->Unit(benchmark::kMicrosecond);

// The floor at the fade's own levels: the levels DCA 0 takes pass by pass, down to -40 dB and back,
// taken from the DCA itself, so that each pass looks up the same new table entries the fade pass
// does.
static void BM_FloorLoopFading(benchmark::State& state)
{
    std::vector<SWORD> levels;
    {
        cFadeEngine engine;
        for (SWORD target : {SWORD(-40 * 256), SWORD(0)})
        {
            engine.Recall(target);
            while (engine.mDCA->IsFadeRunning() && engine.mDCA->GetDCAAttributes(0).mCurrentLevel != target)
            {
                for (int tick = 0; tick < cDCALevelsAndMutes::kTicksPerFadePass; ++tick)
                {
                    engine.mDCA->ActionTick();
                }
                levels.push_back(engine.mDCA->GetDCAAttributes(0).mCurrentLevel);
            }
        }
    }
    cFadeEngine engine;
    cFloor floor(engine);
    size_t next = 0;
    for (auto _ : state)
    {
        floor.Pass(levels[next]);
        next = next + 1 == levels.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(floor.mTotal);
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_FloorLoopFading)->Unit(benchmark::kMicrosecond);

namespace
{
// The goal's ratios of one run's medians; false when a benchmark did not run.
bool Report(const char* when, const std::map<std::string, std::vector<double>>& times)
{
    const auto pass = times.find("BM_DCAFadePass");
    const auto multiply = times.find("BM_PlainMultiplyLoop");
    const auto lookUp = times.find("BM_PlainLookUpLoop");
    const auto floor = times.find("BM_FloorLoop");
    const auto fading = times.find("BM_FloorLoopFading");
    if (pass == times.end() || multiply == times.end() || lookUp == times.end() || floor == times.end() ||
        fading == times.end())
    {
        return false;
    }
    std::printf("---- %s\n", when);
    PrintMedianTable(times, "microseconds", pass->second.size(), 24, 8, 1);
    const auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("%s: fade pass / floor loop at the fade's levels: median %.2fx, best %.2fx (goal: at most 1.50x)\n",
                when, MedianOf(pass->second) / MedianOf(fading->second), best(pass->second) / best(fading->second));
    std::printf("%s: fade pass / floor loop at two levels (the old floor): median %.2fx, best %.2fx\n", when,
                MedianOf(pass->second) / MedianOf(floor->second), best(pass->second) / best(floor->second));
    std::printf("%s: fade pass / multiply loop: median %.2fx (the old goal: at most 2.00x); / look-up loop: median "
                "%.2fx\n",
                when, MedianOf(pass->second) / MedianOf(multiply->second),
                MedianOf(pass->second) / MedianOf(lookUp->second));
    std::printf("%s: floor loop / multiply loop: median %.2fx\n", when,
                MedianOf(floor->second) / MedianOf(multiply->second));
    std::printf("%s: fade pass: median %.3f ms of the 80 ms between passes\n", when,
                MedianOf(pass->second) / 1000.0);
    return true;
}
} // namespace

// Quiet, then again beside a busy load, in one run.
int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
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
    Report("quiet", quiet.mTimes);
    Report("busy", busy.mTimes);
    return 0;
}
