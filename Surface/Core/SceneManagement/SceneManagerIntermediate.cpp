/*
 * Turns net messages and linked key parameters into scene operations and passes these to two data
 * clients, one for the engine half of a scene and one for the surface half. EntrypointMessage
 * offers a message to a chain of handlers, which check the payload before they call the operation.
 * The clients answer through callbacks, and pending flags hold back the inform about a store or
 * recall until no half is still awaited. New subscribers get standing values through
 * UpdateNewObject. The methods share the two indexes, the cue lists and one outgoing message
 * without a lock, so they count on running on a single thread.
 */
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
constexpr const char* kPreferencesManager = "Preferences Manager";
constexpr const char* kSceneSelect = "Surface Scene Select";

// Links made at construction, in this order: source object and parameter, this object's parameter.
struct sIncomingLink
{
    const char* mSource;
    UWORD mSourceParameter;
    UWORD mParameter;
    // Set for the preferences, which are standing values, and clear for the keys, which are
    // momentary presses.
    bool mSync;
    bool mBothWays;
};
// Source parameter 7 is absent here because that link runs the other way, from this object to the
// scene select; MakeLinks adds it after the table.
constexpr sIncomingLink kIncomingLinks[] = {
    {kPreferencesManager, 10, cSceneManagerIntermediate::PREFERENCE_AUTO_UPDATE, true, false},
    {kPreferencesManager, 11, cSceneManagerIntermediate::PREFERENCE_AUTO_INCREMENT, true, false},
    {kPreferencesManager, 12, cSceneManagerIntermediate::PREFERENCE_MOVE_WITH_EMBEDDED, true, false},
    {kSceneSelect, 0, cSceneManagerIntermediate::GO_KEY, false, false},
    {kSceneSelect, 1, cSceneManagerIntermediate::GO_KEY_ADVANCING, false, false},
    {kSceneSelect, 2, cSceneManagerIntermediate::GO_KEY_NOT_ADVANCING, false, false},
    {kSceneSelect, 3, cSceneManagerIntermediate::NEXT_KEY, false, false},
    {kSceneSelect, 4, cSceneManagerIntermediate::PREVIOUS_KEY, false, false},
    {kSceneSelect, 5, cSceneManagerIntermediate::RESET_KEY, false, true},
    {kSceneSelect, 6, cSceneManagerIntermediate::STORE_ALL_KEY, false, false},
    {kSceneSelect, 10, cSceneManagerIntermediate::NEW_KEY, false, false},
    {kSceneSelect, 8, cSceneManagerIntermediate::UPDATE_KEY_1, false, false},
    {kSceneSelect, 9, cSceneManagerIntermediate::UPDATE_KEY_2, false, false},
};
constexpr UWORD kSceneSelectAutoUpdate = 7;

// UWORD is unsigned, so the upper bound is the whole test. CURRENT_SETTINGS is a separate number
// that callers must let through by name where they accept it.
bool IsRealScene(UWORD scene)
{
    return scene < sSceneNumber::kNumberOfScenes;
}

// Packs a word high byte first, as the informs carry scene numbers: 300 is 0x012C and becomes the
// bytes 0x01, 0x2C.
QByteArray Word(UWORD value)
{
    QByteArray bytes;
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
    return bytes;
}
} // namespace

// The order of the steps matters: the stored name and flag are made valid first, the data clients
// and the write hand-over exist before the cue lists are read, and the links that bring in key
// presses and preferences are queued last, when the members their handlers use are set up.
cSceneManagerIntermediate::cSceneManagerIntermediate(cNonVolatileStorageManager& storage,
                                                     cSceneManagerIntermediateEnvironment* environment,
                                                     const QString& scenesFolder, const char* stageBoxPrefix)
    : cSeekObject(kName, kNumberOfParameters, false, 0), mEnvironment(environment), mFolder(scenesFolder)
{
    // When Take returns false the block's content is not used: name and changed flag are zeroed,
    // and the guards are written only after that, so they never vouch for old bytes.
    if (!mStored.Take(storage, kFirstSentinel, kSecondSentinel, kName))
    {
        std::memset(mStored.Get<0>(), 0, sizeof(tStoredName));
        mStored.Get<1>() = 0;
        mStored.WriteGuards();
    }
    // A name kept by an older build without its NUL is cut at its last byte.
    mStored.Get<0>()[nCuelist::kNameField - 1] = '\0';
    mWorkingCueList = nCuelist::EmptyList();
    mAllowedCueList = nCuelist::EmptyList();
    mEngineData = std::make_unique<cStageBoxSceneManagerIntermediateData>(
        this, kEngineDataName, stageBoxPrefix != nullptr ? stageBoxPrefix : "");
    mSurfaceData = std::make_unique<cSurfaceSceneManagerIntermediateData>(this, kSurfaceDataName, "");
    mCueListWrites = MakeCueListWrites(GetHandle());
    ReadWorkingCueList();
    BuildCueFileList();
    MakeLinks();
}

