#include "TouchScreen/Forms/Processing/Compressor/CompDynaCompBackend.h"

#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/StageBox/MightyCompReleaseLookup.h"
#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"

cCompDynaCompBackend::cCompDynaCompBackend(const cControlData& controlData, QObject* parent)
    : cCompModelBackend(controlData, parent)
{
    // Built once; the drivers keep pointers to them.
    static const cMightyCompInGainLookup threshold;
    static const cMightyCompReleaseLookup release;
    mDetectorSwitchDriver = Boolean("Comp Dyna Comp Detector Switch", 0x106A);
    mThresholdDriver = NonLinear("Comp Dyna Comp Threshold Rotary", &threshold, 0x106B);
    mReleaseDriver = NonLinear("Comp Dyna Comp Release Rotary", &release, 0x106C);
    mGainDriver = Continuous("Comp Dyna Comp Makeup Gain Rotary", 0x6E00, 0x9200, kGainParameter, kGainRangeParameter);
    mInputMeterDriver = Stepped(nCompStepTables::G(), 18 * 256, "Comp Dyna Comp Input Strip Meter", 32767, -768,
                                BALLISTICS_NONE, 0x18EC);
    mOutputMeterDriver = Stepped(nCompStepTables::G(), 18 * 256, "Comp Dyna Comp Output Strip Meter", 32767, -768,
                                 BALLISTICS_NONE, 0x18EE);
    mGrMeterDriver = Stepped(nCompStepTables::H(), 0, "Comp Dyna Comp Gain Reduction Strip Meter", 32767, -32767,
                             BALLISTICS_DEFAULT, 0x18EA);
    mLeftPeakLEDDriver = Meter("Comp Dyna Comp Left Peak Meter", -15360, 0, 32767, -768, BALLISTICS_NONE, 0x18EE);
    mRightPeakLEDDriver = Meter("Comp Dyna Comp Right Peak Meter", -15360, 0, 32767, -768, BALLISTICS_NONE, 0x18F0);
}
