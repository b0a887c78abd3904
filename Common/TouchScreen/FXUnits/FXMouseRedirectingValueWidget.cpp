/*
 * Sends a left-button gesture either to the widget's own value handling or, as signals, to partner
 * widgets, which run it through their base-class handling. The route is chosen at the press and
 * held in mRedirectedGesture until the release, so changing the enabling flag in between does not
 * split a gesture. A partner reacts only if EventRedirectTo has connected it and redirecting was
 * enabled at the press.
 */
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"

#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QMouseEvent>

cFXMouseRedirectingValueWidget::cFXMouseRedirectingValueWidget(const sFontStyle& valueStyle,
                                                               const sFontStyle& unitsStyle,
                                                               sValueWidgetImages* images,
                                                               QFlags<cControlData::ControlFlags> flags,
                                                               QWidget* parent)
    : cValueWidget(valueStyle, unitsStyle, images, flags, parent), mImageBox(images != nullptr)
{
    // While the base constructor ran, mImageBox was not yet set and this class's overrides were
    // not yet in effect, so the sizes are updated here, once both are.
    UpdateSizes();
}

// A box drawn from its images has no caption strip above its text: value and units stand in its
// middle, where below the plain value controls' top margin the panels' small boxes cut them.
void cFXMouseRedirectingValueWidget::LayoutTextDisplays()
{
    // The base layout also serves an image box that has no text display, so the helper below never
    // gets a null value display.
    if (!mImageBox || GetTextDisplay() == nullptr)
    {
        cValueWidget::LayoutTextDisplays();
        return;
    }
    cUIUtility::LayoutTwinTextDisplays(rect(), GetTextDisplay(), GetUnitsTextDisplay(), cUIUtility::ALIGN_CENTRE);
}

// Leaves mImageBox at false, so the text keeps the base layout.
cFXMouseRedirectingValueWidget::cFXMouseRedirectingValueWidget(const sFontStyle& style,
                                                               QFlags<cControlData::ControlFlags> flags,
                                                               cValueWidgetBase::eDisplayStyle displayStyle,
                                                               QWidget* parent)
    : cValueWidget(style, QSize(80, 40), flags, displayStyle, parent)
{
    UpdateSizes();
}

cFXMouseRedirectingValueWidget::cFXMouseRedirectingValueWidget(const sFontStyle& style,
                                                               const sFontStyle& secondStyle,
                                                               QFlags<cControlData::ControlFlags> flags,
                                                               cValueWidgetBase::eDisplayStyle displayStyle,
                                                               QWidget* parent)
    : cValueWidget(style, secondStyle, flags, displayStyle, parent)
{
    UpdateSizes();
}

void cFXMouseRedirectingValueWidget::EventRedirectTo(cFXMouseRedirectingValueWidget* partner, bool on)
{
    if (partner == nullptr || partner == this)
    {
        return;
    }
    if (on)
    {
        // UniqueConnection makes a repeated call for the same partner harmless; a duplicate link
        // would have it handle each event twice. On the one GUI thread the slots run inside the
        // emit, which they must, since the event pointer is valid only during the handler.
        connect(this, &cFXMouseRedirectingValueWidget::RedirectingMousePressEvent, partner,
                &cFXMouseRedirectingValueWidget::RedirectedMousePressEvent, Qt::UniqueConnection);
        connect(this, &cFXMouseRedirectingValueWidget::RedirectingMouseReleaseEvent, partner,
                &cFXMouseRedirectingValueWidget::RedirectedMouseReleaseEvent, Qt::UniqueConnection);
        connect(this, &cFXMouseRedirectingValueWidget::RedirectingMouseMoveEvent, partner,
                &cFXMouseRedirectingValueWidget::RedirectedMouseMoveEvent, Qt::UniqueConnection);
        return;
    }
    // Naming the partner leaves links to other partners in place.
    disconnect(this, &cFXMouseRedirectingValueWidget::RedirectingMousePressEvent, partner,
               &cFXMouseRedirectingValueWidget::RedirectedMousePressEvent);
    disconnect(this, &cFXMouseRedirectingValueWidget::RedirectingMouseReleaseEvent, partner,
               &cFXMouseRedirectingValueWidget::RedirectedMouseReleaseEvent);
    disconnect(this, &cFXMouseRedirectingValueWidget::RedirectingMouseMoveEvent, partner,
               &cFXMouseRedirectingValueWidget::RedirectedMouseMoveEvent);
}

void cFXMouseRedirectingValueWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        // An ignored mouse event is passed on by Qt to the parent widget.
        event->ignore();
        return;
    }
    if (!mMouseRedirectingEnabled)
    {
        cValueWidget::mousePressEvent(event);
        return;
    }
    // Set before the signals go out, so a slot that switches redirecting off does not change where
    // this gesture ends.
    mRedirectedGesture = true;
    // The partner takes the press first, so that the press's handler can then give it its range
    // and start value before the first move.
    emit RedirectingMousePressEvent(event);
    // The base handler is bypassed on this route, so Pressed has to be emitted here.
    emit Pressed();
    event->accept();
}

void cFXMouseRedirectingValueWidget::mouseMoveEvent(QMouseEvent* event)
{
    // For a move, Qt's button() is NoButton, so the held buttons are tested instead.
    if ((event->buttons() & Qt::LeftButton) == 0)
    {
        event->ignore();
        return;
    }
    // Tests the gesture, not the enabling flag: if redirecting is switched on after an ordinary
    // press, the moves and the release still go to the base.
    if (!mRedirectedGesture)
    {
        cValueWidget::mouseMoveEvent(event);
        return;
    }
    emit RedirectingMouseMoveEvent(event);
    event->accept();
}

void cFXMouseRedirectingValueWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        event->ignore();
        return;
    }
    if (!mRedirectedGesture)
    {
        cValueWidget::mouseReleaseEvent(event);
        return;
    }
    mRedirectedGesture = false;
    emit RedirectingMouseReleaseEvent(event);
    event->accept();
}

// The base handler is named explicitly. Calling this class's override would redirect again if the
// partner had redirecting on, and two widgets linked to each other would recurse without end.
void cFXMouseRedirectingValueWidget::RedirectedMousePressEvent(QMouseEvent* event)
{
    cValueWidget::mousePressEvent(event);
}

void cFXMouseRedirectingValueWidget::RedirectedMouseReleaseEvent(QMouseEvent* event)
{
    cValueWidget::mouseReleaseEvent(event);
}

// The event arrives unchanged, so its local position is still relative to the widget that sent it.
void cFXMouseRedirectingValueWidget::RedirectedMouseMoveEvent(QMouseEvent* event)
{
    cValueWidget::mouseMoveEvent(event);
}
