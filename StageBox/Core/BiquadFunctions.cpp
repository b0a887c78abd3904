/*
 * Computes the five coefficients of a second-order filter section from gain in dB, frequency and
 * shape or Q, for bells, shelves, passes and all-passes. An analogue prototype is mapped to the
 * sample rate, with the tangent of the corner keeping it in place. The feedback terms c1 and c2
 * come out negated, so a section adds all five products. All but the band-pass divide the five
 * values by scale, feedback included, and the user of the words has to undo that. The functions
 * keep no state and check nothing: the frequency must lie above 0 and below half the sample rate.
 */
#include "StageBox/Core/BiquadFunctions.h"

#include <cmath>

// The arithmetic below keeps the order of the designers' formulas term by term
// (a multiplication by a reciprocal stays one, a division stays a division):
// the DSP words are truncations of these values, and reordering or fusing the
// operations would move a word at the edge of a step.

namespace
{
// The designers' constants, ten decimals as the consoles have always used them.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr double kDecibels = 20.0;
constexpr double kBellWidthFactor = 0.3023944391;
constexpr double kHFShelfCorner = 0.159;
constexpr double kAllpassLPFWarp = 0.556;
constexpr double kAllpassHPFWarp = 0.477;

// Turns dB into a linear factor: 0 gives 1, 20 gives 10, -20 gives 0.1. The result is positive for
// any finite gain in practical use, so the divisions by A + 1 further down cannot hit zero.
double Amplitude(const double& gain)
{
    return std::pow(10.0, gain / kDecibels);
}

// N(p) = g2.p^2 + g1.p + g0 over D(p) = h2.p^2 + h1.p + h0, mapped by p = K.(1 - 1/z)/(1 + 1/z).
void Bilinear2nd(double g2, double g1, double g0, double h2, double h1, double h0, double K, const double& scale,
                 double& b0, double& b1, double& b2, double& c1, double& c2)
{
    // Multiplying N and D by (1 + 1/z)^2 leaves plain polynomials in 1/z, whose terms are n0 to n2
    // and a0 to a2. K is the corner divided by its warp here, the quantity the bells call k; their
    // K is the warp itself.
    const double K2 = K * K;
    const double n0 = g2 * K2 + g1 * K + g0;
    const double n1 = 2.0 * (g0 - g2 * K2);
    const double n2 = g2 * K2 - g1 * K + g0;
    const double a0 = h2 * K2 + h1 * K + h0;
    const double a1 = 2.0 * (h0 - h2 * K2);
    const double a2 = h2 * K2 - h1 * K + h0;
    // Dividing by a0 makes the leading denominator term 1, which is why it is not among the
    // outputs.
    const double divisor = a0 * scale;
    b0 = n0 / divisor;
    b1 = n1 / divisor;
    b2 = n2 / divisor;
    c1 = -a1 / divisor;
    c2 = -a2 / divisor;
}

// The warp tan(pi.f.T) of a corner f.
double Warp(const double& frequency, const double& samplePeriod)
{
    return std::tan(kPi * frequency * samplePeriod);
}

// The bells' section once k = w / K and the zero and pole terms N and M are known.
void PeakSection(double k, double w, double N, double M, const double& scale, double& b0, double& b1, double& b2,
                 double& c1, double& c2)
{
    // Numerator and denominator differ only in their middle terms, so the gain at the centre is N
    // / M and returns to 1 at both ends of the spectrum. With N = M, as at 0 dB, the two cancel
    // and the section is flat.
    const double n = 1.0 / ((k * k + M + w * w) * scale);
    b0 = (k * k + N + w * w) * n;
    b1 = 2.0 * (w * w - k * k) * n;
    b2 = (k * k - N + w * w) * n;
    c1 = -b1;
    c2 = -(k * k - M + w * w) * n;
}

// The poles shared by the second-order high- and low-pass, with w = 2.fs.K and c = 2.fs.
void SecondOrderPoles(double w, double c, const double& q, double n, double& c1, double& c2)
{
    // The factor n must be the caller's 1 / ((w.c/q + c^2 + w^2).scale), the inverse of the
    // leading denominator term.
    c1 = -2.0 * (w * w - c * c) * n;
    c2 = -(c * c + w * w - c * w / q) * n;
}

// The two second-order shelves share their poles and zeros; the high one moves the
// shape from the p^2 terms to the constant terms.
void Shelf2nd(bool high, const double& gain, const double& frequency, const double& shape, const double& scale,
              const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    // The root is taken because Pn and Pd enter squared: Pn / Pd equals a, so the shelf reaches
    // a^2, the full gain. At about +12.04 dB a is 2, k is 1/3, Pn is 4/3 pi and Pd 2/3 pi, and the
    // square of their ratio is 4.
    const double a = std::sqrt(Amplitude(gain));
    const double w0 = kTwoPi * frequency;
    const double K = w0 / Warp(frequency, samplePeriod);
    const double k = (a - 1.0) / (a + 1.0);
    const double Pn = kPi * (1.0 + k);
    const double Pd = kPi * (1.0 - k);
    const double w02 = w0 * w0;
    // A shape of 1 gives two equal real roots; above 1 they turn complex and the slope gets
    // steeper. The low shelf has its gain in the constant terms, which rule at DC, the high one in
    // the p^2 terms, which rule at the top.
    if (high)
    {
        Bilinear2nd(Pn * Pn, 2.0 * Pn * w0, shape * w02, Pd * Pd, 2.0 * Pd * w0, shape * w02, K, scale, b0, b1, b2,
                    c1, c2);
    }
    else
    {
        Bilinear2nd(shape, 2.0 * Pn * w0, Pn * Pn * w02, shape, 2.0 * Pd * w0, Pd * Pd * w02, K, scale, b0, b1, b2,
                    c1, c2);
    }
}
} // namespace