// The block has to have the same types, sentinels and name as mStored. A different size here would
// shift every block taken after it.
void cSceneManagerIntermediate::KeepStoragePlace(cNonVolatileStorageManager& storage)
{
    cGuardedStorageBlock<tStoredName, UBYTE> place;
    place.Take(storage, kFirstSentinel, kSecondSentinel, kName);
}

// Writes are forgotten first, so that a file finishing late posts no note to a handle that is
// going away. Next the object leaves the net, and only then do the data clients go. They are reset
// by hand because members are destroyed in reverse order of declaration, which would otherwise end
// the cue lists and indexes before the clients that call back into this object.
cSceneManagerIntermediate::~cSceneManagerIntermediate()
{
    ForgetCueListWrites();
    if (IsRegistered())
    {
        Unregister();
    }
    mEngineData.reset();
    mSurfaceData.reset();
}

void cSceneManagerIntermediate::MakeLinks()
{
    for (const sIncomingLink& link : kIncomingLinks)
    {
        cAudioDriver::QueueLinkCommand(link.mSource, P(link.mSourceParameter), kName, P(link.mParameter), false,
                                       link.mSync, link.mBothWays);
    }
    // The one link with this object as the source: it carries the auto update state out to the
    // scene select.
    cAudioDriver::QueueLinkCommand(kName, P(AUTO_UPDATE_ON_GO), kSceneSelect, P(kSceneSelectAutoUpdate), false,
                                   true, false);
}

// ---------------------------------------------------------------- messages

void cSceneManagerIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    // The work-done method counts as the file worker's note only when it comes over the local
    // connection with this object's own handle as its source. The same method from any other
    // sender falls through to the handlers below.
    if (message.mMethod == cJVNetFileWorker::kWorkDoneMethod && message.mConnectionId == kLocalConnection &&
        message.mSource == GetHandle())
    {
        TakeCueListWrites();
        return;
    }
    if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
    {
        // While a sync runs, the paired intermediate's answers are its replies; the registry's stay
        // the seek's answers.
        if (mSyncing && message.mConnectionId == mRemoteConnectionID && message.mSource == mRemoteHandle)
        {
            TakeSyncReply(message);
            return;
        }
        cSeekObject::EntrypointMessage(message);
        return;
    }
    // Each handler returns true once the method is one of its own, even if it refused the payload.
    // A malformed message therefore stops here and does not reach the base class as an unknown
    // method. The chain ends at the first handler that returns true.
    if (HandleSceneMethod(message) || HandleIndexMethod(message) || HandleCueListMethod(message) ||
        HandleKeyParameter(message) || HandleSettingParameter(message) || HandleCueListParameter(message))
    {
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

// Reads a scene number at the offset, needing two bytes from there on. A refused number leaves a
// trace and returns false, and the caller must then drop the message, because scene may already
// hold the bad value.
bool cSceneManagerIntermediate::TakeScene(const cJVNetMessage& message, UWORD offset, UWORD& scene) const
{
    if (!cAudioDriver::HasPayload(message, UWORD(offset + 2), GetName()))
    {
        return false;
    }
    scene = message.GetDataBufferUWORD(offset);
    // Only a store may name the current settings in place of a numbered scene. Copy, paste and
    // delete get false for that number.
    const bool storeAll = message.mMethod == M_STORE_ALL || message.mMethod == P(STORE_CONFIRMATION_REPLY);
    if (IsRealScene(scene) || (storeAll && scene == sSceneNumber::CURRENT_SETTINGS))
    {
        return true;
    }
    DEBUG_ERR_TRACE("Received invalid scene number %d", int(scene));
    return false;
}

// Any non-zero byte counts as true, and bytes after the first are left for the caller, as the
// store confirmation needs for its scene number.
bool cSceneManagerIntermediate::TakeBoolean(const cJVNetMessage& message, bool& value) const
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return false;
    }
    value = message.GetDataBufferUBYTE(0) != 0;
    return true;
}

