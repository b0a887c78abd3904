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
// printed with each. The engine's level is timed where its watcher hears it (the syscall thread), the
// strip's when the LCD announces it (the GUI thread), not when the bench next looks. Beside them, the
// longest stretch a move's wait spends away from looking (the GUI thread in its other events, the
// window's frames among them), and the splits of the way: when the driver's net object sent the
// move (heard from the surface's fader object), when the surface's strip display told the screen's LCD
// (heard from the display object), both on the syscall thread, and the hop from there to the LCD's
// announcement; for the four largest moves, the window's frame and the GUI thread's long event the
// LCD's value came in, and how much of each was left. Run it (Release) as
//   xvfb-run -a -s "-screen 0 2600x1700x24" EditorEmbeddedFaderDragBench
// inside a network namespace of its own (the unit finder broadcasts).
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/ContinuousController.h"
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
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <utility>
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

// The drag's clock, read on the GUI and syscall threads while the GUI thread starts it again: its origin
// is atomic. Until started it is not valid.
class cDragClock
{
public:
    void start() { mOrigin.store(Monotonic(), std::memory_order_relaxed); }
    bool isValid() const { return mOrigin.load(std::memory_order_relaxed) >= 0; }
    qint64 nsecsElapsed() const { return Monotonic() - mOrigin.load(std::memory_order_relaxed); }

private:
    static qint64 Monotonic()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    std::atomic<qint64> mOrigin{-1};
};

// The application, adding up the GUI thread's processor time in queued calls (the drivers'
// announcements) while asked to, and keeping the GUI thread's long events on the drag's clock. Events
// of the other threads with an event loop (the tick's timer among them) pass straight through.
class cMoveClockApplication : public QApplication
{
public:
    // A GUI thread's event of at least kLongEventMilliseconds: start and end in ms, its type and receiver.
    struct sLongEvent
    {
        double mStart;
        double mEnd;
        int mType;
        const char* mReceiver;
    };
    static constexpr double kLongEventMilliseconds = 4.0;

    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (QThread::currentThread() != thread())
        {
            return QApplication::notify(receiver, event);
        }
        if (mDepth > 0)
        {
            ++mDepth;
            const bool handled = QApplication::notify(receiver, event);
            --mDepth;
            return handled;
        }
        const bool queued = mCounting && event->type() == QEvent::MetaCall;
        const int type = event->type();
        const char* const name = receiver->metaObject()->className();
        ++mDepth;
        const qint64 start = ThreadProcessorNanoseconds();
        const double began = Now();
        const bool handled = QApplication::notify(receiver, event);
        const double ended = Now();
        if (queued)
        {
            mQueued += ThreadProcessorNanoseconds() - start;
        }
        --mDepth;
        if (began >= 0 && ended - began >= kLongEventMilliseconds)
        {
            mLong.push_back({began, ended, type, name});
        }
        return handled;
    }
    void Count(bool counting) { mCounting = counting; }
    qint64 TakeQueued()
    {
        const qint64 queued = mQueued;
        mQueued = 0;
        return queued;
    }
    // The clock the long events are kept on; they are forgotten with each new one.
    void Clock(const cDragClock* clock)
    {
        mClock = clock;
        mLong.clear();
    }
    // The long event the GUI thread was in at a time, or null.
    const sLongEvent* LongEventAt(double at) const
    {
        for (auto event = mLong.rbegin(); event != mLong.rend(); ++event)
        {
            if (event->mStart <= at && at <= event->mEnd)
            {
                return &*event;
            }
        }
        return nullptr;
    }

private:
    double Now() const { return mClock != nullptr && mClock->isValid() ? double(mClock->nsecsElapsed()) / 1e6 : -1; }

    bool mCounting = false;
    int mDepth = 0;
    qint64 mQueued = 0;
    const cDragClock* mClock = nullptr;
    std::vector<sLongEvent> mLong;
};

