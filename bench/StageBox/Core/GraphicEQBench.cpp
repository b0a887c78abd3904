// The graphic EQ's cost: one fader move (the combinational gain reduction and
// the 28 bells) beside a plain loop of the same 28 bell computations, run in
// turns in one process so that the machine's load falls on both (goal: within
// 3x); and one tick of all 56 graphic EQs after every fader of each moved
// (goal: under 2 ms of the 20 ms tick). The units are real, on a registry and
// a storage file, with no processor (the editor's case).
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/GraphicEQConsts.h"
#include "StageBox/Core/GraphicEQDriver.h"
#include "StageBox/Core/GraphicEQUnit.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/CollectingReporter.h"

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
constexpr int kUnits = 56;
constexpr int kBands = nGEQ::kNumberOfBands;

class cEngine
{
public:
    cEngine()
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x200000, false, true);
        for (int unit = 0; unit < kUnits; ++unit)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "Graphic EQ, Bench Channel %02d ", unit + 1);
            mDrivers.push_back(std::make_unique<cGraphicEQDriver>(name, nullptr, 0, 0, 0, *mStorage, true));
        }
    }

    cGraphicEQUnit& Unit(int index) { return *mDrivers[size_t(index)]->GetGraphicEQUnit(); }

    // A fader message as a surface sends it; the gains alternate so that every move changes the band.
    void MoveFader(int unit, int band, int step)
    {
        cJVNetMessage& message = mMessage;
        message.SetLength(0);
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        message.mDestination = Unit(unit).GetHandle();
        message.mMethod = UWORD(cGraphicEQUnit::kFirstFaderParameter + band);
        message.AppendDataBufferUWORD(UWORD(0x8000 + ((step + band) % 2 == 0 ? 6 : -6) * 256 + band * 16));
        Unit(unit).EntrypointMessage(message);
    }

private:
    cJVNetMessage mMessage{2};
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::vector<std::unique_ptr<cGraphicEQDriver>> mDrivers;
};

cEngine& Engine()
{
    static cEngine* engine = new cEngine();
    return *engine;
}

// A fader move that changes all 28 reduced gains: the reduction and 28 bells, through the unit's tick.
void BM_GraphicEQFaderMoveWithAllBells(benchmark::State& state)
{
    cEngine& engine = Engine();
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        for (int band = 0; band < kBands; ++band)
        {
            engine.MoveFader(0, band, step);
        }
        engine.Unit(0).ActionTick();
    }
}
BENCHMARK(BM_GraphicEQFaderMoveWithAllBells)->Unit(benchmark::kMicrosecond);

// The same 28 bells and nothing else.
void BM_PlainLoopOf28Bells(benchmark::State& state)
{
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        for (int band = 0; band < kBands; ++band)
        {
            const float gain = float((step + band) % 2 == 0 ? 6 : -6) + band * 0.0625f;
            nGEQ::sBiquadWords words = nGEQ::BellWords(gain, UBYTE(band), nGEQ::BELL_CONST_Q);
            benchmark::DoNotOptimize(words);
        }
    }
}
BENCHMARK(BM_PlainLoopOf28Bells)->Unit(benchmark::kMicrosecond);

// Every fader of every graphic EQ moved, then one tick of all 56.
void BM_AllGraphicEQsRecomputedInOneTick(benchmark::State& state)
{
    cEngine& engine = Engine();
    int step = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ++step;
        for (int unit = 0; unit < kUnits; ++unit)
        {
            for (int band = 0; band < kBands; ++band)
            {
                engine.MoveFader(unit, band, step);
            }
        }
        state.ResumeTiming();
        for (int unit = 0; unit < kUnits; ++unit)
        {
            engine.Unit(unit).ActionTick();
        }
    }
}
BENCHMARK(BM_AllGraphicEQsRecomputedInOneTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    cCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& times = reporter.mTimes;
    const auto move = times.find("BM_GraphicEQFaderMoveWithAllBells");
    const auto plain = times.find("BM_PlainLoopOf28Bells");
    const auto all = times.find("BM_AllGraphicEQsRecomputedInOneTick");
    if (move != times.end() && plain != times.end())
    {
        std::printf("\nFader move / plain bells: median %.2fx, best %.2fx (goal: at most 3.00x)\n",
                    MedianOf(move->second) / MedianOf(plain->second),
                    *std::min_element(move->second.begin(), move->second.end()) /
                        *std::min_element(plain->second.begin(), plain->second.end()));
    }
    if (all != times.end())
    {
        std::printf("All 56 in one tick: median %.1f us, best %.1f us (goal: under 2000 us)\n", MedianOf(all->second),
                    *std::min_element(all->second.begin(), all->second.end()));
    }
    return 0;
}
