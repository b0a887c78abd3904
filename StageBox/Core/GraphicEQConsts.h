#pragma once

// The graphic EQ's computation: its types, the constant tables of its 28
// third-octave bells (built once at start and shared by every graphic EQ),
// the combinational gain reduction that takes from each band the damped share
// of what its neighbours' bells already add at its centre, and the bell of one
// band. The error terms are single precision, the bells double. Pure
// functions on their arguments and the shared read-only tables; any thread.
#include "Common/StageBox/GraphicEQType.h"
#include "JVNet/Core/Types.h"

#include <vector>

namespace nGEQ
{
constexpr UBYTE kNumberOfBands = 28;
constexpr UBYTE kWordsPerBiquad = 5;

// Band centres in Hz, band 0 to 27.
extern const double kBandFrequencies[kNumberOfBands];

// Five words of one biquad: b0, b1, b2, -a1, -a2.
struct sBiquadWords
{
    SLONG mWords[kWordsPerBiquad];
    bool operator==(const sBiquadWords& other) const;
    bool operator!=(const sBiquadWords& other) const { return !(*this == other); }
};
} // namespace nGEQ

// The per-band constants of the bells (fs = 96 kHz).
struct sGraphicEQBiquadCalculationConsts
{
    // Only 28 bands have frequencies: any other count is traced and leaves the arrays empty.
    explicit sGraphicEQBiquadCalculationConsts(UBYTE bands);

    std::vector<double> mConstQBandwidth;
    std::vector<double> mNonConstQBandwidth;
    std::vector<double> mHybridBandwidth;
    std::vector<double> mOmega;
    std::vector<double> mPrewarp;
};

// The neighbour-error constants of the three bell shapes, single precision.
struct sGraphicEQBandErrorApproximationConsts
{
    static constexpr int kTableEntries = 97; // |gain| in eighths of a dB, 0 to 12 dB

    sGraphicEQBandErrorApproximationConsts();

    float mConstQ1[2];
    float mConstQ2[2];
    float mConstQ3[3];
    float mNonConstQ[3][kTableEntries];
    float mHybridLinear[3];
    float mHybridCubic[3];
};

extern const sGraphicEQBiquadCalculationConsts g28BandGraphicEQBiquadCalculationConsts;
extern const sGraphicEQBandErrorApproximationConsts gGraphicEQBandErrorApproximationConsts;

namespace nGEQ
{
// What one neighbour at distance 1 to 3 with gain G (dB) adds at a band's centre; other distances are
// traced and add 0.
float ConstQApproxBellError(UBYTE distance, float gain);
float NonConstQApproxBellError(UBYTE distance, float gain);
float HybridBoostApproxBellError(UBYTE distance, float gain);
// The summed error of the neighbours within offsetDistance of band, skipping those outside 0 to bands - 1.
float ApproxTotalBandError(UBYTE band, UBYTE offsetDistance, UBYTE bands, const float* gains,
                           const eBellType* bellTypes);

// From the fader gains (dB) to the reduced gains, quantised toward zero to 1/256 dB, and each band's bell.
void CombinationalGainReduction(UBYTE type, const float (&faderGains)[kNumberOfBands],
                                float (&reducedGains)[kNumberOfBands], eBellType (&bellTypes)[kNumberOfBands]);

// The bell of band b at gain G (dB): b0, b1, b2 and -a2 (a1 equals b1). False, traced, for an unknown bell
// type or band.
bool Bell(float gain, UBYTE band, eBellType bellType, double& b0, double& b1, double& b2, double& minusA2);
// The bell as its five words (scale 2^28); an unknown bell gives flat words.
sBiquadWords BellWords(float gain, UBYTE band, eBellType bellType);
// The words of a flat band (the 0 dB constant-Q bell).
const sBiquadWords& FlatBandWords(UBYTE band);
} // namespace nGEQ
