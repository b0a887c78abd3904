// Linked into every test program (tests/CMakeLists.txt): before anything else of the program runs,
// it forks, and the child runs the program with a home, XDG data, config, cache and runtime folders
// and a temporary folder of its own, below one fresh folder that the parent removes once the child
// has ended. So no test writes below the real home or leaves files behind, and tests run side by
// side never share a data folder. The file locations are fixed while the program loads, so this
// runs ahead of every other constructor, and the child starts the program afresh with the folders in
// its environment. Child programs a test starts inherit the folder; a test that sets its own data
// folder for a child still does. Programs a test started and left running (a test that crashed
// before stopping its peers) are ended with it: they would keep its output open, and CTest would
// wait for them until its time-out instead of reporting the crash.
// Built with OSTRAND_TEST_SANDBOX_LAUNCHER, the same file is a small program that makes the sandbox
// and runs the command it is given in it (CTest starts every test through it): a test program
// started in a sandbox already starts only once, where starting itself again would load it, its
// libraries and the sanitizers' run-time twice for each test.
// Beside this file: the launcher is built without the tree on its include path.
#include "RemoveOpeningUp.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr const char* kSandboxVariable = "OSTRAND_TEST_SANDBOX";

volatile sig_atomic_t gChild = 0;

// A stop asked of the parent (CTest's time-out, Ctrl-C) is passed to the test.
void ForwardSignal(int signalNumber)
{
    if (gChild > 0)
    {
        kill(pid_t(gChild), signalNumber);
    }
}

bool MakeFolders(const std::string& root)
{
    for (const char* sub : {"/home", "/data", "/config", "/cache", "/runtime", "/tmp"})
    {
        if (mkdir((root + sub).c_str(), 0700) != 0)
        {
            return false;
        }
    }
    return true;
}

// The value of a variable in an environment, or null.
const char* Variable(char** environment, const char* name)
{
    const size_t length = std::strlen(name);
    for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry)
    {
        if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=')
        {
            return *entry + length + 1;
        }
    }
    return nullptr;
}

// Runs the program (a path, or a name looked up on the path) in its folders. Built as a shared
// library, this runs before the C library is set up, which takes back any change made to the
// environment here: the child gets a new one.
[[noreturn]] void RestartIn(const char* program, const std::string& root, char** arguments, char** environment)
{
    const std::vector<std::pair<std::string, std::string>> own = {
        {kSandboxVariable, root},           {"HOME", root + "/home"},
        {"XDG_DATA_HOME", root + "/data"},  {"XDG_CONFIG_HOME", root + "/config"},
        {"XDG_CACHE_HOME", root + "/cache"}, {"XDG_RUNTIME_DIR", root + "/runtime"},
        {"TMPDIR", root + "/tmp"},
    };
    std::vector<std::string> entries;
    for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry)
    {
        const std::string text(*entry);
        bool replaced = false;
        for (const auto& variable : own)
        {
            replaced = replaced || text.compare(0, variable.first.size() + 1, variable.first + "=") == 0;
        }
        if (!replaced)
        {
            entries.push_back(text);
        }
    }
    for (const auto& variable : own)
    {
        entries.push_back(variable.first + "=" + variable.second);
    }
    std::vector<char*> pointers;
    for (std::string& entry : entries)
    {
        pointers.push_back(entry.data());
    }
    pointers.push_back(nullptr);
    execvpe(program, arguments, pointers.data());
    std::perror("test program restart");
    _exit(1);
}

// The parent process named in /proc/<pid>/stat, or -1: the fourth field, after the name in brackets,
// which may itself hold blanks and brackets.
pid_t ParentOf(const std::filesystem::path& stat)
{
    FILE* file = std::fopen(stat.c_str(), "r");
    if (file == nullptr)
    {
        return -1;
    }
    char line[1024] = {};
    const size_t length = std::fread(line, 1, sizeof(line) - 1, file);
    std::fclose(file);
    line[length] = '\0';
    const char* end = std::strrchr(line, ')');
    int parent = -1;
    if (end == nullptr || std::sscanf(end + 1, " %*c %d", &parent) != 1)
    {
        return -1;
    }
    return pid_t(parent);
}

