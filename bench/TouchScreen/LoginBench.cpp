// The UI manager holder's login phase beside an offline engine, as the
// application runs it: from the call until the interface is enabled from the
// event loop and the system builder has made (or given up) every link the
// phase queued (LoginToUIEnabled). Beside it, plain code doing the same work
// the phase asks of the message system: as many bare net objects made under
// the message-poll lock, and as many links queued between them, waited for the
// same way (LoginLinksPlain). No surface runs here, so links to its objects
// are given up at once on the holder's side; on the plain side every link is
// made, which costs the builder more, not less. Quiet and busy (15 "yes" at
// nice 19) in one run. Goal: within 3x.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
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
constexpr int kRepetitions = 11;

using nBuilderIdle::Milliseconds;

// Both sides wait alike: the GUI thread's queue run, the builder polled.
bool WaitIdle(const std::function<bool()>& alsoDone)
{
    return nBuilderIdle::WaitIdle(alsoDone, std::chrono::microseconds(200));
}

ULONG Objects()
{
    return nBuilderIdle::RegisteredObjects();
}

struct sLogin
{
    double mMilliseconds = 0.0;
    ULONG mObjects = 0;
    ULONG mLinks = 0;
    bool mDone = false;
};

sLogin LoginOnce(cUIManagerHolder& holder)
{
    holder.InitialEnquiryComplete();
    WaitIdle([] { return true; });
    sLogin login;
    const ULONG objects = Objects();
    const ULONG links = gSystemBuilder->GetRequested();
    const auto start = std::chrono::steady_clock::now();
    holder.InitialUserLoginComplete(nullptr, nullptr);
    login.mDone = WaitIdle([&holder] { return holder.IsInitialEnquiryComplete(); });
    login.mMilliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    login.mObjects = Objects() - objects;
    login.mLinks = gSystemBuilder->GetRequested() - links;
    holder.UnloadAll();
    WaitIdle([] { return true; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return login;
}

class cBareObject : public cNetObject
{
public:
    explicit cBareObject(const char* name) : cNetObject(name, 64) {}
    ~cBareObject() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
};

double PlainOnce(ULONG objects, ULONG links)
{
    std::vector<std::string> names;
    names.reserve(objects);
    for (ULONG object = 0; object < objects; ++object)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "Plain Login Object %05lu", static_cast<unsigned long>(object));
        names.emplace_back(name);
    }
    std::vector<std::unique_ptr<cBareObject>> made;
    made.reserve(objects);
    const auto start = std::chrono::steady_clock::now();
    {
        cSyscallMessagesPollLocker pollLock;
        for (const std::string& name : names)
        {
            made.push_back(std::make_unique<cBareObject>(name.c_str()));
        }
    }
    for (ULONG link = 0; link < links; ++link)
    {
        const ULONG from = link % objects;
        const ULONG to = (link * 7 + 1) % objects;
        const UWORD parameter = UWORD(PARAMETER_BASE + (link / objects) % 64);
        cAudioDriver::QueueLinkCommand(names[from].c_str(), parameter, names[to].c_str(), parameter, false, true,
                                       link % 2 == 0);
    }
    WaitIdle([] { return true; });
    const double milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
    {
        cSyscallMessagesPollLocker pollLock;
        made.clear();
    }
    return milliseconds;
}

struct sFigures
{
    double mLogin = 0.0;
    double mPlain = 0.0;
    ULONG mObjects = 0;
    ULONG mLinks = 0;
    bool mDone = true;
};

sFigures Measure(cUIManagerHolder& holder)
{
    std::vector<double> login;
    std::vector<double> plain;
    sFigures figures;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        const sLogin once = LoginOnce(holder);
        figures.mDone = figures.mDone && once.mDone;
        figures.mObjects = once.mObjects;
        figures.mLinks = once.mLinks;
        login.push_back(once.mMilliseconds);
        plain.push_back(PlainOnce(once.mObjects != 0 ? once.mObjects : 1, once.mLinks));
    }
    figures.mLogin = nBusyLoad::Median(login);
    figures.mPlain = nBusyLoad::Median(plain);
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mPlain > 0 ? f.mLogin / f.mPlain : 0;
    const bool met = f.mDone && ratio <= 3.0;
    std::printf("%s: LoginToUIEnabled %.3f ms (%lu objects, %lu links), LoginLinksPlain %.3f ms, ratio %.2f "
                "(goal 3x): %s\n",
                when, f.mLogin, static_cast<unsigned long>(f.mObjects), static_cast<unsigned long>(f.mLinks), f.mPlain,
                ratio, met ? "met" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    auto engine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(folder.path());
    engine->Start();
    if (!nVXBoxTest::WaitForLinks())
    {
        std::printf("the engine's links were not made\n");
        return 1;
    }
    // No surface runs here: links to its objects are given up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // A first login outside the figures: the shared tables and caches are made once.
    LoginOnce(*holder);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*holder);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*holder);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.reset();
    return quietMet && busyMet ? 0 : 2;
}
