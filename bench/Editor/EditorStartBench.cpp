// The editor's offline start as a user meets it, in a real X server: the press on "Run Offline" to
// the first frame of the show-recall question, "Continue" to the first frame of the released
// interface, the first visit of every main page of every screen (its tab touched, to the first frame
// with the page made: its back end is built then) and the resident memory once every page has been
// visited and the window has then drawn nothing for a second, as between a user's touches, then the
// first opening of each screen's Source Select page (its Setup tab touched, then the button, to the
// first frame with the page shown, its form made, drawn over the page and its picture painted);
// for the full-size console (two screens) and the half-size one (one). The heap is set as the program's own
// start sets it.
//
// Each start runs in a process of its own (this program again, with --one and the unit), so that the
// memory is one start's and no start finds another's caches warm; the parent runs them quiet and
// then busy (15 "yes" at nice 19), the load printed with each, and gives every figure beside its
// goal: both times under 2 s, every first visit under 100 ms, under 450 MB resident, every first
// Source Select opening under 100 ms, quiet and busy alike. Between
// two visits the links a page asked for are let settle, untimed, so that no visit pays for the
// last one's. START_BENCH_PAGES=1 also prints every visit with the resident memory after it, the
// memory with its parts at the connection page, the question and the release, and at the end the
// item layers' pictures (each made, shown or not, at its size and samples), the largest mappings
// of the resident set and the widgets alive by class and by form.
//
// Run it (Release) as
//   xvfb-run -a -s "-screen 0 2600x1700x24" EditorStartBench
// inside a network namespace of its own (the unit finder broadcasts).
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorMain.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/EditorWindowItems.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <pwd.h>
#include <unistd.h>
#include <malloc.h>
#include <vector>

