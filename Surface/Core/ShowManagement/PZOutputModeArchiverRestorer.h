#pragma once

// The digital output modes that the engine's PZ port show helper keeps, in a show: "PZOutputMode/PZPortBOutputMode.dat", the target's
// whole status as a status file of version 1. Made by the show file manager
// with the engine's name prefix; syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cPZOutputModeArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "PZ Output Mode Archiver Restorer";
    static constexpr const char* kTargetName = "Digital Output Mode Show Helper";
    static constexpr const char* PZ_OUTPUT_MODE_SUBDIRECTORY = "PZOutputMode";
    static constexpr const char* PZ_OUTPUT_MODE_FILE_NAME = "PZPortBOutputMode.dat";
    static constexpr UBYTE kFileVersion = 1;

    // prefix: the engine's name prefix, empty when it runs in this process.
    explicit cPZOutputModeArchiverRestorer(const char* prefix)
        : cStatusArchiverRestorer(kName, QString(prefix) + kTargetName,
                                  sFile{"cPZOutputModeArchiverRestorer", PZ_OUTPUT_MODE_SUBDIRECTORY, PZ_OUTPUT_MODE_FILE_NAME, kFileVersion})
    {
    }

protected:
    QString SeekFailureText() const override { return QStringLiteral("cPZOutputModeArchiverRestorer::SeekObject() Failed / Incomplete."); }
};
