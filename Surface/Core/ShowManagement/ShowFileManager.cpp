/*
 * Keeps the lists of stored shows and serves the store, recall, delete, rename, copy and transfer
 * requests that reach it as messages. EntrypointMessage finds each request in kHandlers, checks
 * its length and calls its handler; until the folders have been scanned, such requests are held
 * and then replayed in order. Slow disk work goes to nShowFileWriter, and WorkDone matches each
 * finished job by number to the step that follows it. ActionTick polls for completion and
 * time-outs and sends progress to linked objects.
 */
#include "Surface/Core/ShowManagement/ShowFileManager.h"

#include "Common/Discovery.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/FileUtilities.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowArchiveMembers.h"
#include "Surface/Core/ShowManagement/ShowDownloadSeekObject.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

using namespace nShowManager;

namespace
{
// Everything in the open folder fd (taken over here), by the types the folder lists: one call
// per entry, and never through a link.
void RemoveContents(int fd)
{
    DIR* folder = fdopendir(fd);
    if (folder == nullptr)
    {
        // fdopendir takes over the descriptor only when it succeeds, so here it is still ours to
        // close; on the normal path closedir closes it.
        close(fd);
        return;
    }
    while (const dirent* entry = readdir(folder))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
        {
            continue;
        }
        // Some file systems do not fill in d_type and give DT_UNKNOWN, and only then is the entry
        // itself asked. A link to a folder counts as a file, so the link is removed and its target
        // stays.
        bool isFolder = entry->d_type == DT_DIR;
        struct stat info;
        if (entry->d_type == DT_UNKNOWN && fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
        {
            isFolder = S_ISDIR(info.st_mode);
        }
        if (isFolder)
        {
            // Opened relative to the folder already held, and refused if the entry is a link. Each
            // level of nesting keeps one descriptor open until its contents are gone.
            const int child = openat(dirfd(folder), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
            {
                RemoveContents(child);
            }
        }
        // Comes after the recursion because a folder can be removed only when empty. A failure is
        // not reported here: what stays behind makes the final rmdir in RemoveTree fail, and that
        // is traced.
        unlinkat(dirfd(folder), entry->d_name, isFolder ? AT_REMOVEDIR : 0);
    }
    closedir(folder);
}

// The folder and all below it; a link in its place goes as a link.
void RemoveTree(const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    struct stat info;
    // A path that is not there is no error, so callers may clear a folder without first asking
    // whether it exists.
    if (lstat(local.constData(), &info) != 0)
    {
        return;
    }
    if (S_ISDIR(info.st_mode))
    {
        const int fd = open(local.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
        {
            RemoveContents(fd);
        }
    }
    // One trace stands for the whole tree, whichever entry below it could not be removed.
    if ((S_ISDIR(info.st_mode) ? rmdir(local.constData()) : unlink(local.constData())) != 0)
    {
        DEBUG_ERR_TRACE("Unable to remove directory: %s", qUtf8Printable(path));
    }
}

constexpr UWORD kActivationReplyMethod = 0x1009;
// One result byte, 16 name bytes and a closing null: 1 + 16 + 1 = 18.
constexpr UWORD kShowCompleteLength = 18;
constexpr int kShowNameBytes = 16;
constexpr const char* kUSBHotplugManager = "USB Hotplug File Manager";
constexpr const char* kLastShowRecalledManager = "Last Show Recalled Manager";
constexpr const char* kActivationManager = "Show Recall Activation Manager";

// The engine of this process's stage-box discovery object.
class cDiscoveryEngineConfigurations : public cShowEngineConfigurations
{
public:
    // Without a stage-box object the caller gets default-constructed settings and no sign of
    // failure.
    sMixerConfigurationSettings GetMixerConfiguration() const override
    {
        cStageBoxDiscoveryObjectBase* const box = Box();
        return box != nullptr ? box->GetMixerConfiguration() : sMixerConfigurationSettings{};
    }
    sInputConfigurationSettings GetInputConfiguration() const override
    {
        cStageBoxDiscoveryObjectBase* const box = Box();
        return box != nullptr ? box->GetInputConfiguration() : sInputConfigurationSettings{};
    }
    // With no stage-box object nothing is sent, and nothing is traced.
    void SendMixerConfiguration(const sMixerConfigurationSettings& settings) override
    {
        if (cStageBoxDiscoveryObjectBase* const box = Box())
        {
            box->SendMixerConfigurationSetMessage(&settings, true);
        }
    }
    void SendInputConfiguration(const sInputConfigurationSettings& settings) override
    {
        if (cStageBoxDiscoveryObjectBase* const box = Box())
        {
            box->SendInputConfigurationSetMessage(&settings, true);
        }
    }
    // The restored scenes fill the current settings of both sides; only their recall sends them on
    // to the surface's and the engine's objects.
    void RecallCurrentSettings() override
    {
        if (cSceneManagerIntermediate* const scenes = Scenes())
        {
            scenes->RecallCurrentSettings();
        }
    }
    void ShowRecalled() override
    {
        if (cSceneManagerIntermediate* const scenes = Scenes())
        {
            scenes->ShowRecalled();
        }
    }

private:
    // Looked up anew on each call and traced here when absent, so the two callers only need to
    // skip their work.
    static cSceneManagerIntermediate* Scenes()
    {
        cSceneManagerIntermediate* const scenes = cSceneArchiverRestorer::SceneManagerIntermediate();
        if (scenes == nullptr)
        {
            DEBUG_ERR_TRACE("Could not get SceneManagerIntermediate");
        }
        return scenes;
    }
    // Null in three cases: no discovery, no stage-box object in it, or an object of another class,
    // which dynamic_cast turns into null.
    static cStageBoxDiscoveryObjectBase* Box()
    {
        cDiscovery* const discovery = cDiscovery::Instance();
        return discovery != nullptr
                   ? dynamic_cast<cStageBoxDiscoveryObjectBase*>(discovery->GetStageBoxDiscoveryObject())
                   : nullptr;
    }
};

// Empty both when the stage box has no prefix and when there is no stage box to ask.
QString EnginePrefix()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    cStageBoxDiscoveryObjectBase* const box =
        discovery != nullptr ? dynamic_cast<cStageBoxDiscoveryObjectBase*>(discovery->GetStageBoxDiscoveryObject())
                             : nullptr;
    return box != nullptr ? QString::fromUtf8(box->GetHostPrefix()) : QString();
}

QString Suffix()
{
    return cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_GZIP);
}

// The registry keeps the name's pointer: each prefixed name is kept for the program's life.
const char* ManagerName(const QByteArray& prefix)
{
    if (prefix.isEmpty())
    {
        return cShowFileManager::kName;
    }
    // A std::set never moves its elements, so a pointer given out earlier survives later inserts.
    // The same prefix gives the same pointer again, as in the constructor, where both base classes
    // ask for the name.
    static std::mutex lock;
    static std::set<std::string> names;
    std::lock_guard<std::mutex> guard(lock);
    return names.insert(prefix.toStdString() + cShowFileManager::kName).first->c_str();
}

} // namespace

