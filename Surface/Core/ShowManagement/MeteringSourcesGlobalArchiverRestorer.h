#pragma once

// The engine's global metering sources in a show: "MeteringSourcesGlobal/MeteringSourcesGlobal.dat", the target's
// whole status as a status file of version 1. Made by the show file manager
// with the engine's name prefix; syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cMeteringSourcesGlobalArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "Metering Sources Global Archiver Restorer";
    static constexpr const char* kTargetName = "Global Metering Sources";
    static constexpr const char* METERING_SOURCES_GLOBAL_SUBDIRECTORY = "MeteringSourcesGlobal";
    static constexpr const char* METERING_SOURCES_GLOBAL_FILE_NAME = "MeteringSourcesGlobal.dat";
    static constexpr UBYTE kFileVersion = 1;

    // prefix: the engine's name prefix, empty when it runs in this process.
    explicit cMeteringSourcesGlobalArchiverRestorer(const char* prefix)
        : cStatusArchiverRestorer(kName, QString(prefix) + kTargetName,
                                  sFile{"cMeteringSourcesGlobalArchiverRestorer", METERING_SOURCES_GLOBAL_SUBDIRECTORY, METERING_SOURCES_GLOBAL_FILE_NAME, kFileVersion})
    {
    }
};
