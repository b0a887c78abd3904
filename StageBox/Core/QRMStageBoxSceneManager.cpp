/*
 * Moves scenes between one working copy and the places they are kept: files behind the storage
 * manager, or the undo, update-base and preview slots in memory. UpdatemScene brings a scene into
 * the working copy, after a modified one has gone back to its file or slot. Two jobs stretch over
 * several messages: the has-filters pass, resumed by the disk worker's note, and the pre-recall
 * wait, which polls the system builder through messages the manager sends to itself. mUndoPointer
 * names the role whose undo slot the working copy stands for, so it has to be right before the
 * undo scene is loaded or copied back.
 */
#include "StageBox/Core/QRMStageBoxSceneManager.h"

#include "Common/OptionCardDriverBase.h"
#include "Common/PortBPlusManager.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/StageBoxSceneContents.h"
#include "StageBox/Core/VXBox.h"

#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

// The base gets the addresses of mWorking and mUpload before those members are constructed, so its
// constructor may keep the pointers but must not use what they point to.
cQRMStageBoxSceneManager::cQRMStageBoxSceneManager(const char* name, cVXBox* box, cQRMSceneStorageManager* storage)
    : cSceneManager(name, storage, &mWorking, &mUpload, kSeekCacheSize), mBox(box)
{
    // Every object of a scene lives in this process.
    FindLocalObjectsAtOnce();
    ReadScenesOnDiskWorker();
    // These arrays have no initialisers in the class; their values are indeterminate until this
    // loop has run.
    for (UBYTE role = 0; role < kNumberOfRoles; ++role)
    {
        mLastScene[role] = kNoScene;
        mUndoSceneNumber[role] = kNoScene;
        mLastEmbeddedScene[role] = kNoScene;
    }
}

cQRMStageBoxSceneManager::~cQRMStageBoxSceneManager()
{
    // A manager that never gave the store its handle leaves the store's note handle alone. The
    // store must still exist here.
    if (mSetsNoteHandle && GetStorage() != nullptr)
    {
        GetStorage()->SetFinishedNoteHandle(kNoHandle);
    }
}

QString cQRMStageBoxSceneManager::GetSceneName(UWORD scene)
{
    cSceneHeader header;
    GetSceneHeader(scene, header);
    return QString::fromLocal8Bit(header.mName);
}

void cQRMStageBoxSceneManager::NewMixerConfiguration(bool keepSceneMarks)
{
    ClearObjectCache(kNoConnection);
    if (!keepSceneMarks)
    {
        UpdateSceneHasFilters();
    }
}

void cQRMStageBoxSceneManager::NewInputStereoConfiguration()
{
    UpdateSceneHasFilters();
}

void cQRMStageBoxSceneManager::UpdateSceneHasFilters()
{
    // Starting from 0 also restarts a pass that is still waiting, so scenes already checked under
    // the previous configuration are checked again.
    mFlagPassNext = 0;
    // The disk worker's note tells this manager when a read is in.
    if (IsRegistered() && GetStorage() != nullptr)
    {
        GetStorage()->SetFinishedNoteHandle(GetHandle());
        mSetsNoteHandle = true;
    }
    ContinueSceneHasFilters();
}

