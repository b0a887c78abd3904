// The graphic EQ's parametric type: twelve bands over eighteen sections, band
// 0 a four-section high-pass, band 11 a four-section low-pass, and the slow
// switch that changes a low cascade one section at a time.
#include "StageBox/Core/GraphicEQUnit.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BiquadFunctions.h"
#include "StageBox/Core/CoefficientWord.h"
#include "StageBox/Core/HighPassFilter.h"
#include "StageBox/Core/PEQBandDesign.h"
#include "StageBox/Core/ParametricEQUnit.h"

#include <algorithm>

namespace
{
using namespace nGEQ;
using nPEQBand::kButterworthQ;
using nPEQBand::kDefaultWidth;
using nPEQBand::kDefaultWidthIndex;
using nPEQBand::kFullRangeLower;
using nPEQBand::kFullRangeUpper;

constexpr double kDivisor = 1.0;
// One period of kSampleRate (1 / 96000); the two must change together, because Pass hands both to
// the same design call.
constexpr double kSamplePeriod = 1.0416666666666666e-05;
constexpr double kSampleRate = 96000.0;
// 2^28, the scale handed to CoefficientToWord for each coefficient this file turns into a
// processor word.
constexpr ULONG kScale = 0x10000000;
constexpr nPEQBand::sDesign kDesign{kDivisor, kSamplePeriod, kSampleRate};
// Indexed by the high byte of a band's stored width index and rising from entry to entry, so the
// 25 entries belong to indices 0 to 24. Reordering them changes the sound of settings already in
// storage.
constexpr double kWidths[] = {0.92,  0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673,
                              1.781, 1.903, 2.041, 2.145, 2.388, 2.608, 2.872, 3.194, 3.596,
                              4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022};
constexpr size_t kLastWidth = sizeof(kWidths) / sizeof(kWidths[0]) - 1;
// The Qs of the two sections of a fourth-order Butterworth filter. Cascade picks them by section
// number modulo 2, so four sections use the pair twice.
constexpr double kFourthOrderQ[2] = {0.541196100146, 1.306562964876};
// At or below 200 Hz a low cascade is switched section by section.
constexpr UWORD kSafeSwitchLimit = 26006;
constexpr UWORD kBand0FlatFrequency = 32098;  // about 500 Hz
constexpr UWORD kBand11FlatFrequency = 47406; // about 5 kHz
constexpr UWORD kDefaultFrequencies[cGraphicEQUnit::kParametricBands] = {
    14420, 18327, 22611, 26007, 28243, 33310, 39831, 42798, 47406, 49643, 52014, 53758};
constexpr UBYTE kLastBand = cGraphicEQUnit::kParametricBands - 1;
// Band 0 owns sections 0 to 3, bands 1 to 10 own section band + 3 (4 to 13), and band 11 owns 14
// to 17, which makes up the 18 of kParametricBiquads.
constexpr UBYTE kLastBandFirstBiquad = 14;

// The ticks of the switch at which sections 1 to 3 follow, and the tick that ends it.
constexpr UWORD kSectionTicks[3] = {4, 10, 17};
// The counter is compared before it is incremented, so a value of n is acted on in the (n + 1)th
// tick after the start: sections 1 to 3 go out in the 5th, 11th and 18th ticks, and the switch
// ends in the 19th.
constexpr UWORD kSwitchEndTick = 18;

// A bell with a gain of zero leaves the signal as it is. It fills sections that have nothing to do
// but still need coefficients.
void FlatBell(double frequency, double width, double (&c)[5])
{
    cBiquadFunctions::Bell(0.0, frequency, width, kDivisor, kSamplePeriod, c[0], c[1], c[2], c[3], c[4]);
}

// Passes the signal straight through without any frequency or width, as only the first coefficient
// is not zero.
void Unity(double (&c)[5])
{
    c[0] = 1.0;
    c[1] = c[2] = c[3] = c[4] = 0.0;
}

void Pass(bool high, double q, double frequency, double (&c)[5])
{
    if (high)
    {
        cBiquadFunctions::HPF(q, frequency, kDivisor, kSamplePeriod, kSampleRate, c[0], c[1], c[2], c[3], c[4]);
    }
    else
    {
        cBiquadFunctions::LPF(q, frequency, kDivisor, kSamplePeriod, kSampleRate, c[0], c[1], c[2], c[3], c[4]);
    }
}

// A Butterworth cascade of 2, 4 or 8 poles at f; the sections it does not need are flat bells at flatHz.
void Cascade(bool high, UBYTE sections, double frequency, double flatHz, double (&out)[4][5])
{
    // All four sections are filled whatever the slope, so that a shorter cascade leaves nothing
    // behind from a longer one. With two sections, s = 0 and 1 get Qs of 0.541 and 1.307, and s =
    // 2 and 3 become flat bells.
    for (UBYTE s = 0; s < 4; ++s)
    {
        if (s >= sections)
        {
            FlatBell(flatHz, kDefaultWidth, out[s]);
        }
        else if (sections == 1)
        {
            Pass(high, kButterworthQ, frequency, out[s]);
        }
        else
        {
            Pass(high, kFourthOrderQ[s % 2], frequency, out[s]);
        }
    }
}
} // namespace

