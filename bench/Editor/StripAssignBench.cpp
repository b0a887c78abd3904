// Setup > Control > "Strip Assign" in the editor's window of an offline run, on the left screen of
// the full-size unit, with every slot of the six layers of both banks holding a strip:
//
// - open: a touch on the "Strip Assign" tab (from "Dimmer") to the frame that draws the page with all
//   seventy-two slots of its bank showing their strips;
// - fill: every slot of both banks given another strip, with the page shown, until the window has
//   drawn the new strips and the in-process surface's banks hold them too, beside the same model
//   changes with no page: the bank switcher's strip objects set, "Dimmer" shown, until the
//   in-process surface's banks hold every new strip and the window has drawn a frame;
// - block drag: a block of eight DCAs, marked with "Block Select", dragged by a finger onto slot A9,
//   so that it runs on into layer B, until the window has drawn the eight and the surface's bank
//   holds them, beside the same eight strip objects set with no page, until the surface's bank
//   holds them and the window has drawn a frame.
// Both sides wait for the surface and for a frame of the window: a change the page shows can be
// seen only in a frame of the whole window, which costs what it costs whatever changed (the five
// milliseconds Qt waits before it starts one, then drawing and showing both screens and the
// surface). A plain side with no frame left that frame, which the page cannot show a change
// without, counted as the page's; with it each ratio is what the page adds: its bindings and its
// pictures drawn again. The page's slots are found once per opening, not looked up in the whole
// screen at every look.
//
// The goal: the open under 100 ms; the fill and the block drag each within 2x of their assignments
// with no page and a frame, and under 100 ms; medians, quiet and busy in one run, the load printed
// with each. The busy load is STRIP_ASSIGN_LOAD, a shell command started at nice 19 and ended with
// the run (for example "ninja -C <a clean Release folder> -j15"), or else fifteen "yes" processes.
// STRIP_ASSIGN_SHOTS=<folder> keeps a picture of the page as first drawn with each fill.
// Run it (Release) as
//   xvfb-run -a -s "-screen 0 2560x1600x24" EditorStripAssignBench
// inside a network namespace of its own (the unit finder broadcasts).
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/Layer.h"
#include "Common/TouchScreen/UIManagers/Strip.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Surface.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/EditorWindowItems.h"
#include "bench/Support/TimedQuickFrames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
// Enough steps for a steady median: a change reaches the surface on one tick or on the next.
constexpr int kSteps = 21;
constexpr int kBlock = 8;
constexpr double kRatioGoal = 2.0;
constexpr double kGoalMilliseconds = 100.0;

using nBenchWindow::Named;
using nBenchWindow::Wait;

cEditorProgram* gProgram = nullptr;
QQuickItem* gScreen = nullptr;

cUIBankSwitcherManager* Switcher() { return cUIManagerHolder::Instance()->bankSwitcher(); }

cStrip* StripAt(int bank, int layer, int strip)
{
    cBank* const shown = Switcher()->GetBank(eBank(bank));
    cLayer* const row = shown != nullptr ? shown->GetLayers()->at(layer) : nullptr;
    return row != nullptr ? row->GetStrips()->at(strip) : nullptr;
}

QQuickWindow* Window() { return gProgram->GetMainWindow()->quickWindow(); }

void Touch(QQuickItem* item)
{
    QTest::mouseClick(gProgram->GetMainWindow(), Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}
QPoint Centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, gProgram->GetMainWindow()->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(gProgram->GetMainWindow(), &event);
}

// The item's shown short name.
QString Shown(const char* item)
{
    QQuickItem* const number = Named(gScreen, QString::fromLatin1(item) + QStringLiteral("FaceNumber"));
    return number != nullptr ? number->property("text").toString() : QString();
}
QString SlotName(int layer, int strip) { return QStringLiteral("slot%1%2").arg(QChar('A' + layer)).arg(strip + 1); }

// The shown page's seventy-two slot numbers, found in one walk of its items and kept while that page
// stands: a walk of the whole screen for each slot at every look would be the bench's own work,
// counted as the page's.
struct sSlotNumbers
{
    QPointer<QQuickItem> mPage;
    std::array<QPointer<QQuickItem>, 72> mNumbers;
};
sSlotNumbers gSlotNumbers;

