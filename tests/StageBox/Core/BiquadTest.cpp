/*
 * Checks the coefficient designers of cBiquadFunctions in two independent ways. Wrappers give each
 * designer the same signature, so a parameterised test can compare its five words with a reference
 * over a grid of rates, frequencies, gains, shapes and scales. The references are built as
 * numerator and denominator polynomials, taken from analog to digital by a bilinear transform
 * where needed, then normalised in one place that also fixes the sign of the feedback words. The
 * remaining tests put the words into the difference equation and check gains and phases that must
 * hold whatever formula produced them. Those response readings are taken at scale 1, because
 * scaling divides the feedback words too.
 */
#include "StageBox/Core/BiquadFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The designers' constants as the consoles use them, ten decimals of pi.
constexpr double kPi = 3.141592654;
// Exactly twice kPi, so angles built from either constant agree. Putting a fuller pi in one place
// only would shift frequencies by about 1.3e-10 of their value between a design, its reference and
// its response.
constexpr double kTwoPi = 6.283185308;
constexpr double kBellWidthFactor = 0.3023944391;
constexpr double kEngineRate = 96000.0;

// Unity is 2^28 in a coefficient word and the DSP ignores the low four bits;
// a design must agree with its reference far inside one word step.
constexpr double kWordStep = 1.0 / 268435456.0;
// Equals 2^-32, about 2.3e-10.
constexpr double kCoefficientTolerance = kWordStep / 16.0;
// Gains read off a response.
constexpr double kResponseTolerance = 1e-9;

// The feedback words c1 and c2 are added in the difference equation, so they are the negated
// denominator terms: a denominator 1 + a1/z + a2/z^2 is held as c1 = -a1, c2 = -a2.
struct sBiquad
{
    double b0, b1, b2, c1, c2;
};

// ---------------------------------------------------------------- the designs under test

struct sInputs
{
    double mGain;       // dB
    double mFrequency;  // Hz
    double mShape;      // width, Q or shelf shape, as the designer takes
    // Divides all five words, feedback included: at scale 4 a b0 of 1.0 is held as 0.25.
    double mScale;
    double mSampleRate; // Hz; the sample period is its reciprocal

    // Some designers take both the period and the rate. Deriving one from the other keeps the two
    // arguments consistent; the rate must not be zero.
    double Period() const { return 1.0 / mSampleRate; }
};

// Identifies the failing grid point in a message. The stream keeps its default six significant
// digits, so a Q of 0.707106781187 prints as 0.707107.
std::string Describe(const sInputs& in)
{
    std::ostringstream text;
    text << "G " << in.mGain << " dB, f " << in.mFrequency << " Hz, shape " << in.mShape << ", s " << in.mScale
         << ", fs " << in.mSampleRate;
    return text.str();
}

using tDesign = std::function<sBiquad(const sInputs&)>;

