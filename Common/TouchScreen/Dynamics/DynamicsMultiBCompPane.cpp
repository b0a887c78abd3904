/*
 * Feeds touch events and left-button mouse events into the gesture calls that a subclass
 * implements. event() picks out the four touch types itself and leaves the rest to QWidget, which
 * dispatches the mouse handlers. Both paths hand over positions rounded to whole pixels.
 */
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompPane.h"

#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"

#include <QMouseEvent>
#include <QTouchEvent>

bool cDynamicsMultiBCompPane::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touchEvent(static_cast<QTouchEvent*>(event));
    default:
        return QWidget::event(event);
    }
}

bool cDynamicsMultiBCompPane::touchEvent(QTouchEvent* event)
{
    QPoint p;
    if (!cDynamicsMultiBCompWidget::PickTouchPoint(event, mTouchId, mTouchActive, p))
    {
        // The event holds no point of the followed touch, so it is consumed and nothing moves.
        event->accept();
        return true;
    }
    switch (event->type())
    {
    case QEvent::TouchBegin:
        if (mDrawDragPoints)
        {
            BeginGesture(p);
        }
        // Accepted even when nothing is drawn: Qt sends the later updates only to a widget that
        // accepted the begin.
        event->accept();
        break;
    case QEvent::TouchUpdate:
        if (mDrawDragPoints)
        {
            UpdateGesture(p);
        }
        event->accept();
        break;
    case QEvent::TouchEnd:
        // Gives up the followed id, so the next touch may take a point with any id.
        mTouchActive = false;
        break;
    default:
        break;
    }
    return true;
}

void cDynamicsMultiBCompPane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        BeginGesture(QPoint(qRound(event->localPos().x()), qRound(event->localPos().y())));
    }
}

void cDynamicsMultiBCompPane::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports no button(), so the held buttons are tested instead.
    if ((event->buttons() & Qt::LeftButton) != 0)
    {
        UpdateGesture(QPoint(qRound(event->localPos().x()), qRound(event->localPos().y())));
    }
}

void cDynamicsMultiBCompPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        EndGesture();
    }
}
