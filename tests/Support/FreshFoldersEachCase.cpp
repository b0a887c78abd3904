// Linked into every GoogleTest program (ostrand_test): CTest runs several cases of one suite in one
// start of the program (cmake/AddTestGroups.cmake), and each case still finds the sandbox's home,
// data, config, cache and temporary folders (Support/TestSandbox.cpp) as the first case found them.
// What was there when the first case started (made by the program's main, its environments or the
// suite's set-up) stays; whatever a case leaves beside it is removed when the case ends. The
// runtime folder is left alone: an application object that lives across cases keeps its sockets
// there. Only the first test program of the sandbox does this: a copy of itself that a case starts
// (with the sandbox in its environment) leaves what it writes for that case to read.
#include "RemoveOpeningUp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

constexpr const char* kFolders[] = {"home", "data", "config", "cache", "tmp"};
// The process that empties the folders, named in the environment its children inherit.
constexpr const char* kOwnerVariable = "OSTRAND_TEST_CASE_FOLDERS_OWNER";

class cFreshFoldersEachCase : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        if (mStarted)
        {
            return;
        }
        mStarted = true;
        const char* root = std::getenv("OSTRAND_TEST_SANDBOX");
        if (root == nullptr || *root == '\0')
        {
            return;
        }
        for (const char* folder : kFolders)
        {
            const fs::path path = fs::path(root) / folder;
            std::error_code error;
            if (fs::is_directory(path, error))
            {
                mFolders.push_back(path);
                Remember(path);
            }
        }
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (const fs::path& folder : mFolders)
        {
            RemoveNew(folder);
        }
    }

private:
    void Remember(const fs::path& folder)
    {
        std::error_code error;
        for (auto entry = fs::recursive_directory_iterator(folder, error);
             !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        {
            mKept.insert(entry->path().string());
        }
    }

    // Removes every entry below folder that the first case did not find.
    void RemoveNew(const fs::path& folder)
    {
        std::vector<fs::path> gone;
        std::error_code error;
        for (auto entry = fs::recursive_directory_iterator(folder, error);
             !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        {
            if (mKept.count(entry->path().string()) == 0)
            {
                gone.push_back(entry->path());
                entry.disable_recursion_pending();
            }
        }
        for (const fs::path& path : gone)
        {
            std::error_code removal;
            RemoveOpeningUp(path, removal);
            if (removal)
            {
                std::fprintf(stderr, "left by a test case, not removed: %s: %s\n", path.c_str(),
                             removal.message().c_str());
            }
        }
    }

    bool mStarted = false;
    std::vector<fs::path> mFolders;
    std::set<std::string> mKept;
};

// Made before main, while the program has no other thread; GoogleTest owns the listener from here on.
struct sRegistration
{
    sRegistration()
    {
        if (std::getenv(kOwnerVariable) != nullptr)
        {
            return;
        }
        setenv(kOwnerVariable, std::to_string(getpid()).c_str(), 1);
        testing::UnitTest::GetInstance()->listeners().Append(new cFreshFoldersEachCase);
    }
} gRegistration;
} // namespace
