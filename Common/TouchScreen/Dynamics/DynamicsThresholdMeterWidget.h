#pragma once

// The threshold meter beside a dynamics unit's band: the bar meter with a threshold mark of the FX
// panels, fed a threshold in plain 1/256 dB (the parameter's own scale) rather than with the 18 dB
// meter offset. GUI thread; a Qt child of its band panel; the level arrives through its driver.
#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"

class cDynamicsThresholdMeterWidget : public cFXThresholdMeterWidget
{
    Q_OBJECT
public:
    cDynamicsThresholdMeterWidget(SWORD minimum, SWORD maximum, QWidget* parent);

    // threshold in 1/256 dB; the mark sits 18 dB lower on the meter's scale.
    void SetThreshold(SWORD threshold);
    // What the last SetThreshold gave, in 1/256 dB.
    SWORD GetDynamicsThreshold() const { return mDynamicsThreshold; }

private:
    SWORD mDynamicsThreshold = 0;
};
