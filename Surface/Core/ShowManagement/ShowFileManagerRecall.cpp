// The recall of a show: unpack, check, wait for the grant, then the engine's configurations and
// every component in list order.
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/GainTrackingArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowArchiveMembers.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

using namespace nShowManager;

namespace
{
constexpr UWORD kActivationReplyMethod = 0x1009;

// Maps progress onto 0 to 255: 3 of 4 units give 191.25, cut to 191. A total of zero gives 0
// instead of a division by zero, and the limit of 255 keeps a sum above the total from leaving the
// range of a UBYTE.
UBYTE Scaled(float done, UWORD total)
{
    return total == 0 ? 0 : UBYTE(std::min(255.0f, done / float(total) * 255.0f));
}
} // namespace

// Only a refusal is answered here. An empty decision means that unpacking has begun, and
// AnswerRecallStart replies once it has ended.
void cShowFileManager::RecallRequest(cJVNetMessage& message)
{
    const std::optional<eShowRecallRequestResult> refused = RecallDecision(message);
    if (refused)
    {
        Reply(message, RECALL_REPLY, *refused);
    }
}

std::optional<eShowRecallRequestResult> cShowFileManager::RecallDecision(const cJVNetMessage& message)
{
    // mRecallInProgress is set as soon as unpacking starts, mRecallPending only after it
    // succeeded; testing both refuses a second recall during the whole of the first.
    if (mRecallPending || mRecallInProgress)
    {
        return RECALL_SHOW_ALREADY_PENDING;
    }
    if (IsArchiveInProgress())
    {
        return RECALL_REFUSED_AS_SHOW_BEING_STORED;
    }
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    const bool legacy = sShowKey::GetLegacyBoolFromMessage(message);
    cShow* const show = GetShow(key);
    if (show == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot recall show, no show with this name exists.");
        DEBUG_ERR_TRACE("Show details: %s", qUtf8Printable(key.Description()));
        return RECALL_SHOW_NOT_FOUND;
    }
    return RecallShow(show, legacy, sStartAnswer{sStartAnswer::REPLY, message.mConnectionId, message.mSource});
}

// Clears up a recall that ends before any component was restored, and passes the result through so
// that the caller can answer with it. The internal show is forgotten, not deleted, so it can be
// recalled again.
eShowRecallRequestResult cShowFileManager::EndRecallRequest(eShowRecallRequestResult result)
{
    RemoveTempDirectory();
    mRecallInProgress = false;
    mInternalShowToDelete.reset();
    return result;
}

// Starts a recall and returns without waiting for the disk. A value means it was refused and the
// caller must answer; nullopt means the answer is kept in mRecallAnswer for later. The show
// pointer is used only during this call.
std::optional<eShowRecallRequestResult> cShowFileManager::RecallShow(cShow* show, bool legacy,
                                                                     const sStartAnswer& answer)
{
    if (!mCreateArchiverRestorers)
    {
        DEBUG_ERR_TRACE("This show file manager keeps no show components: nothing to recall with");
        return RECALL_EXTRACT_FAIL_RESULT;
    }
    mEngine->ShowRecalled();
    mInternalShowToDelete.reset();
    if (show->GetKey().mLocation == SHOW_LOCATION_INTERNAL)
    {
        // Kept by key, not by pointer, because the show is deleted only when the recall finishes.
        mInternalShowToDelete = show->GetKey();
    }
    mRecallInProgress = true;
    mRestoreProgress = 0;
    // Lets go of the files held from an earlier show, so that none of them can be read as part of
    // this one.
    nShowFolderFiles::Hold(nullptr);
    // Answered once the disk worker has unpacked and read the show; other requests are refused meanwhile.
    mUnpackingShowName = show->GetKey().mName;
    mRecallAnswer = answer;
    // Owned jointly by the manager and the worker's function, so it outlives whichever of them
    // lets go first. The manager must not read it until the job has reported.
    auto unpacked = std::make_shared<sUnpackedShow>();
    mUnpacked = unpacked;
    const QString path = show->GetFile().absoluteFilePath();
    // Copied so that the worker need not reach into the manager. It is a bare pointer, so the
    // table has to outlive the job.
    const sShowArchiverTable* const table = mTable;
    mRecallJob = ++mDiskJobs;
    nShowFileWriter::Run(
        [unpacked, path, legacy, table] {
            UnpackAndCheck(path, legacy, table, *unpacked);
            return unpacked->mResult == RECALL_SUCCESS_RESULT;
        },
        mDiskReports, GetHandle(), mRecallJob);
    return std::nullopt;
}

