// The composite global-safe dirty check over both safes records, clean, as
// the safes pages poll it every 500 ms: the holder's fourteen grids at a
// 42-bus configuration, every section walked and every cell found, compared
// and passed. Quiet and busy (15 "yes" at nice 19) in one run, beside the
// 16.7 ms frame. Case SafesDirtyCheckClean; goal: under 2 ms, 12% of the
// frame. The walk's lookups and compares are counted and printed with it.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/HolderBench.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using nHolderBench::Config;
using nHolderBench::Drain;
using nHolderBench::Milliseconds;
using nHolderBench::StartHolder;
constexpr int kRepetitions = 101;
constexpr double kFrame = 16.7;
constexpr double kGoal = 2.0;

double Measure(const cUISceneSafeManager& safes, const cStageBoxSceneSafesOrRecallFilter& stageBox,
               const cSurfaceSceneSafesOrRecallFilter& surface, bool& clean)
{
    std::vector<double> times;
    clean = true;
    for (int round = 0; round < kRepetitions; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        const bool dirty = safes.CheckGSDirty(stageBox, surface);
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        clean = clean && !dirty;
    }
    return nBusyLoad::Median(times);
}

bool Report(const char* when, double time, bool clean)
{
    const bool met = clean && time < kGoal;
    std::printf("%s: SafesDirtyCheckClean %.3f ms, %.1f%% of the %.1f ms frame (goal under %.1f ms)%s: %s\n", when,
                time, 100.0 * time / kFrame, kFrame, kGoal, clean ? "" : ", NOT CLEAN", met ? "met" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    cStageBoxDiscoveryObject* const stageBox = StartHolder();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // The stage box reports a configuration and then the 42-bus one, as a console does when it changes.
    const sMixerConfigurationSettings config = Config(8, 4, 4, 2, 8, 2, 4, 0);
    nHolderBench::ReportConfiguration(*stageBox, Config(4, 6, 6, 2, 4, 4, 2, 0));
    nHolderBench::ReportConfiguration(*stageBox, config);
    cSafesModelManager* const models = holder->GetSafesModelManager();
    cUISceneSafeManager* const safes = models != nullptr ? models->GetSceneSafeManager() : nullptr;
    // The reconfiguration the holder's signal runs, with the channels that now follow the configuration.
    if (models != nullptr)
    {
        models->Reconfigure(config, holder->GetChannelProxyManager(), nullptr, holder->GetSocketManager());
        Drain();
    }
    if (safes == nullptr || safes->GetMixerConfiguration().GetNumberOfMixes() != config.GetNumberOfMixes())
    {
        std::printf("the grids did not take the 42-bus configuration (%d mixes, valid %d)\n",
                    safes != nullptr ? safes->GetMixerConfiguration().GetNumberOfMixes() : -1, int(config.IsValid()));
        return 2;
    }
    // The records as the grid stores them: the check then walks everything and finds no difference.
    auto engineSide = std::make_unique<cStageBoxSceneSafesOrRecallFilter>();
    cSurfaceSceneSafesOrRecallFilter surface;
    safes->StoreGSStageBox(*engineSide);
    safes->StoreGSSurface(surface);
    int lookups = 0;
    int compares = 0;
    for (int section = nSafesRecordMapping::INPUT_SECTION; section < nSafesRecordMapping::NUMBER_OF_SECTIONS;
         ++section)
    {
        nSafesRecordMapping::GetSectionWalker(nSafesRecordMapping::eSection(section))(
            safes->GetMixerConfiguration(), [&](const nSafesRecordMapping::sCellFlag& row) {
                ++lookups;
                const cSceneSafeCell* const cell = nSafesRecordMapping::FindCell(*safes, row);
                compares += cell != nullptr && cell->GetExists() ? 1 : 0;
            });
    }
    int channels = 0;
    for (int type = INPUT_CHANNEL; type <= MIDI_CHANNEL; ++type)
    {
        for (const cChannelProxy* proxy : holder->GetChannelProxyManager()->GetProxies(eChannelStripType(type)))
        {
            channels += proxy != nullptr && proxy->GetChannel() != nullptr ? 1 : 0;
        }
    }
    std::printf("buses %d, proxies on a channel %d, cells %d, lookups %d, byte compares %d\n",
                config.GetNumberOfMixes(), channels, safes->GetNumberOfCells(), lookups, compares);
    nBusyLoad::Uptime("before");
    bool quietClean = false;
    const double quiet = Measure(*safes, *engineSide, surface, quietClean);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    bool busyClean = false;
    const double busy = Measure(*safes, *engineSide, surface, busyClean);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet, quietClean);
    const bool busyMet = Report("busy", busy, busyClean);
    nHolderBench::StopHolder();
    return quietMet && busyMet ? 0 : 2;
}
