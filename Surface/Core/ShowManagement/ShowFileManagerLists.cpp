// The show lists and the list-management requests of the show file manager.
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/FileUtilities.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

using namespace nShowManager;

namespace
{
// Goes without a leading dot: ShowsIn puts "*." in front of it to build its name filter.
QString Suffix()
{
    return cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_GZIP);
}

// Which list a location has; -1 for none.
int ListIndex(eShowLocation location)
{
    switch (location)
    {
    // The enum value itself is the index into mShows, so these four must stay small, distinct and
    // within its size. A location added here needs its own entry in mShows and a place in the loop
    // of Sync.
    case SHOW_LOCATION_FACTORY:
    case SHOW_LOCATION_USER:
    case SHOW_LOCATION_USB:
    case SHOW_LOCATION_INTERNAL:
        return int(location);
    default:
        return -1;
    }
}
} // namespace

// The pointer leads into mShows and is null for a location without a list. Callers that
// dereference it unchecked rely on a location taken from a show already found, or on one of the
// four named in ListIndex.
std::vector<std::unique_ptr<cShow>>* cShowFileManager::ShowsList(eShowLocation location)
{
    const int index = ListIndex(location);
    return index < 0 ? nullptr : &mShows[size_t(index)];
}

const std::vector<std::unique_ptr<cShow>>* cShowFileManager::GetShowsList(eShowLocation location) const
{
    const int index = ListIndex(location);
    return index < 0 ? nullptr : &mShows[size_t(index)];
}

// Runs on the disk worker for a USB drive, so it works from its arguments alone and hands the
// shows back instead of touching mShows. A folder that is missing or holds no show file gives an
// empty vector.
std::vector<std::unique_ptr<cShow>> cShowFileManager::ShowsIn(const QString& folder, eShowLocation location)
{
    std::vector<std::unique_ptr<cShow>> shows;
    // QDir takes an empty path as the current directory, so without this test a missing drive
    // would list whatever show files lie there.
    if (folder.isEmpty())
    {
        return shows;
    }
    QDir directory(folder);
    directory.setNameFilters({"*." + Suffix()});
    directory.setFilter(QDir::Files);
    // The order of the files here becomes the order of the list, and so the order in which
    // ReSyncShowsByLocation and Sync announce the shows.
    directory.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : directory.entryInfoList())
    {
        shows.push_back(std::make_unique<cShow>(file, location));
    }
    return shows;
}

// True only when the file could be opened and fsync succeeded. A read-only descriptor is enough,
// as fsync writes out the file's data whichever descriptor wrote it.
bool cShowFileManager::FlushFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // The test of fd comes first so that fsync is not called on a failed open; the descriptor is
    // closed below whether or not the flush worked.
    const bool flushed = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0)
    {
        close(fd);
    }
    if (!flushed)
    {
        DEBUG_ERR_TRACE("Could not flush file %s", qUtf8Printable(path));
    }
    return flushed;
}

// Copies under a temporary name next to the target, flushes, and only then renames. A copy cut
// short by a full disk or a pulled drive therefore never appears under the show's own name. Every
// failure removes the temporary file and returns false.
bool cShowFileManager::CopyWhole(const QString& source, const QString& target)
{
    // The added suffix also keeps an unfinished copy from being taken for a finished show, and
    // being in the same folder lets the rename stay within one file system.
    const QString copying = target + kStoringSuffix;
    // QFile::copy refuses to overwrite, so a leftover from an interrupted copy would otherwise
    // make each later copy to this name fail.
    QFile::remove(copying);
    if (!QFile::copy(source, copying) || !FlushFile(copying))
    {
        QFile::remove(copying);
        return false;
    }
    // A show already there is never replaced: the name was free when the copy was asked for.
    if (!RenameWithoutReplacing(copying, target))
    {
        DEBUG_ERR_TRACE("Could not rename %s to %s", qUtf8Printable(copying), qUtf8Printable(target));
        QFile::remove(copying);
        return false;
    }
    // The copy is in place: a folder that cannot be flushed is traced, and the copy listed.
    cJVNetPendingFiles::FlushFolder(QFileInfo(target).absolutePath());
    return true;
}

// Destroys the cShow objects, so a pointer obtained earlier from GetShow or ShowAt for this
// location must not be used afterwards. Nothing is announced here; the caller does that.
void cShowFileManager::RemoveShowsByLocation(eShowLocation location)
{
    if (std::vector<std::unique_ptr<cShow>>* const list = ShowsList(location))
    {
        list->clear();
    }
}

// Announces the location first and then each of its shows, so that a listener can start that list
// afresh. For an empty list the first message goes out alone.
void cShowFileManager::ReSyncShowsByLocation(eShowLocation location)
{
    InformUBYTE(LIST_RESEND_PARAMETER, UBYTE(location));
    if (const std::vector<std::unique_ptr<cShow>>* const list = GetShowsList(location))
    {
        for (const std::unique_ptr<cShow>& show : *list)
        {
            InformKey(SHOW_ADDED_PARAMETER, show->GetKey());
        }
    }
}