// Lets the working file's name through although it may fail the name rules, so a caller that must
// not touch that file has to exclude it itself, as load, save and delete do.
bool cSceneManagerIntermediate::TakeName(const cJVNetMessage& message, UWORD offset, QByteArray& name) const
{
    if (!cAudioDriver::HasPayload(message, UWORD(offset + 1), GetName()))
    {
        return false;
    }
    if (!nCuelist::NameFromField(message.GetDataBuffer() + offset, message.GetLength() - offset, name))
    {
        DEBUG_ERR_TRACE("Cue list name refused: longer than 20 bytes");
        return false;
    }
    const char* why = nullptr;
    if (!nCuelist::IsAcceptableName(name, &why) && name != nCuelist::kWorkingFile)
    {
        DEBUG_ERR_TRACE("Cue list name refused: %s", why);
        return false;
    }
    return true;
}

// Only the scene number is checked here. Permission, role range and locks are left to the
// operations, because the rest of the surface calls those directly without passing through this
// switch.
bool cSceneManagerIntermediate::HandleSceneMethod(cJVNetMessage& message)
{
    UWORD scene = 0;
    switch (message.mMethod)
    {
    case M_UNDO: UndoRecall(); return true;
    case M_COPY:
        if (TakeScene(message, 0, scene))
        {
            Copy(scene);
        }
        return true;
    case M_PASTE:
        if (TakeScene(message, 0, scene))
        {
            Paste(scene);
        }
        return true;
    case M_DELETE:
        if (TakeScene(message, 0, scene))
        {
            DeleteScene(scene);
        }
        return true;
    case M_GO: GoFromTouchScreen(); return true;
    case M_STORE_ALL:
        if (TakeScene(message, 0, scene))
        {
            SceneStoreAll(scene);
        }
        return true;
    case M_RECALL_CURRENT_SETTINGS: RecallCurrentSettings(); return true;
    default: return false;
    }
}

bool cSceneManagerIntermediate::HandleIndexMethod(cJVNetMessage& message)
{
    // The range test relies on the three index methods having consecutive values, 263 to 265.
    if (message.mMethod < M_SET_CURRENT_INDEX || message.mMethod > M_SET_INDEXES)
    {
        return false;
    }
    const UWORD needed = message.mMethod == M_SET_INDEXES ? 4 : 2;
    if (!cAudioDriver::HasPayload(message, needed, GetName()))
    {
        return true;
    }
    const UWORD first = message.GetDataBufferUWORD(0);
    // A message with one index gets kNoIndex as its second, which the check below accepts, so the
    // same loop serves both message sizes.
    const UWORD second = needed == 4 ? message.GetDataBufferUWORD(2) : kNoIndex;
    // Both indexes are checked before either is set. A pair such as 5 and 60000 changes nothing,
    // whereas 5 and 0xFFFF is accepted, because kNoIndex is a legal value.
    for (UWORD index : {first, second})
    {
        if (index >= sSceneNumber::kNumberOfScenes && index != kNoIndex)
        {
            DEBUG_ERR_TRACE("Received invalid scene index %d", int(index));
            return true;
        }
    }
    switch (message.mMethod)
    {
    case M_SET_CURRENT_INDEX: SetCurrentSceneIndex(first, false); break;
    case M_SET_GO_INDEX: SetGoSceneIndex(first, false); break;
    default: SetCurrentAndGoSceneIndex(first, second, false); break;
    }
    return true;
}

bool cSceneManagerIntermediate::HandleCueListMethod(cJVNetMessage& message)
{
    QByteArray name;
    switch (message.mMethod)
    {
    case M_SET_CUE_LIST: SetWorkingCueList(message); return true;
    case M_SEND_CUE_FILE_NAMES:
        // The names go to whoever asks: the paired intermediate, and the touch screen's scene client,
        // which shows them. An unpaired intermediate ignores them, as it ignores all unpaired traffic.
        SyncCueFileList(message.mConnectionId, message.mSource);
        return true;
    case M_LOAD_CUE_LIST:
        // Naming the working file is ignored without a trace. A load of a list that has no file is
        // still reported as a load; only a refused name goes unreported.
        if (TakeName(message, 0, name) && name != nCuelist::kWorkingFile && LoadCuelistFile(name) != LOAD_REFUSED)
        {
            CueListFileStatusChanged(CUE_FILE_LOADED_ACTION, name);
        }
        return true;
    case M_SAVE_CUE_LIST:
        if (TakeName(message, 0, name) && name != nCuelist::kWorkingFile)
        {
            SaveCuelistFile(name);
        }
        return true;
    case M_DELETE_CUE_LIST:
        // The status goes out only after the deletion returned true, so listeners are not told of
        // a deletion that was refused.
        if (TakeName(message, 0, name) && name != nCuelist::kWorkingFile && DeleteCuelistFile(name))
        {
            CueListFileStatusChanged(CUE_FILE_DELETED_ACTION, name);
        }
        return true;
    case M_DOWNLOAD_CUE_LIST:
        // Downloads and uploads are served to the paired intermediate only. Any other sender is
        // handed to RefuseUnpaired, and the message still counts as handled.
        if (IsFromRemote(message, "cue list download"))
        {
            DownloadCueListFile(message);
            return true;
        }
        RefuseUnpaired(message);
        return true;
    case M_UPLOAD_CUE_LIST:
        if (IsFromRemote(message, "cue list upload"))
        {
            UploadCueListFile(message);
            return true;
        }
        RefuseUnpaired(message);
        return true;
    default: return false;
    }
}

