// Linked into every test program (tests/CMakeLists.txt): before anything else of the program runs,
// it forks, and the child runs the program with a home, XDG data, config, cache and runtime folders
// and a temporary folder of its own, below one fresh folder that the parent removes once the child
// has ended. So no test writes below the real home or leaves files behind, and tests run side by
// side never share a data folder. The file locations are fixed while the program loads, so this
// runs ahead of every other constructor. Child programs a test starts inherit the folder; a test
// that sets its own data folder for a child still does.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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
    return setenv(kSandboxVariable, root.c_str(), 1) == 0 && setenv("HOME", (root + "/home").c_str(), 1) == 0 &&
           setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1) == 0 &&
           setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1) == 0 &&
           setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1) == 0 &&
           setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1) == 0 &&
           setenv("TMPDIR", (root + "/tmp").c_str(), 1) == 0;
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

    std::error_code error;
    std::filesystem::remove_all(root, error);
    if (error)
    {
        // A test may leave a folder it made read-only; open them all and try once more.
        for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
        {
            std::error_code ignored;
            if (entry->is_directory(ignored))
            {
                std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
        error.clear();
        std::filesystem::remove_all(root, error);
    }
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

// Priority 101 runs before every constructor without one, the file locations' among them.
__attribute__((constructor(101))) void EnterSandbox()
{
    if (std::getenv(kSandboxVariable) != nullptr)
    {
        return;
    }
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/ostrand-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("test folder");
        _exit(1);
    }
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
}
} // namespace