// Second stage of the recall, after the disk worker. A good show is taken over into the members
// and activation is requested; a refused one is cleared away and answered, with mCurrentShowName
// still naming the show before it.
void cShowFileManager::RecallUnpacked()
{
    // The worker's report came after it filled this in, under the reports' lock.
    const std::shared_ptr<sUnpackedShow> unpacked = std::move(mUnpacked);
    mUnpacked.reset();
    if (unpacked->mResult != RECALL_SUCCESS_RESULT)
    {
        AnswerRecallStart(EndRecallRequest(unpacked->mResult));
        return;
    }
    mCurrentShowName = mUnpackingShowName;
    DEBUG_HISTORY_TRACE("Recalling Show: %s", qUtf8Printable(mCurrentShowName));
    mRecallVersion = unpacked->mVersion;
    mRecallMixerConfiguration = unpacked->mMixerConfiguration;
    nShowFolderFiles::Hold(unpacked->mFiles);
    mRecallHasInputConfiguration = unpacked->mHasInputConfiguration;
    // Set before the request for activation goes out, because ActivationAnswer ignores an answer
    // while no recall is pending.
    mRecallPending = true;
    mReRequestActivation = false;
    mActivationArmed = false;
    mRecallTicks = 0;
    InformParameterUWORD(ACTIVATION_REQUEST_PARAMETER, kActivationReplyMethod);
    // Success here says that the show was unpacked and its version accepted. Whether it was
    // restored is told later by FinishRecall.
    AnswerRecallStart(RECALL_SUCCESS_RESULT);
}

void cShowFileManager::AnswerRecallStart(eShowRecallRequestResult result)
{
    const sStartAnswer answer = mRecallAnswer;
    // Cleared before sending, so that one start is answered at most once. An answer with neither
    // destination set sends nothing.
    mRecallAnswer = sStartAnswer{};
    if (answer.mTo == sStartAnswer::REPLY)
    {
        SendUBYTE(answer.mConnectionId, answer.mHandle, RECALL_REPLY, result);
    }
    else if (answer.mTo == sStartAnswer::TRANSFER)
    {
        InformShowUploadComplete(result);
    }
}