// The list keeps ownership: the pointer holds only until the show is erased or its list cleared,
// so work that waits for the disk must keep a key or path instead. A miss is traced as an error,
// which makes CheckShowIsUnique the better choice for testing whether a name is free.
cShow* cShowFileManager::GetShow(const sShowKey& key)
{
    if (std::vector<std::unique_ptr<cShow>>* const list = ShowsList(key.mLocation))
    {
        for (const std::unique_ptr<cShow>& show : *list)
        {
            if (show->GetKey() == key)
            {
                return show.get();
            }
        }
    }
    DEBUG_ERR_TRACE("Show not found for Key: '%s'", qUtf8Printable(key.Description()));
    return nullptr;
}

bool cShowFileManager::CheckShowIsUnique(const sShowKey& key) const
{
    // The name of a store under way is taken: its show is listed only once packed.
    if (IsArchiveInProgress() && key == mCurrentStoreKey)
    {
        return false;
    }
    // A location without a list can hold no duplicate, so every key there counts as unique.
    const std::vector<std::unique_ptr<cShow>>* const list = GetShowsList(key.mLocation);
    if (list == nullptr)
    {
        return true;
    }
    return std::none_of(list->begin(), list->end(),
                        [&key](const std::unique_ptr<cShow>& show) { return show->GetKey() == key; });
}

// Sends the whole state to the one asker instead of announcing it to all: every show of the four
// lists, then the name of the current show.
void cShowFileManager::Sync(cJVNetMessage& message)
{
    for (eShowLocation location : {SHOW_LOCATION_FACTORY, SHOW_LOCATION_USER, SHOW_LOCATION_USB,
                                   SHOW_LOCATION_INTERNAL})
    {
        for (const std::unique_ptr<cShow>& show : *ShowsList(location))
        {
            cJVNetMessage key;
            show->GetKey().PutShowKeyInMessage(key, SHOW_ADDED_PARAMETER, false, 0);
            // The reply address is the request's turned round: its source becomes the destination,
            // on the same connection.
            key.mConnectionId = message.mConnectionId;
            key.mDestination = message.mSource;
            key.mSource = GetHandle();
            SyscallSendMessage(key);
        }
    }
    SendShowCompleteMessage(false, message.mConnectionId, message.mSource, mCurrentShowName,
                            RECALL_COMPLETE_SUCCESS_RESULT);
}

void cShowFileManager::USBHotplugMessage(cJVNetMessage&)
{
    USBHotplugChanged(true);
}

void cShowFileManager::USBHotplugChanged(bool)
{
    // The drive's shows are gone at once; the new drive's are listed and announced once the disk worker
    // has scanned it. The drive's own presence decides; the message's flag is not used. Without a drive
    // the list stays empty.
    RemoveShowsByLocation(SHOW_LOCATION_USB);
    // An empty folder stands for "no drive" and makes ShowsIn return nothing, so the steps below
    // are the same with and without a drive.
    const QString folder =
        GetSelectedUSBDriveFolder().isEmpty() ? QString() : GetShowDirectory(SHOW_LOCATION_USB);
    // Shared by both functions below: the worker fills it, and the second function empties it into
    // the list once the worker is done. Neither can hold it alone, as this method has returned by
    // then.
    auto found = std::make_shared<std::vector<std::unique_ptr<cShow>>>();
    AfterDisk(
        [folder, found] {
            *found = ShowsIn(folder, SHOW_LOCATION_USB);
            return true;
        },
        [this, found](bool) {
            std::vector<std::unique_ptr<cShow>>& list = *ShowsList(SHOW_LOCATION_USB);
            // Replaces the list instead of adding to it, so that two hotplug messages in quick
            // succession do not list the same shows twice.
            list = std::move(*found);
            ReSyncShowsByLocation(SHOW_LOCATION_USB);
        });
}

// Looks the show up and, on a miss, sends the refusal itself. A caller that gets null must simply
// return, or the asker would be answered twice. The verb serves the trace text only.
cShow* cShowFileManager::RequestedShow(const cJVNetMessage& message, const sShowKey& key, const char* verb,
                                      UWORD replyMethod, UBYTE notFound)
{
    cShow* const show = GetShow(key);
    if (show == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot %s show, no show with this name exists.", verb);
        DEBUG_ERR_TRACE("Show details: %s", qUtf8Printable(key.Description()));
        Reply(message, replyMethod, notFound);
    }
    return show;
}

