#pragma once

// The scene manager of one side of the system (engine or surface): the net
// object that stores a scene by asking every object of its side for its
// status, recalls it by sending each status back, keeps the headers current,
// moves whole scenes to and from clients, writes scene updates and mirrors to
// a remote manager. One table-driven state machine runs all of it, so that
// requests that arrive while it is busy are refused or queued. A concrete
// manager supplies the side's objects, scenes and filters. Created by its
// side's owner under the message-poll lock and owned by it; messages, found
// answers and ticks reach it on the syscall thread; no lock. Its store's disk
// worker only sends it the file worker's work-done note and keeps nothing of it
// but its handle.
// The store and the concrete manager's scenes must outlive it.
#include "Common/SceneData.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <deque>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

class cJVNetMessage;
class cScene;
class cSceneHeader;
class cSceneStorageManagerBase;

// Frames of 20 ms over which a recalled scene's levels and pans move; 0 means
// at once. A scene recall sets it, a scene-store update sets it to 0. Read and
// written on the syscall thread only.
extern UWORD gCrossFadeTimeInFrames;

namespace nSceneUpdate
{
Q_NAMESPACE
enum eMode : UBYTE
{
    RELATIVE_MODE = 0,
    ABSOLUTE_MODE = 1,
    NO_MODE = 2,
};
Q_ENUM_NS(eMode)
enum eScope : UBYTE
{
    MANUAL = 0,
    AUTO = 1,
    NO_SCOPE = 2,
};
Q_ENUM_NS(eScope)
} // namespace nSceneUpdate

enum eSceneObjectAction : ULONG
{
    ADD_OBJECT_TO_SCENE_ACTION = 0,
    MANUAL_SCENE_UPDATE_ACTION = 1,
    AUTO_SCENE_UPDATE_START_ACTION = 2,
    AUTO_SCENE_UPDATE_ACTION = 3,
    AUTO_SCENE_UPDATE_STOP_ACTION = 4,
};

// One entry of the action queue: an object still to be asked something.
struct sSceneObjectInfo
{
    static constexpr int kNameSize = 64;

    UWORD mRequesterHandle = 0xFFFF;
    UWORD mRequesterConnectionID = 0xFFFF;
    UWORD mSceneNumber = 0xFFFF;
    char mObjectName[kNameSize] = {};
    bool mSendStatus = false;
    bool mRelative = false;
    eSceneObjectAction mAction = ADD_OBJECT_TO_SCENE_ACTION;
    // The object's handle when it was queued, if known, and the registry's registration count
    // then: while that count holds the handle is the object's; after, it is checked by name.
    UWORD mHandle = 0xFFFF;
    ULONG mRegistrations = 0;
    // One of a store's entries for every object: its scene was emptied first, so the record is
    // appended without a search. Anything queued behind the store searches and replaces.
    bool mOfStoreAll = false;

    // Cut to 63 bytes.
    void SetObjectName(const char* name);
};

// The action queue: first in, first out, its entries staying where they are while they are
// queued (a handler holds the head while more are queued). A store of every object fills and
// drains it again and again: the nodes of dropped entries are kept for the next ones, so that
// after the first store none is allocated.
class cSceneActionQueue
{
public:
    void push_back(const sSceneObjectInfo& info)
    {
        if (mSpare.empty())
        {
            mEntries.push_back(info);
            return;
        }
        mEntries.splice(mEntries.end(), mSpare, mSpare.begin());
        mEntries.back() = info;
    }
    void pop_front() { mSpare.splice(mSpare.begin(), mEntries, mEntries.begin()); }
    sSceneObjectInfo& front() { return mEntries.front(); }
    const sSceneObjectInfo& front() const { return mEntries.front(); }
    bool empty() const { return mEntries.empty(); }
    size_t size() const { return mEntries.size(); }

private:
    std::list<sSceneObjectInfo> mEntries;
    std::list<sSceneObjectInfo> mSpare;
};