namespace
{
constexpr double kGoalAskedMilliseconds = 2000.0;
constexpr double kGoalReleasedMilliseconds = 2000.0;
constexpr double kGoalFirstVisitMilliseconds = 100.0;
constexpr double kGoalSourceSelectMilliseconds = 100.0;
// In 10^6 bytes, as the goal is given; the resident set is read in KiB.
constexpr double kGoalResidentMB = 450.0;
constexpr double kBytesPerMiB = 1048576.0;
// The window idle before the memory is read.
constexpr int kIdleBeforeReadingMilliseconds = 1000;
// A start that takes longer than this is reported as not reached.
constexpr int kLimitMilliseconds = 600000;

using nBenchWindow::Collect;
using nBenchWindow::Named;
using nBenchWindow::Wait;

// The main tabs in the order the tour visits them (Bank last: it is the page the start shows).
struct sTab
{
    int mId;
    const char* mName;
};
constexpr sTab kTabs[] = {{0, "Processing"}, {8, "Routing"}, {3, "I/O"},   {5, "Ganging"}, {1, "Meters"},
                          {2, "FX"},         {4, "Scenes"},  {6, "Setup"}, {7, "Utility"}, {9, "Bank"}};

// ---------------------------------------------------------------- one start (the child)

cEditorProgram* gProgram = nullptr;

QQuickItem* Root()
{
    return gProgram->GetMainWindow()->rootObject();
}

// A press and a release sent to the window's widget as QTest's click sends them, but each made with
// its screen position: QTest's click first makes an event without one, which asks the X server
// where the cursor is, a round trip per event (several milliseconds each on a busy machine) that no
// touch makes.
void Touch(QQuickItem* item)
{
    static ulong timestamp = 0;
    QWidget* const widget = gProgram->GetMainWindow();
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    const QPoint global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    press.setTimestamp(++timestamp);
    QSpontaneKeyEvent::setSpontaneous(&press);
    qApp->notify(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    release.setTimestamp(++timestamp);
    // Far from the press after it, as a user's next touch is: never a double click.
    timestamp += 10000;
    QSpontaneKeyEvent::setSpontaneous(&release);
    qApp->notify(widget, &release);
}

// From clock's start to the first frame the window renders after ready() has held, in
// milliseconds; negative when it does not come within the limit.
double gReadyAt = -1;
double FrameOnceReady(const QElapsedTimer& clock, const std::function<bool()>& ready, int limit = kLimitMilliseconds)
{
    gReadyAt = -1;
    return nBenchWindow::FrameOnceReady(gProgram->GetMainWindow()->quickWindow(), clock, ready,
                                        [&clock] { gReadyAt = double(clock.nsecsElapsed()) / 1e6; }, limit);
}

// The kernel's account of CPU time, in milliseconds: how long the GUI thread ran, waited for a core
// and how many turns on one it took (each wake-up on a busy machine waits for a turn), and how long
// all the process's threads, the rasteriser's apart, ran and waited. A visit on a busy machine is
// read from these: the GUI thread's own work, the cores it waited for, and the work it waited on in
// other threads.
struct sCpu
{
    double mGuiRan = 0;
    double mGuiWaited = 0;
    double mGuiSlices = 0;
    double mAllRan = 0;
    // The software rasteriser's threads (named "llvmpipe-N"), and all threads' waits for a core.
    double mRasterRan = 0;
    double mAllWaited = 0;
};
sCpu ReadCpu()
{
    sCpu cpu;
    const QString self = QString::number(getpid());
    for (const QFileInfo& task : QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        QFile file(task.filePath() + QStringLiteral("/schedstat"));
        if (!file.open(QIODevice::ReadOnly))
        {
            continue;
        }
        // Nanoseconds run, nanoseconds waited on a run queue, time slices.
        const QList<QByteArray> fields = file.readAll().split(' ');
        const double ran = fields.value(0).toDouble() / 1e6;
        const double waited = fields.value(1).toDouble() / 1e6;
        cpu.mAllRan += ran;
        cpu.mAllWaited += waited;
        if (task.fileName() == self)
        {
            cpu.mGuiRan = ran;
            cpu.mGuiWaited = waited;
            cpu.mGuiSlices = fields.value(2).toDouble();
        }
        QFile comm(task.filePath() + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("llvmpipe"))
        {
            cpu.mRasterRan += ran;
        }
    }
    return cpu;
}

// No loader below item is still loading.
bool Loaded(QQuickItem* item)
{
    std::vector<QQuickItem*> loading;
    Collect(item, [](QQuickItem* child) {
        return child->inherits("QQuickLoader") && child->property("status").toInt() == 2;
    }, loading);
    return loading.empty();
}

// With START_BENCH_PAGES set, when a timed touch starts on the monotonic clock, to pick its stretch
// out of a profile recorded with that clock (perf record -k CLOCK_MONOTONIC, then --time).
void PrintProfileMark(const char* screenName, const char* what)
{
    if (qEnvironmentVariableIsSet("START_BENCH_PAGES"))
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("BENCH %s %s touched at %ld.%06ld s\n", screenName, what, long(now.tv_sec), now.tv_nsec / 1000);
    }
}

// The links the last visit asked for made and their values come, untimed.
bool Settled()
{
    QElapsedTimer quiet;
    quiet.start();
    return Wait(
        [&] {
            if (gSystemBuilder == nullptr || gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
            {
                quiet.restart();
            }
            return quiet.elapsed() > 300;
        },
        60000);
}

// The process's resident set now, from its status file: in all, its parts (anonymous, file-backed,
// shared memory) and the threads.
struct sResident
{
    double mMiB = -1;
    int mThreads = -1;
    std::string mParts;
};
sResident ReadResident()
{
    sResident resident;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
    {
        return resident;
    }
    for (const QByteArray& line : status.readAll().split('\n'))
    {
        if (line.startsWith("VmRSS:"))
        {
            resident.mMiB = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
        else if (line.startsWith("Threads:"))
        {
            resident.mThreads = line.mid(8).trimmed().toInt();
        }
        else if (line.startsWith("RssAnon:") || line.startsWith("RssFile:") || line.startsWith("RssShmem:"))
        {
            resident.mParts += (resident.mParts.empty() ? "" : ", ") + line.simplified().toStdString();
        }
    }
    return resident;
}

// Every item layer's picture that has been made (a texture it holds, whether its item shows now or
// not): its item, its size in pixels and its samples, and the sums.
void PrintLayers()
{
    std::vector<QQuickItem*> layers;
    Collect(Root()->window()->contentItem(), [](QQuickItem* item) {
        return item->inherits("QQuickShaderEffectSource");
    }, layers);
    double shownMegapixels = 0;
    double hiddenMegapixels = 0;
    int made = 0;
    for (QQuickItem* const layer : layers)
    {
        QSGTextureProvider* const provider = layer->textureProvider();
        QSGTexture* const picture = provider != nullptr ? provider->texture() : nullptr;
        if (picture == nullptr || picture->textureId() == 0)
        {
            continue;
        }
        ++made;
        const QSize size = picture->textureSize();
        const int samples = layer->property("samples").toInt();
        const double megapixels = double(size.width()) * size.height() / 1e6;
        (layer->isVisible() ? shownMegapixels : hiddenMegapixels) += megapixels * std::max(1, samples);
        const QQuickItem* const source = layer->property("sourceItem").value<QQuickItem*>();
        std::printf("BENCH layer %s (in %s) %dx%d, %d samples, %s\n",
                    source != nullptr ? qPrintable(source->objectName()) : "?",
                    source != nullptr && source->parentItem() != nullptr
                        ? qPrintable(source->parentItem()->objectName()) : "?",
                    size.width(), size.height(), samples, layer->isVisible() ? "shown" : "hidden");
    }
    std::printf("BENCH layers: %d of %zu made, %.2f Mpx shown, %.2f Mpx hidden (samples counted)\n", made,
                layers.size(), shownMegapixels, hiddenMegapixels);
}

// The resident set by file mapped and the largest anonymous mappings one by one (with their size),
// the largest first.
void PrintMappings()
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
    {
        return;
    }
    std::map<std::string, double> byName;
    std::vector<std::pair<double, std::string>> anonymous;
    std::string name;
    double size = 0;
    for (const QByteArray& line : maps.readAll().split('\n'))
    {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 5 && words[0].contains('-') && !words[0].endsWith(':'))
        {
            const QList<QByteArray> range = words[0].split('-');
            size = double(range.value(1).toULongLong(nullptr, 16) - range.value(0).toULongLong(nullptr, 16)) /
                   1048576.0;
            name = words.size() >= 6 ? words[5].toStdString() : std::string();
        }
        else if (words.size() >= 2 && words[0] == "Rss:")
        {
            const double resident = words[1].toDouble() / 1024.0;
            if (name.empty())
            {
                anonymous.emplace_back(resident, "[anonymous, " + std::to_string(int(size + 0.5)) + " MiB]");
                byName["[anonymous, all]"] += resident;
            }
            else
            {
                byName[name] += resident;
            }
        }
    }
    std::vector<std::pair<double, std::string>> sorted(anonymous);
    for (const auto& entry : byName)
    {
        sorted.emplace_back(entry.second, entry.first);
    }
    std::sort(sorted.rbegin(), sorted.rend());
    for (size_t index = 0; index < sorted.size() && index < 24; ++index)
    {
        std::printf("BENCH mapped %.1f MiB %s\n", sorted[index].first, sorted[index].second.c_str());
    }
}

// The widgets alive by class and by the form holding them, the most numerous first: the forms'
// share of the memory.
void PrintWidgets()
{
    std::map<std::string, int> byClass;
    std::map<std::string, int> byForm;
    for (QWidget* const widget : QApplication::allWidgets())
    {
        ++byClass[widget->metaObject()->className()];
        const QWidget* top = widget;
        while (top->parentWidget() != nullptr && top->parentWidget()->parentWidget() != nullptr)
        {
            top = top->parentWidget();
        }
        ++byForm[std::string(top->metaObject()->className()) + " " + top->objectName().toStdString()];
    }
    for (const auto* table : {&byClass, &byForm})
    {
        std::vector<std::pair<int, std::string>> sorted;
        for (const auto& entry : *table)
        {
            sorted.emplace_back(entry.second, entry.first);
        }
        std::sort(sorted.rbegin(), sorted.rend());
        for (size_t index = 0; index < sorted.size() && index < 20; ++index)
        {
            std::printf("BENCH widgets %d %s\n", sorted[index].first, sorted[index].second.c_str());
        }
    }
    std::printf("BENCH widgets: %d alive\n", int(QApplication::allWidgets().size()));
}

// A channel chosen on the screen, so that Processing shows: the one the start selects, or else the
// first strip of the south panel, touched.
bool ChannelChosen(QQuickItem* screen, cUserInterfaceDialog* dialog)
{
    if (Wait([&] { return dialog->GetSelectedChannel() != nullptr; }, 3000))
    {
        return true;
    }
    QQuickItem* const strip = Named(screen, QStringLiteral("southLCD0"));
    QQuickItem* const area = strip != nullptr ? Named(strip, QStringLiteral("touchArea")) : nullptr;
    if (area == nullptr)
    {
        return false;
    }
    Touch(area);
    return Wait([&] { return dialog->GetSelectedChannel() != nullptr; }, 10000);
}

// Every main tab of the screen touched once: each first visit's time, printed.
bool VisitPages(const char* screenName, double& slowest)
{
    QQuickItem* const screen = Named(Root(), QString::fromLatin1(screenName));
    cUserInterfaceDialog* const dialog =
        screen != nullptr ? screen->property("dialog").value<cUserInterfaceDialog*>() : nullptr;
    if (dialog == nullptr || !ChannelChosen(screen, dialog) || !Settled())
    {
        std::printf("BENCH %s: no screen with a selected channel\n", screenName);
        return false;
    }
    QQuickItem* const area = Named(screen, QStringLiteral("mainArea"));
    const bool everyVisit = qEnvironmentVariableIsSet("START_BENCH_PAGES");
    for (const sTab& tab : kTabs)
    {
        QQuickItem* const button = Named(screen, QStringLiteral("tab%1").arg(tab.mId));
        if (button == nullptr)
        {
            std::printf("BENCH %s: no %s tab\n", screenName, tab.mName);
            return false;
        }
        // Read before the clock starts: a read of every thread's account is no work of the visit.
        const sCpu before = ReadCpu();
        PrintProfileMark(screenName, tab.mName);
        QElapsedTimer clock;
        clock.start();
        Touch(button);
        const double touched = double(clock.nsecsElapsed()) / 1e6;
        const double visit = FrameOnceReady(
            clock,
            [&] {
                QQuickItem* const page = Named(area, QStringLiteral("tabPage"));
                return screen->property("tabId").toInt() == tab.mId && page != nullptr &&
                       page->property("item").value<QObject*>() != nullptr && Loaded(area);
            },
            30000);
        if (visit < 0)
        {
            std::printf("BENCH %s: the %s page does not show\n", screenName, tab.mName);
            return false;
        }
        if (everyVisit)
        {
            const sCpu after = ReadCpu();
            std::printf("BENCH visit %s %s %.1f ms (touch handled at %.1f, page ready at %.1f), then %.0f MiB resident\n",
                        screenName, tab.mName, visit, touched, gReadyAt, ReadResident().mMiB);
            std::printf("BENCH cpu %s %s: GUI thread ran %.1f ms, waited %.1f ms for a core in %.0f turns on one; "
                        "all threads ran %.1f ms (the rasteriser's %.1f) and waited %.1f ms\n",
                        screenName, tab.mName, after.mGuiRan - before.mGuiRan, after.mGuiWaited - before.mGuiWaited,
                        after.mGuiSlices - before.mGuiSlices, after.mAllRan - before.mAllRan,
                        after.mRasterRan - before.mRasterRan, after.mAllWaited - before.mAllWaited);
        }
        if (visit > slowest)
        {
            slowest = visit;
            std::printf("BENCH slowest so far: %s %s %.1f ms\n", screenName, tab.mName, visit);
        }
        if (!Settled())
        {
            std::printf("BENCH %s: the %s page's links do not settle\n", screenName, tab.mName);
            return false;
        }
    }
    return true;
}

// The widget paint events the screen's source-select form gets over the page: its frame's (a form
// drawn at its page's scale) or the form's own.
class cFormPaints : public QObject
{
public:
    bool mPainted = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType())
        {
            for (const QObject* each = object; each != nullptr && !mPainted; each = each->parent())
            {
                mPainted = each->objectName().startsWith(QLatin1String("SourceSelectFormHolder"));
            }
        }
        return false;
    }
};

