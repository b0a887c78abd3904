#pragma once

// The touch screen's mirror of the engine's media-control manager ("Sennheiser Media Control
// Manager"): the system-enabled, devices-registered and capacity flags, the supported device
// types, the 50 device mirrors, and the user's requests (switch the system, add or remove a
// receiver, assign sources and targets, the clean-ups). Reports arrive on the syscall thread,
// where the entry point only decodes and emits a Private signal, queued to the Set slots on the
// GUI thread. Made by cUIManagerHolder under the message-poll lock, released by DestroyDrivers
// and a later delete; owns its devices; no lock of its own.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlDevice.h"
#include "JVNet/Core/NetObject.h"

#include <QObject>
#include <QStringList>

#include <array>

class cUISennheiserMediaControlManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(bool systemEnabled READ IsSystemEnabled NOTIFY systemEnabledChanged)
public:
    static constexpr const char* kName = "UI Sennheiser Media Control Manager";
    static constexpr const char* kDeviceName = "UI Sennheiser Media Control Device";
    static constexpr const char* kEngineName = "Sennheiser Media Control Manager";
    static constexpr int kNumberOfDevices = 50;
    static constexpr UWORD kNumberOfParameters = 15;
    static constexpr int kInitIdLength = 64;
    static constexpr const char* kReceiverType = "EM Mic Receiver";
    static constexpr const char* kReceiverPort = "53212";
    enum eParameter : UWORD
    {
        ManagerInitialised = 0x1000,
        AvailableDeviceTypes = 0x1001,
        UnassignAllSources = 0x1002,
        UnassignAllUnconnectedDevices = 0x1003,
        ClearAllOfflineAndUnconnectedDevices = 0x1004,
        SetAudioSource = 0x1005,
        SetAudioTargetLeft = 0x1006,
        SetAudioTargetRight = 0x1007,
        DevicesRegistered = 0x1009,
        DeviceCapacityExceeded = 0x100A,
        AddProtocolDevice = 0x100B,
        RemoveProtocolDevice = 0x100C,
        SystemEnabled = 0x100D,
        SetSystemActive = 0x100E,
    };

    // Registers the net objects (the caller holds the message-poll lock) and queues the links.
    explicit cUISennheiserMediaControlManager(QObject* parent = nullptr);
    ~cUISennheiserMediaControlManager() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // The devices' net objects, then this one, under the message-poll lock; again, nothing.
    void DestroyDrivers();
    void PrintDiagnostics() const;

    bool IsSystemEnabled() const { return mSystemEnabled; }
    bool GetDevicesRegistered() const { return mDevicesRegistered && mSystemEnabled; }
    bool GetDeviceCapacityExceeded() const { return mDeviceCapacityExceeded && mSystemEnabled; }
    const QStringList& GetAvailableDevices() const { return mAvailableDevices; }
    // Above 49: a trace and device 0.
    cUISennheiserMediaControlDevice* GetExternalDevice(UBYTE index) const;
    // The first device (lowest index) fed by... / feeding the given point; never for "none".
    bool FindExternalDevice(sAudioSource source, cUISennheiserMediaControlDevice*& device, UBYTE& deviceIndex) const;
    bool FindExternalDevice(sAudioTarget target, cUISennheiserMediaControlDevice*& device, UBYTE& deviceIndex,
                            bool& isLeft) const;

    // The address as a receiver's init id, or an empty string when it is no IPv4 literal a
    // receiver can have (0.0.0.0, broadcast and multicast are refused) or the id would not fit.
    static QString ReceiverInitId(const QString& address);

    Q_INVOKABLE void postAddNewMediaControlDevice(QString IPAddress);
    Q_INVOKABLE void postSetSystemActive(bool Active);
    // GUI thread; the engine answers through later reports.
    void PostUnassignAllSources();
    void PostUnassignAllUnconnectedDevices();
    void PostClearAllOfflineAndUnconnectedDevices();
    void PostAudioSource(QString deviceInitId, const sAudioSource& source);
    void PostAudioTargetLeft(QString deviceInitId, const sAudioTarget& target);
    void PostAudioTargetRight(QString deviceInitId, const sAudioTarget& target);
    void PostAddNewProtocolDevice(QString deviceInitId);
    void PostRemoveProtocolDevice(QString deviceInitId);

public slots:
    void DeviceInitIdChanged(UBYTE DeviceIndex, QString DeviceInitId);
    void AudioSourceChanged(UBYTE DeviceIndex, UBYTE ChannelIndex, sAudioSource AudioSource);
    void AudioTargetLeftChanged(UBYTE DeviceIndex, sAudioTarget Target);
    void AudioTargetRightChanged(UBYTE DeviceIndex, sAudioTarget Target);
    void SetDevicesRegistered(bool registered);
    void SetDeviceCapacity(bool exceeded);
    void SetSystemEnabled(bool enabled);
    void SetAvailableDevices(QString DeviceStringList);

signals:
    void deviceAddedSignal(UBYTE DeviceIndex, QString DeviceInitIdString);
    void AudioSourceChangedSignal(UBYTE DeviceIndex, UBYTE ChannelIndex, sAudioSource AudioSource);
    void AudioTargetChangedSignal(UBYTE DeviceIndex, UBYTE ChannelIndex, sAudioTarget AudioTarget);
    void DevicesRegisteredUpdated(bool DevicesRegistered);
    void DeviceCapacityUpdated(bool DeviceCapacityExceeded);
    void systemEnabledChanged(bool SystemEnabled);
    void AvailableDevicesUpdatedSignal(QStringList DeviceList);

    void PrivateDevicesRegisteredUpdated(bool DevicesRegistered);
    void PrivateDeviceCapacityUpdated(bool DeviceCapacityExceeded);
    void PrivateSystemEnableSignal(bool SystemEnable);
    void PrivateAvailableDeviceListChanged(QString DeviceStringList);
    void PrivateManagerInitStateUpdated(bool Initialised);

private:
    void QueueLinks();
    void PostAssignment(UWORD method, const QString& deviceInitId, UBYTE type, UWORD number);
    void PostInitId(UWORD method, const QString& deviceInitId);

    std::array<cUISennheiserMediaControlDevice*, kNumberOfDevices> mDevices{};
    bool mDevicesRegistered = false;
    bool mDeviceCapacityExceeded = false;
    bool mSystemEnabled = false;
    QStringList mAvailableDevices;
};
