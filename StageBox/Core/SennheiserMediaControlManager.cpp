// The media-control registry's lists and keys: registration and removal of
// devices, their state and cyclic values into the slots, assignments,
// clean-ups and the rebuilding of the lists from the slots.
#include "StageBox/Core/SennheiserMediaControlManager.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/SennheiserMediaControlDevice.h"

#include <cstdio>
#include <cstring>

// Each key starts from what its slot holds, so devices kept in storage are assigned again before
// an interface manager exists. Slot names count from one: index 0 gets number 1, index 49 number
// 50.
cSennheiserMediaControlManager::cSennheiserMediaControlManager(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, false, false)
{
    // The registry's block lies in front of its 50 slots' blocks.
    if (!mStoredEnabled.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        *mStoredEnabled = 0;
        mStoredEnabled.WriteGuards();
    }
    mSlots.reserve(kNumberOfSlots);
    mKeys.reserve(kNumberOfSlots);
    for (int i = 0; i < kNumberOfSlots; ++i)
    {
        char name[64];
        snprintf(name, sizeof(name), cSennheiserMediaControlDevice::kNameFormat, i + 1);
        mSlots.push_back(std::make_unique<cSennheiserMediaControlDevice>(this, name, storage));
        const cSennheiserMediaControlDevice& slot = *mSlots.back();
        mKeys.emplace_back(i, slot.GetHandle(), slot.GetInitId(), slot.GetAudioSource(), slot.GetAudioTargetLeft(),
                           slot.GetAudioTargetRight());
    }
    // Both lists hold pointers into mKeys, which is complete by now and must not grow or be
    // reordered later, or the pointers would no longer fit. A key belongs to exactly one of the
    // lists. With nothing stored, mFree runs from index 0 to 49 and is used from the back, so the
    // first new device gets index 49.
    for (tKey& key : mKeys)
    {
        (key.mInitId[0] != '\0' ? mAssigned : mFree).push_back(&key);
    }
    // Set directly, without a message. UpdateProtocolDeviceManagerRegistered compares with this
    // value, so after a start with stored devices it posts nothing until the assigned list becomes
    // empty.
    mRegistered = !mAssigned.empty();
    mRegisteredPublished = mRegistered;
    mCapacityExceeded = false;
    mCapacityPublished = false;
}

cSennheiserMediaControlManager::~cSennheiserMediaControlManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
    // The slots were given a pointer to this registry, so they are destroyed here, while its
    // members still exist, and not later in member order.
    for (std::unique_ptr<cSennheiserMediaControlDevice>& slot : mSlots)
    {
        slot.reset();
    }
}

// Gives a copy in list order, not in index order: two devices added to an empty registry yield 49,
// 48.
std::vector<int> cSennheiserMediaControlManager::AssignedSlots()
{
    std::lock_guard<std::mutex> guard(mListLock);
    std::vector<int> indices;
    for (const tKey* key : mAssigned)
    {
        indices.push_back(key->mSlotIndex);
    }
    return indices;
}

std::vector<int> cSennheiserMediaControlManager::FreeSlots()
{
    std::lock_guard<std::mutex> guard(mListLock);
    std::vector<int> indices;
    for (const tKey* key : mFree)
    {
        indices.push_back(key->mSlotIndex);
    }
    return indices;
}

