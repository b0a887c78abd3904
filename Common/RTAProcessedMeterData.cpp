#include "Common/RTAProcessedMeterData.h"

#include "Common/RTAMessageSpan.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <array>
#include <utility>

namespace
{
using nRTA::kNumberOfBands;
using nRTA::kNumberOfGEQBands;

constexpr int kBandWords = 2 * kNumberOfBands;
// Offsets within the processed form.
constexpr int kRMSOffset = 1;
constexpr int kPeakOffset = kRMSOffset + kBandWords;
constexpr int kMaxOffset = kPeakOffset + kBandWords;
constexpr int kDominantOffset = kMaxOffset + kBandWords;
static_assert(kDominantOffset == 367, "the dominant bands follow the three band tables");

template <size_t... tIndices>
constexpr std::array<UBYTE, sizeof...(tIndices)> GEQBands(std::index_sequence<tIndices...>)
{
    return {{nRTA::GEQBandToRTABand(UBYTE(tIndices))...}};
}

constexpr bool MatchesGEQ(size_t band)
{
    return band >= 4 && band <= 58 && band % 2 == 0;
}

template <size_t... tIndices>
constexpr std::array<bool, sizeof...(tIndices)> GEQMatches(std::index_sequence<tIndices...>)
{
    return {{MatchesGEQ(tIndices)...}};
}

constexpr auto kGEQBands = GEQBands(std::make_index_sequence<kNumberOfGEQBands>());
constexpr auto kGEQMatches = GEQMatches(std::make_index_sequence<kNumberOfBands>());
static_assert(kGEQBands[0] == 4 && kGEQBands[27] == 58, "GEQ bands span 31.5 Hz to 16 kHz");

// The band among count candidates with the highest peak above the floor, ties to the lower.
template <typename tPeakOf>
UBYTE Dominant(UBYTE count, tPeakOf peakOf)
{
    GAIN best = nRTA::kDominantFloor;
    UBYTE index = nRTA::kNoBand;
    for (UBYTE i = 0; i < count; ++i)
    {
        if (peakOf(i) > best)
        {
            best = peakOf(i);
            index = i;
        }
    }
    return index;
}

bool VersionHolds(const cJVNetMessage& message, UWORD& position, const char* traceFormat)
{
    const UBYTE version = message.GetDataBufferUBYTE(position);
    ++position;
    if (version != sRTAProcessedMeterData::CURRENT_MESSAGE_VERSION)
    {
        DebugErrTrace(__FILE__, __LINE__, __PRETTY_FUNCTION__, traceFormat, int(version));
        return false;
    }
    return true;
}

constexpr const char* kProcessedVersionTrace = "Unhandled RTAProcessedMeterData Version: %d";
constexpr const char* kCombinedVersionTrace = "Unhandled RTACombinedMeterData Version: %d";

bool TakeGain(GAIN& stored, const cJVNetMessage& message, int offset)
{
    return nRTAMessageSpan::Take(stored, GAIN(UWORDToGain(message.GetDataBufferUWORD(offset))));
}
} // namespace

const UBYTE sRTAProcessedMeterData::RTA_BAND_FOR_GEQ_BAND[nRTA::kNumberOfGEQBands] = {
    kGEQBands[0],  kGEQBands[1],  kGEQBands[2],  kGEQBands[3],  kGEQBands[4],  kGEQBands[5],  kGEQBands[6],
    kGEQBands[7],  kGEQBands[8],  kGEQBands[9],  kGEQBands[10], kGEQBands[11], kGEQBands[12], kGEQBands[13],
    kGEQBands[14], kGEQBands[15], kGEQBands[16], kGEQBands[17], kGEQBands[18], kGEQBands[19], kGEQBands[20],
    kGEQBands[21], kGEQBands[22], kGEQBands[23], kGEQBands[24], kGEQBands[25], kGEQBands[26], kGEQBands[27]};

