// Requests from the worker thread: gain, mute and locate to a receiver, a
// full status from the kept model, and assignments handed back to the
// registry. Each waits on mStartStopMutex while the stack is being started or
// stopped, then holds the stack's lock (when it runs) so that it never meets
// the stack threads' reports to the registry.
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ExternalDeviceManager.h"
#include "StageBox/Core/Shure/ShureDeviceManager.h"

#include <cstring>

namespace
{
// The stack's lock for one operation, when the stack runs; mStartStopMutex is held by the caller.
class cStackLock
{
public:
    // StartLib and StopLib run with mStartStopMutex held, so the answer in started stays true
    // until the destructor has run.
    explicit cStackLock(bool started) : mProtect(started ? acn_port_protect() : 0) {}
    ~cStackLock() { acn_port_unprotect(mProtect); }
    // A copy would release the stack's lock a second time for one acquisition.
    cStackLock(const cStackLock&) = delete;
    cStackLock& operator=(const cStackLock&) = delete;

private:
    acn_protect_t mProtect;
};
} // namespace

// The record doesn't hold its name, so each key's CID is turned into text again and its first
// eight characters are compared; the first match in map order wins. name must not be null. The
// pointer leads into mDevices, where HandleExpired and ReconnectDevices erase records, so use it
// only while the lock is held.
cShureDeviceManager::DeviceRecord_t* cShureDeviceManager::FindByName(const char* name)
{
    for (auto& device : mDevices)
    {
        if (NodeNameFromCID(device.first) == name)
        {
            return &device.second;
        }
    }
    return nullptr;
}

// The record is tested for null first, so an unknown name is turned down without a trace. Channels
// run from 0 to 3, the size of the model's per-channel arrays; SetGain relies on this check before
// it indexes mGain.
bool cShureDeviceManager::CheckedForControl(DeviceRecord_t* record, const char* name, UBYTE channel,
                                            bool checkChannel)
{
    if (record == nullptr)
    {
        return false;
    }
    if (checkChannel && channel > 3)
    {
        DEBUG_ERR_TRACE("Invalid device channel index");
        return false;
    }
    // Both tests are needed: a refused or lost receiver keeps its record and its session pointer
    // so that ReconnectDevices can add it again.
    if (record->mState != STATE_CONNECTED || record->mSession == nullptr)
    {
        DEBUG_NOTIF_TRACE("External device not connected: '%s'", name);
        return false;
    }
    return true;
}

// Writes one byte to one property. The session is used unchecked, so callers go through
// CheckedForControl first. The model is not touched here: until it is updated elsewhere, SetGain
// goes on comparing with the old gain.
bool cShureDeviceManager::SendSet(DeviceRecord_t& record, unsigned address, UBYTE value)
{
    dmp_address_s descriptor;
    get_dmp_address(&descriptor, address, 0, 2, 0, 1, 0, 1);
    component_s* foreign = sdt_find_component(record.mModel.mCid.data());
    const int result = dmp_tx_set_property(mLocalComponent, foreign, record.mSession, &descriptor, &value, 1, 1);
    dmp_tx_flush_all();
    return result == 0;
}

// Limits the gain to the family's range before sending. A request for 50 becomes 0 on an AXT
// receiver and 42 on the others; -30 stays -30 on AXT and becomes -18 elsewhere.
void cShureDeviceManager::SetGain(const char* name, UBYTE channel, SBYTE gain)
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    // IsLibStarted lets go of mLibStartedMutex before it returns, so the stack's lock is not taken
    // inside it and the lock order holds.
    cStackLock lock(IsLibStarted());
    DeviceRecord_t* record = FindByName(name);
    if (!CheckedForControl(record, name, channel, true))
    {
        return;
    }
    const bool axt = record->mModel.mCategory == DEV_CATEGORY_AXT;
    const int low = axt ? -30 : -18;
    const int high = axt ? 0 : 42;
    const SBYTE limited = SBYTE(gain < low ? low : gain > high ? high : gain);
    // The limited value is compared, not the requested one: with the model at 42, a request for 50
    // sends nothing.
    if (limited == record->mModel.mGain[channel])
    {
        return;
    }
    // Channels lie 0x10000 apart, so channel 2 is at 0x2020102. The cast keeps the sign in two's
    // complement: -5 goes out as 251.
    SendSet(*record, 0x2000102u + 0x10000u * channel, UBYTE(limited));
}

