/*
 * Checks a 28-band graphic equaliser at three levels: the pure computation, the unit that writes
 * biquad words to the mix processor, and the intermediate that sits between displays and one or
 * two units. A second implementation of the gain reduction and the bell filters lives here, and
 * results are compared with it word for word. In the unit tests a message changes a setting, but
 * graphic bands are computed on the next Tick, so a test sends, ticks, and then looks at the
 * recorded writes and informs. The twelve-band parametric type shares the same biquad slots and
 * changes its cascades over several ticks.
 */
#include "StageBox/Core/GraphicEQConsts.h"
#include "StageBox/Core/GraphicEQDriver.h"
#include "StageBox/Core/GraphicEQUnit.h"
#include "StageBox/Core/GraphicEqIntermediate.h"

#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/ParametricEQUnit.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace nReference;

// Sizes the arrays here and the reference tables; bands run from 0 to 27 throughout.
constexpr int kBands = 28;
constexpr UWORD kBypass = 0x1000;
constexpr UWORD kFullSettings = 0x1007;
constexpr UWORD kType = 0x1008;
constexpr UWORD kBandWords = 0x1009;
// Per-band methods lie in blocks of 28: this one covers 0x100A to 0x1025 and Fader follows with
// 0x1026 to 0x1041, right before kFullRange. A band above 27 would therefore address a different
// setting instead of failing.
constexpr UWORD FaderAndWords(int band) { return UWORD(0x100A + band); }
constexpr UWORD Fader(int band) { return UWORD(0x1026 + band); }
constexpr UWORD kFullRange = 0x1042;
constexpr UWORD kLowPassType = 0x1043;
constexpr UWORD kHighPassType = 0x1044;
// The parametric blocks are indexed by bands 0 to 11, so band data ends at 0x1050 and the gains
// begin at 0x1051.
constexpr UWORD PBandData(int p) { return UWORD(0x1045 + p); }
constexpr UWORD PGain(int p) { return UWORD(0x1051 + p); }
constexpr UWORD PFrequency(int p) { return UWORD(0x105D + p); }
constexpr UWORD PType(int p) { return UWORD(0x1075 + p); }
constexpr UWORD PRange(int p) { return UWORD(0x1099 + p); }
// The intermediate's.
constexpr UWORD kGraphData = 0x1004;
constexpr UWORD kGraphInvalidate = 0x1005;
// The intermediate numbers the same settings differently: the fader of band 10 is 0x102C here but
// 0x1030 at the unit, so the two sets of constants must not be mixed.
constexpr UWORD IFader(int band) { return UWORD(0x1022 + band); }
constexpr UWORD kILowPassType = 0x103F;

constexpr UBYTE kMix = 3;
// This is 2 to the power 28, the value expected at the wet parameter when the path is open; 0
// closes it.
constexpr ULONG kUnity = 0x10000000;

QByteArray FaderWord(double dB)
{
    // Faders travel as steps of 1/256 dB around 0x8000 for 0 dB. 12 dB gives 0x8000 + 3072 =
    // 0x8C00, and -7.5 dB gives 0x8000 - 1920 = 0x7880.
    return Word(UWORD(0x8000 + int(std::lround(dB * 256))));
}

// ---------------------------------------------------------------- the computation, independently

