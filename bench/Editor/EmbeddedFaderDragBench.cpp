// A fader of the on-screen surface dragged with the mouse at 60 moves a second, in an offline run's
// window: each move's way to the engine's fader (the input mixer's level of the strip's channel, as
// a watcher of the bench's own hears it) and back to the screen's strip (the left screen's LCD over
// the strip showing the level), in ticks of 20 ms from the move; and the GUI thread's processor time
// for the move: its mouse event (the slider, the fader's driver) and the queued announcements the
// move brings back (the driver's echo, the LCD's and the watcher's values). The window's frames are
// left out: under Mesa's llvmpipe a frame of the whole window costs the GUI thread more than a move's
// work does, and a console draws with a GPU (EditorProcessingChannelChangeBench gives a frame's cost).
//
// The goals: every move back on the strip within 2 ticks, and each move's GUI work under 2 ms
// (medians and the largest are printed), quiet and busy (15 "yes" at nice 19) in one run, the load
// printed with each. Beside them, the longest stretch a move's wait spends away from looking (the GUI
// thread in its other events, the window's frames among them): the level may have come before it
// ends, and the LCD's value, announced on the GUI thread, only comes after it. Run it (Release) as
//   xvfb-run -a -s "-screen 0 2600x1700x24" EditorEmbeddedFaderDragBench
// inside a network namespace of its own (the unit finder broadcasts).
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/FaderLookup.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "StageBox/Core/InputMixer.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/EditorWindowItems.h"
#include "bench/Support/ThreadProcessorTime.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQuickItem>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <time.h>
#include <vector>

namespace
{
constexpr int kMoves = 240;
constexpr double kMoveIntervalMilliseconds = 1000.0 / 60;
constexpr double kTickMilliseconds = 20.0;
constexpr double kGoalTicks = 2.0;
constexpr double kGoalWorkMilliseconds = 2.0;
// The pixels of one move; the drag goes toward the fader's farther end and back over a stretch of its
// travel, which the strip's rotaries above it leave at about 60 pixels.
constexpr int kStep = 1;
constexpr int kMovesEachWay = 30;

using nThreadProcessorTime::ThreadProcessorNanoseconds;

// The application, adding up the GUI thread's processor time in queued calls (the drivers'
// announcements) while asked to.
class cMoveClockApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!mCounting || mDepth > 0 || event->type() != QEvent::MetaCall)
        {
            ++mDepth;
            const bool handled = QApplication::notify(receiver, event);
            --mDepth;
            return handled;
        }
        ++mDepth;
        const qint64 start = ThreadProcessorNanoseconds();
        const bool handled = QApplication::notify(receiver, event);
        mQueued += ThreadProcessorNanoseconds() - start;
        --mDepth;
        return handled;
    }
    void Count(bool counting) { mCounting = counting; }
    qint64 TakeQueued()
    {
        const qint64 queued = mQueued;
        mQueued = 0;
        return queued;
    }

private:
    bool mCounting = false;
    int mDepth = 0;
    qint64 mQueued = 0;
};

struct sFigures
{
    std::vector<double> mAwayTicks;
    std::vector<double> mEngineTicks;
    std::vector<double> mStripTicks;
    std::vector<double> mWork;
    int mMissed = 0;
};

struct sRig
{
    cMainWidget* mWindow = nullptr;
    QQuickItem* mFader = nullptr;
    cDisplayABackend* mLCD = nullptr;
    cQtSignalSlotContinuousControllerDriver* mEngine = nullptr;
};

