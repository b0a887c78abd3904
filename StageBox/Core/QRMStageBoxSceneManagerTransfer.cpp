// The engine scene manager's transfer of whole scenes, header and filter
// edits, copy and paste, embedded-recall removal and the manual-scope update.
#include "StageBox/Core/QRMStageBoxSceneManager.h"

#include "StageBox/Core/VXBox.h"

#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
// Sends scenes as ordered message sequences and takes them in the same way, one part per call,
// with the position kept in a member between calls. Edits work on a local copy of a scene and
// write it back through SaveStored; each path then settles what becomes of mWorking when it
// belongs to the same scene number. SceneUpload and the manual-scope update share the
// GetUploadPart counter, while filter edits count with mFilterPart; in both, 0 means that an
// opening message is expected. A manual-scope update ends by queueing one action per object for
// each listed scene.
constexpr int kFilterParts = cStageBoxSceneSafesOrRecallFilter::kNumberOfMessageParts;
// Transfer messages: header 0, filters 1..8, length 9, data from 10.
constexpr UBYTE kLengthPart = kFilterParts + 1;
} // namespace

// ---------------------------------------------------------------- transfer

void cQRMStageBoxSceneManager::SendFilters(const cStageBoxSceneSafesOrRecallFilter& filter, UWORD connection,
                                           UWORD handle, UWORD method)
{
    // One message object serves all the parts, so its address fields are written again on each
    // pass. The ascending order matters: SceneUpload and SceneSetRecallFilters tell which part
    // they hold by counting arrivals.
    cJVNetMessage message;
    for (int part = 1; part <= kFilterParts; ++part)
    {
        filter.AddPartToJVNetMessage(part, message);
        message.mConnectionId = connection;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = method;
        SyscallSendMessage(message);
    }
}

void cQRMStageBoxSceneManager::SendScene(cStageBoxScene& scene, UWORD connection, UWORD handle, UWORD method)
{
    // Header, filters, data is the order in which SceneUpload numbers the parts, so these calls
    // cannot be swapped.
    SendSceneHeader(connection, handle, method, scene.mHeader);
    SendFilters(scene.mRecallFilter, connection, handle, method);
    SendSceneData(connection, handle, method, scene.mSceneData);
}

void cQRMStageBoxSceneManager::SendCurrentSettings()
{
    SendScene(mWorking, GetRequesterConnection(), GetRequesterHandle(), M_REPLY_OK);
}

void cQRMStageBoxSceneManager::SendStoredScene(UWORD scene, UWORD connection, UWORD handle, UWORD method)
{
    // Loading into a local scene leaves mWorking, with any unsaved changes, untouched by the
    // request.
    cStageBoxScene stored;
    LoadOrReset(scene, stored);
    SendScene(stored, connection, handle, method);
}

void cQRMStageBoxSceneManager::ExtractSceneRecallFilters(cJVNetMessage& message)
{
    mUpload.mRecallFilter.GetPartFromJVNetMessage(GetUploadPart(), message, 0);
}

void cQRMStageBoxSceneManager::SceneUpload(cJVNetMessage& message)
{
    const UBYTE part = GetUploadPart();
    // A refused header leaves the counter at 0, so the next message is read as a header again and
    // not as filter part 1.
    if (part == 0)
    {
        if (ExtractSceneHeader(message))
        {
            SetUploadPart(1);
        }
        return;
    }
    if (part < kLengthPart)
    {
        // The current settings carry no filters of their own: their parts are counted and dropped.
        if (GetUploadSceneNumber() != sSceneNumber::CURRENT_SETTINGS)
        {
            ExtractSceneRecallFilters(message);
        }
        SetUploadPart(UBYTE(part + 1));
        return;
    }
    if (part == kLengthPart)
    {
        // The upload must still be running once the length has been taken; otherwise the counter
        // stays put and no data part is expected.
        if (ExtractSceneDataLength(message) && IsUploading())
        {
            SetUploadPart(UBYTE(part + 1));
        }
        return;
    }
    // From part 10 on this method no longer moves the counter, so each further message lands here
    // as scene data, however many there are.
    ExtractSceneData(message);
}

