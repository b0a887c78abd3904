/*
 * Scrolls its content by dragging and flicking while clicks still reach the child widgets. An
 * overlay above the content catches the pointer, and eventFilter hands each press, move or touch
 * first to the flick side and then, unless a scroll is running, to the side that posts it to the
 * child found at the press. Once a move passes the start distance, SetScrolling takes the press
 * back from that child and starts the timer. The timer measures the cursor's speed while pressed
 * and coasts after the release.
 */
#include "QtGUIComponents/Widgets/FlickableScrollArea.h"

#include "QtGUIComponents/Widgets/CustomScrollBar.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMaximumSpeed = 1000; // pixels per second
// A coast from the highest speed thus takes about one second and covers about 500 pixels.
constexpr float kSlowing = 1000;      // pixels per second per second
constexpr float kStoppedSpeed = 10;
// Far outside any child: the pressed child sees the pointer leave and never a click.
constexpr QPoint kOutside(-1000, -1000);
} // namespace

cFlickableScrollArea::cFlickableScrollArea(QWidget* parent)
    : QScrollArea(parent), mOverlay(new QWidget(this)), mScrollTimer(new QTimer(this))
{
    mOverlay->setObjectName(QStringLiteral("FlickableScrollAreaOverlay"));
    mOverlay->setAttribute(Qt::WA_AcceptTouchEvents);
    // Without the filter the overlay would swallow the pointer events, and neither scrolling nor
    // clicks would work.
    mOverlay->installEventFilter(this);
    const double scale = cScreenScaling::GetScalingFactor();
    // Cut to whole pixels: at scale 1.5 the bars get length 42 and thickness 12.
    const auto length = static_cast<unsigned char>(int(28 * scale));
    const auto thickness = static_cast<unsigned char>(int(8 * scale));
    setVerticalScrollBar(new cCustomScrollBar(this, false, length, thickness, QColor(0, 0, 0, 255)));
    setHorizontalScrollBar(new cCustomScrollBar(this, true, length, thickness, QColor(0, 0, 0, 255)));
    setFrameShape(QFrame::NoFrame);
    mScrollTimer->setInterval(kTickMilliseconds);
    connect(mScrollTimer, &QTimer::timeout, this, &cFlickableScrollArea::ScrollTimer);
    setStyleSheet(QStringLiteral(" * { background-color: rgba(0, 0, 0, 0); border-color: rgba(0, 0, 0, 0) } "));
}

void cFlickableScrollArea::setWidget(QWidget* widget)
{
    // The base class installs this object as event filter on the widget, which eventFilter needs
    // to follow the content's size.
    QScrollArea::setWidget(widget);
    mOverlay->raise();
}

void cFlickableScrollArea::StopScroll()
{
    // Keeps further moves of the same press from starting a new scroll; the next press clears it.
    mStopped = true;
    SetScrolling(false);
}

void cFlickableScrollArea::SetSurpressScrolling(bool SurpressScrolling)
{
    if (SurpressScrolling != mSurpressScrolling)
    {
        mSurpressScrolling = SurpressScrolling;
    }
}

// Starts and stops scrolling for the whole class. Stopping also clears both speeds, so the next
// scroll does not inherit an old coast.
void cFlickableScrollArea::SetScrolling(bool scrolling)
{
    mScrolling = scrolling;
    if (scrolling)
    {
        mScrollTimer->start(kTickMilliseconds);
    }
    else
    {
        if (mScrollTimer->isActive())
        {
            mScrollTimer->stop();
        }
        mVerticalSpeed = 0;
        mHorizontalSpeed = 0;
    }
    // The child has already had the press, so it needs a release as well or it would stay pressed.
    // The move outside comes first, so that the release is not taken for a click.
    if (scrolling && mClickTarget != nullptr)
    {
        PostMouse(QEvent::MouseMove, kOutside, Qt::LeftButton, Qt::LeftButton);
        PostMouse(QEvent::MouseButtonRelease, kOutside, Qt::LeftButton, Qt::NoButton);
    }
    // Emitted on each call, even if the state stays the same, as when a press finds nothing
    // scrolling.
    emit ScrollingSignal(scrolling);
}

void cFlickableScrollArea::MousePressAction(QPointF position, unsigned long timestamp)
{
    mStopped = false;
    mLastPosition = position;
    mLastTimeStamp = timestamp;
    mPressed = true;
    // A press stops a coast.
    SetScrolling(false);
}

void cFlickableScrollArea::MouseReleaseAction()
{
    // Only the flag changes. If a scroll is running, the timer sees it at its next tick and coasts
    // at the last measured speed.
    mPressed = false;
}

