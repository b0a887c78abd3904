/*
 * Times how long a processing page takes from construction until the builder is idle again,
 * against plain continuous drivers making as many objects and links. Run starts the engine, the
 * holder and the screen, then calls Measure twice, first quiet and then with busy processes beside
 * it. Measure alternates PageOnce and BareOnce, handing the page's object and link counts to the
 * bare side, and Report judges the medians. The counts are differences of process-wide totals, so
 * the builder has to be idle before each sample and everything a sample made has to be gone before
 * the next.
 */
#include "bench/Support/ProcessingPageBenchSetup.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace nProcessingPageBench
{
namespace
{
// Odd, so the sorted times have a single middle sample.
constexpr int kRepetitions = 21;
constexpr const char* kSelector = "Control Surface Channel Selector 01";

// How many drivers of each kind the page holds (named ones: local view switches make no object).
struct sKinds
{
    int mContinuous = 0;
    int mNonLinear = 0;
    int mBoolean = 0;
    int mInteger = 0;
    int mMeters = 0;

    int Total() const { return mContinuous + mNonLinear + mBoolean + mInteger + mMeters; }
};

// T is deduced from the name getter passed in. The search goes through all descendants of the
// page, not just its direct children.
template <class T>
int Named(const QObject& page, QString (T::*name)() const)
{
    int count = 0;
    for (T* driver : page.findChildren<T*>())
    {
        count += (driver->*name)().isEmpty() ? 0 : 1;
    }
    return count;
}

sKinds KindsOf(const QObject& page)
{
    sKinds kinds;
    kinds.mContinuous = Named(page, &cQtSignalSlotContinuousControllerDriver::netObjectName);
    kinds.mBoolean = Named(page, &cQtBooleanSwitchDriver::netObjectName);
    kinds.mInteger = Named(page, &cQtIntegerSwitchDriver::netObjectName);
    kinds.mMeters = Named(page, &cQtSignalSlotMeterDriver::netObjectName);
    // Counted whether named or not, unlike the four kinds above.
    kinds.mNonLinear = page.findChildren<cQtNonLinearContinuousControllerDriver*>().size();
    return kinds;
}

using nBuilderIdle::Milliseconds;
using nBuilderIdle::WaitIdle;

ULONG Objects()
{
    return nBuilderIdle::RegisteredObjects();
}

struct sOnce
{
    double mMilliseconds = 0.0;
    ULONG mObjects = 0;
    ULONG mLinks = 0;
    sKinds mKinds;
    bool mDone = false;
};

// One timed page, made and taken down again. mDone is false when the builder did not become idle
// after the page was made; the other figures are filled in all the same.
sOnce PageOnce(const sPage& bench, const cControlData& screen)
{
    // Work still queued from before would otherwise be timed and counted as the page's.
    WaitIdle();
    sOnce once;
    const ULONG objects = Objects();
    const ULONG links = gSystemBuilder->GetRequested();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<QObject> page = bench.mMakePage(screen);
    // Inside the timed span: the constructor only queues links, and the figure has to include
    // making them.
    once.mDone = WaitIdle();
    once.mMilliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    once.mObjects = Objects() - objects;
    once.mLinks = gSystemBuilder->GetRequested() - links;
    // Has to come before the drivers are destroyed, since it searches the live page.
    once.mKinds = KindsOf(*page);
    bench.mDestroyDrivers(*page);
    page.reset();
    // The teardown is finished here, outside the timed span, so that it does not burden the bare
    // drivers measured next.
    WaitIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return once;
}

// As many plain continuous drivers as the page made net objects, linked to the page's selector
// parameters in turn, as many links in all: the first pass links each driver once, the rest go
// round them again.
double BareOnce(const sPage& bench, ULONG objects, ULONG links)
{
    WaitIdle();
    std::vector<std::unique_ptr<cQtSignalSlotContinuousControllerDriver>> made;
    made.reserve(objects);
    char name[64];
    const auto start = std::chrono::steady_clock::now();
    for (ULONG i = 0; i < objects; ++i)
    {
        std::snprintf(name, sizeof(name), "Le Bare %s Driver %04lu", bench.mTopic, static_cast<unsigned long>(i));
        made.push_back(std::make_unique<cQtSignalSlotContinuousControllerDriver>(name, 0, 0xFFFF, false, 50, nullptr));
    }
    // Both ends count, so parameters 10 to 14 give a span of 5. The last parameter must not be
    // below the first: a span of 0 would make the modulo below divide by zero.
    const ULONG span = ULONG(bench.mLastParameter - bench.mFirstParameter + 1);
    for (ULONG link = 0; !made.empty() && link < links; ++link)
    {
        // With 3 drivers and parameters 10 to 14, link 7 goes from driver 1 (7 % 3) to parameter
        // 12 (10 + 7 % 5). The check for an empty vector in the loop condition keeps the first
        // modulo from dividing by zero when the page made no objects.
        made[link % made.size()]->Link(kSelector, UWORD(bench.mFirstParameter + link % span), 0, true);
    }
    WaitIdle();
    const double milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    for (const auto& driver : made)
    {
        driver->DestroyDriver();
    }
    made.clear();
    WaitIdle();
    return milliseconds;
}

// Medians of the times; the counts and kinds are those of the last repetition.
struct sFigures
{
    double mPage = 0.0;
    double mBare = 0.0;
    ULONG mObjects = 0;
    ULONG mLinks = 0;
    sKinds mKinds;
    // Starts true and is cleared for good by one repetition that did not finish.
    bool mDone = true;
};

sFigures Measure(const sPage& bench, const cControlData& screen)
{
    std::vector<double> page;
    std::vector<double> bare;
    sFigures figures;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        const sOnce once = PageOnce(bench, screen);
        figures.mDone = figures.mDone && once.mDone;
        figures.mObjects = once.mObjects;
        figures.mLinks = once.mLinks;
        page.push_back(once.mMilliseconds);
        figures.mKinds = once.mKinds;
        // Run straight after its page, so that both sides of the ratio see much the same machine
        // load.
        bare.push_back(BareOnce(bench, once.mObjects, once.mLinks));
    }
    figures.mPage = nBusyLoad::Median(page);
    figures.mBare = nBusyLoad::Median(bare);
    return figures;
}

bool Report(const sPage& bench, const char* when, const sFigures& f)
{
    const double ratio = f.mBare > 0 ? f.mPage / f.mBare : 0;
    // Both goals must hold: 30 ms against 24 ms is a ratio of 1.25 and passes, while 40 ms against
    // 25 ms is 1.6 and fails although it is well under 100 ms.
    const bool met = f.mDone && ratio <= 1.5 && f.mPage < 100.0;
    std::printf("%s: %s %.3f ms (%lu objects, %lu links; of its drivers %d continuous, %d non-linear, %d boolean, "
                "%d integer, %d meters), as many plain continuous drivers linked %.3f ms, ratio %.2f (goals 1.5x "
                "and 100 ms): %s\n",
                when, bench.mFigure, f.mPage, static_cast<unsigned long>(f.mObjects), static_cast<unsigned long>(f.mLinks),
                f.mKinds.mContinuous, f.mKinds.mNonLinear, f.mKinds.mBoolean, f.mKinds.mInteger, f.mKinds.mMeters,
                f.mBare, ratio, met ? "met" : "NOT MET");
    return met;
}
} // namespace

