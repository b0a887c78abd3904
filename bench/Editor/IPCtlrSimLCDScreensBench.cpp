// The editor's Setup > Controllers > "Simulator" page of an offline run, showing the first CY8 of the
// in-process surface, its eight LCD screens fed at 50 Hz: on every action tick, on the syscall
// thread, each of the unit's screen managers is given a meter level, a fader level with its level
// text and a pan, as a console's screens show every fader and pan being moved at once (4 messages a
// screen, 32 a tick), and sends them as it does to a unit. Drawn as the editor draws it: the page is
// one item of the scene of the editor's window, which a QQuickView draws straight into a native
// window of its own inside the window (the basic render loop: each frame is rendered and swapped in
// one update request on the GUI thread). Real X server, Mesa (xcb under xvfb-run, llvmpipe).
//
// What "a frame within 16.7 ms" means here: a frame's own time, from the start of the update
// request that draws it (polish, synchronisation, rendering) to the end of its swap, is what one
// 60 Hz frame has to hold. The goal is the editor's own window at its full size, fed.
// Beside the frame, the latency from the first fed value the GUI thread applies to the swap of the
// frame showing it, which also holds the window's wait to gather changes (5 ms), its queue of posted
// events and the wait for the frame before to end: a figure of the path, not of the frame.
// Figures per frame, over 10 s each, with the frame's parts: render (polish, synchronisation and
// rendering) and swap (Mesa finishes rasterising and the X server takes the picture here); a
// QQuickWidget's frame has a third, its wait from the render (on the widget's timer) to the
// window's update request that composes the widget stack and swaps it.
// The passes: the editor's window fed (the goal); the same window not fed but repainted at 50 Hz;
// the same window on the Controllers tab's Device Manager page, repainted alike (the simulator
// page's own share of a frame is the difference); the eight screens alone in a QQuickWidget of their
// own, fed; a blank QQuickWidget window of the editor's size repainted alike (what a frame of that
// size costs when the widget stack composes it, as the editor's window did: the scene rendered into
// a texture, then that texture and the widget stack's own picture each drawn over the whole window
// before the swap); and the same blank scene in a QQuickView (what the editor's window costs with
// nothing drawn: the floor).
// Of the windows drawn straight into their own (the editor's, the blank QQuickView) each pass counts
// the update requests, renders begun and ended and swaps (each frame composed once: as many of each
// as frames), and of the editor's window the item layers whose pictures were drawn again, each
// layer's picture announcing each change of its items: the fed screens are drawn over the page
// area's picture, so a fed frame draws none.
// Goal: the 99th percentile of the editor's fed window's frame time within one 60 Hz frame
// (16.7 ms), quiet and busy (15 "yes" at nice 19) in one run; the 99th, not the largest, so that a
// lone stall of the shared machine does not decide it, while a cost that every frame pays shows in
// every percentile. Both fed windows must show what was fed.
// Run it, in a network namespace of its own (the unit finder broadcasts), as
// xvfb-run -a -s "-screen 0 2560x1600x24" tests/Support/InFreshHome.sh EditorIPCtlrSimLCDScreensBench
// (Release): on that screen the editor takes its designed size, 2404 x 1530 at a scale of 1. On a
// 1920 x 1080 screen it shrinks to 1634 x 1040, where the CY8 page scales its strips down to fit;
// the bench runs there too. Where a frame's time goes shows in ProcessorTime (every thread's, Mesa's
// rasterisers' among them) under LP_NUM_THREADS=1: one rasteriser thread, Mesa's work without its
// idle threads' waiting. With QT_QUICK_BACKEND=software the scene graph draws only what changed,
// without Mesa, but the meters' and the sonogram's own shaders draw nothing there.
#include "Common/SoftControls/IPCtlrLCDScreenManager.h"
#include "Common/SoftControls/IPCtlrLCDScreenTypes.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Controllers/ControllersFormBackend.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimWidget.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotLCDScreenDriver.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