// The screen's Source Select page opened for the first time as a user opens it (its Setup tab
// touched, then the button): the time from the button's touch to the first frame after the page's
// placeholder holds the form's picture and the form has been drawn over the window.
double OpenSourceSelect(const char* screenName)
{
    QQuickItem* const screen = Named(Root(), QString::fromLatin1(screenName));
    QQuickItem* const setup = screen != nullptr ? Named(screen, QStringLiteral("tab6")) : nullptr;
    if (setup == nullptr)
    {
        std::printf("BENCH %s: no Setup tab\n", screenName);
        return -1;
    }
    Touch(setup);
    if (!Wait([&] { return Named(screen, QStringLiteral("sourceSelectButton")) != nullptr; }, 30000) || !Settled())
    {
        std::printf("BENCH %s: no Source Select button\n", screenName);
        return -1;
    }
    cFormPaints paints;
    qApp->installEventFilter(&paints);
    PrintProfileMark(screenName, "Source Select");
    QElapsedTimer clock;
    clock.start();
    Touch(Named(screen, QStringLiteral("sourceSelectButton")));
    const double touched = double(clock.nsecsElapsed()) / 1e6;
    const double opened = FrameOnceReady(
        clock,
        [&] {
            auto* const placeholder =
                qobject_cast<cWidgetPlaceHolder*>(Named(screen, QStringLiteral("sourceSelectPlaceholder")));
            return placeholder != nullptr && !placeholder->GetPixmap().isNull() && paints.mPainted &&
                   Loaded(screen);
        },
        30000);
    qApp->removeEventFilter(&paints);
    if (qEnvironmentVariableIsSet("START_BENCH_PAGES"))
    {
        std::printf("BENCH Source Select %s: touch handled at %.1f ms, form shown at %.1f ms\n", screenName, touched,
                    gReadyAt);
    }
    if (opened < 0)
    {
        std::printf("BENCH %s: the Source Select page does not show its form\n", screenName);
    }
    return opened;
}

