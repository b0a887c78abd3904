// One linked-gain drag step on the dynamics unit's control form as the editor has it (no hardware
// rotary: the band's gain control hands its drag to the hidden link control): from the link
// control's new value, the four band gains posted to the in-process engine's "Dynamics Unit 01",
// their four echoes back through the drivers into the multiband graph, and the graph's views
// repainted by the event loop after the last echo. The wait before that value, for the tick on
// which the link control's linear driver reads its control (up to 20 ms, idle), is no work of the
// step and is printed apart. Beside it the repaints alone: what the step redraws, without the posts
// and echoes. The echoes leave their values in the graph and in the four bands' gain boxes, whose
// texts the step re-lays out and redraws with the graph's views (and the panel behind them): so the
// repaints alone set the same four gains on the graph and the same texts in the four boxes, and
// the same pass of the event loop redraws them. Both sides' paint events are counted over all
// widgets, to show they draw the same, and the graph views' apart. Quiet and busy (15 "yes" at
// nice 19) in one run, medians of 201 alternating steps. Goal: at most 1.5x the repaints alone.
// Offscreen; run it as TouchScreenZezovuLinkedGainDragBench (Release).
#include "Common/Discovery.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/MultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "StageBox/Core/DynamicsProgramDefines.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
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
// The bands' gain parameters, from band 1.
constexpr UWORD kGainPoint = 9;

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

struct sPaintCounter : QObject
{
    int mPaints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            ++mPaints;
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

double RepaintsAlone(cZezovuControlForm* form, UWORD value)
{
    cDynamicsMultiBCompWidget* const graph = form->GetMultiBandGraph();
    // The texts the boxes' formats give the value, made before the clock starts: turning a value
    // into text is the echo's work, not the redraw's.
    std::array<QPair<QString, QString>, cZezovuControlForm::kBands> texts;
    std::array<cFXMouseRedirectingValueWidget*, cZezovuControlForm::kBands> boxes{};
    for (int b = 0; b < cZezovuControlForm::kBands; ++b)
    {
        const sZezovuParameterType type =
            cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(kGainPoint + b));
        texts[size_t(b)] = cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(type.mKind))->InterpretValue(value, 1.0);
        boxes[size_t(b)] = form->GetMBCBandControl(cZezovuControlForm::MBC_ACTIVE_GAIN, b);
    }
    const auto start = std::chrono::steady_clock::now();
    for (UBYTE b = 0; b < cZezovuControlForm::kBands; ++b)
    {
        graph->SetGain(b, value);
        boxes[b]->GetTextDisplay()->SetText(texts[b].first);
        boxes[b]->GetUnitsTextDisplay()->SetText(texts[b].second);
    }
    // The same pass as the drag side's last: the views and boxes repaint what was invalidated.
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
        const bool echoed = DragStep(bench, milliseconds, reached, &tick);
        dragPaints += gPaints.mPaints - paintsBefore;
        dragAllPaints += gAllPaints.mPaints - allPaintsBefore;
        ticks.push_back(tick);
        if (!echoed)
        {
            ++figures.mMissed;
        }
        drag.push_back(milliseconds);
        // A gain beside the one the step drew (the same would change nothing to draw), without the
        // round trip; the next step draws the engine's again.
        alone.push_back(RepaintsAlone(bench.mForm, UWORD(reached.back() + (reached.back() > 32800 ? -1 : 1))));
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
