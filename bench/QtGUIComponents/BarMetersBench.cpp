// The GUI thread's cost of live bar meters: 400 scene-graph meters whose levels change every
// frame, beside 400 plain QML Rectangle bars (a bar and a peak line each) bound to the same
// drivers' levels. Each side runs in its own window with the threaded render loop, fed 600 frames
// (each frame a new level and peak for every driver, then the wait for the frame to be shown);
// the figure is the GUI thread's CPU time per frame (feeding, signals, bindings, polish and the
// synchronisation's share on this thread). Goals: the meters' time no more than the Rectangles'
// and under 2 ms a frame, quiet and busy in one run, the load printed with each. Run it under
// xvfb-run as QtGUIComponentsBarMetersBench (Release, QT_QPA_PLATFORM=xcb).
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/qml/MeterItem.h"
#include "bench/Support/BusyLoad.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace
{
constexpr int kMeters = 400;
constexpr int kFrames = 600;
constexpr double kGoalMs = 2.0;
constexpr GAIN kBottom = -18432;
constexpr GAIN kTop = 2560;

const char* const kMetersPage = R"(
import QtQuick 2.15
import "qrc:/qml/Trelon"
Item {
    Repeater {
        model: benchDrivers
        Meter { x: (index % 100) * 12; y: Math.floor(index / 100) * 110; width: 10; height: 100; driver: modelData }
    }
}
)";

const char* const kRectanglesPage = R"(
import QtQuick 2.15
Item {
    Repeater {
        model: benchDrivers
        Rectangle {
            x: (index % 100) * 12; y: Math.floor(index / 100) * 110; width: 10; height: 100; color: "#202020"
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.height * modelData.value; color: "#30c040" }
            Rectangle { width: parent.width; height: 1; y: parent.height * (1 - modelData.peak); color: "#f0e030" }
        }
    }
}
)";

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// The GUI thread's CPU time per frame of one page fed from the drivers; -1 when it never showed.
double MeasurePage(const char* page, const QString& name, QTemporaryDir& folder,
                   std::vector<std::unique_ptr<cQtSignalSlotMeterDriver>>& drivers)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(page) < 0)
    {
        return -1;
    }
    file.close();
    QVariantList list;
    for (const auto& driver : drivers)
    {
        list.append(QVariant::fromValue(static_cast<QObject*>(driver.get())));
    }
    QQuickView view;
    view.rootContext()->setContextProperty(QStringLiteral("benchDrivers"), list);
    view.resize(1210, 450);
    view.setSource(QUrl::fromLocalFile(file.fileName()));
    if (view.status() != QQuickView::Ready)
    {
        std::printf("%s: %s\n", qPrintable(name), qPrintable(view.errors().value(0).toString()));
        return -1;
    }
    view.show();
    // Blocks in the event loop (no spinning, which would count as the GUI thread's time) until the
    // render thread has shown a frame.
    const auto waitForFrame = [&view] {
        QEventLoop loop;
        QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // Warm: textures made, bindings compiled.
    for (int frame = 0; frame < 30; ++frame)
    {
        for (size_t i = 0; i < drivers.size(); ++i)
        {
            drivers[i]->NewMeterValueLog(GAIN(kBottom + (frame * 37 + int(i) * 11) % (kTop - kBottom)), kTop);
        }
        waitForFrame();
    }
    const double start = ThreadCpuMs();
    for (int frame = 0; frame < kFrames; ++frame)
    {
        for (size_t i = 0; i < drivers.size(); ++i)
        {
            const double phase = frame * 0.05 + double(i) * 0.1;
            const GAIN level = GAIN(kBottom + (kTop - kBottom) * (0.5 + 0.45 * std::sin(phase)));
            const GAIN peak = GAIN(kBottom + (kTop - kBottom) * (0.5 + 0.45 * std::sin(phase + 0.3)));
            drivers[i]->NewMeterValueLog(level, peak);
        }
        waitForFrame();
    }
    return (ThreadCpuMs() - start) / kFrames;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QSG_RENDER_LOOP", "threaded");
    QGuiApplication application(argc, argv);
    InitWidgetGraphicsGlobals(1.0f);
    RegisterWidgetGraphicsQmlTypes();
    qmlRegisterType<MeterItem>("Trelon", 1, 0, "MeterItem");
    QTemporaryDir folder;
    std::vector<std::unique_ptr<cQtSignalSlotMeterDriver>> drivers;
    for (int i = 0; i < kMeters; ++i)
    {
        drivers.push_back(std::make_unique<cQtSignalSlotMeterDriver>(nullptr, kBottom, kTop, 0, 0, false,
                                                                     BALLISTICS_NONE, nullptr));
    }
    // Quiet, then busy (15 "yes" at nice 19); a goal counts only if it holds in both.
    bool met = true;
    for (const bool loaded : {false, true})
    {
        const std::vector<pid_t> load = loaded ? nBusyLoad::Start() : std::vector<pid_t>();
        nBusyLoad::Uptime(loaded ? "busy, before" : "quiet, before");
        const double meters = MeasurePage(kMetersPage, QStringLiteral("Meters.qml"), folder, drivers);
        const double rectangles = MeasurePage(kRectanglesPage, QStringLiteral("Rectangles.qml"), folder, drivers);
        nBusyLoad::Uptime(loaded ? "busy, after" : "quiet, after");
        nBusyLoad::Stop(load);
        const bool passMet = meters >= 0 && rectangles >= 0 && meters <= rectangles && meters < kGoalMs;
        std::printf("%s: GUI thread per frame, %d meters: %.3f ms; %d Rectangle bars: %.3f ms (goal: meters <= "
                    "bars and < %.1f ms): %s\n",
                    loaded ? "busy" : "quiet", kMeters, meters, kMeters, rectangles, kGoalMs,
                    passMet ? "met" : "NOT MET");
        met = met && passMet;
    }
    drivers.clear();
    UnInitWidgetGraphicsGlobals();
    std::printf("%s\n", met ? "goals met" : "GOALS MISSED");
    return met ? 0 : 1;
}
