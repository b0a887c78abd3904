// The engine's configuration manager relinking after a mixer configuration change: 5,000
// subscriptions (100 runner objects, 50 paths of the families a mixer configuration moves), each
// resolved under the previous and the new configuration, with a change message sent for each answer
// that changed. The configuration moves between two layouts every run (ten mono groups and auxes;
// then a group less, which moves every later mix, and two stereo auxes more); the messages sent are delivered untimed. The pass runs on the
// syscall thread beside its 20 ms tick: goal, under 2.5 ticks (50 ms). Quiet, then beside a busy
// load, in one run, in a fresh home (the manager's configuration file lives there).
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/CustomController/AssignmentHelper.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/CustomController/SceneNames.h"
#include "StageBox/Core/VXIdentification.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/CollectingReporter.h"
#include "bench/Support/FreshHomeChild.h"
#include "bench/Support/PlainIdleObject.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using CustomController::cConfigManagerQRM;
using CustomController::tParamTargets;

constexpr int kRunners = 100;
// Only scales the median in Report; the text printed there spells out 20 ms and 2.5 ticks by
// itself, so a change here needs those words changed too.
constexpr double kTickMs = 20.0;

// The layouts compared differ only in mono groups and stereo auxes; the rest is fixed here, so any
// moved answer comes from those two counts. UpdateCache runs last, once every field has its value.
sMixerConfigurationSettings Layout(UBYTE monoGroups, UBYTE stereoAuxes)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = monoGroups;
    configuration.mNumberOfMonoAuxes = 10;
    configuration.mNumberOfStereoAuxes = stereoAuxes;
    configuration.mNumberOfMonoMatrices = 2;
    configuration.mNumberOfPAFLs = 1;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mStereoLRChannels = true;
    configuration.UpdateCache();
    return configuration;
}

// Fifty paths a layout of auxes and groups decides.
std::vector<std::string> Paths()
{
    // Four paths for each of ten numbers make 40, and the fixed list below adds ten. The sends
    // start from inputs 0, 6, 12 and so on up to 54.
    std::vector<std::string> paths;
    for (int n = 0; n < 10; ++n)
    {
        const std::string number = std::to_string(n);
        paths.push_back("mute/aux/" + number);
        paths.push_back("mainlevel/grp/" + number);
        paths.push_back("sendlevel/ip/" + std::to_string(n * 6) + "/aux/" + number);
        paths.push_back("meter/postfad/aux/" + number);
    }
    for (const char* path : {"mute/staux/0", "mute/staux/1", "mute/main/0", "mute/mtx/1", "pan/outputBal/staux/1",
                             "sendlevel/ip/3/staux/1", "meter/postfad/staux/0/righths", "mute/ip/7", "sourcesel/3",
                             "talkbackassign/aux/9"})
    {
        paths.push_back(path);
    }
    return paths;
}

// Owns everything the pass needs and runs without a syscall thread of its own: queued work moves
// only when Drain polls.
class cEngine
{
public:
    // Order matters: the identification takes the storage by reference, and the global pointer and
    // the first layout are in place before the manager is constructed.
    cEngine()
    {
        cEventLoggerInterface::SetInstance(&mLogger);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Engine SRAM"), 0x200000, true, true);
        mIdentification =
            std::make_unique<cVXIdentification>(nullptr, *mStorage, mFolder.filePath("OstrandUnitName.dat"));
        gVXIdentification = mIdentification.get();
        // The same layout as the benchmark's layouts[0], which its first run passes as the
        // previous one.
        Store(Layout(10, 0));
        mManager = std::make_unique<cConfigManagerQRM>(nullptr, nullptr);
        const std::vector<std::string> paths = Paths();
        for (int runner = 0; runner < kRunners; ++runner)
        {
            mRunners.push_back(std::make_unique<cPlainIdleObject>(("Relink Bench Runner " + std::to_string(runner)).c_str()));
            for (const std::string& path : paths)
            {
                mManager->AddToParameterChangeInformList(kLocalConnection, mRunners.back()->GetHandle(), path);
            }
        }
        // Work queued by the set-up is polled through here, so that it does not fall into the
        // first timed pass.
        Drain();
    }
    // The members are reset by hand because they would otherwise be destroyed only after this
    // body, when the syscall layer and the logger are already gone. The manager goes before the
    // runners whose handles it was given.
    ~cEngine()
    {
        mManager.reset();
        mRunners.clear();
        mIdentification.reset();
        gVXIdentification = nullptr;
        mStorage.reset();
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // The identification holds the configuration; the manager is told by the caller.
    void Store(const sMixerConfigurationSettings& configuration)
    {
        cJVNetMessage message;
        message.SetLength(UWORD(sMixerConfigurationSettings::kJVNetMessageLength + 1));
        // The packing is done first, as an argument; only then is the value it returns written to
        // byte 0.
        message.SetDataBufferUBYTE(0, configuration.PackJVNetMessage(message, 0));
        mIdentification->SetMixerConfiguration(message, false);
    }
    // Works only on the globals, so it needs InitialiseSyscall to have run. The first loop is
    // capped, so a builder that stays busy cannot hang the bench. With an idle builder it does no
    // round at all, and the ten polls below are then the only ones.
    static void Drain()
    {
        for (int round = 0; round < 100000 && gSystemBuilder->IsBusy(); ++round)
        {
            gRegistryRouter->SyscallPoll();
        }
        for (int round = 0; round < 10; ++round)
        {
            gRegistryRouter->SyscallPoll();
        }
    }
    // How many subscriptions answer otherwise under the two layouts.
    int Moved(const sMixerConfigurationSettings& a, const sMixerConfigurationSettings& b) const
    {
        int moved = 0;
        cAssignmentHelperSwitch helper;
        for (const auto& item : mManager->GetParamChangeInformList())
        {
            // Both codes start equal, so a call that left them untouched would not count as a
            // difference.
            UWORD r1 = 1;
            UWORD r2 = 1;
            tParamTargets t1;
            tParamTargets t2;
            helper.Resolve(*mManager, item.mPath, a, r1, t1);
            helper.Resolve(*mManager, item.mPath, b, r2, t2);
            moved += (r1 != r2 || t1 != t2) ? 1 : 0;
        }
        return moved;
    }

    // Declared first and so destroyed last, after the storage whose file lies in it.
    QTemporaryDir mFolder;
    cSilentEventLogger mLogger;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cVXIdentification> mIdentification;
    std::unique_ptr<cConfigManagerQRM> mManager;
    std::vector<std::unique_ptr<cPlainIdleObject>> mRunners;

private:
    // The resolver under a layout, with a helper of its own on that layout.
    struct cAssignmentHelperSwitch
    {
        // The layout goes in twice, directly and through the helper, and both must be the same
        // one. Everything else comes from the manager, so two calls for one path differ by layout
        // alone.
        void Resolve(const cConfigManagerQRM& manager, const std::string& path,
                     const sMixerConfigurationSettings& layout, UWORD& result, tParamTargets& targets)
        {
            const CustomController::cAssignmentHelper helper(layout, manager.GetInputConfiguration());
            cConfigManagerQRM::GetNetObjectNameAndParameter(path, layout, manager.GetInputConfiguration(),
                                                            manager.GetFXUnitHasTapTempo(), helper,
                                                            *manager.GetSceneNames(), result, targets,
                                                            manager.GetNumberOfAMMs());
        }
    };
};

// Benchmark functions receive only their State, so main lends them its local engine through this
// pointer while they run.
cEngine* gEngine = nullptr;

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}
} // namespace

