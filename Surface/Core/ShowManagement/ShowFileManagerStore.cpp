// The store of a show: every component into the temporary show folder, then the pack.
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/FileUtilities.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"

#include <QFile>
#include <QPointer>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace nShowManager;

namespace
{
UBYTE Scaled(float done, UWORD total)
{
    return total == 0 ? 0 : UBYTE(std::min(255.0f, done / float(total) * 255.0f));
}
} // namespace

void cShowFileManager::StoreRequest(cJVNetMessage& message)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    const std::optional<eShowArchiveRequestResult> refused =
        StoreDecision(key, sStartAnswer{sStartAnswer::REPLY, message.mConnectionId, message.mSource});
    if (refused)
    {
        Reply(message, STORE_REPLY, *refused);
    }
}

std::optional<eShowArchiveRequestResult> cShowFileManager::StoreDecision(const sShowKey& key,
                                                                         const sStartAnswer& answer)
{
    if (mRecallPending || mRecallInProgress)
    {
        return ARCHIVE_REFUSED_AS_SHOW_RECALLING;
    }
    if (IsArchiveInProgress())
    {
        return ARCHIVE_REFUSED_AS_ALREADY_ARCHIVING;
    }
    if (key.mLocation == SHOW_LOCATION_USER || key.mLocation == SHOW_LOCATION_USB)
    {
        if (!CheckShowIsUnique(key))
        {
            DEBUG_ERR_TRACE("Cannot store show, a show with this name already exists.");
            DEBUG_ERR_TRACE("Show details: %s", qUtf8Printable(key.Description()));
            return ARCHIVE_NAME_NOT_UNIQUE;
        }
        return ArchiveShow(key, answer);
    }
    if (key.mLocation == SHOW_LOCATION_INTERNAL)
    {
        return ArchiveShow(key, answer);
    }
    DEBUG_ERR_TRACE("Unhandled show location: %d", int(key.mLocation));
    return ARCHIVE_INVALID_LOCATION;
}

std::optional<eShowArchiveRequestResult> cShowFileManager::ArchiveShow(const sShowKey& key,
                                                                       const sStartAnswer& answer)
{
    if (!mCreateArchiverRestorers)
    {
        DEBUG_ERR_TRACE("This show file manager keeps no show components: \"%s\" not stored",
                        qUtf8Printable(key.mName));
        return ARCHIVE_FILE_ERROR;
    }
    const QString path = GetShowFilePath(key.mLocation, key.mName);
    if (path.isEmpty())
    {
        return ARCHIVE_FILE_ERROR;
    }
    // Only a listed show the request named (an internal one) is stored over; any other file that
    // has the name by the end of the pack, however it got there, is kept and the store fails.
    mStoreReplaces = !CheckShowIsUnique(key);
    mCurrentStoreKey = key;
    mStorePath = path;
    // The store is answered, and its components asked, only once the folder is made: the disk is
    // waited for off this thread, and a folder that cannot be made is refused as before.
    mStoreFolderPending = true;
    mStoreAnswer = answer;
    mStoreStep = STORE_STEP_FOLDER;
    mStoreJob = ++mDiskJobs;
    nShowFileWriter::Run([] { return PrepareShowFolder(); }, mDiskReports, GetHandle(), mStoreJob);
    return std::nullopt;
}

void cShowFileManager::StoreStep(bool done)
{
    if (mStoreStep == STORE_STEP_FOLDER)
    {
        StoreFolderMade(done);
        return;
    }
    if (mStoreStep == STORE_STEP_FILES)
    {
        mStoreStep = STORE_STEP_COMPONENTS;
        ArchiveComplete();
        return;
    }
    if (mStoreStep == STORE_STEP_LAST_FILES)
    {
        mArchiving = false;
        // Not inside this delivery: the signal goes once the poll lock is let go.
        QPointer<cShowFileManager> self(this);
        SyscallRunOutsidePollLock([self] {
            if (self)
            {
                emit self->StartShowCompression();
            }
        });
    }
}

