// The processing overview's 24 DCA strips beside the in-process engine: a mixer configuration
// change rebuilding every strip's member drivers, from each strip's slot until the builder has made every
// link the rebuild queued and the old drivers are deleted (Reconfigure); beside it, deleting and
// making as many bare boolean drivers and linking them to the same assignments, waited for the
// same way (BareDrivers). Quiet and busy (15 "yes" at nice 19) in one run. Goal: within 1.5x and
// under 1 s.
#include "Common/Discovery.h"
#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelDCAStripBackEnd.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Odd, so the sorted times of a pass have one middle sample.
constexpr int kRepetitions = 11;
constexpr UBYTE kDCAs = 24;

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Both sides wait alike: the GUI thread's queue and deferred deletions run, the builder polled.
bool WaitIdle(const std::function<bool()>& alsoDone)
{
    // Ten seconds for each call, not for a whole pass. A wait that runs out returns false instead
    // of hanging, and the caller decides what that means.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;)
    {
        // Events go first because a handler may call deleteLater, and processEvents called from
        // here does not itself run those deletions. The next line does, so the old drivers are
        // gone before the builder is looked at.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both are asked, since the builder can have work in hand with an empty queue, or entries
        // queued before it takes them up.
        const bool idle = !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0;
        if (idle && alsoDone())
        {
            return true;
        }
        // Tested after the idle check, so work that finishes during the last pass still counts as
        // done.
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// What one bare driver links to: a member channel's mixer name and the parameter that routes it to
// a DCA. The name is an owned string, so the c_str() handed to Link stays valid for the call.
struct sAssignment
{
    std::string mObject;
    UWORD mParameter;
};

// The result of one pass: medians in milliseconds over its rounds, and the driver count of its
// last round. The two flags start true and are ANDed with every round's wait, so a single timeout
// leaves them false.
struct sFigures
{
    double mReconfigure = 0;
    double mBare = 0;
    size_t mDrivers = 0;
    bool mReconfigureDone = true;
    bool mBareDone = true;
};

// Alternates the two sides round by round, so that a drift in the machine's load falls on both.
// The assignments must not be empty, as the bare side takes an index modulo their number.
sFigures Measure(const std::vector<std::unique_ptr<cMultiChannelDCAStripBackEnd>>& strips,
                 const std::vector<sAssignment>& assignments)
{
    sFigures figures;
    std::vector<double> reconfigure;
    std::vector<double> bare;
    std::vector<std::unique_ptr<cQtBooleanSwitchDriver>> drivers;
    for (int round = 0; round < kRepetitions; ++round)
    {
        // Each strip's own reaction to the change; the holder's other listeners are no part of it.
        auto start = std::chrono::steady_clock::now();
        for (const auto& strip : strips)
        {
            strip->mixerConfigurationChanged(false);
        }
        // The wait stands left of the && on purpose: with the flag first, one timeout would skip
        // the wait in all later rounds, and they would time the slots alone.
        figures.mReconfigureDone = WaitIdle([] { return true; }) && figures.mReconfigureDone;
        reconfigure.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        // Counted after the clock has been read, and afresh each round, so the bare side makes
        // exactly as many drivers as the strips now hold.
        size_t count = 0;
        for (const auto& strip : strips)
        {
            count += size_t(strip->GetMemberDrivers().size());
        }
        figures.mDrivers = count;

        // The bare side: the previous round's drivers go, as many new ones are made and linked.
        start = std::chrono::steady_clock::now();
        // The first round finds no drivers here and times only making and linking; the median
        // keeps that one round from setting the figure.
        for (auto& driver : drivers)
        {
            driver->DestroyDriver();
        }
        drivers.clear();
        for (size_t i = 0; i < count; ++i)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "Bench Bare Member Driver %05zu", i);
            drivers.push_back(std::make_unique<cQtBooleanSwitchDriver>(name, 50, false, nullptr));
            // Wraps round when there are more drivers than assignments: with 40 drivers and 30
            // assignments, driver 30 links to assignment 0 and driver 39 to assignment 9.
            const sAssignment& assignment = assignments[i % assignments.size()];
            drivers.back()->Link(assignment.mObject.c_str(), assignment.mParameter, 0, 1, true);
        }
        figures.mBareDone = WaitIdle([] { return true; }) && figures.mBareDone;
        bare.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    // The last round's drivers are still linked. They go untimed, so the next pass starts without
    // them.
    for (auto& driver : drivers)
    {
        driver->DestroyDriver();
    }
    drivers.clear();
    WaitIdle([] { return true; });
    figures.mReconfigure = nBusyLoad::Median(reconfigure);
    figures.mBare = nBusyLoad::Median(bare);
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mBare > 0 ? f.mReconfigure / f.mBare : 0;
    // For example, 30 ms against 24 ms is a ratio of 1.25 and met; 40 ms against 24 ms is 1.67 and
    // not met, though far under a second.
    const bool met = f.mReconfigureDone && f.mBareDone && ratio <= 1.5 && f.mReconfigure < 1000.0;
    std::printf("%s: Reconfigure %.3f ms (%d strips, %zu member drivers), BareDrivers %.3f ms, ratio %.2f "
                "(goal 1.5x, under 1 s)%s%s: %s\n",
                when, f.mReconfigure, int(kDCAs), f.mDrivers, f.mBare, ratio,
                f.mReconfigureDone ? "" : " [the rebuild's links not made in time]",
                f.mBareDone ? "" : " [the bare links not made in time]", met ? "met" : "NOT MET");
    return met;
}
} // namespace