// The wrappers hide the differing argument lists behind tDesign. Each starts from a zeroed
// sBiquad, so a word that a designer left unwritten would compare as 0.0 instead of as an
// indeterminate value.
const tDesign kBell = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::Bell(in.mGain, in.mFrequency, in.mShape, in.mScale, in.Period(), r.b0, r.b1, r.b2, r.c1, r.c2);
    return r;
};
const tDesign kConstantQBell = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::ConstantQBell(in.mGain, in.mFrequency, in.mShape, in.mScale, in.Period(), r.b0, r.b1, r.b2,
                                    r.c1, r.c2);
    return r;
};
// The first-order shelves ignore mShape, which is why their table row carries the single
// placeholder shape 0.
const tDesign kLFShelf = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::LFShelf(in.mGain, in.mFrequency, in.mScale, in.Period(), r.b0, r.b1, r.b2, r.c1, r.c2);
    return r;
};
const tDesign kHFShelf = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::HFShelf(in.mGain, in.mFrequency, in.mScale, in.Period(), r.b0, r.b1, r.b2, r.c1, r.c2);
    return r;
};
const tDesign kLFShelf2nd = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::LFShelf2nd(in.mGain, in.mFrequency, in.mShape, in.mScale, in.Period(), r.b0, r.b1, r.b2, r.c1,
                                 r.c2);
    return r;
};
const tDesign kHFShelf2nd = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::HFShelf2nd(in.mGain, in.mFrequency, in.mShape, in.mScale, in.Period(), r.b0, r.b1, r.b2, r.c1,
                                 r.c2);
    return r;
};
// The pass filters take mShape where the bells take the gain; mGain is not used.
const tDesign kHPF = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::HPF(in.mShape, in.mFrequency, in.mScale, in.Period(), in.mSampleRate, r.b0, r.b1, r.b2, r.c1,
                          r.c2);
    return r;
};
const tDesign kLPF = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::LPF(in.mShape, in.mFrequency, in.mScale, in.Period(), in.mSampleRate, r.b0, r.b1, r.b2, r.c1,
                          r.c2);
    return r;
};
const tDesign kHPRC = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::HPRC(in.mFrequency, in.mScale, in.Period(), in.mSampleRate, r.b0, r.b1, r.b2, r.c1, r.c2);
    return r;
};
const tDesign kLPRC = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::LPRC(in.mFrequency, in.mScale, in.Period(), in.mSampleRate, r.b0, r.b1, r.b2, r.c1, r.c2);
    return r;
};
// No scale is passed on, so the words are unscaled whatever mScale says. The table row must
// therefore keep mTakesScale false, since its reference also works at scale 1.
const tDesign kBandPass = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::BandPass1_3_Octave(in.mShape, in.mFrequency, in.Period(), r.b0, r.b1, r.b2, r.c1, r.c2);
    return r;
};
const tDesign kAllpassBPF = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::AllpassBPF(in.mShape, in.mFrequency, in.mScale, in.Period(), r.b0, r.b1, r.b2, r.c1, r.c2);
    return r;
};
const tDesign kAllpassLPF = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::AllpassLPF(in.mFrequency, in.mScale, in.Period(), r.b0, r.b1, r.b2, r.c1, r.c2);
    return r;
};
const tDesign kAllpassHPF = [](const sInputs& in) {
    sBiquad r{};
    cBiquadFunctions::AllpassHPF(in.mFrequency, in.mScale, in.Period(), r.b0, r.b1, r.b2, r.c1, r.c2);
    return r;
};

// ---------------------------------------------------------------- reference designs

// Polynomials, lowest power first (of p for analog sections, of 1/z for digital ones).
using tPolynomial = std::vector<double>;

