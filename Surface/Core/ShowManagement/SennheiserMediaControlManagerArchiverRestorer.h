#pragma once

// The engine's media-control manager settings in a show: "SennheiserMediaControlManager/SennheiserMediaControlManager.dat", the target's
// whole status as a status file of version 1. Made by the show file manager
// with the engine's name prefix; syscall thread.
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

class cSennheiserMediaControlManagerArchiverRestorer : public cStatusArchiverRestorer
{
public:
    static constexpr const char* kName = "Sennheiser Media Control Manager Archiver Restorer";
    static constexpr const char* kTargetName = "Sennheiser Media Control Manager";
    static constexpr const char* SENNHEISER_MEDIA_CONTROL_MANAGER_SUBDIRECTORY = "SennheiserMediaControlManager";
    static constexpr const char* SENNHEISER_MEDIA_CONTROL_MANAGER_FILE_NAME = "SennheiserMediaControlManager.dat";
    static constexpr UBYTE kFileVersion = 1;

    // prefix: the engine's name prefix, empty when it runs in this process.
    explicit cSennheiserMediaControlManagerArchiverRestorer(const char* prefix)
        : cStatusArchiverRestorer(kName, QString(prefix) + kTargetName,
                                  sFile{"cSennheiserMediaControlManagerArchiverRestorer", SENNHEISER_MEDIA_CONTROL_MANAGER_SUBDIRECTORY, SENNHEISER_MEDIA_CONTROL_MANAGER_FILE_NAME, kFileVersion})
    {
    }

protected:
    QString OpenFailureText() const override { return QStringLiteral("Unable to open file %1"); }
};
