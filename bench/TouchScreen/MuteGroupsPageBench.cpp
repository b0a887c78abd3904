// The mute groups page's back end beside the in-process engine on a full configuration: a change of
// group (SetMuteGroupNumber) from one group to another, from the call until the builder has made
// every link the change queued and every member cell holds the engine's value of its new group
// (GroupChange). The engine holds every member in the second group and none in the first, so each
// cell's value changes and is heard. Beside it, as many bare boolean drivers, one per cell and one
// per group switch, unlinked from the first group's parameters and linked to the second's: the
// same link commands through the builder, waited for the same way (RelinkBare). Quiet and busy
// (15 "yes" at nice 19) in one run. Goal: the change within 1.5x of the bare relink and under 100 ms.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "StageBox/Core/VXIdentification.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsQuickWidget.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/OfflineHolderBench.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRepetitions = 31;
// Every member of kFull is assigned there; none of kEmpty.
constexpr UBYTE kEmpty = 0;
constexpr UBYTE kFull = 5;
constexpr const char* kMutes = "DCA Levels and Mutes";

using nBuilderIdle::Milliseconds;
using nBuilderIdle::WaitIdle;

sMixerConfigurationSettings FullConfiguration()
{
    sMixerConfigurationSettings config;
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

std::vector<cRoutingSendData*> Cells(const cMuteGroupsQuickWidget& widget)
{
    std::vector<cRoutingSendData*> cells;
    for (const RoutingModel* const model : widget.GetAssignmentData())
    {
        for (cRoutingSendData* const cell : *model)
        {
            cells.push_back(cell);
        }
    }
    return cells;
}

cChannel* MuteGroupChannel(UBYTE group)
{
    int row = 0;
    for (cChannel* const channel : cUIManagerHolder::Instance()->GetChannelManager()->GetMuteGroupChannels())
    {
        if (row++ == group)
        {
            return channel;
        }
    }
    return nullptr;
}

// One link end: an engine object's parameter.
struct sTarget
{
    std::string mObject;
    UWORD mParameter;
};

// The parameters the page links for group: every cell's assignment, then the two switches.
std::vector<sTarget> Targets(const std::vector<cRoutingSendData*>& cells, UBYTE group)
{
    std::vector<sTarget> targets;
    cChannel* const owner = MuteGroupChannel(group);
    for (const cRoutingSendData* const cell : cells)
    {
        targets.push_back({cell->GetChannel()->GetMixerName(), cDCAManager::GetRoutingInfo(cell->GetChannel(), owner)});
    }
    targets.push_back({kMutes, UWORD(cMuteGroupsQuickWidget::kMuteParameter + group)});
    targets.push_back({kMutes, UWORD(cMuteGroupsQuickWidget::kPAFLParameter + 2 * group)});
    return targets;
}

// Until every cell holds value; the builder idle.
bool AllCellsHold(const std::vector<cRoutingSendData*>& cells, bool value)
{
    return WaitIdle([&] {
        for (const cRoutingSendData* const cell : cells)
        {
            if (cell->sendOn() != value)
            {
                return false;
            }
        }
        return true;
    });
}

using tBare = std::vector<std::unique_ptr<cQtBooleanSwitchDriver>>;

// Until the engine holds true at each of the first count targets, read by probes linked one way to
// them: a probe starts false, so true is the engine's answer. The page takes a cell's change at once
// and sends it on a later tick, so the cells' own values say nothing of what the engine holds.
bool EngineHoldsTrue(const std::vector<sTarget>& targets, size_t count)
{
    tBare probes;
    {
        cSyscallMessagesPollLocker pollLock;
        for (size_t i = 0; i < count; ++i)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "Bench Engine Probe %05zu", i);
            probes.push_back(std::make_unique<cQtBooleanSwitchDriver>(name, 50, true, nullptr));
        }
    }
    for (size_t i = 0; i < count; ++i)
    {
        probes[i]->Link(targets[i].mObject.c_str(), targets[i].mParameter, 0, 1, false);
    }
    const bool held = WaitIdle([&] {
        for (const auto& probe : probes)
        {
            if (!probe->GetValue())
            {
                return false;
            }
        }
        return true;
    });
    {
        cSyscallMessagesPollLocker pollLock;
        for (auto& probe : probes)
        {
            probe->DestroyDriver();
        }
    }
    probes.clear();
    WaitIdle();
    return held;
}

struct sFigures
{
    double mChange = 0;
    double mRelink = 0;
    size_t mCells = 0;
    unsigned long mLinks = 0;
    unsigned long mBareLinks = 0;
    bool mChangeDone = true;
    bool mRelinkDone = true;
};

