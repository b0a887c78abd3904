// The socket manager's build as the UI manager holder makes it, with the
// first read of every one of its thirteen views, beside the switch drivers of
// its sockets made alone: 970 sockets, each naming its engine objects and
// claiming its patch point from the holder's patching model, the list QML
// sees and its views (filter models of the list, made with the manager; each
// sorts out its rows at its first read, reading each socket straight from the
// list, all on this thread), against the bare drivers made as the sockets make
// them: as many as a manager built before the rounds holds, named as its
// sockets name them, a read divider of 50, registered for ticks, each the
// child of an owner of its own (made beforehand, as a socket is before its
// driver) and connected by index to the owner's changed signal. The 64 links
// the sockets make to engine objects at the build stay on the manager's side
// only. Both sides are timed to the same end: every event they posted
// delivered. The drivers' names begin "Bench ": a name the other side has just
// given up is slower to take again, which would charge one side for the
// other's teardown. Quiet and busy (15 "yes" at nice 19) in one run. Goal:
// SocketManagerBuildAndReads, the build and the first reads together, within
// 4x of SocketDriversOnly; the two parts are printed apart. ViewsOnly is the
// thirteen views made and read over an empty list as the manager makes them,
// the part that does not grow with the sockets, beside as many filter models
// given an empty list through Qt's own setSourceModel, which connects by
// signature after undoing each connection from its empty stand-in.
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
#include <QMetaMethod>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRepetitions = 11;

// What a driver's socket is to it: its parent and the signal its value feeds.
class cDriverOwner : public QObject
{
    Q_OBJECT
signals:
    void Changed(bool value);
};

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Drain()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The end both sides are timed to: every event they posted delivered.
void Settle()
{
    QCoreApplication::sendPostedEvents();
}

// The net-object names of the drivers a manager's sockets make, in their order.
std::vector<std::string> DriverNames()
{
    std::vector<std::string> names;
    auto* const manager = new cSocketManager();
    for (cSocket* const socket : manager->GetAllSockets()->toList())
    {
        for (auto* const driver :
             socket->findChildren<cQtBooleanSwitchDriver*>(QString(), Qt::FindDirectChildrenOnly))
        {
            names.push_back("Bench " + driver->netObjectName().toStdString());
        }
    }
    manager->DestroyDrivers();
    delete manager;
    Drain();
    return names;
}

struct sFigures
{
    // The median of the rounds' sums, not the sum of the medians.
    double mBuildAndReads;
    double mBuild;
    double mDrivers;
    double mViews;
    double mQtViews;
    double mFirstRead;
};

sFigures Measure(const std::vector<std::string>& names)
{
    const int changed = cQtBooleanSwitchDriver::staticMetaObject.indexOfSignal("valueChanged(bool)");
    const int owned = cDriverOwner::staticMetaObject.indexOfSignal("Changed(bool)");
    std::vector<double> buildAndReads;
    std::vector<double> build;
    std::vector<double> drivers;
    std::vector<double> views;
    std::vector<double> qtViews;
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
        Settle();
        firstRead.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        buildAndReads.push_back(build.back() + firstRead.back());
        if (rows != cSocketManager::kNumberOfSockets + 528)
        {
            std::printf("views hold %d rows, not %d\n", rows, cSocketManager::kNumberOfSockets + 528);
        }
        manager->DestroyDrivers();
        delete manager;
        Drain();

        std::vector<std::unique_ptr<cDriverOwner>> owners;
        owners.reserve(names.size());
        for (std::size_t driver = 0; driver < names.size(); ++driver)
        {
            owners.push_back(std::make_unique<cDriverOwner>());
        }
        start = std::chrono::steady_clock::now();
        std::vector<cQtBooleanSwitchDriver*> made;
        made.reserve(names.size());
        for (std::size_t driver = 0; driver < names.size(); ++driver)
        {
            cDriverOwner* const owner = owners[driver].get();
            made.push_back(new cQtBooleanSwitchDriver(owner, names[driver].c_str(), cSocket::kReadDivider, true));
            QMetaObject::connect(made.back(), changed, owner, owned, Qt::AutoConnection);
        }
        Settle();
        drivers.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        for (cQtBooleanSwitchDriver* driver : made)
        {
            driver->DestroyDriver();
        }
        owners.clear();
        Drain();

        {
            start = std::chrono::steady_clock::now();
            cSocketManager empty(nullptr, cSocketManager::NO_SOCKETS);
            int held = 0;
            for (auto* const view :
                 empty.findChildren<cSimpleFilterModelObject*>(QString(), Qt::FindDirectChildrenOnly))
            {
                held += view->count();
            }
            views.push_back(Milliseconds(std::chrono::steady_clock::now() - start));

            QObject owner;
            auto* const list = new QQmlObjectListModel<cSocket>(&owner);
            start = std::chrono::steady_clock::now();
            for (int view = 0; view < cSocketManager::kNumberOfFilters; ++view)
            {
                auto* const made = new cSimpleFilterModelObject(&owner, [](QObject*) { return true; });
                made->setSourceModel(list);
                held += made->count();
            }
            qtViews.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            if (held != 0)
            {
                std::printf("views over an empty list hold %d rows\n", held);
            }
        }
        Drain();
    }
    return {nBusyLoad::Median(buildAndReads), nBusyLoad::Median(build), nBusyLoad::Median(drivers),
            nBusyLoad::Median(views), nBusyLoad::Median(qtViews), nBusyLoad::Median(firstRead)};
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mDrivers > 0 ? f.mBuildAndReads / f.mDrivers : 0;
    const bool met = ratio <= 4.0;
    std::printf("%s: SocketManagerBuildAndReads %.3f ms (build %.3f ms, first reads and deliveries %.3f ms), "
                "SocketDriversOnly %.3f ms, ratio %.2f (goal 4x): %s; ViewsOnly %.3f ms (through Qt's setSourceModel "
                "%.3f ms)\n",
                when, f.mBuildAndReads, f.mBuild, f.mFirstRead, f.mDrivers, ratio, met ? "met" : "NOT MET", f.mViews,
                f.mQtViews);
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
    const std::vector<std::string> names = DriverNames();
    std::printf("%zu drivers a manager makes\n", names.size());
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(names);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(names);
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

#include "SocketManagerBench.moc"