void cBiquadFunctions::Bell(const double& gain, const double& frequency, const double& width, const double& scale,
                            const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double K = Warp(frequency, samplePeriod);
    const double w = kTwoPi * frequency;
    const double A = Amplitude(gain);
    // Splits the gain between zeros and poles so that N / M = (1 + alpha) / (1 - alpha) = A. For
    // 20 dB alpha is 9/11 and the ratio (20/11) / (2/11) = 10.
    const double alpha = (A - 1.0) / (A + 1.0);
    const double k = w / K;
    // B falls as width grows, so a larger width gives a narrower bell. The term pi.f.T / K is near
    // 1 for low frequencies and about 0.785 at a quarter of the sample rate; dividing by it widens
    // the bell where the mapping squeezes it.
    const double B = w / (frequency * width * kPi * samplePeriod / K * kBellWidthFactor);
    const double N = (1.0 + alpha) * B * k;
    const double M = (1.0 - alpha) * B * k;
    PeakSection(k, w, N, M, scale, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::ConstantQBell(const double& gain, const double& frequency, const double& q,
                                     const double& scale, const double& samplePeriod, double& b0, double& b1,
                                     double& b2, double& c1, double& c2)
{
    const double K = Warp(frequency, samplePeriod);
    const double w = kTwoPi * frequency;
    const double A = Amplitude(gain);
    const double k = w / K;
    const double B = w / (frequency * q * kPi * samplePeriod / K);
    // A cut mirrors the boost: the poles take the gain instead of the zeros.
    const double N = (A >= 1.0 ? A * B : B) * k;
    // At A = 2 this gives N = 2.B.k and M = B.k, at A = 0.5 N = B.k and M = 2.B.k, so equal boost
    // and cut undo each other.
    const double M = (A < 1.0 ? B / A : B) * k;
    PeakSection(k, w, N, M, scale, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::LFShelf(const double& gain, const double& frequency, const double& scale,
                               const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double K = Warp(frequency, samplePeriod);
    const double w = kTwoPi * frequency;
    const double A = Amplitude(gain);
    const double k = w / K;
    // E / P = A is the gain at DC, while the common k holds the top at 1. At 0 dB both are pi.w
    // and cancel.
    const double E = 2.0 * kPi * w * A / (A + 1.0);
    const double P = 2.0 * kPi * w / (A + 1.0);
    const double n = 1.0 / ((k + P) * scale);
    b0 = (k + E) * n;
    b1 = (E - k) * n;
    b2 = 0.0;
    c1 = -(P - k) * n;
    c2 = 0.0;
}

void cBiquadFunctions::HFShelf(const double& gain, const double& frequency, const double& scale,
                               const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double K = Warp(frequency, samplePeriod);
    const double w = kTwoPi * frequency;
    const double A = Amplitude(gain);
    // The reverse of the low shelf: the common E holds DC at 1, and F / P = A is the gain at the
    // top.
    const double E = kHFShelfCorner * w;
    const double k = w / K;
    const double F = k * A / (A + 1.0);
    const double P = k / (A + 1.0);
    const double n = 1.0 / ((E + P) * scale);
    b0 = (E + F) * n;
    b1 = (E - F) * n;
    b2 = 0.0;
    c1 = -(E - P) * n;
    c2 = 0.0;
}

void cBiquadFunctions::LFShelf2nd(const double& gain, const double& frequency, const double& shape,
                                  const double& scale, const double& samplePeriod, double& b0, double& b1, double& b2,
                                  double& c1, double& c2)
{
    Shelf2nd(false, gain, frequency, shape, scale, samplePeriod, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::HFShelf2nd(const double& gain, const double& frequency, const double& shape,
                                  const double& scale, const double& samplePeriod, double& b0, double& b1, double& b2,
                                  double& c1, double& c2)
{
    Shelf2nd(true, gain, frequency, shape, scale, samplePeriod, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::HPF(const double& q, const double& frequency, const double& scale, const double& samplePeriod,
                           const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    // The factor 2.fs is in both w and c and cancels in exact arithmetic, so samplePeriod alone
    // places the corner.
    const double w = 2.0 * sampleRate * Warp(frequency, samplePeriod);
    const double c = 2.0 * sampleRate;
    const double n = 1.0 / ((w * c / q + c * c + w * w) * scale);
    // The weights 1, -2, 1 sum to zero and block DC. At a quarter of the sample rate w equals c,
    // so with q = 0.7071 and scale 1 b0 is about 0.293 and c1 about 0.
    b0 = c * c * n;
    b1 = -2.0 * c * c * n;
    b2 = c * c * n;
    SecondOrderPoles(w, c, q, n, c1, c2);
}

void cBiquadFunctions::LPF(const double& q, const double& frequency, const double& scale, const double& samplePeriod,
                           const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double w = 2.0 * sampleRate * Warp(frequency, samplePeriod);
    const double c = 2.0 * sampleRate;
    const double n = 1.0 / ((w * c / q + c * c + w * w) * scale);
    // Same poles as HPF, but the weights 1, 2, 1 cancel at half the sample rate and give gain 1 at
    // DC.
    b0 = w * w * n;
    b1 = 2.0 * w * w * n;
    b2 = w * w * n;
    SecondOrderPoles(w, c, q, n, c1, c2);
}

void cBiquadFunctions::HPRC(const double& frequency, const double& scale, const double& samplePeriod,
                            const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double w = 2.0 * sampleRate * Warp(frequency, samplePeriod);
    const double c = 2.0 * sampleRate;
    // First-order section: one pole, shared in form with LPRC, and a zero at DC.
    const double n = 1.0 / ((c + w) * scale);
    b0 = c * n;
    b1 = -c * n;
    b2 = 0.0;
    c1 = -(w - c) * n;
    c2 = 0.0;
}

void cBiquadFunctions::LPRC(const double& frequency, const double& scale, const double& samplePeriod,
                            const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double w = 2.0 * sampleRate * Warp(frequency, samplePeriod);
    const double c = 2.0 * sampleRate;
    const double n = 1.0 / ((c + w) * scale);
    b0 = w * n;
    b1 = w * n;
    b2 = 0.0;
    c1 = -(w - c) * n;
    c2 = 0.0;
}

void cBiquadFunctions::BandPass1_3_Octave(const double& q, const double& frequency, const double& samplePeriod,
                                          double& b0, double& b1, double& b2, double& c1, double& c2)
{
    // Band edges whose geometric mean is f and whose spacing is f / Q.
    const double r = std::sqrt(1.0 / (q * q) + 4.0);
    // With f = 1000 and q = 1 the edges are about 618 and 1618. It is the upper edge, not f, that
    // must stay below half the sample rate.
    const double low = frequency * (r - 1.0 / q) / 2.0;
    const double high = frequency * (r + 1.0 / q) / 2.0;
    const double th = Warp(high, samplePeriod);
    const double tl = Warp(low, samplePeriod);
    const double d = th - tl;
    const double p = th * tl;
    const double n = 1.0 + d + p;
    // No scale is applied here. With b1 = 0 and b2 = -b0 the section blocks both DC and half the
    // sample rate.
    b0 = d / n;
    b1 = 0.0;
    b2 = -d / n;
    c1 = -(2.0 * p - 2.0) / n;
    c2 = -(1.0 + p - d) / n;
}

void cBiquadFunctions::AllpassBPF(const double& q, const double& frequency, const double& scale,
                                  const double& samplePeriod, double& b0, double& b1, double& b2, double& c1,
                                  double& c2)
{
    const double x = kPi * frequency * samplePeriod;
    const double u = x * x / (q * std::tan(x));
    // Feedforward terms are the denominator in reverse order, so apart from scale the magnitude is
    // 1 everywhere and only the phase moves: unchanged at both ends, inverted at the frequency
    // itself.
    const double alpha = (1.0 - u) / (1.0 + u);
    const double c = std::cos(kTwoPi * frequency * samplePeriod);
    b0 = alpha / scale;
    b1 = -(1.0 + alpha) * c / scale;
    b2 = 1.0 / scale;
    c1 = (1.0 + alpha) * c / scale;
    c2 = -alpha / scale;
}

void cBiquadFunctions::AllpassLPF(const double& frequency, const double& scale, const double& samplePeriod,
                                  double& b0, double& b1, double& b2, double& c1, double& c2)
{
    // The corner must stay below about 0.449 of the sample rate; beyond that v turns negative and
    // the pole leaves the unit circle.
    const double v = std::tan(kTwoPi * frequency * samplePeriod * kAllpassLPFWarp);
    const double beta = (v - 1.0) / (v + 1.0);
    // Inverts at DC and passes the top unchanged, so subtracting the output from the input keeps
    // the lows.
    b0 = -beta / scale;
    b1 = -1.0 / scale;
    b2 = 0.0;
    c1 = -beta / scale;
    c2 = 0.0;
}

void cBiquadFunctions::AllpassHPF(const double& frequency, const double& scale, const double& samplePeriod,
                                  double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double v = std::tan(kTwoPi * frequency * samplePeriod * kAllpassHPFWarp);
    const double beta = (v - 1.0) / (v + 1.0);
    // Opposite sign to AllpassLPF with the same form of pole: DC passes unchanged and the top is
    // inverted.
    b0 = beta / scale;
    b1 = 1.0 / scale;
    b2 = 0.0;
    c1 = -beta / scale;
    c2 = 0.0;
}