// Convolves the coefficient lists: {1, -1} times {1, 1} gives {1, 0, -1}. Neither list may be
// empty, because the result size is the sum of the sizes less one.
tPolynomial Multiply(const tPolynomial& a, const tPolynomial& b)
{
    tPolynomial product(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
    {
        for (size_t j = 0; j < b.size(); ++j)
        {
            product[i + j] += a[i] * b[j];
        }
    }
    return product;
}

// Substitutes p = K (1 - 1/z) / (1 + 1/z) and clears the fractions with (1 + 1/z)^order.
tPolynomial Bilinear(const tPolynomial& analog, double K)
{
    // The order comes from the list length, not from the highest non-zero term. A numerator and
    // its denominator must have equal lengths, or they are cleared with different powers of (1 +
    // 1/z) and their ratio is wrong.
    const size_t order = analog.size() - 1;
    tPolynomial digital(order + 1, 0.0);
    for (size_t power = 0; power <= order; ++power)
    {
        // Each power n becomes K^n (1 - 1/z)^n (1 + 1/z)^(order - n). For {3, 2} with K = 4 the
        // terms are {3, 3} and {8, -8}, which sum to {11, -5}.
        tPolynomial term{analog[power] * std::pow(K, double(power))};
        for (size_t i = 0; i < power; ++i)
        {
            term = Multiply(term, {1.0, -1.0});
        }
        for (size_t i = power; i < order; ++i)
        {
            term = Multiply(term, {1.0, 1.0});
        }
        for (size_t i = 0; i <= order; ++i)
        {
            digital[i] += term[i];
        }
    }
    return digital;
}

// Divides by the leading denominator term so that the output y[n] has weight one, then applies the
// scale. The leading term must not be zero.
sBiquad FromDigital(const tPolynomial& numerator, const tPolynomial& denominator, double scale)
{
    // First-order sections have only two terms; the absent third reads as zero, giving a b2 and c2
    // of exactly zero. The negation can make c2 a negative zero, which still compares equal to
    // 0.0.
    const auto at = [](const tPolynomial& polynomial, size_t i) { return i < polynomial.size() ? polynomial[i] : 0.0; };
    const double a0 = denominator[0];
    return sBiquad{at(numerator, 0) / a0 / scale, at(numerator, 1) / a0 / scale, at(numerator, 2) / a0 / scale,
                   -at(denominator, 1) / a0 / scale, -at(denominator, 2) / a0 / scale};
}

sBiquad FromAnalog(const tPolynomial& numerator, const tPolynomial& denominator, double K, double scale)
{
    return FromDigital(Bilinear(numerator, K), Bilinear(denominator, K), scale);
}

// Decibels to a linear ratio: 0 dB gives 1, 6 dB about 1.995 and -6 dB about 0.501.
double Amplitude(double gain)
{
    return std::pow(10.0, gain / 20.0);
}

// Tangent of half the digital angle, which is the height on the imaginary axis where the bilinear
// map with K = 1 puts this frequency. It is 1 at a quarter of the rate and grows without bound
// towards half the rate.
double Warp(double frequency, double sampleRate)
{
    return std::tan(kPi * frequency / sampleRate);
}

// Prewarped designs map w0 = 2 pi f onto f: K = w0 / tan(pi f T).
double PrewarpedK(const sInputs& in)
{
    // At f the fraction (1 - 1/z) / (1 + 1/z) equals j tan(pi f T), so this K lands exactly on p =
    // j w0. For 1000 Hz at 96 kHz it is about 191930, just below the 192000 of a plain 2 fs. The
    // frequency must be above zero, or this is 0 / 0.
    return kTwoPi * in.mFrequency / Warp(in.mFrequency, in.mSampleRate);
}

sBiquad ReferenceBell(const sInputs& in)
{
    const double A = Amplitude(in.mGain);
    const double w0 = kTwoPi * in.mFrequency;
    // The tangent replaces pi f T here, so the bandwidth is slightly above w0 / (shape x factor):
    // for 1000 Hz at 96 kHz the dividend is about 6285.4 against a w0 of 6283.2. A larger shape
    // makes a narrower bell.
    const double bandwidth = 2.0 * Warp(in.mFrequency, in.mSampleRate) * in.mSampleRate / (in.mShape * kBellWidthFactor);
    const double k = (A - 1.0) / (A + 1.0);
    // At p = j w0 the outer terms cancel and the gain is (1 + k) / (1 - k) = A; for A = 2, k is
    // 1/3 and the ratio is 4/3 over 2/3. Replacing A by 1/A flips the sign of k and swaps the two
    // polynomials, so a cut mirrors the equal boost.
    return FromAnalog({w0 * w0, (1.0 + k) * bandwidth, 1.0}, {w0 * w0, (1.0 - k) * bandwidth, 1.0}, PrewarpedK(in),
                      in.mScale);
}

sBiquad ReferenceConstantQBell(const sInputs& in)
{
    const double A = Amplitude(in.mGain);
    const double w0 = kTwoPi * in.mFrequency;
    const double bandwidth = 2.0 * Warp(in.mFrequency, in.mSampleRate) * in.mSampleRate / in.mShape;
    // A boost widens the zeros and a cut widens the poles, so the other side keeps the bandwidth
    // set by Q. With A = 0.5 the zeros keep the bandwidth and the poles get twice that, for a
    // centre gain of 0.5. At A = 1 both branches agree.
    const double zeros = A >= 1.0 ? A * bandwidth : bandwidth;
    const double poles = A >= 1.0 ? bandwidth : bandwidth / A;
    return FromAnalog({w0 * w0, zeros, 1.0}, {w0 * w0, poles, 1.0}, PrewarpedK(in), in.mScale);
}

// First-order shelves, both sides multiplied through by A + 1.
sBiquad ReferenceLFShelf(const sInputs& in)
{
    const double A = Amplitude(in.mGain);
    const double corner = kTwoPi * kTwoPi * in.mFrequency;
    // At p = 0 the ratio is A and for large p it is 1. The pole sits at corner / (A + 1), so at 0
    // dB it is pi times w0 rather than w0 itself.
    return FromAnalog({corner * A, A + 1.0}, {corner, A + 1.0}, PrewarpedK(in), in.mScale);
}

sBiquad ReferenceHFShelf(const sInputs& in)
{
    const double A = Amplitude(in.mGain);
    // The factor must keep these three digits: a change in the next digit would move the words by
    // far more than the coefficient tolerance.
    const double corner = 0.159 * kTwoPi * in.mFrequency * (A + 1.0);
    return FromAnalog({corner, A}, {corner, 1.0}, PrewarpedK(in), in.mScale);
}

// Second-order shelves: pi (1 + k) = 2 pi a / (a + 1) and pi (1 - k) = 2 pi / (a + 1), a = sqrt(A).
sBiquad ReferenceShelf2nd(const sInputs& in, bool lowFrequency)
{
    const double a = std::sqrt(Amplitude(in.mGain));
    const double w0 = kTwoPi * in.mFrequency;
    // The zero and pole terms are in the ratio a, and they enter squared at the end that is
    // boosted or cut, which gives a^2 = A there. For A = 4, a is 2 and the terms are 4 pi / 3 and
    // 2 pi / 3.
    const double zero = kTwoPi * a / (a + 1.0);
    const double pole = kTwoPi / (a + 1.0);
    const double m = in.mShape;
    if (lowFrequency)
    {
        return FromAnalog({zero * zero * w0 * w0, 2.0 * zero * w0, m}, {pole * pole * w0 * w0, 2.0 * pole * w0, m},
                          PrewarpedK(in), in.mScale);
    }
    // The same coefficients as the low shelf in reverse order, apart from the powers of w0, which
    // mirrors the response about w0.
    return FromAnalog({m * w0 * w0, 2.0 * zero * w0, zero * zero}, {m * w0 * w0, 2.0 * pole * w0, pole * pole},
                      PrewarpedK(in), in.mScale);
}

// The familiar cookbook forms of the prewarped second-order high- and low-pass.
sBiquad ReferencePass(const sInputs& in, bool highPass)
{
    const double w = kTwoPi * in.mFrequency / in.mSampleRate;
    const double cosine = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * in.mShape);
    const double b0 = highPass ? (1.0 + cosine) / 2.0 : (1.0 - cosine) / 2.0;
    const double b1 = highPass ? -(1.0 + cosine) : 1.0 - cosine;
    return FromDigital({b0, b1, b0}, {1.0 + alpha, -2.0 * cosine, 1.0 - alpha}, in.mScale);
}