void cQRMStageBoxSceneManager::ContinueSceneHasFilters()
{
    cStageBoxScene scene;
    cSceneHeader header;
    // Without a handle no note can come: the files are read at once.
    const bool mayWait = IsRegistered();
    // Every header is asked for at once, so that they come in together; whole scenes a few ahead.
    bool headersIn = true;
    for (UWORD number = mFlagPassNext; mayWait && number < sSceneNumber::kNumberOfScenes; ++number)
    {
        // PrepareRead stands on the left of && so that it runs for each number. The other way
        // round, the first header not yet in would stop the remaining requests.
        headersIn = GetStorage()->PrepareRead(number, false) && headersIn;
    }
    // mFlagPassNext is left as it is, so the next note from the disk worker comes back here and
    // tests the same headers again.
    if (!headersIn)
    {
        return;
    }
    // The loop counts in the member rather than in a local, so that returning in the middle keeps
    // the place for the next note.
    for (; mFlagPassNext < sSceneNumber::kNumberOfScenes; ++mFlagPassNext)
    {
        const UWORD number = mFlagPassNext;
        // The header tells whether there is a file; only then is the whole scene read.
        if (!GetStorage()->LoadSceneHeader(number, header))
        {
            continue;
        }
        if (mayWait && !GetStorage()->PrepareRead(number, true))
        {
            // Numbers without a file do not count towards the eight. Waiting at scene 5 with files
            // at 6, 7 and 9 and none after, it asks for 6, 7 and 9 and returns with mFlagPassNext
            // still 5.
            constexpr int kReadsAhead = 8;
            int ahead = 0;
            for (UWORD next = UWORD(number + 1); next < sSceneNumber::kNumberOfScenes && ahead < kReadsAhead; ++next)
            {
                if (GetStorage()->LoadSceneHeader(next, header))
                {
                    GetStorage()->PrepareRead(next, true);
                    ++ahead;
                }
            }
            return;
        }
        // A number without a file holds no filters, and stays without one.
        if (!GetStorage()->LoadScene(number, scene) || !RefreshHasFilters(scene))
        {
            continue;
        }
        // Reached only when the flag changed, so a scene whose flag is already right is not
        // written again.
        if (!SaveStored(number, scene))
        {
            continue;
        }
        // The working copy takes over the flag alone and keeps its unsaved edits. Without this,
        // saving it later would put the old flag back in the file.
        if (number == GetWorkingSceneNumber())
        {
            mWorking.mHeader.mHasFilters = scene.mHeader.mHasFilters;
        }
        InformOthersSceneHeaderChanged(number);
    }
    // Ends the pass: IsUpdatingSceneHasFilters turns false, and later notes from the disk worker
    // no longer come back here.
    mFlagPassNext = kNoScene;
}

bool cQRMStageBoxSceneManager::RefreshHasFilters(cStageBoxScene& scene)
{
    // A set without a flag protects nothing under any configuration; only the others are read by mix.
    cStageBoxSceneSafesOrRecallFilter clear;
    // The empty set takes the scene's own mixer configuration, so that a difference in
    // configuration alone does not pass for a filter.
    clear.SetMixerConfiguration(scene.mRecallFilter.GetMixerConfiguration());
    const bool has = scene.mRecallFilter != clear &&
                     scene.mRecallFilter.AreAnyFiltersSet(CurrentMixerConfiguration(), CurrentInputConfiguration());
    // Only a change asks for a save. A header flag of true with filters that count for nothing
    // under the current configuration gives has false and changed true; a second call then gives
    // changed false.
    const bool changed = has != scene.mHeader.mHasFilters;
    scene.mHeader.mHasFilters = has;
    return changed;
}

// ---------------------------------------------------------------- messages

void cQRMStageBoxSceneManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == M_PRE_RECALL)
    {
        OnPreRecall(message);
        return;
    }
    // The base sees the note first, then the pass goes on. A note for some other piece of work
    // also wakes the pass, which then finds its read still missing and returns again.
    cSceneManager::EntrypointMessage(message);
    // The disk worker's note: a read the has-filters pass waits for may be in.
    if (message.mMethod == cJVNetFileWorker::kWorkDoneMethod && IsUpdatingSceneHasFilters())
    {
        ContinueSceneHasFilters();
    }
}

void cQRMStageBoxSceneManager::ActionTick()
{
    cSceneManager::ActionTick();
    // Cleared before the message goes out; OnPreRecall sets it again while the builder is still
    // busy, which makes one question per tick.
    if (mAwaitingBuilder)
    {
        mAwaitingBuilder = false;
        SendPreRecallToSelf();
    }
}

