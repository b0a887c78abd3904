// The engine's start with its two channel selectors: from taking the
// message-poll lock to build the engine box until the system builder's queue
// is empty, beside a plain loop of as many registry name look-ups (two a
// link) and inform-list inserts (two a two-way link) on bare objects, in one
// run. The goal: the start within five times the plain loop and under two
// seconds; the second benchmark reports the ratio.
#include "JVNet/Core/NetObject.h"
#include "bench/StageBox/Core/EngineStartRun.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/SyscallThread.h"
#include "StageBox/Core/VXBox.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
ULONG gEngineObjects = 0;
ULONG gEngineLinks = 0;
double gEngineSeconds = 0.0;

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

void BM_EngineStartWithTwoSelectors(benchmark::State& state)
{
    nVXBoxTest::EnsureQtApplication();
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    double total = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const nEngineStartRun::sResult run = nEngineStartRun::StartEngineBoxOnce(folder.path());
        if (!run.mDrained)
        {
            state.SkipWithError("the builder did not drain");
            break;
        }
        state.SetIterationTime(run.mSeconds);
        total += run.mSeconds;
        ++runs;
        gEngineObjects = run.mObjects;
        gEngineLinks = run.mLinks;
    }
    gEngineSeconds = runs > 0 ? total / runs : 0.0;
    state.counters["objects"] = double(gEngineObjects);
    state.counters["links"] = double(gEngineLinks);
    state.counters["under_2s"] = gEngineSeconds < 2.0 ? 1 : 0;
}
BENCHMARK(BM_EngineStartWithTwoSelectors)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

class cBareObject : public cNetObject
{
public:
    explicit cBareObject(const char* name) : cNetObject(name, 64) {}
    ~cBareObject() override { Unregister(); }
};

// The floor under the start: for each link the builder's two name look-ups and its two inserts.
void BM_LookupsAndInformInserts(benchmark::State& state)
{
    const ULONG objects = gEngineObjects != 0 ? gEngineObjects : 5000;
    const ULONG links = gEngineLinks != 0 ? gEngineLinks : 40000;
    double total = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        std::vector<std::unique_ptr<cBareObject>> made;
        std::vector<std::string> names;
        made.reserve(objects);
        names.reserve(objects);
        for (ULONG object = 0; object < objects; ++object)
        {
            char name[64];
            snprintf(name, sizeof(name), "Bare Object %05lu", static_cast<unsigned long>(object));
            names.emplace_back(name);
            made.push_back(std::make_unique<cBareObject>(name));
        }
        gRegistryRouter->SyscallPoll();
        const auto start = std::chrono::steady_clock::now();
        for (ULONG link = 0; link < links; ++link)
        {
            const ULONG from = link % objects;
            const ULONG to = (link * 7 + 1) % objects;
            const UWORD source = gRegistryRouter->GetHandle(names[from].c_str());
            const UWORD destination = gRegistryRouter->GetHandle(names[to].c_str());
            const UWORD parameter = UWORD(PARAMETER_BASE + (link / objects) % 64);
            made[from]->AddObjectToInformList(kLocalConnection, destination, parameter, parameter, 0, 0, false);
            made[to]->AddObjectToInformList(kLocalConnection, source, parameter, parameter, 0, 0, false);
        }
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
        made.clear();
        gRegistryRouter->SyscallPoll();
        UninitialiseSyscall();
    }
    const double loop = runs > 0 ? total / runs : 0.0;
    state.counters["links"] = double(links);
    state.counters["start_over_loop"] = loop > 0.0 ? gEngineSeconds / loop : 0.0;
}
BENCHMARK(BM_LookupsAndInformInserts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