class cSceneManager : public cSeekObject
{
public:
    static constexpr UWORD kNumberOfParameters = 21;
    static constexpr UBYTE kNumberOfRoles = 5;
    static constexpr UWORD kNumberOfConnections = 70;
    // Ticks an object may take to answer before its entry is dropped (2 s).
    static constexpr int kReplyTimeoutTicks = 100;
    static constexpr const char* kEmbeddedRecallName = "Embedded Scene Recall";

    // Messages the manager takes.
    static constexpr UWORD M_ADD_OBJECT_TO_SCENE = 256;
    static constexpr UWORD M_REMOVE_OBJECTS_FROM_SCENES = 257;
    static constexpr UWORD M_STORE_SCENE = 258;
    static constexpr UWORD M_DELETE_SCENE = 259;
    static constexpr UWORD M_SCENE_HEADER_DOWNLOAD = 260;
    static constexpr UWORD M_SCENE_DOWNLOAD = 261;
    static constexpr UWORD M_SCENE_UPLOAD_START = 262;
    static constexpr UWORD M_SCENE_UPLOAD = 263;
    static constexpr UWORD M_COPY_SCENE = 264;
    static constexpr UWORD M_PASTE_SCENE = 265;
    static constexpr UWORD M_REMOVE_EMBEDDED_RECALL = 266;
    static constexpr UWORD M_SET_SCENE_NAME = 267;
    static constexpr UWORD M_SET_SCENE_DESCRIPTION = 268;
    static constexpr UWORD M_SET_SCENE_LOCKED = 269;
    static constexpr UWORD M_SET_SCENE_CROSS_FADE_TIME = 270;
    static constexpr UWORD M_GET_RECALL_FILTERS = 271;
    static constexpr UWORD M_SET_RECALL_FILTERS = 272;
    static constexpr UWORD M_UNDO_SCENE_RECALL = 273;
    static constexpr UWORD M_LOOPBACK_TEST = 274;
    static constexpr UWORD M_SET_SCENE_UPDATE_MODE = 276;
    static constexpr UWORD M_SET_SCENE_UPDATE_SCOPE = 277;
    static constexpr UWORD M_APPLY_SCENE_UPDATE = 278;
    static constexpr UWORD M_CANCEL_SCENE_UPDATE = 279;
    static constexpr UWORD M_RESET_UNDO_SCENE_NUMBER = 280;
    static constexpr UWORD M_COPY_RECALL_FILTERS = 281;

    // Parameters (method = PARAMETER_BASE + parameter); the role is added to the first two.
    static constexpr UWORD RECALL_SCENE = PARAMETER_BASE + 0;             // UWORD scene
    static constexpr UWORD EMBEDDED_RECALL_SCENE = PARAMETER_BASE + 6;    // UWORD scene
    static constexpr UWORD RECALL_COMPLETE = PARAMETER_BASE + 11;         // UWORD scene
    static constexpr UWORD SCENE_HEADER_CHANGED = PARAMETER_BASE + 12;    // UWORD scene
    static constexpr UWORD LAST_SCENE_RECALLED = PARAMETER_BASE + 13;     // UWORD scene, UBYTE role
    static constexpr UWORD EMBEDDED_RECALL_STARTED = PARAMETER_BASE + 14; // UWORD scene, UBYTE role
    static constexpr UWORD ACTION_QUEUE_LENGTH = PARAMETER_BASE + 15;     // ULONG
    static constexpr UWORD SCENE_UPDATE_STATUS = PARAMETER_BASE + 16;     // UBYTE scope
    static constexpr UWORD SCENE_UPDATE_SCOPE = PARAMETER_BASE + 17;      // UBYTE scope
    static constexpr UWORD CONNECTION_UPDATE_SCOPE = PARAMETER_BASE + 18; // UBYTE scope
    static constexpr UWORD PREVIEW_MODE = PARAMETER_BASE + 19;            // UBYTE on [, UBYTE keep]
    static constexpr UWORD STORED_RECALL_STARTS = PARAMETER_BASE + 20;    // UWORD scene