bool cSceneManagerIntermediate::HandleKeyParameter(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Relies on parameters 16 to 25 all being keys: NEW_KEY is 23, so NEW_KEY + 2 is
    // GO_KEY_NOT_ADVANCING. A parameter inserted in this range without a case of its own would act
    // as the new key.
    if (method < P(UPDATE_KEY_1) || method > P(NEW_KEY + 2))
    {
        return false;
    }
    bool pressed = false;
    if (!TakeBoolean(message, pressed))
    {
        return true;
    }
    switch (UWORD(method - PARAMETER_BASE))
    {
    case UPDATE_KEY_1:
    case UPDATE_KEY_2: UpdateSwitchPressed(pressed, UWORD(method - PARAMETER_BASE)); break;
    // The three go keys differ only in the last two arguments: the plain key brings no choice
    // about advancing, while the other two bring one, yes or no. The reset key's state is sampled
    // at this moment, so reset has to be down before go.
    case GO_KEY: GoSwitchPressed(pressed, mResetKeyHeld, false, false); break;
    case GO_KEY_ADVANCING: GoSwitchPressed(pressed, mResetKeyHeld, true, true); break;
    case GO_KEY_NOT_ADVANCING: GoSwitchPressed(pressed, mResetKeyHeld, true, false); break;
    case NEXT_KEY: NextSwitchPressed(pressed); break;
    case PREVIOUS_KEY: PreviousSwitchPressed(pressed); break;
    // The reset key does nothing by itself. Press and release only set the state that the go keys
    // read.
    case RESET_KEY: mResetKeyHeld = pressed; break;
    case STORE_ALL_KEY: StoreAllSwitchPressed(pressed); break;
    // NEW_KEY is the only value in the accepted range that has no case above.
    default: NewSwitchPressed(pressed); break;
    }
    return true;
}

bool cSceneManagerIntermediate::HandleSettingParameter(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method != P(CUE_LIST_SELECTED) && (method < P(RECALL_CONFIRMATION_REPLY) || method > P(PREFERENCE_MOVE_WITH_EMBEDDED)))
    {
        return false;
    }
    bool value = false;
    if (!TakeBoolean(message, value))
    {
        return true;
    }
    UWORD scene = 0;
    switch (UWORD(method - PARAMETER_BASE))
    {
    // The message is passed along with the value so that SetCueListSelected can read more than the
    // first byte.
    case CUE_LIST_SELECTED: SetCueListSelected(message, value); break;
    case RECALL_CONFIRMATION_REPLY: SceneRecallConfirmationReply(value); break;
    case UNDO_CONFIRMATION_REPLY: UndoConfirmationReply(value); break;
    case STORE_CONFIRMATION_REPLY:
        // A refusal needs only its one byte. A yes must carry the scene from the second byte on,
        // so 01 00 05 stores to scene 5, and a yes without a valid scene gives no reply to the
        // sequence at all.
        if (!value)
        {
            StoreConfirmationReply(false, 0);
        }
        else if (TakeScene(message, 1, scene))
        {
            StoreConfirmationReply(true, scene);
        }
        break;
    case WAITING_FOR_CONFIRMATION: mWaitingForConfirmation = value; break;
    case PREFERENCE_AUTO_UPDATE:
        // Only a change is passed on. The member starts as false, so a first preference value of
        // false sends no inform.
        if (value != mAutoUpdateOnGo)
        {
            mAutoUpdateOnGo = value;
            Inform(AUTO_UPDATE_ON_GO, QByteArray(1, char(value)));
        }
        break;
    case PREFERENCE_AUTO_INCREMENT: mAutoIncrement = value; break;
    case PREFERENCE_MOVE_WITH_EMBEDDED: mMoveCurrentWithEmbedded = value; break;
    default:
        // Parameters that only inform (26, 28, 30, 32, 34) take nothing in.
        DEBUG_ERR_TRACE("Parameter %d of %s is not set from outside", int(method - PARAMETER_BASE), GetName());
        break;
    }
    return true;
}

