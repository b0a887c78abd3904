#pragma once

// Removes a folder (or file) and all below it; where a test left a folder read-only, it opens every
// folder below and tries once more. The error is the last attempt's.
#include <filesystem>
#include <system_error>

inline void RemoveOpeningUp(const std::filesystem::path& path, std::error_code& error)
{
    namespace fs = std::filesystem;
    error.clear();
    fs::remove_all(path, error);
    if (!error)
    {
        return;
    }
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto entry = fs::recursive_directory_iterator(path, ignored);
         !ignored && entry != fs::recursive_directory_iterator(); entry.increment(ignored))
    {
        std::error_code own;
        if (entry->is_directory(own))
        {
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, own);
        }
    }
    error.clear();
    fs::remove_all(path, error);
}