bool FindSlotNumbers()
{
    if (gSlotNumbers.mPage != nullptr && gSlotNumbers.mPage->isVisible())
    {
        return true;
    }
    QQuickItem* const page = Named(gScreen, QStringLiteral("stripAssignmentsForm"));
    if (page == nullptr)
    {
        return false;
    }
    std::array<QPointer<QQuickItem>, 72> numbers;
    std::vector<QQuickItem*> found;
    nBenchWindow::Collect(page, [](QQuickItem* item) { return item->objectName().endsWith(QLatin1String("FaceNumber")); },
                          found);
    static const QHash<QString, int> slotOfName = [] {
        QHash<QString, int> names;
        for (int slot = 0; slot < 72; ++slot)
        {
            names.insert(SlotName(slot / 12, slot % 12) + QStringLiteral("FaceNumber"), slot);
        }
        return names;
    }();
    for (QQuickItem* const item : found)
    {
        const auto slot = slotOfName.constFind(item->objectName());
        if (slot != slotOfName.constEnd())
        {
            numbers[size_t(slot.value())] = item;
        }
    }
    for (const QPointer<QQuickItem>& number : numbers)
    {
        if (number == nullptr)
        {
            return false;
        }
    }
    gSlotNumbers.mPage = page;
    gSlotNumbers.mNumbers = numbers;
    return true;
}
// The short name slot (layer * 12 + strip) of the shown page shows; empty without the page.
QString ShownInSlot(int slot)
{
    if (!FindSlotNumbers())
    {
        return QString();
    }
    QQuickItem* const number = gSlotNumbers.mNumbers[size_t(slot)];
    return number != nullptr ? number->property("text").toString() : QString();
}

// Where a slot lies on the surface: its bank, layer and position.
struct sPlace
{
    int mBank;
    int mLayer;
    int mPosition;
};
// Every slot of both banks: the fill's strips, shifted by offset through the channels.
struct sFill
{
    std::vector<cStrip*> mSlots;
    std::vector<sPlace> mPlaces;
    std::vector<cChannel*> mChannels;
};
sFill gFill;

void Fill(int offset)
{
    const size_t count = gFill.mChannels.size();
    for (size_t slot = 0; slot < gFill.mSlots.size(); ++slot)
    {
        gFill.mSlots[slot]->setChannel(gFill.mChannels[(slot + size_t(offset)) % count]);
    }
}
// Whether the in-process surface's bank switchers hold these channels at these places, read under
// the message-poll lock as the surface's own objects are.
bool SurfaceHolds(const std::vector<sPlace>& places, const std::vector<cChannel*>& channels)
{
    cSyscallMessagesPollLocker pollLock;
    cSurface* const surface = cApplication::Instance()->GetSurface();
    cBankSwitcherManager* const manager = surface != nullptr ? surface->GetBankSwitcherManager() : nullptr;
    if (manager == nullptr)
    {
        return false;
    }
    for (size_t index = 0; index < places.size(); ++index)
    {
        const sPlace& place = places[index];
        cBankSwitcher* const switcher = manager->GetBankSwitcher(UBYTE(place.mBank));
        const sChannelStripKey key = channels[index]->GetKey();
        const sChannelStripKey held =
            switcher != nullptr ? switcher->GetKey(UBYTE(place.mLayer), UBYTE(place.mPosition)) : sChannelStripKey{};
        if (held.mChannelStripType != key.mChannelStripType || held.mChannelStripTypeNumber != key.mChannelStripTypeNumber)
        {
            return false;
        }
    }
    return true;
}
bool SurfaceFilled(int offset)
{
    const size_t count = gFill.mChannels.size();
    std::vector<cChannel*> wanted;
    for (size_t slot = 0; slot < gFill.mSlots.size(); ++slot)
    {
        wanted.push_back(gFill.mChannels[(slot + size_t(offset)) % count]);
    }
    return SurfaceHolds(gFill.mPlaces, wanted);
}
// Ten ticks and more with the event loop running before a timed change, on both sides alike: the
// last change's reports between the surface and the touch screen have come in, so a change does not
// queue behind the one before (the page's side, with its touches between changes, would otherwise
// start from a quieter system than the plain side). The part of a tick added steps through the
// tick, the same steps on each side, so that no side starts its changes at one place in the tick.
void Settle()
{
    static int settles = 0;
    QTest::qWait(200 + (settles++ * 7) % 20);
}

