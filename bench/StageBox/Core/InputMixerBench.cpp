// The input mixer's recompute after a DCA level change beside plain loops of the same
// look-ups over its 96 x 56 cells, in one run: goal, the recompute within 2x of the plain loop.
#include "bench/StageBox/Core/InputMixerBenchEngine.h"
#include "bench/Support/BenchmarkArguments.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace nInputMixerBench;

// The shared engine with DCA 0 at 0 dB as the mixer last heard it.
class cDCAEngine : public cEngine
{
public:
    cDCAEngine()
    {
        mMixer->SetDCAGroupGain(0, 0);
        gRegistryRouter->SyscallPoll();
    }
};

template <typename tPass> void RunPasses(benchmark::State& state, tPass&& pass)
{
    for (auto _ : state)
    {
        pass();
    }
}
} // namespace

// A DCA level change: every member's effective level and all 56 of its gains, each
// changed one written as a coefficient (through the inert DSP layer) and told.
static void BM_InputMixerRecomputeAfterDCAChange(benchmark::State& state)
{
    cDCAEngine engine;
    SWORD level = 0;
    RunPasses(state, [&] {
        level = OtherLevel(level);
        engine.mMixer->SetDCAGroupGain(0, level);
    });
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_InputMixerRecomputeAfterDCAChange)->Unit(benchmark::kMicrosecond);

// The same arithmetic bare: for each input and bus, its level plus the bus's own
// term, the coefficient looked up and stored.
static void BM_PlainLoopOfTheSameLookUps(benchmark::State& state)
{
    cDCAEngine engine;
    const std::vector<SWORD> terms = OwnTerms(engine);
    std::vector<ULONG> coefficients(size_t(kInputs) * kBuses);
    SWORD level = 0;
    RunPasses(state, [&] {
        level = OtherLevel(level);
        LookUpEveryCell(level, terms, coefficients);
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
    cDCAEngine engine;
    const std::vector<SWORD> terms = OwnTerms(engine);
    SWORD level = 0;
    RunPasses(state, [&] {
        level = OtherLevel(level);
        for (UBYTE input = 0; input < kInputs; ++input)
        {
            for (UBYTE bus = 0; bus < kBuses; ++bus)
            {
                const SWORD term = terms[size_t(input) * kBuses + bus];
                if (term <= kOff)
                {
                    continue;
                }
                engine.mFPGA->SetInputMixCoefficient(input, bus, Coefficient(Add(level, term)),
                                                     INPUT_MIX_SEND_SOURCE_3);
            }
        }
    });
    state.SetItemsProcessed(state.iterations() * kInputs * kBuses);
}
BENCHMARK(BM_PlainLoopWritingThroughTheDSPLayer)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    std::map<std::string, std::vector<double>> times;
    if (!RunInterleaved(argc, argv, times))
    {
        return 1;
    }
    const auto recompute = times.find("BM_InputMixerRecomputeAfterDCAChange");
    const auto plain = times.find("BM_PlainLoopOfTheSameLookUps");
    if (recompute == times.end() || plain == times.end())
    {
        return 0;
    }
    PrintMedianTable(times, "microseconds", recompute->second.size(), 40, 8, 1);
    std::printf("Recompute / plain loop: median %.2fx, best %.2fx (goal: at most 2.00x)\n",
                MedianOf(recompute->second) / MedianOf(plain->second),
                *std::min_element(recompute->second.begin(), recompute->second.end()) /
                    *std::min_element(plain->second.begin(), plain->second.end()));
    return 0;
}