namespace
{
constexpr int kScreens = 8;
constexpr double kFrameGoal = 16.7;
constexpr int kWarmMilliseconds = 2000;
constexpr int kMeasureMilliseconds = 10000;
// Meter levels in 1/256 dB, fader codes around 0 dB (0x8000), pan positions 0 to 74 (37 the centre).
constexpr double kMeterBottom = -18432;
constexpr double kMeterTop = 2560;

// Feeds the first CY8's screen managers on each action tick; syscall thread. Made and deleted under
// the message-poll lock.
class cFeeder : public cNetObject
{
public:
    explicit cFeeder(std::vector<cIPCtlrLCDScreenManager*> screens)
        : cNetObject("Simulator Screens Bench Feeder", 1, true, false), mScreens(std::move(screens))
    {
    }
    ~cFeeder() override { Unregister(); }
    void ActionTick() override
    {
        if (!mFeeding.load())
        {
            return;
        }
        const int round = mRounds.fetch_add(1) + 1;
        for (size_t screen = 0; screen < mScreens.size(); ++screen)
        {
            const double phase = round * 0.09 + double(screen) * 0.7;
            cIPCtlrLCDScreenManager& manager = *mScreens[screen];
            manager.SetChannelMeter(SWORD(kMeterBottom + (kMeterTop - kMeterBottom) * (0.5 + 0.5 * std::sin(phase * 1.7))));
            const UWORD level = UWORD(0x8000 + 0x3000 * std::sin(phase));
            manager.SetMidAreaText2(nIPCtlrLCDScreen::LevelText(level).c_str());
            manager.SetEastWidgetFaderValue(nIPCtlrLCDScreen::FaderByte(level));
            manager.SetSouthPanWidgetValue(nIPCtlrLCDScreen::PanValue(UWORD(37 + 37 * std::cos(phase))));
        }
    }
    // Any thread.
    std::atomic<bool> mFeeding{false};
    std::atomic<int> mRounds{0};

private:
    std::vector<cIPCtlrLCDScreenManager*> mScreens;
};

// The surface's manager of the first CY8's screen, or null; the caller holds the message-poll lock.
cIPCtlrLCDScreenManager* FindScreenManager(UBYTE screen)
{
    std::string path;
    if (!cIPCtlrSimulatorForm::GetLCDScreenManagerPath(path, CY8_CONTROLLER, 0, screen))
    {
        return nullptr;
    }
    const UWORD handle = gRegistryRouter->GetHandle(path.c_str());
    return handle == kNoHandle ? nullptr : dynamic_cast<cIPCtlrLCDScreenManager*>(gRegistryRouter->GetObject(handle));
}

// Each screen shows the fader and meter at its east edge and the pan bar in its south band.
void ShapeScreens(const std::vector<cIPCtlrLCDScreenManager*>& screens)
{
    cSyscallMessagesPollLocker pollLock;
    for (cIPCtlrLCDScreenManager* const screen : screens)
    {
        screen->SetEastWidgetType(LCD_EAST_FADER_AND_METER);
        screen->SetSouthWidget(LCD_SOUTH_PAN);
    }
}

// The parts of a frame, in the order they come.
enum eStage
{
    RENDER,
    WAIT,
    COMPOSE,
    STAGES
};

// What the GUI thread sees of a QQuickWidget window's frames: the widget's update timer renders the
// scene (a timer event in which the scene is synchronised), the window's next update request
// composes and swaps it. Both events are handled here, between two clock readings, so that each
// part's end is known. The drivers' signals run on this thread too. Of a QQuickWindow under the
// basic render loop, one update request renders and swaps: its render ends after rendering, its
// swap ends with the event.
class cFrameLog : public QObject
{
public:
    explicit cFrameLog(QQuickWidget& widget) : mTarget(widget)
    {
        mClock.start();
        widget.installEventFilter(this);
        QObject::connect(widget.quickWindow(), &QQuickWindow::beforeSynchronizing, this, [this] { mSynchronised = true; },
                         Qt::DirectConnection);
    }
    explicit cFrameLog(QQuickWindow& window) : mTarget(window), mDirect(true)
    {
        mClock.start();
        window.installEventFilter(this);
        QObject::connect(&window, &QQuickWindow::beforeSynchronizing, this, [this] { mSynchronised = true; },
                         Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::beforeRendering, this, [this] { ++mCounts[RENDERS]; }, Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::afterRendering, this,
            [this] {
                ++mCounts[RENDERED];
                mRenderEnd = mClock.nsecsElapsed();
            },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, this, [this] { ++mCounts[SWAPS]; }, Qt::DirectConnection);
    }
    // What the window did in the measured time: update requests, renders begun and ended, swaps.
    enum eCount
    {
        REQUESTS,
        RENDERS,
        RENDERED,
        SWAPS,
        COUNTS
    };
    int mCounts[COUNTS] = {};
    void Watch(cQtSignalSlotLCDScreenDriver& driver)
    {
        for (auto signal : {&cQtSignalSlotLCDScreenDriver::EastMeterWidgetValueChanged,
                            &cQtSignalSlotLCDScreenDriver::EastFaderWidgetValueChanged,
                            &cQtSignalSlotLCDScreenDriver::MidAreaText2Changed,
                            &cQtSignalSlotLCDScreenDriver::SouthPanWidgetValueChanged})
        {
            QObject::connect(&driver, signal, this, [this] { Mark(); }, Qt::DirectConnection);
        }
    }
    void Clear()
    {
        mLatency.clear();
        mFrame.clear();
        mInterval.clear();
        for (std::vector<double>& stage : mStages)
        {
            stage.clear();
        }
        mChangeAt = -1;
        mShownChangeAt = -1;
        mLastSwap = -1;
        std::fill(std::begin(mCounts), std::end(mCounts), 0);
    }
    // A change the next frame to render shows: the first since the last render.
    void Mark()
    {
        if (mChangeAt < 0)
        {
            mChangeAt = mClock.nsecsElapsed();
        }
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (mDirect)
        {
            return object == &mTarget && event->type() == QEvent::UpdateRequest && RenderedAndSwapped(event);
        }
        if (object != &mTarget || (event->type() != QEvent::Timer && event->type() != QEvent::UpdateRequest))
        {
            return false;
        }
        const bool render = event->type() == QEvent::Timer;
        mSynchronised = false;
        const qint64 start = mClock.nsecsElapsed();
        object->event(event);
        const qint64 end = mClock.nsecsElapsed();
        if (render)
        {
            Rendered(start, end);
        }
        else
        {
            Composed(start, end);
        }
        return true;
    }

