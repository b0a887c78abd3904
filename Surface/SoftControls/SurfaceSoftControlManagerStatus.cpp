// The soft-key manager's status: building and reading it, scene recalls with
// their safes, scene stores and change tracking.
#include "Surface/SoftControls/SurfaceSoftControlManager.h"

#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

// Sizes are summed first because the length is set before packing, so each setting's GetSizeofData
// has to agree with what PackMessage writes. Byte 0 is the version, bytes 1-2 the switch count,
// bytes 3-4 the LED count; from byte 5 come entries 0 to 23 (switches), then 24 to 47 (LEDs). Each
// entry is dereferenced, so none may be null.
void cSurfaceSoftControlManager::BuildStatus(const tSettings& settings, cJVNetMessage& status)
{
    UWORD length = kStatusHeaderLength;
    for (const std::unique_ptr<cSoftSetting>& setting : settings)
    {
        length = UWORD(length + setting->GetSizeofData());
    }
    status.SetLength(length);
    status.SetDataBufferUBYTE(kStatusVersion, 0);
    status.SetDataBufferUWORD(kMaximumKeys, 1);
    status.SetDataBufferUWORD(kMaximumKeys, 3);
    UWORD offset = kStatusHeaderLength;
    for (const std::unique_ptr<cSoftSetting>& setting : settings)
    {
        setting->PackMessage(status, offset);
    }
}

void cSurfaceSoftControlManager::GetStatus(const tSettings& settings, const cJVNetMessage& request)
{
    cJVNetMessage reply;
    BuildStatus(settings, reply);
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    SyscallSendMessage(reply);
}

// Leaves offset behind the last setting read, so that a second call carries on with the next
// group. On false, offset and read are left part-way and the caller has to drop both.
bool cSurfaceSoftControlManager::ReadSettings(const cJVNetMessage& message, UWORD& offset, UWORD count,
                                              tReadSettings& read) const
{
    for (UWORD k = 0; k < count; ++k)
    {
        bool complete = false;
        std::unique_ptr<cSoftSetting> setting(mSettingFactory->FromJVNetMessage(message, offset, &complete));
        if (!complete)
        {
            return false;
        }
        // Settings past the 24th are read to find the next ones, and dropped.
        if (k < kMaximumKeys)
        {
            // With a count of 30, settings 0 to 23 are kept and 24 to 29 only move offset on.
            read.push_back(std::move(setting));
        }
    }
    return true;
}

void cSurfaceSoftControlManager::SetStatus(tSettings& settings, const cJVNetMessage& message, bool ignoreSafes)
{
    // An empty message counts as version 0 and is refused below.
    const UBYTE version = message.GetLength() > 0 ? message.GetDataBufferUBYTE(0) : 0;
    if (version != 1 && version != 2)
    {
        DEBUG_ERR_TRACE("Version number mismatch, Version  = %d", int(version));
        return;
    }
    if (message.GetLength() < kStatusHeaderLength)
    {
        DEBUG_ERR_TRACE("%s: a status of %d bytes has no setting counts", kName, int(message.GetLength()));
        return;
    }
    const UWORD switches = message.GetDataBufferUWORD(1);
    const UWORD leds = message.GetDataBufferUWORD(3);
    // Every setting the counts announce must be there before any is applied.
    UWORD offset = kStatusHeaderLength;
    tReadSettings readSwitches;
    tReadSettings readLEDs;
    // The switches have to be read first, since offset then stands where the LED settings begin.
    if (!ReadSettings(message, offset, switches, readSwitches) || !ReadSettings(message, offset, leds, readLEDs))
    {
        DEBUG_ERR_TRACE("%s: a status of %d bytes ends before its %d switch and %d LED settings; nothing is applied",
                        kName, int(message.GetLength()), int(switches), int(leds));
        return;
    }
    ApplyStatusSettings(settings, readSwitches, 0, kSwitchSettingMethod, ignoreSafes);
    ApplyStatusSettings(settings, readLEDs, kMaximumKeys, kLEDSettingMethod, ignoreSafes);
}

