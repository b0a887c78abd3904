/*
 * Drives storing, updating, recalling and syncing scenes from incoming messages through one table
 * of states and events. A store queues an entry per object; the object is looked up, asked for its
 * status, and its reply becomes a record of the working scene, mScene. When the entries run out,
 * the scene is saved and the requester answered. A recall walks the records of mScene by offset,
 * looks up the object of each and sends it the stored status. Both use mScene, mState and
 * mFoundHandle, so they cannot overlap: a recall that comes while the manager is busy waits in
 * mRecallQueue, and once idle, waiting recalls go before waiting syncs.
 */
#include "Common/SceneManager.h"

#include "Common/Scene.h"
#include "Common/SceneNumber.h"
#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstring>
#include <string>

// The fade length, in frames, of the latest recall that had data; SceneRecall sets it from the
// scene's header before the first status goes out.
UWORD gCrossFadeTimeInFrames = 0;

namespace
{
using S = cSceneManager;
} // namespace

// Next state and action for each state (row) and event (column).
const cSceneManager::sCell cSceneManager::kStateTable[7][7] = {
    {{S::IDLE, 1}, {S::IDLE, 1}, {S::IDLE, 3}, {S::IDLE, 5}, {S::PRE_RECALL, 7}, {S::IDLE, 12}, {S::SYNCING, 13}},
    {{S::IDLE, 10},
     {S::AWAITING_REPLY, 2},
     {S::SEEKING_OBJECT, 3},
     {S::SEEKING_OBJECT, 1},
     {S::SEEKING_OBJECT, 1},
     {S::SEEKING_OBJECT, 0},
     {S::SEEKING_OBJECT, 1}},
    {{S::IDLE, 14},
     {S::IDLE, 15},
     {S::AWAITING_REPLY, 3},
     {S::AWAITING_REPLY, 1},
     {S::AWAITING_REPLY, 1},
     {S::AWAITING_REPLY, 0},
     {S::SEEKING_OBJECT, 1}},
    {{S::PRE_RECALL, 1},
     {S::PRE_RECALL, 9},
     {S::PRE_RECALL, 1},
     {S::PRE_RECALL, 1},
     {S::PRE_RECALL, 1},
     {S::RECALLING, 8},
     {S::SEEKING_OBJECT, 1}},
    {{S::RECALLING, 11},
     {S::RECALLING, 9},
     {S::RECALLING, 1},
     {S::RECALLING, 1},
     {S::RECALLING, 1},
     {S::IDLE, 6},
     {S::SEEKING_OBJECT, 1}},
    {{S::IDLE, 1}, {S::SYNCING, 13}, {S::SYNCING, 3}, {S::SYNCING, 5}, {S::SYNCING, 1}, {S::IDLE, 12}, {S::SYNCING, 13}},
    {{S::IDLE, 1},
     {S::IDLE_NO_REMOTE, 0},
     {S::IDLE, 3},
     {S::IDLE, 5},
     {S::PRE_RECALL, 7},
     {S::IDLE, 12},
     {S::SYNCING, 13}},
};

// Methods with their own handler and the payload each needs at least.
const cSceneManager::sHandler cSceneManager::kHandlers[] = {
    {S::M_ADD_OBJECT_TO_SCENE, 3, &S::OnAddObject},
    {S::M_REMOVE_OBJECTS_FROM_SCENES, 3, &S::OnRemoveObjects},
    {S::M_STORE_SCENE, 2, &S::OnStoreScene},
    {S::M_DELETE_SCENE, 2, &S::OnDeleteScene},
    {S::M_SCENE_HEADER_DOWNLOAD, 2, &S::OnHeaderDownload},
    {S::M_SCENE_DOWNLOAD, 2, &S::OnSceneDownload},
    {S::M_SCENE_UPLOAD_START, 2, &S::OnUploadStart},
    {S::M_SCENE_UPLOAD, 0, &S::OnUpload},
    {S::M_COPY_SCENE, 3, &S::OnCopyScene},
    {S::M_PASTE_SCENE, 3, &S::OnPasteScene},
    {S::M_REMOVE_EMBEDDED_RECALL, 4, &S::OnRemoveEmbeddedRecall},
    {S::M_SET_SCENE_NAME, 3, &S::OnSetName},
    {S::M_SET_SCENE_DESCRIPTION, 3, &S::OnSetDescription},
    {S::M_SET_SCENE_LOCKED, 3, &S::OnSetLocked},
    {S::M_SET_SCENE_CROSS_FADE_TIME, 4, &S::OnSetCrossFadeTime},
    {S::M_GET_RECALL_FILTERS, 2, &S::OnGetRecallFilters},
    {S::M_SET_RECALL_FILTERS, 0, &S::OnSetRecallFilters},
    {S::M_UNDO_SCENE_RECALL, 1, &S::OnUndoRecall},
    {S::M_LOOPBACK_TEST, 0, &S::OnLoopbackTest},
    {S::M_SET_SCENE_UPDATE_MODE, 1, &S::OnSetUpdateMode},
    {S::M_SET_SCENE_UPDATE_SCOPE, 2, &S::OnSetUpdateScope},
    {S::M_APPLY_SCENE_UPDATE, 0, &S::OnApplyUpdate},
    {S::M_CANCEL_SCENE_UPDATE, 0, &S::OnCancelUpdate},
    {S::M_RESET_UNDO_SCENE_NUMBER, 1, &S::OnResetUndoSceneNumber},
    {S::M_COPY_RECALL_FILTERS, 4, &S::OnCopyRecallFilters},
    {cJVNetFileWorker::kWorkDoneMethod, 0, &S::OnSavesFinished},
    {S::RECALL_COMPLETE, 2, &S::OnRecallComplete},
    {S::SCENE_HEADER_CHANGED, 2, &S::OnRemoteHeaderChanged},
    {S::LAST_SCENE_RECALLED, 3, &S::OnLastSceneRecalled},
    {S::SCENE_UPDATE_SCOPE, 1, &S::OnConnectionScope},
    {S::PREVIEW_MODE, 1, &S::OnPreviewMode},
};

// A null name becomes the empty one, and a name longer than the field is cut so that it keeps its
// NUL.
void sSceneObjectInfo::SetObjectName(const char* name)
{
    strlcpy(mObjectName, name != nullptr ? name : "", sizeof(mObjectName));
}

cSceneManager::cSceneManager(const char* name, cSceneStorageManagerBase* storage, cScene* scene, cScene* uploadScene,
                             UWORD seekCacheSize)
    : cSeekObject(name, kNumberOfParameters, true, seekCacheSize), mStorage(storage), mScene(scene),
      mUploadScene(uploadScene)
{
    for (ULONG& scope : mConnectionScopes)
    {
        scope = nSceneUpdate::NO_SCOPE;
    }
    // Sized once for the largest payload, so that packing statuses never reallocates.
    mOutMessage.SetMinCapacity(cJVNetMessage::kMaximumLength);
    gCrossFadeTimeInFrames = 0;
}