void Mouse(cMainWidget& window, QEvent::Type type, const QPoint& at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, window.mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// One drag of kMoves moves, one every 60th of a second; each move's figures once its level is on the
// strip, or after 4 ticks without: then it counts as not back. A move that comes back late delays
// the next one's start, not its figures.
sFigures Drag(cMoveClockApplication& application, const sRig& rig)
{
    sFigures figures;
    QQuickItem* handle = rig.mFader->property("handle").value<QQuickItem*>();
    handle = handle != nullptr ? handle : rig.mFader;
    const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    const double middle = (rig.mFader->property("from").toDouble() + rig.mFader->property("to").toDouble()) / 2;
    // Down (a positive offset) from a fader above its middle.
    const int toward = rig.mFader->property("value").toDouble() > middle ? 1 : -1;
    Mouse(*rig.mWindow, QEvent::MouseButtonPress, from);
    QElapsedTimer clock;
    clock.start();
    for (int move = 0; move < kMoves; ++move)
    {
        const int along = move % (2 * kMovesEachWay);
        const int offset = along < kMovesEachWay ? along + 1 : 2 * kMovesEachWay - along - 1;
        const QPoint to = from + QPoint(0, toward * kStep * offset);
        const double due = kMoveIntervalMilliseconds * move;
        nBenchWindow::Wait([&] { return double(clock.nsecsElapsed()) / 1e6 >= due; });
        const double movedAt = double(clock.nsecsElapsed()) / 1e6;
        application.TakeQueued();
        application.Count(true);
        const qint64 start = ThreadProcessorNanoseconds();
        Mouse(*rig.mWindow, QEvent::MouseMove, to);
        const qint64 event = ThreadProcessorNanoseconds() - start;
        const int position = int(rig.mFader->property("value").toDouble() + 0.5);
        const int level = kFaderLaw.mEntries[std::clamp(position, 0, 255)];
        double engineAt = -1;
        double stripAt = -1;
        double looked = movedAt;
        double away = 0;
        nBenchWindow::Wait(
            [&] {
                const double now = double(clock.nsecsElapsed()) / 1e6;
                away = std::max(away, now - looked);
                looked = now;
                if (engineAt < 0 && rig.mEngine->GetNetworkValue() == level)
                {
                    engineAt = now;
                }
                if (stripAt < 0 && rig.mLCD->GetFaderValue().GetRawValue() == level)
                {
                    stripAt = now;
                }
                return (engineAt >= 0 && stripAt >= 0) || now >= movedAt + 4 * kTickMilliseconds;
            },
            1000);
        application.Count(false);
        figures.mWork.push_back(double(event + application.TakeQueued()) / 1e6);
        figures.mAwayTicks.push_back(away / kTickMilliseconds);
        if (engineAt >= 0)
        {
            figures.mEngineTicks.push_back((engineAt - movedAt) / kTickMilliseconds);
        }
        if (stripAt >= 0)
        {
            figures.mStripTicks.push_back((stripAt - movedAt) / kTickMilliseconds);
        }
        else
        {
            ++figures.mMissed;
        }
    }
    Mouse(*rig.mWindow, QEvent::MouseButtonRelease, from);
    return figures;
}

double Largest(const std::vector<double>& values)
{
    return values.empty() ? -1.0 : *std::max_element(values.begin(), values.end());
}

bool Report(const char* load, const sFigures& figures)
{
    const double strip = nBusyLoad::Median(figures.mStripTicks);
    const double stripLargest = Largest(figures.mStripTicks);
    const double work = nBusyLoad::Median(figures.mWork);
    const double workLargest = Largest(figures.mWork);
    const bool stripMet = figures.mMissed == 0 && stripLargest >= 0 && stripLargest <= kGoalTicks;
    const bool workMet = workLargest >= 0 && workLargest < kGoalWorkMilliseconds;
    std::printf("%s: %d moves; to the engine's fader %.2f ticks (largest %.2f); back on the strip %.2f ticks "
                "(largest %.2f, %d not back within 4 ticks)  %s\n",
                load, int(figures.mWork.size()), nBusyLoad::Median(figures.mEngineTicks),
                Largest(figures.mEngineTicks), strip, stripLargest, figures.mMissed, stripMet ? "met" : "MISSED");
    std::printf("%s: the wait's longest stretch away from looking a move %.2f ticks (largest %.2f)\n", load,
                nBusyLoad::Median(figures.mAwayTicks), Largest(figures.mAwayTicks));
    std::printf("%s: GUI thread's processor time a move %.3f ms (largest %.3f)  %s\n", load, work, workLargest,
                workMet ? "met" : "MISSED");
    return stripMet && workMet;
}

// Run Offline on a full-size console until the surface is drawn and the left screen's LCDs are there.
bool Reach(cEditorProgram& program, sRig& rig)
{
    if (!nBenchWindow::RunOfflineUntilReleased(program))
    {
        return false;
    }
    rig.mWindow = program.GetMainWindow();
    cUserInterfaceDialog* left = nullptr;
    return nBenchWindow::Wait([&] {
        left = cApplication::Instance()->GetLeftUserInterfaceDialog();
        QQuickItem* const strip = nBenchWindow::Named(rig.mWindow->rootObject(), QStringLiteral("strip1"));
        rig.mFader = nBenchWindow::Named(strip, QStringLiteral("fader"));
        cSouthChannelStrips* const south = left != nullptr ? left->GetSouthFormBackend() : nullptr;
        rig.mLCD = south != nullptr && south->GetDisplays()->count() > 0 ? south->GetDisplays()->at(0) : nullptr;
        return rig.mFader != nullptr && rig.mLCD != nullptr && rig.mFader->property("to").toDouble() == 255 &&
               !gSystemBuilder->IsBusy();
    });
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", (folder.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    cMoveClockApplication application(argc, argv);
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    cEditorProgram program;
    program.Start();
    sRig rig;
    if (!Reach(program, rig))
    {
        std::printf("the offline run's surface does not come up\n");
        program.ShutDown();
        return 2;
    }
    // The engine's level of input 1, as a peer of the engine hears it.
    cQtSignalSlotContinuousControllerDriver engine("Fader Drag Bench Watcher", 0, 0xFFFF, false, 1, nullptr);
    engine.Link("Input Mixer", UWORD(cInputMixer::MAIN_GAIN + 0), 0, true);
    rig.mEngine = &engine;
    if (!nBenchWindow::Wait([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; }))
    {
        std::printf("the watcher is not linked\n");
        program.ShutDown();
        return 2;
    }

    nBusyLoad::Uptime("before");
    const sFigures quiet = Drag(application, rig);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Drag(application, rig);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);

    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy ", busy);
    std::printf("goals (back on the strip within %.0f ticks, a move's GUI work under %.0f ms): %s\n", kGoalTicks,
                kGoalWorkMilliseconds, quietMet && busyMet ? "met" : "missed");
    engine.Link("Input Mixer", UWORD(cInputMixer::MAIN_GAIN + 0), 1, true);
    nBenchWindow::Wait([] { return !gSystemBuilder->IsBusy(); });
    engine.DestroyDriver();
    program.ShutDown();
    cEventLoggerInterface::SetInstance(nullptr);
    return quietMet && busyMet ? 0 : 1;
}
