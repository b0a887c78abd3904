// The socket manager's build as the UI manager holder makes it, beside the
// 832 switch drivers of its sockets made alone: 970 sockets, each naming its
// engine objects and claiming its patch point from the holder's patching
// model, the list QML sees and its thirteen views, against the bare drivers
// registering their net objects. Quiet and busy (15 "yes" at nice 19) in one
// run. Goal: SocketManagerBuild within 4x of SocketDriversOnly. The manager
// makes each of its thirteen views when first read: ViewsFirstRead, all of
// them read once after the build, is shown beside, with the ratio of build and
// reads together, so the cost moved out of the build stays in sight. ViewsOnly,
// the thirteen views made over an empty list, is the part of those reads that
// does not grow with the sockets.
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
    double mBuild;
    double mDrivers;
    double mViews;
    double mFirstRead;
};

sFigures Measure()
{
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
            for (int view = 0; view < cSocketManager::kNumberOfFilters; ++view)
            {
                (new cSimpleFilterModelObject(&owner, [](QObject*) { return true; }))->setSourceModel(list);
            }
            views.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        }
        Drain();
    }
    return {nBusyLoad::Median(build), nBusyLoad::Median(drivers), nBusyLoad::Median(views),
            nBusyLoad::Median(firstRead)};
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mDrivers > 0 ? f.mBuild / f.mDrivers : 0;
    const bool met = ratio <= 4.0;
    const double withReads = f.mDrivers > 0 ? (f.mBuild + f.mFirstRead) / f.mDrivers : 0;
    std::printf("%s: SocketManagerBuild %.3f ms, SocketDriversOnly %.3f ms, ratio %.2f (goal 4x): %s; "
                "ViewsFirstRead %.3f ms (build and reads %.2fx); ViewsOnly %.3f ms\n",
                when, f.mBuild, f.mDrivers, ratio, met ? "met" : "NOT MET", f.mFirstRead, withReads, f.mViews);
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