// ---------------------------------------------------------------- cShow

cShow::cShow(const QFileInfo& file, eShowLocation location) : mFile(file)
{
    CreateShowKey(location);
}

void cShow::CreateShowKey(eShowLocation location)
{
    // QFileInfo caches what it has read; without the refresh the key could carry the size and date
    // of an earlier state of the file.
    mFile.refresh();
    const QString fileName = mFile.fileName();
    // The last seven characters, the dot and a six-character suffix, are cut by count. The size is
    // in whole kilobytes, kept to 16 bits: 3,000,000 bytes give 2929, and a file of exactly 64 MiB
    // gives 65536, which wraps to 0. The C locale keeps the date text the same whatever language
    // is set.
    mKey = sShowKey(fileName.left(fileName.size() - 7), location, UWORD((mFile.size() / 1024) & 0xFFFF),
                    QLocale::c().toString(mFile.lastModified(), sShowKey::kDateFormat));
}

// Only composes the path, in the show's present folder; no file is moved here.
QString cShow::RenamedPath(const QString& newName) const
{
    return mFile.absolutePath() + "/" + newName + "." + Suffix();
}

// To be called once the file is at its new path, because the key's size and date are read from
// there. The location stays as it was.
void cShow::Renamed(const QString& newPath)
{
    mFile = QFileInfo(newPath);
    CreateShowKey(mKey.mLocation);
}

// ---------------------------------------------------------------- construction