    std::vector<double> mLatency;
    std::vector<double> mFrame;
    std::vector<double> mInterval;
    std::vector<double> mStages[STAGES];

private:
    static double Milliseconds(qint64 nanoseconds) { return double(nanoseconds) / 1e6; }
    bool RenderedAndSwapped(QEvent* event)
    {
        ++mCounts[REQUESTS];
        mSynchronised = false;
        mRenderEnd = -1;
        const qint64 start = mClock.nsecsElapsed();
        mTarget.event(event);
        const qint64 end = mClock.nsecsElapsed();
        if (mRenderEnd >= 0)
        {
            Rendered(start, mRenderEnd);
            Composed(mRenderEnd, end);
        }
        return true;
    }
    // A timer event of the widget that synchronised the scene rendered it. Of two renders before one
    // composition the window shows the last, so the frame starts there; what the first showed of
    // the changes the last shows too.
    void Rendered(qint64 start, qint64 end)
    {
        if (!mSynchronised)
        {
            return;
        }
        mFrameAt = start;
        mRenderedAt = end;
        if (mShownChangeAt < 0 && mChangeAt >= 0 && mChangeAt <= start)
        {
            mShownChangeAt = mChangeAt;
            mChangeAt = -1;
        }
    }
    void Composed(qint64 start, qint64 end)
    {
        if (mFrameAt < 0)
        {
            return;
        }
        mFrame.push_back(Milliseconds(end - mFrameAt));
        mStages[RENDER].push_back(Milliseconds(mRenderedAt - mFrameAt));
        mStages[WAIT].push_back(Milliseconds(start - mRenderedAt));
        mStages[COMPOSE].push_back(Milliseconds(end - start));
        if (mLastSwap >= 0)
        {
            mInterval.push_back(Milliseconds(end - mLastSwap));
        }
        if (mShownChangeAt >= 0)
        {
            mLatency.push_back(Milliseconds(end - mShownChangeAt));
        }
        mShownChangeAt = -1;
        mFrameAt = -1;
        mLastSwap = end;
    }

