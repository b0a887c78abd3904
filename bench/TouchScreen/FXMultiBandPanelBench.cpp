// The message-poll lock held while a program change replaces an FX unit's panel with the four-band
// compressor's panel, on the FX rack form beside the in-process engine and the UI manager holder's
// real FX rack: the form's own handler of the unit's program change, timed from the call (the
// builder idle, so the handler's wait for it is nothing) to its return, the old panel deleted and
// the new one made, laid out, bound and shown under the lock. Against the same work done plainly
// under the lock: the last plain set deleted and as many plain QWidgets made at the panel's
// widgets' geometry and shown, and as many plain net objects registered in the real registry as the
// panel registered. Quiet and busy (15 "yes" at nice 19) in one run, 21 alternating repetitions,
// medians. Goal: at most 8x the plain side. Offscreen, scale 1; run it as
// TouchScreenFXMultiBandPanelBench (Release).
#include "Common/Discovery.h"
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/PlainIdleObject.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int kRepetitions = 21;
constexpr double kGoal = 8.0;
constexpr ULONG kEmptyProgram = 0;
constexpr ULONG kFourBandProgram = 18;
constexpr UBYTE kUnit = 0;

using nBuilderIdle::Milliseconds;
using nBuilderIdle::WaitIdle;

// The program loaded into unit 1's engine manager as a peer loads one: a whole status.
void SendProgram(ULONG program)
{
    sFXManagerStatus status;
    status.mProgram = UWORD(program);
    cJVNetMessage message(0);
    AppendFXManagerStatus(message, status);
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal("FX Manager 01");
        if (object == nullptr)
        {
            return;
        }
        message.mDestination = object->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = cFXManagerNetObject::P_STATUS;
    SyscallSendMessage(message);
}

// The unit's program type seen without running the GUI thread's queue, so that the form's own
// queued handler waits; the builder idle too.
bool WaitForProgramWithoutEvents(cFXUnit* unit, ULONG program)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (unit->GetProgramType() == program && !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0)
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

struct sPanelOnce
{
    double mHold = 0.0;
    std::vector<QRect> mGeometry;
    ULONG mObjects = 0;
    bool mMade = false;
};

sPanelOnce PanelOnce(cFXForm& form, cFXUnit* unit)
{
    sPanelOnce once;
    SendProgram(kEmptyProgram);
    WaitIdle([&] { return unit->GetProgramType() == kEmptyProgram && form.GetFrontPanel(kUnit) != nullptr &&
                          form.GetFrontPanel(kUnit)->GetFXUnitType() == FX_UNIT_EMPTY_RACK; });
    const ULONG objects = nBuilderIdle::RegisteredObjects();
    SendProgram(kFourBandProgram);
    if (!WaitForProgramWithoutEvents(unit, kFourBandProgram))
    {
        return once;
    }
    const auto start = std::chrono::steady_clock::now();
    form.JVFXDSPProgTypeChanged(unit);
    once.mHold = Milliseconds(std::chrono::steady_clock::now() - start);
    cFXControlUnitBase* const panel = form.GetFrontPanel(kUnit);
    once.mMade = panel != nullptr && panel->GetFXUnitType() == FX_UNIT_MULTI_BAND_COMP_FOUR;
    // The queued handler of the same change finds the same effect and does nothing more.
    WaitIdle();
    once.mObjects = nBuilderIdle::RegisteredObjects() - objects;
    if (panel != nullptr)
    {
        once.mGeometry.push_back(panel->geometry());
        for (const QWidget* child : panel->findChildren<QWidget*>())
        {
            once.mGeometry.push_back(child->geometry());
        }
    }
    return once;
}

// The plain side's last set, deleted by the next under the lock as the form deletes the old panel.
struct sPlainSet
{
    std::unique_ptr<QWidget> mTop;
    std::vector<std::unique_ptr<cPlainIdleObject>> mObjects;
};

