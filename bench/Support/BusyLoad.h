#pragma once

// For benchmarks that measure quiet and busy in one run: the load average as
// uptime prints it, and a busy machine made of "yes" processes at nice 19 with
// their output thrown away, ended by their ids. Main thread.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

inline void PrintUptime(const char* when)
{
    std::printf("uptime %s: ", when);
    std::fflush(stdout);
    if (std::system("uptime") != 0)
    {
        std::printf("(uptime failed)\n");
    }
}

inline std::vector<pid_t> StartBusyLoad(int processes)
{
    std::vector<pid_t> started;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char nice[] = "nice";
    char level[] = "-n19";
    char yes[] = "yes";
    char* arguments[] = {nice, level, yes, nullptr};
    for (int i = 0; i < processes; ++i)
    {
        pid_t process = 0;
        if (posix_spawnp(&process, "nice", &actions, nullptr, arguments, environ) == 0)
        {
            started.push_back(process);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

inline void StopBusyLoad(const std::vector<pid_t>& processes)
{
    for (pid_t process : processes)
    {
        kill(process, SIGTERM);
        waitpid(process, nullptr, 0);
    }
}

// The process's peak resident set so far, in MiB.
inline double PeakRSSMiB()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}
