// The Scenes page's cue-list editor ("CueListEditor.qml") shown over the scene client's cue list:
// a cue list of 500 cues loaded into the editor, from the intermediate's cue-list message (0x1003)
// through the client's rebuild of the cue list model (CueListLoad500); and one cue moved by the
// editor's back end, its move and the flush of the list to the intermediate (CueMove). Beside each,
// the same list model changes with no QML: a cue list model of the same 500 scene items emptied and
// filled in one insertion (CueListLoad500NoQml), and one row of it moved (CueMoveNoQml).
//
// A move is a row's move in the model and the flush of 500 words: about 2 us with no QML. Any view
// of the list then renumbers every row it shows that the move shifted, a binding and a text layout
// each: profiled, the text layouts of the renumbered rows are two thirds of the page's move and the
// rows' colours (a colour from a text) most of the rest, the flush 2%; against the bare model the
// move compares unlike work. So a third side, the yardstick the move is held to, is the same model
// change seen by a plain view: a ListView of the page's cue list size whose delegates are plain
// items binding the same roles and the same row number (CueListLoad500PlainView, CueMovePlainView).
// The load keeps its goal against the bare model (the page's load is the client's rebuild, which
// the views then follow in one reset); the move's goal is against the plain view; both ratios are
// printed for both changes.
//
// Each change is timed on its own, the views that show the list hearing it as it is made, and, on
// the page's side, also to the end of the frame that draws the page after it (the frame's own
// layout, delegates and rendering). The goals: each change within 2x of its yardstick, and each
// drawn frame under 100 ms after its change; quiet and busy in one run, the load printed with
// each. The client's flush is sent to no intermediate here, as on an editor with none found yet.
//
// The load is BENCH_BUSY_COMMAND when set (for instance
// "nice ninja -C <a clean Release folder of the tree> -j15"), run through sh, else 15 "yes" at nice 19.
// Run it (Release) under xvfb-run:
//   xvfb-run -a -s "-screen 0 1600x1000x24" TouchScreenCueListEditorBench
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Scenes/CueListEditorBackend.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/QuickViewFrame.h"
#include "bench/Support/TimedQuickFrames.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
constexpr int kSteps = 31;
constexpr double kRatioGoal = 2.0;
constexpr double kTimeGoalMs = 100.0;
constexpr int kCues = 500;

typedef cSceneManagerIntermediateClient tClient;

// The intermediate's cue-list message: the scenes of the cues, then no scene.
cJVNetMessage CueListMessage(const std::vector<UWORD>& scenes)
{
    cJVNetMessage message;
    message.mMethod = tClient::P_CUE_LIST;
    for (int entry = 0; entry < tClient::kNumberOfScenes; ++entry)
    {
        message.AppendDataBufferUWORD(entry < int(scenes.size()) ? scenes[size_t(entry)] : 0xFFFF);
    }
    return message;
}

// Two different 500-cue lists, so that each load changes every row.
std::vector<UWORD> Cues(int offset)
{
    std::vector<UWORD> scenes;
    for (int cue = 0; cue < kCues; ++cue)
    {
        scenes.push_back(UWORD((cue * 7 + offset) % tClient::kNumberOfScenes));
    }
    return scenes;
}

// The change's own milliseconds and, with a view, those from the change to the end of the frame
// drawn after it (negative when no frame came).
struct sTimes
{
    double mChange;
    double mFrame;
};
sTimes Timed(QQuickView* view, const std::function<void()>& change)
{
    QElapsedTimer clock;
    clock.start();
    change();
    sTimes times{double(clock.nsecsElapsed()) / 1e6, 0.0};
    if (view != nullptr)
    {
        times.mFrame = nQuickViewFrame::NextFrame(*view) < 0 ? -1.0 : double(clock.nsecsElapsed()) / 1e6;
    }
    QCoreApplication::processEvents();
    return times;
}

struct sFigures
{
    double mLoad;
    double mLoadFrame;
    double mLoadPlain;
    double mLoadPlainView;
    double mMove;
    double mMoveFrame;
    double mMovePlain;
    double mMovePlainView;
    int mMissed;
};

// The plain view: the page's cue rows as plain items binding the same roles and row number.
const char kPlainView[] = R"(
import QtQuick 2.15
ListView {
    property var cues: null
    clip: true
    model: cues
    delegate: Rectangle {
        width: ListView.view.width
        height: 34
        color: index % 2 === 0 ? "#20272e" : "#242c34"
        Text {
            anchors.fill: parent
            anchors.leftMargin: 8
            verticalAlignment: Text.AlignVCenter
            text: qtObject ? (index + 1) + ".  " + qtObject.number + ") " + qtObject.name : ""
            color: "#e6e9ec"
            font.pixelSize: 16
            elide: Text.ElideRight
        }
    }
}
)";

