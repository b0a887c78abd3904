#pragma once

// "External Device Manager": the engine's registry of the wireless receivers
// of one maker. It owns the 50 device slots, decides which receiver holds
// which slot, routes every reported value to its slot as a queued message,
// keeps the system-active flag in non-volatile storage and gives and takes
// the channel assignments of a show as its status. Created by the audio core
// under the message-poll lock, before its controller, and owned by it.
//
// Threads: its net object (commands, status, link requests) and the slots'
// requests run on the syscall thread and only emit queued signals and send
// queued messages. The registration, update, assignment and clean-up
// operations change the records and lists; they run on the receiver side's
// threads under its network stack's lock or on the worker thread when there
// is no receiver side, never two at once, and never on the syscall thread.
// The manager takes no lock of its own. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/AudioSource.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/Shure/ShureDeviceData.h"

#include <QObject>
#include <QString>

#include <array>
#include <list>
#include <memory>
#include <vector>

class cExternalDevice;
class cNonVolatileStorageManager;

class cExternalDeviceManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kName = "External Device Manager";
    static constexpr UWORD kNumberOfParameters = 9;
    static constexpr UWORD SENTINEL_BEGINNING = 0x9365;
    static constexpr UWORD SENTINEL_END = 0xB3A7;
    static constexpr int kNumberOfSlots = 50;
    static constexpr int kChannels = 4;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kStatusHeaderLength = 3;
    static constexpr UWORD kStatusRecordLength = 24;
    static constexpr UWORD kAudioSourceRequestLength = 13;
    static constexpr size_t kNodeNameField = 9;

    enum eParameter : UWORD
    {
        UnassignAllChannelsParameter = 0x1000,
        UnassignAllUnconnectedChannelsParameter = 0x1001,
        ClearAllUnconnectedAndMutedDevicesParameter = 0x1002,
        AudioSourceRequest = 0x1003,
        Status = 0x1004,
        DevicesRegistered = 0x1005,
        DeviceCapacityExceeded = 0x1006,
        ShureSystemActive = 0x1007,
        SetSystemActive = 0x1008,
    };

    // The registry's record of one slot: what it last sent there. It changes only together with a
    // message that makes the same change in the slot; every send is queued to the slot's own handle.
    struct sDeviceKey
    {
        int mSlotIndex = 0;
        UWORD mHandle = 0;
        bool mConnected = false;
        DevCategory_t mCategory = DEV_CATEGORY_NONE;
        UBYTE mChannelCount = 0;
        UBYTE mQuadversityMode = 0;
        char mNodeName[9] = {};
        sAudioSource mAudioSources[4];

        void TransmitString(const char* text, UWORD parameter) const;
        void TransmitUBYTE(UBYTE value, UWORD parameter) const;
        void TransmitSBYTE(SBYTE value, UWORD parameter) const;
        void TransmitUWORD(UWORD value, UWORD parameter) const;
        void TransmitSWORD(SWORD value, UWORD parameter) const;
        void TransmitULONG(ULONG value, UWORD parameter) const;
        void TransmitSLONG(SLONG value, UWORD parameter) const;
        void UpdateDeviceCategory(DevCategory_t category);
        void UpdateConnected(bool connected);
        void UpdateChannelCount(UBYTE count);
        void UpdateQuadversityMode(UBYTE mode);
        void SetAudioSource(const sAudioSource& source, int channel);
        void UnassignAllChannels();
        void SetNodeName(const char* name, DevCategory_t category);
        void Reset();
        bool IsMuted() const;
        bool IsThisUnconnectedDevice(DevCategory_t category) const { return mCategory == category && !mConnected; }
        bool MatchNodeName(const char* name) const;
        bool MatchNodeNameAsQString(const QString& name) const;
        void DebugDeviceKey() const {}

    private:
        void Transmit(cJVNetMessage& message, UWORD parameter) const;
    };

    explicit cExternalDeviceManager(cNonVolatileStorageManager& storage);
    ~cExternalDeviceManager() override;

    // Net object (syscall thread).
    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void GetStatus(const cJVNetMessage& request);
    void FillMessageWithGetStatus();
    // False when the payload is refused (traced); nothing is then applied.
    bool SetStatus(const cJVNetMessage& message);

    bool GetSystemActive() const { return (*mStoredSettings)[kSystemActive] != 0; }
    bool GetDevicesRegisteredPublished() const { return mDevicesRegisteredPublished; }
    bool GetDeviceCapacityExceededPublished() const { return mCapacityExceededPublished; }

    // Registration and updates (receiver side, under its stack's lock).
    bool DeviceDiscovered(const char* name, DevCategory_t category, bool connected, bool reportFull);
    void DeviceConnectionUpdated(const char* name, bool connected, DevCategory_t category);
    void DeviceModelNameUpdated(const char* name, DevCategory_t category, const char* text);
    void DeviceNameUpdated(const char* name, DevCategory_t category, const char* text);
    void DeviceStringUpdated(const char* name, DevCategory_t category, const char* text, UWORD parameter);
    void ChannelCountUpdated(const char* name, DevCategory_t category, UBYTE count);
    void QuadversityModeUpdated(const char* name, DevCategory_t category, UBYTE mode);
    void DeviceChannelNameUpdated(const char* name, DevCategory_t category, const char* text, int channel);
    void DeviceBatteryBarsUpdated(const char* name, DevCategory_t category, UBYTE value, int channel);
    void DeviceBatteryTypeUpdated(const char* name, DevCategory_t category, UBYTE value, int channel);
    void DeviceBatteryMinsUpdated(const char* name, DevCategory_t category, UWORD value, int channel);
    void DevicePowerSourceUpdated(const char* name, DevCategory_t category, UBYTE value, int channel);
    void DeviceRFLevelUpdated(const char* name, DevCategory_t category, SWORD value, int channel);
    void DeviceFreqUpdated(const char* name, DevCategory_t category, ULONG value, int channel);
    void DeviceRMSAudioLevelUpdated(const char* name, DevCategory_t category, SLONG value, int channel);
    void DevicePeakAudioLevelUpdated(const char* name, DevCategory_t category, SLONG value, int channel);
    void DeviceGainUpdated(const char* name, DevCategory_t category, SBYTE value, int channel);
    void DeviceMuteUpdated(const char* name, DevCategory_t category, UBYTE value, int channel);
    void DeviceFullStatusUpdate(const char* name, bool connected, sShureDeviceSimpleDataModel model);

    // Assignment and clean-up (worker thread, or receiver side under its lock).
    void DeviceAudioSourceSet(const QString& name, sAudioSource source, UBYTE channel);
    void DeviceAllAudioSourceSet(const QString& name, UBYTE category, UBYTE count, UBYTE mode, sAudioSource s0,
                                 sAudioSource s1, sAudioSource s2, sAudioSource s3);
    bool AttemptDeviceAllAudioSourceSet(const QString& name, UBYTE category, UBYTE count, UBYTE mode,
                                        sAudioSource s0, sAudioSource s1, sAudioSource s2, sAudioSource s3);
    void ClearingAllUnconnectedAndMutedDevices();
    void UnassigningAllUnconnectedChannels();
    void UnassigningAllChannels();

    // Requests from the slots (syscall thread): each only emits its signal.
    void RequestDeviceLocate(const char* name, bool on);
    void RequestDeviceSetGain(const char* name, UBYTE channel, SBYTE gain);
    void RequestDeviceSetMute(const char* name, UBYTE channel, UBYTE mute);

    // Tests and the engine look at the slots; slot 0 is "External Device 001".
    cExternalDevice& GetSlot(int index) { return *mSlots[size_t(index)]; }
    // The slot indices of the registered and free lists, in list order (same threads as the lists).
    std::vector<int> RegisteredSlots() const;
    std::vector<int> FreeSlots() const;

