#pragma once

// The valve-preamp emulation's arithmetic: from the eleven settings of an
// input's preamp model to the sixteen coefficient words of its two polynomial
// waveshaping stages, gains, clip limits and dry/wet pair. Pure functions and
// constant tables, no state: any thread may call them.
#include "JVNet/Core/Types.h"

#include <cstddef>

#include <QObject>

namespace nPreampModel
{
Q_NAMESPACE
enum ePreampModelMode : UBYTE
{
    PMM_OFF = 0,
    PMM_DUAL_STAGE_VALVE = 1,
    PMM_TUBE_STAGE_VALVE = 2,
};
Q_ENUM_NS(ePreampModelMode)

enum ePreampModelTubeStageType : UBYTE
{
    PMTST_CASE_1 = 0,
    PMTST_CASE_2 = 1,
    PMTST_CASE_3 = 2,
    PMTST_CASE_4 = 3,
    PMTST_CASE_5 = 4,
    PMTST_CASE_6 = 5,
};
Q_ENUM_NS(ePreampModelTubeStageType)

// The clip tables have this many rows; the stage 2 bias indexes them.
constexpr UWORD kNumberOfClipRows = 23;
constexpr UWORD kHighestStage2Bias = kNumberOfClipRows - 1;

// The settings as the model keeps them, in parameter order (0x1000 to 0x100A).
struct sSettings
{
    UBYTE mMode;
    UBYTE mIn;
    UBYTE mStage1ValveType;
    UWORD mHarmonicGain; // offset-binary gain
    UBYTE mStage2ValveType;
    UBYTE mHiDrive;
    UWORD mStage2Bias; // clip row, 0 to 22
    UWORD mHF;         // offset-binary gain
    UWORD mOutTrim;    // offset-binary gain
    UWORD mTubeStageType;
    UWORD mTubeStageDrive; // drive R = word / 256
};

// The sixteen words by their place in the channel's address list.
enum eWord : UBYTE
{
    WORD_HARMONIC_GAIN = 0,
    WORD_STAGE_1_POLY = 1, // four words: powers x, x^2, x^3, x^4
    WORD_STAGE_1_HI_GAIN = 5,
    WORD_STAGE_1_CLIP_UPPER = 6,
    WORD_STAGE_1_CLIP_LOWER = 7,
    WORD_STAGE_2_POLY = 8, // four words, as stage 1
    WORD_STAGE_2_HI_GAIN = 12,
    WORD_HF_TRIM = 13,
    WORD_IN_TRIM = 14,
    WORD_OUT_TRIM = 15,
    NUMBER_OF_WORDS = 16,
};

struct sWords
{
    SLONG mWord[NUMBER_OF_WORDS];
    // The mode was none of the three: the words are the idle ones.
    bool mUnhandledMode;
};

// One waveshaping stage: harmonic weights h1..h4 (Chebyshev) and the linear scale k of its x term.
struct sStageShape
{
    double mH1;
    double mH2;
    double mH3;
    double mH4;
    double mK;
};

ePreampModelTubeStageType TubeStageTypeOf(UWORD word);
// The harmonic-gain word a tube stage drive R gives between low and high.
UWORD MapHarmonicGainToDrive(double drive, UWORD low, UWORD high);
// The clip row a tube stage drive R gives between low and high.
UWORD MapBiasToDrive(double drive, UWORD low, UWORD high);
// The stage's four polynomial words, powers x to x^4.
void CalculatePolyCoeffs(const sStageShape& shape, SLONG (&words)[4]);
// trunc(x * 2^28), held at the ends of the signed 32-bit range instead of wrapping.
SLONG FixedWord(double value);

sWords CalculateWords(const sSettings& settings);
} // namespace nPreampModel