    enum eManagerState : UBYTE
    {
        IDLE = 0,
        SEEKING_OBJECT = 1,
        AWAITING_REPLY = 2,
        PRE_RECALL = 3,
        RECALLING = 4,
        SYNCING = 5,
        IDLE_NO_REMOTE = 6,
    };
    enum eEvent : UBYTE
    {
        OBJECT_REFUSED = 0,
        OBJECT_ACCEPTED = 1,
        ADD_OBJECT = 2,
        REMOVE_OBJECT = 3,
        RECALL = 4,
        NEXT = 5,
        SYNC = 6,
    };
    enum eSyncDirection : UBYTE
    {
        SYNC_TO_REMOTE = 0,
        SYNC_FROM_REMOTE = 1,
    };

    // scene and uploadScene belong to the concrete manager. Sets gCrossFadeTimeInFrames to 0.
    cSceneManager(const char* name, cSceneStorageManagerBase* storage, cScene* scene, cScene* uploadScene,
                  UWORD seekCacheSize);
    ~cSceneManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // The cell of the state table for a state and an event; false outside the table.
    static bool GetTransition(UBYTE state, UBYTE event, eManagerState& next, UBYTE& action);
    // Runs one event through the state table; an event above 6 is traced.
    void ProcessEvent(UBYTE event, cJVNetMessage* message = nullptr);

    // Stores the whole scene for the manager's requester.
    void AddAllObjectsToScene(UWORD scene);
    void AddObjectToScene(const sSceneObjectInfo& info);
    void UpdateObjectInScene(sSceneObjectInfo& info, bool relative, bool sendStatus);
    // Finds the object of a scene entry; FoundObject hears the answer, later
    // as a message, or at once for an object of this process when the manager
    // finds those at once. A hint that still holds that name (current: found
    // while the registry stayed as it is) is taken without a name lookup; a
    // current one is answered with an empty name, as the managers read none.
    void GetObjectHandle(const char* name, UWORD hint = 0xFFFF, bool hintCurrent = false);
    // A recall without the undo store.
    void SceneRecall(UWORD scene, UBYTE role);

    void InformOthersSceneHeaderChanged(UWORD scene);
    // The name the engine's objects already call.
    void InformSceneHeaderChanged(UWORD scene) { InformOthersSceneHeaderChanged(scene); }
    void InformOthersSceneNumber(UWORD parameter, UWORD scene);
    void InformOthersSceneNumberAndRoleID(UWORD parameter, UWORD scene, UBYTE role);
    void InformOtherObjectsOfSceneUpdateStatusChanged();
    void InformOtherObjectsOfScenePreviewModeStatusChanged();

    void SendSceneHeader(UWORD connection, UWORD handle, UWORD method, const cSceneHeader& header);
    void SendSceneData(UWORD connection, UWORD handle, UWORD method, const cSceneData& data);

    // Removes the index-th embedded recall record; true when one remains.
    bool RemoveEmbeddedSceneRecall(UWORD index, cSceneData& data);
    static void RemoveEmbeddedSceneRecalls(cScene& scene);
    void RemoveAllButPreserveEmbeddedSceneRecalls(cSceneData& data);
    // into holds only from's embedded recalls, as RemoveAllButPreserveEmbeddedSceneRecalls leaves a copy of from.
    static void CopyEmbeddedSceneRecalls(const cSceneData& from, cSceneData& into);

    void CheckSyncQ();
    bool GetSceneUpdateIsAnyBusy() const;

    void SetRemoteSceneManager(const char* name, bool push);
    void AddSceneToSyncQueue(UWORD scene, eSyncDirection direction);

    eManagerState GetState() const { return mState; }
    bool IsIdle() const { return mState == IDLE || mState == IDLE_NO_REMOTE; }
    size_t GetActionQueueLength() const { return mActionQueue.size(); }
    UWORD GetWorkingSceneNumber() const { return mSceneSceneNumber; }
    bool IsUploading() const { return mUploading; }
    nSceneUpdate::eMode GetUpdateMode() const { return mUpdateMode; }
    nSceneUpdate::eScope GetUpdateScope() const { return mUpdateScope; }
    bool GetPreviewMode() const { return mPreviewMode; }
    bool IsMirroring() const { return mRemoteActive; }

