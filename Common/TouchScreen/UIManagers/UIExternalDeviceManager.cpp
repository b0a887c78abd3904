/*
 * Turns user actions into requests to the engine and the engine's reports into flags the GUI can
 * show. A request is posted to this object itself, reaches EntrypointMessage and goes out from
 * there over the links; a report enters the same function and travels on as a queued signal. The
 * flag members have no lock, so once construction is done they are written on the GUI thread
 * alone. The registered and capacity flags are stored as reported but published masked by the
 * system-active flag.
 */
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceMessages.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

using namespace nExternalDeviceMessages;

namespace
{
typedef cUIExternalDeviceManager tManager;
// Each entry here also needs its case in EntrypointMessage, or the link exists but the request is
// never forwarded. The object's nine parameters span 0x1000 to 0x1008; 0x1004 is in neither table
// and falls through to the base class.
constexpr UWORD kOutbound[] = {tManager::kUnassignAllSources, tManager::kUnassignAllUnconnectedDevices,
                               tManager::kClearAllOfflineAndUnconnectedDevices, tManager::kAudioSourceRequest,
                               tManager::kSetSystemActive};
constexpr UWORD kInbound[] = {tManager::kDevicesRegistered, tManager::kDeviceCapacityExceeded,
                              tManager::kSystemActive};
} // namespace

cUIExternalDeviceManager::cUIExternalDeviceManager(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters)
{
    RegisterMetaTypes();
    for (int i = 0; i < kNumberOfDevices; ++i)
    {
        char name[48];
        std::snprintf(name, sizeof(name), "%s %d", kDeviceName, i + 1);
        // Names count from 1 while indices count from 0: index 0 is "UI External Device 1", index
        // 49 "UI External Device 50". No parent is passed, so the destructor has to delete the
        // devices.
        mDevices[size_t(i)] = new cUIExternalDevice(UBYTE(i), name);
    }
    for (cUIExternalDevice* device : mDevices)
    {
        connect(device, &cUIExternalDevice::AudioSourceChanged, this, &tManager::AudioSourceChanged);
    }
    // Queued on purpose: the emit happens on the syscall thread, and a direct call would write the
    // unguarded flags there.
    connect(this, &tManager::PrivateDevicesRegisteredUpdated, this, &tManager::SetDevicesRegistered,
            Qt::QueuedConnection);
    connect(this, &tManager::PrivateDeviceCapacityUpdated, this, &tManager::SetDeviceCapacity, Qt::QueuedConnection);
    connect(this, &tManager::PrivateShureSystemActiveUpdated, this, &tManager::SetShureSystemActive,
            Qt::QueuedConnection);
    QueueLinks();
    // Direct, so detection already follows the new state when SetShureSystemActive goes on to
    // publish the other two flags.
    connect(this, &tManager::ShureSystemActiveUpdated, this, &tManager::ExternalRFSystemActiveStateChanged,
            Qt::DirectConnection);
    mDetectionEnabled = mSystemActive;
}

cUIExternalDeviceManager::~cUIExternalDeviceManager()
{
    DestroyDrivers();
    for (cUIExternalDevice*& device : mDevices)
    {
        delete device;
        device = nullptr;
    }
}

void cUIExternalDeviceManager::QueueLinks()
{
    // The engine's end carries the discovery prefix, this object's end is its bare name. Both ends
    // use the same parameter number, so the engine's 0x1005 arrives here as method 0x1005 and one
    // enum serves both directions.
    const std::string engine = nDiscoveryPrefixes::StageBox() + kEngineName;
    for (UWORD parameter : kOutbound)
    {
        QueueLink(GetName(), parameter, engine, parameter, false);
    }
    for (UWORD parameter : kInbound)
    {
        QueueLink(engine, parameter, GetName(), parameter, true);
    }
}

void cUIExternalDeviceManager::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    for (cUIExternalDevice* device : mDevices)
    {
        if (device != nullptr)
        {
            device->DestroyDrivers();
        }
    }
    // The destructor calls this again after an earlier release; the check keeps the object from
    // being unregistered twice.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUIExternalDeviceManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kUnassignAllSources:
    case kUnassignAllUnconnectedDevices:
    case kClearAllOfflineAndUnconnectedDevices:
    case kAudioSourceRequest:
    case kSetSystemActive:
        // The payload is not examined on the way out; whatever the Post methods packed is what the
        // linked objects get.
        InformOtherObjects(message);
        return;
    case kDevicesRegistered:
    case kDeviceCapacityExceeded:
    case kSystemActive:
    {
        // Must come before byte 0 is read; a report that fails the check is dropped and changes no
        // flag.
        if (!Fits(*this, message, 1))
        {
            return;
        }
        const bool value = UBYTEToBool(message.GetDataBufferUBYTE(0));
        if (message.mMethod == kDevicesRegistered)
        {
            emit PrivateDevicesRegisteredUpdated(value);
        }
        else if (message.mMethod == kDeviceCapacityExceeded)
        {
            emit PrivateDeviceCapacityUpdated(value);
        }
        else
        {
            emit PrivateShureSystemActiveUpdated(value);
        }
        return;
    }
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

