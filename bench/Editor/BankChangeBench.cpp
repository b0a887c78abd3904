// A bank change on the left screen's Bank page, in the editor's window of an offline run: the
// screen's bank switched between two layers of eight input strips, as the page asks the surface's
// bank switcher (cBank::setCurrentLayer), and the eight strips of the new layer relinked, every
// section's drivers taken off their engine objects and linked again as a configuration change does
// it; timed until the surface has switched the layer, the system builder has made every link, the
// strip pages show the new layer's strips and a frame of the window that shows them is rendered.
// The program relinks nothing on a layer change of its own (every layer's strips keep their links
// while they exist), so this is the dearest bank change: the one whose strips' links all change.
//
// Beside it, the same eight back ends' drivers relinked with no QML: the layer not shown is the one
// relinked (no strip page shows it while it is hidden), timed until the builder has made every
// link. The sides alternate, each back end relinked as often on each side: the page side switches
// from layer A to B relinking B's strips, the plain side then relinks A's while B shows, and so on.
// So the ratio is what the page's strips cost beyond the links their drivers make: the surface's
// answer, the strip pages handed the new back ends and drawn, the values' bindings.
//
// The goal: within 2x of the plain relinking and under 50 ms, medians, quiet and busy (15 "yes" at
// nice 19) in one run, the load printed with each. BANK_CHANGE_SHOTS=<folder> keeps a picture of
// each layer's first drawn page; BANK_CHANGE_SPLIT=1 prints when each step's parts were done (the
// surface's answer, the pages shown, their strip pages on the new back ends, the builder idle, the
// window's first frame and the one timed) with the frames drawn, and, for each run of steps, the GUI
// thread's outermost events while a step was timed by event type and receiver's class (time a step,
// events a step, the largest). The strip pages stay while the layer changes and take the new
// layer's back ends, but only once the links asked for before the surface's answer are made, and
// the window draws nothing meanwhile, so that the change is one frame: the surface's share of it
// (its layer keys, the south strips' names) and the strips with the values those links bring. The
// links take about 4 ms at a load of 4, the pages' bindings a few more, and the rest is that frame
// of the whole window, the eight strips and the east panel's four drawn again (a blank frame of the
// window is about 7.5 ms there). Without the hold the window drew the surface's share 5 ms after
// the answer (Qt's batching of a window's frames), holding the GUI thread about 10 ms before the
// pages could take the new layer, and the strips in a second frame. A step timed ends when a frame
// is done whose scene was taken once everything timed was done, also one asked for before the bench
// looked.
// Only a position whose strip type changes makes a page anew: when every page was made anew, eight
// took about 50 ms of layout and binding at a load of 16 to 28, and deleting the old ones 10 ms.
// Run it (Release) as
//   xvfb-run -a -s "-screen 0 2560x1600x24" EditorBankChangeBench
// inside a network namespace of its own (the unit finder broadcasts).
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/BankModel.h"
#include "Common/TouchScreen/UIManagers/ChannelStrip.h"
#include "Common/TouchScreen/UIManagers/LayerModel.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/EditorWindowItems.h"
#include "bench/Support/TimedQuickFrames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kStrips = 8;
constexpr int kSteps = 21;
constexpr double kRatioGoal = 2.0;
constexpr double kGoalMilliseconds = 50.0;

using nBenchWindow::Named;
using nBenchWindow::Wait;

// With BANK_CHANGE_SPLIT set, the GUI thread's outermost events while a step is timed, summed by
// event type and receiver's class over a run's steps: where a bank change's time goes between the
// switch and its frame.
class cSplitApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!mTiming || mDepth > 0)
        {
            return QApplication::notify(receiver, event);
        }
        // Taken before: the event may delete its receiver.
        const std::string kind =
            std::to_string(int(event->type())) + " " + receiver->metaObject()->className();
        ++mDepth;
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        const double spent = double(clock.nsecsElapsed()) / 1e6;
        mByKind[kind] += spent;
        ++mCounts[kind];
        mLargest[kind] = std::max(mLargest[kind], spent);
        --mDepth;
        return handled;
    }
    void Timing(bool timing) { mTiming = timing && qEnvironmentVariableIsSet("BANK_CHANGE_SPLIT"); }
    // The largest kinds, then forgotten.
    void PrintKinds(const char* name, int steps)
    {
        std::vector<std::pair<double, std::string>> kinds;
        for (const auto& kind : mByKind)
        {
            kinds.emplace_back(kind.second, kind.first);
        }
        std::sort(kinds.rbegin(), kinds.rend());
        for (size_t index = 0; index < kinds.size() && index < 10; ++index)
        {
            std::printf("  %s: %7.2f ms a step in %5.1f events (largest %6.2f ms) %s\n", name,
                        kinds[index].first / std::max(steps, 1), double(mCounts[kinds[index].second]) / std::max(steps, 1),
                        mLargest[kinds[index].second], kinds[index].second.c_str());
        }
        mByKind.clear();
        mCounts.clear();
        mLargest.clear();
    }