// Runs on the disk worker and leaves its findings in the given record only. mResult is set on
// every way out. When a version is refused the unpacked files remain, and EndRecallRequest removes
// them.
void cShowFileManager::UnpackAndCheck(const QString& path, bool legacy, const sShowArchiverTable* table,
                                      sUnpackedShow& unpacked)
{
    RemoveTempDirectoryNow();
    QString why;
    // Each member is checked before it is written, so nothing lands outside the temporary
    // folder; a refused archive leaves nothing there either.
    if (!nShowArchive::ExtractShowArchive(path, cFileLocations::TempShowDirectory(), &why))
    {
        DEBUG_ERR_TRACE("Show file %s refused: %s", qUtf8Printable(path), qUtf8Printable(why));
        unpacked.mResult = RECALL_EXTRACT_FAIL_RESULT;
        return;
    }
    // Sets mResult itself when it fails, so there is nothing to add before returning.
    if (!ReadShowVersion(unpacked.mVersion, unpacked.mResult))
    {
        return;
    }
    // An older version within the accepted range is recalled only when the request carried the
    // legacy flag; otherwise the asker is told that the show is a legacy one.
    if (!IsCurrentShowVersion(unpacked.mVersion) && !legacy)
    {
        unpacked.mResult = RECALL_LEGACY_VERSION_RESULT;
        return;
    }
    unpacked.mResult = RECALL_SUCCESS_RESULT;
    // What the manager itself reads of the show, read here too, so that the recall waits on no disk.
    const QDir showFolder(ShowFolderPath());
    sMixerConfigurationSettings settings{};
    // A mixer configuration that is missing, unreadable or invalid does not fail the show: the
    // value stays unset and ShowMixerConfiguration falls back to the engine's own.
    if (table != nullptr && table->mReadMixerConfiguration != nullptr &&
        table->mReadMixerConfiguration(showFolder, settings) && settings.IsValid())
    {
        unpacked.mMixerConfiguration = settings;
    }
    unpacked.mHasInputConfiguration =
        table != nullptr && QFileInfo::exists(showFolder.filePath(table->mInputConfigurationFile));
    unpacked.mFiles = nShowFolderFiles::Read(ShowFolderPath());
}

// The failure code is set ahead of each step, so it is meaningful only when false is returned.
// After a success it still holds the invalid-version code, which is why UnpackAndCheck sets its
// result afterwards.
bool cShowFileManager::ReadShowVersion(UBYTE& version, eShowRecallRequestResult& failure)
{
    QFile file(ShowFolderPath() + "/" + kVersionFile);
    failure = RECALL_CORRUPT_SHOW_RESULT;
    if (!file.exists())
    {
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(file.fileName()));
        return false;
    }
    const QString line = QTextStream(&file).readLine();
    failure = RECALL_INVALID_VERSION_RESULT;
    bool number = false;
    int value = 0;
    // Only the first line of the file counts. After the prefix the rest must be a whole number:
    // "12" gives 12, while "12b" leaves number false and is refused below.
    if (line.startsWith(PRODUCT_SHOW_VERSION_PREFIX))
    {
        value = line.mid(int(strlen(PRODUCT_SHOW_VERSION_PREFIX))).toInt(&number);
    }
    else if (line == "1")
    {
        // A bare "1" without the prefix is accepted as well, and no other bare number. It still
        // has to pass the range check below.
        value = 1;
        number = true;
    }
    else
    {
        DEBUG_ERR_TRACE("Invalid version, \"%s\"", qUtf8Printable(line));
        return false;
    }
    // A number that does not fit a version is no version, not one taken modulo 256.
    if (!number || value < MINIMUM_SHOW_VERSION || value > CURRENT_SHOW_VERSION)
    {
        DEBUG_ERR_TRACE("Invalid version, \"%s\"", qUtf8Printable(line));
        return false;
    }
    version = UBYTE(value);
    return true;
}

// First of two steps: a nonzero byte arms the recall, which then waits for ActivationGranted. A
// zero only notes that activation is to be requested again, and the recall stays pending.
void cShowFileManager::ActivationAnswer(cJVNetMessage& message)
{
    if (!mRecallPending)
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != 0)
    {
        mActivationArmed = true;
    }
    else
    {
        mReRequestActivation = true;
    }
}

void cShowFileManager::ActivationGranted(cJVNetMessage&)
{
    // A grant counts only after a positive answer, and disarming at once keeps a repeated grant
    // from starting the restorers twice.
    if (!mActivationArmed)
    {
        return;
    }
    mActivationArmed = false;
    CallRestorers(mRecallVersion);
}

// Drops a recall that is waiting for its grant. Nobody is answered, and the result passed on is
// not used. The flags go back to idle so that a late answer or grant has no effect.
void cShowFileManager::AbandonPendingRecall()
{
    mRecallPending = false;
    mActivationArmed = false;
    mReRequestActivation = false;
    EndRecallRequest(RECALL_SUCCESS_RESULT);
}

