/*
 * Carries the user's requests to the engine's manager and the engine's reports back to the screen,
 * with links that use the same method number at both ends. A request is packed by a Post method
 * and posted to this object itself; EntrypointMessage then passes it on over the links. A report
 * is decoded in EntrypointMessage and crosses to the Set slots through queued signals, so the
 * flags and the type list are written on one thread. The registered and capacity flags are stored
 * raw but announced as false while the system is off. The device mirrors report their own changes,
 * which are re-emitted here with the device index.
 */
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceMessages.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QRegularExpression>

#include <cstdio>

using namespace nExternalDeviceMessages;

namespace
{
// Requests, linked from this object to the engine. The same methods must stand in the forwarding
// cases of EntrypointMessage: one that is missing there falls through to cNetObject, and one that
// is missing here has no link to travel on.
constexpr UWORD kOutbound[] = {
    cUISennheiserMediaControlManager::UnassignAllSources,
    cUISennheiserMediaControlManager::UnassignAllUnconnectedDevices,
    cUISennheiserMediaControlManager::ClearAllOfflineAndUnconnectedDevices,
    cUISennheiserMediaControlManager::SetAudioSource,
    cUISennheiserMediaControlManager::SetAudioTargetLeft,
    cUISennheiserMediaControlManager::SetAudioTargetRight,
    cUISennheiserMediaControlManager::SetSystemActive,
    cUISennheiserMediaControlManager::AddProtocolDevice,
    cUISennheiserMediaControlManager::RemoveProtocolDevice,
};
// Reports, linked from the engine to this object. Each has a decoding case in EntrypointMessage.
constexpr UWORD kInbound[] = {
    cUISennheiserMediaControlManager::ManagerInitialised, cUISennheiserMediaControlManager::AvailableDeviceTypes,
    cUISennheiserMediaControlManager::DevicesRegistered, cUISennheiserMediaControlManager::DeviceCapacityExceeded,
    cUISennheiserMediaControlManager::SystemEnabled,
};
} // namespace

cUISennheiserMediaControlManager::cUISennheiserMediaControlManager(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters)
{
    // Comes before the connections because Qt can queue a signal only when its argument types are
    // known to the meta-type system.
    RegisterMetaTypes();
    for (int i = 0; i < kNumberOfDevices; ++i)
    {
        char name[64];
        // Names count from 1 while indexes count from 0: index 0 is "... Device 1" and index 49 is
        // "... Device 50". The longest takes 37 characters and the terminator, well inside the
        // buffer.
        std::snprintf(name, sizeof(name), "%s %d", kDeviceName, i + 1);
        // Made without a QObject parent, so the destructor here has to delete it.
        auto* const device = new cUISennheiserMediaControlDevice(UBYTE(i), name);
        mDevices[size_t(i)] = device;
        typedef cUISennheiserMediaControlDevice tDevice;
        typedef cUISennheiserMediaControlManager tSelf;
        connect(device, &tDevice::InitIdChangedSignal, this, &tSelf::DeviceInitIdChanged);
        connect(device, &tDevice::AudioSourceChanged, this, &tSelf::AudioSourceChanged);
        connect(device, &tDevice::AudioTargetLeftChanged, this, &tSelf::AudioTargetLeftChanged);
        connect(device, &tDevice::AudioTargetRightChanged, this, &tSelf::AudioTargetRightChanged);
    }
    typedef cUISennheiserMediaControlManager tSelf;
    // Explicitly queued, so that the slots run in this object's thread whichever thread runs the
    // entry point. A direct call would write the unlocked flags and the list from the syscall
    // thread.
    connect(this, &tSelf::PrivateDevicesRegisteredUpdated, this, &tSelf::SetDevicesRegistered, Qt::QueuedConnection);
    connect(this, &tSelf::PrivateDeviceCapacityUpdated, this, &tSelf::SetDeviceCapacity, Qt::QueuedConnection);
    connect(this, &tSelf::PrivateSystemEnableSignal, this, &tSelf::SetSystemEnabled, Qt::QueuedConnection);
    connect(this, &tSelf::PrivateAvailableDeviceListChanged, this, &tSelf::SetAvailableDevices,
            Qt::QueuedConnection);
    QueueLinks();
}