// Changes stored settings and words only. Nothing is written to the processor and no subscriber is
// told here, so the caller has to do both.
void cGraphicEQUnit::LoadPEQDefaults()
{
    SetLowPassType(nPEQ::LPF_BUTTERWORTH_12_DB);
    SetHighPassType(nPEQ::HPF_BUTTERWORTH_12_DB);
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        SetParametricGain(band, 0);
        SetParametricWidthIndex(band, kDefaultWidthIndex);
        SetParametricQType(band, 0);
        SetParametricBandBypass(band, false);
        SetParametricType(band, nPEQ::BELL);
        SetParametricFrequency(band, kDefaultFrequencies[band]);
        // Must come last in the loop, since it reads the band's type, bypass, gain and frequency
        // back from storage.
        RefreshPEQBand(band, true);
    }
}

// The range is the same for each of the twelve bands and does not depend on mAllowFullRange; a
// band number of 12 or more gets 0 from both range methods.
UWORD cGraphicEQUnit::GetFrequencyRangesLower(UBYTE band) const
{
    return band < kParametricBands ? kFullRangeLower : 0;
}

UWORD cGraphicEQUnit::GetFrequencyRangesUpper(UBYTE band) const
{
    return band < kParametricBands ? kFullRangeUpper : 0;
}

// ---------------------------------------------------------------- coefficients

bool cGraphicEQUnit::CalculatePEQFlatResponseCoeffs(UBYTE band, double width, double (&c)[5]) const
{
    return nPEQBand::DesignFlatResponse(kDesign, GetParametricType(band), UWORDToFreq(GetParametricFrequency(band)),
                                        width, c);
}

bool cGraphicEQUnit::CalculatePEQCoeffs(UBYTE band, double width, double (&c)[5]) const
{
    // The stored gain is a signed number with eight fraction bits: 384 gives 1.5 and -640 gives
    // -2.5.
    return nPEQBand::DesignCoefficients(kDesign, GetParametricType(band), GetParametricQType(band),
                                        GetParametricGain(band) / 256.0, UWORDToFreq(GetParametricFrequency(band)),
                                        width, c);
}

// Bypass wins over the band type, and the cascade slope counts only when the type is high-pass. A
// false result means the sections must not be used, even if some of them are already filled.
bool cGraphicEQUnit::CalculateBand0Coefs(double width, double (&sections)[4][5]) const
{
    const double flatHz = UWORDToFreq(kBand0FlatFrequency);
    if (IsParametricBandBypassed(0))
    {
        for (auto& section : sections)
        {
            FlatBell(flatHz, 0.2, section);
        }
        return true;
    }
    if (GetParametricType(0) != nPEQ::HPASS)
    {
        // Any type but high-pass needs section 0 alone. The other three are flattened so that an
        // earlier high-pass cascade does not go on filtering behind the new shape.
        for (UBYTE s = 1; s < 4; ++s)
        {
            FlatBell(flatHz, kDefaultWidth, sections[s]);
        }
        return CalculatePEQCoeffs(0, width, sections[0]);
    }
    const double frequency = UWORDToFreq(GetParametricFrequency(0));
    switch (GetHighPassType())
    {
    case nPEQ::HPF_BUTTERWORTH_12_DB:
        Cascade(true, 1, frequency, flatHz, sections);
        return true;
    case nPEQ::HPF_BUTTERWORTH_24_DB:
        Cascade(true, 2, frequency, flatHz, sections);
        return true;
    case nPEQ::HPF_BUTTERWORTH_48_DB:
        Cascade(true, 4, frequency, flatHz, sections);
        return true;
    default:
        DEBUG_ERR_TRACE("Invalid HPF type");
        return false;
    }
}