bool cSceneManagerIntermediate::HandleCueListParameter(cJVNetMessage& message)
{
    if (message.mMethod == P(CUE_FILE_ADDED))
    {
        // A cue file name or status from anyone but the paired intermediate is dropped, yet it
        // counts as handled so that it does not go on to the base class.
        if (IsFromRemote(message, "cue file name"))
        {
            RemoteAddCueFileToList(message);
        }
        return true;
    }
    if (message.mMethod == P(CUE_FILE_STATUS))
    {
        if (IsFromRemote(message, "cue file status"))
        {
            CueListFileStatusChanged(message);
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- informs and new subscribers

void cSceneManagerIntermediate::Inform(UWORD parameter, const QByteArray& data)
{
    if (!HasSubscribers(P(parameter)))
    {
        return;
    }
    // The message is a member used again for each inform. Without this reset the new data would be
    // appended to that of the last one.
    mOutgoing.SetLength(0);
    mOutgoing.mConnectionId = kNoConnection;
    mOutgoing.mDestination = kNoHandle;
    mOutgoing.mSource = GetHandle();
    mOutgoing.mMethod = P(parameter);
    mOutgoing.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    InformOtherObjects(mOutgoing);
}

void cSceneManagerIntermediate::SendTo(UWORD connectionId, UWORD handle, UWORD method, const QByteArray& data)
{
    // Uses a message of its own, so a direct send leaves the shared outgoing message as it is.
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    SyscallSendMessage(message);
}

// Covers the parameters that have a standing value. Events such as SCENE_STORED have none and give
// an empty array.
QByteArray cSceneManagerIntermediate::ValueOf(UWORD parameter) const
{
    switch (parameter)
    {
    case INDEXES: return IndexMessage();
    case CUE_LIST_SELECTED: return QByteArray(1, char(mCueListSelected));
    case ALLOWED_CUE_LIST: return nCuelist::ToWireBytes(mAllowedCueList);
    case LAST_LOADED_NAME: return nCuelist::NameField(GetLastLoadedName());
    case CUE_LIST_DIRTY: return QByteArray(1, char(IsCueListDirty()));
    case AUTO_UPDATE_ON_GO: return QByteArray(1, char(mAutoUpdateOnGo));
    default: return QByteArray();
    }
}

// A new subscriber gets the present value at once, under the method it asked for, and need not
// wait for the next change. The cases here have to match those of ValueOf: a parameter listed only
// here would be sent without data.
void cSceneManagerIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    const UWORD parameter = UWORD(sourceMethod - PARAMETER_BASE);
    switch (parameter)
    {
    case INDEXES:
    case CUE_LIST_SELECTED:
    case ALLOWED_CUE_LIST:
    case LAST_LOADED_NAME:
    case CUE_LIST_DIRTY:
    case AUTO_UPDATE_ON_GO: SendTo(connectionId, handle, destinationMethod, ValueOf(parameter)); return;
    default: cSeekObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod); return;
    }
}

// ---------------------------------------------------------------- permissions and role

bool cSceneManagerIntermediate::HasPermission(nPermissions::eUserPermissions permission)
{
    // With no environment attached, permission is granted.
    return mEnvironment == nullptr || mEnvironment->GetCurrentUserPermission(permission);
}

void cSceneManagerIntermediate::PermissionBlocked()
{
    if (mEnvironment != nullptr)
    {
        mEnvironment->NotifyPermissionBlocked();
    }
}

void cSceneManagerIntermediate::ControlBlocked()
{
    if (mEnvironment != nullptr)
    {
        mEnvironment->ControlBlocked();
    }
}

sRoleProfile cSceneManagerIntermediate::RoleProfile() const
{
    return mEnvironment != nullptr ? mEnvironment->GetCurrentRoleProfile() : sRoleProfile();
}

bool cSceneManagerIntermediate::IsSceneAllowed(UWORD scene) const
{
    if (!IsRealScene(scene))
    {
        return false;
    }
    // The profile is fetched for each question and not kept, so a change of role takes effect with
    // the next check. Both ends belong to the range: a profile of 10 to 20 allows scenes 10 and 20
    // and refuses 21.
    const sRoleProfile profile = RoleProfile();
    return scene >= profile.mStartScene && scene <= profile.mEndScene;
}

bool cSceneManagerIntermediate::MayChangeStoredScene(UWORD scene)
{
    if (HasPermission(nPermissions::SCENE_STORE) && IsSceneAllowed(scene))
    {
        return true;
    }
    if (mEnvironment != nullptr)
    {
        PermissionBlocked();
    }
    return false;
}

void cSceneManagerIntermediate::RoleChanged(UBYTE role)
{
    mSurfaceData->SetRoleID(role);
    mEngineData->SetRoleID(role);
}

void cSceneManagerIntermediate::RoleProfileChanged()
{
    // The cue list comes before the indexes because, while a cue list is selected, an index is a
    // place in the allowed list and can only be judged against the current one.
    CueListChanged();
    ValidateSceneIndexValues();
}

// ---------------------------------------------------------------- two-half operations

bool cSceneManagerIntermediate::GetSceneLocked(UWORD scene) const
{
    return mEngineData->GetSceneLocked(scene) || mSurfaceData->GetSceneLocked(scene);
}

bool cSceneManagerIntermediate::GetSceneExistsWithData(UWORD scene) const
{
    return HasDataOnEitherHalf(scene);
}

bool cSceneManagerIntermediate::HasDataOnEitherHalf(UWORD scene) const
{
    return mEngineData->GetSceneExistsWithData(scene) || mSurfaceData->GetSceneExistsWithData(scene);
}

void cSceneManagerIntermediate::SceneStoreAll(UWORD scene)
{
    if (!IsRealScene(scene) && scene != sSceneNumber::CURRENT_SETTINGS)
    {
        DEBUG_ERR_TRACE("Received invalid scene number %d", int(scene));
        return;
    }
    // Refuses without any report while a recall is awaited or either client is at work, because
    // the pending flags can follow only one operation at a time.
    if (!HasPermission(nPermissions::SCENE_STORE) || mEngineRecallPending || mSurfaceRecallPending ||
        mEngineData->GetSceneLocked(scene) || mEngineData->GetState() != cSceneManagerIntermediateData::STATE_IDLE ||
        mSurfaceData->GetState() != cSceneManagerIntermediateData::STATE_IDLE)
    {
        return;
    }
    // The role range covers numbered scenes only. Storing the current settings needs the
    // permission but no place in the range.
    if (IsRealScene(scene) && !IsSceneAllowed(scene))
    {
        if (mEnvironment != nullptr)
        {
            ControlBlocked();
        }
        return;
    }
    // Both flags are set before either client is called. If a client answered from inside its call
    // while the other flag was still clear, SceneStored would take the store for finished with one
    // half outstanding.
    mEngineStorePending = true;
    mSurfaceStorePending = true;
    mEngineData->SceneStoreAll(scene);
    mSurfaceData->SceneStoreAll(scene);
}

void cSceneManagerIntermediate::SceneStored(eTarget target, UWORD scene)
{
    switch (target)
    {
    case nSceneDataTarget::SURFACE: mSurfaceStorePending = false; break;
    case nSceneDataTarget::STAGEBOX: mEngineStorePending = false; break;
    default: DEBUG_ERR_TRACE("Unhandled eSceneDataTarget: %d", int(target)); return;
    }
    // The halves may finish in either order. If the engine reports first, the surface flag is
    // still set and this returns; the surface's report then finds both clear and goes on.
    if (mSurfaceStorePending || mEngineStorePending)
    {
        return;
    }
    // The go sequence takes its turn here, since a go may have had to wait for this store. It runs
    // before the inform about the store is sent.
    PerformGoInternal();
    Inform(SCENE_STORED, Word(scene));
}

void cSceneManagerIntermediate::Recall(UWORD scene)
{
    if (!HasDataOnEitherHalf(scene))
    {
        return;
    }
    // Keeps the indexes as they were before this recall, for UndoRecall to put back. Only one step
    // is held, and each new recall overwrites it.
    mSavedCurrentIndex = mCurrentIndex;
    mSavedGoIndex = mGoIndex;
    mEngineRecallPending = true;
    mSurfaceRecallPending = true;
    mSurfaceData->Recall(scene);
}

void cSceneManagerIntermediate::RecallCurrentSettings()
{
    mSurfaceData->Recall(sSceneNumber::CURRENT_SETTINGS);
    mEngineData->Recall(sSceneNumber::CURRENT_SETTINGS);
}

void cSceneManagerIntermediate::SceneRecalled(eTarget target, UWORD scene)
{
    bool otherPending = false;
    switch (target)
    {
    case nSceneDataTarget::SURFACE:
        mSurfaceRecallPending = false;
        otherPending = mEngineRecallPending;
        break;
    case nSceneDataTarget::STAGEBOX:
        mEngineRecallPending = false;
        otherPending = mSurfaceRecallPending;
        break;
    default: DEBUG_ERR_TRACE("Unhandled eSceneDataTarget: %d", int(target)); return;
    }
    if (otherPending)
    {
        return;
    }
    // UndoRecall sets this flag. It is used up by one finished report, which then sends no inform.
    if (mSuppressNextRecalled)
    {
        mSuppressNextRecalled = false;
        return;
    }
    // The name field is 23 bytes and ends in at least one NUL, hence the cut at 22. "Intro" has 5
    // bytes and gets 18 NULs, which with the two bytes of the scene number makes a payload of 25.
    QByteArray name = mEngineData->GetSceneName(scene).left(22);
    Inform(SCENE_RECALLED, Word(scene) + name + QByteArray(23 - name.size(), '\0'));
}

void cSceneManagerIntermediate::UndoRecall()
{
    if (!HasPermission(nPermissions::SCENE_RECALL))
    {
        if (mEnvironment != nullptr)
        {
            PermissionBlocked();
        }
        return;
    }
    // Set before the clients are called, so that an answer given from inside the call already
    // finds it.
    mSuppressNextRecalled = true;
    mEngineData->UndoRecall();
    mSurfaceData->UndoRecall();
    SetCurrentAndGoSceneIndex(mSavedCurrentIndex, mSavedGoIndex, false);
    Inform(RECALL_UNDONE);
}

void cSceneManagerIntermediate::Copy(UWORD scene)
{
    mEngineData->Copy(scene);
    mSurfaceData->Copy(scene);
    // Sent as soon as both halves have been asked; no callback is awaited.
    Inform(SCENE_COPIED, Word(scene));
}

void cSceneManagerIntermediate::Paste(UWORD scene)
{
    // The lock is tested first, so a locked scene is refused quietly and the blocked notice is
    // reserved for a missing permission or a scene outside the role's range.
    if (mEngineData->GetSceneLocked(scene) || !MayChangeStoredScene(scene))
    {
        return;
    }
    mEngineData->Paste(scene);
    mSurfaceData->Paste(scene);
    Inform(SCENE_PASTED, Word(scene));
}

bool cSceneManagerIntermediate::ImportScene(UWORD scene, cStageBoxScene& engine, cSurfaceScene& surface)
{
    // The number is checked before the lock queries, so neither client is asked about a scene that
    // does not exist.
    if (!IsRealScene(scene) || GetSceneLocked(scene) || !MayChangeStoredScene(scene))
    {
        return false;
    }
    // The surface half follows only an engine half that was taken, so a busy engine leaves the scene whole.
    if (!mEngineData->SetStageBoxScene(scene, engine))
    {
        DEBUG_ERR_TRACE("Scene import into %d: the engine half was not taken", int(scene));
        return false;
    }
    if (!mSurfaceData->SetSurfaceScene(scene, surface))
    {
        DEBUG_ERR_TRACE("Scene import into %d: the surface half was not taken", int(scene));
        return false;
    }
    return true;
}

void cSceneManagerIntermediate::DeleteScene(UWORD scene)
{
    if (mEngineData->GetSceneLocked(scene) || !MayChangeStoredScene(scene))
    {
        return;
    }
    mEngineData->DeleteScene(scene);
    mSurfaceData->DeleteScene(scene);
}

bool cSceneManagerIntermediate::PostGetStageBoxScene(UWORD scene)
{
    // True means only that the request was taken. The outcome comes back through SceneReceived or
    // GetSceneFailed, which reach nobody unless an archiver is attached to this half.
    return mEngineData->PostGetScene(scene);
}

bool cSceneManagerIntermediate::PostGetSurfaceScene(UWORD scene)
{
    return mSurfaceData->PostGetScene(scene);
}

void cSceneManagerIntermediate::ShowRecalled()
{
    mEngineData->ResetLastSceneRecalled();
    mSurfaceData->ResetLastSceneRecalled();
    mEngineData->ResetUndoSceneNumber();
    mSurfaceData->ResetUndoSceneNumber();
}

// The pointer is borrowed and never deleted here. The callbacks call through it, so an archiver
// has to be detached before it is destroyed.
void cSceneManagerIntermediate::SetSceneArchiverRestorer(UBYTE target, cSceneIntermediateArchiver* archiver)
{
    switch (target)
    {
    case nSceneDataTarget::SURFACE: mSurfaceArchiver = archiver; break;
    case nSceneDataTarget::STAGEBOX: mEngineArchiver = archiver; break;
    default: DEBUG_ERR_TRACE("Unhandled Unit Type"); break;
    }
}

// ---------------------------------------------------------------- data client callbacks

cSceneIntermediateArchiver* cSceneManagerIntermediate::ArchiverOf(eTarget target) const
{
    // Null stands both for a half with no archiver attached and for an unknown target, so the
    // single test in each callback covers the two cases.
    switch (target)
    {
    case nSceneDataTarget::SURFACE: return mSurfaceArchiver;
    case nSceneDataTarget::STAGEBOX: return mEngineArchiver;
    default: DEBUG_ERR_TRACE("Unhandled eSceneDataTarget: %d", int(target)); return nullptr;
    }
}

void cSceneManagerIntermediate::SceneReceived(eTarget target)
{
    if (cSceneIntermediateArchiver* archiver = ArchiverOf(target))
    {
        archiver->GetSceneSuccessful();
    }
}

void cSceneManagerIntermediate::GetSceneFailed(eTarget target)
{
    if (cSceneIntermediateArchiver* archiver = ArchiverOf(target))
    {
        archiver->GetScenesFailed();
    }
}

void cSceneManagerIntermediate::SceneSet(eTarget target)
{
    if (cSceneIntermediateArchiver* archiver = ArchiverOf(target))
    {
        archiver->SetSceneSuccessful();
    }
}

void cSceneManagerIntermediate::SetSceneFailed(eTarget target)
{
    if (cSceneIntermediateArchiver* archiver = ArchiverOf(target))
    {
        archiver->SetScenesFailed();
    }
}

void cSceneManagerIntermediate::LastRecalledEmbeddedSceneNumberChanged(eTarget target, UWORD scene)
{
    // Only the surface half's report moves the current index. The engine's is accepted and
    // ignored, so one embedded recall seen by both halves does not move the index twice.
    if (target == nSceneDataTarget::SURFACE)
    {
        MoveCurrentWithEmbedded(scene);
    }
    else if (target != nSceneDataTarget::STAGEBOX)
    {
        DEBUG_ERR_TRACE("Unhandled eSceneDataTarget: %d", int(target));
    }
}

void cSceneManagerIntermediate::GotAllHeaders(eTarget target)
{
    // Nothing is done beyond checking the target, and the comparison relies on SURFACE being the
    // highest valid value.
    if (target > nSceneDataTarget::SURFACE)
    {
        DEBUG_ERR_TRACE("Unhandled eSceneDataTarget: %d", int(target));
    }
}

// Each report replaces the count of its half and is not added to it. With 3 from the engine and 0
// from the surface the object is busy, and it stays so until the engine reports 0.
void cSceneManagerIntermediate::AddingObjectBusyStatusChanged(eTarget target, ULONG count)
{
    switch (target)
    {
    case nSceneDataTarget::SURFACE: mSurfaceAddingCount = count; break;
    case nSceneDataTarget::STAGEBOX: mEngineAddingCount = count; break;
    default: DEBUG_ERR_TRACE("Unhandled eSceneDataTarget: %d", int(target)); return;
    }
    mBusy = mSurfaceAddingCount != 0 || mEngineAddingCount != 0;
}

void cSceneManagerIntermediate::SceneUpdateStatusChanged(eTarget target, nSceneUpdate::eScope scope)
{
    if (target == nSceneDataTarget::STAGEBOX)
    {
        // Any scope other than AUTO clears the flag. The surface half's reports do not touch it.
        mAutomaticUpdateRunning = scope == nSceneUpdate::AUTO;
    }
    else if (target != nSceneDataTarget::SURFACE)
    {
        DEBUG_ERR_TRACE("Unhandled eSceneDataTarget: %d", int(target));
    }
}

UWORD cSceneManagerIntermediate::GetCurrentSceneNumber()
{
    return SceneNumberOfIndex(mCurrentIndex);
}

UWORD cSceneManagerIntermediate::SceneNumberOfIndex(UWORD index) const
{
    // Also catches kNoIndex, which is 0xFFFF, before it could be used as a place in the list.
    if (index >= sSceneNumber::kNumberOfScenes)
    {
        return sSceneNumber::NO_SCENE;
    }
    // The same index means different things by mode: with the cue list selected, index 2 gives the
    // scene held in the third place of the allowed list, say 40; otherwise it is scene 2 itself.
    return mCueListSelected ? mAllowedCueList[index] : index;
}