    QObject& mTarget;
    const bool mDirect = false;
    QElapsedTimer mClock;
    bool mSynchronised = false;
    qint64 mRenderEnd = -1;
    qint64 mChangeAt = -1;
    qint64 mShownChangeAt = -1;
    qint64 mFrameAt = -1;
    qint64 mRenderedAt = -1;
    qint64 mLastSwap = -1;
};

// How often each item layer of a window's scene draws its picture again: its texture announces every
// change of its items (updateRequested), and the frame that follows draws the picture anew. GUI
// thread, where the window renders (the basic render loop), as the layers' textures are the render
// thread's. The layers are found once their first frame has made their textures.
class cLayerDraws
{
public:
    void Find(QQuickWindow& window)
    {
        std::vector<QQuickItem*> below{window.contentItem()};
        while (!below.empty())
        {
            QQuickItem* const item = below.back();
            below.pop_back();
            for (QQuickItem* const child : item->childItems())
            {
                below.push_back(child);
            }
            QSGTextureProvider* const provider =
                item->inherits("QQuickShaderEffectSource") ? item->textureProvider() : nullptr;
            QSGTexture* const picture = provider != nullptr ? provider->texture() : nullptr;
            if (picture == nullptr || mPictures.count(picture) != 0)
            {
                continue;
            }
            // A layer's effect source draws the item that holds the layer.
            const QQuickItem* const source = item->property("sourceItem").value<QQuickItem*>();
            const QQuickItem* const named = source != nullptr ? source : item;
            const QPointF at = named->mapToScene(QPointF(0, 0));
            sLayer& layer = mPictures[picture];
            layer.mName = QStringLiteral("%1 at %2,%3")
                              .arg(named->objectName().isEmpty() ? QStringLiteral("(unnamed)") : named->objectName())
                              .arg(at.x())
                              .arg(at.y())
                              .toStdString();
            layer.mDraws = std::make_unique<QSignalSpy>(picture, SIGNAL(updateRequested()));
        }
    }
    void Clear()
    {
        for (auto& layer : mPictures)
        {
            layer.second.mDraws->clear();
        }
    }
    size_t Layers() const { return mPictures.size(); }
    // Each layer drawn again, by name, with its draws, the most drawn first.
    std::vector<std::pair<std::string, int>> Draws() const
    {
        std::vector<std::pair<std::string, int>> draws;
        for (const auto& layer : mPictures)
        {
            if (layer.second.mDraws->count() > 0)
            {
                draws.emplace_back(layer.second.mName, layer.second.mDraws->count());
            }
        }
        std::sort(draws.begin(), draws.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return draws;
    }

private:
    struct sLayer
    {
        std::string mName;
        std::unique_ptr<QSignalSpy> mDraws;
    };
    std::map<const QObject*, sLayer> mPictures;
};

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
    {
        return -1.0;
    }
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(std::ceil(fraction * double(values.size()))) - 1);
    return values[at];
}

void RunFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WaitUntil(const std::function<bool()>& condition, int limitMilliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > limitMilliseconds)
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct sFigures
{
    int mRounds = 0;
    size_t mFrames = 0;
    size_t mShowingChanges = 0;
    double mLatency[4] = {};
    double mFrame[4] = {};
    double mInterval[4] = {};
    double mStages[STAGES][4] = {};
    // The process's processor time (every thread: the GUI thread's and Mesa's rasterisers') per
    // frame: what a frame costs, much less swayed by the machine's other load than its wall time.
    double mProcessorPerFrame = -1.0;
    // Of a window drawn straight into its own (the editor's, the blank QQuickView): its counts, and
    // the item layers whose pictures were drawn again, each with its draws.
    int mCounts[cFrameLog::COUNTS] = {};
    bool mCounted = false;
    std::vector<std::pair<std::string, int>> mLayerDraws;
    size_t mLayers = 0;
};

// User and system time of every thread of the process, in ms.
double ProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void Fill(double (&into)[4], const std::vector<double>& values)
{
    into[0] = Percentile(values, 0.50);
    into[1] = Percentile(values, 0.95);
    into[2] = Percentile(values, 0.99);
    into[3] = values.empty() ? -1.0 : *std::max_element(values.begin(), values.end());
}

// What brings the frames of a pass: switched on for its warm-up and measured time, off after;
// rounds counts what it has brought so far.
struct sSource
{
    std::function<void(bool)> mSwitch;
    std::function<int()> mRounds;
};

sFigures Measure(const char* name, cFrameLog& log, const sSource& source, cLayerDraws* layers = nullptr)
{
    // Where the run is, for a profile of one pass (perf record -p, from this line for 10 s).
    std::printf("measuring %s\n", name);
    source.mSwitch(true);
    RunFor(kWarmMilliseconds);
    if (layers != nullptr)
    {
        layers->Clear();
    }
    log.Clear();
    const int roundsBefore = source.mRounds();
    const double processorBefore = ProcessorMilliseconds();
    RunFor(kMeasureMilliseconds);
    const double processor = ProcessorMilliseconds() - processorBefore;
    sFigures figures;
    figures.mRounds = source.mRounds() - roundsBefore;
    source.mSwitch(false);
    figures.mFrames = log.mFrame.size();
    if (figures.mFrames > 0)
    {
        figures.mProcessorPerFrame = processor / double(figures.mFrames);
    }
    figures.mShowingChanges = log.mLatency.size();
    std::copy(std::begin(log.mCounts), std::end(log.mCounts), std::begin(figures.mCounts));
    figures.mCounted = log.mCounts[cFrameLog::REQUESTS] > 0;
    if (layers != nullptr)
    {
        figures.mLayerDraws = layers->Draws();
        figures.mLayers = layers->Layers();
    }
    Fill(figures.mLatency, log.mLatency);
    Fill(figures.mFrame, log.mFrame);
    Fill(figures.mInterval, log.mInterval);
    for (int stage = 0; stage < STAGES; ++stage)
    {
        Fill(figures.mStages[stage], log.mStages[stage]);
    }
    // The last round reaches the window before the next pass.
    RunFor(100);
    return figures;
}