// Follows the same rule as RequestedShow: on false the asker already has its answer and the caller
// only returns.
bool cShowFileManager::IsNewShowKeyFree(const cJVNetMessage& message, const sShowKey& newKey, const char* verb,
                                        UWORD replyMethod, UBYTE notUnique)
{
    if (CheckShowIsUnique(newKey))
    {
        return true;
    }
    DEBUG_ERR_TRACE("Cannot %s show, a show with this name already exists.", verb);
    DEBUG_ERR_TRACE("Show details: %s", qUtf8Printable(newKey.Description()));
    Reply(message, replyMethod, notUnique);
    return false;
}

void cShowFileManager::DeleteRequest(cJVNetMessage& message)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    cShow* const show = RequestedShow(message, key, "delete", DELETE_REPLY, DELETE_SHOW_NOT_FOUND);
    if (show == nullptr)
    {
        return;
    }
    // Answered once the disk worker has removed the file.
    const QString path = show->GetFile().absoluteFilePath();
    // Copied out of the message, which is only borrowed for this call, while the answer is sent
    // later.
    const UWORD connection = message.mConnectionId;
    const UWORD asker = message.mSource;
    // The worker gets just the path, not the cShow pointer: the list may change while it runs, for
    // instance when a hotplug clears the USB shows.
    AfterDisk([path] {
                  if (!QFileInfo::exists(path) || !QFile::remove(path))
                  {
                      return false;
                  }
                  // Gone for good before the answer; a folder that cannot be flushed is only traced.
                  cJVNetPendingFiles::FlushFolder(QFileInfo(path).absolutePath());
                  return true;
              },
              [this, key, path, connection, asker](bool removed) {
                  // On failure, which includes a file that was already gone, the show stays in the
                  // list and no removal is announced.
                  if (!removed)
                  {
                      DEBUG_ERR_TRACE("Error Removing Show File: %s", qUtf8Printable(key.Description()));
                      SendUBYTE(connection, asker, DELETE_REPLY, DELETE_FILE_ERROR);
                      return;
                  }
                  std::vector<std::unique_ptr<cShow>>& list = *ShowsList(key.mLocation);
                  // Searched for again by path, since the pointer found at the request may no
                  // longer be valid. A show that has left the list meanwhile is no error: the file
                  // is gone, so the removal is still announced and success answered.
                  const auto held = std::find_if(list.begin(), list.end(), [&path](const std::unique_ptr<cShow>& each) {
                      return each->GetFile().absoluteFilePath() == path;
                  });
                  if (held != list.end())
                  {
                      list.erase(held);
                  }
                  InformKey(SHOW_REMOVED_PARAMETER, key);
                  SendUBYTE(connection, asker, DELETE_REPLY, DELETE_SUCCESS_RESULT);
              });
}

void cShowFileManager::RenameRequest(cJVNetMessage& message)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    // Starts as a copy so that the new key keeps the location; a rename stays within one list.
    sShowKey newKey = key;
    newKey.GetNewNameFromMessage(message);
    cShow* const show = RequestedShow(message, key, "rename", RENAME_REPLY, RENAME_SHOW_NOT_FOUND);
    if (show == nullptr || !IsNewShowKeyFree(message, newKey, "rename", RENAME_REPLY, RENAME_NAME_NOT_UNIQUE))
    {
        return;
    }
    // Checked before RenamedPath builds a path from the name, so that a name that is not plain
    // never reaches the disk.
    if (!IsPlainShowName(newKey.mName))
    {
        DEBUG_ERR_TRACE("Cannot rename show to \"%s\": not a plain file name", qUtf8Printable(newKey.mName));
        Reply(message, RENAME_REPLY, RENAME_FILE_ERROR);
        return;
    }
    // Answered once the disk worker has renamed the file.
    const QString path = show->GetFile().absoluteFilePath();
    const QString newPath = show->RenamedPath(newKey.mName);
    const UWORD connection = message.mConnectionId;
    const UWORD asker = message.mSource;
    AfterDisk(
        [path, newPath] {
            // The check for a unique name sees only listed shows. This one also finds a file that
            // is on the disk but in no list, and leaves it as it is.
            if (QFileInfo::exists(newPath) || !QFile::rename(path, newPath))
            {
                DEBUG_ERR_TRACE("Unable to rename file %s to %s", qUtf8Printable(path), qUtf8Printable(newPath));
                return false;
            }
            // The new name durable before the answer.
            cJVNetPendingFiles::FlushFolder(QFileInfo(newPath).absolutePath());
            return true;
        },
        [this, key, path, newPath, connection, asker](bool renamed) {
            // Null both when the disk refused and when the show has left the list in the meantime;
            // either way the answer is the file error and nothing is announced.
            cShow* const held = renamed ? ShowAt(key.mLocation, path) : nullptr;
            if (held == nullptr)
            {
                SendUBYTE(connection, asker, RENAME_REPLY, RENAME_FILE_ERROR);
                return;
            }
            // Must come before GetKey below, which is to give the new name. Listeners see a rename
            // as the old key removed and the new one added.
            held->Renamed(newPath);
            InformKey(SHOW_REMOVED_PARAMETER, key);
            InformKey(SHOW_ADDED_PARAMETER, held->GetKey());
            SendUBYTE(connection, asker, RENAME_REPLY, RENAME_SUCCESS_RESULT);
        });
}

