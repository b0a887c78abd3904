// The routing page's back end beside the in-process engine on a full Routes
// Out page (40 mix buses and the mains): a channel change from one input to another, from the
// call until the builder has made every link the change queued and the last
// cell's level has its first value from the engine (RoutesOutChannelChange);
// beside it, as many bare level drivers unlinked from the first input's sends
// and linked to the second's, the same number of link commands, waited for
// the same way (RelinkBare); the bare drivers are made before the page's change,
// so both parts follow the same allocations. And a rebuild of every list, the selected
// channel relinked (Rebuild), beside deleting and making as many bare drivers
// as the page's cells own (CreateBare). Quiet and busy (15 "yes" at nice 19)
// in one run. Goals: the change within 1.5x and under 100 ms, the rebuild
// within 1.5x.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/OfflineHolderBench.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Enough rounds for steady medians: a change is about a millisecond.
constexpr int kRepetitions = 31;
constexpr int kDriversPerCell = 4;

using nBuilderIdle::Milliseconds;
// Both sides wait alike: the GUI thread's queue run, the builder polled.
using nBuilderIdle::WaitIdle;

sMixerConfigurationSettings FullConfiguration()
{
    sMixerConfigurationSettings config;
    // 40 mix buses and the two mains.
    config.mNumberOfMonoGroups = 4;
    config.mNumberOfStereoGroups = 2;
    config.mNumberOfMonoAuxes = 10;
    config.mNumberOfStereoAuxes = 4;
    config.mNumberOfMonoFXSends = 2;
    config.mNumberOfStereoFXSends = 2;
    config.mNumberOfMonoMatrices = 4;
    config.mNumberOfStereoMatrices = 2;
    config.mMainMixMode = nMixerConfig::LR;
    config.mStereoLRChannels = true;
    config.UpdateCache();
    return config;
}

