// One linked-gain drag step on the dynamics unit's control form as the editor has it (no hardware
// rotary: the band's gain control hands its drag to the hidden link control): from the link
// control's new value, the four band gains posted to the in-process engine's "Dynamics Unit 01",
// their four echoes back through the drivers into the multiband graph, and the graph's views
// repainted by the event loop after the last echo. The wait before that value, for the tick on
// which the link control's linear driver reads its control (up to 20 ms, idle), is no work of the
// step and is printed apart. Beside it the repaints alone: every widget the step just painted (the
// graph's views, the four gain boxes' texts and what lies behind them) asked to repaint and
// repainted by the same pass of the event loop, with nothing set. Both sides' paint events are
// counted over all widgets, to show they draw the same, and the graph views' apart. Quiet and busy
// (15 "yes" at nice 19) in one run, medians of 201 alternating steps. Goal: at most 1.5x the
// repaints alone. Offscreen; run it as TouchScreenZezovuLinkedGainDragBench (Release).
#include "Common/Discovery.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/FXUnits/MultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int kSteps = 201;
constexpr double kGoal = 1.5;
// Pixels per drag step: enough for the link control to move a few gain steps.
constexpr int kStepPixels = 3;

using nBuilderIdle::Milliseconds;

struct sBench
{
    cZezovuControlForm* mForm = nullptr;
    cFXMouseRedirectingValueWidget* mGain = nullptr;
    QPoint mAt;
    int mDirection = -1;
};

void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A widget painted and the region of it painted, over all its paints.
struct sPainted
{
    QPointer<QWidget> mWidget;
    QRegion mRegion;
};

struct sPaintCounter : QObject
{
    int mPaints = 0;
    // While set, what each widget painted.
    bool mRecording = false;
    std::vector<sPainted> mPainted;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            ++mPaints;
            QWidget* const widget = mRecording ? qobject_cast<QWidget*>(object) : nullptr;
            if (widget != nullptr)
            {
                const QRegion& region = static_cast<QPaintEvent*>(event)->region();
                const auto at = std::find_if(mPainted.begin(), mPainted.end(),
                                             [widget](const sPainted& painted) { return painted.mWidget == widget; });
                if (at == mPainted.end())
                {
                    mPainted.push_back({widget, region});
                }
                else
                {
                    at->mRegion += region;
                }
            }
        }
        return false;
    }
};
// Counts the multiband views' paints.
sPaintCounter gPaints;
// Counts every widget's paints.
sPaintCounter gAllPaints;

bool AllBandsAt(cZezovuControlForm* form, UWORD value)
{
    for (int b = 0; b < cZezovuControlForm::kBands; ++b)
    {
        if (form->GetMultiBandGraph()->GetGain(b) != value)
        {
            return false;
        }
    }
    return true;
}

// One step: false when the echoes did not come back within a second. milliseconds: from the link
// control's new value to the four echoes drawn; tick: from the move to that value, the wait for the
// link control's linear driver, which reads its control once a 20 ms tick.
bool DragStep(sBench& bench, double& milliseconds, std::vector<UWORD>& reached, double* tick = nullptr)
{
    cUserControlDriverWrapper* const link = bench.mForm->GetLinkDriver();
    const UWORD before = cZezovuControlForm::CurrentValue(link);
    const auto moved = std::chrono::steady_clock::now();
    bench.mAt += QPoint(0, bench.mDirection * kStepPixels);
    Mouse(bench.mGain, QEvent::MouseMove, bench.mAt, Qt::LeftButton);
    const auto deadline = moved + std::chrono::seconds(1);
    UWORD now = before;
    auto start = moved;
    bool started = false;
    while (std::chrono::steady_clock::now() < deadline)
    {
        now = cZezovuControlForm::CurrentValue(link);
        if (!started && now != before)
        {
            start = std::chrono::steady_clock::now();
            started = true;
        }
        QCoreApplication::processEvents();
        now = cZezovuControlForm::CurrentValue(link);
        if (now != before && AllBandsAt(bench.mForm, now))
        {
            break;
        }
        if (!started && now != before)
        {
            start = std::chrono::steady_clock::now();
            started = true;
        }
    }
    // The views' own repaint after the last echo: the pass that delivers their update requests.
    QCoreApplication::processEvents();
    milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    if (tick != nullptr)
    {
        *tick = Milliseconds(start - moved);
    }
    reached.push_back(now);
    // Back and forth inside the gain's range.
    if (now >= 32940 || now <= 32716)
    {
        bench.mDirection = -bench.mDirection;
    }
    return now != before && AllBandsAt(bench.mForm, now);
}

// What the step painted, each widget asked to repaint the region it painted, and the pass that
// repaints them.
double RepaintsAlone(const std::vector<sPainted>& painted)
{
    const auto start = std::chrono::steady_clock::now();
    for (const sPainted& one : painted)
    {
        if (one.mWidget != nullptr)
        {
            one.mWidget->update(one.mRegion);
        }
    }
    QCoreApplication::processEvents();
    return Milliseconds(std::chrono::steady_clock::now() - start);
}

struct sFigures
{
    double mDrag = 0.0;
    double mRepaints = 0.0;
    double mTick = 0.0;
    // The multiband views' paints per step on each side, and all widgets' paints.
    double mDragPaintsPerStep = 0.0;
    double mAlonePaintsPerStep = 0.0;
    double mDragAllPaintsPerStep = 0.0;
    double mAloneAllPaintsPerStep = 0.0;
    int mMissed = 0;
};

