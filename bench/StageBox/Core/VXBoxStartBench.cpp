// The editor's offline start: from taking the message-poll lock to build the
// engine box until the system builder has made every link the box queued,
// beside as many bare net objects and links made in a loop, in one run (the
// whole application start first, for the figure the user waits for). The
// goal: the box within three times the bare loop and the start under a
// second. Peak RSS is the process's so far, read after each benchmark.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/NetObject.h"
#include "bench/StageBox/Core/EngineStartRun.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/SyscallThread.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// What one engine start registered and linked, for the bare loop to match.
ULONG gEngineObjects = 0;
ULONG gEngineLinks = 0;

double PeakRSSMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The whole of the application's offline start: the message system, the box, the event-log server, the
// syscall thread, the TCP server and the ticks, until the builder is idle.
void BM_OfflineApplicationStart(benchmark::State& state)
{
    nVXBoxTest::EnsureQtApplication();
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    for (auto _ : state)
    {
        nVXBoxTest::cOfflineEngineApplication application(folder.path());
        const auto start = std::chrono::steady_clock::now();
        application.Start();
        if (!nVXBoxTest::WaitForLinks())
        {
            state.SkipWithError("the builder did not drain");
            break;
        }
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    }
    state.counters["peak_rss_MiB"] = PeakRSSMiB();
}
BENCHMARK(BM_OfflineApplicationStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The engine box alone, as the bare loop below is measured: built under the message-poll lock over a
// running message system, until the builder has made its links.
void BM_EngineBoxBuild(benchmark::State& state)
{
    nVXBoxTest::EnsureQtApplication();
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    for (auto _ : state)
    {
        const nEngineStartRun::sResult run = nEngineStartRun::StartEngineBoxOnce(folder.path());
        if (!run.mDrained)
        {
            state.SkipWithError("the builder did not drain");
            break;
        }
        state.SetIterationTime(run.mSeconds);
        gEngineObjects = run.mObjects;
        gEngineLinks = run.mLinks;
    }
    state.counters["objects"] = double(gEngineObjects);
    state.counters["links"] = double(gEngineLinks);
    state.counters["peak_rss_MiB"] = PeakRSSMiB();
}
BENCHMARK(BM_EngineBoxBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A net object with nothing of its own, and a parameter to link.
class cBareObject : public cNetObject
{
public:
    explicit cBareObject(const char* name) : cNetObject(name, 1) {}
    ~cBareObject() override { Unregister(); }
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}
};

void BM_BareObjectsAndLinks(benchmark::State& state)
{
    nVXBoxTest::EnsureQtApplication();
    const ULONG objects = gEngineObjects != 0 ? gEngineObjects : 4000;
    const ULONG links = gEngineLinks != 0 ? gEngineLinks : 100;
    for (auto _ : state)
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        std::unique_ptr<cSyscallThread> thread;
        std::vector<std::unique_ptr<cBareObject>> made;
        made.reserve(objects);
        {
            cSyscallMessagesPollLocker pollLock;
            thread = std::make_unique<cSyscallThread>();
        }
        thread->StartSyscall();
        const auto start = std::chrono::steady_clock::now();
        {
            cSyscallMessagesPollLocker pollLock;
            for (ULONG object = 0; object < objects; ++object)
            {
                char name[64];
                snprintf(name, sizeof(name), "Bare Object %05lu", static_cast<unsigned long>(object));
                made.push_back(std::make_unique<cBareObject>(name));
            }
            for (ULONG link = 0; link < links; ++link)
            {
                char from[64];
                char to[64];
                snprintf(from, sizeof(from), "Bare Object %05lu", static_cast<unsigned long>(link % objects));
                snprintf(to, sizeof(to), "Bare Object %05lu", static_cast<unsigned long>((link + 1) % objects));
                cAudioDriver::QueueLinkCommand(from, 0x1000, to, 0x1000, false, true, false);
            }
        }
        if (!nVXBoxTest::WaitForLinks())
        {
            state.SkipWithError("the builder did not drain");
            break;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(end - start));
        thread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            made.clear();
        }
        thread.reset();
        UninitialiseSyscall();
    }
    state.counters["objects"] = double(objects);
    state.counters["links"] = double(links);
    state.counters["peak_rss_MiB"] = PeakRSSMiB();
}
BENCHMARK(BM_BareObjectsAndLinks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace
