// The FX rack form built and first shown (constructed, shown, told it is shown and drawn once by a
// grab) beside the in-process engine and the UI manager holder's real FX rack, against the same work
// done plainly: as many plain QWidgets of the same sizes made, shown and grabbed, plus as many plain
// net objects registered in the real registry as the form registered. Also printed: the system
// builder's drain time after the form, until every link the form queued is made. Quiet and busy (15
// "yes" at nice 19) in one run, 21 alternating repetitions, medians. Goal: at most 8x the plain side.
// Offscreen; run it as TouchScreenFXRackFormBench (Release).
#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/PlainIdleObject.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int kRepetitions = 21;
constexpr double kGoal = 8.0;

using nBuilderIdle::Milliseconds;
using nBuilderIdle::WaitIdle;

ULONG Objects()
{
    return nBuilderIdle::RegisteredObjects();
}

struct sFormOnce
{
    double mBuild = 0.0;
    double mDrain = 0.0;
    std::vector<QSize> mSizes;
    ULONG mObjects = 0;
};

sFormOnce FormOnce(const cControlData& screen)
{
    WaitIdle();
    sFormOnce once;
    const ULONG objects = Objects();
    const auto start = std::chrono::steady_clock::now();
    auto form = std::make_unique<cFXForm>(screen, nullptr);
    form->show();
    form->AboutToShowForm();
    const QPixmap shot = form->grab();
    once.mBuild = Milliseconds(std::chrono::steady_clock::now() - start);
    const auto drainStart = std::chrono::steady_clock::now();
    WaitIdle();
    once.mDrain = Milliseconds(std::chrono::steady_clock::now() - drainStart);
    once.mObjects = Objects() - objects;
    once.mSizes.push_back(form->size());
    for (const QWidget* child : form->findChildren<QWidget*>())
    {
        once.mSizes.push_back(child->size());
    }
    form->AboutToHideForm();
    form.reset();
    WaitIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return once;
}

// The same count of widgets at the same sizes under one top widget, and as many plain net objects.
double PlainOnce(const std::vector<QSize>& sizes, ULONG objects)
{
    WaitIdle();
    static int serial = 0;
    std::vector<std::unique_ptr<cPlainIdleObject>> plain;
    const auto start = std::chrono::steady_clock::now();
    auto top = std::make_unique<QWidget>();
    top->setFixedSize(sizes.front());
    for (size_t i = 1; i < sizes.size(); ++i)
    {
        auto* const widget = new QWidget(top.get());
        widget->resize(sizes[i]);
        widget->setAutoFillBackground(true);
    }
    {
        cSyscallMessagesPollLocker pollLock;
        for (ULONG i = 0; i < objects; ++i)
        {
            char name[48];
            std::snprintf(name, sizeof(name), "Le Plain FX Rack Object %06d", serial++);
            plain.push_back(std::make_unique<cPlainIdleObject>(name));
        }
    }
    top->show();
    const QPixmap shot = top->grab();
    const double milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    {
        cSyscallMessagesPollLocker pollLock;
        plain.clear();
    }
    top.reset();
    WaitIdle();
    return milliseconds;
}

struct sFigures
{
    double mForm = 0.0;
    double mPlain = 0.0;
    double mDrain = 0.0;
    size_t mWidgets = 0;
    ULONG mObjects = 0;
};

sFigures Measure(const cControlData& screen)
{
    std::vector<double> form;
    std::vector<double> plain;
    std::vector<double> drain;
    sFigures figures;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        const sFormOnce once = FormOnce(screen);
        form.push_back(once.mBuild);
        drain.push_back(once.mDrain);
        figures.mWidgets = once.mSizes.size();
        figures.mObjects = once.mObjects;
        plain.push_back(PlainOnce(once.mSizes, once.mObjects));
    }
    figures.mForm = nBusyLoad::Median(form);
    figures.mPlain = nBusyLoad::Median(plain);
    figures.mDrain = nBusyLoad::Median(drain);
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mPlain > 0 ? f.mForm / f.mPlain : 0;
    const bool met = ratio <= kGoal;
    std::printf("%s: FXRackFormBuiltAndShown %.3f ms (%zu widgets, %lu net objects), PlainWidgetsAndObjects %.3f ms, "
                "ratio %.2f (goal %.0fx): %s; builder drain after the form %.3f ms\n",
                when, f.mForm, f.mWidgets, static_cast<unsigned long>(f.mObjects), f.mPlain, ratio, kGoal,
                met ? "met" : "NOT MET", f.mDrain);
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    InitWidgetGraphicsGlobals(1.0f);
    cTouchScreenFontManager::Init(1.0f);
    QTemporaryDir folder;
    auto engine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(folder.path());
    engine->Start();
    if (!nVXBoxTest::WaitForLinks())
    {
        std::printf("the engine's links were not made\n");
        return 1;
    }
    // The holder logged in to the engine through the local stage-box discovery object, as the
    // editor's offline run has it; no surface runs, so links to its objects give up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    cUIManagerHolder::CreateInstance();
    static cHolderReports reports;
    cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &reports, false, ENABLE_LOCAL_OBJECTS);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!reports.mEnquired.load() && std::chrono::steady_clock::now() < deadline)
    {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    cUIManagerHolder::Instance()->InitialUserLoginComplete(nullptr, nullptr);
    WaitIdle();
    if (!reports.mEnquired.load() || cUIManagerHolder::Instance()->GetFXRack() == nullptr)
    {
        std::printf("no FX rack\n");
        return 1;
    }
    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    // A first form outside the figures: images, fonts and tables are made once.
    FormOnce(screen);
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
    cUIManagerHolder::Instance()->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    cDiscovery::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.reset();
    cTouchScreenFontManager::Cleanup();
    return quietMet && busyMet ? 0 : 2;
}