cShowFileManager::cShowFileManager(bool createArchiverRestorers, QObject* parent, const sShowArchiverTable* table,
                                   cShowEngineConfigurations* engine, const QByteArray& namePrefix)
    : QObject(parent),
      cNetObject(ManagerName(namePrefix), kNumberOfParameters, true),
      cSystemBusyTrigger(ManagerName(namePrefix)),
      mCreateArchiverRestorers(createArchiverRestorers),
      mEngine(engine),
      mNamePrefix(namePrefix)
{
    // mEngine is what the rest of the class uses. An engine passed in is not owned and must
    // outlive the manager; only the one made here belongs to it.
    if (mEngine == nullptr)
    {
        mOwnEngine = std::make_unique<cDiscoveryEngineConfigurations>();
        mEngine = mOwnEngine.get();
    }
    // The pack is started from this object's thread's event loop: one that has a loop.
    if (parent == nullptr && QCoreApplication::instance() != nullptr &&
        thread() != QCoreApplication::instance()->thread())
    {
        // Qt refuses to move an object that has a parent, which is why the condition asks for
        // none.
        moveToThread(QCoreApplication::instance()->thread());
    }
    // Made by the disk worker before any job that writes there; until then the list of a folder not
    // yet made is empty, as it is once made.
    const QString internal = cFileLocations::InternalShowDirectory();
    nShowFileWriter::Run([internal] {
        if (!QDir().mkpath(internal))
        {
            DEBUG_ERR_TRACE("Could not create directory %s", qUtf8Printable(internal));
        }
        return true;
    });
    // Clears a show folder that an earlier run may have left behind; the job after it does the
    // same for the folder set aside.
    RemoveTempDirectory();
    nShowFileWriter::Run([] {
        RemoveClearingFolder();
        return true;
    });
    // A manager made without components still scans the folders and takes messages.
    if (createArchiverRestorers)
    {
        CreateArchiverRestorers(table != nullptr ? *table : ShowArchiverTable());
    }
    InitalizeShowFileLists();
    // Queued, so CompressNewShow starts from the event loop of this object's thread and not inside
    // the code that emits the signal.
    connect(this, &cShowFileManager::StartShowCompression, this, &cShowFileManager::CompressNewShow,
            Qt::QueuedConnection);
}