// Repaints a Qt Quick scene at 50 Hz from the GUI thread, each repaint marked as a change.
class cRepainter
{
public:
    cRepainter(QQuickWindow& scene, cFrameLog& log)
    {
        mTimer.setInterval(20);
        mTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mTimer, &QTimer::timeout, [this, &scene, &log] {
            ++mRounds;
            log.Mark();
            scene.update();
        });
    }
    sSource Source()
    {
        return {[this](bool on) { on ? mTimer.start() : mTimer.stop(); }, [this] { return mRounds; }};
    }

private:
    QTimer mTimer;
    int mRounds = 0;
};

struct sPass
{
    sFigures mScreens;
    sFigures mFed;
    sFigures mRepainted;
    sFigures mOtherPage;
    sFigures mBlank;
    sFigures mBlankWindow;
};

void PrintFigures(const char* name, const char* what, const sFigures& f)
{
    std::printf("  %s: %d rounds (%.1f Hz), %zu frames, %zu showing %s\n", name, f.mRounds,
                f.mRounds * 1000.0 / kMeasureMilliseconds, f.mFrames, f.mShowingChanges, what);
    const struct
    {
        const char* mName;
        const double* mValues;
    } rows[] = {{"Frame", f.mFrame},
                {"  of which render", f.mStages[RENDER]},
                {"  wait", f.mStages[WAIT]},
                {"  compose and swap", f.mStages[COMPOSE]},
                {"ChangeToSwap", f.mLatency},
                {"SwapInterval", f.mInterval}};
    for (const auto& row : rows)
    {
        std::printf("    %-20s p50 %7.3f  p95 %7.3f  p99 %7.3f  max %7.3f ms\n", row.mName, row.mValues[0],
                    row.mValues[1], row.mValues[2], row.mValues[3]);
    }
    std::printf("    %-20s %7.3f ms a frame (all threads)\n", "ProcessorTime", f.mProcessorPerFrame);
    if (f.mCounted)
    {
        std::printf("    %-20s %d update requests, %d renders begun, %d ended, %d swaps\n", "Counts",
                    f.mCounts[cFrameLog::REQUESTS], f.mCounts[cFrameLog::RENDERS], f.mCounts[cFrameLog::RENDERED],
                    f.mCounts[cFrameLog::SWAPS]);
    }
    if (f.mLayers > 0)
    {
        std::printf("    %-20s %zu layers, drawn again:", "LayerDraws", f.mLayers);
        for (const auto& draw : f.mLayerDraws)
        {
            std::printf(" %s %d (%.2f a frame);", draw.first.c_str(), draw.second,
                        f.mFrames > 0 ? double(draw.second) / double(f.mFrames) : 0.0);
        }
        std::printf("%s\n", f.mLayerDraws.empty() ? " none" : "");
    }
}

// Each frame of the window rendered and swapped once, in the update request that asked for it (as
// many renders begun and ended as swaps and frames timed), and no item layer drawn more often than
// the frames.
bool ComposedOnce(const sFigures& f)
{
    const int* const counts = f.mCounts;
    bool once = f.mCounted && counts[cFrameLog::RENDERS] == counts[cFrameLog::SWAPS] &&
                counts[cFrameLog::RENDERED] == counts[cFrameLog::SWAPS] && size_t(counts[cFrameLog::SWAPS]) == f.mFrames;
    for (const auto& draw : f.mLayerDraws)
    {
        once = once && size_t(draw.second) <= f.mFrames;
    }
    return once;
}