void cShowFileManager::StoreFolderMade(bool made)
{
    mStoreFolderPending = false;
    if (!made)
    {
        DEBUG_ERR_TRACE("Show store: the show folder could not be made; \"%s\" not stored",
                        qUtf8Printable(mCurrentStoreKey.mName));
        RemoveTempDirectory();
        AnswerStoreStart(ARCHIVE_FILE_ERROR);
        return;
    }
    mArchiving = true;
    SetArchiveInProgress(true);
    mArchiveProgress = 0;
    mCompressionProgress.store(0);
    mArchiveTicks = 0;
    mStoreStep = STORE_STEP_FILES;
    const QDir showFolder(ShowFolderPath());
    for (cArchiverRestorerBase* archiver : AllArchivers())
    {
        archiver->Archive(showFolder);
    }
    // The worker keeps the order it is given: this report comes after every file handed to it above.
    mStoreJob = ++mDiskJobs;
    nShowFileWriter::Report(mDiskReports, GetHandle(), mStoreJob);
    AnswerStoreStart(ARCHIVE_SUCCESS_RESULT);
}

void cShowFileManager::AnswerStoreStart(eShowArchiveRequestResult result)
{
    const sStartAnswer answer = mStoreAnswer;
    mStoreAnswer = sStartAnswer{};
    if (answer.mTo == sStartAnswer::REPLY)
    {
        SendUBYTE(answer.mConnectionId, answer.mHandle, STORE_REPLY, result);
    }
    else if (answer.mTo == sStartAnswer::TRANSFER && result != ARCHIVE_SUCCESS_RESULT)
    {
        DEBUG_ERR_TRACE("Show \"%s\" could not be stored to be sent", qUtf8Printable(mStoreAndUpload.mKey.mName));
        EndStoreAndUpload();
    }
}

void cShowFileManager::ArchiveComplete()
{
    if (!mArchiving || mStoreStep != STORE_STEP_COMPONENTS)
    {
        return;
    }
    bool complete = true;
    UWORD progress = 0;
    for (cArchiverRestorerBase* archiver : AllArchivers())
    {
        complete = complete && archiver->GetArchiveComplete();
        progress = UWORD(progress + archiver->GetArchiveProgress());
    }
    mArchiveProgress = Scaled(progress, mTotalProgressUnits);
    if (complete)
    {
        bool lost = false;
        for (const cArchiverRestorerBase* archiver : AllArchivers())
        {
            lost = lost || archiver->HasWriteFailed();
            if (archiver->HasFailed())
            {
                DEBUG_ERR_TRACE("Show store: a component kept only part of its state");
            }
        }
        if (lost)
        {
            // Nothing is packed: a show missing what could not be written would pass for whole.
            DEBUG_ERR_TRACE("Show store: a component could not write what it got; \"%s\" not stored",
                            qUtf8Printable(mCurrentStoreKey.mName));
            AbandonArchive();
            return;
        }
        // A component may hand its file to the worker as it ends: the pack waits until that is written.
        mStoreStep = STORE_STEP_LAST_FILES;
        mStoreJob = ++mDiskJobs;
        nShowFileWriter::Report(mDiskReports, GetHandle(), mStoreJob);
        return;
    }
    if (++mArchiveTicks > mTimeOuts.mArchive)
    {
        TraceIncomplete("store", true);
        AbandonArchive();
    }
}

void cShowFileManager::TraceIncomplete(const char* what, bool archive) const
{
    const std::vector<cArchiverRestorerBase*> all = AllArchivers();
    const size_t held = all.size() - mFirstList.size() - mSecondList.size();
    for (size_t i = held; i < all.size(); ++i)
    {
        const size_t row = i - held;
        const char* name = row < mFirstListNames.size() ? mFirstListNames[row]
                                                        : mSecondListNames[row - mFirstListNames.size()];
        if (!(archive ? all[i]->GetArchiveComplete() : all[i]->GetRestoreComplete()))
        {
            DEBUG_ERR_TRACE("Show %s: %s did not finish in time and is left out", what, name);
        }
    }
}

void cShowFileManager::AbandonArchive()
{
    // The earlier show of that name, if any, stays as it was; nothing new is listed.
    mArchiving = false;
    RemoveTempDirectory();
    InformUBYTE(STORE_COMPLETE_PARAMETER, ARCHIVE_COMPLETE_ERROR_RESULT);
    mCompressionProgress.store(255);
    SetArchiveInProgress(false);
    // A store-and-send of this store ends with it: left recorded, a later upload's end would
    // delete the file of its name.
    StoreAndUploadArchived(ARCHIVE_COMPLETE_ERROR_RESULT);
}