    // Whether a message may name this scene: a stored scene, a special scene or the loopback scene.
    static bool IsKnownScene(UWORD scene);
    // The cross-fade length in frames for a header's time in 1/256 s.
    static UWORD CrossFadeFrames(UWORD time) { return UWORD(double(time) / 256.0 * 50.0); }

    // ---- the concrete manager's work
    virtual void SceneUpload(cJVNetMessage& message) = 0;
    // While busy the others only hear the mode again; a change enters or leaves preview mode.
    virtual void SetPreviewModeStatus(cJVNetMessage* message);
    virtual void EnterPreviewMode(cJVNetMessage& message) = 0;
    virtual void LeavePreviewMode(cJVNetMessage* message) = 0;
    virtual void LogRecallScene(UWORD scene);
    virtual void LogSceneDelete(UWORD scene);
    virtual void StoreLastSceneNumberRecalled(cJVNetMessage& message) = 0;
    virtual void SetLastSceneNumberRecalled(UBYTE role, UWORD scene) = 0;
    virtual UWORD GetLastSceneNumberRecalledByRole(UBYTE role) = 0;
    virtual UWORD GetLastSceneNumberRecalled() = 0;
    virtual UBYTE GetLastSceneRecalledRoleID() = 0;
    virtual void SetLastEmbeddedSceneNumberRecalled(UBYTE role, UWORD scene) = 0;
    virtual UWORD GetLastEmbeddedSceneNumberRecalledByRole(UBYTE role) = 0;
    virtual UWORD GetLastEmbeddedSceneNumberRecalled() = 0;
    virtual UBYTE GetLastEmbeddedSceneRecalledRoleID() = 0;
    virtual void ResetUndoSceneNumber(cJVNetMessage& message) = 0;
    virtual void UndoSceneRecall(cJVNetMessage& message) = 0;
    virtual void SetUndoScene(UBYTE) {}
    virtual void AddAllObjectsToSceneQueue(sSceneObjectInfo& info) = 0;
    virtual void SetRecallFilters(UBYTE role) = 0;
    virtual void UpdatemScene(UWORD scene) = 0;
    // False when the working scene could not be stored under its number.
    virtual bool SavemScene() = 0;
    virtual void ResetmScene() = 0;
    virtual void CopymSceneToUndoScene() = 0;
    // The working scene kept as the undo scene at the end of its store. True when it was moved
    // there rather than copied: the working scene is then no scene, loaded afresh when next needed.
    virtual bool MovemSceneToUndoScene()
    {
        CopymSceneToUndoScene();
        return false;
    }
    // The working scene made that scene for a store, which keeps only its header, filters and
    // embedded recalls: a manager may take only those.
    virtual void UpdatemSceneForStore(UWORD scene) { UpdatemScene(scene); }
    virtual void CopymSceneToUpdateScene() = 0;
    virtual void CopymSceneToPreviewScene() = 0;
    // False when the uploaded scene could not be stored.
    virtual bool SavemUploadScene(UWORD scene) = 0;
    virtual bool DoPreRecallWork() { return false; }
    virtual void ContinuePreRecallWork() {}
    // The stored scene, or a reset one where none is stored, sent whole with that method.
    virtual void SendStoredScene(UWORD scene, UWORD connection, UWORD handle, UWORD method) = 0;
    virtual void SendSceneToRemoteSceneManager(UWORD scene, UWORD connection, UWORD handle);
    virtual void RemoveEmbeddedSceneRecall(cJVNetMessage&) {}
    // A stored scene is sent at once; the current settings are gathered first, from rest only.
    virtual void SceneDownload(cJVNetMessage& message);
    virtual void SendCurrentSettings() = 0;
    virtual void SceneSetName(UWORD scene, std::string& name) = 0;
    virtual void SceneSetDescription(UWORD scene, std::string& description) = 0;
    virtual void SceneSetLocked(UWORD scene, bool locked) = 0;
    virtual void SceneSetCrossFadeTime(UWORD scene, UWORD time) = 0;
    virtual void CopyScene(cJVNetMessage& message) = 0;
    virtual void PasteScene(cJVNetMessage& message) = 0;
    virtual void ExtractSceneRecallFilters(cJVNetMessage& message) = 0;
    virtual void ApplyManualScopeSceneUpdate(cJVNetMessage& message, int& position) = 0;
    virtual void StoreUpdateSceneBase(UBYTE role) = 0;
    virtual void SceneGetRecallFilters(cJVNetMessage& message) = 0;
    virtual void SceneSetRecallFilters(cJVNetMessage& message) = 0;
    virtual void CopyRecallFilters(UWORD source, std::vector<UWORD> targets) = 0;
    virtual bool RoleCanRecallScene(UBYTE) { return true; }

protected:
    // ---- receiving steps, for the concrete SceneUpload; each false ends the transfer, answered and traced
    bool ExtractSceneHeader(cJVNetMessage& message);
    bool ExtractSceneDataLength(cJVNetMessage& message);
    bool ExtractSceneData(cJVNetMessage& message);