bool Report(const char* when, const sPass& pass)
{
    std::printf("%s:\n", when);
    PrintFigures("SimulatorCY8ScreensFed (the eight screens in a QQuickWidget of their own)", "fed values",
                 pass.mScreens);
    PrintFigures("EditorSimulatorCY8Fed (the editor's window)", "fed values", pass.mFed);
    PrintFigures("EditorWindowRepainted (not fed)", "a repaint", pass.mRepainted);
    PrintFigures("EditorWindowDeviceManagerRepainted (no simulator)", "a repaint", pass.mOtherPage);
    PrintFigures("BlankQuickWidgetRepainted (one Rectangle, same size)", "a repaint", pass.mBlank);
    PrintFigures("BlankQuickViewRepainted (the same, straight into its window, as the editor's)", "a repaint",
                 pass.mBlankWindow);
    const bool met = pass.mFed.mFrames > 0 && pass.mFed.mFrame[2] <= kFrameGoal;
    std::printf("  goal: EditorSimulatorCY8Fed Frame p99 within %.1f ms: %s (p99 %.3f, ChangeToSwap p99 %.3f)\n",
                kFrameGoal, met ? "met" : "NOT MET", pass.mFed.mFrame[2], pass.mFed.mLatency[2]);
    const bool once = ComposedOnce(pass.mFed) && ComposedOnce(pass.mRepainted) && ComposedOnce(pass.mBlankWindow);
    std::printf("  each frame rendered and swapped once, no layer drawn more often (the editor's window fed and "
                "repainted, the blank QQuickView): %s; the fed window's frames a round fed %.2f\n",
                once ? "yes" : "NO", pass.mFed.mRounds > 0 ? double(pass.mFed.mFrames) / pass.mFed.mRounds : 0.0);
    std::printf("  Frame p50 / p99 beside the blank QQuickView's (the floor): fed %.3f / %.3f, blank %.3f / %.3f ms\n",
                pass.mFed.mFrame[0], pass.mFed.mFrame[2], pass.mBlankWindow.mFrame[0], pass.mBlankWindow.mFrame[2]);
    std::printf("  Frame p99: the editor's window repainted unfed %.3f, on the Device Manager page %.3f; the screens "
                "alone in a QQuickWidget %.3f; a blank QQuickWidget %.3f, a blank QQuickView %.3f\n",
                pass.mRepainted.mFrame[2], pass.mOtherPage.mFrame[2], pass.mScreens.mFrame[2], pass.mBlank.mFrame[2],
                pass.mBlankWindow.mFrame[2]);
    return met;
}

// The screens drawn with what was fed: the meters' green, the pan bars' yellow.
bool Drawn(const char* name, const QImage& frame)
{
    // For a look by eye: a folder of one's choosing.
    if (qEnvironmentVariableIsSet("LCD_SCREENS_BENCH_SHOTS"))
    {
        frame.save(qEnvironmentVariable("LCD_SCREENS_BENCH_SHOTS") + QLatin1Char('/') + QLatin1String(name) +
                   QStringLiteral(".png"));
    }
    int meter = 0;
    int pan = 0;
    for (int y = 0; y < frame.height(); ++y)
    {
        for (int x = 0; x < frame.width(); ++x)
        {
            const QRgb pixel = frame.pixel(x, y) & 0xFFFFFF;
            meter += pixel == 0x2ecc71 ? 1 : 0;
            pan += pixel == 0xfff200 ? 1 : 0;
        }
    }
    std::printf("%s drawn: %d meter pixels, %d pan pixels\n", name, meter, pan);
    return meter > 0 && pan > 0;
}

// The editor's steps to the page, as a user takes them.
class cEditorPath
{
public:
    explicit cEditorPath(cMainWidget& window) : mWindow(window) {}
    // Run Offline on a full-size console, no show recalled, up to the left screen's tabs.
    cUserInterfaceDialog* RunOffline(cEditorProgram& program)
    {
        using nEditorWindowItems::Item;
        using nEditorWindowItems::Object;
        program.GetLauncher()->runOfflineSlot(TRELON_FULL);
        if (!WaitUntil([&] {
                QObject* const popup = Object(mWindow, "showRecallPopup");
                return popup != nullptr && popup->property("opened").toBool();
            }) ||
            !QMetaObject::invokeMethod(Object(mWindow, "showRecallContinue"), "clicked") ||
            !WaitUntil([&] { return Item(mWindow, "surfaceInterface")->property("status").toInt() == 1; }))
        {
            return nullptr;
        }
        cUserInterfaceDialog* const left = cApplication::Instance()->GetLeftUserInterfaceDialog();
        if (left == nullptr || !WaitUntil([&] { return left->IsReady(); }))
        {
            return nullptr;
        }
        mScreen = Item(mWindow, "leftScreenPage");
        return mScreen != nullptr ? left : nullptr;
    }
    // A real click at the centre of the named item once it shows enabled.
    bool Press(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = nEditorWindowItems::Named(mScreen, name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            std::printf("%s does not show enabled\n", name);
            return false;
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&mWindow, Qt::LeftButton, Qt::NoModifier, centre);
        return true;
    }
    bool Shows(const char* name)
    {
        return WaitUntil([&] {
            QQuickItem* const item = nEditorWindowItems::Named(mScreen, name);
            return item != nullptr && item->isVisible() && item->width() > 0;
        });
    }

private:
    cMainWidget& mWindow;
    QQuickItem* mScreen = nullptr;
};

bool BuilderIdle()
{
    return WaitUntil([] {
        cSyscallMessagesPollLocker pollLock;
        return gSystemBuilder == nullptr || (!gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0);
    });
}

