/*
 * Turns mouse and touch events on a see-through widget into Pressed and Released signals. Qt
 * delivers both kinds through event, which handles the mouse itself and passes touches to
 * touchEvent. There the points are sorted into one followed finger and a list of ignored ones,
 * kept between events, and a signal goes out only if the followed finger is among the points.
 */
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"

#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QMouseEvent>
#include <QTouchEvent>

cTransparentMouseWidget::cTransparentMouseWidget(QWidget* parent) : QWidget(parent)
{
    cUIUtility::SetTransparent(this);
    // Without this attribute Qt would send no touch events here.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

bool cTransparentMouseWidget::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Moves carry no button: the area takes them, and every other button, without a word.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        {
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
        {
            emit Pressed();
        }
        else if (event->type() == QEvent::MouseButtonRelease)
        {
            emit Released();
        }
        return QWidget::event(event);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // A disabled area declines the touch and leaves the finger tracking as it was.
        if (!isEnabled())
        {
            return false;
        }
        return touchEvent(static_cast<QTouchEvent*>(event));
    default:
        return QWidget::event(event);
    }
}

bool cTransparentMouseWidget::touchEvent(QTouchEvent* event)
{
    bool found = false;
    for (const QTouchEvent::TouchPoint& point : event->touchPoints())
    {
        const int id = point.id();
        if (!mIgnoredFingers.contains(id))
        {
            if (mFollowing)
            {
                if (id == mFollowedFinger)
                {
                    found = true;
                }
                else
                {
                    mIgnoredFingers.append(id);
                }
            }
            else if (found)
            {
                // Two fingers can land in one event: the first in the list is followed, the second
                // ignored.
                mIgnoredFingers.append(id);
            }
            else
            {
                mFollowedFinger = id;
                found = true;
            }
        }
        if (point.state() == Qt::TouchPointReleased)
        {
            // Forgotten on lifting, so that a later touch given the same id is not ignored.
            mIgnoredFingers.removeAll(id);
        }
    }
    mFollowing = found;
    if (!found)
    {
        event->accept();
        return true;
    }
    switch (event->type())
    {
    case QEvent::TouchBegin:
        emit Pressed();
        event->accept();
        return true;
    case QEvent::TouchUpdate:
        event->accept();
        return true;
    case QEvent::TouchEnd:
        emit Released();
        // Set to true a few lines above; left so, it would put the next touch, if it had another
        // id, on the ignored list.
        mFollowing = false;
        return true;
    case QEvent::TouchCancel:
        // The finger stays followed: its cancel is no release.
        return true;
    default:
        return QWidget::event(event);
    }
}