private:
    bool mTiming = false;
    int mDepth = 0;
    std::map<std::string, double> mByKind;
    std::map<std::string, int> mCounts;
    std::map<std::string, double> mLargest;
};

cSplitApplication* gApplication = nullptr;
cEditorProgram* gProgram = nullptr;
QQuickItem* gScreen = nullptr;
cBank* gBank = nullptr;

// The back ends of the layer's strips 0 to 7, or none unless all eight are input strips.
std::vector<cMultiChannelStripBackEnd*> InputBackEnds(int layer)
{
    std::vector<cMultiChannelStripBackEnd*> found;
    cBankModel* const model = cUIManagerHolder::Instance()->leftBankModel();
    cLayerModel* const strips = model != nullptr ? model->GetLayer(cBankModel::Unspilt, UBYTE(layer)) : nullptr;
    if (strips == nullptr)
    {
        return found;
    }
    for (cChannelStrip* const strip : *strips->GetStrips())
    {
        cMultiChannelStripBackEnd* const backEnd = strip != nullptr ? strip->GetChannelBackend() : nullptr;
        if (strip != nullptr && strip->GetStripIndex() < kStrips && backEnd != nullptr &&
            backEnd->GetStripType() == cMultiChannelStripBackEnd::Input)
        {
            found.push_back(backEnd);
        }
    }
    return found.size() == size_t(kStrips) ? found : std::vector<cMultiChannelStripBackEnd*>();
}

void Relink(const std::vector<cMultiChannelStripBackEnd*>& backEnds)
{
    for (cMultiChannelStripBackEnd* const backEnd : backEnds)
    {
        backEnd->CreateRemoveAllAssignments(true, false);
        backEnd->CreateRemoveAllAssignments(false, false);
    }
}

// The page's strips shown whose strip page is made, and, given back ends, shows one of them.
int DrawnStrips(const std::vector<cMultiChannelStripBackEnd*>* backEnds = nullptr)
{
    QQuickItem* const page = Named(gScreen, QStringLiteral("mainMultiChannelWidget"));
    std::vector<QQuickItem*> places;
    nBenchWindow::Collect(
        page, [](QQuickItem* item) { return item->objectName() == QLatin1String("overviewStrip") && item->isVisible(); },
        places);
    int drawn = 0;
    for (QQuickItem* const place : places)
    {
        QQuickItem* const strip = Named(place, QStringLiteral("multiChannelInputStrip"));
        QObject* const shows = strip != nullptr ? strip->property("backEnd").value<QObject*>() : nullptr;
        const bool own = backEnds == nullptr ||
                         std::find(backEnds->begin(), backEnds->end(), shows) != backEnds->end();
        drawn += strip != nullptr && own ? 1 : 0;
    }
    return drawn;
}

void Keep(int layer)
{
    static bool kept[6] = {};
    if (qEnvironmentVariableIsEmpty("BANK_CHANGE_SHOTS") || layer < 0 || layer >= 6 || kept[layer])
    {
        return;
    }
    kept[layer] = true;
    gProgram->GetMainWindow()->grabFramebuffer().save(
        qEnvironmentVariable("BANK_CHANGE_SHOTS") + QStringLiteral("/bank-layer-%1.png").arg(layer + 1));
}

