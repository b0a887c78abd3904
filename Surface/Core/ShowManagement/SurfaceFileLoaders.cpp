/*
 * Keeps one set of loader callbacks behind a mutex and builds four archivers whose callbacks look
 * their loader up at the moment they run. Set replaces the whole set at once, so a later Set also
 * reaches archivers that already exist.
 */
#include "Surface/Core/ShowManagement/SurfaceFileLoaders.h"

#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/CustomMeteringArchiverRestorer.h"
#include "Surface/Core/ShowManagement/LibraryArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PreferencesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/QuickNameArchiverRestorer.h"

#include <QMutex>
#include <QMutexLocker>

namespace nSurfaceFileLoaders
{
namespace
{
QMutex gMutex;
sLoaders gLoaders;

sLoaders Current()
{
    QMutexLocker locker(&gMutex);
    return gLoaders;
}

// Calls the loader the member picks, or traces that its manager is not there.
template <typename tMember, typename tArgument>
void Call(tMember member, tArgument& argument, const char* what)
{
    // Works on a copy, so the lock is free while the loader runs. gMutex is not recursive: a
    // loader that called Set under the lock would deadlock.
    const sLoaders loaders = Current();
    // Calling an empty std::function would throw, so a missing loader is traced and skipped.
    if (!(loaders.*member))
    {
        DEBUG_DIAGNOSTIC_TRACE("The surface has no %s manager yet; the show's %s are not restored", what, what);
        return;
    }
    (loaders.*member)(argument);
}
} // namespace

void Set(sLoaders loaders)
{
    QMutexLocker locker(&gMutex);
    gLoaders = std::move(loaders);
}

std::unique_ptr<cArchiverRestorerBase> MakeLibraries(const char*)
{
    // The lambda captures nothing; it names only the member to look up.
    return std::make_unique<cLibraryArchiverRestorer>(
        [](QIODevice& file) { Call(&sLoaders::mLibraries, file, "library"); });
}

std::unique_ptr<cArchiverRestorerBase> MakeCustomMetering(const char*)
{
    return std::make_unique<cCustomMeteringArchiverRestorer>(
        [](QDir folder) { Call(&sLoaders::mCustomMetering, folder, "custom metering"); });
}

std::unique_ptr<cArchiverRestorerBase> MakeQuickNames(const char*)
{
    return std::make_unique<cQuickNameArchiverRestorer>(
        [](QDir folder) { Call(&sLoaders::mQuickNames, folder, "quick name"); });
}

std::unique_ptr<cArchiverRestorerBase> MakePreferences(const char*)
{
    return std::make_unique<cPreferencesArchiverRestorer>(
        [](QTextStream& stream) { Call(&sLoaders::mPreferences, stream, "preferences"); });
}
} // namespace nSurfaceFileLoaders
