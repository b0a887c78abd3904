/*
 * Keeps one working surface scene, mScene, and switches it by number between stored scenes and the
 * undo, update-base and preview scenes held in memory. UpdatemScene puts a changed scene back
 * under its old number before it fetches the next, relying on the base class's working number and
 * modified flag to know what mScene holds. Recall requests pass the role rule in EntrypointMessage
 * before the base class acts on them, and the last and undo scene numbers are tracked alongside.
 * Entering preview takes a snapshot of the settings, which leaving it can recall.
 */
#include "Surface/Core/SceneManagement/QRMSurfaceSceneManager.h"

#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

// The row order must match eSystemObjectRow, because EntryFor indexes the table by row and the
// manual update picks rows by enumerator. A row with a count above 1 needs one integer conversion
// in its name.
const cQRMSurfaceSceneManager::sSystemObject cQRMSurfaceSceneManager::mSystemObjects[kSystemObjectRows] = {
    {1, "Channel Left Bank Switcher", false},
    {1, "Channel Right Bank Switcher", false},
    {1, "LED Brightness", false},
    {1, "MIDI Strip Name Colour Manager", true},
    {32, "Surface Strip, MIDI %02d", false},
    {1, "Surface Soft Controls", true},
    {1, "Soft Rotaries Control Manager", true},
    {16, "Surface CY6 Manager %02d", false},
    {16, "Surface CY8 Manager %02d", false},
    {16, "Surface CY1 Manager %02d", false},
    {8, "Surface CY GPIO Manager %02d", true},
    {1, "Surface RTA Control", false},
};

// Copies info, so the action, scene number and requester set by the caller carry over to each
// object. The row is not range-checked here and must be below kSystemObjectRows. Row
// ROW_MIDI_STRIPS with instance 3 gives "Surface Strip, MIDI 03".
sSceneObjectInfo cQRMSurfaceSceneManager::EntryFor(const sSceneObjectInfo& info, UBYTE row, int instance)
{
    sSceneObjectInfo entry = info;
    const sSystemObject& kind = mSystemObjects[row];
    if (kind.mCount <= 1)
    {
        entry.SetObjectName(kind.mNameFormat);
    }
    else
    {
        char name[sSceneObjectInfo::kNameSize];
        // A name longer than the field is cut short and still ends in a NUL.
        snprintf(name, sizeof(name), kind.mNameFormat, instance);
        entry.SetObjectName(name);
    }
    entry.mSendStatus = kind.mSendStatus;
    entry.mRelative = false;
    return entry;
}

int cQRMSurfaceSceneManager::NumberOfSceneObjects()
{
    int count = 0;
    for (const sSystemObject& row : mSystemObjects)
    {
        count += row.mCount;
    }
    return count;
}

cQRMSurfaceSceneManager::cQRMSurfaceSceneManager(const char* name, cSurfaceSceneEvents* events,
                                                 cSceneStorageManagerBase* storage)
    : cSceneManager(name, storage, &mScene, &mUploadScene, NUMBER_OF_OBJECT_CACHE_ENTRIES), mEvents(events)
{
}

cQRMSurfaceSceneManager::~cQRMSurfaceSceneManager() = default;

void cQRMSurfaceSceneManager::QueueEngineLinks(const char* enginePrefix, const char* ownName)
{
    const std::string engine = std::string(enginePrefix != nullptr ? enginePrefix : "") + kEngineSceneManagerName;
    // The roles' methods are consecutive numbers, so role 2 links RECALL_SCENE + 2 and
    // EMBEDDED_RECALL_SCENE + 2, each to the same method on the other side.
    for (UBYTE role = 0; role < kNumberOfRoles; ++role)
    {
        const UWORD recall = UWORD(RECALL_SCENE + role);
        const UWORD embedded = UWORD(EMBEDDED_RECALL_SCENE + role);
        cAudioDriver::QueueLinkCommand(engine.c_str(), recall, ownName, recall, false, false, true);
        cAudioDriver::QueueLinkCommand(engine.c_str(), embedded, ownName, embedded, false, false, false);
    }
}

