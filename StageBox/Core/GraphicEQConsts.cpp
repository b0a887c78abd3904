/*
 * Works out how far each graphic EQ band must be pulled back for the spill of its neighbours, and
 * turns a band's gain into the five words of a biquad. CombinationalGainReduction picks a bell and
 * a damping per band, then lowers the gains in three passes using the error estimates. BellWords
 * takes such a gain and bell type, gets coefficients from Bell and converts them. Both halves read
 * constant objects that are filled once at program start, and the words for a flat band are built
 * on first use.
 */
#include "StageBox/Core/GraphicEQConsts.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/CoefficientWord.h"

#include <cmath>

namespace nGEQ
{
// Centre frequencies in Hz, about a third of an octave apart. Plain literals, so the table is
// ready before the constants object further down is constructed from it.
const double kBandFrequencies[kNumberOfBands] = {
    31.25,  39.37,  49.6,   62.5,   78.75,  99.2,   125.0,  157.49, 198.4,  250.0,   314.98,  396.85,  500.0,   629.963,
    793.702, 1000.0, 1260.0, 1587.0, 1999.0, 2519.0, 3174.0, 3999.0, 5038.0, 6347.0, 7997.0, 10080.0, 12699.0, 16000.0};

// Compares the integer words exactly, with no tolerance.
bool sBiquadWords::operator==(const sBiquadWords& other) const
{
    for (UBYTE word = 0; word < kWordsPerBiquad; ++word)
    {
        if (mWords[word] != other.mWords[word])
        {
            return false;
        }
    }
    return true;
}
} // namespace nGEQ