bool cGraphicEQUnit::CalculateLastBandCoefs(double width, double (&sections)[4][5]) const
{
    const UWORD word = GetParametricFrequency(kLastBand);
    const double frequency = UWORDToFreq(word);
    const double flatHz = UWORDToFreq(kBand11FlatFrequency);
    if (IsParametricBandBypassed(kLastBand))
    {
        for (auto& section : sections)
        {
            // A bypassed band in the range of the slow switch gets plain unity sections; above it,
            // flat bells at the band's own frequency. A frequency word of 26006 still gives unity,
            // 26007 a bell.
            if (word <= kSafeSwitchLimit)
            {
                Unity(section);
            }
            else
            {
                FlatBell(frequency, kDefaultWidth, section);
            }
        }
        return true;
    }
    if (GetParametricType(kLastBand) != nPEQ::LPASS)
    {
        for (UBYTE s = 1; s < 4; ++s)
        {
            FlatBell(flatHz, kDefaultWidth, sections[s]);
        }
        return CalculatePEQCoeffs(kLastBand, width, sections[0]);
    }
    // Unlike the single low-pass, this cascade is not raised to 40 Hz.
    switch (GetLowPassType())
    {
    case nPEQ::LPF_BUTTERWORTH_12_DB:
        Cascade(false, 1, frequency, flatHz, sections);
        return true;
    case nPEQ::LPF_BUTTERWORTH_24_DB:
        Cascade(false, 2, frequency, flatHz, sections);
        return true;
    case nPEQ::LPF_BUTTERWORTH_48_DB:
        Cascade(false, 4, frequency, flatHz, sections);
        return true;
    default:
        DEBUG_ERR_TRACE("Invalid LPF type");
        return false;
    }
}

// Turns the band's stored settings into stored coefficient words. It does not write to the
// processor: callers send the words afterwards, either all at once or section by section.
void cGraphicEQUnit::RefreshPEQBand(UBYTE band, bool useDefaultWidth)
{
    // The high byte selects the width and the low byte is ignored: 0x0500 and 0x05FF both give
    // entry 5, 1.415. Indices past the table use its last entry, so 0x2000 (32) gives 12.022.
    const double width =
        useDefaultWidth ? kDefaultWidth : kWidths[std::min<size_t>(GetParametricWidthIndex(band) >> 8, kLastWidth)];
    double sections[4][5] = {};
    UBYTE count = 1;
    UBYTE first = UBYTE(band + 3);
    bool computed = false;
    if (band == 0 || band == kLastBand)
    {
        count = 4;
        first = band == 0 ? 0 : kLastBandFirstBiquad;
        computed = band == 0 ? CalculateBand0Coefs(width, sections) : CalculateLastBandCoefs(width, sections);
    }
    else if (IsParametricBandBypassed(band))
    {
        computed = CalculatePEQFlatResponseCoeffs(band, width, sections[0]);
    }
    else
    {
        computed = CalculatePEQCoeffs(band, width, sections[0]);
    }
    // A filter with no design (a notch, an unknown type, an unknown cascade) keeps the sections it had.
    if (!computed)
    {
        return;
    }
    for (UBYTE s = 0; s < count; ++s)
    {
        sBiquadWords words{};
        for (UBYTE word = 0; word < kWordsPerBiquad; ++word)
        {
            words.mWords[word] = CoefficientToWord(sections[s][word], kScale);
        }
        SetParametricWords(UBYTE(first + s), words);
    }
}

// Expects the new settings to be in storage already. The choice of path looks only at the band and
// its frequency, so bands 0 and 11 take the slow switch at low frequencies even as a bell or when
// bypassed.
void cGraphicEQUnit::RecalculatePEQBandAndUpdate(UBYTE band, bool inform)
{
    const bool cascade = band == 0 || band == kLastBand;
    if (!cascade || GetParametricFrequency(band) > kSafeSwitchLimit)
    {
        RefreshPEQBand(band, false);
        SendBandCoeffsToDriver(band);
    }
    else
    {
        StartSafeSwitch(band);
    }
    if (inform)
    {
        // Both paths have stored the final words by now, so subscribers get the finished
        // coefficients even while a slow switch is still writing them to the processor.
        SendBandUpdateMessage(band);
    }
}

