// The scene manager's transfer of whole scenes, scene updates, preview owner
// and mirroring to a remote scene manager.
#include "Common/SceneManager.h"

#include "Common/Scene.h"
#include "Common/SceneNumber.h"
#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

// ---------------------------------------------------------------- sending

void cSceneManager::SendSceneHeader(UWORD connection, UWORD handle, UWORD method, const cSceneHeader& header)
{
    cJVNetMessage message;
    // The header fills the payload itself, so this method adds just the address and the method
    // number, which lets one sender serve both download replies and uploads.
    header.CreateJVNetMessage(message);
    message.mConnectionId = connection;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

// The transfer opens with a message holding the total length as a ULONG; the chunks follow under
// the same method number, and the receiver counts bytes against that total to find the end. With
// empty data the loop doesn't run and the length message is the whole transfer, which
// ExtractSceneDataLength treats as complete.
void cSceneManager::SendSceneData(UWORD connection, UWORD handle, UWORD method, const cSceneData& data)
{
    cJVNetMessage message;
    message.mConnectionId = connection;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    message.AppendDataBufferULONG(data.GetLength());
    SyscallSendMessage(message);
    ULONG position = 0;
    while (position < data.GetLength())
    {
        // CreateJVNetMessage has to move position forward, as nothing else in the loop does. The
        // message object is reused, so the address set above serves all the chunks.
        data.CreateJVNetMessage(message, position);
        SyscallSendMessage(message);
    }
}

// ---------------------------------------------------------------- receiving

void cSceneManager::OnSceneDownload(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (!ReadKnownSceneOrRefuse(message, scene))
    {
        return;
    }
    SceneDownload(message);
}

// A stored scene is answered at once from storage. The current settings exist only spread over the
// objects, so they have to be gathered first and no reply is sent from here on that path.
void cSceneManager::SceneDownload(cJVNetMessage& message)
{
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (sSceneNumber::IsStoredScene(scene))
    {
        SendStoredScene(scene, message.mConnectionId, message.mSource, M_REPLY_OK);
        return;
    }
    if (scene != sSceneNumber::CURRENT_SETTINGS)
    {
        return;
    }
    // Gathering starts only from rest, so that it never interleaves with a store or a recall.
    if (!IsIdle())
    {
        SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
        return;
    }
    // The requester is kept in members because this message is gone by the time the gathered
    // settings can be answered.
    SetRequester(message.mConnectionId, message.mSource);
    AddAllObjectsToScene(sSceneNumber::CURRENT_SETTINGS);
}

// Uses the same sender as a download reply but with M_SCENE_UPLOAD, so the remote manager takes
// the parts as an upload. It must have been sent M_SCENE_UPLOAD_START first, as SyncScenes does,
// or OnUpload there drops them.
void cSceneManager::SendSceneToRemoteSceneManager(UWORD scene, UWORD connection, UWORD handle)
{
    SendStoredScene(scene, connection, handle, M_SCENE_UPLOAD);
}

void cSceneManager::OnUploadStart(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (!ReadKnownSceneOrRefuse(message, scene))
    {
        return;
    }
    // All the counters start again here, so that parts of an earlier, unfinished upload don't
    // count towards this one.
    mUploadSceneNumber = scene;
    mUploadPart = 0;
    mUploadCount = 0;
    mUploadLength = 0;
    mUploading = true;
    // The current settings are unpacked straight into mScene, while other numbers are unpacked
    // into mUploadScene and saved when complete. That is why mScene is brought to this number
    // before the first part arrives.
    if (scene == sSceneNumber::CURRENT_SETTINGS)
    {
        UpdatemScene(scene);
    }
}

void cSceneManager::OnUpload(cJVNetMessage& message)
{
    if (!mUploading)
    {
        DEBUG_ERR_TRACE("Scene upload part for %s with no upload started", GetName());
        return;
    }
    SceneUpload(message);
}

// Ends an upload that can't go on. A failure reply goes out only when another party started the
// upload: a pull from the remote was requested by this manager, and the loopback test has nobody
// waiting.
void cSceneManager::AbortUpload(const cJVNetMessage& message)
{
    DEBUG_ERR_TRACE("Scene upload into %d refused at part %d", int(mUploadSceneNumber), int(mUploadPart));
    if (!mDownloadingFromRemote && !mLoopbackTest)
    {
        SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
    }
    // Remembered before the flags are cleared, because the sync queue is advanced afterwards.
    // Dropping the failed entry lets the next scene have its turn instead of asking for the same
    // one again.
    const bool fromRemote = mDownloadingFromRemote;
    mUploading = false;
    mLoopbackTest = false;
    mDownloadingFromRemote = false;
    mUploadPart = 0;
    if (fromRemote && !mSyncQueue.empty())
    {
        mSyncQueue.pop_front();
        ProcessEvent(SYNC);
    }
}

bool cSceneManager::ExtractSceneHeader(cJVNetMessage& message)
{
    const bool current = mUploadSceneNumber == sSceneNumber::CURRENT_SETTINGS;
    cSceneHeader& target = current ? mScene->mHeader : mUploadScene->mHeader;
    if (!target.UnpackJVNetMessage(message))
    {
        AbortUpload(message);
        return false;
    }
    // When the uploaded number is also the one loaded in mScene, its header is copied there too,
    // so that the two don't differ while the data is still arriving.
    if (!current && mUploadSceneNumber == mSceneSceneNumber)
    {
        mScene->mHeader = mUploadScene->mHeader;
    }
    mUploadCount = 0;
    return true;
}

bool cSceneManager::ExtractSceneDataLength(cJVNetMessage& message)
{
    if (message.GetLength() < 4)
    {
        cAudioDriver::HasPayload(message, 4, GetName());
        AbortUpload(message);
        return false;
    }
    // The length is checked before the old data is reset, so a refused length leaves that data as
    // it was.
    const ULONG length = message.GetDataBufferULONG(0);
    if (!cSceneData::IsAcceptableLength(length))
    {
        DEBUG_ERR_TRACE("Scene upload of %u bytes passes %u", unsigned(length), unsigned(cSceneData::kMaximumLength));
        AbortUpload(message);
        return false;
    }
    cSceneData& data =
        mUploadSceneNumber == sSceneNumber::CURRENT_SETTINGS ? mScene->mSceneData : mUploadScene->mSceneData;
    data.Reset();
    mUploadLength = length;
    mUploadCount = 0;
    // No chunk follows a zero length, so the upload has to be completed here or it would stay
    // open.
    if (length == 0)
    {
        CompleteUpload(message);
    }
    return true;
}

bool cSceneManager::ExtractSceneData(cJVNetMessage& message)
{
    cSceneData& data =
        mUploadSceneNumber == sSceneNumber::CURRENT_SETTINGS ? mScene->mSceneData : mUploadScene->mSceneData;
    // mUploadCount never passes mUploadLength, which keeps the unsigned subtraction from wrapping.
    // With 1000 bytes announced and 900 received, a chunk of 120 is refused before it is unpacked,
    // while one of 100 brings the count to 1000 and completes the upload.
    if (ULONG(message.GetLength()) > mUploadLength - mUploadCount || !data.UnpackJVNetMessage(message, mUploadCount))
    {
        DEBUG_ERR_TRACE("Scene upload chunk of %d bytes at %u passes the announced %u", int(message.GetLength()),
                        unsigned(mUploadCount), unsigned(mUploadLength));
        AbortUpload(message);
        return false;
    }
    if (mUploadCount == mUploadLength)
    {
        CompleteUpload(message);
    }
    else
    {
        // Not done on completion: CompleteUpload has set mUploadPart back to 0, and OnApplyUpdate
        // shares the field, taking 0 to mean that a scene list comes first.
        ++mUploadPart;
    }
    return true;
}

// Finishes an upload in a fixed order: store the scene, tell listeners, answer the sender, clear
// the upload state, then move the sync queue on. The scene number and the remote flag are copied
// first because the members are reset on the way.
void cSceneManager::CompleteUpload(const cJVNetMessage& last)
{
    const UWORD scene = mUploadSceneNumber;
    const bool fromRemote = mDownloadingFromRemote;
    bool stored = true;
    if (scene == sSceneNumber::CURRENT_SETTINGS)
    {
        mSceneModified = false;
    }
    else
    {
        stored = SaveUploadedScene(scene);
        // The working scene held that number's old contents: forget it, so that it is loaded afresh.
        if (scene == mSceneSceneNumber)
        {
            mSceneSceneNumber = sSceneNumber::NO_SCENE;
            mSceneModified = false;
        }
        InformOthersSceneHeaderChanged(scene);
    }
    // The loopback self-test sent the scene itself: nobody waits for the answer.
    const bool fromSelf = last.mConnectionId == kLocalConnection && last.mSource == GetHandle();
    if (!fromRemote && !fromSelf)
    {
        if (stored && mStorage != nullptr)
        {
            // With storage present, a successful save has merely been queued, so the reply waits
            // until the worker reports it. For the current settings nothing is saved here; the
            // reply waits for the saves queued so far and reports whether one has failed since the
            // last such answer.
            AnswerWhenDurable(mStorage->LastDeferredSave(), scene == sSceneNumber::CURRENT_SETTINGS,
                              last.mConnectionId, last.mSource);
        }
        else
        {
            SendSceneReply(stored ? M_REPLY_OK : M_REPLY_FAIL, last.mConnectionId, last.mSource);
        }
    }
    // These flags must be down before SYNC is processed, because SyncScenes raises mUploading and
    // mDownloadingFromRemote again for the next pull and clearing them later would undo that.
    mLoopbackTest = false;
    mUploading = false;
    mDownloadingFromRemote = false;
    mUploadPart = 0;
    if (fromRemote)
    {
        if (!mSyncQueue.empty())
        {
            mSyncQueue.pop_front();
        }
        ProcessEvent(SYNC);
        return;
    }
    // Scenes may have been queued for mirroring while an ordinary upload was running, so its end
    // gives them a start.
    if (mRemoteActive && mState == IDLE && !mSyncQueue.empty())
    {
        ProcessEvent(SYNC);
    }
}

bool cSceneManager::SaveUploadedScene(UWORD scene)
{
    return SaveOnDiskWorker([&] { return SavemUploadScene(scene); });
}

// Saves are deferred just for the duration of the callback. With storage, a true result means the
// save was accepted, not that it is on disk; the real outcome arrives through TakeFinishedSaves.
// Without storage the callback runs directly.
bool cSceneManager::SaveOnDiskWorker(const std::function<bool()>& save)
{
    if (mStorage == nullptr)
    {
        return save();
    }
    // The notice handle is set before a save is queued, so that a save which finishes quickly
    // already has somewhere to report.
    EnsureFinishedNotice();
    mStorage->SetSavesDeferred(true);
    const bool saved = save();
    mStorage->SetSavesDeferred(false);
    return saved;
}

void cSceneManager::EnsureFinishedNotice()
{
    // While there is no storage the flag stays false, so a later call can still register the
    // handle.
    if (mFinishedNoticeSet || mStorage == nullptr)
    {
        return;
    }
    // The worker wakes the manager with the file worker's work-done note; it keeps the handle alone.
    mStorage->SetFinishedNoteHandle(GetHandle());
    mFinishedNoticeSet = true;
}

// Holds a reply until the save with this sequence number is finished. Answers must be added in
// ascending sequence, because TakeFinishedSaves looks no further than the first one that is still
// waiting. Calling it right away covers a save that finished before the answer was queued.
void cSceneManager::AnswerWhenDurable(ULONG sequence, bool currentSettings, UWORD connection, UWORD handle,
                                      UWORD headerScene)
{
    mHeldAnswers.push_back(sHeldAnswer{sequence, currentSettings, connection, handle, headerScene});
    TakeFinishedSaves();
}

// Collects the worker's results, then releases the answers they cover. If save 4 succeeded and
// save 5 failed, answers held for 4, 5 and 6 give OK, FAIL and further waiting.
void cSceneManager::TakeFinishedSaves()
{
    if (mStorage == nullptr)
    {
        return;
    }
    std::vector<sFinishedSave> finished;
    mStorage->TakeFinishedSaves(finished);
    for (const sFinishedSave& save : finished)
    {
        // Assumes results come in ascending order: the last one taken stands for all the saves
        // before it.
        mSavesFinished = save.mSequence;
        if (!save.mDurable)
        {
            mFailedSaves.push_back(save.mSequence);
            // Stays set until an answer for the current settings reports it, so a failure in
            // between isn't lost. The header notice goes out again because, for an upload,
            // listeners were told of the new scene when its save was merely queued.
            mSaveFailedSinceCurrent = true;
            InformOthersSceneHeaderChanged(save.mNumber);
        }
    }
    while (!mHeldAnswers.empty() && mHeldAnswers.front().mSequence <= mSavesFinished)
    {
        // Copied, not referenced, since pop_front destroys the element before the reply is built
        // from it.
        const sHeldAnswer answer = mHeldAnswers.front();
        mHeldAnswers.pop_front();
        bool durable = true;
        if (answer.mCurrentSettings)
        {
            durable = !mSaveFailedSinceCurrent;
            mSaveFailedSinceCurrent = false;
        }
        else
        {
            durable = std::find(mFailedSaves.begin(), mFailedSaves.end(), answer.mSequence) == mFailedSaves.end();
        }
        SendSceneReply(durable ? M_REPLY_OK : M_REPLY_FAIL, answer.mConnection, answer.mHandle);
        if (answer.mHeaderScene != sSceneNumber::NO_SCENE)
        {
            InformOthersSceneHeaderChanged(answer.mHeaderScene);
        }
    }
    // Failures older than every held answer can no longer be asked about.
    const ULONG oldestHeld = mHeldAnswers.empty() ? mSavesFinished + 1 : mHeldAnswers.front().mSequence;
    mFailedSaves.erase(std::remove_if(mFailedSaves.begin(), mFailedSaves.end(),
                                      [&](ULONG sequence) { return sequence < oldestHeld; }),
                       mFailedSaves.end());
}

void cSceneManager::OnSavesFinished(cJVNetMessage& message)
{
    // The worker posts with the handle it was given, this manager's own, so a genuine notice comes
    // from that handle on the local connection.
    if (message.mConnectionId != kLocalConnection || message.mSource != GetHandle())
    {
        DEBUG_ERR_TRACE("%s: a saves-finished notice from handle %d on connection %d is ignored", GetName(),
                        int(message.mSource), int(message.mConnectionId));
        return;
    }
    TakeFinishedSaves();
    // The same notice also releases requests that wait for scene reads.
    DispatchHeldRequests();
}

void cSceneManager::ReadScenesOnDiskWorker()
{
    // Turns on the holding of requests in HoldForReads. Without storage the flag has no effect
    // there, and requests are handled directly.
    mReadsOnDiskWorker = true;
    if (mStorage != nullptr)
    {
        mStorage->SetReadsOnWorker(true);
    }
}

// Lists the scenes a request will read, each with the flag that PrepareRead takes as its second
// argument. A method that reads a scene but isn't listed here would be handled without that scene
// being prepared. A payload too short for a scene number lists nothing, so the request goes on to
// its handler.
void cSceneManager::ScenesReadBy(const cJVNetMessage& message, std::vector<std::pair<UWORD, bool>>& reads) const
{
    if (message.GetLength() < 2)
    {
        return;
    }
    const UWORD method = message.mMethod;
    const UWORD scene = message.GetDataBufferUWORD(0);
    // Recalls take one method number per role, so they are tested as ranges and dealt with in the
    // default branch. Role 2, for example, is RECALL_SCENE + 2.
    const bool recall = (method >= RECALL_SCENE && method < RECALL_SCENE + kNumberOfRoles) ||
                        (method >= EMBEDDED_RECALL_SCENE && method < EMBEDDED_RECALL_SCENE + kNumberOfRoles);
    switch (method)
    {
    case M_SCENE_HEADER_DOWNLOAD:
    case M_DELETE_SCENE: reads.emplace_back(scene, false); return;
    case M_ADD_OBJECT_TO_SCENE:
    case M_STORE_SCENE:
    case M_SCENE_DOWNLOAD:
    case M_COPY_SCENE:
    case M_REMOVE_EMBEDDED_RECALL:
    case M_SET_SCENE_NAME:
    case M_SET_SCENE_DESCRIPTION:
    case M_SET_SCENE_LOCKED:
    case M_SET_SCENE_CROSS_FADE_TIME:
    case M_GET_RECALL_FILTERS: reads.emplace_back(scene, true); return;
    case M_PASTE_SCENE:
        reads.emplace_back(sSceneNumber::COPY_BUFFER, true);
        reads.emplace_back(scene, true);
        return;
    case M_COPY_RECALL_FILTERS:
    {
        reads.emplace_back(scene, true);
        const UWORD count = message.GetLength() >= 4 ? message.GetDataBufferUWORD(2) : 0;
        // Scene numbers start at offset 4 and take two bytes each, and the payload length limits a
        // count that is too large. With 8 bytes and a count of 3, the entries at 4 and 6 are read
        // and the third, which would need 10 bytes, is not.
        for (UWORD i = 0; i < count && 4 + 2 * ULONG(i) + 2 <= message.GetLength(); ++i)
        {
            reads.emplace_back(message.GetDataBufferUWORD(UWORD(4 + 2 * i)), true);
        }
        return;
    }
    default:
        if (recall)
        {
            reads.emplace_back(scene, true);
        }
        return;
    }
}

// Tells whether all the scenes a request needs can be read now, and starts the reads that can't.
// Unknown numbers are passed over, so they never hold a request back. mStorage must be set, which
// HoldForReads checks before it queues anything.
bool cSceneManager::ReadsReady(const cJVNetMessage& message)
{
    std::vector<std::pair<UWORD, bool>> reads;
    ScenesReadBy(message, reads);
    bool ready = true;
    for (const std::pair<UWORD, bool>& read : reads)
    {
        // Every read is asked for at once, so that they overlap.
        if (IsKnownScene(read.first) && !mStorage->PrepareRead(read.first, read.second))
        {
            ready = false;
        }
    }
    return ready;
}

// Returns true when the request has been queued, and the caller must then not handle it. Requests
// being dispatched from the queue pass straight through, or they would be queued again.
bool cSceneManager::HoldForReads(const cJVNetMessage& message)
{
    if (!mReadsOnDiskWorker || mStorage == nullptr || mDispatchingHeld || !IsRequest(message.mMethod))
    {
        return false;
    }
    EnsureFinishedNotice();
    // The working scene is in memory; once others wait, it may be another by this one's turn.
    const bool working = mHeldRequests.empty() && message.GetLength() >= 2 &&
                         message.GetDataBufferUWORD(0) == mSceneSceneNumber &&
                         message.mMethod != M_PASTE_SCENE && message.mMethod != M_COPY_RECALL_FILTERS;
    // ReadsReady comes before the queue test on purpose: a request behind others still gets its
    // reads started. It is then held even if they are ready, so that requests are handled in order
    // of arrival. Paste and filter copying don't count as working-scene requests because they read
    // further scenes.
    if (working || (ReadsReady(message) && mHeldRequests.empty()))
    {
        return false;
    }
    mHeldRequests.push_back(message);
    return true;
}

// Handles requests from the front until one still lacks a scene; those behind it wait even if they
// are ready. The flag stops a nested call from dispatching out of turn.
void cSceneManager::DispatchHeldRequests()
{
    if (mDispatchingHeld)
    {
        return;
    }
    mDispatchingHeld = true;
    while (!mHeldRequests.empty() && ReadsReady(mHeldRequests.front()))
    {
        cJVNetMessage message;
        // The request leaves the queue before it is handled, so a handler that changes the queue
        // can't disturb it. Its read position is rewound for handlers that read from the start.
        message.Swap(mHeldRequests.front());
        mHeldRequests.pop_front();
        message.SetReadPosition(0);
        EntrypointMessage(message);
    }
    mDispatchingHeld = false;
}

// Copies scene 0 into LOOPBACK_SCENE by messages to itself. The upload start is sent first so that
// mUploading is set when the parts arrive.
void cSceneManager::OnLoopbackTest(cJVNetMessage&)
{
    mLoopbackTest = true;
    cJVNetMessage request;
    request.mConnectionId = kLocalConnection;
    request.mDestination = GetHandle();
    request.mSource = GetHandle();
    request.mMethod = M_SCENE_UPLOAD_START;
    request.AppendDataBufferUWORD(sSceneNumber::LOOPBACK_SCENE);
    SyscallSendMessage(request);
    // Empties the payload first; otherwise the 0 would land behind the previous scene number and
    // SceneDownload would read LOOPBACK_SCENE at offset 0.
    request.SetLength(0);
    request.mMethod = M_SCENE_DOWNLOAD;
    request.AppendDataBufferUWORD(0);
    SyscallSendMessage(request);
}

// ---------------------------------------------------------------- scene updates

void cSceneManager::OnSetUpdateMode(cJVNetMessage& message)
{
    const UBYTE mode = message.GetDataBufferUBYTE(0);
    // Checked before the cast, which relies on NO_MODE being the highest valid value.
    if (mode > nSceneUpdate::NO_MODE)
    {
        DEBUG_ERR_TRACE("Unknown scene update mode %d", int(mode));
        return;
    }
    mUpdateMode = nSceneUpdate::eMode(mode);
}

void cSceneManager::OnSetUpdateScope(cJVNetMessage& message)
{
    SetSceneUpdateScope(message.GetDataBufferUBYTE(0), message.GetDataBufferUBYTE(1), message.mConnectionId,
                        message.mSource);
}

// Merely queues the action for the objects; the callers follow with ProcessEvent(NEXT) to set the
// queue going.
void cSceneManager::QueueForEveryObject(eSceneObjectAction action, UWORD scene, UWORD connection, UWORD handle)
{
    sSceneObjectInfo info;
    info.mRequesterConnectionID = connection;
    info.mRequesterHandle = handle;
    info.mSceneNumber = scene;
    info.mAction = action;
    AddAllObjectsToSceneQueue(info);
}

void cSceneManager::SetSceneUpdateScope(UBYTE scope, UBYTE role, UWORD connection, UWORD handle)
{
    if (scope > nSceneUpdate::NO_SCOPE || role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Unknown scene update scope %d or role %d", int(scope), int(role));
        SendSceneReply(M_REPLY_FAIL, connection, handle);
        return;
    }
    if (!IsIdle())
    {
        DEBUG_ERR_TRACE("SetAutoSceneUpdateScope in Non Idle State");
        SendSceneReply(M_REPLY_FAIL, connection, handle);
        return;
    }
    mUpdateScope = nSceneUpdate::eScope(scope);
    mScopeOwnerConnectionID = connection;
    // Makes the next OnApplyUpdate message count as the first one, which carries the scene list.
    mUploadPart = 0;
    if (scope == nSceneUpdate::AUTO)
    {
        QueueForEveryObject(AUTO_SCENE_UPDATE_START_ACTION, sSceneNumber::NO_SCENE, connection, handle);
        InformOtherObjectsOfSceneUpdateStatusChanged();
        ProcessEvent(NEXT);
        StoreUpdateSceneBase(role);
        return;
    }
    StoreUpdateSceneBase(role);
    InformOtherObjectsOfSceneUpdateStatusChanged();
}

// The first message begins with a count and the scene numbers to update; messages that find
// mUploadPart above 0 have no list and are read from offset 0 by the scope's own code.
void cSceneManager::OnApplyUpdate(cJVNetMessage& message)
{
    if (!IsIdle())
    {
        DEBUG_ERR_TRACE("ApplySceneUpdate when not Idle");
        SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
        return;
    }
    message.SetReadPosition(0);
    if (mUploadPart == 0)
    {
        const UWORD count = message.ReadDataBufferUWORD();
        mUpdateScenes.clear();
        // CanRead ends the list when the count promises more than the payload holds: a count of 3
        // with four bytes left gives two scenes.
        for (UWORD i = 0; i < count && message.CanRead(2); ++i)
        {
            const UWORD scene = message.ReadDataBufferUWORD();
            cSceneHeader header;
            if (!sSceneNumber::IsStoredScene(scene))
            {
                DEBUG_ERR_TRACE("Unknown scene number %d in a scene update", int(scene));
                continue;
            }
            GetSceneHeader(scene, header);
            // Locked scenes and scenes without data are left out quietly, so the list may end up
            // empty.
            if (!header.mLocked && header.mHasData)
            {
                mUpdateScenes.push_back(scene);
            }
        }
        mUpdating = true;
        mStoreFailed = false;
        SetRequester(message.mConnectionId, message.mSource);
    }
    switch (mUpdateScope)
    {
    case nSceneUpdate::MANUAL:
    {
        // The read position now stands just behind the scene list, where the manual scope's own
        // data begins.
        int position = message.GetReadPosition();
        ApplyManualScopeSceneUpdate(message, position);
        break;
    }
    case nSceneUpdate::AUTO: ApplyAutoScopeSceneUpdate(message); break;
    default:
        DEBUG_ERR_TRACE("ApplySceneUpdate with no Scope");
        mUpdating = false;
        SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
        break;
    }
}

void cSceneManager::ApplyAutoScopeSceneUpdate(cJVNetMessage& message)
{
    // Taken before the loop, which empties the list. With nothing to update, the requester is
    // answered at once.
    const bool none = mUpdateScenes.empty();
    while (!mUpdateScenes.empty())
    {
        QueueForEveryObject(AUTO_SCENE_UPDATE_ACTION, mUpdateScenes.front(), message.mConnectionId, message.mSource);
        mUpdateScenes.pop_front();
    }
    if (none)
    {
        mUpdating = false;
        EndSceneUpdate(M_REPLY_OK);
    }
    mUpdateScope = nSceneUpdate::NO_SCOPE;
    // Queued after the updates, so that objects are told to stop once their updates have been
    // queued. It uses the message's own address because EndSceneUpdate may already have cleared
    // the requester.
    QueueForEveryObject(AUTO_SCENE_UPDATE_STOP_ACTION, sSceneNumber::NO_SCENE, message.mConnectionId,
                        message.mSource);
    InformOtherObjectsOfSceneUpdateStatusChanged();
    ProcessEvent(NEXT);
}

// A non-zero save is the sequence number of a queued save: the reply then waits for it and its
// outcome decides the answer, not the method passed in.
void cSceneManager::EndSceneUpdate(UWORD method, ULONG save)
{
    mUpdating = false;
    mUpdateMode = nSceneUpdate::NO_MODE;
    mUpdateScope = nSceneUpdate::NO_SCOPE;
    InformOtherObjectsOfSceneUpdateStatusChanged();
    if (save != 0)
    {
        AnswerWhenDurable(save, false, mRequesterConnectionID, mRequesterHandle);
    }
    else
    {
        SendSceneReply(method, mRequesterConnectionID, mRequesterHandle);
    }
    // Cleared last, since both replies above are addressed from these members.
    SetRequester(kNoConnection, kNoHandle);
}

void cSceneManager::OnCancelUpdate(cJVNetMessage& message)
{
    CancelSceneUpdate(&message);
}

// The message is null when the owner's connection has ended, and then there is nobody to answer.
// In the AUTO scope the objects were sent a start action, so a stop action is queued to match it.
void cSceneManager::CancelSceneUpdate(cJVNetMessage* message)
{
    if (mUpdateScope == nSceneUpdate::AUTO)
    {
        if (IsIdle())
        {
            QueueForEveryObject(AUTO_SCENE_UPDATE_STOP_ACTION, sSceneNumber::NO_SCENE,
                                message != nullptr ? message->mConnectionId : kNoConnection,
                                message != nullptr ? message->mSource : kNoHandle);
            mUpdateScope = nSceneUpdate::NO_SCOPE;
            InformOtherObjectsOfSceneUpdateStatusChanged();
            ProcessEvent(NEXT);
        }
        else if (message != nullptr)
        {
            SendSceneReply(M_REPLY_FAIL, message->mConnectionId, message->mSource);
        }
    }
    mUpdateMode = nSceneUpdate::NO_MODE;
    mUpdateScope = nSceneUpdate::NO_SCOPE;
    mScopeOwnerConnectionID = kNoConnection;
    InformOtherObjectsOfSceneUpdateStatusChanged();
}

void cSceneManager::InformOtherObjectsOfSceneUpdateStatusChanged()
{
    // Copied into a byte because InformBytes takes an address and a length, and the enum may be
    // wider than one byte.
    const UBYTE scope = mUpdateScope;
    InformBytes(SCENE_UPDATE_STATUS, &scope, 1);
    InformBytes(SCENE_UPDATE_SCOPE, &scope, 1);
}

void cSceneManager::InformOtherObjectsOfScenePreviewModeStatusChanged()
{
    const UBYTE on = mPreviewMode ? 1 : 0;
    InformBytes(PREVIEW_MODE, &on, 1);
}

void cSceneManager::SetPreviewOwner(bool on, UWORD connection)
{
    mPreviewMode = on;
    mPreviewOwnerConnectionID = on ? connection : kNoConnection;
}

void cSceneManager::OnConnectionScope(cJVNetMessage& message)
{
    const UWORD connection = message.mConnectionId;
    if (connection < 1 || connection > kNumberOfConnections)
    {
        DEBUG_ERR_TRACE("Scene update scope from connection %d ignored", int(connection));
        return;
    }
    const UBYTE scope = message.GetDataBufferUBYTE(0);
    // Connection numbers start at 1 and the array at 0, so connection 1 uses slot 0. The range
    // check above keeps the index inside the array.
    mConnectionScopes[connection - 1] = scope;
    InformOtherObjects(message);
    InformBytes(CONNECTION_UPDATE_SCOPE, &scope, 1);
}

bool cSceneManager::GetSceneUpdateIsAnyBusy() const
{
    if (mUpdateScope != nSceneUpdate::NO_SCOPE)
    {
        return true;
    }
    for (ULONG scope : mConnectionScopes)
    {
        if (scope != nSceneUpdate::NO_SCOPE)
        {
            return true;
        }
    }
    return false;
}

void cSceneManager::OnPreviewMode(cJVNetMessage& message)
{
    SetPreviewModeStatus(&message);
}

void cSceneManager::SetPreviewModeStatus(cJVNetMessage* message)
{
    if (!IsIdle())
    {
        // A change is refused while busy; listeners are sent the unchanged mode, so a client that
        // already shows the new one can correct itself.
        InformOtherObjectsOfScenePreviewModeStatusChanged();
        return;
    }
    // A null or empty message means off. As on can't be true without a message, the dereference
    // below has one.
    const bool on = message != nullptr && message->GetLength() > 0 && message->GetDataBufferUBYTE(0) != 0;
    if (on == GetPreviewMode())
    {
        return;
    }
    if (on)
    {
        EnterPreviewMode(*message);
    }
    else
    {
        LeavePreviewMode(message);
    }
}

// Gives up what the lost connection held: the preview mode, the update scope and its slot in
// mConnectionScopes. The null arguments mark that no reply is possible.
void cSceneManager::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    if (mPreviewMode && connectionId == mPreviewOwnerConnectionID)
    {
        SetPreviewModeStatus(nullptr);
        mPreviewOwnerConnectionID = kNoConnection;
    }
    if ((mUpdateMode != nSceneUpdate::NO_MODE || mUpdateScope != nSceneUpdate::NO_SCOPE) &&
        connectionId == mScopeOwnerConnectionID)
    {
        CancelSceneUpdate(nullptr);
        mScopeOwnerConnectionID = kNoConnection;
    }
    cSeekObject::ConnectionTerminated(connectionId, lostComms);
    if (connectionId >= 1 && connectionId <= kNumberOfConnections &&
        mConnectionScopes[connectionId - 1] != nSceneUpdate::NO_SCOPE)
    {
        mConnectionScopes[connectionId - 1] = nSceneUpdate::NO_SCOPE;
        const UBYTE scope = nSceneUpdate::NO_SCOPE;
        InformBytes(SCENE_UPDATE_SCOPE, &scope, 1);
        InformBytes(CONNECTION_UPDATE_SCOPE, &scope, 1);
    }
}