int RunOne(eUnitType unit)
{
    cEditorProgram program;
    gProgram = &program;
    program.Start();
    nEditorMain::TrimTheHeapWhenIdle(*program.GetMainWindow()->quickWindow());
    if (!Wait([&] { return program.GetMainWindow()->isVisible() && Loaded(Root()); }, kLimitMilliseconds))
    {
        std::printf("BENCH no window\n");
        return 2;
    }
    const bool split = qEnvironmentVariableIsSet("START_BENCH_PAGES");
    const auto printResident = [split](const char* when) {
        if (split)
        {
            const sResident resident = ReadResident();
            std::printf("BENCH %s: %.0f MiB resident, %d threads (%s)\n", when, resident.mMiB, resident.mThreads,
                        resident.mParts.c_str());
        }
    };
    printResident("connection page");
    cConnectionFormBackend* const connection = program.GetLauncher()->connectionFormBackend();
    QElapsedTimer clock;
    clock.start();
    program.GetLauncher()->runOfflineSlot(unit);
    const double asked = FrameOnceReady(clock, [&] { return connection->IsShowRecallPromptOpen(); });
    if (asked < 0)
    {
        std::printf("BENCH no show-recall question\n");
        return 2;
    }
    printResident("show-recall question");
    clock.restart();
    connection->continueConnection(false);
    const double released = FrameOnceReady(clock, [&] {
        QQuickItem* const shown = Named(Root(), QStringLiteral("surfaceInterface"));
        QQuickItem* const left = Named(Root(), QStringLiteral("leftScreenPage"));
        return shown != nullptr && shown->property("status").toInt() == 1 && left != nullptr &&
               Named(left, QStringLiteral("tab9")) != nullptr && Loaded(Root());
    });
    if (released < 0)
    {
        std::printf("BENCH the interface is not released\n");
        return 2;
    }
    printResident("released");
    double slowest = 0;
    bool visited = VisitPages("leftScreenPage", slowest);
    if (visited && unit != TRELON_HALF)
    {
        visited = VisitPages("rightScreenPage", slowest);
    }
    // As a user's editor between two touches: the memory is read once the window has drawn no frame
    // for a second (the program gives the heap's free pages back after half of that).
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    const QMetaObject::Connection framed = QObject::connect(program.GetMainWindow()->quickWindow(),
                                                            &QQuickWindow::frameSwapped, [&] { sinceFrame.restart(); });
    if (!Wait([&] { return sinceFrame.elapsed() > kIdleBeforeReadingMilliseconds; }, 30000))
    {
        std::printf("BENCH the window kept drawing: the memory is read while it draws\n");
    }
    QObject::disconnect(framed);
    if (split)
    {
        PrintLayers();
        PrintMappings();
        PrintWidgets();
    }
    if (split)
    {
        // What the heap holds for live objects against what it keeps free: a load that leaves more
        // behind shows in the first.
        const struct mallinfo2 info = mallinfo2();
        std::printf("BENCH heap in use %.1f MiB, free kept %.1f MiB, mapped blocks %.1f MiB\n",
                    info.uordblks / kBytesPerMiB, info.fordblks / kBytesPerMiB, info.hblkhd / kBytesPerMiB);
    }
    const sResident resident = ReadResident();
    // After the memory is read: the forms these pages make are not the main pages' share.
    double sourceSelect = visited ? OpenSourceSelect("leftScreenPage") : -1;
    if (visited && sourceSelect >= 0)
    {
        std::printf("BENCH Source Select leftScreenPage %.1f ms\n", sourceSelect);
    }
    if (visited && sourceSelect >= 0 && unit != TRELON_HALF)
    {
        const double right = OpenSourceSelect("rightScreenPage");
        std::printf("BENCH Source Select rightScreenPage %.1f ms\n", right);
        sourceSelect = right < 0 ? right : std::max(sourceSelect, right);
    }
    const bool opened = sourceSelect >= 0;
    std::printf("BENCH RESULT %.1f %.1f %.1f %.1f %d %d %.1f\n", asked, released, slowest, resident.mMiB,
                resident.mThreads, visited && opened ? 1 : 0, sourceSelect);
    std::fflush(stdout);
    program.ShutDown();
    gProgram = nullptr;
    return visited && opened ? 0 : 2;
}