namespace nGraphic
{
// Indexed by band, so band 10 is 314.98 Hz and band 15 is 1 kHz. The digits feed an exact word
// comparison; rounding one of them to a neater value can break that band.
const double kCentres[kBands] = {31.25,  39.37,  49.6,   62.5,   78.75,  99.2,   125.0,   157.49,  198.4,   250.0,
                                 314.98, 396.85, 500.0,  629.963, 793.702, 1000.0, 1260.0, 1587.0,  1999.0,  2519.0,
                                 3174.0, 3999.0, 5038.0, 6347.0, 7997.0,  10080.0, 12699.0, 16000.0};
// The order has to agree with nGEQ::eBellType, since the test compares the two as integers.
enum eShape
{
    CONST_Q,
    NON_CONST_Q,
    HYBRID_BOOST
};

// Gives the error of a non-constant-Q neighbour d bands away (1 to 3), where n counts eighths of a
// dB. For d = 1 and n = 8, x is 1 dB and the six terms add up to about 0.795 dB.
float Table(int d, int n)
{
    static const double p[3][6] = {{0.7751, 0.04032, -0.02241, 0.00184, -3.889e-5, -5.447e-7},
                                   {0.4642, 0.05109, -0.03701, 0.005445, -0.0003402, 7.986e-6},
                                   {0.273, 0.02509, -0.02381, 0.003857, -0.0002596, 6.478e-6}};
    if (n == 0)
    {
        return 0.0f;
    }
    const double x = n * 0.125;
    const double* c = p[d - 1];
    return float(c[0] * x + c[1] * (x * x) + c[2] * std::pow(x, 3) + c[3] * std::pow(x, 4) + c[4] * std::pow(x, 5) +
                 c[5] * std::pow(x, 6));
}

// Estimates how many dB a neighbour with gain G adds at a band d steps away. The polynomials work
// on the magnitude and the sign is put back at the end, so a cut gives exactly the negated error
// of the same boost.
float Error(eShape shape, int d, float G)
{
    const float x = std::fabs(G);
    float value = 0.0f;
    if (shape == CONST_Q)
    {
        // The nearest neighbour has no cubic term, the second no square term and the third has
        // both. 12 dB at distance 1 gives 0.177 * 12 + 0.0266 * 144, about 5.95 dB.
        value = d == 1 ? 0.177f * x + 0.0266f * (x * x)
                       : (d == 2 ? 0.073f * x + 0.001f * (x * x * x)
                                 : 0.0255f * x + 0.0004f * (x * x) + 0.00053f * (x * x * x));
    }
    else if (shape == NON_CONST_Q)
    {
        // Rounds to the nearest eighth of a dB and stops at entry 96, which is 12 dB. 0.0625 dB
        // becomes entry 1, and 13 dB would be entry 104 but reads 96.
        value = Table(d, std::min(int(std::trunc(double(x) * 8.0 + 0.5)), 96));
    }
    else
    {
        const float lin[3] = {0.597f, 0.2599f, 0.126f};
        const float cub[3] = {-0.0007f, -0.0003f, -0.00013f};
        value = lin[d - 1] * x + cub[d - 1] * (x * x * x);
    }
    return G < 0.0f ? -value : value;
}

struct sReduced
{
    float mGain[kBands];
    eShape mShape[kBands];
};

// Takes from each band a damped share of what its neighbours spill into it, in three passes over
// the same array. A band handled later in a pass already sees the new gains of those before it, so
// the order of the walk is part of the result. The type must be 0 to 3, as it indexes the tables
// below.
sReduced Reduce(int type, const std::vector<double>& faders)
{
    // Damping by kind: 0 const Q, 1 non-const Q, 2 WYSIWYG, 3 hybrid boost; coefficient and power per pass.
    const float coefficient[4][3] = {{0.00092f, 0.00092f, 0.00092f}, {0.05f, 0.05f, 0.08f}, {0.07f, 0.2f, 0.35f},
                                     {0.11f, 0.0007f, 0.0007f}};
    const int power[4][3] = {{3, 3, 3}, {1, 1, 1}, {1, 1, 1}, {1, 3, 3}};
    sReduced r{};
    int damping[kBands];
    for (int b = 0; b < kBands; ++b)
    {
        // The factor is 1/256, so the gain starts on the same grid as a fader word.
        r.mGain[b] = float(std::lround(faders[b] * 256) * 0.00390625);
        const bool cut = r.mGain[b] < 0.0f;
        // Type 3 decides band by band: a cut is treated as constant Q with damping 0, while a
        // boost, or a fader at 0 dB, takes the hybrid bell with damping 3.
        const int kinds[4][2] = {{0, CONST_Q}, {1, NON_CONST_Q}, {2, CONST_Q}, {cut ? 0 : 3, cut ? CONST_Q : HYBRID_BOOST}};
        damping[b] = kinds[type][0];
        r.mShape[b] = eShape(kinds[type][1]);
    }
    for (int pass = 0; pass < 3; ++pass)
    {
        for (int i = 0; i < kBands; ++i)
        {
            // The middle pass walks from band 27 down to 0, the other two walk upwards.
            const int b = pass == 1 ? kBands - 1 - i : i;
            float e = 0.0f;
            // The reach grows with the pass: one neighbour on each side at first, then two, then
            // three. Neighbours beyond either end are skipped, not wrapped.
            for (int o = -(pass + 1); o <= pass + 1; ++o)
            {
                if (o != 0 && b + o >= 0 && b + o < kBands)
                {
                    e += Error(r.mShape[b + o], std::abs(o), r.mGain[b + o]);
                }
            }
            // With band 10 alone at 12 dB and damping 0, the first pass sees an error of 5.95 at
            // band 9 and takes off 5.95 cubed times 0.00092, about 0.19 dB. The mix of double
            // arithmetic and a float store is part of the result, because the test compares these
            // gains for equality.
            r.mGain[b] -= float(std::pow(double(e), power[damping[b]][pass]) * double(coefficient[damping[b]][pass]));
        }
    }
    for (float& g : r.mGain)
    {
        // Truncates toward zero onto the 1/256 dB grid: -0.57 becomes -145/256, about -0.566.
        // Anything smaller than one step disappears, which keeps distant bands at exactly 0.
        g = float(std::trunc(double(g) * 256.0) * 0.00390625);
    }
    return r;
}

// Computes one bell as biquad words, ordered as three feed-forward values and two feedback values
// with their signs already turned. The grouping of the products decides the last bits, so
// rearranging the formulas can change a word.
sWords BellOf(float gain, int b, eShape shape)
{
    const double f = kCentres[b];
    const double g = (f * -2.79e-9) * f + f * 5.06e-6 + 1.0;
    const double w = f * 6.283185308;
    // Pre-warps the bilinear transform so that the peak lands on the band's centre;
    // 1.0416666666666666e-05 is 1/96000, the sample period at 96 kHz.
    const double K = w / std::tan(f * 3.141592654 * 1.0416666666666666e-05);
    const double A = std::pow(10.0, double(gain) / 20.0);
    double Nb = 0;
    double Db = 0;
    if (shape == HYBRID_BOOST)
    {
        // 1 + r over 1 - r equals A, so boost and bandwidth are shared evenly between numerator
        // and denominator. At 0 dB r is 0, both widths agree and the bell is flat.
        const double r = (A - 1) / (A + 1);
        Nb = (1 + r) * (w / (g * 4.318) / 0.401520018);
        Db = (1 - r) * (w / (g * 4.318) / 0.401520018);
    }
    else
    {
        // The constant-Q width ignores the gain. In the other shape the divisor grows with its
        // square, from 1.1 at 0 dB to about 7.55 at 12 dB, so large moves get a narrow bell and
        // small ones a wide one.
        const double B = shape == CONST_Q ? w / (g * 4.318) : (w / g) / ((0.0448 * gain) * gain + 1.1);
        // A boost widens the numerator and a cut widens the denominator, which makes the cut the
        // mirror image of the boost. Either way Nb / Db is A, the gain at the centre.
        Nb = A >= 1 ? B * A : B;
        Db = A >= 1 ? B : B / A;
    }
    const double L = 1 / ((K * K + Db * K) + w * w);
    const double b1 = ((w * w - K * K) + (w * w - K * K)) * L;
    return Words(sBiquad{{((K * K + Nb * K) + w * w) * L, b1, ((K * K - Nb * K) + w * w) * L, -b1,
                          -(((K * K - Db * K) + w * w) * L)}});
}
} // namespace nGraphic

std::vector<double> Flat()
{
    return std::vector<double>(kBands, 0.0);
}

// Bands not named stay at 0 dB. The index is used unchecked and has to be 0 to 27.
std::vector<double> With(std::vector<std::pair<int, double>> bands)
{
    std::vector<double> faders = Flat();
    for (const auto& band : bands)
    {
        faders[band.first] = band.second;
    }
    return faders;
}

struct sPattern
{
    const char* mWhat;
    std::vector<double> mFaders;
};

const std::vector<sPattern>& Patterns()
{
    static const std::vector<sPattern> patterns = [] {
        std::vector<double> zigzag(kBands);
        std::vector<double> ramp(kBands);
        for (int b = 0; b < kBands; ++b)
        {
            // Neighbours of opposite sign make the spill at distance 1 work against the band's own
            // gain, while those at distance 2 add to it.
            zigzag[b] = b % 2 == 0 ? 6.0 : -6.0;
            ramp[b] = -12.0 + 24.0 * b / 27.0;
        }
        return std::vector<sPattern>{
            {"one boost", With({{10, 12.0}})},
            {"the edge bands", With({{0, 9.0}, {27, -9.0}, {26, 4.5}})},
            {"a cut beside a boost", With({{5, -13.0}, {6, 3.0}, {7, 12.0}})},
            {"zigzag", zigzag},
            {"ramp", ramp},
            {"all at +12", std::vector<double>(kBands, 12.0)},
        };
    }();
    return patterns;
}

TEST(GraphicEQComputation, ReductionAndBellsMatchAnIndependentComputationForEveryGraphicType)
{
    for (int type = 0; type < 4; ++type)
    {
        for (const sPattern& pattern : Patterns())
        {
            float faders[kBands];
            for (int b = 0; b < kBands; ++b)
            {
                // Puts the pattern on the 1/256 dB grid, as Reduce does, so both sides start from
                // identical floats. The ramp needs this, since steps of 24/27 dB do not fall on
                // the grid.
                faders[b] = float(std::lround(pattern.mFaders[b] * 256) * 0.00390625);
            }
            float reduced[kBands];
            nGEQ::eBellType bells[kBands];
            nGEQ::CombinationalGainReduction(UBYTE(type), faders, reduced, bells);
            const nGraphic::sReduced expected = nGraphic::Reduce(type, pattern.mFaders);
            for (int b = 0; b < kBands; ++b)
            {
                // Gains and shapes are compared before the words, so a wrong reduction is reported
                // as such and not as a wrong filter.
                ASSERT_EQ(reduced[b], expected.mGain[b]) << "type " << type << ", " << pattern.mWhat << ", band " << b;
                ASSERT_EQ(int(bells[b]), int(expected.mShape[b])) << "type " << type << ", " << pattern.mWhat;
                const nGEQ::sBiquadWords words = nGEQ::BellWords(reduced[b], UBYTE(b), bells[b]);
                const sWords reference = nGraphic::BellOf(expected.mGain[b], b, expected.mShape[b]);
                for (int w = 0; w < 5; ++w)
                {
                    ASSERT_EQ(words.mWords[w], reference.w[w])
                        << "type " << type << ", " << pattern.mWhat << ", band " << b << ", word " << w;
                }
            }
        }
    }
}

