// The pinch-zoom item's touch gestures: a touch sequence begins, updates (pan with axis lock and
// edge resistance, pinch with damping beyond the zoom limits) and ends in a tap zoom or a flick.
#include "QtGUIComponents/qml/QuickPinchZoom.h"

#include "JVNet/Core/Trace.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace
{
// Pan or centre movement (sum of both axes) above which a touch is a drag, not a tap.
constexpr double kTapDistance = 20.0;
// Below this zoom a tap zooms in to it.
constexpr double kTapZoom = 0.4;
// The most sideways (or vertical) movement the axis lock ignores.
constexpr double kAxisLockLimit = 60.0;

double ManhattanLength(QPointF point)
{
    return qAbs(point.x()) + qAbs(point.y());
}

// Which steps a touch event runs; a touch pad says so by its points' states, a screen by the type.
struct sTouchSteps
{
    bool mBegin = false;
    bool mUpdate = false;
    bool mEnd = false;
    bool mTouchPad = false;
};

sTouchSteps ClassifyTouch(const QTouchEvent* event)
{
    sTouchSteps steps;
    if (event->device() != nullptr && event->device()->type() == QTouchDevice::TouchPad)
    {
        const Qt::TouchPointStates states = event->touchPointStates();
        steps.mBegin = states.testFlag(Qt::TouchPointPressed);
        steps.mUpdate = states.testFlag(Qt::TouchPointMoved);
        steps.mEnd = states.testFlag(Qt::TouchPointReleased);
        steps.mTouchPad = true;
        return steps;
    }
    steps.mBegin = event->type() == QEvent::TouchBegin;
    steps.mUpdate = event->type() == QEvent::TouchUpdate;
    steps.mEnd = event->type() == QEvent::TouchEnd;
    return steps;
}

bool IsTouchType(QEvent::Type type)
{
    return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd ||
           type == QEvent::TouchCancel;
}
} // namespace

void cQuickPinchZoom::touchEvent(QTouchEvent* event)
{
    if (!mNavigationEnabled)
    {
        return;
    }
    if (!IsTouchType(event->type()))
    {
        QQuickItem::touchEvent(event);
    }
    if (!HasContentObject())
    {
        return;
    }
    // A cancelled sequence has no end to flick or tap from: it stops here and comes to rest.
    if (event->type() == QEvent::TouchCancel)
    {
        CancelGesture();
        return;
    }
    const sTouchSteps steps = ClassifyTouch(event);
    const QList<QTouchEvent::TouchPoint>& points = event->touchPoints();
    const quint64 timestamp = event->timestamp();
    if (steps.mBegin)
    {
        mTouchPadGesture = mTouchPadGesture || steps.mTouchPad;
        mLastTimestamp = timestamp;
        BeginGesture(points);
    }
    if (steps.mUpdate)
    {
        // Smoothed time between updates; a clock that went back counts as no time.
        const double elapsed = double(qint64(timestamp) - qint64(mLastTimestamp));
        mEventInterval =
            timestamp != 0 && mLastTimestamp != 0 ? std::max(0.0, elapsed) + 0.25 * mEventInterval : 0.0;
        mLastTimestamp = timestamp;
        UpdateGesture(points);
    }
    if (steps.mEnd)
    {
        EndGesture(points);
        mLastTimestamp = 0;
        if (steps.mTouchPad)
        {
            mTouchPadGesture = false;
        }
    }
}

void cQuickPinchZoom::BeginGesture(const QList<QTouchEvent::TouchPoint>& points)
{
    mTouchPadMode = TOUCH_PAD_UNDECIDED;
    CancelAnimations();
    FoldOriginIntoOffset();
    mPinchRatio = 1.0;
    mGestureStartCentre = Centre(AllUnreleasedPointsPos(points));
    // The pivot becomes the content point under the fingers, so a pinch zooms about it.
    UpdateOrigin(mGestureStartCentre);
    mTouchPoints.clear();
    RememberPoints(points);
}