    // An empty message with method; skipped when connection or handle is 0xFFFF.
    void SendSceneReply(UWORD method, UWORD connection, UWORD handle);
    // For AddAllObjectsToSceneQueue: appends one entry and starts nothing.
    void AppendToActionQueue(const sSceneObjectInfo& info) { mActionQueue.push_back(info); }
    // The header of a scene: the working scene's when it is that scene, else the stored one.
    void GetSceneHeader(UWORD scene, cSceneHeader& header);
    bool IsSceneLocked(UWORD scene);
    void SetSceneModified(bool modified) { mSceneModified = modified; }
    bool IsSceneModified() const { return mSceneModified; }
    void SetWorkingSceneNumber(UWORD scene) { mSceneSceneNumber = scene; }
    void SetUploadPart(UBYTE part) { mUploadPart = part; }
    UBYTE GetUploadPart() const { return mUploadPart; }
    UWORD GetUploadSceneNumber() const { return mUploadSceneNumber; }
    void SetRecallPosition(ULONG position)
    {
        mRecallPosition = position;
        mRecallOrdinal = 0;
        mSoughtOrdinal = size_t(-1);
        mSoughtRecordValid = false;
    }
    void SetPreRecallWork(bool running) { mPreRecallWork = running; }
    void SetPreviewOwner(bool on, UWORD connection);
    void CancelSceneUpdate(cJVNetMessage* message);
    // Ends an update: no longer running, mode and scope back to none, informed; answers the requester
    // with method, or, when save is not 0, once that deferred save has finished, with its outcome.
    void EndSceneUpdate(UWORD method, ULONG save = 0);
    // The store or update in progress is answered as failed when it ends.
    void MarkStoreFailed() { mStoreFailed = true; }
    std::deque<UWORD>& GetUpdateScenes() { return mUpdateScenes; }
    UWORD GetRequesterConnection() const { return mRequesterConnectionID; }
    UWORD GetRequesterHandle() const { return mRequesterHandle; }
    void SetRequester(UWORD connection, UWORD handle);
    cJVNetMessage& OutMessage() { return mOutMessage; }

    // Objects of this process are looked up in the registry when sought and
    // answered at once, without a find message each (a recall then costs only
    // its own deliveries). One entry is answered after another, never within
    // another's answer, so a run of entries takes no stack.
    void FindLocalObjectsAtOnce() { mFindsLocalAtOnce = true; }
    // The handle of an object of this process, kNoHandle when it has none.
    static UWORD LocalObjectHandle(const char* name);
    // Whether the handle is held by the object of this process of that name.
    static bool HoldsName(UWORD handle, const char* name);
    // The registry's registration count (0 without a registry): while it holds, found handles stay.
    static ULONG RegistrationCount();

