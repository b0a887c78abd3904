#pragma once

// Model object of one input's gate, "Gate, Input Channel %02d": a gate, a
// ducker, a dual-threshold expander or a source expander. Its settings live
// in non-volatile storage; it computes the fifteen coefficient words and
// writes them through its driver, ramping threshold changes over action
// ticks once the channel has first pushed its settings. The left (even) input
// of a stereo pair leads: it copies every change into its partner, which
// ignores sets, recalls and resets of its own and does not inform. Syscall
// thread only (messages, ticks, the channel's calls), no lock; owned by its
// cGateDriver, and it unregisters itself when deleted.
#include "Common/GateTypes.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "StageBox/Core/AudioObject.h"

class cGateDriver;
class cJVNetMessage;
class cNonVolatileStorageManager;

enum eGateTimingSelections : ULONG
{
    ATTACK_7_MSEC_RELEASE_500_MSEC = 0,
    ATTACK_5_MSEC_RELEASE_300_MSEC = 1,
    ATTACK_3_MSEC_RELEASE_100_MSEC = 2,
    NUMBER_OF_GATE_TIMING_SELECTIONS = 3,
};

// The source expander's three timings, as {attack code, release code}.
struct cGateTimingDefines
{
    struct sTiming
    {
        UWORD mAttack;
        UWORD mRelease;
    };
    static constexpr sTiming GATE_TIMING_SELECTIONS[NUMBER_OF_GATE_TIMING_SELECTIONS] = {
        {22909, 33954}, // 7 ms, 500 ms
        {22038, 32633}, // 5 ms, 300 ms
        {20717, 29790}, // 3 ms, 100 ms
    };
};

// Every setting of a gate, as held in storage and in a status block.
struct sGateSettings
{
    ULONG mType = nGate::GATE_GATE;
    GAIN mThreshold = 0;
    GAIN mUpperThreshold = 0;
    GAIN mLowerThreshold = 0;
    GAIN mDepth = 0;
    UWORD mHold = 0;
    ULONG mReleaseType = nGate::RELEASE_TYPE_LINEAR;
    UWORD mRelease = 0;
    UWORD mAttack = 0;
    ULONG mTimingSelection = ATTACK_3_MSEC_RELEASE_100_MSEC;
    bool mIn = false;

    bool operator==(const sGateSettings& other) const;
    bool operator!=(const sGateSettings& other) const { return !(*this == other); }
};

class cGate : public cAudioObject
{
public:
    static constexpr UWORD kNumberOfParameters = 14;
    static constexpr UWORD kReleaseTypeParameter = 0x1000;
    static constexpr UWORD kThresholdParameter = 0x1001;
    static constexpr UWORD kUpperThresholdParameter = 0x1002;
    static constexpr UWORD kLowerThresholdParameter = 0x1003;
    static constexpr UWORD kAttackParameter = 0x1004;
    static constexpr UWORD kHoldParameter = 0x1005;
    static constexpr UWORD kDepthParameter = 0x1006;
    static constexpr UWORD kReleaseParameter = 0x1007;
    static constexpr UWORD kTimingSelectionParameter = 0x1008;
    static constexpr UWORD kInParameter = 0x1009;
    static constexpr UWORD kFullDataParameter = 0x100C;
    static constexpr UWORD kGateTypeParameter = 0x100D;

    static constexpr UBYTE GATE_VERSION1 = 1;
    static constexpr UBYTE GATE_VERSION2 = 2;
    static constexpr UBYTE GATE_VERSION3 = 3;
    static constexpr UBYTE CURRENT_GATE_VERSION = GATE_VERSION3;
    static constexpr UWORD kVersion1Length = 24;
    static constexpr UWORD kVersion2Length = 25;
    static constexpr UWORD kStatusLength = 19;

    static constexpr UWORD SENTINEL_BEGINNING = 24986;
    static constexpr UWORD SENTINEL_END = 17528;