// ---------------------------------------------------------------- header edits

bool cQRMStageBoxSceneManager::SaveStored(UWORD scene, cStageBoxScene& stored)
{
    // Handed to the store's disk worker like a store; a failure on the disk announces the header again.
    if (!SaveOnDiskWorker([&] { return GetStorage()->SaveScene(scene, stored); }))
    {
        DEBUG_ERR_TRACE("Scene %d could not be saved", int(scene));
        return false;
    }
    return true;
}

void cQRMStageBoxSceneManager::SaveEditedScene(UWORD scene, cStageBoxScene& edited)
{
    // mWorking does not receive the edit. If it belongs to this scene it no longer matches what is
    // stored, so its link to the scene number is dropped and the modified flag cleared.
    SaveStored(scene, edited);
    if (scene == GetWorkingSceneNumber())
    {
        SetWorkingSceneNumber(kNoScene);
        SetSceneModified(false);
    }
}

// Runs change on the stored header and, for the working scene, on mWorking's header too. It can
// therefore be called twice and must give the same result each time, without moving from its
// captures.
template <typename tChange>
void cQRMStageBoxSceneManager::EditStoredHeader(UWORD scene, tChange&& change)
{
    if (!sSceneNumber::IsStoredScene(scene))
    {
        DEBUG_ERR_TRACE("Header edit of scene %d refused", int(scene));
        return;
    }
    cStageBoxScene stored;
    // The edit starts from the stored scene and not from mWorking, so renaming a scene with
    // unsaved changes writes only the new name and leaves those changes unsaved.
    LoadOrReset(scene, stored);
    change(stored.mHeader);
    // Without this, mWorking would keep the old field, and storing it later would undo the edit.
    if (scene == GetWorkingSceneNumber())
    {
        change(mWorking.mHeader);
    }
    SaveStored(scene, stored);
}

void cQRMStageBoxSceneManager::SceneSetName(UWORD scene, std::string& name)
{
    // QByteArray copies the characters up to the first zero byte, so the header does not depend on
    // the caller's string afterwards.
    EditStoredHeader(scene, [&](cSceneHeader& header) { header.mName = QByteArray(name.c_str()); });
}

void cQRMStageBoxSceneManager::SceneSetDescription(UWORD scene, std::string& description)
{
    EditStoredHeader(scene, [&](cSceneHeader& header) { header.mDescription = QByteArray(description.c_str()); });
}

void cQRMStageBoxSceneManager::SceneSetLocked(UWORD scene, bool locked)
{
    EditStoredHeader(scene, [&](cSceneHeader& header) { header.mLocked = locked; });
}

void cQRMStageBoxSceneManager::SceneSetCrossFadeTime(UWORD scene, UWORD time)
{
    EditStoredHeader(scene, [&](cSceneHeader& header) { header.mCrossFadeTime = time; });
}

// ---------------------------------------------------------------- copy, paste, embedded recalls

void cQRMStageBoxSceneManager::CopyScene(cJVNetMessage& message)
{
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (!sSceneNumber::IsStoredScene(scene))
    {
        DEBUG_ERR_TRACE("Copy of scene %d refused", int(scene));
        return;
    }
    // The copy is taken from storage, so unsaved changes in mWorking are not part of it. The
    // buffer is itself a scene number in the store, written by the same SaveStored as the others.
    cStageBoxScene copy;
    LoadOrReset(scene, copy);
    if (!SaveStored(sSceneNumber::COPY_BUFFER, copy))
    {
        DEBUG_ERR_TRACE("Scene %d could not be copied", int(scene));
    }
}

