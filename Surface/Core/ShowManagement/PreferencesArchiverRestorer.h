#pragma once

// The surface preferences in a show: a copy of the live preferences file as
// "Preferences/Preferences.dat". A recall hands the show's copy, open as
// text, to the surface's preferences manager, which reads it and rewrites its
// live file; until the surface has one, nothing is restored (traced).
// Syscall thread.
#include "Common/Misc/FileLocations.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <functional>

class QTextStream;

class cPreferencesArchiverRestorer : public cArchiverRestorerBase
{
public:
    static constexpr const char* kSubFolder = "Preferences";
    static constexpr const char* kFileName = "Preferences.dat";
    using tLoader = std::function<void(QTextStream& showFile)>;

    // loader: the manager that takes the show's copy on a recall; liveFile: the live preferences file.
    explicit cPreferencesArchiverRestorer(tLoader loader = tLoader(), QString liveFile = cFileLocations::PreferencesFilePath());

    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

private:
    const tLoader mLoader;
    const QString mLiveFile;
};
