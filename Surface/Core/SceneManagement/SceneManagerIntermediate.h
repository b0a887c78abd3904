#pragma once

// The surface side's single point of control for scenes, net object "Scene
// Manager Intermediate": it sends each scene operation to the engine half and
// the surface half through one scene data client each and reports once both
// halves are done; it runs the scene keys' go sequence over the current and go
// indexes and keeps the cue lists in the scenes folder, optionally paired with
// the intermediate of another unit. Created by the surface under the
// message-poll lock once the engine's initial enquiry completes, and deleted
// by it; everything else runs on the syscall thread. Cue-list files are
// written by the process's pending files off this thread: what they report
// back goes through one leaf lock, taken alone and never across a wait, and
// reaches this object as the file worker's work-done note.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/SceneNumber.h"
#include "Common/Surface/SceneManagement/SceneManagerIntermediateDataParent.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SeekObject.h"
#include "Surface/Core/SceneManagement/CuelistFiles.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediateEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QString>

class cStageBoxScene;
class cSurfaceScene;

#include <deque>
#include <functional>
#include <map>
#include <memory>

class cNonVolatileStorageManager;
class cStageBoxSceneManagerIntermediateData;
class cSurfaceSceneManagerIntermediateData;
class cSceneManagerIntermediateData;

// What the show files attach to one half to hear of the whole scenes fetched from it or set on
// it; a fetched scene is then read from that half's data client. Syscall thread.
class cSceneIntermediateArchiver
{
public:
    virtual ~cSceneIntermediateArchiver() = default;
    virtual void GetSceneSuccessful() = 0;
    virtual void GetScenesFailed() = 0;
    virtual void SetSceneSuccessful() = 0;
    virtual void SetScenesFailed() = 0;
};

class cSceneManagerIntermediate : public cSeekObject, public cSceneManagerIntermediateDataParent
{
public:
    static constexpr const char* kName = "Scene Manager Intermediate";
    static constexpr const char* kEngineDataName = "StageBox Scene Manager Intermediate Data";
    static constexpr const char* kSurfaceDataName = "Surface Scene Manager Intermediate Data";
    static constexpr UWORD kNumberOfParameters = 41;
    static constexpr UWORD kFirstSentinel = 9890;
    static constexpr UWORD kSecondSentinel = 50456;
    static constexpr UWORD kNoIndex = 0xFFFF;

    static constexpr UWORD P(UWORD parameter) { return UWORD(PARAMETER_BASE + parameter); }
    enum eParameter : UWORD
    {
        SCENE_RECALLED = 0,
        INDEXES = 1,
        CUE_LIST_SELECTED = 2,
        ALLOWED_CUE_LIST = 3,
        GO_PERFORMED = 4,
        SCENE_STORED = 5,
        SCENE_COPIED = 6,
        SCENE_PASTED = 7,
        SCENE_LIST_FULL = 8,
        RECALL_UNDONE = 9,
        CUE_FILES_CLEARED = 10,
        CUE_FILE_ADDED = 11,
        CUE_FILE_DELETED = 12,
        LAST_LOADED_NAME = 13,
        CUE_LIST_DIRTY = 14,
        CUE_FILE_STATUS = 15,
        UPDATE_KEY_1 = 16,
        UPDATE_KEY_2 = 17,
        GO_KEY = 18,
        NEXT_KEY = 19,
        PREVIOUS_KEY = 20,
        RESET_KEY = 21,
        STORE_ALL_KEY = 22,
        NEW_KEY = 23,
        GO_KEY_ADVANCING = 24,
        GO_KEY_NOT_ADVANCING = 25,
        RECALL_CONFIRMATION_REQUEST = 26,
        RECALL_CONFIRMATION_REPLY = 27,
        UNDO_CONFIRMATION_REQUEST = 28,
        UNDO_CONFIRMATION_REPLY = 29,
        STORE_CONFIRMATION_REQUEST = 30,
        STORE_CONFIRMATION_REPLY = 31,
        CONFIRMATION_CLOSED = 32,
        WAITING_FOR_CONFIRMATION = 33,
        AUTO_UPDATE_ON_GO = 34,
        PREFERENCE_AUTO_UPDATE = 35,
        PREFERENCE_AUTO_INCREMENT = 36,
        PREFERENCE_MOVE_WITH_EMBEDDED = 37,
    };
    enum eMethod : UWORD
    {
        M_UNDO = 256,
        M_COPY = 257,
        M_PASTE = 258,
        M_DELETE = 259,
        M_GO = 260,
        M_STORE_ALL = 261,
        M_RECALL_CURRENT_SETTINGS = 262,
        M_SET_CURRENT_INDEX = 263,
        M_SET_GO_INDEX = 264,
        M_SET_INDEXES = 265,
        M_SET_CUE_LIST = 266,
        M_SEND_CUE_FILE_NAMES = 267,
        M_LOAD_CUE_LIST = 268,
        M_SAVE_CUE_LIST = 269,
        M_DELETE_CUE_LIST = 270,
        M_DOWNLOAD_CUE_LIST = 271,
        M_UPLOAD_CUE_LIST = 272,
    };
    enum eCueFileAction : UBYTE
    {
        CUE_FILE_ADDED_ACTION = 0,
        CUE_FILE_CHANGED_ACTION = 1,
        CUE_FILE_DELETED_ACTION = 2,
        CUE_FILE_LOADED_ACTION = 3,
    };
    enum eSyncDirection : UBYTE
    {
        SYNC_SEND = 0,
        SYNC_FETCH = 1,
    };

