#pragma once

// A bar meter with a mark at a threshold, as the dynamics panels show beside a band: the level
// comes through the meter's driver like any meter's; the mark follows SetThreshold. GUI thread for
// the mark; the level is the bar meter's (see cMeterWidget). A Qt child of its panel.
#include "QtGUIComponents/Widgets/MeterWidget.h"

class cFXThresholdMeterWidget : public cMeterWidget
{
    Q_OBJECT
public:
    // The offset that thresholds carry over meter levels: 18 dB in 1/256 dB.
    static constexpr SWORD kThresholdOffset = 4608;
    static constexpr eMeterStyle kMeterStyle = 5;
    static constexpr QColor kMarkColour{255, 210, 0, 255};

    cFXThresholdMeterWidget(SWORD minimum, SWORD maximum, QWidget* parent);

    // In 1/256 dB with the offset; repaints only the strip between the old and the new mark.
    void SetThreshold(SWORD threshold);
    SWORD GetThreshold() const { return mThreshold; }
    // The mark's row, from the top; -1 when the threshold lies outside the meter.
    int GetMarkY() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int MarkYOf(SWORD threshold) const;

    const SWORD mMinimum;
    const SWORD mMaximum;
    SWORD mThreshold = kThresholdOffset;
};