void cQRMStageBoxSceneManager::LogRecallScene(UWORD scene)
{
    if (scene == sSceneNumber::UNDO_SCENE)
    {
        DEBUG_HISTORY_TRACE("Undo Scene Recall");
        return;
    }
    // The special numbers from -6 up and the loop-back scene are no show event.
    if (scene < sSceneNumber::PREVIEW_SCENE && scene != sSceneNumber::LOOPBACK_SCENE)
    {
        // Scene numbers count from 0 in the code and from 1 in the trace: scene 0 is logged as 1.
        DEBUG_HISTORY_TRACE("Pendrix Scene Recall: %d", int(scene) + 1);
        return;
    }
    DEBUG_DIAGNOSTIC_TRACE("Pendrix Scene Recall: %d", int(scene) + 1);
}

void cQRMStageBoxSceneManager::LogSceneDelete(UWORD scene)
{
    DEBUG_HISTORY_TRACE("Pendrix Scene Deleted: %d", int(scene) + 1);
}

// ---------------------------------------------------------------- roles

void cQRMStageBoxSceneManager::SetLastEmbeddedSceneNumberRecalled(UBYTE role, UWORD scene)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid Role %d", role);
        return;
    }
    mLastEmbeddedScene[role] = scene;
    // Stored after the range check, because GetLastEmbeddedSceneNumberRecalled without a role uses
    // it as an index unchecked.
    mLastEmbeddedRole = role;
}

UWORD cQRMStageBoxSceneManager::GetLastEmbeddedSceneNumberRecalled(UBYTE role) const
{
    return role < kNumberOfRoles ? mLastEmbeddedScene[role] : kNoScene;
}

UWORD cQRMStageBoxSceneManager::GetLastEmbeddedSceneNumberRecalledByRole(UBYTE role)
{
    return GetLastEmbeddedSceneNumberRecalled(role);
}

UWORD cQRMStageBoxSceneManager::GetLastEmbeddedSceneNumberRecalled()
{
    return mLastEmbeddedScene[mLastEmbeddedRole];
}

void cQRMStageBoxSceneManager::SetLastSceneNumberRecalled(UBYTE role, UWORD scene)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid Role %d", role);
        return;
    }
    // The old number has to be saved before it is overwritten. With scene 4 recalled last, a
    // recall of 7 leaves 4 as the undo number and 7 as the last scene.
    mUndoSceneNumber[role] = mLastScene[role];
    mLastScene[role] = scene;
    mLastRole = role;
    InformOthersSceneNumberAndRoleID(LAST_SCENE_RECALLED, scene, role);
}

UWORD cQRMStageBoxSceneManager::GetLastSceneNumberRecalledByRole(UBYTE role)
{
    return role < kNumberOfRoles ? mLastScene[role] : kNoScene;
}

UWORD cQRMStageBoxSceneManager::GetLastSceneNumberRecalled()
{
    return mLastScene[mLastRole];
}

void cQRMStageBoxSceneManager::StoreLastSceneNumberRecalled(cJVNetMessage& message)
{
    const UBYTE role = message.GetDataBufferUBYTE(2);
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid Role %d", role);
        return;
    }
    // The message carries the scene number in bytes 0 and 1 and the role in byte 2. Unlike
    // SetLastSceneNumberRecalled, this leaves the role's undo number as it was.
    mLastScene[role] = message.GetDataBufferUWORD(0);
    mLastRole = role;
    InformOtherObjects(message);
}

void cQRMStageBoxSceneManager::ResetUndoSceneNumber(cJVNetMessage& message)
{
    const UBYTE role = message.GetDataBufferUBYTE(0);
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid Role %d", role);
        return;
    }
    mUndoSceneNumber[role] = kNoScene;
}

void cQRMStageBoxSceneManager::UndoSceneRecall(cJVNetMessage& message)
{
    const UBYTE role = message.GetDataBufferUBYTE(0);
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid Role %d", role);
        return;
    }
    // Picks the role's slot before the recall asks for UNDO_SCENE, which by itself does not say
    // whose undo scene is meant.
    SetUndoScene(role);
    SceneRecall(sSceneNumber::UNDO_SCENE, role);
    // The role is shown as back on the scene it had before: after 4 and then 7, an undo announces
    // 4. It announces kNoScene when there was no earlier scene or the undo number was reset.
    mLastScene[role] = mUndoSceneNumber[role];
    InformOthersSceneNumberAndRoleID(LAST_SCENE_RECALLED, mLastScene[role], role);
}

