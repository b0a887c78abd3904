// The processing screen of an offline run's left screen, in the editor's window, with its gate,
// compressor and PEQ pages built (each tab visited once, so their back ends stand linked to the
// screen's channel selector): a channel change as the channel selector makes it (the screen's
// dialog asked for another input), with the gate, the compressor or the PEQ page shown, timed until
// every driver of the three back ends whose value differs between the two inputs has announced the
// new one, the histogram follows the new channel (gate and compressor), the PEQ graph's bands hold
// the new values (PEQ), and then a frame of the window is rendered and swapped: the curves and the
// histogram are rebuilt as that frame reads their paths. Beside it, the same channel change with
// the page unloaded and a scene of plain QML items in its place, one item for each driver of the
// shown page's back end whose value differs between the inputs, each item's value set as that
// driver announces it, timed the same way to the same frame. And, for reference only, those items
// set by queued calls with no channel change behind them. And one step of a PEQ band's handle drag
// on the graph: the mouse move to the band (its frequency set on its driver, its curve and the
// combined curve recomputed) and the frame that shows it.
//
// What is timed: the GUI thread's work, not its waits. The engine answers a selector change on the
// syscall thread, and the window's scene asks for its next frame on a 5 ms timer after a change; in
// between the GUI thread sleeps. So two figures are summed over the events the GUI thread hands out (the
// application's notify, outermost calls only: the queued driver announcements and the bindings they
// run, the dialog's and the screen's channel signals, the scene window's update request in which a
// frame is rendered and swapped (the editor's window renders on the GUI thread), every timer, input
// and posted event on the way) from the request to the end of the frame's swap, plus the request
// itself: the time spent in them ("in events"), and the
// GUI thread's processor time in them ("processor"). Under Mesa's llvmpipe the first holds the GUI
// thread's waits for the rasteriser threads and the X server inside a frame, which swell with the
// machine's load; the second is the GUI thread's own work, the rasterising left out (a GPU's, on a
// console). Under the busy load the first also holds the time the GUI thread is kept off a core.
// CHANNEL_CHANGE_SPLIT=1 prints, for each step, the frames' share, the work by event type and
// receiver's class (with its processor time), when each queued call, render and swap came,
// how many queued calls each receiver took (those that took more than two by class and name),
// and the renders' synchronisation and rendering.
//
// Why the plain side makes the channel change too: a channel change is more than the page. The
// selector's change relinks every driver that follows the screen's channel, and the GUI thread
// takes their new values and draws them wherever they show: the three back ends' drivers (built
// and linked, shown or not), the screen's and the surface's own parts that follow the selected
// channel (the strips' displays, each taking several announcements per change, the encoders), the
// histogram's source. None of that is the page's work, and none of it goes away without the page,
// so the plain items alone (one queued call each, nothing else) measured the channel change's whole
// cost against a plain item's, not the page against plain items: the ratio was 2.4 to 3.9 where the
// page's own share is about a millisecond at most. So the plain side asks for the same change of the
// same inputs with the same back ends linked, the page's item unloaded (none of its bindings runs)
// and the plain scene standing where the page stands: each plain item has a value text (a
// formatted number and unit) and a bar (a width) following its value by binding, the two things a
// value control draws of a value, and takes its value inside the driver's announcement, as a
// binding would. The ratio is then what the page's controls, curves and histogram cost beyond
// plain items showing the same values. The items alone are printed beside it. A blank frame of the
// window (nothing changed) is printed beside them: the floor any change pays in this window.
//
// The goals: a channel change within 2x of the plain scene and under 16.7 ms, a band drag step under
// 4 ms, medians, quiet and busy (15 "yes" at nice 19) in one run, the load printed with each. On a
// machine without a GPU the window keeps each part of its screens and surface in a picture of its
// own, drawn again only when it changes, so its blank frame takes about 1 ms of the GUI thread's
// processor time (a dozen textured quads; QSG_RENDERER_DEBUG=render lists each picture's batches
// when it is drawn again), and Mesa's llvmpipe runs each batch's vertex work on the thread that
// draws; in events a frame takes far more, waiting for the rasteriser's threads, which fill the
// whole window on every frame. So a goal may be missed for the window's frame, not the page's work:
// the split below tells which ("renders' processor time").
// CHANNEL_CHANGE_SHOTS=<folder> keeps a picture of each case's first frame. Run it (Release) as
//   xvfb-run -a -s "-screen 0 2560x1600x24" EditorProcessingChannelChangeBench
// inside a network namespace of its own (the unit finder broadcasts).
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/EditorWindowItems.h"
#include "bench/Support/ThreadProcessorTime.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QMultiHash>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

