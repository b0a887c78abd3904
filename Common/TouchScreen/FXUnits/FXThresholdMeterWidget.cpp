#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"

#include <QPainter>

#include <algorithm>

cFXThresholdMeterWidget::cFXThresholdMeterWidget(SWORD minimum, SWORD maximum, QWidget* parent)
    : cMeterWidget(parent), mMinimum(minimum), mMaximum(maximum)
{
    Init(minimum, maximum, kMeterStyle, nullptr, kThresholdOffset);
}

int cFXThresholdMeterWidget::MarkYOf(SWORD threshold) const
{
    const int level = int(threshold) - kThresholdOffset;
    if (mMaximum <= mMinimum || level < mMinimum || level > mMaximum || height() < 1)
    {
        return -1;
    }
    const double share = double(level - mMinimum) / double(mMaximum - mMinimum);
    return std::min(height() - 1, int((1.0 - share) * (height() - 1) + 0.5));
}

int cFXThresholdMeterWidget::GetMarkY() const { return MarkYOf(mThreshold); }

void cFXThresholdMeterWidget::SetThreshold(SWORD threshold)
{
    if (threshold == mThreshold)
    {
        return;
    }
    const int before = MarkYOf(mThreshold);
    mThreshold = threshold;
    const int after = MarkYOf(mThreshold);
    if (before < 0 && after < 0)
    {
        return;
    }
    const int top = std::min(before < 0 ? after : before, after < 0 ? before : after);
    const int bottom = std::max(before, after);
    update(QRect(0, top - 1, width(), bottom - top + 3));
}

void cFXThresholdMeterWidget::paintEvent(QPaintEvent* event)
{
    cMeterWidget::paintEvent(event);
    const int y = GetMarkY();
    if (y < 0)
    {
        return;
    }
    QPainter painter(this);
    painter.fillRect(QRect(0, y - 1, width(), 2), kMarkColour);
}