const bool sRTAProcessedMeterData::RTA_BAND_MATCHES_GEQ_BAND[nRTA::kNumberOfBands] = {
#define M(i) kGEQMatches[i]
    M(0),  M(1),  M(2),  M(3),  M(4),  M(5),  M(6),  M(7),  M(8),  M(9),  M(10), M(11), M(12), M(13), M(14), M(15),
    M(16), M(17), M(18), M(19), M(20), M(21), M(22), M(23), M(24), M(25), M(26), M(27), M(28), M(29), M(30), M(31),
    M(32), M(33), M(34), M(35), M(36), M(37), M(38), M(39), M(40), M(41), M(42), M(43), M(44), M(45), M(46), M(47),
    M(48), M(49), M(50), M(51), M(52), M(53), M(54), M(55), M(56), M(57), M(58), M(59), M(60)
#undef M
};

// ---------------------------------------------------------------- processed

void sRTAProcessedMeterData::ResetData()
{
    for (sRTABandData& band : mBands)
    {
        band.SetAllBandData(kGainOff);
    }
    mDominantBand = nRTA::kNoBand;
    mDominantGEQBand = nRTA::kNoBand;
    mSignalLevel = kGainOff;
}

void sRTAProcessedMeterData::CalculateDominantBands()
{
    mDominantBand = Dominant(kNumberOfBands, [this](UBYTE i) { return mBands[i].mPeak; });
    mDominantGEQBand =
        Dominant(kNumberOfGEQBands, [this](UBYTE j) { return mBands[RTA_BAND_FOR_GEQ_BAND[j]].mPeak; });
}

void sRTAProcessedMeterData::PackMessage(cJVNetMessage& message, UWORD& position) const
{
    if (!nRTAMessageSpan::MakeRoom(message, position, GetSizeofData()))
    {
        return;
    }
    message.SetDataBufferUBYTE(CURRENT_MESSAGE_VERSION, position);
    for (int i = 0; i < kNumberOfBands; ++i)
    {
        message.SetDataBufferUWORD(GainToUWORD(mBands[i].mRMS), position + kRMSOffset + 2 * i);
        message.SetDataBufferUWORD(GainToUWORD(mBands[i].mPeak), position + kPeakOffset + 2 * i);
        message.SetDataBufferUWORD(GainToUWORD(mBands[i].mMax), position + kMaxOffset + 2 * i);
    }
    message.SetDataBufferUBYTE(mDominantBand, position + kDominantOffset);
    message.SetDataBufferUBYTE(mDominantGEQBand, position + kDominantOffset + 1);
    message.SetDataBufferUWORD(GainToUWORD(mSignalLevel), position + kDominantOffset + 2);
    position = UWORD(position + GetSizeofData());
}

bool sRTAProcessedMeterData::UnpackMessage(const cJVNetMessage& message, UWORD& position)
{
    if (!nRTAMessageSpan::Fits(message, position, GetSizeofData(), "RTAProcessedMeterData"))
    {
        return false;
    }
    const int start = position;
    if (!VersionHolds(message, position, kProcessedVersionTrace))
    {
        return false;
    }
    bool changed = false;
    for (int i = 0; i < kNumberOfBands; ++i)
    {
        changed = TakeGain(mBands[i].mRMS, message, start + kRMSOffset + 2 * i) || changed;
        changed = TakeGain(mBands[i].mPeak, message, start + kPeakOffset + 2 * i) || changed;
        changed = TakeGain(mBands[i].mMax, message, start + kMaxOffset + 2 * i) || changed;
    }
    changed = nRTAMessageSpan::Take(mDominantBand, message.GetDataBufferUBYTE(start + kDominantOffset)) || changed;
    changed =
        nRTAMessageSpan::Take(mDominantGEQBand, message.GetDataBufferUBYTE(start + kDominantOffset + 1)) || changed;
    changed = TakeGain(mSignalLevel, message, start + kDominantOffset + 2) || changed;
    position = UWORD(start + GetSizeofData());
    return changed;
}

bool sRTAProcessedMeterData::SelectivelyUnpackMessage(bool skip, const cJVNetMessage& message, UWORD& position)
{
    if (!skip)
    {
        return UnpackMessage(message, position);
    }
    position = UWORD(position + GetSizeofData());
    return false;
}

