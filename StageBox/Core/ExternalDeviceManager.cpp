/*
 * Keeps track of which wireless receiver occupies which slot, with one record per slot and two
 * lists of pointers that divide the records into registered and free. Reports from the receiver
 * side come in by node name, find their record and go through it to the slot as messages; a value
 * from an unknown device leads to an attempt to register it and a request for its full status.
 * Source assignments also come by name. A slot whose device is disconnected and has no assigned
 * channel may pass to another device. Requests from the slots leave as signals.
 */
#include "StageBox/Core/ExternalDeviceManager.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ExternalDevice.h"

#include <cstdio>
#include <cstring>

namespace
{
// The categories that DeviceDiscovered accepts. Others are refused even if DefaultChannelCount
// knows them, as with DEV_CATEGORY_AXT.
bool IsTakenCategory(DevCategory_t category)
{
    return category == DEV_CATEGORY_ULXD || category == DEV_CATEGORY_QLXD || category == DEV_CATEGORY_AD;
}

// Stands in when a full status carries a channel count of 0.
UBYTE DefaultChannelCount(DevCategory_t category)
{
    switch (category)
    {
    case DEV_CATEGORY_AXT:
    case DEV_CATEGORY_PSM1000:
    case DEV_CATEGORY_AD:
        return 2;
    case DEV_CATEGORY_ULXD:
    case DEV_CATEGORY_QLXD:
        return 1;
    default:
        return 0;
    }
}

// Guards the sums of parameter and channel: channel 4 added to BatteryBars (0x1014) would give
// 0x1018, which is the RF level of channel 0.
bool IsChannel(int channel)
{
    return channel >= 0 && channel < cExternalDeviceManager::kChannels;
}
} // namespace

// Creates the slots in order and fills each record from what its slot holds. A slot with a node
// name goes to the registered list and one with an empty name to the free list, so the
// registrations follow from the stored names alone.
cExternalDeviceManager::cExternalDeviceManager(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, false, false)
{
    // The manager's block lies in front of the 50 slots' blocks.
    if (!mStoredSettings.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        (*mStoredSettings)[kSystemActive] = 0;
        mStoredSettings.WriteGuards();
    }
    mSlots.reserve(kNumberOfSlots);
    // The records get their final number before the loop because both lists hold pointers into
    // this vector; resizing it later could leave them dangling.
    mKeys.resize(kNumberOfSlots);
    for (int i = 0; i < kNumberOfSlots; ++i)
    {
        char name[32];
        // Names count from 1 while slot indices count from 0: index 0 is "External Device 001" and
        // index 49 is "External Device 050".
        snprintf(name, sizeof(name), cExternalDevice::kNameFormat, i + 1);
        mSlots.push_back(std::make_unique<cExternalDevice>(this, name, storage));
        const cExternalDevice& slot = *mSlots.back();
        sDeviceKey& key = mKeys[size_t(i)];
        key.mSlotIndex = i;
        key.mHandle = slot.GetHandle();
        // A restored device counts as disconnected until a report says otherwise.
        key.mConnected = false;
        key.mCategory = slot.GetCategory();
        key.mChannelCount = slot.GetChannelCount();
        key.mQuadversityMode = slot.GetQuadversityMode();
        const size_t length = strnlen(slot.GetNodeName(), cExternalDevice::kNodeNameLength);
        memcpy(key.mNodeName, slot.GetNodeName(), length);
        key.mNodeName[length] = '\0';
        for (int channel = 0; channel < kChannels; ++channel)
        {
            key.mAudioSources[channel] = slot.GetAudioSource(channel);
        }
        (key.mNodeName[0] != '\0' ? mRegistered : mFree).push_back(&key);
    }
    // Set directly and not through UpdateDevicesRegistered, so devices found at construction post
    // no flag message.
    mDevicesRegistered = !mRegistered.empty();
    mDevicesRegisteredPublished = mDevicesRegistered;
}

// The registry takes itself out of the object system first, while its slots still exist.
cExternalDeviceManager::~cExternalDeviceManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
    // In slot order; each unregisters itself.
    for (std::unique_ptr<cExternalDevice>& slot : mSlots)
    {
        slot.reset();
    }
}

// Zero-based slot indices in the order of the registered list: slot order after construction, with
// later registrations appended at the end.
std::vector<int> cExternalDeviceManager::RegisteredSlots() const
{
    std::vector<int> indices;
    for (const sDeviceKey* key : mRegistered)
    {
        indices.push_back(key->mSlotIndex);
    }
    return indices;
}