// Unlike the gain, the mute is not compared with the model: a request that passes the checks is
// sent even if it changes nothing. Channel 1 gives address 0x2010104.
void cShureDeviceManager::SetMute(const char* name, UBYTE channel, UBYTE mute)
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    cStackLock lock(IsLibStarted());
    DeviceRecord_t* record = FindByName(name);
    if (CheckedForControl(record, name, channel, true))
    {
        SendSet(*record, 0x2000104u + 0x10000u * channel, mute);
    }
}

// Locate concerns the whole receiver, so the channel check is switched off and the 0 is a filler.
// On and off are two separate properties, each triggered by writing 1; the flag picks the address,
// not the value.
void cShureDeviceManager::SetLocate(const char* name, bool on)
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    cStackLock lock(IsLibStarted());
    DeviceRecord_t* record = FindByName(name);
    if (CheckedForControl(record, name, 0, false))
    {
        SendSet(*record, on ? 0x1000021u : 0x1000027u, 1);
    }
}

// Needs no session, so CheckedForControl is left out: a lost receiver is reported too, as not
// connected and with what its model still holds. An unknown name reports nothing.
void cShureDeviceManager::RequestingFullStatusUpdate(const char* name)
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    cStackLock lock(IsLibStarted());
    DeviceRecord_t* record = FindByName(name);
    if (record != nullptr)
    {
        const bool connected = record->mState == STATE_CONNECTED;
        // Report runs the call before it returns, so capturing by reference is enough. The
        // registry must not call back from here into a method that takes mStartStopMutex, which is
        // not recursive.
        Report([&](cExternalDeviceManager& registry) { registry.DeviceFullStatusUpdate(name, connected, record->mModel); });
    }
}

// No record is looked up: the assignment goes to the registry under any name, whether or not a
// receiver of that name is present. Note that the registry takes the source before the channel.
void cShureDeviceManager::DeviceSetAudioSourceRequested(const QString& name, UBYTE channel, sAudioSource source)
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    cStackLock lock(IsLibStarted());
    Report([&](cExternalDeviceManager& registry) { registry.DeviceAudioSourceSet(name, source, channel); });
}

void cShureDeviceManager::DeviceSetAllAudioSourceRequested(const QString& name, UBYTE category, UBYTE count,
                                                           UBYTE mode, sAudioSource s0, sAudioSource s1,
                                                           sAudioSource s2, sAudioSource s3)
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    cStackLock lock(IsLibStarted());
    Report([&](cExternalDeviceManager& registry) {
        registry.DeviceAllAudioSourceSet(name, category, count, mode, s0, s1, s2, s3);
    });
}

void cShureDeviceManager::ClearAllUnconnectedAndMutedDevices()
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    cStackLock lock(IsLibStarted());
    Report([](cExternalDeviceManager& registry) { registry.ClearingAllUnconnectedAndMutedDevices(); });
}

void cShureDeviceManager::UnassignAllUnconnectedChannels()
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    cStackLock lock(IsLibStarted());
    Report([](cExternalDeviceManager& registry) { registry.UnassigningAllUnconnectedChannels(); });
}

void cShureDeviceManager::UnassignAllChannels()
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    cStackLock lock(IsLibStarted());
    Report([](cExternalDeviceManager& registry) { registry.UnassigningAllChannels(); });
}

// -1 can't be confused with a state, as eState starts at 0: a receiver found but not yet joined
// gives 0. The value is copied under the lock and may be out of date once returned.
int cShureDeviceManager::DeviceState(const char* name)
{
    std::lock_guard<std::mutex> guard(mStartStopMutex);
    cStackLock lock(IsLibStarted());
    const DeviceRecord_t* record = FindByName(name);
    return record != nullptr ? record->mState : -1;
}