void cFlickableScrollArea::MouseMoveAction(QPointF position, unsigned long timestamp)
{
    double dx = position.x() - mLastPosition.x();
    double dy = position.y() - mLastPosition.y();
    // Until a scroll starts, mLastPosition stays at the press, so slow movement adds up to the
    // start distance. A bar whose maximum is 0 has nothing to scroll and cannot start one, and
    // vertical movement is tried first.
    if (!mScrolling && !mStopped)
    {
        const bool vertical = mVerticalFlicking && std::fabs(dy) > mVerticalStartDistance &&
                              verticalScrollBar()->maximum() != 0;
        const bool horizontal = !vertical && mHorizontalFlicking && std::fabs(dx) > mHorizontalStartDistance &&
                                horizontalScrollBar()->maximum() != 0;
        if (vertical || horizontal)
        {
            SetScrolling(true);
            // Drops the distance used up by the threshold, so the content does not jump when the
            // scroll starts.
            dx = 0;
            dy = 0;
        }
    }
    if (!mScrolling || mStopped)
    {
        return;
    }
    // The content follows the finger.
    verticalScrollBar()->setValue(int(verticalScrollBar()->value() - dy));
    // Once scrolling, both bars follow whichever direction started it. At value 100, dragging 30
    // pixels to the right gives 70; setValue keeps the result within the bar's range.
    horizontalScrollBar()->setValue(int(horizontalScrollBar()->value() - dx));
    mLastPosition = position;
    mLastTimeStamp = timestamp;
}

int cFlickableScrollArea::ClockMilliseconds() const
{
    const QTime now = QTime::currentTime();
    return now.isValid() ? now.msecsSinceStartOfDay() : 0;
}

QPoint cFlickableScrollArea::CursorPosition() const
{
    return QCursor::pos();
}

// Brings a speed nearer to 0 without crossing it: with a slowing of 16, 300 becomes 284, -300
// becomes -284 and 10 becomes 0. A bar at either end also gives 0, as there is nowhere left to
// coast.
float cFlickableScrollArea::Slowed(float speed, float slowing, const QScrollBar* bar)
{
    if (slowing > std::fabs(speed) || bar->value() <= bar->minimum() || bar->value() >= bar->maximum())
    {
        return 0;
    }
    return speed > 0 ? speed - slowing : speed + slowing;
}

void cFlickableScrollArea::ScrollTimer()
{
    const int now = ClockMilliseconds();
    int dt = now - mClock;
    // Past midnight the clock runs backwards, and two ticks in one millisecond would divide by
    // nothing: either counts as one period.
    if (dt <= 0)
    {
        dt = kTickMilliseconds;
    }
    mClock = now;
    // While pressed, the moves do the scrolling and the timer only measures: 8 pixels in 16 ms is
    // 500 pixels per second. Returning here also keeps a finger held still from ending the scroll.
    if (mPressed)
    {
        const QPoint cursor = CursorPosition();
        mVerticalSpeed = std::clamp(float(cursor.y() - mCursorSample.y()) * 1000 / dt, -kMaximumSpeed, kMaximumSpeed);
        mHorizontalSpeed =
            std::clamp(float(cursor.x() - mCursorSample.x()) * 1000 / dt, -kMaximumSpeed, kMaximumSpeed);
        mCursorSample = cursor;
        return;
    }
    QScrollBar* const horizontal = horizontalScrollBar();
    QScrollBar* const vertical = verticalScrollBar();
    // The content goes on in the finger's direction, so the speed is subtracted: value 100 at
    // speed 500 becomes 92 after 16 ms.
    horizontal->setValue(int(horizontal->value() - mHorizontalSpeed * dt / 1000));
    vertical->setValue(int(vertical->value() - mVerticalSpeed * dt / 1000));
    const float slowing = float(dt) * kSlowing / 1000;
    // Comes after the bars have moved, so a bar that has just reached its end stops in this tick.
    mHorizontalSpeed = Slowed(mHorizontalSpeed, slowing, horizontal);
    mVerticalSpeed = Slowed(mVerticalSpeed, slowing, vertical);
    if (std::fabs(mVerticalSpeed) < kStoppedSpeed && std::fabs(mHorizontalSpeed) < kStoppedSpeed)
    {
        SetScrolling(false);
    }
}

// Asked before a press, move or release is passed to a child; the first argument is true for a
// release. This one agrees to everything.
bool cFlickableScrollArea::CheckClickPassThroughPermission(bool, QWidget*)
{
    return true;
}

void cFlickableScrollArea::wheelEvent(QWheelEvent* event)
{
    QScrollArea::wheelEvent(event);
}

QWidget* cFlickableScrollArea::ChildUnder(QPoint overlayPoint)
{
    // The overlay lies on top, so childAt would find the overlay itself. The attribute makes the
    // search skip it and must be taken back afterwards, or the overlay would get no more mouse
    // events.
    mOverlay->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget* const child = childAt(overlayPoint + mOverlay->pos());
    mOverlay->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return child;
}

void cFlickableScrollArea::PostMouse(QEvent::Type type, QPoint local, Qt::MouseButton button,
                                     Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // The event queue owns the new event and deletes it after delivery, which happens later from
    // the event loop. mClickTarget must not be null here.
    QCoreApplication::postEvent(mClickTarget, new QMouseEvent(type, local, mClickTarget->mapToGlobal(local), button,
                                                              buttons, modifiers));
}

