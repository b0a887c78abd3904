// The pinch-zoom item's filter of its children's input: a mouse drag over a child becomes a
// one-point touch gesture, and touches over children are the item's once they move the content.
#include "QtGUIComponents/qml/QuickPinchZoom.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QtMath>

#include <memory>

namespace
{
// A single point that moved this far (sum of both axes) from the start is the item's.
constexpr double kWantedDistance = 20.0;
// Below this zoom a finished touch is the item's: it zooms in rather than clicks.
constexpr double kTapZoom = 0.4;
} // namespace

bool cQuickPinchZoom::childMouseEventFilter(QQuickItem* child, QEvent* event)
{
    if (!mNavigationEnabled)
    {
        return false;
    }
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    {
        if (!HasContentObject())
        {
            return false;
        }
        const std::unique_ptr<QTouchEvent> touch(ConstructTouchEvent(static_cast<QMouseEvent*>(event)));
        return childMouseEventFilter(child, touch.get());
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return FilterChildTouch(child, static_cast<QTouchEvent*>(event));
    default:
        return false;
    }
}

bool cQuickPinchZoom::FilterChildTouch(QQuickItem* child, QTouchEvent* event)
{
    if (!HasContentObject())
    {
        return false;
    }
    touchEvent(event);
    if (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate)
    {
        if (IsEventWanted(event))
        {
            // The child lets go of what it started; the rest of the gesture is the item's.
            QCoreApplication::postEvent(child, new QTouchEvent(QEvent::TouchCancel));
            return true;
        }
        return false;
    }
    return mZoom < kTapZoom || IsEventWanted(event);
}

bool cQuickPinchZoom::IsEventWanted(QTouchEvent* event) const
{
    const QList<QTouchEvent::TouchPoint>& points = event->touchPoints();
    if (points.size() > 1)
    {
        event->accept();
        return true;
    }
    if (points.size() == 1 && points.first().state() != Qt::TouchPointReleased)
    {
        const QPointF moved = Centre(AllUnreleasedPointsPos(points)) - mGestureStartCentre;
        if (qAbs(moved.x()) + qAbs(moved.y()) > kWantedDistance)
        {
            event->accept();
            return true;
        }
    }
    return false;
}

// Mouse input made from touch is left alone: its touch events are filtered instead.
QTouchEvent* cQuickPinchZoom::ConstructTouchEvent(QMouseEvent* event)
{
    if (event->source() != Qt::MouseEventNotSynthesized)
    {
        return new QTouchEvent(QEvent::None);
    }
    const QPointF screen(event->screenPos().toPoint());
    QEvent::Type type = QEvent::None;
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        mSyntheticPoint.setState(Qt::TouchPointPressed);
        mSyntheticPoint.setPos(screen);
        mSyntheticPoint.setScreenPos(screen);
        mSyntheticPoint.setLastPos(screen);
        mSyntheticPoint.setLastScreenPos(screen);
        mSyntheticPoint.setStartPos(screen);
        mSyntheticPoint.setStartScreenPos(screen);
        type = QEvent::TouchBegin;
        break;
    case QEvent::MouseButtonRelease:
        mSyntheticPoint.setState(Qt::TouchPointReleased);
        type = QEvent::TouchEnd;
        break;
    case QEvent::MouseMove:
        mSyntheticPoint.setState(Qt::TouchPointMoved);
        mSyntheticPoint.setLastPos(mSyntheticPoint.pos());
        mSyntheticPoint.setLastScreenPos(mSyntheticPoint.screenPos());
        mSyntheticPoint.setPos(screen);
        mSyntheticPoint.setScreenPos(screen);
        type = QEvent::TouchUpdate;
        break;
    default:
        break;
    }
    QTouchEvent* touch = new QTouchEvent(type, nullptr, Qt::NoModifier, Qt::TouchPointStates(), {mSyntheticPoint});
    touch->setTimestamp(event->timestamp());
    return touch;
}
