#pragma once

// "User Profile Manager": the unit's ten user profiles (parameter n for user
// n), who may log in to the touch screen and with which rights. Each user
// has a text file in the user-profiles folder ("Admin.prof", "User 002.prof"
// to "User 010.prof"), owner-only; a missing one is written with the user's
// default. The administrator (user 0) is reset at every start and only its
// password hash, login scene and description can ever change. A file that
// cannot be read is kept beside as ".bad" before its default replaces it.
// Password hashes are never traced. Created by the engine box under the
// message-poll lock and owned by it; syscall thread only; no lock. A profile
// taken by message is written by the process's file worker
// (cJVNetPendingFiles), in the order taken, never under the poll lock; until
// then a manager made again on the folder reads what the file will hold.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserProfile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

class QTextStream;

class cUserProfileManager : public cNetObject
{
public:
    static constexpr const char* kName = "User Profile Manager";
    static constexpr UWORD kNumberOfUsers = 10;
    static constexpr UWORD kNumberOfParameters = kNumberOfUsers;
    static constexpr UWORD kAdministrator = 0;
    static constexpr int kFileVersion = 1;
    static constexpr const char* kFolderName = "UserProfiles";

    // The flag (a unit input's state) has no effect. The folder defaults to
    // the data folder's "UserProfiles".
    explicit cUserProfileManager(bool unitInput, const QString& folder = QString());
    ~cUserProfileManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    QString GetUserProfileFilePath(UWORD id) const;
    // A default profile, with a trace, for an ID above 9.
    cUserProfile GetUserProfile(UWORD id) const;
    // Store without writing the file; for user 0 only hash, scene and description.
    bool SetUserProfile(const cUserProfile& profile, UWORD id);
    bool SetDefaultUserProfile(UWORD id);
    static cUserProfile GetDefaultUserProfile(UWORD id);
    static cUserProfile CreateAdminProfile();

    // Posted to the file worker, behind the file's jobs still waiting; false only for a bad ID.
    bool WriteUserProfile(UWORD id);
    static bool WriteUserProfile(const QString& path, const cUserProfile& profile);
    bool WriteDefaultUserProfile(UWORD id);
    // A missing file reads as true and leaves profile as it was. A write still waiting on the
    // file worker is read in the file's place.
    static bool ReadUserProfile(const QString& path, cUserProfile& profile);
    void ReadAndStoreUserProfile(UWORD id);
    void ReadAndStoreAllUserProfiles();
    void CreateMissingUserProfiles();
    void RemoveAdminUserProfileFile();
    void RemoveAllUserProfilesFiles();

    void SendUserProfileMessage(UWORD id, UWORD connectionId, UWORD handle, UWORD method);
    // Takes a profile message for a user; true when it was stored. The file is written by the
    // file worker.
    bool NewUserProfileMessage(const cJVNetMessage& message, UWORD id);
    // Runs on the file worker before each write of a profile taken by message: a test's stand-in
    // for a slow disk.
    void SetBeforeWrite(std::function<void()> hook) { mBeforeWrite = std::move(hook); }

    // The file's text form.
    static void WriteText(QTextStream& stream, const cUserProfile& profile);
    // False, with a trace, for a file of another version.
    static bool ReadText(QTextStream& stream, cUserProfile& profile);

private:
    static bool IsValidId(UWORD id);
    static QByteArray FileBytes(const cUserProfile& profile);

    QString mFolder;
    std::array<cUserProfile, kNumberOfUsers> mProfiles;
    std::function<void()> mBeforeWrite;
};