// Does not return null while the object lives, but index 50 and index 0 give the same device, so a
// caller that must tell them apart has to check the range first.
cUIExternalDevice* cUIExternalDeviceManager::GetExternalDevice(UBYTE index) const
{
    if (index >= kNumberOfDevices)
    {
        DEBUG_ERR_TRACE("Unknown External Device index: %d", int(index));
        return mDevices[0];
    }
    return mDevices[index];
}

bool cUIExternalDeviceManager::FindExternalDevice(sAudioSource source, cUIExternalDevice*& device,
                                                  UBYTE& deviceIndex, UBYTE& channel) const
{
    device = nullptr;
    channel = 255;
    // Muted stands for no real source; searching for it would merely name the first muted channel.
    if (source.mSourceType == SOURCE_MUTED_CHANNEL)
    {
        return false;
    }
    for (int i = 0; i < kNumberOfDevices; ++i)
    {
        for (UBYTE c = 0; c < cUIExternalDevice::kChannels; ++c)
        {
            if (mDevices[size_t(i)]->AudioSource(c) == source)
            {
                device = mDevices[size_t(i)];
                deviceIndex = UBYTE(i);
                channel = c;
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- flags (GUI thread)

void cUIExternalDeviceManager::SetExternalDeviceDetectionEnabled(bool enabled)
{
    if (enabled != mDetectionEnabled)
    {
        mDetectionEnabled = enabled;
        emit externalDeviceDetectionEnabledChanged(enabled);
    }
}

// Stores the raw report even while the system is inactive. With mSystemActive false, a report of
// true is kept but published as false; once the system turns active, SetShureSystemActive
// publishes true without a new report.
void cUIExternalDeviceManager::SetDevicesRegistered(bool registered)
{
    if (registered != mDevicesRegistered)
    {
        mDevicesRegistered = registered;
        emit DevicesRegisteredUpdated(mSystemActive && registered);
    }
}

void cUIExternalDeviceManager::SetDeviceCapacity(bool exceeded)
{
    if (exceeded != mDeviceCapacityExceeded)
    {
        mDeviceCapacityExceeded = exceeded;
        emit DeviceCapacityUpdated(mSystemActive && exceeded);
    }
}

void cUIExternalDeviceManager::SetShureSystemActive(bool active)
{
    if (active == mSystemActive)
    {
        return;
    }
    // Has to be set before the first emit, because ExternalRFSystemActiveStateChanged reads the
    // member, not the signal's argument. The other two signals are repeated since their masked
    // values may change although the raw flags did not.
    mSystemActive = active;
    emit ShureSystemActiveUpdated(active);
    emit DevicesRegisteredUpdated(active && mDevicesRegistered);
    emit DeviceCapacityUpdated(active && mDeviceCapacityExceeded);
}

// Overwrites whatever SetExternalDeviceDetectionEnabled stored, so a user's choice lasts until the
// system state next changes. It emits without comparing, even when detection already had this
// value.
void cUIExternalDeviceManager::ExternalRFSystemActiveStateChanged()
{
    mDetectionEnabled = mSystemActive;
    emit externalDeviceDetectionEnabledChanged(mDetectionEnabled);
}

void cUIExternalDeviceManager::AudioSourceChanged(UBYTE device, UBYTE channel, sAudioSource source)
{
    emit ExternalDeviceAudioSourceChanged(device, channel, source);
}

// ---------------------------------------------------------------- requests (GUI thread)

void cUIExternalDeviceManager::PostSetSystemActive(bool active)
{
    // mSystemActive is left alone here: the request is 0x1008, and the flag moves when the engine
    // reports 0x1007.
    PostToSelf(*this, kSetSystemActive, QByteArray(1, char(BoolToUBYTE(active))));
}

void cUIExternalDeviceManager::PostUnassignAllSources()
{
    PostToSelf(*this, kUnassignAllSources);
}

void cUIExternalDeviceManager::PostUnassignAllUnconnectedDevices()
{
    PostToSelf(*this, kUnassignAllUnconnectedDevices);
}

void cUIExternalDeviceManager::PostClearAllOfflineAndUnconnectedDevices()
{
    PostToSelf(*this, kClearAllOfflineAndUnconnectedDevices);
}

void cUIExternalDeviceManager::PostAudioSource(QString nodeName, UBYTE channel, const sAudioSource& source)
{
    // Bytes 0 to 8 hold the name, 9 the channel, 10 the source type, 11 and 12 the source number
    // with its high byte first, 13 in all. Source number 300 (0x012C) goes out as 0x01, 0x2C.
    QByteArray payload = NameField(nodeName, kNodeNameLength + 1);
    payload.append(char(channel));
    payload.append(char(source.mSourceType));
    payload.append(char(source.mSourceNumber >> 8));
    payload.append(char(source.mSourceNumber & 0xFF));
    PostToSelf(*this, kAudioSourceRequest, payload);
}

void cUIExternalDeviceManager::Locate(UBYTE deviceIndex)
{
    // Checked here rather than through GetExternalDevice, whose fallback would make a bad index
    // toggle device 0.
    if (deviceIndex >= kNumberOfDevices)
    {
        return;
    }
    cUIExternalDevice* const device = mDevices[deviceIndex];
    if (device->DeviceName().isEmpty() || !device->IsConnected())
    {
        return;
    }
    device->PostLocateOn(!device->IsLocateOn());
}