// A watcher of a net object's parameter that keeps, on the syscall thread where it is told, the last
// value and when it came on the drag's clock: a split of a move's way, free of the GUI thread's frames.
// Unannounced, it adds no queued call to the GUI thread's work.
class cStampingWatcher : public cQtSignalSlotContinuousControllerDriver
{
public:
    cStampingWatcher(const char* name, const cDragClock& clock, bool announced)
        : cQtSignalSlotContinuousControllerDriver(name, 0, 0xFFFF, false, 1, nullptr), mClock(clock),
          mAnnounced(announced)
    {
    }
    void WriteControllerValue(UWORD value) override
    {
        mHeardAt.store(mClock.isValid() ? mClock.nsecsElapsed() : -1, std::memory_order_relaxed);
        mHeard.store(value, std::memory_order_release);
        if (mAnnounced)
        {
            cQtSignalSlotContinuousControllerDriver::WriteControllerValue(value);
        }
        else
        {
            mNetworkValue.store(value, std::memory_order_relaxed);
        }
    }
    // The time in ms the value last came, or -1 while the last value heard is another.
    double HeardAt(int value) const
    {
        if (mHeard.load(std::memory_order_acquire) != value)
        {
            return -1;
        }
        const qint64 at = mHeardAt.load(std::memory_order_relaxed);
        return at < 0 ? -1 : double(at) / 1e6;
    }

private:
    const cDragClock& mClock;
    const bool mAnnounced;
    std::atomic<int> mHeard{-1};
    std::atomic<qint64> mHeardAt{-1};
};

struct sFigures
{
    std::vector<double> mSentTicks;
    std::vector<double> mLCDHeardTicks;
    std::vector<double> mGUIHopTicks;
    std::vector<double> mAwayTicks;
    // Each move back on the strip, in ticks: back on the strip, sent, the LCD's value heard, away; the frame
    // being drawn as the LCD's value came, its length and what of it was left; the long event the GUI thread
    // was in then, likewise, with its type and receiver.
    struct sMove
    {
        double mStrip;
        double mSent;
        double mHeard;
        double mAway;
        double mFrame;
        double mFrameLeft;
        double mEvent;
        double mEventLeft;
        std::string mEventName;
        int mFramesBetween;
    };
    std::vector<sMove> mMoves;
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
    cStampingWatcher* mEngine = nullptr;
    // The on-screen fader's driver, and watchers of the surface's fader (what the driver's net object
    // sent) and of the strip display's fader value (what the surface tells the screen's LCD).
    cQtSignalSlotContinuousControllerDriver* mDriver = nullptr;
    cStampingWatcher* mSent = nullptr;
    cStampingWatcher* mLCDHeard = nullptr;
    cDragClock* mClock = nullptr;
    // The window's frames on the drag's clock, start and end in ms: each from its synchronising to its swap,
    // drawn on the GUI thread by the basic render loop.
    std::vector<std::pair<double, double>> mFrames;
    double mFrameStart = -1;
};

// The frames drawn, wholly or in part, between a move's value reaching the screen's LCD and its
// announcement on the GUI thread.
int FramesBetween(const sRig& rig, double from, double to)
{
    return int(std::count_if(rig.mFrames.begin(), rig.mFrames.end(), [&](const std::pair<double, double>& frame) {
        return frame.second > from && frame.first < to;
    }));
}