bool sRTAProcessedMeterData::operator==(const sRTAProcessedMeterData& other) const
{
    for (int i = 0; i < kNumberOfBands; ++i)
    {
        if (!(mBands[i] == other.mBands[i]))
        {
            return false;
        }
    }
    return mDominantBand == other.mDominantBand && mDominantGEQBand == other.mDominantGEQBand &&
           mSignalLevel == other.mSignalLevel;
}

// ---------------------------------------------------------------- combined

void sRTACombinedMeterData::ResetData()
{
    SetChannelStripKeyAndReset(RTAKey(NO_CHANNEL, 0));
}

void sRTACombinedMeterData::SetChannelStripKeyAndReset(sChannelStripKey key)
{
    mChannelStripKey = key;
    mProcessedData.ResetData();
}

UBYTE sRTACombinedMeterData::GetRTADataToUse(const bool* PAFLActive, sChannelStripKey key, UBYTE PAFLNumber) const
{
    return GetRTADataToUse(PAFLActive, &mChannelStripKey, key, PAFLNumber);
}

UBYTE sRTACombinedMeterData::GetRTADataToUse(const bool*, const sChannelStripKey* dataKey, sChannelStripKey key,
                                            UBYTE PAFLNumber)
{
    if (dataKey == nullptr)
    {
        return kDoNotUse;
    }
    const bool sameChannel = IsSameStripKey(*dataKey, key);
    const bool ownPAFL =
        dataKey->mChannelStripType == STEREO_PAFL_CHANNEL && dataKey->mChannelStripTypeNumber == PAFLNumber;
    return sameChannel || ownPAFL ? kUseThisData : kDoNotUse;
}

void sRTACombinedMeterData::SetFromCombinedMessage(sRTAProcessedMeterData& target, const cJVNetMessage& message,
                                                   UWORD& position, const bool* PAFLActive, sChannelStripKey key,
                                                   UBYTE PAFLNumber)
{
    if (!nRTAMessageSpan::Fits(message, position, GetSizeofData(), "RTACombinedMeterData"))
    {
        target.ResetData();
        return;
    }
    if (!VersionHolds(message, position, kCombinedVersionTrace))
    {
        target.ResetData();
        return;
    }
    const sChannelStripKey dataKey =
        RTAKey(eChannelStripType(message.GetDataBufferUBYTE(position)), message.GetDataBufferUBYTE(position + 1));
    position = UWORD(position + 2);
    if (GetRTADataToUse(PAFLActive, &dataKey, key, PAFLNumber) == kUseThisData)
    {
        target.UnpackMessage(message, position);
        return;
    }
    target.ResetData();
    position = UWORD(position + sRTAProcessedMeterData::GetSizeofData());
}

void sRTACombinedMeterData::PackMessage(cJVNetMessage& message, UWORD& position) const
{
    if (!nRTAMessageSpan::MakeRoom(message, position, GetSizeofData()))
    {
        return;
    }
    message.SetDataBufferUBYTE(CURRENT_MESSAGE_VERSION, position);
    message.SetDataBufferUBYTE(UBYTE(mChannelStripKey.mChannelStripType), position + 1);
    message.SetDataBufferUBYTE(mChannelStripKey.mChannelStripTypeNumber, position + 2);
    position = UWORD(position + 3);
    mProcessedData.PackMessage(message, position);
}

bool sRTACombinedMeterData::UnpackMessage(const cJVNetMessage& message, UWORD& position)
{
    return SelectivelyUnpackMessage(false, message, position);
}

bool sRTACombinedMeterData::SelectivelyUnpackMessage(bool skip, const cJVNetMessage& message, UWORD& position)
{
    if (!nRTAMessageSpan::Fits(message, position, GetSizeofData(), "RTACombinedMeterData"))
    {
        return false;
    }
    if (!VersionHolds(message, position, kCombinedVersionTrace))
    {
        return false;
    }
    const sChannelStripKey key =
        RTAKey(eChannelStripType(message.GetDataBufferUBYTE(position)), message.GetDataBufferUBYTE(position + 1));
    position = UWORD(position + 2);
    bool changed = false;
    if (!skip && !IsSameStripKey(key, mChannelStripKey))
    {
        mChannelStripKey = key;
        changed = true;
    }
    return mProcessedData.SelectivelyUnpackMessage(skip, message, position) || changed;
}

