#pragma once

// Model object of every parametric filter of the engine: an input's, a mix's
// and an FX channel's four-band EQ, an input's one-band low-pass filter and
// the one-band talkback high-pass filter. Each band is one biquad whose words
// it computes from gain, frequency, width, type and Q type, keeps in
// non-volatile storage beside the settings and writes through its driver; it
// answers the status methods of scenes and shows and tells its subscribers
// the full data of what changed. An audio object, so its informing can be
// switched off (the right input of a stereo pair). Syscall thread only, no
// lock; created and deleted by its cParametricEQDriver, and it unregisters
// itself when deleted.
#include "Common/StageBox/ParametricEQType.h"
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/CurrentStoreTracking.h"
#include "StageBox/Core/PEQBand.h"

#include <memory>
#include <string>

class cJVNetMessage;
class cNonVolatileStorageManager;
class cParametricEQDriver;

// What a parametric filter is built with, besides its name and its driver's processor fields.
struct sParametricEQConstruction
{
    UBYTE mBands;
    double mDivisor;
    double mSamplePeriod;
    double mSampleRate;
    unsigned mCoefficientScale;
    bool mForceDefaults;
    bool mHardwareBypassFlag; // the global bypass is a processor flag bit, not a flat response
    std::string mAttributeSetName; // empty: none
    bool mRecomputeOlderStatus;   // a status older than the current version is recomputed, not taken as given
    bool mEnabled;                // false: words are computed and kept but never written
};

class cParametricEQUnit : public cAudioObject
{
public:
    static constexpr UWORD NumberOfParameters(UBYTE bands) { return UWORD(3 + 8 * bands); }

    static constexpr UWORD SENTINEL_BEGINNING = 17281;
    static constexpr UWORD SENTINEL_END = 64114;
    static constexpr UBYTE CURRENT_PEQ_VERSION = 3;
    static constexpr UWORD kBandBlockLength = 29;
    static constexpr UWORD kCoefficientsPerBand = 5;

    static constexpr UWORD kBypassParameter = 0x1000;
    static constexpr UWORD kFullDataParameter = 0x1001;
    static constexpr UWORD kFullRangeParameter = 0x1002;
    static constexpr UWORD kFirstBandParameter = 0x1003;
    // The band parameters, each a group of one method per band from kFirstBandParameter + group * bands.
    using eBandParameter = nPEQBand::eBandParameter;
    static constexpr UWORD kDefaultWidthIndex = nPEQBand::kDefaultWidthIndex;
    static constexpr UWORD kFullRangeLower = nPEQBand::kFullRangeLower;
    static constexpr UWORD kFullRangeUpper = nPEQBand::kFullRangeUpper;

    cParametricEQUnit(const char* name, cParametricEQDriver* driver, cNonVolatileStorageManager& storage,
                      const sParametricEQConstruction& construction);
    ~cParametricEQUnit() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The defaults of the band count, written and told to every subscriber.
    void LoadDefaults();
    void Reset() { LoadDefaults(); }

    UWORD BandParameter(eBandParameter parameter, UBYTE band) const
    {
        return UWORD(kFirstBandParameter + parameter * mBands + band);
    }
    // The normal range of a band: 0 for a band beyond the last; a band count without ranges is traced.
    UWORD GetFrequencyRangesLower(UBYTE band) const;
    UWORD GetFrequencyRangesUpper(UBYTE band) const;

    const sParametricEQConstruction& GetConstruction() const { return mConstruction; }
    cParametricEQDriver* GetDriver() const { return mDriver; }
    UBYTE GetNumberOfBands() const { return mBands; }
    bool IsBypassed() const;
    SWORD GetGain(UBYTE band) const;
    UWORD GetFrequency(UBYTE band) const;
    UWORD GetWidthIndex(UBYTE band) const;
    ULONG GetType(UBYTE band) const;
    UBYTE GetQType(UBYTE band) const;
    bool IsBandBypassed(UBYTE band) const;
    // Word k (b0, b1, b2, -a1, -a2) of a band.
    SLONG GetCoefficient(UBYTE band, UBYTE word) const;
    bool GetAllowFullFreqRange() const { return mAllowFullRange; }
    bool IsTrackingChanges() const { return mStoreTracking.IsTrackingChanges(); }
    bool HasChanged() const { return mStoreTracking.HasChanged(); }

    // Set: scene recalls (method 14) leave the unit alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    struct sStored;

    void TakeStorage(cNonVolatileStorageManager& storage);
    void SetBypass(bool bypassed);
    void SetGain(UBYTE band, SWORD gain);
    void SetFrequency(UBYTE band, UWORD frequency);
    void SetWidthIndex(UBYTE band, UWORD width);
    void SetType(UBYTE band, ULONG type);
    void SetQType(UBYTE band, UBYTE qType);
    void SetBandBypass(UBYTE band, bool bypassed);
    void SetCoefficient(UBYTE band, UBYTE word, SLONG value);
    nPEQBand::sSettings GetBandSettings(UBYTE band) const;
    void SetBandSettings(UBYTE band, const nPEQBand::sSettings& settings);

    // Computes a band's words from its settings; types without a design keep their words.
    void RefreshBand(UBYTE band, bool useDefaultWidth);
    void RecalculateBandAndUpdate(UBYTE band);
    void WriteBand(UBYTE band);
    void WriteAllBands();
    void WriteBypassFlag();

    void HandleBypass(const cJVNetMessage& message);
    void HandleFullData(const cJVNetMessage& message);
    void HandleBandFullData(const cJVNetMessage& message, UBYTE band);
    void HandleBandValue(const cJVNetMessage& message, eBandParameter parameter, UBYTE band);
    void SetAllowFullFreqRange(const cJVNetMessage& message);
    void SetNormalFrequencyRange(UBYTE band);

    // The 29-byte band block of the full data at offset; readers check the length first.
    void AppendBandBlock(cJVNetMessage& message, UBYTE band) const;
    void ReadBandBlock(const cJVNetMessage& message, int offset, UBYTE band);
    void PackageSettings(cJVNetMessage& message) const;
    void InformObjectsOfNewSettings();
    void InformBandData(UBYTE band);
    void InformFrequencyRange(UBYTE band, UWORD lower, UWORD upper);
    void InformWord(UWORD method, UWORD value);

    void GetStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    bool SetStatusBand(const cJVNetMessage& message, UBYTE band, bool recompute, bool& wordsChanged);
    void UpdateCurrentStore(const cJVNetMessage& request);
    void AppendStatus(cJVNetMessage& reply) const;
    UWORD StatusLength() const { return UWORD(2 + kBandBlockLength * mBands); }
    UWORD FullDataLength() const { return UWORD(1 + kBandBlockLength * mBands); }

    cParametricEQDriver* mDriver;
    sParametricEQConstruction mConstruction;
    UBYTE mBands;
    bool mAllowFullRange = false;
    cCurrentStoreTracking mStoreTracking{false};
    std::unique_ptr<sStored> mStored;
};