double PlainOnce(QWidget* parent, sPlainSet& set, const std::vector<QRect>& geometry, ULONG objects)
{
    WaitIdle();
    static int serial = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        cSyscallMessagesPollLocker pollLock;
        set.mObjects.clear();
        set.mTop.reset();
        set.mTop = std::make_unique<QWidget>(parent);
        set.mTop->setGeometry(geometry.front());
        for (size_t i = 1; i < geometry.size(); ++i)
        {
            auto* const widget = new QWidget(set.mTop.get());
            widget->setGeometry(geometry[i]);
            widget->setAutoFillBackground(true);
        }
        for (ULONG i = 0; i < objects; ++i)
        {
            char name[48];
            std::snprintf(name, sizeof(name), "Le Plain MBC Panel Object %06d", serial++);
            set.mObjects.push_back(std::make_unique<cPlainIdleObject>(name));
        }
        set.mTop->show();
    }
    const double milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    WaitIdle();
    return milliseconds;
}

struct sFigures
{
    double mPanel = 0.0;
    double mPlain = 0.0;
    size_t mWidgets = 0;
    ULONG mObjects = 0;
    bool mMade = true;
};

sFigures Measure(cFXForm& form, cFXUnit* unit, QWidget* plainParent)
{
    std::vector<double> panel;
    std::vector<double> plain;
    sFigures figures;
    sPlainSet set;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        const sPanelOnce once = PanelOnce(form, unit);
        figures.mMade = figures.mMade && once.mMade;
        if (once.mGeometry.empty())
        {
            figures.mMade = false;
            break;
        }
        panel.push_back(once.mHold);
        figures.mWidgets = once.mGeometry.size();
        figures.mObjects = once.mObjects;
        plain.push_back(PlainOnce(plainParent, set, once.mGeometry, once.mObjects));
    }
    {
        cSyscallMessagesPollLocker pollLock;
        set.mObjects.clear();
    }
    set.mTop.reset();
    figures.mPanel = panel.empty() ? 0.0 : nBusyLoad::Median(panel);
    figures.mPlain = plain.empty() ? 0.0 : nBusyLoad::Median(plain);
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mPlain > 0 ? f.mPanel / f.mPlain : 0;
    const bool met = f.mMade && ratio > 0 && ratio <= kGoal;
    std::printf("%s: FourBandPanelReplacementLockHold %.3f ms (%zu widgets, %lu net objects), "
                "PlainWidgetsAndObjectsLockHold %.3f ms, ratio %.2f (goal %.0fx): %s\n",
                when, f.mPanel, f.mWidgets, static_cast<unsigned long>(f.mObjects), f.mPlain, ratio, kGoal,
                met ? "met" : (f.mMade ? "NOT MET" : "NO PANEL"));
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
    QTemporaryDir folder;
    auto engine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(folder.path());
    engine->Start();
    if (!nVXBoxTest::WaitForLinks())
    {
        std::printf("the engine's links were not made\n");
        return 1;
    }
    gSystemBuilder->SetRetryTimeLimit(0);
    cUIManagerHolder::CreateInstance();
    static cHolderReports reports;
    cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &reports, false, ENABLE_LOCAL_OBJECTS);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!reports.mEnquired.load() && std::chrono::steady_clock::now() < deadline)
    {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    cUIManagerHolder::Instance()->InitialUserLoginComplete(nullptr, nullptr);
    WaitIdle();
    cFXRack* const rack = cUIManagerHolder::Instance()->GetFXRack();
    cFXUnit* const unit = rack != nullptr ? rack->GetFXUnit(kUnit) : nullptr;
    if (!reports.mEnquired.load() || unit == nullptr)
    {
        std::printf("no FX rack\n");
        return 1;
    }
    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    auto* const form = new cFXForm(screen, nullptr);
    auto holder = std::make_unique<cFormHolder>(screen, form, QSize(1160, 892));
    holder->show();
    holder->AboutToShowForm();
    form->FXUnitSelected(kUnit, false);
    WaitIdle();
    QWidget plainParent;
    plainParent.resize(1160, 892);
    plainParent.show();
    // A first replacement outside the figures: images, fonts and tables are made once.
    PanelOnce(*form, unit);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*form, unit, &plainParent);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*form, unit, &plainParent);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    holder.reset();
    WaitIdle();
    screen.DestroyControlData();
    cUIManagerHolder::Instance()->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    cDiscovery::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.reset();
    cTouchScreenFontManager::Cleanup();
    return quietMet && busyMet ? 0 : 2;
}
