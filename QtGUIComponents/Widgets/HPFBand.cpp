/*
 * Turns a high-pass corner and slope into analogue filter sections from which the EQ curve is
 * evaluated. A changed slope is stored at once, and the widget is asked for a recalculation if the
 * pixel width is set. That recalculation reads type and frequency afresh, builds one or two
 * sections and passes them to EvaluateSections.
 */
#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/ColourPalette.h"

#include "QtGUIComponents/Widgets/ParametricWidget.h"

#include "AES-Standards/GainConvert.h"

QColor HPFBandSmallColour(110, 189, 70);

namespace
{
// Pole quality of the second-order Butterworth sections.
constexpr double kButterworthQ = 0.707106781187;
constexpr double kButterworth4Q1 = 0.541196100146;
constexpr double kButterworth4Q2 = 1.306562964876;
// The third-order Bessel's real pole and its pair's frequency and quality, for a -3 dB corner.
constexpr double kBesselRealPole = 1.32267579991;
constexpr double kBesselPairFrequency = 1.44761713315;
constexpr double kBesselPairQ = 0.691046625825;

// Coefficients rise in powers of s, numerator first: s^2 / (omega^2 + (omega / q) s + s^2).
sSPlaneSection SecondOrderHighPass(double omega, double q)
{
    return sSPlaneSection{0.0, 0.0, 1.0, omega * omega, omega / q, 1.0};
}

sSPlaneSection FirstOrderHighPass(double pole)
{
    return sSPlaneSection{0.0, 1.0, 0.0, pole, 1.0, 0.0};
}
} // namespace

cHPFBand::cHPFBand(cParametricWidget* widget, bool fillOnly) : cPFBand(widget, fillOnly)
{
    SetFreqRange(10699, 41314);
    mColour = ColourOf(GRAPHICS_FACTORY_RGBA[13]);
    mSmallColour = HPFBandSmallColour;
}

void cHPFBand::SetHPFType(nPEQ::eHighPassType type)
{
    if (mHPFType.exchange(type) != type && mPixelWidthSet)
    {
        mWidget->RequestSPlaneCalculation(this);
    }
}

int cHPFBand::Sections(nPEQ::eHighPassType type, double omegaC, sSPlaneSection* sections)
{
    switch (type)
    {
    case nPEQ::HPF_BUTTERWORTH_18_DB:
        sections[0] = FirstOrderHighPass(omegaC);
        sections[1] = SecondOrderHighPass(omegaC, 1.0);
        return 2;
    case nPEQ::HPF_BUTTERWORTH_24_DB:
        // The two qualities multiply to 0.7071, which puts the cascade at -3 dB at omegaC.
        sections[0] = SecondOrderHighPass(omegaC, kButterworth4Q1);
        sections[1] = SecondOrderHighPass(omegaC, kButterworth4Q2);
        return 2;
    case nPEQ::HPF_BESSEL_18_DB:
        // A high-pass divides by the low-pass factors: a 100 Hz corner puts the real pole at 75.6
        // Hz and the pair at 69.1 Hz.
        sections[0] = FirstOrderHighPass(omegaC / kBesselRealPole);
        sections[1] = SecondOrderHighPass(omegaC / kBesselPairFrequency, kBesselPairQ);
        return 2;
    default:
        sections[0] = SecondOrderHighPass(omegaC, kButterworthQ);
        return 1;
    }
}

void cHPFBand::UpdateSPlaneCalculation(const cPEQGraph* graph)
{
    // Cleared before type and frequency are read, so a change during the evaluation can ask for
    // another run.
    mCalculationRequested = false;
    sSPlaneSection sections[2];
    const int count = Sections(mHPFType, kTwoPi * UWORDToFreq(mFreq), sections);
    EvaluateSections(graph, sections, count);
}