// Until the window has drawn a frame since the page showed the change and the surface holds it: the
// later of the two from start, in milliseconds; negative when either does not come within 10 s. A
// frame is asked for as the page shows the change, in case none is under way. What the page shows
// does not wait for the surface, so no frame is waited for after the surface holds: one then would
// draw nothing new and count a frame of the window's as the page's.
double DrawnAndHeld(const QElapsedTimer& start, const std::function<bool()>& pageShows,
                    const std::function<bool()>& surfaceHolds)
{
    QQuickWindow* const window = Window();
    bool shown = false;
    double drawnAt = -1.0;
    double heldAt = -1.0;
    const QMetaObject::Connection heard = QObject::connect(
        window, &QQuickWindow::afterRendering, window,
        [&] {
            if (shown && drawnAt < 0)
            {
                drawnAt = double(start.nsecsElapsed()) / 1e6;
            }
        },
        Qt::DirectConnection);
    const bool came = Wait(
        [&] {
            if (!shown && pageShows())
            {
                shown = true;
                window->update();
            }
            if (heldAt < 0 && surfaceHolds())
            {
                heldAt = double(start.nsecsElapsed()) / 1e6;
            }
            return drawnAt >= 0 && heldAt >= 0;
        },
        10000);
    QObject::disconnect(heard);
    return came ? std::max(drawnAt, heldAt) : -1.0;
}
// The model changes with no page: from the first strip object set until the surface holds the
// change and the window, asked for a frame at once, has drawn one with nothing of the page in it;
// -1 when either does not come. Shown on a screen, a change costs a frame of the whole window
// whatever draws it, so both sides draw one: the ratio is what the page adds, its bindings and its
// pictures drawn again, to the model changes and the frame any shown change costs.
double ModelChange(const QElapsedTimer& clock, const std::function<bool()>& held)
{
    return DrawnAndHeld(clock, [] { return true; }, held);
}
// The page's seventy-two slots of the left bank show the fill; but for the block's, A9 to B4, whose
// strips a block drag since may have changed.
bool PageShowsFill(int offset, bool butTheBlock)
{
    const size_t count = gFill.mChannels.size();
    for (int slot = 0; slot < 72; ++slot)
    {
        if (butTheBlock && slot >= 8 && slot < 8 + kBlock)
        {
            continue;
        }
        if (ShownInSlot(slot) != gFill.mChannels[(size_t(slot) + size_t(offset)) % count]->ShortName())
        {
            return false;
        }
    }
    return true;
}

bool ShowTab(const char* name)
{
    QQuickItem* tab = nullptr;
    if (!Wait([&] { return (tab = Named(gScreen, QString::fromLatin1(name))) != nullptr; }))
    {
        std::printf("no %s\n", name);
        return false;
    }
    Touch(tab);
    return true;
}

struct sFigures
{
    std::vector<double> mOpen;
    std::vector<double> mFillPage;
    std::vector<double> mFillPlain;
    std::vector<double> mDragPage;
    std::vector<double> mDragPlain;
};

int gOffset = 0;
std::vector<cChannel*> gDCAs;

// Where the block from that DCA on lands on the left bank: slots A9 to B4.
void BlockPlaces(int first, std::vector<sPlace>& places, std::vector<cChannel*>& channels)
{
    for (int index = 0; index < kBlock; ++index)
    {
        const int slot = 8 + index;
        places.push_back(sPlace{0, slot / 12, slot % 12});
        channels.push_back(gDCAs[size_t(first + index)]);
    }
}

// A block of DCAs marked on the page and dragged onto A9: the first eight, or the next eight.
double BlockDrag(bool second)
{
    const int first = second ? kBlock : 0;
    if (!ShowTab("Block Select Button") || !ShowTab("Offer DCAs"))
    {
        return -1;
    }
    // The DCAs on offer once their row has placed them (new strips come at the row's start).
    QQuickItem* from = nullptr;
    QQuickItem* last = nullptr;
    QQuickItem* const to = Named(gScreen, QStringLiteral("slotA9"));
    if (to == nullptr || !Wait([&] {
            from = Named(gScreen, QStringLiteral("offered%1").arg(first));
            last = Named(gScreen, QStringLiteral("offered%1").arg(first + kBlock - 1));
            return from != nullptr && last != nullptr && last->mapToScene(QPointF()) != from->mapToScene(QPointF()) &&
                   Shown(QStringLiteral("offered%1").arg(first).toLatin1().constData()) ==
                       gDCAs[size_t(first)]->ShortName();
        }))
    {
        std::printf("no DCAs or no slot A9\n");
        return -1;
    }
    Touch(from);
    Touch(last);
    Settle();
    const QPoint start = Centre(from);
    const QPoint end = Centre(to);
    QElapsedTimer clock;
    clock.start();
    Send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, start + QPoint(20, 20), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    std::vector<sPlace> places;
    std::vector<cChannel*> channels;
    BlockPlaces(first, places, channels);
    return DrawnAndHeld(
        clock,
        [&] {
            for (int index = 0; index < kBlock; ++index)
            {
                if (ShownInSlot(8 + index) != gDCAs[size_t(first + index)]->ShortName())
                {
                    return false;
                }
            }
            return true;
        },
        [&] { return SurfaceHolds(places, channels); });
}
// The same eight assignments with no page, until the surface's left bank holds them and the window
// has drawn a frame.
double PlainBlock(bool second)
{
    const int first = second ? kBlock : 0;
    std::vector<sPlace> places;
    std::vector<cChannel*> channels;
    BlockPlaces(first, places, channels);
    Settle();
    QElapsedTimer clock;
    clock.start();
    for (int index = 0; index < kBlock; ++index)
    {
        const int slot = 8 + index;
        StripAt(0, slot / 12, slot % 12)->setChannel(gDCAs[size_t(first + index)]);
    }
    return ModelChange(clock, [&] { return SurfaceHolds(places, channels); });
}

