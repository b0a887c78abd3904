#pragma once

// Prints what the console reporter prints and keeps each repetition's real
// time per iteration, by benchmark, in the unit the program reports in; and
// the medians a program works its ratios out from, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class cCollectingReporter : public benchmark::ConsoleReporter
{
public:
    // unitsPerSecond: 1e6 keeps microseconds, 1e3 milliseconds.
    explicit cCollectingReporter(double unitsPerSecond = 1e6)
        : ConsoleReporter(OO_Tabular), mUnitsPerSecond(unitsPerSecond)
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
            {
                mTimes[run.run_name.function_name].push_back(run.real_accumulated_time * mUnitsPerSecond /
                                                             double(run.iterations));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, std::vector<double>> mTimes;

private:
    double mUnitsPerSecond;
};

inline double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each benchmark's median and best time, a line each, under a heading with the unit and the repetitions:
// names in nameWidth columns, times in valueWidth with precision decimals.
inline void PrintMedianTable(const std::map<std::string, std::vector<double>>& times, const char* unit,
                             size_t repetitions, int nameWidth, int valueWidth, int precision)
{
    std::printf("\n%s per pass over %zu repetitions each\n", unit, repetitions);
    for (const auto& entry : times)
    {
        std::printf("%-*s median %*.*f  best %*.*f\n", nameWidth, entry.first.c_str(), valueWidth, precision,
                    MedianOf(entry.second), valueWidth, precision,
                    *std::min_element(entry.second.begin(), entry.second.end()));
    }
}