    cSceneStorageManagerBase* GetStorage() const { return mStorage; }
    // save run with the store's saves deferred: handed to its disk worker, never waited for here;
    // a failure on the disk announces the scene's header again once the worker tells. save's own
    // answer (false: refused before the disk).
    bool SaveOnDiskWorker(const std::function<bool()>& save);
    // The scenes a request reads come in on the store's disk worker: a request that would wait for
    // the disk is held, with every request after it, until its scenes are in memory; replies and
    // finds go on meanwhile, so a recall under way keeps going.
    // The store must be its folder's only writer.
    void ReadScenesOnDiskWorker();
    cScene& WorkingScene() const { return *mScene; }
    cScene& UploadScene() const { return *mUploadScene; }

private:
    struct sCell
    {
        eManagerState mNext;
        UBYTE mAction;
    };
    struct sHandler
    {
        UWORD mMethod;
        UWORD mMinimumLength;
        void (cSceneManager::*mHandle)(cJVNetMessage&);
    };
    static const sCell kStateTable[7][7];
    static const sHandler kHandlers[];

    void RunAction(UBYTE action, UBYTE event, eManagerState oldState, cJVNetMessage* message);
    bool DispatchMethod(cJVNetMessage& message);
    void TakeReplyOK(cJVNetMessage& message);
    // Outside AWAITING_REPLY every reply counts; in it, only the sought object's.
    bool IsFromAwaitedObject(const cJVNetMessage& message) const;

    // ---- actions of the state table
    void RefuseOperation(UBYTE event, eManagerState oldState);
    void SendHeadAction();
    void SendUpdateAction(const sSceneObjectInfo& head);
    void AddObjectAction(cJVNetMessage* message);
    void RemoveObjectsAction(cJVNetMessage* message);
    void StartPreRecallWork();
    void SeekRecordObject();
    void SetFoundObjectStatus();
    void HeadObjectNotFound();
    void SkipRecalledRecord();
    void ObjectRefused();
    void ObjectAcknowledged(cJVNetMessage& message);
    void DropHeadAndCheckQueue();
    void AnswerDroppedEntry(const sSceneObjectInfo& head);
    void CheckSceneActionQueue();
    void FinishStoreOrUpdate();
    // Saves a modified stored scene at the end of a store or update; a failed
    // save makes the whole request answered as failed. The save is handed to
    // the store's disk worker and the request answered once it is durable.
    void SaveModifiedStoredScene();
    static bool IsSavedSceneNumber(UWORD scene);
    void KeepModifiedWorkingScene();
    // The working scene handed to the store's disk worker, with no answer to hold.
    void SaveWorkingSceneDeferred();
    void CheckRecallQueue();
    void ProcessSyncIfQueued();

    // ---- scene contents
    bool PackObjectStatusIntoMessage(UWORD scene, const char* name);
    bool AddStatusToScene(const sSceneObjectInfo& head, const cJVNetMessage& reply);
    bool ReplaceObjectStatusInScene(const char* name, const cJVNetMessage& reply);
    void MarkHeaderForStatus(bool embedded, bool& changed);

