/*
 * Gives the shared band code its colours and frequency range, and supplies the second-order
 * section from which the curve is evaluated.
 */
#include "QtGUIComponents/Widgets/LPFBand.h"
#include "QtGUIComponents/ColourPalette.h"

#include "AES-Standards/GainConvert.h"

QColor LPFBandSmallColour(243, 235, 40);

cLPFBand::cLPFBand(cParametricWidget* widget, bool fillOnly) : cPFBand(widget, fillOnly)
{
    SetFreqRange(10699, 56622);
    mColour = ColourOf(GRAPHICS_FACTORY_RGBA[14]);
    mSmallColour = LPFBandSmallColour;
}

void cLPFBand::UpdateSPlaneCalculation(const cPEQGraph* graph)
{
    mCalculationRequested = false;
    const double omega = kTwoPi * UWORDToFreq(mFreq);
    // A Q of 0.707 gives a gain of 1 at 0 Hz and 0.707, about -3 dB, at the set frequency.
    const sSPlaneSection section{omega * omega, 0.0, 0.0, omega * omega, omega / 0.707106781187, 1.0};
    EvaluateSections(graph, &section, 1);
}
