// One registry action-tick pass over the touch screen's tick-scanned drivers as
// both screens have them once their pages are read: the on-screen surface
// controls, the south strips' LCDs, the east soft-rotary blocks and the gang
// drivers (each east block on an input's gate threshold), nothing moved: every object the pages put on the registry's tick
// scan has its ActionTick called in scan order under the message-poll lock,
// as the registry's pass does (without the pass's skipping of objects whose
// wake counter stands still, which only favours the drivers that have one).
// Beside it, as many plain net objects on the tick scan, each comparing one
// word with the one it sent, ticked the same way. The two passes alternate, so
// that a change of load or clock falls on both. No engine or surface runs; the
// drivers' links wait for their objects meanwhile. Quiet and busy (15 "yes" at
// nice 19) in one run. Goal: TouchScreenTickPass within 3x of PlainTickPass.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/PlainIdleObject.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRepetitions = 11;
constexpr int kPassesPerRepetition = 2000;

void Settle()
{
    for (int round = 0; round < 20000; ++round)
    {
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (round > 2 && !gSystemBuilder->IsBusy())
        {
            gRegistryRouter->SyscallPoll();
            if (!gSystemBuilder->IsBusy())
            {
                return;
            }
        }
    }
    std::printf("the builder did not become idle; its retries stay in every pass measured\n");
}

double PassMicroseconds(const std::vector<cNetObject*>& objects)
{
    QElapsedTimer timer;
    cSyscallMessagesPollLocker pollLock;
    timer.start();
    for (cNetObject* object : objects)
    {
        object->ActionTick();
    }
    return double(timer.nsecsElapsed()) / 1000.0;
}

struct sFigures
{
    double mTouchScreen = 0;
    double mPlain = 0;
};

// The median of each side's passes, taken in turns.
sFigures Measure(const std::vector<cNetObject*>& touchScreen, const std::vector<cNetObject*>& plain)
{
    std::vector<double> touchScreenPasses;
    std::vector<double> plainPasses;
    for (int pass = 0; pass < kRepetitions * kPassesPerRepetition; ++pass)
    {
        touchScreenPasses.push_back(PassMicroseconds(touchScreen));
        plainPasses.push_back(PassMicroseconds(plain));
        if (pass % kPassesPerRepetition == 0)
        {
            // What the drivers' ticks sent, if anything, is delivered untimed.
            gRegistryRouter->SyscallPoll();
        }
    }
    return {nBusyLoad::Median(touchScreenPasses), nBusyLoad::Median(plainPasses)};
}

// The tick-scanned objects the touch screen adds once both screens' pages are read, in scan order.
std::vector<cNetObject*> BuildTouchScreenDrivers(const std::vector<cUserInterfaceDialog*>& dialogs)
{
    const std::vector<cNetObject*> before = gRegistryRouter->GetTickScanObjects();
    cUIManagerHolder::Instance()->GetEmbeddedSurfaceControls();
    // Every east block set up, as a user would: the gate threshold of inputs 1 to 6, locked.
    if (cEastSoftRotaryControlNetObject* const softControls = cUIManagerHolder::Instance()->GetEastSoftControlNetObject())
    {
        for (int slot = 0; slot < nSoftRotary::kNumberOfRotaries; ++slot)
        {
            sSoftControlBlock block;
            block.mControlType = nSoftRotary::SRCT_GATE_THRESHOLD;
            block.mBehaviour = nSoftRotary::SRBB_LOCKED;
            block.mSource = sChannelStripKey{INPUT_CHANNEL, UBYTE(slot)};
            softControls->SetSoftControl(slot, block);
        }
        Settle();
    }
    for (cUserInterfaceDialog* dialog : dialogs)
    {
        dialog->GetSouthFormBackend();
        dialog->GetEastFormBackend();
        dialog->GetGangingFormBackend();
    }
    Settle();
    std::vector<cNetObject*> added;
    for (cNetObject* object : gRegistryRouter->GetTickScanObjects())
    {
        if (std::find(before.begin(), before.end(), object) == before.end())
        {
            added.push_back(object);
        }
    }
    return added;
}

bool Report(const char* when, const sFigures& f, size_t drivers)
{
    const double ratio = f.mPlain > 0 ? f.mTouchScreen / f.mPlain : 0;
    const bool met = ratio <= 3.0;
    std::printf("%s: %zu objects a side; TouchScreenTickPass %.3f us, PlainTickPass %.3f us, ratio %.2f (goal 3x): "
                "%s\n",
                when, drivers, f.mTouchScreen, f.mPlain, ratio, met ? "met" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath("Settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("Settings"));
    InitWidgetGraphicsGlobals(1.0f);
    RegisterTouchScreenMetaTypes();
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);

    cUIManagerHolder::CreateInstance();
    // The channels alone, as the holder's property write gives them: the strips read them.
    auto channels = std::make_unique<nHolderPhases::cGivenChannelManager>();
    std::vector<cUserInterfaceDialog*> dialogs;
    for (nTouchScreen::ePosition position : {nTouchScreen::Left, nTouchScreen::Right})
    {
        dialogs.push_back(new cUserInterfaceDialog(position, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr));
        dialogs.back()->InitialEnquiryComplete();
        dialogs.back()->UserProfileInquiryComplete();
    }
    Settle();

    const std::vector<cNetObject*> touchScreen = BuildTouchScreenDrivers(dialogs);
    std::vector<std::unique_ptr<cPlainIdleObject>> plainTickers;
    std::vector<cNetObject*> plain;
    {
        cSyscallMessagesPollLocker pollLock;
        for (size_t n = 0; n < touchScreen.size(); ++n)
        {
            plainTickers.push_back(std::make_unique<cPlainIdleObject>(("Plain Ticker " + std::to_string(n)).c_str()));
            plain.push_back(plainTickers.back().get());
        }
    }
    Settle();

    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(touchScreen, plain);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(touchScreen, plain);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet, touchScreen.size());
    const bool busyMet = Report("busy", busy, touchScreen.size());

    {
        cSyscallMessagesPollLocker pollLock;
        plainTickers.clear();
    }
    for (cUserInterfaceDialog* dialog : dialogs)
    {
        dialog->DestroyDrivers();
        delete dialog;
    }
    Settle();
    channels.reset();
    cUIManagerHolder::DeleteInstance();
    Settle();
    UninitialiseSyscall();
    UnInitWidgetGraphicsGlobals();
    return quietMet && busyMet ? 0 : 2;
}
