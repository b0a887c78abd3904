#pragma once

// Puts the role profiles into a show and takes them back: the engine's "Role
// Manager" and the surface's "Surface Role Manager", each status kept as a
// status file in "RoleManager" ("StageBoxRoleManagerData.dat",
// "SurfaceRoleManagerData.dat"). A store needs both targets found; a recall
// restores the surface first, then the engine, each only from a file with
// version 1. A silent target is given up after the time-out. Made by the
// show file manager under the message-poll lock; syscall thread.
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <QDir>
#include <QString>

class QTextStream;
class cShowFileManager;

#define ROLE_MANAGER_SUBDIRECTORY "RoleManager"
#define STAGEBOX_ROLE_MANAGER_FILE_NAME "StageBoxRoleManagerData.dat"
#define SURFACE_ROLE_MANAGER_FILE_NAME "SurfaceRoleManagerData.dat"

class cRoleManagerArchiverRestorer : public cArchiverRestorerSeekObjectBase
{
public:
    static constexpr const char* kName = "Role Manager Archiver Restorer";
    static constexpr const char* kEngineTarget = "Role Manager";
    static constexpr const char* kSurfaceTarget = "Surface Role Manager";
    static constexpr UWORD kReplyTimeoutTicks = 250;

    enum eState : int
    {
        IDLE = 0,
        WAITING_ENGINE = 1,
        WAITING_SURFACE = 2,
        RESTORING_ENGINE = 3,
        RESTORING_SURFACE = 4,
    };

    // enginePrefix: the engine's object-name prefix. Starts the find at once.
    cRoleManagerArchiverRestorer(cShowFileManager* manager, const QString& enginePrefix = QString());

    bool GetArchiveComplete() const override { return mState == IDLE; }
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ActionTick() override;

    bool IsEngineFound() const { return mEngineFound; }
    bool IsSurfaceFound() const { return mSurfaceFound; }

private:
    void GetStatus();
    void ArchiveStatus(const cJVNetMessage& reply, const char* fileName);
    void RestoreStatus();
    void SetStatus(QTextStream& stream);
    bool IsFrom(const cJVNetMessage& message, UWORD connectionId, UWORD handle) const;

    // Kept, as the manager hands it over; nothing needs it yet.
    [[maybe_unused]] cShowFileManager* mManager;
    QDir mShowFolder;
    bool mEngineFound = false;
    UWORD mEngineConnectionId = kNoConnection;
    UWORD mEngineHandle = kNoHandle;
    bool mSurfaceFound = false;
    UWORD mSurfaceConnectionId = kNoConnection;
    UWORD mSurfaceHandle = kNoHandle;
    int mState = IDLE;
    UWORD mTicksWaiting = 0;
};