// ---------------------------------------------------------------- mirroring

void cSceneManager::SetRemoteSceneManager(const char* name, bool push)
{
    if (name != nullptr && name[0] != '\0' && IsIdle())
    {
        // Names are cut to kPathLength - 1 characters. The scenes are queued before the search,
        // but no transfer starts until StoreRemoteSceneManagerHandle receives the remote's
        // address.
        mRemoteName.assign(name, std::min<size_t>(strlen(name), kPathLength - 1));
        for (UWORD scene = 0; scene < sSceneNumber::kNumberOfScenes; ++scene)
        {
            mSyncQueue.emplace_back(scene, push ? SYNC_TO_REMOTE : SYNC_FROM_REMOTE);
        }
        mSeekingRemote = true;
        SeekObject(mRemoteName.c_str());
        return;
    }
    // Disconnecting is allowed during a sync too, and clears the queue and the transfer flags so
    // that nothing is left for a remote that is gone.
    if ((name == nullptr || name[0] == '\0') && (IsIdle() || mState == SYNCING))
    {
        mState = IDLE_NO_REMOTE;
        mRemoteName.clear();
        mRemoteConnectionID = kNoConnection;
        mRemoteHandle = kNoHandle;
        mSyncQueue.clear();
        mRemoteActive = false;
        mAwaitingRemoteAck = false;
        mDownloadingFromRemote = false;
        return;
    }
    DEBUG_ERR_TRACE("%s - Not Idle %d", GetName(), int(mState));
}

