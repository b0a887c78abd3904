// Where the pinch-zoom item's content comes to rest: inside the view and on the cell grid, within
// the zoom limits. Changes of 20 pixels or less are applied at once, larger ones animated.
#include "QtGUIComponents/qml/QuickPinchZoom.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kImmediateDistance = 20.0;

// Narrow content rests at the near edge; wide content shows no gap at either side.
double ClampAxis(double value, double originTerm, double size, double view)
{
    const double near = value + originTerm;
    const double far = near + size;
    double result = value;
    if (far < view)
    {
        if (near < 0.0)
        {
            result = std::min(view - size, 0.0) - originTerm;
        }
        else if (size < view)
        {
            result = -originTerm;
        }
    }
    if (near > 0.0 && far > view)
    {
        result = -originTerm;
    }
    return result;
}
} // namespace

QPointF cQuickPinchZoom::ClampOffsetValue(QPointF offset, double zoom) const
{
    const double k = 1.0 - zoom;
    return QPointF(ClampAxis(offset.x(), mOrigin.x() * k, ContentWidth(zoom), width()),
                   ClampAxis(offset.y(), mOrigin.y() * k, ContentHeight(zoom), height()));
}

// The offset that puts the content's drawn edge (offset plus origin term) on the cell grid point
// nearest to it, in whole pixels. Measured on the drawn edge, not on offset and origin term apart,
// whose two remainders could add up to a whole cell's jump. An offset already on the grid stays
// put: the half pixel added for the others would push it one further.
double cQuickPinchZoom::SnapValueToCell(double value, double originCoordinate, double zoom) const
{
    const double cell = mCellSize * zoom;
    if (!(cell > 0.0))
    {
        return value;
    }
    const double snapped = value - std::remainder(value + originCoordinate * (1.0 - zoom), cell);
    if (std::abs(snapped - std::round(snapped)) < 1e-9)
    {
        return std::round(snapped);
    }
    // Halves round away from zero.
    return std::round(snapped + 0.5);
}

QPointF cQuickPinchZoom::SnapPointToCellAtZoom(QPointF offset, double zoom) const
{
    return QPointF(SnapValueToCell(offset.x(), mOrigin.x(), zoom), SnapValueToCell(offset.y(), mOrigin.y(), zoom));
}

Lazy<QParallelAnimationGroup> cQuickPinchZoom::ClampOffsetAndZoom(QPointF Offset, double Zoom)
{
    Lazy<QParallelAnimationGroup> group = MakeParallelGroup();
    if (mContentObject == nullptr)
    {
        return group;
    }
    const double zoom = Zoom > mMaxZoom ? mMaxZoom : (Zoom < mMinZoom ? mMinZoom : Zoom);
    const QPointF snapped = SnapPointToCellAtZoom(ClampOffsetValue(Offset, zoom), zoom);
    if (!qFuzzyCompare(zoom, Zoom))
    {
        Lazy<QPropertyAnimation> animation = AnimateZoomTo(zoom, this, QEasingCurve::InOutQuad);
        group.Resolve()->addAnimation(animation.Resolve());
    }
    if (snapped != Offset)
    {
        const QPointF moved = snapped - Offset;
        if (qAbs(moved.x()) + qAbs(moved.y()) <= kImmediateDistance)
        {
            setOffset(snapped);
        }
        else
        {
            Lazy<QPropertyAnimation> animation = AnimateOffsetTo(snapped, this, QEasingCurve::InOutQuad);
            group.Resolve()->addAnimation(animation.Resolve());
        }
    }
    return group;
}

void cQuickPinchZoom::ContentChangedSlot()
{
    if (!mGesturing && !mAnimating)
    {
        Lazy<QParallelAnimationGroup> clamp = ClampOffsetAndZoom(mOffset, mZoom);
        StartAnimationGroup(clamp);
    }
}
