#include "StageBox/Core/QRMStageBoxSceneManager.h"

#include "Common/OptionCardDriverBase.h"
#include "Common/PortBPlusManager.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/StageBoxSceneContents.h"
#include "StageBox/Core/VXBox.h"

#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr int kFilterParts = cStageBoxSceneSafesOrRecallFilter::kNumberOfMessageParts;
// Transfer messages: header 0, filters 1..8, length 9, data from 10.
constexpr UBYTE kLengthPart = kFilterParts + 1;
} // namespace

cQRMStageBoxSceneManager::cQRMStageBoxSceneManager(const char* name, cVXBox* box, cQRMSceneStorageManager* storage)
    : cSceneManager(name, storage, &mWorking, &mUpload, kSeekCacheSize), mBox(box)
{
    for (UBYTE role = 0; role < kNumberOfRoles; ++role)
    {
        mLastScene[role] = kNoScene;
        mUndoSceneNumber[role] = kNoScene;
        mLastEmbeddedScene[role] = kNoScene;
    }
}

cQRMStageBoxSceneManager::~cQRMStageBoxSceneManager() = default;

QString cQRMStageBoxSceneManager::GetSceneName(UWORD scene)
{
    cSceneHeader header;
    GetSceneHeader(scene, header);
    return QString::fromLocal8Bit(header.mName);
}

void cQRMStageBoxSceneManager::NewMixerConfiguration(bool) {}

void cQRMStageBoxSceneManager::NewInputStereoConfiguration() {}

// ---------------------------------------------------------------- roles

void cQRMStageBoxSceneManager::SetLastEmbeddedSceneNumberRecalled(UBYTE role, UWORD scene)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid Role %d", role);
        return;
    }
    mLastEmbeddedScene[role] = scene;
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
    SceneRecall(sSceneNumber::UNDO_SCENE, role);
    mLastScene[role] = mUndoSceneNumber[role];
    InformOthersSceneNumberAndRoleID(LAST_SCENE_RECALLED, mLastScene[role], role);
}

// ---------------------------------------------------------------- working scene