// The frame being drawn when a move's value reached the screen's LCD: its start and end, or none.
std::pair<double, double> FrameAround(const sRig& rig, double at)
{
    for (auto frame = rig.mFrames.rbegin(); frame != rig.mFrames.rend(); ++frame)
    {
        if (frame->first <= at && at <= frame->second)
        {
            return *frame;
        }
        if (frame->second < at)
        {
            break;
        }
    }
    return {-1, -1};
}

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
sFigures Drag(cMoveClockApplication& application, sRig& rig)
{
    sFigures figures;
    QQuickItem* handle = rig.mFader->property("handle").value<QQuickItem*>();
    handle = handle != nullptr ? handle : rig.mFader;
    const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    const double middle = (rig.mFader->property("from").toDouble() + rig.mFader->property("to").toDouble()) / 2;
    // Down (a positive offset) from a fader above its middle.
    const int toward = rig.mFader->property("value").toDouble() > middle ? 1 : -1;
    Mouse(*rig.mWindow, QEvent::MouseButtonPress, from);
    cDragClock& clock = *rig.mClock;
    clock.start();
    application.Clock(&clock);
    rig.mFrames.clear();
    rig.mFrameStart = -1;
    // The LCD's announcements, stamped as they are made: a frame drawn after one in the same turn of the
    // event loop, before the bench looks again, does not belong to the move's way.
    int announced = -1;
    double announcedAt = -1;
    const QMetaObject::Connection announcements =
        QObject::connect(rig.mLCD, &cDisplayABackend::faderValueChanged, rig.mLCD, [&] {
            announced = rig.mLCD->GetFaderValue().GetRawValue();
            announcedAt = double(clock.nsecsElapsed()) / 1e6;
        });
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
        const int sent = rig.mDriver->GetNetworkValue();
        double sentAt = -1;
        double lcdHeardAt = -1;
        double engineAt = -1;
        double stripAt = -1;
        double looked = movedAt;
        double away = 0;
        nBenchWindow::Wait(
            [&] {
                const double now = double(clock.nsecsElapsed()) / 1e6;
                away = std::max(away, now - looked);
                looked = now;
                // Stamped where the engine's level is heard; one the watcher held before the move is there at once.
                if (engineAt < 0 && rig.mEngine->GetNetworkValue() == level)
                {
                    const double heardAt = rig.mEngine->HeardAt(level);
                    engineAt = heardAt >= movedAt ? heardAt : now;
                }
                if (sentAt < 0)
                {
                    sentAt = rig.mSent->HeardAt(sent);
                }
                if (lcdHeardAt < 0)
                {
                    lcdHeardAt = rig.mLCDHeard->HeardAt(level);
                }
                // A level the LCD already showed is announced again by nothing: it is there at once.
                if (stripAt < 0 && rig.mLCD->GetFaderValue().GetRawValue() == level)
                {
                    stripAt = announced == level && announcedAt >= movedAt ? announcedAt : now;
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
        if (sentAt >= movedAt)
        {
            figures.mSentTicks.push_back((sentAt - movedAt) / kTickMilliseconds);
        }
        if (lcdHeardAt >= movedAt)
        {
            figures.mLCDHeardTicks.push_back((lcdHeardAt - movedAt) / kTickMilliseconds);
        }
        if (stripAt >= 0)
        {
            figures.mStripTicks.push_back((stripAt - movedAt) / kTickMilliseconds);
            if (lcdHeardAt >= movedAt)
            {
                figures.mGUIHopTicks.push_back((stripAt - lcdHeardAt) / kTickMilliseconds);
            }
            const std::pair<double, double> frame = FrameAround(rig, lcdHeardAt);
            const bool inFrame = lcdHeardAt >= movedAt && frame.first >= 0;
            const cMoveClockApplication::sLongEvent* const event =
                lcdHeardAt >= movedAt ? application.LongEventAt(lcdHeardAt) : nullptr;
            figures.mMoves.push_back(
                {(stripAt - movedAt) / kTickMilliseconds,
                 sentAt >= movedAt ? (sentAt - movedAt) / kTickMilliseconds : -1,
                 lcdHeardAt >= movedAt ? (lcdHeardAt - movedAt) / kTickMilliseconds : -1, away / kTickMilliseconds,
                 inFrame ? (frame.second - frame.first) / kTickMilliseconds : 0,
                 inFrame ? (frame.second - lcdHeardAt) / kTickMilliseconds : 0,
                 event != nullptr ? (event->mEnd - event->mStart) / kTickMilliseconds : 0,
                 event != nullptr ? (event->mEnd - lcdHeardAt) / kTickMilliseconds : 0,
                 event != nullptr ? std::string(event->mReceiver) + " " + std::to_string(event->mType) : "none",
                 FramesBetween(rig, lcdHeardAt, stripAt)});
        }
        else
        {
            ++figures.mMissed;
        }
    }
    QObject::disconnect(announcements);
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
    std::printf("%s: splits: sent by the driver's net object %.2f ticks (largest %.2f, %d), the strip display's "
                "value to the screen's LCD %.2f (largest %.2f, %d), its hop to the GUI thread %.2f (largest %.2f)\n",
                load, nBusyLoad::Median(figures.mSentTicks), Largest(figures.mSentTicks),
                int(figures.mSentTicks.size()),
                nBusyLoad::Median(figures.mLCDHeardTicks), Largest(figures.mLCDHeardTicks),
                int(figures.mLCDHeardTicks.size()), nBusyLoad::Median(figures.mGUIHopTicks),
                Largest(figures.mGUIHopTicks));
    std::vector<sFigures::sMove> moves = figures.mMoves;
    std::sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.mStrip > b.mStrip; });
    for (size_t move = 0; move < std::min<size_t>(moves.size(), 4); ++move)
    {
        std::printf("%s: a largest move: back on the strip %.2f ticks, sent %.2f, the LCD's value heard %.2f, "
                    "away %.2f; the frame it came in %.2f long, %.2f of it left; the event %s %.2f long, %.2f of "
                    "it left; %d frames before it was announced\n",
                    load, moves[move].mStrip, moves[move].mSent, moves[move].mHeard, moves[move].mAway,
                    moves[move].mFrame, moves[move].mFrameLeft, moves[move].mEventName.c_str(), moves[move].mEvent,
                    moves[move].mEventLeft, moves[move].mFramesBetween);
    }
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
    cDragClock clock;
    cStampingWatcher engine("Fader Drag Bench Watcher", clock, true);
    engine.Link("Input Mixer", UWORD(cInputMixer::MAIN_GAIN + 0), 0, true);
    rig.mEngine = &engine;
    rig.mClock = &clock;
    rig.mDriver =
        qobject_cast<cQtSignalSlotContinuousControllerDriver*>(rig.mFader->property("driver").value<QObject*>());
    if (rig.mDriver == nullptr)
    {
        std::printf("the fader has no driver\n");
        engine.DestroyDriver();
        program.ShutDown();
        return 2;
    }
    QQuickWindow* const quick = rig.mWindow->quickWindow();
    QObject::connect(
        quick, &QQuickWindow::beforeSynchronizing, quick,
        [&rig] { rig.mFrameStart = rig.mClock->isValid() ? double(rig.mClock->nsecsElapsed()) / 1e6 : -1; },
        Qt::DirectConnection);
    QObject::connect(
        quick, &QQuickWindow::frameSwapped, quick,
        [&rig] {
            if (rig.mFrameStart >= 0)
            {
                rig.mFrames.emplace_back(rig.mFrameStart, double(rig.mClock->nsecsElapsed()) / 1e6);
            }
            rig.mFrameStart = -1;
        },
        Qt::DirectConnection);
    cStampingWatcher sent("Fader Drag Bench Sent Watcher", clock, false);
    sent.Link("Control Surface Motor Fader 01", M_CONTINUOUS_CONTROLLER_VALUE, 0, false);
    rig.mSent = &sent;
    cStampingWatcher lcdHeard("Fader Drag Bench LCD Watcher", clock, false);
    const std::string display = "LCD Driver NetObject " + std::to_string(rig.mLCD->GetDisplayNumber());
    lcdHeard.Link(display.c_str(), cDisplayABackend::FADER_VALUE, 0, false);
    rig.mLCDHeard = &lcdHeard;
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
    sent.Link("Control Surface Motor Fader 01", M_CONTINUOUS_CONTROLLER_VALUE, 1, false);
    lcdHeard.Link(display.c_str(), cDisplayABackend::FADER_VALUE, 1, false);
    nBenchWindow::Wait([] { return !gSystemBuilder->IsBusy(); });
    lcdHeard.DestroyDriver();
    sent.DestroyDriver();
    engine.DestroyDriver();
    program.ShutDown();
    cEventLoggerInterface::SetInstance(nullptr);
    return quietMet && busyMet ? 0 : 1;
}