// The bank switched to layer and its strips relinked, to the frame that shows them drawn.
double BankChange(int layer, const std::vector<cMultiChannelStripBackEnd*>& backEnds)
{
    QElapsedTimer clock;
    clock.start();
    gApplication->Timing(true);
    gBank->setCurrentLayer(layer);
    Relink(backEnds);
    // With BANK_CHANGE_SPLIT set, when the surface's layer came, the strip pages were made and the
    // builder was idle, each first seen, in milliseconds from the change.
    const bool split = qEnvironmentVariableIsSet("BANK_CHANGE_SPLIT");
    double layerAt = -1;
    double shownAt = -1;
    double drawnAt = -1;
    double idleAt = -1;
    int waitingAtIdle = -1;
    const auto mark = [&clock](double& at, bool now) {
        if (at < 0 && now)
        {
            at = double(clock.nsecsElapsed()) / 1e6;
        }
        return now;
    };
    // The window's frames while the step is timed, the bench's own last one too, and when the first
    // was done.
    int frames = 0;
    double firstFrameAt = -1;
    const QMetaObject::Connection counted = QObject::connect(
        gProgram->GetMainWindow()->quickWindow(), &QQuickWindow::afterRendering, gApplication,
        [&] {
            ++frames;
            mark(firstFrameAt, true);
        },
        Qt::DirectConnection);
    const auto ready = [&] {
        const bool switched = mark(layerAt, gBank->currentLayer() == layer);
        // The strip pictures drawn again: until then they keep the old layer's.
        const bool shown = mark(shownAt, gBank->shownLayer() == layer);
        const bool idle = mark(idleAt, gSystemBuilder != nullptr && !gSystemBuilder->HasLinksUnderWay());
        if (idle && waitingAtIdle < 0)
        {
            waitingAtIdle = int(gSystemBuilder->GetNumberOfWaitingRetries());
        }
        // The page's items walked only until its strips are first seen with the new layer's back
        // ends: the walk is the bench's own work, not the page's, and the wait asks again at every
        // turn of the events.
        const bool drawn = switched && (drawnAt >= 0 || mark(drawnAt, DrawnStrips(&backEnds) == kStrips));
        return switched && shown && idle && drawn;
    };
    // Until a frame is rendered whose scene was taken once all that held: one asked for then, or one
    // under way already.
    QQuickWindow* const window = gProgram->GetMainWindow()->quickWindow();
    bool readyAtSync = false;
    bool rendered = false;
    bool asked = false;
    // When that frame was done: the wait may see it only after the GUI thread's next events.
    double renderedAt = -1;
    const QMetaObject::Connection synced = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, gApplication, [&] { readyAtSync = readyAtSync || ready(); },
        Qt::DirectConnection);
    const QMetaObject::Connection drawnFrame = QObject::connect(
        window, &QQuickWindow::afterRendering, gApplication,
        [&] {
            rendered = rendered || readyAtSync;
            mark(renderedAt, rendered);
        },
        Qt::DirectConnection);
    const bool came = Wait(
        [&] {
            if (!asked && ready())
            {
                asked = true;
                // A frame even when nothing changed since the last one.
                window->update();
            }
            return rendered;
        },
        10000);
    QObject::disconnect(synced);
    QObject::disconnect(drawnFrame);
    const double ms = came ? renderedAt : -1.0;
    gApplication->Timing(false);
    QObject::disconnect(counted);
    if (split)
    {
        std::printf("  layer %d: switched %.1f, shown %.1f, pages made %.1f, builder idle %.1f, first frame %.1f, "
                    "frame %.1f ms, %d frames, %d links set aside at idle\n",
                    layer + 1, layerAt, shownAt, drawnAt, idleAt, firstFrameAt, ms, frames, waitingAtIdle);
    }
    Keep(layer);
    return ms;
}

// The same drivers relinked with no page to draw them, to the builder idle.
double PlainRelink(const std::vector<cMultiChannelStripBackEnd*>& backEnds)
{
    QElapsedTimer clock;
    clock.start();
    Relink(backEnds);
    return nBuilderIdle::WaitIdle() ? double(clock.nsecsElapsed()) / 1e6 : -1.0;
}

// A frame of the window with nothing changed: the floor any change pays in this window.
double BlankFrame()
{
    QElapsedTimer clock;
    clock.start();
    return nBenchWindow::FrameOnceReady(gProgram->GetMainWindow()->quickWindow(), clock, [] { return true; });
}

struct sFigures
{
    std::vector<double> mPage;
    std::vector<double> mPlain;
    std::vector<double> mBlank;
};

bool Run(int first, int second, const std::vector<cMultiChannelStripBackEnd*> (&backEnds)[2], sFigures& figures)
{
    const int layers[2] = {first, second};
    for (int step = 0; step < kSteps; ++step)
    {
        // The page's side shows the other layer, relinking its strips; the plain side relinks the
        // hidden layer's.
        const int to = gBank->currentLayer() == layers[0] ? 1 : 0;
        const double page = BankChange(layers[to], backEnds[to]);
        const double plain = PlainRelink(backEnds[1 - to]);
        if (page < 0 || plain < 0)
        {
            std::printf("step %d: %s\n", step, page < 0 ? "the bank change is not drawn" : "the links are not made");
            return false;
        }
        figures.mPage.push_back(page);
        figures.mPlain.push_back(plain);
        figures.mBlank.push_back(BlankFrame());
    }
    if (qEnvironmentVariableIsSet("BANK_CHANGE_SPLIT"))
    {
        gApplication->PrintKinds("bank change", kSteps);
    }
    return true;
}

