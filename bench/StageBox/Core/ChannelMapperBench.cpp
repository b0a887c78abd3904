// A new mixer configuration that changes nothing effective: the channel mapper
// runs every configure routine over its patch and must find every entry
// unchanged, so the pass costs comparisons only. Beside it, a memcmp of the
// whole 3,740-entry channel map against a copy: the floor such a pass is
// measured against. After the runs the program checks that no dirty flag was
// set and prints the ratio of the medians.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/CollectingReporter.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A full console: 42 buses, twelve FX sends, two PAFL buses.
sMixerConfigurationSettings FullConfiguration()
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 4;
    configuration.mNumberOfStereoGroups = 2;
    configuration.mNumberOfMonoFXSends = 8;
    configuration.mNumberOfStereoFXSends = 4;
    configuration.mNumberOfMonoAuxes = 8;
    configuration.mNumberOfStereoAuxes = 4;
    configuration.mNumberOfMonoMatrices = 2;
    configuration.mNumberOfStereoMatrices = 2;
    configuration.mNumberOfPAFLs = 2;
    configuration.mMainMixMode = nMixerConfig::LRM;
    configuration.UpdateCache();
    return configuration;
}

class cEngine
{
public:
    cEngine()
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x40000, false, true);
        mDriver = std::make_unique<cChannelMapperUSBDriver>(&mManager, *mStorage, nullptr, nullptr, nullptr, mFilter);
        mMapper = mDriver->GetChannelMapper();
        mMapper->NewMixerConfiguration(mConfiguration);
        mMapper->TakeDirtyEntries();
        gRegistryRouter->SyscallPoll();
        memcpy(mCopy.data(), mMapper->GetChannelMapData(), sizeof(mCopy));
    }
    ~cEngine()
    {
        mDriver.reset();
        mStorage.reset();
        UninitialiseSyscall();
    }

    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration = FullConfiguration();
    cStageBoxSceneSafesOrRecallFilter mFilter;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cChannelMapperUSBDriver> mDriver;
    cChannelMapper* mMapper = nullptr;
    std::array<RouterStructures::sChannelMap, cChannelMapper::kChannelMapSize> mCopy{};
};

cEngine* gEngine = nullptr;
bool gDirtyFlagSet = false;

} // namespace

static void BM_NewMixerConfigurationWithNoChange(benchmark::State& state)
{
    cChannelMapper& mapper = *gEngine->mMapper;
    for (auto _ : state)
    {
        mapper.NewMixerConfiguration(gEngine->mConfiguration);
    }
    gDirtyFlagSet = gDirtyFlagSet || mapper.IsChannelMapDirty() || mapper.IsGainTableDirty() ||
                    mapper.CountDirtyMapEntries() != 0;
}
BENCHMARK(BM_NewMixerConfigurationWithNoChange)->Unit(benchmark::kMicrosecond);

static void BM_MemcmpOfTheChannelMap(benchmark::State& state)
{
    const RouterStructures::sChannelMap* map = gEngine->mMapper->GetChannelMapData();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(memcmp(map, gEngine->mCopy.data(), sizeof(gEngine->mCopy)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcmpOfTheChannelMap)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The two take turns, so that a change in the machine's load falls on both; a flag given on
    // the command line comes later and wins.
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    cEngine engine;
    gEngine = &engine;
    cCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gEngine = nullptr;

    const std::map<std::string, std::vector<double>>& times = reporter.mTimes;
    const auto pass = times.find("BM_NewMixerConfigurationWithNoChange");
    const auto floor = times.find("BM_MemcmpOfTheChannelMap");
    if (pass == times.end() || floor == times.end())
    {
        return 0;
    }
    PrintMedianTable(times, "microseconds", pass->second.size(), 40, 8, 2);
    std::printf("New configuration / memcmp: median %.1fx; median pass %.1f us (goal: under 200 us)\n",
                MedianOf(pass->second) / MedianOf(floor->second), MedianOf(pass->second));
    std::printf("Dirty flag set by a pass with no change: %s\n", gDirtyFlagSet ? "YES (fault)" : "no");
    return gDirtyFlagSet ? 2 : 0;
}