namespace
{
constexpr int kChanges = 21;
constexpr int kDragSteps = 41;
constexpr double kGoalRatio = 2.0;
constexpr double kChangeGoalMilliseconds = 16.7;
constexpr double kDragGoalMilliseconds = 4.0;
// How long the values must stay put for a settled screen.
constexpr int kSettledMilliseconds = 300;

using nThreadProcessorTime::ThreadProcessorNanoseconds;

// The application, timing the GUI thread's event handling: the outermost notify calls, and what
// Timed runs outside them. The scene window's update request renders a frame and swaps it: once the
// outermost call that holds it returns, the frame is drawn. It comes on the window's own timer, at
// whatever depth.
class cWorkClockApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool compose = event->type() == QEvent::UpdateRequest && mScene != nullptr && receiver == mScene;
        if (mDepth > 0)
        {
            const bool handled = QApplication::notify(receiver, event);
            mComposed = mComposed || (compose && mRenderedForFrame);
            return handled;
        }
        // Taken before: the event may delete its receiver.
        const QString kind = mSplit ? QStringLiteral("%1 %2").arg(int(event->type())).arg(
                                          QString::fromLatin1(receiver->metaObject()->className()))
                                    : QString();
        ++mDepth;
        const qint64 start = mClock.nsecsElapsed();
        const qint64 processorStart = ThreadProcessorNanoseconds();
        const bool handled = QApplication::notify(receiver, event);
        const qint64 spent = mClock.nsecsElapsed() - start;
        const qint64 processor = ThreadProcessorNanoseconds() - processorStart;
        --mDepth;
        if (mFrameDrawn)
        {
            return handled;
        }
        mWork += spent;
        mProcessor += processor;
        if (mSplit)
        {
            mByKind[kind] += spent;
            mByKindProcessor[kind] += processor;
            if (event->type() == QEvent::MetaCall)
            {
                ++mCallsTo[receiver];
                mNames.insert(receiver, kind.section(QLatin1Char(' '), 1) + QLatin1Char(' ') + receiver->objectName());
            }
            if (event->type() == QEvent::MetaCall || compose)
            {
                mTimeline += QStringLiteral(" %1%2").arg(compose ? "C" : "m").arg(double(start - mStarted) / 1e6, 0, 'f', 1);
            }
        }
        // The outermost event that held a render or a composition counts as the frame's.
        const bool frame = mRendersSeen != mRenders || compose;
        mFrameEventWork += frame ? spent : 0;
        mRendersSeen = mRenders;
        mComposed = mComposed || (compose && mRenderedForFrame);
        if (mComposed)
        {
            mFrameWork = mWork;
            mFrameProcessor = mProcessor;
            mFrameDrawn = true;
        }
        return handled;
    }
    void Timed(const std::function<void()>& work)
    {
        ++mDepth;
        const qint64 start = mClock.nsecsElapsed();
        const qint64 processorStart = ThreadProcessorNanoseconds();
        work();
        mWork += mClock.nsecsElapsed() - start;
        mProcessor += ThreadProcessorNanoseconds() - processorStart;
        --mDepth;
    }
    // The scene whose frames are watched; its renders arm a frame once WantFrame was called.
    void Watch(QQuickWindow* scene)
    {
        mScene = scene;
        mClock.start();
        // A render's synchronisation and rendering in processor time.
        QObject::connect(
            scene, &QQuickWindow::beforeSynchronizing, scene, [this] { mStageAt = ThreadProcessorNanoseconds(); },
            Qt::DirectConnection);
        QObject::connect(
            scene, &QQuickWindow::afterSynchronizing, scene,
            [this] {
                const qint64 now = ThreadProcessorNanoseconds();
                mStages[0] += mFrameDrawn ? 0 : now - mStageAt;
                mStageAt = now;
            },
            Qt::DirectConnection);
        QObject::connect(
            scene, &QQuickWindow::afterRendering, scene,
            [this] {
                // Renders past the frame, in the same pass of the event loop, are not the step's.
                mStages[1] += mFrameDrawn ? 0 : ThreadProcessorNanoseconds() - mStageAt;
                if (mFrameDrawn)
                {
                    return;
                }
                if (mSplit)
                {
                    mTimeline += QStringLiteral(" R%1").arg(double(mClock.nsecsElapsed() - mStarted) / 1e6, 0, 'f', 1);
                }
                ++mRenders;
                mRenderedForFrame = mRenderedForFrame || mWanted;
            },
            Qt::DirectConnection);
    }
    void Start()
    {
        mStarted = mClock.nsecsElapsed();
        mTimeline.clear();
        mByKind.clear();
        mByKindProcessor.clear();
        mCallsTo.clear();
        mStages[0] = mStages[1] = 0;
        mWork = 0;
        mFrameWork = 0;
        mProcessor = 0;
        mFrameProcessor = 0;
        mFrameEventWork = 0;
        mRenders = 0;
        mRendersSeen = 0;
        mWanted = false;
        mRenderedForFrame = false;
        mComposed = false;
        mFrameDrawn = false;
    }
    // With CHANNEL_CHANGE_SPLIT set, each case's work by event type and receiver's class, largest first.
    void PrintKinds(const char* name)
    {
        if (!mSplit)
        {
            return;
        }
        std::vector<std::pair<qint64, QString>> kinds;
        for (auto kind = mByKind.begin(); kind != mByKind.end(); ++kind)
        {
            kinds.emplace_back(kind.value(), kind.key() + QStringLiteral(" (processor %1 ms)")
                                                          .arg(double(mByKindProcessor.value(kind.key())) / 1e6, 0, 'f', 2));
        }
        std::sort(kinds.rbegin(), kinds.rend());
        QMap<int, int> receivers;
        for (const int calls : mCallsTo)
        {
            ++receivers[calls];
        }
        QString spread;
        for (auto calls = receivers.begin(); calls != receivers.end(); ++calls)
        {
            spread += QStringLiteral(" %1 receivers %2 calls;").arg(calls.value()).arg(calls.key());
        }
        std::fprintf(stderr, "  %s queued calls:%s\n", name, qPrintable(spread));
        // The receivers that took more than two, by class and name: a value announced more than once.
        QMap<QString, int> many;
        for (auto calls = mCallsTo.begin(); calls != mCallsTo.end(); ++calls)
        {
            if (calls.value() > 2)
            {
                many[QStringLiteral("%1 x%2").arg(mNames.value(calls.key())).arg(calls.value())] += 1;
            }
        }
        for (auto each = many.begin(); each != many.end(); ++each)
        {
            std::fprintf(stderr, "  %s receivers of many calls: %d %s\n", name, each.value(), qPrintable(each.key()));
        }
        mNames.clear();
        std::fprintf(stderr, "  %s renders' processor time: synchronisation %.2f ms, rendering %.2f ms\n", name,
                     double(mStages[0]) / 1e6, double(mStages[1]) / 1e6);

        mCallsTo.clear();
        for (size_t index = 0; index < kinds.size() && index < 12; ++index)
        {
            std::fprintf(stderr, "  %s by kind: %8.2f ms  event %s\n", name, double(kinds[index].first) / 1e6,
                         qPrintable(kinds[index].second));
        }
        mByKind.clear();
        std::fprintf(stderr, "  %s timeline:%s\n", name, qPrintable(mTimeline));
    }
    // The next render, and the composition after it, make the frame.
    void WantFrame() { mWanted = true; }
    bool FrameDrawn() const { return mFrameDrawn; }
    double FrameWorkMilliseconds() const { return double(mFrameWork) / 1e6; }
    double FrameProcessorMilliseconds() const { return double(mFrameProcessor) / 1e6; }
    // Where the work went, with CHANNEL_CHANGE_SPLIT set: the events that rendered or composed (the
    // frame's and any before it) and the rest.
    void PrintSplit(const char* name, bool always = false) const
    {
        if (always || qEnvironmentVariableIsSet("CHANNEL_CHANGE_SPLIT"))
        {
            std::fprintf(stderr, "%s: work %.2f ms, %d renders, frames' events %.2f ms, rest %.2f ms%s\n", name,
                         double(mWork) / 1e6, mRenders, double(mFrameEventWork) / 1e6,
                         double(mWork - mFrameEventWork) / 1e6,
                         mFrameDrawn ? "" : (mRenderedForFrame ? " (rendered, not composed)" : " (not rendered)"));
        }
    }