std::vector<int> cExternalDeviceManager::FreeSlots() const
{
    std::vector<int> indices;
    for (const sDeviceKey* key : mFree)
    {
        indices.push_back(key->mSlotIndex);
    }
    return indices;
}

// Linear search with an exact comparison; null when no registered record has the name. The name
// itself must not be null, as it goes to strcmp.
cExternalDeviceManager::sDeviceKey* cExternalDeviceManager::FindRegistered(const char* name)
{
    for (sDeviceKey* key : mRegistered)
    {
        if (key->MatchNodeName(name))
        {
            return key;
        }
    }
    return nullptr;
}

cExternalDeviceManager::sDeviceKey* cExternalDeviceManager::FindRegistered(const QString& name)
{
    for (sDeviceKey* key : mRegistered)
    {
        if (key->MatchNodeNameAsQString(name))
        {
            return key;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- registration

bool cExternalDeviceManager::DeviceDiscovered(const char* name, DevCategory_t category, bool connected,
                                              bool reportFull)
{
    // Returns true if the device has a record afterwards. It tries an existing record, then a free
    // slot, then the slot of a disconnected device without assignments. An empty name is refused
    // because it is the mark of a free slot when the lists are built.
    if (!IsTakenCategory(category) || name == nullptr || name[0] == '\0')
    {
        return false;
    }
    // A longer name would be cut in its slot and never found again: every report would take a new slot.
    if (strnlen(name, cExternalDevice::kNodeNameLength + 1) > cExternalDevice::kNodeNameLength)
    {
        DEBUG_ERR_TRACE("External device name longer than %zu characters refused", cExternalDevice::kNodeNameLength);
        return false;
    }
    if (sDeviceKey* known = FindRegistered(name))
    {
        known->UpdateDeviceCategory(category);
        // A false value does not disconnect a known device here; DeviceConnectionUpdated and
        // DeviceFullStatusUpdate do that.
        if (connected)
        {
            known->UpdateConnected(true);
        }
        return true;
    }
    if (!mFree.empty())
    {
        // Slots are taken from the end of the list: if all 50 are free after construction, the
        // first device gets index 49.
        sDeviceKey* key = mFree.back();
        mFree.pop_back();
        // SetNodeName marks the record disconnected, so the connection must be reported after it.
        key->SetNodeName(name, category);
        if (connected)
        {
            key->UpdateConnected(true);
        }
        mRegistered.push_back(key);
        UpdateDevicesRegistered();
        // Clears the flag even if this was the last free slot: the flag stands for a refused
        // device, not for an empty free list.
        UpdateDeviceCapacity(true);
        return true;
    }
    // With no slot free, the first registered device that is both disconnected and without
    // assignments gives way.
    for (sDeviceKey* key : mRegistered)
    {
        if (!key->mConnected && key->IsMuted())
        {
            // Clears the former device's count, mode and sources before the new name goes in. The
            // record stays in the registered list, so neither list changes and the registered flag
            // still holds.
            key->Reset();
            key->SetNodeName(name, category);
            if (connected)
            {
                key->UpdateConnected(true);
            }
            UpdateDeviceCapacity(true);
            return true;
        }
    }
    // A device that is not connected is refused silently unless the caller asked for the report.
    if (connected || reportFull)
    {
        UpdateDeviceCapacity(false);
    }
    return false;
}

// An unknown device is registered only if it is connected and a slot is free, so this path neither
// displaces another device nor raises the capacity flag.
void cExternalDeviceManager::DeviceConnectionUpdated(const char* name, bool connected, DevCategory_t category)
{
    if (sDeviceKey* key = FindRegistered(name))
    {
        key->UpdateConnected(connected);
    }
    else if (connected && !mFree.empty())
    {
        DeviceDiscovered(name, category, true, false);
    }
}

// The full status is requested only after the device has a record, since DeviceFullStatusUpdate
// drops a status for an unknown name.
void cExternalDeviceManager::AttemptToAddDeviceAndForceFullUpdate(const char* name, DevCategory_t category)
{
    if (DeviceDiscovered(name, category, true, false))
    {
        emit RequestingFullStatusUpdate(QString::fromLatin1(name));
    }
}

// Returns null even when the registration has just succeeded: the caller then drops its single
// value, and the requested full status is to bring it with the rest. The next report finds the
// record.
cExternalDeviceManager::sDeviceKey* cExternalDeviceManager::KeyForUpdate(const char* name, DevCategory_t category)
{
    if (sDeviceKey* key = FindRegistered(name))
    {
        return key;
    }
    AttemptToAddDeviceAndForceFullUpdate(name, category);
    return nullptr;
}

void cExternalDeviceManager::DeviceModelNameUpdated(const char* name, DevCategory_t category, const char* text)
{
    DeviceStringUpdated(name, category, text, cExternalDevice::ModelName);
}

void cExternalDeviceManager::DeviceNameUpdated(const char* name, DevCategory_t category, const char* text)
{
    DeviceStringUpdated(name, category, text, cExternalDevice::DeviceName);
}

void cExternalDeviceManager::DeviceStringUpdated(const char* name, DevCategory_t category, const char* text,
                                                 UWORD parameter)
{
    if (sDeviceKey* key = KeyForUpdate(name, category))
    {
        key->TransmitString(text, parameter);
    }
}

// Count and mode go through the record's Update methods, so a repeated report sends nothing,
// unlike the texts and readings.
void cExternalDeviceManager::ChannelCountUpdated(const char* name, DevCategory_t category, UBYTE count)
{
    if (sDeviceKey* key = KeyForUpdate(name, category))
    {
        key->UpdateChannelCount(count);
    }
}

void cExternalDeviceManager::QuadversityModeUpdated(const char* name, DevCategory_t category, UBYTE mode)
{
    if (sDeviceKey* key = KeyForUpdate(name, category))
    {
        key->UpdateQuadversityMode(mode);
    }
}

void cExternalDeviceManager::DeviceChannelNameUpdated(const char* name, DevCategory_t category, const char* text,
                                                      int channel)
{
    // Tested before the lookup, so a bad channel number does not register an unknown device
    // either.
    if (!IsChannel(channel))
    {
        return;
    }
    if (sDeviceKey* key = KeyForUpdate(name, category))
    {
        key->TransmitString(text, UWORD(cExternalDevice::ChannelName + channel));
    }
}

// One value update per reading: a known channel of a known device gets the value; an unknown device is
// registered and asked for its whole status instead.
#define EXTERNAL_DEVICE_VALUE_UPDATE(function, type, transmit, parameter)                                           \
    void cExternalDeviceManager::function(const char* name, DevCategory_t category, type value, int channel)     \
    {                                                                                                            \
        if (!IsChannel(channel))                                                                                 \
        {                                                                                                        \
            return;                                                                                              \
        }                                                                                                        \
        if (sDeviceKey* key = KeyForUpdate(name, category))                                                      \
        {                                                                                                        \
            key->transmit(value, UWORD(cExternalDevice::parameter + channel));                                   \
        }                                                                                                        \
    }

// The type and the transmit method of each line must agree with each other and with the slot's
// width for that parameter. DeviceFreqUpdated for channel 1, for example, sends a ULONG as
// parameter 0x1030 + 1 = 0x1031.
EXTERNAL_DEVICE_VALUE_UPDATE(DeviceBatteryBarsUpdated, UBYTE, TransmitUBYTE, BatteryBars)
EXTERNAL_DEVICE_VALUE_UPDATE(DeviceBatteryTypeUpdated, UBYTE, TransmitUBYTE, BatteryType)
EXTERNAL_DEVICE_VALUE_UPDATE(DeviceBatteryMinsUpdated, UWORD, TransmitUWORD, BatteryMins)
EXTERNAL_DEVICE_VALUE_UPDATE(DevicePowerSourceUpdated, UBYTE, TransmitUBYTE, PowerSource)
EXTERNAL_DEVICE_VALUE_UPDATE(DeviceRFLevelUpdated, SWORD, TransmitSWORD, RFLevel)
EXTERNAL_DEVICE_VALUE_UPDATE(DeviceFreqUpdated, ULONG, TransmitULONG, Freq)
EXTERNAL_DEVICE_VALUE_UPDATE(DeviceRMSAudioLevelUpdated, SLONG, TransmitSLONG, RMSAudioLevel)
EXTERNAL_DEVICE_VALUE_UPDATE(DevicePeakAudioLevelUpdated, SLONG, TransmitSLONG, PeakAudioLevel)
EXTERNAL_DEVICE_VALUE_UPDATE(DeviceGainUpdated, SBYTE, TransmitSBYTE, Gain)
EXTERNAL_DEVICE_VALUE_UPDATE(DeviceMuteUpdated, UBYTE, TransmitUBYTE, Mute)

#undef EXTERNAL_DEVICE_VALUE_UPDATE

void cExternalDeviceManager::DeviceFullStatusUpdate(const char* name, bool connected,
                                                    sShureDeviceSimpleDataModel model)
{
    // Does not register: a status that arrives after its device has lost its slot is ignored.
    sDeviceKey* key = FindRegistered(name);
    if (key == nullptr)
    {
        return;
    }
    key->UpdateDeviceCategory(model.mCategory);
    key->UpdateConnected(connected);
    // A count of 0 is replaced by the category's default: 2 for DEV_CATEGORY_AD, 1 for
    // DEV_CATEGORY_ULXD.
    key->UpdateChannelCount(model.mChannelCount != 0 ? model.mChannelCount : DefaultChannelCount(model.mCategory));
    key->UpdateQuadversityMode(model.mQuadversityMode);
    key->TransmitString(model.mModelName.c_str(), cExternalDevice::ModelName);
    key->TransmitString(model.mDeviceName.c_str(), cExternalDevice::DeviceName);
    // Sends all channels whatever the channel count is, so the model's values also replace old
    // readings in channels the device does not use.
    for (int c = 0; c < kChannels; ++c)
    {
        const UWORD channel = UWORD(c);
        key->TransmitString(model.mChannelName[c].c_str(), UWORD(cExternalDevice::ChannelName + channel));
        key->TransmitUBYTE(model.mBatteryBars[c], UWORD(cExternalDevice::BatteryBars + channel));
        key->TransmitUBYTE(model.mBatteryType[c], UWORD(cExternalDevice::BatteryType + channel));
        key->TransmitUWORD(model.mBatteryMins[c], UWORD(cExternalDevice::BatteryMins + channel));
        key->TransmitUBYTE(model.mPowerSource[c], UWORD(cExternalDevice::PowerSource + channel));
        // Only the first antenna entry of a channel becomes its RF level.
        key->TransmitSWORD(model.mAntennaLevel[c][0], UWORD(cExternalDevice::RFLevel + channel));
        key->TransmitULONG(model.mFrequency[c], UWORD(cExternalDevice::Freq + channel));
        key->TransmitSLONG(model.mRMSLevel[c], UWORD(cExternalDevice::RMSAudioLevel + channel));
        key->TransmitSLONG(model.mPeakLevel[c], UWORD(cExternalDevice::PeakAudioLevel + channel));
        key->TransmitSBYTE(model.mGain[c], UWORD(cExternalDevice::Gain + channel));
        key->TransmitUBYTE(model.mMute[c], UWORD(cExternalDevice::Mute + channel));
    }
}

// ---------------------------------------------------------------- assignment and clean-up

void cExternalDeviceManager::DeviceAudioSourceSet(const QString& name, sAudioSource source, UBYTE channel)
{
    if (!IsChannel(channel))
    {
        return;
    }
    if (sDeviceKey* key = FindRegistered(name))
    {
        key->SetAudioSource(source, channel);
    }
}

// Returns false only if the name is not registered, which tells DeviceAllAudioSourceSet to
// register it and try again.
bool cExternalDeviceManager::AttemptDeviceAllAudioSourceSet(const QString& name, UBYTE category, UBYTE count,
                                                            UBYTE mode, sAudioSource s0, sAudioSource s1,
                                                            sAudioSource s2, sAudioSource s3)
{
    sDeviceKey* key = FindRegistered(name);
    if (key == nullptr)
    {
        return false;
    }
    // The given count and mode are used only while the device is disconnected and of the same
    // category; for a connected device, the values it reported stay. The sources below are set in
    // either case.
    if (SLONG(category) == SLONG(key->mCategory) && !key->mConnected)
    {
        key->UpdateChannelCount(count);
        key->UpdateQuadversityMode(mode);
    }
    const sAudioSource sources[kChannels] = {s0, s1, s2, s3};
    for (int channel = 0; channel < kChannels; ++channel)
    {
        key->SetAudioSource(sources[channel], channel);
    }
    return true;
}

// Tries the assignment, registers the device if it is unknown, then tries once more.
void cExternalDeviceManager::DeviceAllAudioSourceSet(const QString& name, UBYTE category, UBYTE count, UBYTE mode,
                                                     sAudioSource s0, sAudioSource s1, sAudioSource s2,
                                                     sAudioSource s3)
{
    if (AttemptDeviceAllAudioSourceSet(name, category, count, mode, s0, s1, s2, s3))
    {
        return;
    }
    const QByteArray local = name.toLocal8Bit();
    // A name that cannot be a node name (too long for the slot) would never match its record again.
    const bool fits = size_t(local.size()) <= cExternalDevice::kNodeNameLength;
    // Registers the device as disconnected and without raising the capacity flag. Because the new
    // record is disconnected and has the given category, the second attempt also takes over count
    // and mode.
    if (fits && DeviceDiscovered(local.constData(), DevCategory_t(category), false, false))
    {
        if (!AttemptDeviceAllAudioSourceSet(name, category, count, mode, s0, s1, s2, s3))
        {
            DEBUG_ERR_TRACE("Could not restore External RF Device: \"%s\", failed to update sources",
                            local.constData());
        }
        return;
    }
    DEBUG_ERR_TRACE("Could not restore External RF Device: \"%s\", could not register device", local.constData());
}

// Frees slots by the same test that DeviceDiscovered uses for reuse: disconnected and every
// channel muted. Devices that are connected or still assigned stay.
void cExternalDeviceManager::ClearingAllUnconnectedAndMutedDevices()
{
    for (auto it = mRegistered.begin(); it != mRegistered.end();)
    {
        sDeviceKey* key = *it;
        if (!key->mConnected && key->IsMuted())
        {
            key->Reset();
            // Erasing yields the next position, so the loop advances only in the other branch. The
            // freed record goes to the end of the free list and is thus among the first to be
            // handed out again.
            it = mRegistered.erase(it);
            mFree.push_back(key);
        }
        else
        {
            ++it;
        }
    }
    UpdateDevicesRegistered();
    if (!mFree.empty() && mCapacityExceeded)
    {
        UpdateDeviceCapacity(true);
    }
}

// The devices stay registered, but now meet the test for reuse, so a later clean-up or a new
// device can take their slots.
void cExternalDeviceManager::UnassigningAllUnconnectedChannels()
{
    for (sDeviceKey* key : mRegistered)
    {
        if (!key->mConnected)
        {
            key->UnassignAllChannels();
        }
    }
}

// Includes connected devices; these keep their slots, as reuse also requires a disconnected
// device.
void cExternalDeviceManager::UnassigningAllChannels()
{
    for (sDeviceKey* key : mRegistered)
    {
        key->UnassignAllChannels();
    }
}

// ---------------------------------------------------------------- flags

void cExternalDeviceManager::PostOwnFlag(UWORD parameter, bool value)
{
    // The registry addresses the message to itself, as a record does for its slot, so the new
    // value takes the normal message path.
    cJVNetMessage message;
    message.mConnectionId = 0;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = parameter;
    message.AppendDataBufferUBYTE(BoolToUBYTE(value));
    SyscallSendMessage(message);
}

// Called after the registered list changes; posts only when it goes from empty to filled or back,
// not for each device.
void cExternalDeviceManager::UpdateDevicesRegistered()
{
    const bool any = !mRegistered.empty();
    if (any != mDevicesRegistered)
    {
        mDevicesRegistered = any;
        PostOwnFlag(DevicesRegistered, any);
    }
}

void cExternalDeviceManager::UpdateDeviceCapacity(bool available)
{
    // The argument has the opposite sense of the member, so equal values mean a change. With the
    // member false, a refusal (false) sets it to true and posts 1; a second refusal finds true
    // against false and posts nothing.
    if (available == mCapacityExceeded)
    {
        mCapacityExceeded = !available;
        PostOwnFlag(DeviceCapacityExceeded, !available);
    }
}

// ---------------------------------------------------------------- requests from the slots

void cExternalDeviceManager::RequestDeviceLocate(const char* name, bool on)
{
    // The signal carries its own QString copy of the name, so a queued receiver does not depend on
    // the slot's buffer.
    emit DeviceLocateRequested(QString::fromLatin1(name), on);
}

// Nothing is recorded here: the gain reading changes when the device reports it through
// DeviceGainUpdated or a full status.
void cExternalDeviceManager::RequestDeviceSetGain(const char* name, UBYTE channel, SBYTE gain)
{
    emit DeviceSetGainRequested(QString::fromLatin1(name), channel, gain);
}

void cExternalDeviceManager::RequestDeviceSetMute(const char* name, UBYTE channel, UBYTE mute)
{
    emit DeviceSetMuteRequested(QString::fromLatin1(name), channel, mute);
}
