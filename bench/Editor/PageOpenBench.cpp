// Opening a page the way a user does, in the editor's window of an offline run: the touch on the
// page's tab to the first frame drawn with the page's values (the gate page of the processing
// screen, the routing screen, the metering page of the Setup screen's Audio tab), beside the same
// QML page made with no back end in the same place.
//
// Why the two sides are alike but for the back end: both run in the same window, the same QML
// engine (its compiled types shared), at the same size and place, and both start from the same page
// shown in that place and end it (the touch's loader swaps it; the plain side's loader is switched
// off), then make the page and wait for the window's next rendered frame. The plain side's page has
// no back end: no drivers to read, no value texts to write, and no tab change for the back ends to
// follow. So the ratio is what the back ends and their bindings add to a page's opening. A page
// that lays out what its back end lists (the routing screen's cells, one per destination; with no
// back end it shows "No Channel Selected" alone) gets, on the plain side, a still copy of that list
// taken once from the live back end: the same cells with their names and flags, no drivers.
//
// PAGE_OPEN_SPLIT=1 prints, for each touch, when it was handled and when the values were in;
// PAGE_OPEN_SHOTS=<folder> keeps a picture of each side's first drawn page.
//
// The goal: within 1.5x of the plain side and under 100 ms, quiet and busy in one run (the load
// printed with each). Run it (Release) as
//   xvfb-run -a -s "-screen 0 2600x1700x24" EditorPageOpenBench
// inside a network namespace of its own (the unit finder broadcasts).
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/CollectingReporter.h"
#include "bench/Support/EditorWindowItems.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kOpenings = 15;
constexpr double kGoalRatio = 1.5;
constexpr double kGoalMilliseconds = 100.0;

cEditorProgram* gProgram = nullptr;
QQuickItem* gScreen = nullptr;
// Each opening's time by benchmark name, for the medians: the library reports means, which one
// opening held up by the load would pull.
std::map<std::string, std::vector<double>> gOpenings;

// With PAGE_OPEN_SHOTS set, the window once a side's page is drawn, for a look by eye.
void Keep(const std::string& name)
{
    static std::map<std::string, bool> kept;
    if (qEnvironmentVariableIsEmpty("PAGE_OPEN_SHOTS") || kept[name])
    {
        return;
    }
    kept[name] = true;
    QString file = QString::fromStdString(name).replace(QLatin1Char('/'), QLatin1Char('-'));
    gProgram->GetMainWindow()->grabFramebuffer().save(qEnvironmentVariable("PAGE_OPEN_SHOTS") + "/" + file + ".png");
}

using nBenchWindow::Collect;
using nBenchWindow::Named;
using nBenchWindow::Wait;