void cSceneManager::StoreRemoteSceneManagerHandle(UWORD connection, UWORD handle)
{
    mSeekingRemote = false;
    if (connection == kNoConnection || handle == kNoHandle)
    {
        DEBUG_ERR_TRACE("Seek Remote Scene Manager Failed");
        // Without a remote the queued scenes can't be transferred, and left in place they would
        // mix with those of the next attempt.
        mSyncQueue.clear();
        return;
    }
    // Set before SYNC is processed, because SyncScenes gives up while mRemoteActive is false.
    mRemoteActive = true;
    mRemoteConnectionID = connection;
    mRemoteHandle = handle;
    cAudioDriver::QueueLinkCommand(mRemoteName.c_str(), SCENE_HEADER_CHANGED, GetName(), SCENE_HEADER_CHANGED, false,
                                   false, false);
    ProcessEvent(SYNC);
}

void cSceneManager::AddSceneToSyncQueue(UWORD scene, eSyncDirection direction)
{
    mSyncQueue.emplace_back(scene, direction);
}

void cSceneManager::OnRemoteHeaderChanged(cJVNetMessage& message)
{
    UWORD scene = 0;
    if (!mRemoteActive || !ReadKnownScene(message, scene))
    {
        return;
    }
    // A change to the scene at the head of the queue is taken as an effect of its own transfer;
    // queueing it would pull back a scene that has just been pushed.
    if (mState == SYNCING && !mSyncQueue.empty() && mSyncQueue.front().first == scene)
    {
        return;
    }
    mSyncQueue.emplace_back(scene, SYNC_FROM_REMOTE);
    CheckSyncQ();
}