    // ---- message handlers
    void OnAddObject(cJVNetMessage& message);
    void OnRemoveObjects(cJVNetMessage& message);
    void OnStoreScene(cJVNetMessage& message);
    void OnDeleteScene(cJVNetMessage& message);
    void OnHeaderDownload(cJVNetMessage& message);
    void OnSceneDownload(cJVNetMessage& message);
    void OnUploadStart(cJVNetMessage& message);
    void OnUpload(cJVNetMessage& message);
    void OnCopyScene(cJVNetMessage& message);
    void OnPasteScene(cJVNetMessage& message);
    void OnRemoveEmbeddedRecall(cJVNetMessage& message);
    void OnSetName(cJVNetMessage& message);
    void OnSetDescription(cJVNetMessage& message);
    void OnSetLocked(cJVNetMessage& message);
    void OnSetCrossFadeTime(cJVNetMessage& message);
    void OnGetRecallFilters(cJVNetMessage& message);
    void OnSetRecallFilters(cJVNetMessage& message);
    void OnUndoRecall(cJVNetMessage& message);
    void OnLoopbackTest(cJVNetMessage& message);
    void OnSetUpdateMode(cJVNetMessage& message);
    void OnSetUpdateScope(cJVNetMessage& message);
    void OnApplyUpdate(cJVNetMessage& message);
    void OnCancelUpdate(cJVNetMessage& message);
    void OnResetUndoSceneNumber(cJVNetMessage& message);
    void OnCopyRecallFilters(cJVNetMessage& message);
    void OnRecallComplete(cJVNetMessage& message);
    void OnRemoteHeaderChanged(cJVNetMessage& message);
    void OnLastSceneRecalled(cJVNetMessage& message);
    void OnConnectionScope(cJVNetMessage& message);
    void OnPreviewMode(cJVNetMessage& message);
    void OnRecallRequest(cJVNetMessage& message);
    void OnEmbeddedRecallRequest(cJVNetMessage& message);
    // A scene word at 0 that names a known scene; else traced.
    bool ReadKnownScene(const cJVNetMessage& message, UWORD& scene);
    // The same, answering M_REPLY_FAIL to the sender of an unknown one.
    bool ReadKnownSceneOrRefuse(const cJVNetMessage& message, UWORD& scene);
    void SetTextField(cJVNetMessage& message, int maximum, bool description);

    // ---- transfer, updates and mirroring
    void CompleteUpload(const cJVNetMessage& last);
    // An uploaded stored scene is saved deferred: the store's disk worker writes it while the next
    // one arrives, and the upload is answered once it is durable.
    bool SaveUploadedScene(UWORD scene);
    // The answer to an upload once every deferred save up to sequence has finished: at once when
    // they have. A stored scene's answer is its own save's outcome, the current settings' that of
    // every save since the last current settings.
    // headerScene, when not NO_SCENE, has its header announced right after the answer, as a store does.
    void AnswerWhenDurable(ULONG sequence, bool currentSettings, UWORD connection, UWORD handle,
                           UWORD headerScene = 0xFFFF);
    // The answer to a change of stored scenes, given the store's last deferred save before it: once
    // what the change handed the disk worker is durable (a failure there answers it so), at once
    // when it handed nothing; headerScene as for AnswerWhenDurable.
    void AnswerStoredChange(ULONG before, UWORD connection, UWORD handle, UWORD headerScene);
    ULONG LastDeferredSave() const;
    // Takes the store's finished saves, announces again the headers of those that failed (they
    // keep their old scene) and sends the answers they held back.
    void TakeFinishedSaves();
    // The store's disk worker tells this manager by message when saves finish.
    void EnsureFinishedNotice();
    void OnSavesFinished(cJVNetMessage& message);
    // ---- reads on the store's disk worker
    static bool IsRequest(UWORD method);
    // The scenes a request reads: each with true for the whole scene, false for its header only.
    void ScenesReadBy(const cJVNetMessage& message, std::vector<std::pair<UWORD, bool>>& reads) const;
    // True when every scene the request reads is in memory; else their reads are asked for.
    bool ReadsReady(const cJVNetMessage& message);
    // True when the message is held behind a read.
    bool HoldForReads(const cJVNetMessage& message);
    // The held requests whose scenes are in, in order, up to the first still waiting.
    void DispatchHeldRequests();
    void AbortUpload(const cJVNetMessage& message);
    void ApplyAutoScopeSceneUpdate(cJVNetMessage& message);
    void SetSceneUpdateScope(UBYTE scope, UBYTE role, UWORD connection, UWORD handle);
    void QueueForEveryObject(eSceneObjectAction action, UWORD scene, UWORD connection, UWORD handle);
    void StoreRemoteSceneManagerHandle(UWORD connection, UWORD handle);
    void SyncScenes();
    void TakeRemoteAck();
    void InformBytes(UWORD method, const UBYTE* bytes, UWORD count);
    void SendToObject(UWORD method, const UBYTE* bytes, UWORD count);
    void CheckReplyTimeout();
    void AnnounceQueueLength();

