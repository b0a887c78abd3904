#include "StageBox/Core/UserProfileManager.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace
{
constexpr const char* kExtension = "prof";
constexpr int kNumberOfPermissions = nPermissions::NUMBER_OF_PERMISSIONS;

// The files hold password hashes: only their owner may read them.
constexpr unsigned kOwnerOnlyMode = 0600;

// Bytes kept as they are: the stored name and description may be any 8-bit text.
void UseLatin1(QTextStream& stream)
{
    stream.setCodec("ISO-8859-1");
}

// A file that could not be read is kept for inspection rather than overwritten: moved aside by the
// file worker, which then writes the default in its place, or, when it cannot be moved, leaves it.
void SetAsideAndWriteDefault(const QString& path, const QByteArray& bytes)
{
    const QString aside = path + ".bad";
    cJVNetPendingFiles::SetAsideAndWrite(path, aside, bytes, kOwnerOnlyMode, nullptr, [path, aside](bool kept) {
        if (kept)
        {
            DEBUG_ERR_TRACE("Unreadable user profile kept as %s", qPrintable(aside));
            return;
        }
        // What failed, the move or the write, is traced by the worker.
        DEBUG_ERR_TRACE("Unreadable user profile %s was not replaced by the default", qPrintable(path));
    });
}
} // namespace

cUserProfileManager::cUserProfileManager(bool, const QString& folder)
    : cNetObject(kName, kNumberOfParameters, false, false),
      mFolder(folder.isEmpty() ? cFileLocations::UserProfilesDirectory() : folder)
{
    mProfiles[kAdministrator] = CreateAdminProfile();
    RemoveAdminUserProfileFile();
    CreateMissingUserProfiles();
    ReadAndStoreAllUserProfiles();
}

cUserProfileManager::~cUserProfileManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cUserProfileManager::IsValidId(UWORD id)
{
    if (id >= kNumberOfUsers)
    {
        DEBUG_ERR_TRACE("Invalid User ID %d", int(id));
        return false;
    }
    return true;
}

QString cUserProfileManager::GetUserProfileFilePath(UWORD id) const
{
    const QString base = id == kAdministrator ? QString("Admin") : QString("User %1").arg(id + 1, 3, 10, QChar('0'));
    QString path = mFolder + "/" + base + "." + kExtension;
    return path.replace('\\', '/');
}

cUserProfile cUserProfileManager::CreateAdminProfile()
{
    cUserProfile profile;
    profile.SetUserName("Admin");
    profile.SetActive(true);
    return profile;
}

cUserProfile cUserProfileManager::GetDefaultUserProfile(UWORD id)
{
    if (id == kAdministrator)
    {
        return CreateAdminProfile();
    }
    cUserProfile profile;
    profile.SetUserName(QString("User %1").arg(id + 1).toLatin1().left(cUserProfile::kUserNameMaximum).constData());
    return profile;
}

cUserProfile cUserProfileManager::GetUserProfile(UWORD id) const
{
    return IsValidId(id) ? mProfiles[id] : cUserProfile();
}

bool cUserProfileManager::SetUserProfile(const cUserProfile& profile, UWORD id)
{
    if (!IsValidId(id))
    {
        return false;
    }
    if (id != kAdministrator)
    {
        mProfiles[id] = profile;
        return true;
    }
    // The administrator keeps its name, flag and every permission.
    cUserProfile& admin = mProfiles[kAdministrator];
    admin = CreateAdminProfile();
    admin.SetPasswordHash(profile.GetPasswordHash());
    admin.SetSceneRecallNumber(profile.GetSceneRecallNumber());
    admin.SetComment(profile.GetComment());
    return true;
}

bool cUserProfileManager::SetDefaultUserProfile(UWORD id)
{
    return IsValidId(id) && SetUserProfile(GetDefaultUserProfile(id), id);
}

// ---- files ----

void cUserProfileManager::WriteText(QTextStream& stream, const cUserProfile& profile)
{
    UseLatin1(stream);
    stream << kFileVersion << '\n';
    stream << QString::fromLatin1(profile.GetUserName()) << '\n';
    stream << profile.GetPasswordHash() << '\n';
    stream << (profile.IsActive() ? 1 : 0) << '\n';
    stream << QString::fromLatin1(profile.GetComment()) << '\n';
    stream << profile.GetSceneRecallNumber() << '\n';
    for (int p = 0; p < kNumberOfPermissions; ++p)
    {
        stream << (profile.HasPermission(nPermissions::eUserPermissions(p)) ? 1 : 0) << '\n';
    }
}

bool cUserProfileManager::ReadText(QTextStream& stream, cUserProfile& profile)
{
    UseLatin1(stream);
    const uint version = stream.readLine().toUInt();
    if ((version & 0xFF) != uint(kFileVersion))
    {
        DEBUG_ERR_TRACE("Bad version number %u. User profile file is corrupt", version);
        return false;
    }
    profile.SetUserName(stream.readLine().toLatin1().left(cUserProfile::kUserNameMaximum).constData());
    profile.SetPasswordHash(ULONG(stream.readLine().toULong()));
    profile.SetActive(stream.readLine().toInt() != 0);
    profile.SetComment(stream.readLine().toLatin1().left(cUserProfile::kCommentMaximum).constData());
    profile.SetSceneRecallNumber(UWORD(stream.readLine().toUInt()));
    // A file from before a permission existed grants it.
    for (int p = 0; p < kNumberOfPermissions; ++p)
    {
        const QString line = stream.atEnd() ? QString() : stream.readLine();
        profile.SetPermission(line.isEmpty() || line.toInt() != 0, nPermissions::eUserPermissions(p));
    }
    return true;
}