// Keeps the points that continue: neither released now nor missing from the event.
void cQuickPinchZoom::PruneTouchPoints(const QList<QTouchEvent::TouchPoint>& points)
{
    QSet<int> present;
    for (const QTouchEvent::TouchPoint& point : points)
    {
        present.insert(point.id());
        if (point.state() == Qt::TouchPointReleased)
        {
            mTouchPoints.remove(point.id());
        }
    }
    for (auto known = mTouchPoints.begin(); known != mTouchPoints.end();)
    {
        known = present.contains(known.key()) ? std::next(known) : mTouchPoints.erase(known);
    }
}

void cQuickPinchZoom::UpdateGesture(const QList<QTouchEvent::TouchPoint>& points)
{
    PruneTouchPoints(points);
    const QVector<QPointF> previous = mTouchPoints.values().toVector();
    const QVector<QPointF> current = PreExistingPointsPos(points);
    const QPointF delta = Centre(current) - Centre(previous);
    QPointF pan = mTouchPadGesture ? delta * 2.0 : delta;
    if (ManhattanLength(pan) > kTapDistance || current.size() >= 2)
    {
        setGesturing(true);
    }
    ApplyAxisLock(Centre(current), pan);
    ApplyEdgeResistance(pan);
    double ratio = 1.0;
    double applied = 1.0;
    if (current.size() >= 2)
    {
        ratio = (Deviation(current) + 1.0) / (Deviation(previous) + 1.0);
        applied = DampedRatio(ratio);
    }
    // Points without a position (a device's junk) move nothing rather than make the view NaN.
    if (!std::isfinite(pan.x()) || !std::isfinite(pan.y()))
    {
        pan = QPointF(0, 0);
    }
    if (!std::isfinite(applied))
    {
        ratio = applied = 1.0;
    }
    DecideTouchPadMode(current.size(), ratio, delta);
    if (mTouchPadMode != TOUCH_PAD_ZOOM_ONLY)
    {
        setOffset(mOffset + pan);
    }
    if (mTouchPadMode != TOUCH_PAD_PAN_ONLY)
    {
        setZoom(mZoom * applied);
        mPinchRatio = applied;
    }
    mTouchPoints.clear();
    RememberPoints(points);
}

void cQuickPinchZoom::EndGesture(const QList<QTouchEvent::TouchPoint>& points)
{
    const QPointF centre = Centre(AllPointsPos(points));
    const bool tap = ManhattanLength(centre - mGestureStartCentre) < kTapDistance || mTouchPadGesture;
    if (tap && mZoom < kTapZoom)
    {
        zoomToAt(kTapZoom, centre, QEasingCurve::OutQuad);
    }
    else
    {
        Flick();
    }
    ResetGestureState();
}

// No flick and no tap zoom: the points are forgotten and the content is clamped where it is.
void cQuickPinchZoom::CancelGesture()
{
    mTouchPoints.clear();
    mLastTimestamp = 0;
    mEventInterval = 0.0;
    mPinchRatio = 1.0;
    mTouchPadGesture = false;
    ResetGestureState();
    Lazy<QParallelAnimationGroup> clamp = ClampOffsetAndZoom(mOffset, mZoom);
    StartAnimationGroup(clamp);
}

void cQuickPinchZoom::ResetGestureState()
{
    mAxisLockReleased = false;
    setGesturing(false);
    mTouchPadMode = TOUCH_PAD_UNDECIDED;
}

void cQuickPinchZoom::RememberPoints(const QList<QTouchEvent::TouchPoint>& points)
{
    for (const QTouchEvent::TouchPoint& point : points)
    {
        if (point.state() != Qt::TouchPointReleased)
        {
            mTouchPoints.insert(point.id(), MapTouchPoint(point.screenPos()));
        }
    }
}

