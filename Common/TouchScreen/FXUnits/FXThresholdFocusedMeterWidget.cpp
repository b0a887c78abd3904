#include "Common/TouchScreen/FXUnits/FXThresholdFocusedMeterWidget.h"

#include <algorithm>

cFXThresholdFocusedMeterWidget::cFXThresholdFocusedMeterWidget(SWORD minimum, SWORD maximum, QWidget* parent)
    : cMeterWidget(parent), mMinimum(minimum), mMaximum(maximum), mWindowMinimum(minimum), mWindowMaximum(maximum)
{
    Init(minimum, maximum, kMeterStyle, nullptr, kThresholdOffset);
}

void cFXThresholdFocusedMeterWidget::SetThreshold(SWORD threshold)
{
    if (threshold == mThreshold)
    {
        return;
    }
    mThreshold = threshold;
    // Held inside the word, so that a threshold at either end cannot wrap the window round.
    const int shift = int(threshold) - kThresholdOffset;
    mWindowMinimum = SWORD(std::clamp(int(mMinimum) + shift, -32768, 32767 - (mMaximum - mMinimum)));
    mWindowMaximum = SWORD(mWindowMinimum + (mMaximum - mMinimum));
    SetMinAndMaxGain(mWindowMinimum, mWindowMaximum);
    update();
}
