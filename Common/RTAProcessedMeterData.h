#pragma once

// The analyser's band layout and the frames the engine sends out: smoothed
// bands with their dominant band, the same tagged with the analysed channel,
// and the unsmoothed bands of the sonogram, each with its message form. Plain
// values with no lock and no owner; the engine fills them on the syscall
// thread and the touch screen keeps copies under its own lock.
#include "Common/RTASourceData.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

class cJVNetMessage;

namespace nRTA
{
constexpr UBYTE kNumberOfBands = 61;
constexpr UBYTE kNumberOfGEQBands = 28;
constexpr UBYTE kNoBand = 255;
constexpr GAIN kDominantFloor = -20480; // -80 dB: a band must peak above it to dominate

// Nominal centre frequencies in Hz, band 0 first.
constexpr double RTA_BAND_FREQUENCIES[kNumberOfBands] = {
    20,   22.4, 25,   28,   31.5, 35.5, 40,   45,    50,    56,    63,    71,    80,    90,    100,   112,
    125,  140,  160,  180,  200,  224,  250,  280,   315,   355,   400,   450,   500,   560,   630,   710,
    800,  900,  1000, 1120, 1250, 1400, 1600, 1800,  2000,  2240,  2500,  2800,  3150,  3550,  4000,  4500,
    5000, 5600, 6300, 7100, 8000, 9000, 10000, 11200, 12500, 14000, 16000, 18000, 20000};

// GEQ band j sits on RTA band 4 + 2j.
constexpr UBYTE GEQBandToRTABand(UBYTE geqBand)
{
    return UBYTE(4 + 2 * geqBand);
}
} // namespace nRTA

// One band as shown: smoothed level, peak with slow release, highest since the last reset.
struct sRTABandData
{
    void SetAllBandData(GAIN value) { mRMS = mPeak = mMax = value; }
    bool operator==(const sRTABandData& other) const
    {
        return mRMS == other.mRMS && mPeak == other.mPeak && mMax == other.mMax;
    }

    GAIN mRMS;
    GAIN mPeak;
    GAIN mMax;
};

struct sRTAProcessedMeterData
{
    static constexpr UBYTE MESSAGE_VERSION_1 = 0;
    static constexpr UBYTE CURRENT_MESSAGE_VERSION = MESSAGE_VERSION_1;
    static const UBYTE RTA_BAND_FOR_GEQ_BAND[nRTA::kNumberOfGEQBands];
    static const bool RTA_BAND_MATCHES_GEQ_BAND[nRTA::kNumberOfBands];

    // Every value off and no dominant band: construction leaves nothing undefined.
    sRTAProcessedMeterData() { ResetData(); }

    void ResetData();
    // The band and the GEQ band with the highest peak above -80 dB; ties keep the lower band.
    void CalculateDominantBands();

    static UWORD GetSizeofData() { return 371; }
    void PackMessage(cJVNetMessage& message, UWORD& position) const;
    // True when any value changed. A wrong version or a message too short for the record is traced
    // and changes nothing; a wrong version still moves the position past its byte.
    bool UnpackMessage(const cJVNetMessage& message, UWORD& position);
    // With skip, moves the position past the record and reads nothing.
    bool SelectivelyUnpackMessage(bool skip, const cJVNetMessage& message, UWORD& position);
    void PrintData() const {}

    bool operator==(const sRTAProcessedMeterData& other) const;

    sRTABandData mBands[nRTA::kNumberOfBands];
    UBYTE mDominantBand;
    UBYTE mDominantGEQBand;
    GAIN mSignalLevel;
};

struct sRTACombinedMeterData
{
    static constexpr UBYTE MESSAGE_VERSION_1 = 0;
    static constexpr UBYTE CURRENT_MESSAGE_VERSION = MESSAGE_VERSION_1;
    static constexpr UBYTE kUseThisData = 0;
    static constexpr UBYTE kDoNotUse = 255;

    void ResetData();
    void SetChannelStripKeyAndReset(sChannelStripKey key);
    void SetChannelStripKey(sChannelStripKey key) { mChannelStripKey = key; }

    // 0 when frames keyed like this belong to the given channel, or to the given PAFL bus when
    // keyed as a stereo PAFL; else 255. The flags are not consulted.
    UBYTE GetRTADataToUse(const bool* PAFLActive, sChannelStripKey key, UBYTE PAFLNumber) const;
    static UBYTE GetRTADataToUse(const bool* PAFLActive, const sChannelStripKey* dataKey, sChannelStripKey key,
                                 UBYTE PAFLNumber);
    // Reads a combined frame into target when it belongs (as above), else resets target.
    static void SetFromCombinedMessage(sRTAProcessedMeterData& target, const cJVNetMessage& message,
                                       UWORD& position, const bool* PAFLActive, sChannelStripKey key,
                                       UBYTE PAFLNumber);

    static UWORD GetSizeofData() { return 374; }
    void PackMessage(cJVNetMessage& message, UWORD& position) const;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& position);
    // Always reads the version and the key; with skip it stores neither key nor values.
    bool SelectivelyUnpackMessage(bool skip, const cJVNetMessage& message, UWORD& position);
    void PrintData() const {}

    sChannelStripKey mChannelStripKey = RTAKey(NO_CHANNEL, 0);
    sRTAProcessedMeterData mProcessedData;
};

struct sRTASonogramMeterData
{
    static constexpr UBYTE MESSAGE_VERSION_1 = 0;
    static constexpr UBYTE CURRENT_MESSAGE_VERSION = MESSAGE_VERSION_1;

    sRTASonogramMeterData() { ResetData(); }

    // All gains off (ResetData) or 0 dB (ResetDataToZero), and a fresh start.
    void ResetData();
    void ResetDataToZero();
    // A band above 60 is traced and stores nothing.
    void SetBandGain(UBYTE band, GAIN gain);
    // Test patterns; the reset flag stays.
    void CalibrateDataIncreasing();
    void CalibrateDataDecreasing();
    void CalibrateDataKeyBands();

    static UWORD GetSizeofData() { return 124; }
    void PackMessage(cJVNetMessage& message, UWORD& position) const;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& position);
    void PrintData() const {}

    GAIN mBandGain[nRTA::kNumberOfBands];
    bool mReset;
};

// The sonogram frame as the engine sends it: its own version byte before the sonogram form.
struct sRTASonogramCombinedMeterData : public sRTASonogramMeterData
{
    static UWORD GetSizeofData() { return 125; }
    void PackMessage(cJVNetMessage& message, UWORD& position) const;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& position);
};