sFigures Measure(sBench& bench)
{
    std::vector<double> drag;
    std::vector<double> alone;
    std::vector<double> ticks;
    int dragPaints = 0;
    int dragAllPaints = 0;
    sFigures figures;
    for (int step = 0; step < kSteps; ++step)
    {
        double milliseconds = 0.0;
        double tick = 0.0;
        std::vector<UWORD> reached;
        const int paintsBefore = gPaints.mPaints;
        const int allPaintsBefore = gAllPaints.mPaints;
        gAllPaints.mPainted.clear();
        gAllPaints.mRecording = true;
        const bool echoed = DragStep(bench, milliseconds, reached, &tick);
        gAllPaints.mRecording = false;
        dragPaints += gPaints.mPaints - paintsBefore;
        dragAllPaints += gAllPaints.mPaints - allPaintsBefore;
        ticks.push_back(tick);
        if (!echoed)
        {
            ++figures.mMissed;
        }
        drag.push_back(milliseconds);
        alone.push_back(RepaintsAlone(gAllPaints.mPainted));
    }
    figures.mDrag = nBusyLoad::Median(drag);
    figures.mRepaints = nBusyLoad::Median(alone);
    figures.mTick = nBusyLoad::Median(ticks);
    figures.mDragPaintsPerStep = double(dragPaints) / kSteps;
    figures.mAlonePaintsPerStep = double(gPaints.mPaints - dragPaints) / kSteps;
    figures.mDragAllPaintsPerStep = double(dragAllPaints) / kSteps;
    figures.mAloneAllPaintsPerStep = double(gAllPaints.mPaints - dragAllPaints) / kSteps;
    gPaints.mPaints = 0;
    gAllPaints.mPaints = 0;
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mRepaints > 0 ? f.mDrag / f.mRepaints : 0;
    const bool met = ratio <= kGoal && f.mMissed == 0;
    std::printf("%s: LinkedGainDragStep %.3f ms, RepaintsAlone %.3f ms, ratio %.2f (goal %.1fx), %d steps without "
                "all four echoes: %s; before the step, the link control's tick wait %.3f ms; paints per step: graph "
                "views %.2f dragging, %.2f alone; all widgets %.2f dragging, %.2f alone\n",
                when, f.mDrag, f.mRepaints, ratio, kGoal, f.mMissed, met ? "met" : "NOT MET", f.mTick,
                f.mDragPaintsPerStep, f.mAlonePaintsPerStep, f.mDragAllPaintsPerStep, f.mAloneAllPaintsPerStep);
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
    cScreenScaling::SetScalingFactor(1.0);
    QTemporaryDir folder;
    auto engine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(folder.path());
    engine->Start();
    if (!nVXBoxTest::WaitForLinks())
    {
        std::printf("the engine's links were not made\n");
        return 1;
    }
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
    nBuilderIdle::WaitIdle();
    cDynamicsRack* const rack = cUIManagerHolder::Instance()->GetDynamicsRack();
    if (!reports.mEnquired.load() || rack == nullptr)
    {
        std::printf("no dynamics rack\n");
        return 1;
    }
    // The editor's screen: no hardware rotary, so band controls redirect their drags.
    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    auto parent = std::make_unique<cFormBase>(screen, nullptr);
    parent->resize(1161, 823);
    sBench bench;
    bench.mForm = new cZezovuControlForm("Insert A", parent.get(), rack->GetDynamicsUnitClient(0), false);
    parent->AddChildForm(bench.mForm);
    parent->show();
    bench.mForm->show();
    bench.mForm->GetModeGroup()->SetSelectedButtonIndex(1);
    nBuilderIdle::WaitIdle();
    QCoreApplication::processEvents();
    bench.mForm->MultiBCompLinkPressed();
    bench.mGain = bench.mForm->GetMBCBandControl(cZezovuControlForm::MBC_ACTIVE_GAIN, 1);
    bench.mAt = bench.mGain->rect().center();
    // The press selects the band and loads the link control with its gain; the steps drag it.
    Mouse(bench.mGain, QEvent::MouseButtonPress, bench.mAt, Qt::LeftButton);
    nBuilderIdle::WaitIdle();
    QCoreApplication::processEvents();
    // Warm-up steps outside the figures: first paints, caches.
    for (int step = 0; step < 10; ++step)
    {
        double milliseconds = 0.0;
        std::vector<UWORD> reached;
        DragStep(bench, milliseconds, reached);
    }
    bench.mForm->GetMultiBandGraph()->GetOverallGainCurveWidget()->installEventFilter(&gPaints);
    bench.mForm->GetMultiBandGraph()->GetCrossOverWidget()->installEventFilter(&gPaints);
    application.installEventFilter(&gAllPaints);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(bench);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(bench);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    Mouse(bench.mGain, QEvent::MouseButtonRelease, bench.mAt, Qt::NoButton);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    parent->RemoveChildForm(bench.mForm);
    delete bench.mForm;
    parent.reset();
    screen.DestroyControlData();
    cUIManagerHolder::Instance()->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    cDiscovery::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.reset();
    cTouchScreenFontManager::Cleanup();
    return quietMet && busyMet ? 0 : 2;
}