void cQRMStageBoxSceneManager::PasteScene(cJVNetMessage& message)
{
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (!sSceneNumber::IsStoredScene(scene))
    {
        DEBUG_ERR_TRACE("Paste into scene %d refused", int(scene));
        return;
    }
    cStageBoxScene copy;
    // LoadScene is called directly so that a buffer that cannot be loaded ends the paste before
    // the target is touched.
    if (!GetStorage()->LoadScene(sSceneNumber::COPY_BUFFER, copy))
    {
        DEBUG_ERR_TRACE("Nothing copied to paste into scene %d", int(scene));
        return;
    }
    cStageBoxScene target;
    LoadOrReset(scene, target);
    // The target keeps its own name and description, while fields such as the cross-fade time come
    // from the copied scene. An unnamed target gets a name counted from 1: scene number 4 becomes
    // "Scene 5".
    copy.mHeader.mName = target.mHeader.mName.isEmpty()
                             ? QByteArray("Scene ") + QByteArray::number(int(scene) + 1)
                             : target.mHeader.mName;
    copy.mHeader.mDescription = target.mHeader.mDescription;
    RemoveEmbeddedSceneRecalls(copy);
    if (!SaveStored(scene, copy))
    {
        return;
    }
    // Reached only after a successful save, so mWorking equals the scene just handed over and
    // counts as unmodified.
    if (scene == GetWorkingSceneNumber())
    {
        mWorking = copy;
        SetSceneModified(false);
    }
    InformOthersSceneHeaderChanged(scene);
    CheckSyncQ();
}

void cQRMStageBoxSceneManager::RemoveEmbeddedSceneRecall(cJVNetMessage& message)
{
    // The payload is two words: the scene number at byte 0 and the index of the recall at byte 2.
    const UWORD scene = message.GetDataBufferUWORD(0);
    const UWORD index = message.GetDataBufferUWORD(2);
    if (!sSceneNumber::IsStoredScene(scene))
    {
        DEBUG_ERR_TRACE("Embedded recall removal from scene %d refused", int(scene));
        return;
    }
    cStageBoxScene edited;
    // Unlike a header edit, this one starts from mWorking for the working scene, so its unsaved
    // changes are saved together with the removal.
    if (scene == GetWorkingSceneNumber())
    {
        edited = mWorking;
    }
    else
    {
        LoadOrReset(scene, edited);
    }
    // The record count before and after shows whether the index matched anything. If it did not,
    // nothing is saved or announced.
    const int before = edited.mSceneData.CountRecords(kEmbeddedRecallName);
    RemoveEmbeddedSceneRecall(index, edited.mSceneData);
    if (edited.mSceneData.CountRecords(kEmbeddedRecallName) == before)
    {
        return;
    }
    // The count has changed here, so a former count of 1 means that none remain: going from 3 to 2
    // keeps the header flag, going from 1 to 0 clears it. Only the second case alters the header,
    // hence the announcement below.
    const bool noneLeft = before == 1;
    if (noneLeft)
    {
        edited.mHeader.mHasEmbeddedRecalls = false;
    }
    SaveEditedScene(scene, edited);
    if (noneLeft)
    {
        InformOthersSceneHeaderChanged(scene);
    }
}

// ---------------------------------------------------------------- recall filters

void cQRMStageBoxSceneManager::SceneGetRecallFilters(cJVNetMessage& message)
{
    cStageBoxScene stored;
    LoadOrReset(message.GetDataBufferUWORD(0), stored);
    // The fit is made on the local copy for the reply only; the stored filters stay as they were.
    stored.mRecallFilter.FitFilterToMixerConfig(CurrentMixerConfiguration());
    SendFilters(stored.mRecallFilter, message.mConnectionId, message.mSource, M_REPLY_OK);
}