// The load: BENCH_BUSY_COMMAND through sh in a process group of its own, or the "yes" processes.
class cLoad
{
public:
    cLoad()
    {
        const char* const command = std::getenv("BENCH_BUSY_COMMAND");
        if (command == nullptr || *command == '\0')
        {
            mYes = nBusyLoad::Start();
            std::printf("load: %zu \"yes\" at nice 19\n", mYes.size());
            return;
        }
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        char shell[] = "sh";
        char flag[] = "-c";
        std::vector<char> text(command, command + std::strlen(command) + 1);
        char* arguments[] = {shell, flag, text.data(), nullptr};
        if (posix_spawnp(&mCommand, "sh", nullptr, &attributes, arguments, environ) != 0)
        {
            mCommand = 0;
        }
        posix_spawnattr_destroy(&attributes);
        std::printf("load: %s (process group %d)\n", command, int(mCommand));
        // A build's first seconds are its configure and scan: let it get going.
        sleep(5);
    }
    ~cLoad()
    {
        nBusyLoad::Stop(mYes);
        if (mCommand > 0)
        {
            kill(-mCommand, SIGTERM);
            waitpid(mCommand, nullptr, 0);
        }
    }

private:
    std::vector<pid_t> mYes;
    pid_t mCommand = 0;
};
} // namespace