namespace
{
using namespace nGEQ;

// In seconds: one over 96000.
constexpr double kSamplePeriod = 1.0416666666666666e-05;
// 2 to the power 28, the scale given for all five words.
constexpr ULONG kScale = 0x10000000;
constexpr UBYTE kPasses = 3;
constexpr UBYTE kMaximumDistance = 3;

// The damping of each pass: the neighbours it looks at, and coefficient c and power p of c * e^p.
constexpr UBYTE kDampingDistance[NUMBER_OF_GEQ_DAMPING_TYPES][kPasses] = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
// One row per damping type, in the order of the enumeration, and one column per pass.
constexpr float kDampingCoefficient[NUMBER_OF_GEQ_DAMPING_TYPES][kPasses] = {
    {0.00092f, 0.00092f, 0.00092f}, {0.05f, 0.05f, 0.08f}, {0.07f, 0.2f, 0.35f}, {0.11f, 0.0007f, 0.0007f}};
constexpr UBYTE kDampingPower[NUMBER_OF_GEQ_DAMPING_TYPES][kPasses] = {{3, 3, 3}, {1, 1, 1}, {1, 1, 1}, {1, 3, 3}};

// Each polynomial's six coefficients, x to x^6.
constexpr double kNonConstQPolynomials[3][6] = {
    {0.7751, 0.04032, -0.02241, 0.00184, -3.889e-5, -5.447e-7},
    {0.4642, 0.05109, -0.03701, 0.005445, -0.0003402, 7.986e-6},
    {0.273, 0.02509, -0.02381, 0.003857, -0.0002596, 6.478e-6},
};

// The error shapes are computed on the size of the gain and get its sign back here, so a cut
// spills as much as the same boost, downwards.
float Signed(float gain, float magnitude)
{
    return gain < 0.0f ? -magnitude : magnitude;
}

bool KnownDistance(UBYTE distance)
{
    return distance >= 1 && distance <= kMaximumDistance;
}

// Damping and bell of a band by graphic EQ type and its fader gain.
void ShapeOf(UBYTE type, float gain, eDampingType& damping, eBellType& bell)
{
    switch (type)
    {
    case GEQ_CONST_Q:
        damping = DAMPING_CONST_Q;
        bell = BELL_CONST_Q;
        return;
    case GEQ_NON_CONST_Q:
        damping = DAMPING_NON_CONST_Q;
        bell = BELL_NON_CONST_Q;
        return;
    // Shares the constant Q bell, so only the amount of damping sets it apart.
    case GEQ_WYSIWYG:
        damping = DAMPING_WYSIWYG;
        bell = BELL_CONST_Q;
        return;
    // The sign of the fader gain decides: cuts behave as constant Q, boosts get their own bell and
    // damping. A gain of 0 counts as a boost.
    case GEQ_HYBRID:
        damping = gain < 0.0f ? DAMPING_CONST_Q : DAMPING_HYBRID_BOOST;
        bell = gain < 0.0f ? BELL_CONST_Q : BELL_HYBRID_BOOST;
        return;
    default:
        // An unknown type is traced but still sets both outputs, so callers never use them
        // uninitialised.
        DEBUG_ERR_TRACE("Unhandled GEQType(%d)", int(type));
        damping = DAMPING_CONST_Q;
        bell = BELL_CONST_Q;
        return;
    }
}

// The three error shapes for a known distance (1 to 3), inlined into the passes.
inline float ConstQError(UBYTE distance, float gain)
{
    const sGraphicEQBandErrorApproximationConsts& c = gGraphicEQBandErrorApproximationConsts;
    const float x = std::fabs(gain);
    switch (distance)
    {
    case 1:
        // A neighbour at 10 dB adds 1.77 + 2.66 = 4.43 dB one band away, and one at -10 dB adds
        // -4.43.
        return Signed(gain, c.mConstQ1[0] * x + c.mConstQ1[1] * (x * x));
    case 2:
        // The second term is cubic here, unlike at distance 1: for 10 dB it is 0.73 + 1.0 = 1.73
        // dB.
        return Signed(gain, c.mConstQ2[0] * x + c.mConstQ2[1] * (x * x * x));
    default:
        return Signed(gain, c.mConstQ3[0] * x + c.mConstQ3[1] * (x * x) + c.mConstQ3[2] * (x * x * x));
    }
}

inline float NonConstQError(UBYTE distance, float gain)
{
    // Rounds to the nearest eighth of a dB to index the table: 3.3 dB gives 26.9, so entry 26,
    // which stands for 3.25 dB.
    const double scaled = std::trunc(double(std::fabs(gain)) * 8.0 + 0.5);
    // Beyond 12 dB (and for a gain that is not a number) the table's last entry.
    const int n = scaled >= 0.0 && scaled < 96.0 ? int(scaled) : 96;
    return Signed(gain, gGraphicEQBandErrorApproximationConsts.mNonConstQ[distance - 1][n]);
}

inline float HybridBoostError(UBYTE distance, float gain)
{
    const sGraphicEQBandErrorApproximationConsts& c = gGraphicEQBandErrorApproximationConsts;
    const float x = std::fabs(gain);
    // The cubic coefficients are negative, so the spill grows more slowly at high gains: 10 dB at
    // distance 1 gives 5.97 - 0.7 = 5.27 dB.
    return Signed(gain, c.mHybridLinear[distance - 1] * x + c.mHybridCubic[distance - 1] * (x * x * x));
}

inline float BellError(eBellType bell, UBYTE distance, float gain)
{
    switch (bell)
    {
    case BELL_CONST_Q:
        return ConstQError(distance, gain);
    case BELL_NON_CONST_Q:
        return NonConstQError(distance, gain);
    case BELL_HYBRID_BOOST:
        return HybridBoostError(distance, gain);
    default:
        DEBUG_ERR_TRACE("Unhandled eGEQBellType (%d)", int(bell));
        return 0.0f;
    }
}

// The summed error of band's neighbours within distance (1 to 3), skipping those beyond the ends.
inline float TotalError(int band, int distance, int bands, const float* gains, const eBellType* bellTypes)
{
    float total = 0.0f;
    for (int offset = -distance; offset <= distance; ++offset)
    {
        const int neighbour = band + offset;
        if (offset != 0 && neighbour >= 0 && neighbour < bands)
        {
            // Uses the neighbour's own bell type and gain, since it is the neighbour's curve that
            // reaches into this band. For band 0 only the bands above contribute.
            total += BellError(bellTypes[neighbour], UBYTE(offset < 0 ? -offset : offset), gains[neighbour]);
        }
    }
    return total;
}

// Holds the words of each band at 0 dB. Numerator and denominator are equal at that gain, so the
// filter passes the signal unchanged.
struct sFlatWords
{
    sFlatWords()
    {
        for (UBYTE band = 0; band < kNumberOfBands; ++band)
        {
            // Must not fail: on failure BellWords turns to FlatBandWords, which would enter the
            // initialisation of its static again. Bands below the count with a known bell type
            // avoid that.
            mBands[band] = BellWords(0.0f, band, BELL_CONST_Q);
        }
    }
    sBiquadWords mBands[kNumberOfBands];
};
} // namespace

