// An FX rack slot's cost: each program's full load pass (mute, the clearing
// programs, erase, image, constants, every pending parameter and the unmute
// ticks), one parameter change of the de-esser, the memory test and each
// other driven program (stored, latched and turned into words on the next
// tick), the beat delay's 35-tick length crossover, beside one
// CalculateFXPEQCoeffs biquad, in one run. The slot is real, on a registry, a
// storage file, an FX DSP and an FX channel processor whose command paths have
// no device (the editor's case), with no write recorder, so the writes are
// made and dropped. Its clock is moved a second a tick, so no step waits.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/TrelonFDSPFx.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include "bench/Support/BenchmarkArguments.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace
{
ULONGLONG gNowMs = 0;
ULONGLONG BenchNow()
{
    return gNowMs;
}

class cEngine
{
public:
    cEngine()
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x10000, false, true);
        mFXChannels = std::make_unique<cFPGAFxChannelProc>(&mDriver);
        mMonitor = std::make_unique<cFPGAMonitorProc>(&mDriver);
        mFXDSP = std::make_unique<cTrelonFDSPFx>(2, 2, FDSP::TRANSACTION_QUEUED, 512, 0x8000, &mManager, true, 0);
        mTempo = std::make_unique<cFXGlobalTapTempo>(mMonitor.get(), cFXGlobalTapTempo::kName, *mStorage);
        mSlot = std::make_unique<cFXManagerDriver>(0, mTempo.get(), *mStorage, nullptr, mFXDSP.get(), 0,
                                                   mFXChannels.get());
        Slot().SetClock(&BenchNow);
    }
    ~cEngine()
    {
        mSlot.reset();
        mTempo.reset();
    }

    cFXManagerNetObject& Slot() { return *mSlot->GetFXManager(); }

    void Load(UWORD program)
    {
        mMessage.SetLength(0);
        Address(M_ALL_SET_CURRENT_STORE);
        mMessage.AppendDataBufferUBYTE(5);
        mMessage.AppendDataBufferUBYTE(1);
        mMessage.AppendDataBufferUWORD(program);
        for (int i = 0; i < 23; ++i)
        {
            mMessage.AppendDataBufferUBYTE(0);
        }
        for (int slot = 0; slot < 72; ++slot)
        {
            mMessage.AppendDataBufferUWORD(0x8010);
        }
        Slot().EntrypointMessage(mMessage);
        for (int tick = 0; tick < 50; ++tick)
        {
            Tick();
            if (Slot().GetJVFXProgramState() == cFXManager::PROGRAM_IDLE &&
                Slot().GetCodeLoadState() == cFXManager::CODE_LOAD_IDLE && !Slot().IsProgramChanged())
            {
                return;
            }
        }
    }
    void SetValue(UBYTE slot, UWORD value)
    {
        mMessage.SetLength(0);
        Address(UWORD(cFXManagerNetObject::P_VALUE + slot));
        mMessage.AppendDataBufferUWORD(value);
        Slot().EntrypointMessage(mMessage);
    }
    void Tick()
    {
        gNowMs += 1000;
        Slot().ActionTick();
    }

private:
    void Address(UWORD method)
    {
        mMessage.mConnectionId = kLocalConnection;
        mMessage.mSource = kNoHandle;
        mMessage.mDestination = Slot().GetHandle();
        mMessage.mMethod = method;
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
    std::unique_ptr<cFPGAFxChannelProc> mFXChannels;
    std::unique_ptr<cFPGAMonitorProc> mMonitor;
    std::unique_ptr<cTrelonFDSPFx> mFXDSP;
    std::unique_ptr<cFXGlobalTapTempo> mTempo;
    std::unique_ptr<cFXManagerDriver> mSlot;
    cJVNetMessage mMessage;
};

cEngine* gEngine = nullptr;

// One load of the program a slot holds after another; the other program's load is not timed.
void BM_FullLoadPassOfAProgram(benchmark::State& state)
{
    const UWORD program = UWORD(state.range(0));
    const UWORD other = program == 0 ? 1 : 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        gEngine->Load(other);
        state.ResumeTiming();
        gEngine->Load(program);
    }
}

void BM_OneParameterChange(benchmark::State& state)
{
    const UWORD program = UWORD(state.range(0));
    gEngine->Load(program);
    const UWORD values[2] = {0x8000, 0x8010};
    int step = 0;
    for (auto _ : state)
    {
        gEngine->SetValue(0, values[step ^= 1]);
        gEngine->Tick();
    }
}