bool Run(sFigures& figures)
{
    // The page's side: opened from "Dimmer", filled anew, a block dragged twice.
    for (int step = 0; step < kSteps; ++step)
    {
        if (!ShowTab("controlTab3") || !Wait([] { return Named(gScreen, "brightnessSetupForm") != nullptr; }))
        {
            return false;
        }
        QQuickItem* const tab = Named(gScreen, QStringLiteral("controlTab0"));
        QElapsedTimer clock;
        clock.start();
        Touch(tab);
        const double open = nBenchWindow::FrameOnceReady(Window(), clock, [] {
            return PageShowsFill(gOffset, true);
        });
        ++gOffset;
        Settle();
        clock.restart();
        Fill(gOffset);
        const double fill =
            DrawnAndHeld(clock, [] { return PageShowsFill(gOffset, false); }, [] { return SurfaceFilled(gOffset); });
        if (step == 0 && !qEnvironmentVariableIsEmpty("STRIP_ASSIGN_SHOTS"))
        {
            gProgram->GetMainWindow()->grabFramebuffer().save(qEnvironmentVariable("STRIP_ASSIGN_SHOTS") +
                                                              QStringLiteral("/strip-assign-%1.png").arg(gOffset));
        }
        const double drag = BlockDrag(step % 2 == 1);
        if (open < 0 || fill < 0 || drag < 0)
        {
            std::printf("step %d: the %s is not drawn\n", step, open < 0 ? "page" : fill < 0 ? "fill" : "block");
            return false;
        }
        figures.mOpen.push_back(open);
        figures.mFillPage.push_back(fill);
        figures.mDragPage.push_back(drag);
    }
    // The plain side: the same changes with no page, "Dimmer" shown.
    if (!ShowTab("controlTab3") || !Wait([] { return Named(gScreen, "stripAssignmentsForm") == nullptr; }))
    {
        return false;
    }
    for (int step = 0; step < kSteps; ++step)
    {
        ++gOffset;
        Settle();
        QElapsedTimer clock;
        clock.start();
        Fill(gOffset);
        const double fill = ModelChange(clock, [] { return SurfaceFilled(gOffset); });
        const double block = PlainBlock(step % 2 == 1);
        if (fill < 0 || block < 0)
        {
            std::printf("step %d: the plain %s did not hold\n", step, fill < 0 ? "fill" : "block");
            return false;
        }
        figures.mFillPlain.push_back(fill);
        figures.mDragPlain.push_back(block);
    }
    return true;
}

bool Report(const char* load, const sFigures& figures)
{
    const double open = nBusyLoad::Median(figures.mOpen);
    const double fillPage = nBusyLoad::Median(figures.mFillPage);
    const double fillPlain = nBusyLoad::Median(figures.mFillPlain);
    const double dragPage = nBusyLoad::Median(figures.mDragPage);
    const double dragPlain = nBusyLoad::Median(figures.mDragPlain);
    const double fillRatio = fillPlain > 0 ? fillPage / fillPlain : 0.0;
    const double dragRatio = dragPlain > 0 ? dragPage / dragPlain : 0.0;
    const bool met = open < kGoalMilliseconds && fillPage < kGoalMilliseconds && dragPage < kGoalMilliseconds &&
                     fillRatio <= kRatioGoal && dragRatio <= kRatioGoal;
    std::printf("%s: open %.2f ms; fill of 144 slots %.2f ms, model changes and a frame %.2f ms, ratio %.2f; "
                "block drag of %d %.2f ms, model changes and a frame %.2f ms, ratio %.2f (%d steps each): %s\n",
                load, open, fillPage, fillPlain, fillRatio, kBlock, dragPage, dragPlain, dragRatio, kSteps,
                met ? "met" : "missed");
    return met;
}