sGraphicEQBiquadCalculationConsts::sGraphicEQBiquadCalculationConsts(UBYTE bands)
{
    // Another count leaves the vectors empty, and Bell then refuses every band because it tests
    // against their size.
    if (bands != kNumberOfBands)
    {
        DEBUG_ERR_TRACE("Unhandled number of bands (%d)", int(bands));
        return;
    }
    for (UBYTE band = 0; band < bands; ++band)
    {
        const double f = kBandFrequencies[band];
        // A correction close to 1 in the middle, about 1.002 at 1 kHz, falling to about 0.37 at 16
        // kHz. Dividing by it widens the top bands.
        const double g = (f * -2.79e-9) * f + f * 5.06e-6 + 1.0;
        const double omega = f * 6.283185308;
        // Bandwidth in radians per second for a Q of 4.318, about 1452 at 1 kHz.
        const double constQ = omega / (g * 4.318);
        mConstQBandwidth.push_back(constQ);
        mNonConstQBandwidth.push_back(omega / g);
        mHybridBandwidth.push_back(constQ / 0.401520018);
        mOmega.push_back(omega);
        // The prewarped constant of the bilinear transform, which puts the peak of the digital
        // filter exactly on the band's frequency. It is near 192000 for low bands and about 174100
        // at 16 kHz.
        mPrewarp.push_back(omega / std::tan(f * 3.141592654 * kSamplePeriod));
    }
}

sGraphicEQBandErrorApproximationConsts::sGraphicEQBandErrorApproximationConsts()
    : mConstQ1{0.177f, 0.0266f}, mConstQ2{0.073f, 0.001f}, mConstQ3{0.0255f, 0.0004f, 0.00053f},
      mHybridLinear{0.597f, 0.2599f, 0.126f}, mHybridCubic{-0.0007f, -0.0003f, -0.00013f}
{
    // Evaluates the three polynomials once, in steps of an eighth of a dB, so that the passes need
    // no pow calls. NonConstQError reads up to index 96, which is 12 dB, so the table has to hold
    // at least 97 entries.
    for (int table = 0; table < 3; ++table)
    {
        const double* p = kNonConstQPolynomials[table];
        mNonConstQ[table][0] = 0.0f;
        for (int n = 1; n < kTableEntries; ++n)
        {
            const double x = n * 0.125;
            const double value = p[0] * x + p[1] * (x * x) + p[2] * std::pow(x, 3) + p[3] * std::pow(x, 4) +
                                 p[4] * std::pow(x, 5) + p[5] * std::pow(x, 6);
            mNonConstQ[table][n] = float(value);
        }
    }
}

const sGraphicEQBiquadCalculationConsts g28BandGraphicEQBiquadCalculationConsts(nGEQ::kNumberOfBands);
const sGraphicEQBandErrorApproximationConsts gGraphicEQBandErrorApproximationConsts;