// ---------------------------------------------------------------- messages

void cQRMSurfaceSceneManager::EntrypointMessage(cJVNetMessage& message)
{
    // A recall for a role the surface is not in goes no further: no undo store, no relay to the engine.
    if (message.mMethod >= RECALL_SCENE && message.mMethod < RECALL_SCENE + kNumberOfRoles &&
        !RoleCanRecallScene(UBYTE(message.mMethod - RECALL_SCENE)))
    {
        DEBUG_ERR_TRACE("Scene recall for role %d refused: the surface's role is %d",
                        int(message.mMethod - RECALL_SCENE), mEvents != nullptr ? int(mEvents->GetCurrentRoleID()) : 0);
        return;
    }
    cSceneManager::EntrypointMessage(message);
}

void cQRMSurfaceSceneManager::LogRecallScene(UWORD scene)
{
    // Undo is tested first so that it gets its own text wherever its number lies relative to
    // PREVIEW_SCENE. The other traces add 1 because scene numbers count from 0: scene 0 is traced
    // as 1.
    if (scene == sSceneNumber::UNDO_SCENE)
    {
        DEBUG_HISTORY_TRACE("Undo Scene Recall");
        return;
    }
    if (scene >= sSceneNumber::PREVIEW_SCENE || scene == sSceneNumber::LOOPBACK_SCENE)
    {
        DEBUG_DIAGNOSTIC_TRACE("Surface Scene Recall: %d", int(scene) + 1);
        return;
    }
    DEBUG_HISTORY_TRACE("Surface Scene Recall: %d", int(scene) + 1);
}

void cQRMSurfaceSceneManager::LogSceneDelete(UWORD scene)
{
    DEBUG_HISTORY_TRACE("Surface Scene Deleted: %d", int(scene) + 1);
}

// ---------------------------------------------------------------- roles and last scenes

bool cQRMSurfaceSceneManager::RoleCanRecallScene(UBYTE role)
{
    // Role 0 passes even without an events object; another role must equal the surface's current
    // one.
    return role == 0 || (mEvents != nullptr && role == mEvents->GetCurrentRoleID());
}

void cQRMSurfaceSceneManager::SetLastSceneNumberRecalled(UBYTE role, UWORD scene)
{
    if (!RoleCanRecallScene(role))
    {
        return;
    }
    // The old number must be saved before it is overwritten. With 4 as the last scene, a recall of
    // 7 leaves 4 to undo to and 7 as the last.
    mUndoSceneNumber = mLastSceneRecalled;
    mLastSceneRecalled = scene;
    InformOthersSceneNumberAndRoleID(LAST_SCENE_RECALLED, scene, role);
}

void cQRMSurfaceSceneManager::StoreLastSceneNumberRecalled(cJVNetMessage& message)
{
    const UWORD scene = message.GetDataBufferUWORD(0);
    // NO_SCENE is accepted too, which clears the last scene. The undo number is left as it is.
    if (!IsKnownScene(scene) && scene != sSceneNumber::NO_SCENE)
    {
        DEBUG_ERR_TRACE("Unknown scene number %d as the last scene recalled", int(scene));
        return;
    }
    mLastSceneRecalled = scene;
    InformOtherObjects(message);
}

void cQRMSurfaceSceneManager::ResetUndoSceneNumber(cJVNetMessage&)
{
    mUndoSceneNumber = sSceneNumber::NO_SCENE;
}