private:
    QQuickWindow* mScene = nullptr;
    QElapsedTimer mClock;
    const bool mSplit = qEnvironmentVariableIsSet("CHANNEL_CHANGE_SPLIT");
    QMap<QString, qint64> mByKind;
    QMap<QString, qint64> mByKindProcessor;
    QMap<const QObject*, int> mCallsTo;
    // The class and object name of each receiver of a queued call, taken as it came.
    QHash<const QObject*, QString> mNames;
    qint64 mStageAt = 0;
    qint64 mStages[2] = {0, 0};
    QString mTimeline;
    qint64 mStarted = 0;
    int mDepth = 0;
    qint64 mWork = 0;
    qint64 mFrameWork = 0;
    qint64 mProcessor = 0;
    qint64 mFrameProcessor = 0;
    qint64 mFrameEventWork = 0;
    int mRenders = 0;
    int mRendersSeen = 0;
    bool mWanted = false;
    bool mRenderedForFrame = false;
    bool mComposed = false;
    bool mFrameDrawn = false;
};

cWorkClockApplication* gApplication = nullptr;
cEditorProgram* gProgram = nullptr;
cUserInterfaceDialog* gLeft = nullptr;
QQuickItem* gScreen = nullptr;
cChannel* gInputs[2] = {nullptr, nullptr};
// Each timed step by case, for the medians: the GUI thread's time in its events, and its processor
// time in them.
std::map<std::string, std::vector<double>> gTimes;
std::map<std::string, std::vector<double>> gProcessorTimes;

using nBenchWindow::Collect;
using nBenchWindow::Named;
using nBenchWindow::Wait;

// Until a frame is rendered and composed after this call; the GUI thread's work from start() to
// its end, negative when none comes.
double FrameOnceReady(const std::function<bool()>& ready)
{
    bool isReady = false;
    const bool came = Wait(
        [&] {
            if (!isReady && ready())
            {
                isReady = true;
                gApplication->WantFrame();
                // A frame even when nothing changed since the last one.
                gProgram->GetMainWindow()->quickWindow()->update();
            }
            return gApplication->FrameDrawn();
        },
        10000);
    if (!came)
    {
        gApplication->PrintSplit(isReady ? "no frame once ready" : "never ready", true);
    }
    return came ? gApplication->FrameWorkMilliseconds() : -1.0;
}

void Keep(const std::string& name)
{
    static std::map<std::string, bool> kept;
    if (qEnvironmentVariableIsEmpty("CHANNEL_CHANGE_SHOTS") || kept[name])
    {
        return;
    }
    kept[name] = true;
    QString file = QString::fromStdString(name).replace(QLatin1Char('/'), QLatin1Char('-'));
    gProgram->GetMainWindow()->grabFramebuffer().save(qEnvironmentVariable("CHANNEL_CHANGE_SHOTS") + "/" + file +
                                                      ".png");
}

// One value the screen shows of a channel: a property of a driver or of a graph's band, as last
// announced on the GUI thread.
struct sProbe
{
    // A graph's band goes with its page.
    QPointer<QObject> mObject;
    QMetaProperty mProperty;
    QVariant mHeard;
};

