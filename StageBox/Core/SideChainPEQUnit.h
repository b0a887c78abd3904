#pragma once

// The two-band filter in front of a dynamics detector: its settings and
// biquad words in non-volatile storage, the coefficient design, and the
// three-tick move of a band-pass to its own frequency. It sends no messages:
// its owner (the gate filter's model object, or a compressor) publishes what
// it holds and calls it on the syscall thread; no lock. Words leave through
// the cSideChainDriverInterface given at construction, which is not owned.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/PEQBand.h"
#include "StageBox/Core/ParametricEQUnit.h"

#include <memory>

class cJVNetMessage;
class cNonVolatileStorageManager;

// Receives one band's five words, b0, b1, b2, -a1, -a2 over a0, as fixed point.
class cSideChainDriverInterface
{
public:
    virtual void UpdateCoefficients(UBYTE band, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4) = 0;

protected:
    ~cSideChainDriverInterface() = default;
};

// One band's values as they travel in full data and statuses.
struct sSideChainBand : nPEQBand::sSettings
{
    ULONG mWords[5];
};

class cSideChainPEQUnit
{
public:
    static constexpr UWORD SENTINEL_BEGINNING = 17233;
    static constexpr UWORD SENTINEL_END = 64114;
    static constexpr UWORD kDefaultBandPassFrequency = 26007; // 200 Hz
    static constexpr UWORD kTransitionFrequency = 53226;      // 12 kHz
    static constexpr UWORD kDefaultWidthIndex = 3328;
    static constexpr UWORD kBandRecordLength = 29;
    static constexpr SWORD kTransitionLastTick = 2;

    cSideChainPEQUnit(UBYTE bands, cSideChainDriverInterface& driver, cNonVolatileStorageManager& storage,
                      double divisor, double samplePeriod, double sampleRate, ULONG coefficientScale,
                      bool forceDefaults);
    virtual ~cSideChainPEQUnit();

    cSideChainPEQUnit(const cSideChainPEQUnit&) = delete;
    cSideChainPEQUnit& operator=(const cSideChainPEQUnit&) = delete;

    void LoadDefaults();
    bool SetBypassed(bool bypassed);
    bool SetBandPass(bool bandPass);
    bool SetBandPassFreq(UWORD frequency);
    bool SetBandGain(UBYTE band, SWORD gain);
    bool SetBandFrequency(UBYTE band, UWORD frequency);
    bool SetBandWidthIndex(UBYTE band, UWORD width);
    bool SetBandType(UBYTE band, ULONG type);
    bool SetBandQType(UBYTE band, UBYTE qType);
    bool SetBandBypass(UBYTE band, bool bypass);
    // One value group (gain to bypass) as nPEQBand::GetValue numbers it; true when the band changed.
    bool SetBandValue(nPEQBand::eBandParameter parameter, UBYTE band, ULONG value);
    void SetBandFullData(UBYTE band, const sSideChainBand& data, bool send);
    bool UpdateBandFullData(UBYTE band, const sSideChainBand& data);
    bool PartialSetParametricData(bool bypassed, bool bandPass, UWORD frequency);
    void CompleteParametricData(bool bypassed, bool bandPass, UWORD frequency);
    void SetBandDataWithQ(UBYTE band, SWORD gain, UWORD frequency, double q, ULONG type, UBYTE qType, bool bypass);
    void SetTransitionChange(bool start);
    void TypeChangeTransition();
    void SendAllCoefsToDriver();
    void SendBandCoeffsToDriver(UBYTE band);
    void RefreshBand(UBYTE band, bool useDefaultWidth);

    UBYTE GetNumberOfBands() const { return mBands; }
    bool IsBypassed() const;
    bool IsBandPass() const;
    UWORD GetBandPassFreq() const;
    sSideChainBand GetBand(UBYTE band) const;
    bool IsTransitionActive() const { return mTransitionActive; }
    bool HasChanged() const { return mChanged; }
    void ClearChanged() { mChanged = false; }

    // Full data: bypassed, band-pass, band-pass frequency, then each band's record.
    static UWORD FullDataLength(UBYTE bands) { return UWORD(4 + kBandRecordLength * bands); }
    // Replaces message's data by the full data.
    void PackageFullData(cJVNetMessage& message) const;
    // Takes full data whose length the caller has checked; forceBypass keeps the filter bypassed whatever it says.
    void ReadFullData(const cJVNetMessage& message, bool forceBypass);

    // The 29-byte band record of full data (gain as a gain word, then the words).
    void AppendBandRecord(cJVNetMessage& message, UBYTE band) const;
    static sSideChainBand ReadBandRecord(const cJVNetMessage& message, int offset);
    // The 29-byte band block of a status (words first, the gain as stored).
    void AppendStatusBand(cJVNetMessage& message, UBYTE band) const;
    static sSideChainBand ReadStatusBand(const cJVNetMessage& message, int offset);

private:
    struct sStored;

    void TakeStorage(cNonVolatileStorageManager& storage);
    void StoreBand(UBYTE band, const sSideChainBand& data);
    void SetWords(UBYTE band, const ULONG (&words)[5]);
    void ClearExplicitQ(UBYTE band);
    void RefreshAndSendAll();
    void RefreshAndSend(UBYTE band);
    bool StoreBypassed(bool bypassed);
    bool StoreBandPass(bool bandPass);
    // refreshed: a transition start has already refreshed and sent every band.
    bool ApplyParametricData(bool bypassed, bool bandPass, UWORD frequency, bool& refreshed);
    bool CalculateCoeffs(UBYTE band, double gain, double frequency, double q, double (&c)[5]) const;
    bool CalculateFlatResponseCoeffs(UBYTE band, double frequency, double (&c)[5]) const;

    UBYTE mBands;
    cSideChainDriverInterface& mDriver;
    double mDivisor;
    double mSamplePeriod;
    double mSampleRate;
    ULONG mScale;
    bool mTransitionActive = false;
    SWORD mTransitionTicks = 0;
    bool mChanged = false;
    std::unique_ptr<sStored> mStored;
};
