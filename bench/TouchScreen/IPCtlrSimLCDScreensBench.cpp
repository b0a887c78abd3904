// The controller simulator's CY8 page ("CY8Sim.qml", as the Simulator tab loads it) with its eight
// LCD screens linked to the first CY8's screen managers of the surface's real controller holder, fed
// at 50 Hz: on every action tick, on the syscall thread, each screen manager is given a meter level,
// a fader level with its level text and a pan, as a console's screens show every fader and pan being
// moved at once (4 messages a screen, 32 a tick), and sends them as it does to a unit. Rendered in a
// real X server with Mesa (xcb under xvfb-run, llvmpipe) and the basic render loop, so that a frame's
// whole cost falls on the GUI thread. Figures per frame, over 10 s each:
// - change to swap: from the first fed value the GUI thread applies to the swap of the frame
//   showing it (the queued values, bindings, the window's update timer, polish, synchronisation,
//   rendering and swap);
// - frame: from the window's update request to its swap, and its polish, synchronisation,
//   rendering and swap (Mesa rasterises and the X server takes the picture in the swap);
// - interval: between swaps.
// Beside it, in the same pass, the same page not fed but repainted at 50 Hz, and a blank page of the
// same size repainted alike: what drawing the page and any frame of that size cost on this machine,
// from the repaint's request to the swap.
// Goal: the 99th percentile of the fed page's change to swap within one 60 Hz frame (16.7 ms), quiet
// and busy (15 "yes" at nice 19) in one run; the 99th, not the largest, so that a lone stall of the
// shared machine does not decide it, while a cost that every frame pays shows in every percentile.
// Run it as
// xvfb-run -a -s "-screen 0 1600x900x24" env QT_QPA_PLATFORM=xcb tests/Support/InFreshHome.sh
// TouchScreenIPCtlrSimLCDScreensBench (Release), with folders of its own: the data folder is fixed as
// the program loads.
#include "Common/SoftControls/IPCtlrLCDScreenManager.h"
#include "Common/SoftControls/IPCtlrLCDScreenTypes.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimWidget.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotLCDScreenDriver.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/IPCtlrSimulatorRig.h"
#include "tests/Support/SilentEventLogger.h"

#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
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

// What the GUI thread sees of the frames: the render loop and the drivers' signals run here.
class cFrameLog : public QObject
{
public:
    explicit cFrameLog(QQuickView& view) : mView(view)
    {
        mClock.start();
        view.installEventFilter(this);
        QObject::connect(&view, &QQuickWindow::frameSwapped, this, [this] { Swapped(); }, Qt::DirectConnection);
        const struct
        {
            void (QQuickWindow::*mSignal)();
            qint64 cFrameLog::*mAt;
        } stages[] = {{&QQuickWindow::beforeSynchronizing, &cFrameLog::mSyncAt},
                      {&QQuickWindow::afterSynchronizing, &cFrameLog::mSyncedAt},
                      {&QQuickWindow::beforeRendering, &cFrameLog::mRenderAt},
                      {&QQuickWindow::afterRendering, &cFrameLog::mRenderedAt}};
        for (const auto& stage : stages)
        {
            const auto at = stage.mAt;
            QObject::connect(&view, stage.mSignal, this, [this, at] { this->*at = mClock.nsecsElapsed(); },
                             Qt::DirectConnection);
        }
    }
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
        mLastSwap = -1;
    }
    // The start of a frame's cause: the first change after the last swap.
    void Mark()
    {
        if (mChangeAt < 0)
        {
            mChangeAt = mClock.nsecsElapsed();
        }
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == &mView && event->type() == QEvent::UpdateRequest && mUpdateAt < 0)
        {
            mUpdateAt = mClock.nsecsElapsed();
        }
        return false;
    }

    std::vector<double> mLatency;
    std::vector<double> mFrame;
    std::vector<double> mInterval;
    // Of each frame: the polish (update request to synchronising), the synchronisation, the
    // rendering and the swap.
    std::vector<double> mStages[4];