// Keeps each probe's value as its object announces it: what the page's bindings have seen.
class cProbes : public QObject
{
    Q_OBJECT
public:
    void Add(QObject* object, const char* property)
    {
        const int index = object->metaObject()->indexOfProperty(property);
        if (index < 0)
        {
            return;
        }
        sProbe probe;
        probe.mObject = object;
        probe.mProperty = object->metaObject()->property(index);
        probe.mHeard = probe.mProperty.read(object);
        mIndexes.insert(object, mProbes.size());
        mProbes.push_back(probe);
        const QMetaMethod heard = metaObject()->method(metaObject()->indexOfSlot("Announced()"));
        if (probe.mProperty.hasNotifySignal())
        {
            connect(object, probe.mProperty.notifySignal(), this, heard, Qt::UniqueConnection);
        }
    }
    // Every driver of a back end that is linked to the engine, the meters left out (no audio offline).
    void AddDrivers(QObject* backend)
    {
        for (auto* const driver : backend->findChildren<cQtSignalSlotContinuousControllerDriver*>())
        {
            if (!driver->netObjectName().isEmpty())
            {
                Add(driver, "networkValue");
            }
        }
        for (auto* const driver : backend->findChildren<cQtNonLinearContinuousControllerDriver*>())
        {
            Add(driver, "networkValue");
        }
        for (auto* const driver : backend->findChildren<cQtBooleanSwitchDriver*>())
        {
            if (!driver->netObjectName().isEmpty())
            {
                Add(driver, "value");
            }
        }
        for (auto* const driver : backend->findChildren<cQtIntegerSwitchDriver*>())
        {
            if (!driver->netObjectName().isEmpty())
            {
                Add(driver, "integerValue");
            }
        }
    }
    std::vector<QVariant> Heard() const
    {
        std::vector<QVariant> values;
        for (const sProbe& probe : mProbes)
        {
            values.push_back(probe.mHeard);
        }
        return values;
    }
    size_t Count() const { return mProbes.size(); }
    QObject* ObjectAt(size_t index) const { return mProbes[index].mObject; }
    QMetaProperty PropertyAt(size_t index) const { return mProbes[index].mProperty; }

public slots:
    // Runs inside the announcement, so in the timed work: kept to a look-up.
    void Announced()
    {
        for (auto index = mIndexes.constFind(sender()); index != mIndexes.cend() && index.key() == sender(); ++index)
        {
            sProbe& probe = mProbes[index.value()];
            if (probe.mObject != nullptr)
            {
                probe.mHeard = probe.mProperty.read(probe.mObject);
            }
        }
    }

private:
    std::vector<sProbe> mProbes;
    QMultiHash<const QObject*, size_t> mIndexes;
};

// The channel selector's choice, as the screen's dialog takes it.
void Select(cChannel* channel)
{
    gLeft->RequestChannelChange(channel);
}

// The untimed steps press their buttons by their click handlers.
bool PressTab(const char* name)
{
    QQuickItem* tab = nullptr;
    if (!Wait([&] {
            tab = Named(gScreen, QString::fromLatin1(name));
            return tab != nullptr && tab->isEnabled() && tab->width() > 0;
        }))
    {
        return false;
    }
    return QMetaObject::invokeMethod(tab, "clicked");
}

