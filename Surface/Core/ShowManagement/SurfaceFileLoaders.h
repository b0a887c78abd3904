#pragma once

// Where the show components of the surface's files find the managers that
// take a recalled show's copies: the surface sets them once it has its
// managers and clears them before they go. The components built by the show
// file manager read them at each recall, so a show file manager made before
// the surface's initial enquiry restores into managers made after it. Any
// thread: the loaders are guarded by a lock of their own and called outside
// it, on the thread of the recall (the syscall thread).
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <functional>
#include <memory>

class QIODevice;
class QTextStream;

namespace nSurfaceFileLoaders
{
struct sLoaders
{
    std::function<void(QIODevice& showFile)> mLibraries;
    std::function<void(QDir showSubFolder)> mCustomMetering;
    std::function<void(QDir showSubFolder)> mQuickNames;
    std::function<void(QTextStream& showFile)> mPreferences;
};

// Empty loaders: none of the managers is there.
void Set(sLoaders loaders);

// The four show components, each handing its copies to the loader set at the time of the recall.
std::unique_ptr<cArchiverRestorerBase> MakeLibraries(const char* enginePrefix);
std::unique_ptr<cArchiverRestorerBase> MakeCustomMetering(const char* enginePrefix);
std::unique_ptr<cArchiverRestorerBase> MakeQuickNames(const char* enginePrefix);
std::unique_ptr<cArchiverRestorerBase> MakePreferences(const char* enginePrefix);
} // namespace nSurfaceFileLoaders