cShowFileManager::~cShowFileManager()
{
    mDiskReports->Forget();
    // Has to happen before the members are destroyed: a std::thread that is still joinable at its
    // destruction ends the program.
    JoinPackThread();
    ReleaseSender();
    EndReceiptAtExit();
    mDownloadSeek.reset();
    // DestroyDrivers may have unregistered the object already.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cShowFileManager::DestroyDrivers()
{
    // Set before the object leaves the registry, so code that tests the flag cannot find it unset
    // once the object is gone from there.
    mDriversDestroyed.store(true);
    if (IsRegistered())
    {
        Unregister();
    }
}

void cShowFileManager::JoinPackThread()
{
    std::thread pack;
    {
        std::lock_guard<std::mutex> guard(mPackMutex);
        // The thread is swapped out under the lock but joined outside it, so a pack thread that
        // needs the mutex to finish is not blocked by its own joiner. A second caller finds an
        // empty thread and returns without waiting. The pack thread must not call this itself.
        pack.swap(mPackThread);
    }
    if (pack.joinable())
    {
        pack.join();
    }
}

void cShowFileManager::CreateArchiverRestorers(const sShowArchiverTable& table)
{
    // Only the address is kept, so the table must outlive the manager.
    mTable = &table;
    // Lives only until this method returns, so a factory must copy what it wants to keep. The
    // method runs inside the constructor, so the manager pointer refers to an object not yet
    // complete.
    const sShowArchiverContext context{EnginePrefix(), this};
    if (table.mMixConfiguration != nullptr)
    {
        mMixConfiguration.reset(table.mMixConfiguration(context));
    }
    if (table.mInputConfiguration != nullptr)
    {
        mInputConfiguration.reset(table.mInputConfiguration(context));
    }
    for (int row = 0; row < table.mNumberOfRows; ++row)
    {
        const sShowArchiverRow& entry = table.mRows[row];
        cArchiverRestorerBase* const archiver = entry.mFactory != nullptr ? entry.mFactory(context) : nullptr;
        // A row without a component leaves no gap in the lists, so a position in mFirstList need
        // not equal the table's row index.
        if (archiver == nullptr)
        {
            continue;
        }
        // Rows count from 0 here: 0 to 46 go to the first list, 47 to the second. The component
        // and its class name are appended together, which keeps both at the same index.
        const bool second = row >= sShowArchiverTable::kFirstSecondListRow;
        (second ? mSecondList : mFirstList).emplace_back(archiver);
        (second ? mSecondListNames : mFirstListNames).push_back(entry.mClassName);
    }
    // The total covers the two configurations as well as both lists, and each sum is cut back to a
    // UWORD.
    mTotalProgressUnits = 0;
    for (cArchiverRestorerBase* archiver : AllArchivers())
    {
        mTotalProgressUnits = UWORD(mTotalProgressUnits + archiver->GetProgressTotal());
    }
}

// Gives the mixer configuration, the input configuration, the first list and then the second. The
// pointers are borrowed: the manager still owns the objects.
std::vector<cArchiverRestorerBase*> cShowFileManager::AllArchivers() const
{
    std::vector<cArchiverRestorerBase*> all;
    for (const auto* held : {&mMixConfiguration, &mInputConfiguration})
    {
        if (*held)
        {
            all.push_back(held->get());
        }
    }
    for (const auto* list : {&mFirstList, &mSecondList})
    {
        for (const std::unique_ptr<cArchiverRestorerBase>& archiver : *list)
        {
            all.push_back(archiver.get());
        }
    }
    return all;
}

// The first four links bring other managers' parameters to this object; the last two carry its own
// to the activation manager. The USB hotplug manager is named without the engine's prefix, the
// other two with it.
void cShowFileManager::CreateAssignments()
{
    const QByteArray prefix = EnginePrefix().toUtf8();
    const QByteArray lastShow = prefix + kLastShowRecalledManager;
    const QByteArray activation = prefix + kActivationManager;
    const char* const name = GetName();
    cAudioDriver::QueueLinkCommand(kUSBHotplugManager, 0x1000, name, USB_HOTPLUG_PARAMETER, false, true, false);
    cAudioDriver::QueueLinkCommand(lastShow.constData(), 0x1000, name, RECALL_COMPLETE_PARAMETER, false, false,
                                   true);
    cAudioDriver::QueueLinkCommand(lastShow.constData(), 0x1001, name, SHOW_NAME_PARAMETER, false, true, false);
    cAudioDriver::QueueLinkCommand(activation.constData(), 0x1001, name, ACTIVATION_GRANTED_PARAMETER, false, false,
                                   false);
    cAudioDriver::QueueLinkCommand(name, ACTIVATION_REQUEST_PARAMETER, activation.constData(), 0x1000, false, false,
                                   false);
    cAudioDriver::QueueLinkCommand(name, RESTORERS_FINISHED_PARAMETER, activation.constData(), 0x1003, false, false,
                                   false);
}

void cShowFileManager::InitalizeShowFileLists()
{
    static constexpr eShowLocation kScanned[] = {SHOW_LOCATION_FACTORY, SHOW_LOCATION_USER, SHOW_LOCATION_INTERNAL};
    using tFound = std::array<std::vector<std::unique_ptr<cShow>>, std::size(kScanned)>;
    // Shared by the two steps below: the worker fills it, the second step empties it into the
    // lists. The shared pointer also lets the lambdas be copied, as std::function demands,
    // although the unique pointers inside cannot be.
    auto found = std::make_shared<tFound>();
    std::array<QString, std::size(kScanned)> folders;
    for (size_t i = 0; i < std::size(kScanned); ++i)
    {
        folders[i] = GetShowDirectory(kScanned[i]);
    }
    AfterDisk(
        [folders, found] {
            for (size_t i = 0; i < std::size(kScanned); ++i)
            {
                (*found)[i] = ShowsIn(folders[i], kScanned[i]);
            }
            return true;
        },
        [this, found](bool) {
            for (size_t i = 0; i < std::size(kScanned); ++i)
            {
                *ShowsList(kScanned[i]) = std::move((*found)[i]);
            }
            // Set before the replay, or EntrypointMessage would put every held request straight
            // back.
            mListsScanned = true;
            std::vector<cJVNetMessage> held;
            // Swapped into a local vector, so the loop does not walk a member that a handler could
            // reach. Requests are answered in the order they arrived.
            held.swap(mHeldRequests);
            for (cJVNetMessage& request : held)
            {
                EntrypointMessage(request);
            }
        });
    // Does not wait for the scan: table messages these links bring in before it ends are held like
    // other requests.
    CreateAssignments();
}

QString cShowFileManager::ShowFolderPath()
{
    return cFileLocations::TempShowDirectory() + SHOW_FOLDER;
}

void cShowFileManager::RemoveTempDirectory()
{
    // A recall's files are held until its folder goes: a later read is the disk's, as before.
    nShowFolderFiles::Hold(nullptr);
    nShowFileWriter::Run([] {
        RemoveTempDirectoryNow();
        return true;
    });
}

// Works at once on the calling thread, unlike RemoveTempDirectory, which leaves the deletion to
// the disk worker.
void cShowFileManager::RemoveTempDirectoryNow()
{
    RemoveTree(ShowFolderPath());
}

bool cShowFileManager::PrepareShowFolder()
{
    // Starts from nothing, so that no file of an earlier show ends up in the new one. A failed
    // mkpath shows up when the version file cannot be opened.
    RemoveTree(ShowFolderPath());
    QDir().mkpath(ShowFolderPath());
    QFile version(ShowFolderPath() + "/" + kVersionFile);
    if (!version.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(version.fileName()));
        return false;
    }
    // The stream is a temporary: it ends with this statement and so passes its text to the file
    // before the close.
    QTextStream(&version) << PRODUCT_SHOW_VERSION_PREFIX << int(CURRENT_SHOW_VERSION) << "\n";
    version.close();
    // Asked after close, which writes out the last buffered bytes; a full disk may not show before
    // that.
    if (version.error() != QFileDevice::NoError)
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qUtf8Printable(version.fileName()));
        return false;
    }
    return true;
}