    // scenesFolder: where the cue lists lie; stageBoxPrefix: the engine's name prefix.
    cSceneManagerIntermediate(cNonVolatileStorageManager& storage, cSceneManagerIntermediateEnvironment* environment,
                              const QString& scenesFolder, const char* stageBoxPrefix);
    ~cSceneManagerIntermediate() override;
    // Takes the intermediate's storage blocks, untouched, for a unit that does not make it, so
    // that the blocks after them keep their places.
    static void KeepStoragePlace(cNonVolatileStorageManager& storage);

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;

    // ---- operations of the rest of the surface
    void SceneStoreAll(UWORD scene);
    void StoreCurrentSettings() { SceneStoreAll(sSceneNumber::CURRENT_SETTINGS); }
    void RecallCurrentSettings();
    void Recall(UWORD scene);
    void UndoRecall();
    void Copy(UWORD scene);
    void Paste(UWORD scene);
    // Both halves of a scene of another show into scene n, as the scene import gives them; refused
    // when either half has n locked or the user may not change it. True once both halves were sent.
    bool ImportScene(UWORD scene, cStageBoxScene& engine, cSurfaceScene& surface);
    void DeleteScene(UWORD scene);
    bool GetSceneLocked(UWORD scene) const;
    bool GetSceneExistsWithData(UWORD scene) const;
    // False when that half's data client did not take the request (busy, or its manager not found).
    bool PostGetStageBoxScene(UWORD scene);
    bool PostGetSurfaceScene(UWORD scene);
    // Target 0 the engine half, 1 the surface half; null detaches.
    void SetSceneArchiverRestorer(UBYTE target, cSceneIntermediateArchiver* archiver);
    void ShowRecalled();
    void CuelistFilesRestored(const char* name, bool dirty);
    void RoleChanged(UBYTE role);
    void RoleProfileChanged();
    // A name starts a pairing with that net object; null ends it.
    void SetRemoteSceneManagerIntermediate(const char* name, bool push);

    // ---- the data clients' callbacks
    void SceneHeaderChanged(eTarget, UWORD) override {}
    void SceneRecalled(eTarget target, UWORD scene) override;
    void SceneRecallFilterReceived(eTarget, UWORD) override {}
    void SceneStored(eTarget target, UWORD scene) override;
    void SceneReceived(eTarget target) override;
    void GetSceneFailed(eTarget target) override;
    void SceneSet(eTarget target) override;
    void SetSceneFailed(eTarget target) override;
    void ScenesUpdated(eTarget) override {}
    void LastRecalledSceneNumberChanged(eTarget, UWORD) override {}
    void LastRecalledEmbeddedSceneNumberChanged(eTarget target, UWORD scene) override;
    void GotAllHeaders(eTarget target) override;
    void AddingObjectBusyStatusChanged(eTarget target, ULONG count) override;
    void PreviewModeStatusChanged(eTarget, bool) override {}
    void SceneUpdateStatusChanged(eTarget target, nSceneUpdate::eScope scope) override;
    UWORD GetCurrentSceneNumber() override;

    // ---- state, for the surface and the tests
    UWORD GetCurrentSceneIndex() const { return mCurrentIndex; }
    UWORD GetGoSceneIndex() const { return mGoIndex; }
    UWORD SceneNumberOfIndex(UWORD index) const;
    bool IsCueListSelected() const { return mCueListSelected; }
    bool IsBusy() const { return mBusy; }
    bool IsGoPending() const { return mGoPending; }
    bool IsWaitingForConfirmation() const { return mWaitingForConfirmation; }
    bool IsRemoteFound() const { return mRemoteFound; }
    bool IsSyncing() const { return mSyncing; }
    const nCuelist::tList& GetWorkingCueList() const { return mWorkingCueList; }
    const nCuelist::tList& GetAllowedCueList() const { return mAllowedCueList; }
    const QList<QByteArray>& GetCueFileNames() const { return mCueFileNames; }
    // Runs on the file worker before each cue-list write or removal: a test's slow disk.
    void SetBeforeCueListWrite(std::function<void()> hook) { mFolder.SetBeforeWrite(std::move(hook)); }
    QByteArray GetLastLoadedName() const;
    bool IsCueListDirty() const;
    cStageBoxSceneManagerIntermediateData& EngineData() { return *mEngineData; }
    cSurfaceSceneManagerIntermediateData& SurfaceData() { return *mSurfaceData; }

private:
    struct sSyncEntry
    {
        QByteArray mName;
        eSyncDirection mDirection;
    };
    typedef char tStoredName[nCuelist::kNameField];