void cFlickableScrollArea::PassMouseEvent(QMouseEvent* event)
{
    const QPoint global = event->screenPos().toPoint();
    if (event->type() == QEvent::MouseButtonPress)
    {
        // Chosen at the press and kept, so the moves and the release go to the same child even
        // after the pointer has left it.
        mClickTarget = ChildUnder(event->localPos().toPoint());
    }
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (mClickTarget != nullptr && CheckClickPassThroughPermission(release, mClickTarget))
    {
        QCoreApplication::postEvent(mClickTarget,
                                    new QMouseEvent(event->type(), mClickTarget->mapFromGlobal(global), global,
                                                    event->button(), event->buttons(), event->modifiers()));
    }
    if (release || event->type() == QEvent::MouseButtonDblClick)
    {
        // Cleared after the release has been posted, so later moves without a press go to no
        // child.
        mClickTarget = nullptr;
    }
}

bool cFlickableScrollArea::eventFilter(QObject* object, QEvent* event)
{
    // widget() is null before any content is set, so a null object must not match it.
    if (object != nullptr && object == widget())
    {
        if (event->type() == QEvent::Resize)
        {
            // The overlay has to match the content's size to catch the pointer over it.
            mOverlay->resize(static_cast<QResizeEvent*>(event)->size());
        }
        // The scroll area's own filter keeps the bars' ranges to the content's size; it never
        // consumes the event. Without it, content that grows could not be scrolled to.
        QScrollArea::eventFilter(object, event);
        return false;
    }
    if (object != mOverlay)
    {
        return QScrollArea::eventFilter(object, event);
    }
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    const bool touch = type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd ||
                       type == QEvent::TouchCancel;
    // The flick side first.
    if (type == QEvent::MouseButtonPress)
    {
        QMouseEvent* const press = static_cast<QMouseEvent*>(event);
        MousePressAction(press->screenPos(), press->timestamp());
    }
    else if (type == QEvent::MouseButtonRelease)
    {
        MouseReleaseAction();
    }
    else if (type == QEvent::MouseMove)
    {
        if (!mSurpressScrolling)
        {
            QMouseEvent* const move = static_cast<QMouseEvent*>(event);
            MouseMoveAction(move->screenPos(), move->timestamp());
        }
    }
    else if (type == QEvent::Wheel)
    {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    else if (touch)
    {
        // The result is ignored here; the same event goes through again below for the children if
        // no scroll is running.
        HandleTouchEvent(static_cast<QTouchEvent*>(event), true);
    }
    // Tested after the flick side has run: the move that starts a scroll is kept from the child,
    // while a press, which ends a coast, is still passed on.
    if (mScrolling)
    {
        return QScrollArea::eventFilter(object, event);
    }
    // The click pass-through side.
    if (mouse)
    {
        PassMouseEvent(static_cast<QMouseEvent*>(event));
        return true;
    }
    if (touch)
    {
        return HandleTouchEvent(static_cast<QTouchEvent*>(event), false);
    }
    return QScrollArea::eventFilter(object, event);
}

// Serves both sides with the same three callbacks; flick tells them whether to scroll or to
// imitate the mouse for a child.
bool cFlickableScrollArea::HandleTouchEvent(QTouchEvent* event, bool flick)
{
    const unsigned long time = event->timestamp();
    return mTouch.Dispatch(
        *event, [this, flick, time](QPoint position) { BeginGesture(flick, position, time); },
        [this, flick, time](QPoint position) { UpdateGesture(flick, position, time); },
        [this, flick](QPoint position) { EndGesture(flick, position); });
}

void cFlickableScrollArea::BeginGesture(bool flick, QPoint point, unsigned long timestamp)
{
    if (flick)
    {
        MousePressAction(point, timestamp);
        return;
    }
    mClickTarget = ChildUnder(point);
    if (mClickTarget != nullptr && CheckClickPassThroughPermission(false, mClickTarget))
    {
        // The point goes from the overlay to the scroll area by adding the overlay's position, and
        // from there to the child.
        PostMouse(QEvent::MouseButtonPress, mClickTarget->mapFrom(this, point + mOverlay->pos()), Qt::LeftButton,
                  Qt::LeftButton);
    }
}

void cFlickableScrollArea::UpdateGesture(bool flick, QPoint point, unsigned long timestamp)
{
    // Only the flick side uses touch moves; a child gets just the press and the release.
    if (flick && !mSurpressScrolling)
    {
        MouseMoveAction(point, timestamp);
    }
}

void cFlickableScrollArea::EndGesture(bool flick, QPoint point)
{
    if (flick)
    {
        // As with the mouse, clearing the flag lets the timer coast.
        mPressed = false;
        return;
    }
    if (mClickTarget != nullptr && CheckClickPassThroughPermission(true, mClickTarget))
    {
        PostMouse(QEvent::MouseButtonRelease, mClickTarget->mapFrom(this, point + mOverlay->pos()), Qt::LeftButton,
                  Qt::NoButton);
    }
    mClickTarget = nullptr;
}
