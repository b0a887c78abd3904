// An effect loaded from the factory library into an FX rack unit, from "Recall" on the rack's library
// pop-up until the unit's new front panel is drawn with its values, beside the in-process engine, the
// UI manager holder's real FX rack and library client and a real library file manager on the factory
// libraries the build installs; against the FX manager's own program load with no GUI: the same kind
// of status sent to the same engine FX manager by a plain net object, until the manager has loaded the
// program into its FX DSP and unmuted the slot (its timed code load waits at least 782 ms by itself).
// Also printed: the time until the manager answers a status request sent after the status, that is,
// until it has taken the status and told its subscribers, and the GUI side's ratio to that. The GUI
// side loads "Flanger" over "Echo" and the plain side "Echo" over "Flanger", each after the other's
// load has finished, so that every load changes the program. Quiet and busy (15 "yes" at nice 19) in
// one run, 21 alternating repetitions, medians. Goals: at most 2x the plain side and under 100 ms.
// Offscreen; run it as TouchScreenFXLibraryLoadBench (Release).
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "Surface/Core/LibraryFileManager.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/OfflineHolderBench.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/SilentEventLogger.h"
#include "tests/Support/WidgetPress.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int kRepetitions = 21;
constexpr double kGoal = 2.0;
constexpr double kLimitMs = 100.0;
constexpr UBYTE kUnit = 0;
constexpr const char* kFXManager = "FX Manager 01";

using nBuilderIdle::Milliseconds;
using nBuilderIdle::WaitIdle;

// The plain side's peer: sends a status and then asks for it back, and notes the answer.
class cStatusPeer : public cNetObject
{
public:
    cStatusPeer() : cNetObject("Le Plain FX Status Peer", 0, false, false) {}
    ~cStatusPeer() override { Unregister(); }
    // Under the message-poll lock.
    void Send(UWORD destination, const QList<UBYTE>& status)
    {
        mAnswered.store(false);
        cJVNetMessage set;
        set.mConnectionId = kLocalConnection;
        set.mDestination = destination;
        set.mSource = GetHandle();
        set.mMethod = M_ALL_SET_CURRENT_STORE;
        for (UBYTE byte : status)
        {
            set.AppendDataBufferUBYTE(byte);
        }
        SyscallSendMessage(set);
        cJVNetMessage ask;
        ask.mConnectionId = kLocalConnection;
        ask.mDestination = destination;
        ask.mSource = GetHandle();
        ask.mMethod = M_ALL_GET_CURRENT_STORE;
        SyscallSendMessage(ask);
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == M_REPLY_OK)
        {
            mAnswered.store(true);
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    std::atomic<bool> mAnswered{false};
};

using nWidgetPress::Press;

cLibraryManagerClient* Client()
{
    return cUIManagerHolder::Instance()->libraryManager();
}

struct sEffect
{
    sLibraryKey mKey;
    eFXUnitType mType;
    int mClass;
    int mRow;
    QList<UBYTE> mStatus;
};

// The library's class and row on the pop-up, chosen before the clock starts: a user's touches.
sEffect Effect(cFXLibraryForm& library, const char* name)
{
    sEffect effect;
    effect.mKey = sLibraryKey(name, nLibrary::FACTORY_LIBRARIES, nLibrary::TYPE_FX);
    const QList<QList<UBYTE>> data = Client()->GetCopyOfLibraryDataList(effect.mKey);
    effect.mType = cFXUnit::GetFXUnitTypeFromLibrary(effect.mKey, data).mType;
    effect.mClass = cFXUnit::GetFXClassTypeIndex(effect.mKey, data);
    effect.mRow = library.GetKeys(effect.mClass).indexOf(effect.mKey);
    effect.mStatus = data.value(0);
    return effect;
}

// The engine's FX manager has loaded the program into its FX DSP and unmuted the slot.
bool Loaded(UWORD program)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const manager = dynamic_cast<const cFXManagerNetObject*>(nVXBoxTest::FindLocal(kFXManager));
    return manager != nullptr && manager->GetJVFXProgramState() == cFXManager::PROGRAM_IDLE &&
           manager->GetCodeLoadState() == cFXManager::CODE_LOAD_IDLE && !manager->IsProgramChanged() &&
           manager->GetProgType() == eJVFXProgramType(program);
}

UWORD ProgramOf(const sEffect& effect)
{
    return effect.mStatus.size() < 4 ? 0 : UWORD((effect.mStatus[2] << 8) | effect.mStatus[3]);
}

bool ShowsPanelOf(const cFXForm& rack, eFXUnitType type)
{
    const cFXControlUnitBase* const panel = rack.GetFrontPanel(kUnit);
    return panel != nullptr && panel->GetFXUnitType() == type && panel->isVisible();
}

// From "Recall" until the unit's new panel is drawn with the values its links brought; the unit shows
// the other effect before.
double GuiOnce(cFXForm& rack, const sEffect& effect, const sEffect& before)
{
    cFXLibraryForm& library = *rack.GetLibraryForm();
    WaitIdle([&] { return ShowsPanelOf(rack, before.mType); });
    Press(library.GetLibraryButton());
    library.GetClassTypeList()->SetSelectedIndex(effect.mClass);
    library.GetFactoryList(effect.mClass)->SetSelectedIndex(effect.mRow);
    WaitIdle([&] { return library.GetRecallButton()->isEnabled(); });
    const auto start = std::chrono::steady_clock::now();
    Press(library.GetRecallButton());
    WaitIdle([&] { return ShowsPanelOf(rack, effect.mType); });
    const QPixmap shot = rack.GetFrontPanel(kUnit)->grab();
    const double milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    WaitIdle([&] { return Loaded(ProgramOf(effect)); });
    return milliseconds;
}

