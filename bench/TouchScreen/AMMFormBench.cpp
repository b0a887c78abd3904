// The automatic mic mixer form beside the in-process engine and the UI manager holder's real AMM
// manager: its first build (constructed, shown and drawn once by a grab), goal under 100 ms; and a
// mixer count change from 4 to 2 with every channel assigned, timed until the system builder is idle
// and every overview and strip holding an input is relinked with its values (its mode back), against
// the same number of link commands (the removes and the makes) through the builder from the
// manager's parameters to plain probe objects, goal within 1.5x and under 100 ms. Quiet and busy (15
// "yes" at nice 19) in one run, 11 repetitions, medians. Offscreen; run it as TouchScreenAMMFormBench
// (Release).
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelControls.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelOverview.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMOverviewWidget.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/OfflineHolderBench.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Rounds in one call of Measure, each timing a build, a count change and a plain run; main calls
// it twice, quiet and then busy.
constexpr int kRepetitions = 11;
// In milliseconds, like the change goal. Both are strict bounds, while the ratio goal is met when
// equalled.
constexpr double kBuildGoal = 100.0;
constexpr double kRatioGoal = 1.5;
constexpr double kChangeGoal = 100.0;
typedef cUIAutoMicMixerManager tManager;

using nBuilderIdle::Milliseconds;
using nBuilderIdle::WaitIdle;

// A probe: takes what is sent to it and does nothing.
class cProbe : public cNetObject
{
public:
    explicit cProbe(const char* name) : cNetObject(name, 8) {}
    // Unregisters while the object is still a whole cProbe, before the base destructor runs.
    ~cProbe() override { Unregister(); }
};

// Times construction up to the first drawn picture; the teardown stays outside the figure. The
// opening wait keeps builder work left by an earlier step out of it.
double BuildOnce(const cControlData& screen)
{
    WaitIdle();
    const auto start = std::chrono::steady_clock::now();
    auto form = std::make_unique<cAMMForm>(screen, nullptr);
    form->show();
    form->AboutToShowForm();
    // The grab lays out and paints at once, so the drawing is timed without an event loop pass.
    const QPixmap shot = form->grab();
    const double milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    form->AboutToHideForm();
    form.reset();
    WaitIdle();
    // No event loop runs here, so objects given to deleteLater must be deleted by hand or they
    // would pile up over the repetitions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return milliseconds;
}

// Every input its own slot: inputs 0 .. 63 over the 4 mixers' first 16 slots.
void AssignAll(tManager& manager)
{
    // The tasks below name mixers 0 to 3, so the manager must report all four first. Slot 37, for
    // example, puts input 37 on mixer 2, slot 5.
    manager.SetNumberOfAMMs(4);
    WaitIdle([&] { return manager.GetNumberOfAMMs() == 4; });
    QList<tManager::sInputToAMMAssignTask> tasks;
    for (int slot = 0; slot < 64; ++slot)
    {
        tasks.append({tManager::eAMMNumber(slot / 16), UBYTE(slot % 16), sChannelStripKey{INPUT_CHANNEL, UBYTE(slot)}});
    }
    manager.PerformInputToAMMAssignTasks(tasks);
    // Returns without waiting for the assignments to arrive; ChangeOnce does that wait.
    manager.FlushChangesToNetwork();
}

// How much of the form holds an input: overviews keyed to an input channel, and strips that have a
// mixer number.
struct sLinked
{
    int mOverviews = 0;
    int mStrips = 0;
};

sLinked Linked(const cAMMForm& form)
{
    sLinked linked;
    for (int block = 0; block < cAMMForm::kBlocks; ++block)
    {
        for (int k = 0; k < cAMMOverviewWidget::kChannels; ++k)
        {
            const cAMMChannelOverview* const overview = form.GetBlock(block)->GetChannelOverview(k);
            linked.mOverviews += overview->GetKey().mChannelStripType == INPUT_CHANNEL ? 1 : 0;
        }
    }
    for (int k = 0; k < cAMMForm::kStrips; ++k)
    {
        linked.mStrips += form.GetStrip(k)->GetAMMNumber() != cAMMChannelControls::kNoAMM ? 1 : 0;
    }
    return linked;
}