TEST(GraphicEQComputation, OneBoostIsWidenedOrNarrowedByTheTypesDamping)
{
    struct sCase
    {
        UBYTE mType;
        int mBand;
        float mGain;
        float mWithin;
    };
    // Only fader 10 is up, at 12 dB. With constant Q, band 7 would lose about 0.002 dB, less than
    // one step of 1/256, so it must be exactly 0. With the stronger WYSIWYG damping the neighbours
    // turn into cuts of 3.6 dB, whose negative error lifts band 10 itself to about 12.6 dB.
    const sCase cases[] = {
        {nGEQ::GEQ_CONST_Q, 10, 12.0f, 0.0f},   {nGEQ::GEQ_CONST_Q, 9, -0.57f, 0.01f},
        {nGEQ::GEQ_CONST_Q, 11, -0.57f, 0.01f}, {nGEQ::GEQ_CONST_Q, 8, -0.03f, 0.01f},
        {nGEQ::GEQ_CONST_Q, 12, -0.03f, 0.01f}, {nGEQ::GEQ_CONST_Q, 7, 0.0f, 0.0f},
        {nGEQ::GEQ_CONST_Q, 13, 0.0f, 0.0f},    {nGEQ::GEQ_WYSIWYG, 9, -3.6f, 0.1f},
        {nGEQ::GEQ_WYSIWYG, 11, -3.6f, 0.1f},  {nGEQ::GEQ_WYSIWYG, 10, 12.6f, 0.05f},
    };
    for (const sCase& c : cases)
    {
        float faders[kBands] = {};
        faders[10] = 12.0f;
        float reduced[kBands];
        nGEQ::eBellType bells[kBands];
        nGEQ::CombinationalGainReduction(c.mType, faders, reduced, bells);
        EXPECT_NEAR(reduced[c.mBand], c.mGain, c.mWithin) << "type " << int(c.mType) << ", band " << c.mBand;
    }
}

TEST(GraphicEQComputation, AZeroDBBellIsFlatForEveryShapeAndBand)
{
    for (nGEQ::eBellType bell : {nGEQ::BELL_CONST_Q, nGEQ::BELL_NON_CONST_Q, nGEQ::BELL_HYBRID_BOOST})
    {
        for (UBYTE band = 0; band < kBands; ++band)
        {
            double b0 = 0, b1 = 0, b2 = 0, minusA2 = 0;
            ASSERT_TRUE(nGEQ::Bell(0.0f, band, bell, b0, b1, b2, minusA2));
            // A flat filter has equal numerator and denominator, so the first coefficient is 1 and
            // the third is the second feedback value with its sign turned.
            EXPECT_NEAR(b0, 1.0, 1e-15) << band;
            EXPECT_NEAR(b2, -minusA2, 1e-15) << band;
            // The flat words hold 0x10000008 here, eight above kUnity, so a flat band and a plain
            // pass-through are not the same words.
            EXPECT_EQ(nGEQ::FlatBandWords(band).mWords[0], 0x10000008);
        }
    }
}

TEST(GraphicEQComputation, ErrorTermsFollowTheirShapesAndTheTableEndsAt12DB)
{
    // A neighbour at -13 dB reads the table's last entry, negated.
    EXPECT_EQ(nGEQ::NonConstQApproxBellError(1, -13.0f), -nGraphic::Table(1, 96));
    // 13 dB lies beyond the table and must give the same value as 12 dB.
    EXPECT_EQ(nGEQ::NonConstQApproxBellError(3, 13.0f), nGraphic::Table(3, 96));
    EXPECT_EQ(nGEQ::NonConstQApproxBellError(2, 0.0625f), nGraphic::Table(2, 1));
    EXPECT_EQ(nGEQ::ConstQApproxBellError(2, -4.0f), -(0.073f * 4.0f + 0.001f * 64.0f));
    EXPECT_EQ(nGEQ::HybridBoostApproxBellError(1, 6.0f), 0.597f * 6.0f + -0.0007f * 216.0f);
    // Neighbours beyond the ends are skipped: band 0 sees only bands 1 and 2.
    const float gains[kBands] = {0.0f, 3.0f, -2.0f, 100.0f};
    const nGEQ::eBellType bells[kBands] = {};
    EXPECT_EQ(nGEQ::ApproxTotalBandError(0, 2, kBands, gains, bells),
              nGEQ::ConstQApproxBellError(1, 3.0f) + nGEQ::ConstQApproxBellError(2, -2.0f));
}

// ---------------------------------------------------------------- the unit

class cGraphicEQTest : public cProcessingBlockFixture
{
protected:
    void SetUp() override
    {
        cProcessingBlockFixture::SetUp();
        // Drivers made by the tests get the address of this processor, so it has to stay alive
        // while they are in use.
        mMixProcessor = std::make_unique<cFPGAMixProc>(&mDriver);
        mDSP.Clear();
    }

    // Builds a driver for the given mix and hands out its unit. The name identifies the stored
    // settings as well, so the same name after a Restart brings them back.
    cGraphicEQUnit& MakeUnit(UBYTE mix = kMix, const char* name = "Graphic EQ, Mono Group Channel 04 ")
    {
        cFPGAMixProc& p = *mMixProcessor;
        auto& driver = Make<cGraphicEQDriver>(name, &p, p.GetGEQCoeffBase(mix), p.GetGEQDryBypassParamAddress(mix),
                                              p.GetGEQWetBypassParamAddress(mix), *mStorage, false);
        DeliverAll();
        // What the driver writes while starting is dropped here; a test that wants to see those
        // writes has to make the driver itself.
        mDSP.Clear();
        return *driver.GetGraphicEQUnit();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }
    // A biquad takes five consecutive words, so section 14 begins 70 above the mix's base.
    UWORD Slot(int biquad, UBYTE mix = kMix) const { return UWORD(mMixProcessor->GetGEQCoeffBase(mix) + 5 * biquad); }
    // The words last written to a biquad slot, as the processor keeps them.
    sWords SlotWords(int biquad, UBYTE mix = kMix) const { return Written(FPGA_MIX_PROCESSOR, Slot(biquad, mix)); }
    // Counts writes to the first address of the slot, so one rewrite of a whole section counts as
    // 1 here but as 5 in GetWriteCount.
    size_t WritesTo(int biquad, UBYTE mix = kMix) const
    {
        return mDSP.GetWritesTo(FPGA_MIX_PROCESSOR, Slot(biquad, mix)).size();
    }
    std::vector<ULONG> Wet(UBYTE mix = kMix) const
    {
        return mDSP.GetValuesAt(FPGA_MIX_PROCESSOR, mMixProcessor->GetGEQWetBypassParamAddress(mix));
    }
    static sWords Of(const nGEQ::sBiquadWords& words)
    {
        sWords out{};
        for (int i = 0; i < 5; ++i)
        {
            out.w[i] = words.mWords[i];
        }
        return out;
    }
    // Passes the signal unchanged: the first coefficient is 1 and the other four are 0. This
    // differs from a flat bell, which has poles and zeros that cancel.
    static sWords Unity() { return Words(sBiquad{{1, 0, 0, 0, 0}}); }

