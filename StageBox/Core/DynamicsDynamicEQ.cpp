// The dynamic EQ's words of a dynamics unit: each band's cut or boost amount,
// detector, all-pass band filter, threshold, band-in and side-chain filter.
#include "StageBox/Core/DynamicsUnit.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BiquadFunctions.h"

#include <cmath>

namespace
{
// Both constants are 2 to the power 28, which is 1.0 in words with 28 fraction bits; one is the
// finished word, the other the scale factor for doubles.
constexpr ULONG kUnity = 0x10000000;
constexpr double kS28 = 268435456.0;
constexpr double T = 1.0 / 96000.0;

// Each constant is the point of band 0, and the band is added to it: the frequency of band 2 is
// point 37. The groups lie four apart, so a band above 3 would run into the next group.
constexpr UBYTE kPointWidth = 31;
constexpr UBYTE kPointFrequency = 35;
constexpr UBYTE kPointCutBoost = 39;
constexpr UBYTE kPointThreshold = 43;
constexpr UBYTE kPointAboveBelow = 47;
constexpr UBYTE kPointRelease = 51;
constexpr UBYTE kPointBandIn = 55;

// Q values in 1/256 steps: 148 is a Q of about 0.58 and 3077 one of about 12.
constexpr UWORD kWidths[] = {148, 161, 179, 204, 230, 256, 281,  307,  320,  332,  345,  358,  371,  384,  396,  409, 422,
                             455, 473, 493, 512, 549, 588, 667, 817, 960, 1116, 1280, 1475, 1817, 2215, 2560, 3077};
constexpr size_t kNumberOfWidths = sizeof(kWidths) / sizeof(kWidths[0]);
static_assert(kNumberOfWidths == 33, "33 widths");

// The ratios fall towards 1 as the index nears the middle. Only one half is stored; CutBoostAmount
// mirrors it for indexes 55 to 108.
constexpr double kRatios[] = {25,   23,  21,   19,   18,   17,  16,   15,   14,   13,   12,   11,   10,   9,
                              8,    7,   6,    5,    4.5,  4,   3.75, 3.5,  3.25, 3,    2.75, 2.6,  2.45, 2.3,
                              2.15, 2,   1.85, 1.8,  1.75, 1.7, 1.65, 1.6,  1.55, 1.5,  1.45, 1.4,  1.36, 1.32,
                              1.29, 1.26, 1.23, 1.2, 1.18, 1.16, 1.14, 1.12, 1.1, 1.08, 1.06, 1.04};
static_assert(sizeof(kRatios) / sizeof(kRatios[0]) == 54, "54 ratios below the middle");
constexpr UWORD kMiddle = 54;
constexpr UWORD kLastCutBoost = 108;

// Detector words C, D, B, A, G, E of a release option, per band.
struct sDetector
{
    ULONG mC;
    ULONG mD;
    ULONG mB[4];
    ULONG mA[4];
    ULONG mG[4];
    ULONG mE[4];
};
constexpr sDetector kDetectors[] = {
    {0x286F1C, 0x2426CD, {0x0FDE022C, 0x0FDE022C, 0x0FDE022C, 0x0FDE022C}, {576, 576, 576, 576},
     {279474, 447019, 744619, 744619}, {11184, 15977, 22368, 37280}},
    {0, 0, {0x0FDE022C, 0x0FD58E06, 0x0FAB8CA6, 0x0F58D70B}, {1920, 1536, 768, 384},
     {930451, 930451, 1593084, 3702498}, {55918, 74555, 111824, 111824}},
};

ULONG Truncated(double x)
{
    // The cast through SLONG keeps the sign in two's complement: -0.5 becomes 0xF8000000 in a
    // 32-bit word. The value has to stay within -8 and just under 8 to fit.
    return ULONG(SLONG(std::trunc(x * kS28)));
}
} // namespace

// Maps a setting to a signed amount that is symmetric about the middle. Index 0 gives 1/25 - 1 =
// -0.96, index 53 about -0.038, index 54 exactly 0, index 55 about +0.038 and index 108 gives
// +0.96. An index past 108 is taken as 0.
double cDynamicsUnit::CutBoostAmount(UWORD index)
{
    if (index > kLastCutBoost)
    {
        index = 0;
    }
    if (index < kMiddle)
    {
        return 1.0 / kRatios[index] - 1.0;
    }
    if (index > kMiddle)
    {
        return 1.0 - 1.0 / kRatios[kLastCutBoost - index];
    }
    return 0.0;
}

