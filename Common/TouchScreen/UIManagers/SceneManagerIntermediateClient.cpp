/*
 * Keeps the touch screen's view of the scenes: it sends scene commands to one peer object, holds
 * the indexes, cue array and recall state, and feeds the item models and popups. Two data clients,
 * one for the stage box and one for the surface, hold the scene data, and calls about scenes are
 * often passed to both or merged from both. The client's own state is guarded by mStateMutex, the
 * data clients by the message-poll lock. Signals connected back to the object itself bring events
 * into its own thread before popups or scene items are touched.
 */
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"

#include "Common/Discovery.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/CueListNamesModel.h"
#include "Common/TouchScreen/UIManagers/NoSceneInfo.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <string>

namespace
{
constexpr UWORD kCacheSize = 0;

// Queued signals carry their arguments as registered metatypes, so the constructor calls this
// before ConnectSelf makes the queued connections.
void RegisterTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<UWORD>("UWORD");
        qRegisterMetaType<nSceneUpdate::eScope>("nSceneUpdate::eScope");
        qRegisterMetaType<nSceneUpdate::eMode>("nSceneUpdate::eMode");
        return true;
    }();
    (void)registered;
}

// A scene name counts as a name when something but spaces is left of it.
bool HasVisibleName(const QString& name)
{
    // Works on a copy, so the name itself keeps its spaces: " A " counts as a name and is shown
    // unchanged, while "   " does not count.
    return !QString(name).remove(QLatin1Char(' ')).isEmpty();
}

// One link to queue: the method at the sending object, the method it reaches here, and the two
// flags that go last into QueueLinkCommand.
struct sLink
{
    UWORD mSource;
    UWORD mDestination;
    bool mSync;
    bool mTwoWay;
};
// From the intermediate to the client, in the order they are asked for.
constexpr sLink kIntermediateLinks[] = {
    {0x1000, 0x1000, false, false}, {0x1004, 0x1004, false, false}, {0x1005, 0x1005, false, false},
    {0x1006, 0x1006, false, false}, {0x1007, 0x1007, false, false}, {0x1008, 0x1008, false, false},
    {0x1009, 0x1009, false, false}, {0x100A, 0x100A, false, false}, {0x100B, 0x100B, false, false},
    {0x100C, 0x100C, false, false}, {0x100D, 0x100D, true, false},  {0x100E, 0x100E, true, false},
    {0x1001, 0x1001, true, false},  {0x1002, 0x1002, true, true},   {0x1003, 0x1003, true, false},
    {0x101A, 0x101A, false, false}, {0x101C, 0x101C, false, false}, {0x101E, 0x101E, false, false},
    {0x1010, 0x1010, false, false}, {0x1011, 0x1011, false, false}, {0x1020, 0x1020, false, false},
};
} // namespace


// The order matters. ReadSceneHeader uses both data clients without testing for null, so they are
// made before InitSceneList hands this object to the scene items, and also before the role is
// passed to them.
cSceneManagerIntermediateClient::cSceneManagerIntermediateClient(cUIRoleManager* roleManager,
                                                                 cNotificationPopupProxy* popups)
    : QObject(nullptr), cSeekObject(kName, kNumberOfParameters, true, kCacheSize), mRoleManager(roleManager),
      mPopups(popups)
{
    RegisterTypes();
    // kNoScene marks a cue slot without a scene; getNextSceneRecallName answers such a slot with
    // "No next scene."
    mCueArray.fill(kNoScene);
    mLastFlushed.fill(kNoScene);
    mFadeLength.fill(0);
    mFadeCountdown.fill(0);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // A proxy passed in takes precedence over the holder's. With neither, Popup shows nothing.
    if (mPopups == nullptr && holder != nullptr)
    {
        mPopups = holder->GetNotificationProxy();
    }
    mCueListNames = new cCueListNamesModel(this);
    const std::string stageBoxPrefix = nDiscoveryPrefixes::StageBox();
    const std::string surfacePrefix = nDiscoveryPrefixes::Surface();
    mStageBoxData = std::make_unique<cStageBoxSceneManagerIntermediateData>(this, kStageBoxDataName,
                                                                            stageBoxPrefix.c_str());
    mSurfaceData = std::make_unique<cSurfaceSceneManagerIntermediateData>(this, kSurfaceDataName,
                                                                          surfacePrefix.c_str());
    ConnectSelf();
    if (mRoleManager != nullptr)
    {
        connect(mRoleManager, &cUIRoleManager::CurrentRoleIDChanged, this,
                &cSceneManagerIntermediateClient::RoleProfileChanged);
        // The signal reports only later changes of role, so the role already in force is passed on
        // by hand.
        mStageBoxData->SetRoleID(mRoleManager->GetCurrentRoleID());
        mSurfaceData->SetRoleID(mRoleManager->GetCurrentRoleID());
    }
    CreateAssignments();
    InitSceneList();
}

