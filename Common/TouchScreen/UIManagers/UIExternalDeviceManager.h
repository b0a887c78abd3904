#pragma once

// The touch screen's mirror of the engine's receiver registry ("External Device Manager"): the
// system-active, devices-registered and capacity flags, the 50 slot mirrors, and the user's
// requests (switch receiver detection, the clean-ups, assign a receiver channel's source,
// locate). Reports arrive on the syscall thread, where the entry point only decodes and emits a
// Private signal, queued to the Set slots on the GUI thread. Made by cUIManagerHolder under the
// message-poll lock once the engine is reached (its links carry the engine's prefix), released
// by DestroyDrivers and a later delete; owns its devices; no lock of its own.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/UIExternalDevice.h"
#include "JVNet/Core/NetObject.h"

#include <QObject>

#include <array>

class cUIExternalDeviceManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(bool externalDeviceDetectionEnabled READ GetExternalDeviceDetectionEnabled WRITE
                   SetExternalDeviceDetectionEnabled NOTIFY externalDeviceDetectionEnabledChanged)
public:
    static constexpr const char* kName = "UI External Device Manager";
    static constexpr const char* kDeviceName = "UI External Device";
    static constexpr const char* kEngineName = "External Device Manager";
    static constexpr int kNumberOfDevices = 50;
    static constexpr UWORD kNumberOfParameters = 9;
    static constexpr int kNodeNameLength = 8;
    enum eParameter : UWORD
    {
        kUnassignAllSources = 0x1000,
        kUnassignAllUnconnectedDevices = 0x1001,
        kClearAllOfflineAndUnconnectedDevices = 0x1002,
        kAudioSourceRequest = 0x1003,
        kDevicesRegistered = 0x1005,
        kDeviceCapacityExceeded = 0x1006,
        kSystemActive = 0x1007,
        kSetSystemActive = 0x1008,
    };
    // Node name (9 bytes), channel, source type, source number.
    static constexpr UWORD kAudioSourceRequestLength = 13;

    // Registers the net objects (the caller holds the message-poll lock) and queues the links.
    explicit cUIExternalDeviceManager(QObject* parent = nullptr);
    ~cUIExternalDeviceManager() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // The devices' net objects, then this one, under the message-poll lock; again, nothing.
    void DestroyDrivers();
    void PrintDiagnostics() const {}

    // Above 49: a trace and device 0.
    cUIExternalDevice* GetExternalDevice(UBYTE index) const;
    // The first channel (lowest device, then lowest channel) assigned the source; never "none".
    // Not found leaves deviceIndex as it was.
    bool FindExternalDevice(sAudioSource source, cUIExternalDevice*& device, UBYTE& deviceIndex,
                            UBYTE& channel) const;
    bool GetShureSystemActive() const { return mSystemActive; }
    bool GetDevicesRegistered() const { return mSystemActive && mDevicesRegistered; }
    bool GetDeviceCapacityExceeded() const { return mSystemActive && mDeviceCapacityExceeded; }
    bool GetExternalDeviceDetectionEnabled() const { return mDetectionEnabled; }
    // Stores only; nothing is sent.
    void SetExternalDeviceDetectionEnabled(bool enabled);

    // GUI thread; the registry answers through later reports.
    void PostSetSystemActive(bool active);
    void PostUnassignAllSources();
    void PostUnassignAllUnconnectedDevices();
    void PostClearAllOfflineAndUnconnectedDevices();
    // Type 17 unassigns.
    void PostAudioSource(QString nodeName, UBYTE channel, const sAudioSource& source);
    // Toggles a connected, named device's locate indication; anything else, nothing.
    void Locate(UBYTE deviceIndex);

public slots:
    void SetDevicesRegistered(bool registered);
    void SetDeviceCapacity(bool exceeded);
    void SetShureSystemActive(bool active);
    void ExternalRFSystemActiveStateChanged();
    void AudioSourceChanged(UBYTE device, UBYTE channel, sAudioSource source);

signals:
    void ExternalDeviceAudioSourceChanged(UBYTE device, UBYTE channel, sAudioSource source);
    void DevicesRegisteredUpdated(bool registered);
    void DeviceCapacityUpdated(bool exceeded);
    void ShureSystemActiveUpdated(bool active);
    void externalDeviceDetectionEnabledChanged(bool enabled);

    void PrivateDevicesRegisteredUpdated(bool);
    void PrivateDeviceCapacityUpdated(bool);
    void PrivateShureSystemActiveUpdated(bool);

private:
    void QueueLinks();

    std::array<cUIExternalDevice*, kNumberOfDevices> mDevices{};
    bool mDevicesRegistered = false;
    bool mDeviceCapacityExceeded = false;
    bool mSystemActive = false;
    bool mDetectionEnabled = false;
};