void cQRMStageBoxSceneManager::SetUndoScene(UBYTE role)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid Role %d", role);
        return;
    }
    if (role != mUndoPointer && GetWorkingSceneNumber() == sSceneNumber::UNDO_SCENE)
    {
        // The working scene is another role's undo scene: it is loaded afresh for this one.
        if (IsSceneModified())
        {
            // mUndoPointer still names the previous role here, so the edits go to that role's
            // slot. Moving the pointer first would write them over the new role's undo scene.
            CopymSceneToUndoScene();
            SetSceneModified(false);
        }
        // With the number left at UNDO_SCENE, UpdatemScene would take the scene as already loaded
        // and keep the other role's data.
        SetWorkingSceneNumber(kNoScene);
    }
    mUndoPointer = role;
}

void cQRMStageBoxSceneManager::CopymSceneToUndoScene()
{
    // Until a role has been chosen the pointer is 0xFF, and nothing is copied.
    if (mUndoPointer < kNumberOfRoles)
    {
        mUndoScenes[mUndoPointer] = mWorking;
    }
}

bool cQRMStageBoxSceneManager::MovemSceneToUndoScene()
{
    if (mUndoPointer >= kNumberOfRoles)
    {
        return false;
    }
    // The data is traded rather than copied: the recall that follows loads its own scene over it.
    cStageBoxScene& undo = mUndoScenes[mUndoPointer];
    // Header and filters are copied, so the working copy still has its own, but after the swap its
    // data is what the slot held before. It no longer matches its scene number until a scene is
    // loaded into it.
    undo.mHeader = mWorking.mHeader;
    undo.mRecallFilter = mWorking.mRecallFilter;
    undo.mSceneData.Swap(mWorking.mSceneData);
    return true;
}

// ---------------------------------------------------------------- working scene

const std::vector<sSceneContentsEntry>& cQRMStageBoxSceneManager::SceneObjects() const
{
    const sMixerConfigurationSettings& configuration = CurrentMixerConfiguration();
    std::vector<std::string> cards = CardObjects();
    // The cards are compared as well as the configuration, since a card's objects can come or go
    // while the mixes stay the same.
    if (!mHasStoreList || !(configuration == mStoreListConfiguration) || cards != mStoreListCards)
    {
        mStoreList = nStageBoxSceneContents::StoreList(configuration, cards);
        // The rebuilt list sits in the same vector, so its address does not show that it changed.
        // Emptying the handles makes the size check in AddAllObjectsToSceneQueue fail and the
        // objects be sought again.
        mStoreListHandles.clear();
        mStoreListConfiguration = configuration;
        mStoreListCards = std::move(cards);
        mHasStoreList = true;
    }
    return mStoreList;
}

void cQRMStageBoxSceneManager::AddAllObjectsToSceneQueue(sSceneObjectInfo& info)
{
    const std::vector<sSceneContentsEntry>& objects = SceneObjects();
    const ULONG registrations = RegistrationCount();
    // Found again only when the registry or the list changed since the last store.
    const bool current = &objects == mHandlesList && registrations == mHandlesRegistrations &&
                         mStoreListHandles.size() == objects.size();
    // The address catches another vector returned by an override of SceneObjects, the registration
    // count a changed registry, and the size a list rebuilt in place.
    if (!current)
    {
        mStoreListHandles.resize(objects.size());
        mStoreEntries.clear();
        for (size_t index = 0; index < objects.size(); ++index)
        {
            const sSceneContentsEntry& object = objects[index];
            const UWORD handle = LocalObjectHandle(object.mName.c_str());
            mStoreListHandles[index] = handle;
            // The list holds every object the configuration may have; those the engine has not
            // made have no settings to store.
            if (handle == kNoHandle)
            {
                continue;
            }
            sSceneObjectInfo entry;
            entry.SetObjectName(object.mName.c_str());
            // A path is sought as one, never taken from a hint.
            entry.mHandle = object.mName.find('/') == std::string::npos ? handle : kNoHandle;
            entry.mRegistrations = registrations;
            entry.mRelative = object.mMerge;
            entry.mSendStatus = object.mWithStatus;
            mStoreEntries.push_back(entry);
        }
        mHandlesList = &objects;
        mHandlesRegistrations = registrations;
    }
    // The kept entries still carry the requester, scene and action of the last store, so these
    // fields are filled in anew for each request.
    for (sSceneObjectInfo& entry : mStoreEntries)
    {
        entry.mRequesterHandle = info.mRequesterHandle;
        entry.mRequesterConnectionID = info.mRequesterConnectionID;
        entry.mSceneNumber = info.mSceneNumber;
        entry.mAction = info.mAction;
        entry.mOfStoreAll = info.mOfStoreAll;
        AppendToActionQueue(entry);
    }
}