void cQRMStageBoxSceneManager::AddAllObjectsToSceneQueue(sSceneObjectInfo& info)
{
    for (const sSceneContentsEntry& object : nStageBoxSceneContents::StoreList(CurrentMixerConfiguration(), CardObjects()))
    {
        sSceneObjectInfo entry = info;
        entry.SetObjectName(object.mName.c_str());
        entry.mRelative = object.mMerge;
        entry.mSendStatus = object.mWithStatus;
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

std::vector<std::string> cQRMStageBoxSceneManager::CardObjects() const
{
    std::vector<std::string> names;
    cPortBPlusManager* cards = (mBox != nullptr && mBox->GetAudioCore() != nullptr)
                                   ? mBox->GetAudioCore()->GetPortBPlusManager()
                                   : nullptr;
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

void cQRMStageBoxSceneManager::SetRecallFilters(UBYTE)
{
    mSceneFilter = mWorking.mRecallFilter;
}

void cQRMStageBoxSceneManager::UpdatemScene(UWORD scene)
{
    if (scene == GetWorkingSceneNumber())
    {
        return;
    }
    if (IsSceneModified() && GetWorkingSceneNumber() != sSceneNumber::CURRENT_SETTINGS)
    {
        SavemScene();
    }
    switch (scene)
    {
    case sSceneNumber::PREVIEW_SCENE: mWorking = mPreviewScene; break;
    case sSceneNumber::UPDATE_BASE: mWorking = mUpdateBase; break;
    case sSceneNumber::UNDO_SCENE: mWorking = mUndoScene; break;
    case sSceneNumber::CURRENT_SETTINGS: mWorking.Reset(); break;
    default:
        if (!GetStorage()->LoadScene(scene, mWorking))
        {
            mWorking.Reset();
        }
        break;
    }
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

// ---------------------------------------------------------------- transfer

void cQRMStageBoxSceneManager::SendFilters(const cStageBoxSceneSafesOrRecallFilter& filter, UWORD connection,
                                           UWORD handle, UWORD method)
{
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
    SendSceneHeader(connection, handle, method, scene.mHeader);
    SendFilters(scene.mRecallFilter, connection, handle, method);
    SendSceneData(connection, handle, method, scene.mSceneData);
}

void cQRMStageBoxSceneManager::SceneDownload(cJVNetMessage& message)
{
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (sSceneNumber::IsStoredScene(scene))
    {
        cStageBoxScene stored;
        if (!GetStorage()->LoadScene(scene, stored))
        {
            stored.Reset();
        }
        SendScene(stored, message.mConnectionId, message.mSource, M_REPLY_OK);
        return;
    }
    if (scene != sSceneNumber::CURRENT_SETTINGS)
    {
        return;
    }
    if (!IsIdle())
    {
        SendSceneReply(M_REPLY_FAIL, message.mConnectionId, message.mSource);
        return;
    }
    SetRequester(message.mConnectionId, message.mSource);
    AddAllObjectsToScene(sSceneNumber::CURRENT_SETTINGS);
}

void cQRMStageBoxSceneManager::SendCurrentSettings()
{
    SendScene(mWorking, GetRequesterConnection(), GetRequesterHandle(), M_REPLY_OK);
}

void cQRMStageBoxSceneManager::SendSceneToRemoteSceneManager(UWORD scene, UWORD connection, UWORD handle)
{
    cStageBoxScene stored;
    if (!GetStorage()->LoadScene(scene, stored))
    {
        stored.Reset();
    }
    SendScene(stored, connection, handle, M_SCENE_UPLOAD);
}

void cQRMStageBoxSceneManager::ExtractSceneRecallFilters(cJVNetMessage& message)
{
    mUpload.mRecallFilter.GetPartFromJVNetMessage(GetUploadPart(), message, 0);
}

void cQRMStageBoxSceneManager::SceneUpload(cJVNetMessage& message)
{
    const UBYTE part = GetUploadPart();
    if (part == 0)
    {
        if (ExtractSceneHeader(message))
        {
            // The current settings carry no filters of their own.
            SetUploadPart(GetUploadSceneNumber() == sSceneNumber::CURRENT_SETTINGS ? kLengthPart : 1);
        }
        return;
    }
    if (part < kLengthPart)
    {
        ExtractSceneRecallFilters(message);
        SetUploadPart(UBYTE(part + 1));
        return;
    }
    if (part == kLengthPart)
    {
        if (ExtractSceneDataLength(message) && IsUploading())
        {
            SetUploadPart(UBYTE(part + 1));
        }
        return;
    }
    ExtractSceneData(message);
}

// ---------------------------------------------------------------- header edits

template <typename tChange>
void cQRMStageBoxSceneManager::EditStoredScene(UWORD scene, tChange&& change)
{
    if (!sSceneNumber::IsStoredScene(scene))
    {
        return;
    }
    if (scene == GetWorkingSceneNumber())
    {
        change(mWorking);
        SavemScene();
        SetSceneModified(false);
        return;
    }
    cStageBoxScene stored;
    if (!GetStorage()->LoadScene(scene, stored))
    {
        stored.Reset();
    }
    change(stored);
    GetStorage()->SaveScene(scene, stored);
}

void cQRMStageBoxSceneManager::SceneSetName(UWORD scene, std::string& name)
{
    EditStoredScene(scene, [&](cScene& s) { s.mHeader.mName = QByteArray(name.c_str()); });
}

void cQRMStageBoxSceneManager::SceneSetDescription(UWORD scene, std::string& description)
{
    EditStoredScene(scene, [&](cScene& s) { s.mHeader.mDescription = QByteArray(description.c_str()); });
}

void cQRMStageBoxSceneManager::SceneSetLocked(UWORD scene, bool locked)
{
    EditStoredScene(scene, [&](cScene& s) { s.mHeader.mLocked = locked; });
}

void cQRMStageBoxSceneManager::SceneSetCrossFadeTime(UWORD scene, UWORD time)
{
    EditStoredScene(scene, [&](cScene& s) { s.mHeader.mCrossFadeTime = time; });
}

void cQRMStageBoxSceneManager::CopyScene(cJVNetMessage& message)
{
    const UWORD scene = message.GetDataBufferUWORD(0);
    UpdatemScene(scene);
    GetStorage()->SaveScene(sSceneNumber::COPY_BUFFER, mWorking);
}

void cQRMStageBoxSceneManager::PasteScene(cJVNetMessage& message)
{
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (!sSceneNumber::IsStoredScene(scene))
    {
        return;
    }
    cStageBoxScene copy;
    if (!GetStorage()->LoadScene(sSceneNumber::COPY_BUFFER, copy))
    {
        return;
    }
    cSceneHeader target;
    GetSceneHeader(scene, target);
    copy.mHeader.mName = target.mName.isEmpty() ? QByteArray("Scene ") + QByteArray::number(int(scene) + 1) : target.mName;
    copy.mHeader.mDescription = target.mDescription;
    RemoveEmbeddedSceneRecalls(copy);
    GetStorage()->SaveScene(scene, copy);
    if (scene == GetWorkingSceneNumber())
    {
        mWorking = copy;
        SetSceneModified(false);
    }
    InformOthersSceneHeaderChanged(scene);
    CheckSyncQ();
}

// ---------------------------------------------------------------- filters and updates

void cQRMStageBoxSceneManager::SceneGetRecallFilters(cJVNetMessage& message)
{
    cStageBoxScene stored;
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (scene == GetWorkingSceneNumber())
    {
        stored = mWorking;
    }
    else if (!GetStorage()->LoadScene(scene, stored))
    {
        stored.Reset();
    }
    SendFilters(stored.mRecallFilter, message.mConnectionId, message.mSource, M_REPLY_OK);
}

void cQRMStageBoxSceneManager::SceneSetRecallFilters(cJVNetMessage& message)
{
    if (mFilterPart == 0)
    {
        if (!cAudioDriver::HasPayload(message, 2, GetName()))
        {
            return;
        }
        mFilterScene = message.GetDataBufferUWORD(0);
        mFilterInProgress = cStageBoxSceneSafesOrRecallFilter();
        mFilterPart = 1;
        return;
    }
    mFilterInProgress.GetPartFromJVNetMessage(mFilterPart, message, 0);
    if (++mFilterPart <= kFilterParts)
    {
        return;
    }
    mFilterPart = 0;
    EditStoredScene(mFilterScene, [&](cStageBoxScene& s) {
        s.mRecallFilter = mFilterInProgress;
        s.mHeader.mHasFilters = true;
    });
    InformOthersSceneHeaderChanged(mFilterScene);
    AddSceneToSyncQueue(mFilterScene, SYNC_TO_REMOTE);
}

void cQRMStageBoxSceneManager::CopyRecallFilters(UWORD source, std::vector<UWORD> targets)
{
    cStageBoxScene from;
    if (!GetStorage()->LoadScene(source, from))
    {
        return;
    }
    for (UWORD target : targets)
    {
        EditStoredScene(target, [&](cStageBoxScene& s) {
            s.mRecallFilter = from.mRecallFilter;
            s.mHeader.mHasFilters = from.mHeader.mHasFilters;
        });
        InformOthersSceneHeaderChanged(target);
    }
}

void cQRMStageBoxSceneManager::ApplyManualScopeSceneUpdate(cJVNetMessage&, int&)
{
    // No engine object takes part in a scene yet: the update ends at once.
    SetUploadPart(0);
    GetUpdateScenes().clear();
    EndSceneUpdate(M_REPLY_OK);
}

void cQRMStageBoxSceneManager::StoreUpdateSceneBase(UBYTE role)
{
    if (GetUpdateScope() == nSceneUpdate::AUTO)
    {
        AddAllObjectsToScene(sSceneNumber::UPDATE_BASE);
        return;
    }
    const UWORD last = GetLastSceneNumberRecalledByRole(role);
    if (!sSceneNumber::IsStoredScene(last) || !GetStorage()->LoadScene(last, mUpdateBase))
    {
        mUpdateBase.Reset();
    }
}

void cQRMStageBoxSceneManager::SetPreviewModeStatus(cJVNetMessage* message)
{
    if (!IsIdle())
    {
        return;
    }
    const bool on = message != nullptr && message->GetLength() > 0 && message->GetDataBufferUBYTE(0) != 0;
    if (on)
    {
        SetPreviewOwner(true, message->mConnectionId);
        AddAllObjectsToScene(sSceneNumber::PREVIEW_SCENE);
    }
    else
    {
        SetPreviewOwner(false, kNoConnection);
        CancelSceneUpdate(nullptr);
        SceneRecall(sSceneNumber::PREVIEW_SCENE, 0);
    }
    InformOtherObjectsOfScenePreviewModeStatusChanged();
}
