#pragma once

// The file locations are fixed when a program loads, so a bench that writes files runs itself again
// in a child whose home and data home are a fresh folder, removed when the child ends.
#include <QDir>

#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace nFreshHomeChild
{
// In the parent: runs the program in the child and gives the child's exit code, with ran set. In
// the child (the variable set): returns 0 at once with ran clear, and the bench goes on.
inline int RunInFreshHome(const char* variable, const char* pattern, char** argv, bool& ran)
{
    ran = std::getenv(variable) == nullptr;
    if (!ran)
    {
        return 0;
    }
    std::string folder = pattern;
    if (mkdtemp(folder.data()) == nullptr)
    {
        return 1;
    }
    const pid_t child = fork();
    if (child == 0)
    {
        setenv(variable, folder.c_str(), 1);
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        execv("/proc/self/exe", argv);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    QDir(QString::fromStdString(folder)).removeRecursively();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
} // namespace nFreshHomeChild