const sMixerConfigurationSettings& cQRMStageBoxSceneManager::CurrentMixerConfiguration() const
{
    if (mBox != nullptr && mBox->GetAudioCore() != nullptr)
    {
        return mBox->GetAudioCore()->GetMixerConfiguration();
    }
    return mMixerConfiguration;
}

const sInputConfigurationSettings& cQRMStageBoxSceneManager::CurrentInputConfiguration() const
{
    if (mBox != nullptr && mBox->GetAudioCore() != nullptr)
    {
        return mBox->GetAudioCore()->GetInputStereoConfiguration();
    }
    return mInputConfiguration;
}

std::vector<std::string> cQRMStageBoxSceneManager::CardObjects() const
{
    std::vector<std::string> names;
    cPortBPlusManager* cards = (mBox != nullptr && mBox->GetAudioCore() != nullptr)
                                   ? mBox->GetAudioCore()->GetPortBPlusManager()
                                   : nullptr;
    // Without a card manager the loop does not run, and a slot without a driver or net object adds
    // no name. The slot order is fixed, which lets SceneObjects compare the lists directly.
    for (UBYTE slot = 0; cards != nullptr && slot < kNumberOfCardSlots; ++slot)
    {
        cOptionCardDriverBase* driver = cards->GetCardDriver(slot);
        cNetObject* object = driver != nullptr ? driver->GetNetObject() : nullptr;
        if (object != nullptr)
        {
            names.emplace_back(object->GetName());
        }
    }
    return names;
}

void cQRMStageBoxSceneManager::SetRecallFilters(UBYTE role)
{
    // Fitted in place first, so that the engine's filter set and the box both receive the fitted
    // version.
    mWorking.mRecallFilter.FitFilterToMixerConfig(CurrentMixerConfiguration());
    mSceneFilter = mWorking.mRecallFilter;
    if (mBox != nullptr)
    {
        mBox->SetRecallFiltersAndRoleID(mWorking.mRecallFilter, role);
    }
}

void cQRMStageBoxSceneManager::UpdatemScene(UWORD scene)
{
    // A scene already in the working copy is not loaded again, which keeps its unsaved edits.
    if (scene == GetWorkingSceneNumber())
    {
        return;
    }
    // Must come before the switch: it needs the old contents together with the old scene number,
    // and both are replaced below.
    SaveWorkingBeforeLeaving();
    switch (scene)
    {
    case sSceneNumber::PREVIEW_SCENE: mWorking = mPreviewScene; break;
    case sSceneNumber::UPDATE_BASE: mWorking = mUpdateBase; break;
    case sSceneNumber::UNDO_SCENE:
        if (mUndoPointer < kNumberOfRoles)
        {
            mWorking = mUndoScenes[mUndoPointer];
        }
        else
        {
            mWorking.Reset();
        }
        break;
    case sSceneNumber::CURRENT_SETTINGS: mWorking.Reset(); break;
    default: LoadOrReset(scene, mWorking); break;
    }
    SetWorkingSceneNumber(scene);
    SetSceneModified(false);
}