void cSceneManager::TakeRemoteAck()
{
    mAwaitingRemoteAck = false;
    // The queue may have been cleared by a disconnect while the acknowledgement was on its way.
    if (!mSyncQueue.empty())
    {
        mSyncQueue.pop_front();
    }
}

// Transfers one scene at a time. The entry stays at the head until it is done: TakeRemoteAck
// removes a pushed one, CompleteUpload or AbortUpload a pulled one.
void cSceneManager::SyncScenes()
{
    if (mSyncQueue.empty() || !mRemoteActive)
    {
        ProcessEvent(NEXT);
        return;
    }
    const std::pair<UWORD, eSyncDirection> head = mSyncQueue.front();
    cJVNetMessage request;
    request.mConnectionId = mRemoteConnectionID;
    request.mDestination = mRemoteHandle;
    request.mSource = GetHandle();
    request.AppendDataBufferUWORD(head.first);
    if (head.second == SYNC_TO_REMOTE)
    {
        request.mMethod = M_SCENE_UPLOAD_START;
        SyscallSendMessage(request);
        SendSceneToRemoteSceneManager(head.first, mRemoteConnectionID, mRemoteHandle);
        mAwaitingRemoteAck = true;
        return;
    }
    // A pull arrives as upload parts but without a start message, so the state OnUploadStart would
    // set is prepared here, before the request goes out.
    mUploadSceneNumber = head.first;
    mUploadPart = 0;
    mUploadCount = 0;
    mUploadLength = 0;
    mUploading = true;
    mDownloadingFromRemote = true;
    request.mMethod = M_SCENE_DOWNLOAD;
    SyscallSendMessage(request);
}
