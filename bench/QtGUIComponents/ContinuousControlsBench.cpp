// The continuous controls' costs. Painting: a rotary, a fader and a slider-strip value box of
// 80x80 dragged one move at a time (as 500 moves a second come, each move then one paint),
// time per paint beside a widget whose paint is one blit of a cached 80x80 pixmap, through the
// same rendering path. Ticking: 2000 idle controls bound by LINEAR drivers, time of one action
// tick's passes (tick and tock over every net object) on the syscall side beside a loop of 2000
// atomic loads; and, for comparison, the whole poll that delivers a tick message, which also
// lingers some tens of microseconds for more messages whatever the controls cost. Run it as
// xvfb-run -a -s "-screen 0 1280x1024x24" QtGUIComponentsContinuousControlsBench --benchmark_repetitions=10
// (the repetitions give each figure's median, min and max).
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
class cSilentLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char*) override {}
    void EventLoggerReportHistory(const char*) override {}
};

// The yardstick: a paint that is one blit of a cached pixmap of the control's size.
class cBlitWidget : public QWidget
{
public:
    explicit cBlitWidget(QWidget* parent) : QWidget(parent), mPixmap(80, 80) { mPixmap.fill(Qt::darkGray); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, mPixmap);
    }

private:
    QPixmap mPixmap;
};

class cIdleControl : public cUserControl
{
public:
    cIdleControl() : cUserControl({}, nullptr) {}
    void SetCurrentPos(float position) override { UpdateToPos(position); }
    void UpdateToPos(float position) override { StorePosition(position); }
    void BeginGesture(QPoint) override {}
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}
};

QWidget* gWindow = nullptr;

// Each iteration: one drag move, then the paint it asks for; only the paint is timed.
void PaintPerMove(benchmark::State& state, QWidget* widget, cUserControl* control)
{
    QPixmap target(widget->size());
    int move = 0;
    if (control != nullptr)
    {
        control->BeginGesture(QPoint(40, 60));
    }
    for (auto _ : state)
    {
        if (control != nullptr)
        {
            // Up and down over the travel, a few pixels a move.
            const int y = 60 - ((move++ % 40) < 20 ? move % 20 : 20 - move % 20) * 2;
            control->UpdateGesture(QPoint(40, y));
        }
        QElapsedTimer timer;
        timer.start();
        widget->render(&target);
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
    }
    if (control != nullptr)
    {
        control->EndGesture(QPoint(40, 60));
    }
}

template <typename tMake>
void PaintBench(benchmark::State& state, tMake make)
{
    auto* const widget = make();
    widget->resize(80, 80);
    widget->show();
    QCoreApplication::processEvents();
    PaintPerMove(state, widget, dynamic_cast<cUserControl*>(widget));
    delete widget;
}

void CachedPixmapBlit(benchmark::State& state)
{
    PaintBench(state, [] { return new cBlitWidget(gWindow); });
}
void RotaryPaint(benchmark::State& state)
{
    PaintBench(state, [] { return new cRotaryWidget({}, gWindow); });
}
void FaderPaint(benchmark::State& state)
{
    PaintBench(state, [] { return new cFaderWidget({}, gWindow); });
}
void ValueBoxSliderPaint(benchmark::State& state)
{
    PaintBench(state, [] {
        return new cValueWidget(cFontManager::Instance()->mStyle12White, QSize(80, 80), {},
                                cValueWidget::SLIDER_STRIP, gWindow);
    });
}

constexpr int kIdleControls = 2000;

void Tick()
{
    cJVNetMessage tick;
    tick.mConnectionId = kLocalConnection;
    tick.mSource = kRegistryHandle;
    tick.mDestination = kRegistryHandle;
    tick.mMethod = M_REG_TICK;
    gRegistryRouter->AddMessageToMessageBuffer(tick);
    gRegistryRouter->SyscallPoll();
}

// The controls stay bound for the whole benchmark; each iteration is given the fixture.
template <typename tIteration>
void WithIdleLinearControls(benchmark::State& state, tIteration iteration)
{
    const cJVCCFormat format;
    std::vector<std::unique_ptr<cIdleControl>> controls;
    for (int i = 0; i < kIdleControls; ++i)
    {
        controls.push_back(std::make_unique<cIdleControl>());
        const std::string name = "Bench Idle Control " + std::to_string(i);
        new cUserControlDriverWrapper(&format, controls.back().get(), name.c_str(), 0, 1000, false, nullptr,
                                      cUserControl::LINEAR);
    }
    Tick();
    for (auto _ : state)
    {
        iteration(state);
    }
    controls.clear();
}

void IdleLinearControlsTick(benchmark::State& state)
{
    WithIdleLinearControls(state, [](benchmark::State& timed) {
        QElapsedTimer timer;
        timer.start();
        gRegistryRouter->RegistryTick();
        gRegistryRouter->RegistryTock();
        timed.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        // The tock the tick queued, delivered untimed so that the queue does not grow.
        gRegistryRouter->SyscallPoll();
    });
}

void IdleLinearControlsTickPoll(benchmark::State& state)
{
    WithIdleLinearControls(state, [](benchmark::State&) { Tick(); });
}

void AtomicLoads(benchmark::State& state)
{
    std::vector<std::atomic<float>> positions(kIdleControls);
    for (auto _ : state)
    {
        float sum = 0;
        for (const std::atomic<float>& position : positions)
        {
            sum += position.load();
        }
        benchmark::DoNotOptimize(sum);
    }
}

double Least(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}
double Most(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}
} // namespace

BENCHMARK(CachedPixmapBlit)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000)
    ->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);
BENCHMARK(RotaryPaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000)
    ->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);
BENCHMARK(FaderPaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000)
    ->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);
BENCHMARK(ValueBoxSliderPaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000)
    ->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);
BENCHMARK(IdleLinearControlsTick)->UseManualTime()->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);
BENCHMARK(IdleLinearControlsTickPoll)->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);
BENCHMARK(AtomicLoads)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);

int main(int argc, char** argv)
{
    static cSilentLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    InitWidgetGraphicsGlobals(1.0f);
    InitialiseSyscall();
    gRegistryRouter->SetSyscallPollCanRun(true);
    QWidget window;
    window.resize(200, 200);
    window.show();
    gWindow = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