void cQRMStageBoxSceneManager::SceneSetRecallFilters(cJVNetMessage& message)
{
    // A sequence is nine messages: one with the scene number, then eight filter parts. The scene
    // number comes only in the first, so it is held in mFilterScene until the last part arrives.
    if (mFilterPart == 0)
    {
        if (!cAudioDriver::HasPayload(message, 2, GetName()))
        {
            return;
        }
        const UWORD scene = message.GetDataBufferUWORD(0);
        if (!sSceneNumber::IsStoredScene(scene))
        {
            DEBUG_ERR_TRACE("Recall filters for scene %d refused", int(scene));
            return;
        }
        mFilterScene = scene;
        // Starting from a fresh filter keeps parts of an earlier, broken-off sequence out of this
        // one.
        mFilterInProgress = cStageBoxSceneSafesOrRecallFilter();
        mFilterPart = 1;
        return;
    }
    if (mFilterPart > kFilterParts)
    {
        DEBUG_ERR_TRACE("Unhandled Recall Filter Index %d", int(mFilterPart));
        mFilterPart = 0;
        return;
    }
    if (!mFilterInProgress.GetPartFromJVNetMessage(mFilterPart, message, 0))
    {
        // A short part ends the sequence: the scene keeps the filters it had.
        DEBUG_ERR_TRACE("Recall filters for scene %d refused at part %d", int(mFilterScene), int(mFilterPart));
        mFilterPart = 0;
        return;
    }
    // After part 8 the counter becomes 9 and the code falls through to the save; after part 3 it
    // becomes 4 and the method waits for the next message.
    if (++mFilterPart <= kFilterParts)
    {
        return;
    }
    mFilterPart = 0;
    mFilterInProgress.SetMixerConfiguration(CurrentMixerConfiguration());
    cStageBoxScene stored;
    LoadOrReset(mFilterScene, stored);
    stored.mRecallFilter = mFilterInProgress;
    RefreshHasFilters(stored);
    // Only the filters and their flag go into mWorking, so other unsaved changes there survive.
    if (mFilterScene == GetWorkingSceneNumber())
    {
        mWorking.mRecallFilter = stored.mRecallFilter;
        mWorking.mHeader.mHasFilters = stored.mHeader.mHasFilters;
    }
    SaveStored(mFilterScene, stored);
    // Mirrored to the remote manager, when there is one, through the header change.
    InformOthersSceneHeaderChanged(mFilterScene);
}

void cQRMStageBoxSceneManager::CopyRecallFilters(UWORD source, std::vector<UWORD> targets)
{
    cStageBoxScene from;
    if (!GetStorage()->LoadScene(source, from))
    {
        DEBUG_ERR_TRACE("Recall filters of scene %d: no such scene to copy", int(source));
        return;
    }
    // Fitted once before the loop, so every target receives the same filters, matched to the
    // current mixer configuration.
    from.mRecallFilter.FitFilterToMixerConfig(CurrentMixerConfiguration());
    for (UWORD target : targets)
    {
        cStageBoxScene edited;
        LoadOrReset(target, edited);
        edited.mRecallFilter = from.mRecallFilter;
        RefreshHasFilters(edited);
        // If a target is the working scene, SaveEditedScene unlinks mWorking from it, since the
        // new filters are not copied there.
        SaveEditedScene(target, edited);
        InformOthersSceneHeaderChanged(target);
    }
}

// ---------------------------------------------------------------- scene updates

void cQRMStageBoxSceneManager::StoreUpdateSceneBase(UBYTE role)
{
    mUpdateBase.Reset();
    if (GetWorkingSceneNumber() == sSceneNumber::UPDATE_BASE)
    {
        mWorking.Reset();
    }
    if (GetUpdateScope() == nSceneUpdate::AUTO)
    {
        AddAllObjectsToScene(sSceneNumber::UPDATE_BASE);
        return;
    }
    const UWORD last = GetLastSceneNumberRecalledByRole(role);
    // With no stored scene recalled for this role, the base stays as the Reset above left it.
    if (sSceneNumber::IsStoredScene(last))
    {
        LoadOrReset(last, mUpdateBase);
    }
    // When the working scene is the update base itself, mWorking has to hold the same content as
    // mUpdateBase.
    if (GetWorkingSceneNumber() == sSceneNumber::UPDATE_BASE)
    {
        mWorking = mUpdateBase;
    }
}