// ---------------------------------------------------------------- the runs (the parent)

struct sFigures
{
    bool mReached = false;
    double mAsked = 0;
    double mReleased = 0;
    double mSlowestVisit = 0;
    double mResident = 0;
    int mThreads = 0;
    // The slower of the screens' first Source Select openings.
    double mSourceSelect = 0;
};

// This program again for one start, in a sandbox of its own (not this one's, which a child would
// otherwise inherit): its BENCH lines echoed, its figures read; its traces and Qt's messages are
// dropped (a failed step says so in a BENCH line).
sFigures StartOnce(const char* self, const char* unit)
{
    sFigures figures;
    const std::string command =
        std::string("env -u OSTRAND_TEST_SANDBOX '") + self + "' --one " + unit + " 2>/dev/null";
    FILE* const child = popen(command.c_str(), "r");
    if (child == nullptr)
    {
        std::printf("%s: could not start %s\n", unit, self);
        return figures;
    }
    char line[1024];
    while (std::fgets(line, sizeof(line), child) != nullptr)
    {
        if (std::strncmp(line, "BENCH ", 6) != 0)
        {
            continue;
        }
        int reached = 0;
        if (std::sscanf(line, "BENCH RESULT %lf %lf %lf %lf %d %d %lf", &figures.mAsked, &figures.mReleased,
                        &figures.mSlowestVisit, &figures.mResident, &figures.mThreads, &reached,
                        &figures.mSourceSelect) == 7)
        {
            figures.mReached = reached == 1;
        }
        else
        {
            std::printf("  %s: %s", unit, line + 6);
        }
    }
    const int status = pclose(child);
    if (status != 0)
    {
        figures.mReached = false;
    }
    return figures;
}

