#pragma once

// For programs that read and write the factory data folder (the "Resources"
// folder beside the executable's own folder, cFileLocations::
// FactoryDataDirectory()): the program starts itself again from a link to its
// executable (a copy where links cannot be made) in a fresh temporary folder,
// so that its factory data folder is a temporary one that no other run sees,
// never the build tree's. Call it first thing, before any thread exists; it
// returns only in the restarted program, where TemporaryFactoryRoot() names
// the folder (inside the test sandbox when there is one, so that the sandbox
// removes it; others call RemoveTemporaryFactoryFolder at the end).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace nTemporaryFactoryFolder
{
constexpr const char* kRootVariable = "OSTRAND_TEMPORARY_FACTORY_ROOT";
} // namespace nTemporaryFactoryFolder

// The folder that holds "bin" (the program) and "Resources"; empty before the restart.
inline std::string TemporaryFactoryRoot()
{
    const char* const root = std::getenv(nTemporaryFactoryFolder::kRootVariable);
    return root != nullptr ? std::string(root) : std::string();
}

inline void RunFromTemporaryFactoryFolder(char** argv)
{
    if (!TemporaryFactoryRoot().empty())
    {
        return;
    }
    const char* sandbox = std::getenv("OSTRAND_TEST_SANDBOX");
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = sandbox != nullptr ? std::string(sandbox)
                                             : std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp");
    pattern += "/factory-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("temporary factory folder");
        std::exit(1);
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path bin = std::filesystem::path(pattern) / "bin";
    std::filesystem::create_directories(bin, error);
    std::filesystem::create_directories(std::filesystem::path(pattern) / "Resources", error);
    const std::filesystem::path copy = bin / executable.filename();
    std::filesystem::create_hard_link(executable, copy, error);
    if (error)
    {
        error.clear();
        std::filesystem::copy_file(executable, copy, error);
    }
    if (error || setenv(nTemporaryFactoryFolder::kRootVariable, pattern.c_str(), 1) != 0)
    {
        std::fprintf(stderr, "could not place the program in %s: %s\n", pattern.c_str(), error.message().c_str());
        std::exit(1);
    }
    execv(copy.c_str(), argv);
    std::perror("restart in the temporary factory folder");
    std::exit(1);
}

// For programs outside the test sandbox, at their end.
inline void RemoveTemporaryFactoryFolder()
{
    const std::string root = TemporaryFactoryRoot();
    if (!root.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
}
