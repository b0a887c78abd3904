#pragma once

// Prints what the console reporter prints and keeps each repetition's real
// time per iteration, by benchmark, in the unit the program reports in.
#include <benchmark/benchmark.h>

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