int main(int argc, char** argv)
{
    PrepareTimedQuickFrames();
    QGuiApplication application(argc, argv);
    RegisterTouchScreenMetaTypes();
    InitWidgetGraphicsGlobals(1.0f);
    Q_INIT_RESOURCE(scenesform);
    // With a builder that gives up at once: the client's links have no peers here.
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    gSystemBuilder->SetRetryTimeLimit(0);

    cUIRoleManager roles;
    cNotificationPopupProxy popups;
    tClient* client = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        client = new tClient(&roles, &popups);
    }
    auto* const backend = new cCueListEditorBackend(client);
    // The plain side: a cue list model over the same scene items, which no view shows, and another
    // that the plain view shows.
    QQmlObjectListModel<cSceneInfo> plain;
    QQmlObjectListModel<cSceneInfo> plainViewed;
    QList<cSceneInfo*> plainItems[2];
    for (int side = 0; side < 2; ++side)
    {
        for (const UWORD scene : Cues(side))
        {
            plainItems[side].append(client->GetAllScenes()->at(scene));
        }
    }

    QQuickView view;
    view.resize(1200, 900);
    view.show();
    QQmlComponent component(view.engine(), QUrl(QStringLiteral("qrc:/Forms/Scenes/CueListEditor.qml")));
    QObject* const made = component.beginCreate(view.engine()->rootContext());
    auto* const page = qobject_cast<QQuickItem*>(made);
    if (page == nullptr)
    {
        std::printf("%s\n", qPrintable(component.errorString()));
        return 2;
    }
    page->setProperty("backend", QVariant::fromValue(backend));
    page->setParentItem(view.contentItem());
    component.completeCreate();
    page->setSize(QSizeF(view.width(), view.height()));
    auto* const cues = page->findChild<QQuickItem*>(QStringLiteral("cueEditorCues"));
    if (cues == nullptr)
    {
        std::printf("the page has no cue list\n");
        return 2;
    }
    QCoreApplication::processEvents();

    // The plain view, of the page's cue list's size, in a window of its own.
    QQuickView plainView;
    plainView.resize(int(cues->width()), int(cues->height()));
    plainView.show();
    QQmlComponent plainComponent(plainView.engine());
    plainComponent.setData(QByteArray(kPlainView), QUrl(QStringLiteral("qrc:/bench/PlainCueView.qml")));
    auto* const plainList = qobject_cast<QQuickItem*>(plainComponent.create(plainView.engine()->rootContext()));
    if (plainList == nullptr)
    {
        std::printf("%s\n", qPrintable(plainComponent.errorString()));
        return 2;
    }
    plainList->setProperty("cues", QVariant::fromValue<QObject*>(&plainViewed));
    plainList->setParentItem(plainView.contentItem());
    plainList->setSize(QSizeF(cues->width(), cues->height()));

    int loads = 0;
    int plainLoads = 0;
    const auto load = [&] {
        return Timed(&view, [&] {
            cJVNetMessage message = CueListMessage(Cues(loads++ % 2));
            client->EntrypointMessage(message);
        });
    };
    const auto loadPlain = [&] {
        return Timed(nullptr, [&] {
            plain.clear();
            plain.appendRows(plainItems[plainLoads++ % 2]);
        });
    };
    int plainViewLoads = 0;
    const auto loadPlainView = [&] {
        return Timed(&plainView, [&] {
            plainViewed.clear();
            plainViewed.appendRows(plainItems[plainViewLoads++ % 2]);
        });
    };
    const auto move = [&] { return Timed(&view, [&] { backend->moveCue(0, kCues / 2); }); };
    const auto movePlain = [&] { return Timed(nullptr, [&] { plain.move(0, kCues / 2 + 1); }); };
    const auto movePlainView = [&] { return Timed(&plainView, [&] { plainViewed.move(0, kCues / 2 + 1); }); };
    const auto measure = [&] {
        constexpr int kSides = 8;
        std::vector<double> times[kSides];
        int missed = 0;
        for (int step = 0; step < kSteps; ++step)
        {
            const sTimes loaded = load();
            const sTimes loadedPlain = loadPlain();
            const sTimes loadedPlainView = loadPlainView();
            const sTimes moved = move();
            const sTimes movedPlain = movePlain();
            const sTimes movedPlainView = movePlainView();
            missed += (loaded.mFrame < 0 ? 1 : 0) + (moved.mFrame < 0 ? 1 : 0);
            const double values[kSides] = {loaded.mChange, loaded.mFrame, loadedPlain.mChange, loadedPlainView.mChange,
                                           moved.mChange,  moved.mFrame,  movedPlain.mChange,  movedPlainView.mChange};
            for (int side = 0; side < kSides; ++side)
            {
                times[side].push_back(values[side]);
            }
        }
        return sFigures{nBusyLoad::Median(times[0]), nBusyLoad::Median(times[1]), nBusyLoad::Median(times[2]),
                        nBusyLoad::Median(times[3]), nBusyLoad::Median(times[4]), nBusyLoad::Median(times[5]),
                        nBusyLoad::Median(times[6]), nBusyLoad::Median(times[7]), missed};
    };
    // Warm: the delegates, glyphs and both kinds of change exist before timing.
    for (int i = 0; i < 4; ++i)
    {
        load();
        loadPlain();
        loadPlainView();
        move();
        movePlain();
        movePlainView();
    }
    std::printf("the page's cue list shows %d cues, the plain model holds %d, the plain view %d\n",
                cues->property("count").toInt(), plain.count(), plainList->property("count").toInt());

    nBusyLoad::Uptime("before");
    const sFigures quiet = measure();
    sFigures busy{};
    {
        cLoad busyLoad;
        nBusyLoad::Uptime("quiet done, busy starting");
        busy = measure();
        nBusyLoad::Uptime("busy done");
    }

    bool met = true;
    const sFigures* const busyFigures = &busy;
    for (const auto& pass : {std::make_pair("quiet", &quiet), std::make_pair("busy", busyFigures)})
    {
        const sFigures& figures = *pass.second;
        const struct
        {
            const char* mName;
            double mChange;
            double mFrame;
            double mPlain;
            double mPlainView;
            bool mHeldToTheView;
        } rows[] = {{"CueListLoad500", figures.mLoad, figures.mLoadFrame, figures.mLoadPlain, figures.mLoadPlainView,
                     false},
                    {"CueMove", figures.mMove, figures.mMoveFrame, figures.mMovePlain, figures.mMovePlainView, true}};
        for (const auto& row : rows)
        {
            const double ratio = row.mPlain > 0 ? row.mChange / row.mPlain : 0.0;
            const double viewRatio = row.mPlainView > 0 ? row.mChange / row.mPlainView : 0.0;
            const double heldRatio = row.mHeldToTheView ? viewRatio : ratio;
            const bool rowMet = figures.mMissed == 0 && heldRatio <= kRatioGoal && row.mFrame < kTimeGoalMs;
            std::printf("%s: %s %.4f ms; %sNoQml %.4f ms, ratio %.2f%s; %sPlainView %.4f ms, ratio %.2f%s; "
                        "drawn %.3f ms after the change (goal under %.0f ms), %d frames missed: %s\n",
                        pass.first, row.mName, row.mChange, row.mName, row.mPlain, ratio,
                        row.mHeldToTheView ? "" : " (goal 2.0)", row.mName, row.mPlainView, viewRatio,
                        row.mHeldToTheView ? " (goal 2.0)" : "", row.mFrame, kTimeGoalMs, figures.mMissed,
                        rowMet ? "met" : "NOT MET");
            met = met && rowMet;
        }
    }

    delete plainList;
    delete page;
    delete backend;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        cSyscallMessagesPollLocker pollLock;
        client->DestroyDrivers();
        delete client;
    }
    UninitialiseSyscall();
    UnInitWidgetGraphicsGlobals();
    return met ? 0 : 2;
}
