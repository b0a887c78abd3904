#pragma once

// The touch screen's one client for scenes and cue lists: it mirrors the
// surface's "Scene Manager Intermediate" (current and go scene, cue list,
// cue-list files, confirmations), the engine's recall start and update scope
// ("StageBox Scene Manager") and its embedded recall ("Embedded Scene
// Recall"), forwards the scene pages' requests to the intermediate, runs the
// cross-fade countdowns on its tick, and owns the two scene data clients and
// the scene list models of the pages.
//
// Threads: made, read and driven by the pages on the GUI thread (made under
// the message-poll lock; DestroyDrivers under that lock before deletion).
// Messages, the data clients' callbacks, FoundObject and ActionTick run on
// the syscall thread. Everything those write and the GUI thread reads is kept
// under mStateMutex, held briefly and never across a send, an inform, a
// signal or a wait; the models change only on the GUI thread, through queued
// slots. Lock order: the message-poll lock, then mStateMutex.
#include "Common/SceneManager.h"
#include "Common/Surface/SceneManagement/SceneManagerIntermediateDataParent.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/OptionalListModel.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Scenes/SceneInfo.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class cCueListNamesModel;
class cJVNetMessage;
class cNotificationPopupProxy;
class cStageBoxSceneManagerIntermediateData;
class cStageBoxSceneSafesOrRecallFilter;
class cSurfaceSceneManagerIntermediateData;
class cSurfaceSceneSafesOrRecallFilter;
class cUIRoleManager;
class NoSceneInfo;

Q_DECLARE_METATYPE(nSceneUpdate::eScope)
Q_DECLARE_METATYPE(nSceneUpdate::eMode)

