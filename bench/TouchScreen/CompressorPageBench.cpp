// The compressor page's back end beside the in-process engine, as the processing screen builds it:
// from construction until the system builder has made every link the page queued, to the screen's
// channel selector and the metering repeater (CompressorPageToLinked). Beside it, as many bare
// drivers made and linked to the same selector, as many links in all, waited for the same way
// (BareDriversLinked). Quiet and busy (15 "yes" at nice 19) in one run. Goals: within 1.5x of the
// bare drivers, and under 100 ms.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "bench/Support/BusyLoad.h"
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
constexpr int kRepetitions = 21;
constexpr const char* kSelector = "Control Surface Channel Selector 01";

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Both sides wait alike: the GUI thread's queue run, the builder polled.
bool WaitIdle()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;)
    {
        QCoreApplication::processEvents();
        if (!gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0)
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

ULONG Objects()
{
    cSyscallMessagesPollLocker pollLock;
    return gRegistryRouter->GetNameTable().GetEntryCount();
}

struct sOnce
{
    double mMilliseconds = 0.0;
    ULONG mObjects = 0;
    ULONG mLinks = 0;
    bool mDone = false;
};

sOnce PageOnce(const cControlData& screen)
{
    WaitIdle();
    sOnce once;
    const ULONG objects = Objects();
    const ULONG links = gSystemBuilder->GetRequested();
    const auto start = std::chrono::steady_clock::now();
    auto page = std::make_unique<cCompressorFormBackend>(screen, nullptr);
    once.mDone = WaitIdle();
    once.mMilliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    once.mObjects = Objects() - objects;
    once.mLinks = gSystemBuilder->GetRequested() - links;
    page->DestroyDrivers();
    page.reset();
    WaitIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return once;
}

// As many bare drivers, each linked to one of the compressor's selector parameters in turn, the
// rest of the links spread over them.
double BareOnce(ULONG objects, ULONG links)
{
    std::vector<std::string> names;
    for (ULONG object = 0; object < objects; ++object)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "Le Bare Compressor Driver %04lu", static_cast<unsigned long>(object));
        names.emplace_back(name);
    }
    WaitIdle();
    std::vector<std::unique_ptr<cQtSignalSlotContinuousControllerDriver>> made;
    made.reserve(objects);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& name : names)
    {
        made.push_back(std::make_unique<cQtSignalSlotContinuousControllerDriver>(name.c_str(), 0, 0xFFFF, false, 50,
                                                                                nullptr));
    }
    for (ULONG link = 0; link < links; ++link)
    {
        const UWORD parameter = UWORD(0x104D + link % (0x1077 - 0x104D + 1));
        made[link % objects]->Link(kSelector, parameter, 0, true);
    }
    WaitIdle();
    const double milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    for (auto& driver : made)
    {
        driver->DestroyDriver();
    }
    made.clear();
    WaitIdle();
    return milliseconds;
}

struct sFigures
{
    double mPage = 0.0;
    double mBare = 0.0;
    ULONG mObjects = 0;
    ULONG mLinks = 0;
    bool mDone = true;
};

sFigures Measure(const cControlData& screen)
{
    std::vector<double> page;
    std::vector<double> bare;
    sFigures figures;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        const sOnce once = PageOnce(screen);
        figures.mDone = figures.mDone && once.mDone;
        figures.mObjects = once.mObjects;
        figures.mLinks = once.mLinks;
        page.push_back(once.mMilliseconds);
        bare.push_back(BareOnce(once.mObjects != 0 ? once.mObjects : 1, once.mLinks));
    }
    figures.mPage = nBusyLoad::Median(page);
    figures.mBare = nBusyLoad::Median(bare);
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mBare > 0 ? f.mPage / f.mBare : 0;
    const bool met = f.mDone && ratio <= 1.5 && f.mPage < 100.0;
    std::printf("%s: CompressorPageToLinked %.3f ms (%lu objects, %lu links), BareDriversLinked %.3f ms, ratio %.2f "
                "(goals 1.5x and 100 ms): %s\n",
                when, f.mPage, static_cast<unsigned long>(f.mObjects), static_cast<unsigned long>(f.mLinks), f.mBare,
                ratio, met ? "met" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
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
    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    // A first page outside the figures: the shared tables and lookups are made once.
    PageOnce(screen);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(screen);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(screen);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    screen.DestroyControlData();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.reset();
    return quietMet && busyMet ? 0 : 2;
}