    std::unique_ptr<cFPGAMixProc> mMixProcessor;
};

TEST_F(cGraphicEQTest, FaderMovesAreComputedOnceOnTheNextTickAndOnlyChangedBandsAreWritten)
{
    cGraphicEQUnit& unit = MakeUnit();
    Watch(unit, FaderAndWords(10));
    Watch(unit, kBandWords);
    // Three moves before a tick must collapse into one computation with the last value, 12 dB.
    for (double dB : {3.0, 6.0, 12.0})
    {
        Send(unit, Fader(10), FaderWord(dB));
    }
    EXPECT_EQ(mDSP.GetWriteCount(), 0u);
    EXPECT_TRUE(Received().empty());
    Tick();
    const nGraphic::sReduced expected = nGraphic::Reduce(0, With({{10, 12.0}}));
    for (int b = 0; b < kBands; ++b)
    {
        // Bands 8 to 12 end up with new gains. Bands 7 and 13 are within reach of the third pass
        // too, but their share is truncated to 0, so their slots stay untouched.
        const bool marked = b >= 8 && b <= 12;
        EXPECT_EQ(WritesTo(b), marked ? 1u : 0u) << b;
        if (marked)
        {
            EXPECT_EQ(SlotWords(b), AsWritten(nGraphic::BellOf(expected.mGain[b], b, nGraphic::CONST_Q))) << b;
        }
    }
    const std::vector<sReceivedMessage> informs = Received();
    // The inform for a band is its fader word followed by the five 32-bit coefficient words, 22
    // bytes in all.
    EXPECT_EQ(DataOf(informs, FaderAndWords(10)),
              std::vector<QByteArray>{FaderWord(12) + Long(ULONG(unit.GetBandWords(10).mWords[0])) +
                                      Long(ULONG(unit.GetBandWords(10).mWords[1])) +
                                      Long(ULONG(unit.GetBandWords(10).mWords[2])) +
                                      Long(ULONG(unit.GetBandWords(10).mWords[3])) +
                                      Long(ULONG(unit.GetBandWords(10).mWords[4]))});
    const std::vector<QByteArray> bandWords = DataOf(informs, kBandWords);
    // One inform per rewritten band in rising order, with the band number in front: entry 0 is
    // band 8 and entry 2 is band 10.
    ASSERT_EQ(bandWords.size(), 5u);
    EXPECT_EQ(UBYTE(bandWords[0][0]), 8);
    EXPECT_EQ(WordsAt(bandWords[2], 1), Of(unit.GetBandWords(10)));

    // A quiet tick does nothing; the stored value again still recomputes and tells that band.
    mDSP.Clear();
    Tick();
    EXPECT_EQ(mDSP.GetWriteCount(), 0u);
    Send(unit, Fader(10), FaderWord(12));
    Tick();
    EXPECT_EQ(WritesTo(10), 1u);
    // Five words are one section: the neighbours got the same result as before and are not written
    // again.
    EXPECT_EQ(mDSP.GetWriteCount(), 5u);
    EXPECT_EQ(DataOf(Received(), FaderAndWords(10)).size(), 1u);
}

TEST_F(cGraphicEQTest, ATypeChangeWithFlatFadersMarksNoBandAndMutesTheWetPathForNineTicks)
{
    cGraphicEQUnit& unit = MakeUnit();
    Send(unit, kType, Bytes({nGEQ::GEQ_WYSIWYG}));
    // The wet path closes as soon as the type arrives, before any tick, so the slots change while
    // nothing of them is heard.
    EXPECT_EQ(Wet(), std::vector<ULONG>{0});
    Ticks(9);
    for (int b = 0; b < kBands; ++b)
    {
        // Only the type change's own flat rewrite reached the slots, no recomputation.
        EXPECT_EQ(WritesTo(b), 1u) << b;
    }
    EXPECT_EQ(Wet(), std::vector<ULONG>{0});
    // The tenth tick opens the wet path again; after nine it still had to be closed.
    Tick();
    EXPECT_EQ(Wet(), (std::vector<ULONG>{0, kUnity}));
    EXPECT_FALSE(unit.IsTempBypassed());
}

TEST_F(cGraphicEQTest, EnteringTheParametricTypeFlattensTheFadersAndWritesBothSetsOfSections)
{
    cGraphicEQUnit& unit = MakeUnit();
    Send(unit, Fader(3), FaderWord(6));
    Tick();
    Watch(unit, Fader(3));
    Watch(unit, Fader(27));
    mDSP.Clear();
    Send(unit, kType, Bytes({nGEQ::GEQ_EXT_PEQ}));
    const std::vector<sReceivedMessage> informs = Received();
    EXPECT_EQ(DataOf(informs, Fader(3)), std::vector<QByteArray>{Word(0x8000)});
    EXPECT_EQ(DataOf(informs, Fader(27)), std::vector<QByteArray>{Word(0x8000)});
    for (int b = 0; b < kBands; ++b)
    {
        // Eighteen slots hold parametric sections: four for band 0, one each for bands 1 to 10 and
        // four for band 11. They are written twice, first flat and then with their section, while
        // slots 18 to 27 get the flat words alone.
        EXPECT_EQ(WritesTo(b), b < 18 ? 2u : 1u) << b;
        const sWords last = b < 18 ? Of(unit.GetParametricWords(UBYTE(b))) : Of(nGEQ::FlatBandWords(UBYTE(b)));
        EXPECT_EQ(SlotWords(b), AsWritten(last)) << b;
    }
    EXPECT_EQ(unit.GetFader(3), 0x8000);
    EXPECT_EQ(Wet(), std::vector<ULONG>{0});
    // Fader moves no longer compute in this type.
    Send(unit, Fader(5), FaderWord(6));
    Ticks(10);
    // The count is still the two writes of the type change, so the fader move added none in ten
    // ticks.
    EXPECT_EQ(WritesTo(5), 2u);
    EXPECT_EQ(Wet(), (std::vector<ULONG>{0, kUnity}));
}

TEST_F(cGraphicEQTest, ATypeChangeWhileBypassedLeavesTheWetPathOffUntilTheBypassIsReleased)
{
    cGraphicEQUnit& unit = MakeUnit();
    Send(unit, kBypass, Bytes({1}));
    mDSP.Clear();
    Send(unit, kType, Bytes({nGEQ::GEQ_HYBRID}));
    Ticks(20);
    // The end of the temporary mute must not reopen a path that the user's own bypass holds
    // closed, so no write at all goes to the wet parameter in these 20 ticks.
    EXPECT_TRUE(Wet().empty());
    EXPECT_FALSE(unit.IsTempBypassed());
    Send(unit, kBypass, Bytes({0}));
    EXPECT_EQ(Wet(), std::vector<ULONG>{kUnity});
    const std::vector<ULONG> dry = mDSP.GetValuesAt(FPGA_MIX_PROCESSOR, mMixProcessor->GetGEQDryBypassParamAddress(kMix));
    // Releasing the bypass opens wet and closes dry; neither had been written since the Clear
    // above.
    EXPECT_EQ(dry, std::vector<ULONG>{0});
}