// The section t / (p + t), or p / (p + t) for the high-pass, mapped with K = 1. At the corner p =
// j t, so both have the magnitude sqrt(1/2).
sBiquad ReferenceRC(const sInputs& in, bool highPass)
{
    const double t = Warp(in.mFrequency, in.mSampleRate);
    const tPolynomial numerator = highPass ? tPolynomial{1.0, -1.0} : tPolynomial{t, t};
    return FromDigital(numerator, {1.0 + t, t - 1.0}, in.mScale);
}

// Band edges f / Q apart about the geometric mean f.
void BandEdges(double frequency, double q, double& low, double& high)
{
    const double spacing = frequency / q;
    // Solves low x (low + spacing) = f^2 for its positive root. For f = 1000 and q = 1 the edges
    // are about 618 and 1618 Hz, whose product is 1000^2.
    low = (std::sqrt(spacing * spacing + 4.0 * frequency * frequency) - spacing) / 2.0;
    high = low + spacing;
}

// The analog band-pass d.p / (p^2 + d.p + th.tl) on the warped edges, mapped with K = 1.
sBiquad ReferenceBandPass(const sInputs& in)
{
    double low = 0.0;
    double high = 0.0;
    BandEdges(in.mFrequency, in.mShape, low, high);
    const double tl = Warp(low, in.mSampleRate);
    const double th = Warp(high, in.mSampleRate);
    // The trailing zero in the numerator pads it to the denominator's length, as Bilinear needs.
    // The middle term maps to 1 - 1/z^2, so b1 comes out exactly zero.
    return FromAnalog({0.0, th - tl, 0.0}, {th * tl, th - tl, 1.0}, 1.0, 1.0);
}

// All-passes: the numerator is the denominator reversed.
sBiquad ReferenceAllpassBPF(const sInputs& in)
{
    const double x = kPi * in.mFrequency / in.mSampleRate;
    const double u = x * x / (in.mShape * std::tan(x));
    const double alpha = (1.0 - u) / (1.0 + u);
    const double a1 = -(1.0 + alpha) * std::cos(2.0 * x);
    // With a1 = -(1 + alpha) cos(2x) the response at f is -1 for any alpha other than 1, so the
    // shape changes only how quickly the phase turns around f.
    return FromDigital({alpha, a1, 1.0}, {1.0, a1, alpha}, in.mScale);
}