double ResidentMB(const sFigures& f)
{
    return f.mResident * kBytesPerMiB / 1e6;
}

bool Report(const char* when, const char* unit, const sFigures& f)
{
    const bool met = f.mReached && f.mAsked < kGoalAskedMilliseconds && f.mReleased < kGoalReleasedMilliseconds &&
                     f.mSlowestVisit < kGoalFirstVisitMilliseconds && ResidentMB(f) < kGoalResidentMB &&
                     f.mSourceSelect < kGoalSourceSelectMilliseconds;
    std::printf("%s, %s console: Run Offline to the show-recall question %.0f ms (goal %.0f), Continue to the "
                "released interface %.0f ms (goal %.0f), slowest first page visit %.1f ms (goal %.0f), %.0f MiB "
                "= %.0f MB resident with %d threads after every page (goal %.0f MB), slowest first Source Select "
                "opening %.1f ms (goal %.0f): %s\n",
                when, unit, f.mAsked, kGoalAskedMilliseconds, f.mReleased, kGoalReleasedMilliseconds,
                f.mSlowestVisit, kGoalFirstVisitMilliseconds, f.mResident, ResidentMB(f), f.mThreads, kGoalResidentMB,
                f.mSourceSelect, kGoalSourceSelectMilliseconds, !f.mReached ? "NOT REACHED" : (met ? "met" : "NOT MET"));
    return met;
}

