/*
 * Fills the monitor processor's biquad slots with the analyser's band-pass filters and leaves the
 * rest to the net object it owns. The static writers work out a block and slot for a band, turn
 * the coefficients into words through CoefficientWord and write them at the address the processor
 * gives; with a null processor they write nothing. Two of the layouts compute their filters per
 * band, while the legacy one reads a table built at compile time. Reset, recall and configuration
 * calls go straight to mNetObject, without a null check.
 */
#include "StageBox/Core/RTAControlDriver.h"

#include "Common/RTAProcessedMeterData.h"
#include "StageBox/Core/BiquadFunctions.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/RTAControlNetObject.h"

#include <array>
#include <cmath>

namespace
{
// The older stereo table is known by its first two rows; the rows after them continue the steps
// between those two, as the neighbouring bands of that analyser did.
constexpr cRTAControlDriver::sLegacyRow kLegacyFirst = {0.000225638, 1.99954701, -0.999548724};
constexpr cRTAControlDriver::sLegacyRow kLegacySecond = {0.000282032, 1.99943326, -0.999435936};

// Row 0 is the first known row and each further row adds one step. Row 2 has mB0 = 0.000225638 + 2
// * 0.000056394 = 0.000338426, and at row 31 mA1 is about 1.99602, still within what
// CoefficientWord can take.
constexpr cRTAControlDriver::sLegacyRow LegacyRow(int row)
{
    return {kLegacyFirst.mB0 + row * (kLegacySecond.mB0 - kLegacyFirst.mB0),
            kLegacyFirst.mA1 + row * (kLegacySecond.mA1 - kLegacyFirst.mA1),
            kLegacyFirst.mA2 + row * (kLegacySecond.mA2 - kLegacyFirst.mA2)};
}

template <size_t... tRows>
constexpr std::array<cRTAControlDriver::sLegacyRow, sizeof...(tRows)> LegacyTable(std::index_sequence<tRows...>)
{
    return {{LegacyRow(int(tRows))...}};
}

constexpr auto kLegacyStereoTable = LegacyTable(std::make_index_sequence<cRTAControlDriver::kLegacyRows>());

// Where the error-feedback layout puts a run of bands: block first + mBlock (or i / 2 for the
// lowest eight), slot i - mSlotOffset (or i modulo 2).
struct sBandRun
{
    UBYTE mFirstBand;
    UBYTE mLastBand;
    UBYTE mBlock;
    UBYTE mSlotOffset;
};
// Runs start at slot 2 because slots 0 and 1 of each block hold two of the lowest eight bands:
// bands 8 to 21 take slots 2 to 15 of the first block, bands 50 to 60 slots 2 to 12 of the fourth.
// Overlapping runs would let one band overwrite another.
constexpr sBandRun kErrFeedbackRuns[] = {{8, 21, 0, 6}, {22, 35, 1, 20}, {36, 49, 2, 34}, {50, 60, 3, 48}};
} // namespace

cRTAControlDriver::cRTAControlDriver(const char* name, cChannelMapper* channelMapper,
                                     cNonVolatileStorageManager& storage)
    : mNetObject(new cRTAControlNetObject(name, this, channelMapper, storage))
{
    // The base class's pointer and mNetObject name the same object, so it must be destroyed once
    // only, through DestroyAudioObject.
    mAudioObject = mNetObject;
}

cRTAControlDriver::~cRTAControlDriver()
{
    DestroyAudioObject();
    mNetObject = nullptr;
}

void cRTAControlDriver::Reset()
{
    mNetObject->Reset();
}

// The scaled value plus 127 has to fit SLONG, so a coefficient must lie from -2 to just under 2.
// For 0.5 the word is 536870912 + 127 = 536871039; a negative value goes through SLONG first,
// which keeps its two's complement pattern.
ULONG cRTAControlDriver::CoefficientWord(double coefficient)
{
    return ULONG(SLONG(std::trunc(coefficient * 1073741824.0)) + 127);
}

void cRTAControlDriver::WriteBand(cFPGAMonitorProc* monitorProcessor, UBYTE band, UBYTE block, UBYTE slot)
{
    double b0 = 0;
    double b1 = 0;
    double b2 = 0;
    double a1 = 0;
    double a2 = 0;
    cBiquadFunctions::BandPass1_3_Octave(kBandQuality, nRTA::RTA_BAND_FREQUENCIES[band], kSamplePeriod, b0, b1, b2,
                                         a1, a2);
    monitorProcessor->WriteOneBiquad(monitorProcessor->GetRTABandCoefBaseAddress(block, slot), CoefficientWord(b2),
                                     CoefficientWord(b1), CoefficientWord(b0), CoefficientWord(a2),
                                     CoefficientWord(a1));
}