TEST_F(cGraphicEQTest, AnUnknownTypeIsTracedAndComputedAsConstantQ)
{
    cGraphicEQUnit& unit = MakeUnit();
    Send(unit, kType, Bytes({9}));
    Send(unit, Fader(10), FaderWord(12));
    // The type is accepted when it is sent, and the complaint comes with the computation on the
    // tick, so the tick is what gets captured.
    const std::string errors = CaptureErrors([&] { Tick(); });
    EXPECT_TRUE(Contains(errors, "Unhandled GEQType(9)")) << errors;
    const nGraphic::sReduced expected = nGraphic::Reduce(0, With({{10, 12.0}}));
    // Band 9 is checked because its gain comes purely from the reduction: it matches only if both
    // the damping and the bell shape are those of constant Q.
    EXPECT_EQ(Of(unit.GetBandWords(9)), nGraphic::BellOf(expected.mGain[9], 9, nGraphic::CONST_Q));
}

// ---------------------------------------------------------------- the twelve-band type

class cGraphicEQParametricTest : public cGraphicEQTest
{
protected:
    // Each case its own mix, and so its own name.
    cGraphicEQUnit& MakeParametric(UBYTE mix = kMix)
    {
        cGraphicEQUnit& unit = MakeUnit(mix, Numbered("Graphic EQ, Mono Group Channel %02d ", mix + 1).c_str());
        Send(unit, kType, Bytes({nGEQ::GEQ_EXT_PEQ}));
        // Ten ticks let the mute of the type change run out, so writes seen later come from the
        // test's own messages.
        Ticks(10);
        mDSP.Clear();
        return unit;
    }
    // Reads the words the unit wants to have. The slots can lag behind these while a cascade is
    // being switched, so tests compare the two separately.
    std::vector<sWords> Sections(const cGraphicEQUnit& unit, int first, int count) const
    {
        std::vector<sWords> sections;
        for (int k = first; k < first + count; ++k)
        {
            sections.push_back(Of(unit.GetParametricWords(UBYTE(k))));
        }
        return sections;
    }
};

TEST_F(cGraphicEQParametricTest, BandsAreComputedAsTheirFiltersAgainstAnIndependentComputation)
{
    const double khz1 = Hz(36707);
    // Sections a cascade does not need are kept flat: those of band 0 as 0 dB bells at 500 Hz,
    // those of band 11 at 5 kHz.
    const sWords flat500 = Words(Bell(0, Hz(32098), 2.41));
    const sWords flat5k = Words(Bell(0, Hz(47406), 2.41));
    struct sCase
    {
        const char* mWhat;
        int mBand;
        UBYTE mType;
        UWORD mFrequency;
        UBYTE mFilterType;
        bool mBypass;
        std::vector<sWords> mSections;
    };
    // The filter type sets how many sections work: for the high-pass 0 uses one, 2 uses two and 4
    // uses four. The low-pass counts differently, with 1 using two and 2 using four, so the same
    // number means another slope at the other end. A 48 dB cascade is the 24 dB pair used twice. A
    // bypassed band 11 depends on its frequency: flat bells at 1 kHz, plain unity at 150 Hz.
    const sCase cases[] = {
        {"band 5 bell +6", 5, nPEQ::BELL, 36707, 0, false, {Words(Bell(6, khz1, 2.388))}},
        {"band 0 12 dB high-pass", 0, nPEQ::HPASS, 36707, 0, false,
         {Words(HPF(0.707106781187, khz1)), flat500, flat500, flat500}},
        {"band 0 24 dB high-pass", 0, nPEQ::HPASS, 36707, 2, false,
         {Words(HPF(0.541196100146, khz1)), Words(HPF(1.306562964876, khz1)), flat500, flat500}},
        {"band 0 48 dB high-pass", 0, nPEQ::HPASS, 36707, 4, false,
         {Words(HPF(0.541196100146, khz1)), Words(HPF(1.306562964876, khz1)), Words(HPF(0.541196100146, khz1)),
          Words(HPF(1.306562964876, khz1))}},
        {"band 0 bypassed", 0, nPEQ::HPASS, 36707, 0, true,
         {Words(Bell(0, Hz(32098), 0.2)), Words(Bell(0, Hz(32098), 0.2)), Words(Bell(0, Hz(32098), 0.2)),
          Words(Bell(0, Hz(32098), 0.2))}},
        {"band 11 24 dB low-pass", 11, nPEQ::LPASS, 36707, 1, false,
         {Words(LPF(0.541196100146, khz1)), Words(LPF(1.306562964876, khz1)), flat5k, flat5k}},
        {"band 11 bell", 11, nPEQ::BELL, 36707, 0, false, {Words(Bell(6, khz1, 2.388)), flat5k, flat5k, flat5k}},
        {"band 11 bypassed at 1 kHz", 11, nPEQ::LPASS, 36707, 0, true,
         {Words(Bell(0, khz1, 2.41)), Words(Bell(0, khz1, 2.41)), Words(Bell(0, khz1, 2.41)),
          Words(Bell(0, khz1, 2.41))}},
        {"band 11 bypassed at 150 Hz", 11, nPEQ::LPASS, 24093, 0, true, {Unity(), Unity(), Unity(), Unity()}},
        {"band 11 48 dB low-pass at 20 Hz", 11, nPEQ::LPASS, 10699, 2, false,
         {Words(LPF(0.541196100146, Hz(10699))), Words(LPF(1.306562964876, Hz(10699))),
          Words(LPF(0.541196100146, Hz(10699))), Words(LPF(1.306562964876, Hz(10699)))}},
    };
    UBYTE mix = 0;
    for (const sCase& c : cases)
    {
        cGraphicEQUnit& unit = MakeParametric(mix);
        // The message is 91 bytes: three words (gain, frequency and a third value), five single
        // bytes and 80 bytes of coefficients. The filter type goes into both of the last two
        // single bytes, so a case does not depend on which one its band reads.
        QByteArray data = Word(UWORD(0x8000 + 6 * 256)) + Word(c.mFrequency) + Word(3328) +
                          Bytes({c.mType, 0, UBYTE(c.mBypass), c.mFilterType, c.mFilterType});
        // Room for four sections of five 32-bit words. The filler matches none of the expected
        // sections, so using it instead of computing would show.
        data += QByteArray(80, '\x55');
        Send(unit, PBandData(c.mBand), data);
        // A cascade needs 19 ticks to reach all four slots, so the slots are read after 20.
        Ticks(20);
        // Band 0 owns sections 0 to 3 and band 11 sections 14 to 17; the bands between hold one
        // section at band + 3, so band 5 is section 8.
        const int first = c.mBand == 0 ? 0 : (c.mBand == 11 ? 14 : c.mBand + 3);
        EXPECT_EQ(Sections(unit, first, int(c.mSections.size())), c.mSections) << c.mWhat;
        for (size_t s = 0; s < c.mSections.size(); ++s)
        {
            EXPECT_EQ(SlotWords(first + int(s), mix), AsWritten(c.mSections[s])) << c.mWhat << ", section " << s;
        }
        ++mix;
    }
}

