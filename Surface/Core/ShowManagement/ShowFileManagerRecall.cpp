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

UBYTE Scaled(float done, UWORD total)
{
    return total == 0 ? 0 : UBYTE(std::min(255.0f, done / float(total) * 255.0f));
}
} // namespace

void cShowFileManager::RecallRequest(cJVNetMessage& message)
{
    Reply(message, RECALL_REPLY, RecallDecision(message));
}

eShowRecallRequestResult cShowFileManager::RecallDecision(const cJVNetMessage& message)
{
    if (mRecallPending || mRecallInProgress)
    {
        return RECALL_SHOW_ALREADY_PENDING;
    }
    if (mArchiveInProgress)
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
    return RecallShow(show, legacy);
}

eShowRecallRequestResult cShowFileManager::EndRecallRequest(eShowRecallRequestResult result)
{
    RemoveTempDirectory();
    mRecallInProgress = false;
    mInternalShowToDelete.reset();
    return result;
}

eShowRecallRequestResult cShowFileManager::RecallShow(cShow* show, bool legacy)
{
    if (!mCreateArchiverRestorers)
    {
        DEBUG_ERR_TRACE("This show file manager keeps no show components: nothing to recall with");
        return RECALL_EXTRACT_FAIL_RESULT;
    }
    mInternalShowToDelete.reset();
    if (show->GetKey().mLocation == SHOW_LOCATION_INTERNAL)
    {
        mInternalShowToDelete = show->GetKey();
    }
    mRecallInProgress = true;
    mRestoreProgress = 0;
    UBYTE version = 0;
    const eShowRecallRequestResult result = UnpackAndCheck(show, legacy, version);
    if (result != RECALL_SUCCESS_RESULT)
    {
        return EndRecallRequest(result);
    }
    mCurrentShowName = show->GetKey().mName;
    DEBUG_HISTORY_TRACE("Recalling Show: %s", qUtf8Printable(mCurrentShowName));
    mRecallVersion = version;
    mRecallPending = true;
    mReRequestActivation = false;
    mActivationArmed = false;
    mRecallTicks = 0;
    InformParameterUWORD(ACTIVATION_REQUEST_PARAMETER, kActivationReplyMethod);
    return RECALL_SUCCESS_RESULT;
}

eShowRecallRequestResult cShowFileManager::UnpackAndCheck(cShow* show, bool legacy, UBYTE& version)
{
    RemoveTempDirectory();
    const QString path = show->GetFile().absoluteFilePath();
    QString why;
    // Each member is checked before it is written, so nothing lands outside the temporary
    // folder; a refused archive leaves nothing there either.
    if (!nShowArchive::ExtractShowArchive(path, cFileLocations::TempShowDirectory(), &why))
    {
        DEBUG_ERR_TRACE("Show file %s refused: %s", qUtf8Printable(path), qUtf8Printable(why));
        return RECALL_EXTRACT_FAIL_RESULT;
    }
    eShowRecallRequestResult failure = RECALL_SUCCESS_RESULT;
    if (!ReadShowVersion(version, failure))
    {
        return failure;
    }
    if (!IsCurrentShowVersion(version) && !legacy)
    {
        return RECALL_LEGACY_VERSION_RESULT;
    }
    return RECALL_SUCCESS_RESULT;
}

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
    if (line.startsWith(PRODUCT_SHOW_VERSION_PREFIX))
    {
        value = line.mid(int(strlen(PRODUCT_SHOW_VERSION_PREFIX))).toInt(&number);
    }
    else if (line == "1")
    {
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
    if (!mActivationArmed)
    {
        return;
    }
    mActivationArmed = false;
    CallRestorers(mRecallVersion);
}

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
    mNewMixerConfigurationSeen = false;
    mNewInputConfigurationSeen = false;
    mRestorerVersion = version;
    mRecallTicks = 0;
    mEngine->SendMixerConfiguration(ShowMixerConfiguration());
    RestoreInputConfiguration();
}

sMixerConfigurationSettings cShowFileManager::ShowMixerConfiguration()
{
    sMixerConfigurationSettings settings{};
    const QDir showFolder(ShowFolderPath());
    if (mTable != nullptr && mTable->mReadMixerConfiguration != nullptr &&
        mTable->mReadMixerConfiguration(showFolder, settings) && settings.IsValid())
    {
        return settings;
    }
    // A show without a mixer configuration that can be read keeps the engine's.
    DEBUG_ERR_TRACE("Show: \"%s\" contained an invalid mixer configuration", qUtf8Printable(mCurrentShowName));
    return mEngine->GetMixerConfiguration();
}

void cShowFileManager::RestoreInputConfiguration()
{
    const QDir showFolder(ShowFolderPath());
    const bool present = mTable != nullptr && QFileInfo::exists(showFolder.filePath(mTable->mInputConfigurationFile));
    if (mInputConfiguration && present)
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
    if (!mRecallInProgress || !fromShowRecall || !mRestorersRecalling || mRemainingRestorersStarted)
    {
        return;
    }
    mNewMixerConfigurationSeen = true;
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
    RestoreComplete();
}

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
        mSecondListStarted = true;
        mEngine->RecallCurrentSettings();
        const QDir showFolder(ShowFolderPath());
        for (const std::unique_ptr<cArchiverRestorerBase>& restorer : mSecondList)
        {
            restorer->Restore(showFolder, mRestorerVersion);
        }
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

void cShowFileManager::FinishRecall(eShowRecallCompleteResult result)
{
    ClearShowFolderLater();
    mRemainingRestorersStarted = false;
    mSecondListStarted = false;
    mRecallInProgress = false;
    mRecallPending = false;
    SetRestorersRecalling(false);
    DeleteRecalledInternalShow();
    SendShowCompleteMessage(true, 0, 0, mCurrentShowName, result);
}

void cShowFileManager::DeleteRecalledInternalShow()
{
    if (!mInternalShowToDelete)
    {
        return;
    }
    const sShowKey key = *mInternalShowToDelete;
    mInternalShowToDelete.reset();
    if (!QFile::remove(GetShowFilePath(key.mLocation, key.mName)))
    {
        DEBUG_ERR_TRACE("Could not delete the recalled internal show %s", qUtf8Printable(key.Description()));
        return;
    }
    std::vector<std::unique_ptr<cShow>>& list = *ShowsList(key.mLocation);
    const auto held = std::find_if(list.begin(), list.end(),
                                   [&key](const std::unique_ptr<cShow>& show) { return show->GetKey() == key; });
    if (held != list.end())
    {
        list.erase(held);
    }
    InformKey(SHOW_REMOVED_PARAMETER, key);
}
