#include "StageBox/Core/BiquadFunctions.h"

#include <cmath>

// The arithmetic below keeps the order of the designers' formulas term by term:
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

double Amplitude(const double& gain)
{
    return std::pow(10.0, gain / kDecibels);
}

// N(p) = g2.p^2 + g1.p + g0 over D(p) = h2.p^2 + h1.p + h0, mapped by p = K.(1 - 1/z)/(1 + 1/z).
void Bilinear2nd(double g2, double g1, double g0, double h2, double h1, double h0, double K, const double& scale,
                 double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double K2 = K * K;
    const double n0 = g2 * K2 + g1 * K + g0;
    const double n1 = 2.0 * (g0 - g2 * K2);
    const double n2 = g2 * K2 - g1 * K + g0;
    const double a0 = h2 * K2 + h1 * K + h0;
    const double a1 = 2.0 * (h0 - h2 * K2);
    const double a2 = h2 * K2 - h1 * K + h0;
    const double divisor = a0 * scale;
    b0 = n0 / divisor;
    b1 = n1 / divisor;
    b2 = n2 / divisor;
    c1 = -a1 / divisor;
    c2 = -a2 / divisor;
}

// N(p) = g1.p + g0 over D(p) = h1.p + h0, mapped as above.
void Bilinear1st(double g1, double g0, double h1, double h0, double K, const double& scale, double& b0, double& b1,
                 double& b2, double& c1, double& c2)
{
    const double n0 = g1 * K + g0;
    const double n1 = g0 - g1 * K;
    const double a0 = h1 * K + h0;
    const double a1 = h0 - h1 * K;
    const double divisor = a0 * scale;
    b0 = n0 / divisor;
    b1 = n1 / divisor;
    b2 = 0.0;
    c1 = -a1 / divisor;
    c2 = 0.0;
}

// The warp tan(pi.f.T) of a corner f.
double Warp(const double& frequency, const double& samplePeriod)
{
    return std::tan(kPi * frequency * samplePeriod);
}

// The two second-order shelves share their poles and zeros; the high one moves the
// shape from the p^2 terms to the constant terms.
void Shelf2nd(bool high, const double& gain, const double& frequency, const double& shape, const double& scale,
              const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double a = std::sqrt(Amplitude(gain));
    const double w0 = kTwoPi * frequency;
    const double K = w0 / Warp(frequency, samplePeriod);
    const double k = (a - 1.0) / (a + 1.0);
    const double Pn = kPi * (1.0 + k);
    const double Pd = kPi * (1.0 - k);
    const double w02 = w0 * w0;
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
    const double A = Amplitude(gain);
    const double w0 = kTwoPi * frequency;
    const double t = Warp(frequency, samplePeriod);
    const double K = w0 / t;
    const double B = w0 * t / (kPi * frequency * samplePeriod * width * kBellWidthFactor);
    const double k = (A - 1.0) / (A + 1.0);
    const double w02 = w0 * w0;
    Bilinear2nd(1.0, (1.0 + k) * B, w02, 1.0, (1.0 - k) * B, w02, K, scale, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::ConstantQBell(const double& gain, const double& frequency, const double& q,
                                     const double& scale, const double& samplePeriod, double& b0, double& b1,
                                     double& b2, double& c1, double& c2)
{
    const double A = Amplitude(gain);
    const double w0 = kTwoPi * frequency;
    const double t = Warp(frequency, samplePeriod);
    const double K = w0 / t;
    const double B = w0 * t / (kPi * frequency * samplePeriod * q);
    const double w02 = w0 * w0;
    // A cut mirrors the boost: the poles take the gain instead of the zeros.
    if (A >= 1.0)
    {
        Bilinear2nd(1.0, A * B, w02, 1.0, B, w02, K, scale, b0, b1, b2, c1, c2);
    }
    else
    {
        Bilinear2nd(1.0, B, w02, 1.0, B / A, w02, K, scale, b0, b1, b2, c1, c2);
    }
}

void cBiquadFunctions::LFShelf(const double& gain, const double& frequency, const double& scale,
                               const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double A = Amplitude(gain);
    const double w0 = kTwoPi * frequency;
    const double K = w0 / Warp(frequency, samplePeriod);
    Bilinear1st(1.0, kTwoPi * w0 * A / (A + 1.0), 1.0, kTwoPi * w0 / (A + 1.0), K, scale, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::HFShelf(const double& gain, const double& frequency, const double& scale,
                               const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double A = Amplitude(gain);
    const double w0 = kTwoPi * frequency;
    const double K = w0 / Warp(frequency, samplePeriod);
    Bilinear1st(A / (A + 1.0), kHFShelfCorner * w0, 1.0 / (A + 1.0), kHFShelfCorner * w0, K, scale, b0, b1, b2, c1,
                c2);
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
    const double K = 2.0 * sampleRate;
    const double W = 2.0 * sampleRate * Warp(frequency, samplePeriod);
    Bilinear2nd(1.0, 0.0, 0.0, 1.0, W / q, W * W, K, scale, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::LPF(const double& q, const double& frequency, const double& scale, const double& samplePeriod,
                           const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double K = 2.0 * sampleRate;
    const double W = 2.0 * sampleRate * Warp(frequency, samplePeriod);
    Bilinear2nd(0.0, 0.0, W * W, 1.0, W / q, W * W, K, scale, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::HPRC(const double& frequency, const double& scale, const double& samplePeriod,
                            const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double K = 2.0 * sampleRate;
    const double W = 2.0 * sampleRate * Warp(frequency, samplePeriod);
    Bilinear1st(1.0, 0.0, 1.0, W, K, scale, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::LPRC(const double& frequency, const double& scale, const double& samplePeriod,
                            const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2)
{
    const double K = 2.0 * sampleRate;
    const double W = 2.0 * sampleRate * Warp(frequency, samplePeriod);
    Bilinear1st(0.0, W, 1.0, W, K, scale, b0, b1, b2, c1, c2);
}

void cBiquadFunctions::BandPass1_3_Octave(const double& q, const double& frequency, const double& samplePeriod,
                                          double& b0, double& b1, double& b2, double& c1, double& c2)
{
    // Band edges whose geometric mean is f and whose spacing is f / Q.
    const double r = std::sqrt(1.0 / (q * q) + 4.0);
    const double low = frequency * (r - 1.0 / q) / 2.0;
    const double high = frequency * (r + 1.0 / q) / 2.0;
    const double th = Warp(high, samplePeriod);
    const double tl = Warp(low, samplePeriod);
    const double d = th - tl;
    const double p = th * tl;
    const double n = 1.0 + d + p;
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
    const double v = std::tan(kTwoPi * frequency * samplePeriod * kAllpassLPFWarp);
    const double beta = (v - 1.0) / (v + 1.0);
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
    b0 = beta / scale;
    b1 = 1.0 / scale;
    b2 = 0.0;
    c1 = -beta / scale;
    c2 = 0.0;
}
