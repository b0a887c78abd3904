#pragma once

// One of the engine's 32 insertable dynamics units, "Dynamics Unit %02d": a
// four- or three-band compressor and a four-band dynamic EQ with trim, bypass
// and a side-chain key that may come from another channel. Its 60 parameter
// points are kept in non-volatile storage and marked dirty when they change;
// each action tick writes every dirty group to the dynamics processor once
// (lazy flush). The left (even) unit of a stereo pair leads: it copies its
// changes into its partner, which ignores sets and recalls of its own. Plain
// net object with no driver; created, paired and deleted by cDynamicsManager.
// Syscall thread only (messages, ticks, the manager's calls), no lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DynamicsProgramDefines.h"

#include <array>

class cChannelMapper;
class cFPGADynProc;
class cJVNetMessage;
class cNonVolatileStorageManager;
struct sZezovuParameterList;

class cDynamicsUnit : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 127;
    static constexpr UWORD SENTINEL_BEGINNING = 9095;
    static constexpr UWORD SENTINEL_END = 29477;
    static constexpr UBYTE CURRENT_DYNAMICS_VERSION = 1;
    static constexpr UWORD kStatusLength = 140;
    static constexpr UWORD kSideChainLength = 18;

    static constexpr UWORD kFullDataParameter = 0x1000;
    static constexpr UWORD kTypeParameter = 0x1001;
    static constexpr UWORD kSideChainParameter = 0x1002;
    static constexpr UWORD kResetParameter = 0x1004;
    static constexpr UWORD kStatusNoticeParameter = 0x1005;
    static constexpr UWORD kFirstPointParameter = 0x1007;
    static constexpr UWORD kFirstRangeParameter = 0x1043;
    static constexpr UBYTE kNoSourceNumber = 96;

    // Processor word offsets within the unit's block.
    enum eWord : UBYTE
    {
        W_DETECTOR_A = 0,
        W_DETECTOR_B = 4,
        W_DETECTOR_C = 8,
        W_DETECTOR_D = 12,
        W_THRESHOLD = 16,
        W_KNEE_1 = 20,
        W_KNEE_2 = 24,
        W_KNEE_3 = 28,
        W_RATIO = 32,
        W_DETECTOR_E = 36,
        W_DETECTOR_F = 40,
        W_DETECTOR_G = 44,
        W_DETECTOR_H = 48,
        W_BAND_GAIN = 52,
        W_BAND_DRY = 56,
        W_EQ_DETECTOR_A = 60,
        W_EQ_DETECTOR_B = 64,
        W_EQ_DETECTOR_C = 68,
        W_EQ_DETECTOR_D = 72,
        W_EQ_THRESHOLD = 76,
        W_EQ_BELOW = 80,
        W_EQ_ABOVE = 84,
        W_EQ_DETECTOR_E = 88,
        W_EQ_DETECTOR_G = 92,
        W_EQ_IN = 96,
        W_EQ_OUT = 100,
        W_CROSSOVERS = 104,
        W_ALL_BANDS_OUT = 164,
        W_EQ_FILTERS = 165,
        W_TRIM = 185,
        W_BYPASS_DRY = 186,
        W_BYPASS_PROCESSED = 187,
        W_STEREO_LINK = 188,
        W_COMP_KEY = 189,
        W_EQ_KEY = 193,
        W_COMP_SIDE_CHAIN = 197,
        W_EQ_SIDE_CHAIN = 227,
    };

    // The eighteen bytes of the side-chain settings.
    struct sSideChain
    {
        std::array<bool, 4> mCompKey{{true, true, true, true}};
        std::array<bool, 4> mEqKey{{true, true, true, true}};
        std::array<bool, 4> mCompWide{};
        std::array<bool, 4> mEqWide{};
        ULONG mStripType = 0;
        UBYTE mNumber = 0;

        bool operator==(const sSideChain& other) const;
        bool operator!=(const sSideChain& other) const { return !(*this == other); }
    };

    cDynamicsUnit(UBYTE index, const char* name, cFPGADynProc* processor, cChannelMapper* mapper,
                  cNonVolatileStorageManager& storage);
    ~cDynamicsUnit() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ActionTick() override;

    // Once only: a second call is traced and changes nothing.
    void SetPairedUnit(cDynamicsUnit* partner);
    void SetStereoMode(bool stereo);
    void PushAllUnitSettings();
    void SetWistroType(UBYTE type);
    void LoadDefaults();
    void LoadDefaultsByCurrentType();
    // Holds a point to its range (and the crossovers to their spacing); true when it moved.
    bool ForceParameterIntoRange(UBYTE point);
    void UpdateFrontEnd();
    void WarnUIOfSetStatus();
    void FlushParamToDriver(UBYTE point);
    void InformOtherObjectsOfNewParameterSetting(UBYTE point);

    // Side chain.
    void SetSideChainSource(const sSideChain& sideChain);
    void SetRHSSideChainSourceFromLHS(const sSideChain& sideChain);
    void RefreshSideChainSource();

    // Bypass and trim.
    void SendBypassCoeffs();
    void SetZezovuBypass();
    void SetTempBypass(bool on);
    void SetTempMBCompBand1And2Bypass(bool on);
    void SetZezovuTrim();

    // The follower's side of the leader's copies.
    void SetRHSTypeFromLHS(UBYTE type);
    void SetRHSValueFromLHS(UBYTE point, UWORD value);

    // Status: the 140-byte block. False, traced, when the block is refused; nothing changes then.
    void AppendStatus(cJVNetMessage& message) const;
    bool SetStatus(const cJVNetMessage& message, UWORD connectionId, UWORD sourceHandle);

    // Multiband compressor words (DynamicsMultiband.cpp).
    void MultiBCompSetThreshold(UBYTE point);
    void MultiBCompSetRatio(UBYTE point);
    void MultiBCompSetGainAndBandIn();
    void MultiBCompSetSoftKnee();
    void MultiBCompSetAttackReleaseType(UBYTE band);
    void MultiBCompSetFrequencyAndSlope();
    void WriteBiquadCoeffs();
    void RefreshMBC4SideChainFilters();
    void RefreshMBC3SideChainFilters();
    void RefreshCompressorSideChainFilters();
    static void CalculateMBCMakupGainCoeff(ULONG& gainWord, ULONG& dryWord, UWORD gainPoint, bool bandIn);
    static ULONG ConvertTimeToExpCoeff(UWORD time);
    static ULONG ConvertTimeToLinReleaseCoeff(UWORD time);
    static ULONG ThresholdWord(UWORD point);
    static ULONG RatioWord(UWORD point);

    // Dynamic EQ words (DynamicsDynamicEQ.cpp).
    void DynEQSetCutBoostAndEQ(UBYTE band);
    void DynEQSetThreshold(UBYTE point);
    void DynEQSetEQIn();
    void RefreshDynEQSideChainFilter(UBYTE band);
    static double CutBoostAmount(UWORD index);
    // The band's all-pass filter, b0, b1, b2, -a1, -a2.
    void BandFilter(UBYTE band, double (&c)[5]) const;

    // The processor address of a word offset; 0xFFFF for an offset that is no word of the unit.
    UWORD Address(UBYTE offset) const;

    UBYTE GetIndex() const { return mIndex; }
    UBYTE GetType() const;
    UWORD GetPoint(UBYTE point) const;
    sSideChain GetSideChain() const;
    bool IsDirty(UBYTE point) const { return point < ZEZOVU_PARAM_POINT_COUNT && mDirty[point]; }
    bool IsLeft() const { return mLeft; }
    bool IsStereo() const { return mStereo; }
    bool IsLeader() const { return mLeader; }
    bool IsFollower() const { return mFollower; }
    cDynamicsUnit* GetPartner() const { return mPartner; }
    bool IsTempBypassed() const { return mTempBypass; }
    bool IsCrossoverWritePending() const { return mCrossoverPending; }
    bool IsTempMuted() const { return mTempMute; }
    bool AreAllBandsOut() const { return mAllBandsOut; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool HasChanged() const { return mChanged; }

    // Set: scene recalls (method 14) leave the unit alone. The manager sets it.
    bool mRecallFilter = false;

private:
    enum eStoredPiece : size_t
    {
        STORED_VERSION = 0,
        STORED_TYPE,
        STORED_COMP_KEY,
        STORED_EQ_KEY,
        STORED_COMP_WIDE,
        STORED_EQ_WIDE,
        STORED_STRIP_TYPE,
        STORED_NUMBER,
        STORED_POINTS,
        STORED_RESERVED,
    };
    using tFlags = std::array<UBYTE, 4>;

    bool IsThreeBand() const { return GetType() == DYNAMICS_MBC_THREE_BAND; }
    bool IsOn(UBYTE point) const;
    void SetPoint(UBYTE point, UWORD value) { mStored.Get<STORED_POINTS>()[point].Write(value); }
    void StoreType(UBYTE type) { mStored.Get<STORED_TYPE>().Write(type); }
    void StoreSideChain(const sSideChain& sideChain);
    void MarkAllDirty();

    // Parameters.
    bool HandleParameter(cJVNetMessage& message);
    void HandlePoint(cJVNetMessage& message, UBYTE point);
    void HandleType(cJVNetMessage& message);
    void HandleSideChain(cJVNetMessage& message);
    void HandleUnbuilt(cJVNetMessage& message);
    static bool ReadSideChain(const cJVNetMessage& message, int offset, sSideChain& sideChain);
    void AppendSideChain(cJVNetMessage& message) const;
    void AppendRange(cJVNetMessage& message, UBYTE point) const;
    void Inform(cJVNetMessage message, UWORD connectionId, UWORD sourceHandle);
    void InformType();
    void InformSideChain();
    void InformRangeAndValue(UBYTE point, UWORD connectionId, UWORD sourceHandle);
    // What method holds, addressed as sentAs (the method itself when 0).
    void SendTo(UWORD connectionId, UWORD handle, UWORD method, UWORD sentAs = 0);
    void ApplyStatus(const cJVNetMessage& message);
    void ApplyScene(const cJVNetMessage& message);

    // Crossover spacing (points 17-19).
    double Hz(UBYTE point) const;
    double MinimumHz(UBYTE point) const;
    double MaximumHz(UBYTE point) const;
    bool MoveFrequency(UBYTE point, double hz, bool inform);
    // Each true when the moved crossover itself had to be held back.
    bool SpaceFromFirst(double f1, double f2, double f3);
    bool SpaceFromSecond(double f1, double f2, double f3);
    bool SpaceFromThird(double f1, double f2, double f3);
    bool ForceCrossover(UBYTE point);

    // Processor writes; nothing without a processor.
    void WriteWord(UBYTE offset, ULONG value);
    void WriteBiquad(UBYTE offset, const double (&c)[5]);

    // Side-chain key source: false without an external one.
    bool FindExternalSource(bool& stereo, UBYTE& kind, UBYTE& number) const;

    UBYTE mIndex;
    cFPGADynProc* mProcessor;
    const sZezovuParameterList* mList;
    cChannelMapper* mMapper;
    bool mLeft;
    bool mStereo = false;
    bool mLeader = false;
    bool mFollower = false;
    cDynamicsUnit* mPartner = nullptr;
    bool mTrackingChanges = false;
    bool mChanged = false;
    bool mTypeDirty = false;
    bool mDirty[ZEZOVU_PARAM_POINT_COUNT] = {};
    bool mTempBypass = false;
    UBYTE mTempBypassCounter = 0;
    bool mCrossoverPending = false;
    UBYTE mCrossoverCounter = 0;
    bool mTempMute = false;
    UBYTE mTempMuteCounter = 0;
    bool mAllBandsOut = false;
    bool mFirstSlopeChange = true;
    cGuardedStorageBlock<UBYTE, sUnalignedValue<ULONG>, tFlags, tFlags, tFlags, tFlags, sUnalignedValue<ULONG>, UBYTE,
                         std::array<sUnalignedValue<UWORD>, ZEZOVU_PARAM_POINT_COUNT>, UBYTE>
        mStored;
};
