#pragma once

// The four custom meter sets in a show: copies of the live "Custom1.dat" to
// "Custom4.dat" in "CustomMetering". A recall hands that folder to the
// surface's custom metering manager, which reads them and rewrites its live
// files; until the surface has one, nothing is restored (traced). Syscall
// thread.
#include "Common/Misc/FileLocations.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <functional>

class cCustomMeteringArchiverRestorer : public cArchiverRestorerBase
{
public:
    static constexpr const char* kSubFolder = "CustomMetering";
    static constexpr const char* kFileNameFormat = "Custom%1.dat";
    static constexpr int kNumberOfMeterSets = 4;
    using tLoader = std::function<void(QDir showSubFolder)>;

    // loader: the manager that takes the show's copy on a recall; liveFolder: the folder of the live meter files.
    explicit cCustomMeteringArchiverRestorer(tLoader loader = tLoader(), QString liveFolder = cFileLocations::CustomMetersDirectory());

    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

private:
    const tLoader mLoader;
    const QString mLiveFolder;
};