// Finds a show by its file, for work that resumes after the disk worker. Unlike GetShow it traces
// nothing on a miss, and the location must be one that has a list.
cShow* cShowFileManager::ShowAt(eShowLocation location, const QString& path)
{
    for (const std::unique_ptr<cShow>& show : *ShowsList(location))
    {
        if (show->GetFile().absoluteFilePath() == path)
        {
            return show.get();
        }
    }
    return nullptr;
}

void cShowFileManager::CopyRequest(cJVNetMessage& message)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    cShow* const show = RequestedShow(message, key, "copy", COPY_REPLY, COPY_SHOW_NOT_FOUND);
    if (show == nullptr)
    {
        return;
    }
    sShowKey newKey = key;
    // The location asked for decides the direction: a USB show goes to the user list, while a
    // factory, user or internal show goes to the drive. The name stays the same.
    newKey.mLocation = key.mLocation == SHOW_LOCATION_USB ? SHOW_LOCATION_USER : SHOW_LOCATION_USB;
    if (!IsNewShowKeyFree(message, newKey, "copy", COPY_REPLY, COPY_NAME_NOT_UNIQUE))
    {
        return;
    }
    const QString folder = GetShowDirectory(newKey.mLocation);
    if (folder.isEmpty())
    {
        DEBUG_ERR_TRACE("Cannot copy show file %s: no folder to copy it to",
                        qUtf8Printable(show->GetFile().fileName()));
        Reply(message, COPY_REPLY, COPY_FILE_ERROR);
        return;
    }
    // Answered once the disk worker has copied the file: a copy to a drive may take a while.
    const QString source = show->GetFile().absoluteFilePath();
    // Joined without a separator, so GetShowDirectory has to return its folder with a trailing
    // slash.
    const QString target = folder + show->GetFile().fileName();
    const UWORD connection = message.mConnectionId;
    const UWORD asker = message.mSource;
    AfterDisk(
        [folder, source, target] {
            // mkpath also succeeds when the folder exists already, so the first copy to a new
            // drive and later ones take the same path.
            if (!QDir().mkpath(folder) || !CopyWhole(source, target))
            {
                DEBUG_ERR_TRACE("Cannot copy show file %s to %s", qUtf8Printable(source), qUtf8Printable(folder));
                return false;
            }
            return true;
        },
        [this, newKey, target, connection, asker](bool copied) {
            if (!copied)
            {
                SendUBYTE(connection, asker, COPY_REPLY, COPY_FILE_ERROR);
                return;
            }
            std::vector<std::unique_ptr<cShow>>& list = *ShowsList(newKey.mLocation);
            // Added at the end, not in the alphabetical place that a scan by ShowsIn would give
            // it.
            list.push_back(std::make_unique<cShow>(QFileInfo(target), newKey.mLocation));
            InformKey(SHOW_ADDED_PARAMETER, list.back()->GetKey());
            SendUBYTE(connection, asker, COPY_REPLY, COPIED_OK);
        });
}

// Measures the file system that holds the location's shows. Internal and unknown locations leave
// the path empty and so give false.
bool cShowFileManager::HasEnoughFreeDiskSpaceForShowArchive(eShowLocation location) const
{
    QString path;
    if (location == SHOW_LOCATION_FACTORY || location == SHOW_LOCATION_USER)
    {
        path = cFileLocations::DataDirectory();
    }
    else if (location == SHOW_LOCATION_USB)
    {
        path = GetShowDirectory(SHOW_LOCATION_USB);
        // The drive's folder when the show folder on it is not made yet.
        while (!path.isEmpty() && !QFileInfo::exists(path))
        {
            // Climbs one folder per round until one exists: from "/a/b/c/" the slash is cleaned
            // away and "/a/b" is tried next. Free space cannot be measured on a path that does not
            // exist.
            path = QFileInfo(QDir::cleanPath(path)).absolutePath();
        }
    }
    return !path.isEmpty() && DetermineFreeDiskSpace(path) >= kMinimumFreeSpace;
}

void cShowFileManager::SpaceRequest(cJVNetMessage& message)
{
    const eShowLocation location = eShowLocation(message.GetDataBufferUBYTE(0));
    // A byte that names no known location is answered with 0, the same as too little space.
    Reply(message, SPACE_REPLY, HasEnoughFreeDiskSpaceForShowArchive(location) ? 1 : 0);
}