// A first-order all-pass turns a quarter of the way at fc; the designs put fc near f.
double FirstOrderAllpassPole(double turningFrequency, double sampleRate)
{
    const double t = Warp(turningFrequency, sampleRate);
    // Returns the denominator coefficient a1 of 1 + a1/z, so the pole itself lies at -a1. At a
    // quarter of the rate t is 1 and the coefficient is 0.
    return (t - 1.0) / (t + 1.0);
}

sBiquad ReferenceAllpassHPF(const sInputs& in)
{
    const double a1 = FirstOrderAllpassPole(2.0 * 0.477 * in.mFrequency, in.mSampleRate);
    return FromDigital({a1, 1.0}, {1.0, a1}, in.mScale);
}

sBiquad ReferenceAllpassLPF(const sInputs& in)
{
    const double a1 = FirstOrderAllpassPole(2.0 * 0.556 * in.mFrequency, in.mSampleRate);
    // The numerator is negated as well as reversed, so the phase starts at half a turn at 0 Hz,
    // where the high-pass variant starts at none.
    return FromDigital({-a1, -1.0}, {1.0, a1}, in.mScale);
}

// ---------------------------------------------------------------- responses

// H at frequency f of y[n] = b0.x[n] + b1.x[n-1] + b2.x[n-2] + c1.y[n-1] + c2.y[n-2].
std::complex<double> Response(const sBiquad& b, double frequency, double sampleRate = kEngineRate)
{
    const std::complex<double> delay = std::polar(1.0, -kTwoPi * frequency / sampleRate);
    // Both polynomials are evaluated by nesting in the unit delay. The feedback terms are
    // subtracted because c1 and c2 are added in the difference equation.
    return (b.b0 + delay * (b.b1 + delay * b.b2)) / (1.0 - delay * (b.c1 + delay * b.c2));
}

double Magnitude(const sBiquad& b, double frequency)
{
    return std::abs(Response(b, frequency));
}

// The default shape of 0 suits only designers that ignore it; the bells, the second-order passes,
// the band-pass and the second-order all-pass need a real value.
sInputs At96k(double gain, double frequency, double shape = 0.0, double scale = 1.0)
{
    return sInputs{gain, frequency, shape, scale, kEngineRate};
}

// ---------------------------------------------------------------- the designs against their references

struct sDesigner
{
    const char* mName;
    tDesign mDesign;
    tDesign mReference;
    // When false, the grid runs at 0 dB only, since varying an unused gain would repeat the same
    // check.
    bool mTakesGain;
    bool mTakesScale;
    std::vector<double> mShapes; // {0} for a designer without one
};

// Pairs each wrapper with its reference and the shapes to try. A new row joins the whole grid by
// itself, but an empty shape list would run no comparisons and still pass.
std::vector<sDesigner> Designers()
{
    const std::vector<double> widths = {0.25, 1.0, 3.0};
    const std::vector<double> qs = {0.5, 0.707106781187, 2.0, 8.0};
    const std::vector<double> shelfShapes = {0.5, 1.0, 2.0};
    const std::vector<double> none = {0.0};
    return {
        {"Bell", kBell, ReferenceBell, true, true, widths},
        {"ConstantQBell", kConstantQBell, ReferenceConstantQBell, true, true, qs},
        {"LFShelf", kLFShelf, ReferenceLFShelf, true, true, none},
        {"HFShelf", kHFShelf, ReferenceHFShelf, true, true, none},
        {"LFShelf2nd", kLFShelf2nd, [](const sInputs& in) { return ReferenceShelf2nd(in, true); }, true, true,
         shelfShapes},
        {"HFShelf2nd", kHFShelf2nd, [](const sInputs& in) { return ReferenceShelf2nd(in, false); }, true, true,
         shelfShapes},
        {"HPF", kHPF, [](const sInputs& in) { return ReferencePass(in, true); }, false, true, qs},
        {"LPF", kLPF, [](const sInputs& in) { return ReferencePass(in, false); }, false, true, qs},
        {"HPRC", kHPRC, [](const sInputs& in) { return ReferenceRC(in, true); }, false, true, none},
        {"LPRC", kLPRC, [](const sInputs& in) { return ReferenceRC(in, false); }, false, true, none},
        {"BandPass1_3_Octave", kBandPass, ReferenceBandPass, false, false, {1.0, 2.0, 4.318, 10.0}},
        {"AllpassBPF", kAllpassBPF, ReferenceAllpassBPF, false, true, qs},
        {"AllpassLPF", kAllpassLPF, ReferenceAllpassLPF, false, true, none},
        {"AllpassHPF", kAllpassHPF, ReferenceAllpassHPF, false, true, none},
    };
}

