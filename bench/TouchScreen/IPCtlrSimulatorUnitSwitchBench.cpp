// The controller simulator's unit switch beside the in-process engine and the surface's real
// controller managers: the touch screen's manager has moved to the other unit (its own links made),
// then the simulator is asked to show it, timed until the system builder is idle, every one of the
// switch's link commands made: the first CY6's 152 links removed and the first CY8's 166 made, or
// the reverse, 318 commands. Beside it, the same commands (same surface ends, parameters, one-way and
// two-way choices and current values) queued through the builder with plain probe objects in place
// of the simulated controls. The simulator's side alone carries its drivers' own work: their values
// handed to the GUI thread and applied there. Goal: within 1.5x of the probes and under 100 ms, quiet and busy (15
// "yes" at nice 19) in one run, 21 switches a side, medians. Offscreen, with folders of its own (the
// data folder is fixed as the program loads); run it as
// QT_QPA_PLATFORM=offscreen tests/Support/InFreshHome.sh TouchScreenIPCtlrSimulatorUnitSwitchBench (Release).
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimNames.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/IPCtlrSimulatorRig.h"
#include "tests/Support/SilentEventLogger.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kSwitches = 21;
constexpr double kRatioGoal = 1.5;
constexpr double kSwitchGoal = 100.0;
// The two units the switches go between, and the prefixes of their simulated controllers.
constexpr eIPControllerManagerType kUnits[2] = {CY6_CONTROLLER, CY8_CONTROLLER};
constexpr const char* kPrefixes[2] = {"SF Sim CY6 ", "SF Sim CY8 "};

using nBuilderIdle::Milliseconds;
using nBuilderIdle::WaitIdle;

// A probe: takes what is sent to it and does nothing with it. Asked for its current value (only the
// simulated keys are sources that send one), it answers with a released key's byte, as a key's
// switch object does, so that the surface's manager hears the same sync-ups from both sides: left
// silent, the manager's handling of 19 or 23 key states would be counted on the simulator's side alone.
class cProbe : public cNetObject
{
public:
    explicit cProbe(const std::string& name) : cNetObject(name.c_str(), 16) {}
    ~cProbe() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD) override
    {
        SendUBYTE(connectionId, handle, destinationMethod, 0);
    }
};

// One link as the simulator queues it, its simulated end named by the control's format and number.
struct sLink
{
    std::string mManager;
    UWORD mManagerParameter;
    const char* mControl;
    int mNumber;
    UWORD mControlParameter;
    bool mToManager;
    bool mSync;
    bool mTwoWay;
};

// The simulator's links for the first unit of a model, in its order: screens, then controls.
std::vector<sLink> SimulatorLinks(eIPControllerManagerType type)
{
    using namespace nIPCtlrSimNames;
    constexpr UWORD kScreenParameters[] = {0x1000, 0x1001, 0x1002, 0x1004, 0x1005, 0x1006, 0x1007,
                                           0x1009, 0x100B, 0x100C, 0x1003, 0x100A, 0x1008};
    const cIPCtlrSimulatorForm::sLinkTable& table = cIPCtlrSimulatorForm::kLinkTables[type];
    std::vector<sLink> links;
    for (UBYTE screen = 0; screen < table.mLCDScreens; ++screen)
    {
        std::string path;
        cIPCtlrSimulatorForm::GetLCDScreenManagerPath(path, type, 0, screen);
        for (size_t k = 0; k < sizeof(kScreenParameters) / sizeof(kScreenParameters[0]); ++k)
        {
            links.push_back({path, kScreenParameters[k], kLCDScreen, screen + 1, kScreenParameters[k], false, k < 10,
                             false});
        }
    }
    std::string manager;
    cIPCtlrSimulatorForm::GetSoftControlManagerPath(manager, type, 0);
    for (UWORD n = 0; n < table.mSwitches; ++n)
    {
        links.push_back({manager, UWORD(table.mSwitchBase + n), kSoftSwitch, n + 1, 0x1000, true, true, false});
    }
    for (UWORD n = 0; n < table.mLEDs; ++n)
    {
        links.push_back({manager, UWORD(table.mLEDBase + n), kSoftLED, n + 1, 0x1000, false, true, false});
    }
    for (UWORD n = 0; n < table.mMultiCCSwitches; ++n)
    {
        links.push_back({manager, UWORD(table.mMultiCCBase + n), kMultiCCSwitch, n + 1, 0x1000, false, true, true});
        links.push_back({manager, UWORD(table.mLatchingBase + n), kLatchingSwitch, n + 1, 0x1000, false, true, false});
    }
    for (UWORD n = 0; n < table.mControllers; ++n)
    {
        links.push_back(
            {manager, UWORD(table.mControllerRangeBase + n), kContinuousController, n + 1, 0x1002, false, true, false});
        links.push_back(
            {manager, UWORD(table.mControllerBase + n), kContinuousController, n + 1, 0x1000, false, true, true});
    }
    return links;
}