// ---------------------------------------------------------------- sonogram

void sRTASonogramMeterData::ResetData()
{
    for (GAIN& gain : mBandGain)
    {
        gain = kGainOff;
    }
    mReset = true;
}

void sRTASonogramMeterData::ResetDataToZero()
{
    for (GAIN& gain : mBandGain)
    {
        gain = 0;
    }
    mReset = true;
}

void sRTASonogramMeterData::SetBandGain(UBYTE band, GAIN gain)
{
    if (band >= kNumberOfBands)
    {
        DEBUG_ERR_TRACE("RTABand out of range!: %d", int(band));
        return;
    }
    mBandGain[band] = gain;
}

void sRTASonogramMeterData::CalibrateDataIncreasing()
{
    for (int i = 0; i < kNumberOfBands; ++i)
    {
        mBandGain[i] = GAIN(-18432 + 256 * i);
    }
}

void sRTASonogramMeterData::CalibrateDataDecreasing()
{
    for (int i = 0; i < kNumberOfBands; ++i)
    {
        mBandGain[i] = GAIN(-3072 - 256 * i);
    }
}

void sRTASonogramMeterData::CalibrateDataKeyBands()
{
    // 50 Hz, 100 Hz, 200 Hz, 500 Hz, 1 kHz, 2 kHz, 5 kHz and 10 kHz at -18 dB.
    static constexpr UBYTE kKeyBands[] = {8, 14, 20, 28, 34, 40, 48, 54};
    for (GAIN& gain : mBandGain)
    {
        gain = kGainOff;
    }
    for (UBYTE band : kKeyBands)
    {
        mBandGain[band] = -4608;
    }
}

void sRTASonogramMeterData::PackMessage(cJVNetMessage& message, UWORD& position) const
{
    if (!nRTAMessageSpan::MakeRoom(message, position, GetSizeofData()))
    {
        return;
    }
    message.SetDataBufferUBYTE(CURRENT_MESSAGE_VERSION, position);
    for (int i = 0; i < kNumberOfBands; ++i)
    {
        message.SetDataBufferUWORD(GainToUWORD(mBandGain[i]), position + 1 + 2 * i);
    }
    message.SetDataBufferUBYTE(BoolToUBYTE(mReset), position + 1 + kBandWords);
    position = UWORD(position + GetSizeofData());
}

bool sRTASonogramMeterData::UnpackMessage(const cJVNetMessage& message, UWORD& position)
{
    if (!nRTAMessageSpan::Fits(message, position, GetSizeofData(), "RTASonogramMeterData"))
    {
        return false;
    }
    const int start = position;
    if (!VersionHolds(message, position, kProcessedVersionTrace))
    {
        return false;
    }
    bool changed = false;
    for (int i = 0; i < kNumberOfBands; ++i)
    {
        changed = TakeGain(mBandGain[i], message, start + 1 + 2 * i) || changed;
    }
    changed = nRTAMessageSpan::Take(mReset, UBYTEToBool(message.GetDataBufferUBYTE(start + 1 + kBandWords))) || changed;
    position = UWORD(start + sRTASonogramMeterData::GetSizeofData());
    return changed;
}

void sRTASonogramCombinedMeterData::PackMessage(cJVNetMessage& message, UWORD& position) const
{
    if (!nRTAMessageSpan::MakeRoom(message, position, GetSizeofData()))
    {
        return;
    }
    message.SetDataBufferUBYTE(CURRENT_MESSAGE_VERSION, position);
    position = UWORD(position + 1);
    sRTASonogramMeterData::PackMessage(message, position);
}

bool sRTASonogramCombinedMeterData::UnpackMessage(const cJVNetMessage& message, UWORD& position)
{
    if (!nRTAMessageSpan::Fits(message, position, GetSizeofData(), "RTASonogramCombinedMeterData"))
    {
        return false;
    }
    if (!VersionHolds(message, position, kCombinedVersionTrace))
    {
        return false;
    }
    return sRTASonogramMeterData::UnpackMessage(message, position);
}