void cShowFileManager::CallRestorers(UBYTE version)
{
    SetRestorersRecalling(true);
    // Both marks are cleared before the configurations are sent, so that a report arriving during
    // the sending is not wiped out afterwards.
    mNewMixerConfigurationSeen = false;
    mNewInputConfigurationSeen = false;
    mRestorerVersion = version;
    mRecallTicks = 0;
    // The engine's configurations come first and the other components wait: CallRemainingRestorers
    // runs only when both the mixer and the input configuration have been reported back.
    mEngine->SendMixerConfiguration(ShowMixerConfiguration());
    RestoreInputConfiguration();
}

sMixerConfigurationSettings cShowFileManager::ShowMixerConfiguration()
{
    if (mRecallMixerConfiguration)
    {
        return *mRecallMixerConfiguration;
    }
    // A show without a mixer configuration that can be read keeps the engine's.
    DEBUG_ERR_TRACE("Show: \"%s\" contained an invalid mixer configuration", qUtf8Printable(mCurrentShowName));
    return mEngine->GetMixerConfiguration();
}

void cShowFileManager::RestoreInputConfiguration()
{
    const QDir showFolder(ShowFolderPath());
    // Needs both a component that can restore the input configuration and a file for it, as found
    // during unpacking.
    if (mInputConfiguration && mRecallHasInputConfiguration)
    {
        mInputConfiguration->Restore(showFolder, mRestorerVersion);
        return;
    }
    // The engine's own configuration again, so that its report ends the wait.
    DEBUG_ERR_TRACE("Show: \"%s\" has no input configuration to restore: the engine's is sent again",
                    qUtf8Printable(mCurrentShowName));
    mEngine->SendInputConfiguration(mEngine->GetInputConfiguration());
}

void cShowFileManager::NewMixerConfiguration(bool fromShowRecall)
{
    // Re-linked before any restore of the recall can reach it.
    if (mGainTracking != nullptr)
    {
        mGainTracking->NewMixerConfiguration();
    }
    // A change from elsewhere, or one arriving after the remaining restorers have begun, must not
    // count as the report this recall waits for.
    if (!mRecallInProgress || !fromShowRecall || !mRestorersRecalling || mRemainingRestorersStarted)
    {
        return;
    }
    mNewMixerConfigurationSeen = true;
    // The two reports may come in either order; whichever is second starts the rest.
    if (mNewInputConfigurationSeen)
    {
        CallRemainingRestorers();
    }
}

void cShowFileManager::NewInputConfiguration()
{
    if (!mRecallInProgress || !mRestorersRecalling || mRemainingRestorersStarted)
    {
        return;
    }
    mNewInputConfigurationSeen = true;
    if (mNewMixerConfigurationSeen)
    {
        CallRemainingRestorers();
    }
}

void cShowFileManager::CallRemainingRestorers()
{
    // Set before the first restorer runs, because RestoreComplete does nothing without it.
    mRemainingRestorersStarted = true;
    mSecondListStarted = false;
    mNewMixerConfigurationSeen = false;
    mNewInputConfigurationSeen = false;
    mRecallTicks = 0;
    const QDir showFolder(ShowFolderPath());
    for (const std::unique_ptr<cArchiverRestorerBase>& restorer : mFirstList)
    {
        restorer->Restore(showFolder, mRestorerVersion);
    }
    // Looked at straight away, so that a first list that is empty or already finished leads on to
    // the second list without a further call.
    RestoreComplete();
}