    static constexpr float DSP_SIDECHAIN_SAMPLE_INTERVAL = 1.0f / 96000.0f;
    static constexpr float RAMP_K = 0.65f;
    static constexpr float RAMP_OMK = 0.35f;
    // A threshold step smaller than 1 dB is taken at once.
    static constexpr int kRampSnap = 255;
    // Gate and ducker: the first threshold lies 3 dB below the threshold.
    static constexpr int kGateFirstThresholdOffset = 768;

    cGate(UBYTE index, const char* name, cGateDriver* driver, cNonVolatileStorageManager& storage);
    ~cGate() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ActionTick() override;

    // The message handler's setters, one per parameter, each taking the parameter message; the upper and
    // lower thresholds go through the rule of the present type.
    void SetReleaseType(const cJVNetMessage& message);
    void SetThreshold(const cJVNetMessage& message);
    void CheckTypeForUpperThresholdAndRangeValidate(const cJVNetMessage& message);
    void CheckTypeForLowerThresholdAndRangeValidate(const cJVNetMessage& message);
    void SetAttack(const cJVNetMessage& message);
    void SetHold(const cJVNetMessage& message);
    void SetDepth(const cJVNetMessage& message);
    void SetRelease(const cJVNetMessage& message);
    void SetTimingSelection(const cJVNetMessage& message);
    void SetEnable(const cJVNetMessage& message);
    // Method 11's reply: the status block to the asker.
    void GetStatus(const cJVNetMessage& request);
    // A status block of any accepted version applied; the informs carry connectionId and sourceHandle, so that
    // the sender is left out. False when the block was not one the gate reads (traced); nothing changed then.
    bool SetStatus(const cJVNetMessage& message, UWORD connectionId, UWORD sourceHandle);
    void SetTrackingChanges(const cJVNetMessage& message);
    void UpdateCurrentStore(const cJVNetMessage& request);

    // The partner is set once: a second call is traced and changes nothing (false).
    bool SetPairedUnit(cGate* partner);
    // Nothing unless the stereo flag changes; a leader given copyToPartner copies its settings to the partner.
    void SetStereoMode(bool stereo, bool copyToPartner);
    // Writes every setting; a leader writes them into its partner first. Ends the initial state.
    void PushAllUnitSettings();
    // Back to the gate type's defaults; a follower ignores it.
    void Reset();

    // The defaults of the stored type (an unknown one becomes the gate's), thresholds validated.
    void InitalizeAndValidateAllValuesByCurrentType();
    void InitalizeAndValidateAllValues();
    void InformObjectsOfNewSettings(nGate::eGateType previousType);

    // The 19-byte status block of the present settings.
    void FillGetStatus(cJVNetMessage& message) const;
    // Reads a status block of any accepted version over base; false, traced, when it is not one.
    static bool ReadStatus(const cJVNetMessage& message, const char* name, sGateSettings& settings);

    // Hold code in samples (unshifted); a time constant k of a time code, 0..1.
    static ULONG ConvertHoldTimeToCoeff(UWORD hold);
    static double ConvertTimeToK(UWORD time);