// The caller holds mListLock and may use the key only as long as it does. Null means that the
// device has no slot; the update handlers then do nothing, so a late report for a removed device
// is ignored.
cSennheiserMediaControlManager::tKey* cSennheiserMediaControlManager::FindAssigned(const char* initId)
{
    for (tKey* key : mAssigned)
    {
        if (key->MatchDeviceInitId(initId))
        {
            return key;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- own values

void cSennheiserMediaControlManager::PostOwn(cJVNetMessage& message, UWORD parameter)
{
    // The registry is both sender and receiver: the new value comes back to it as a parameter
    // message instead of being set by the thread that made the report.
    message.mConnectionId = 0;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = parameter;
    SyscallSendMessage(message);
}

// Posts only on a change between none and some: the first device posts true, the second nothing,
// and false follows when the last one goes. Reads mAssigned, so mListLock must be held.
void cSennheiserMediaControlManager::UpdateProtocolDeviceManagerRegistered()
{
    const bool any = !mAssigned.empty();
    if (any != mRegistered)
    {
        mRegistered = any;
        cJVNetMessage message;
        message.AppendDataBufferUBYTE(BoolToUBYTE(any));
        PostOwn(message, DevicesRegistered);
    }
}

// Posts on each call, changed or not. The flag says that no free key is left: with 50 slots it
// turns true with the fiftieth device, not with the first one turned away.
void cSennheiserMediaControlManager::UpdateDeviceCapacity()
{
    mCapacityExceeded = mFree.empty();
    cJVNetMessage message;
    message.AppendDataBufferUBYTE(BoolToUBYTE(mCapacityExceeded));
    PostOwn(message, DeviceCapacityExceeded);
}

void cSennheiserMediaControlManager::FreeCapacityIfExceeded()
{
    // Posts only when a full registry gets room again. With 50 devices, the first removal posts
    // false; the next finds the flag already down and posts nothing.
    if (!mFree.empty() && mCapacityExceeded)
    {
        UpdateDeviceCapacity();
    }
}

void cSennheiserMediaControlManager::UpdateManagerConnected(bool connected)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTE(BoolToUBYTE(connected));
    PostOwn(message, ManagerConnected);
}

void cSennheiserMediaControlManager::UpdateAvailableDeviceTypes(const std::string& text)
{
    cJVNetMessage message;
    message.AppendDataBufferString(text.c_str());
    PostOwn(message, AvailableDeviceTypes);
}

void cSennheiserMediaControlManager::SendOnAvailableDeviceList(const std::string& text)
{
    UpdateAvailableDeviceTypes(text);
}

// ---------------------------------------------------------------- the interface manager's reports

void cSennheiserMediaControlManager::HandleStatusMessageUpdate(std::string, std::string) {}

void cSennheiserMediaControlManager::HandleDeviceConnectionStateUpdate(std::string initId, bool connected)
{
    std::lock_guard<std::mutex> guard(mListLock);
    if (tKey* key = FindAssigned(initId.c_str()))
    {
        key->UpdateConnected(connected);
    }
}

void cSennheiserMediaControlManager::HandleDeviceTypeValidUpdate(std::string initId, bool valid)
{
    std::lock_guard<std::mutex> guard(mListLock);
    if (tKey* key = FindAssigned(initId.c_str()))
    {
        key->SetDeviceTypeValid(valid);
    }
}

// Sends the slot only what changed: if just mMute differs, one message goes out. A full update
// sends all five values even when they equal the last ones, which brings a slot up to date
// whatever it held before.
void cSennheiserMediaControlManager::HandleStateDataUpdate(std::string initId,
                                                           sSennheiserMediaControlDeviceStateData state, bool full)
{
    std::lock_guard<std::mutex> guard(mListLock);
    tKey* key = FindAssigned(initId.c_str());
    if (key == nullptr || (state == key->mLastState && !full))
    {
        return;
    }
    // A reference into the key, not a copy, so mLastState may be overwritten only after the last
    // comparison.
    const sSennheiserMediaControlDeviceStateData& last = key->mLastState;
    if (full || state.mDeviceName != last.mDeviceName)
    {
        key->TransmitString(state.mDeviceName.c_str(), cSennheiserMediaControlDevice::DeviceName);
    }
    if (full || state.mFrequency != last.mFrequency)
    {
        key->TransmitULONG(ULONG(state.mFrequency), cSennheiserMediaControlDevice::Frequency);
    }
    if (full || state.mMute != last.mMute)
    {
        key->TransmitUBYTE(BoolToUBYTE(state.mMute), cSennheiserMediaControlDevice::Mute);
    }
    if (full || state.mEMAFOut != last.mEMAFOut)
    {
        key->TransmitSBYTE(SBYTE(state.mEMAFOut), cSennheiserMediaControlDevice::Gain);
    }
    if (full || state.mSRStereoMode != last.mSRStereoMode)
    {
        key->TransmitUBYTE(BoolToUBYTE(state.mSRStereoMode), cSennheiserMediaControlDevice::StereoMode);
    }
    key->mLastState = state;
}

void cSennheiserMediaControlManager::HandleCyclicDataUpdate(std::string initId,
                                                            sSennheiserMediaControlDeviceCyclicData cyclic, bool full)
{
    std::lock_guard<std::mutex> guard(mListLock);
    tKey* key = FindAssigned(initId.c_str());
    if (key == nullptr || (cyclic == key->mLastCyclic && !full))
    {
        return;
    }
    const sSennheiserMediaControlDeviceCyclicData& last = key->mLastCyclic;
    if (full || cyclic.mRFLevel != last.mRFLevel)
    {
        key->TransmitUBYTE(UBYTE(cyclic.mRFLevel), cSennheiserMediaControlDevice::RFLevel);
    }
    if (full || cyclic.mBatteryStatus != last.mBatteryStatus)
    {
        key->TransmitUBYTE(UBYTE(cyclic.mBatteryStatus), cSennheiserMediaControlDevice::Battery);
    }
    // A meter message carries peak, held peak and clip together, so a change of either level sends
    // all three. Clip follows the held peak alone: 99 leaves it off, 100 sets it. The two target
    // meters below work the same way.
    if (full || cyclic.mAudioPeak != last.mAudioPeak || cyclic.mAudioPeakhold != last.mAudioPeakhold)
    {
        key->mSourceClip = cyclic.mAudioPeakhold > 99;
        key->TransmitMeter(UBYTE(cyclic.mAudioPeak), UBYTE(cyclic.mAudioPeakhold), key->mSourceClip,
                           cSennheiserMediaControlDevice::SourceMeter);
    }
    if (full || cyclic.mAFPeak1 != last.mAFPeak1 || cyclic.mAFPeakhold1 != last.mAFPeakhold1)
    {
        key->mTargetLeftClip = cyclic.mAFPeakhold1 > 99;
        key->TransmitMeter(UBYTE(cyclic.mAFPeak1), UBYTE(cyclic.mAFPeakhold1), key->mTargetLeftClip,
                           cSennheiserMediaControlDevice::TargetLeftMeter);
    }
    if (full || cyclic.mAFPeak2 != last.mAFPeak2 || cyclic.mAFPeakhold2 != last.mAFPeakhold2)
    {
        key->mTargetRightClip = cyclic.mAFPeakhold2 > 99;
        key->TransmitMeter(UBYTE(cyclic.mAFPeak2), UBYTE(cyclic.mAFPeakhold2), key->mTargetRightClip,
                           cSennheiserMediaControlDevice::TargetRightMeter);
    }
    key->mLastCyclic = cyclic;
}

void cSennheiserMediaControlManager::HandleDeviceAssignedUpdate(std::string initId, eSennheiserMCDeviceType type,
                                                                bool connected, bool assigned)
{
    // Only assignments matter here; a removal frees its key through HandleDeviceRemovedUpdate.
    if (!assigned)
    {
        return;
    }
    // A longer init id would be cut in its slot and never found again; the worker refuses such an add before
    // it reaches the device, and this keeps any other path from taking a slot with it.
    if (initId.empty() || initId.size() > kInitIdLength)
    {
        DEBUG_ERR_TRACE("%s: a device whose init id has %zu characters gets no slot", GetName(), initId.size());
        // Goes through the worker's queue, so the interface manager is not called from inside its
        // own report. It is also emitted before the lock is taken.
        emit RemoveDeviceRequestedSignal(QString::fromStdString(initId));
        return;
    }
    std::lock_guard<std::mutex> guard(mListLock);
    RegisterNewDevice(initId, type, connected);
}

void cSennheiserMediaControlManager::RegisterNewDevice(const std::string& initId, eSennheiserMCDeviceType type,
                                                       bool connected)
{
    // A known device keeps its key without a Reset, so its audio source and targets stay. Stored
    // devices come this way after a start: InitialiseNewDevices requests them, and their
    // assignment reports find the keys built from the slots.
    if (tKey* key = FindAssigned(initId.c_str()))
    {
        key->SetDeviceInitId(initId.c_str());
        key->SetDeviceType(type);
        key->UpdateConnected(connected);
        UpdateDeviceCapacity();
        return;
    }
    if (!mFree.empty())
    {
        // Keys are taken from the back, where a removal puts them, so the slot freed last is used
        // first. Reset has to come before the new init id, because it empties the slot.
        tKey* key = mFree.back();
        mFree.pop_back();
        key->Reset();
        key->SetDeviceInitId(initId.c_str());
        key->SetDeviceType(type);
        key->UpdateConnected(connected);
        mAssigned.push_back(key);
        UpdateProtocolDeviceManagerRegistered();
        UpdateDeviceCapacity();
        return;
    }
    // With no free key, the first device in the list that is unconnected, muted and without a
    // target gives up its slot. Its key stays where it is in mAssigned, so the registered state
    // does not change. If no device qualifies, the new one gets no slot and nothing is posted.
    for (tKey* key : mAssigned)
    {
        if (!key->mConnected && key->IsMutedWithNoTargetSet())
        {
            key->Reset();
            key->SetDeviceInitId(initId.c_str());
            key->SetDeviceType(type);
            key->UpdateConnected(connected);
            UpdateDeviceCapacity();
            return;
        }
    }
}

void cSennheiserMediaControlManager::HandleDeviceRemovedUpdate(std::string initId, bool)
{
    std::lock_guard<std::mutex> guard(mListLock);
    // erase returns the following position, so the loop steps on by itself only when nothing was
    // erased. The key moves to mFree under the same lock, and other threads never find it in
    // neither list.
    for (auto it = mAssigned.begin(); it != mAssigned.end();)
    {
        tKey* key = *it;
        if (key->MatchDeviceInitId(initId.c_str()))
        {
            key->Reset();
            it = mAssigned.erase(it);
            mFree.push_back(key);
        }
        else
        {
            ++it;
        }
    }
    UpdateProtocolDeviceManagerRegistered();
    FreeCapacityIfExceeded();
}

void cSennheiserMediaControlManager::HandleManagerConnectionStateUpdate(bool connected)
{
    UpdateManagerConnected(connected);
    // Asked for on a disconnect as well as on a connect. The worker fetches the list later on its
    // own thread, not from within this report.
    emit AvailableDeviceLibraryListRequestedSignal();
}

void cSennheiserMediaControlManager::DeviceTypeUpdate(const std::string& initId, eSennheiserMCDeviceType type)
{
    std::lock_guard<std::mutex> guard(mListLock);
    if (tKey* key = FindAssigned(initId.c_str()))
    {
        key->SetDeviceType(type);
    }
}

// ---------------------------------------------------------------- requests of the slots

void cSennheiserMediaControlManager::RequestDeviceStateUpdate(const char* initId)
{
    // The characters are copied into the QString, so the slot's text may change before the worker
    // gets to the queued request. The two requests below rely on the same copy.
    emit RequestDeviceStateUpdateSignal(QString::fromUtf8(initId));
}

void cSennheiserMediaControlManager::RequestDeviceSetMute(const char* initId, UBYTE mute)
{
    emit DeviceSetMuteRequestSignal(QString::fromUtf8(initId), mute);
}

void cSennheiserMediaControlManager::RequestDeviceSetGain(const char* initId, SBYTE step)
{
    emit DeviceSetGainRequestSignal(QString::fromUtf8(initId), step);
}

// ---------------------------------------------------------------- assignments and clean-ups

std::vector<std::string> cSennheiserMediaControlManager::IdleDevices()
{
    // The caller holds mListLock. The init ids are copied, because the keys may be reset as soon
    // as the lock is released.
    std::vector<std::string> idle;
    for (const tKey* key : mAssigned)
    {
        if (!key->mConnected && key->IsMutedWithNoTargetSet())
        {
            idle.push_back(key->mInitId);
        }
    }
    return idle;
}

void cSennheiserMediaControlManager::ClearAllUnconnectedAndMutedDevices()
{
    std::vector<std::string> idle;
    {
        // The lock ends with this block, before the signals go out: a directly connected receiver
        // that calls back into the registry would otherwise lock the mutex a second time. If the
        // worker has no interface manager it drops the requests, and the devices keep their keys.
        std::lock_guard<std::mutex> guard(mListLock);
        idle = IdleDevices();
    }
    // The keys are freed when the interface manager reports each removal.
    for (const std::string& initId : idle)
    {
        emit RemoveDeviceRequestedSignal(QString::fromUtf8(initId.c_str()));
    }
}

void cSennheiserMediaControlManager::UnassignLocked(bool unconnectedOnly)
{
    // Only the channels go; the devices stay in mAssigned and keep their slots. The caller holds
    // mListLock.
    for (tKey* key : mAssigned)
    {
        if (!unconnectedOnly || !key->mConnected)
        {
            key->UnassignAllChannels();
        }
    }
}

void cSennheiserMediaControlManager::UnassignAllUnconnectedChannels()
{
    std::lock_guard<std::mutex> guard(mListLock);
    UnassignLocked(true);
}

void cSennheiserMediaControlManager::UnassignAllChannels()
{
    std::lock_guard<std::mutex> guard(mListLock);
    UnassignLocked(false);
}

void cSennheiserMediaControlManager::SetAudioSource(const QString& initId, sAudioSource source)
{
    // Kept in a local because constData points into it and must stay valid through the search. An
    // init id without an assigned key changes nothing.
    const QByteArray text = initId.toUtf8();
    std::lock_guard<std::mutex> guard(mListLock);
    if (tKey* key = FindAssigned(text.constData()))
    {
        key->SetAudioSource(source);
    }
}

void cSennheiserMediaControlManager::SetAudioTargetLeft(const QString& initId, sAudioTarget target)
{
    const QByteArray text = initId.toUtf8();
    std::lock_guard<std::mutex> guard(mListLock);
    if (tKey* key = FindAssigned(text.constData()))
    {
        key->SetAudioTargetLeft(target);
    }
}

void cSennheiserMediaControlManager::SetAudioTargetRight(const QString& initId, sAudioTarget target)
{
    const QByteArray text = initId.toUtf8();
    std::lock_guard<std::mutex> guard(mListLock);
    if (tKey* key = FindAssigned(text.constData()))
    {
        key->SetAudioTargetRight(target);
    }
}

bool cSennheiserMediaControlManager::UpdateSennheiserMediaControlEnabled(bool enabled)
{
    // The return value says whether the setting changed. Setting the same value again emits no
    // signal and leaves all assignments alone.
    if (enabled == GetSystemEnabled())
    {
        return false;
    }
    *mStoredEnabled = BoolToUBYTE(enabled);
    emit SennheiserMediaControlSystemEnableSignal(enabled);
    if (!enabled)
    {
        {
            // Unassigning comes first, since a device with a target does not count as idle and the
            // clean-up would pass over it. The block must end before the clean-up, which locks the
            // same mutex: one thread cannot lock a std::mutex twice. Devices still connected are
            // not idle and keep their keys.
            std::lock_guard<std::mutex> guard(mListLock);
            UnassignLocked(false);
        }
        ClearAllUnconnectedAndMutedDevices();
    }
    return true;
}

void cSennheiserMediaControlManager::RemoveAllDevices()
{
    // Nothing is removed yet when this returns. The worker does it later and empties the keys even
    // if it has no interface manager.
    emit RemoveAllDevicesRequestedSignal();
}

void cSennheiserMediaControlManager::SetSuppressSennheiserUpdates(bool suppress, bool suppressBeforeUnassigning)
{
    // While the system is off the request is dropped, not kept for a later enable.
    if (GetSystemEnabled())
    {
        emit SuppressUpdates(suppress, suppressBeforeUnassigning);
    }
}

// ---------------------------------------------------------------- suspending and rebuilding

void cSennheiserMediaControlManager::ResetDeviceKeysLocked()
{
    // Unlike in ResetAllDevices, the slots keep their devices and assignments, from which
    // ReInitDeviceKeys can rebuild. The loop adds to mFree only and clears mAssigned afterwards,
    // so the list it walks does not change under it.
    for (tKey* key : mAssigned)
    {
        key->ResetKeyStateOnly();
        mFree.push_back(key);
    }
    mAssigned.clear();
    UpdateProtocolDeviceManagerRegistered();
    FreeCapacityIfExceeded();
}

void cSennheiserMediaControlManager::ResetDeviceKeys()
{
    std::lock_guard<std::mutex> guard(mListLock);
    ResetDeviceKeysLocked();
}

void cSennheiserMediaControlManager::ResetAllDevices()
{
    std::lock_guard<std::mutex> guard(mListLock);
    for (tKey* key : mAssigned)
    {
        // Empties the slot along with the key, so a later ReInitDeviceKeys finds nothing to
        // rebuild from it.
        key->Reset();
        mFree.push_back(key);
    }
    mAssigned.clear();
    UpdateProtocolDeviceManagerRegistered();
    FreeCapacityIfExceeded();
}

void cSennheiserMediaControlManager::ReInitDeviceKeys()
{
    std::vector<std::string> rebuilt;
    {
        std::lock_guard<std::mutex> guard(mListLock);
        // All keys must be free first, or the search below would miss those still assigned. After
        // a suppression that kept the slots, the list is already empty and this changes nothing.
        ResetDeviceKeysLocked();
        for (std::unique_ptr<cSennheiserMediaControlDevice>& slot : mSlots)
        {
            if (!slot->IsDeviceInitialisedWithAssignments())
            {
                continue;
            }
            // The free key that names this slot, so that every slot keeps exactly one key.
            tKey* key = nullptr;
            for (auto it = mFree.begin(); it != mFree.end(); ++it)
            {
                if ((*it)->mSlotHandle == slot->GetHandle())
                {
                    // The key is read before erase, which invalidates the iterator; the loop then
                    // has to be left at once.
                    key = *it;
                    mFree.erase(it);
                    break;
                }
            }
            if (key == nullptr)
            {
                continue;
            }
            // Saved because the assignment below replaces the whole record, mConnected included.
            const bool connected = key->mConnected;
            *key = tKey(key->mSlotIndex, slot->GetHandle(), slot->GetInitId(), slot->GetAudioSource(),
                        slot->GetAudioTargetLeft(), slot->GetAudioTargetRight());
            // The slot's own flag is left as it is; the record follows what was last sent there.
            key->mConnected = connected;
            key->UpdateConnected(false);
            mAssigned.push_back(key);
            UpdateProtocolDeviceManagerRegistered();
            // Posts once for each rebuilt slot: with all 50 in use, the first 49 messages say
            // false and the last says true.
            UpdateDeviceCapacity();
            rebuilt.push_back(key->mInitId);
        }
    }
    // The signals wait until the lock is released, and InitialiseNewDevices takes it again for
    // itself.
    for (const std::string& initId : rebuilt)
    {
        emit RequestDeviceStateUpdateSignal(QString::fromUtf8(initId.c_str()));
    }
    InitialiseNewDevices();
}

void cSennheiserMediaControlManager::InitialiseNewDevices()
{
    // The init ids are copied under the lock and requested after it. Each request makes the worker
    // assign the device, and the report that follows finds the key still in mAssigned, so the
    // device returns to its own slot.
    std::vector<std::string> initIds;
    {
        std::lock_guard<std::mutex> guard(mListLock);
        for (const tKey* key : mAssigned)
        {
            initIds.push_back(key->mInitId);
        }
    }
    for (const std::string& initId : initIds)
    {
        emit AddNewDeviceRequestedSignal(QString::fromUtf8(initId.c_str()));
    }
}