bool cShowFileManager::PackShowFolder(const QString& showFolder, const QString& archivePath,
                                      cArchiveProgressListener* listener, bool replaces)
{
    const QString source = QDir::cleanPath(QFileInfo(showFolder).absoluteFilePath());
    if (!QFileInfo(source).isDir() || !QDir().mkpath(QFileInfo(archivePath).absolutePath()))
    {
        DEBUG_ERR_TRACE("Cannot pack %s into %s", qUtf8Printable(source), qUtf8Printable(archivePath));
        return false;
    }
    qint64 totalBytes = 0;
    QStringList paths = cArchiveManager::GetRecursiveFilePathList(source, totalBytes);
    paths.prepend(source);
    const QStringList names = cArchiveManager::GetArchiveFilePathList(paths, QFileInfo(source).absolutePath());
    const QString storing = archivePath + kStoringSuffix;
    QFile::remove(storing);
    if (!cArchiveManager::Archive(paths, totalBytes, names, storing, cArchiveManager::COMPRESSION_GZIP, listener) ||
        !FlushFile(storing))
    {
        QFile::remove(storing);
        return false;
    }
    // One step from the old show to the new: a stop at any moment leaves one of them whole.
    if (!(replaces ? std::rename(QFile::encodeName(storing).constData(), QFile::encodeName(archivePath).constData()) == 0
                   : RenameWithoutReplacing(storing, archivePath)))
    {
        const int error = errno;
        DEBUG_ERR_TRACE("Could not rename %s to %s: %s", qUtf8Printable(storing), qUtf8Printable(archivePath),
                        error == EEXIST ? "another show took that name meanwhile" : strerror(error));
        QFile::remove(storing);
        return false;
    }
    // The new show's name durable; a folder that cannot be flushed is only traced.
    cJVNetPendingFiles::FlushFolder(QFileInfo(archivePath).absolutePath());
    return true;
}

void cShowFileManager::CompressNewShow()
{
    JoinPackThread();
    const QString path = mStorePath;
    const bool replaces = mStoreReplaces;
    std::lock_guard<std::mutex> guard(mPackMutex);
    mPackThread = std::thread([this, path, replaces] {
        const bool packed = PackShowFolder(ShowFolderPath(), path, this, replaces);
        const bool setAside = SetShowFolderAside();
        if (setAside)
        {
            // Removed by the disk worker, before any later recall's or store's disk steps.
            nShowFileWriter::Run([] {
                RemoveClearingFolder();
                return true;
            });
        }
        cJVNetMessage done;
        done.mConnectionId = kLocalConnection;
        done.mDestination = GetHandle();
        done.mSource = GetHandle();
        done.mMethod = STORE_DONE_METHOD;
        done.SetLength(1);
        done.SetDataBufferUBYTE(packed ? ARCHIVE_COMPLETE_SUCCESS_RESULT : ARCHIVE_COMPLETE_ERROR_RESULT, 0);
        SyscallSendMessage(done);
    });
}

void cShowFileManager::StoreDone(cJVNetMessage& message)
{
    // Only this object's own report ends a store.
    if (message.mConnectionId != kLocalConnection || message.mSource != GetHandle() || !mArchiveInProgress ||
        mArchiving)
    {
        DEBUG_ERR_TRACE("Store completion from handle %d on connection %d ignored", message.mSource,
                        message.mConnectionId);
        return;
    }
    ActionArchiveComplete(eShowArchiveCompleteResult(message.GetDataBufferUBYTE(0) != 0));
}

void cShowFileManager::ActionArchiveComplete(eShowArchiveCompleteResult result)
{
    if (result == ARCHIVE_COMPLETE_SUCCESS_RESULT)
    {
        std::vector<std::unique_ptr<cShow>>& list = *ShowsList(mCurrentStoreKey.mLocation);
        const auto replaced = std::find_if(list.begin(), list.end(), [this](const std::unique_ptr<cShow>& show) {
            return show->GetFile().absoluteFilePath() == QFileInfo(mStorePath).absoluteFilePath();
        });
        if (replaced != list.end())
        {
            // The same file stored again: one entry for it.
            (*replaced)->CreateShowKey(mCurrentStoreKey.mLocation);
            InformKey(SHOW_ADDED_PARAMETER, (*replaced)->GetKey());
        }
        else
        {
            list.push_back(std::make_unique<cShow>(QFileInfo(mStorePath), mCurrentStoreKey.mLocation));
            InformKey(SHOW_ADDED_PARAMETER, list.back()->GetKey());
        }
    }
    InformUBYTE(STORE_COMPLETE_PARAMETER, result);
    mCompressionProgress.store(255);
    SetArchiveInProgress(false);
    StoreAndUploadArchived(result);
}