cSceneManagerIntermediateClient::~cSceneManagerIntermediateClient()
{
    // The object leaves the network before its data clients are deleted, so that no message
    // reaches it while they are going away.
    if (IsRegistered())
    {
        Unregister();
    }
    mStageBoxData.reset();
    mSurfaceData.reset();
}

// Connects this object's signals to its own slots. With a queued connection an emit from the
// message thread returns at once, and the slot runs later in the thread this object lives in.
void cSceneManagerIntermediateClient::ConnectSelf()
{
    const Qt::ConnectionType queued = Qt::QueuedConnection;
    connect(this, &cSceneManagerIntermediateClient::SceneCopying, this,
            &cSceneManagerIntermediateClient::SceneCopied, queued);
    connect(this, &cSceneManagerIntermediateClient::ScenePasteing, this,
            &cSceneManagerIntermediateClient::ScenePasted, queued);
    connect(this, &cSceneManagerIntermediateClient::SceneStoring, this,
            &cSceneManagerIntermediateClient::SceneWasStored, queued);
    connect(this, &cSceneManagerIntermediateClient::SceneListFull, this,
            &cSceneManagerIntermediateClient::SceneListWasFull, queued);
    connect(this, &cSceneManagerIntermediateClient::SceneUndo, this,
            &cSceneManagerIntermediateClient::SceneUndoActioned, queued);
    connect(this, &cSceneManagerIntermediateClient::SceneHeaderChangedSignal, this,
            &cSceneManagerIntermediateClient::UpdateSceneHeader, queued);
    connect(this, &cSceneManagerIntermediateClient::AllSceneHeadersCopied, this,
            &cSceneManagerIntermediateClient::UpdateAllSceneHeaders, queued);
    connect(this, &cSceneManagerIntermediateClient::ClearCueFileList, this,
            &cSceneManagerIntermediateClient::ClearingCueFileList, queued);
    connect(this, &cSceneManagerIntermediateClient::AddCueFileName, this,
            &cSceneManagerIntermediateClient::AddingCueFileName, queued);
    connect(this, &cSceneManagerIntermediateClient::DeleteCueFileName, this,
            &cSceneManagerIntermediateClient::DeletingCueFileName, queued);
    // No type is given here, so Qt decides at each emit: the slot runs directly when the signal
    // comes from this object's own thread, and queued otherwise. The connections around it are
    // queued even within one thread.
    connect(this, &cSceneManagerIntermediateClient::CuelistChanged, this,
            &cSceneManagerIntermediateClient::UpdateCueListModel);
    connect(this, &cSceneManagerIntermediateClient::CueFileNameLoading, this,
            &cSceneManagerIntermediateClient::CueFileNameLoaded, queued);
    connect(this, &cSceneManagerIntermediateClient::CueFileNowDirty, this,
            &cSceneManagerIntermediateClient::CueFileNowDirtyChanged, queued);
}

void cSceneManagerIntermediateClient::CreateAssignments()
{
    const std::string intermediate = nDiscoveryPrefixes::Surface() + kIntermediateName;
    const std::string stageBox = nDiscoveryPrefixes::StageBox();
    SeekObject(intermediate.c_str());
    for (const sLink& link : kIntermediateLinks)
    {
        cAudioDriver::QueueLinkCommand(intermediate.c_str(), link.mSource, GetName(), link.mDestination, false,
                                       link.mSync, link.mTwoWay);
    }
    // This link runs the other way, from this object to the intermediate. It carries what
    // InformWaitingForSceneEditConfirmation sends.
    cAudioDriver::QueueLinkCommand(GetName(), P_WAITING_FOR_CONFIRMATION, intermediate.c_str(),
                                   P_WAITING_FOR_CONFIRMATION, false, false, false);
    const std::string embedded = stageBox + cSceneManager::kEmbeddedRecallName;
    // The numbers differ on the two sides because 0x1000 here is already the target of the first
    // link in the table.
    cAudioDriver::QueueLinkCommand(embedded.c_str(), 0x1000, GetName(), P_EMBEDDED_RECALL_ACTIVE, false, true, false);
    const std::string engine = stageBox + cStageBoxSceneManagerIntermediateData::kManagerName;
    cAudioDriver::QueueLinkCommand(engine.c_str(), cSceneManager::STORED_RECALL_STARTS, GetName(), P_RECALL_STARTED,
                                   false, false, false);
    cAudioDriver::QueueLinkCommand(engine.c_str(), cSceneManager::CONNECTION_UPDATE_SCOPE, GetName(),
                                   P_REMOTE_UPDATE_SCOPE, false, true, false);
}