// Setting k of read goes to entry first + k. A short list still covers the other keys: after 10
// settings, keys 10 to 23 become unused with the LED off, unless the filter holds them.
void cSurfaceSoftControlManager::ApplyStatusSettings(tSettings& settings, const tReadSettings& read, UWORD first,
                                                     UWORD informMethod, bool ignoreSafes)
{
    const cUnusedSoftSetting unused(RGB_LED_OFF);
    for (UBYTE k = 0; k < kMaximumKeys; ++k)
    {
        if (!ignoreSafes && GetSceneSafeRecallFilter(k))
        {
            continue;
        }
        const cSoftSetting& setting = k < read.size() ? *read[k] : static_cast<const cSoftSetting&>(unused);
        // The update has to come first in the condition because it does the work; a store changes
        // only copies, so it marks and announces nothing. The LED setting of key index 3 goes out
        // as method 0x1048 + 3 = 0x104B.
        if (UpdateSoftSettingIfDifferent(settings, setting, UWORD(first + k)) && !mStoring)
        {
            mChanged[k] = true;
            cJVNetMessage inform;
            inform.mConnectionId = 0xFFFF;
            inform.mDestination = 0xFFFF;
            inform.mMethod = UWORD(informMethod + k);
            settings[first + k]->SetLengthAndPackMessage(inform);
            InformOtherObjects(inform);
        }
    }
}

// Returns false for an equal setting, which spares the storage write and the control rebuild. The
// array owns the copy made here; the caller keeps its own setting.
bool cSurfaceSoftControlManager::UpdateSoftSettingIfDifferent(tSettings& settings, const cSoftSetting& setting,
                                                              UWORD index)
{
    if (index >= kNumberOfSettings || *settings[index] == setting)
    {
        return false;
    }
    settings[index].reset(setting.CreateNewCopy());
    if (!mStoring)
    {
        // Both calls take only an index, not the array, so they are skipped while settings holds a
        // store's copies.
        WriteSlot(index);
        RebuildControl(index);
    }
    return true;
}

// True means the key keeps the setting already in the array. In a recall that is a safe key; in a
// store it is a key whose current setting goes into the result, chosen by the change marks when
// tracking, otherwise by the store filter. With no filter, no key is kept.
bool cSurfaceSoftControlManager::GetSceneSafeRecallFilter(UBYTE key) const
{
    if (key >= kMaximumKeys)
    {
        return false;
    }
    if (!mStoring)
    {
        return mRecallSafes[key];
    }
    if (mTrackingChanges)
    {
        return mChanged[key];
    }
    return mStoreFilter != nullptr && mStoreFilter->GetSoftKeyStoreFilter(key);
}

// Merges the stored status in the message with the current settings and replies with the result,
// leaving mSettings alone. With tracking on and only key 3 changed, the reply has the current key
// 3 and the message's settings for the other keys. The change marks stay set.
void cSurfaceSoftControlManager::UpdateCurrentStore(const cJVNetMessage& message)
{
    if (mTrackingChanges && !GetDirty())
    {
        cJVNetMessage reply;
        reply.mConnectionId = message.mConnectionId;
        reply.mDestination = message.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = M_REPLY_FAIL;
        SyscallSendMessage(reply);
        return;
    }
    // Has to be set before SetStatus, which otherwise would filter by the recall safes, write
    // storage and rebuild controls.
    mStoring = true;
    tSettings copies;
    for (UWORD index = 0; index < kNumberOfSettings; ++index)
    {
        copies[index].reset(mSettings[index]->CreateNewCopy());
    }
    SetStatus(copies, message, false);
    GetStatus(copies, message);
    mStoring = false;
}

void cSurfaceSoftControlManager::SetTrackingChanges(const cJVNetMessage& message)
{
    // An empty message turns tracking off. The marks are cleared either way, so tracking starts
    // with no key changed.
    mTrackingChanges = message.GetLength() > 0 && message.GetDataBufferUBYTE(0) != 0;
    ResetDirtyFlags();
}

bool cSurfaceSoftControlManager::GetDirty() const
{
    for (const bool changed : mChanged)
    {
        if (changed)
        {
            return true;
        }
    }
    return false;
}

void cSurfaceSoftControlManager::ResetDirtyFlags()
{
    mChanged.fill(false);
}

// Index 24, the first LED setting, gives 0x1030 + 24 = 0x1048, which is kLEDSettingMethod.
void cSurfaceSoftControlManager::InformOtherObjectsOfNewSoftSetting(UWORD index)
{
    if (index >= kNumberOfSettings)
    {
        return;
    }
    cJVNetMessage inform;
    inform.mConnectionId = 0xFFFF;
    inform.mDestination = 0xFFFF;
    // The switch settings' parameters run on into the LED settings'.
    inform.mMethod = UWORD(kSwitchSettingMethod + index);
    mSettings[index]->SetLengthAndPackMessage(inform);
    InformOtherObjects(inform);
}
