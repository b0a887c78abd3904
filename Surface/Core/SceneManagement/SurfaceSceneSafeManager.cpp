/*
 * Keeps one set of scene safes in guarded storage, with mAllSafe as a derived flag per MIDI strip.
 * The set is replaced whole by SetStatus or SetAllSettings, or changed for one strip by
 * SetMIDIStripAllSafe. Whole sets are unpacked into a local copy first, so a message that cannot
 * be unpacked leaves the stored set as it was. After a replacement UpdateAllChannelSafes must run,
 * or the flags would no longer match the set.
 */
#include "Surface/Core/SceneManagement/SurfaceSceneSafeManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cSurfaceSceneSafeManager::cSurfaceSceneSafeManager(const char* name, cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters)
{
    mOutMessage.SetMinCapacity(cSurfaceSceneSafesOrRecallFilter::kMessageLength + 1);
    if (!mSafes.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mSafes->Reset();
        mSafes.WriteGuards();
    }
    // The flags are not stored. They start as false and are worked out from the set just taken or
    // reset.
    mAllSafe.fill(false);
    UpdateAllChannelSafes();
}

cSurfaceSceneSafeManager::~cSurfaceSceneSafeManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- messages

void cSurfaceSceneSafeManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The strips occupy consecutive methods, with the end excluded, so the strip number is the
    // method less M_MIDI_STRIP_ALL_SAFE.
    if (method >= M_MIDI_STRIP_ALL_SAFE && method < M_MIDI_STRIP_ALL_SAFE + kNumberOfMIDIStrips)
    {
        OnMIDIStripAllSafe(message);
    }
    else if (method == M_ALL_SAFES)
    {
        OnAllSafes(message);
    }
    else if (method == M_ALL_SET_CURRENT_STORE)
    {
        SetStatus(message);
    }
    else if (method == M_ALL_GET_CURRENT_STORE)
    {
        GetStatus(message);
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cSurfaceSceneSafeManager::OnMIDIStripAllSafe(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    SetMIDIStripAllSafe(UBYTE(message.mMethod - M_MIDI_STRIP_ALL_SAFE), message.GetDataBufferUBYTE(0) != 0);
    // Passes the one flag on to that strip's subscribers; SetMIDIStripAllSafe has already informed
    // those of the whole set.
    InformOtherObjects(message);
}

void cSurfaceSceneSafeManager::OnAllSafes(cJVNetMessage& message)
{
    // A refused set is not relayed, so subscribers never get one that this object did not take.
    if (!SetAllSettings(message))
    {
        return;
    }
    InformOtherObjects(message);
}

void cSurfaceSceneSafeManager::SetStatus(const cJVNetMessage& message)
{
    if (message.GetLength() < 1 || message.GetDataBufferUBYTE(0) != SURFACE_SCENE_SAFE_MANAGER_VERSION1)
    {
        DEBUG_ERR_TRACE("Version mismatch");
        return;
    }
    cSurfaceSceneSafesOrRecallFilter safes;
    // Starts behind the version byte; SetAllSettings, whose message has no version, starts at 0.
    int position = 1;
    if (!safes.UnpackFromMessage(message, position))
    {
        DEBUG_ERR_TRACE("%s: status of %d bytes holds no whole safes set", GetName(), int(message.GetLength()));
        return;
    }
    *mSafes = safes;
    UpdateAllChannelSafes();
    // A status message carries the version byte and another method, so it cannot be relayed as
    // OnAllSafes does; the set is packed afresh.
    InformOtherObjectsOfAllSettingsChanged();
}

void cSurfaceSceneSafeManager::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    // The version byte and then the packed set, the layout SetStatus takes.
    reply.AppendDataBufferUBYTE(SURFACE_SCENE_SAFE_MANAGER_VERSION1);
    AppendSafes(reply);
    SyscallSendMessage(reply);
}

void cSurfaceSceneSafeManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    cJVNetMessage update;
    // Brings a new subscriber up to date with either the whole set or one strip's flag, sent under
    // the subscriber's own method.
    if (sourceMethod == M_ALL_SAFES)
    {
        AppendSafes(update);
    }
    else if (sourceMethod >= M_MIDI_STRIP_ALL_SAFE && sourceMethod < M_MIDI_STRIP_ALL_SAFE + kNumberOfMIDIStrips)
    {
        update.AppendDataBufferUBYTE(mAllSafe[sourceMethod - M_MIDI_STRIP_ALL_SAFE] ? 1 : 0);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    update.mConnectionId = connectionId;
    update.mDestination = handle;
    update.mSource = GetHandle();
    update.mMethod = destinationMethod;
    SyscallSendMessage(update);
}

// ---------------------------------------------------------------- the set

void cSurfaceSceneSafeManager::AppendSafes(cJVNetMessage& message) const
{
    mSafes->PackIntoMessage(message);
}

void cSurfaceSceneSafeManager::UpdateAllChannelSafes()
{
    for (UBYTE strip = 0; strip < kNumberOfMIDIStrips; ++strip)
    {
        const bool safe = mSafes->mMIDIStrips[strip].AreAllFiltersSet();
        // Only a strip whose flag turns is announced. If a strip had its filters all set and a new
        // set clears one, its flag goes from true to false and 0 is sent; strips that stay as they
        // were send nothing.
        if (safe != mAllSafe[strip])
        {
            mAllSafe[strip] = safe;
            InformOtherObjectsOfSceneSafeChange(UWORD(M_MIDI_STRIP_ALL_SAFE + strip), safe);
        }
    }
}

void cSurfaceSceneSafeManager::SetMIDIStripAllSafe(UBYTE strip, bool safe)
{
    // Messages from OnMIDIStripAllSafe are already in range; the test protects the array from
    // other callers.
    if (strip >= kNumberOfMIDIStrips)
    {
        DEBUG_ERR_TRACE("%s: MIDI strip %d refused", GetName(), int(strip));
        return;
    }
    sMIDIStripSceneSafeRecallFilters& record = mSafes->mMIDIStrips[strip];
    record.mFlags[sMIDIStripSceneSafeRecallFilters::STRIP_SETTINGS] = safe;
    record.mFlags[sMIDIStripSceneSafeRecallFilters::NAME_COLOUR] = safe;
    // Written directly, without UpdateAllChannelSafes, so no message for the single strip goes out
    // from here. A caller that needs one sends it, as OnMIDIStripAllSafe does by relaying.
    mAllSafe[strip] = safe;
    InformOtherObjectsOfAllSettingsChanged();
}

void cSurfaceSceneSafeManager::InformOtherObjectsOfAllSettingsChanged()
{
    // Saves packing the set when nobody would receive it.
    if (!HasSubscribers(M_ALL_SAFES))
    {
        return;
    }
    // The message is reused between calls and AppendSafes adds at the end, so without this the new
    // set would follow the previous one.
    mOutMessage.SetLength(0);
    AppendSafes(mOutMessage);
    mOutMessage.mConnectionId = kNoConnection;
    mOutMessage.mDestination = kNoHandle;
    mOutMessage.mSource = GetHandle();
    mOutMessage.mMethod = M_ALL_SAFES;
    InformOtherObjects(mOutMessage);
}

void cSurfaceSceneSafeManager::InformOtherObjectsOfSceneSafeChange(UWORD method, bool safe)
{
    InformParameterUBYTE(method, safe ? 1 : 0);
}

bool cSurfaceSceneSafeManager::SetAllSettings(const cJVNetMessage& message)
{
    int position = 0;
    cSurfaceSceneSafesOrRecallFilter safes;
    if (!safes.UnpackFromMessage(message, position))
    {
        DEBUG_ERR_TRACE("%s: safes set of %d bytes refused", GetName(), int(message.GetLength()));
        return false;
    }
    *mSafes = safes;
    // Comes after the copy, since the flags are worked out from mSafes and not from the local set.
    UpdateAllChannelSafes();
    return true;
}