// Item n of mAllScenes is scene n; UpdateSceneHeader relies on that when it indexes the list by
// scene number. The selection comes last because it is built from mNoScene and mAllScenes.
void cSceneManagerIntermediateClient::InitSceneList()
{
    mAllScenes = new tSceneList(this);
    for (UWORD scene = 0; scene < kNumberOfScenes; ++scene)
    {
        cSceneInfo* const item = new cSceneInfo(scene, this, this);
        mAllScenes->append(item);
    }
    mCueList = new tSceneList(this);
    UpdateCueListModel();
    WatchCueList();
    mNoScene = new NoSceneInfo(this);
    mSceneSelection = new tSceneSelection(mNoScene, mAllScenes, this);
}

// The data clients are not deleted here but in the destructor, so methods that use them still find
// valid pointers after this call.
void cSceneManagerIntermediateClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
    if (mStageBoxData != nullptr)
    {
        mStageBoxData->DestroyDrivers();
    }
    if (mSurfaceData != nullptr)
    {
        mSurfaceData->DestroyDrivers();
    }
}

// ------------------------------------------------------------------ sending

void cSceneManagerIntermediateClient::Send(UWORD method, const QByteArray& payload)
{
    cJVNetMessage message;
    {
        // The peer's address is copied under the lock, which is released before the send, so
        // connection and handle belong together and mStateMutex is not held during the syscall. An
        // empty payload gives a message with a method and no data.
        QMutexLocker lock(&mStateMutex);
        message.mConnectionId = mPeerConnectionId;
        message.mDestination = mPeerHandle;
    }
    message.mSource = GetHandle();
    message.mMethod = method;
    if (!payload.isEmpty())
    {
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(payload.constData()), UWORD(payload.size()));
    }
    SyscallSendMessage(message);
}

void cSceneManagerIntermediateClient::SendUWORD(UWORD method, UWORD value)
{
    QByteArray payload;
    // High byte first: scene index 300, or 0x012C, goes out as 0x01 0x2C.
    payload.append(char(value >> 8)).append(char(value & 0xFF));
    Send(method, payload);
}

// From here to undoRecall each method only sends a request. No index, flag or list kept here is
// changed by the call, so a getter used right after it may still give the old value.
void cSceneManagerIntermediateClient::SceneStoreAll(UWORD scene)
{
    SendUWORD(M_STORE_ALL, scene);
}

void cSceneManagerIntermediateClient::RecallCurrentSettings()
{
    Send(M_RECALL_CURRENT_SETTINGS);
}

void cSceneManagerIntermediateClient::Copy(UWORD scene)
{
    SendUWORD(M_COPY, scene);
}

void cSceneManagerIntermediateClient::Paste(UWORD scene)
{
    SendUWORD(M_PASTE, scene);
}

void cSceneManagerIntermediateClient::DeleteScene(UWORD scene)
{
    SendUWORD(M_DELETE, scene);
}

void cSceneManagerIntermediateClient::SetCurrentAndGoSceneIndex(UWORD current, UWORD go)
{
    QByteArray payload;
    // Both indexes travel in one message, each with its high byte first: current 2 and go 3 become
    // 00 02 00 03.
    payload.append(char(current >> 8)).append(char(current & 0xFF)).append(char(go >> 8)).append(char(go & 0xFF));
    Send(M_SET_INDEXES, payload);
}

void cSceneManagerIntermediateClient::SetCurrentSceneIndex(UWORD index)
{
    SendUWORD(M_SET_CURRENT_INDEX, index);
}