QString cShowFileManager::ClearingFolderPath()
{
    return ShowFolderPath() + kClearingSuffix;
}

void cShowFileManager::RemoveClearingFolder()
{
    RemoveTree(ClearingFolderPath());
}

// Renaming takes one call however much the folder holds, so the show folder's name is free at once
// and the slow deletion can follow later. True means a folder now waits under the clearing name;
// false means there is none to clear.
bool cShowFileManager::SetShowFolderAside()
{
    // rename cannot replace a folder that still has contents, so an older one has to go first.
    RemoveClearingFolder();
    if (std::rename(QFile::encodeName(ShowFolderPath()).constData(),
                    QFile::encodeName(ClearingFolderPath()).constData()) == 0)
    {
        return true;
    }
    // The name must be free afterwards in either case, so the folder is deleted on the spot when
    // it cannot be moved.
    RemoveTree(ShowFolderPath());
    return false;
}

void cShowFileManager::SetArchiveInProgress(bool inProgress)
{
    mArchiveInProgress = inProgress;
    // Worked out from both flags here and in SetRestorersRecalling, so a store that ends while
    // restorers are still recalling does not clear the busy state.
    SetTriggerIsBusy(mArchiveInProgress || mRestorersRecalling);
}

void cShowFileManager::SetRestorersRecalling(bool recalling)
{
    mRestorersRecalling = recalling;
    SetTriggerIsBusy(mArchiveInProgress || mRestorersRecalling);
}

// ---------------------------------------------------------------- messages

