#pragma once

// Model object of one input's direct output, "Direct Output, Input Channel
// %02d": the trim (kept in non-volatile storage) and the pick-off point, and
// a trim coefficient that can follow the input's fader, its mute or its total
// main gain and compensate preamp changes. The follow switches and the point
// come from "Global Direct Outputs"; the fader, mute and total gain from the
// input mixer, for a stereo pair from its first input. Nothing is written to
// the trim until the first follow-mute value arrives. A plain net object (it
// always informs). Syscall thread only, no lock; created and deleted by its
// cDirectOutputDriver, and it unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/CurrentStoreTracking.h"

class cDirectOutputDriver;
class cJVNetMessage;
class cNonVolatileStorageManager;

class cDirectOutput : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD kSourceParameter = 0x1000;
    static constexpr UWORD kTrimParameter = 0x1001;
    static constexpr UWORD kFollowFaderParameter = 0x1002;
    static constexpr UWORD kFollowMuteParameter = 0x1003;
    static constexpr UWORD kPreAmpTrackingParameter = 0x1004;
    static constexpr UWORD kFollowTotalMainGainMethod = 0x1005;
    static constexpr UWORD kTotalMainGainMethod = 0x1006;
    static constexpr UWORD kFaderLevelMethod = 256;
    static constexpr UWORD kMainMuteMethod = 257;
    static constexpr UWORD kPreAmpGainMethod = 258;
    static constexpr UBYTE DIRECT_OUTPUT_VERSION_1 = 1;
    static constexpr UWORD kStatusLength = 3;
    static constexpr UWORD SENTINEL_BEGINNING = 12659;
    static constexpr UWORD SENTINEL_END = 27304;
    static constexpr UBYTE kDefaultSource = 2; // "Post Gate"
    // Preamp tracking keeps the trim within -100 dB .. +10 dB.
    static constexpr SWORD kTrimMinimum = -25600;
    static constexpr SWORD kTrimMaximum = 2560;

    cDirectOutput(const char* name, cDirectOutputDriver* driver, UBYTE input, cNonVolatileStorageManager& storage);
    ~cDirectOutput() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Makes (or, with remove, takes away) the links from the input mixer.
    void CreateAssignments(bool remove);
    // Relinks to the pair's first input when the pair's stereo flag changed.
    void NewInputStereoConfiguration();
    // The trim coefficient of the present state, written (once enabled).
    void UpdateDriverTrim();
    void SetTrim(SWORD trim);
    void SetSource(UBYTE point);
    void UpdateDriverSource();
    // Trim 0 dB, written and told.
    void LoadDefaults();
    void Reset() { LoadDefaults(); }

    // The gain UpdateDriverTrim writes, -32767 for off.
    SWORD TrimGain() const;

    cDirectOutputDriver* GetDriver() const { return mDriver; }
    UBYTE GetInput() const { return mInput; }
    SWORD GetTrim() const { return mStored.Get<0>().Read(); }
    UBYTE GetSource() const { return mSource; }
    bool IsEnabled() const { return mEnabled; }
    bool IsPairStereo() const { return mPairIsStereo; }
    bool IsTrackingChanges() const { return mStoreTracking.IsTrackingChanges(); }
    bool HasChanged() const { return mStoreTracking.HasChanged(); }

    // Set: scene recalls (method 14) leave the direct output alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    void StoreTrim(SWORD trim) { mStored.Get<0>().Write(trim); }
    void InformTrim();
    UBYTE MixerInput() const;
    bool CurrentPairIsStereo() const;

    void SetFromMessage(const cJVNetMessage& message);
    void SetSwitch(UWORD method, bool on);
    void NewPreAmpGain(SWORD gain);
    void SetStatus(const cJVNetMessage& message);
    void AppendStatus(cJVNetMessage& reply) const;

    cDirectOutputDriver* mDriver;
    UBYTE mInput;
    UBYTE mSource = kDefaultSource;
    bool mPairIsStereo = false;
    bool mFollowFader = true;
    bool mFollowMute = true;
    bool mMuted = true;
    SWORD mFaderLevel = -32767;
    bool mFollowTotalMainGain = false;
    SWORD mTotalMainGain = -32767;
    bool mPreAmpTracking = false;
    bool mIgnoreNextPreAmpGain = true;
    SWORD mLastPreAmpGain = 0;
    bool mEnabled = false;
    cCurrentStoreTracking mStoreTracking{false};
    cGuardedStorageBlock<sUnalignedValue<SWORD>> mStored;
};
