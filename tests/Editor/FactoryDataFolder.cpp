#include "tests/Editor/FactoryDataFolder.h"

#include "tests/Support/TemporaryFactoryFolder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{
// After the sandbox's start (101) and before the rest of the program's constructors.
__attribute__((constructor(102))) void StartInTemporaryFactoryFolder(int, char** argv, char**)
{
    RunFromTemporaryFactoryFolder(argv);
}
} // namespace

bool LayOutFactoryData()
{
    std::error_code error;
    const std::filesystem::path resources = std::filesystem::path(TemporaryFactoryRoot()) / "Resources";
    std::filesystem::copy(OSTRAND_FACTORY_DATA_SOURCE, resources, std::filesystem::copy_options::recursive, error);
    // The factory libraries are made by the build, not kept in the tree.
    if (!error)
    {
        std::filesystem::copy(OSTRAND_FACTORY_LIBRARIES, resources / "Factory Libraries",
                              std::filesystem::copy_options::recursive, error);
    }
    if (error)
    {
        std::fprintf(stderr, "could not lay out the factory data: %s\n", error.message().c_str());
        return false;
    }
    return true;
}