// Setup > Controllers > Simulator with the first CY8 shown; its simulator and the tab's back end on success.
cIPCtlrSimWidget* OpenTheFirstCY8sSimulator(cEditorProgram& program, cEditorPath& path,
                                            cControllersFormBackend*& controllers)
{
    cUserInterfaceDialog* const left = path.RunOffline(program);
    cSetupFormBackend* const setup = left != nullptr ? left->GetSetupFormBackend() : nullptr;
    if (setup == nullptr || !path.Press("tab6"))
    {
        std::printf("the offline run did not reach Setup\n");
        return nullptr;
    }
    // The Setup and Controllers tabs are chosen through their tab models, as their buttons do: at the
    // window's size for a 1920 x 1080 screen the editor's own scaling puts the Setup tab buttons where
    // a click lands on the right screen (the GUI tests click them at their larger screen).
    setup->GetTabModel()->setCurrentTabId(cSetupFormBackend::CONTROLLERS);
    controllers = setup->GetControllersFormBackend();
    if (controllers == nullptr || controllers->GetIPCtlrManager() == nullptr)
    {
        std::printf("the Controllers tab did not show\n");
        return nullptr;
    }
    controllers->GetTabModel()->setCurrentTabId(3);
    if (!path.Shows("ipCtlrSimulatorForm"))
    {
        std::printf("the Simulator page did not show\n");
        return nullptr;
    }
    cIPCtlrSimulatorForm* const simulator = controllers->GetSimulatorFormBackend();
    controllers->GetIPCtlrManager()->selectTarget(cIPCtlrUIManager::eIPControllerManagerTypeCopy(CY8_CONTROLLER), 0);
    if (!WaitUntil([&] {
            return simulator->GetLinkedModel() == int(CY8_CONTROLLER) && !simulator->IsWaitingForBuilder();
        }) ||
        !BuilderIdle() || !path.Shows("simCY8Page"))
    {
        std::printf("the simulator did not show the first CY8\n");
        return nullptr;
    }
    return simulator->GetCY8Simulator();
}
} // namespace

