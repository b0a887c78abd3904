#pragma once

// For the benchmarks that compare two sides quiet and busy in one run: the
// load average printed by uptime, a busy load of "yes" processes at nice 19
// with their output thrown away, the median of a side's repetitions and the
// process's peak resident set.
// Main thread of a benchmark program.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace nBusyLoad
{
constexpr int kLoadProcesses = 15;

inline void Uptime(const char* when)
{
    std::printf("uptime %s: ", when);
    std::fflush(stdout);
    if (std::system("uptime") != 0)
    {
        std::printf("(uptime failed)\n");
    }
}

// The processes' ids, to end them with Stop.
inline std::vector<pid_t> Start(int processes = kLoadProcesses)
{
    std::vector<pid_t> started;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // setpriv ties each process to this one, so that a benchmark that crashes leaves no load behind.
    char setpriv[] = "setpriv";
    char deathSignal[] = "--pdeathsig=TERM";
    char nice[] = "nice";
    char level[] = "-n19";
    char yes[] = "yes";
    char* arguments[] = {setpriv, deathSignal, nice, level, yes, nullptr};
    for (int i = 0; i < processes; ++i)
    {
        pid_t process = 0;
        if (posix_spawnp(&process, "setpriv", &actions, nullptr, arguments, environ) == 0)
        {
            started.push_back(process);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

inline void Stop(const std::vector<pid_t>& processes)
{
    for (pid_t process : processes)
    {
        kill(process, SIGTERM);
        waitpid(process, nullptr, 0);
    }
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
// The process's peak resident set so far, in MiB.
inline double PeakRSSMiB()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}
} // namespace nBusyLoad
