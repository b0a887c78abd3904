// The fourteen safes grids reconfigured at an unchanged 42-bus configuration
// (64 inputs, 16 DCAs), through the holder's safes-model manager on its real
// channel proxies: every header and cell is asked for again and reused
// (SafesReconfigureReused), beside a fresh build of the same grids on a new
// safes-model manager, which makes every header and cell anew
// (SafesReconfigureFresh). Quiet and busy (15 "yes" at nice 19) in one run.
// Goals: the reuse under half the fresh build, and under 100 ms.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/HolderBench.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using nHolderBench::Drain;
using nHolderBench::Milliseconds;
using nHolderBench::StartHolder;
constexpr int kRepetitions = 11;

// 42 buses: 4 + 2 stereo groups, 8 + 4 stereo auxes, 4 + 4 stereo FX sends, the stereo main, 2 + 1 stereo matrices.
sMixerConfigurationSettings FortyTwoBuses()
{
    sMixerConfigurationSettings config;
    config.mNumberOfMonoGroups = 4;
    config.mNumberOfStereoGroups = 2;
    config.mNumberOfMonoAuxes = 8;
    config.mNumberOfStereoAuxes = 4;
    config.mNumberOfMonoFXSends = 4;
    config.mNumberOfStereoFXSends = 4;
    config.mNumberOfMonoMatrices = 2;
    config.mNumberOfStereoMatrices = 1;
    config.mNumberOfPAFLs = 0;
    config.mMainMixMode = nMixerConfig::LR;
    config.mStereoLRChannels = true;
    config.UpdateCache();
    return config;
}

struct sFigures
{
    double mReused;
    double mFresh;
};

sFigures Measure(cUIManagerHolder& holder, const sMixerConfigurationSettings& config)
{
    cSafesModelManager* const models = holder.GetSafesModelManager();
    std::vector<double> reused;
    std::vector<double> fresh;
    for (int round = 0; round < kRepetitions; ++round)
    {
        auto start = std::chrono::steady_clock::now();
        models->Reconfigure(config, holder.GetChannelProxyManager(), nullptr, holder.GetSocketManager());
        Drain();
        reused.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        // Its construction builds the grids for the stage box's configuration on the holder's proxies.
        auto* const other = new cSafesModelManager();
        Drain();
        fresh.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        delete other;
        Drain();
    }
    return {nBusyLoad::Median(reused), nBusyLoad::Median(fresh)};
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mFresh > 0 ? f.mReused / f.mFresh : 0;
    const bool met = ratio < 0.5 && f.mReused < 100;
    std::printf("%s: SafesReconfigureReused %.3f ms, SafesReconfigureFresh %.3f ms, ratio %.2f (goal under 0.5, "
                "under 100 ms): %s\n",
                when, f.mReused, f.mFresh, ratio, met ? "met" : "NOT met");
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
    // The stage box reports the configuration, so that the channels and proxies hold it.
    const sMixerConfigurationSettings config = FortyTwoBuses();
    nHolderBench::ReportConfiguration(*stageBox, config);
    // The channels and their proxies take it as the holder hands it on.
    holder->GetChannelManager()->NewMixerConfiguration(config, sInputConfigurationSettings(), false);
    holder->GetChannelProxyManager()->NewMixerConfiguration(config);
    Drain();
    holder->GetSafesModelManager()->Reconfigure(config, holder->GetChannelProxyManager(), nullptr,
                                                holder->GetSocketManager());
    Drain();
    std::printf("buses %d, leaf cells %d; cells by grid:", config.GetNumberOfMixes(),
                holder->GetSafesModelManager()->GetSceneSafeManager()->GetNumberOfCells());
    const QQmlObjectListModel<cSafesModel>* const grids = holder->GetSafesModelManager()->GetSafesModels();
    for (int row = 0; row < grids->count(); ++row)
    {
        std::printf(" %s %d", qPrintable(grids->at(row)->name()), int(grids->at(row)->cells().size()));
    }
    std::printf("\n");
    int withChannel = 0;
    for (const cChannelProxy* proxy : holder->GetChannelProxyManager()->GetProxies(MONO_AUX_CHANNEL))
    {
        withChannel += proxy != nullptr && proxy->GetChannel() != nullptr ? 1 : 0;
    }
    std::printf("aux proxies %d, with a channel %d\n",
                holder->GetChannelProxyManager()->GetProxies(MONO_AUX_CHANNEL).size(), withChannel);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*holder, config);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*holder, config);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    nHolderBench::StopHolder();
    return quietMet && busyMet ? 0 : 2;
}
