// A screen's south strips as a page first reads them, up to the system
// builder's idle: the dialog builds the twelve strip LCDs with their drivers
// and queues their links to the surface's own display drivers, which answer
// with their current values. Beside it, plain net objects of the same count
// and parameters queue the same links to the same surface objects and the
// builder carries them out. Registry delivered on this thread; quiet and busy
// (15 "yes" at nice 19) in one run. Goal: SouthFirstRead within 2x of
// PlainLinks.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/DisplayADriver.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRepetitions = 11;
constexpr int kDisplays = 12;

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A net object that takes parameter values and keeps nothing: the least a link's end can be.
class cPlainObject : public cNetObject
{
public:
    cPlainObject(const std::string& name, UWORD parameters) : cNetObject(name.c_str(), parameters) {}
    ~cPlainObject() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    // A new subscriber is sent the parameter's byte, as the surface's switches do.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD) override
    {
        SendUBYTE(connectionId, handle, destinationMethod, 0);
    }
};

// Delivers until the builder has carried out every command.
void Settle()
{
    for (int round = 0; round < 100000; ++round)
    {
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
        if (round > 2 && !gSystemBuilder->IsBusy())
        {
            gRegistryRouter->SyscallPoll();
            if (!gSystemBuilder->IsBusy())
            {
                return;
            }
        }
    }
    std::printf("the builder did not become idle\n");
}

void Drain()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
}

void Link(const std::string& source, UWORD sourceParameter, const std::string& destination,
          UWORD destinationParameter, bool sync, bool bidirectional)
{
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination.c_str());
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    command.mSync = sync;
    gSystemBuilder->AddLinkCommandToList(command, bidirectional);
}

// The same objects and links as the south strips of the left screen, made plainly.
std::vector<std::unique_ptr<cPlainObject>> MakePlainLinks()
{
    std::vector<std::unique_ptr<cPlainObject>> objects;
    cSyscallMessagesPollLocker pollLock;
    for (int n = 0; n < kDisplays; ++n)
    {
        const std::string lcd = "LCD Driver NetObject " + std::to_string(n);
        const std::string own = "Plain LCD " + std::to_string(n);
        const std::string drivers[] = {own + " Left Meter", own + " Right Meter", own + " Left Peak",
                                       own + " Right Peak", own + " touch",       own + " freeze",
                                       own + " pre post toggle"};
        objects.push_back(std::make_unique<cPlainObject>(own, 18));
        for (int driver = 0; driver < 7; ++driver)
        {
            objects.push_back(std::make_unique<cPlainObject>(drivers[driver], 2));
        }
        for (UWORD method : {0x1000, 0x1001, 0x1002, 0x1003, 0x1008, 0x1009, 0x100A, 0x100B, 0x100C, 0x100D, 0x100E,
                             0x100F})
        {
            Link(lcd, method, own, method, true, false);
        }
        Link(lcd, 0x1004, drivers[0], 0x1001, false, false);
        Link(lcd, 0x1005, drivers[1], 0x1001, false, false);
        Link(lcd, 0x1006, drivers[2], 0x1000, true, true);
        Link(lcd, 0x1007, drivers[3], 0x1000, true, true);
        char fader[64];
        std::snprintf(fader, sizeof(fader), "Control Surface Motor Fader %02d", n + 1);
        Link(fader, 0x1001, drivers[4], 0x1000, true, true);
        Link("Channel Left Bank Switcher", UWORD(0x1028 + n), drivers[5], 0x1000, true, true);
        Link(drivers[6], 0x1000, "Channel Left Bank Switcher", UWORD(0x1034 + n), false, false);
        Link(own, 0x1011, "Channel Left Bank Switcher", UWORD(0x1041 + n), false, false);
        Link("Bank Switcher Manager", 0x1020, own, 0x1010, false, false);
    }
    const std::string strips[] = {"Plain Master Mode", "Plain Gate In", "Plain Comp In"};
    for (const std::string& name : strips)
    {
        objects.push_back(std::make_unique<cPlainObject>(name, 1));
    }
    Link("Bank Switcher Manager", 0x101E, strips[0], 0x1000, true, false);
    Link("Control Surface Channel Selector 01", 0x102D, strips[1], 0x1000, true, true);
    Link("Control Surface Channel Selector 01", 0x105B, strips[2], 0x1000, true, true);
    return objects;
}