// ---- the reverbs, the gated reverb and the echo: one change, from the value's arrival to the slot's
// idle again (a reflection model's change waits out its pause: two ticks of this clock).
void BM_OneReverbOrEchoChange(benchmark::State& state)
{
    const UWORD program = UWORD(state.range(0));
    const UBYTE slot = UBYTE(state.range(1));
    const UWORD values[2] = {UWORD(state.range(2)), UWORD(state.range(3))};
    gEngine->Load(program);
    int step = 0;
    for (auto _ : state)
    {
        gEngine->SetValue(slot, values[step ^= 1]);
        for (int tick = 0; tick < 100; ++tick)
        {
            gEngine->Tick();
            if (gEngine->Slot().GetJVFXProgramState() == cFXManager::PROGRAM_IDLE)
            {
                break;
            }
        }
    }
}

void BM_OneCalculateFXPEQCoeffsBiquad(benchmark::State& state)
{
    const double f[2] = {1000.0, 1100.0};
    int step = 0;
    for (auto _ : state)
    {
        sFXBiquad biquad;
        cFXManager::CalculateFXPEQCoeffs(cFXManager::BIQUAD_BELL, 3.0, f[step ^= 1], 0.7, biquad);
        benchmark::DoNotOptimize(biquad);
    }
}

// ---- the delay, modulation, pitch, dynamics and band programs: one change each

// A slot and two values of it that each program turns into a fresh set of words on one tick.
struct sDriverChange
{
    UWORD mProgram;
    UBYTE mSlot;
    UWORD mValues[2];
};
constexpr sDriverChange kDriverChanges[] = {
    {6, 11, {0x8010, 0x8020}},   // flanger pre-delay voicing and its shelves
    {7, 4, {0x8000, 0x8010}},    // chorus width
    {8, 5, {0x8010, 0x8020}},    // doubler pre-delay
    {9, 3, {0x8010, 0x8020}},    // symphonic depth
    {10, 3, {0x4797, 0x5000}},   // sub-harmonic upper cut
    {12, 14, {0x80A0, 0x8640}},  // phaser sweep depth
    {14, 1, {0x8000, 0x8050}},   // vocal shift semitones
    {15, 0, {0x0100, 0x0200}},   // pitch doubler delay, acknowledged only
    {16, 0, {0x8000, 0x8010}},   // rotary speed, acknowledged only
    {17, 4, {0x8F63, 0x9000}},   // dynamic EQ band 0 frequency: amount, detector and three filters
    {18, 20, {0x6597, 0x6600}},  // four-band crossover: 24 biquads
    {19, 20, {0x6597, 0x6600}},  // three-band crossover: 16 biquads
    {20, 1, {0x8000, 0x8050}},   // transient attack: both channels
    {21, 6, {0x9000, 0xA000}},   // bucket-brigade input low-pass: the whole delay set
    {22, 3, {0x8020, 0x8050}},   // beat delay regeneration
    {24, 0, {0x8010, 0x8020}},   // dimension mode
};

void BM_OneDriverParameterChange(benchmark::State& state)
{
    const sDriverChange& change = kDriverChanges[state.range(0)];
    gEngine->Load(change.mProgram);
    int step = 0;
    for (auto _ : state)
    {
        gEngine->SetValue(change.mSlot, change.mValues[step ^= 1]);
        gEngine->Tick();
    }
    state.SetLabel("program " + std::to_string(change.mProgram));
}

// A beat delay length change is a crossover over 35 ticks; all of them, per change.
void BM_BeatDelayLengthCrossover(benchmark::State& state)
{
    gEngine->Load(22);
    const UWORD lengths[2] = {400, 500};
    int step = 0;
    for (auto _ : state)
    {
        gEngine->SetValue(0, lengths[step ^= 1]);
        for (int tick = 0; tick < 35; ++tick)
        {
            gEngine->Tick();
        }
    }
}
} // namespace

BENCHMARK(BM_OneDriverParameterChange)
    ->DenseRange(0, int(sizeof(kDriverChanges) / sizeof(kDriverChanges[0])) - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeatDelayLengthCrossover)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FullLoadPassOfAProgram)->DenseRange(0, 27)->Unit(benchmark::kMicrosecond);
// The de-esser recomputes its whole set; the memory test writes two words.
BENCHMARK(BM_OneParameterChange)->Arg(13)->Arg(27)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneCalculateFXPEQCoeffsBiquad)->Unit(benchmark::kMicrosecond);
// Program, slot and two values: the four reverbs' pre-delay (their reflection models), "Classic"'s decay
// time, the gated reverb's attack (all 128 tap weights) and the echo's input gain (its whole set).
BENCHMARK(BM_OneReverbOrEchoChange)
    ->Args({2, 2, 0x80A0, 0x8140})
    ->Args({3, 2, 0x80A0, 0x8140})
    ->Args({4, 2, 0x80A0, 0x8140})
    ->Args({5, 2, 0x80A0, 0x8140})
    ->Args({2, 3, 0x8000, 0x8800})
    ->Args({11, 2, 0x80A0, 0x8140})
    ->Args({23, 0, 0x8000, 0x8010})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=3"}))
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