    // ---- messages (SceneManagerIntermediate.cpp)
    bool HandleSceneMethod(cJVNetMessage& message);
    bool HandleIndexMethod(cJVNetMessage& message);
    bool HandleCueListMethod(cJVNetMessage& message);
    bool HandleKeyParameter(cJVNetMessage& message);
    bool HandleSettingParameter(cJVNetMessage& message);
    bool HandleCueListParameter(cJVNetMessage& message);
    bool TakeScene(const cJVNetMessage& message, UWORD offset, UWORD& scene) const;
    bool TakeBoolean(const cJVNetMessage& message, bool& value) const;
    bool TakeName(const cJVNetMessage& message, UWORD offset, QByteArray& name) const;
    void TakeBusy();
    cSceneIntermediateArchiver* ArchiverOf(eTarget target) const;
    void MakeLinks();
    void Inform(UWORD parameter, const QByteArray& data = QByteArray());
    void SendTo(UWORD connectionId, UWORD handle, UWORD method, const QByteArray& data);
    QByteArray ValueOf(UWORD parameter) const;
    bool HasPermission(nPermissions::eUserPermissions permission);
    void PermissionBlocked();
    void ControlBlocked();
    sRoleProfile RoleProfile() const;
    bool IsSceneAllowed(UWORD scene) const;
    // Paste, delete and import: SCENE_STORE and the role range, refusals reported.
    bool MayChangeStoredScene(UWORD scene);

    // ---- the go sequence (SceneManagerIntermediateGo.cpp)
    QByteArray IndexMessage() const;
    void SetCurrentSceneIndex(UWORD index, bool force);
    void SetGoSceneIndex(UWORD index, bool force);
    void SetCurrentAndGoSceneIndex(UWORD current, UWORD go, bool force);
    void GoSwitchPressed(bool pressed, bool resetHeld, bool ownAdvance, bool advance);
    void GoFromTouchScreen();
    void UpdateBeforeGo();
    void PerformGoInternal();
    void IncrementGoSceneIndex();
    void DecrementGoSceneIndex();
    void StepGoSceneIndex(int step);
    void NextSwitchPressed(bool pressed);
    void PreviousSwitchPressed(bool pressed);
    void StoreAllSwitchPressed(bool pressed);
    void NewSwitchPressed(bool pressed);
    void UpdateSwitchPressed(bool pressed, UWORD parameter);
    void SceneRecallConfirmationReply(bool yes);
    void UndoConfirmationReply(bool yes);
    void StoreConfirmationReply(bool yes, UWORD scene);
    void CloseConfirmation();
    void SetCueListSelected(const cJVNetMessage& message, bool selected);
    void MoveCurrentWithEmbedded(UWORD scene);
    void ValidateSceneIndexValues();
    bool KeysIdle(bool pressed) const;
    bool StoreKeyAccepted(bool pressed);
    bool SurfaceControlsDisabled();
    bool HasDataOnEitherHalf(UWORD scene) const;

