/*
 * Sends the touch events of an enabled widget through mTouch to the gesture methods of the derived
 * class, and other events to QWidget.
 */
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QTouchEvent>

cSingleTouchWidget::cSingleTouchWidget(QWidget* parent) : cSquishableWidget(parent, true)
{
    // Without this attribute Qt delivers no touch events to the widget, and event() would see only
    // the mouse events made from them.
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
    return mTouch.Dispatch(
        *event, [this](QPoint point) { BeginGesture(point); }, [this](QPoint point) { UpdateGesture(point); },
        [this](QPoint point) { EndGesture(point); });
}