// Names the case by its designer in test listings.
void PrintTo(const sDesigner& designer, std::ostream* out)
{
    *out << designer.mName;
}

class BiquadReference : public ::testing::TestWithParam<sDesigner>
{
};

// Exact zeros arise in b2 and c2 of the first-order sections and in b1 of the band-pass.
void ExpectCoefficient(double expected, double actual, const char* name, const sInputs& in)
{
    // A zero word must stay exactly zero; every other word within the tolerance.
    if (expected == 0.0)
    {
        EXPECT_EQ(0.0, actual) << name << " at " << Describe(in);
    }
    else
    {
        EXPECT_NEAR(expected, actual, kCoefficientTolerance) << name << " at " << Describe(in);
    }
}
} // namespace

TEST_P(BiquadReference, GivesTheStandardDesignsCoefficientsInOrder)
{
    const sDesigner& designer = GetParam();
    // Gains on both sides of 0 dB exercise both branches of the constant-Q bell, and 0.0 sits on
    // the boundary between them.
    const std::vector<double> gains =
        designer.mTakesGain ? std::vector<double>{-18.0, -6.0, -0.5, 0.0, 3.0, 12.0, 18.0} : std::vector<double>{0.0};
    const std::vector<double> scales = designer.mTakesScale ? std::vector<double>{1.0, 4.0} : std::vector<double>{1.0};
    // At 48 kHz the 20 kHz point has a warp of about 3.73 where the plain angle is 1.31, so a
    // design without correct prewarping differs clearly there.
    for (double sampleRate : {kEngineRate, 48000.0})
    {
        for (double frequency : {20.0, 100.0, 1000.0, 5000.0, 16000.0, 20000.0})
        {
            for (double gain : gains)
            {
                for (double shape : designer.mShapes)
                {
                    for (double scale : scales)
                    {
                        const sInputs in{gain, frequency, shape, scale, sampleRate};
                        const sBiquad expected = designer.mReference(in);
                        const sBiquad actual = designer.mDesign(in);
                        ExpectCoefficient(expected.b0, actual.b0, "b0", in);
                        ExpectCoefficient(expected.b1, actual.b1, "b1", in);
                        ExpectCoefficient(expected.b2, actual.b2, "b2", in);
                        ExpectCoefficient(expected.c1, actual.c1, "c1", in);
                        ExpectCoefficient(expected.c2, actual.c2, "c2", in);
                    }
                }
            }
        }
    }
}

// The designer's name becomes part of the test name, so mName must be unique in the table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryDesigner, BiquadReference, ::testing::ValuesIn(Designers()),
                         [](const ::testing::TestParamInfo<sDesigner>& info) { return std::string(info.param.mName); });

// ---------------------------------------------------------------- responses the designs promise

TEST(BiquadFunctions, BellsAtZeroDecibelsLeaveTheSignalUnchanged)
{
    for (const tDesign& design : {kBell, kConstantQBell})
    {
        for (double frequency : {20.0, 1000.0, 18000.0})
        {
            for (double width : {0.3, 1.0, 2.5})
            {
                for (double scale : {1.0, 4.0})
                {
                    const sBiquad b = design(At96k(0.0, frequency, width, scale));
                    // At 0 dB the numerator equals the denominator. After normalising, b0 is
                    // therefore 1 / scale, while b1 and b2 are the negatives of c1 and c2 at any
                    // scale.
                    EXPECT_DOUBLE_EQ(1.0 / scale, b.b0) << frequency << " " << width;
                    EXPECT_DOUBLE_EQ(-b.b1, b.c1) << frequency << " " << width;
                    EXPECT_DOUBLE_EQ(-b.b2, b.c2) << frequency << " " << width;
                    // At scale 4 the feedback words are a quarter of their true size, so feeding
                    // them to Response unchanged would not describe the intended filter.
                    if (scale == 1.0)
                    {
                        for (double probe : {0.0, 50.0, frequency, 12000.0, kEngineRate / 2.0})
                        {
                            EXPECT_NEAR(1.0, Magnitude(b, probe), kResponseTolerance) << frequency << " " << probe;
                        }
                    }
                }
            }
        }
    }
}