void cSceneManagerIntermediateClient::SetGoSceneIndex(UWORD index)
{
    SendUWORD(M_SET_GO_INDEX, index);
}

void cSceneManagerIntermediateClient::performGo()
{
    Send(M_GO);
}

void cSceneManagerIntermediateClient::undoRecall()
{
    Send(M_UNDO);
}

void cSceneManagerIntermediateClient::surfaceSceneRecallConfirmationReply(bool positive)
{
    // The answer is a single byte. The popups are asked to close for a yes and a no alike, without
    // waiting for the peer.
    Send(M_RECALL_CONFIRMATION_REPLY, QByteArray(1, char(BoolToUBYTE(positive))));
    emit requestClosePopups();
}

void cSceneManagerIntermediateClient::surfaceUndoSceneRecallConfirmationReply(bool positive)
{
    Send(M_UNDO_CONFIRMATION_REPLY, QByteArray(1, char(BoolToUBYTE(positive))));
    emit requestClosePopups();
}

void cSceneManagerIntermediateClient::surfaceSceneStoreConfirmationReply(bool positive, UWORD sceneIndex)
{
    // Three bytes: the answer, then the scene index with its high byte first, so index 258 ends
    // the payload with 0x01 0x02.
    QByteArray payload(1, char(BoolToUBYTE(positive)));
    payload.append(char(sceneIndex >> 8)).append(char(sceneIndex & 0xFF));
    Send(M_STORE_CONFIRMATION_REPLY, payload);
    emit requestClosePopups();
}

void cSceneManagerIntermediateClient::setCurrentSceneIndex(int index)
{
    // Moves both indexes to the same place: 4 is sent as current and as go. SetCurrentSceneIndex,
    // with a capital S, sends the current index alone.
    SetCurrentAndGoSceneIndex(UWORD(index), UWORD(index));
}

void cSceneManagerIntermediateClient::setGoSceneIndex(int index)
{
    {
        // An index equal to the present one sends nothing, so a view that writes back the value it
        // was just given causes no message. The block releases the lock before the send because
        // Send takes mStateMutex itself.
        QMutexLocker lock(&mStateMutex);
        if (UWORD(index) == mGoIndex)
        {
            return;
        }
    }
    SetGoSceneIndex(UWORD(index));
}

void cSceneManagerIntermediateClient::InformWaitingForSceneEditConfirmation(bool waiting)
{
    cJVNetMessage message;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    message.mMethod = P_WAITING_FOR_CONFIRMATION;
    message.AppendDataBufferUBYTE(BoolToUBYTE(waiting));
    cSyscallMessagesPollLocker pollLock;
    // Goes to the objects linked to this parameter, not to the peer address that Send uses; the
    // link queued in CreateAssignments takes it to the intermediate.
    InformOtherObjects(message);
}

void cSceneManagerIntermediateClient::PostGetSceneRecallFilters(UWORD scene)
{
    // One lock spans both requests, so no message is handled between the stage box's half and the
    // surface's.
    cSyscallMessagesPollLocker pollLock;
    mStageBoxData->PostGetRecallFilter(scene);
    mSurfaceData->PostGetRecallFilter(scene);
}

void cSceneManagerIntermediateClient::CopySceneRecallFilters(UWORD source, const QList<UWORD>& targets)
{
    cSyscallMessagesPollLocker pollLock;
    mStageBoxData->CopySceneRecallFilters(source, targets);
    mSurfaceData->CopySceneRecallFilters(source, targets);
}

void cSceneManagerIntermediateClient::ApplySceneUpdate(const QList<UWORD>& scenes,
                                                       const cStageBoxSceneSafesOrRecallFilter* stageBoxFilter,
                                                       const cSurfaceSceneSafesOrRecallFilter* surfaceFilter)
{
    {
        // Both flags are set before either request goes out, so a quick answer finds its flag
        // already set. mStateMutex is released before the message-poll lock is taken; the methods
        // here that need both take them one after the other, since nesting them risks a deadlock
        // with a thread that takes them in the opposite order.
        QMutexLocker lock(&mStateMutex);
        mUpdatePending[0] = true;
        mUpdatePending[1] = true;
    }
    cSyscallMessagesPollLocker pollLock;
    mStageBoxData->UpdateScenes(scenes, stageBoxFilter);
    const QList<UWORD> copy = scenes;
    mSurfaceData->UpdateScenes(copy, surfaceFilter);
}