class cSceneManagerIntermediateClient : public QObject,
                                        public cSeekObject,
                                        public cSceneManagerIntermediateDataParent
{
    Q_OBJECT
    Q_PROPERTY(QObject* allScenes READ GetAllScenesObject CONSTANT)
    Q_PROPERTY(QObject* cueList READ GetCueListObject CONSTANT)
    Q_PROPERTY(bool cueListSelected READ GetCueListSelected WRITE setCueListSelected NOTIFY cueListSelectedChanged)
    Q_PROPERTY(int currentSceneIndex READ GetCurrentSceneIndex WRITE setCurrentSceneIndex NOTIFY
                   currentSceneIndexChanged)
    Q_PROPERTY(int goSceneIndex READ GetGoSceneIndex WRITE setGoSceneIndex NOTIFY goSceneIndexChanged)
    Q_PROPERTY(bool stageBoxSceneRecallActive READ GetStageBoxSceneRecallActive NOTIFY sceneRecallActiveUpdated)
    Q_PROPERTY(int sceneBeingRecalled READ GetSceneBeingRecalled NOTIFY sceneRecallActiveUpdated)
    Q_PROPERTY(QString lastSceneRecalledName READ getLastSceneRecalledName NOTIFY LastRecalledSceneNameChangedSignal)
    Q_PROPERTY(QString nextSceneRecallName READ getNextSceneRecallName NOTIFY goSceneIndexChanged)
    Q_PROPERTY(QObject* cueListNames READ GetCueListNamesObject CONSTANT)
    Q_PROPERTY(QString lastLoadedCueListName READ GetLastLoadedCueListName NOTIFY lastLoadedCueListNameChanged)
    Q_PROPERTY(bool lastLoadedCueListIsDirty READ GetLastLoadedCueListIsDirty NOTIFY lastLoadedCueListIsDirtyChanged)
    Q_PROPERTY(int updateScope READ GetUpdateScopeValue WRITE SetUpdateScopeValue NOTIFY
                   LocalSceneUpdateStatusChangedSignal)
    Q_PROPERTY(int updateMode READ GetUpdateModeValue WRITE SetUpdateModeValue NOTIFY sceneUpdateModeChanged)
    Q_PROPERTY(bool trackingChanges READ autoSceneUpdateActiveStatus NOTIFY AutoUpdateStatusChangedSignal)
    Q_PROPERTY(QObject* sceneSelection READ GetSceneSelectionObject CONSTANT)

public:
    typedef QQmlObjectListModel<cSceneInfo> tSceneList;
    typedef cOptionalListModel<cSceneInfoBase> tSceneSelection;

    static constexpr const char* kName = "Scene Manager Intermediate Client";
    static constexpr const char* kIntermediateName = "Scene Manager Intermediate";
    static constexpr const char* kStageBoxDataName = "Client StageBox Scene Manager Intermediate Data";
    static constexpr const char* kSurfaceDataName = "Client Surface Scene Manager Intermediate Data";
    static constexpr UWORD kNumberOfParameters = 41;
    static constexpr UWORD kNumberOfScenes = 500;
    static constexpr UWORD kNoScene = 0xFFFF;
    static constexpr UWORD kCurrentSettings = 0xFFFE;
    static constexpr int kPopupMs = 2000;
    // A cue-list name on the wire: at most 20 bytes of Latin-1, then NUL, 21 bytes in all.
    static constexpr int kCueListNameBytes = 20;
    static constexpr int kCueListNameField = kCueListNameBytes + 1;
    // Ticks a finished fade holds the cross-fade state before its countdown is idle again.
    static constexpr SLONG kFadeHoldTicks = 99;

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
        M_OPEN_CUE_LIST = 268,
        M_SAVE_CUE_LIST = 269,
        M_DELETE_CUE_LIST = 270,
        M_RECALL_CONFIRMATION_REPLY = 4123,
        M_UNDO_CONFIRMATION_REPLY = 4125,
        M_STORE_CONFIRMATION_REPLY = 4127,
    };
    enum eParameter : UWORD
    {
        P_SCENE_RECALLED = 0x1000,
        P_INDEXES = 0x1001,
        P_CUE_LIST_SELECTED = 0x1002,
        P_CUE_LIST = 0x1003,
        P_GO_PERFORMED = 0x1004,
        P_SCENE_STORED = 0x1005,
        P_SCENE_COPIED = 0x1006,
        P_SCENE_PASTED = 0x1007,
        P_SCENE_LIST_FULL = 0x1008,
        P_RECALL_UNDONE = 0x1009,
        P_CUE_FILES_CLEARED = 0x100A,
        P_CUE_FILE_ADDED = 0x100B,
        P_CUE_FILE_DELETED = 0x100C,
        P_LAST_LOADED_NAME = 0x100D,
        P_CUE_LIST_DIRTY = 0x100E,
        P_CUE_FILE_STATUS = 0x100F,
        P_UPDATE_KEY_LEFT = 0x1010,
        P_UPDATE_KEY_RIGHT = 0x1011,
        P_RECALL_CONFIRMATION_REQUEST = 0x101A,
        P_UNDO_CONFIRMATION_REQUEST = 0x101C,
        P_STORE_CONFIRMATION_REQUEST = 0x101E,
        P_CONFIRMATION_CLOSED = 0x1020,
        P_WAITING_FOR_CONFIRMATION = 0x1021,
        P_EMBEDDED_RECALL_ACTIVE = 0x1026,
        P_RECALL_STARTED = 0x1027,
        P_REMOTE_UPDATE_SCOPE = 0x1028,
    };

    // What a scene item shows of a scene's headers on both sides.
    struct sSceneHeaderView
    {
        QString mName;
        QString mDescription;
        bool mExists = false;
        bool mLocked = false;
        bool mFilter = false;
        bool mEmbeddedRecall = false;
        UWORD mCrossFadeTime = 0;
    };

    // roleManager and popups: null takes the UI manager holder's (none: every scene allowed, no popup).
    // Under the message-poll lock, GUI thread.
    explicit cSceneManagerIntermediateClient(cUIRoleManager* roleManager = nullptr,
                                             cNotificationPopupProxy* popups = nullptr);
    ~cSceneManagerIntermediateClient() override;

    // ---- syscall thread
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void SceneHeaderChanged(eTarget target, UWORD scene) override;
    void SceneRecalled(eTarget target, UWORD scene) override;
    void SceneRecallFilterReceived(eTarget target, UWORD scene) override;
    void SceneStored(eTarget, UWORD) override {}
    void SceneReceived(eTarget) override {}
    void GetSceneFailed(eTarget) override {}
    void SceneSet(eTarget) override {}
    void SetSceneFailed(eTarget) override {}
    void ScenesUpdated(eTarget target) override;
    void LastRecalledSceneNumberChanged(eTarget target, UWORD scene) override;
    void LastRecalledEmbeddedSceneNumberChanged(eTarget, UWORD) override {}
    void GotAllHeaders(eTarget target) override;
    UWORD GetCurrentSceneNumber() override;
    void AddingObjectBusyStatusChanged(eTarget target, ULONG count) override;
    void PreviewModeStatusChanged(eTarget target, bool on) override;
    void SceneUpdateStatusChanged(eTarget target, nSceneUpdate::eScope scope) override;

    // ---- any thread
    void SceneStoreAll(UWORD scene);
    void StoreCurrentSettings() { SceneStoreAll(kCurrentSettings); }
    void RecallCurrentSettings();
    void Copy(UWORD scene);
    void Paste(UWORD scene);
    void DeleteScene(UWORD scene);
    void SetCurrentAndGoSceneIndex(UWORD current, UWORD go);
    void SetCurrentSceneIndex(UWORD index);
    void SetGoSceneIndex(UWORD index);
    void SetCuelist(const UWORD* scenes);
    UWORD SceneIndexToNumber(UWORD index) const;
    UWORD GetLastSceneRecalled() const;
    bool GetSceneIsAllowed(UWORD scene) const;
    // Recomputes one scene's cross-fade length from the engine's header copy.
    void SetSceneCrossFadeMax(UWORD scene);
    void StartSceneCrossFade(UWORD scene);
    // Ticks of a cross-fade time in 1/256 s: 0 for none, at least 1 otherwise.
    static UWORD CrossFadeTicks(UWORD time);

    // ---- GUI thread
    void InformWaitingForSceneEditConfirmation(bool waiting);
    void PostGetSceneRecallFilters(UWORD scene);
    void CopySceneRecallFilters(UWORD source, const QList<UWORD>& targets);
    void ApplySceneUpdate(const QList<UWORD>& scenes, const cStageBoxSceneSafesOrRecallFilter* stageBoxFilter,
                          const cSurfaceSceneSafesOrRecallFilter* surfaceFilter);
    void SetSceneUpdateMode(nSceneUpdate::eMode mode);
    void SetSceneUpdateScope(nSceneUpdate::eScope scope);
    void SetPreviewMode(bool on, bool second);
    void DestroyDrivers();
    sSceneHeaderView ReadSceneHeader(UWORD scene) const;

    tSceneList* GetAllScenes() const { return mAllScenes; }
    tSceneList* GetCueList() const { return mCueList; }
    tSceneSelection* GetSceneSelection() const { return mSceneSelection; }
    cCueListNamesModel* GetCueListNames() const { return mCueListNames; }
    cStageBoxSceneManagerIntermediateData* GetStageBoxData() const { return mStageBoxData.get(); }
    cSurfaceSceneManagerIntermediateData* GetSurfaceData() const { return mSurfaceData.get(); }
    QObject* GetAllScenesObject() const;
    QObject* GetCueListObject() const;
    QObject* GetSceneSelectionObject() const;
    QObject* GetCueListNamesObject() const;

    bool GetCueListSelected() const;
    int GetCurrentSceneIndex() const;
    int GetGoSceneIndex() const;
    bool GetStageBoxSceneRecallActive() const;
    int GetSceneBeingRecalled() const;
    bool GetPreviewMode() const;
    nSceneUpdate::eScope GetLocalSceneUpdateScope() const;
    nSceneUpdate::eScope GetRemoteSceneUpdateScope() const;
    nSceneUpdate::eScope GetUpdateScope() const { return GetLocalSceneUpdateScope(); }
    nSceneUpdate::eMode GetUpdateMode() const;
    int GetUpdateScopeValue() const { return int(GetLocalSceneUpdateScope()); }
    void SetUpdateScopeValue(int scope) { SetSceneUpdateScope(nSceneUpdate::eScope(scope)); }
    int GetUpdateModeValue() const { return int(GetUpdateMode()); }
    void SetUpdateModeValue(int mode) { SetSceneUpdateMode(nSceneUpdate::eMode(mode)); }
    QString GetLastLoadedCueListName() const { return mLastLoadedCueListName; }
    bool GetLastLoadedCueListIsDirty() const { return mCueListDirty; }
    UWORD GetCrossFadeLength(UWORD scene) const;
    SLONG GetCrossFadeCountdown(UWORD scene) const;
    bool IsCrossFadeTickerRunning() const;
    UWORD GetPeerHandle() const;
    std::array<UWORD, kNumberOfScenes> GetCueArray() const;
    ULONG GetAddingObjectsBusyCount() const;

    // A cue-list name that may be sent: not empty, ".", "..", no '/', '\', ':', NUL or control
    // character, every character Latin-1; checked on the 20 bytes that would be sent.
    static bool IsValidCueListName(const QString& name);
    // The 21-byte field of a name: its first 20 Latin-1 bytes, NUL-padded.
    static QByteArray CueListNameField(const QString& name);

    // The text of a name field in a message, read as Latin-1 up to the first NUL.
    static QString MessageName(const cJVNetMessage& message, int offset);