    // ---- cue lists (SceneManagerIntermediateCuelists.cpp)
    // The cue-list writes the file worker has done, handed over under their own lock.
    struct sCueListWrites;
    void ReadWorkingCueList();
    void WriteWorkingCueList(const nCuelist::tList& list, std::function<void(bool)> afterDisk = nullptr);
    // Posts a list's file; afterDisk, when given, runs on this thread once the disk has it or failed.
    // A write that fails on the disk keeps the changed flag set, and takes a name added with it back
    // out of the cue file names.
    void WriteCueList(const QByteArray& name, const QString& path, const nCuelist::tList& list,
                      std::function<void(bool)> afterDisk = nullptr);
    void TakeCueListWrites();
    static std::shared_ptr<sCueListWrites> MakeCueListWrites(UWORD handle);
    // No note is posted for a write done after this.
    void ForgetCueListWrites();
    void CueListWriteFailed(const QByteArray& name, const QString& path);
    void CueListChanged();
    void BuildCueFileList();
    void ReSyncCueFileList();
    // A list from the touch screen holds only the cues the role lets it see: the cues the role
    // hides keep their places among the edited ones, edited cues past the old ones follow the last
    // cue, and old places left over go. False, with a trace, when that makes more than 500 cues.
    // With nothing hidden the list is taken as it came.
    bool MergeHiddenCues(const nCuelist::tList& received, nCuelist::tList& merged) const;
    // A scene that the current role does not let the touch screen see.
    bool IsHiddenCue(UWORD entry) const;
    void SetWorkingCueList(const cJVNetMessage& message);
    enum eLoad
    {
        LOAD_DONE,
        // No file of that name: reported as a load all the same.
        LOAD_NOTHING,
        // A refused name: nothing reported.
        LOAD_REFUSED,
    };
    eLoad LoadCuelistFile(const QByteArray& name);
    void SaveCuelistFile(const QByteArray& name);
    bool DeleteCuelistFile(const QByteArray& name);
    bool IsAcceptableList(const nCuelist::tList& list) const;
    void CueListFileStatusChanged(eCueFileAction action, const QByteArray& name);
    void CueListFileStatusChanged(const cJVNetMessage& message);
    void SetLastLoaded(const QByteArray& name);
    void SetDirty(bool dirty);
    // ---- pairing (SceneManagerIntermediatePairing.cpp)
    bool IsFromRemote(const cJVNetMessage& message, const char* what) const;
    void RefuseUnpaired(const cJVNetMessage& message);
    void QueueSync(const QByteArray& name, eSyncDirection direction);
    void SyncRemoteCueFileLists(const cJVNetMessage* reply);
    void TakeSyncReply(const cJVNetMessage& reply);
    void SyncCueFileList(UWORD connectionId, UWORD handle);
    void RemoteAddCueFileToList(const cJVNetMessage& message);
    void DownloadCueListFile(const cJVNetMessage& message);
    void UploadCueListFile(const cJVNetMessage& message);
    bool ListOfName(const QByteArray& name, nCuelist::tList& list) const;
    // False for a refused name; afterDisk as for WriteCueList.
    bool StoreListOfName(const QByteArray& name, const nCuelist::tList& list,
                         std::function<void(bool)> afterDisk = nullptr);
    void SendToRemote(UWORD method, const QByteArray& data);

    cSceneManagerIntermediateEnvironment* mEnvironment;
    cJVNetMessage mOutgoing;
    std::unique_ptr<cStageBoxSceneManagerIntermediateData> mEngineData;
    std::unique_ptr<cSurfaceSceneManagerIntermediateData> mSurfaceData;
    cSceneIntermediateArchiver* mEngineArchiver = nullptr;
    cSceneIntermediateArchiver* mSurfaceArchiver = nullptr;
    cGuardedStorageBlock<tStoredName, UBYTE> mStored;
    cCuelistFolder mFolder;
    std::shared_ptr<sCueListWrites> mCueListWrites;
    struct sPendingWrite
    {
        QByteArray mName;
        QString mPath;
        std::function<void(bool)> mAfterDisk;
    };
    std::map<ULONG, sPendingWrite> mPendingWrites;
    ULONG mLastWrite = 0;
    nCuelist::tList mWorkingCueList;
    nCuelist::tList mAllowedCueList;
    QList<QByteArray> mCueFileNames;
    UWORD mCurrentIndex = 0;
    UWORD mGoIndex = 0;
    UWORD mSavedCurrentIndex = 0;
    UWORD mSavedGoIndex = 0;
    bool mCueListSelected = false;
    bool mGoPending = false;
    bool mGoOwnAdvance = false;
    bool mGoAdvances = false;
    bool mConfirmationOwnAdvance = false;
    bool mConfirmationAdvances = false;
    bool mWaitingForConfirmation = false;
    bool mSuppressNextRecalled = false;
    bool mEngineRecallPending = false;
    bool mSurfaceRecallPending = false;
    bool mEngineStorePending = false;
    bool mSurfaceStorePending = false;
    bool mLoadAfterSync = false;
    ULONG mEngineAddingCount = 0;
    ULONG mSurfaceAddingCount = 0;
    bool mBusy = false;
    bool mResetKeyHeld = false;
    bool mAutoUpdateOnGo = false;
    bool mAutoIncrement = false;
    bool mMoveCurrentWithEmbedded = false;
    bool mAutomaticUpdateRunning = false;
    QByteArray mRemoteName;
    UWORD mRemoteHandle = 0xFFFF;
    UWORD mRemoteConnectionID = 0xFFFF;
    bool mSyncing = false;
    bool mSeekingRemote = false;
    bool mRemoteFound = false;
    bool mPushOnConnect = false;
    std::deque<sSyncEntry> mSyncQueue;
};