// The builder idle and every probe unchanged for a while.
bool Settled(const cProbes& probes)
{
    std::vector<QVariant> last = probes.Heard();
    QElapsedTimer quiet;
    quiet.start();
    return Wait(
        [&] {
            std::vector<QVariant> now = probes.Heard();
            if (now != last || gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
            {
                last = std::move(now);
                quiet.restart();
            }
            return quiet.elapsed() > kSettledMilliseconds;
        },
        60000);
}

// A page of the processing screen, shown by its tab.
struct sPage
{
    const char* mName;
    const char* mTab;
    const char* mPageName;
    std::function<QObject*()> mBackend;
    // The histogram back end of the page, or null.
    std::function<cHistogramBackend*()> mHistogram;
};

cProcessingFormBackend* Processing()
{
    return gLeft->GetProcessingFormBackend();
}

const std::vector<sPage>& Pages()
{
    static const std::vector<sPage> pages = {
        {"Gate", "processingTab3", "GateForm", [] { return static_cast<QObject*>(Processing()->GetGateFormBackend()); },
         [] { return Processing()->GetGateFormBackend()->GetHistogramBackend(); }},
        {"Comp", "processingTab6", "CompressorForm",
         [] { return static_cast<QObject*>(Processing()->GetCompressorFormBackend()); },
         [] { return Processing()->GetCompressorFormBackend()->GetHistogramBackend(); }},
        {"PEQ", "processingTab4", "PEQForm", [] { return static_cast<QObject*>(Processing()->GetPEQFormBackend()); },
         [] { return static_cast<cHistogramBackend*>(nullptr); }},
    };
    return pages;
}

// What a case knows of the two inputs once set up: every probe's value on each, which differ, and
// the histogram's source on each.
struct sCase
{
    const sPage* mPage = nullptr;
    std::unique_ptr<cProbes> mProbes;
    std::vector<QVariant> mValues[2];
    std::vector<size_t> mChanging;
    // Of the shown page's back end.
    int mPageChanging = 0;
    cHistogramDriver* mSources[2] = {nullptr, nullptr};
    int mAt = 0;
};

// Shows the page on the first input, waits for its values; false when it does not show.
bool ShowPage(const sPage& page)
{
    Select(gInputs[0]);
    return PressTab(page.mTab) && Wait([&] { return Named(gScreen, QString::fromLatin1(page.mPageName)) != nullptr; });
}

// Shows the page, watches the values, and takes them on each input, untimed; the second input is
// selected after. Made again at each run's start: the page's graph comes anew with each showing, and
// a drag moves the first input's band.
bool SetUpCase(const sPage& page, sCase& made)
{
    made.mPage = &page;
    made.mChanging.clear();
    made.mPageChanging = 0;
    if (!ShowPage(page))
    {
        std::printf("%s: the page does not show\n", page.mName);
        return false;
    }
    made.mProbes = std::make_unique<cProbes>();
    for (const sPage& each : Pages())
    {
        made.mProbes->AddDrivers(each.mBackend());
    }
    const size_t drivers = made.mProbes->Count();
    // The PEQ graph's bands, fed by their own driver.
    QQuickItem* const shown = Named(gScreen, QString::fromLatin1(page.mPageName));
    QQmlListReference bands(shown, "channelBands");
    for (int band = 0; bands.isValid() && band < bands.count(); ++band)
    {
        made.mProbes->Add(bands.at(band), "graphDragPoint");
    }
    for (int side = 0; side < 2; ++side)
    {
        Select(gInputs[side]);
        if (!Settled(*made.mProbes))
        {
            std::printf("%s: the screen does not settle\n", page.mName);
            return false;
        }
        made.mValues[side] = made.mProbes->Heard();
        cHistogramBackend* const histogram = page.mHistogram();
        made.mSources[side] = histogram != nullptr ? histogram->GetSource() : nullptr;
    }
    const std::vector<QObject*> own = [&] {
        std::vector<QObject*> objects;
        QObject* const backend = page.mBackend();
        for (size_t index = 0; index < drivers; ++index)
        {
            QObject* const object = made.mProbes->ObjectAt(index);
            for (QObject* parent = object; parent != nullptr; parent = parent->parent())
            {
                if (parent == backend)
                {
                    objects.push_back(object);
                    break;
                }
            }
        }
        return objects;
    }();
    for (size_t index = 0; index < made.mValues[0].size(); ++index)
    {
        if (made.mValues[0][index] != made.mValues[1][index])
        {
            made.mChanging.push_back(index);
            made.mPageChanging +=
                std::find(own.begin(), own.end(), made.mProbes->ObjectAt(index)) != own.end() ? 1 : 0;
        }
    }
    made.mAt = 1;
    std::printf("%s page: %zu values watched (%zu drivers of the three back ends), %zu change between the inputs, "
                "%d of them the page's own drivers; histogram %s\n",
                page.mName, made.mProbes->Count(), drivers, made.mChanging.size(), made.mPageChanging,
                page.mHistogram() == nullptr ? "none" : (made.mSources[0] != made.mSources[1] ? "follows" : "SAME"));
    return !made.mChanging.empty();
}

// Gives the second input other values than the first on every continuous driver of the three back
// ends, through the drivers as a user's drags would: a channel change then changes them all.
bool MakeInputsDiffer()
{
    if (!ShowPage(Pages().front()))
    {
        return false;
    }
    Select(gInputs[1]);
    cProbes all;
    for (const sPage& page : Pages())
    {
        all.AddDrivers(page.mBackend());
    }
    if (!Settled(all))
    {
        return false;
    }
    for (const sPage& page : Pages())
    {
        QObject* const backend = page.mBackend();
        for (auto* const driver : backend->findChildren<cQtSignalSlotContinuousControllerDriver*>())
        {
            const int range = driver->GetMaximumValue() - driver->GetMinimumValue();
            if (driver->netObjectName().isEmpty() || range <= 0)
            {
                continue;
            }
            const int offset = driver->GetNetworkValue() - driver->GetMinimumValue();
            driver->setNetworkValue(driver->GetMinimumValue() + (offset + std::max(1, range / 3)) % (range + 1));
        }
        for (auto* const driver : backend->findChildren<cQtNonLinearContinuousControllerDriver*>())
        {
            const int low = driver->property("min").toInt();
            const int range = driver->property("max").toInt() - low;
            if (range > 0)
            {
                const int offset = driver->GetNetworkValue() - low;
                driver->setNetworkValue(UWORD(low + (offset + std::max(1, range / 3)) % (range + 1)));
            }
        }
    }
    return Settled(all);
}

// The plain side: as many items as asked, each with a value text and a bar that follow its value.
const char* const kPlainScene = R"(
import QtQuick 2.15
Rectangle {
    id: scene
    property int count: 0
    color: "#101418"
    Flow {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        Repeater {
            model: scene.count
            Item {
                objectName: "plainItem"
                property real value: 0
                width: 150
                height: 40
                Text { text: value.toFixed(1) + " dB"; color: "#d0d8e0"; font.pixelSize: 16 }
                Rectangle { y: 24; height: 8; width: 1 + value * 1.4; color: "#3c8cdc" }
            }
        }
    }
}
)";

std::unique_ptr<QQuickItem> gPlain;
std::vector<QQuickItem*> gPlainItems;

bool MakePlain(int count)
{
    QQuickItem* const loader = Named(gScreen, QStringLiteral("processingTabPage"));
    if (loader == nullptr)
    {
        return false;
    }
    if (gPlain == nullptr)
    {
        QQmlEngine* const engine = qmlEngine(gScreen);
        QQmlComponent component(engine);
        component.setData(kPlainScene, QUrl());
        gPlain.reset(qobject_cast<QQuickItem*>(component.create(engine->contextForObject(loader))));
        if (gPlain == nullptr)
        {
            std::printf("plain scene: %s\n", qPrintable(component.errorString()));
            return false;
        }
    }
    gPlain->setParentItem(loader->parentItem());
    gPlain->setPosition(QPointF(loader->x(), loader->y()));
    gPlain->setSize(QSizeF(loader->width(), loader->height()));
    gPlain->setProperty("count", count);
    gPlain->setVisible(true);
    loader->setVisible(false);
    gPlainItems.clear();
    Collect(gPlain.get(), [](QQuickItem* item) { return item->objectName() == QLatin1String("plainItem"); },
            gPlainItems);
    return int(gPlainItems.size()) == count;
}

void EndPlain()
{
    if (QQuickItem* const loader = Named(gScreen, QStringLiteral("processingTabPage")))
    {
        loader->setVisible(true);
    }
    // Hidden loaders are not found by Named: the one that was hidden is the plain scene's sibling.
    if (gPlain != nullptr)
    {
        for (QQuickItem* sibling : gPlain->parentItem()->childItems())
        {
            if (sibling->objectName() == QLatin1String("processingTabPage"))
            {
                sibling->setVisible(true);
            }
        }
        gPlain->setVisible(false);
    }
}