std::string ProbeName(const char* prefix, const sLink& link)
{
    return "Probe " + nIPCtlrSimNames::Name(nTouchScreen::Left, prefix, link.mControl, link.mNumber);
}

void Queue(const std::vector<sLink>& links, const char* prefix, bool remove)
{
    for (const sLink& link : links)
    {
        const std::string probe = ProbeName(prefix, link);
        sParameterLinkingCommand command;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s",
                      (link.mToManager ? probe : link.mManager).c_str());
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s",
                      (link.mToManager ? link.mManager : probe).c_str());
        command.mSourceParameter = link.mToManager ? link.mControlParameter : link.mManagerParameter;
        command.mDestinationParameter = link.mToManager ? link.mManagerParameter : link.mControlParameter;
        command.mSync = link.mSync;
        command.mRemove = remove;
        command.mBidirectional = link.mTwoWay;
        gSystemBuilder->AddLinkCommandToList(command, link.mTwoWay);
    }
}

// The probes of both units' simulated controls, made once as the simulator's drivers are.
std::vector<std::unique_ptr<cProbe>> MakeProbes(const std::vector<sLink> (&links)[2])
{
    std::map<std::string, bool> names;
    for (int unit = 0; unit < 2; ++unit)
    {
        for (const sLink& link : links[unit])
        {
            names[ProbeName(kPrefixes[unit], link)] = true;
        }
    }
    std::vector<std::unique_ptr<cProbe>> probes;
    cSyscallMessagesPollLocker pollLock;
    for (const auto& name : names)
    {
        probes.push_back(std::make_unique<cProbe>(name.first));
    }
    return probes;
}

struct sSwitch
{
    double mMilliseconds = 0.0;
    ULONG mMade = 0;
};

// The simulator asked to show the unit the manager has moved to, until its links are made.
sSwitch SimulatorSwitch(nIPCtlrSimulatorRig::cRig& rig, int to)
{
    if (!rig.ShowOnManager(kUnits[to], 0))
    {
        std::printf("the manager did not move to the unit\n");
    }
    cIPCtlrSimulatorForm& form = rig.GetForm();
    const ULONG madeBefore = gSystemBuilder->GetMade();
    const auto start = std::chrono::steady_clock::now();
    form.SelectedUnitChangedSlot();
    WaitIdle([&] { return !form.IsWaitingForBuilder() && form.GetLinkedModel() == int(kUnits[to]); });
    sSwitch done;
    done.mMilliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    done.mMade = gSystemBuilder->GetMade() - madeBefore;
    return done;
}