void Touch(QQuickItem* item)
{
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(gProgram->GetMainWindow(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Until the window renders a frame after ready() has held: the time from start in milliseconds,
// negative when it does not come within the limit.
double FrameOnceReady(const QElapsedTimer& start, const std::function<bool()>& ready)
{
    return nBenchWindow::FrameOnceReady(gProgram->GetMainWindow()->quickWindow(), start, ready, [&start] {
        if (qEnvironmentVariableIsSet("PAGE_OPEN_SPLIT"))
        {
            std::fprintf(stderr, "  ready at %.1f ms\n", double(start.nsecsElapsed()) / 1e6);
        }
    });
}

// One page the tour visits: how the user gets to the screen that holds it (untimed), the tab
// touched, the loader that shows it, its file and what it shows once its values are there.
struct sPage
{
    const char* mName;
    std::function<bool()> mToScreen;
    const char* mRestTab;
    const char* mTab;
    const char* mLoader;
    const char* mUrl;
    const char* mPageName;
    std::function<bool(QQuickItem*)> mValuesShown;
    // Properties the page is given besides its back end (the same on both sides).
    std::function<QVariantMap()> mExtra;
    // The plain side's stand-in for a back end whose lists the page lays out, or null.
    std::function<QObject*()> mPlainBackend = [] { return static_cast<QObject*>(nullptr); };
};

// A still copy of a routing back end's destinations: its type, the groups with their names and
// counts, and each cell's names and flags, the drivers left out. Made once, untimed.
const char* const kStillRoutingData = R"(
import QtQuick 2.15
QtObject {
    property int type: 0
    property int outCount: 0
    property var directOutSettingsBackend: null
    property ListModel routingDataOut: ListModel {}
    signal followPanSettingsUpdated()
    signal followPanSettingsDirtyChanged()
    function isFollowMainPanOn(cell) { return false }
    property Component cellCopy: Component {
        QtObject {
            property string name; property string shortName; property string reallyShortName
            property int number; property bool prePost; property bool sendOn; property bool hasLevel
            property bool hasAssign; property bool hasPrePost; property bool hasPan; property bool stereo
            property color colour; property bool hidden; property bool isMain; property bool is5P1
            property bool isLCRPlus; property bool isAux; property bool isRoutingToSelf
            property var sendLevelBackend: null; property var panBackend: null
            property var divergenceBackend: null; property var lfeBackend: null; property var nonLFEBackend: null
            property var surroundModeListBackend: null; property var surroundPanXBackend: null
            property var surroundPanYBackend: null
            function setPrePost(wanted) { prePost = wanted }
            function setSendOn(wanted) { sendOn = wanted }
        }
    }
    function copyFrom(live) {
        type = live.type
        outCount = live.outCount
        var flags = ["name", "shortName", "reallyShortName", "number", "prePost", "sendOn", "hasLevel",
                     "hasAssign", "hasPrePost", "hasPan", "stereo", "colour", "hidden", "isMain", "is5P1",
                     "isLCRPlus", "isAux", "isRoutingToSelf"]
        for (var g = 0; g < live.routingDataOut.count; ++g) {
            var group = live.routingDataOut.get(g)
            var cells = []
            for (var c = 0; c < group.unwrap.rowCount(); ++c) {
                var cell = group.unwrap.data(group.unwrap.index(c, 0), 256)
                var values = {}
                for (var f = 0; f < flags.length; ++f)
                    values[flags[f]] = cell[flags[f]]
                cells.push({ "qtObject": cellCopy.createObject(this, values) })
            }
            routingDataOut.append({ "name": group.name, "number": group.number, "unwrap": cells })
        }
        return routingDataOut.count
    }
}
)";
QObject* gStillRouting = nullptr;

// The still copy of the routing screen's back end, made from the live one the first time it shows.
bool CopyRoutingData(QQuickItem* shown)
{
    QObject* const live = shown->property("backend").value<QObject*>();
    if (live == nullptr)
    {
        return false;
    }
    QQmlEngine* const engine = qmlEngine(shown);
    QQmlComponent component(engine);
    component.setData(kStillRoutingData, QUrl());
    gStillRouting = component.create();
    if (gStillRouting == nullptr)
    {
        std::fprintf(stderr, "still routing data: %s\n", qPrintable(component.errorString()));
        return false;
    }
    QVariant groups;
    QMetaObject::invokeMethod(gStillRouting, "copyFrom", Q_RETURN_ARG(QVariant, groups),
                              Q_ARG(QVariant, QVariant::fromValue(live)));
    return groups.toInt() > 0;
}

// A value control's text, not empty.
bool ValueShown(QQuickItem* page, const char* control)
{
    QQuickItem* const text = Named(page, QString::fromLatin1(control) + QStringLiteral(" Value"));
    return text != nullptr && !text->property("text").toString().isEmpty();
}

// The untimed steps press their buttons by their click handlers: only the timed touch is a real
// one, so that no pointer state left by the steps can swallow it.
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

// The rest page shown and drawn: where each opening starts.
bool AtRest(const sPage& page)
{
    if (!page.mToScreen() || !PressTab(page.mRestTab))
    {
        std::fprintf(stderr, "%s: screen or rest tab %s not reached\n", page.mName, page.mRestTab);
        return false;
    }
    QElapsedTimer settle;
    settle.start();
    if (!Wait([&] {
            QQuickItem* const loader = Named(gScreen, QString::fromLatin1(page.mLoader));
            return loader != nullptr && loader->property("item").value<QQuickItem*>() != nullptr &&
                   Named(gScreen, QString::fromLatin1(page.mPageName)) == nullptr;
        }))
    {
        QQuickItem* const loader = Named(gScreen, QString::fromLatin1(page.mLoader));
        std::fprintf(stderr, "%s: the rest page does not show in %s (loader %d, item %d, page still %d)\n",
                     page.mName, page.mLoader, loader != nullptr,
                     loader != nullptr && loader->property("item").value<QQuickItem*>() != nullptr,
                     Named(gScreen, QString::fromLatin1(page.mPageName)) != nullptr);
        return false;
    }
    return FrameOnceReady(settle, [] { return true; }) >= 0;
}

void Touched(benchmark::State& state, const sPage& page)
{
    for (auto _ : state)
    {
        if (!AtRest(page))
        {
            state.SkipWithError("the rest page does not show");
            return;
        }
        QQuickItem* const tab = Named(gScreen, QString::fromLatin1(page.mTab));
        if (tab == nullptr)
        {
            state.SkipWithError("no tab");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        Touch(tab);
        if (qEnvironmentVariableIsSet("PAGE_OPEN_SPLIT"))
        {
            std::fprintf(stderr, "%s: touch handled in %.1f ms\n", page.mName, double(clock.nsecsElapsed()) / 1e6);
        }
        const double ms = FrameOnceReady(clock, [&] {
            QQuickItem* const shown = Named(gScreen, QString::fromLatin1(page.mPageName));
            return shown != nullptr && page.mValuesShown(shown);
        });
        if (ms < 0)
        {
            state.SkipWithError("no frame with the page's values");
            return;
        }
        state.SetIterationTime(ms / 1e3);
        gOpenings[std::string("Touched/") + page.mName].push_back(ms);
        Keep(std::string("Touched/") + page.mName);
    }
}

void Plain(benchmark::State& state, const sPage& page)
{
    QQmlEngine* const engine = qmlEngine(gScreen);
    QQmlComponent component(engine, QUrl(QString::fromLatin1(page.mUrl)));
    if (component.isError())
    {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    for (auto _ : state)
    {
        if (!AtRest(page))
        {
            state.SkipWithError("the rest page does not show");
            return;
        }
        QQuickItem* const loader = Named(gScreen, QString::fromLatin1(page.mLoader));
        QQuickItem* const place = loader->parentItem();
        const QRectF area(loader->x(), loader->y(), loader->width(), loader->height());
        QVariantMap properties = page.mExtra();
        properties.insert(QStringLiteral("backend"), QVariant::fromValue<QObject*>(page.mPlainBackend()));
        QElapsedTimer clock;
        clock.start();
        loader->setProperty("active", false);
        QObject* const made = component.createWithInitialProperties(properties, engine->contextForObject(loader));
        auto* const item = qobject_cast<QQuickItem*>(made);
        if (item == nullptr)
        {
            delete made;
            state.SkipWithError("the page is not made");
            return;
        }
        item->setParentItem(place);
        item->setPosition(area.topLeft());
        item->setSize(area.size());
        // With a still copy for its lists, the plain page is ready once it lays them out.
        const bool copied = page.mPlainBackend() != nullptr;
        const double ms = FrameOnceReady(clock, [&] { return !copied || page.mValuesShown(item); });
        Keep(std::string("Plain/") + page.mName);
        // As the loader ends its page.
        item->setParentItem(nullptr);
        item->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        loader->setProperty("active", true);
        if (ms < 0)
        {
            state.SkipWithError("no frame");
            return;
        }
        state.SetIterationTime(ms / 1e3);
        gOpenings[std::string("Plain/") + page.mName].push_back(ms);
    }
}

bool ToMainTab(const char* tab, const char* loader)
{
    return PressTab(tab) && Wait([&] { return Named(gScreen, QString::fromLatin1(loader)) != nullptr; });
}

const std::vector<sPage>& Pages()
{
    static const std::vector<sPage> pages = {
        {"Processing_Gate", [] { return ToMainTab("tab0", "processingTabPage"); }, "processingTab1", "processingTab3",
         "processingTabPage", "qrc:/Forms/Processing/GateForm.qml", "GateForm",
         [](QQuickItem* shown) { return ValueShown(shown, "Attack") && ValueShown(shown, "Threshold"); },
         [] { return QVariantMap{{QStringLiteral("channel"), QVariant::fromValue<QObject*>(nullptr)}}; }},
        {"Routing", [] { return true; }, "tab5", "tab8", "tabPage", "qrc:/Forms/Routing/RoutingScreen.qml",
         "routingScreen",
         [](QQuickItem* shown) {
             return shown->property("backend").value<QObject*>() != nullptr && Named(shown, "routesOut") != nullptr;
         },
         [] { return QVariantMap(); }, [] { return gStillRouting; }},
        {"Setup_Audio_Metering",
         [] { return ToMainTab("tab6", "setupFormLoader") && PressTab("setupTab1") &&
                     Wait([] { return Named(gScreen, "audioPage") != nullptr; }); },
         "audioTab3", "audioTab4", "audioPage", "qrc:/Forms/Setup/Audio/MeteringBallisticsScreen.qml",
         "meteringBallisticsScreen",
         [](QQuickItem* shown) {
             return ValueShown(shown, "attackControl") && ValueShown(shown, "releaseControl") &&
                    ValueShown(shown, "peakHoldControl");
         },
         [] {
             QQuickItem* const setup = Named(gScreen, "setupForm");
             return QVariantMap{{QStringLiteral("chromaticManager"),
                                 setup != nullptr ? setup->property("chromaticManager") : QVariant()}};
         }},
    };
    return pages;
}

void RegisterAll()
{
    for (const sPage& page : Pages())
    {
        benchmark::RegisterBenchmark((std::string("Touched/") + page.mName).c_str(),
                                     [&page](benchmark::State& state) { Touched(state, page); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kOpenings);
        benchmark::RegisterBenchmark((std::string("Plain/") + page.mName).c_str(),
                                     [&page](benchmark::State& state) { Plain(state, page); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kOpenings);
    }
}

// Run Offline on a full-size console, the show-recall question answered as a user with no show
// does, until the left screen's tabs show.
bool RunOffline(cEditorProgram& program)
{
    if (!nBenchWindow::RunOfflineUntilReleased(program))
    {
        return false;
    }
    cUserInterfaceDialog* left = nullptr;
    if (!Wait([&] {
            left = cApplication::Instance()->GetLeftUserInterfaceDialog();
            gScreen = program.GetMainWindow()->rootObject()->findChild<QQuickItem*>("leftScreenPage");
            return left != nullptr && gScreen != nullptr && left->IsReady();
        }))
    {
        std::printf("no left screen\n");
        return false;
    }
    if (!Wait([] { return Named(gScreen, "tab7") != nullptr; }))
    {
        std::printf("the left screen shows no tabs\n");
        return false;
    }
    // The processing and routing pages show a channel: the first input, as a strip's select key
    // would choose it (untimed).
    cChannel* const input = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, 0);
    if (input == nullptr)
    {
        std::printf("no first input\n");
        return false;
    }
    left->RequestChannelChange(input);
    return Wait([&] { return left->GetSelectedChannel() == input; });
}

// Each page's medians, the ratio and whether the pair meets the goal.
bool Report(const char* load, const std::map<std::string, std::vector<double>>& times)
{
    bool met = true;
    for (const sPage& page : Pages())
    {
        const auto touched = times.find(std::string("Touched/") + page.mName);
        const auto plain = times.find(std::string("Plain/") + page.mName);
        if (touched == times.end() || plain == times.end())
        {
            std::printf("%s %s: no figures\n", load, page.mName);
            met = false;
            continue;
        }
        const double t = MedianOf(touched->second);
        const double p = MedianOf(plain->second);
        const bool pass = t <= kGoalRatio * p && t < kGoalMilliseconds;
        met = met && pass;
        std::printf("%s %-22s touched %7.1f ms  plain %7.1f ms  ratio %.2f  %s\n", load, page.mName, t, p, t / p,
                    pass ? "met" : "MISSED");
    }
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", (folder.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication application(argc, argv);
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
    RegisterAll();
    // Warm: each page opened once each way, so that its types are compiled and its glyphs drawn.
    for (const sPage& page : Pages())
    {
        const bool rest = AtRest(page);
        const bool pressed = PressTab(page.mTab);
        const bool shown = Wait([&] { return Named(gScreen, QString::fromLatin1(page.mPageName)) != nullptr; });
        if (!rest || !pressed || !shown)
        {
            std::printf("%s does not open (rest %d, tab %d, page %d)\n", page.mName, rest, pressed, shown);
            program.ShutDown();
            return 2;
        }
        if (std::string(page.mName) == "Routing" &&
            !(Wait([&] { return page.mValuesShown(Named(gScreen, QString::fromLatin1(page.mPageName))); }) &&
              CopyRoutingData(Named(gScreen, QString::fromLatin1(page.mPageName)))))
        {
            std::printf("the routing screen's destinations are not copied\n");
            program.ShutDown();
            return 2;
        }
    }

    // A reporter of its own for each run: the library's default one is not made for a second run.
    benchmark::ConsoleReporter quietReporter;
    nBusyLoad::Uptime("before");
    benchmark::RunSpecifiedBenchmarks(&quietReporter);
    const std::map<std::string, std::vector<double>> quiet = gOpenings;
    gOpenings.clear();
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    benchmark::ConsoleReporter busyReporter;
    benchmark::RunSpecifiedBenchmarks(&busyReporter);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);

    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy ", gOpenings);
    std::printf("goal (within %.1fx of the plain page and under %.0f ms): %s\n", kGoalRatio, kGoalMilliseconds,
                quietMet && busyMet ? "met" : "missed");
    benchmark::Shutdown();
    delete gStillRouting;
    program.ShutDown();
    cEventLoggerInterface::SetInstance(nullptr);
    return 0;
}