// A clearly vertical drag keeps x, a clearly horizontal one keeps y; anything else frees both axes
// for the rest of the gesture.
void cQuickPinchZoom::ApplyAxisLock(QPointF centre, QPointF& pan)
{
    if (mAxisLockReleased)
    {
        return;
    }
    const QPointF moved = centre - mGestureStartCentre;
    if (std::min(kAxisLockLimit, qAbs(moved.y()) / 2.0) > qAbs(moved.x()))
    {
        pan.setX(0.0);
    }
    else if (std::min(kAxisLockLimit, qAbs(moved.x()) / 2.0) > qAbs(moved.y()))
    {
        pan.setY(0.0);
    }
    else
    {
        mAxisLockReleased = true;
    }
}

namespace
{
// Past an edge the pan slows the further the content has been pulled away from it.
double ResistedStep(double step, double near, double size, double view)
{
    const double far = near + size;
    if ((far < view && (near < 0.0 || size < view)) || (near > 0.0 && far > view))
    {
        return step / (std::min(qAbs(near), qAbs(view - far)) / 10.0 + 1.0);
    }
    return step;
}
} // namespace

void cQuickPinchZoom::ApplyEdgeResistance(QPointF& pan) const
{
    const double k = 1.0 - mZoom;
    const double left = mOffset.x() + pan.x() + mOrigin.x() * k;
    const double top = mOffset.y() + pan.y() + mOrigin.y() * k;
    pan.setX(ResistedStep(pan.x(), left, ContentWidth(mZoom), width()));
    pan.setY(ResistedStep(pan.y(), top, ContentHeight(mZoom), height()));
}

// Beyond the limits the pinch only creeps, towards the overshoot limits.
double cQuickPinchZoom::DampedRatio(double ratio) const
{
    if (ratio * mZoom > mMaxZoom)
    {
        return (ratio - 1.0) * 2.0 * (mMaxZoomOvershoot - mZoom) + 1.0;
    }
    if (ratio * mZoom < mMinZoom)
    {
        return (ratio - 1.0) * 2.0 * (mZoom - mMinZoomOvershoot) + 1.0;
    }
    return ratio;
}

QVector<QPointF> cQuickPinchZoom::AllPointsPos(const QList<QTouchEvent::TouchPoint>& points) const
{
    QVector<QPointF> positions;
    for (const QTouchEvent::TouchPoint& point : points)
    {
        positions.append(MapTouchPoint(point.screenPos()));
    }
    return positions;
}

QVector<QPointF> cQuickPinchZoom::AllUnreleasedPointsPos(const QList<QTouchEvent::TouchPoint>& points) const
{
    QVector<QPointF> positions;
    for (const QTouchEvent::TouchPoint& point : points)
    {
        if (point.state() != Qt::TouchPointReleased)
        {
            positions.append(MapTouchPoint(point.screenPos()));
        }
    }
    return positions;
}

// The points that were already down at the previous event.
QVector<QPointF> cQuickPinchZoom::PreExistingPointsPos(const QList<QTouchEvent::TouchPoint>& points) const
{
    QVector<QPointF> positions;
    for (const QTouchEvent::TouchPoint& point : points)
    {
        const Qt::TouchPointState state = point.state();
        const bool down = state == Qt::TouchPointPressed || state == Qt::TouchPointMoved ||
                          state == Qt::TouchPointStationary;
        if (down && mTouchPoints.contains(point.id()))
        {
            positions.append(MapTouchPoint(point.screenPos()));
        }
    }
    return positions;
}

QPointF cQuickPinchZoom::Centre(const QVector<QPointF>& points)
{
    if (points.isEmpty())
    {
        return QPointF(0, 0);
    }
    QPointF sum(0, 0);
    for (const QPointF& point : points)
    {
        sum += point;
    }
    return sum / double(points.size());
}

double cQuickPinchZoom::Deviation(const QVector<QPointF>& points)
{
    if (points.isEmpty())
    {
        return 0.0;
    }
    const QPointF centre = Centre(points);
    double sum = 0.0;
    for (const QPointF& point : points)
    {
        sum += std::hypot(point.x() - centre.x(), point.y() - centre.y());
    }
    const double deviation = sum / double(points.size());
    if (std::isnan(deviation))
    {
        DEBUG_ERR_TRACE("Deviation is nan");
    }
    return deviation;
}