private:
    void Swapped()
    {
        const qint64 now = mClock.nsecsElapsed();
        if (mUpdateAt >= 0)
        {
            mFrame.push_back(double(now - mUpdateAt) / 1e6);
            const qint64 marks[] = {mUpdateAt, mSyncAt, mSyncedAt, mRenderAt, mRenderedAt, now};
            if (std::is_sorted(std::begin(marks), std::end(marks)))
            {
                mStages[0].push_back(double(mSyncAt - mUpdateAt) / 1e6);
                mStages[1].push_back(double(mSyncedAt - mSyncAt) / 1e6);
                mStages[2].push_back(double(mRenderedAt - mRenderAt) / 1e6);
                mStages[3].push_back(double(now - mRenderedAt) / 1e6);
            }
        }
        if (mLastSwap >= 0)
        {
            mInterval.push_back(double(now - mLastSwap) / 1e6);
        }
        if (mChangeAt >= 0)
        {
            mLatency.push_back(double(now - mChangeAt) / 1e6);
        }
        mChangeAt = -1;
        mUpdateAt = -1;
        mLastSwap = now;
    }

    QQuickView& mView;
    QElapsedTimer mClock;
    qint64 mChangeAt = -1;
    qint64 mUpdateAt = -1;
    qint64 mLastSwap = -1;
    qint64 mSyncAt = -1;
    qint64 mSyncedAt = -1;
    qint64 mRenderAt = -1;
    qint64 mRenderedAt = -1;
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

struct sFigures
{
    int mRounds = 0;
    size_t mFrames = 0;
    double mLatency[4] = {};
    double mFrame[4] = {};
    double mInterval[4] = {};
    double mStages[4][4] = {};
};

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

sFigures Measure(cFrameLog& log, const sSource& source)
{
    source.mSwitch(true);
    RunFor(kWarmMilliseconds);
    log.Clear();
    const int roundsBefore = source.mRounds();
    RunFor(kMeasureMilliseconds);
    sFigures figures;
    figures.mRounds = source.mRounds() - roundsBefore;
    source.mSwitch(false);
    figures.mFrames = log.mLatency.size();
    Fill(figures.mLatency, log.mLatency);
    Fill(figures.mFrame, log.mFrame);
    Fill(figures.mInterval, log.mInterval);
    for (int stage = 0; stage < 4; ++stage)
    {
        Fill(figures.mStages[stage], log.mStages[stage]);
    }
    // The last round reaches the page before the next pass.
    RunFor(100);
    return figures;
}