cSceneManager::~cSceneManager()
{
    // The store gets its note handle taken back while this object is still registered, so that no
    // work-done note is addressed to a handle already given up.
    if (mStorage != nullptr && mFinishedNoticeSet)
    {
        mStorage->SetFinishedNoteHandle(kNoHandle);
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

// The second test covers a whole range, so it relies on the order of the special scenes' numbers:
// whatever lies from PREVIEW_SCENE to CURRENT_SETTINGS counts as known.
bool cSceneManager::IsKnownScene(UWORD scene)
{
    return sSceneNumber::IsStoredScene(scene) || scene == sSceneNumber::LOOPBACK_SCENE ||
           (scene >= sSceneNumber::PREVIEW_SCENE && scene <= sSceneNumber::CURRENT_SETTINGS);
}

// ---------------------------------------------------------------- messages

void cSceneManager::EntrypointMessage(cJVNetMessage& message)
{
    // The cached record points into the data of mScene, which a message may change, so it lives no
    // longer than one message. An object found at once is served from it; one found by a later
    // message makes SetFoundObjectStatus read the record again.
    mSoughtRecordValid = false;
    // Stands before all dispatch, so a message taken here has not been acted on yet by any handler
    // below.
    if (HoldForReads(message))
    {
        return;
    }
    if (message.mMethod == M_REPLY_OK)
    {
        TakeReplyOK(message);
        return;
    }
    // While a search is running, a refusal belongs to that search; otherwise it must come from the
    // object whose reply is awaited to count as OBJECT_REFUSED.
    if (message.mMethod == M_REPLY_FAIL)
    {
        if (IsSeeking())
        {
            cSeekObject::EntrypointMessage(message);
            return;
        }
        if (!IsFromAwaitedObject(message))
        {
            return;
        }
        ProcessEvent(OBJECT_REFUSED, &message);
        return;
    }
    // Each role has its own method number in a run that starts at RECALL_SCENE, so a range test is
    // needed where kHandlers matches single numbers: RECALL_SCENE + 2 is a recall by role 2.
    if (message.mMethod >= RECALL_SCENE && message.mMethod < RECALL_SCENE + kNumberOfRoles)
    {
        OnRecallRequest(message);
        return;
    }
    if (message.mMethod >= EMBEDDED_RECALL_SCENE && message.mMethod < EMBEDDED_RECALL_SCENE + kNumberOfRoles)
    {
        OnEmbeddedRecallRequest(message);
        return;
    }
    if (!DispatchMethod(message))
    {
        cSeekObject::EntrypointMessage(message);
    }
}

bool cSceneManager::IsRequest(UWORD method)
{
    // Replies are most of what a store or recall hears: they never wait for the disk.
    if (method == M_REPLY_OK || method == M_REPLY_FAIL)
    {
        return false;
    }
    if ((method >= RECALL_SCENE && method < RECALL_SCENE + kNumberOfRoles) ||
        (method >= EMBEDDED_RECALL_SCENE && method < EMBEDDED_RECALL_SCENE + kNumberOfRoles))
    {
        return true;
    }
    // The note has an entry in kHandlers like the requests, so it must be ruled out before the
    // table is searched.
    if (method == cJVNetFileWorker::kWorkDoneMethod)
    {
        return false;
    }
    return std::any_of(std::begin(kHandlers), std::end(kHandlers),
                       [method](const sHandler& handler) { return handler.mMethod == method; });
}

// True means that the method is in the table, not that its handler ran: a message with too short a
// payload is used up here and does not reach the base class. Handlers may therefore read their
// minimum length without a test of their own.
bool cSceneManager::DispatchMethod(cJVNetMessage& message)
{
    for (const sHandler& handler : kHandlers)
    {
        if (handler.mMethod == message.mMethod)
        {
            if (cAudioDriver::HasPayload(message, handler.mMinimumLength, GetName()))
            {
                message.SetReadPosition(0);
                (this->*handler.mHandle)(message);
            }
            return true;
        }
    }
    return false;
}

// An M_REPLY_OK can mean four things, and the order of the tests decides which: scene bytes during
// a loopback test or a download, an answer to a running search, a remote acknowledgement, or the
// status of the awaited object. Swapping them would, for instance, store downloaded bytes as an
// object's status.
void cSceneManager::TakeReplyOK(cJVNetMessage& message)
{
    if (mLoopbackTest || mDownloadingFromRemote)
    {
        OnUpload(message);
        return;
    }
    if (IsSeeking())
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    // A remote acknowledgement skips the sender test and goes on as OBJECT_ACCEPTED, which in
    // SYNCING runs SyncScenes again for the next step.
    if (mAwaitingRemoteAck)
    {
        TakeRemoteAck();
    }
    else if (!IsFromAwaitedObject(message))
    {
        return;
    }
    ProcessEvent(OBJECT_ACCEPTED, &message);
}

// Outside AWAITING_REPLY any sender passes and the state table decides what the reply does. Within
// it, both the local connection and the handle last found have to match.
bool cSceneManager::IsFromAwaitedObject(const cJVNetMessage& message) const
{
    if (mState != AWAITING_REPLY || (message.mConnectionId == kLocalConnection && message.mSource == mFoundHandle))
    {
        return true;
    }
    // A late answer of an object whose entry was dropped must not end the next entry.
    DEBUG_ERR_TRACE("Scene reply from handle %d on connection %d while %s waits for handle %d, ignored",
                    int(message.mSource), int(message.mConnectionId), GetName(), int(mFoundHandle));
    return false;
}

// The end of a lookup. The handle is kept before the event is raised, because the action it starts
// sends to mFoundHandle: the head entry's request in SEEKING_OBJECT, a stored status in PRE_RECALL
// or RECALLING. A missing handle or connection raises OBJECT_REFUSED instead.
void cSceneManager::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    if (mSeekingRemote)
    {
        StoreRemoteSceneManagerHandle(connectionId, handle);
        return;
    }
    mFoundConnectionID = connectionId;
    mFoundHandle = handle;
    ProcessEvent(handle != kNoHandle && connectionId != kNoConnection ? OBJECT_ACCEPTED : OBJECT_REFUSED);
}

// Answers a local lookup within the call. FoundObject leads on to the next entry or record and so
// back in here; such a nested call just leaves its name and hint and returns, and the loop of the
// outer call takes them. A recall of 5,000 records found this way runs at a steady stack depth
// instead of nesting 5,000 deep.
void cSceneManager::GetObjectHandle(const char* name, UWORD hint, bool hintCurrent)
{
    // A current hint was found under this very name in this process (never a path): no copy.
    const bool taken = mFindsLocalAtOnce && name != nullptr && hint != kNoHandle && hintCurrent;
    // A null name, or a path with a slash in it, is not a matter for the local registry and goes
    // to the general search, which reports through FoundObject as well.
    if (!taken && (!mFindsLocalAtOnce || name == nullptr || strchr(name, '/') != nullptr))
    {
        SeekObject(name);
        return;
    }
    if (taken)
    {
        // The answers read no name: the hint's entry is answered with no copy of it.
        mFindNames[mPendingSlot][0] = '\0';
    }
    else
    {
        // The name may be the entry's own, which the answer can drop from the queue.
        strlcpy(mFindNames[mPendingSlot], name, sizeof(mFindNames[mPendingSlot]));
    }
    mPendingHint = hint;
    mPendingHintCurrent = hintCurrent;
    mFindPending = true;
    // A nested call stops here: the loop further up the stack sees mFindPending set once its
    // FoundObject returns.
    if (mAnsweringFind)
    {
        return;
    }
    mAnsweringFind = true;
    while (mFindPending)
    {
        mFindPending = false;
        const char* found = mFindNames[mPendingSlot];
        // The slots alternate, so a nested call writes its name into the other one. With slot 0
        // being answered the next name lands in slot 1, and found keeps its text until FoundObject
        // is back.
        mPendingSlot ^= 1;
        // A current hint is used as it stands; an older one counts only if its handle still holds
        // the name, and otherwise the registry is searched. The empty slot left for a current hint
        // is thus neither compared nor looked up.
        const bool hinted = mPendingHint != kNoHandle && (mPendingHintCurrent || HoldsName(mPendingHint, found));
        const UWORD handle = hinted ? mPendingHint : LocalObjectHandle(found);
        FoundObject(found, handle != kNoHandle ? kLocalConnection : kNoConnection, handle);
    }
    mAnsweringFind = false;
}

// No router, a null name or an empty one gives kNoHandle, which FoundObject turns into
// OBJECT_REFUSED, the same as for an object that is not there.
UWORD cSceneManager::LocalObjectHandle(const char* name)
{
    return gRegistryRouter != nullptr && name != nullptr && name[0] != '\0' ? gRegistryRouter->GetHandle(name)
                                                                              : kNoHandle;
}

bool cSceneManager::HoldsName(UWORD handle, const char* name)
{
    // An index and one compare instead of a name lookup; the registry's names are unique.
    if (gRegistryRouter == nullptr || handle == kNoHandle || gRegistryRouter->GetObject(handle) == nullptr)
    {
        return false;
    }
    const char* held = gRegistryRouter->GetObjectName(handle);
    return held != nullptr && std::strcmp(held, name) == 0;
}

// Serves as a stamp for remembered handles. An entry that carries the count 812 has its handle
// used unchecked while the count is still 812; at 813 the handle must first prove that it holds
// the name. Without a router the count is 0.
ULONG cSceneManager::RegistrationCount()
{
    return gRegistryRouter != nullptr ? gRegistryRouter->GetRegistrationCount() : 0;
}

// With no connection or no handle there is nobody to answer and nothing is sent. Work the manager
// starts for itself, such as the undo store before a recall, can so run the same code as a
// request.
void cSceneManager::SendSceneReply(UWORD method, UWORD connection, UWORD handle)
{
    if (connection == kNoConnection || handle == kNoHandle)
    {
        return;
    }
    cJVNetMessage reply;
    reply.mConnectionId = connection;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = method;
    SyscallSendMessage(reply);
}

// The one requester of a whole store or update, answered when it ends. Entries for single objects
// carry their own requester, so they can wait in the queue behind it.
void cSceneManager::SetRequester(UWORD connection, UWORD handle)
{
    mRequesterConnectionID = connection;
    mRequesterHandle = handle;
}

// ---------------------------------------------------------------- state machine

bool cSceneManager::GetTransition(UBYTE state, UBYTE event, eManagerState& next, UBYTE& action)
{
    // Out-of-range values leave next and action as the caller had them, so the result has to be
    // tested before they are used.
    if (state > IDLE_NO_REMOTE || event > SYNC)
    {
        return false;
    }
    next = kStateTable[state][event].mNext;
    action = kStateTable[state][event].mAction;
    return true;
}

void cSceneManager::ProcessEvent(UBYTE event, cJVNetMessage* message)
{
    if (event > SYNC || mState > IDLE_NO_REMOTE)
    {
        DEBUG_ERR_TRACE("Unknown Scene Manager Event");
        return;
    }
    const eManagerState oldState = mState;
    const sCell& cell = kStateTable[mState][event];
    // The new state stands before the action runs, since actions raise events of their own. A
    // RECALL in IDLE first sets PRE_RECALL and runs action 7; if there is no work to do before the
    // recall, that raises NEXT, which finds PRE_RECALL and moves on to RECALLING with action 8.
    mState = cell.mNext;
    RunAction(cell.mAction, event, oldState, message);
}

// The numbers are those in the second place of kStateTable's cells, so the table and this switch
// must be changed together. Number 4 is not in use.
void cSceneManager::RunAction(UBYTE action, UBYTE event, eManagerState oldState, cJVNetMessage* message)
{
    switch (action)
    {
    case 0: break;
    case 1: RefuseOperation(event, oldState); break;
    case 2: SendHeadAction(); break;
    case 3: AddObjectAction(message); break;
    case 5: RemoveObjectsAction(message); break;
    // The end of a recall. The state is IDLE again by now; if a waiting recall starts here, the
    // manager is busy and the sync stays queued until that one ends.
    case 6: CheckRecallQueue(); ProcessSyncIfQueued(); break;
    case 7: StartPreRecallWork(); break;
    case 8: SeekRecordObject(); break;
    case 9: SetFoundObjectStatus(); break;
    case 10: HeadObjectNotFound(); break;
    case 11: SkipRecalledRecord(); break;
    case 12: CheckSceneActionQueue(); break;
    case 13: SyncScenes(); break;
    case 14: ObjectRefused(); break;
    case 15:
        // FoundObject raises OBJECT_ACCEPTED without a message; only a real reply has a status to
        // store.
        if (message != nullptr)
        {
            ObjectAcknowledged(*message);
        }
        break;
    default: DEBUG_ERR_TRACE("Unknown Scene Manager Action"); break;
    }
}

void cSceneManager::RefuseOperation(UBYTE event, eManagerState oldState)
{
    DEBUG_ERR_TRACE("cSceneManager Error - Cannot do this operation, mState: %d, Event:  %d, OldmState: %d",
                    int(mState), int(event), int(oldState));
    SendSceneReply(M_REPLY_FAIL, mRequesterConnectionID, mRequesterHandle);
}

// Does nothing while the manager is busy: the ends of the action queue and of a recall both come
// back here, so a queued sync is not lost.
void cSceneManager::ProcessSyncIfQueued()
{
    if (IsIdle() && !mSyncQueue.empty())
    {
        ProcessEvent(SYNC);
    }
}

void cSceneManager::CheckSyncQ()
{
    if (!IsIdle())
    {
        DEBUG_ERR_TRACE("Checking Sync Q from non idle state");
        return;
    }
    ProcessSyncIfQueued();
}

// ---------------------------------------------------------------- action queue

void cSceneManager::AddAllObjectsToScene(UWORD scene)
{
    // The scene is brought into mScene first, because the lock, the header and the embedded
    // recalls looked at below are read from there.
    UpdatemSceneForStore(scene);
    if (mScene->mHeader.mLocked)
    {
        SendSceneReply(M_REPLY_FAIL, mRequesterConnectionID, mRequesterHandle);
        return;
    }
    mStoringAll = true;
    mStoreFailed = false;
    // Old statuses must go before the entries are queued: entries marked mOfStoreAll append their
    // record without looking for an earlier one of that name, so a record left here would be in
    // the scene twice.
    RemoveAllButPreserveEmbeddedSceneRecalls(mScene->mSceneData);
    // Set before any object has answered, so a store that gathers no status at all still saves the
    // emptied scene.
    mSceneModified = true;
    sSceneObjectInfo info;
    info.mRequesterConnectionID = mRequesterConnectionID;
    info.mRequesterHandle = mRequesterHandle;
    info.mSceneNumber = scene;
    info.mAction = ADD_OBJECT_TO_SCENE_ACTION;
    info.mOfStoreAll = true;
    AddAllObjectsToSceneQueue(info);
    // In IDLE this event runs CheckSceneActionQueue, which starts the first entry or, if none was
    // queued, finishes the store at once.
    ProcessEvent(NEXT);
}

void cSceneManager::AddObjectToScene(const sSceneObjectInfo& info)
{
    mActionQueue.push_back(info);
    // Only an idle manager needs the push. While another entry is under way, its end brings the
    // queue forward by itself.
    if (IsIdle())
    {
        ProcessEvent(NEXT);
    }
}

void cSceneManager::UpdateObjectInScene(sSceneObjectInfo& info, bool relative, bool sendStatus)
{
    info.mRelative = relative;
    info.mSendStatus = sendStatus;
    AddObjectToScene(info);
}

void cSceneManager::CheckSceneActionQueue()
{
    // A store of every object ends with its own entries: what was queued behind it is another
    // request, into whichever scene it names.
    if (mStoringAll && (mActionQueue.empty() || !mActionQueue.front().mOfStoreAll))
    {
        SaveModifiedStoredScene();
        FinishStoreOrUpdate();
    }
    // The head stays in the queue while its object is looked up and asked; DropHeadAndCheckQueue
    // takes it out once it is dealt with.
    if (!mActionQueue.empty())
    {
        const sSceneObjectInfo& head = mActionQueue.front();
        if (head.mSceneNumber != sSceneNumber::NO_SCENE)
        {
            UpdatemScene(head.mSceneNumber);
        }
        // Set before the lookup, which may be answered within the call: OBJECT_ACCEPTED has to
        // find SEEKING_OBJECT, whereas in IDLE the table would refuse it.
        mState = SEEKING_OBJECT;
        mReplyTicks = 0;
        GetObjectHandle(head.mObjectName, head.mHandle, head.mRegistrations == RegistrationCount());
        return;
    }
    if (mUpdating)
    {
        // The scene is on disk before anyone hears that it was stored.
        SaveModifiedStoredScene();
        FinishStoreOrUpdate();
    }
    // Must come before the waiting recalls, as a recall brings another scene into mScene. The undo
    // scene stored ahead of a recall is put away here.
    KeepModifiedWorkingScene();
    mState = IDLE;
    CheckRecallQueue();
    ProcessSyncIfQueued();
}

// Flags, failure mark and save number are copied out and cleared before anybody is answered, so
// that the next store or update starts from a clean slate whatever the answer sets off.
void cSceneManager::FinishStoreOrUpdate()
{
    const bool updating = mUpdating;
    mStoringAll = false;
    mUpdating = false;
    const UWORD scene = mSceneSceneNumber;
    const UWORD method = mStoreFailed ? M_REPLY_FAIL : M_REPLY_OK;
    mStoreFailed = false;
    const ULONG save = mStoreSave;
    mStoreSave = 0;
    if (updating)
    {
        EndSceneUpdate(method, method == M_REPLY_OK ? save : 0);
        return;
    }
    // These scenes have no stored header to announce. The requester is left in place on purpose:
    // for CURRENT_SETTINGS, KeepModifiedWorkingScene still has to send the settings afterwards and
    // clears the requester then.
    if (scene == sSceneNumber::CURRENT_SETTINGS || scene == sSceneNumber::UNDO_SCENE ||
        scene == sSceneNumber::UPDATE_BASE || scene == sSceneNumber::PREVIEW_SCENE)
    {
        return;
    }
    // A save number other than 0 names a save still on its way to the disk, and success is
    // reported only when it has got there. A failure, or a store that queued no save, is answered
    // straight away below.
    if (method == M_REPLY_OK && save != 0)
    {
        // The header is announced after the answer, as ever.
        AnswerWhenDurable(save, false, mRequesterConnectionID, mRequesterHandle, scene);
        SetRequester(kNoConnection, kNoHandle);
        return;
    }
    SendSceneReply(method, mRequesterConnectionID, mRequesterHandle);
    SetRequester(kNoConnection, kNoHandle);
    InformOthersSceneHeaderChanged(scene);
}

void cSceneManager::SaveModifiedStoredScene()
{
    if (!mSceneModified || !IsSavedSceneNumber(mSceneSceneNumber))
    {
        return;
    }
    // A store's or update's scene goes to the store's disk worker; its answer waits until the
    // scene is durable.
    if (mStorage == nullptr)
    {
        mStoreFailed = mStoreFailed || !SavemScene();
        mSceneModified = false;
        return;
    }
    // The store's last save number shows whether a save was queued: 41 before and 42 after makes
    // 42 the one the answer waits for. If the number stands still, mStoreSave is left as it was.
    const ULONG before = mStorage->LastDeferredSave();
    if (!SaveOnDiskWorker([this] { return SavemScene(); }))
    {
        mStoreFailed = true;
    }
    if (mStorage->LastDeferredSave() != before)
    {
        mStoreSave = mStorage->LastDeferredSave();
    }
    // Cleared after a failure too, or KeepModifiedWorkingScene would save the same scene a second
    // time; the failure itself is carried by mStoreFailed.
    mSceneModified = false;
}

// The four scenes ruled out are put away or sent by KeepModifiedWorkingScene and do not go to the
// store from here.
bool cSceneManager::IsSavedSceneNumber(UWORD scene)
{
    return scene != sSceneNumber::UPDATE_BASE && scene != sSceneNumber::UNDO_SCENE &&
           scene != sSceneNumber::PREVIEW_SCENE && scene != sSceneNumber::CURRENT_SETTINGS;
}

void cSceneManager::SaveWorkingSceneDeferred()
{
    SaveOnDiskWorker([this] { return SavemScene(); });
}

void cSceneManager::KeepModifiedWorkingScene()
{
    if (!mSceneModified)
    {
        return;
    }
    switch (mSceneSceneNumber)
    {
    case sSceneNumber::UPDATE_BASE:
        CopymSceneToUpdateScene();
        mSceneModified = false;
        break;
    case sSceneNumber::UNDO_SCENE:
        // The data is moved, not copied, so afterwards mScene may no longer pass for the undo
        // scene: its number becomes NO_SCENE. If the move fails, the number stays.
        if (MovemSceneToUndoScene())
        {
            mSceneSceneNumber = sSceneNumber::NO_SCENE;
        }
        mSceneModified = false;
        break;
    case sSceneNumber::PREVIEW_SCENE:
        CopymSceneToPreviewScene();
        mSceneModified = false;
        break;
    case sSceneNumber::CURRENT_SETTINGS:
        SendCurrentSettings();
        mSceneModified = false;
        SetRequester(kNoConnection, kNoHandle);
        break;
    default:
        // Left to the store's disk worker; a failure is told by the scene's header, announced again.
        SaveWorkingSceneDeferred();
        mSceneModified = false;
        break;
    }
}

// The next entry can be looked up, sent or even finished before this returns. Callers must
// therefore do nothing after it, and a reference to the old head is no longer good.
void cSceneManager::DropHeadAndCheckQueue()
{
    if (!mActionQueue.empty())
    {
        mActionQueue.pop_front();
    }
    CheckSceneActionQueue();
}

// A dropped entry's own requester hears of it, unless it waits for the end of the whole store or update.
void cSceneManager::AnswerDroppedEntry(const sSceneObjectInfo& head)
{
    // Both handle and connection must match. While a store for handle 7 is running, a dropped
    // entry queued by handle 9 is answered with a failure at once, while a dropped entry of 7 just
    // marks the store as failed.
    const bool answeredAtEnd = (mStoringAll || mUpdating) && head.mRequesterHandle == mRequesterHandle &&
                               head.mRequesterConnectionID == mRequesterConnectionID;
    if (answeredAtEnd)
    {
        // The scene lacks that status: the whole store or update is answered as failed.
        mStoreFailed = true;
        return;
    }
    SendSceneReply(M_REPLY_FAIL, head.mRequesterConnectionID, head.mRequesterHandle);
}

// Sends to the object found last, through the one message that is used again for each send. The
// test of count lets a caller pass a null pointer with 0 bytes, as the request for a status does.
void cSceneManager::SendToObject(UWORD method, const UBYTE* bytes, UWORD count)
{
    mOutMessage.SetLength(count);
    if (count > 0)
    {
        std::memcpy(mOutMessage.GetDataBuffer(), bytes, count);
    }
    mOutMessage.mConnectionId = kLocalConnection;
    mOutMessage.mDestination = mFoundHandle;
    mOutMessage.mSource = GetHandle();
    mOutMessage.mMethod = method;
    SyscallSendMessage(mOutMessage);
}

void cSceneManager::SendHeadAction()
{
    if (mActionQueue.empty())
    {
        mState = IDLE;
        CheckSceneActionQueue();
        return;
    }
    // Nothing below changes the queue before the head is dropped, and nothing reads it after.
    const sSceneObjectInfo& head = mActionQueue.front();
    // The wait is counted anew from the moment of sending, so the time the lookup took does not
    // shorten it.
    mReplyTicks = 0;
    switch (head.mAction)
    {
    // The entry stays at the head until the reply comes, because the reply itself is stored under
    // the head's name and scene.
    case ADD_OBJECT_TO_SCENE_ACTION: SendToObject(M_ALL_GET_CURRENT_STORE, nullptr, 0); break;
    case AUTO_SCENE_UPDATE_START_ACTION:
    case AUTO_SCENE_UPDATE_STOP_ACTION:
    {
        const UBYTE on = head.mAction == AUTO_SCENE_UPDATE_START_ACTION ? 1 : 0;
        // Tracking is switched with one byte, 1 for on and 0 for off, and no reply is waited for,
        // so the entry is dropped right after sending.
        SendToObject(M_CURRENT_STORE_TRACKING_CHANGES, &on, 1);
        DropHeadAndCheckQueue();
        break;
    }
    case MANUAL_SCENE_UPDATE_ACTION:
    case AUTO_SCENE_UPDATE_ACTION: SendUpdateAction(head); break;
    default:
        // Dropped, so that one bad entry does not hold up every other.
        DEBUG_ERR_TRACE("Unhandled SceneObjectAction %d", int(head.mAction));
        DropHeadAndCheckQueue();
        break;
    }
}

// Sends the object what it needs to work out its updated status. A relative update, which both the
// mode and the entry must ask for, carries two statuses back to back; an absolute one carries the
// scene's status or nothing. The object's reply is then stored by ObjectAcknowledged.
void cSceneManager::SendUpdateAction(const sSceneObjectInfo& head)
{
    if (mUpdateMode != nSceneUpdate::ABSOLUTE_MODE && mUpdateMode != nSceneUpdate::RELATIVE_MODE)
    {
        DEBUG_ERR_TRACE("Incorrect eSceneUpdateMode in Auto Scope Update Stop");
        AnswerDroppedEntry(head);
        DropHeadAndCheckQueue();
        return;
    }
    const bool relative = mUpdateMode == nSceneUpdate::RELATIVE_MODE && head.mRelative;
    mOutMessage.SetLength(0);
    bool packed = true;
    if (relative)
    {
        // The order counts twice: the object gets the base status before the scene's own, and the
        // second packing leaves the entry's scene in mScene, where the reply is to be stored.
        packed = PackObjectStatusIntoMessage(sSceneNumber::UPDATE_BASE, head.mObjectName) &&
                 PackObjectStatusIntoMessage(head.mSceneNumber, head.mObjectName);
    }
    else if (head.mSendStatus)
    {
        packed = PackObjectStatusIntoMessage(head.mSceneNumber, head.mObjectName);
    }
    if (!packed)
    {
        // If the base scene has no status for the object, the second packing did not run and
        // mScene still holds UPDATE_BASE. The entry's scene is brought back so that what follows
        // does not work on the base.
        UpdatemScene(head.mSceneNumber);
        DropHeadAndCheckQueue();
        return;
    }
    mOutMessage.mConnectionId = kLocalConnection;
    mOutMessage.mDestination = mFoundHandle;
    mOutMessage.mSource = GetHandle();
    mOutMessage.mMethod = relative ? M_ALL_RELATIVE_UPDATE_CURRENT_STORE : M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE;
    SyscallSendMessage(mOutMessage);
}

// An object missing from a store of everything is traced and left out, without failing the store.
// Outside such a store, the entry's own requester is refused.
void cSceneManager::HeadObjectNotFound()
{
    if (!mActionQueue.empty())
    {
        const sSceneObjectInfo& head = mActionQueue.front();
        if (mStoringAll)
        {
            DEBUG_ERR_TRACE("Object could not be found - %s", head.mObjectName);
        }
        else
        {
            SendSceneReply(M_REPLY_FAIL, head.mRequesterConnectionID, head.mRequesterHandle);
        }
    }
    DropHeadAndCheckQueue();
}

void cSceneManager::ObjectAcknowledged(cJVNetMessage& message)
{
    // A reply with no entry left has nothing to be stored under; the queue check brings the
    // manager back to a proper end.
    if (mActionQueue.empty())
    {
        CheckSceneActionQueue();
        return;
    }
    // Nothing below changes the queue before the head is dropped, and nothing reads it after.
    const sSceneObjectInfo& head = mActionQueue.front();
    switch (head.mAction)
    {
    case ADD_OBJECT_TO_SCENE_ACTION:
    case MANUAL_SCENE_UPDATE_ACTION:
    case AUTO_SCENE_UPDATE_ACTION:
        // AddStatusToScene sends its own answers or marks the store as failed, so its result is
        // not needed here and the queue goes on either way.
        AddStatusToScene(head, message);
        DropHeadAndCheckQueue();
        break;
    // Such entries are dropped when sent, so a reply that meets one at the head is not its answer.
    // The entry is kept and started again.
    case AUTO_SCENE_UPDATE_START_ACTION:
    case AUTO_SCENE_UPDATE_STOP_ACTION:
        DEBUG_ERR_TRACE("Auto Start / Stop reply received");
        CheckSceneActionQueue();
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled Scene Object Action %d", int(head.mAction));
        DropHeadAndCheckQueue();
        break;
    }
}

void cSceneManager::ObjectRefused()
{
    if (mActionQueue.empty())
    {
        CheckSceneActionQueue();
        return;
    }
    // A copy, so that the name and requester stay good for the traces and answers below whatever
    // happens to the queue.
    const sSceneObjectInfo head = mActionQueue.front();
    switch (head.mAction)
    {
    case AUTO_SCENE_UPDATE_ACTION: break; // an object that takes no updates refuses them
    case ADD_OBJECT_TO_SCENE_ACTION:
        DEBUG_ERR_TRACE("M_REPLY_FAIL in ADD_OBJECT_TO_SCENE_ACTION for %s", head.mObjectName);
        AnswerDroppedEntry(head);
        break;
    case MANUAL_SCENE_UPDATE_ACTION:
        DEBUG_ERR_TRACE("Manual Scene Update M_REPLY_FAIL for %s", head.mObjectName);
        AnswerDroppedEntry(head);
        break;
    case AUTO_SCENE_UPDATE_START_ACTION:
    case AUTO_SCENE_UPDATE_STOP_ACTION:
        DEBUG_ERR_TRACE("Auto Start / Stop reply received");
        CheckSceneActionQueue();
        return;
    default: DEBUG_ERR_TRACE("Unhandled Scene Object Action %d", int(head.mAction)); break;
    }
    DropHeadAndCheckQueue();
}

void cSceneManager::CheckReplyTimeout()
{
    // Ticks count only in AWAITING_REPLY, since the first test ends the condition otherwise. The
    // counter starts at 0 for each entry, so an object has the full kReplyTimeoutTicks ticks to
    // answer and one silent object cannot hold up the queue for good.
    if (mState != AWAITING_REPLY || ++mReplyTicks < kReplyTimeoutTicks)
    {
        return;
    }
    DEBUG_ERR_TRACE("No reply from %s, its scene entry is dropped",
                    mActionQueue.empty() ? "" : mActionQueue.front().mObjectName);
    mState = IDLE;
    if (!mActionQueue.empty())
    {
        AnswerDroppedEntry(mActionQueue.front());
    }
    DropHeadAndCheckQueue();
}

// ---------------------------------------------------------------- scene contents

bool cSceneManager::PackObjectStatusIntoMessage(UWORD scene, const char* name)
{
    // Makes the named scene the working one, and it stays so even when the packing fails. The
    // status is added behind what mOutMessage already holds; an object with no record, or a status
    // that no longer fits, gives false.
    UpdatemScene(scene);
    sSceneDataRecord record;
    if (!mScene->mSceneData.FindRecord(name, record))
    {
        return false;
    }
    const UWORD at = mOutMessage.GetLength();
    // Added as ULONG, because a UWORD sum would wrap: 60,000 + 10,000 would come out as 4,464 and
    // pass the test.
    if (ULONG(at) + record.mStatusLength > cJVNetMessage::kMaximumLength ||
        !mOutMessage.ExtendLength(UWORD(at + record.mStatusLength)))
    {
        return false;
    }
    std::memcpy(mOutMessage.GetDataBuffer() + at, record.mStatus, record.mStatusLength);
    return true;
}

// Files a reply as the record of the head's object: an existing record gets the new status in its
// place, otherwise a record is appended. If the scene has no room, the entry is treated as dropped
// and the scene is left unchanged.
bool cSceneManager::AddStatusToScene(const sSceneObjectInfo& head, const cJVNetMessage& reply)
{
    if (head.mSceneNumber != sSceneNumber::NO_SCENE)
    {
        UpdatemScene(head.mSceneNumber);
    }
    const char* name = head.mObjectName;
    const bool embedded = std::strcmp(name, kEmbeddedRecallName) == 0;
    sSceneDataRecord existing;
    // Two kinds skip the search. Entries of a full store write into a scene that was emptied
    // first, and embedded recalls share one name, so that replacing the first one found would lose
    // an earlier recall.
    if (!head.mOfStoreAll && !embedded && mScene->mSceneData.FindRecord(name, existing))
    {
        if (!ReplaceObjectStatusInScene(name, reply))
        {
            AnswerDroppedEntry(head);
            return false;
        }
        return true;
    }
    // Two bytes of length word, the name, its NUL and the status: a 7-letter name with a 100-byte
    // status adds 2 + 7 + 1 + 100 = 110 bytes.
    const ULONG size = mScene->mSceneData.GetLength() + 2 + ULONG(std::strlen(name)) + 1 + reply.GetLength();
    if (size > cSceneData::kMaximumLength ||
        !mScene->mSceneData.AppendRecord(name, reply.GetDataBuffer(), reply.GetLength()))
    {
        DEBUG_ERR_TRACE("Scene exceeds maximum size, mSceneSceneNumber = %d, Size: %d", int(mSceneSceneNumber),
                        int(size));
        AnswerDroppedEntry(head);
        return false;
    }
    mSceneModified = true;
    bool changed = false;
    MarkHeaderForStatus(embedded, changed);
    // An entry that belongs to the running store or update stays silent here: its requester gets
    // one answer, and one header announcement, for the whole scene.
    const bool answeredAtEnd = (mStoringAll || mUpdating) && head.mRequesterHandle == mRequesterHandle &&
                               head.mRequesterConnectionID == mRequesterConnectionID;
    if (answeredAtEnd)
    {
        return true;
    }
    if (changed)
    {
        InformOthersSceneHeaderChanged(mSceneSceneNumber);
    }
    SendSceneReply(M_REPLY_OK, head.mRequesterConnectionID, head.mRequesterHandle);
    return true;
}

// Sets changed when listeners would see a different header: a scene without a name is given one,
// the first data arrives, or the first embedded recall does. A further status for a named scene
// that already has data leaves it false.
void cSceneManager::MarkHeaderForStatus(bool embedded, bool& changed)
{
    cSceneHeader& header = mScene->mHeader;
    if (header.mName.isEmpty())
    {
        // Scene numbers count from 0 and names from 1, so scene 0 becomes "Scene 1".
        header.mName = QByteArray("Scene ") + QByteArray::number(unsigned(UWORD(mSceneSceneNumber + 1)));
        changed = true;
    }
    else
    {
        changed = !header.mHasData;
    }
    header.mHasData = true;
    if (embedded)
    {
        changed = changed || !header.mHasEmbeddedRecalls;
        header.mHasEmbeddedRecalls = true;
    }
}

// Writes the new status over the old one and shifts the records behind it when its size differs.
// All sizes are tested before the first byte is moved, so on false the data is as it was.
bool cSceneManager::ReplaceObjectStatusInScene(const char* name, const cJVNetMessage& reply)
{
    cSceneData& data = mScene->mSceneData;
    sSceneDataRecord record;
    if (!data.FindRecord(name, record))
    {
        return false;
    }
    const ULONG nameLength = ULONG(std::strlen(name));
    const ULONG newRecordLength = nameLength + 1 + reply.GetLength();
    // The length word does not count itself, hence the 2. With a 7-letter name, a status that
    // shrinks from 100 bytes to 40 takes the counted length from 108 to 48.
    const ULONG oldRecordLength = record.mSize - 2;
    // The record's length must fit its 16-bit word, and the data as a whole must fit a scene.
    // Taking the old length off first keeps the unsigned sum from going below zero.
    if (newRecordLength > 0xFFFF ||
        data.GetLength() - oldRecordLength + newRecordLength > cSceneData::kMaximumLength)
    {
        DEBUG_ERR_TRACE("Scene exceeds maximum size, mSceneSceneNumber = %d, Size: %d", int(mSceneSceneNumber),
                        int(data.GetLength() - oldRecordLength + newRecordLength));
        return false;
    }
    UBYTE* at = data.GetData() + record.mOffset;
    const ULONG tail = data.GetLength() - record.mOffset - record.mSize;
    if (newRecordLength != oldRecordLength)
    {
        // The ranges can overlap, hence memmove. It runs before the header and status are written,
        // as a longer status would otherwise overwrite the next record. Growing past the old
        // length is covered: the buffer has its full size and the new total was tested above.
        std::memmove(at + 2 + newRecordLength, at + record.mSize, tail);
        data.SetLength(record.mOffset + 2 + newRecordLength + tail);
        // High byte first, as ReadRecord expects it: 300 is stored as 1, 44.
        at[0] = UBYTE(newRecordLength >> 8);
        at[1] = UBYTE(newRecordLength);
    }
    if (reply.GetLength() > 0)
    {
        std::memcpy(at + 2 + nameLength + 1, reply.GetDataBuffer(), reply.GetLength());
    }
    mSceneModified = true;
    return true;
}

// The result tells whether embedded recalls are left, not whether one was removed: it is false
// after the last one has gone and also when there is none at that index. The index counts from 0
// among the embedded recalls alone.
bool cSceneManager::RemoveEmbeddedSceneRecall(UWORD index, cSceneData& data)
{
    sSceneDataRecord record;
    if (!data.FindRecord(kEmbeddedRecallName, record, index))
    {
        DEBUG_ERR_TRACE("Ask to remove embedded recall that doesn't exist - EmbeddedRecallNumber = %d", int(index));
        return false;
    }
    data.RemoveRecord(record);
    return data.CountRecords(kEmbeddedRecallName) > 0;
}

void cSceneManager::RemoveEmbeddedSceneRecalls(cScene& scene)
{
    sSceneDataRecord record;
    // The search starts over after each removal, because closing the gap shifts the data that the
    // record's pointers refer to.
    while (scene.mSceneData.FindRecord(kEmbeddedRecallName, record))
    {
        scene.mSceneData.RemoveRecord(record);
    }
    scene.mHeader.mHasEmbeddedRecalls = false;
}

void cSceneManager::RemoveAllButPreserveEmbeddedSceneRecalls(cSceneData& data)
{
    // One pass that moves each kept record down to the end of those kept before it: removing the
    // others one by one would move the rest of the data once for every record.
    UBYTE* bytes = data.GetData();
    // With records of 50, 30, 40 and 30 bytes, the two of 30 being embedded recalls, the first is
    // moved from 50 to 0 and the second from 120 to 30, and the length ends at 60. As kept does
    // not pass read, records still to be read are not overwritten.
    ULONG read = 0;
    ULONG kept = 0;
    sSceneDataRecord record;
    // Compared by length first: almost every record is another object's.
    constexpr size_t kEmbeddedLength = std::char_traits<char>::length(kEmbeddedRecallName);
    while (data.ReadRecord(read, record))
    {
        // The status starts right behind the name's NUL, so the distance between the two pointers
        // less 1 is the name's length, with no scan of the text.
        const size_t nameLength = size_t(reinterpret_cast<const char*>(record.mStatus) - record.mName) - 1;
        if (nameLength == kEmbeddedLength && std::memcmp(record.mName, kEmbeddedRecallName, kEmbeddedLength) == 0)
        {
            if (kept != read)
            {
                // A record can be longer than the gap it moves over, so source and target may
                // overlap.
                std::memmove(bytes + kept, bytes + read, record.mSize);
            }
            kept += record.mSize;
        }
        read += record.mSize;
    }
    // Whatever is left past the last whole record cannot be read back: it goes too.
    data.SetLength(kept);
}

void cSceneManager::CopyEmbeddedSceneRecalls(const cSceneData& from, cSceneData& into)
{
    // Whole records only, up to the first that cannot be read, as the removal keeps them.
    constexpr size_t kEmbeddedLength = std::char_traits<char>::length(kEmbeddedRecallName);
    UBYTE* bytes = into.GetData();
    ULONG kept = 0;
    sSceneDataRecord record;
    for (ULONG read = 0; from.ReadRecord(read, record); read += record.mSize)
    {
        const size_t nameLength = size_t(reinterpret_cast<const char*>(record.mStatus) - record.mName) - 1;
        if (nameLength == kEmbeddedLength && std::memcmp(record.mName, kEmbeddedRecallName, kEmbeddedLength) == 0)
        {
            // The two must be different objects, since memcpy does not allow overlap. What is kept
            // is at most the length of from, so it fits the buffer of into.
            std::memcpy(bytes + kept, from.GetData() + read, record.mSize);
            kept += record.mSize;
        }
    }
    // Replaces whatever into held before; with no embedded recalls in from, it ends up empty.
    into.SetLength(kept);
}

// ---------------------------------------------------------------- adding and removing objects

void cSceneManager::OnAddObject(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (ReadKnownScene(message, scene))
    {
        // Goes through the state table, so an add is queued while other entries are being stored
        // but not during a recall, which is walking through mScene.
        ProcessEvent(ADD_OBJECT, &message);
    }
}

void cSceneManager::AddObjectAction(cJVNetMessage* message)
{
    if (message == nullptr)
    {
        return;
    }
    // The message holds the scene number in its first two bytes and the object's name from byte 2
    // on.
    const UWORD scene = message->GetDataBufferUWORD(0);
    message->SetReadPosition(2);
    const char* name = message->ReadDataBufferString();
    // The lock is read from the header alone, so a scene that is merely asked about does not push
    // the working one out of mScene.
    if (IsSceneLocked(scene) || name[0] == '\0')
    {
        SendSceneReply(M_REPLY_FAIL, message->mConnectionId, message->mSource);
        return;
    }
    sSceneObjectInfo info;
    info.mRequesterConnectionID = message->mConnectionId;
    info.mRequesterHandle = message->mSource;
    info.mSceneNumber = scene;
    info.SetObjectName(name);
    AddObjectToScene(info);
}

// The table lets a removal through when idle or syncing and refuses it while entries or a recall
// are under way, since it changes which scene is in mScene.
void cSceneManager::OnRemoveObjects(cJVNetMessage& message)
{
    ProcessEvent(REMOVE_OBJECT, &message);
}

void cSceneManager::RemoveObjectsAction(cJVNetMessage* message)
{
    if (message == nullptr)
    {
        return;
    }
    message->SetReadPosition(0);
    // The payload is a list of pairs, a scene number and a name; the shortest possible pair is two
    // bytes and a lone NUL, which makes 3.
    while (message->CanRead(3))
    {
        const UWORD scene = message->ReadDataBufferUWORD();
        const char* name = message->ReadDataBufferString();
        // Tested after the name has been read, so that skipping an unknown scene still leaves the
        // read position at the next pair.
        if (!IsKnownScene(scene))
        {
            DEBUG_ERR_TRACE("Unknown scene number %d", int(scene));
            continue;
        }
        UpdatemScene(scene);
        cSceneData& data = mScene->mSceneData;
        sSceneDataRecord record;
        // A loop, because a name can have several records, as embedded recalls do.
        while (data.FindRecord(name, record))
        {
            data.RemoveRecord(record);
        }
        // A scene with statuses left is only marked as modified; one left with no data at all is
        // deleted from the store.
        if (data.GetLength() > 0)
        {
            mSceneModified = true;
            continue;
        }
        LogSceneDelete(scene);
        ResetmScene();
        // The reset scene must not count as modified, or a later save would write it back after
        // the deletion.
        mSceneModified = false;
        mStorage->DeleteScene(scene);
        InformOthersSceneHeaderChanged(scene);
    }
    SendSceneReply(M_REPLY_OK, message->mConnectionId, message->mSource);
}

// ---------------------------------------------------------------- store, delete, headers

bool cSceneManager::ReadKnownScene(const cJVNetMessage& message, UWORD& scene)
{
    // Reads two bytes without a length test, so callers rely on the minimum payload in kHandlers
    // or on a test of their own. scene is filled in even when the result is false.
    scene = message.GetDataBufferUWORD(0);
    if (IsKnownScene(scene))
    {
        return true;
    }
    DEBUG_ERR_TRACE("Unknown scene number %d for %s, method %d", int(scene), GetName(), int(message.mMethod));
    return false;
}

bool cSceneManager::ReadKnownSceneOrRefuse(const cJVNetMessage& message, UWORD& scene)
{
    if (ReadKnownScene(message, scene))
    {
        return true;
    }
    SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
    return false;
}

// The working scene may hold changes that are not in the store yet, so its header is taken from
// memory; other scenes are asked of the store.
void cSceneManager::GetSceneHeader(UWORD scene, cSceneHeader& header)
{
    if (scene == mSceneSceneNumber)
    {
        header = mScene->mHeader;
        return;
    }
    mStorage->LoadSceneHeader(scene, header);
}

bool cSceneManager::IsSceneLocked(UWORD scene)
{
    cSceneHeader header;
    GetSceneHeader(scene, header);
    return header.mLocked;
}

void cSceneManager::OnStoreScene(cJVNetMessage& message)
{
    UWORD scene = 0;
    // A store that comes while the manager is busy is refused rather than queued: there is room
    // for one requester of a whole scene, and it may still be waiting for its answer.
    if (!ReadKnownScene(message, scene) || !IsIdle())
    {
        SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
        return;
    }
    SetRequester(message.mConnectionId, message.mSource);
    AddAllObjectsToScene(scene);
}

void cSceneManager::OnDeleteScene(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (!ReadKnownScene(message, scene) || IsSceneLocked(scene))
    {
        SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
        return;
    }
    LogSceneDelete(scene);
    // If the deleted scene is the working one, its copy in memory has to go as well, or a later
    // save would bring the scene back.
    if (scene == mSceneSceneNumber)
    {
        ResetmScene();
        mSceneModified = false;
    }
    // Answered once the file is gone from the disk.
    const ULONG before = LastDeferredSave();
    mStorage->DeleteScene(scene);
    AnswerStoredChange(before, message.mConnectionId, message.mSource, scene);
    CheckSyncQ();
}

void cSceneManager::OnHeaderDownload(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (!ReadKnownSceneOrRefuse(message, scene))
    {
        return;
    }
    cSceneHeader header;
    GetSceneHeader(scene, header);
    SendSceneHeader(message.mConnectionId, message.mSource, M_REPLY_OK, header);
}

// Shared by name and description. The text is copied out of the message and cut to its field's
// limit before it is set, and a locked scene refuses the change.
void cSceneManager::SetTextField(cJVNetMessage& message, int maximum, bool description)
{
    UWORD scene = 0;
    if (!ReadKnownSceneOrRefuse(message, scene))
    {
        return;
    }
    message.SetReadPosition(2);
    std::string text = message.ReadDataBufferString();
    if (int(text.size()) > maximum)
    {
        text.resize(size_t(maximum));
    }
    if (IsSceneLocked(scene))
    {
        SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
        return;
    }
    // Noted before the change, so that AnswerStoredChange can tell whether the change queued a
    // save.
    const ULONG before = LastDeferredSave();
    if (description)
    {
        SceneSetDescription(scene, text);
    }
    else
    {
        SceneSetName(scene, text);
    }
    AnswerStoredChange(before, message.mConnectionId, message.mSource, scene);
    CheckSyncQ();
}

ULONG cSceneManager::LastDeferredSave() const
{
    return mStorage != nullptr ? mStorage->LastDeferredSave() : 0;
}

// Compares the save number from before a change with the present one. With 17 before and 18 now,
// the answer and the header announcement wait for save 18; if nothing was queued, both go out at
// once, the answer first. NO_SCENE means that no header is to be announced.
void cSceneManager::AnswerStoredChange(ULONG before, UWORD connection, UWORD handle, UWORD headerScene)
{
    if (LastDeferredSave() != before)
    {
        AnswerWhenDurable(LastDeferredSave(), false, connection, handle, headerScene);
        return;
    }
    SendSceneReply(M_REPLY_OK, connection, handle);
    if (headerScene != sSceneNumber::NO_SCENE)
    {
        InformOthersSceneHeaderChanged(headerScene);
    }
}

void cSceneManager::OnSetName(cJVNetMessage& message)
{
    SetTextField(message, cSceneHeader::kMaximumNameLength, false);
}

void cSceneManager::OnSetDescription(cJVNetMessage& message)
{
    SetTextField(message, cSceneHeader::kMaximumDescriptionLength, true);
}

void cSceneManager::OnSetLocked(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (ReadKnownScene(message, scene))
    {
        // Any value but 0 locks the scene. The sender gets no reply of its own and learns of the
        // change from the header announcement.
        SceneSetLocked(scene, message.GetDataBufferUBYTE(2) != 0);
        InformOthersSceneHeaderChanged(scene);
        CheckSyncQ();
    }
}

void cSceneManager::OnSetCrossFadeTime(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (ReadKnownScene(message, scene))
    {
        SceneSetCrossFadeTime(scene, message.GetDataBufferUWORD(2));
        InformOthersSceneHeaderChanged(scene);
        CheckSyncQ();
    }
}

void cSceneManager::OnCopyScene(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (ReadKnownScene(message, scene))
    {
        CopyScene(message);
    }
}

void cSceneManager::OnPasteScene(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (ReadKnownScene(message, scene))
    {
        PasteScene(message);
    }
}

void cSceneManager::OnRemoveEmbeddedRecall(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (ReadKnownScene(message, scene))
    {
        RemoveEmbeddedSceneRecall(message);
    }
}

void cSceneManager::OnGetRecallFilters(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (!ReadKnownSceneOrRefuse(message, scene))
    {
        return;
    }
    SceneGetRecallFilters(message);
}

void cSceneManager::OnSetRecallFilters(cJVNetMessage& message)
{
    SceneSetRecallFilters(message);
}

void cSceneManager::OnUndoRecall(cJVNetMessage& message)
{
    UndoSceneRecall(message);
}

void cSceneManager::OnResetUndoSceneNumber(cJVNetMessage& message)
{
    ResetUndoSceneNumber(message);
}

void cSceneManager::OnCopyRecallFilters(cJVNetMessage& message)
{
    UWORD source = 0;
    if (!ReadKnownScene(message, source))
    {
        return;
    }
    message.SetReadPosition(2);
    const UWORD count = message.ReadDataBufferUWORD();
    std::vector<UWORD> targets;
    // Ends at the announced count or at the end of the payload, whichever comes first: a count of
    // 5 with bytes for three scenes takes at most 3. Targets that are not stored scenes are left
    // out, and the mismatch is traced while the rest are still copied.
    for (UWORD i = 0; i < count && message.CanRead(2); ++i)
    {
        const UWORD target = message.ReadDataBufferUWORD();
        if (sSceneNumber::IsStoredScene(target))
        {
            targets.push_back(target);
        }
    }
    if (targets.size() != count)
    {
        DEBUG_ERR_TRACE("Copy of recall filters: %d of %d targets taken", int(targets.size()), int(count));
    }
    CopyRecallFilters(source, targets);
    CheckSyncQ();
}

// ---------------------------------------------------------------- informs

void cSceneManager::InformBytes(UWORD method, const UBYTE* bytes, UWORD count)
{
    // Without subscribers for this method, no message is built at all.
    if (!HasSubscribers(method))
    {
        return;
    }
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    inform.mMethod = method;
    inform.AppendDataBufferUBYTES(bytes, count);
    InformOtherObjects(inform);
}

void cSceneManager::InformOthersSceneNumber(UWORD parameter, UWORD scene)
{
    // High byte first, as the messages carry a UWORD: scene 300 goes out as 1, 44.
    const UBYTE bytes[] = {UBYTE(scene >> 8), UBYTE(scene)};
    InformBytes(parameter, bytes, 2);
}

void cSceneManager::InformOthersSceneNumberAndRoleID(UWORD parameter, UWORD scene, UBYTE role)
{
    const UBYTE bytes[] = {UBYTE(scene >> 8), UBYTE(scene), role};
    InformBytes(parameter, bytes, 3);
}

void cSceneManager::InformOthersSceneHeaderChanged(UWORD scene)
{
    if (scene == sSceneNumber::UPDATE_BASE || scene == sSceneNumber::UNDO_SCENE ||
        scene == sSceneNumber::CURRENT_SETTINGS)
    {
        return;
    }
    InformOthersSceneNumber(SCENE_HEADER_CHANGED, scene);
    // The second test keeps a scene that is just coming in from the remote side from being queued
    // to go straight back.
    if (mRemoteActive && !mDownloadingFromRemote)
    {
        AddSceneToSyncQueue(scene, SYNC_TO_REMOTE);
    }
}

void cSceneManager::AnnounceQueueLength()
{
    // Limits how often the length is told. Going from empty to filled is announced at the next
    // tick; after that, one tick in ten looks whether the length has changed, and that is also how
    // the return to 0 gets out. A queue that fills and empties between two ticks is not announced.
    const ULONG length = ULONG(mActionQueue.size());
    bool inform = false;
    if (mAnnouncedQueueLength == 0)
    {
        inform = length != 0;
        mQueueTicks = 0;
    }
    else if (++mQueueTicks >= 10)
    {
        mQueueTicks = 0;
        inform = length != mAnnouncedQueueLength;
    }
    if (inform)
    {
        mAnnouncedQueueLength = length;
        const UBYTE bytes[] = {UBYTE(length >> 24), UBYTE(length >> 16), UBYTE(length >> 8), UBYTE(length)};
        InformBytes(ACTION_QUEUE_LENGTH, bytes, 4);
    }
}

void cSceneManager::ActionTick()
{
    // A tick can end an entry and start other work, so like a message it begins without the cached
    // record.
    mSoughtRecordValid = false;
    AnnounceQueueLength();
    CheckReplyTimeout();
    // Should a notice have been lost, the answers still go out.
    TakeFinishedSaves();
}

// Gives an object the present value of one parameter, laid out as the matching inform would carry
// it. Parameters not handled here go to the base class, and the message prepared above is then not
// sent.
void cSceneManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    cJVNetMessage update;
    update.mConnectionId = connectionId;
    update.mDestination = handle;
    update.mSource = GetHandle();
    update.mMethod = destinationMethod;
    if (sourceMethod >= RECALL_SCENE && sourceMethod < RECALL_SCENE + kNumberOfRoles)
    {
        update.AppendDataBufferUWORD(GetLastSceneNumberRecalledByRole(UBYTE(sourceMethod - RECALL_SCENE)));
    }
    else if (sourceMethod == LAST_SCENE_RECALLED)
    {
        update.AppendDataBufferUWORD(GetLastSceneNumberRecalled());
        update.AppendDataBufferUBYTE(GetLastSceneRecalledRoleID());
    }
    else if (sourceMethod == EMBEDDED_RECALL_STARTED)
    {
        update.AppendDataBufferUWORD(GetLastEmbeddedSceneNumberRecalled());
        update.AppendDataBufferUBYTE(GetLastEmbeddedSceneRecalledRoleID());
    }
    else if (sourceMethod == SCENE_UPDATE_STATUS || sourceMethod == SCENE_UPDATE_SCOPE)
    {
        update.AppendDataBufferUBYTE(mUpdateScope);
    }
    else if (sourceMethod == CONNECTION_UPDATE_SCOPE)
    {
        UBYTE scope = nSceneUpdate::NO_SCOPE;
        // The first connection that reports a scope decides; NO_SCOPE is sent when none of them
        // does.
        for (ULONG reported : mConnectionScopes)
        {
            if (reported != nSceneUpdate::NO_SCOPE)
            {
                scope = UBYTE(reported);
                break;
            }
        }
        update.AppendDataBufferUBYTE(scope);
    }
    else if (sourceMethod == PREVIEW_MODE)
    {
        update.AppendDataBufferUBYTE(mPreviewMode ? 1 : 0);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(update);
}

// ---------------------------------------------------------------- recalls

void cSceneManager::LogRecallScene(UWORD scene)
{
    // Shown counting from 1, while the numbers themselves start at 0; adding after the cast to int
    // keeps the largest number from wrapping to 0.
    DEBUG_HISTORY_TRACE("Scene Recall: %d", int(scene) + 1);
}

void cSceneManager::LogSceneDelete(UWORD scene)
{
    DEBUG_HISTORY_TRACE("Scene Deleted: %d", int(scene) + 1);
}

void cSceneManager::OnRecallRequest(cJVNetMessage& message)
{
    UWORD scene = 0;
    // The recall methods do not pass through DispatchMethod, so the payload length has to be
    // tested here before the scene number is read.
    if (!cAudioDriver::HasPayload(message, 2, GetName()) || !ReadKnownScene(message, scene))
    {
        return;
    }
    const UBYTE role = UBYTE(message.mMethod - RECALL_SCENE);
    // Going back to the current settings stores no undo scene and does not count as the last scene
    // recalled.
    if (scene == sSceneNumber::CURRENT_SETTINGS)
    {
        mRecallRequested = true;
        SceneRecall(scene, role);
        return;
    }
    // Before the first recall, the state of all objects is stored as the undo scene, with no
    // requester to answer. That makes the manager busy, so the recall below normally waits in the
    // queue until the store has ended. A recall that comes while it is busy stores no undo scene,
    // so the one already taken is kept.
    if (IsIdle())
    {
        SetUndoScene(role);
        SetRequester(kNoConnection, kNoHandle);
        AddAllObjectsToScene(sSceneNumber::UNDO_SCENE);
    }
    SetLastSceneNumberRecalled(role, scene);
    // Set only now, so that an undo store that ends at once does not announce this recall early.
    mRecallRequested = true;
    SceneRecall(scene, role);
    InformOtherObjects(message);
}

void cSceneManager::OnEmbeddedRecallRequest(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (!cAudioDriver::HasPayload(message, 2, GetName()) || !ReadKnownScene(message, scene))
    {
        return;
    }
    const UBYTE role = UBYTE(message.mMethod - EMBEDDED_RECALL_SCENE);
    // An embedded recall is remembered apart from the direct ones and stores no undo scene of its
    // own.
    SetLastEmbeddedSceneNumberRecalled(role, scene);
    InformOthersSceneNumberAndRoleID(EMBEDDED_RECALL_STARTED, scene, role);
    SceneRecall(scene, role);
    InformOtherObjects(message);
}

// Starts the recall when idle and queues it otherwise. Queued recalls come through here again, so
// the role is tested a second time when the recall really runs.
void cSceneManager::SceneRecall(UWORD scene, UBYTE role)
{
    if (!RoleCanRecallScene(role))
    {
        return;
    }
    if (!IsIdle())
    {
        mRecallQueue.emplace_back(scene, role);
        return;
    }
    if (sSceneNumber::IsStoredScene(scene))
    {
        InformOthersSceneNumber(STORED_RECALL_STARTS, scene);
    }
    if (scene != sSceneNumber::CURRENT_SETTINGS)
    {
        LogRecallScene(scene);
    }
    UpdatemScene(scene);
    // A scene without data has nothing to send and completes on the spot, with the state still
    // IDLE.
    if (mScene->mSceneData.GetLength() == 0)
    {
        // Announced here, once: nothing else is left to announce when no recall waits.
        mRecallRequested = mRecallRequested && !mRecallQueue.empty();
        InformOthersSceneNumber(RECALL_COMPLETE, mSceneSceneNumber);
        return;
    }
    // Filters, position and fade time must be in place before the event, which can send the first
    // statuses before it returns.
    SetRecallFilters(role);
    SetRecallPosition(0);
    gCrossFadeTimeInFrames = CrossFadeFrames(mScene->mHeader.mCrossFadeTime);
    ProcessEvent(RECALL);
}

void cSceneManager::StartPreRecallWork()
{
    // With work to do first, the manager stays in PRE_RECALL, and SetFoundObjectStatus hands
    // control back to ContinuePreRecallWork after each status. Without it, NEXT leads directly to
    // the first record.
    mPreRecallWork = DoPreRecallWork();
    if (!mPreRecallWork)
    {
        ProcessEvent(NEXT);
    }
}

void cSceneManager::SeekRecordObject()
{
    sSceneDataRecord record;
    // Both the end of the data and a record that cannot be read raise NEXT, which in RECALLING
    // ends the recall; the trace tells the two apart.
    if (mRecallPosition >= mScene->mSceneData.GetLength() ||
        !mScene->mSceneData.ReadRecord(mRecallPosition, record))
    {
        if (mRecallPosition < mScene->mSceneData.GetLength())
        {
            DEBUG_ERR_TRACE("Scene %d holds no whole record at %u; its recall ends there", int(mSceneSceneNumber),
                            unsigned(mRecallPosition));
        }
        ProcessEvent(NEXT);
        return;
    }
    // The ordinal, the record and its slot are set before the lookup, because the answer can come
    // within the call and uses all three.
    mSoughtOrdinal = mRecallOrdinal++;
    mSoughtRecord = record;
    mSoughtRecordValid = true;
    // Handles are remembered by a record's place in the walk, so the fourth record finds its
    // object's handle from last time in slot 3 as a hint. New slots start as kNoHandle.
    if (mSoughtOrdinal >= mRecallHandles.size())
    {
        mRecallHandles.resize(mSoughtOrdinal + 1, kNoHandle);
    }
    // The finder keeps its own copy of the name.
    GetObjectHandle(record.mName, mRecallHandles[mSoughtOrdinal]);
}

void cSceneManager::SetFoundObjectStatus()
{
    // The cached record serves only if it was read during this same message and the position has
    // not moved since; otherwise the record is read again from the data.
    const bool sought = mSoughtRecordValid && mSoughtRecord.mOffset == mRecallPosition;
    mSoughtRecordValid = false;
    sSceneDataRecord record = mSoughtRecord;
    if (!sought && !mScene->mSceneData.ReadRecord(mRecallPosition, record))
    {
        ProcessEvent(NEXT);
        return;
    }
    if (mSoughtOrdinal < mRecallHandles.size())
    {
        mRecallHandles[mSoughtOrdinal] = mFoundHandle;
    }
    // The largest size_t stands for no record sought, so the range test above fails and a later
    // call cannot store a handle in the wrong slot.
    mSoughtOrdinal = size_t(-1);
    // The current settings and the preview go to their objects without regard to the safed
    // condition; statuses of other scenes are sent with the method that respects it.
    const bool unfiltered = mSceneSceneNumber == sSceneNumber::CURRENT_SETTINGS ||
                            mSceneSceneNumber == sSceneNumber::PREVIEW_SCENE;
    SendToObject(unfiltered ? M_ALL_SET_CURRENT_STORE : M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, record.mStatus,
                 record.mStatusLength);
    // Moved on after the status has been copied into the outgoing message and before anything
    // looks for the next record, or the same record would be sent again.
    mRecallPosition += record.mSize;
    if (mPreRecallWork)
    {
        ContinuePreRecallWork();
        return;
    }
    SeekRecordObject();
}

// Steps over a record whose object was not found, so that one missing object does not end the
// recall. If the record cannot be read, the position goes to the end of the data and
// SeekRecordObject finishes the recall.
void cSceneManager::SkipRecalledRecord()
{
    mSoughtOrdinal = size_t(-1);
    mSoughtRecordValid = false;
    sSceneDataRecord record;
    if (mScene->mSceneData.ReadRecord(mRecallPosition, record))
    {
        mRecallPosition += record.mSize;
    }
    else
    {
        mRecallPosition = mScene->mSceneData.GetLength();
    }
    SeekRecordObject();
}

void cSceneManager::CheckRecallQueue()
{
    // A recall of a scene without data ends at once, and the next one runs.
    while (!mRecallQueue.empty() && IsIdle())
    {
        // Copied and taken out first, because SceneRecall looks at whether the queue is empty to
        // decide if it announces completion itself.
        const std::pair<UWORD, UBYTE> next = mRecallQueue.front();
        mRecallQueue.pop_front();
        SceneRecall(next.first, next.second);
    }
    // Completion is announced when no recall is running or waiting any more, so several recalls
    // with data in a row end in one announcement, which names the scene now in mScene.
    if (IsIdle() && mRecallRequested)
    {
        mRecallRequested = false;
        InformOthersSceneNumber(RECALL_COMPLETE, mSceneSceneNumber);
    }
}

void cSceneManager::OnRecallComplete(cJVNetMessage& message)
{
    // Passes the message on as it came; the manager's own recall state is not touched.
    InformOtherObjects(message);
}

void cSceneManager::OnLastSceneRecalled(cJVNetMessage& message)
{
    StoreLastSceneNumberRecalled(message);
}