signals:
    void DeviceLocateRequested(QString name, bool on);
    void DeviceSetGainRequested(QString name, UBYTE channel, SBYTE gain);
    void DeviceSetMuteRequested(QString name, UBYTE channel, UBYTE mute);
    void DeviceSetAudioSourceRequested(QString name, UBYTE channel, sAudioSource source);
    void DeviceSetAllAudioSourceRequested(QString name, UBYTE category, UBYTE count, UBYTE mode, sAudioSource s0,
                                          sAudioSource s1, sAudioSource s2, sAudioSource s3);
    void ClearAllUnconnectedAndMutedDevices();
    void UnassignAllUnconnectedChannels();
    void UnassignAllChannels();
    void RequestingFullStatusUpdate(QString name);
    void SetShureSystemActive(bool on);

private:
    typedef std::list<sDeviceKey*> tKeyList;

    sDeviceKey* FindRegistered(const char* name);
    sDeviceKey* FindRegistered(const QString& name);
    // The record for a value update, registering the device first when it is new; null when the value is dropped.
    sDeviceKey* KeyForUpdate(const char* name, DevCategory_t category);
    void AttemptToAddDeviceAndForceFullUpdate(const char* name, DevCategory_t category);
    void UpdateDevicesRegistered();
    void UpdateDeviceCapacity(bool available);
    void PostOwnFlag(UWORD parameter, bool value);

    // Net object pieces (syscall thread).
    void ApplySystemActive(bool on, bool announce);
    void HandleAudioSourceRequest(cJVNetMessage& message);
    void AnnounceFlag(UWORD parameter, bool value);
    void SendCurrentValue(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter);

    static constexpr size_t kSystemActive = 0;
    cGuardedStorageBlock<std::array<UBYTE, 9>> mStoredSettings;
    std::vector<std::unique_ptr<cExternalDevice>> mSlots;
    std::vector<sDeviceKey> mKeys;
    tKeyList mRegistered;
    tKeyList mFree;

    // The lists' copies (receiver side or worker) and the published copies (syscall thread).
    bool mDevicesRegistered = false;
    bool mCapacityExceeded = false;
    bool mDevicesRegisteredPublished = false;
    bool mCapacityExceededPublished = false;
};
