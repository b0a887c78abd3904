#pragma once

// A narrow bar meter that shows only the levels around a threshold: its window of levels keeps its
// width and moves with the threshold, so that a small box shows how near the threshold the signal
// runs. GUI thread for the window; the level is the bar meter's. A Qt child of its value box.
#include "QtGUIComponents/Widgets/MeterWidget.h"

class cFXThresholdFocusedMeterWidget : public cMeterWidget
{
    Q_OBJECT
public:
    static constexpr SWORD kThresholdOffset = 4608;
    static constexpr eMeterStyle kMeterStyle = 5;

    // minimum and maximum: the window at a threshold of 0 dB (the offset alone).
    cFXThresholdFocusedMeterWidget(SWORD minimum, SWORD maximum, QWidget* parent);

    // In 1/256 dB with the offset; the window moves by the threshold's change and the meter redraws.
    void SetThreshold(SWORD threshold);
    SWORD GetThreshold() const { return mThreshold; }
    SWORD GetWindowMinimum() const { return mWindowMinimum; }
    SWORD GetWindowMaximum() const { return mWindowMaximum; }

private:
    const SWORD mMinimum;
    const SWORD mMaximum;
    SWORD mThreshold = kThresholdOffset;
    SWORD mWindowMinimum;
    SWORD mWindowMaximum;
};
