#pragma once

// The front of the media-control library: one UDP interface shared by all
// devices, one connection handler with its tick and timer threads, and the
// devices, made from initialisation strings and found by init id (or by
// address for removals and state requests). Everything is reported to one
// listener.
//
// Threads: the owner's thread (construction, every request, destruction),
// the tick thread (sends, datagrams, poll errors) and the timer thread
// (time-out checks). The device-list lock, not recursive, guards the list
// and every call into a device; a device's own locks come after it. It is
// never held while the threads are started or stopped, nor around the
// listener's assignment, removal and interface reports; the device reports
// reach the listener with it held.
#include "MediaControlProtocol/ExternalProtocolTick.h"
#include "MediaControlProtocol/SennheiserMediaControlDeviceCyclicData.h"
#include "MediaControlProtocol/SennheiserMediaControlDeviceStateData.h"
#include "MediaControlProtocol/SennheiserMediaControlDeviceTypes.h"

#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class cExternalProtocolInterfaceNetworkBase;
class cExternalProtocolTickManagerBase;
class cSennheiserMediaControlCombinedDevice;
class cSennheiserMediaControlInterfaceBase;

class cSennheiserMediaControlInterfaceManager : public cExternalProtocolTick
{
public:
    static constexpr uint32_t kReceiveBufferSize = 1500;
    static constexpr uint32_t kSenderAddressRoom = 128;
    static constexpr size_t kMaximumInitIdLength = 64;

    cSennheiserMediaControlInterfaceManager(cSennheiserMediaControlInterfaceBase* listener, uint32_t maximumDevices);
    ~cSennheiserMediaControlInterfaceManager() override;

    cSennheiserMediaControlInterfaceManager(const cSennheiserMediaControlInterfaceManager&) = delete;
    cSennheiserMediaControlInterfaceManager& operator=(const cSennheiserMediaControlInterfaceManager&) = delete;

    void SetUpdateIntervals(uint32_t tickInterval, uint32_t pushTimeout, uint32_t pushCycleTime);
    void Initialise(std::string port, std::string name);
    bool OpenNetworkInterface(std::string port);
    void CloseNetworkInterface();
    void CleanUp() { CloseNetworkInterface(); }

    void AssignDevice(std::string initialisation);
    bool AddNewMediaControlDevice(std::string initId, eSennheiserMCDeviceType type, std::string address,
                                  std::string port);
    void UnassignDevice(std::string identifier);
    void UnassignAllDevices();
    void RequestDeviceState(std::string identifier);

    bool SetDeviceName(std::string initId, std::string name);
    void SetMute(std::string initId, bool mute);
    bool SetEMSquelch(std::string initId, uint32_t squelch);
    bool SetEMAudioGain(std::string initId, int32_t gain);
    bool SetEMRelativeGain(std::string initId, int32_t steps);
    bool SetEMEqualiserSetting(std::string initId, eEqualiserSettings preset);
    bool SetSRSensitivity(std::string initId, int32_t sensitivity);
    bool SetSRRelativeSensitivity(std::string initId, int32_t steps);
    bool SetSREqualiserSetting(std::string initId, bool on, int32_t low, int32_t lowMid, int32_t mid,
                               int32_t midHigh, int32_t high);
    bool SetSREqualiser(std::string initId, bool on);
    bool SetSRStereoMode(std::string initId, bool stereo);
    void SetSuppressSennheiserUpdates(bool suppress);
    void LogDeviceState(std::string initId);
    void ProcessUIMessage(std::string initId, std::string text);
    void SendMessage(std::string initId, std::string text);

    // Events of the connection handler.
    void TickEvent() override;
    void TimerEvent() override;
    void SendBufferReadyEvent(int32_t handle) override;
    void ReadBufferMessageReceivedEvent(int32_t handle, int64_t receivedMicroseconds) override;
    void TickPollErrorEvent(int32_t handle, int32_t events, std::string description) override;

    // Reports of the devices (under the device-list lock).
    void HandleStatusMessageUpdateFromDevice(std::string initId, std::string text);
    void HandleConnectionStateUpdateFromDevice(std::string initId, bool connected);
    void HandleValidTypeUpdateFromDevice(std::string initId, bool valid);
    void HandleStateDataUpdateFromDevice(std::string initId, sSennheiserMediaControlDeviceStateData state, bool full);
    void HandleCyclicDataUpdateFromDevice(std::string initId, sSennheiserMediaControlDeviceCyclicData cyclic,
                                          bool full);

    const std::string& GetSupportedDeviceTypes() const { return mSupportedDeviceTypes; }
    uint32_t GetTimerInterval() const { return mTimerInterval; }
    size_t GetDeviceCount();
    bool IsNetworkInterfaceOpen() const;

    // The canonical init id of an initialisation string, its type and fields; false when it names no device.
    static bool DecodeInitialisation(const std::string& initialisation, std::string& initId,
                                     eSennheiserMCDeviceType& type, std::string& address, std::string& port,
                                     bool& tooFewFields);

private:
    typedef std::vector<std::unique_ptr<cSennheiserMediaControlCombinedDevice>> tDevices;

    static bool SameAddress(const sockaddr_storage& a, const sockaddr_storage& b);
    bool Matches(const cSennheiserMediaControlCombinedDevice& device, const std::string& identifier,
                 bool byAddress) const;
    void TearDownInterface();
    // An address the devices may be sent to: not any, broadcast or multicast, with a port.
    static bool IsUsableDeviceAddress(const sockaddr_storage& address, uint32_t length);

    cSennheiserMediaControlInterfaceBase* mListener;
    std::mutex mDeviceListLock;
    tDevices mDevices;
    std::unique_ptr<cExternalProtocolTickManagerBase> mTickManager;
    uint32_t mMaximumDevices;
    uint32_t mTickInterval = 50;
    uint32_t mPushTimeout = 0;
    uint32_t mPushCycleTime = 100;
    uint32_t mTimerInterval = 100;
    std::atomic<bool> mSuppress{false};
    std::unique_ptr<cExternalProtocolInterfaceNetworkBase> mNetworkInterface;
    std::string mOpenPort;
    std::vector<uint8_t> mSendBuffer;
    std::string mInitialiseName;
    std::string mInitialisePort;
    std::string mSupportedDeviceTypes;
};