void cSceneManagerIntermediateClient::SetSceneUpdateMode(nSceneUpdate::eMode mode)
{
    {
        QMutexLocker lock(&mStateMutex);
        mUpdateMode = mode;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mStageBoxData->SetSceneUpdateMode(mode);
        mSurfaceData->SetSceneUpdateMode(mode);
    }
    // Emitted after the mode is stored and both locks are released, so a slot can call
    // GetUpdateMode and gets the new mode.
    emit sceneUpdateModeChanged(int(mode));
}

void cSceneManagerIntermediateClient::SetSceneUpdateScope(nSceneUpdate::eScope scope)
{
    cSyscallMessagesPollLocker pollLock;
    mStageBoxData->SetSceneUpdateScope(scope);
    mSurfaceData->SetSceneUpdateScope(scope);
}

// The data clients are switched first, then the flag is stored, and the signal comes last, so a
// slot that reads GetPreviewMode sees the new value. The second argument is passed on to the data
// clients and not kept here.
void cSceneManagerIntermediateClient::SetPreviewMode(bool on, bool second)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mStageBoxData->SetPreviewMode(on, second);
        mSurfaceData->SetPreviewMode(on, second);
    }
    {
        QMutexLocker lock(&mStateMutex);
        mPreviewMode = on;
    }
    emit PreviewModeStatusChangedSignal(on);
}

// ------------------------------------------------------------------ reading

cSceneManagerIntermediateClient::sSceneHeaderView cSceneManagerIntermediateClient::ReadSceneHeader(UWORD scene) const
{
    sSceneHeaderView view;
    // A scene number past the end gives a default view instead of an error, and the data clients
    // are not asked.
    if (scene >= kNumberOfScenes)
    {
        return view;
    }
    // The data clients' copies are written on the syscall thread, which holds this lock meanwhile.
    cSyscallMessagesPollLocker pollLock;
    view.mName = QString::fromLatin1(mSurfaceData->GetSceneName(scene));
    view.mDescription = QString::fromLatin1(mSurfaceData->GetSceneDescription(scene));
    // A scene has a surface half and a stage box half, so existence, lock and filters hold if
    // either half reports them: a scene with data only on the stage box still exists. Name and
    // description come from the surface alone, embedded recall and cross-fade time from the stage
    // box alone.
    view.mExists = mSurfaceData->GetSceneExistsWithData(scene) || mStageBoxData->GetSceneExistsWithData(scene);
    view.mLocked = mSurfaceData->GetSceneLocked(scene) || mStageBoxData->GetSceneLocked(scene);
    view.mFilter = mSurfaceData->GetSceneHasFilters(scene) || mStageBoxData->GetSceneHasFilters(scene);
    view.mEmbeddedRecall = mStageBoxData->GetSceneHasEmbeddedRecalls(scene);
    view.mCrossFadeTime = mStageBoxData->GetCrossFadeTime(scene);
    return view;
}

QObject* cSceneManagerIntermediateClient::GetAllScenesObject() const
{
    return mAllScenes;
}

QObject* cSceneManagerIntermediateClient::GetCueListObject() const
{
    return mCueList;
}

QObject* cSceneManagerIntermediateClient::GetSceneSelectionObject() const
{
    return mSceneSelection;
}

QObject* cSceneManagerIntermediateClient::GetCueListNamesObject() const
{
    return mCueListNames;
}

// This getter and those that follow copy the value out under mStateMutex. The answer is
// consistent, but it can be out of date as soon as the lock is released.
bool cSceneManagerIntermediateClient::GetCueListSelected() const
{
    QMutexLocker lock(&mStateMutex);
    return mCueListSelected;
}

int cSceneManagerIntermediateClient::GetCurrentSceneIndex() const
{
    QMutexLocker lock(&mStateMutex);
    return mCurrentIndex;
}

int cSceneManagerIntermediateClient::GetGoSceneIndex() const
{
    QMutexLocker lock(&mStateMutex);
    return mGoIndex;
}

bool cSceneManagerIntermediateClient::GetStageBoxSceneRecallActive() const
{
    QMutexLocker lock(&mStateMutex);
    return mRecallActive;
}

int cSceneManagerIntermediateClient::GetSceneBeingRecalled() const
{
    QMutexLocker lock(&mStateMutex);
    return mSceneBeingRecalled;
}