struct sPlainOnce
{
    double mTaken = 0.0;
    double mLoaded = 0.0;
};

// The same status to the same FX manager from a plain net object: until it answers the status request
// after it, and until the FX manager has loaded the program.
sPlainOnce PlainOnce(cStatusPeer& peer, UWORD manager, const sEffect& effect)
{
    WaitIdle();
    sPlainOnce once;
    const auto start = std::chrono::steady_clock::now();
    {
        cSyscallMessagesPollLocker pollLock;
        peer.Send(manager, effect.mStatus);
    }
    while (!peer.mAnswered.load())
    {
        std::this_thread::yield();
    }
    once.mTaken = Milliseconds(std::chrono::steady_clock::now() - start);
    while (!Loaded(ProgramOf(effect)))
    {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    once.mLoaded = Milliseconds(std::chrono::steady_clock::now() - start);
    return once;
}

struct sFigures
{
    double mGui = 0.0;
    double mTaken = 0.0;
    double mLoaded = 0.0;
};

sFigures Measure(cFXForm& rack, cStatusPeer& peer, UWORD manager, const sEffect (&effects)[2])
{
    std::vector<double> gui;
    std::vector<double> taken;
    std::vector<double> loaded;
    // The GUI side loads the first effect over the second, the plain side the second over the first.
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        gui.push_back(GuiOnce(rack, effects[0], effects[1]));
        const sPlainOnce once = PlainOnce(peer, manager, effects[1]);
        taken.push_back(once.mTaken);
        loaded.push_back(once.mLoaded);
    }
    return {nBusyLoad::Median(gui), nBusyLoad::Median(taken), nBusyLoad::Median(loaded)};
}

// The goal against the FX manager's whole program load; the ratio to the status alone is printed too.
bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mLoaded > 0 ? f.mGui / f.mLoaded : 0;
    const double takenRatio = f.mTaken > 0 ? f.mGui / f.mTaken : 0;
    const bool met = ratio <= kGoal && f.mGui < kLimitMs;
    std::printf("%s: FXLibraryRecallUntilPanelDrawn %.3f ms, FXManagerProgramLoaded %.3f ms, ratio %.2f "
                "(goals %.0fx and under %.0f ms): %s; FXManagerStatusTaken %.3f ms, ratio to it %.2f\n",
                when, f.mGui, f.mLoaded, ratio, kGoal, kLimitMs, met ? "met" : "NOT MET", f.mTaken, takenRatio);
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    InitWidgetGraphicsGlobals(1.0f);
    cTouchScreenFontManager::Init(1.0f);
    nOfflineHolderBench::sOfflineEngine offline;
    std::unique_ptr<cLibraryFileManager> libraries;
    const auto makeLibraries = [&] {
        cSyscallMessagesPollLocker pollLock;
        libraries = std::make_unique<cLibraryFileManager>(sLibraryFileLocations{
            QStringLiteral(OSTRAND_FACTORY_LIBRARIES "/Library.dat"), offline.mFolder.filePath("User/Library.dat"),
            [] { return QString(); }});
    };
    if (nOfflineHolderBench::Start(offline, makeLibraries) == nullptr)
    {
        return 1;
    }
    WaitIdle([] {
        QList<sLibraryKey> keys;
        if (Client() != nullptr)
        {
            Client()->GetLibraries(keys, nLibrary::FACTORY_LIBRARIES, nLibrary::TYPE_FX);
        }
        return !keys.isEmpty();
    });
    if (cUIManagerHolder::Instance()->GetFXRack() == nullptr || Client() == nullptr)
    {
        std::printf("no FX rack or library client\n");
        return 1;
    }
    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    auto rack = std::make_unique<cFXForm>(screen, nullptr);
    rack->show();
    rack->AboutToShowForm();
    WaitIdle();
    const sEffect effects[2] = {Effect(*rack->GetLibraryForm(), "Flanger"), Effect(*rack->GetLibraryForm(), "Echo")};
    UWORD manager = kNoHandle;
    std::unique_ptr<cStatusPeer> peer;
    {
        cSyscallMessagesPollLocker pollLock;
        manager = gRegistryRouter->GetHandle(kFXManager);
        peer = std::make_unique<cStatusPeer>();
    }
    if (effects[0].mRow < 0 || effects[1].mRow < 0 || manager == kNoHandle)
    {
        std::printf("the factory libraries \"Flanger\" and \"Echo\" or \"%s\" are missing\n", kFXManager);
        return 1;
    }
    // A first load of each outside the figures: panels' images, fonts and tables are made once.
    PlainOnce(*peer, manager, effects[1]);
    GuiOnce(*rack, effects[0], effects[1]);
    PlainOnce(*peer, manager, effects[1]);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*rack, *peer, manager, effects);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*rack, *peer, manager, effects);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    {
        cSyscallMessagesPollLocker pollLock;
        peer.reset();
    }
    rack->AboutToHideForm();
    rack.reset();
    screen.DestroyControlData();
    cUIManagerHolder::Instance()->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    cDiscovery::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        cSyscallMessagesPollLocker pollLock;
        libraries.reset();
    }
    offline.mEngine.reset();
    cTouchScreenFontManager::Cleanup();
    return quietMet && busyMet ? 0 : 2;
}
