// The socket manager's build as the UI manager holder makes it, with the
// first read of every one of its thirteen views, beside the 832 switch
// drivers of its sockets made alone: 970 sockets, each naming its engine
// objects and claiming its patch point from the holder's patching model, the
// list QML sees and its views (filter models of the list, made with the
// manager; each sorts out its rows at its first read, reading each socket
// straight from the list, all on this thread), against the bare drivers
// registering their net objects. Quiet and busy (15 "yes" at nice 19) in one
// run. Goal: SocketManagerBuildAndReads, the build and the first reads
// together, within 4x of SocketDriversOnly; the two parts are printed apart.
// ViewsOnly, the thirteen views made and read over an empty list, is the part
// of those that does not grow with the sockets: nearly all of it is the
// filter models taking their source (Qt's proxy model connects itself to the
// source's signals by name, after disconnecting from its empty stand-in).
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kRepetitions = 11;
constexpr int kDrivers = 832;

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Drain()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct sFigures
{
    // The median of the rounds' sums, not the sum of the medians.
    double mBuildAndReads;
    double mBuild;
    double mDrivers;
    double mViews;
    double mFirstRead;
};

sFigures Measure()
{
    std::vector<double> buildAndReads;
    std::vector<double> build;
    std::vector<double> drivers;
    std::vector<double> views;
    std::vector<double> firstRead;
    for (int round = 0; round < kRepetitions; ++round)
    {
        auto start = std::chrono::steady_clock::now();
        auto* const manager = new cSocketManager();
        build.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        int rows = 0;
        for (cSimpleFilterModelObject* view :
             {manager->GetInputSocketsModel(), manager->GetLocalInputSockets(), manager->GetUsbInputSockets(),
              manager->GetPzInputSockets(), manager->GetIoPort1InputSockets(), manager->GetIoPort2InputSockets(),
              manager->GetVirtualSoundCheckInputSockets(), manager->GetLocalOutputSockets(),
              manager->GetUsbOutputSockets(), manager->GetPzOutputSockets(), manager->GetZyOutputSockets(),
              manager->GetIoPort1OutputSockets(), manager->GetIoPort2OutputSockets()})
        {
            rows += view->count();
        }
        firstRead.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        buildAndReads.push_back(build.back() + firstRead.back());
        if (rows != cSocketManager::kNumberOfSockets + 528)
        {
            std::printf("views hold %d rows, not %d\n", rows, cSocketManager::kNumberOfSockets + 528);
        }
        manager->DestroyDrivers();
        delete manager;
        Drain();

        QObject parent;
        start = std::chrono::steady_clock::now();
        std::vector<cQtBooleanSwitchDriver*> made;
        made.reserve(kDrivers);
        char name[64];
        for (int driver = 0; driver < kDrivers; ++driver)
        {
            std::snprintf(name, sizeof(name), "Bench Socket Driver %d", driver);
            made.push_back(new cQtBooleanSwitchDriver(&parent, name, 50, true));
        }
        drivers.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        for (cQtBooleanSwitchDriver* driver : made)
        {
            driver->DestroyDriver();
        }

        {
            QObject owner;
            auto* const list = new QQmlObjectListModel<cSocket>(&owner);
            start = std::chrono::steady_clock::now();
            int empty = 0;
            for (int view = 0; view < cSocketManager::kNumberOfFilters; ++view)
            {
                auto* const made = new cSimpleFilterModelObject(&owner, [](QObject*) { return true; });
                made->setSourceModel(list);
                empty += made->count();
            }
            views.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            if (empty != 0)
            {
                std::printf("views over an empty list hold %d rows\n", empty);
            }
        }
        Drain();
    }
    return {nBusyLoad::Median(buildAndReads), nBusyLoad::Median(build), nBusyLoad::Median(drivers), nBusyLoad::Median(views),
            nBusyLoad::Median(firstRead)};
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mDrivers > 0 ? f.mBuildAndReads / f.mDrivers : 0;
    const bool met = ratio <= 4.0;
    std::printf("%s: SocketManagerBuildAndReads %.3f ms (build %.3f ms, first reads %.3f ms), SocketDriversOnly "
                "%.3f ms, ratio %.2f (goal 4x): %s; ViewsOnly %.3f ms\n",
                when, f.mBuildAndReads, f.mBuild, f.mFirstRead, f.mDrivers, ratio, met ? "met" : "NOT MET", f.mViews);
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    holder->GetAudioSendReceivePointManager();
    holder->GetOptionCardManager();
    holder->GetVirtualSoundCheckRange();
    Drain();
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure();
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure();
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    holder->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    Drain();
    UninitialiseSyscall();
    return quietMet && busyMet ? 0 : 2;
}