void cQRMSurfaceSceneManager::UndoSceneRecall(cJVNetMessage& message)
{
    const UBYTE role = message.GetDataBufferUBYTE(0);
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid Role %d", int(role));
        return;
    }
    // The role from the message is used only in the notice below, which reports the scene that was
    // current before the undone recall.
    SceneRecall(sSceneNumber::UNDO_SCENE, 0);
    mLastSceneRecalled = mUndoSceneNumber;
    InformOthersSceneNumberAndRoleID(LAST_SCENE_RECALLED, mLastSceneRecalled, role);
}

// ---------------------------------------------------------------- the current scene

void cQRMSurfaceSceneManager::AddAllObjectsToSceneQueue(sSceneObjectInfo& info)
{
    for (UBYTE row = 0; row < kSystemObjectRows; ++row)
    {
        for (int instance = 1; instance <= mSystemObjects[row].mCount; ++instance)
        {
            AppendToActionQueue(EntryFor(info, row, instance));
        }
    }
}

void cQRMSurfaceSceneManager::SetRecallFilters(UBYTE role)
{
    if (mEvents != nullptr)
    {
        // The filter is read from mScene, so the scene to be recalled must already have been
        // brought in by UpdatemScene.
        mEvents->SetRecallFiltersAndRoleID(mScene.mRecallFilter, role);
    }
}

void cQRMSurfaceSceneManager::UpdatemScene(UWORD scene)
{
    const UWORD loaded = GetWorkingSceneNumber();
    // Leaving early keeps unsaved changes in mScene; loading the same number again would discard
    // them.
    if (scene == loaded)
    {
        return;
    }
    // A changed scene goes back to where it came from: undo, update base and preview to their
    // copies in memory, others to the store. Changes to CURRENT_SETTINGS are not kept. This has to
    // precede the new working number, since SavemScene saves under the working number. With 5
    // changed and 8 wanted, 5 is saved, then 8 is loaded.
    if (loaded != sSceneNumber::CURRENT_SETTINGS && IsSceneModified())
    {
        switch (loaded)
        {
        case sSceneNumber::UNDO_SCENE: CopymSceneToUndoScene(); break;
        case sSceneNumber::UPDATE_BASE: CopymSceneToUpdateScene(); break;
        case sSceneNumber::PREVIEW_SCENE: CopymSceneToPreviewScene(); break;
        default: SaveOnDiskWorker([this] { return SavemScene(); }); break;
        }
    }
    SetWorkingSceneNumber(scene);
    switch (scene)
    {
    case sSceneNumber::PREVIEW_SCENE: mScene = mPreviewScene; break;
    case sSceneNumber::UPDATE_BASE: mScene = mUpdateScene; break;
    case sSceneNumber::UNDO_SCENE: mScene = mUndoScene; break;
    case sSceneNumber::CURRENT_SETTINGS: mScene.Reset(); break;
    default: LoadOrReset(scene, mScene); break;
    }
    // Cleared last, as mScene now equals its source and needs no saving at the next switch.
    SetSceneModified(false);
}

bool cQRMSurfaceSceneManager::SavemScene()
{
    const UWORD scene = GetWorkingSceneNumber();
    // With NO_SCENE, as CopyRecallFilters sets it, the contents of mScene belong to no number and
    // must not be written.
    if (scene == sSceneNumber::NO_SCENE)
    {
        return false;
    }
    return GetStorage()->SaveScene(scene, mScene);
}

bool cQRMSurfaceSceneManager::SavemUploadScene(UWORD scene)
{
    // The refusal counts for one save only; clearing it here keeps it from blocking a later one.
    if (mUploadFilterRefused)
    {
        mUploadFilterRefused = false;
        return false;
    }
    return GetStorage()->SaveScene(scene, mUploadScene);
}

void cQRMSurfaceSceneManager::LoadOrReset(UWORD scene, cSurfaceScene& into)
{
    // The copy buffer and the loopback scene are not stored scenes by number, yet they have
    // contents in the store and are let through.
    if (!sSceneNumber::IsStoredScene(scene) && scene != sSceneNumber::COPY_BUFFER &&
        scene != sSceneNumber::LOOPBACK_SCENE)
    {
        into.Reset();
        return;
    }
    // A failed load ends as an empty scene, so callers cannot tell a missing scene from an empty
    // one. PasteScene needs that difference and calls LoadScene itself.
    if (!GetStorage()->LoadScene(scene, into))
    {
        into.Reset();
    }
}

