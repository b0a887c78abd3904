// The audio core's reconfiguration block when two stereo auxes are added to the
// default configuration (ten mono groups, ten mono auxes, a stereo main, one
// PAFL bus), as the syscall thread runs it while it holds every other message
// back: the mixers told, the mix channels, send source selects and
// intermediates deleted and built again with their links queued, and every
// dependent told. Beside it, a plain delete and re-create of the same net
// objects with the same links queued. The configuration goes back between runs,
// untimed, and the queued links are made untimed too. Both take turns in one
// run; the program prints the medians and their ratio (goal: within 3x).
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/VXIdentification.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/CollectingReporter.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
sMixerConfigurationSettings DefaultConfiguration(UBYTE stereoAuxes)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 10;
    configuration.mNumberOfMonoAuxes = 10;
    configuration.mNumberOfStereoAuxes = stereoAuxes;
    configuration.mNumberOfPAFLs = 1;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mStereoLRChannels = true;
    configuration.UpdateCache();
    return configuration;
}

class cNoEngineBox : public cVXIdentificationEngineBox
{
public:
    UBYTE GetBootStatus() override { return 0; }
    UBYTE GetInputAudioBoardID() override { return 0; }
    UBYTE GetMainBoardID() override { return 0; }
    void SceneManagerNewMixerConfiguration(bool) override {}
    void SceneManagerNewInputStereoConfiguration() override {}
};

class cEngine
{
public:
    cEngine()
    {
        cEventLoggerInterface::SetInstance(&mLogger);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Engine SRAM"), 0x200000, true, true);
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2");
        mIdentification =
            std::make_unique<cVXIdentification>(&mEngineBox, *mStorage, mFolder.filePath("OstrandUnitName.dat"));
        gVXIdentification = mIdentification.get();
        Store(DefaultConfiguration(0));
        mAudioCore = std::make_unique<cAudioCoreDM>(*mUSB, *mStorage, *mIdentification, mFilter, UBYTE(2),
                                                    EXPANSION_MODULE_NONE, nullptr);
        DrainLinks();
    }
    ~cEngine()
    {
        mAudioCore.reset();
        mIdentification.reset();
        gVXIdentification = nullptr;
        mUSB.reset();
        mStorage.reset();
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // The identification stores the configuration; the audio core is not told.
    void Store(const sMixerConfigurationSettings& configuration)
    {
        cJVNetMessage message;
        message.SetLength(UWORD(sMixerConfigurationSettings::kJVNetMessageLength + 1));
        message.SetDataBufferUBYTE(0, configuration.PackJVNetMessage(message, 0));
        mIdentification->SetMixerConfiguration(message, false);
    }
    static void DrainLinks()
    {
        for (int round = 0; round < 100000 && gSystemBuilder->IsBusy(); ++round)
        {
            gRegistryRouter->SyscallPoll();
        }
        gRegistryRouter->SyscallPoll();
    }

    QTemporaryDir mFolder;
    cSilentEventLogger mLogger;
    cNoEngineBox mEngineBox;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cVXIdentification> mIdentification;
    std::unique_ptr<cAudioCoreDM> mAudioCore;
};

cEngine* gEngine = nullptr;

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace

static void BM_ReconfigurationAddingTwoStereoAuxes(benchmark::State& state)
{
    cEngine& engine = *gEngine;
    const sMixerConfigurationSettings before = DefaultConfiguration(0);
    const sMixerConfigurationSettings after = DefaultConfiguration(2);
    for (auto _ : state)
    {
        engine.Store(after);
        const auto start = std::chrono::steady_clock::now();
        engine.mAudioCore->NewMixerConfiguration(before);
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        // Back again, untimed, with every queued link made.
        engine.DrainLinks();
        engine.Store(before);
        engine.mAudioCore->NewMixerConfiguration(after);
        engine.DrainLinks();
    }
}
BENCHMARK(BM_ReconfigurationAddingTwoStereoAuxes)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_DeleteAndRecreateTheSameObjects(benchmark::State& state)
{
    cEngine& engine = *gEngine;
    cAudioCoreDM& core = *engine.mAudioCore;
    engine.Store(DefaultConfiguration(2));
    // Where the rebuild puts the mix channels: the blocks the reconfiguration takes back.
    UBYTE* const nextFree = engine.mStorage->GetNextFreeAddress();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        core.DestroyMixIntermediates();
        core.DestroyMixChannels();
        core.CreateMixChannels(cAudioCoreDM::kNoMixReset);
        core.CreateMixIntermediates();
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        engine.mStorage->SetNextFreeAddress(nextFree);
        engine.DrainLinks();
    }
    // Back to the layout the reconfiguration run starts from.
    engine.Store(DefaultConfiguration(0));
    core.NewMixerConfiguration(DefaultConfiguration(2));
    engine.DrainLinks();
}
BENCHMARK(BM_DeleteAndRecreateTheSameObjects)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    QStandardPaths::setTestModeEnabled(true);
    cEngine engine;
    gEngine = &engine;
    cCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gEngine = nullptr;

    const std::map<std::string, std::vector<double>>& times = reporter.mTimes;
    const auto block = times.find("BM_ReconfigurationAddingTwoStereoAuxes");
    const auto plain = times.find("BM_DeleteAndRecreateTheSameObjects");
    if (block == times.end() || plain == times.end())
    {
        return 0;
    }
    PrintMedianTable(times, "microseconds", block->second.size(), 42, 10, 1);
    std::printf("Reconfiguration / plain delete and re-create: median %.2fx (goal: within 3x)\n",
                MedianOf(block->second) / MedianOf(plain->second));
    return 0;
}
