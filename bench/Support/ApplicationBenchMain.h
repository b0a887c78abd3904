#pragma once

// The main of a benchmark whose objects need the Qt application: Google
// Benchmark started with the program's defaults, traces silenced, and one
// tBench made after the application and gone before it, which the benchmarks
// reach through current while they run. Called from main on the main thread.
#include "JVNet/Core/EventLoggerInterface.h"
#include "bench/Support/BenchmarkArguments.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <initializer_list>

// main's result: 1 when the command line is refused.
template <typename tBench>
int RunWithApplication(int argc, char** argv, std::initializer_list<const char*> defaults, tBench*& current)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv, defaults))
    {
        return 1;
    }
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    // The application is given the program's name only: the flags are the benchmark library's.
    int applicationArgc = 1;
    char* applicationArgv[] = {argv[0], nullptr};
    QCoreApplication application(applicationArgc, applicationArgv);
    {
        tBench bench;
        current = &bench;
        benchmark::RunSpecifiedBenchmarks();
        current = nullptr;
    }
    benchmark::Shutdown();
    cEventLoggerInterface::SetInstance(nullptr);
    return 0;
}