int main(int argc, char** argv)
{
    // Line by line, so that no trace (unbuffered, into the same log) lands inside a line of figures.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", QByteArray());
    // The editor's window and the blank QQuickView render and swap on this thread, where their frames
    // are timed: the editor asks for that render loop itself, the blank view is given it here.
    qputenv("QSG_RENDER_LOOP", "basic");
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    int result = 1;
    {
        cEditorProgram program;
        program.Start();
        cMainWidget& window = *program.GetMainWindow();
        cEditorPath path(window);
        cControllersFormBackend* controllers = nullptr;
        cIPCtlrSimWidget* const cy8 = OpenTheFirstCY8sSimulator(program, path, controllers);
        std::vector<cIPCtlrLCDScreenManager*> screens;
        if (cy8 != nullptr)
        {
            cSyscallMessagesPollLocker pollLock;
            for (UBYTE screen = 0; screen < kScreens; ++screen)
            {
                screens.push_back(FindScreenManager(screen));
            }
        }
        if (cy8 == nullptr || std::count(screens.begin(), screens.end(), nullptr) != 0)
        {
            std::printf("a screen manager of the first CY8 is missing\n");
            program.ShutDown();
            return 1;
        }
        ShapeScreens(screens);
        std::printf("editor window %d x %d (device pixel ratio %.2f)\n", window.width(), window.height(),
                    window.devicePixelRatioF());

        cFrameLog log(*window.quickWindow());
        cLayerDraws layers;
        for (int screen = 0; screen < cy8->GetChannelStrips()->count(); ++screen)
        {
            log.Watch(*cy8->GetChannelStrips()->at(screen)->GetLCDScreenDriver());
        }
        RunFor(500);

        std::unique_ptr<cFeeder> feeder;
        {
            cSyscallMessagesPollLocker pollLock;
            feeder = std::make_unique<cFeeder>(screens);
        }
        const sSource fed{[&feeder](bool on) { feeder->mFeeding = on; }, [&feeder] { return feeder->mRounds.load(); }};
        cRepainter repainter(*window.quickWindow(), log);
        // The CY8's eight screens alone, the page's component bound to the page's drivers, on the
        // editor's engine, in a QQuickWidget: what the screens cost drawn as the editor's window was.
        QTemporaryDir scenes;
        QFile screensScene(scenes.filePath(QStringLiteral("Screens.qml")));
        if (!scenes.isValid() || !screensScene.open(QIODevice::WriteOnly) ||
            screensScene.write("import QtQuick 2.15\nimport \"qrc:/Forms/Setup/IPController/Sim\"\n"
                               "Rectangle {\n    property var drivers: []\n    color: \"#242c34\"\n"
                               "    width: row.width + 8; height: row.height + 8\n"
                               "    Row { id: row; x: 4; y: 4; spacing: 4\n"
                               "        Repeater { model: drivers; LCDScreen { driver: modelData } } }\n}\n") < 0 ||
            !screensScene.flush())
        {
            std::printf("the screens' scene could not be written\n");
            program.ShutDown();
            return 1;
        }
        screensScene.close();
        QQuickWidget screensWindow(cQMLEngineManager::Instance()->GetEngine(), nullptr);
        screensWindow.setResizeMode(QQuickWidget::SizeViewToRootObject);
        screensWindow.setSource(QUrl::fromLocalFile(screensScene.fileName()));
        QVariantList drivers;
        for (int screen = 0; screen < cy8->GetChannelStrips()->count(); ++screen)
        {
            drivers.append(QVariant::fromValue<QObject*>(cy8->GetChannelStrips()->at(screen)->GetLCDScreenDriver()));
        }
        if (screensWindow.rootObject() == nullptr || !screensWindow.rootObject()->setProperty("drivers", drivers))
        {
            std::printf("the screens' own window did not load\n");
            program.ShutDown();
            return 1;
        }
        cFrameLog screensLog(screensWindow);
        for (int screen = 0; screen < cy8->GetChannelStrips()->count(); ++screen)
        {
            screensLog.Watch(*cy8->GetChannelStrips()->at(screen)->GetLCDScreenDriver());
        }
        // The floor: what Mesa, the composition and the X server take for a frame of that size with
        // nothing on it.
        QQuickWidget blank;
        blank.setResizeMode(QQuickWidget::SizeRootObjectToView);
        blank.setMinimumSize(window.size());
        blank.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick 2.15; Rectangle { color: \"%23242c34\" }")));
        cFrameLog blankLog(blank);
        cRepainter blankRepainter(*blank.quickWindow(), blankLog);
        QQuickView blankView;
        blankView.setResizeMode(QQuickView::SizeRootObjectToView);
        blankView.setMinimumSize(window.size());
        blankView.setSource(blank.source());
        cFrameLog blankViewLog(blankView);
        cRepainter blankViewRepainter(blankView, blankViewLog);
        const auto pass = [&] {
            sPass figures;
            window.hide();
            screensWindow.show();
            figures.mScreens = Measure("SimulatorCY8ScreensFed", screensLog, fed);
            screensWindow.hide();
            window.show();
            RunFor(500);
            layers.Find(*window.quickWindow());
            figures.mFed = Measure("EditorSimulatorCY8Fed", log, fed, &layers);
            figures.mRepainted = Measure("EditorWindowRepainted", log, repainter.Source(), &layers);
            // The same window with the tab's first page in place of the simulator: the page's own share.
            controllers->GetTabModel()->setCurrentTabId(0);
            RunFor(500);
            layers.Find(*window.quickWindow());
            figures.mOtherPage = Measure("EditorWindowDeviceManagerRepainted", log, repainter.Source(), &layers);
            controllers->GetTabModel()->setCurrentTabId(3);
            if (!path.Shows("simCY8Page"))
            {
                std::printf("the simulator did not show again\n");
            }
            window.hide();
            blank.show();
            figures.mBlank = Measure("BlankQuickWidgetRepainted", blankLog, blankRepainter.Source());
            blank.hide();
            blankView.show();
            figures.mBlankWindow = Measure("BlankQuickViewRepainted", blankViewLog, blankViewRepainter.Source());
            blankView.hide();
            window.show();
            RunFor(500);
            return figures;
        };
        nBusyLoad::Uptime("before");
        const sPass quiet = pass();
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const sPass busy = pass();
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        // The last values fed, drawn in each window.
        const auto drawnWhenFed = [&](const char* name, const std::function<QImage()>& grab) {
            feeder->mFeeding = true;
            RunFor(200);
            feeder->mFeeding = false;
            RunFor(100);
            return Drawn(name, grab());
        };
        const bool drawn = drawnWhenFed("window", [&] { return window.grabFramebuffer(); });
        window.hide();
        screensWindow.show();
        const bool screensDrawn = drawnWhenFed("screens", [&] { return screensWindow.grabFramebuffer(); });
        screensWindow.hide();
        const bool quietMet = Report("quiet", quiet);
        // The goal is the quiet one; the busy figures stand beside it.
        Report("busy", busy);
        std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
        std::printf("windows: the screens' %d x %d, a blank one %s\n", screensWindow.width(), screensWindow.height(),
                    blank.status() == QQuickWidget::Ready ? "loaded" : "NOT LOADED");
        result = drawn && screensDrawn && quietMet ? 0 : 2;
        {
            cSyscallMessagesPollLocker pollLock;
            feeder.reset();
        }
        program.ShutDown();
    }
    cEventLoggerInterface::SetInstance(nullptr);
    return result;
}