int RunAll()
{
    char self[PATH_MAX] = {};
    if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0)
    {
        std::printf("cannot find this program\n");
        return 1;
    }
    const char* const units[] = {"full", "half"};
    sFigures quiet[2];
    sFigures busy[2];
    nBusyLoad::Uptime("before");
    for (int unit = 0; unit < 2; ++unit)
    {
        quiet[unit] = StartOnce(self, units[unit]);
    }
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    for (int unit = 0; unit < 2; ++unit)
    {
        busy[unit] = StartOnce(self, units[unit]);
    }
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    // A goal counts only where it holds quiet and busy alike.
    bool met = true;
    for (int unit = 0; unit < 2; ++unit)
    {
        met = Report("quiet", units[unit], quiet[unit]) && met;
    }
    for (int unit = 0; unit < 2; ++unit)
    {
        met = Report("busy", units[unit], busy[unit]) && met;
    }
    return met ? 0 : 2;
}

// A start run by hand with the sandbox's variable set (under a profiler, say) has no sandbox made for
// it: unless its folders were set elsewhere (tests/Support/InFreshHome.sh), its data would go below
// the account's real home.
bool InItsOwnFolders()
{
    const char* const sandbox = std::getenv("OSTRAND_TEST_SANDBOX");
    if (sandbox == nullptr)
    {
        return true;
    }
    const passwd* const account = getpwuid(getuid());
    if (account == nullptr || account->pw_dir == nullptr)
    {
        std::printf("BENCH OSTRAND_TEST_SANDBOX is set and the account's home is unknown: not started\n");
        return false;
    }
    const auto below = [](const std::string& folder, const std::string& root) {
        return folder == root || folder.rfind(root + "/", 0) == 0;
    };
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
    {
        // An unset XDG folder lies below HOME, which is looked at itself.
        const char* const folder = std::getenv(name);
        const bool unset = folder == nullptr || *folder == '\0';
        if (unset ? std::strcmp(name, "HOME") == 0
                  : below(folder, account->pw_dir) && !below(folder, sandbox))
        {
            std::printf("BENCH OSTRAND_TEST_SANDBOX is set, but %s lies in the real home: not started, so as not to "
                        "write there (run it through tests/Support/InFreshHome.sh)\n", name);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0)
    {
        const bool half = std::strcmp(argv[2], "half") == 0;
        if (!half && std::strcmp(argv[2], "full") != 0)
        {
            std::printf("BENCH unknown unit %s (full or half)\n", argv[2]);
            return 1;
        }
        // A fresh data folder for each start, as a new user's: the sandbox every benchmark links makes
        // one for this process before anything reads it. The heap as the program's own start sets it.
        if (!InItsOwnFolders())
        {
            return 1;
        }
        nEditorMain::LimitTheHeap();
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        QApplication application(argc, argv);
        static cSilentEventLogger logger;
        cEventLoggerInterface::SetInstance(&logger);
        const int result = RunOne(half ? TRELON_HALF : TRELON_FULL);
        cEventLoggerInterface::SetInstance(nullptr);
        return result;
    }
    if (argc != 1)
    {
        std::printf("usage: %s (both units, quiet and busy) or %s --one full|half\n", argv[0], argv[0]);
        return 1;
    }
    return RunAll();
}
