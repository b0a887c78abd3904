/*
 * Passes a left-button drag from one value widget to another through signals that carry the mouse
 * event itself. The press decides whether the drag is redirected, and the moves and the release
 * follow that decision even if the mode is switched meanwhile. The receiving widget handles the
 * events as if they were its own, though their positions stay in the sender's coordinates.
 */
#include "Common/TouchScreen/Dynamics/FXMouseRedirectingValueWidget.h"

#include <QMouseEvent>

cFXMouseRedirectingValueWidget::cFXMouseRedirectingValueWidget(const sFontStyle& valueStyle,
                                                               const sFontStyle& unitsStyle,
                                                               sValueWidgetImages* images,
                                                               QFlags<cControlData::ControlFlags> flags,
                                                               QWidget* parent)
    : cValueWidget(valueStyle, unitsStyle, images, flags, parent)
{
}

cFXMouseRedirectingValueWidget::cFXMouseRedirectingValueWidget(const sFontStyle& style,
                                                               QFlags<cControlData::ControlFlags> flags,
                                                               cValueWidgetBase::eDisplayStyle displayStyle,
                                                               QWidget* parent)
    : cValueWidget(style, style, flags, displayStyle, parent)
{
}

void cFXMouseRedirectingValueWidget::EventRedirectTo(cFXMouseRedirectingValueWidget* target, bool connect)
{
    if (target == nullptr || target == this)
    {
        return;
    }
    if (connect)
    {
        // A unique connection makes a repeated call harmless; a second one would run the target's
        // handler twice per event. The event pointer is valid only during the emit, so the slots
        // must run directly, on the same thread.
        QObject::connect(this, &cFXMouseRedirectingValueWidget::RedirectedMousePress, target,
                         &cFXMouseRedirectingValueWidget::RedirectedMousePressHandler, Qt::UniqueConnection);
        QObject::connect(this, &cFXMouseRedirectingValueWidget::RedirectedMouseMove, target,
                         &cFXMouseRedirectingValueWidget::RedirectedMouseMoveHandler, Qt::UniqueConnection);
        QObject::connect(this, &cFXMouseRedirectingValueWidget::RedirectedMouseRelease, target,
                         &cFXMouseRedirectingValueWidget::RedirectedMouseReleaseHandler, Qt::UniqueConnection);
    }
    else
    {
        // Removes every connection from this widget to target, including any made elsewhere.
        disconnect(this, nullptr, target, nullptr);
    }
}

bool cFXMouseRedirectingValueWidget::Redirects(const QMouseEvent* event) const
{
    // button() is the one that caused the event and buttons() those held, so another button
    // pressed while the left is down also counts.
    return mRedirecting && (event->button() == Qt::LeftButton || (event->buttons() & Qt::LeftButton) != 0);
}

void cFXMouseRedirectingValueWidget::mousePressEvent(QMouseEvent* event)
{
    if (!Redirects(event))
    {
        // Clears a flag left over from a redirected drag whose release never arrived.
        mRedirectedDrag = false;
        cValueWidget::mousePressEvent(event);
        return;
    }
    // The press still selects this band and its kind before the hidden control takes the drag.
    mRedirectedDrag = true;
    emit Pressed();
    emit RedirectedMousePress(event);
    event->accept();
}

void cFXMouseRedirectingValueWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!mRedirectedDrag)
    {
        cValueWidget::mouseMoveEvent(event);
        return;
    }
    emit RedirectedMouseMove(event);
    event->accept();
}

void cFXMouseRedirectingValueWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mRedirectedDrag)
    {
        cValueWidget::mouseReleaseEvent(event);
        return;
    }
    mRedirectedDrag = false;
    // The target finishes its drag before Released goes out, mirroring the press, where Pressed
    // goes first.
    emit RedirectedMouseRelease(event);
    emit Released();
    event->accept();
}

void cFXMouseRedirectingValueWidget::RedirectedMousePressHandler(QMouseEvent* event)
{
    // Calls the base class by name: going through this class's own mousePressEvent could redirect
    // the event again, endlessly if two widgets targeted each other.
    cValueWidget::mousePressEvent(event);
}

void cFXMouseRedirectingValueWidget::RedirectedMouseMoveHandler(QMouseEvent* event)
{
    cValueWidget::mouseMoveEvent(event);
}

void cFXMouseRedirectingValueWidget::RedirectedMouseReleaseHandler(QMouseEvent* event)
{
    cValueWidget::mouseReleaseEvent(event);
}