void cRTAControlDriver::GetErrFeedbackPlace(UBYTE band, UBYTE first, UBYTE& block, UBYTE& slot)
{
    // Bands 0 to 7 keep this place: band 5 with first 0 goes to block 2, slot 1. From band 8 on a
    // run replaces it: band 22 with first 4 goes to block 5, slot 2.
    block = UBYTE(first + band / 2);
    slot = UBYTE(band % 2);
    for (const sBandRun& run : kErrFeedbackRuns)
    {
        if (band >= run.mFirstBand && band <= run.mLastBand)
        {
            block = UBYTE(first + run.mBlock);
            slot = UBYTE(band - run.mSlotOffset);
        }
    }
}

void cRTAControlDriver::InitaliseAllRTA(cFPGAMonitorProc* monitorProcessor)
{
    InitaliseWithErrFeedbackRTA(monitorProcessor, 0);
    InitaliseWithErrFeedbackRTA(monitorProcessor, 4);
}

void cRTAControlDriver::InitaliseWithErrFeedbackRTA(cFPGAMonitorProc* monitorProcessor, UBYTE first)
{
    if (monitorProcessor == nullptr)
    {
        return;
    }
    for (UBYTE band = 0; band < nRTA::kNumberOfBands; ++band)
    {
        UBYTE block = 0;
        UBYTE slot = 0;
        GetErrFeedbackPlace(band, first, block, slot);
        WriteBand(monitorProcessor, band, block, slot);
    }
}

void cRTAControlDriver::InitaliseMonoRTA(cFPGAMonitorProc* monitorProcessor, UBYTE first)
{
    if (monitorProcessor == nullptr)
    {
        return;
    }
    for (UBYTE band = 0; band < nRTA::kNumberOfBands; ++band)
    {
        WriteBand(monitorProcessor, band, UBYTE(first + band / kSlotsPerBlock), UBYTE(band % kSlotsPerBlock));
    }
}

void cRTAControlDriver::InitaliseLegacyStereoRTA(cFPGAMonitorProc* monitorProcessor, UBYTE first)
{
    if (monitorProcessor == nullptr)
    {
        return;
    }
    for (UBYTE block = first; block < UBYTE(first + 4); ++block)
    {
        const bool odd = block % 2 == 1;
        for (UBYTE slot = 0; slot < kSlotsPerBlock; ++slot)
        {
            // An even and an odd block together hold the 32 rows once. Slots 0 to 3 take rows 0 to
            // 3 (even) or 4 to 7 (odd), slots 4 to 15 take rows 8 to 19 or 20 to 31, so the index
            // ends at 15 + 16 = 31.
            const int row = slot < 4 ? slot + (odd ? 4 : 0) : slot + (odd ? 16 : 4);
            const sLegacyRow& coefficients = kLegacyStereoTable[size_t(row)];
            // The middle term is a plain 0 word; CoefficientWord(0) would give 127.
            monitorProcessor->WriteOneBiquad(monitorProcessor->GetRTABandCoefBaseAddress(block, slot),
                                             CoefficientWord(-coefficients.mB0), 0, CoefficientWord(coefficients.mB0),
                                             CoefficientWord(coefficients.mA2), CoefficientWord(coefficients.mA1));
        }
    }
}

const cRTAControlDriver::sLegacyRow* cRTAControlDriver::GetLegacyStereoTable()
{
    return kLegacyStereoTable.data();
}

UWORD cRTAControlDriver::GetRTAMeterDataProcessor() const
{
    return mNetObject->GetHandle();
}

// While safe is set, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED changes nothing, but
// M_ALL_SET_CURRENT_STORE is still applied.
void cRTAControlDriver::SetRecallFilter(bool safe)
{
    mNetObject->SetRecallSafe(safe);
}

void cRTAControlDriver::NewMixerConfiguration()
{
    mNetObject->NewMixerConfiguration();
}

void cRTAControlDriver::NewInputStereoConfiguration()
{
    mNetObject->NewInputStereoConfiguration();
}