// The page's loader, unloaded by the plain side, active again (its binding is gone: the inputs the
// bench selects always show their pages).
void Reload()
{
    if (gPlain == nullptr)
    {
        return;
    }
    for (QQuickItem* sibling : gPlain->parentItem()->childItems())
    {
        if (sibling->objectName() == QLatin1String("processingTabPage"))
        {
            sibling->setProperty("active", true);
        }
    }
}

// A frame drawn with nothing else asked for, so that each timed step starts from a drawn window.
bool Drawn()
{
    gApplication->Start();
    return FrameOnceReady([] { return true; }) >= 0;
}

void Record(benchmark::State& state, const std::string& name, double ms)
{
    gApplication->PrintSplit(name.c_str());
    state.SetIterationTime(ms / 1e3);
    gTimes[name].push_back(ms);
    gProcessorTimes[name].push_back(gApplication->FrameProcessorMilliseconds());
    Keep(name);
}

void ChannelChange(benchmark::State& state, sCase& made)
{
    if (!SetUpCase(*made.mPage, made))
    {
        state.SkipWithError("the page does not show, or no value changes");
        return;
    }
    for (auto _ : state)
    {
        if (!Drawn())
        {
            state.SkipWithError("no frame before the change");
            return;
        }
        const int to = 1 - made.mAt;
        const std::vector<QVariant>& wanted = made.mValues[to];
        cHistogramBackend* const histogram = made.mPage->mHistogram();
        gApplication->Start();
        gApplication->Timed([&] { Select(gInputs[to]); });
        const double ms = FrameOnceReady([&] {
            const std::vector<QVariant> heard = made.mProbes->Heard();
            for (const size_t index : made.mChanging)
            {
                if (heard[index] != wanted[index])
                {
                    return false;
                }
            }
            return histogram == nullptr || histogram->GetSource() == made.mSources[to];
        });
        if (ms < 0)
        {
            state.SkipWithError("the new channel's values are not drawn");
            return;
        }
        made.mAt = to;
        Record(state, std::string("ChannelChange/") + made.mPage->mName, ms);
        gApplication->PrintKinds((std::string("ChannelChange/") + made.mPage->mName).c_str());
        // Every delivery of the change in before the next.
        if (!Settled(*made.mProbes))
        {
            state.SkipWithError("the screen does not settle");
            return;
        }
    }
}

// The items alone: as many plain items set by queued calls, with no channel change behind them.
void Items(benchmark::State& state, sCase& made)
{
    if (!ShowPage(*made.mPage) || !MakePlain(made.mPageChanging))
    {
        state.SkipWithError("no plain scene");
        return;
    }
    int round = 0;
    for (auto _ : state)
    {
        if (!Drawn())
        {
            state.SkipWithError("no frame before the change");
            break;
        }
        ++round;
        const double base = (round % 2) != 0 ? 20.0 : 60.0;
        int done = 0;
        gApplication->Start();
        gApplication->Timed([&] {
            for (size_t index = 0; index < gPlainItems.size(); ++index)
            {
                QQuickItem* const item = gPlainItems[index];
                const double value = base + double(index % 13);
                QMetaObject::invokeMethod(
                    item,
                    [item, value, &done] {
                        item->setProperty("value", value);
                        ++done;
                    },
                    Qt::QueuedConnection);
            }
        });
        const double ms = FrameOnceReady([&] { return done == int(gPlainItems.size()); });
        if (ms < 0)
        {
            state.SkipWithError("no frame");
            break;
        }
        Record(state, std::string("Items/") + made.mPage->mName, ms);
        gApplication->PrintKinds((std::string("Items/") + made.mPage->mName).c_str());
    }
    EndPlain();
}

// Hands a driver's announced value to its plain item, as a binding on the driver would: inside
// the announcement.
class cPlainRelay : public QObject
{
    Q_OBJECT
public:
    cPlainRelay(QObject* driver, const QMetaProperty& property, QQuickItem* item)
        : mDriver(driver), mProperty(property), mItem(item)
    {
        const QMetaMethod heard = metaObject()->method(metaObject()->indexOfSlot("Announced()"));
        connect(driver, property.notifySignal(), this, heard);
        Announced();
    }

public slots:
    void Announced()
    {
        if (mDriver == nullptr || mItem == nullptr)
        {
            return;
        }
        // A word shown as a share of its range: a number for the text and the bar.
        const QVariant value = mProperty.read(mDriver);
        mItem->setProperty("value", value.type() == QVariant::Bool ? (value.toBool() ? 100.0 : 0.0)
                                                                     : value.toDouble() / 655.35);
    }

private:
    QPointer<QObject> mDriver;
    QMetaProperty mProperty;
    QPointer<QQuickItem> mItem;
};