public slots:
    bool cueListExists(QString name) const;
    void openCueList(QString name);
    void saveCueList(QString name);
    void deleteCueList(QString name);
    void flushCueListModelToManager();
    void UpdateCueListModel();
    void ClearingCueFileList();
    void AddingCueFileName(QString FileName);
    void DeletingCueFileName(QString FileName);
    void CueFileNameLoaded(QString FileName);
    void CueFileNowDirtyChanged(bool NowDirty);
    void setCueListSelected(bool selected);
    void performGo();
    void undoRecall();
    bool autoSceneUpdateActiveStatus() const;
    void surfaceSceneRecallConfirmationReply(bool PositiveResponse);
    void surfaceUndoSceneRecallConfirmationReply(bool PositiveResponse);
    void surfaceSceneStoreConfirmationReply(bool PositiveResponse, UWORD SceneIndex);
    void setCurrentSceneIndex(int index);
    void setGoSceneIndex(int index);
    void RoleProfileChanged();
    void ShowRecalled(QString ShowName) { Q_UNUSED(ShowName); }
    void UpdateSceneHeader(UWORD scene);
    // Every item reads its headers again, once a data client has copied all of them.
    void UpdateAllSceneHeaders();
    void SceneCopied(UWORD scene);
    void ScenePasted(UWORD scene);
    void SceneWasStored(UWORD scene);
    void SceneListWasFull();
    void SceneUndoActioned();
    QString getLastSceneRecalledName() const;
    QString getNextSceneRecallName() const;

