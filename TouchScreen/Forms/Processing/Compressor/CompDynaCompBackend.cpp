/*
 * Creates the dyna-comp panel's drivers in the constructor, mixing table-driven rotaries, a linear
 * gain rotary, stepped strips and plain meters. The base class does the linking. Several meters
 * share a source id, so the same reading can appear in two forms.
 */
#include "TouchScreen/Forms/Processing/Compressor/CompDynaCompBackend.h"

#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/StageBox/MightyCompReleaseLookup.h"
#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

cCompDynaCompBackend::cCompDynaCompBackend(const cControlData& controlData, QObject* parent)
    : cCompModelBackend(controlData, parent)
{
    mDetectorSwitchDriver = Boolean("Comp Dyna Comp Detector Switch", 0x106A);
    // Threshold and release pass the address of a lookup table in place of a minimum and maximum.
    mThresholdDriver = NonLinear("Comp Dyna Comp Threshold Rotary", &nCompLookups::MightyCompInGain(), 0x106B);
    mReleaseDriver = NonLinear("Comp Dyna Comp Release Rotary", &nCompLookups::MightyCompRelease(), 0x106C);
    mGainDriver = Continuous("Comp Dyna Comp Makeup Gain Rotary", 0x6E00, 0x9200, kGainParameter, kGainRangeParameter);
    mInputMeterDriver = Stepped(COMP_DYNA_COMP_STRIP_STEPS, 18 * 256, "Comp Dyna Comp Input Strip Meter", 32767, -768,
                                BALLISTICS_NONE, 0x18EC);
    // Takes id 0x18EE, as the left peak lamp does, so this one output strip follows the left
    // reading; 0x18F0 reaches only the right lamp.
    mOutputMeterDriver = Stepped(COMP_DYNA_COMP_STRIP_STEPS, 18 * 256, "Comp Dyna Comp Output Strip Meter", 32767, -768,
                                 BALLISTICS_NONE, 0x18EE);
    mGrMeterDriver = Stepped(COMP_DYNA_COMP_GR_STEPS, 0, "Comp Dyna Comp Gain Reduction Strip Meter", 32767, -32767,
                             BALLISTICS_DEFAULT, 0x18EA);
    mLeftPeakLEDDriver = Meter("Comp Dyna Comp Left Peak Meter", -15360, 0, 32767, -768, BALLISTICS_NONE, 0x18EE);
    mRightPeakLEDDriver = Meter("Comp Dyna Comp Right Peak Meter", -15360, 0, 32767, -768, BALLISTICS_NONE, 0x18F0);
}