// False while an overview with an input still waits for its mode. Overviews without an input are
// passed over, so a form with no inputs at all also gives true; ChangeOnce therefore asks for 64
// overviews as well before it starts the clock.
bool Relinked(const cAMMForm& form)
{
    for (int block = 0; block < cAMMForm::kBlocks; ++block)
    {
        for (int k = 0; k < cAMMOverviewWidget::kChannels; ++k)
        {
            const cAMMChannelOverview* const overview = form.GetBlock(block)->GetChannelOverview(k);
            if (overview->GetKey().mChannelStripType == INPUT_CHANNEL && overview->IsWaitingForMode())
            {
                return false;
            }
        }
    }
    return true;
}

struct sChangeOnce
{
    double mForm = 0.0;
    sLinked mBefore;
    sLinked mAfter;
};

// Puts the four mixers and 64 assignments back first, untimed, since the previous round left two
// mixers. The counts are taken outside the clock and tell PlainOnce how many links to remove and
// make.
sChangeOnce ChangeOnce(cAMMForm& form, tManager& manager)
{
    AssignAll(manager);
    WaitIdle([&] { return Linked(form).mOverviews == 64 && Relinked(form); });
    sChangeOnce once;
    once.mBefore = Linked(form);
    const auto start = std::chrono::steady_clock::now();
    manager.SetNumberOfAMMs(2);
    WaitIdle([&] { return Relinked(form); });
    once.mForm = Milliseconds(std::chrono::steady_clock::now() - start);
    once.mAfter = Linked(form);
    return once;
}

// Queues one link from a manager parameter to a probe, or its removal. A removal is given the same
// paths and parameters as the link it undoes.
void Queue(cProbe& probe, UWORD source, UWORD destination, bool remove)
{
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", tManager::kName);
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", probe.GetName());
    command.mSourceParameter = source;
    command.mDestinationParameter = destination;
    command.mSync = true;
    command.mRemove = remove;
    gSystemBuilder->AddLinkCommandToList(command, false);
}

// An overview's seven links and a strip's seven (with its priority), each from a manager parameter
// of its input.
void LinkProbes(std::vector<std::unique_ptr<cProbe>>& probes, int overviews, int strips, bool remove)
{
    // Only the sum of the two counts matters, and there must be at least that many probes. A
    // probe's links share one source and differ in destination, 0x1000 to 0x1006; sources repeat
    // after 64, so probe 70 reads INPUT_ON + 6.
    for (int k = 0; k < overviews + strips; ++k)
    {
        constexpr int links = 7;
        for (int link = 0; link < links; ++link)
        {
            Queue(*probes[size_t(k)], UWORD(tManager::INPUT_ON + (k % 64)), UWORD(0x1000 + link), remove);
        }
    }
}

double PlainOnce(const sChangeOnce& once)
{
    // Counts on through all rounds, so no probe takes the name of an earlier one.
    static int serial = 0;
    std::vector<std::unique_ptr<cProbe>> probes;
    // The larger of the two sums, because the same probes serve the links before and after the
    // change.
    const int count = std::max(once.mBefore.mOverviews + once.mBefore.mStrips, once.mAfter.mOverviews + once.mAfter.mStrips);
    {
        // Held only while the probes are made: the message thread delivers nothing under it, so it
        // must be released before the wait below.
        cSyscallMessagesPollLocker pollLock;
        for (int k = 0; k < count; ++k)
        {
            char name[48];
            std::snprintf(name, sizeof(name), "Le AMM Probe %06d", serial++);
            probes.push_back(std::make_unique<cProbe>(name));
        }
    }
    // The starting links are made and settled before the clock starts.
    LinkProbes(probes, once.mBefore.mOverviews, once.mBefore.mStrips, false);
    WaitIdle();
    const auto start = std::chrono::steady_clock::now();
    // All removes are queued before the makes, with one wait for both. With 64+16 before and 32+16
    // after, that is 560 removes and 336 makes.
    LinkProbes(probes, once.mBefore.mOverviews, once.mBefore.mStrips, true);
    LinkProbes(probes, once.mAfter.mOverviews, once.mAfter.mStrips, false);
    WaitIdle();
    const double milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    {
        cSyscallMessagesPollLocker pollLock;
        probes.clear();
    }
    // Lets the builder finish with the deleted probes, so that nothing runs on into the next
    // round's figures.
    WaitIdle();
    return milliseconds;
}