signals:
    void SceneRecalledSignal(QString SceneName, UWORD SceneNumber);
    void SceneHeaderChangedSignal(UWORD SceneNumber);
    void sceneRecallCancelled();
    void SceneIndexesChanged(UWORD CurrentSceneIndex, UWORD CurrentSceneNumber, UWORD GoSceneIndex,
                             UWORD GoSceneNumber);
    void LastRecalledSceneNameChangedSignal();
    void LastRecalledSceneNumberChangedSignal(UWORD CurrentSceneIndex);
    void StageBoxSceneRecallCrossFadeUpdated();
    void sceneRecallActiveUpdated(bool RecallActive);
    void cueListSelectedChanged(bool UseCueList);
    void GoPerformedSignal();
    void ScenesUpdateCompleteSignal();
    void StageBoxSceneRecallFilterReceived(UWORD SceneNumber);
    void SurfaceSceneRecallFilterReceived(UWORD SceneNumber);
    void SceneCopying(UWORD SceneNumber);
    void ScenePasteing(UWORD SceneNumber);
    void SceneStoring(UWORD SceneNumber);
    void SceneListFull();
    void SceneUndo();
    void CurrentSettingsStored();
    void SceneCurrentSettingsRecalled();
    void SurfaceUpdateSwitchIsPressed(int Position);
    void surfaceSceneRecallConfirmationRequest(UWORD sceneIndex);
    void surfaceUndoSceneRecallConfirmationRequest();
    void surfaceSceneStoreAllConfirmationRequest(UWORD sceneIndex);
    void CuelistChanged();
    void lastLoadedCueListNameChanged(QString Name);
    void lastLoadedCueListIsDirtyChanged(bool NowDirty);
    void DisplaySceneAddingObjectsBusyStatus();
    void RemoveSceneAddingObjectsBusyStatus();
    void SceneAddingObjectsBusyStatusChanged(int NumberOfAddObjects);
    void PreviewModeStatusChangedSignal(bool PreviewModeStatus);
    void AutoUpdateStatusChangedSignal(bool AutoUpdateActive);
    void LocalSceneUpdateStatusChangedSignal();
    void RemoteSceneUpdateStatusChangedSignal();
    void sceneUpdateModeChanged(int UpdateMode);
    void ClearCueFileList();
    void AddCueFileName(QString FileName);
    void DeleteCueFileName(QString FileName);
    void CueFileNameLoading(QString FileName);
    void CueFileNowDirty(bool NowDirty);
    void currentSceneIndexChanged(int CurrentSceneIndex);
    void goSceneIndexChanged(int GoSceneIndex);
    void requestClosePopups();
    // Refused edits of the cue list, for the tests and the pages.
    void CueListFullRefused(int Refused);
    void AllSceneHeadersCopied();