TEST_F(cGraphicEQParametricTest, ALowCascadeChangesOneSectionAtATimeAndRestartsOnANewChange)
{
    cGraphicEQUnit& unit = MakeParametric();
    Send(unit, PType(0), Bytes({nPEQ::HPASS}));
    Send(unit, kHighPassType, Bytes({4}));
    // Lets the cascade changes made by the set-up finish, so that the frequency change below
    // starts a fresh sequence.
    Ticks(20);
    // 100 Hz: the first section at once, the others on the 5th, 11th and 18th tick, done on the 19th.
    mDSP.Clear();
    Send(unit, PFrequency(0), Word(21398));
    // Counts the writes to the four slots of band 0 since the last Clear.
    const auto writes = [&] {
        return std::vector<size_t>{WritesTo(0), WritesTo(1), WritesTo(2), WritesTo(3)};
    };
    EXPECT_EQ(writes(), (std::vector<size_t>{1, 0, 0, 0}));
    // The steps are tested on the tick before and the tick of each write, so one tick too early
    // fails as well as one too late.
    const std::vector<std::pair<int, std::vector<size_t>>> afterTicks = {
        {4, {1, 0, 0, 0}}, {5, {1, 1, 0, 0}}, {10, {1, 1, 0, 0}}, {11, {1, 1, 1, 0}}, {17, {1, 1, 1, 0}},
        {18, {1, 1, 1, 1}}};
    int ticked = 0;
    for (const auto& step : afterTicks)
    {
        Ticks(step.first - ticked);
        ticked = step.first;
        EXPECT_EQ(writes(), step.second) << "after " << ticked << " ticks";
        EXPECT_TRUE(unit.IsSafeSwitching());
    }
    Tick();
    EXPECT_FALSE(unit.IsSafeSwitching());
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_EQ(SlotWords(s), AsWritten(Of(unit.GetParametricWords(UBYTE(s))))) << s;
    }
    // The unit's words are right in themselves too: the second section of the 48 dB high-pass uses
    // the higher Q at the new frequency.
    EXPECT_EQ(Of(unit.GetParametricWords(1)), Words(HPF(1.306562964876, Hz(21398))));

    // A second change within ten ticks starts the sequence again.
    Send(unit, PFrequency(0), Word(20000));
    Ticks(7);
    mDSP.Clear();
    // Seven ticks into the earlier change its third section was due four ticks later. Had that
    // sequence gone on, the five ticks below would show a write to the third slot; a restart gives
    // a write at once and the second section on the fifth tick.
    Send(unit, PFrequency(0), Word(19000));
    EXPECT_EQ(writes(), (std::vector<size_t>{1, 0, 0, 0}));
    Ticks(5);
    EXPECT_EQ(writes(), (std::vector<size_t>{1, 1, 0, 0}));
}

TEST_F(cGraphicEQParametricTest, BothLowCascadesSwitchingAtOnceBothFinish)
{
    cGraphicEQUnit& unit = MakeParametric();
    Send(unit, PType(11), Bytes({nPEQ::LPASS}));
    Send(unit, kLowPassType, Bytes({2}));
    Send(unit, PType(0), Bytes({nPEQ::HPASS}));
    Ticks(40);
    mDSP.Clear();
    Send(unit, PFrequency(11), Word(21398));
    Send(unit, PFrequency(0), Word(19000));
    // One cascade takes 19 ticks, so 60 are enough even if the two are switched one after the
    // other.
    Ticks(60);
    EXPECT_FALSE(unit.IsSafeSwitching());
    // The high-pass is still type 0 and has its working filter in slot 0 alone; the 48 dB low-pass
    // fills 14 to 17.
    for (int k : {0, 14, 15, 16, 17})
    {
        EXPECT_EQ(SlotWords(k), AsWritten(Of(unit.GetParametricWords(UBYTE(k))))) << k;
    }
    EXPECT_EQ(Of(unit.GetParametricWords(17)), Words(LPF(1.306562964876, Hz(21398))));
}