// Meant to be called repeatedly while components restore. Each call adds up the progress, starts
// the second list once the whole first list is done, and ends the recall on completion or
// time-out.
void cShowFileManager::RestoreComplete()
{
    if (!mRemainingRestorersStarted)
    {
        return;
    }
    bool complete = true;
    UWORD progress = 0;
    for (const std::unique_ptr<cArchiverRestorerBase>& restorer : mFirstList)
    {
        complete = complete && restorer->GetRestoreComplete();
        progress = UWORD(progress + restorer->GetRestoreProgress());
    }
    if (mSecondListStarted)
    {
        for (const std::unique_ptr<cArchiverRestorerBase>& restorer : mSecondList)
        {
            complete = complete && restorer->GetRestoreComplete();
            progress = UWORD(progress + restorer->GetRestoreProgress());
        }
    }
    else if (complete)
    {
        // The second list starts only after every component of the first has completed, with the
        // engine's current settings recalled in between.
        mSecondListStarted = true;
        mEngine->RecallCurrentSettings();
        const QDir showFolder(ShowFolderPath());
        for (const std::unique_ptr<cArchiverRestorerBase>& restorer : mSecondList)
        {
            restorer->Restore(showFolder, mRestorerVersion);
        }
        // Components just started are not asked yet, so the recall ends in this call only if there
        // are none; otherwise the next call looks at them.
        complete = mSecondList.empty();
    }
    mRestoreProgress = Scaled(progress, mTotalProgressUnits);
    if (complete)
    {
        // A component that gave up part way (a scene refused, a side that never answered) fails the recall.
        const std::vector<cArchiverRestorerBase*> all = AllArchivers();
        const bool failed = std::any_of(all.begin(), all.end(), [](const cArchiverRestorerBase* restorer) {
            return restorer->HasFailed();
        });
        FinishRecall(failed ? RECALL_COMPLETE_ERROR_RESULT : RECALL_COMPLETE_SUCCESS_RESULT);
    }
    else if (++mRecallTicks > mTimeOuts.mRestore)
    {
        TraceIncomplete("recall", false);
        FinishRecall(RECALL_COMPLETE_ERROR_RESULT);
    }
}

// The one end for a recall whose components were started, whether it succeeded or not. The state
// returns to idle before completion is announced, so a listener that asks for the next recall at
// once is not refused because of this one.
void cShowFileManager::FinishRecall(eShowRecallCompleteResult result)
{
    RemoveTempDirectory();
    mRemainingRestorersStarted = false;
    mSecondListStarted = false;
    mRecallInProgress = false;
    mRecallPending = false;
    SetRestorersRecalling(false);
    // Happens with either result. The file is removed on the disk worker, so the completion
    // message does not wait for it.
    DeleteRecalledInternalShow();
    SendShowCompleteMessage(true, 0, 0, mCurrentShowName, result);
}

void cShowFileManager::DeleteRecalledInternalShow()
{
    if (!mInternalShowToDelete)
    {
        return;
    }
    // Copied first, as the reset on the next line destroys the stored key.
    const sShowKey key = *mInternalShowToDelete;
    mInternalShowToDelete.reset();
    // Listed until the disk worker has removed its file.
    const QString path = GetShowFilePath(key.mLocation, key.mName);
    AfterDisk([path] { return QFile::remove(path); }, [this, key](bool removed) { InternalShowRemoved(key, removed); });
}

// Runs after the disk worker. If the file could not be removed the show stays listed, so the list
// still matches the disk.
void cShowFileManager::InternalShowRemoved(const sShowKey& key, bool removed)
{
    if (!removed)
    {
        DEBUG_ERR_TRACE("Could not delete the recalled internal show %s", qUtf8Printable(key.Description()));
        return;
    }
    std::vector<std::unique_ptr<cShow>>& list = *ShowsList(key.mLocation);
    const auto held = std::find_if(list.begin(), list.end(),
                                   [&key](const std::unique_ptr<cShow>& show) { return show->GetKey() == key; });
    // The show may have left the list while the worker ran; its removal is announced all the same.
    if (held != list.end())
    {
        list.erase(held);
    }
    InformKey(SHOW_REMOVED_PARAMETER, key);
}
