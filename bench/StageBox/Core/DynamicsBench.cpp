// A dynamics unit's cost: one crossover change (the point stored and spaced,
// then on the next tick the twelve crossover biquads and six side-chain
// filters computed and written) beside a plain loop of the same eighteen
// biquad computations and words, run in turns in one process so that the
// machine's load falls on both. The unit is real, on a registry, a storage
// file and a dynamics processor whose command path has no device (the
// editor's case), so the writes are made and dropped.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/BiquadFunctions.h"
#include "StageBox/Core/CoefficientWord.h"
#include "StageBox/Core/DynamicsUnit.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include "bench/Support/BenchmarkArguments.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace
{
constexpr double T = 1.0 / 96000.0;
constexpr double kQ = 0.707106781187;
constexpr ULONG kScale = 1u << 28;

class cEngine
{
public:
    cEngine()
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x10000, false, true);
        mProcessor = std::make_unique<cFPGADynProc>(&mDriver);
        mUnit = std::make_unique<cDynamicsUnit>(0, "Dynamics Unit 01", mProcessor.get(), nullptr, *mStorage);
        SetPoint(19, FreqToUWORD(12000.0));
        SetPoint(18, FreqToUWORD(4000.0));
        mUnit->ActionTick();
    }
    ~cEngine() { mUnit.reset(); }

    void SetPoint(UBYTE point, UWORD value)
    {
        mMessage.SetLength(0);
        mMessage.mConnectionId = kLocalConnection;
        mMessage.mSource = kNoHandle;
        mMessage.mDestination = mUnit->GetHandle();
        mMessage.mMethod = UWORD(cDynamicsUnit::kFirstPointParameter + point);
        mMessage.AppendDataBufferUWORD(value);
        mUnit->EntrypointMessage(mMessage);
    }
    cDynamicsUnit& Unit() { return *mUnit; }

private:
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
    std::unique_ptr<cFPGADynProc> mProcessor;
    std::unique_ptr<cDynamicsUnit> mUnit;
    cJVNetMessage mMessage;
};

cEngine* gEngine = nullptr;

void BM_OneCrossoverChangeRecomputedAndFlushed(benchmark::State& state)
{
    const UWORD codes[2] = {FreqToUWORD(1000.0), FreqToUWORD(1100.0)};
    int step = 0;
    for (auto _ : state)
    {
        gEngine->SetPoint(17, codes[step ^= 1]);
        gEngine->Unit().ActionTick();
    }
}

void BM_PlainLoopOfTheSameBiquadComputations(benchmark::State& state)
{
    const double f[2] = {1000.0, 1100.0};
    int step = 0;
    for (auto _ : state)
    {
        const double crossovers[3] = {f[step ^= 1], 4000.0, 12000.0};
        double c[5];
        ULONG words[5];
        for (int biquad = 0; biquad < 18; ++biquad)
        {
            const double fc = crossovers[(biquad % 12) / 4];
            if ((biquad / 2) % 2 == 0)
            {
                cBiquadFunctions::LPF(kQ, fc, 1.0, T, 96000.0, c[0], c[1], c[2], c[3], c[4]);
            }
            else
            {
                cBiquadFunctions::HPF(kQ, fc, 1.0, T, 96000.0, c[0], c[1], c[2], c[3], c[4]);
            }
            for (int i = 0; i < 5; ++i)
            {
                words[i] = ULONG(CoefficientToWord(c[i], kScale)) & ~0xFu;
            }
            benchmark::DoNotOptimize(words);
        }
    }
}
} // namespace

BENCHMARK(BM_OneCrossoverChangeRecomputedAndFlushed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopOfTheSameBiquadComputations)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    cEngine engine;
    gEngine = &engine;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gEngine = nullptr;
    return 0;
}