struct sFigures
{
    double mSouth;
    double mPlain;
};

sFigures Measure(cUserInterfaceDialog& dialog)
{
    std::vector<double> south;
    std::vector<double> plain;
    for (int round = 0; round < kRepetitions; ++round)
    {
        Drain();
        auto start = std::chrono::steady_clock::now();
        cSouthChannelStrips* const strips = dialog.GetSouthFormBackend();
        Settle();
        south.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        if (strips == nullptr || strips->GetDisplays()->at(0)->GetFaderValue().GetRawValue() != 0x7000)
        {
            std::printf("the south strips did not fill\n");
        }
        dialog.RecallShowStarted();
        dialog.RecallShowComplete();
        Drain();

        start = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<cPlainObject>> objects = MakePlainLinks();
        Settle();
        plain.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        cSyscallMessagesPollLocker pollLock;
        objects.clear();
    }
    return {nBusyLoad::Median(south), nBusyLoad::Median(plain)};
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mPlain > 0 ? f.mSouth / f.mPlain : 0;
    const bool met = ratio <= 2.0;
    std::printf("%s: SouthFirstRead %.3f ms, PlainLinks %.3f ms, ratio %.2f (goal 2x): %s\n", when, f.mSouth,
                f.mPlain, ratio, met ? "met" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    // The theme and the rest of the graphics, as the program has them before any page.
    InitWidgetGraphicsGlobals(1.0f);
    RegisterTouchScreenMetaTypes();
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    cUIManagerHolder::CreateInstance();
    // The channels alone, as the holder's property write gives them: the strips read them.
    auto channels = std::make_unique<nHolderPhases::cGivenChannelManager>();

    // The surface's side: its display drivers, faders, bank switcher, manager and channel selector.
    std::vector<std::unique_ptr<cDisplayADriver>> displays;
    std::vector<std::unique_ptr<cPlainObject>> surface;
    {
        cSyscallMessagesPollLocker pollLock;
        for (int n = 0; n < kDisplays; ++n)
        {
            const std::string name = "LCD Driver NetObject " + std::to_string(n);
            displays.push_back(std::make_unique<cDisplayADriver>(name.c_str()));
            displays.back()->SetChannelStrip(sChannelStripKey{INPUT_CHANNEL, UBYTE(n)});
            displays.back()->SetFaderValue(0x7000);
            char fader[64];
            std::snprintf(fader, sizeof(fader), "Control Surface Motor Fader %02d", n + 1);
            surface.push_back(std::make_unique<cPlainObject>(fader, 2));
        }
        for (const char* name : {"Channel Left Bank Switcher", "Bank Switcher Manager",
                                 "Control Surface Channel Selector 01"})
        {
            surface.push_back(std::make_unique<cPlainObject>(name, 0x100));
        }
    }
    auto* const dialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
    dialog->InitialEnquiryComplete();
    dialog->UserProfileInquiryComplete();
    // Only the south strips are read: the dialog's other pages stay unbuilt.
    Drain();

    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*dialog);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*dialog);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);

    dialog->DestroyDrivers();
    delete dialog;
    Drain();
    {
        cSyscallMessagesPollLocker pollLock;
        displays.clear();
        surface.clear();
    }
    channels.reset();
    cUIManagerHolder::DeleteInstance();
    Drain();
    UninitialiseSyscall();
    UnInitWidgetGraphicsGlobals();
    return quietMet && busyMet ? 0 : 2;
}
