// The pinch-zoom item's flick at the end of a gesture: a pinch carries on a little in its
// direction (less the slower the updates came), the offset snaps to the grid, then all is clamped.
#include "QtGUIComponents/qml/QuickPinchZoom.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QtMath>

namespace
{
// A change of zoom worth animating, and of offset (sum of both axes).
constexpr double kZoomStep = 0.05;
constexpr double kOffsetStep = 20.0;
constexpr double kCarryOn = 0.95;
} // namespace

void cQuickPinchZoom::Flick()
{
    double step = (mPinchRatio - 1.0) * kCarryOn;
    if (mEventInterval != 0.0)
    {
        step /= mEventInterval;
    }
    double target = mZoom * (1.0 + step);
    target = target > mMaxZoomOvershoot ? mMaxZoomOvershoot : (target < mMinZoomOvershoot ? mMinZoomOvershoot : target);
    const QPointF snapped = SnapPointToCellAtZoom(mOffset, target);
    mPinchRatio = 1.0;

    Lazy<QSequentialAnimationGroup> sequence = MakeSequentialGroup();
    Lazy<QParallelAnimationGroup> flick = MakeParallelGroup();
    const double zoomChange = qAbs(target - mZoom);
    const bool zooms = zoomChange > kZoomStep;
    if (zooms)
    {
        Lazy<QPropertyAnimation> animation = AnimateZoomTo(target, this, QEasingCurve::OutQuad);
        flick.Resolve()->addAnimation(animation.Resolve());
    }
    const double moved = qAbs(snapped.x() - mOffset.x()) + qAbs(snapped.y() - mOffset.y());
    if (zooms || moved > kOffsetStep)
    {
        Lazy<QPropertyAnimation> animation = AnimateOffsetTo(snapped, this, QEasingCurve::OutQuad);
        flick.Resolve()->addAnimation(animation.Resolve());
        sequence.Resolve()->addAnimation(flick.Resolve());
    }
    if (moved <= kOffsetStep && snapped != mOffset)
    {
        setOffset(snapped);
    }
    // Clamped for the state the flick will reach, run after it.
    Lazy<QParallelAnimationGroup> clamp =
        ClampOffsetAndZoom(moved > kOffsetStep ? snapped : mOffset, zooms ? target : mZoom);
    if (clamp.IsResolved())
    {
        sequence.Resolve()->addAnimation(clamp.Resolve());
    }
    StartAnimationGroup(sequence);
}