// The same channel change with the page unloaded and the plain scene in its place, each plain
// item following one of the shown page's drivers that change: the selector's change, the engine's
// relinking and deliveries, the three back ends' drivers, the histogram's source and whatever else
// follows the channel (the surface's displays and encoders) all happen as on the page side.
void Plain(benchmark::State& state, sCase& made)
{
    if (!SetUpCase(*made.mPage, made) || !MakePlain(made.mPageChanging))
    {
        state.SkipWithError("no plain scene");
        EndPlain();
        return;
    }
    // Hidden by MakePlain; unloaded here, so that none of the page's bindings runs; Reload sets it
    // active again.
    for (QQuickItem* sibling : gPlain->parentItem()->childItems())
    {
        if (sibling->objectName() == QLatin1String("processingTabPage"))
        {
            sibling->setProperty("active", false);
        }
    }
    if (!Wait([&] { return Named(gScreen, QString::fromLatin1(made.mPage->mPageName)) == nullptr; }))
    {
        state.SkipWithError("the page stays loaded");
        Reload();
        EndPlain();
        return;
    }
    // Awaited as on the page side: every changing value of the three back ends' drivers, without
    // the page's own objects (its graph's bands), which go with it. The plain items follow the shown
    // page's back end's.
    QObject* const backend = made.mPage->mBackend();
    std::vector<size_t> watched;
    std::vector<std::unique_ptr<cPlainRelay>> relays;
    for (const size_t index : made.mChanging)
    {
        QObject* const object = made.mProbes->ObjectAt(index);
        bool own = false;
        bool driver = false;
        for (QObject* parent = object; parent != nullptr; parent = parent->parent())
        {
            own = own || parent == backend;
            for (const sPage& each : Pages())
            {
                driver = driver || parent == each.mBackend();
            }
        }
        if (!driver)
        {
            continue;
        }
        watched.push_back(index);
        if (own && relays.size() < gPlainItems.size())
        {
            relays.push_back(std::make_unique<cPlainRelay>(object, made.mProbes->PropertyAt(index),
                                                           gPlainItems[relays.size()]));
        }
    }
    cHistogramBackend* const histogram = made.mPage->mHistogram();
    for (auto _ : state)
    {
        if (!Drawn())
        {
            state.SkipWithError("no frame before the change");
            break;
        }
        const int to = 1 - made.mAt;
        const std::vector<QVariant>& wanted = made.mValues[to];
        gApplication->Start();
        gApplication->Timed([&] { Select(gInputs[to]); });
        const double ms = FrameOnceReady([&] {
            const std::vector<QVariant> heard = made.mProbes->Heard();
            for (const size_t index : watched)
            {
                if (heard[index] != wanted[index])
                {
                    return false;
                }
            }
            return histogram == nullptr || histogram->GetSource() == made.mSources[to];
        });
        if (ms < 0)
        {
            state.SkipWithError("the new channel's values are not drawn");
            break;
        }
        made.mAt = to;
        Record(state, std::string("Plain/") + made.mPage->mName, ms);
        gApplication->PrintKinds((std::string("Plain/") + made.mPage->mName).c_str());
        if (!Settled(*made.mProbes))
        {
            state.SkipWithError("the screen does not settle");
            break;
        }
    }
    relays.clear();
    Reload();
    EndPlain();
}

void BlankFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        if (!Drawn())
        {
            state.SkipWithError("no frame");
            return;
        }
        gApplication->Start();
        const double ms = FrameOnceReady([] { return true; });
        if (ms < 0)
        {
            state.SkipWithError("no frame");
            return;
        }
        Record(state, "BlankFrame", ms);
    }
}

// One step of a band's handle drag at a time, the LM band's handle pressed and moved by 12 pixels
// right and back, through the scene's window as the window system hands it a finger's moves.
void BandDrag(benchmark::State& state)
{
    if (!ShowPage(Pages()[2]))
    {
        state.SkipWithError("no PEQ page");
        return;
    }
    QQuickItem* const page = Named(gScreen, QStringLiteral("PEQForm"));
    QQuickItem* const graph = Named(page, QStringLiteral("PEQ Graph"));
    QQuickItem* const handle = graph != nullptr ? Named(graph, QStringLiteral("Band 1")) : nullptr;
    QQmlListReference bands(page, "channelBands");
    QObject* const band = bands.isValid() && bands.count() > 1 ? bands.at(1) : nullptr;
    QWindow* const surface = gProgram->GetMainWindow()->quickWindow();
    if (handle == nullptr || band == nullptr || !Drawn())
    {
        state.SkipWithError("no band handle");
        return;
    }
    const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    // The PEQ's drivers, to let the engine's answer to each step come before the next.
    cProbes drivers;
    drivers.AddDrivers(Pages()[2].mBackend());
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, start);
    int step = 0;
    for (auto _ : state)
    {
        if (!Settled(drivers) || !Drawn())
        {
            state.SkipWithError("no frame before the step");
            break;
        }
        ++step;
        const QPoint to = start + QPoint((step % 2) != 0 ? 12 : 0, 0);
        const QVariant before = band->property("graphDragPoint");
        gApplication->Start();
        gApplication->Timed([&] { QTest::mouseMove(surface, to); });
        const double ms = FrameOnceReady([&] { return band->property("graphDragPoint") != before; });
        if (ms < 0)
        {
            state.SkipWithError("the band does not move");
            break;
        }
        Record(state, "PEQBandDrag", ms);
        gApplication->PrintKinds("PEQBandDrag");
    }
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, start);
    Wait([] { return !gSystemBuilder->IsBusy(); });
}

std::vector<std::unique_ptr<sCase>> gCases;

