// The GUI thread's cost of live meters: 192 bar meters of 8x250 (style 0) fed at 50 Hz from a
// worker thread through their display drivers (level messages to each meter net object, taken
// on the syscall thread), beside 192 plain widgets of the same size that fill their rectangle on
// each update(), asked at the same rate from the same kind of worker. The figure is the GUI
// thread's busy time (time inside event delivery) per second of wall time, and per 16.7 ms
// frame; beside it the thread's CPU time in those deliveries (which leaves out the time a busy
// machine preempted it), and the repaint passes and paint events per second, which show how
// the updates were coalesced. Run it as
// xvfb-run -a -s "-screen 0 1280x1024x24" QtGUIComponentsMeterFeedBench
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/SyscallThread.h"

#include "bench/Support/ThreadProcessorTime.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int kMeters = 192;
constexpr int kColumns = 96;
constexpr QSize kMeterSize(8, 250);
constexpr int kRateHz = 50;
constexpr int kSeconds = 3;

class cSilentLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char*) override {}
    void EventLoggerReportHistory(const char*) override {}
};

using nThreadProcessorTime::ThreadProcessorNanoseconds;

// Counts the time the GUI thread spends delivering events, outermost deliveries only.
class cTimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
        {
            ++mPasses;
        }
        else if (event->type() == QEvent::Paint)
        {
            ++mPaints;
        }
        if (mDepth++ != 0)
        {
            const bool handled = QApplication::notify(receiver, event);
            --mDepth;
            return handled;
        }
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuStart = ThreadProcessorNanoseconds();
        const bool handled = QApplication::notify(receiver, event);
        mBusyNs += timer.nsecsElapsed();
        mBusyCpuNs += ThreadProcessorNanoseconds() - cpuStart;
        --mDepth;
        return handled;
    }
    qint64 mBusyNs = 0;
    // The thread's CPU time in the same deliveries: apart from time the thread was preempted.
    qint64 mBusyCpuNs = 0;
    // Repaint passes of the window and paint events of any widget, as a check on coalescing.
    qint64 mPasses = 0;
    qint64 mPaints = 0;

private:
    int mDepth = 0;
};

class cPlainWidget : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), mColour);
        mColour = mColour == Qt::darkGreen ? QColor(Qt::green) : QColor(Qt::darkGreen);
    }

private:
    QColor mColour = Qt::darkGreen;
};

QWidget* gWindow = nullptr;

QPoint Place(int index)
{
    return QPoint((index % kColumns) * kMeterSize.width(), (index / kColumns) * (kMeterSize.height() + 4));
}

void RunEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct sFigures
{
    double mBusyMsPerSecond = 0;
    double mBusyCpuMsPerSecond = 0;
    double mPassesPerSecond = 0;
    double mPaintsPerSecond = 0;
};

// Runs feed at the rate on a worker while the GUI thread runs its loop; the busy share per second.
sFigures MeasureWhileFed(cTimedApplication* application, const std::function<void(int)>& feed)
{
    std::atomic<bool> running{true};
    std::thread worker([&] {
        auto next = std::chrono::steady_clock::now();
        for (int step = 0; running; ++step)
        {
            feed(step);
            next += std::chrono::milliseconds(1000 / kRateHz);
            std::this_thread::sleep_until(next);
        }
    });
    // Settle, then measure. The loop blocks while no event is due, as a GUI thread does: spinning
    // (processEvents with a time limit never waits) would make it a CPU hog that a busy machine's
    // scheduler preempts in the middle of its paints, and the preempted time would count as busy.
    RunEventLoopFor(300);
    application->mBusyNs = 0;
    application->mBusyCpuNs = 0;
    application->mPasses = 0;
    application->mPaints = 0;
    QElapsedTimer wall;
    wall.start();
    RunEventLoopFor(kSeconds * 1000);
    const double seconds = double(wall.elapsed()) / 1000.0;
    sFigures figures;
    figures.mBusyMsPerSecond = double(application->mBusyNs) / 1e6 / seconds;
    figures.mBusyCpuMsPerSecond = double(application->mBusyCpuNs) / 1e6 / seconds;
    figures.mPassesPerSecond = double(application->mPasses) / seconds;
    figures.mPaintsPerSecond = double(application->mPaints) / seconds;
    running = false;
    worker.join();
    QCoreApplication::processEvents();
    return figures;
}