// Prewarping makes the centre gain exact even at 15 kHz, where the bilinear map bends the
// frequency scale noticeably.
TEST(BiquadFunctions, BellsReachTheirGainAtTheCentreFrequency)
{
    for (const tDesign& design : {kBell, kConstantQBell})
    {
        for (double gain : {-15.0, -6.0, 3.0, 12.0})
        {
            for (double frequency : {40.0, 1000.0, 15000.0})
            {
                for (double width : {0.5, 1.4, 4.0})
                {
                    const sBiquad b = design(At96k(gain, frequency, width));
                    EXPECT_NEAR(Amplitude(gain), Magnitude(b, frequency), kResponseTolerance)
                        << gain << " dB at " << frequency << ", " << width;
                    // The zeros and the poles share their centre, so the middle terms match.
                    EXPECT_DOUBLE_EQ(-b.b1, b.c1) << gain << " dB at " << frequency;
                }
            }
        }
    }
}

TEST(BiquadFunctions, ShelvesHoldTheirGainAtOneEndAndUnityAtTheOther)
{
    struct sShelf
    {
        const char* mName;
        tDesign mDesign;
        bool mBoostsLow;
        double mShape;
    };
    const sShelf shelves[] = {
        {"LFShelf", kLFShelf, true, 0.0},          {"HFShelf", kHFShelf, false, 0.0},
        {"LFShelf2nd", kLFShelf2nd, true, 0.5},    {"LFShelf2nd", kLFShelf2nd, true, 2.0},
        {"HFShelf2nd", kHFShelf2nd, false, 0.5},   {"HFShelf2nd", kHFShelf2nd, false, 2.0},
    };
    for (const sShelf& shelf : shelves)
    {
        for (double gain : {-12.0, 6.0, 15.0})
        {
            for (double frequency : {60.0, 1000.0, 8000.0})
            {
                const sBiquad b = shelf.mDesign(At96k(gain, frequency, shelf.mShape));
                const double atZero = Magnitude(b, 0.0);
                // The angle here is kPi, which overshoots pi by about 4e-10. Readings at half the
                // rate are therefore compared within a tolerance, not for equality.
                const double atNyquist = Magnitude(b, kEngineRate / 2.0);
                EXPECT_NEAR(shelf.mBoostsLow ? Amplitude(gain) : 1.0, atZero, kResponseTolerance)
                    << shelf.mName << " " << gain << " dB at " << frequency;
                EXPECT_NEAR(shelf.mBoostsLow ? 1.0 : Amplitude(gain), atNyquist, kResponseTolerance)
                    << shelf.mName << " " << gain << " dB at " << frequency;
            }
        }
    }

    // The first-order low shelf at +6 dB, read straight off its words.
    const sBiquad b = kLFShelf(At96k(6.0, 1000.0));
    // Setting 1/z to 1 gives the gain at 0 Hz and setting it to -1 gives the gain at half the
    // rate. b2 and c2 drop out because they are zero in a first-order section.
    EXPECT_NEAR(1.9952623150, (b.b0 + b.b1) / (1.0 - b.c1), 1e-9);
    EXPECT_NEAR(1.0, (b.b0 - b.b1) / (1.0 + b.c1), 1e-9);
}

TEST(BiquadFunctions, PassFiltersAreThreeDecibelsDownAtTheirCorner)
{
    struct sPass
    {
        const char* mName;
        tDesign mDesign;
        bool mHighPass;
    };
    const sPass filters[] = {
        {"HPF", kHPF, true}, {"LPF", kLPF, false}, {"HPRC", kHPRC, true}, {"LPRC", kLPRC, false}};
    // A second-order pass has the magnitude Q at its corner, so only this Q puts it 3 dB down
    // there. The two RC filters ignore the value and reach the same level by themselves.
    const double butterworth = 0.707106781187;
    for (const sPass& filter : filters)
    {
        for (double frequency : {20.0, 1000.0, 15000.0})
        {
            const sBiquad b = filter.mDesign(At96k(0.0, frequency, butterworth));
            EXPECT_NEAR(std::sqrt(0.5), Magnitude(b, frequency), kResponseTolerance) << filter.mName << " " << frequency;
            EXPECT_NEAR(filter.mHighPass ? 0.0 : 1.0, Magnitude(b, 0.0), kResponseTolerance) << filter.mName;
            EXPECT_NEAR(filter.mHighPass ? 1.0 : 0.0, Magnitude(b, kEngineRate / 2.0), kResponseTolerance)
                << filter.mName;
        }
    }
}

