// The pinch-zoom item's touch-pad gestures: a touch pad either pans or zooms, decided once per
// gesture by what its fingers do first.
#include "QtGUIComponents/qml/QuickPinchZoom.h"

#include <QtMath>

namespace
{
// A pinch beyond 4% either way is a zoom; a centre movement over 5 pixels first is a pan.
constexpr double kZoomRatioBelow = 0.96;
constexpr double kZoomRatioAbove = 1.04;
constexpr double kPanDistance = 5.0;
} // namespace

void cQuickPinchZoom::DecideTouchPadMode(int points, double ratio, QPointF delta)
{
    if (!mTouchPadGesture || mTouchPadMode != TOUCH_PAD_UNDECIDED)
    {
        return;
    }
    if (points >= 2 && (ratio < kZoomRatioBelow || ratio > kZoomRatioAbove))
    {
        mTouchPadMode = TOUCH_PAD_ZOOM_ONLY;
    }
    else if (qAbs(delta.x()) + qAbs(delta.y()) > kPanDistance)
    {
        mTouchPadMode = TOUCH_PAD_PAN_ONLY;
    }
}