void cQRMStageBoxSceneManager::ApplyManualScopeSceneUpdate(cJVNetMessage& message, int&)
{
    // The counter is the one SceneUpload uses, so the two sequences cannot be interleaved. Part 0
    // is the scene list, parts 1 to 8 the filters.
    if (GetUploadPart() == 0)
    {
        if (!CountSkippedUpdateScenes(message))
        {
            AbortManualScopeSceneUpdate();
            return;
        }
        mUpdateFilterInProgress = cStageBoxSceneSafesOrRecallFilter();
        SetUploadPart(1);
        return;
    }
    TakeManualUpdateFilterPart(message);
}

bool cQRMStageBoxSceneManager::CountSkippedUpdateScenes(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("Scene update of %d bytes holds no scene list", int(message.GetLength()));
        return false;
    }
    const UWORD count = message.GetDataBufferUWORD(0);
    // The list is a count word followed by one word per scene. A message of 7 bytes holds (7 - 2)
    // / 2 = 2 whole entries, so a count of 3 is refused.
    const int held = (message.GetLength() - 2) / 2;
    if (int(count) > held)
    {
        DEBUG_ERR_TRACE("Scene update list of %d scenes holds %d", int(count), held);
        return false;
    }
    // GetUpdateScenes is already filled at this point. If the message names 5 scenes and the list
    // has 4, one was left out, and ManualScopeSceneUpdate reports that at the end.
    mUpdateSkippedScenes = GetUpdateScenes().size() != count;
    return true;
}

void cQRMStageBoxSceneManager::TakeManualUpdateFilterPart(cJVNetMessage& message)
{
    const UBYTE part = GetUploadPart();
    // The range test comes first, so a part number above 8 never reaches the filter.
    if (part > kFilterParts || !mUpdateFilterInProgress.GetPartFromJVNetMessage(part, message, 0))
    {
        DEBUG_ERR_TRACE("Scene update filter part %d refused", int(part));
        AbortManualScopeSceneUpdate();
        return;
    }
    if (part < kFilterParts)
    {
        SetUploadPart(UBYTE(part + 1));
        return;
    }
    // mUpdateFilter is replaced only once all eight parts are in; an aborted sequence leaves the
    // previous filter in force.
    SetUploadPart(0);
    mUpdateFilter = mUpdateFilterInProgress;
    if (mBox != nullptr)
    {
        mBox->SetUpdateFilters(mUpdateFilter);
    }
    ManualScopeSceneUpdate();
}

void cQRMStageBoxSceneManager::AbortManualScopeSceneUpdate()
{
    SetUploadPart(0);
    // Emptying the list keeps the scenes of a failed request out of the next update.
    GetUpdateScenes().clear();
    EndSceneUpdate(M_REPLY_FAIL);
}

void cQRMStageBoxSceneManager::ManualScopeSceneUpdate()
{
    const std::vector<sSceneContentsEntry>& objects = SceneObjects();
    bool queued = false;
    sSceneObjectInfo info;
    info.mRequesterConnectionID = GetRequesterConnection();
    info.mRequesterHandle = GetRequesterHandle();
    info.mAction = MANUAL_SCENE_UPDATE_ACTION;
    // Entries are queued scene by scene: 3 scenes and 20 objects give 60 actions, the first 20 for
    // the first scene. The list is empty afterwards.
    while (!GetUpdateScenes().empty())
    {
        info.mSceneNumber = GetUpdateScenes().front();
        GetUpdateScenes().pop_front();
        for (const sSceneContentsEntry& object : objects)
        {
            info.SetObjectName(object.mName.c_str());
            info.mRelative = object.mMerge;
            info.mSendStatus = object.mWithStatus;
            AppendToActionQueue(info);
            queued = true;
        }
    }
    // A locked or empty scene in the list: the update is answered as refused.
    if (!queued)
    {
        EndSceneUpdate(mUpdateSkippedScenes ? M_REPLY_FAIL : M_REPLY_OK);
        return;
    }
    // The scenes that were accepted are still updated; the failure is marked before the queue is
    // started.
    if (mUpdateSkippedScenes)
    {
        MarkStoreFailed();
    }
    ProcessEvent(NEXT);
}