static void BM_RelinkPassAfterMixerChange(benchmark::State& state)
{
    cEngine& engine = *gEngine;
    const sMixerConfigurationSettings layouts[2] = {Layout(10, 0), Layout(9, 2)};
    int current = 0;
    for (auto _ : state)
    {
        // Taken before the index flips. The first run has Layout(10, 0) as previous and stores
        // Layout(9, 2); the second goes the other way.
        const sMixerConfigurationSettings& previous = layouts[current];
        current = 1 - current;
        // Stored before the clock starts: the pass is handed only the old layout, so the new one
        // must already be in the identification.
        engine.Store(layouts[current]);
        const auto start = std::chrono::steady_clock::now();
        engine.mManager->NewMixerConfiguration(previous);
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        // The change messages reach their runners, untimed.
        engine.Drain();
    }
    // Twenty runs over 5,000 subscriptions count as 100,000 items.
    state.SetItemsProcessed(state.iterations() * int64_t(engine.mManager->GetParamChangeInformList().size()));
}
// The iteration count must stay even. Each repetition starts again at layouts[0], and twenty flips
// end there; after an odd count the next repetition would first store the layout already held, and
// time a pass with no change.
BENCHMARK(BM_RelinkPassAfterMixerChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

namespace
{
void Report(const char* when, const std::map<std::string, std::vector<double>>& times)
{
    const auto pass = times.find("BM_RelinkPassAfterMixerChange");
    // A benchmark filter can leave this pass out, and then there is nothing to print.
    if (pass == times.end())
    {
        return;
    }
    std::printf("---- %s\n", when);
    PrintMedianTable(times, "milliseconds", pass->second.size(), 32, 8, 2);
    // For example, a median of 30 ms prints as 1.50 ticks; the goal of 2.5 ticks is 50 ms.
    const double median = MedianOf(pass->second);
    std::printf("%s: relink pass: median %.2f ms = %.2f ticks of 20 ms (goal: under 2.5 ticks)\n", when, median,
                median / kTickMs);
}
} // namespace

int main(int argc, char** argv)
{
    bool ran = false;
    // Comes before the engine is built, since the manager's file lives in the home, and before the
    // benchmark flags are parsed, while argv is still as given. When the bench has run in the
    // fresh home, this process only passes on its exit code.
    const int code = nFreshHomeChild::RunInFreshHome("OSTRAND_RELINK_BENCH_HOME", "/tmp/ostrand-relink-bench-XXXXXX",
                                                      argv, ran);
    if (ran)
    {
        return code;
    }
    if (!InitializeBenchmarkWithDefaults(argc, argv, {"--benchmark_repetitions=9"}))
    {
        return 1;
    }
    cEngine engine;
    gEngine = &engine;
    std::printf("%zu subscriptions; a change between the layouts moves %d of them\n",
                engine.mManager->GetParamChangeInformList().size(), engine.Moved(Layout(10, 0), Layout(9, 2)));
    nBusyLoad::Uptime("before");
    cCollectingReporter quiet(1e3);
    benchmark::RunSpecifiedBenchmarks(&quiet);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    // A second reporter keeps the busy times apart from the quiet ones; both runs use the same
    // engine.
    cCollectingReporter busy(1e3);
    benchmark::RunSpecifiedBenchmarks(&busy);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    benchmark::Shutdown();
    gEngine = nullptr;
    Report("quiet", quiet.mTimes);
    Report("busy", busy.mTimes);
    return 0;
}
