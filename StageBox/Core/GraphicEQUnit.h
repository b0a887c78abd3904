#pragma once

// Model object of a mix bus's graphic EQ ("Graphic EQ, %s Channel %02d %s"):
// 28 third-octave band faders in four graphic types, or, in the parametric
// type, the same processor slots as a twelve-band parametric EQ (band 0 four
// high-pass sections, band 11 four low-pass sections). Fader moves only mark
// bands; the combinational gain reduction and the new bells run at most once
// per action tick, and only changed bands are written. A type change mutes
// the wet path for nine ticks; low parametric cascades change one section at
// a time over 19 ticks. Settings and coefficients live in non-volatile
// storage. A plain net object (it always informs), registered for ticks.
// Syscall thread only, no lock; created and deleted by its cGraphicEQDriver,
// and it unregisters itself when deleted.
#include "Common/StageBox/ParametricEQType.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/GraphicEQConsts.h"
#include "StageBox/Core/PEQBand.h"

#include <memory>

class cGraphicEQDriver;
class cJVNetMessage;
class cNonVolatileStorageManager;

class cGraphicEQUnit : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 165;
    static constexpr UWORD SENTINEL_BEGINNING = 26772;
    static constexpr UWORD SENTINEL_END = 50902;
    static constexpr UBYTE GEQ_VERSION1 = 1;
    static constexpr UBYTE GEQ_VERSION2 = 2;
    static constexpr UBYTE CURRENT_GEQ_VERSION = 2;
    static constexpr UWORD BYPASS_DELAY_IN_MS = 180;
    static constexpr UWORD NUMBER_OF_FRAMES_FOR_TEMP_BYPASS = 9;
    static constexpr double LPF_LOWER_FREQ_LIMIT = 40.0;

    static constexpr UBYTE kParametricBands = 12;
    static constexpr UBYTE kParametricBiquads = 18;
    static constexpr UWORD kFullSettingsLength = 1089;
    static constexpr UWORD kStatusLength = 1089;
    static constexpr UWORD kVersion1StatusLength = 619;
    static constexpr UWORD kBandDataLength = 91;

    static constexpr UWORD kBypassParameter = 0x1000;
    static constexpr UWORD kFullSettingsParameter = 0x1007;
    static constexpr UWORD kTypeParameter = 0x1008;
    static constexpr UWORD kBandCoefficientsParameter = 0x1009;
    static constexpr UWORD kFirstBandFaderAndWordsParameter = 0x100A;
    static constexpr UWORD kFirstFaderParameter = 0x1026;
    static constexpr UWORD kAllowFullRangeParameter = 0x1042;
    static constexpr UWORD kLowPassTypeParameter = 0x1043;
    static constexpr UWORD kHighPassTypeParameter = 0x1044;
    // The parametric groups, one method per band from 0x1045 + 12 * group.
    using eParametricParameter = nPEQBand::eBandParameter;
    static constexpr UWORD ParametricParameter(eParametricParameter group, UBYTE band)
    {
        return UWORD(0x1045 + kParametricBands * group + band);
    }

    cGraphicEQUnit(const char* name, cGraphicEQDriver* driver, cNonVolatileStorageManager& storage,
                   bool forceDefaults);
    ~cGraphicEQUnit() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ActionTick() override;

    // Back to the defaults, told to every subscriber; resetType also returns the type to constant Q.
    void LoadDefaults(bool resetType);
    void Reset() { LoadDefaults(true); }
    // Ignored while bypassed.
    void SetTempBypass(bool on);

    UWORD GetFrequencyRangesLower(UBYTE band) const;
    UWORD GetFrequencyRangesUpper(UBYTE band) const;

    cGraphicEQDriver* GetDriver() const { return mDriver; }
    bool GetForceDefaults() const { return mForceDefaults; }
    bool IsBypassed() const;
    UBYTE GetType() const;
    UWORD GetFader(UBYTE band) const;
    nGEQ::sBiquadWords GetBandWords(UBYTE band) const;
    float GetReducedGain(UBYTE band) const { return mLastAppliedGains[band]; }
    nGEQ::eBellType GetBellType(UBYTE band) const { return mBellTypes[band]; }
    bool IsRecalculationPending() const { return mRecalculationPending; }
    bool IsTempBypassed() const { return mTempBypass; }
    bool IsSafeSwitching() const { return mSafeSwitching; }
    ULONG GetLowPassType() const;
    ULONG GetHighPassType() const;
    SWORD GetParametricGain(UBYTE band) const;
    UWORD GetParametricFrequency(UBYTE band) const;
    UWORD GetParametricWidthIndex(UBYTE band) const;
    ULONG GetParametricType(UBYTE band) const;
    UBYTE GetParametricQType(UBYTE band) const;
    bool IsParametricBandBypassed(UBYTE band) const;
    nGEQ::sBiquadWords GetParametricWords(UBYTE biquad) const;
    bool GetAllowFullFreqRange() const { return mAllowFullRange; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool HasChanged() const { return mChanged; }

    // Set: scene recalls (method 14) leave the unit alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    struct sStored;

    void TakeStorage(cNonVolatileStorageManager& storage);
    // Stored values.
    void SetBypass(bool bypassed);
    void SetType(UBYTE type);
    void SetFader(UBYTE band, UWORD fader);
    void SetBandWords(UBYTE band, const nGEQ::sBiquadWords& words);
    void SetLowPassType(ULONG type);
    void SetHighPassType(ULONG type);
    void SetParametricGain(UBYTE band, SWORD gain);
    void SetParametricFrequency(UBYTE band, UWORD frequency);
    void SetParametricWidthIndex(UBYTE band, UWORD width);
    void SetParametricType(UBYTE band, ULONG type);
    void SetParametricQType(UBYTE band, UBYTE qType);
    void SetParametricBandBypass(UBYTE band, bool bypassed);
    void SetParametricWords(UBYTE biquad, const nGEQ::sBiquadWords& words);
    nPEQBand::sSettings GetParametricSettings(UBYTE band) const;
    void SetParametricSettings(UBYTE band, const nPEQBand::sSettings& settings);

    // Processor writes.
    void SendBandCoeffsToDriver(UBYTE band);
    void SendIndividualBiquadCoeffsToDriver(UBYTE biquad);
    void SendGraphicBandToDriver(UBYTE band);
    void SendBypassedToDriver();
    void SendTempBypassedToDriver();
    void UpdateGraphic();
    void UpdateParametric();
    void WriteAllGraphicBands();

    // Graphic mode.
    void FlattenGEQBands();
    void UpdateToTypeAndTempBypass(UBYTE type);
    void ModifyGainsForCombinationalGainReduction();
    void CalculateNewGEQCoeffs();
    void MarkBoostedOrCutBands();

    // Parametric mode (GraphicEQUnitParametric.cpp).
    void LoadPEQDefaults();
    void RefreshPEQBand(UBYTE band, bool useDefaultWidth);
    bool CalculatePEQCoeffs(UBYTE band, double width, double (&c)[5]) const;
    bool CalculatePEQFlatResponseCoeffs(UBYTE band, double width, double (&c)[5]) const;
    bool CalculateBand0Coefs(double width, double (&sections)[4][5]) const;
    bool CalculateLastBandCoefs(double width, double (&sections)[4][5]) const;
    void RecalculatePEQBandAndUpdate(UBYTE band, bool inform = true);
    void SafelySwitchBiquads(UBYTE band);
    void StartSafeSwitch(UBYTE band);
    void SafeSwitchTick();
    void SetLowOrHighPassType(const cJVNetMessage& message, bool lowPass);
    void SetBandFullData(const cJVNetMessage& message, UBYTE band);
    void HandleParametricValue(const cJVNetMessage& message, eParametricParameter group, UBYTE band);
    void SetAllowFullFreqRange(const cJVNetMessage& message);
    void SetNormalFrequencyRange(UBYTE band);
    void SendBandUpdateMessage(UBYTE band);
    void AppendBandData(cJVNetMessage& message, UBYTE band) const;

    // Messages (GraphicEQUnit.cpp).
    bool HandleParameter(cJVNetMessage& message);
    void HandleBypass(cJVNetMessage& message);
    void SetGraphic(cJVNetMessage& message);
    void ReadFullSettingsParametric(const cJVNetMessage& message);
    void HandleType(cJVNetMessage& message);
    void HandleBandFaderAndWords(cJVNetMessage& message, UBYTE band);
    void HandleFader(const cJVNetMessage& message, UBYTE band);
    void InformBandComputed(UBYTE band);
    void InformFaderAndWords(UBYTE band);
    void InformWords(UBYTE band);
    void InformWord(UWORD method, UWORD value);
    void InformFrequencyRange(UBYTE band, UWORD lower, UWORD upper);
    void PackageSettings(cJVNetMessage& message) const;
    void InformObjectsOfNewSettings();
    cJVNetMessage& StartInform(UWORD method);

    // Status (GraphicEQUnitStatus.cpp).
    void GetStatus(const cJVNetMessage& request);
    void SendStatus(UWORD connectionId, UWORD handle);
    void UpdateCurrentStore(const cJVNetMessage& request);
    void SetTrackingChanges(const cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    bool SetStatusGraphicBands(const cJVNetMessage& message);
    bool SetStatusParametric(const cJVNetMessage& message);

    cGraphicEQDriver* mDriver;
    bool mForceDefaults;
    std::unique_ptr<sStored> mStored;
    bool mAllowFullRange = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
    bool mTempBypass = false;
    UWORD mTempBypassTicks = 0;
    bool mRecalculationPending = false;
    float mReducedGains[nGEQ::kNumberOfBands] = {};
    nGEQ::eBellType mBellTypes[nGEQ::kNumberOfBands] = {};
    float mLastAppliedGains[nGEQ::kNumberOfBands] = {};
    bool mBandChanged[nGEQ::kNumberOfBands] = {};
    bool mSafeSwitching = false;
    bool mSwitching[kParametricBands] = {};
    UWORD mSwitchTicks[kParametricBands] = {};
    cJVNetMessage mInform;
};