QByteArray cUserProfileManager::FileBytes(const cUserProfile& profile)
{
    QByteArray bytes;
    QTextStream stream(&bytes, QIODevice::WriteOnly);
    WriteText(stream, profile);
    stream.flush();
    return bytes;
}

bool cUserProfileManager::WriteUserProfile(const QString& path, const cUserProfile& profile)
{
    // Written by the file worker behind the path's jobs still waiting, owner-only from the first
    // byte (the file holds a password hash); what it is about to hold is read back at once.
    cJVNetPendingFiles::Write(path, FileBytes(profile), kOwnerOnlyMode);
    return true;
}

bool cUserProfileManager::WriteUserProfile(UWORD id)
{
    return IsValidId(id) && WriteUserProfile(GetUserProfileFilePath(id), mProfiles[id]);
}

bool cUserProfileManager::WriteDefaultUserProfile(UWORD id)
{
    return IsValidId(id) && WriteUserProfile(GetUserProfileFilePath(id), GetDefaultUserProfile(id));
}

bool cUserProfileManager::ReadUserProfile(const QString& path, cUserProfile& profile)
{
    QByteArray pending;
    switch (cJVNetPendingFiles::Pending(path, &pending))
    {
    case cJVNetPendingFiles::WRITE_PENDING:
    {
        // What the file is about to hold.
        QTextStream stream(&pending, QIODevice::ReadOnly);
        return ReadText(stream, profile);
    }
    case cJVNetPendingFiles::REMOVAL_PENDING:
        return true;
    case cJVNetPendingFiles::NOTHING_PENDING:
        break;
    }
    QFile file(path);
    if (!file.exists())
    {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return false;
    }
    QTextStream stream(&file);
    cUserProfile read = profile;
    if (!ReadText(stream, read))
    {
        return false;
    }
    profile = read;
    return true;
}

void cUserProfileManager::ReadAndStoreUserProfile(UWORD id)
{
    if (!IsValidId(id))
    {
        return;
    }
    const QString path = GetUserProfileFilePath(id);
    cUserProfile profile;
    if (ReadUserProfile(path, profile))
    {
        SetUserProfile(profile, id);
        return;
    }
    SetDefaultUserProfile(id);
    SetAsideAndWriteDefault(path, FileBytes(mProfiles[id]));
}

void cUserProfileManager::ReadAndStoreAllUserProfiles()
{
    for (UWORD id = 0; id < kNumberOfUsers; ++id)
    {
        ReadAndStoreUserProfile(id);
    }
}

void cUserProfileManager::CreateMissingUserProfiles()
{
    // The folder is made by the file worker with the first file.
    for (UWORD id = 0; id < kNumberOfUsers; ++id)
    {
        const QString path = GetUserProfileFilePath(id);
        const cJVNetPendingFiles::ePending pending = cJVNetPendingFiles::Pending(path);
        if (pending == cJVNetPendingFiles::REMOVAL_PENDING ||
            (pending == cJVNetPendingFiles::NOTHING_PENDING && !QFileInfo::exists(path)))
        {
            SetDefaultUserProfile(id);
            WriteUserProfile(id);
        }
    }
}

void cUserProfileManager::RemoveAdminUserProfileFile()
{
    const QString path = GetUserProfileFilePath(kAdministrator);
    // Removed by the file worker, behind a profile sent before a restart and still being written.
    if (cJVNetPendingFiles::Pending(path) != cJVNetPendingFiles::NOTHING_PENDING || QFileInfo::exists(path))
    {
        cJVNetPendingFiles::Remove(path);
    }
    DEBUG_HISTORY_TRACE("Admin User Profile reset");
}

void cUserProfileManager::RemoveAllUserProfilesFiles()
{
    QDir(mFolder).removeRecursively();
}

// ---- messages ----

void cUserProfileManager::SendUserProfileMessage(UWORD id, UWORD connectionId, UWORD handle, UWORD method)
{
    if (!IsValidId(id))
    {
        return;
    }
    cJVNetMessage message;
    cUserProfile::PackJVNetMessage(mProfiles[id], message);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

bool cUserProfileManager::NewUserProfileMessage(const cJVNetMessage& message, UWORD id)
{
    if (!IsValidId(id))
    {
        return false;
    }
    if (message.GetLength() < 1 || message.GetDataBufferUBYTE(0) != cUserProfile::kMessageVersion)
    {
        DEBUG_ERR_TRACE("Version mismatch %d", message.GetLength() < 1 ? -1 : int(message.GetDataBufferUBYTE(0)));
        return false;
    }
    cUserProfile profile;
    if (!cUserProfile::UnpackJVNetMessage(message, profile))
    {
        return false;
    }
    SetUserProfile(profile, id);
    // Under the poll lock: the disk is left to the file worker, and the profile is held meanwhile.
    cJVNetPendingFiles::Write(GetUserProfileFilePath(id), FileBytes(mProfiles[id]), kOwnerOnlyMode, mBeforeWrite);
    return true;
}

void cUserProfileManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + kNumberOfParameters)
    {
        if (NewUserProfileMessage(message, UWORD(message.mMethod - PARAMETER_BASE)))
        {
            InformOtherObjects(message);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cUserProfileManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUserProfileMessage(UWORD(sourceMethod - PARAMETER_BASE), connectionId, handle, destinationMethod);
}
