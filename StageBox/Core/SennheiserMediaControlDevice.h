#pragma once

// "Sennheiser Media Control Device %03d": one of the 50 slots in which the
// engine keeps a media-control receiver or transmitter: its init id, name,
// type and audio assignments in non-volatile storage, its live values as
// parameters the touch screen links to, and three commands it hands to its
// registry. Made and deleted by the registry under the message-poll lock;
// every message and link request reaches it on the syscall thread, and other
// threads write it only by queued messages. No lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cNonVolatileStorageManager;
class cSennheiserMediaControlManager;

class cSennheiserMediaControlDevice : public cNetObject
{
public:
    static constexpr const char* kNameFormat = "Sennheiser Media Control Device %03d";
    static constexpr UWORD kNumberOfParameters = 20;
    static constexpr UWORD SENTINEL_BEGINNING = 0xB992;
    static constexpr UWORD SENTINEL_END = 0x02F5;
    static constexpr size_t kInitIdLength = 64;
    static constexpr size_t kNameLength = 16;
    static constexpr UBYTE kNoSource = SOURCE_MUTED_CHANNEL;
    static constexpr UBYTE kNoTarget = 0;

    enum eParameter : UWORD
    {
        InitId = 0x1000,
        DeviceType = 0x1001,
        DeviceTypeValid = 0x1002,
        Connected = 0x1003,
        RequestState = 0x1004,
        DeviceName = 0x1005,
        Frequency = 0x1006,
        Mute = 0x1007,
        Gain = 0x1008,
        Battery = 0x1009,
        RFLevel = 0x100A,
        StereoMode = 0x100B,
        SetMuteRequest = 0x100C,
        GainStepRequest = 0x100D,
        SourceMeter = 0x100E,
        TargetLeftMeter = 0x100F,
        TargetRightMeter = 0x1010,
        AudioSource = 0x1011,
        AudioTargetLeft = 0x1012,
        AudioTargetRight = 0x1013,
    };

    // An assignment as the slot stores it: the type as a 32-bit integer.
    struct sStoredAssignment
    {
        SLONG mType;
        UWORD mNumber;
        UWORD mReserved;
    };
    static_assert(sizeof(sStoredAssignment) == 8, "eight bytes in storage");

    struct sMeter
    {
        UBYTE mPeak = 0;
        UBYTE mPeakHold = 0;
        bool mClip = false;
    };

    // manager may be null (a slot made alone): its commands then reach nobody.
    cSennheiserMediaControlDevice(cSennheiserMediaControlManager* manager, const char* name,
                                  cNonVolatileStorageManager& storage);
    ~cSennheiserMediaControlDevice() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void ResetAll();
    void ResetVolatiles();
    void ResetAllInformOtherObjects();
    bool IsDeviceInitialisedWithAssignments() const { return GetInitId()[0] != '\0'; }

    // What the registry and tests read (syscall thread or construction).
    const char* GetInitId() const { return mStored.Get<kInitIdPiece>().data(); }
    const char* GetDeviceName() const { return mStored.Get<kNamePiece>().data(); }
    UWORD GetDeviceType() const { return mStored.Get<kTypePiece>(); }
    sAudioSource GetAudioSource() const;
    sAudioTarget GetAudioTargetLeft() const { return Target(mStored.Get<kTargetLeftPiece>()); }
    sAudioTarget GetAudioTargetRight() const { return Target(mStored.Get<kTargetRightPiece>()); }
    bool GetConnected() const { return mConnected; }
    bool GetDeviceTypeValid() const { return mDeviceTypeValid; }
    ULONG GetFrequency() const { return mFrequency; }
    UBYTE GetMute() const { return mMute; }
    SBYTE GetGain() const { return mGain; }
    UBYTE GetBattery() const { return mBattery; }
    UBYTE GetRFLevel() const { return mRFLevel; }
    UBYTE GetStereoMode() const { return mStereoMode; }
    const sMeter& GetMeter(int index) const { return mMeters[size_t(index)]; }

private:
    typedef std::array<char, kInitIdLength + 1> tInitId;
    typedef std::array<char, kNameLength + 1> tName;
    enum : size_t
    {
        kInitIdPiece,
        kNamePiece,
        kTypePiece,
        kSourcePiece,
        kTargetLeftPiece,
        kTargetRightPiece,
    };

    static sAudioTarget Target(const sStoredAssignment& stored);
    // The payload must hold width bytes, or a NUL-terminated text when width is 0; traced when not.
    bool PayloadFits(const cJVNetMessage& message, UWORD width) const;
    void HandleInitId(const cJVNetMessage& message);
    void HandleAssignment(const cJVNetMessage& message, sStoredAssignment& stored);
    void HandleValue(const cJVNetMessage& message);
    void FillValue(cJVNetMessage& message, UWORD parameter) const;
    void Announce(UWORD parameter);
    void EmptyStored();

    cSennheiserMediaControlManager* mManager;
    cGuardedStorageBlock<tInitId, tName, UWORD, sStoredAssignment, sStoredAssignment, sStoredAssignment> mStored;

    bool mConnected = false;
    bool mDeviceTypeValid = true;
    ULONG mFrequency = 0xFFFFFFFF;
    UBYTE mMute = 0;
    SBYTE mGain = -24;
    UBYTE mStereoMode = 0;
    UBYTE mRFLevel = 0;
    UBYTE mBattery = 255;
    std::array<sMeter, 3> mMeters{};
};