cUISennheiserMediaControlManager::~cUISennheiserMediaControlManager()
{
    // Net objects are unregistered before any device is deleted, so that no message can be
    // delivered to a half-destroyed one. After an earlier DestroyDrivers call this finds nothing
    // left to unregister.
    DestroyDrivers();
    for (cUISennheiserMediaControlDevice*& device : mDevices)
    {
        delete device;
        device = nullptr;
    }
}

void cUISennheiserMediaControlManager::QueueLinks()
{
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

void cUISennheiserMediaControlManager::DestroyDrivers()
{
    // Held over the whole teardown, which keeps message polling out until the devices and this
    // object are unregistered.
    cSyscallMessagesPollLocker pollLock;
    for (cUISennheiserMediaControlDevice* device : mDevices)
    {
        if (device != nullptr)
        {
            device->DestroyDrivers();
        }
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUISennheiserMediaControlManager::PrintDiagnostics() const
{
    for (const cUISennheiserMediaControlDevice* device : mDevices)
    {
        device->PrintDiagnostics();
    }
}

void cUISennheiserMediaControlManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    // Requests posted by this object's own Post methods arrive here and go out unchanged over the
    // outbound links.
    case UnassignAllSources:
    case UnassignAllUnconnectedDevices:
    case ClearAllOfflineAndUnconnectedDevices:
    case SetAudioSource:
    case SetAudioTargetLeft:
    case SetAudioTargetRight:
    case AddProtocolDevice:
    case RemoveProtocolDevice:
    case SetSystemActive:
        InformOtherObjects(message);
        return;
    case DevicesRegistered:
    case DeviceCapacityExceeded:
    case SystemEnabled:
    case ManagerInitialised:
    {
        // A flag report needs at least its one byte; a shorter one is dropped and the old flag
        // stays.
        if (!Fits(*this, message, 1))
        {
            return;
        }
        const bool value = UBYTEToBool(message.GetDataBufferUBYTE(0));
        if (message.mMethod == DevicesRegistered)
        {
            emit PrivateDevicesRegisteredUpdated(value);
        }
        else if (message.mMethod == DeviceCapacityExceeded)
        {
            emit PrivateDeviceCapacityUpdated(value);
        }
        else if (message.mMethod == SystemEnabled)
        {
            emit PrivateSystemEnableSignal(value);
        }
        else
        {
            // Not kept: nothing on this side waits for it.
            emit PrivateManagerInitStateUpdated(value);
        }
        return;
    }
    case AvailableDeviceTypes:
    {
        QString list;
        // Text that cannot be read leaves the previous list in place.
        if (ReadText(*this, message, list))
        {
            emit PrivateAvailableDeviceListChanged(list);
        }
        return;
    }
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

cUISennheiserMediaControlDevice* cUISennheiserMediaControlManager::GetExternalDevice(UBYTE index) const
{
    // Valid indexes are 0 to 49. The fallback means callers get a device even for index 50, so a
    // non-null result does not prove that the index was right.
    if (index >= kNumberOfDevices)
    {
        DEBUG_ERR_TRACE("Unknown External Device index: %d", int(index));
        return mDevices[0];
    }
    return mDevices[index];
}

bool cUISennheiserMediaControlManager::FindExternalDevice(sAudioSource source,
                                                          cUISennheiserMediaControlDevice*& device,
                                                          UBYTE& deviceIndex) const
{
    device = nullptr;
    // Muted stands for no source. Searching for it would otherwise return the first device that
    // has nothing assigned.
    if (source.mSourceType == SOURCE_MUTED_CHANNEL)
    {
        return false;
    }
    for (int i = 0; i < kNumberOfDevices; ++i)
    {
        // The scan runs upwards and stops at the first match, so a source held by devices 4 and 9
        // yields 4. Without a match the device is null and deviceIndex keeps the caller's value,
        // so test the result before using it.
        if (mDevices[size_t(i)]->GetAudioSource() == source)
        {
            device = mDevices[size_t(i)];
            deviceIndex = UBYTE(i);
            return true;
        }
    }
    return false;
}

bool cUISennheiserMediaControlManager::FindExternalDevice(sAudioTarget target,
                                                          cUISennheiserMediaControlDevice*& device,
                                                          UBYTE& deviceIndex, bool& isLeft) const
{
    device = nullptr;
    // Type 0 means no target, and would otherwise match a device with a free side.
    if (target.mTargetType == 0)
    {
        return false;
    }
    auto same = [&target](const sAudioTarget& held) {
        return held.mTargetType == target.mTargetType && held.mTargetNumber == target.mTargetNumber;
    };
    for (int i = 0; i < kNumberOfDevices; ++i)
    {
        cUISennheiserMediaControlDevice* const candidate = mDevices[size_t(i)];
        const bool left = same(candidate->GetAudioTargetLeft());
        // The left side wins: a device with the same target on both sides is reported with isLeft
        // true. On failure deviceIndex and isLeft are left untouched.
        if (left || same(candidate->GetAudioTargetRight()))
        {
            device = candidate;
            deviceIndex = UBYTE(i);
            isLeft = left;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- flags (GUI thread)

void cUISennheiserMediaControlManager::SetDevicesRegistered(bool registered)
{
    if (registered != mDevicesRegistered)
    {
        mDevicesRegistered = registered;
        // The raw flag is kept even while the system is off. If true arrives then, false is
        // emitted here, and SetSystemEnabled(true) later announces the stored true without a new
        // report from the engine.
        emit DevicesRegisteredUpdated(mSystemEnabled && registered);
    }
}

void cUISennheiserMediaControlManager::SetDeviceCapacity(bool exceeded)
{
    if (exceeded != mDeviceCapacityExceeded)
    {
        mDeviceCapacityExceeded = exceeded;
        // Gated in the same way as the registered flag.
        emit DeviceCapacityUpdated(mSystemEnabled && exceeded);
    }
}

void cUISennheiserMediaControlManager::SetSystemEnabled(bool enabled)
{
    if (enabled == mSystemEnabled)
    {
        return;
    }
    // Stored before the signals go out, so a slot that calls the getters already sees the new
    // state.
    mSystemEnabled = enabled;
    emit systemEnabledChanged(enabled);
    // Both gated values depend on the system flag and are announced again with it. With registered
    // true and capacity false, switching off emits false and false, switching on true and false.
    emit DevicesRegisteredUpdated(enabled && mDevicesRegistered);
    emit DeviceCapacityUpdated(enabled && mDeviceCapacityExceeded);
}

void cUISennheiserMediaControlManager::SetAvailableDevices(QString DeviceStringList)
{
    // Empty parts are kept, so positions match the engine's text: "A,,B" gives three entries, and
    // an empty text gives one empty entry, not an empty list.
    mAvailableDevices = DeviceStringList.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    emit AvailableDevicesUpdatedSignal(mAvailableDevices);
}

// ---------------------------------------------------------------- device slots (GUI thread)

void cUISennheiserMediaControlManager::DeviceInitIdChanged(UBYTE DeviceIndex, QString DeviceInitId)
{
    // An emptied slot is not an added device, so no signal is sent for it.
    if (!DeviceInitId.isEmpty())
    {
        emit deviceAddedSignal(DeviceIndex, DeviceInitId);
    }
}

// The device's own channel argument is ignored and listeners get channel 0.
void cUISennheiserMediaControlManager::AudioSourceChanged(UBYTE DeviceIndex, UBYTE, sAudioSource AudioSource)
{
    // One source per device.
    emit AudioSourceChangedSignal(DeviceIndex, 0, AudioSource);
}

void cUISennheiserMediaControlManager::AudioTargetLeftChanged(UBYTE DeviceIndex, sAudioTarget Target)
{
    // Targets share one signal, told apart by channel: 0 is left, 1 is right.
    emit AudioTargetChangedSignal(DeviceIndex, 0, Target);
}

void cUISennheiserMediaControlManager::AudioTargetRightChanged(UBYTE DeviceIndex, sAudioTarget Target)
{
    emit AudioTargetChangedSignal(DeviceIndex, 1, Target);
}

// ---------------------------------------------------------------- requests (GUI thread)

QString cUISennheiserMediaControlManager::ReceiverInitId(const QString& address)
{
    static const QRegularExpression kDottedQuad(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = kDottedQuad.match(address);
    if (!match.hasMatch())
    {
        return QString();
    }
    int octets[4];
    for (int i = 0; i < 4; ++i)
    {
        // The pattern allows three digits at most, so toInt cannot overflow, but values up to 999
        // still get this far and need the range check.
        octets[i] = match.captured(i + 1).toInt();
        if (octets[i] > 255)
        {
            return QString();
        }
    }
    const bool unspecified = octets[0] == 0 && octets[1] == 0 && octets[2] == 0 && octets[3] == 0;
    const bool broadcast = octets[0] == 255 && octets[1] == 255 && octets[2] == 255 && octets[3] == 255;
    // IPv4 multicast is the block whose first octet is 224 to 239, so the other octets don't
    // matter.
    const bool multicast = octets[0] >= 224 && octets[0] <= 239;
    if (unspecified || broadcast || multicast)
    {
        return QString();
    }
    // Type, address and port joined by commas. The three-argument arg replaces the markers in one
    // pass, so inserted text is not searched for markers again.
    const QString id = QStringLiteral("%1,%2,%3").arg(QLatin1String(kReceiverType), address,
                                                      QLatin1String(kReceiverPort));
    // Measured in bytes, since the id travels in a field of fixed size. A 15-character address
    // gives 15 + 1 + 15 + 1 + 5 = 37 bytes, so the limit of 64 matters only if the type or port
    // text grows.
    return id.toLocal8Bit().size() <= kInitIdLength ? id : QString();
}

void cUISennheiserMediaControlManager::postAddNewMediaControlDevice(QString IPAddress)
{
    const QString id = ReceiverInitId(IPAddress);
    if (id.isEmpty())
    {
        // The text comes from the user and can have any length, so the trace takes its first 64
        // characters.
        DEBUG_ERR_TRACE("No receiver added: \"%s\" is no IPv4 address a receiver can have",
                        IPAddress.left(kInitIdLength).toLocal8Bit().constData());
        return;
    }
    PostAddNewProtocolDevice(id);
}

void cUISennheiserMediaControlManager::postSetSystemActive(bool Active)
{
    PostToSelf(*this, SetSystemActive, QByteArray(1, char(BoolToUBYTE(Active))));
}

void cUISennheiserMediaControlManager::PostUnassignAllSources()
{
    PostToSelf(*this, UnassignAllSources);
}

void cUISennheiserMediaControlManager::PostUnassignAllUnconnectedDevices()
{
    PostToSelf(*this, UnassignAllUnconnectedDevices);
}

void cUISennheiserMediaControlManager::PostClearAllOfflineAndUnconnectedDevices()
{
    PostToSelf(*this, ClearAllOfflineAndUnconnectedDevices);
}

void cUISennheiserMediaControlManager::PostAssignment(UWORD method, const QString& deviceInitId, UBYTE type,
                                                      UWORD number)
{
    // The engine gets the init id field first, sized for 64 bytes and one more, then the type
    // byte, then the number with its high byte first. Number 300 (0x012C) is sent as 0x01, 0x2C.
    // Sources and targets share this layout; the method number tells them apart.
    QByteArray payload = NameField(deviceInitId, kInitIdLength + 1);
    payload.append(char(type));
    payload.append(char(number >> 8));
    payload.append(char(number & 0xFF));
    PostToSelf(*this, method, payload);
}

void cUISennheiserMediaControlManager::PostAudioSource(QString deviceInitId, const sAudioSource& source)
{
    PostAssignment(SetAudioSource, deviceInitId, source.mSourceType, source.mSourceNumber);
}

void cUISennheiserMediaControlManager::PostAudioTargetLeft(QString deviceInitId, const sAudioTarget& target)
{
    PostAssignment(SetAudioTargetLeft, deviceInitId, target.mTargetType, target.mTargetNumber);
}

void cUISennheiserMediaControlManager::PostAudioTargetRight(QString deviceInitId, const sAudioTarget& target)
{
    PostAssignment(SetAudioTargetRight, deviceInitId, target.mTargetType, target.mTargetNumber);
}

void cUISennheiserMediaControlManager::PostInitId(UWORD method, const QString& deviceInitId)
{
    // Adding and removing carry the id field alone, of the same size as in PostAssignment.
    PostToSelf(*this, method, NameField(deviceInitId, kInitIdLength + 1));
}

void cUISennheiserMediaControlManager::PostAddNewProtocolDevice(QString deviceInitId)
{
    PostInitId(AddProtocolDevice, deviceInitId);
}

void cUISennheiserMediaControlManager::PostRemoveProtocolDevice(QString deviceInitId)
{
    PostInitId(RemoveProtocolDevice, deviceInitId);
}