std::vector<cRoutingSendData*> OutCells(const cRoutingFormBackend& backend)
{
    std::vector<cRoutingSendData*> cells;
    for (const cRoutingGroup* const group : *backend.GetPlainOutGroups())
    {
        for (cRoutingSendData* const cell : *dynamic_cast<RoutingModel*>(group->unwrap()))
        {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Counts the values a driver hears.
struct sHeard
{
    int mValues = 0;
};

struct sFigures
{
    double mChange = 0;
    double mRelink = 0;
    double mRebuild = 0;
    double mCreate = 0;
    size_t mCells = 0;
    unsigned long mLinks = 0;
    // Every wait of a side ended on its condition, not on the deadline.
    bool mChangeDone = true;
    bool mRelinkDone = true;
    bool mRebuildDone = true;
};

using tSends = std::vector<std::pair<std::string, UWORD>>;

// The level sends of the cells' mixes on a channel.
tSends LevelSends(const std::vector<cRoutingSendData*>& cells, cChannel* channel, nMixerConfig::eMainMixMode mode)
{
    tSends sends;
    for (cRoutingSendData* const cell : cells)
    {
        const sRoutingParams params = cRoutingManager::GetRoutingInfo(channel, cell->GetChannel(), mode);
        if (params.mLevelParam != 0)
        {
            sends.push_back({cell->GetLinkedObjectName(), params.mLevelParam});
        }
    }
    return sends;
}

using tBare = std::vector<std::unique_ptr<cQtSignalSlotContinuousControllerDriver>>;

// Under the message-poll lock: count level drivers named "<kind> <number>" appended.
void AddBare(tBare& bare, const char* kind, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "%s %05zu", kind, i);
        bare.push_back(std::make_unique<cQtSignalSlotContinuousControllerDriver>(
            name, cRoutingSendData::kMinimumLevel, cRoutingSendData::kMaximumLevel, true, 50, nullptr));
    }
}

// Bare level drivers linked to a channel's sends, as the page's cells are before a change.
tBare MakeBare(size_t count, const tSends& sends)
{
    tBare bare;
    {
        cSyscallMessagesPollLocker pollLock;
        AddBare(bare, "Bench Bare Routing Driver", count);
    }
    for (size_t i = 0; i < bare.size() && !sends.empty(); ++i)
    {
        const auto& send = sends[i % sends.size()];
        bare[i]->Link(send.first.c_str(), send.second, 0, true);
    }
    WaitIdle([] { return true; });
    return bare;
}

void DestroyBare(tBare& bare)
{
    {
        cSyscallMessagesPollLocker pollLock;
        for (auto& driver : bare)
        {
            driver->DestroyDriver();
        }
    }
    bare.clear();
    WaitIdle([] { return true; });
}

// The link commands of one change of the page, unmeasured: as many bare drivers relink in each round.
size_t LinkCommandsOfAChange(cRoutingFormBackend& backend, cChannel* inputs[2])
{
    unsigned long commands = 0;
    for (cChannel* const to : {inputs[1], inputs[0]})
    {
        const unsigned long before = gSystemBuilder->GetRequested();
        backend.ChangeChannel(to);
        WaitIdle([&] { return backend.GetCurrentChannel() == to; });
        commands = gSystemBuilder->GetRequested() - before;
    }
    return size_t(commands);
}

sFigures Measure(cRoutingFormBackend& backend, cChannel* inputs[2])
{
    sFigures figures;
    std::vector<double> change;
    std::vector<double> relink;
    std::vector<double> rebuild;
    std::vector<double> create;
    const nMixerConfig::eMainMixMode mode = cUIManagerHolder::Instance()->GetChannelManager()->GetMixerConfiguration().mMainMixMode;
    size_t bareCount = std::max<size_t>(1, LinkCommandsOfAChange(backend, inputs) / 2);
    for (int round = 0; round < kRepetitions; ++round)
    {
        // From whichever input the page shows now: an odd number of rounds leaves it on the second,
        // and selecting the channel already shown rightly changes nothing, so hears nothing.
        cChannel* const from = backend.GetCurrentChannel() == inputs[1] ? inputs[1] : inputs[0];
        cChannel* const to = from == inputs[0] ? inputs[1] : inputs[0];
        std::vector<cRoutingSendData*> cells = OutCells(backend);
        figures.mCells = cells.size();
        const tSends fromSends = LevelSends(cells, from, mode);
        const tSends toSends = LevelSends(cells, to, mode);
        // The bare drivers are made and linked before either part is measured, so that both parts
        // follow the same making of drivers: the page measured straight after the last round's
        // thousands of frees paid for the allocator's sorting them on its first command nodes.
        tBare bare = MakeBare(bareCount, fromSends);

        // The page: from one input to the other, until the last cell hears the engine.
        // The last cell with a level (a group's send is an assignment only).
        cRoutingSendData* last = cells.back();
        for (cRoutingSendData* const cell : cells)
        {
            last = cell->hasLevel() ? cell : last;
        }
        sHeard heard;
        QMetaObject::Connection watch = QObject::connect(last->GetLevelDriver(),
                                                         &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged,
                                                         [&heard] { ++heard.mValues; });
        const unsigned long before = gSystemBuilder->GetRequested();
        auto start = std::chrono::steady_clock::now();
        backend.ChangeChannel(to);
        const bool changeDone = WaitIdle([&] { return backend.GetCurrentChannel() == to && heard.mValues > 0; });
        if (!changeDone)
        {
            std::fprintf(stderr,
                         "round %d: the page is %son %s, %d values heard, builder busy %d, %lu queued, %zu waiting; "
                         "the last cell on \"%s\" parameter %u\n",
                         round, backend.GetCurrentChannel() == to ? "" : "not ", to->GetMixerName(), heard.mValues,
                         int(gSystemBuilder->IsBusy()), (unsigned long)gSystemBuilder->GetQueued(),
                         gSystemBuilder->GetNumberOfWaitingRetries(), last->GetLinkedObjectName(),
                         unsigned(cRoutingManager::GetRoutingInfo(to, last->GetChannel(), mode).mLevelParam));
        }
        figures.mChangeDone = changeDone && figures.mChangeDone;
        change.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        QObject::disconnect(watch);
        figures.mLinks = gSystemBuilder->GetRequested() - before;
        bareCount = std::max<size_t>(1, figures.mLinks / 2);

        // Bare level drivers: as many link commands, unlinking from's sends and linking to's.
        sHeard bareHeard;
        watch = QObject::connect(bare.back().get(), &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged,
                                 [&bareHeard] { ++bareHeard.mValues; });
        start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < bare.size() && !fromSends.empty() && !toSends.empty(); ++i)
        {
            const auto& old = fromSends[i % fromSends.size()];
            const auto& next = toSends[i % toSends.size()];
            bare[i]->Link(old.first.c_str(), old.second, 0xFF, true);
            bare[i]->Link(next.first.c_str(), next.second, 0, true);
        }
        figures.mRelinkDone = WaitIdle([&] { return bareHeard.mValues > 0; }) && figures.mRelinkDone;
        relink.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        QObject::disconnect(watch);
        DestroyBare(bare);

        // A rebuild of every list, beside making as many bare drivers as its cells own.
        start = std::chrono::steady_clock::now();
        backend.InputConfigurationChanged();
        figures.mRebuildDone = WaitIdle([&] { return !backend.IsReconstructScheduled(); }) && figures.mRebuildDone;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rebuild.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        size_t owned = 0;
        for (const RoutingModel* list : {backend.routingDataIn(), backend.routingDataInInputs(),
                                         backend.routingDataInGroups(), backend.routingDataInToMainInputs(),
                                         backend.routingDataInToMainGroups(), backend.routingDataInToGroupInputs(),
                                         backend.dcas(), backend.muteGroups()})
        {
            owned += size_t(list->count());
        }
        owned += OutCells(backend).size();
        for (const RoutingModel* list : backend.GetDCATabLists() + backend.GetMonitorTabLists())
        {
            owned += size_t(list->count());
        }
        const size_t drivers = owned * kDriversPerCell;
        start = std::chrono::steady_clock::now();
        {
            cSyscallMessagesPollLocker pollLock;
            AddBare(bare, "Bench Bare Created Driver", drivers);
            for (auto& driver : bare)
            {
                driver->DestroyDriver();
            }
        }
        bare.clear();
        WaitIdle([] { return true; });
        create.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        WaitIdle([&] { return backend.GetCurrentChannel() == to; });
    }
    figures.mChange = nBusyLoad::Median(change);
    figures.mRelink = nBusyLoad::Median(relink);
    figures.mRebuild = nBusyLoad::Median(rebuild);
    figures.mCreate = nBusyLoad::Median(create);
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    const double changeRatio = f.mRelink > 0 ? f.mChange / f.mRelink : 0;
    const double rebuildRatio = f.mCreate > 0 ? f.mRebuild / f.mCreate : 0;
    const bool changeMet = f.mChangeDone && f.mRelinkDone && changeRatio <= 1.5 && f.mChange < 100.0;
    const bool rebuildMet = f.mRebuildDone && rebuildRatio <= 1.5;
    std::printf("%s: RoutesOutChannelChange %.3f ms (%zu cells, %lu link commands), RelinkBare %.3f ms, ratio %.2f "
                "(goal 1.5x, under 100 ms)%s%s: %s\n",
                when, f.mChange, f.mCells, f.mLinks, f.mRelink, changeRatio,
                f.mChangeDone ? "" : " [a change's last value not heard in time]",
                f.mRelinkDone ? "" : " [a bare relink's value not heard in time]", changeMet ? "met" : "NOT MET");
    std::printf("%s: Rebuild %.3f ms, CreateBare %.3f ms, ratio %.2f (goal 1.5x): %s\n", when, f.mRebuild, f.mCreate,
                rebuildRatio, rebuildMet ? "met" : "NOT MET");
    return changeMet && rebuildMet;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    nOfflineHolderBench::sOfflineEngine offline;
    cUIManagerHolder* const holder = nOfflineHolderBench::Start(offline);
    // The engine runs the full configuration and the channels follow.
    if (holder == nullptr || !nOfflineHolderBench::SetMixerConfiguration(*holder, FullConfiguration()))
    {
        return 1;
    }
    cChannelManager* const channels = holder->GetChannelManager();
    cChannel* inputs[2] = {channels->GetChannel(INPUT_CHANNEL, 0), channels->GetChannel(INPUT_CHANNEL, 2)};
    cControlData data(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    std::unique_ptr<cRoutingFormBackend> backend;
    {
        cSyscallMessagesPollLocker pollLock;
        backend = std::make_unique<cRoutingFormBackend>(data, nullptr);
    }
    backend->ChangeChannel(inputs[0]);
    WaitIdle([&] { return backend->GetCurrentChannel() == inputs[0]; });
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*backend, inputs);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*backend, inputs);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    {
        cSyscallMessagesPollLocker pollLock;
        backend->DestroyDrivers();
    }
    backend.reset();
    data.DestroyControlData();
    cDiscovery::DeleteInstance();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    offline.mEngine.reset();
    return quietMet && busyMet ? 0 : 2;
}