void cQRMStageBoxSceneManager::SaveWorkingBeforeLeaving()
{
    // Edits to CURRENT_SETTINGS are let go, as that number has neither a file nor a slot.
    if (!IsSceneModified() || GetWorkingSceneNumber() == sSceneNumber::CURRENT_SETTINGS)
    {
        return;
    }
    // A scene kept in memory goes back to its slot: the store has no file for it, and would drop it.
    switch (GetWorkingSceneNumber())
    {
    case sSceneNumber::UNDO_SCENE: CopymSceneToUndoScene(); break;
    case sSceneNumber::UPDATE_BASE: CopymSceneToUpdateScene(); break;
    case sSceneNumber::PREVIEW_SCENE: CopymSceneToPreviewScene(); break;
    // The callback saves whatever the working copy and its number are when it runs, so it has to
    // run before the caller replaces them.
    default: SaveOnDiskWorker([this] { return SavemScene(); }); break;
    }
}

void cQRMStageBoxSceneManager::UpdatemSceneForStore(UWORD scene)
{
    // The shorter path is only for an undo scene that is not yet loaded and whose role is known;
    // the rest takes the ordinary load.
    if (scene != sSceneNumber::UNDO_SCENE || scene == GetWorkingSceneNumber() || mUndoPointer >= kNumberOfRoles)
    {
        UpdatemScene(scene);
        return;
    }
    // The undo scene's statuses would be copied only to be dropped by the store.
    SaveWorkingBeforeLeaving();
    const cStageBoxScene& undo = mUndoScenes[mUndoPointer];
    mWorking.mHeader = undo.mHeader;
    mWorking.mRecallFilter = undo.mRecallFilter;
    CopyEmbeddedSceneRecalls(undo.mSceneData, mWorking.mSceneData);
    SetWorkingSceneNumber(scene);
    SetSceneModified(false);
}

bool cQRMStageBoxSceneManager::SavemScene()
{
    return GetStorage()->SaveScene(GetWorkingSceneNumber(), mWorking);
}

void cQRMStageBoxSceneManager::ResetmScene()
{
    mWorking.Reset();
}

bool cQRMStageBoxSceneManager::SavemUploadScene(UWORD scene)
{
    return GetStorage()->SaveScene(scene, mUpload);
}

void cQRMStageBoxSceneManager::LoadOrReset(UWORD scene, cStageBoxScene& into)
{
    // On a failed load, the target may still hold the previous scene, so it is emptied rather than
    // passed off as this one.
    if (!GetStorage()->LoadScene(scene, into))
    {
        into.Reset();
    }
}

// ---------------------------------------------------------------- pre-recall work

bool cQRMStageBoxSceneManager::DoPreRecallWork()
{
    sSceneDataRecord record;
    // A scene without a ganging record has no links to wait for, and false reports that there is
    // no pre-recall work.
    if (!mWorking.mSceneData.FindRecord(kGangingName, record))
    {
        return false;
    }
    // The gangs go first, so that their links are made before the ganged channels take their settings.
    SetRecallPosition(record.mOffset);
    // Set before the search starts, so that FoundObject can tell this answer from those for other
    // objects.
    mSeekingGanging = true;
    // Answered later, as a message: the pre-recall work has begun only once this returns.
    SeekObject(kGangingName);
    return true;
}

void cQRMStageBoxSceneManager::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    // Taken and cleared at once, so that one search accounts for one answer. If the ganging object
    // is missing, the recall goes on without it instead of waiting for links that will not be
    // made.
    const bool ganging = mSeekingGanging;
    mSeekingGanging = false;
    if (ganging && GetState() == PRE_RECALL && (connectionId == kNoConnection || handle == kNoHandle))
    {
        DEBUG_ERR_TRACE("Object could not be found - %s", kGangingName);
        EndPreRecallWork();
        return;
    }
    cSceneManager::FoundObject(path, connectionId, handle);
}