    eManagerState mState = IDLE;
    cSceneActionQueue mActionQueue;
    UWORD mRequesterHandle = 0xFFFF;
    UWORD mRequesterConnectionID = 0xFFFF;
    bool mStoringAll = false;
    bool mUpdating = false;
    // A status of the store or update in progress did not fit: its requester is refused.
    bool mStoreFailed = false;
    // The store's deferred save whose outcome its answer waits for; 0 for none.
    ULONG mStoreSave = 0;
    ULONG mRecallPosition = 0;
    // The handles found for a recall's records by their place in it, the hints of the next recall
    // (scenes hold their objects in the same order).
    std::vector<UWORD> mRecallHandles;
    size_t mRecallOrdinal = 0;
    size_t mSoughtOrdinal = size_t(-1);
    // The record being sought, read once for both its find and its status: valid only within the
    // message or tick that read it (a find answered at once), so no other change can come between.
    sSceneDataRecord mSoughtRecord;
    bool mSoughtRecordValid = false;
    bool mFindsLocalAtOnce = false;
    // A find asked for while an answer given at once is running; answered when that one returns.
    bool mAnsweringFind = false;
    bool mFindPending = false;
    // The pending find's name and the one being answered, in turn: a find asked for within an
    // answer is written to the other, so neither is copied twice.
    char mFindNames[2][sSceneObjectInfo::kNameSize] = {};
    UBYTE mPendingSlot = 0;
    UWORD mPendingHint = 0xFFFF;
    bool mPendingHintCurrent = false;
    cSceneStorageManagerBase* mStorage;
    cScene* mScene;
    cScene* mUploadScene;
    UWORD mSceneSceneNumber = 0xFFFF;
    bool mSceneModified = false;
    bool mPreRecallWork = false;
    std::deque<std::pair<UWORD, UBYTE>> mRecallQueue;
    bool mRecallRequested = false;
    UWORD mFoundHandle = 0xFFFF;
    UWORD mFoundConnectionID = 0xFFFF;
    int mReplyTicks = 0;
    ULONG mAnnouncedQueueLength = 0;
    int mQueueTicks = 0;

    UWORD mUploadSceneNumber = 0xFFFF;
    UBYTE mUploadPart = 0;
    bool mUploading = false;
    ULONG mUploadCount = 0;
    ULONG mUploadLength = 0;
    // Answers held back until the deferred saves before them are durable, oldest first.
    struct sHeldAnswer
    {
        ULONG mSequence;
        bool mCurrentSettings;
        UWORD mConnection;
        UWORD mHandle;
        UWORD mHeaderScene;
    };
    std::deque<sHeldAnswer> mHeldAnswers;
    // Deferred saves finished so far, and the ones of them that failed, not yet answered.
    ULONG mSavesFinished = 0;
    std::vector<ULONG> mFailedSaves;
    bool mSaveFailedSinceCurrent = false;
    bool mFinishedNoticeSet = false;
    bool mLoopbackTest = false;
    bool mReadsOnDiskWorker = false;
    bool mDispatchingHeld = false;
    std::deque<cJVNetMessage> mHeldRequests;
    nSceneUpdate::eMode mUpdateMode = nSceneUpdate::NO_MODE;
    nSceneUpdate::eScope mUpdateScope = nSceneUpdate::NO_SCOPE;
    std::deque<UWORD> mUpdateScenes;
    UWORD mScopeOwnerConnectionID = 0xFFFF;
    bool mPreviewMode = false;
    UWORD mPreviewOwnerConnectionID = 0xFFFF;
    ULONG mConnectionScopes[kNumberOfConnections];
    std::string mRemoteName;
    UWORD mRemoteConnectionID = 0xFFFF;
    UWORD mRemoteHandle = 0xFFFF;
    bool mRemoteActive = false;
    bool mSeekingRemote = false;
    std::deque<std::pair<UWORD, eSyncDirection>> mSyncQueue;
    bool mAwaitingRemoteAck = false;
    bool mDownloadingFromRemote = false;

    cJVNetMessage mOutMessage;
};
