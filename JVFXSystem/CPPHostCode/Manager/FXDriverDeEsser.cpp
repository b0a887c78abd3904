/*
 * Turns the de-esser's parameter values into coefficient words, most of them on core 0. The
 * const-ini function loads the fixed words and a first set of filters. After that, a change of
 * nearly any parameter rereads all of them, clears their flags, applies the link and rewrites both
 * channels' reduction words, input filters and response words. The four core 0 biquads are
 * therefore shared: the start-up low-passes stay there only until the first recompute, while the
 * high-passes on core 1 are not touched again.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverDeEsser.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"

#include <algorithm>

namespace
{
constexpr eJVFXParameterType kReduction = eJVFXParameterType(66);
constexpr eJVFXParameterType kFrequency = eJVFXParameterType(67);
constexpr eJVFXParameterType kResponse = eJVFXParameterType(68);
constexpr eJVFXParameterType kLink = eJVFXParameterType(69);
constexpr eJVFXParameterType kFiller = eJVFXParameterType(70);
constexpr eJVFXParameterType kFilterType = eJVFXParameterType(71);
constexpr eJVFXParameterSubType kChannel1 = eJVFXParameterSubType(42);
constexpr eJVFXParameterSubType kChannel2 = eJVFXParameterSubType(43);

constexpr UBYTE kCore0 = 0;
constexpr UBYTE kCore1 = 1;
// Start addresses of each channel's two biquads. The same four numbers are used on core 0 for the
// input filters and on core 1 for the fixed high-passes.
constexpr ULONG kLeftBiquadA = 6;
constexpr ULONG kLeftBiquadB = 1;
constexpr ULONG kRightBiquadA = 16;
constexpr ULONG kRightBiquadB = 11;

constexpr ULONG kReductionAtZero = 0x264738;
constexpr ULONG kReductionStep = 0x9AA7;
constexpr int kReductionSteps = 40;
constexpr float kResponseFactors[20] = {0.00390625f, 0.0055f, 0.0063f, 0.0072f, 0.0081f, 0.009f,  0.0095f,
                                        0.01f,       0.015625f, 0.03125f, 0.041f, 0.05f,  0.0625f, 0.075f,
                                        0.0875f,     0.1f,    0.125f,  0.25f,   0.375f,  0.5f};

// The side-chain's fixed filters: two 1 kHz and 12 kHz low-passes per channel on core 0, four
// 200 Hz high-passes on core 1.
constexpr UWORD kConstLowPassA = 0x8F63;
constexpr UWORD kConstLowPassB = 0xCFEA;
constexpr UWORD kConstHighPass = 0x6597;
constexpr UWORD kFlatFilterFrequency = 0xCFEA;
// Offsets on the frequency code, not in Hz. From a code of 32768 they give 37866 and 30531 for the
// pair of low-passes, and kFlatUpper gives 39968 for the high shelf.
constexpr UWORD kShelfUpper = 5098;
constexpr UWORD kShelfLower = 2237;
constexpr UWORD kFlatUpper = 7200;

// Words 22 and 23 are the two response words; they hold 0 until the first parameter change fills
// them.
constexpr sFXCoefWord kConstWords[] = {
    {32, 0x0199999A}, {21, 0x0FD58DA0}, {24, 0xFFF90002}, {22, 0},          {23, 0},          {25, 0x07FFFBD0},
    {27, 0x08D5FFE0}, {28, 0x08800000}, {29, 0x00080000}, {30, 0x00700000}, {31, 0x00008FFF}, {39, 0x0112CADE},
    {40, 0x0EED3520}, {26, 0x10000000}, {35, 0x0FFFEF40}, {36, 0x0FFBB950}, {37, 0x07D3ED50}, {38, 0x021628CC},
};

sFXBiquad InputFilter(UWORD code, int kind)
{
    // A kind outside the three cases returns this biquad just as it was constructed.
    sFXBiquad biquad;
    const double hz = UWORDToFreq(code);
    switch (kind)
    {
    case sFXDriverDeEsser::FILTER_HIGH_SHELF:
        sFXBiquadFunctions::HFShelf(-15.0, hz, 1.0, sFXBiquadFunctions::kSamplePeriod, biquad);
        break;
    case sFXDriverDeEsser::FILTER_LOW_PASS:
        biquad = ButterworthPassBiquad(code, true);
        break;
    case sFXDriverDeEsser::FILTER_FLAT:
        // A bell of 0 dB neither cuts nor boosts, so its frequency does not matter to the sound.
        sFXBiquadFunctions::Bell(0.0, hz, sFXBiquadFunctions::kButterworthQ, 1.0, sFXBiquadFunctions::kSamplePeriod,
                                 biquad);
        break;
    default:
        break;
    }
    return biquad;
}

void UpdateInputFilters(ULONG addressA, ULONG addressB, UWORD fA, int kindA, UWORD fB, int kindB,
                        sFXDriverData& data)
{
    data.mDriverBase->WriteBiquad(kCore0, addressA, InputFilter(fA, kindA));
    data.mDriverBase->WriteBiquad(kCore0, addressB, InputFilter(fB, kindB));
}

struct sChannel
{
    int mReduction;
    UWORD mFrequency;
    int mResponse;
};

sChannel ReadChannel(const cFXManager& manager, eJVFXParameterSubType channel)
{
    // The frequency stays a raw code because offsets are added to it before it is converted to Hz;
    // the other two values become steps.
    return {cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(kReduction, channel)),
            manager.GetParameterValue(kFrequency, channel),
            cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(kResponse, channel))};
}
} // namespace

ULONG sFXDriverDeEsser::ReductionCoefficient(int steps)
{
    // Clamping first keeps the unsigned subtraction from wrapping. Step 0 gives 0x264738, and step
    // 40 takes off 40 * 39591 and gives 0xE1D20.
    return kReductionAtZero - ULONG(std::min(std::max(steps, 0), kReductionSteps)) * kReductionStep;
}

ULONG sFXDriverDeEsser::ResponseCoefficient(int steps)
{
    // Steps count from 1, so anything lower reads the first factor and anything above 20 the last.
    const float factor = kResponseFactors[std::min(std::max(steps, 1), 20) - 1];
    // The rounding to float comes before the scaling by 2^28, and the result is then truncated.
    // Step 1 gives 0.00390625 * 0.5 * 0.11, which becomes 57671; step 20 gives 7381975. Another
    // precision could change the last digit of a word.
    const float scaled = float(double(factor * 0.5f) * 0.11);
    return ULONG(double(scaled) * 268435456.0);
}

void sFXDriverDeEsser::DeesserConstIni(sFXDriverData& data)
{
    cFXManagerDriverBase& base = *data.mDriverBase;
    const sFXBiquad lowPassA = ButterworthPassBiquad(kConstLowPassA, true);
    const sFXBiquad lowPassB = ButterworthPassBiquad(kConstLowPassB, true);
    const sFXBiquad highPass = ButterworthPassBiquad(kConstHighPass, false);
    // The letters cross here: low-pass A goes to the B addresses and low-pass B to the A
    // addresses.
    base.WriteBiquad(kCore0, kLeftBiquadB, lowPassA);
    base.WriteBiquad(kCore0, kRightBiquadB, lowPassA);
    base.WriteBiquad(kCore0, kLeftBiquadA, lowPassB);
    base.WriteBiquad(kCore0, kRightBiquadA, lowPassB);
    for (ULONG address : {kLeftBiquadB, kLeftBiquadA, kRightBiquadB, kRightBiquadA})
    {
        base.WriteBiquad(kCore1, address, highPass);
    }
    base.WriteCoefs(kCore0, kConstWords, true);
}

void sFXDriverDeEsser::ProcessDeesserParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    // The literals repeat the values of the type constants above, so both have to change together.
    switch (int(parameter.mType))
    {
    case 66:
    case 67:
    case 68:
    case 69:
    case 71:
        DeesserParameterChange(data);
        return;
    case 70:
        // The filler drives no word; clearing its flag is all the handling it needs.
        data.mFXManager->ClearParameterChanged(kFiller, parameter.mSubType);
        return;
    default:
        // Not a de-esser parameter: left pending, as every driver leaves what it does not know.
        return;
    }
}

void sFXDriverDeEsser::DeesserParameterChange(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const sChannel channel1 = ReadChannel(manager, kChannel1);
    sChannel channel2 = ReadChannel(manager, kChannel2);
    // Linked unless the switch lies within 15 of off.
    const UWORD linkValue = manager.GetParameterValue(kLink, JVFX_SUB_TYPE_NONE);
    const bool isLinked = !(linkValue >= 0x7FF1 && linkValue <= 0x800F);
    const int filterType = int(manager.GetParameterValue(kFilterType, JVFX_SUB_TYPE_NONE));
    // All values have been read by now, so one pass covers every pending change of both channels.
    // Channel 2's flags are cleared even when its values are about to be replaced by the link.
    for (eJVFXParameterSubType channel : {kChannel1, kChannel2})
    {
        manager.ClearParameterChanged(kReduction, channel);
        manager.ClearParameterChanged(kFrequency, channel);
        manager.ClearParameterChanged(kResponse, channel);
    }
    manager.ClearParameterChanged(kLink, JVFX_SUB_TYPE_NONE);
    manager.ClearParameterChanged(kFilterType, JVFX_SUB_TYPE_NONE);
    if (isLinked)
    {
        // Only the local copy is overwritten. The manager keeps channel 2's own values, and they
        // come back on the first recompute with the link off.
        channel2 = channel1;
    }
    cFXManagerDriverBase& base = *data.mDriverBase;
    // The shift moves the word up four bits, so step 0 is written as 0x2647380.
    base.WriteCoef(kCore0, 33, ReductionCoefficient(channel1.mReduction) << 4, true, false);
    base.WriteCoef(kCore0, 34, ReductionCoefficient(channel2.mReduction) << 4, true, false);
    const UWORD f1 = channel1.mFrequency;
    const UWORD f2 = channel2.mFrequency;
    // The type picks a pair of filters per channel, not the kind of the same name. Value 2 sets
    // two low-passes around the frequency, value 1 a flat bell and a high shelf above it, and any
    // other value a fixed low-pass and one at the frequency.
    switch (filterType)
    {
    case FILTER_HIGH_SHELF:
        DeesserUpdateInputFiltersLeft(UWORD(f1 + kShelfUpper), 1, UWORD(f1 - kShelfLower), 1, data);
        DeesserUpdateInputFiltersRight(UWORD(f2 + kShelfUpper), 1, UWORD(f2 - kShelfLower), 1, data);
        break;
    case FILTER_LOW_PASS:
        DeesserUpdateInputFiltersLeft(f1, FILTER_FLAT, UWORD(f1 + kFlatUpper), FILTER_HIGH_SHELF, data);
        DeesserUpdateInputFiltersRight(f2, FILTER_FLAT, UWORD(f2 + kFlatUpper), FILTER_HIGH_SHELF, data);
        break;
    default:
        // The A filter takes the same code and kind as at start-up, so its words equal those of
        // the const-ini function.
        DeesserUpdateInputFiltersLeft(kFlatFilterFrequency, FILTER_LOW_PASS, f1, FILTER_LOW_PASS, data);
        DeesserUpdateInputFiltersRight(kFlatFilterFrequency, FILTER_LOW_PASS, f2, FILTER_LOW_PASS, data);
        break;
    }
    base.WriteCoef(kCore0, 22, ResponseCoefficient(channel1.mResponse), false, false);
    base.WriteCoef(kCore0, 23, ResponseCoefficient(channel2.mResponse), false, false);
}

void sFXDriverDeEsser::DeesserUpdateInputFiltersLeft(UWORD fA, int kindA, UWORD fB, int kindB, sFXDriverData& data)
{
    UpdateInputFilters(kLeftBiquadA, kLeftBiquadB, fA, kindA, fB, kindB, data);
}

void sFXDriverDeEsser::DeesserUpdateInputFiltersRight(UWORD fA, int kindA, UWORD fB, int kindB, sFXDriverData& data)
{
    UpdateInputFilters(kRightBiquadA, kRightBiquadB, fA, kindA, fB, kindB, data);
}