// Exits with 0 when both passes meet the goal, 2 when either misses it, and 1 when the setup fails
// before anything is measured.
int main(int argc, char** argv)
{
    // Static, so it outlives everything main makes, the engine included.
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    // Set before the engine and the holder exist, so standard paths they ask for are the test ones
    // and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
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
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    static cHolderReports reports;
    cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &reports, false, ENABLE_LOCAL_OBJECTS);
    // The enquiry's answer comes in while events are pumped, so the holder is told of its
    // completion only after this wait.
    WaitIdle([] { return reports.mEnquired.load(); });
    holder->InitialEnquiryComplete();
    holder->InitialUserLoginComplete(nullptr, nullptr);
    WaitIdle([] { return true; });
    cChannelManager* const channels = holder->GetChannelManager();

    std::vector<std::unique_ptr<cMultiChannelDCAStripBackEnd>> strips;
    std::vector<sAssignment> assignments;
    for (UBYTE dca = 0; dca < kDCAs; ++dca)
    {
        cChannel* const channel = channels->GetChannel(DCA_CHANNEL, dca);
        if (channel == nullptr)
        {
            std::printf("no DCA %d\n", int(dca));
            return 1;
        }
        strips.push_back(std::make_unique<cMultiChannelDCAStripBackEnd>(channel));
        strips.back()->Connect();
        const auto* const model = strips.back()->GetMemberModel();
        for (int row = 0; row < model->rowCount(); ++row)
        {
            cChannel* const member = model->ItemAt(row);
            // Parameter 0 stands here for no assignment, and an empty row is treated the same way.
            const UWORD parameter = member != nullptr ? cDCAManager::GetRoutingInfo(member, channel) : 0;
            if (parameter != 0)
            {
                assignments.push_back({member->GetMixerName(), parameter});
            }
        }
    }
    // The emptiness test also guards the modulo in Measure.
    if (assignments.empty() || !WaitIdle([] { return true; }))
    {
        std::printf("the strips' links were not made\n");
        return 1;
    }
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(strips, assignments);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(strips, assignments);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    // Both reports run before the results are combined, so a quiet miss does not suppress the busy
    // line.
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    // Taken down in reverse of the setup: the strips and their deferred deletions first, while the
    // holder and its channels still exist, then discovery and the holder, and the engine last.
    for (auto& strip : strips)
    {
        strip->DestroyDrivers();
    }
    strips.clear();
    WaitIdle([] { return true; });
    cDiscovery::DeleteInstance();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.reset();
    return quietMet && busyMet ? 0 : 2;
}