int Run(int argc, char** argv, const sPage& bench)
{
    // Static, so it outlives the engine and the holder, which are destroyed before or as Run
    // returns.
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    // Set before the engine starts, so that standard paths lead to Qt's test locations and not to
    // the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    auto engine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(folder.path());
    engine->Start();
    if (!nVXBoxTest::WaitForLinks())
    {
        std::printf("the engine's links were not made\n");
        return 1;
    }
    cUIManagerHolder::CreateInstance();
    // The channels alone, as the holder's property write gives them: the pages read them.
    auto channels = std::make_unique<nHolderPhases::cGivenChannelManager>();
    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    // A first page outside the figures: the shared tables and lookups are made once.
    PageOnce(bench, screen);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(bench, screen);
    // Started only after the quiet figures are complete, and stopped before anything is reported.
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(bench, screen);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    // Both results are stored first: calling Report inside the final condition would skip the busy
    // line whenever the quiet goals were missed.
    const bool quietMet = Report(bench, "quiet", quiet);
    const bool busyMet = Report(bench, "busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    // Taken down in reverse of the setup, with deferred deletions delivered while the engine still
    // exists.
    screen.DestroyControlData();
    channels.reset();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.reset();
    return quietMet && busyMet ? 0 : 2;
}
} // namespace nProcessingPageBench
