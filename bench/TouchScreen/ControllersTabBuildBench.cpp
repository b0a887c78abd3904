// The Setup page's Controllers tab built for the first time (a fresh setup back end's
// controllersFormBackend read: the tab back end, its controller manager with the four settings
// copies, the inhibit switch's driver, and the turn of the event loop that reads the manager's three
// default-function files) beside the 20 ms tick, with the in-process engine and the surface's holder
// of the controller managers running as the console stand-in runs them.
// Two yardsticks watch the message-poll lock meanwhile: the GUI thread's holds of it through the
// syscall interface, each from its outermost take to its last release (this program is linked with
// the interface's lock and unlock wrapped), and a net object on the tick scan noting each tick, whose
// longest gap shows what the tick lost. Each is read over the build itself (until the files are read),
// over the 100 ms after it (the manager's first tick and its links, made by the builder) and over an
// idle 100 ms before it (what the engine's own ticks and deliveries give), 21 builds a pass. Goal: no
// hold during a build as long as one tick (20 ms), quiet and busy (15 "yes" at nice 19) in one run, the
// load printed with each. Run it as tests/Support/InFreshHome.sh TouchScreenControllersTabBuildBench
// (Release; QT_QPA_PLATFORM=offscreen).
#include "Common/Discovery.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "Surface/Core/IPCtlrManagerHolderBase.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Setup/Controllers/ControllersFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/OfflineHolderBench.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr int kBuilds = 21;
constexpr double kTickMs = 20.0;
constexpr auto kWatch = std::chrono::milliseconds(100);

long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct sSpan
{
    long long mStart;
    long long mEnd;
};

// Every hold of the message-poll lock taken through the syscall interface (cSyscallMessagesPollLocker
// and its functions, which this program is linked to wrap), from its outermost take to its last
// release by that thread: those of the GUI thread that last kKeptHoldNs or more are kept while
// recording.
namespace nHolds
{
thread_local int tDepth = 0;
thread_local long long tSince = 0;
std::atomic<bool> gRecording{false};
std::thread::id gGUIThread;
std::mutex gLock;
std::vector<sSpan> gHolds;
constexpr long long kKeptHoldNs = 1000;

std::vector<sSpan> Take()
{
    std::lock_guard<std::mutex> guard(gLock);
    std::vector<sSpan> taken;
    taken.swap(gHolds);
    return taken;
}
} // namespace nHolds
} // namespace

extern "C" void __real__Z23SyscallMessagesPollLockv();
extern "C" void __real__Z25SyscallMessagesPollUnLockv();

extern "C" void __wrap__Z23SyscallMessagesPollLockv()
{
    __real__Z23SyscallMessagesPollLockv();
    if (nHolds::tDepth++ == 0)
    {
        nHolds::tSince = Now();
    }
}

extern "C" void __wrap__Z25SyscallMessagesPollUnLockv()
{
    const long long end = Now();
    const bool outermost = nHolds::tDepth > 0 && --nHolds::tDepth == 0;
    __real__Z25SyscallMessagesPollUnLockv();
    if (outermost && end - nHolds::tSince >= nHolds::kKeptHoldNs && nHolds::gRecording.load() &&
        std::this_thread::get_id() == nHolds::gGUIThread)
    {
        std::lock_guard<std::mutex> guard(nHolds::gLock);
        nHolds::gHolds.push_back({nHolds::tSince, end});
    }
}

