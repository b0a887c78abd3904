/*
 * Turns preamp settings into fixed-point coefficient words in two steps. CalculateWords first
 * fills an sValues with gains, stage shapes and clip limits, taken from the idle set, the
 * dual-stage rules or the tube-stage rules; WordsOf then converts it to words. The tube-stage path
 * translates its type and drive into dual-stage inputs, calls the same DualStageValues and, for
 * some types, replaces the clip limits afterwards. Gains count 256 steps to the dB until Linear
 * converts them.
 */
#include "StageBox/Core/PreampModelWords.h"

#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nPreampModel
{
namespace
{
// One row holds the lower and upper limit for one bias or drive step; SetClip reads both from the
// same index.
struct sClipTable
{
    double mLower[kNumberOfClipRows];
    double mUpper[kNumberOfClipRows];
};

// A table from its two columns; a column of the wrong length does not compile.
template <size_t tRows>
constexpr sClipTable Clip(const double (&lower)[tRows], const double (&upper)[tRows])
{
    static_assert(tRows == kNumberOfClipRows, "one row per stage 2 bias");
    sClipTable table{};
    for (size_t i = 0; i < tRows; ++i)
    {
        table.mLower[i] = lower[i];
        table.mUpper[i] = upper[i];
    }
    return table;
}

// The same limit below and above.
template <size_t tRows>
constexpr sClipTable Symmetric(const double (&upper)[tRows])
{
    static_assert(tRows == kNumberOfClipRows, "one row per stage 2 bias");
    sClipTable table{};
    for (size_t i = 0; i < tRows; ++i)
    {
        table.mLower[i] = -upper[i];
        table.mUpper[i] = upper[i];
    }
    return table;
}

// Each column lists rows 0 to 22 in order. This one has the same limit throughout, so the bias
// makes no difference where its table is used.
constexpr double kD0[] = {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9,
                          0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
constexpr double kD1Lower[] = {-0.25,  -0.2,  -0.18, -0.15,  -0.14, -0.13,  -0.12, -0.115,
                               -0.11,  -0.105, -0.1, -0.095, -0.09, -0.085, -0.08, -0.075,
                               -0.07,  -0.065, -0.06, -0.055, -0.05, -0.045, -0.04};
constexpr double kD1Upper[] = {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25,
                               0.24, 0.23, 0.22, 0.21, 0.2,  0.2,  0.2,  0.2,  0.2,  0.1,  0.15};
constexpr double kD1HLower[] = {-0.25, -0.2,  -0.15,  -0.13, -0.11,  -0.1,  -0.09,  -0.08,
                                -0.07, -0.065, -0.06, -0.055, -0.05, -0.045, -0.04, -0.035,
                                -0.03, -0.025, -0.02, -0.015, -0.01, -0.009, -0.008};
constexpr double kD1HUpper[] = {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25,
                                0.24, 0.23, 0.22, 0.21, 0.2,  0.18, 0.15, 0.12, 0.1,  0.09, 0.08};
constexpr double kD2[] = {0.25, 0.2,   0.18, 0.15,  0.14, 0.13,  0.12, 0.115, 0.11, 0.105, 0.1, 0.095,
                          0.09, 0.085, 0.08, 0.075, 0.07, 0.065, 0.06, 0.055, 0.05, 0.045, 0.04};
constexpr double kD2H[] = {0.25, 0.23, 0.2,   0.15, 0.13,  0.12, 0.11,  0.1,  0.09,  0.08,  0.07, 0.06,
                           0.05, 0.045, 0.04, 0.035, 0.03, 0.025, 0.02, 0.01, 0.009, 0.008, 0.005};
constexpr double kELower[] = {-0.042, -0.04,  -0.038, -0.036, -0.034, -0.032, -0.03,  -0.028,
                              -0.026, -0.024, -0.022, -0.02,  -0.018, -0.016, -0.014, -0.012,
                              -0.011, -0.01,  -0.009, -0.008, -0.007, -0.006, -0.005};
constexpr double kEUpper[] = {0.07,  0.065, 0.06,  0.055, 0.05,  0.045, 0.042, 0.039, 0.036, 0.033, 0.03, 0.031,
                              0.029, 0.027, 0.025, 0.023, 0.021, 0.018, 0.016, 0.014, 0.012, 0.01,  0.008};
constexpr double kFLower[] = {-0.7,  -0.6,   -0.5,  -0.45,  -0.4,  -0.35,  -0.3,  -0.25,
                              -0.225, -0.2,  -0.18, -0.17,  -0.165, -0.16, -0.155, -0.15,
                              -0.145, -0.14, -0.135, -0.13, -0.125, -0.12, -0.115};
constexpr double kFUpper[] = {0.7,  0.6,  0.5,  0.45, 0.4,   0.35, 0.3,   0.25, 0.225, 0.2,  0.18, 0.165,
                              0.15, 0.14, 0.13, 0.12, 0.11,  0.1,  0.095, 0.09, 0.085, 0.08, 0.075};

constexpr sClipTable kTableD0 = Symmetric(kD0);
constexpr sClipTable kTableD1 = Clip(kD1Lower, kD1Upper);
constexpr sClipTable kTableD1H = Clip(kD1HLower, kD1HUpper);
constexpr sClipTable kTableD2 = Symmetric(kD2);
constexpr sClipTable kTableD2H = Symmetric(kD2H);
constexpr sClipTable kTableE = Clip(kELower, kEUpper);
constexpr sClipTable kTableF = Clip(kFLower, kFUpper);

// The fields are h1, h2, h3, h4 and k, in that order; k scales the x term alone.
constexpr sStageShape kShapeA = {0.4, 0.2, 0.9, 0.05, 0.45};
constexpr sStageShape kShapeB = {0.2, -0.5, 0.8, -0.8, 0.37};
constexpr sStageShape kShapeC = {-0.999999, 0, 0, 0, 0.999999};
constexpr sStageShape kIdleStage = {0.999999, 0, 0, 0, 0.5};
// Stage 1's weights by its valve type (zero, non-zero); its scale comes from the harmonic gain.
constexpr sStageShape kStage1Plain = {0.2, -0.5, 0.8, -0.8, 0};
constexpr sStageShape kStage1Valve = {0.4, 0.2, 0.9, 0.05, 0};

constexpr double kIdleClip = 0.9;
constexpr SWORD kStage1ValveHiGain = 2304; // +9 dB
constexpr double kTwoTo28 = 268435456.0;

// Harmonic-gain word ranges of the tube stage drive.
constexpr UWORD kTubeHarmonicLow = 0x7700;   // -9 dB
constexpr UWORD kTubeHarmonicHigh = 0x8500;  // +5 dB
constexpr UWORD kTubeCase2HarmonicHigh = 0x8200; // +2 dB
constexpr UWORD kNeutralGainWord = 0x8000;
constexpr UWORD kTubeCase6HF = 0x8200; // +2 dB

// Everything the sixteen words are made of.
struct sValues
{
    sStageShape mStage1;
    sStageShape mStage2;
    SWORD mHarmonicGain;
    SWORD mStage1HiGain;
    SWORD mHFTrim;
    double mClipLower;
    double mClipUpper;
    // Both trims are already finished words, which WordsOf copies as they are; the three SWORD
    // gains above still have to go through Linear.
    SLONG mInTrim;
    SLONG mOutTrim;
};

// The settings that the dual-stage computation reads.
struct sDualStage
{
    bool mStage1Valve;
    UBYTE mStage2ValveType;
    bool mHiDrive;
    UWORD mBias;
    UWORD mHF;
    UWORD mHarmonicGain;
};

SLONG Linear(SWORD gain)
{
    // The argument is a gain in 1/256 dB, so Linear(0) stands for 0 dB, whereas a trim word of
    // plain 0 is a zero coefficient.
    return COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0);
}

const sClipTable* ClipTableOf(UBYTE stage2ValveType, bool hiDrive)
{
    // Type 0 ignores the hi-drive flag. An unknown type gives null, which SetClip turns into the
    // idle limits of -0.9 and 0.9.
    switch (stage2ValveType)
    {
    case 0:
        return &kTableD0;
    case 1:
        return hiDrive ? &kTableD1H : &kTableD1;
    case 2:
        return hiDrive ? &kTableD2H : &kTableD2;
    default:
        return nullptr;
    }
}

sStageShape Stage2ShapeOf(UBYTE stage2ValveType)
{
    switch (stage2ValveType)
    {
    case 0:
        return kShapeC;
    case 1:
        return kShapeB;
    case 2:
        return kShapeA;
    default:
        // An unknown type gets the idle shape, matching the null clip table it gets from
        // ClipTableOf.
        return kIdleStage;
    }
}

sValues IdleValues()
{
    // The in trim is at 0 dB and the out trim is zero, so the dry side of the pair is open and the
    // wet side shut. DualStageValues turns this round.
    return sValues{kIdleStage, kIdleStage, 0, 0, 0, -kIdleClip, kIdleClip, Linear(0), 0};
}

// Stage 1's scale: 10^(-(g + 256 + z) / 5120). The sum saturates at the 16-bit ends, so that a harmonic gain
// near +127 dB gives the smallest scale instead of wrapping round to a huge one.
double Stage1Scale(SWORD harmonicGain, bool stage1Valve)
{
    // With 256 steps to the dB, 5120 is 20 dB, so this is the usual dB-to-amplitude formula with
    // the sign reversed: more harmonic gain gives a smaller k. At gain 0 the valve type has a sum
    // of 256, or -1 dB, and k is about 0.891; the plain type has 512, or -2 dB, and k is about
    // 0.794. Adding in int leaves room for the sum before it is held.
    const int sum = int(harmonicGain) + 256 + (stage1Valve ? 0 : 256);
    const int held = std::min(std::max(sum, int(std::numeric_limits<SWORD>::min())),
                              int(std::numeric_limits<SWORD>::max()));
    return std::pow(10.0, -double(held) / 5120.0);
}

void SetClip(sValues& values, const sClipTable* table, UWORD row)
{
    if (table == nullptr)
    {
        values.mClipLower = -kIdleClip;
        values.mClipUpper = kIdleClip;
        return;
    }
    // A stored row beyond the tables (an old or damaged store) reads the last one.
    const UWORD index = std::min(row, kHighestStage2Bias);
    values.mClipLower = table->mLower[index];
    values.mClipUpper = table->mUpper[index];
}

sValues DualStageValues(const sDualStage& input, UWORD outTrim)
{
    sValues values = IdleValues();
    values.mHarmonicGain = UWORDToGain(input.mHarmonicGain);
    values.mHFTrim = UWORDToGain(input.mHF);
    values.mStage1HiGain = input.mStage1Valve ? kStage1ValveHiGain : 0;
    values.mStage1 = input.mStage1Valve ? kStage1Valve : kStage1Plain;
    // This must follow the two assignments it depends on: the harmonic gain is its input, and the
    // stage 1 constants carry k = 0, which would remove the x term if it were left in place.
    values.mStage1.mK = Stage1Scale(values.mHarmonicGain, input.mStage1Valve);
    values.mStage2 = Stage2ShapeOf(input.mStage2ValveType);
    SetClip(values, ClipTableOf(input.mStage2ValveType, input.mHiDrive), input.mBias);
    values.mInTrim = 0;
    values.mOutTrim = Linear(UWORDToGain(outTrim));
    return values;
}

sDualStage DualStageOf(const sSettings& settings)
{
    // Any non-zero byte counts as set for the valve type and the hi drive.
    return sDualStage{settings.mStage1ValveType != 0, settings.mStage2ValveType, settings.mHiDrive != 0,
                      settings.mStage2Bias,         settings.mHF,              settings.mHarmonicGain};
}

sValues TubeStageValues(const sSettings& settings)
{
    // A drive word of 256 is full drive. Word 128 gives 0.5, which leads to clip row 11 and
    // harmonic word 0x7E00, or -2 dB, halfway between -9 and +5 dB.
    const double drive = settings.mTubeStageDrive / 256.0;
    const UWORD clipRow = MapBiasToDrive(drive, 0, kHighestStage2Bias);
    const UWORD harmonic = MapHarmonicGainToDrive(drive, kTubeHarmonicLow, kTubeHarmonicHigh);
    switch (TubeStageTypeOf(settings.mTubeStageType))
    {
    case PMTST_CASE_1:
        // The bias is fixed at row 0, so the drive acts through the harmonic gain alone. The
        // limits are those of table D2's first row, -0.25 and 0.25.
        return DualStageValues({true, 2, false, 0, kNeutralGainWord, harmonic}, settings.mOutTrim);
    case PMTST_CASE_2:
        return DualStageValues(
            {false, 0, false, 0, kNeutralGainWord,
             MapHarmonicGainToDrive(drive, kTubeHarmonicLow, kTubeCase2HarmonicHigh)},
            settings.mOutTrim);
    case PMTST_CASE_6:
    {
        // Here the harmonic gain stays at its upper end, and the drive only moves the clip row.
        sValues values = DualStageValues({true, 2, false, 0, kTubeCase6HF, kTubeHarmonicHigh}, settings.mOutTrim);
        // The order matters: DualStageValues has already set limits from row 0 of table D2, and
        // this call overwrites them.
        SetClip(values, &kTableE, clipRow);
        return values;
    }
    case PMTST_CASE_3:
    case PMTST_CASE_4:
    case PMTST_CASE_5:
        break;
    }
    // Cases 3 to 5: the valve stage 1, the neutral HF and table F, with stage 2 shapes C, A and B.
    static constexpr UBYTE kStage2Types[] = {0, 2, 1};
    // The other types have returned by now, so the difference is 0 to 2 and stays inside the
    // array. PMTST_CASE_4, for instance, gives index 1, stage 2 type 2 and so shape A.
    const UBYTE stage2 = kStage2Types[TubeStageTypeOf(settings.mTubeStageType) - PMTST_CASE_3];
    sValues values = DualStageValues({true, stage2, false, 0, kNeutralGainWord, harmonic}, settings.mOutTrim);
    SetClip(values, &kTableF, clipRow);
    return values;
}

sWords WordsOf(const sValues& values)
{
    sWords words{};
    // CalculatePolyCoeffs takes a reference to an array of exactly four, so each stage is worked
    // out here and then copied to its place among the sixteen.
    SLONG poly[4];
    CalculatePolyCoeffs(values.mStage1, poly);
    std::copy(poly, poly + 4, words.mWord + WORD_STAGE_1_POLY);
    CalculatePolyCoeffs(values.mStage2, poly);
    std::copy(poly, poly + 4, words.mWord + WORD_STAGE_2_POLY);
    words.mWord[WORD_STAGE_1_HI_GAIN] = Linear(values.mStage1HiGain);
    words.mWord[WORD_STAGE_2_HI_GAIN] = Linear(0);
    words.mWord[WORD_HARMONIC_GAIN] = Linear(values.mHarmonicGain);
    words.mWord[WORD_STAGE_1_CLIP_UPPER] = FixedWord(values.mClipUpper);
    words.mWord[WORD_STAGE_1_CLIP_LOWER] = FixedWord(values.mClipLower);
    words.mWord[WORD_HF_TRIM] = Linear(values.mHFTrim);
    words.mWord[WORD_IN_TRIM] = values.mInTrim;
    words.mWord[WORD_OUT_TRIM] = values.mOutTrim;
    return words;
}
} // namespace

ePreampModelTubeStageType TubeStageTypeOf(UWORD word)
{
    // Types occupy bands of 16 words from 0x8000. Word 0x8025 is 37 above it, and 37 / 16 gives 2,
    // PMTST_CASE_3. Words below the second band, even those under 0x8000, count as the first type,
    // and words above the last band as the sixth, so the result is a listed type for any word.
    if (word < 0x8010)
    {
        return PMTST_CASE_1;
    }
    if (word > 0x805F)
    {
        return PMTST_CASE_6;
    }
    return ePreampModelTubeStageType((word - 0x8000) / 16);
}

UWORD MapHarmonicGainToDrive(double drive, UWORD low, UWORD high)
{
    if (drive <= 0)
    {
        return low;
    }
    if (drive >= 1)
    {
        return high;
    }
    // The span counts both ends, hence the + 1. From 0x7700 to 0x8500 that is 3585 words; at drive
    // 0.5 the offset is truncated to 1792, giving 0x7E00. The minimum on the next line keeps the
    // result from passing high.
    const long mapped = long(low) + long(std::trunc((int(high) - int(low) + 1) * drive));
    return UWORD(std::min(mapped, long(high)));
}

UWORD MapBiasToDrive(double drive, UWORD low, UWORD high)
{
    if (drive <= 0)
    {
        return low;
    }
    if (drive >= 1)
    {
        return high;
    }
    // The factor 23 is the number of clip rows, so each row takes an equal share of the drive.
    // Drive word 11 still gives row 0 (0.988 truncated), word 12 gives row 1 and word 255 gives
    // row 22.
    return UWORD(std::min(long(std::trunc(23 * drive)), long(high)));
}

SLONG FixedWord(double value)
{
    // With 28 fractional bits the range is -8 to just under 8. A limit of 0.9 becomes 241591910,
    // and -0.9 its exact negative, because truncation goes towards zero.
    const double word = std::trunc(value * kTwoTo28);
    // Both ends are tested before the cast, since converting a double outside the integer's range
    // is undefined behaviour.
    if (word >= double(std::numeric_limits<SLONG>::max()))
    {
        return std::numeric_limits<SLONG>::max();
    }
    if (word <= double(std::numeric_limits<SLONG>::min()))
    {
        return std::numeric_limits<SLONG>::min();
    }
    return SLONG(word);
}

void CalculatePolyCoeffs(const sStageShape& shape, SLONG (&words)[4])
{
    // These are the Chebyshev polynomials T1 to T4, weighted by h1 to h4 and gathered by power of
    // x; the constant terms are left out. Shape A gives (0.4 - 2.7) * 0.45 = -1.035 for x, 0.4 -
    // 0.4 = 0 for x^2, 3.6 for x^3 and 0.4 for x^4.
    words[0] = FixedWord((shape.mH1 - 3 * shape.mH3) * shape.mK);
    words[1] = FixedWord(2 * shape.mH2 - 8 * shape.mH4);
    words[2] = FixedWord(4 * shape.mH3);
    words[3] = FixedWord(8 * shape.mH4);
}

sWords CalculateWords(const sSettings& settings)
{
    // PMM_OFF counts as known, so it yields the idle words without the flag. Mode 3 yields the
    // same words with mUnhandledMode set, whether or not mIn is on.
    const bool known = settings.mMode <= PMM_TUBE_STAGE_VALVE;
    sValues values = IdleValues();
    if (settings.mIn != 0 && settings.mMode == PMM_DUAL_STAGE_VALVE)
    {
        values = DualStageValues(DualStageOf(settings), settings.mOutTrim);
    }
    else if (settings.mIn != 0 && settings.mMode == PMM_TUBE_STAGE_VALVE)
    {
        values = TubeStageValues(settings);
    }
    sWords words = WordsOf(values);
    words.mUnhandledMode = !known;
    return words;
}
} // namespace nPreampModel