bool Report(const char* load, const sFigures& figures)
{
    const double page = nBusyLoad::Median(figures.mPage);
    const double plain = nBusyLoad::Median(figures.mPlain);
    const double ratio = plain > 0 ? page / plain : 0.0;
    const bool met = ratio <= kRatioGoal && page < kGoalMilliseconds;
    std::printf("%s: bank change %.2f ms, plain relinking %.2f ms, ratio %.2f (%d steps each): %s; a blank frame "
                "of the window %.2f ms\n",
                load, page, plain, ratio, kSteps, met ? "met" : "missed", nBusyLoad::Median(figures.mBlank));
    return met;
}

bool ToTheBankPage()
{
    cUserInterfaceDialog* left = nullptr;
    if (!Wait([&] {
            left = cApplication::Instance()->GetLeftUserInterfaceDialog();
            gScreen = gProgram->GetMainWindow()->rootObject()->findChild<QQuickItem*>("leftScreenPage");
            return left != nullptr && gScreen != nullptr && left->IsReady() && Named(gScreen, "tab9") != nullptr;
        }))
    {
        std::printf("no left screen with its tabs\n");
        return false;
    }
    // The Bank tab touched, as a user opens the page.
    QQuickItem* const tab = Named(gScreen, "tab9");
    QTest::mouseClick(gProgram->GetMainWindow(), Qt::LeftButton, Qt::NoModifier,
                      tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint());
    if (!Wait([] { return DrawnStrips() == kStrips; }))
    {
        std::printf("the Bank page shows %d input strips, not %d\n", DrawnStrips(), kStrips);
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    PrepareTimedQuickFrames();
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", (folder.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    cSplitApplication application(argc, argv);
    gApplication = &application;
    cEditorProgram program;
    program.Start();
    gProgram = &program;
    const auto stop = [&](int code) {
        program.ShutDown();
        cEventLoggerInterface::SetInstance(nullptr);
        return code;
    };
    if (!nBenchWindow::RunOfflineUntilReleased(program) || !ToTheBankPage())
    {
        std::printf("the offline run's Bank page does not come up\n");
        return stop(2);
    }
    cUIBankSwitcherManager* const switcher = cUIManagerHolder::Instance()->bankSwitcher();
    gBank = switcher != nullptr ? switcher->GetBank(LEFT_BANK) : nullptr;
    if (gBank == nullptr)
    {
        std::printf("no left bank\n");
        return stop(2);
    }
    // The first two layers whose strips 0 to 7 are all inputs, the one shown first.
    std::vector<int> layers;
    std::vector<cMultiChannelStripBackEnd*> backEnds[2];
    for (int layer = 0; layer < int(cBankModel::kNumberOfLayers) && layers.size() < 2; ++layer)
    {
        std::vector<cMultiChannelStripBackEnd*> found = InputBackEnds(layer);
        if (!found.empty())
        {
            backEnds[layers.size()] = found;
            layers.push_back(layer);
        }
    }
    if (layers.size() < 2)
    {
        std::printf("the left bank has no two layers of eight input strips\n");
        return stop(2);
    }
    std::printf("layers %d and %d of the left bank, eight input strips each\n", layers[0] + 1, layers[1] + 1);
    if (BankChange(layers[0], backEnds[0]) < 0 || !nBuilderIdle::WaitIdle())
    {
        std::printf("the first layer is not drawn\n");
        return stop(2);
    }
    // Warm: each layer shown and relinked once each way, so that the strip pages' types are
    // compiled and their glyphs drawn.
    sFigures warm;
    if (!Run(layers[0], layers[1], backEnds, warm))
    {
        return stop(2);
    }

    sFigures quiet;
    nBusyLoad::Uptime("before");
    const bool quietRan = Run(layers[0], layers[1], backEnds, quiet);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    sFigures busy;
    const bool busyRan = quietRan && Run(layers[0], layers[1], backEnds, busy);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    if (!busyRan)
    {
        return stop(2);
    }
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy ", busy);
    std::printf("goal (within %.1fx of the plain relinking and under %.0f ms): %s\n", kRatioGoal, kGoalMilliseconds,
                quietMet && busyMet ? "met" : "missed");
    std::printf("peak resident set %.0f MiB\n", nBusyLoad::PeakRSSMiB());
    return stop(0);
}