// Medians in milliseconds over one pass; the counts printed beside them come from the last round
// alone.
struct sFigures
{
    double mBuild = 0.0;
    double mChange = 0.0;
    double mPlain = 0.0;
    sChangeOnce mLast;
};

sFigures Measure(const cControlData& screen, tManager& manager)
{
    std::vector<double> build;
    std::vector<double> change;
    std::vector<double> plain;
    sFigures figures;
    // This form lives through all rounds and is the one relinked; BuildOnce makes its own beside
    // it.
    auto form = std::make_unique<cAMMForm>(screen, nullptr);
    form->show();
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        build.push_back(BuildOnce(screen));
        // Must come before PlainOnce, which takes its link counts from this result.
        const sChangeOnce once = ChangeOnce(*form, manager);
        change.push_back(once.mForm);
        plain.push_back(PlainOnce(once));
        figures.mLast = once;
    }
    form.reset();
    WaitIdle();
    figures.mBuild = nBusyLoad::Median(build);
    figures.mChange = nBusyLoad::Median(change);
    figures.mPlain = nBusyLoad::Median(plain);
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    // A plain time of zero gives ratio 0, leaving only the absolute limit to decide. Otherwise
    // both must hold: 80 ms against 50 ms is 1.6 and fails, though under 100 ms.
    const double ratio = f.mPlain > 0 ? f.mChange / f.mPlain : 0;
    const bool buildMet = f.mBuild < kBuildGoal;
    const bool changeMet = ratio <= kRatioGoal && f.mChange < kChangeGoal;
    std::printf("%s: AMMFormFirstBuild %.3f ms (goal under %.0f ms): %s; CountChange4To2Relinked %.3f ms "
                "(%d+%d overviews and strips before, %d+%d after), PlainLinkCommands %.3f ms, ratio %.2f "
                "(goal %.1fx, under %.0f ms): %s\n",
                when, f.mBuild, kBuildGoal, buildMet ? "met" : "NOT MET", f.mChange, f.mLast.mBefore.mOverviews,
                f.mLast.mBefore.mStrips, f.mLast.mAfter.mOverviews, f.mLast.mAfter.mStrips, f.mPlain, ratio,
                kRatioGoal, kChangeGoal, changeMet ? "met" : "NOT MET");
    return buildMet && changeMet;
}
} // namespace

int main(int argc, char** argv)
{
    // Static, so that it outlives main's locals and is still there during the teardown.
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    // Sends Qt's standard paths to test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    InitWidgetGraphicsGlobals(1.0f);
    cTouchScreenFontManager::Init(1.0f);
    nOfflineHolderBench::sOfflineEngine offline;
    cUIManagerHolder* const holder = nOfflineHolderBench::Start(offline);
    if (holder == nullptr || holder->ammManager() == nullptr)
    {
        std::printf("no AMM manager\n");
        return 1;
    }
    tManager& manager = *holder->ammManager();
    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    // A first form outside the figures: images and tables are made once.
    BuildOnce(screen);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(screen, manager);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(screen, manager);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    // Both reports are called before the results are combined, so a missed quiet goal doesn't
    // suppress the busy line.
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    screen.DestroyControlData();
    // The forms are gone by now. The holder goes before the discovery, and the engine is released
    // only after the deferred deletions have run.
    holder->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    cDiscovery::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    offline.mEngine.reset();
    cTouchScreenFontManager::Cleanup();
    // 0 when both passes met their goals, 2 when one did not; 1 above means that nothing was
    // measured.
    return quietMet && busyMet ? 0 : 2;
}