const cShowFileManager::sHandler cShowFileManager::kHandlers[] = {
    {SYNC_METHOD, 0, &cShowFileManager::Sync, 0, 0},
    {STORE_METHOD, sShowKey::kMessageLength, &cShowFileManager::StoreRequest, STORE_REPLY, ARCHIVE_FILE_ERROR},
    {RECALL_METHOD, sShowKey::kMessageLength, &cShowFileManager::RecallRequest, RECALL_REPLY, RECALL_SHOW_NOT_FOUND},
    {DELETE_METHOD, sShowKey::kMessageLength - 1, &cShowFileManager::DeleteRequest, DELETE_REPLY,
     DELETE_SHOW_NOT_FOUND},
    {RENAME_METHOD, sShowKey::kRenameMessageLength, &cShowFileManager::RenameRequest, RENAME_REPLY,
     RENAME_SHOW_NOT_FOUND},
    {COPY_METHOD, sShowKey::kMessageLength - 1, &cShowFileManager::CopyRequest, COPY_REPLY, COPY_SHOW_NOT_FOUND},
    {SPACE_METHOD, 1, &cShowFileManager::SpaceRequest, SPACE_REPLY, 0},
    {STORE_DONE_METHOD, 1, &cShowFileManager::StoreDone, 0, 0},
    {RECALL_COMPLETE_PARAMETER, 1, &cShowFileManager::ShowCompleteReceived, 0, 0},
    {SHOW_NAME_PARAMETER, 0, &cShowFileManager::ShowNameReceived, 0, 0},
    {USB_HOTPLUG_PARAMETER, 0, &cShowFileManager::USBHotplugMessage, 0, 0},
    {ACTIVATION_REQUEST_PARAMETER, 1, &cShowFileManager::ActivationAnswer, 0, 0},
    {ACTIVATION_GRANTED_PARAMETER, 0, &cShowFileManager::ActivationGranted, 0, 0},
    {RECEIVED_SHOW_PARAMETER, 0, &cShowFileManager::PassOn, 0, 0},
    {UPLOAD_TO_HOST_METHOD, sShowKey::kMessageLength + 1, &cShowFileManager::UploadShowToHostName, 0, 0},
    {UPLOAD_TO_RECALL_METHOD, sShowKey::kMessageLength + 1, &cShowFileManager::UploadShowToHostNameForRecall, 0, 0},
    {DOWNLOAD_FROM_HOST_METHOD, sShowKey::kMessageLength + 1, &cShowFileManager::SeekRemoteShowFileManager, 0, 0},
    {STORE_AND_DOWNLOAD_METHOD, sShowKey::kMessageLength + 1, &cShowFileManager::SeekRemoteShowFileManagerStoreFirst,
     0, 0},
    {UPLOAD_TO_REQUESTER_METHOD, sShowKey::kMessageLength, &cShowFileManager::UploadShowToConnId, 0, 0},
    {STORE_AND_UPLOAD_METHOD, sShowKey::kMessageLength, &cShowFileManager::StoreShowAndUploadToConnId, 0, 0},
    {RECEIVE_USER_FIRST_METHOD, 0, &cShowFileManager::ReceiveShowUploadMessage, 0, 0},
    {RECEIVE_USER_REST_METHOD, 0, &cShowFileManager::ReceiveShowUploadMessage, 0, 0},
    {RECEIVE_RECALL_FIRST_METHOD, 0, &cShowFileManager::ReceiveShowUploadMessage, 0, 0},
    {RECEIVE_RECALL_REST_METHOD, 0, &cShowFileManager::ReceiveShowUploadMessage, 0, 0},
    {RECEIVE_LEGACY_RECALL_FIRST_METHOD, 0, &cShowFileManager::ReceiveShowUploadMessage, 0, 0},
    {RECEIVE_LEGACY_RECALL_REST_METHOD, 0, &cShowFileManager::ReceiveShowUploadMessage, 0, 0},
    {cJVNetFileWorker::kWorkDoneMethod, 0, &cShowFileManager::WorkDone, 0, 0},
};

void cShowFileManager::WorkDone(cJVNetMessage& message)
{
    // Only this object's own note on the local connection counts, so no other sender can push a
    // store or recall forward.
    if (message.mConnectionId != kLocalConnection || message.mSource != GetHandle())
    {
        DEBUG_ERR_TRACE("Work-done note from handle %d on connection %d ignored", message.mSource,
                        message.mConnectionId);
        return;
    }
    ReceiptAnswers(message);
    // One note may find several finished jobs, so all the reports handed over are worked through.
    for (const nShowFileWriter::sReport& report : mDiskReports->Take())
    {
        // A report of a job given up since (a store abandoned, a manager remade) has no number held here.
        if (report.mTag == mStoreJob && (mArchiving || mStoreFolderPending))
        {
            StoreStep(report.mDone);
        }
        else if (report.mTag == mRecallJob && mUnpacked)
        {
            RecallUnpacked();
        }
        else if (const auto then = mAfterDisk.find(report.mTag); then != mAfterDisk.end())
        {
            // Taken out of the map before it runs, so it runs once and may itself queue more work
            // through AfterDisk.
            const std::function<void(bool)> step = std::move(then->second);
            mAfterDisk.erase(then);
            step(report.mDone);
        }
    }
}

