#pragma once

// The channel quick names in a show: a copy of the live
// "ChannelQuickName.dat" in "QuickName". A recall hands that folder to the
// surface's quick name manager, which reads it and rewrites its live file;
// until the surface has one, nothing is restored (traced). Syscall thread.
#include "Common/Misc/FileLocations.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <functional>

class cQuickNameArchiverRestorer : public cArchiverRestorerBase
{
public:
    static constexpr const char* kSubFolder = "QuickName";
    static constexpr const char* kFileName = "ChannelQuickName.dat";
    using tLoader = std::function<void(QDir showSubFolder)>;

    // loader: the manager that takes the show's copy on a recall; liveFolder: the folder of the live quick name file.
    explicit cQuickNameArchiverRestorer(tLoader loader = tLoader(), QString liveFolder = cFileLocations::QuickNameDirectory());

    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

private:
    const tLoader mLoader;
    const QString mLiveFolder;
};
