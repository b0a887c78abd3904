#pragma once

// "External Device %03d": one of the 50 slots in which the engine keeps a
// wireless receiver: its identity and channel assignments in non-volatile
// storage, its live readings per channel as parameters that the touch screen
// links to, and the locate indication. Made and deleted by its registry
// (cExternalDeviceManager) under the message-poll lock; every message, tick
// and link request reaches it on the syscall thread, and other threads write
// it only by queued messages. No lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/AudioSource.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/Shure/ShureDeviceData.h"

#include <array>

class cExternalDeviceManager;
class cNonVolatileStorageManager;

class cExternalDevice : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "External Device %03d";
    static constexpr UWORD kNumberOfParameters = 72;
    static constexpr UWORD SENTINEL_BEGINNING = 0x45A7;
    static constexpr UWORD SENTINEL_END = 0x4343;
    static constexpr int kChannels = 4;
    static constexpr size_t kNodeNameLength = 8;
    static constexpr size_t kLongNameLength = 16;
    static constexpr UBYTE kLocateTicks = 150;

    enum eParameter : UWORD
    {
        NodeName = 0x1000,
        DeviceCategory = 0x1001,
        Connected = 0x1002,
        Locate = 0x1003,
        ModelName = 0x1004,
        DeviceName = 0x1005,
        ChannelCount = 0x1006,
        QuadversityMode = 0x1007,
        AudioSource = 0x1008,
        ChannelValidity = 0x100C,
        ChannelName = 0x1010,
        BatteryBars = 0x1014,
        RFLevel = 0x1018,
        RMSAudioLevel = 0x101C,
        PeakAudioLevel = 0x1020,
        Gain = 0x1024,
        Mute = 0x1028,
        Clip = 0x102C,
        Freq = 0x1030,
        SetGainRequest = 0x1034,
        SetMuteRequest = 0x1038,
        BatteryType = 0x103C,
        BatteryMins = 0x1040,
        PowerSource = 0x1044,
    };

    // A channel's source as the slot stores it: the type as a 32-bit integer.
    struct sStoredSource
    {
        SLONG mType;
        UWORD mNumber;
        UWORD mReserved;
    };
    static_assert(sizeof(sStoredSource) == 8, "eight bytes in storage");

    // The live per-channel readings, each kept as a wide integer and sent in its own width.
    enum eReading
    {
        READING_BATTERY_BARS,
        READING_RF_LEVEL,
        READING_RMS_AUDIO_LEVEL,
        READING_PEAK_AUDIO_LEVEL,
        READING_GAIN,
        READING_MUTE,
        READING_CLIP,
        READING_FREQ,
        READING_BATTERY_TYPE,
        READING_BATTERY_MINS,
        READING_POWER_SOURCE,
        NUMBER_OF_READINGS
    };
    struct sReadingFormat
    {
        UWORD mFirstParameter;
        UBYTE mWidth;
        bool mSigned;
        long long mResetValue;
    };
    static const sReadingFormat kReadings[NUMBER_OF_READINGS];

    // manager may be null (a slot made alone): its requests then reach nobody.
    cExternalDevice(cExternalDeviceManager* manager, const char* name, cNonVolatileStorageManager& storage);
    ~cExternalDevice() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetLocateOn(bool on);
    bool IsNodeNameSetWithAssignments() const;
    void ResetAll();
    void ResetAllInformOtherObjects();
    void DetermineChannelValidity();

    // What the registry reads when it builds its records and its status (syscall thread or construction).
    const char* GetNodeName() const { return mStored.Get<kNodeNamePiece>().data(); }
    DevCategory_t GetCategory() const { return DevCategory_t(mStored.Get<kCategoryPiece>()); }
    UBYTE GetChannelCount() const { return mStored.Get<kChannelCountPiece>(); }
    UBYTE GetQuadversityMode() const { return mStored.Get<kQuadversityPiece>(); }
    const char* GetDeviceName() const { return mStored.Get<kDeviceNamePiece>().data(); }
    const char* GetChannelName(int channel) const;
    sAudioSource GetAudioSource(int channel) const;
    bool GetConnected() const { return mConnected; }
    bool GetLocate() const { return mLocate; }
    bool GetChannelValidity(int channel) const { return mChannelValidity[channel]; }
    const char* GetModelName() const { return mModelName.data(); }
    long long GetReading(eReading reading, int channel) const { return mReadings[reading][channel]; }

private:
    typedef std::array<char, kNodeNameLength + 1> tShortName;
    typedef std::array<char, kLongNameLength + 1> tLongName;
    enum : size_t
    {
        kNodeNamePiece,
        kCategoryPiece,
        kChannelCountPiece,
        kQuadversityPiece,
        kDeviceNamePiece,
        kChannel0NamePiece,
        kChannel0SourcePiece,
    };

    // One handler per kind of parameter; EntrypointMessage picks it by number.
    void HandleNodeName(const cJVNetMessage& message);
    void HandleDeviceCategory(cJVNetMessage& message);
    void HandleReading(cJVNetMessage& message, eReading reading, int channel);
    void HandleNameText(cJVNetMessage& message, char* field, size_t length);
    // The payload must hold width bytes, or a NUL-terminated text when width is 0; traced when not.
    bool PayloadFits(const cJVNetMessage& message, UWORD width) const;

    char* ChannelNameField(int channel);
    sStoredSource& StoredSource(int channel);
    const sStoredSource& StoredSource(int channel) const;
    void SetStoredSource(int channel, const sAudioSource& source);

    void ForceChannelCount(UBYTE count);
    // Writes parameter's current value into message (method and data).
    void FillValue(cJVNetMessage& message, UWORD parameter) const;
    void Announce(UWORD parameter);
    void ResetVolatile();

    cExternalDeviceManager* mManager;
    cGuardedStorageBlock<tShortName, SLONG, UBYTE, UBYTE, tLongName, tShortName, sStoredSource, tShortName,
                         sStoredSource, tShortName, sStoredSource, tShortName, sStoredSource>
        mStored;

    std::array<bool, kChannels> mChannelValidity{};
    tLongName mModelName{};
    bool mConnected = false;
    bool mLocate = false;
    UBYTE mLocateCountdown = 0;
    std::array<std::array<long long, kChannels>, NUMBER_OF_READINGS> mReadings{};
};
