// The system builder setting aside link commands whose ends are missing, as a
// rebuild or a peer's gang record can queue thousands at once: each command is
// sought, traced once and set aside, and the one after it that names the same
// missing object waits behind it without a find of its own. Timed per command
// at 1,000 and at 16,000 pairs of commands, in one run, taking turns; the
// program prints the medians and their ratio (goal: within 2x, a cost per
// command that does not grow with the number set aside).
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/CollectingReporter.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kParameter = 0x1000;
constexpr long kFewPairs = 1000;
constexpr long kManyPairs = 16000;

// An object every command links to or from.
class cPresent : public cNetObject
{
public:
    cPresent() : cNetObject("Present", 1, false, false) {}
    ~cPresent() override { Unregister(); }
};

sParameterLinkingCommand Link(const std::string& source, const std::string& destination)
{
    sParameterLinkingCommand command;
    command.mSourceParameter = kParameter;
    command.mDestinationParameter = kParameter;
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source.c_str());
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination.c_str());
    return command;
}

// Pairs of commands to and from objects that are never made, until the builder has set every one aside.
void SetAsideLinksToMissingObjects(benchmark::State& state, long pairs)
{
    std::vector<std::string> missing;
    for (long n = 0; n < pairs; ++n)
    {
        missing.push_back("Missing " + std::to_string(n));
    }
    cPresent present;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& name : missing)
        {
            gSystemBuilder->AddLinkCommandToList(Link(name, "Present"), false);
            gSystemBuilder->AddLinkCommandToList(Link("Present", name), false);
        }
        for (int round = 0; round < 1000000 && gSystemBuilder->IsBusy(); ++round)
        {
            gRegistryRouter->SyscallPoll();
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (gSystemBuilder->GetNumberOfWaitingRetries() != size_t(2 * pairs))
        {
            state.SkipWithError("not every command was set aside");
        }
        gSystemBuilder->AbortAllLinksAndExitbusy();
        gRegistryRouter->SyscallPoll();
    }
    state.SetItemsProcessed(state.iterations() * 2 * pairs);
}
void BM_SetAsideFewLinks(benchmark::State& state)
{
    SetAsideLinksToMissingObjects(state, kFewPairs);
}
void BM_SetAsideManyLinks(benchmark::State& state)
{
    SetAsideLinksToMissingObjects(state, kManyPairs);
}
BENCHMARK(BM_SetAsideFewLinks)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetAsideManyLinks)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=5"}))
    {
        return 1;
    }
    cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    cCollectingReporter reporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    UninitialiseSyscall();
    cEventLoggerInterface::SetInstance(nullptr);

    const auto perCommand = [&](const char* name, long pairs) {
        const auto found = reporter.mTimes.find(name);
        return found == reporter.mTimes.end() ? 0.0 : MedianOf(found->second) / double(2 * pairs);
    };
    const double few = perCommand("BM_SetAsideFewLinks", kFewPairs);
    const double many = perCommand("BM_SetAsideManyLinks", kManyPairs);
    if (few <= 0 || many <= 0)
    {
        return 0;
    }
    std::printf("\nPer command: %.2f us with %ld set aside, %.2f us with %ld (ratio %.2fx, goal: within 2x)\n",
                few * 1e3, 2 * kFewPairs, many * 1e3, 2 * kManyPairs, many / few);
    return 0;
}