private:
    struct sHandler
    {
        UWORD mMethod;
        UWORD mPayload;
        void (cSceneManagerIntermediateClient::*mHandle)(cJVNetMessage& message);
    };
    static const sHandler kHandlers[];

    void CreateAssignments();
    void InitSceneList();
    void ConnectSelf();
    void Send(UWORD method, const QByteArray& payload = QByteArray());
    void SendUWORD(UWORD method, UWORD value);
    void SendCueListName(UWORD method, const QString& name);
    void Popup(const QString& text);
    bool TargetKnown(eTarget target) const;
    // Ends the recall state unless it has already ended; the signal goes after the lock.
    bool EndRecallLocked();
    QString ItemNameOrNumber(UWORD scene, int numberShown) const;
    // Watches the cue list model for edits (dirty flag) and for more than 500 rows.
    void WatchCueList();
    void CueListEdited();
    void TrimCueList();

    // ---- messages, syscall thread
    // Messages that only pass their one value (none, a word at 0, a name at 0 or a flag at 0) on
    // to a signal: one entry of the handler table each.
    template <void (cSceneManagerIntermediateClient::*Signal)()>
    void Forward(cJVNetMessage& message);
    template <void (cSceneManagerIntermediateClient::*Signal)(UWORD)>
    void ForwardWord(cJVNetMessage& message);
    template <void (cSceneManagerIntermediateClient::*Signal)(QString)>
    void ForwardName(cJVNetMessage& message);
    template <void (cSceneManagerIntermediateClient::*Signal)(bool)>
    void ForwardFlag(cJVNetMessage& message);
    void HandleSceneRecalled(cJVNetMessage& message);
    void HandleIndexes(cJVNetMessage& message);
    void HandleCueListSelected(cJVNetMessage& message);
    void HandleCueList(cJVNetMessage& message);
    void HandleCueFileStatus(cJVNetMessage& message);
    void HandleUpdateKey(cJVNetMessage& message);
    void HandleEmbeddedRecall(cJVNetMessage& message);
    void HandleRecallStarted(cJVNetMessage& message);
    void HandleRemoteScope(cJVNetMessage& message);

    // Owned by the holder, which may let it go first while events queued to this client are pending.
    QPointer<cUIRoleManager> mRoleManager;
    cNotificationPopupProxy* mPopups;
    std::unique_ptr<cStageBoxSceneManagerIntermediateData> mStageBoxData;
    std::unique_ptr<cSurfaceSceneManagerIntermediateData> mSurfaceData;

    // ---- under mStateMutex
    mutable QMutex mStateMutex;
    UWORD mPeerConnectionId = 0xFFFF;
    UWORD mPeerHandle = 0xFFFF;
    UWORD mLastRecalledSurface = kNoScene;
    UWORD mLastRecalledStageBox = kNoScene;
    UWORD mCurrentIndex = 0;
    UWORD mGoIndex = 0;
    bool mCueListSelected = false;
    bool mPreviewMode = false;
    nSceneUpdate::eScope mLocalScope = nSceneUpdate::NO_SCOPE;
    nSceneUpdate::eScope mRemoteScope = nSceneUpdate::NO_SCOPE;
    nSceneUpdate::eMode mUpdateMode = nSceneUpdate::NO_MODE;
    std::array<UWORD, kNumberOfScenes> mCueArray;
    // Cue lists flushed to the peer whose answers have not come yet. The intermediate answers each
    // with the cue array; an answer overtaken by a later flush is older than the model's edits, and
    // rebuilding the model from it would show, and a next edit or save would send, a list without them.
    // An answer that is the list last flushed settles them all, so that an answer that never came (a
    // flush before the link was made) does not hold the rebuilds back for good.
    int mFlushesUnanswered = 0;
    std::array<UWORD, kNumberOfScenes> mLastFlushed;
    bool mCurrentSettingsRecalled[2] = {false, false};
    ULONG mBusyCount[2] = {0, 0};
    bool mUpdatePending[2] = {false, false};
    bool mTickerRunning = false;
    bool mRecallActive = false;
    UWORD mSceneBeingRecalled = kNoScene;
    bool mEmbeddedRecallActive = false;
    std::array<UWORD, kNumberOfScenes> mFadeLength;
    std::array<SLONG, kNumberOfScenes> mFadeCountdown;

    // ---- GUI thread only
    tSceneList* mAllScenes = nullptr;
    tSceneList* mCueList = nullptr;
    NoSceneInfo* mNoScene = nullptr;
    tSceneSelection* mSceneSelection = nullptr;
    cCueListNamesModel* mCueListNames = nullptr;
    QString mLastLoadedCueListName;
    bool mCueListDirty = false;
    bool mTrimQueued = false;
};