void cQRMStageBoxSceneManager::ContinuePreRecallWork()
{
    // Set before sending, because OnPreRecall ignores the message while this is false.
    mPreRecallWaiting = true;
    SendPreRecallToSelf();
}

void cQRMStageBoxSceneManager::SendPreRecallToSelf()
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = M_PRE_RECALL;
    SyscallSendMessage(message);
}

void cQRMStageBoxSceneManager::OnPreRecall(const cJVNetMessage& message)
{
    // Accepts only the message built by SendPreRecallToSelf, and only while a recall waits for it.
    // One left over from a recall that has since ended is traced and dropped.
    const bool fromSelf = message.mConnectionId == kLocalConnection && message.mSource == GetHandle();
    if (!fromSelf || !mPreRecallWaiting || GetState() != PRE_RECALL)
    {
        DEBUG_ERR_TRACE("Pre-recall message from handle %d on connection %d ignored", int(message.mSource),
                        int(message.mConnectionId));
        return;
    }
    // Without a system builder there is nothing to wait for, and the recall goes on at once.
    if (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        // Asked again on the next tick rather than at once, so that the wait does not spin.
        mAwaitingBuilder = true;
        return;
    }
    EndPreRecallWork();
}

void cQRMStageBoxSceneManager::EndPreRecallWork()
{
    // Both flags are cleared before ProcessEvent moves the recall on, so that neither a tick nor a
    // late message can end the same wait twice. Position 0 takes the recall back from the ganging
    // record to the start of the data.
    mPreRecallWaiting = false;
    mAwaitingBuilder = false;
    SetRecallPosition(0);
    SetPreRecallWork(false);
    ProcessEvent(NEXT);
}


// ---------------------------------------------------------------- preview mode

void cQRMStageBoxSceneManager::EnterPreviewMode(cJVNetMessage& message)
{
    SetPreviewOwner(true, message.mConnectionId);
    // Entering preview changes what counts as the last scene of role 0, so its number is kept for
    // LeavePreviewMode to put back.
    mPreviewSavedScene = mLastScene[0];
    mPreviewScene.Reset();
    // If the preview scene is already the working one, UpdatemScene would not reload it, so the
    // working copy is emptied as well as the slot.
    if (GetWorkingSceneNumber() == sSceneNumber::PREVIEW_SCENE)
    {
        mWorking.Reset();
    }
    SetRequester(kNoConnection, kNoHandle);
    AddAllObjectsToScene(sSceneNumber::PREVIEW_SCENE);
    InformOtherObjects(message);
    if (mBox != nullptr)
    {
        mBox->SetScenePreviewMode(true);
    }
}

void cQRMStageBoxSceneManager::LeavePreviewMode(cJVNetMessage* message)
{
    if (mBox != nullptr)
    {
        mBox->SetScenePreviewMode(false);
    }
    CancelSceneUpdate(nullptr);
    SetPreviewOwner(false, kNoConnection);
    // Held in a local because the member is cleared before the number is announced.
    const UWORD restored = mPreviewSavedScene;
    mLastScene[0] = restored;
    mPreviewSavedScene = kNoScene;
    InformOthersSceneNumber(LAST_SCENE_RECALLED, restored);
    // The length is tested before byte 1 is read. A byte 1 of 1 keeps the present settings; a 0, a
    // shorter message or no message at all gives back those from before the preview.
    const bool keep = message != nullptr && message->GetLength() > 1 && message->GetDataBufferUBYTE(1) != 0;
    if (keep)
    {
        // What is heard now becomes what the preview scene gives back.
        SetRequester(kNoConnection, kNoHandle);
        AddAllObjectsToScene(sSceneNumber::PREVIEW_SCENE);
    }
    // Recalled in both cases: the scene holds either the settings stored on entry or, with keep,
    // those just collected.
    SceneRecall(sSceneNumber::PREVIEW_SCENE, 0);
    // With no message to pass on, the subscribers are told of the changed status by a separate
    // call.
    if (message != nullptr)
    {
        InformOtherObjects(*message);
    }
    else
    {
        InformOtherObjectsOfScenePreviewModeStatusChanged();
    }
}