// Repaints a view at 50 Hz from the GUI thread, each repaint marked as the start of its frame.
class cRepainter
{
public:
    cRepainter(QQuickView& view, cFrameLog& log)
    {
        mTimer.setInterval(20);
        mTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mTimer, &QTimer::timeout, [this, &view, &log] {
            ++mRounds;
            log.Mark();
            view.update();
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
    sFigures mFed;
    sFigures mRepainted;
    sFigures mBlank;
};

void PrintFigures(const char* name, const char* what, const sFigures& f)
{
    std::printf("  %s: %d rounds (%.1f Hz), %zu frames showing %s\n", name, f.mRounds,
                f.mRounds * 1000.0 / kMeasureMilliseconds, f.mFrames, what);
    const struct
    {
        const char* mName;
        const double* mValues;
    } rows[] = {{"ChangeToSwap", f.mLatency}, {"UpdateRequestToSwap", f.mFrame},
                {"  of which polish", f.mStages[0]}, {"  synchronise", f.mStages[1]},
                {"  render", f.mStages[2]}, {"  swap", f.mStages[3]}, {"SwapInterval", f.mInterval}};
    for (const auto& row : rows)
    {
        std::printf("    %-20s p50 %7.3f  p95 %7.3f  p99 %7.3f  max %7.3f ms\n", row.mName, row.mValues[0],
                    row.mValues[1], row.mValues[2], row.mValues[3]);
    }
}

bool Report(const char* when, const sPass& pass)
{
    std::printf("%s:\n", when);
    PrintFigures("CY8PageFed", "fed values", pass.mFed);
    PrintFigures("CY8PageRepainted (not fed)", "a repaint", pass.mRepainted);
    PrintFigures("BlankPageRepainted (one Rectangle, same size)", "a repaint", pass.mBlank);
    const bool met = pass.mFed.mFrames > 0 && pass.mFed.mLatency[2] <= kFrameGoal;
    std::printf("  goal: CY8PageFed ChangeToSwap p99 within %.1f ms: %s (p99 %.3f; the page repainted unfed %.3f, "
                "a blank page %.3f)\n",
                kFrameGoal, met ? "met" : "NOT MET", pass.mFed.mLatency[2], pass.mRepainted.mLatency[2],
                pass.mBlank.mLatency[2]);
    return met;
}

// The screens drawn with what was fed: the meters' green, the pan bars' yellow and the faders' white.
bool Drawn(QQuickView& view)
{
    const QImage frame = view.grabWindow();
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
    std::printf("drawn: %d meter pixels, %d pan pixels\n", meter, pan);
    return meter > 0 && pan > 0;
}
} // namespace

int main(int argc, char** argv)
{
    // The whole frame on the GUI thread, as the project's other page benches render it.
    qputenv("QSG_RENDER_LOOP", "basic");
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QGuiApplication application(argc, argv);
    RegisterTouchScreenMetaTypes();
    int result = 0;
    {
        nIPCtlrSimulatorRig::cRig rig;
        if (!rig.Start() || !rig.ShowOnManager(CY8_CONTROLLER, 0))
        {
            return 1;
        }
        cIPCtlrSimulatorForm& form = rig.GetForm();
        form.SelectedUnitChangedSlot();
        if (!nBuilderIdle::WaitIdle([&] { return !form.IsWaitingForBuilder(); }) ||
            form.GetLinkedModel() != int(CY8_CONTROLLER))
        {
            std::printf("the simulator did not link the first CY8\n");
            return 1;
        }
        std::vector<cIPCtlrLCDScreenManager*> screens;
        {
            cSyscallMessagesPollLocker pollLock;
            for (UBYTE screen = 0; screen < kScreens; ++screen)
            {
                screens.push_back(nIPCtlrSimulatorRig::cRig::FindScreenManager(CY8_CONTROLLER, 0, screen));
            }
        }
        if (std::count(screens.begin(), screens.end(), nullptr) != 0)
        {
            std::printf("a screen manager of the first CY8 is missing\n");
            return 1;
        }
        ShapeScreens(screens);

        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 620);
        QObject::connect(
            &view, &QQuickWindow::sceneGraphInitialized, &view,
            [] {
                QOpenGLContext* const context = QOpenGLContext::currentContext();
                const GLubyte* const renderer =
                    context != nullptr ? context->functions()->glGetString(GL_RENDERER) : nullptr;
                std::printf("GL renderer: %s\n", renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "?");
            },
            Qt::DirectConnection);
        view.setSource(QUrl(QStringLiteral("qrc:/Forms/Setup/IPController/Sim/CY8Sim.qml")));
        if (view.status() != QQuickView::Ready || view.rootObject() == nullptr)
        {
            std::printf("CY8Sim.qml: %s\n", qPrintable(view.errors().value(0).toString()));
            return 1;
        }
        cIPCtlrSimWidget* const cy8 = form.GetCY8Simulator();
        view.rootObject()->setProperty("simulator", QVariant::fromValue(cy8));
        cFrameLog log(view);
        for (int screen = 0; screen < cy8->GetChannelStrips()->count(); ++screen)
        {
            log.Watch(*cy8->GetChannelStrips()->at(screen)->GetLCDScreenDriver());
        }
        view.show();
        RunFor(500);

        std::unique_ptr<cFeeder> feeder;
        {
            cSyscallMessagesPollLocker pollLock;
            feeder = std::make_unique<cFeeder>(screens);
        }
        const sSource fed{[&feeder](bool on) { feeder->mFeeding = on; }, [&feeder] { return feeder->mRounds.load(); }};
        cRepainter repainter(view, log);
        // The floor: what Mesa and the X server take for a frame of that size with nothing on it.
        QTemporaryDir folder;
        QFile blankFile(folder.filePath(QStringLiteral("Blank.qml")));
        if (!blankFile.open(QIODevice::WriteOnly) ||
            blankFile.write("import QtQuick 2.15\nRectangle { color: \"#242c34\" }\n") < 0)
        {
            return 1;
        }
        blankFile.close();
        QQuickView blank;
        blank.setResizeMode(QQuickView::SizeRootObjectToView);
        blank.resize(view.size());
        blank.setSource(QUrl::fromLocalFile(blankFile.fileName()));
        cFrameLog blankLog(blank);
        cRepainter blankRepainter(blank, blankLog);
        const auto pass = [&] {
            sPass figures;
            figures.mFed = Measure(log, fed);
            figures.mRepainted = Measure(log, repainter.Source());
            view.hide();
            blank.show();
            figures.mBlank = Measure(blankLog, blankRepainter.Source());
            blank.hide();
            view.show();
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
        // The last values fed, drawn.
        feeder->mFeeding = true;
        RunFor(200);
        feeder->mFeeding = false;
        RunFor(100);
        const bool drawn = Drawn(view);
        const bool quietMet = Report("quiet", quiet);
        const bool busyMet = Report("busy", busy);
        std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
        result = drawn && quietMet && busyMet ? 0 : 2;
        {
            cSyscallMessagesPollLocker pollLock;
            feeder.reset();
        }
        view.setSource(QUrl());
    }
    cEventLoggerInterface::SetInstance(nullptr);
    return result;
}
