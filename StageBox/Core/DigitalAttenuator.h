#pragma once

// Model object of a digital attenuator - an input's digital trim ("Digital
// Attenuator Input Channel %02d"), a mix's external-input trim, the talkback
// trim or an external talk-to-PAFL trim: gain, polarity, mute and a
// gain-tracking switch kept in non-volatile storage and written as one
// coefficient word whenever something changes. With gain tracking on it moves
// its gain against the channel's preamp changes (method 256), within +-24 dB.
// An audio object, so its informing can be switched off. Syscall thread only,
// no lock; created and deleted by its cDigitalAttenuatorDriver, and it
// unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/CurrentStoreTracking.h"

class cDigitalAttenuatorDriver;
class cJVNetMessage;
class cNonVolatileStorageManager;

class cDigitalAttenuator : public cAudioObject
{
public:
    static constexpr UWORD kNumberOfParameters = 4;
    static constexpr UWORD kGainParameter = 0x1000;
    static constexpr UWORD kPolarityParameter = 0x1001;
    static constexpr UWORD kMuteParameter = 0x1002;
    static constexpr UWORD kGainTrackingParameter = 0x1003;
    // A signed gain delta in 1/256 dB from the channel's preamp.
    static constexpr UWORD kPreAmpCompensationDeltaMethod = 256;
    static constexpr UBYTE DATT_VERSION_1 = 1;
    static constexpr UWORD kStatusLength = 7;
    static constexpr UWORD SENTINEL_BEGINNING = 17731;
    static constexpr UWORD SENTINEL_END = 25016;
    // Gains within +-51 (about 0.2 dB) are written as 0 dB.
    static constexpr SWORD kDeadZone = 51;
    // What gain tracking may store: +-24 dB.
    static constexpr SWORD kTrackingLimit = 6144;

    cDigitalAttenuator(const char* name, cDigitalAttenuatorDriver* driver, cNonVolatileStorageManager& storage,
                       bool forceDefaults);
    ~cDigitalAttenuator() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // 0 dB, normal, not muted (gain tracking kept), written and all four told.
    void LoadDefaults();
    // Gain tracking off, then the defaults.
    void Reset();
    // The coefficient of the stored settings, written again.
    void Refresh();
    // Tells the gain word and the three switches.
    void InformObjectsOfNewSettings();

    // The word of the stored settings, as it is written.
    ULONG CoefficientOfSettings() const;

    cDigitalAttenuatorDriver* GetDriver() const { return mDriver; }
    SWORD GetGain() const { return mStored.Get<STORED_GAIN>().Read(); }
    SWORD GetRunningGain() const { return mRunningGain; }
    bool IsInverted() const { return mStored.Get<STORED_POLARITY>() != 0; }
    bool IsMuted() const { return mStored.Get<STORED_MUTE>() != 0; }
    bool IsGainTracking() const { return mStored.Get<STORED_GAIN_TRACKING>() != 0; }
    bool IsTrackingChanges() const { return mStoreTracking.IsTrackingChanges(); }
    bool HasChanged() const { return mStoreTracking.HasChanged(); }
    // The gain of the driver's last temporary mute.
    SWORD GetMuteGain() const { return mMuteGain; }
    void NoteMuteGain(SWORD gain) { mMuteGain = gain; }

    // Set: scene recalls (method 14) leave the attenuator alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    enum eStoredPiece : size_t
    {
        STORED_GAIN = 0,
        STORED_POLARITY,
        STORED_MUTE,
        STORED_GAIN_TRACKING,
    };

    void StoreGain(SWORD gain) { mStored.Get<STORED_GAIN>().Write(gain); }
    void WriteCoefficient() const;
    void InformByte(UWORD method, bool value);
    void InformGain();

    void SetAttenuation(const cJVNetMessage& message);
    void SetSwitch(const cJVNetMessage& message);
    void NewPreAmpCompensationDelta(const cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void AppendStatus(cJVNetMessage& reply) const;

    cDigitalAttenuatorDriver* mDriver;
    SWORD mRunningGain = 0;
    SWORD mMuteGain = 0;
    cCurrentStoreTracking mStoreTracking{false};
    cGuardedStorageBlock<sUnalignedValue<SWORD>, UBYTE, UBYTE, UBYTE> mStored;
};
