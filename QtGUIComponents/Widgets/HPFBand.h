#pragma once

// The high-pass filter band of the EQ graph, in the four slopes the
// processing pages offer. Owned by the widget; the type is written by the
// syscall thread and read by the GUI thread, so it is atomic.
#include "QtGUIComponents/Widgets/PFBand.h"

#include "StageBox/Core/HighPassFilter.h"

// The opaque small colour of the HPF band.
extern QColor HPFBandSmallColour;

class cHPFBand : public cPFBand
{
public:
    cHPFBand(cParametricWidget* widget, bool fillOnly);

    void UpdateSPlaneCalculation(const cPEQGraph* graph) override;
    nPEQ::eHighPassType GetHPFType() const { return mHPFType; }
    void SetHPFType(nPEQ::eHighPassType type);

    // The sections of a type at a corner of omegaC rad/s; how many (at most two).
    static int Sections(nPEQ::eHighPassType type, double omegaC, sSPlaneSection* sections);

    std::atomic<nPEQ::eHighPassType> mHPFType{nPEQ::HPF_BUTTERWORTH_12_DB};
};
