// The engine's idle action tick: one ActionTick of every object that takes
// ticks, with nothing changing, as the registry gives it every 20 ms; beside
// it an empty loop of as many virtual calls. The goal is under 50 us for the
// whole tick. Tick objects of further blocks join in MakeTickObjects; the
// automatic mic mixer's tick sends its output gains only when they changed.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/DynamicsUnit.h"
#include "StageBox/Core/GateDriver.h"
#include "StageBox/Core/GraphicEQDriver.h"
#include "StageBox/Core/InsertDriver.h"
#include "StageBox/Core/SideChainPEQDriver.h"

#include "bench/Support/BenchmarkArguments.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kCompressors = 152; // 96 inputs and 56 mix sides
constexpr int kGates = 96;
constexpr int kSideChainFilters = 96;
constexpr int kInserts = 248;
constexpr int kGraphicEQs = 56; // one per mix side

// A tick object that does nothing, for the loop of plain virtual calls.
class cIdleTicker : public cNetObject
{
public:
    explicit cIdleTicker(const char* name) : cNetObject(name, 0, false, false) {}
    ~cIdleTicker() override { Unregister(); }
    void ActionTick() override { benchmark::ClobberMemory(); }
};

class cTickObjects
{
public:
    cTickObjects()
    {
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Engine SRAM"), 2 * 1024 * 1024,
                                                                 true, false);
        MakeTickObjects();
        for (size_t i = 0; i < mTickers.size(); ++i)
        {
            mIdle.push_back(std::make_unique<cIdleTicker>(Name("Idle", int(i))));
            mIdleObjects.push_back(mIdle.back().get());
        }
    }

    // Every block that takes ticks, as many as the engine makes; the next tick blocks add their own
    // lines here.
    void MakeTickObjects()
    {
        for (int i = 0; i < kCompressors; ++i)
        {
            Keep(std::make_unique<cCompressorDriver>(Name("Compressor", i), *mStorage, nullptr, nullptr, 0, 0, false));
        }
        for (int i = 0; i < kGates; ++i)
        {
            Keep(std::make_unique<cGateDriver>(UBYTE(i), Name("Gate", i), *mStorage, nullptr, nullptr));
        }
        for (int i = 0; i < kSideChainFilters; ++i)
        {
            Keep(std::make_unique<cSideChainPEQDriver>(Name("SCF Gate", i), 2, *mStorage, 1.0, 1.0 / 96000, 96000,
                                                       0x10000000u, 0, nullptr, false));
        }
        for (int i = 0; i < kInserts; ++i)
        {
            Keep(std::make_unique<cInsertDriver>(Name("Insert", i), *mStorage, nullptr, 0, 0, 0, false));
        }
        for (int i = 0; i < kGraphicEQs; ++i)
        {
            Keep(std::make_unique<cGraphicEQDriver>(Name("Graphic EQ", i), nullptr, 0, 0, 0, *mStorage, false));
        }
        // The 32 dynamics units, unpatched and so all mono.
        mDynamics = std::make_unique<cDynamicsManager>(nullptr, nullptr, *mStorage);
        for (UBYTE unit = 0; unit < cDynamicsManager::kNumberOfUnits; ++unit)
        {
            mTickers.push_back(mDynamics->GetUnit(unit));
        }
        // The automatic mic mixer keeps its settings on the engine's aligned blocks.
        mAMMStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("AMM SRAM"), 64 * 1024, true, true);
        mAMM = std::make_unique<cAutoMicMixer>(*mAMMStorage, mInputConfiguration, mMixerConfiguration, nullptr,
                                               nullptr);
        mTickers.push_back(mAMM.get());
    }

    const std::vector<cNetObject*>& GetTickers() const { return mTickers; }
    const std::vector<cNetObject*>& GetIdle() const { return mIdleObjects; }

private:
    const char* Name(const char* kind, int i)
    {
        char text[64];
        snprintf(text, sizeof(text), "%s %03d", kind, i);
        mNames.emplace_back(text);
        return mNames.back().c_str();
    }
    void Keep(std::unique_ptr<cAudioDriver> driver)
    {
        mTickers.push_back(driver->GetAudioObject());
        mDrivers.push_back(std::move(driver));
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::deque<std::string> mNames; // net objects keep a pointer to their name
    std::vector<std::unique_ptr<cAudioDriver>> mDrivers;
    std::unique_ptr<cDynamicsManager> mDynamics;
    std::unique_ptr<cNonVolatileStorageManager> mAMMStorage;
    sInputConfigurationSettings mInputConfiguration;
    sMixerConfigurationSettings mMixerConfiguration;
    std::unique_ptr<cAutoMicMixer> mAMM;
    std::vector<cNetObject*> mTickers;
    std::vector<std::unique_ptr<cIdleTicker>> mIdle;
    std::vector<cNetObject*> mIdleObjects;
};

cTickObjects* gObjects = nullptr;

cTickObjects& Objects()
{
    return *gObjects;
}

void Tick(benchmark::State& state, const std::vector<cNetObject*>& objects)
{
    for (auto _ : state)
    {
        for (cNetObject* object : objects)
        {
            object->ActionTick();
        }
    }
    state.counters["objects"] = double(objects.size());
}

void BM_IdleActionTickOfEveryTickObject(benchmark::State& state)
{
    Tick(state, Objects().GetTickers());
}
void BM_EmptyLoopOfAsManyVirtualCalls(benchmark::State& state)
{
    Tick(state, Objects().GetIdle());
}
} // namespace

BENCHMARK(BM_IdleActionTickOfEveryTickObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyLoopOfAsManyVirtualCalls)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The two take turns, so that a change in the machine's load falls on both.
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    cTickObjects objects;
    gObjects = &objects;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gObjects = nullptr;
    return 0;
}