void cDynamicsUnit::DynEQSetCutBoostAndEQ(UBYTE band)
{
    if (band >= ZEZOVU_DYN_EQ_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("unhandled band: %d", int(band));
        return;
    }
    // One call writes what depends on all five of these settings of the band, so their dirty flags
    // are cleared together.
    for (UBYTE first : {kPointWidth, kPointFrequency, kPointCutBoost, kPointAboveBelow, kPointRelease})
    {
        mDirty[first + band] = false;
    }
    const double x = CutBoostAmount(GetPoint(UBYTE(kPointCutBoost + band)));
    // Just one of the two words carries the amount and the other is 0. For the above side the sign
    // is turned: index 0 writes -0.96 below or +0.96 above.
    const bool above = IsOn(UBYTE(kPointAboveBelow + band));
    WriteWord(UBYTE(W_EQ_BELOW + band), above ? 0 : Truncated(x));
    WriteWord(UBYTE(W_EQ_ABOVE + band), above ? Truncated(-x) : 0);

    // List settings are stored as 0x8000 plus 16 per step, so 0x8010 is option 1. The division
    // rounds towards zero.
    const int option = (int(GetPoint(UBYTE(kPointRelease + band))) - 0x8000) / 16;
    if (option == 0 || option == 1)
    {
        const sDetector& detector = kDetectors[option];
        WriteWord(UBYTE(W_EQ_DETECTOR_C + band), detector.mC);
        WriteWord(UBYTE(W_EQ_DETECTOR_D + band), detector.mD);
        WriteWord(UBYTE(W_EQ_DETECTOR_B + band), detector.mB[band]);
        WriteWord(UBYTE(W_EQ_DETECTOR_A + band), detector.mA[band]);
        WriteWord(UBYTE(W_EQ_DETECTOR_G + band), detector.mG[band]);
        WriteWord(UBYTE(W_EQ_DETECTOR_E + band), detector.mE[band]);
    }
    else
    {
        // With an unknown option the six detector words keep their earlier values, but the filters
        // below are still written.
        DEBUG_ERR_TRACE("unhandled release option: %d", option);
    }
    double c[5];
    BandFilter(band, c);
    // A biquad takes five words, so band 2 starts ten words after W_EQ_FILTERS.
    WriteBiquad(UBYTE(W_EQ_FILTERS + 5 * band), c);
    // The side-chain filter is built from the same width and frequency, so it has to follow each
    // change of the band filter.
    RefreshDynEQSideChainFilter(band);
}

void cDynamicsUnit::BandFilter(UBYTE band, double (&c)[5]) const
{
    const int index = (int(GetPoint(UBYTE(kPointWidth + band))) - 0x8000) / 16;
    // Width steps outside the table are held at its ends: negative ones use the first entry, those
    // above 32 the last.
    const size_t width = index < 0 ? 0 : std::min(size_t(index), kNumberOfWidths - 1);
    const double q = kWidths[width] / 256.0;
    const double f = UWORDToFreq(GetPoint(UBYTE(kPointFrequency + band)));
    // The inner bands are band filters at any width. The outer two turn into a low-pass form (band
    // 0) or a high-pass form (band 3) at width step 0 alone, where q plays no part.
    if (band == 1 || band == 2 || width != 0)
    {
        cBiquadFunctions::AllpassBPF(q, f, 1.0, T, c[0], c[1], c[2], c[3], c[4]);
    }
    else if (band == 3)
    {
        cBiquadFunctions::AllpassHPF(f, 1.0, T, c[0], c[1], c[2], c[3], c[4]);
    }
    else
    {
        cBiquadFunctions::AllpassLPF(f, 1.0, T, c[0], c[1], c[2], c[3], c[4]);
    }
}

void cDynamicsUnit::DynEQSetThreshold(UBYTE point)
{
    const int band = int(point) - kPointThreshold;
    mDirty[point] = false;
    if (band < 0 || band >= ZEZOVU_DYN_EQ_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("Unhandled Band: %d, for: %s", band, GetName());
        return;
    }
    // ThresholdWord is shared with the multiband compressor, so a change to its scaling moves
    // both.
    WriteWord(UBYTE(W_EQ_THRESHOLD + band), ThresholdWord(GetPoint(point)));
}

void cDynamicsUnit::DynEQSetEQIn()
{
    for (UBYTE band = 0; band < ZEZOVU_DYN_EQ_BAND_COUNT; ++band)
    {
        mDirty[kPointBandIn + band] = false;
    }
    for (UBYTE band = 0; band < ZEZOVU_DYN_EQ_BAND_COUNT; ++band)
    {
        const bool in = IsOn(UBYTE(kPointBandIn + band));
        // The two words of a band are complementary: one is unity and the other 0, so a band is
        // either processed or passed by.
        WriteWord(UBYTE(W_EQ_IN + band), in ? kUnity : 0);
        WriteWord(UBYTE(W_EQ_OUT + band), in ? 0 : kUnity);
    }
}

void cDynamicsUnit::RefreshDynEQSideChainFilter(UBYTE band)
{
    if (band >= ZEZOVU_DYN_EQ_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("unhandled Band: %d", int(band));
        return;
    }
    // These fixed coefficients stay when the band's wide flag is set, which leaves the side chain
    // independent of width and frequency. Otherwise the band's own filter replaces them.
    double c[5] = {-1.0, 0.0, 0.0, 0.0, 0.0};
    if (!GetSideChain().mEqWide[band])
    {
        BandFilter(band, c);
    }
    WriteBiquad(UBYTE(W_EQ_SIDE_CHAIN + 5 * band), c);
}