bool cSceneManagerIntermediateClient::GetPreviewMode() const
{
    QMutexLocker lock(&mStateMutex);
    return mPreviewMode;
}

nSceneUpdate::eScope cSceneManagerIntermediateClient::GetLocalSceneUpdateScope() const
{
    QMutexLocker lock(&mStateMutex);
    return mLocalScope;
}

nSceneUpdate::eScope cSceneManagerIntermediateClient::GetRemoteSceneUpdateScope() const
{
    QMutexLocker lock(&mStateMutex);
    return mRemoteScope;
}

nSceneUpdate::eMode cSceneManagerIntermediateClient::GetUpdateMode() const
{
    QMutexLocker lock(&mStateMutex);
    return mUpdateMode;
}

bool cSceneManagerIntermediateClient::autoSceneUpdateActiveStatus() const
{
    QMutexLocker lock(&mStateMutex);
    // One side on AUTO is enough. Both scopes are read under one lock, so the answer belongs to a
    // single moment.
    return mLocalScope == nSceneUpdate::AUTO || mRemoteScope == nSceneUpdate::AUTO;
}

UWORD cSceneManagerIntermediateClient::GetCrossFadeLength(UWORD scene) const
{
    QMutexLocker lock(&mStateMutex);
    // The range test keeps an invalid scene number from indexing past the array; it reads as 0,
    // the same as a scene without a fade length.
    return scene < kNumberOfScenes ? mFadeLength[scene] : 0;
}

SLONG cSceneManagerIntermediateClient::GetCrossFadeCountdown(UWORD scene) const
{
    QMutexLocker lock(&mStateMutex);
    return scene < kNumberOfScenes ? mFadeCountdown[scene] : 0;
}

bool cSceneManagerIntermediateClient::IsCrossFadeTickerRunning() const
{
    QMutexLocker lock(&mStateMutex);
    return mTickerRunning;
}

UWORD cSceneManagerIntermediateClient::GetPeerHandle() const
{
    QMutexLocker lock(&mStateMutex);
    return mPeerHandle;
}

std::array<UWORD, cSceneManagerIntermediateClient::kNumberOfScenes> cSceneManagerIntermediateClient::GetCueArray()
    const
{
    QMutexLocker lock(&mStateMutex);
    // Returned by value: the caller gets a snapshot of the whole cue list, taken under the lock,
    // that later changes do not touch.
    return mCueArray;
}

ULONG cSceneManagerIntermediateClient::GetAddingObjectsBusyCount() const
{
    QMutexLocker lock(&mStateMutex);
    return mBusyCount[0] + mBusyCount[1];
}

UWORD cSceneManagerIntermediateClient::GetLastSceneRecalled() const
{
    QMutexLocker lock(&mStateMutex);
    return mLastRecalledSurface;
}

bool cSceneManagerIntermediateClient::GetSceneIsAllowed(UWORD scene) const
{
    // Role 0 may use every scene, and so may everyone when there is no role manager. For other
    // roles both ends of the range are included: start 10 and end 19 allow 10 and 19 but not 20.
    if (mRoleManager == nullptr || mRoleManager->GetCurrentRoleID() == 0)
    {
        return true;
    }
    return scene >= mRoleManager->GetCurrentRoleAllowedScenesStartNumber() &&
           scene <= mRoleManager->GetCurrentRoleAllowedScenesEndNumber();
}

void cSceneManagerIntermediateClient::RoleProfileChanged()
{
    // Without a role manager the role is 0, which GetSceneIsAllowed treats as unrestricted. The
    // poll lock is dropped before the loop below, so message delivery is not held up while every
    // scene item is updated.
    const UBYTE role = mRoleManager != nullptr ? mRoleManager->GetCurrentRoleID() : 0;
    {
        cSyscallMessagesPollLocker pollLock;
        mStageBoxData->SetRoleID(role);
        mSurfaceData->SetRoleID(role);
    }
    for (cSceneInfo* item : *mAllScenes)
    {
        item->UpdateAllowed();
    }
}

// Runs on either thread; the data clients' names are read under the message-poll lock.
QString cSceneManagerIntermediateClient::ItemNameOrNumber(UWORD scene, int numberShown) const
{
    QString name;
    {
        cSyscallMessagesPollLocker pollLock;
        name = QString::fromLatin1(mSurfaceData->GetSceneName(scene));
    }
    return HasVisibleName(name) ? name : QString::number(numberShown);
}