void RegisterAll()
{
    const auto manual = [](benchmark::internal::Benchmark* bench, int iterations) {
        bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    manual(benchmark::RegisterBenchmark("BlankFrame", [](benchmark::State& state) { BlankFrame(state); }), kChanges);
    for (const std::unique_ptr<sCase>& made : gCases)
    {
        sCase* const one = made.get();
        manual(benchmark::RegisterBenchmark((std::string("ChannelChange/") + one->mPage->mName).c_str(),
                                            [one](benchmark::State& state) { ChannelChange(state, *one); }),
               kChanges);
        manual(benchmark::RegisterBenchmark((std::string("Plain/") + one->mPage->mName).c_str(),
                                            [one](benchmark::State& state) { Plain(state, *one); }),
               kChanges);
        manual(benchmark::RegisterBenchmark((std::string("Items/") + one->mPage->mName).c_str(),
                                            [one](benchmark::State& state) { Items(state, *one); }),
               kChanges);
    }
    manual(benchmark::RegisterBenchmark("PEQBandDrag", [](benchmark::State& state) { BandDrag(state); }),
           kDragSteps);
}

// Run Offline on a full-size console, the show-recall question answered as a user with no show
// does, the processing screen shown on the first input.
bool RunOffline(cEditorProgram& program)
{
    if (!nBenchWindow::RunOfflineUntilReleased(program))
    {
        return false;
    }
    if (!Wait([&] {
            gLeft = cApplication::Instance()->GetLeftUserInterfaceDialog();
            gScreen = program.GetMainWindow()->rootObject()->findChild<QQuickItem*>("leftScreenPage");
            return gLeft != nullptr && gScreen != nullptr && gLeft->IsReady();
        }) ||
        !Wait([] { return Named(gScreen, "tab7") != nullptr; }))
    {
        std::printf("no left screen with its tabs\n");
        return false;
    }
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    gInputs[0] = channels->GetChannel(INPUT_CHANNEL, 0);
    gInputs[1] = channels->GetChannel(INPUT_CHANNEL, 1);
    if (gInputs[0] == nullptr || gInputs[1] == nullptr)
    {
        std::printf("no first two inputs\n");
        return false;
    }
    Select(gInputs[0]);
    return Wait([] { return gLeft->GetSelectedChannel() == gInputs[0]; }) && PressTab("tab0") &&
           Wait([] { return Named(gScreen, "processingTabPage") != nullptr; });
}

// The medians of one measure (the GUI thread's time in its events, or its processor time in them),
// and whether it meets the goals.
bool Report(const char* load, const char* measure, const std::map<std::string, std::vector<double>>& times)
{
    const auto median = [&](const std::string& name) {
        const auto found = times.find(name);
        return found != times.end() ? nBusyLoad::Median(found->second) : -1.0;
    };
    const auto largest = [&](const std::string& name) {
        const auto found = times.find(name);
        return found != times.end() && !found->second.empty()
                   ? *std::max_element(found->second.begin(), found->second.end())
                   : -1.0;
    };
    bool met = true;
    std::printf("%s, %s: blank frame %6.2f ms (largest %.2f)\n", load, measure, median("BlankFrame"),
                largest("BlankFrame"));
    for (const std::unique_ptr<sCase>& made : gCases)
    {
        const std::string page = made->mPage->mName;
        const double change = median("ChannelChange/" + page);
        const double plain = median("Plain/" + page);
        const bool pass = change > 0 && plain > 0 && change <= kGoalRatio * plain && change < kChangeGoalMilliseconds;
        met = met && pass;
        std::printf("%s, %s: channel change, %-4s shown %6.2f ms (largest %6.2f), with %2d plain items instead %6.2f ms, "
                    "ratio %.2f  %s; the items alone %6.2f ms\n",
                    load, measure, page.c_str(), change, largest("ChannelChange/" + page), made->mPageChanging, plain,
                    plain > 0 ? change / plain : 0.0, pass ? "met" : "MISSED", median("Items/" + page));
    }
    const double drag = median("PEQBandDrag");
    const bool dragMet = drag > 0 && drag < kDragGoalMilliseconds;
    std::printf("%s, %s: PEQ band drag step %6.2f ms (largest %6.2f)  %s\n", load, measure, drag,
                largest("PEQBandDrag"), dragMet ? "met" : "MISSED");
    return met && dragMet;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", (folder.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    cWorkClockApplication application(argc, argv);
    gApplication = &application;
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    if (!InitializeBenchmarkWithDefaults(argc, argv, {}))
    {
        return 1;
    }
    cEditorProgram program;
    program.Start();
    gProgram = &program;
    if (!RunOffline(program))
    {
        std::printf("the offline run does not come up\n");
        program.ShutDown();
        return 2;
    }
    application.Watch(program.GetMainWindow()->quickWindow());
    // Each page shown once on each input, so that its back end is built and its types compiled.
    for (const sPage& page : Pages())
    {
        if (!ShowPage(page))
        {
            std::printf("%s does not open\n", page.mName);
            program.ShutDown();
            return 2;
        }
    }
    if (!MakeInputsDiffer())
    {
        std::printf("the second input's values are not set\n");
        program.ShutDown();
        return 2;
    }
    for (const sPage& page : Pages())
    {
        gCases.push_back(std::make_unique<sCase>());
        if (!SetUpCase(page, *gCases.back()))
        {
            std::printf("%s: no values change between the inputs\n", page.mName);
            program.ShutDown();
            return 2;
        }
    }
    RegisterAll();

    // A reporter of its own for each run: the library's default one is not made for a second run.
    benchmark::ConsoleReporter quietReporter;
    nBusyLoad::Uptime("before");
    benchmark::RunSpecifiedBenchmarks(&quietReporter);
    const std::map<std::string, std::vector<double>> quiet = gTimes;
    const std::map<std::string, std::vector<double>> quietProcessor = gProcessorTimes;
    gTimes.clear();
    gProcessorTimes.clear();
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    benchmark::ConsoleReporter busyReporter;
    benchmark::RunSpecifiedBenchmarks(&busyReporter);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);

    const bool quietMet = Report("quiet", "in events", quiet);
    const bool busyMet = Report("busy ", "in events", gTimes);
    const bool quietProcessorMet = Report("quiet", "processor", quietProcessor);
    const bool busyProcessorMet = Report("busy ", "processor", gProcessorTimes);
    std::printf("goals (a channel change within %.0fx of the plain items and under %.1f ms, a band drag step under "
                "%.0f ms): GUI thread's time in its events %s, its processor time %s\n",
                kGoalRatio, kChangeGoalMilliseconds, kDragGoalMilliseconds, quietMet && busyMet ? "met" : "missed",
                quietProcessorMet && busyProcessorMet ? "met" : "missed");
    benchmark::Shutdown();
    gPlain.reset();
    gCases.clear();
    program.ShutDown();
    cEventLoggerInterface::SetInstance(nullptr);
    return 0;
}

#include "ProcessingChannelChangeBench.moc"
