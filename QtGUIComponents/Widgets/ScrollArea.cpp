/*
 * Mouse and touch input both end in the same three gesture steps, and UpdateGesture moves the
 * scroll bars by the distance from the last point. Touch events pass through mTouch, which picks
 * the finger to follow, while mouse events call the steps directly. mMoved is cleared when a drag
 * begins and decides at the mouse release whether the area keeps the click.
 */
#include "QtGUIComponents/Widgets/ScrollArea.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTouchEvent>

cScrollArea::cScrollArea(QWidget* parent) : QScrollArea(parent)
{
    // Touches over the content reach the area through its viewport.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void cScrollArea::BeginGesture(QPoint point)
{
    mLastPoint = point;
    mMoved = false;
    mDragging = true;
}

void cScrollArea::UpdateGesture(QPoint point)
{
    // An update with no drag under way starts one at this point and scrolls nothing.
    if (!mDragging)
    {
        BeginGesture(point);
        return;
    }
    const int dx = point.x() - mLastPoint.x();
    if (dx != 0)
    {
        // The value moves against the finger, so 10 pixels to the right lower it by 10. The bar
        // stops at its range but the last point moves on, so turning back scrolls at once.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - dx);
        mLastPoint.setX(point.x());
        mMoved = true;
    }
    const int dy = point.y() - mLastPoint.y();
    if (dy != 0)
    {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - dy);
        mLastPoint.setY(point.y());
        mMoved = true;
    }
}

void cScrollArea::EndGesture(QPoint)
{
    mDragging = false;
}

void cScrollArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        BeginGesture(event->localPos().toPoint());
    }
}

void cScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    UpdateGesture(event->localPos().toPoint());
}

void cScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    mDragging = false;
    // A click that moved nothing belongs to the parent widget.
    event->setAccepted(mMoved);
}

// Qt sends this event in place of the second press, so that press starts no drag; a move after it
// does, through UpdateGesture.
void cScrollArea::mouseDoubleClickEvent(QMouseEvent*)
{
}

bool cScrollArea::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // A disabled area lets the touch go elsewhere.
        if (!isEnabled())
        {
            return false;
        }
        return touchEvent(static_cast<QTouchEvent*>(event));
    default:
        return QScrollArea::event(event);
    }
}

bool cScrollArea::touchEvent(QTouchEvent* event)
{
    return mTouch.Dispatch(
        *event, [this](QPoint position) { BeginGesture(position); },
        [this](QPoint position) { UpdateGesture(position); }, [this](QPoint position) { EndGesture(position); });
}