bool cQRMSurfaceSceneManager::SaveStored(UWORD scene, cSurfaceScene& stored)
{
    // Copy, paste and filter edits go to the store's disk worker like a store.
    if (!SaveOnDiskWorker([&] { return GetStorage()->SaveScene(scene, stored); }))
    {
        DEBUG_ERR_TRACE("Surface scene %d could not be saved", int(scene));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- what only the engine half keeps

void cQRMSurfaceSceneManager::SceneSetName(UWORD, std::string&)
{
    DEBUG_ERR_TRACE("Scene names are not set on surface");
}

void cQRMSurfaceSceneManager::SceneSetDescription(UWORD, std::string&)
{
    DEBUG_ERR_TRACE("Scene descriptions are not set on surface");
}

void cQRMSurfaceSceneManager::SceneSetLocked(UWORD, bool)
{
    DEBUG_ERR_TRACE("Scene locks are not set on surface");
}

void cQRMSurfaceSceneManager::SceneSetCrossFadeTime(UWORD, UWORD)
{
    DEBUG_ERR_TRACE("Scene crossfades are not set on surface");
}

// ---------------------------------------------------------------- preview

void cQRMSurfaceSceneManager::EnterPreviewMode(cJVNetMessage& message)
{
    SetPreviewOwner(true, message.mConnectionId);
    // Recalls made during the preview change the last scene; LeavePreviewMode puts this one back.
    mPreviewSavedScene = mLastSceneRecalled;
    mPreviewScene.Reset();
    // When mScene is the working copy of the preview scene it must be emptied as well, because
    // UpdatemScene will not reload a number that is already loaded.
    if (GetWorkingSceneNumber() == sSceneNumber::PREVIEW_SCENE)
    {
        mScene.Reset();
    }
    SetRequester(kNoConnection, kNoHandle);
    // Collects the present settings of the surface objects into the preview scene, with no
    // requester to answer.
    AddAllObjectsToScene(sSceneNumber::PREVIEW_SCENE);
    InformOtherObjects(message);
    if (mEvents != nullptr)
    {
        mEvents->SetScenePreviewMode(true);
    }
}

void cQRMSurfaceSceneManager::LeavePreviewMode(cJVNetMessage* message)
{
    if (mEvents != nullptr)
    {
        mEvents->SetScenePreviewMode(false);
    }
    CancelSceneUpdate(nullptr);
    SetPreviewOwner(false, kNoConnection);
    mLastSceneRecalled = mPreviewSavedScene;
    mPreviewSavedScene = sSceneNumber::NO_SCENE;
    InformOthersSceneNumberAndRoleID(LAST_SCENE_RECALLED, mLastSceneRecalled, 0);
    // Byte 1 set returns to the settings from before the preview; otherwise those reached in it stay.
    const bool restore = message != nullptr && message->GetLength() > 1 && message->GetDataBufferUBYTE(1) != 0;
    // Without restore, the preview scene is first filled again with the present settings, so the
    // recall below brings back what is already set. With restore, it recalls what the preview
    // scene already holds.
    if (!restore)
    {
        SetRequester(kNoConnection, kNoHandle);
        AddAllObjectsToScene(sSceneNumber::PREVIEW_SCENE);
    }
    SceneRecall(sSceneNumber::PREVIEW_SCENE, 0);
    // With no message to pass on, the others are told of the mode change by a separate notice.
    if (message != nullptr)
    {
        InformOtherObjects(*message);
    }
    else
    {
        InformOtherObjectsOfScenePreviewModeStatusChanged();
    }
}
