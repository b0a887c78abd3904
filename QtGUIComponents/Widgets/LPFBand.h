#pragma once

// The 12 dB/octave low-pass filter band of the EQ graph. Owned by the widget.
#include "QtGUIComponents/Widgets/PFBand.h"

// The opaque small colour of the LPF band.
extern QColor LPFBandSmallColour;

class cLPFBand : public cPFBand
{
public:
    cLPFBand(cParametricWidget* widget, bool fillOnly);

    void UpdateSPlaneCalculation(const cPEQGraph* graph) override;
};