// The same commands with the probes at the simulated ends: the links of one unit removed, the other's made.
sSwitch PlainSwitch(const std::vector<sLink> (&links)[2], int to)
{
    WaitIdle();
    const ULONG madeBefore = gSystemBuilder->GetMade();
    const auto start = std::chrono::steady_clock::now();
    {
        cSyscallMessagesPollLocker pollLock;
        Queue(links[1 - to], kPrefixes[1 - to], true);
        Queue(links[to], kPrefixes[to], false);
    }
    WaitIdle();
    sSwitch done;
    done.mMilliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    done.mMade = gSystemBuilder->GetMade() - madeBefore;
    return done;
}

struct sFigures
{
    double mSimulator = 0.0;
    double mPlain = 0.0;
    ULONG mSimulatorMade = 0;
    ULONG mPlainMade = 0;
};

// Switches back and forth, the sides taking turns; the simulator and the probes start on the CY6.
sFigures Measure(nIPCtlrSimulatorRig::cRig& rig, const std::vector<sLink> (&links)[2])
{
    std::vector<double> simulator;
    std::vector<double> plain;
    sFigures figures;
    for (int round = 0; round < kSwitches; ++round)
    {
        const int to = round % 2 == 0 ? 1 : 0;
        const sSwitch simulated = SimulatorSwitch(rig, to);
        const sSwitch probed = PlainSwitch(links, to);
        simulator.push_back(simulated.mMilliseconds);
        plain.push_back(probed.mMilliseconds);
        figures.mSimulatorMade = std::max(figures.mSimulatorMade, simulated.mMade);
        figures.mPlainMade = std::max(figures.mPlainMade, probed.mMade);
    }
    // Both back on the CY6 for the next pass.
    if (kSwitches % 2 != 0)
    {
        SimulatorSwitch(rig, 0);
        PlainSwitch(links, 0);
    }
    figures.mSimulator = nBusyLoad::Median(simulator);
    figures.mPlain = nBusyLoad::Median(plain);
    return figures;
}

bool Report(const char* when, const sFigures& f, size_t commands)
{
    const double ratio = f.mPlain > 0 ? f.mSimulator / f.mPlain : 0;
    const bool met = ratio <= kRatioGoal && f.mSimulator < kSwitchGoal;
    std::printf("%s: SimulatorUnitSwitch %.3f ms (%lu links made), PlainProbeLinks %.3f ms (%lu made), %zu commands, "
                "ratio %.2f (goal %.1fx, under %.0f ms): %s\n",
                when, f.mSimulator, static_cast<unsigned long>(f.mSimulatorMade), f.mPlain,
                static_cast<unsigned long>(f.mPlainMade), commands, ratio, kRatioGoal, kSwitchGoal,
                met ? "met" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QGuiApplication application(argc, argv);
    RegisterTouchScreenMetaTypes();
    int result = 0;
    {
        nIPCtlrSimulatorRig::cRig rig;
        if (!rig.Start())
        {
            return 1;
        }
        const std::vector<sLink> links[2] = {SimulatorLinks(kUnits[0]), SimulatorLinks(kUnits[1])};
        std::vector<std::unique_ptr<cProbe>> probes = MakeProbes(links);
        {
            cSyscallMessagesPollLocker pollLock;
            Queue(links[0], kPrefixes[0], false);
        }
        WaitIdle();
        // A first switch each way outside the figures.
        SimulatorSwitch(rig, 1);
        PlainSwitch(links, 1);
        SimulatorSwitch(rig, 0);
        PlainSwitch(links, 0);
        const size_t commands = links[0].size() + links[1].size();

        nBusyLoad::Uptime("before");
        const sFigures quiet = Measure(rig, links);
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const sFigures busy = Measure(rig, links);
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        const bool quietMet = Report("quiet", quiet, commands);
        const bool busyMet = Report("busy", busy, commands);
        std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
        result = quietMet && busyMet ? 0 : 2;

        {
            cSyscallMessagesPollLocker pollLock;
            Queue(links[0], kPrefixes[0], true);
        }
        WaitIdle();
        {
            cSyscallMessagesPollLocker pollLock;
            probes.clear();
        }
    }
    cEventLoggerInterface::SetInstance(nullptr);
    return result;
}