// work runs on the disk worker; then runs later, out of WorkDone, with the result of work. Data
// that passes from one to the other has to be held by both, as the scan's buffer is.
void cShowFileManager::AfterDisk(std::function<bool()> work, std::function<void(bool)> then)
{
    const ULONG job = ++mDiskJobs;
    // Stored before the job is handed over, so the step is in place however soon the worker
    // reports.
    mAfterDisk[job] = std::move(then);
    nShowFileWriter::Run(std::move(work), mDiskReports, GetHandle(), job);
}

void cShowFileManager::EntrypointMessage(cJVNetMessage& message)
{
    for (const sHandler& handler : kHandlers)
    {
        if (handler.mMethod != message.mMethod)
        {
            continue;
        }
        // The work-done note is let through because it is what ends the wait: held back, the
        // scan's result would never be taken in and no request would be answered.
        if (!mListsScanned && message.mMethod != cJVNetFileWorker::kWorkDoneMethod)
        {
            // Answered from the lists once the disk worker has read the folders.
            mHeldRequests.push_back(message);
            return;
        }
        // Handlers may count on the minimum length from the table and read that far unchecked. A
        // refusal method of 0 means the sender gets no answer, only the trace is written.
        if (message.GetLength() < handler.mMinimumLength)
        {
            DEBUG_ERR_TRACE("Show request %d of %d bytes refused, %d expected", message.mMethod, message.GetLength(),
                            handler.mMinimumLength);
            if (handler.mRefusalMethod != 0)
            {
                Reply(message, handler.mRefusalMethod, handler.mRefusal);
            }
            return;
        }
        (this->*handler.mHandler)(message);
        return;
    }
    // Methods not in the table belong to the base class and are not held back by the scan.
    cNetObject::EntrypointMessage(message);
}

void cShowFileManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                       UWORD sourceMethod)
{
    // A newly linked object is normally brought up to date by the base class. The sync prompt is
    // answered directly instead, and for the next two parameters nothing is sent.
    if (sourceMethod == SYNC_PROMPT_PARAMETER)
    {
        SendReply(connectionId, handle, destinationMethod);
        return;
    }
    if (sourceMethod == DISK_USAGE_PARAMETER || sourceMethod == RECEIVED_SHOW_PARAMETER)
    {
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

void cShowFileManager::Reply(const cJVNetMessage& request, UWORD method, UBYTE result)
{
    SendUBYTE(request.mConnectionId, request.mSource, method, result);
}

void cShowFileManager::InformKey(UWORD method, const sShowKey& key)
{
    cJVNetMessage inform;
    key.PutShowKeyInMessage(inform, method, false, 0);
    inform.mSource = GetHandle();
    InformOtherObjects(inform);
}

void cShowFileManager::InformUBYTE(UWORD method, UBYTE value)
{
    InformParameterUBYTE(method, value);
}

// A message with no data: its method number is all it says.
void cShowFileManager::InformEmpty(UWORD method)
{
    cJVNetMessage inform;
    inform.mMethod = method;
    inform.mSource = GetHandle();
    inform.SetLength(0);
    InformOtherObjects(inform);
}

void cShowFileManager::SendShowCompleteMessage(bool inform, UWORD connectionId, UWORD handle, const QString& name,
                                               eShowRecallCompleteResult result)
{
    cJVNetMessage message;
    message.mMethod = RECALL_COMPLETE_PARAMETER;
    message.mSource = GetHandle();
    message.SetLength(kShowCompleteLength);
    message.SetDataBufferUBYTE(result, 0);
    // Cut by bytes, not characters. A 20-byte name keeps its first 16.
    const QByteArray bytes = name.toLocal8Bit().left(kShowNameBytes);
    // Runs one past the name so that byte 17 is always zero. A 7-byte name fills bytes 1 to 7, and
    // bytes 8 to 17 become zero, so no old buffer content is sent.
    for (int i = 0; i <= kShowNameBytes; ++i)
    {
        message.SetDataBufferUBYTE(i < bytes.size() ? UBYTE(bytes[i]) : 0, 1 + i);
    }
    // An answer to one object ends here; the note that the restorers have finished goes out only
    // with the general announcement, and after it.
    if (!inform)
    {
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        SyscallSendMessage(message);
        return;
    }
    InformOtherObjects(message);
    InformEmpty(RESTORERS_FINISHED_PARAMETER);
}

// Sends the message on unchanged to the objects linked to its method.
void cShowFileManager::PassOn(cJVNetMessage& message)
{
    InformOtherObjects(message);
}

void cShowFileManager::ShowCompleteReceived(cJVNetMessage& message)
{
    const char* name = reinterpret_cast<const char*>(message.GetDataBuffer()) + 1;
    // The search for the closing null stops at the message's end, so a name without one is not
    // read past it. The table demands at least one byte, which keeps the subtraction from going
    // below zero; a message of just the result byte gives an empty name.
    mCurrentShowName = QString::fromUtf8(name, int(strnlen(name, size_t(message.GetLength() - 1))));
    InformOtherObjects(message);
}

void cShowFileManager::ShowNameReceived(cJVNetMessage& message)
{
    // No result byte comes first here, so the name starts at byte 0. An empty message clears the
    // name, and nothing is passed on.
    const char* name = reinterpret_cast<const char*>(message.GetDataBuffer());
    mCurrentShowName = QString::fromUtf8(name, int(strnlen(name, message.GetLength())));
}

// ---------------------------------------------------------------- ticks

UBYTE cShowFileManager::GetStoreProgress() const
{
    // Storing the components counts for three quarters and compression for one. With 128 and 0 the
    // result is 96; with 255 and 255 it is 191 + 63 = 254, as both shifts round down.
    return UBYTE(((mArchiveProgress * 3) >> 2) + (mCompressionProgress.load() >> 2));
}

void cShowFileManager::ActionTick()
{
    // These four calls come before the progress flags are read, so a store or recall they end
    // sends no further progress on this tick.
    ArchiveComplete();
    RestoreComplete();
    CheckTimeOuts();
    StoreAndUploadTick();
    if (mArchiveInProgress)
    {
        InformUBYTE(STORE_PROGRESS_PARAMETER, GetStoreProgress());
    }
    if (mRecallInProgress)
    {
        InformUBYTE(RESTORE_PROGRESS_PARAMETER, mRestoreProgress);
    }
    if (mReRequestActivation)
    {
        // Cleared before sending, so each time the flag is set one request goes out.
        mReRequestActivation = false;
        InformParameterUWORD(ACTIVATION_REQUEST_PARAMETER, kActivationReplyMethod);
    }
}

void cShowFileManager::CheckTimeOuts()
{
    // The restorers' own wait is counted where their completion is polled.
    if (!mRecallInProgress || mRemainingRestorersStarted)
    {
        return;
    }
    // One counter serves both waits below. The comparison is strict: with a limit of 50, the step
    // is taken when the count reaches 51.
    ++mRecallTicks;
    if (mRecallPending && !mRestorersRecalling && mRecallTicks > mTimeOuts.mActivation)
    {
        DEBUG_ERR_TRACE("Show recall of \"%s\" was not granted in time: given up", qUtf8Printable(mCurrentShowName));
        // Without a grant no restorer has started, so the recall can be dropped whole. The other
        // wait ends differently: restorers are already at work there, so the recall carries on
        // with the rest.
        AbandonPendingRecall();
    }
    else if (mRestorersRecalling && !mRemainingRestorersStarted && mRecallTicks > mTimeOuts.mEngineConfigurations)
    {
        DEBUG_ERR_TRACE("The engine did not report the show's configurations in time: the recall goes on");
        CallRemainingRestorers();
    }
}

void cShowFileManager::ProgressUpdate(qint64 bytesDone, qint64 bytesTotal)
{
    // A total of zero would divide by zero; the last value is kept instead.
    if (bytesTotal > 0)
    {
        // Scaled to 0 to 255, multiplying before dividing so the fraction is not lost: 1 MiB of 4
        // MiB gives 63. The upper bound matters when more bytes are reported than the total, as
        // the value would otherwise wrap in a UBYTE. The store is atomic, so GetStoreProgress can
        // read it from another thread.
        mCompressionProgress.store(UBYTE(std::min<qint64>(255, bytesDone * 255 / bytesTotal)));
    }
}