    cGateDriver* GetDriver() const { return mDriver; }
    sGateSettings GetSettings() const;
    bool IsLeft() const { return mLeft; }
    bool IsStereo() const { return mStereo; }
    bool IsLeader() const { return mLeader; }
    bool IsFollower() const { return mFollower; }
    // Until the first PushAllUnitSettings.
    bool IsInitial() const { return mInitial; }
    bool IsRamping() const { return mRamping; }
    cGate* GetPartner() const { return mPartner; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool HasChanged() const { return mChanged; }

    // Set: scene recalls (method 14) leave the gate alone. Its driver and channel set it.
    bool mRecallFilter = false;

private:
    enum eGroup : UBYTE
    {
        GROUP_TYPE = 0,
        GROUP_THRESHOLDS,
        GROUP_DEPTH,
        GROUP_HOLD,
        GROUP_ATTACK_RELEASE,
        GROUP_IN,
        NUMBER_OF_GROUPS,
    };
    struct sParameter;
    enum eStoredPiece : size_t
    {
        STORED_TYPE = 0,
        STORED_THRESHOLD,
        STORED_UPPER_THRESHOLD,
        STORED_LOWER_THRESHOLD,
        STORED_DEPTH,
        STORED_HOLD,
        STORED_RELEASE_TYPE,
        STORED_RELEASE,
        STORED_ATTACK,
        STORED_TIMING_SELECTION,
        STORED_IN,
        STORED_RESERVED,
    };
    struct sThresholdRamp
    {
        SWORD mCurrent[2] = {0, 0}; // first, second
        SWORD mTarget[2] = {0, 0};
        bool mCurrentSlope = false;
        bool mTargetSlope = false;
    };

    // The order in which changed settings are told, after the full data and the type.
    static constexpr UWORD kInformOrder[] = {
        kInParameter,     kThresholdParameter,    kUpperThresholdParameter, kLowerThresholdParameter,
        kDepthParameter,  kAttackParameter,       kReleaseTypeParameter,    kReleaseParameter,
        kTimingSelectionParameter, kHoldParameter,
    };

    static const sParameter* FindParameter(UWORD method);
    // How a parameter's value travels: one byte, a boolean byte, a gain word or a time code.
    static UBYTE WireOf(UWORD method);
    // The setting a parameter carries, widened; SetField is its inverse.
    static SLONG FieldOf(const sGateSettings& settings, UWORD method);
    static void SetField(sGateSettings& settings, UWORD method, SLONG value);
    nGate::eGateType EffectiveType() const;
    void Store(const sGateSettings& settings);

    // The words of each group, written here.
    void GateTypeFinalDriverFlush();
    void ThresholdFinalDriverFlush();
    void DepthFinalDriverFlush();
    void HoldFinalDriverFlush();
    void AttackReleaseFinalDriverFlush();
    void BypassFinalDriverFlush();
    void FlushGroup(eGroup group);
    // A leader copies the group into its partner and flushes it there first; then the group is flushed here.
    void PushGroup(eGroup group);
    // On the partner: the leader's values of a group, stored and flushed.
    void GroupLHSSetRHSAndPushToDriver(eGroup group, const sGateSettings& leader);
    void CopyEveryGroupToPartner();
    bool ShouldRampThresholds() const;
    void WriteCurrentThresholds();

    void SetParameter(const cJVNetMessage& message, UWORD method);
    void SetUpperOrLowerThreshold(const cJVNetMessage& message, bool upper);
    void ApplyTimingSelection(const cJVNetMessage& message);
    void ApplyChange(const cJVNetMessage& message, const sGateSettings& changed, eGroup group);
    void InformClamped(const cJVNetMessage& message, GAIN value, bool stored);
    void InformValue(UWORD method, const sGateSettings& settings, UWORD connectionId, UWORD source);

    void InformChangedFields(const cJVNetMessage& message, const sGateSettings& before, UWORD connectionId,
                             UWORD sourceHandle);
    void LoadDefaultsAndInform();
    void SendStatus(UWORD connectionId, UWORD handle, UWORD method);

    cGateDriver* mDriver;
    bool mLeft;
    bool mStereo = false;
    bool mLeader = false;
    bool mFollower = false;
    bool mInitial = true;
    bool mRamping = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
    cGate* mPartner = nullptr;
    sThresholdRamp mRamp;
    cGuardedStorageBlock<sUnalignedValue<ULONG>, sUnalignedValue<SWORD>, sUnalignedValue<SWORD>,
                         sUnalignedValue<SWORD>, sUnalignedValue<SWORD>, sUnalignedValue<UWORD>,
                         sUnalignedValue<ULONG>, sUnalignedValue<UWORD>, sUnalignedValue<UWORD>,
                         sUnalignedValue<ULONG>, UBYTE, UBYTE>
        mStored;
};