TEST_F(cGraphicEQParametricTest, AnUnknownCascadeTypeKeepsTheBandsSectionsAndIsTraced)
{
    struct sCase
    {
        const char* mWhat;
        int mBand;
        UWORD mTypeMethod;
        UWORD mFilterMethod;
        UBYTE mType;
        UBYTE mFilterType;
        const char* mTrace;
    };
    // High-pass types 1 and 3 lie between accepted numbers and are refused like the plainly
    // unknown 9. For the low-pass, 3 is the first number past the accepted 2.
    const sCase cases[] = {
        {"18 dB Butterworth high-pass", 0, PType(0), kHighPassType, nPEQ::HPASS, 1, "Invalid HPF type"},
        {"Bessel high-pass", 0, PType(0), kHighPassType, nPEQ::HPASS, 3, "Invalid HPF type"},
        {"unknown high-pass", 0, PType(0), kHighPassType, nPEQ::HPASS, 9, "Invalid HPF type"},
        {"unknown low-pass", 11, PType(11), kLowPassType, nPEQ::LPASS, 3, "Invalid LPF type"},
    };
    UBYTE mix = 0;
    for (const sCase& c : cases)
    {
        cGraphicEQUnit& unit = MakeParametric(mix++);
        Send(unit, PFrequency(c.mBand), Word(36707));
        Send(unit, c.mTypeMethod, Bytes({c.mType}));
        const int first = c.mBand == 0 ? 0 : 14;
        // Taken after the band has become a real high-pass or low-pass, so the comparison shows
        // that the working filter stays and is not replaced by a flat one.
        const std::vector<sWords> before = Sections(unit, first, 4);
        const std::string errors = CaptureErrors([&] { Send(unit, c.mFilterMethod, Bytes({c.mFilterType})); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mWhat << ": " << errors;
        EXPECT_EQ(Sections(unit, first, 4), before) << c.mWhat;
    }
}

TEST_F(cGraphicEQParametricTest, BandDataWordsAreRecomputedAndTheFullRangeClampsAStrayFrequency)
{
    cGraphicEQUnit& unit = MakeParametric();
    Watch(unit, PBandData(5));
    Send(unit, PBandData(5), Word(0x8000 + 3 * 256) + Word(36707) + Word(3328) + Bytes({0, 0, 0, 0, 0}) +
                                 QByteArray(80, '\x7F'));
    // The coefficients sent along were filler, yet section 8, which belongs to band 5, holds a 3
    // dB bell computed from the settings.
    EXPECT_EQ(Of(unit.GetParametricWords(8)), Words(Bell(3, Hz(36707), 2.388)));
    // The sender does not hear its own data back.
    EXPECT_TRUE(Received().empty());

    Send(unit, kFullRange, Bytes({1}));
    Send(unit, PFrequency(4), Word(9000)); // about 15 Hz
    // Subscribed after the stray frequency is set, so what arrives comes from leaving the full
    // range.
    Watch(unit, PFrequency(4));
    Watch(unit, PRange(4));
    Send(unit, kFullRange, Bytes({0}));
    const std::vector<sReceivedMessage> informs = Received();
    // The range is told as lowest value, highest value and the full-range flag. 9000 lies below
    // 10699 and is lifted to it, and the new frequency is told and computed as well.
    EXPECT_EQ(DataOf(informs, PRange(4)), std::vector<QByteArray>{Word(10699) + Word(56622) + Bytes({0})});
    EXPECT_EQ(DataOf(informs, PFrequency(4)), std::vector<QByteArray>{Word(10699)});
    EXPECT_EQ(unit.GetParametricFrequency(4), 10699);
    EXPECT_EQ(Of(unit.GetParametricWords(7)), Words(Bell(0, Hz(10699), 2.388)));
}

TEST_F(cGraphicEQTest, ParametricChangesInAGraphicTypeLeaveTheGraphicSlotsAlone)
{
    cGraphicEQUnit& unit = MakeUnit();
    Send(unit, Fader(0), FaderWord(6));
    Tick();
    mDSP.Clear();
    Send(unit, PFrequency(0), Word(21398));
    Send(unit, PGain(3), FaderWord(4));
    Ticks(20);
    // The first parametric sections would go to slots 0 and 1, which belong to graphic bands 0 and
    // 1 in this type, so a write here would damage the running filter.
    EXPECT_EQ(WritesTo(0), 0u);
    EXPECT_EQ(WritesTo(1), 0u);
    // The parametric settings are kept for when the type comes.
    EXPECT_EQ(unit.GetParametricFrequency(0), 21398);
    EXPECT_EQ(unit.GetParametricGain(3), 4 * 256);
}

// ---------------------------------------------------------------- status, defaults, storage

TEST_F(cGraphicEQTest, SettingsComeBackAfterARestartAndAStatusRestoresThemAll)
{
    cGraphicEQUnit& first = MakeUnit();
    Send(first, Fader(4), FaderWord(-7.5));
    Send(first, Fader(20), FaderWord(9));
    Send(first, kType, Bytes({nGEQ::GEQ_HYBRID}));
    // The pending computation and the mute after the type change are over before the status is
    // read, so it holds final words.
    Ticks(12);
    Send(first, PGain(6), FaderWord(2));
    Send(first, kLowPassType, Bytes({2}));
    const QByteArray status = Ask(first, M_ALL_GET_CURRENT_STORE).mData;
    // Byte 0 is the version, then come 28 bands of 22 bytes each, so band 4 starts at 1 + 22 * 4 =
    // 89. The graphic type sits at byte 618, and the low-pass type set above closes the status.
    ASSERT_EQ(status.size(), 1089);
    EXPECT_EQ(UBYTE(status[0]), 2);
    EXPECT_EQ(UBYTE(status[618]), nGEQ::GEQ_HYBRID);
    EXPECT_EQ(status.mid(1 + 22 * 4, 2), FaderWord(-7.5));
    EXPECT_EQ(UBYTE(status[1088]), 2);

    Restart();
    cGraphicEQUnit& again = MakeUnit();
    // The whole status is compared, so computed words and parametric settings have to survive as
    // well as the faders.
    EXPECT_EQ(Ask(again, M_ALL_GET_CURRENT_STORE).mData, status);
    // The stored words are what the processor gets at start.
    Restart();
    // Made directly and not through MakeUnit, which would clear the very writes this checks.
    auto& driver = Make<cGraphicEQDriver>("Graphic EQ, Mono Group Channel 04 ", mMixProcessor.get(),
                                          mMixProcessor->GetGEQCoeffBase(kMix),
                                          mMixProcessor->GetGEQDryBypassParamAddress(kMix),
                                          mMixProcessor->GetGEQWetBypassParamAddress(kMix), *mStorage, false);
    EXPECT_EQ(SlotWords(20), AsWritten(Of(driver.GetGraphicEQUnit()->GetBandWords(20))));

    // A fresh unit takes the whole status.
    cGraphicEQUnit& other = MakeUnit(10, "Graphic EQ, Mono Group Channel 11 ");
    Watch(other, kFullSettings);
    Send(other, M_ALL_SET_CURRENT_STORE, status);
    // The complete status reaches subscribers as one message of full settings.
    EXPECT_EQ(DataOf(Received(), kFullSettings).size(), 1u);
    EXPECT_EQ(Ask(other, M_ALL_GET_CURRENT_STORE).mData, status);
    EXPECT_EQ(SlotWords(4, 10), AsWritten(Of(other.GetBandWords(4))));
}

TEST_F(cGraphicEQTest, AVersionOneStatusKeepsTheParametricPart)
{
    cGraphicEQUnit& unit = MakeUnit();
    Send(unit, PGain(6), FaderWord(2));
    Send(unit, Fader(9), FaderWord(3));
    Tick();
    const QByteArray status = Ask(unit, M_ALL_GET_CURRENT_STORE).mData;
    Send(unit, PGain(6), FaderWord(-5));
    Send(unit, Fader(9), FaderWord(-3));
    Tick();
    // A version 1 status ends after the graphic type at byte 618, so 619 bytes of the newer layout
    // with the version byte changed make a valid one. It carries fader 9 back to 3 dB but holds no
    // parametric gain, so -5 dB stays.
    QByteArray version1 = status.left(619);
    version1[0] = char(1);
    Send(unit, M_ALL_SET_CURRENT_STORE, version1);
    EXPECT_EQ(unit.GetFader(9), 0x8000 + 3 * 256);
    EXPECT_EQ(unit.GetParametricGain(6), -5 * 256);
}

TEST_F(cGraphicEQTest, DefaultsKeepTheTypeUnlessTheDriverResets)
{
    cGraphicEQUnit& unit = MakeUnit();
    Send(unit, kType, Bytes({nGEQ::GEQ_NON_CONST_Q}));
    Send(unit, Fader(2), FaderWord(5));
    Ticks(12);
    // Taking the defaults flattens faders and words but leaves the chosen type in place; the
    // driver's Reset further down also puts the type back to constant Q.
    Send(unit, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(unit.GetType(), nGEQ::GEQ_NON_CONST_Q);
    EXPECT_EQ(unit.GetFader(2), 0x8000);
    EXPECT_EQ(Of(unit.GetBandWords(2)), Of(nGEQ::FlatBandWords(2)));
    unit.GetDriver()->Reset();
    EXPECT_EQ(unit.GetType(), nGEQ::GEQ_CONST_Q);
}

TEST_F(cGraphicEQTest, BadStatusesAndSettingsAreTracedAndChangeNothing)
{
    cGraphicEQUnit& unit = MakeUnit();
    Send(unit, Fader(9), FaderWord(3));
    Tick();
    const QByteArray stored = Ask(unit, M_ALL_GET_CURRENT_STORE).mData;
    Send(unit, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    Watch(unit, kFullSettings);
    Watch(unit, kType);
    QByteArray version3 = stored;
    // Version 3 is one above the highest accepted. The body stays complete, so the version alone
    // is the reason for refusing it.
    version3[0] = char(3);
    QByteArray shortVersion1 = stored.left(618);
    shortVersion1[0] = char(1);
    // Data of the wrong length is traced with the object's name, so the name is what those cases
    // look for.
    const char* name = "Graphic EQ, Mono Group Channel 04";
    struct sBadCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // The short cases mostly miss their length by a single byte: 1088 of 1089, 618 of 619 for
    // version 1, 90 of 91 for band data and 21 of 22 for a band's fader and words.
    const sBadCase cases[] = {
        {"unknown version", M_ALL_SET_CURRENT_STORE, version3, "Version number mismatch"},
        {"version 0", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({0}), "Version number mismatch"},
        {"empty status", M_ALL_SET_CURRENT_STORE, QByteArray(), name},
        {"short status", M_ALL_SET_CURRENT_STORE, stored.left(1088), name},
        {"short version 1 status", M_ALL_SET_CURRENT_STORE, shortVersion1, name},
        {"short full settings", kFullSettings, QByteArray(1088, '\x01'), name},
        {"short band data", PBandData(0), QByteArray(90, '\x01'), name},
        {"short band fader and words", FaderAndWords(3), QByteArray(21, '\x01'), name},
        {"short fader", Fader(3), Bytes({0x90}), name},
        {"empty type", kType, QByteArray(), name},
        {"short parametric gain", PGain(2), Bytes({0x90}), name},
    };
    for (const sBadCase& c : cases)
    {
        mDSP.Clear();
        const std::string errors = CaptureErrors([&] {
            Send(unit, c.mMethod, c.mData);
            // The tick belongs inside the capture: a refused message that had still marked a band
            // would compute, write and inform here.
            Tick();
        });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mWhat << ": " << errors;
        EXPECT_TRUE(Received().empty()) << c.mWhat;
        EXPECT_EQ(mDSP.GetWriteCount(), 0u) << c.mWhat;
        EXPECT_EQ(Ask(unit, M_ALL_GET_CURRENT_STORE).mData, stored) << c.mWhat;
    }
    EXPECT_EQ(Ask(unit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);
}

// ---------------------------------------------------------------- the intermediate

TEST_F(cGraphicEQTest, AGraphDisplayGetsEveryBandAtOnceThenEachRecomputedBandAndAnInvalidate)
{
    cGraphicEQUnit& unit = MakeUnit();
    auto& intermediate = Make<cGraphicEqIntermediate>("Graphic EQ, Mix Channel 04 - Intermediate", unit.GetName(),
                                                      nullptr);
    DeliverAll();
    std::unique_ptr<cRecordingObject> display = MakeRecorder("Graph Display", 0x100);
    // Asks for the current values as well, which brings one message per band. The invalidate is
    // subscribed without that, so it arrives just for later changes.
    Subscribe(intermediate, kLocalConnection, display->GetHandle(), kGraphData, kGraphData, true);
    Subscribe(intermediate, kLocalConnection, display->GetHandle(), kGraphInvalidate, kGraphInvalidate);
    DeliverAll();
    std::vector<QByteArray> graph = DataOf(TakeParameters(*display), kGraphData);
    ASSERT_EQ(graph.size(), 28u);
    EXPECT_EQ(graph[27], Bytes({27}) + Long(ULONG(nGEQ::FlatBandWords(27).mWords[0])) +
                             graph[27].mid(5)); // band byte then its words
    EXPECT_EQ(WordsAt(graph[13], 1), Of(nGEQ::FlatBandWords(13)));

    Send(intermediate, IFader(10), FaderWord(12));
    // The intermediate hands the fader on at once; the words follow when the unit computes them on
    // its tick.
    EXPECT_EQ(unit.GetFader(10), 0x8000 + 12 * 256);
    Tick();
    const std::vector<sReceivedMessage> told = TakeParameters(*display);
    std::vector<UWORD> methods;
    for (const sReceivedMessage& message : told)
    {
        methods.push_back(message.mMethod);
    }
    // Data and invalidate alternate band by band, so a display gets a band's new words before it
    // is told to redraw.
    std::vector<UWORD> expected;
    for (int band = 8; band <= 12; ++band)
    {
        expected.push_back(kGraphData);
        expected.push_back(kGraphInvalidate);
    }
    EXPECT_EQ(methods, expected);
    EXPECT_EQ(WordsAt(DataOf(told, kGraphData)[2], 1), Of(unit.GetBandWords(10)));
    EXPECT_EQ(Of(intermediate.GetBandWords(10)), Of(unit.GetBandWords(10)));

    // The same fader again recomputes band 10 to the same words: the display hears nothing.
    Send(intermediate, IFader(10), FaderWord(12));
    Tick();
    EXPECT_TRUE(TakeParameters(*display).empty());
}

TEST_F(cGraphicEQTest, TheRightSideOfAStereoMixTakesTheLeftSidesComputedBands)
{
    // The sides are neighbouring mixes with separate slots. Both have to exist before the
    // intermediate is made and given their names.
    cGraphicEQUnit& left = MakeUnit(6, "Graphic EQ, Stereo Group Channel 01 Left");
    cGraphicEQUnit& right = MakeUnit(7, "Graphic EQ, Stereo Group Channel 01 Right");
    auto& intermediate = Make<cGraphicEqIntermediate>("Graphic EQ, Mix Channel 07 - Intermediate", left.GetName(),
                                                      right.GetName());
    DeliverAll();
    mDSP.Clear();
    Send(intermediate, IFader(15), FaderWord(-9));
    Send(intermediate, IFader(16), FaderWord(4));
    // Until the tick the right side still has its old fader: it receives the left side's finished
    // result, not the fader move.
    EXPECT_EQ(right.GetFader(15), 0x8000);
    Tick();
    // From three below fader 15 to three above fader 16, the full reach of the reduction. Bands
    // that did not change must have equal write counts on both sides too.
    for (int band = 12; band <= 19; ++band)
    {
        EXPECT_EQ(Of(right.GetBandWords(UBYTE(band))), Of(left.GetBandWords(UBYTE(band)))) << band;
        EXPECT_EQ(SlotWords(band, 7), SlotWords(band, 6)) << band;
        EXPECT_EQ(WritesTo(band, 7), WritesTo(band, 6)) << band;
    }
    // The fader arrives together with the computed words, so the right side shows the true setting
    // without computing it again.
    EXPECT_EQ(right.GetFader(15), 0x8000 - 9 * 256);
    // The right side has nothing of its own to compute.
    EXPECT_FALSE(right.IsRecalculationPending());
    mDSP.Clear();
    Tick();
    EXPECT_EQ(mDSP.GetWriteCount(), 0u);
    // Bypass and type reach it too.
    Send(intermediate, 0x1000, Bytes({1}));
    Send(intermediate, 0x1003, Bytes({nGEQ::GEQ_WYSIWYG}));
    EXPECT_TRUE(right.IsBypassed());
    EXPECT_EQ(right.GetType(), nGEQ::GEQ_WYSIWYG);
}

TEST_F(cGraphicEQTest, TheIntermediatePassesOnlyChangesAndIgnoresGraphDataBeyondTheLastBand)
{
    cGraphicEQUnit& unit = MakeUnit();
    auto& intermediate = Make<cGraphicEqIntermediate>("Graphic EQ, Mix Channel 04 - Intermediate", unit.GetName(),
                                                      nullptr);
    DeliverAll();
    std::unique_ptr<cRecordingObject> display = MakeRecorder("Filter Display", 0x100);
    Subscribe(intermediate, kLocalConnection, display->GetHandle(), kILowPassType, kILowPassType);
    Subscribe(intermediate, kLocalConnection, display->GetHandle(), kGraphData, kGraphData);
    DeliverAll();
    TakeParameters(*display);
    Send(intermediate, kILowPassType, Bytes({2}));
    Send(intermediate, kILowPassType, Bytes({2}));
    EXPECT_EQ(unit.GetLowPassType(), 2u);
    // Two equal messages give one inform, in contrast to a repeated fader at the unit, which is
    // computed and told again.
    EXPECT_EQ(DataOf(TakeParameters(*display), kILowPassType), std::vector<QByteArray>{Bytes({2})});

    const std::string errors = CaptureErrors(
        [&] { Send(intermediate, kGraphData, Bytes({28}) + QByteArray(20, '\x11')); });
    EXPECT_TRUE(Contains(errors, "band 28")) << errors;
    EXPECT_TRUE(TakeParameters(*display).empty());
    for (int band = 0; band < kBands; ++band)
    {
        // All bands still hold the flat words, so the refused data did not land in a neighbouring
        // band either.
        EXPECT_EQ(Of(intermediate.GetBandWords(UBYTE(band))), Of(nGEQ::FlatBandWords(UBYTE(band))));
    }
}
} // namespace
