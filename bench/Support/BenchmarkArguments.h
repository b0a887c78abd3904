#pragma once

// Starts Google Benchmark with defaults of the program's own placed before the
// command line's arguments, so that the same flag given on the command line
// comes later and wins. False when an argument is not one of its flags.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

inline bool InitializeBenchmarkWithDefaults(int argc, char** argv, std::initializer_list<const char*> defaults)
{
    // Kept for the program's life: the library may hold on to what it was given.
    static std::vector<std::string> texts;
    static std::vector<char*> arguments;
    texts.assign(defaults.begin(), defaults.end());
    arguments.assign(argv, argv + argc);
    for (size_t index = 0; index < texts.size(); ++index)
    {
        arguments.insert(arguments.begin() + 1 + long(index), texts[index].data());
    }
    int argumentCount = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&argumentCount, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(argumentCount, arguments.data());
}