void Report(benchmark::State& state, const sFigures& figures)
{
    state.counters["busy_ms_per_s"] = figures.mBusyMsPerSecond;
    state.counters["busy_ms_per_frame"] = figures.mBusyMsPerSecond / 60.0;
    state.counters["busy_cpu_ms_per_s"] = figures.mBusyCpuMsPerSecond;
    state.counters["passes_per_s"] = figures.mPassesPerSecond;
    state.counters["paints_per_s"] = figures.mPaintsPerSecond;
}

// A level that sweeps the whole range over two seconds, each meter at its own phase.
GAIN SweepLevel(int step, int meter)
{
    const double phase = double(step) / double(kRateHz) * 3.14159 + meter * 0.1;
    return GAIN(-12288 + int((std::sin(phase) * 0.5 + 0.5) * 12288));
}

void MetersFedThroughDrivers(benchmark::State& state)
{
    auto* application = static_cast<cTimedApplication*>(QCoreApplication::instance());
    std::vector<cMeterWidget*> meters;
    std::vector<UWORD> handles;
    for (int i = 0; i < kMeters; ++i)
    {
        cMeterWidget* const meter = new cMeterWidget(gWindow);
        meter->setGeometry(QRect(Place(i), kMeterSize));
        meter->Init(-12288, 0, 0, nullptr, 4608);
        meter->SetConnected(true);
        meter->show();
        auto* const wrapper = new cMeterWidgetDriverWrapper(
            meter, QStringLiteral("Bench Meter %1").arg(i).toUtf8().constData(), 0x7FFF, -384, false, 0);
        handles.push_back(wrapper->GetMeterNet()->GetHandle());
        meters.push_back(meter);
    }
    sFigures busy;
    for (auto _ : state)
    {
        busy = MeasureWhileFed(application, [&](int step) {
            for (int i = 0; i < kMeters; ++i)
            {
                const GAIN level = SweepLevel(step, i);
                cJVNetMessage message;
                message.mConnectionId = kLocalConnection;
                message.mSource = kNoHandle;
                message.mDestination = handles[size_t(i)];
                message.mMethod = cMeterNet::M_METER_LEVEL_AND_PEAK;
                message.AppendDataBufferUWORD(UWORD(level));
                message.AppendDataBufferUWORD(UWORD(level + 256));
                SyscallSendMessage(message);
            }
        });
    }
    Report(state, busy);
    qDeleteAll(meters);
}

void PlainWidgetsUpdated(benchmark::State& state)
{
    auto* application = static_cast<cTimedApplication*>(QCoreApplication::instance());
    std::vector<cPlainWidget*> widgets;
    for (int i = 0; i < kMeters; ++i)
    {
        cPlainWidget* const widget = new cPlainWidget(gWindow);
        widget->setGeometry(QRect(Place(i), kMeterSize));
        widget->show();
        widgets.push_back(widget);
    }
    sFigures busy;
    for (auto _ : state)
    {
        busy = MeasureWhileFed(application, [&](int) {
            for (cPlainWidget* widget : widgets)
            {
                QMetaObject::invokeMethod(widget, "update", Qt::QueuedConnection);
            }
        });
    }
    Report(state, busy);
    qDeleteAll(widgets);
}
} // namespace

BENCHMARK(PlainWidgetsUpdated)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MetersFedThroughDrivers)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    static cSilentLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    cTimedApplication application(argc, argv);
    InitWidgetGraphicsGlobals(1.0f);
    InitialiseSyscall();
    gRegistryRouter->SetSyscallPollCanRun(true);
    std::unique_ptr<cSyscallThread> syscallThread;
    {
        cSyscallMessagesPollLocker pollLock;
        syscallThread = std::make_unique<cSyscallThread>();
    }
    syscallThread->StartSyscall();
    QWidget window;
    window.resize(kColumns * kMeterSize.width(), 2 * (kMeterSize.height() + 4));
    window.show();
    gWindow = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    syscallThread->QuitSyscallAndWait();
    return 0;
}