QString cSceneManagerIntermediateClient::getLastSceneRecalledName() const
{
    const UWORD scene = GetLastSceneRecalled();
    // A value outside the scene range means there is no recall to name, and the result is empty.
    // Otherwise index 0 without a visible name is shown as "1".
    if (scene >= kNumberOfScenes)
    {
        return QString();
    }
    return ItemNameOrNumber(scene, int(scene) + 1);
}

QString cSceneManagerIntermediateClient::getNextSceneRecallName() const
{
    static const QString kNoNext = QStringLiteral("No next scene.");
    UWORD go = 0;
    UWORD scene = kNoScene;
    {
        // Without the cue list the go index is itself a scene number; with it, the index is a
        // position in the cue array, which is then looked up. One lock covers the index, the
        // selection flag and the array, so that they belong together.
        QMutexLocker lock(&mStateMutex);
        go = mGoIndex;
        if (!mCueListSelected)
        {
            scene = go;
        }
        else if (go < kNumberOfScenes)
        {
            scene = mCueArray[go];
        }
    }
    if (scene >= kNumberOfScenes)
    {
        return kNoNext;
    }
    bool exists = false;
    {
        cSyscallMessagesPollLocker pollLock;
        exists = mSurfaceData->GetSceneExistsWithData(scene) || mStageBoxData->GetSceneExistsWithData(scene);
    }
    // An index within range can still point at a scene that has no data on either side, for
    // instance a cue slot naming an empty scene.
    if (!exists)
    {
        return kNoNext;
    }
    // The number shown is the go position, not the scene found there. With the cue list selected,
    // position 2 holding scene index 40 without a visible name is shown as "3", not "41".
    return ItemNameOrNumber(scene, int(go) + 1);
}

// ------------------------------------------------------------------ popups

void cSceneManagerIntermediateClient::Popup(const QString& text)
{
    if (mPopups != nullptr)
    {
        // Emits the proxy's own signal on its behalf.
        emit mPopups->newTimedPopup(text, kPopupMs, 0, cNotificationPopupProxy::Both);
    }
}

void cSceneManagerIntermediateClient::SceneCopied(UWORD scene)
{
    // Scenes count from 0 in the code and from 1 on the screen, so index 0 reads "Copied Scene 1".
    Popup(tr("Copied Scene %1", "%1:Scene Number").arg(int(scene) + 1));
}

void cSceneManagerIntermediateClient::ScenePasted(UWORD scene)
{
    Popup(tr("Pasted to Scene %1", "%1:Scene Number").arg(int(scene) + 1));
}

void cSceneManagerIntermediateClient::SceneWasStored(UWORD scene)
{
    // kCurrentSettings stands for the current settings and not for a scene in the list, so it is
    // caught before a scene number is put into the text. It gives a signal and no popup.
    if (scene == kCurrentSettings)
    {
        emit CurrentSettingsStored();
        return;
    }
    Popup(tr("Scene %1 stored", "%1:Scene Number").arg(int(scene) + 1));
}

void cSceneManagerIntermediateClient::SceneListWasFull()
{
    Popup(tr("Scene list full"));
}

void cSceneManagerIntermediateClient::SceneUndoActioned()
{
    {
        // The recall state is cleared before the signals go out, so a slot that asks for the
        // recall state gets the ended recall. The lock must be released first, as those getters
        // take the same mutex.
        QMutexLocker lock(&mStateMutex);
        mRecallActive = false;
        mSceneBeingRecalled = kNoScene;
    }
    emit sceneRecallActiveUpdated(false);
    emit sceneRecallCancelled();
    Popup(tr("Scene Undo"));
}

void cSceneManagerIntermediateClient::UpdateAllSceneHeaders()
{
    // Usually reached through the queued AllSceneHeadersCopied signal, so the items are updated in
    // this object's thread and not in the emitter's.
    for (cSceneInfo* item : *mAllScenes)
    {
        item->UpdateHeader();
    }
}

void cSceneManagerIntermediateClient::UpdateSceneHeader(UWORD scene)
{
    // The range is tested before at() is called. A scene number past the end becomes a null item
    // and the update is skipped.
    if (cSceneInfo* const item = scene < kNumberOfScenes ? mAllScenes->at(scene) : nullptr)
    {
        item->UpdateHeader();
    }
}