void cGraphicEQUnit::StartSafeSwitch(UBYTE band)
{
    mSafeSwitching = true;
    // Forces a start from the first section. Without it, a change during a running switch would
    // count as one more step of the old one, and the new settings would not be computed.
    mSwitching[band] = false;
    SafelySwitchBiquads(band);
}

// Does one step per call. The first computes and stores all four sections but sends just the
// first; later calls send the next section when the counter reaches its tick, and do nothing on
// the ticks between.
void cGraphicEQUnit::SafelySwitchBiquads(UBYTE band)
{
    const UBYTE first = band == 0 ? 0 : kLastBandFirstBiquad;
    if (!mSwitching[band])
    {
        mSwitching[band] = true;
        mSwitchTicks[band] = 0;
        RefreshPEQBand(band, false);
        SendIndividualBiquadCoeffsToDriver(first);
        return;
    }
    for (UBYTE section = 0; section < 3; ++section)
    {
        if (mSwitchTicks[band] == kSectionTicks[section])
        {
            SendIndividualBiquadCoeffsToDriver(UBYTE(first + section + 1));
            return;
        }
    }
    if (mSwitchTicks[band] == kSwitchEndTick)
    {
        // Cleared before the next line reads it, so mSafeSwitching drops only when neither cascade
        // is still under way.
        mSwitching[band] = false;
        // The other cascade may still be half way: its switch goes on.
        mSafeSwitching = mSwitching[0] || mSwitching[kLastBand];
    }
}

void cGraphicEQUnit::SafeSwitchTick()
{
    // One cascade advances per tick, band 0 first. If both are switching, the counter of band 11
    // stands still until band 0 has finished, so its switch takes longer but skips no section.
    for (UBYTE band : {UBYTE(0), kLastBand})
    {
        if (mSwitching[band])
        {
            SafelySwitchBiquads(band);
            ++mSwitchTicks[band];
            return;
        }
    }
}

// ---------------------------------------------------------------- parametric messages

void cGraphicEQUnit::SetLowOrHighPassType(const cJVNetMessage& message, bool lowPass)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const ULONG type = message.GetDataBufferUBYTE(0);
    const ULONG stored = lowPass ? GetLowPassType() : GetHighPassType();
    if (type != stored)
    {
        mChanged = true;
        const UBYTE band = lowPass ? kLastBand : 0;
        if (lowPass)
        {
            SetLowPassType(type);
        }
        else
        {
            SetHighPassType(type);
        }
        // The slope is stored in any case but reaches the sections only while the band is a
        // low-pass or high-pass; otherwise it waits until the band's type changes.
        if (GetParametricType(band) == (lowPass ? nPEQ::LPASS : nPEQ::HPASS))
        {
            if (GetParametricFrequency(band) <= kSafeSwitchLimit)
            {
                StartSafeSwitch(band);
            }
            else
            {
                RefreshPEQBand(band, false);
                SendBandCoeffsToDriver(band);
            }
            SendBandUpdateMessage(band);
        }
    }
    // The message is passed on even when the type was already set, unlike the band update above.
    InformOtherObjects(message);
}

// Reads one block in the layout AppendBandData writes: settings in bytes 0 to 8, the two cascade
// types in 9 and 10, then 20 bytes per section from byte 11. For a cascade the last word starts at
// 11 + 60 + 16 = 87, so the caller must make sure that all 91 bytes are there.
void cGraphicEQUnit::SetBandFullData(const cJVNetMessage& message, UBYTE band)
{
    mChanged = true;
    SetParametricSettings(band, nPEQBand::ReadSettings(message, 0));
    SetHighPassType(message.GetDataBufferUBYTE(9));
    SetLowPassType(message.GetDataBufferUBYTE(10));
    const bool cascade = band == 0 || band == kLastBand;
    const UBYTE first = band == 0 ? 0 : (band == kLastBand ? kLastBandFirstBiquad : UBYTE(band + 3));
    for (UBYTE s = 0; s < (cascade ? 4 : 1); ++s)
    {
        sBiquadWords words{};
        for (UBYTE word = 0; word < kWordsPerBiquad; ++word)
        {
            words.mWords[word] = message.GetDataBufferSLONG(11 + 20 * s + 4 * word);
        }
        SetParametricWords(UBYTE(first + s), words);
    }
    // Runs after the words of the message are stored. If the filter has a design, the computed
    // words replace them; if it has none, RefreshPEQBand returns early and the received words are
    // the ones that stay. No update is sent to subscribers from here.
    RecalculatePEQBandAndUpdate(band, false);
}

