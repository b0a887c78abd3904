#pragma once

// "Sennheiser Media Control Manager": the engine's registry of the
// media-control receivers and transmitters. It owns the 50 device slots and
// a key per slot, gives a device the interface manager takes on a slot and
// frees it when the device goes, sends each changed state and cyclic value
// to its slot as a queued message, turns the touch screen's and the slots'
// requests into queued signals for its worker, keeps the system-enabled flag
// in non-volatile storage and gives and takes the devices and assignments of
// a show as its status. Created by the audio core under the message-poll
// lock, before its controller, and owned by it; the storage outlives it.
//
// Threads: the net object runs on the syscall thread. The list and key
// operations run on the worker thread, the interface manager's tick and
// timer threads (its reports, under its device-list lock) and the syscall
// thread (switching the system off); mListLock keeps them apart and is taken
// after the interface manager's device-list lock, never before. Under it the
// registry only queues messages; signals are emitted after it is released,
// and the interface manager is never called.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "MediaControlProtocol/SennheiserMediaControlInterfaceBase.h"

#include <QObject>
#include <QString>

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class cNonVolatileStorageManager;
class cSennheiserMediaControlDevice;

class cSennheiserMediaControlManager : public QObject,
                                       public cNetObject,
                                       public cSennheiserMediaControlInterfaceBase
{
    Q_OBJECT

public:
    static constexpr const char* kName = "Sennheiser Media Control Manager";
    static constexpr UWORD kNumberOfParameters = 15;
    static constexpr UWORD SENTINEL_BEGINNING = 0xCB48;
    static constexpr UWORD SENTINEL_END = 0x519A;
    static constexpr int kNumberOfSlots = 50;
    static constexpr size_t kInitIdLength = 64;
    static constexpr size_t kInitIdField = 65;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kStatusHeaderLength = 3;
    static constexpr UWORD kStatusRecordLength = 74;
    static constexpr UWORD kAssignmentRequestLength = 68;
    static constexpr UBYTE kNoSource = SOURCE_MUTED_CHANNEL;
    static constexpr UBYTE kNoTarget = 0;

    enum eParameter : UWORD
    {
        ManagerConnected = 0x1000,
        AvailableDeviceTypes = 0x1001,
        UnassignAllChannelsParameter = 0x1002,
        UnassignAllUnconnectedChannelsParameter = 0x1003,
        ClearAllUnconnectedAndMutedDevicesParameter = 0x1004,
        SetAudioSourceParameter = 0x1005,
        SetAudioTargetLeftParameter = 0x1006,
        SetAudioTargetRightParameter = 0x1007,
        Status = 0x1008,
        DevicesRegistered = 0x1009,
        DeviceCapacityExceeded = 0x100A,
        AddDevice = 0x100B,
        RemoveDevice = 0x100C,
        SystemEnabled = 0x100D,
        SetSystemEnabled = 0x100E,
    };

    // The registry's working copy of one slot. Each setter that changes a value queues the same change to
    // the slot's own handle, so the slot stores it and tells its subscribers on the syscall thread.
    struct sSennheiserMediaControlDeviceKey
    {
        sSennheiserMediaControlDeviceKey() = default;
        sSennheiserMediaControlDeviceKey(int slotIndex, UWORD handle, const char* initId, const sAudioSource& source,
                                         const sAudioTarget& left, const sAudioTarget& right);

        int mSlotIndex = 0;
        UWORD mSlotHandle = 0;
        bool mConnected = false;
        eSennheiserMCDeviceType mDeviceType = SENNHEISER_MC_NO_DEVICE;
        bool mDeviceTypeValid = true;
        char mInitId[65] = {};
        sSennheiserMediaControlDeviceStateData mLastState;
        sSennheiserMediaControlDeviceCyclicData mLastCyclic;
        bool mSourceClip = false;
        bool mTargetLeftClip = false;
        bool mTargetRightClip = false;
        sAudioSource mAudioSource;
        sAudioTarget mAudioTargetLeft{0, 0};
        sAudioTarget mAudioTargetRight{0, 0};

        void SetDeviceInitId(const char* initId);
        void UpdateConnected(bool connected);
        void SetDeviceType(eSennheiserMCDeviceType type);
        void SetDeviceTypeValid(bool valid);
        void SetAudioSource(const sAudioSource& source);
        void SetAudioTargetLeft(const sAudioTarget& target);
        void SetAudioTargetRight(const sAudioTarget& target);
        void UnassignAllChannels();
        void Reset();
        void ResetKeyStateOnly();
        bool MatchDeviceInitId(const char* initId) const;
        bool MatchDeviceInitIdAsQString(const QString& initId) const;
        bool IsMutedWithNoTargetSet() const;
        bool IsThisAnUnconnectedDeviceOfType(eSennheiserMCDeviceType type) const;
        void TransmitUBYTE(UBYTE value, UWORD method) const;
        void TransmitSBYTE(SBYTE value, UWORD method) const;
        void TransmitUWORD(UWORD value, UWORD method) const;
        void TransmitSWORD(SWORD value, UWORD method) const;
        void TransmitULONG(ULONG value, UWORD method) const;
        void TransmitSLONG(SLONG value, UWORD method) const;
        void TransmitString(const char* text, UWORD method) const;
        void TransmitMeter(UBYTE peak, UBYTE hold, bool clip, UWORD method) const;
        void DebugDeviceKey() const {}

    private:
        void Transmit(cJVNetMessage& message, UWORD method) const;
    };

    explicit cSennheiserMediaControlManager(cNonVolatileStorageManager& storage);
    ~cSennheiserMediaControlManager() override;

    // Net object (syscall thread).
    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void GetStatus(const cJVNetMessage& request);
    void FillMessageWithGetStatus();
    // False when the payload is refused (traced); nothing is then applied.
    bool SetStatus(const cJVNetMessage& message);
    // True when the setting changed.
    bool UpdateSennheiserMediaControlEnabled(bool enabled);

    // The interface manager's reports (its threads, or the worker's).
    void HandleStatusMessageUpdate(std::string initId, std::string text) override;
    void HandleDeviceConnectionStateUpdate(std::string initId, bool connected) override;
    void HandleDeviceTypeValidUpdate(std::string initId, bool valid) override;
    void HandleStateDataUpdate(std::string initId, sSennheiserMediaControlDeviceStateData state, bool full) override;
    void HandleCyclicDataUpdate(std::string initId, sSennheiserMediaControlDeviceCyclicData cyclic,
                                bool full) override;
    void HandleDeviceAssignedUpdate(std::string initId, eSennheiserMCDeviceType type, bool connected,
                                    bool assigned) override;
    void HandleDeviceRemovedUpdate(std::string initId, bool removed) override;
    void HandleManagerConnectionStateUpdate(bool connected) override;

    // Requests of the slots (syscall thread): each only emits its signal.
    void RequestDeviceStateUpdate(const char* initId);
    void RequestDeviceSetMute(const char* initId, UBYTE mute);
    void RequestDeviceSetGain(const char* initId, SBYTE step);

    // The worker's operations (worker thread).
    void ClearAllUnconnectedAndMutedDevices();
    void UnassignAllUnconnectedChannels();
    void UnassignAllChannels();
    void SetAudioSource(const QString& initId, sAudioSource source);
    void SetAudioTargetLeft(const QString& initId, sAudioTarget target);
    void SetAudioTargetRight(const QString& initId, sAudioTarget target);
    void ResetDeviceKeys();
    void ReInitDeviceKeys();
    void InitialiseNewDevices();
    void ResetAllDevices();
    void SendOnAvailableDeviceList(const std::string& text);
    void RemoveAllDevices();
    void SetSuppressSennheiserUpdates(bool suppress, bool suppressBeforeUnassigning);
    void DeviceTypeUpdate(const std::string& initId, eSennheiserMCDeviceType type);

    bool GetSystemEnabled() const { return *mStoredEnabled != 0; }
    bool GetManagerConnected() const { return mManagerConnected; }
    const std::string& GetAvailableDeviceTypes() const { return mAvailableDeviceTypes; }
    bool GetDevicesRegisteredPublished() const { return mRegisteredPublished; }
    bool GetDeviceCapacityExceededPublished() const { return mCapacityPublished; }

    // Tests and the engine look at the slots; slot 0 is "Sennheiser Media Control Device 001".
    cSennheiserMediaControlDevice& GetSlot(int index) { return *mSlots[size_t(index)]; }
    // The slot indices of the two lists, in list order.
    std::vector<int> AssignedSlots();
    std::vector<int> FreeSlots();

signals:
    void SennheiserMediaControlSystemEnableSignal(bool enabled);
    void SuppressUpdates(bool suppress, bool suppressBeforeUnassigning);
    void AvailableDeviceLibraryListRequestedSignal();
    void AddNewDeviceRequestedSignal(QString initId);
    void RemoveDeviceRequestedSignal(QString initId);
    void RemoveAllDevicesRequestedSignal();
    void DeviceSetGainRequestSignal(QString initId, SBYTE step);
    void DeviceSetMuteRequestSignal(QString initId, UBYTE mute);
    void RequestDeviceStateUpdateSignal(QString initId);
    void DeviceSetAudioSourceRequestedSignal(QString initId, sAudioSource source);
    void DeviceSetAudioTargetLeftRequestedSignal(QString initId, sAudioTarget target);
    void DeviceSetAudioTargetRightRequestedSignal(QString initId, sAudioTarget target);
    void ClearAllUnconnectedAndMutedDevicesSignal();
    void UnassignAllUnconnectedChannelsSignal();
    void UnassignAllChannelsSignal();

private:
    typedef sSennheiserMediaControlDeviceKey tKey;
    typedef std::list<tKey*> tKeyList;

    // Under mListLock.
    tKey* FindAssigned(const char* initId);
    void RegisterNewDevice(const std::string& initId, eSennheiserMCDeviceType type, bool connected);
    void UpdateProtocolDeviceManagerRegistered();
    void UpdateDeviceCapacity();
    void FreeCapacityIfExceeded();
    std::vector<std::string> IdleDevices();
    void UnassignLocked(bool unconnectedOnly);
    void ResetDeviceKeysLocked();

    void UpdateManagerConnected(bool connected);
    void UpdateAvailableDeviceTypes(const std::string& text);
    void PostOwn(cJVNetMessage& message, UWORD parameter);

    // Net object pieces (syscall thread).
    void HandleAssignmentRequest(cJVNetMessage& message);
    void HandleInitIdCommand(cJVNetMessage& message);
    void AnnounceEnabled();
    void SendCurrentValue(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter);

    cGuardedStorageBlock<UBYTE> mStoredEnabled;
    std::vector<std::unique_ptr<cSennheiserMediaControlDevice>> mSlots;
    std::vector<tKey> mKeys;
    std::mutex mListLock;
    tKeyList mAssigned;
    tKeyList mFree;
    bool mRegistered = false;
    bool mCapacityExceeded = false;

    // Syscall thread.
    bool mRegisteredPublished = false;
    bool mCapacityPublished = false;
    bool mManagerConnected = false;
    std::string mAvailableDeviceTypes;
};