// The numerators are multiples of (1 - 1/z)^2 and (1 + 1/z)^2, which put a double zero at 0 Hz and
// at half the rate respectively.
TEST(BiquadFunctions, SecondOrderPassNumeratorsAreBinomial)
{
    const sBiquad high = kHPF(At96k(0.0, 1000.0, 0.707106781187));
    EXPECT_DOUBLE_EQ(-2.0 * high.b0, high.b1);
    EXPECT_DOUBLE_EQ(high.b0, high.b2);

    const sBiquad low = kLPF(At96k(0.0, 1000.0, 0.707106781187));
    EXPECT_DOUBLE_EQ(2.0 * low.b0, low.b1);
    EXPECT_DOUBLE_EQ(low.b0, low.b2);
}

TEST(BiquadFunctions, BandPassPeaksAtUnityAndIsThreeDecibelsDownAtItsBandEdges)
{
    for (double q : {1.0, 4.318, 10.0})
    {
        for (double frequency : {50.0, 1000.0, 12500.0})
        {
            const sBiquad b = kBandPass(At96k(0.0, frequency, q));
            double low = 0.0;
            double high = 0.0;
            BandEdges(frequency, q, low, high);
            EXPECT_NEAR(std::sqrt(0.5), Magnitude(b, low), kResponseTolerance) << q << " " << frequency;
            EXPECT_NEAR(std::sqrt(0.5), Magnitude(b, high), kResponseTolerance) << q << " " << frequency;
            EXPECT_NEAR(0.0, Magnitude(b, 0.0), kResponseTolerance);
            EXPECT_NEAR(0.0, Magnitude(b, kEngineRate / 2.0), kResponseTolerance);
            // The peak lies at the geometric mean of the edges on the warped scale.
            const double peak =
                std::atan(std::sqrt(Warp(low, kEngineRate) * Warp(high, kEngineRate))) * kEngineRate / kPi;
            // The peak is not at f itself once warping matters: for q = 1 and f = 12500 Hz it lies
            // near 12887 Hz.
            EXPECT_NEAR(1.0, Magnitude(b, peak), kResponseTolerance) << q << " " << frequency;
        }
    }
}

TEST(BiquadFunctions, AllpassesPassEveryFrequencyAtUnityGain)
{
    for (const tDesign& design : {kAllpassBPF, kAllpassLPF, kAllpassHPF})
    {
        for (double frequency : {30.0, 1000.0, 12000.0})
        {
            // Only the second-order all-pass uses q; the two first-order designs give the same
            // words for both values.
            for (double q : {0.5, 2.0})
            {
                const sBiquad b = design(At96k(0.0, frequency, q));
                for (double probe : {0.0, 20.0, 440.0, frequency, 7000.0, 30000.0, kEngineRate / 2.0})
                {
                    EXPECT_NEAR(1.0, Magnitude(b, probe), kResponseTolerance) << frequency << " " << probe;
                }
            }
        }
    }
}

TEST(BiquadFunctions, AllpassesTurnThePhaseWhereTheirDesignPutsIt)
{
    const std::complex<double> minusOne(-1.0, 0.0);
    const std::complex<double> quarterBack(0.0, -1.0);
    const std::complex<double> quarterOn(0.0, 1.0);
    for (double frequency : {100.0, 1000.0, 10000.0})
    {
        // Half a turn at the centre.
        for (double q : {0.7, 3.0})
        {
            const std::complex<double> centre = Response(kAllpassBPF(At96k(0.0, frequency, q)), frequency);
            // The distance between complex values checks gain and phase together and avoids the
            // jump of a phase angle at half a turn.
            EXPECT_NEAR(0.0, std::abs(centre - minusOne), kResponseTolerance) << frequency << " " << q;
        }
        // A quarter turn where the warp factors move the turning point.
        const std::complex<double> high = Response(kAllpassHPF(At96k(0.0, frequency)), 2.0 * 0.477 * frequency);
        // For f = 1000 Hz the quarter turn is read at 954 Hz here and at 1112 Hz for the low-pass
        // variant. The opposite signs follow from the negated numerator of the latter.
        EXPECT_NEAR(0.0, std::abs(high - quarterBack), kResponseTolerance) << frequency;
        const std::complex<double> low = Response(kAllpassLPF(At96k(0.0, frequency)), 2.0 * 0.556 * frequency);
        EXPECT_NEAR(0.0, std::abs(low - quarterOn), kResponseTolerance) << frequency;
    }
}