sFigures Measure(cMuteGroupsQuickWidget& widget)
{
    sFigures figures;
    std::vector<double> change;
    std::vector<double> relink;
    for (int round = 0; round < kRepetitions; ++round)
    {
        // Both directions in turn: to the full group every cell hears true, back to the empty one false.
        const UBYTE from = widget.muteGroupNumber();
        const UBYTE to = from == kEmpty ? kFull : kEmpty;
        const bool value = to == kFull;
        const std::vector<cRoutingSendData*> cells = Cells(widget);
        figures.mCells = cells.size();
        const std::vector<sTarget> fromTargets = Targets(cells, from);
        const std::vector<sTarget> toTargets = Targets(cells, to);
        // The bare drivers are made and linked to from's parameters before either part is measured.
        tBare bare;
        {
            cSyscallMessagesPollLocker pollLock;
            for (size_t i = 0; i < fromTargets.size(); ++i)
            {
                char name[64];
                std::snprintf(name, sizeof(name), "Bench Bare Mute Group Driver %05zu", i);
                bare.push_back(std::make_unique<cQtBooleanSwitchDriver>(name, 50, true, nullptr));
            }
        }
        for (size_t i = 0; i < bare.size(); ++i)
        {
            bare[i]->Link(fromTargets[i].mObject.c_str(), fromTargets[i].mParameter, 0, 1, true);
        }
        const size_t probes = cells.size();
        WaitIdle([&] {
            for (size_t i = 0; i < probes; ++i)
            {
                if (bare[i]->GetValue() == value)
                {
                    return false;
                }
            }
            return true;
        });

        // The page.
        unsigned long before = gSystemBuilder->GetRequested();
        auto start = std::chrono::steady_clock::now();
        widget.SetMuteGroupNumber(to);
        const bool changeDone = AllCellsHold(cells, value);
        change.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        figures.mLinks = gSystemBuilder->GetRequested() - before;
        if (!changeDone)
        {
            std::fprintf(stderr, "round %d: not every cell holds %d after the change\n", round, int(value));
        }
        figures.mChangeDone = changeDone && figures.mChangeDone;

        // The bare drivers: the same unlinks and links.
        before = gSystemBuilder->GetRequested();
        start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < bare.size(); ++i)
        {
            bare[i]->Link(fromTargets[i].mObject.c_str(), fromTargets[i].mParameter, 0xFF, 1, true);
            bare[i]->Link(toTargets[i].mObject.c_str(), toTargets[i].mParameter, 0, 1, true);
        }
        const bool relinkDone = WaitIdle([&] {
            for (size_t i = 0; i < probes; ++i)
            {
                if (bare[i]->GetValue() != value)
                {
                    return false;
                }
            }
            return true;
        });
        relink.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        figures.mBareLinks = gSystemBuilder->GetRequested() - before;
        figures.mRelinkDone = relinkDone && figures.mRelinkDone;
        {
            cSyscallMessagesPollLocker pollLock;
            for (auto& driver : bare)
            {
                driver->DestroyDriver();
            }
        }
        bare.clear();
        WaitIdle();
    }
    figures.mChange = nBusyLoad::Median(change);
    figures.mRelink = nBusyLoad::Median(relink);
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mRelink > 0 ? f.mChange / f.mRelink : 0;
    const bool met = f.mChangeDone && f.mRelinkDone && ratio <= 1.5 && f.mChange < 100.0;
    std::printf("%s: GroupChange %.3f ms (%zu cells, %lu link commands), RelinkBare %.3f ms (%lu link commands), "
                "ratio %.2f (goal 1.5x, under 100 ms)%s%s: %s\n",
                when, f.mChange, f.mCells, f.mLinks, f.mRelink, f.mBareLinks, ratio,
                f.mChangeDone ? "" : " [a change's values not all heard in time]",
                f.mRelinkDone ? "" : " [a bare relink's values not all heard in time]", met ? "met" : "NOT MET");
    return met;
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
    if (holder == nullptr || !nOfflineHolderBench::SetMixerConfiguration(*holder, FullConfiguration()))
    {
        return 1;
    }
    holder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::MUTE_GROUP_ASSIGNMENT, true);
    cControlData data(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    auto widget = std::make_unique<cMuteGroupsQuickWidget>(data, nullptr);
    // Every member into the full group on the engine, then the page on the empty one.
    widget->SetMuteGroupNumber(kFull);
    WaitIdle();
    for (cRoutingSendData* const cell : Cells(*widget))
    {
        cell->setSendOn(true);
    }
    // Before the page leaves the group: its cells' changes still on their way would otherwise be
    // sent to the next group's parameters, or never, and the measured changes would wait in vain.
    if (!AllCellsHold(Cells(*widget), true) || !EngineHoldsTrue(Targets(Cells(*widget), kFull), Cells(*widget).size()))
    {
        std::printf("the members did not join the group\n");
        return 1;
    }
    widget->SetMuteGroupNumber(kEmpty);
    if (!AllCellsHold(Cells(*widget), false))
    {
        std::printf("the empty group's members were not heard\n");
        return 1;
    }
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*widget);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*widget);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    widget->DestroyDrivers();
    widget.reset();
    data.DestroyControlData();
    cDiscovery::DeleteInstance();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    offline.mEngine.reset();
    return quietMet && busyMet ? 0 : 2;
}
