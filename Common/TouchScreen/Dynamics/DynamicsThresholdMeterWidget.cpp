#include "Common/TouchScreen/Dynamics/DynamicsThresholdMeterWidget.h"

#include <algorithm>

cDynamicsThresholdMeterWidget::cDynamicsThresholdMeterWidget(SWORD minimum, SWORD maximum, QWidget* parent)
    : cFXThresholdMeterWidget(minimum, maximum, parent)
{
}

void cDynamicsThresholdMeterWidget::SetThreshold(SWORD threshold)
{
    mDynamicsThreshold = threshold;
    const int marked = std::max(int(threshold) - int(kThresholdOffset), -32768);
    cFXThresholdMeterWidget::SetThreshold(SWORD(marked));
}