void cGraphicEQUnit::HandleParametricValue(const cJVNetMessage& message, eParametricParameter group, UBYTE band)
{
    ULONG value = 0;
    if (!nPEQBand::ReadValue(message, group, GetName(), value))
    {
        return;
    }
    // Gain, frequency, width and bypass count as a change even when the value is already there.
    if (group != nPEQBand::BAND_TYPE && group != nPEQBand::BAND_Q_TYPE)
    {
        mChanged = true;
    }
    nPEQBand::sSettings settings = GetParametricSettings(band);
    // A value that is already there causes no storage write, no recalculation and no band update.
    if (value != nPEQBand::GetValue(settings, group))
    {
        mChanged = true;
        nPEQBand::SetValue(settings, group, value);
        SetParametricSettings(band, settings);
        RecalculatePEQBandAndUpdate(band);
    }
}

void cGraphicEQUnit::SetAllowFullFreqRange(const cJVNetMessage& message)
{
    if (!nPEQBand::TakeFullRangeFlag(message, GetName(), mAllowFullRange))
    {
        return;
    }
    const bool allow = mAllowFullRange;
    for (UBYTE band = 0; band < kParametricBands; ++band)
    {
        if (allow)
        {
            InformFrequencyRange(band, kFullRangeLower, kFullRangeUpper);
        }
        else
        {
            SetNormalFrequencyRange(band);
        }
    }
}

void cGraphicEQUnit::SetNormalFrequencyRange(UBYTE band)
{
    const UWORD lower = GetFrequencyRangesLower(band);
    const UWORD upper = GetFrequencyRangesUpper(band);
    // The range goes out before any correction, so subscribers know the new limits when the
    // clamped frequency arrives.
    InformFrequencyRange(band, lower, upper);
    const UWORD frequency = GetParametricFrequency(band);
    const UWORD clamped = nPEQBand::ClampFrequency(frequency, lower, upper);
    if (clamped == frequency)
    {
        return;
    }
    // Must be stored before the recalculation below, which takes the frequency from storage.
    SetParametricFrequency(band, clamped);
    mChanged = true;
    InformWord(ParametricParameter(nPEQBand::BAND_FREQUENCY, band), clamped);
    RecalculatePEQBandAndUpdate(band);
}

void cGraphicEQUnit::AppendBandData(cJVNetMessage& message, UBYTE band) const
{
    nPEQBand::AppendSettings(message, GetParametricSettings(band));
    message.AppendDataBufferUBYTE(UBYTE(GetHighPassType()));
    message.AppendDataBufferUBYTE(UBYTE(GetLowPassType()));
    const bool cascade = band == 0 || band == kLastBand;
    const UBYTE first = band == 0 ? 0 : (band == kLastBand ? kLastBandFirstBiquad : UBYTE(band + 3));
    for (UBYTE s = 0; s < 4; ++s)
    {
        // The block has a fixed length of 9 + 2 + 4 * 20 = 91 bytes. Bands 1 to 10 have one
        // section, so their other three are sent as zeros; reading them from storage would return
        // the sections of neighbouring bands.
        const sBiquadWords words = cascade || s == 0 ? GetParametricWords(UBYTE(first + s)) : sBiquadWords{};
        for (SLONG word : words.mWords)
        {
            message.AppendDataBufferSLONG(word);
        }
    }
}

// Builds the block from storage, so whatever is to be reported must be stored before this call.
void cGraphicEQUnit::SendBandUpdateMessage(UBYTE band)
{
    cJVNetMessage& inform = StartInform(ParametricParameter(nPEQBand::BAND_FULL_DATA, band));
    AppendBandData(inform, band);
    InformOtherObjects(inform);
}
