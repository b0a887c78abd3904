/*
 * Turns filter settings into biquad coefficients by closed formulas in double precision. The
 * low-pass and high-pass functions only choose a side of two shared helpers; the bell, the shelves
 * and the allpasses each solve their own form. A tangent of the frequency places each filter, so f
 * should lie above zero and below half the sample rate. Where both ts and fs are passed, they must
 * describe the same rate. First-order results set b2 and a2 to zero, so they fit the same five
 * coefficients.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"

#include <cmath>

namespace
{
// The constants the coefficient sets were tuned with, kept as written.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;

double Amplitude(double gaindB)
{
    // 20 dB gives 10, 0 dB gives 1 and -20 dB gives 0.1.
    return std::pow(10.0, gaindB / 20.0);
}

// K = 2 fs tan(pi f Ts), D = 2 fs: the bilinear terms of the second-order filters.
void SecondOrder(double q, double f, double scale, double ts, double fs, bool lowPass, sFXBiquad& out)
{
    const double k = 2.0 * fs * std::tan(kPi * f * ts);
    const double d = 2.0 * fs;
    // q divides here and in a2, so it must be above zero.
    const double n = 1.0 / ((k * d / q + d * d + k * k) * scale);
    const double top = lowPass ? k * k : d * d;
    out.mB0 = top * n;
    // The sign of the middle term puts both zeros at half the sample rate for a low-pass and at DC
    // for a high-pass.
    out.mB1 = (lowPass ? 2.0 : -2.0) * top * n;
    out.mB2 = out.mB0;
    out.mA1 = -2.0 * (k * k - d * d) * n;
    out.mA2 = -(d * d + k * k - d * k / q) * n;
}

void FirstOrder(double f, double scale, double ts, double fs, bool lowPass, sFXBiquad& out)
{
    // With f at 24000 and fs at 96000 the tangent is 1 and k equals d: at scale 1 a low-pass gets
    // b0 = b1 = 0.5 and a1 = 0.
    const double k = 2.0 * fs * std::tan(kPi * f * ts);
    const double d = 2.0 * fs;
    const double n = 1.0 / ((d + k) * scale);
    out.mB0 = (lowPass ? k : d) * n;
    out.mB1 = (lowPass ? k : -d) * n;
    out.mB2 = 0.0;
    out.mA1 = -(k - d) * n;
    out.mA2 = 0.0;
}
} // namespace

void sFXBiquadFunctions::Bell(double gaindB, double f, double width, double scale, double ts, sFXBiquad& out)
{
    const double a = Amplitude(gaindB);
    const double t = std::tan(kPi * f * ts);
    const double w = kTwoPi * f;
    const double bigW = w / t;
    // b falls as width grows, so a larger width makes a narrower bell.
    const double b = w / (f * width * kPi * ts * (1.0 / t) * 0.3023944391);
    const double k = (a - 1.0) / (a + 1.0);
    // g1 / g2 works out to a, the gain at f. At 0 dB they are equal and the filter is flat; a
    // negative gain swaps them, so a cut mirrors the boost.
    const double g1 = (k + 1.0) * b * bigW;
    const double g2 = (1.0 - k) * b * bigW;
    const double n = 1.0 / ((bigW * bigW + g2 + w * w) * scale);
    out.mB0 = (bigW * bigW + g1 + w * w) * n;
    out.mB1 = 2.0 * (w * w - bigW * bigW) * n;
    out.mB2 = (bigW * bigW - g1 + w * w) * n;
    out.mA1 = -out.mB1;
    out.mA2 = -(bigW * bigW - g2 + w * w) * n;
}

void sFXBiquadFunctions::LFShelf(double gaindB, double f, double scale, double ts, sFXBiquad& out)
{
    const double a = Amplitude(gaindB);
    const double w = kTwoPi * f;
    const double bigW = w / std::tan(kPi * f * ts);
    // p / q equals a, which is the gain at DC; at half the sample rate p and q cancel out and the
    // gain is 1.
    const double p = a / (a + 1.0) * w * 2.0 * kPi;
    const double q = 1.0 / (a + 1.0) * w * 2.0 * kPi;
    const double n = 1.0 / ((bigW + q) * scale);
    out.mB0 = (bigW + p) * n;
    out.mB1 = (p - bigW) * n;
    out.mB2 = 0.0;
    out.mA1 = -(q - bigW) * n;
    out.mA2 = 0.0;
}

void sFXBiquadFunctions::HFShelf(double gaindB, double f, double scale, double ts, sFXBiquad& out)
{
    const double a = Amplitude(gaindB);
    const double w = kTwoPi * f;
    const double bigW = w / std::tan(kPi * f * ts);
    const double d = w * 0.159;
    // Mirror of the low shelf: e / h equals a, reached at half the sample rate, while DC keeps
    // gain 1.
    const double e = bigW * a / (a + 1.0);
    const double h = bigW / (a + 1.0);
    const double n = 1.0 / ((d + h) * scale);
    out.mB0 = (d + e) * n;
    out.mB1 = (d - e) * n;
    out.mB2 = 0.0;
    out.mA1 = -(d - h) * n;
    out.mA2 = 0.0;
}

void sFXBiquadFunctions::HPF(double q, double f, double scale, double ts, double fs, sFXBiquad& out)
{
    SecondOrder(q, f, scale, ts, fs, false, out);
}

void sFXBiquadFunctions::LPF(double q, double f, double scale, double ts, double fs, sFXBiquad& out)
{
    SecondOrder(q, f, scale, ts, fs, true, out);
}

void sFXBiquadFunctions::LPRC(double f, double scale, double ts, double fs, sFXBiquad& out)
{
    FirstOrder(f, scale, ts, fs, true, out);
}

void sFXBiquadFunctions::HPRC(double f, double scale, double ts, double fs, sFXBiquad& out)
{
    FirstOrder(f, scale, ts, fs, false, out);
}

void sFXBiquadFunctions::AllpassBPF(double width, double f, double scale, double ts, sFXBiquad& out)
{
    const double theta = kPi * f * ts;
    const double y = theta / (std::tan(theta) * width / theta);
    const double k = (1.0 - y) / (1.0 + y);
    const double c = std::cos(kTwoPi * f * ts);
    // The numerator is the denominator in reverse order, which keeps the level flat at scale 1 and
    // turns only the phase.
    out.mB0 = k / scale;
    out.mB1 = -(k + 1.0) * c / scale;
    out.mB2 = 1.0 / scale;
    out.mA1 = -out.mB1;
    out.mA2 = -out.mB0;
}

void sFXBiquadFunctions::AllpassLPF(double f, double scale, double ts, sFXBiquad& out)
{
    const double u = std::tan(kTwoPi * f * ts * 0.556);
    const double k = (u - 1.0) / (u + 1.0) / scale;
    // Both numerator terms are negated, so DC comes out inverted and half the sample rate does
    // not; AllpassHPF has it the other way round.
    out.mB0 = -k;
    out.mB1 = -1.0 / scale;
    out.mB2 = 0.0;
    out.mA1 = -k;
    out.mA2 = 0.0;
}

void sFXBiquadFunctions::AllpassHPF(double f, double scale, double ts, sFXBiquad& out)
{
    const double u = std::tan(kTwoPi * f * ts * 0.477);
    const double k = (u - 1.0) / (u + 1.0) / scale;
    out.mB0 = k;
    out.mB1 = 1.0 / scale;
    out.mB2 = 0.0;
    out.mA1 = -k;
    out.mA2 = 0.0;
}