// As the sub-reaper of the test, this process inherits every program the test left running; each
// one is ended and reaped, and so are the programs they leave in turn. Returns how many were ended.
int EndLeftOverPrograms()
{
    const pid_t self = getpid();
    // Counted once each: a program killed in one round may still be listed, dying, in the next.
    std::set<pid_t> ended;
    for (int round = 0; round < 100; ++round)
    {
        int found = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error))
        {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") == std::string::npos && ParentOf(entry.path() / "stat") == self)
            {
                const pid_t program = pid_t(std::stol(name));
                kill(program, SIGKILL);
                ended.insert(program);
                ++found;
            }
        }
        while (waitpid(-1, nullptr, WNOHANG) > 0)
        {
        }
        if (found == 0)
        {
            break;
        }
        usleep(10000);
    }
    return int(ended.size());
}

// Waits for the test, removes its folder and ends as the test ended.
[[noreturn]] void WaitAndRemove(pid_t child, const std::string& root)
{
    gChild = child;
    struct sigaction forward = {};
    forward.sa_handler = ForwardSignal;
    sigemptyset(&forward.sa_mask);
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
    {
        sigaction(signalNumber, &forward, nullptr);
    }
    int status = 0;
    pid_t ended = -1;
    do
    {
        ended = waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    const int leftOver = EndLeftOverPrograms();
    if (leftOver > 0)
    {
        std::fprintf(stderr, "test left %d program(s) running; ended them\n", leftOver);
    }

    std::error_code error;
    RemoveOpeningUp(root, error);
    if (error)
    {
        std::fprintf(stderr, "test folder %s not removed: %s\n", root.c_str(), error.message().c_str());
    }
    if (ended < 0)
    {
        _exit(1);
    }
    if (WIFSIGNALED(status))
    {
        const int signalNumber = WTERMSIG(status);
        signal(signalNumber, SIG_DFL);
        raise(signalNumber);
        _exit(128 + signalNumber);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// Makes the sandbox and runs the program in it as the child; the parent waits and removes it.
[[noreturn]] void RunInSandbox(const char* program, char** arguments, char** environment)
{
    const char* base = Variable(environment, "TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/ostrand-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("test folder");
        _exit(1);
    }
    // Orphans of the test come to this process rather than to init, so that it can end them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t child = fork();
    if (child < 0)
    {
        std::perror("fork");
        std::filesystem::remove(pattern);
        _exit(1);
    }
    if (child > 0)
    {
        WaitAndRemove(child, pattern);
    }
    if (!MakeFolders(pattern))
    {
        std::perror("test folders");
        _exit(1);
    }
    RestartIn(program, pattern, arguments, environment);
}

#ifndef OSTRAND_TEST_SANDBOX_LAUNCHER
// Priority 101 runs before every constructor without one in the program, the file locations' among
// them; built as a shared library, the loader runs it before every other library's.
__attribute__((constructor(101))) void EnterSandbox(int, char** arguments, char** environment)
{
    // Read from the environment the loader hands over: before the C library is set up, getenv
    // finds nothing, and the restarted child would make a sandbox of its own again.
    if (Variable(environment, kSandboxVariable) != nullptr)
    {
        return;
    }
    RunInSandbox("/proc/self/exe", arguments, environment);
}
#endif
} // namespace

#ifdef OSTRAND_TEST_SANDBOX_LAUNCHER
int main(int argumentCount, char** arguments, char** environment)
{
    if (argumentCount < 2)
    {
        std::fprintf(stderr, "usage: %s <command> [arguments...]\n", arguments[0]);
        return 2;
    }
    if (Variable(environment, kSandboxVariable) != nullptr)
    {
        execvp(arguments[1], arguments + 1);
        std::perror(arguments[1]);
        return 127;
    }
    RunInSandbox(arguments[1], arguments + 1, environment);
}
#endif
