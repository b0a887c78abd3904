// The automatic mic mixer's gain pass over one full pair of level frames (64
// inputs in two AMMs, every one active, the levels moving from pass to pass),
// in NOM and in gain-sharing mode, beside a plain loop of the same arithmetic
// written out inline: the same extraction, table look-ups, comparisons, one
// logarithm per AMM (NOM) or one power per input and one logarithm (gain
// sharing), and a coefficient look-up per input. Run in turns in one process so
// that the machine's load falls on both. The pass runs on the hardware driver's
// thread once a 20 ms kick: a few microseconds are all it may take.
#include "Common/Misc/CoeffLookup.h"
#include "StageBox/Core/AutoMicMixerCrossThread.h"
#include "StageBox/Core/AutoMicMixerGains.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"

#include "bench/Support/BenchmarkArguments.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kPhases = 8;

// Frames whose levels differ by input and phase, so that inputs open, hold and close.
std::vector<UBYTE> MakeFrames(int phase)
{
    std::vector<UBYTE> frames(2 * nAMMGains::kLevelFrameLength, 0);
    for (int frame = 0; frame < 2; ++frame)
    {
        for (int input = 0; input < nAMM::kNumberOfInputs; ++input)
        {
            const ULONG level = ULONG((input * 977 + phase * 4099) % 0x7FFF) << 6;
            UBYTE* at = frames.data() + frame * nAMMGains::kLevelFrameLength + 5 + 6 * input;
            at[0] = UBYTE(level >> 16);
            at[1] = UBYTE(level >> 8);
            at[2] = UBYTE(level);
        }
    }
    return frames;
}

struct sBench
{
    explicit sBench(bool nom)
    {
        *mHW.mMode = nom ? 1 : 0;
        mHW.mBMO[0] = 0;
        for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
        {
            const UBYTE input = UBYTE(slot + (slot / 32) * 8);
            mHW.SetAMMChannel(slot, input);
            mHW.mActiveInputs[input] = 1;
            ++mHW.mNumberOfActiveInputs[mHW.mAMMNumber[input]];
        }
        mHW.UpdateInputsToProcess();
        mHW.mChairChannel[5] = 1;
        nAMMGains::ResetDetection(mState);
        for (int phase = 0; phase < kPhases; ++phase)
        {
            mFrames.push_back(MakeFrames(phase));
        }
    }

    cMeterLevelTodBConvertLookup mLookup;
    sAMMCrossThreadMembers mHW{false};
    sAMMDetectionState mState;
    std::vector<std::vector<UBYTE>> mFrames;
};

void BM_GainPassOfAFullFrame(benchmark::State& state)
{
    sBench bench(state.range(0) != 0);
    int phase = 0;
    for (auto _ : state)
    {
        const std::vector<UBYTE>& frames = bench.mFrames[phase++ % kPhases];
        nAMMGains::ExtractFDSPMeterDataOnUSB(frames.data(), bench.mState.mRawLevels[0], nAMM::kNumberOfInputs);
        nAMMGains::ExtractFDSPMeterDataOnUSB(frames.data() + nAMMGains::kLevelFrameLength,
                                             bench.mState.mRawLevels[1], nAMM::kNumberOfInputs);
        nAMMGains::ComputePass(bench.mHW, bench.mState, bench.mLookup);
        sAMMGainWrite writes[nAMM::kNumberOfInputs];
        benchmark::DoNotOptimize(nAMMGains::CollectSendGainWrites(bench.mHW, writes));
        benchmark::DoNotOptimize(writes);
    }
}

// The same arithmetic, written as one loop over the inputs per step.
void BM_PlainLoopOfTheSameArithmetic(benchmark::State& state)
{
    sBench bench(state.range(0) != 0);
    const bool nom = state.range(0) != 0;
    SWORD gating[nAMM::kNumberOfInputs];
    SWORD channel[nAMM::kNumberOfInputs];
    UBYTE hold[nAMM::kNumberOfInputs] = {};
    SWORD send[nAMM::kNumberOfInputs] = {};
    SLONG words[nAMM::kNumberOfInputs];
    int phase = 0;
    for (auto _ : state)
    {
        const std::vector<UBYTE>& frames = bench.mFrames[phase++ % kPhases];
        for (int input = 0; input < nAMM::kNumberOfInputs; ++input)
        {
            const UBYTE* a = frames.data() + 5 + 6 * input;
            const UBYTE* b = a + nAMMGains::kLevelFrameLength;
            const SWORD g = bench.mLookup.GetdBFromMeter((ULONG(a[0]) << 16 | ULONG(a[1]) << 8 | a[2]) >> 6);
            const SWORD c = bench.mLookup.GetdBFromMeter((ULONG(b[0]) << 16 | ULONG(b[1]) << 8 | b[2]) >> 6);
            gating[input] = g == nAMM::kGainOff ? nAMM::kFloor : g;
            channel[input] = c == nAMM::kGainOff ? nAMM::kFloor : c;
        }
        for (int amm = 0; amm < 2; ++amm)
        {
            const SWORD* list = bench.mHW.mInputsToProcess + amm * 32;
            if (nom)
            {
                int open = 0;
                for (int i = 0; i < 32; ++i)
                {
                    const int k = list[i];
                    const bool met = gating[k] >= nAMMGains::kAdaptiveThreshold;
                    hold[k] = met ? 150 : UBYTE(hold[k] > 0 ? hold[k] - 1 : 0);
                    open += hold[k] > 0 ? 1 : 0;
                }
                const SWORD attenuation = open < 2 ? SWORD(0) : SWORD(std::trunc(std::log10(double(open)) * 10.0 / 3.0 * -768.0));
                for (int i = 0; i < 32; ++i)
                {
                    const int k = list[i];
                    send[k] = hold[k] > 0 ? attenuation : SWORD(-10240);
                }
                continue;
            }
            double sum = 0.0;
            for (int i = 0; i < 32; ++i)
            {
                const double amplitude = std::pow(10.0, channel[list[i]] * 0.00390625 * 0.05);
                sum += amplitude * amplitude;
            }
            const long attenuation = long(std::trunc(-(std::log10(std::sqrt(sum)) * 20.0 * 256.0)));
            for (int i = 0; i < 32; ++i)
            {
                send[list[i]] = SWORD(channel[list[i]] + attenuation);
            }
        }
        for (int input = 0; input < nAMM::kNumberOfInputs; ++input)
        {
            words[input] = COEFF_LOOKUP.GetCoeffS3d24(send[input], 0, 0);
        }
        benchmark::DoNotOptimize(words);
    }
}
} // namespace

BENCHMARK(BM_GainPassOfAFullFrame)->Arg(1)->Arg(0)->ArgName("nom")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopOfTheSameArithmetic)->Arg(1)->Arg(0)->ArgName("nom")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
