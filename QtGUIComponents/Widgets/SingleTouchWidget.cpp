#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QTouchEvent>

#include <cmath>

cSingleTouchWidget::cSingleTouchWidget(QWidget* parent) : cSquishableWidget(parent, true)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
}

bool cSingleTouchWidget::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // A disabled control lets the touch go elsewhere.
        if (!isEnabled())
        {
            return false;
        }
        return touchEvent(static_cast<QTouchEvent*>(event));
    default:
        return QWidget::event(event);
    }
}

bool cSingleTouchWidget::touchEvent(QTouchEvent* event)
{
    bool found = false;
    QTouchEvent::TouchPoint followed;
    for (const QTouchEvent::TouchPoint& point : event->touchPoints())
    {
        if (!mIgnoredTouchIds.contains(point.id()))
        {
            if (mTrackingTouch)
            {
                if (point.id() != mTrackedTouchId)
                {
                    mIgnoredTouchIds.append(point.id());
                }
                else
                {
                    found = true;
                    followed = point;
                }
            }
            else if (found)
            {
                mIgnoredTouchIds.append(point.id());
            }
            else
            {
                followed = point;
                mTrackedTouchId = point.id();
                found = true;
            }
        }
        if (point.state() == Qt::TouchPointReleased)
        {
            mIgnoredTouchIds.removeAll(point.id());
        }
    }
    mTrackingTouch = found;
    event->accept();
    if (!found)
    {
        return true;
    }
    // Half away from zero, as std::lround does.
    const QPoint point(int(std::lround(followed.pos().x())), int(std::lround(followed.pos().y())));
    switch (event->type())
    {
    case QEvent::TouchBegin:
        BeginGesture(point);
        break;
    case QEvent::TouchUpdate:
        UpdateGesture(point);
        break;
    case QEvent::TouchEnd:
        EndGesture(point);
        mTrackingTouch = false;
        break;
    default:
        break;
    }
    return true;
}