namespace
{
// Notes the time of each tick. Made and deleted under the message-poll lock.
class cTickRecorder : public cNetObject
{
public:
    cTickRecorder() : cNetObject("Bench Tick Recorder", 1, true, false) {}
    ~cTickRecorder() override { Unregister(); }
    void ActionTick() override
    {
        std::lock_guard<std::mutex> guard(mLock);
        mTicks.push_back(Now());
    }
    std::vector<long long> Take()
    {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<long long> taken;
        taken.swap(mTicks);
        return taken;
    }

private:
    std::mutex mLock;
    std::vector<long long> mTicks;
};

// The longest hold that overlaps a window, in milliseconds.
double LongestHold(const std::vector<sSpan>& holds, const sSpan& window)
{
    long long longest = 0;
    for (const sSpan& hold : holds)
    {
        if (hold.mEnd >= window.mStart && hold.mStart <= window.mEnd)
        {
            longest = std::max(longest, hold.mEnd - hold.mStart);
        }
    }
    return double(longest) / 1e6;
}

// The longest gap between two ticks that overlaps a window, in milliseconds.
double LongestTickGap(const std::vector<long long>& ticks, const sSpan& window)
{
    long long longest = 0;
    for (size_t i = 1; i < ticks.size(); ++i)
    {
        if (ticks[i] >= window.mStart && ticks[i - 1] <= window.mEnd)
        {
            longest = std::max(longest, ticks[i] - ticks[i - 1]);
        }
    }
    return double(longest) / 1e6;
}

void RunEventsFor(std::chrono::milliseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end)
    {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

struct sBuild
{
    double mBuildMs;
    double mHoldMs;
    double mHoldAfterMs;
    double mHoldIdleMs;
    double mTickGapMs;
    double mTickGapAfterMs;
    double mTickGapIdleMs;
};

// One first build of the tab on a fresh setup back end, with the idle window before it and the
// window after it; everything it made is gone again, and the builder idle, when it returns.
bool Build(const cControlData& screen, cTickRecorder& ticks, sBuild& build)
{
    auto setup = std::make_unique<cSetupFormBackend>(screen, nullptr);
    nHolds::Take();
    ticks.Take();
    const long long idleStart = Now();
    RunEventsFor(kWatch);
    const long long start = Now();
    cControllersFormBackend* const tab = setup->GetControllersFormBackend();
    const long long built = Now();
    // The manager's files are read on the loop's next turn.
    QCoreApplication::processEvents();
    const long long read = Now();
    RunEventsFor(kWatch);
    const long long after = Now();
    const std::vector<sSpan> holds = nHolds::Take();
    const std::vector<long long> ticked = ticks.Take();
    if (tab == nullptr || tab->GetIPCtlrManager() == nullptr)
    {
        std::printf("the Controllers tab was not built\n");
        return false;
    }
    const sSpan idle{idleStart, start};
    const sSpan building{start, read};
    const sSpan following{read, after};
    build = {double(built - start) / 1e6,          LongestHold(holds, building),   LongestHold(holds, following),
             LongestHold(holds, idle),             LongestTickGap(ticked, building), LongestTickGap(ticked, following),
             LongestTickGap(ticked, idle)};
    setup->DestroyDrivers();
    setup.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool idleAgain = nBuilderIdle::WaitIdle();
    // The tab makes its manager under the lock: a build without a hold seen is one whose libraries
    // were linked without the wrap (a shared-library build), not one without holds.
    if (LongestHold(holds, building) <= 0)
    {
        std::printf("no hold of the message-poll lock seen during the build: the libraries' calls are not "
                    "wrapped here (a shared-library build?); run the Release build\n");
        return false;
    }
    return idleAgain;
}

struct sFigures
{
    std::vector<sBuild> mBuilds;
    template <class tField>
    double Median(tField field) const
    {
        std::vector<double> values;
        for (const sBuild& build : mBuilds)
        {
            values.push_back(build.*field);
        }
        return nBusyLoad::Median(values);
    }
    template <class tField>
    double Worst(tField field) const
    {
        double worst = 0;
        for (const sBuild& build : mBuilds)
        {
            worst = std::max(worst, build.*field);
        }
        return worst;
    }
};

bool Measure(const cControlData& screen, cTickRecorder& ticks, sFigures& figures, int builds = kBuilds)
{
    nHolds::gRecording = true;
    bool made = true;
    for (int i = 0; i < builds && made; ++i)
    {
        sBuild build{};
        made = Build(screen, ticks, build);
        figures.mBuilds.push_back(build);
    }
    nHolds::gRecording = false;
    return made;
}

bool Report(const char* pass, const sFigures& f)
{
    const bool met = f.Worst(&sBuild::mHoldMs) < kTickMs;
    std::printf("%s: %zu first builds of the Controllers tab, %.2f ms each (median) on the GUI thread\n", pass,
                f.mBuilds.size(), f.Median(&sBuild::mBuildMs));
    std::printf("%s:   longest hold of the message-poll lock by the GUI thread during the build: median %.2f ms, worst %.2f ms "
                "(goal under one %.0f ms tick): %s\n",
                pass, f.Median(&sBuild::mHoldMs), f.Worst(&sBuild::mHoldMs), kTickMs, met ? "met" : "NOT MET");
    std::printf("%s:   longest hold in the 100 ms after it: median %.2f ms, worst %.2f ms; in an idle 100 ms "
                "before it: median %.2f ms, worst %.2f ms\n",
                pass, f.Median(&sBuild::mHoldAfterMs), f.Worst(&sBuild::mHoldAfterMs), f.Median(&sBuild::mHoldIdleMs),
                f.Worst(&sBuild::mHoldIdleMs));
    std::printf("%s:   longest tick gap during the build: median %.2f ms, worst %.2f ms; after it: median %.2f ms, "
                "worst %.2f ms; idle: median %.2f ms, worst %.2f ms\n",
                pass, f.Median(&sBuild::mTickGapMs), f.Worst(&sBuild::mTickGapMs), f.Median(&sBuild::mTickGapAfterMs),
                f.Worst(&sBuild::mTickGapAfterMs), f.Median(&sBuild::mTickGapIdleMs),
                f.Worst(&sBuild::mTickGapIdleMs));
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    RegisterTouchScreenMetaTypes();
    nOfflineHolderBench::sOfflineEngine offline;
    cUIManagerHolder* const holder = nOfflineHolderBench::Start(offline);
    if (holder == nullptr)
    {
        return 1;
    }
    // The surface's holder of the controller managers, as the console stand-in makes it, with the
    // engine's configurations as they are.
    const sMixerConfigurationSettings mixer = offline.mEngine->GetBox()->GetAudioCore()->GetMixerConfiguration();
    const sInputConfigurationSettings input = offline.mEngine->GetBox()->GetAudioCore()->GetInputStereoConfiguration();
    cSurfaceSceneSafesOrRecallFilter recallFilter;
    cSurfaceSceneSafesOrRecallFilter updateFilter;
    auto storage = std::make_unique<cNonVolatileStorageManager>(offline.mFolder.filePath("Surface SRAM"),
                                                                nSmallFiles::kSurfaceStorageSize, false, true);
    std::unique_ptr<cIPCtlrManagerHolderBase> surface;
    std::unique_ptr<cTickRecorder> ticks;
    {
        cSyscallMessagesPollLocker pollLock;
        surface = nSurfaceSoftControls::IPCtlrHolderMaker()(sIPCtlrHolderArguments{
            "", *storage, recallFilter, updateFilter, TRELON_FULL, "", mixer, input, [] { return UBYTE(0); }});
        ticks = std::make_unique<cTickRecorder>();
    }
    if (!nBuilderIdle::WaitIdle())
    {
        std::printf("the surface's controller managers were not linked\n");
        return 1;
    }
    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    nHolds::gGUIThread = std::this_thread::get_id();
    // Warm: one build, which also writes the default-function files the later builds read.
    sFigures warm;
    if (!Measure(screen, *ticks, warm, 1))
    {
        return 1;
    }
    for (const QString& file : {cFileLocations::IPControllerSurfaceUpperKeyFunctionFilePath(),
                                cFileLocations::IPControllerSurfaceLowerKeyFunctionFilePath(),
                                cFileLocations::IPControllerDefaultCCShiftFunctionFilePath()})
    {
        if (!QFileInfo(file).isFile())
        {
            std::printf("no default-function file %s after the first build\n", qPrintable(file));
            return 1;
        }
    }
    nBusyLoad::Uptime("before");
    sFigures quiet;
    bool made = Measure(screen, *ticks, quiet);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    sFigures busy;
    made = Measure(screen, *ticks, busy) && made;
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);

    nBuilderIdle::WaitIdle();
    {
        cSyscallMessagesPollLocker pollLock;
        ticks.reset();
        surface.reset();
    }
    nBuilderIdle::WaitIdle();
    screen.DestroyControlData();
    cDiscovery::DeleteInstance();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    offline.mEngine.reset();
    storage.reset();
    return made && quietMet && busyMet ? 0 : 2;
}