namespace nGEQ
{
float ConstQApproxBellError(UBYTE distance, float gain)
{
    // The checked entry to ConstQError, whose default case would treat any unknown distance as 3.
    // The passes skip this check, as their distances come from a table holding only 1 to 3.
    if (!KnownDistance(distance))
    {
        DEBUG_ERR_TRACE("Unhandled OffsetDistance for ConstQApproxBellError");
        return 0.0f;
    }
    return ConstQError(distance, gain);
}

float NonConstQApproxBellError(UBYTE distance, float gain)
{
    // The check also protects the table lookup, which is indexed by distance - 1.
    if (!KnownDistance(distance))
    {
        DEBUG_ERR_TRACE("Unhandled OffsetDistance for NonConstQApproxBellError");
        return 0.0f;
    }
    return NonConstQError(distance, gain);
}

float HybridBoostApproxBellError(UBYTE distance, float gain)
{
    if (!KnownDistance(distance))
    {
        DEBUG_ERR_TRACE("Unhandled OffsetDistance for HybridBoostApproxBellError");
        return 0.0f;
    }
    return HybridBoostError(distance, gain);
}

// The checked form of TotalError, for any distance and band count. Neighbours more than 3 away are
// traced and add nothing; a distance of 0 gives 0.
float ApproxTotalBandError(UBYTE band, UBYTE offsetDistance, UBYTE bands, const float* gains,
                           const eBellType* bellTypes)
{
    float total = 0.0f;
    for (int offset = -int(offsetDistance); offset <= int(offsetDistance); ++offset)
    {
        const int neighbour = int(band) + offset;
        if (offset == 0 || neighbour < 0 || neighbour >= int(bands))
        {
            continue;
        }
        const UBYTE distance = UBYTE(std::abs(offset));
        switch (bellTypes[neighbour])
        {
        case BELL_CONST_Q:
            total += ConstQApproxBellError(distance, gains[neighbour]);
            break;
        case BELL_NON_CONST_Q:
            total += NonConstQApproxBellError(distance, gains[neighbour]);
            break;
        case BELL_HYBRID_BOOST:
            total += HybridBoostApproxBellError(distance, gains[neighbour]);
            break;
        default:
            DEBUG_ERR_TRACE("Unhandled eGEQBellType (%d)", int(bellTypes[neighbour]));
            break;
        }
    }
    return total;
}

// Subtracts from each band a damped share of its neighbours' estimated spill, looking one band
// further in each pass. The fader gains stay as they are; the results and the chosen bell types go
// to the two output arrays.
void CombinationalGainReduction(UBYTE type, const float (&faderGains)[kNumberOfBands],
                                float (&reducedGains)[kNumberOfBands], eBellType (&bellTypes)[kNumberOfBands])
{
    eDampingType damping[kNumberOfBands];
    for (UBYTE band = 0; band < kNumberOfBands; ++band)
    {
        reducedGains[band] = faderGains[band];
        // Chosen once from the fader gain, so a band whose reduced gain later changes sign keeps
        // its bell and damping.
        ShapeOf(type, faderGains[band], damping[band], bellTypes[band]);
    }
    for (UBYTE pass = 0; pass < kPasses; ++pass)
    {
        // The second pass runs down the bands, the others up.
        const bool down = pass == 1;
        for (UBYTE step = 0; step < kNumberOfBands; ++step)
        {
            const UBYTE band = down ? UBYTE(kNumberOfBands - 1 - step) : step;
            const eDampingType d = damping[band];
            // Reads the array that is being updated, so bands already handled in this pass count
            // with their new gains. The result therefore depends on the direction of the pass.
            const float error = TotalError(band, kDampingDistance[d][pass], kNumberOfBands, reducedGains, bellTypes);
            // The powers are 1 and 3: products in double, as pow gives them but without its cost per band.
            const double e = error;
            const double raised = kDampingPower[d][pass] == 1 ? e : e * e * e;
            // Both powers are odd, so the error keeps its sign. With power 1 and coefficient 0.05,
            // an error of 4.43 dB takes 0.22 dB off the band, and a band at 0 goes slightly
            // negative.
            const double share = raised * double(kDampingCoefficient[d][pass]);
            reducedGains[band] = reducedGains[band] - float(share);
        }
    }
    for (float& gain : reducedGains)
    {
        // Cuts towards zero to steps of 1/256 dB: 3.3 becomes 844/256 = 3.296875, and -3.3 becomes
        // -3.296875.
        gain = float(std::trunc(double(gain) * 256.0) * 0.00390625);
    }
}

// Writes the four outputs only when it returns true. There is no output for a1, because it equals
// b1.
bool Bell(float gain, UBYTE band, eBellType bellType, double& b0, double& b1, double& b2, double& minusA2)
{
    const sGraphicEQBiquadCalculationConsts& c = g28BandGraphicEQBiquadCalculationConsts;
    if (band >= c.mOmega.size())
    {
        DEBUG_ERR_TRACE("Unhandled band (%d)", int(band));
        return false;
    }
    const double G = gain;
    // The gain in dB as an amplitude ratio: 20 dB is 10, 0 dB is 1.
    const double A = std::pow(10.0, G / 20.0);
    double Nb = 0.0;
    double Db = 0.0;
    switch (bellType)
    {
    case BELL_CONST_Q:
    case BELL_NON_CONST_Q:
    {
        // The divisor makes the non-constant Q bell narrower as the gain grows either way: 1.1 at
        // 0 dB, 5.58 at 10 dB or -10 dB.
        const double B =
            bellType == BELL_CONST_Q ? c.mConstQBandwidth[band] : c.mNonConstQBandwidth[band] / ((0.0448 * G) * G + 1.1);
        // Nb / Db is the gain at the centre and equals A in both cases. Widening the numerator for
        // a boost and the denominator for a cut makes a cut the exact inverse of the same boost.
        Nb = A >= 1.0 ? B * A : B;
        Db = A >= 1.0 ? B : B / A;
        break;
    }
    case BELL_HYBRID_BOOST:
    {
        // Here the ratio (1 + r) / (1 - r) is again A, but the change is shared between both
        // sides, whose sum stays at twice the bandwidth. For a positive A, r lies between -1 and
        // 1.
        const double r = (A - 1.0) / (A + 1.0);
        Nb = (1.0 + r) * c.mHybridBandwidth[band];
        Db = (1.0 - r) * c.mHybridBandwidth[band];
        break;
    }
    default:
        DEBUG_ERR_TRACE("Unhandled eGEQBellType (%d)", int(bellType));
        return false;
    }
    const double K = c.mPrewarp[band];
    const double w = c.mOmega[band];
    // Divides all coefficients by a0, so the filter needs no word for it.
    const double L = 1.0 / ((K * K + Db * K) + w * w);
    b0 = ((K * K + Nb * K) + w * w) * L;
    b1 = ((w * w - K * K) + (w * w - K * K)) * L;
    b2 = ((K * K - Nb * K) + w * w) * L;
    minusA2 = -(((K * K - Db * K) + w * w) * L);
    return true;
}

sBiquadWords BellWords(float gain, UBYTE band, eBellType bellType)
{
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double minusA2 = 0.0;
    if (!Bell(gain, band, bellType, b0, b1, b2, minusA2))
    {
        // For a known band with an unknown bell type the band goes flat; a band out of range has
        // no flat words of its own and gets an empty set.
        return band < kNumberOfBands ? FlatBandWords(band) : sBiquadWords{};
    }
    // The feedback words are stored negated. The fourth is -a1, taken from b1 because numerator
    // and denominator share that term.
    return sBiquadWords{{CoefficientToWord(b0, kScale), CoefficientToWord(b1, kScale), CoefficientToWord(b2, kScale),
                         CoefficientToWord(-b1, kScale), CoefficientToWord(minusA2, kScale)}};
}

const sBiquadWords& FlatBandWords(UBYTE band)
{
    // Built on the first call, which must come after this file's constants are constructed, since
    // BellWords reads them.
    static const sFlatWords flat;
    // A band out of range gets the words of band 0. The reference stays valid, as the table is
    // static.
    return flat.mBands[band < kNumberOfBands ? band : 0];
}
} // namespace nGEQ
