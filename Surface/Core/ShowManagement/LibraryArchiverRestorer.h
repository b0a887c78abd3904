#pragma once

// The user libraries in a show: a copy of the live "Library.dat" in
// "Libraries". A recall hands the show's copy, open, to the surface's library
// manager, which replaces the user libraries with it; until the surface has
// one, nothing is restored (traced). Syscall thread.
#include "Common/Misc/FileLocations.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <QFile>

#include <functional>

class cLibraryArchiverRestorer : public cArchiverRestorerBase
{
public:
    static constexpr const char* kSubFolder = "Libraries";
    static constexpr const char* kFileName = "Library.dat";
    using tLoader = std::function<void(QIODevice& showFile)>;

    // loader: the manager that takes the show's copy on a recall; liveFile: the live library file.
    explicit cLibraryArchiverRestorer(tLoader loader = tLoader(), QString liveFile = cFileLocations::UserLibraryFilePath());

    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

private:
    const tLoader mLoader;
    const QString mLiveFile;
};
