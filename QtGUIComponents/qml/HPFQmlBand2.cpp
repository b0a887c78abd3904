/*
 * Computes a high-pass response curve and hands it to the band's base class for drawing. Sections
 * turns a slope and cutoff into one or two filter sections, Magnitude multiplies their complex
 * responses, and UpdateSPlaneCalculation converts the result to dB for every column. The column
 * frequencies come from the base class and have to match the current pixel width.
 */
#include "QtGUIComponents/qml/HPFQmlBand2.h"

#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"

#include "AES-Standards/GainConvert.h"

#include <cmath>

namespace
{
// The prototypes' constants, to the digits the engine's graphs take them.
constexpr double kButterworth2Q = 0.707106781187;
constexpr double kButterworth4Q1 = 0.541196100146;
constexpr double kButterworth4Q2 = 1.306562964876;
constexpr double kBesselWc = 1.44761713315;
constexpr double kBesselFirstOrder = 1.32267579991;
constexpr double kBesselQ = 0.691046625825;

// One high-pass section: first order s / (s + a), or second order s^2 / (s^2 + a s + b).
struct sHighPassSection
{
    int mOrder;
    double mA;
    double mB;
};

// Fills sections and returns how many are in use; the caller's array must have room for two.
int Sections(UBYTE type, double w0, sHighPassSection* sections)
{
    switch (type)
    {
    case nPEQ::HPF_BUTTERWORTH_18_DB:
        sections[0] = {1, w0, 0.0};
        sections[1] = {2, w0, w0 * w0};
        return 2;
    // At the cutoff each section's gain equals its Q, so the pair gives 0.5412 * 1.3066 = 0.7071,
    // which is -3 dB.
    case nPEQ::HPF_BUTTERWORTH_24_DB:
        sections[0] = {2, w0 / kButterworth4Q1, w0 * w0};
        sections[1] = {2, w0 / kButterworth4Q2, w0 * w0};
        return 2;
    case nPEQ::HPF_BESSEL_18_DB:
    {
        // A high pass divides the cutoff by the Bessel frequency factors, where a low pass would
        // multiply. At the cutoff the sections give about 0.798 and 0.886, together 0.707.
        const double wc = w0 / kBesselWc;
        sections[0] = {1, w0 / kBesselFirstOrder, 0.0};
        sections[1] = {2, wc / kBesselQ, wc * wc};
        return 2;
    }
    default:
        sections[0] = {2, w0 / kButterworth2Q, w0 * w0};
        return 1;
    }
}
} // namespace

cHPFQmlBand2::cHPFQmlBand2(QObject* parent) : cPEQQmlBandBase2(parent) {}

void cHPFQmlBand2::setPinchDelta(double) {}

void cHPFQmlBand2::SetType(UBYTE type)
{
    mHPFType = type;
    SetDirty(true);
}

// omega0 must be above zero: that keeps every denominator from vanishing, even at omega 0.
double cHPFQmlBand2::Magnitude(UBYTE type, double omega0, double omega, double omegaSquared)
{
    sHighPassSection sections[2];
    const int count = Sections(type, omega0, sections);
    double real = 1.0;
    double imaginary = 0.0;
    for (int s = 0; s < count; ++s)
    {
        const sHighPassSection& section = sections[s];
        // s = j omega: s is j omega, s^2 is -omega^2; the denominators a + j omega and
        // (b - omega^2) + j a omega.
        const double nr = section.mOrder == 1 ? 0.0 : -omegaSquared;
        const double ni = section.mOrder == 1 ? omega : 0.0;
        const double dr = section.mOrder == 1 ? section.mA : section.mB - omegaSquared;
        const double di = section.mOrder == 1 ? omega : section.mA * omega;
        const double denominator = dr * dr + di * di;
        // Complex division, done by multiplying with the conjugate of the denominator; the running
        // product is updated below.
        const double qr = (nr * dr + ni * di) / denominator;
        const double qi = (ni * dr - nr * di) / denominator;
        // Held in a local because the next line still needs the old real part.
        const double r = real * qr - imaginary * qi;
        imaginary = real * qi + imaginary * qr;
        real = r;
    }
    return std::hypot(real, imaginary);
}

void cHPFQmlBand2::UpdateSPlaneCalculation(bool full)
{
    cPEQQmlBackEnd2* const backEnd = GetBackEnd();
    if (backEnd == nullptr)
    {
        return;
    }
    const std::vector<double>& omegas = GetAngularFrequencies();
    const std::vector<double>& omegasSquared = GetSquaredAngularFrequencies();
    const int width = GetPixelWidth();
    // The loop below reads width + 1 entries of both tables, so a width of 300 needs 301. On a
    // mismatch the previous response stays.
    if (omegas.size() != size_t(width) + 1)
    {
        return;
    }
    const double w0 = kTwoPi * UWORDToFreq(GetFrequency());
    const UBYTE type = GetType();
    std::vector<double>& response = Response();
    response.clear();
    for (int column = 0; column <= width; ++column)
    {
        const double magnitude = Magnitude(type, w0, omegas[size_t(column)], omegasSquared[size_t(column)]);
        // At omega 0 the magnitude is 0 and its logarithm would be minus infinity.
        response.push_back(magnitude == 0.0 ? kSilenceDB : 20.0 * std::log10(magnitude));
    }
    PublishPaths(1, backEnd->GetGraphWidth() + 1.0, double(backEnd->GetHighGain()) * backEnd->GetPixelsPerDB());
    if (!full)
    {
        SetNeedsPolish(true);
    }
    else if (!IsBypassed() && GetAddToCombined() && backEnd->GetCalculateCombinedCurve())
    {
        backEnd->SetCombinedPathDirty();
    }
}
