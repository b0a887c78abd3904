// The editor's start under a real X server, beside a minimal Qt program that
// shows an empty QML page in a QQuickWidget: start to the first drawn frame
// of the connection page, and Run Offline to connected and to the released
// interface. Run it as xvfb-run -a -s "-screen 0 2600x1700x24" EditorStartBench
// inside a network namespace of its own (the unit finder broadcasts).
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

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

// A frame of the page's own colour (the minimal page is one flat colour) or, for the editor, with controls.
bool Drawn(QQuickWidget& view, int minimumColours = 2)
{
    if (!view.isVisible() || view.rootObject() == nullptr)
    {
        return false;
    }
    const QImage frame = view.grabFramebuffer();
    QSet<QRgb> colours;
    for (int y = 0; y < frame.height(); y += 8)
    {
        for (int x = 0; x < frame.width(); x += 8)
        {
            colours.insert(frame.pixel(x, y));
        }
    }
    return colours.size() >= minimumColours && !colours.contains(qRgba(0, 0, 0, 0));
}

bool Wait(const std::function<bool()>& condition, int limitMilliseconds = 600000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > limitMilliseconds)
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void MinimalQuickWidgetFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        QElapsedTimer clock;
        clock.start();
        QQuickWidget view;
        view.setResizeMode(QQuickWidget::SizeRootObjectToView);
        view.setMinimumSize(2404, 1530);
        view.setSource(QUrl("data:text/plain,import QtQuick 2.15; Rectangle { color: \"#2b3036\" }"));
        view.show();
        if (!Wait([&] { return Drawn(view, 1); }))
        {
            state.SkipWithError("no frame");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void EditorConnectionPageFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        QElapsedTimer clock;
        clock.start();
        cEditorProgram program;
        program.Start();
        if (!Wait([&] { return Drawn(*program.GetMainWindow()); }))
        {
            state.SkipWithError("no frame");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        program.ShutDown();
    }
}

// Run Offline to connected (arg 0) or to the released interface (arg 1).
void EditorRunOffline(benchmark::State& state)
{
    const bool toRelease = state.range(0) == 1;
    cEditorProgram program;
    program.Start();
    Wait([&] { return Drawn(*program.GetMainWindow()); });
    // The show-recall question answered at once, as a user with no show to recall does.
    cConnectionFormBackend* const page = program.GetLauncher()->connectionFormBackend();
    QObject::connect(page, &cConnectionFormBackend::showRecallPromptOpenChanged, page, [page] {
        if (page->IsShowRecallPromptOpen())
        {
            page->continueConnection(false);
        }
    });
    for (auto _ : state)
    {
        QElapsedTimer clock;
        clock.start();
        program.GetLauncher()->connectionFormBackend()->runOffline();
        const bool reached = Wait([&] {
            cApplication* const application = cApplication::Instance();
            return application != nullptr && (toRelease ? application->IsUIAllowed() : application->IsConnected());
        });
        if (!reached)
        {
            state.SkipWithError("not reached");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        program.GetLauncher()->disconnectFromRemoteUnitSlot();
    }
    program.ShutDown();
}
} // namespace

BENCHMARK(MinimalQuickWidgetFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EditorConnectionPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EditorRunOffline)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Until the engine builds its channel mapper, every link to it waits out the builder's retry limit.
BENCHMARK(EditorRunOffline)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", (folder.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication application(argc, argv);
    static cSilentLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cEventLoggerInterface::SetInstance(nullptr);
    return 0;
}
