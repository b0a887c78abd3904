#pragma once

// The AES output modes that the engine's port-B show helper keeps, in a show: "PortBPlusAESOutputMode/PortBPlusAESOutputMode.dat", the target's
// whole status as a status file of version 1. Made by the show file manager
// with the engine's name prefix; syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cPortBPlusAESModeArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "PortB Plus AES Out Mode Archiver Restorer";
    static constexpr const char* kTargetName = "PortB Plus AES Out Mode Show Helper";
    static constexpr const char* PBP_AES_OUTPUT_MODE_SUBDIRECTORY = "PortBPlusAESOutputMode";
    static constexpr const char* PBP_AES_OUTPUT_MODE_FILE_NAME = "PortBPlusAESOutputMode.dat";
    static constexpr UBYTE kFileVersion = 1;

    // prefix: the engine's name prefix, empty when it runs in this process.
    explicit cPortBPlusAESModeArchiverRestorer(const char* prefix)
        : cStatusArchiverRestorer(kName, QString(prefix) + kTargetName,
                                  sFile{"cPortBPlusAESModeArchiverRestorer", PBP_AES_OUTPUT_MODE_SUBDIRECTORY, PBP_AES_OUTPUT_MODE_FILE_NAME, kFileVersion})
    {
    }

protected:
    QString SeekFailureText() const override { return QStringLiteral("cPortBPlusAESModeArchiverRestorer::SeekObject() Failed / Incomplete."); }
};
