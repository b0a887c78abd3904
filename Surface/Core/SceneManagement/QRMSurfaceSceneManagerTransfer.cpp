// The surface scene manager's transfer of whole scenes, copy and paste,
// recall filters and the manual-scope scene update.
#include "Surface/Core/SceneManagement/QRMSurfaceSceneManager.h"

#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"


namespace
{
// Transfer messages: header 0, filter 1, length 2, data from 3.
constexpr UBYTE kHeaderPart = 0;
constexpr UBYTE kFilterPart = 1;
constexpr UBYTE kLengthPart = 2;
constexpr UBYTE kDataPart = 3;
// The scene number takes the first two bytes and the filter follows, which is why
// SceneSetRecallFilters starts unpacking at 2.
constexpr UWORD kSetFiltersLength = 2 + cSurfaceSceneSafesOrRecallFilter::kMessageLength;
} // namespace

// ---------------------------------------------------------------- transfer

void cQRMSurfaceSceneManager::SendFilter(const cSurfaceSceneSafesOrRecallFilter& filter, UWORD connection,
                                         UWORD handle, UWORD method)
{
    cJVNetMessage message;
    filter.PackIntoMessage(message);
    message.mConnectionId = connection;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

void cQRMSurfaceSceneManager::SendScene(const cSurfaceScene& scene, UWORD connection, UWORD handle, UWORD method)
{
    // The order must stay header, filter, data: each message carries the same method, and
    // SceneUpload tells the parts apart by their sequence alone.
    SendSceneHeader(connection, handle, method, scene.mHeader);
    SendFilter(scene.mRecallFilter, connection, handle, method);
    SendSceneData(connection, handle, method, scene.mSceneData);
}

void cQRMSurfaceSceneManager::SendCurrentSettings()
{
    SendScene(mScene, GetRequesterConnection(), GetRequesterHandle(), M_REPLY_OK);
}

void cQRMSurfaceSceneManager::SendStoredScene(UWORD scene, UWORD connection, UWORD handle, UWORD method)
{
    cSurfaceScene stored;
    // Loading into a local leaves mScene and its unsaved changes alone. A number without a stored
    // scene is sent as an empty scene rather than not answered.
    LoadOrReset(scene, stored);
    SendScene(stored, connection, handle, method);
}

void cQRMSurfaceSceneManager::ExtractSceneRecallFilters(cJVNetMessage& message)
{
    int position = 0;
    if (!mUploadScene.mRecallFilter.UnpackFromMessage(message, position))
    {
        DEBUG_ERR_TRACE("Surface scene upload filter of %d bytes refused", int(message.GetLength()));
        // The upload goes on, so that the length and data messages still meet the part they belong
        // to; SavemUploadScene then declines to store the result.
        mUploadFilterRefused = true;
    }
}

void cQRMSurfaceSceneManager::SceneUpload(cJVNetMessage& message)
{
    const UBYTE part = GetUploadPart();
    if (part == kHeaderPart)
    {
        // Each header starts from a clear refusal flag and an empty filter. Otherwise an upload of
        // the current settings, whose filter message is skipped, would keep the filter of the
        // upload before it.
        mUploadFilterRefused = false;
        mUploadScene.mRecallFilter.Reset();
        // A header that is not accepted leaves the part at the header, so the next message is
        // again read as one.
        if (ExtractSceneHeader(message))
        {
            SetUploadPart(kFilterPart);
        }
        return;
    }
    if (part == kFilterPart)
    {
        // The current settings carry no filter of their own: that message is passed over.
        if (GetUploadSceneNumber() != sSceneNumber::CURRENT_SETTINGS)
        {
            ExtractSceneRecallFilters(message);
        }
        // The part moves on even when the filter was skipped or refused, since its message has
        // been used up either way.
        SetUploadPart(kLengthPart);
        return;
    }
    if (part == kLengthPart)
    {
        // Moves on to data only if the upload is still running once the length has been taken.
        if (ExtractSceneDataLength(message) && IsUploading())
        {
            SetUploadPart(kDataPart);
        }
        return;
    }
    // The part is not advanced here, so further messages of the same upload are also taken as
    // data.
    ExtractSceneData(message);
}

// ---------------------------------------------------------------- copy and paste

void cQRMSurfaceSceneManager::CopyScene(cJVNetMessage& message)
{
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (!sSceneNumber::IsStoredScene(scene))
    {
        DEBUG_ERR_TRACE("Copy of surface scene %d refused", int(scene));
        return;
    }
    cSurfaceScene copy;
    // A stored number with no file is copied as an empty scene, and pasting it later empties the
    // target.
    LoadOrReset(scene, copy);
    SaveStored(sSceneNumber::COPY_BUFFER, copy);
}

void cQRMSurfaceSceneManager::PasteScene(cJVNetMessage& message)
{
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (!sSceneNumber::IsStoredScene(scene))
    {
        DEBUG_ERR_TRACE("Paste into surface scene %d refused", int(scene));
        return;
    }
    cSurfaceScene copy;
    // Loads directly instead of through LoadOrReset, so that an empty copy buffer is reported and
    // does not wipe the target.
    if (!GetStorage()->LoadScene(sSceneNumber::COPY_BUFFER, copy))
    {
        DEBUG_ERR_TRACE("Nothing copied to paste into surface scene %d", int(scene));
        return;
    }
    if (!SaveStored(scene, copy))
    {
        return;
    }
    // mScene still holds the target's old contents. Reloading it and clearing the modified flag
    // stops UpdatemScene from later writing those over the pasted scene.
    if (scene == GetWorkingSceneNumber())
    {
        LoadOrReset(scene, mScene);
        SetSceneModified(false);
    }
    InformOthersSceneHeaderChanged(scene);
    CheckSyncQ();
}

// ---------------------------------------------------------------- recall filters

void cQRMSurfaceSceneManager::SceneGetRecallFilters(cJVNetMessage& message)
{
    cSurfaceScene stored;
    // Reads the store, not mScene; a scene that is not there answers with an empty filter.
    LoadOrReset(message.GetDataBufferUWORD(0), stored);
    SendFilter(stored.mRecallFilter, message.mConnectionId, message.mSource, M_REPLY_OK);
}

void cQRMSurfaceSceneManager::SceneSetRecallFilters(cJVNetMessage& message)
{
    // The length is checked before anything is read, as both the scene number and the filter come
    // out of this message.
    if (!cAudioDriver::HasPayload(message, kSetFiltersLength, GetName()))
    {
        return;
    }
    const UWORD scene = message.GetDataBufferUWORD(0);
    if (!sSceneNumber::IsStoredScene(scene))
    {
        DEBUG_ERR_TRACE("Recall filters for surface scene %d refused", int(scene));
        return;
    }
    cSurfaceScene stored;
    // The whole scene is loaded first so that saving it again changes only the filter and its
    // header flag. A scene without a file is created empty with the filter.
    LoadOrReset(scene, stored);
    int position = 2;
    stored.mRecallFilter.UnpackFromMessage(message, position);
    // The header flag must follow the filter, because it says whether the scene has filters
    // without the filter being read.
    stored.mHeader.mHasFilters = stored.mRecallFilter.AreAnyFiltersSet();
    // Only the filter and its flag are copied into the working scene. Its other unsaved changes
    // stay, and a later save of mScene does not bring the old filter back.
    if (scene == GetWorkingSceneNumber())
    {
        mScene.mRecallFilter = stored.mRecallFilter;
        mScene.mHeader.mHasFilters = stored.mHeader.mHasFilters;
    }
    SaveStored(scene, stored);
    // A mirrored manager hears of it through the header change, which queues the scene.
    InformOthersSceneHeaderChanged(scene);
    if (IsMirroring())
    {
        CheckSyncQ();
    }
}

void cQRMSurfaceSceneManager::CopyRecallFilters(UWORD source, std::vector<UWORD> targets)
{
    cSurfaceScene from;
    if (!sSceneNumber::IsStoredScene(source) || !GetStorage()->LoadScene(source, from))
    {
        DEBUG_ERR_TRACE("Recall filters of surface scene %d: no such scene to copy", int(source));
        return;
    }
    for (UWORD target : targets)
    {
        cSurfaceScene edited;
        // Loading the target first keeps its own data and the rest of its header.
        LoadOrReset(target, edited);
        edited.mRecallFilter = from.mRecallFilter;
        edited.mHeader.mHasFilters = from.mRecallFilter.AreAnyFiltersSet();
        SaveStored(target, edited);
        InformOthersSceneHeaderChanged(target);
        // mScene is now older than the store. Giving up its number makes the next UpdatemScene for
        // this target load it afresh, and the cleared flag keeps the old contents from being saved
        // first.
        if (target == GetWorkingSceneNumber())
        {
            SetWorkingSceneNumber(sSceneNumber::NO_SCENE);
            SetSceneModified(false);
        }
    }
}

// ---------------------------------------------------------------- scene updates

void cQRMSurfaceSceneManager::StoreUpdateSceneBase(UBYTE)
{
    mUpdateScene.Reset();
    // mScene may be the working copy of the update base and has to be emptied with it, or it would
    // keep the former base.
    if (GetWorkingSceneNumber() == sSceneNumber::UPDATE_BASE)
    {
        mScene.Reset();
    }
    switch (GetUpdateScope())
    {
    // A manual update starts from the last recalled scene as stored, or from an empty base if that
    // number is not a stored scene. An automatic one collects the present settings of the surface
    // objects instead.
    case nSceneUpdate::MANUAL:
        if (sSceneNumber::IsStoredScene(mLastSceneRecalled))
        {
            LoadOrReset(mLastSceneRecalled, mUpdateScene);
        }
        if (GetWorkingSceneNumber() == sSceneNumber::UPDATE_BASE)
        {
            mScene = mUpdateScene;
        }
        break;
    case nSceneUpdate::AUTO: AddAllObjectsToScene(sSceneNumber::UPDATE_BASE); break;
    default: break;
    }
}

// Adds one entry for each object the filter selects, and returns at least 2, because the soft
// controls and the name colour manager are queued whatever the filter says.
int cQRMSurfaceSceneManager::QueueManualUpdate(const sSceneObjectInfo& info)
{
    const cSurfaceSceneSafesOrRecallFilter& filter = mManualUpdateFilter;
    int queued = 0;
    auto queue = [&](UBYTE row, int instance) {
        AppendToActionQueue(EntryFor(info, row, instance));
        ++queued;
    };
    const sSurfaceSettingsSceneSafeRecallFilter& settings = filter.mSurfaceSettings;
    if (settings.IsSet(sSurfaceSettingsSceneSafeRecallFilter::LEFT_BANK_SWITCHER))
    {
        queue(ROW_LEFT_BANK, 1);
    }
    if (settings.IsSet(sSurfaceSettingsSceneSafeRecallFilter::RIGHT_BANK_SWITCHER))
    {
        queue(ROW_RIGHT_BANK, 1);
    }
    if (filter.mSoftRotaries.AreAnyFiltersSet())
    {
        queue(ROW_SOFT_ROTARIES, 1);
    }
    queue(ROW_SOFT_CONTROLS, 1);
    if (settings.IsSet(sSurfaceSettingsSceneSafeRecallFilter::LED_BRIGHTNESS))
    {
        queue(ROW_LED_BRIGHTNESS, 1);
    }
    // The filter counts strips from 0 and the object names from 1, so filter strip 0 asks "Surface
    // Strip, MIDI 01".
    for (int strip = 0; strip < cSurfaceSceneSafesOrRecallFilter::kNumberOfMIDIStrips; ++strip)
    {
        if (filter.mMIDIStrips[strip].IsSet(sMIDIStripSceneSafeRecallFilters::STRIP_SETTINGS))
        {
            queue(ROW_MIDI_STRIPS, strip + 1);
        }
    }
    queue(ROW_NAME_COLOUR, 1);
    // This order must match the filter, which keeps the three kinds one after another in a single
    // index. Kind 1, unit 2 is index kControllersPerKind + 2 and asks "Surface CY8 Manager 03".
    const UBYTE controllerRows[] = {ROW_CY6, ROW_CY8, ROW_CY1};
    for (int kind = 0; kind < 3; ++kind)
    {
        for (int unit = 0; unit < sIPControllersSceneSafeRecallFilter::kControllersPerKind; ++unit)
        {
            if (filter.mIPControllers.IsSet(kind * sIPControllersSceneSafeRecallFilter::kControllersPerKind + unit))
            {
                queue(controllerRows[kind], unit + 1);
            }
        }
    }
    for (int unit = 0; unit < cSurfaceSceneSafesOrRecallFilter::kNumberOfGPIOUnits; ++unit)
    {
        if (filter.mGPIOUnits[unit].AreAnyFiltersSet())
        {
            queue(ROW_GPIO, unit + 1);
        }
    }
    return queued;
}

void cQRMSurfaceSceneManager::ApplyManualScopeSceneUpdate(cJVNetMessage& message, int& position)
{
    // Unpacking into a local keeps the previous manual filter when the message is too short.
    cSurfaceSceneSafesOrRecallFilter filter;
    if (!filter.UnpackFromMessage(message, position))
    {
        DEBUG_ERR_TRACE("Surface scene update of %d bytes holds no whole update filter", int(message.GetLength()));
        // The waiting scenes are dropped before the update ends as failed, so none is left over
        // for the next one.
        GetUpdateScenes().clear();
        EndSceneUpdate(M_REPLY_FAIL);
        return;
    }
    mManualUpdateFilter = filter;
    sSceneObjectInfo info;
    info.mRequesterConnectionID = GetRequesterConnection();
    info.mRequesterHandle = GetRequesterHandle();
    info.mAction = MANUAL_SCENE_UPDATE_ACTION;
    int queued = 0;
    // Empties the list of scenes, using the same filter for each; a scene whose header shows no
    // data adds nothing. With only the left bank switcher selected and two scenes, one without
    // data, three entries are queued: the switcher, the soft controls and the name colour manager.
    while (!GetUpdateScenes().empty())
    {
        info.mSceneNumber = GetUpdateScenes().front();
        GetUpdateScenes().pop_front();
        cSceneHeader header;
        GetSceneHeader(info.mSceneNumber, header);
        if (header.mHasData)
        {
            queued += QueueManualUpdate(info);
        }
    }
    // The surface gets the filter before the first queued action is started below.
    if (mEvents != nullptr)
    {
        mEvents->SetUpdateFilters(mManualUpdateFilter);
    }
    // Zero means that no scene had data. There is then no action whose completion could end the
    // update, so it is ended here as a success.
    if (queued == 0)
    {
        EndSceneUpdate(M_REPLY_OK);
        return;
    }
    ProcessEvent(NEXT);
}