// The busy load: the command of STRIP_ASSIGN_LOAD in a process group of its own at nice 19, or the
// shared "yes" load.
std::vector<pid_t> StartLoad()
{
    const QByteArray command = qgetenv("STRIP_ASSIGN_LOAD");
    if (command.isEmpty())
    {
        return nBusyLoad::Start();
    }
    std::printf("busy load: %s\n", command.constData());
    const pid_t process = fork();
    if (process == 0)
    {
        setpgid(0, 0);
        execlp("nice", "nice", "-n19", "sh", "-c", command.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return process > 0 ? std::vector<pid_t>{-process} : std::vector<pid_t>();
}
void StopLoad(const std::vector<pid_t>& load)
{
    for (pid_t process : load)
    {
        if (process < 0)
        {
            kill(process, SIGTERM);
            waitpid(-process, nullptr, 0);
        }
    }
    std::vector<pid_t> yes;
    for (pid_t process : load)
    {
        if (process > 0)
        {
            yes.push_back(process);
        }
    }
    nBusyLoad::Stop(yes);
}

bool ToTheStripAssignPage()
{
    cUserInterfaceDialog* left = nullptr;
    if (!Wait([&] {
            left = cApplication::Instance()->GetLeftUserInterfaceDialog();
            gScreen = gProgram->GetMainWindow()->rootObject()->findChild<QQuickItem*>("leftScreenPage");
            return left != nullptr && gScreen != nullptr && left->IsReady() && Named(gScreen, "tab6") != nullptr;
        }))
    {
        std::printf("no left screen with its tabs\n");
        return false;
    }
    if (!ShowTab("tab6") || !ShowTab("setupTab0") || !ShowTab("controlTab0") ||
        !Wait([] { return Named(gScreen, "stripAssignmentsForm") != nullptr; }))
    {
        std::printf("no Strip Assign page\n");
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
    QApplication application(argc, argv);
    cEditorProgram program;
    program.Start();
    gProgram = &program;
    const auto stop = [&](int code) {
        program.ShutDown();
        cEventLoggerInterface::SetInstance(nullptr);
        return code;
    };
    if (!nBenchWindow::RunOfflineUntilReleased(program) || !ToTheStripAssignPage())
    {
        return stop(2);
    }
    // Every slot of both banks and the channels that fill them: the inputs, then the mixes.
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    for (cChannel* const channel : *channels->allChannels())
    {
        if (channel->IsVisible() && (channel->isInput() || channel->isMixOutput()))
        {
            gFill.mChannels.push_back(channel);
        }
        if (channel->IsVisible() && channel->isDCA())
        {
            gDCAs.push_back(channel);
        }
    }
    for (int bank = 0; bank < Switcher()->GetNumberOfBanks(); ++bank)
    {
        for (int slot = 0; slot < 72; ++slot)
        {
            if (cStrip* const strip = StripAt(bank, slot / 12, slot % 12))
            {
                gFill.mSlots.push_back(strip);
                gFill.mPlaces.push_back(sPlace{bank, slot / 12, slot % 12});
            }
        }
    }
    if (gFill.mSlots.size() != 144 || gFill.mChannels.size() < 80 || gDCAs.size() < size_t(2 * kBlock))
    {
        std::printf("%zu slots, %zu channels, %zu DCAs: not the full-size unit's\n", gFill.mSlots.size(),
                    gFill.mChannels.size(), gDCAs.size());
        return stop(2);
    }
    Fill(gOffset);
    sFigures warm;
    if (!Run(warm))
    {
        return stop(2);
    }
    sFigures quiet;
    nBusyLoad::Uptime("before");
    const bool quietRan = Run(quiet);
    const std::vector<pid_t> load = StartLoad();
    QTest::qWait(3000);
    nBusyLoad::Uptime("quiet done, busy starting");
    sFigures busy;
    const bool busyRan = quietRan && Run(busy);
    nBusyLoad::Uptime("busy done");
    StopLoad(load);
    if (!busyRan)
    {
        return stop(2);
    }
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy ", busy);
    std::printf("goal (open, fill and drag under %.0f ms, fill and drag within %.1fx of the model changes and a "
                "frame): %s\n",
                kGoalMilliseconds, kRatioGoal, quietMet && busyMet ? "met" : "missed");
    std::printf("peak resident set %.0f MiB\n", nBusyLoad::PeakRSSMiB());
    return stop(0);
}
