#pragma once

// A scroll area dragged and flicked with a finger or the mouse: content follows
// the pointer once a drag passes a start distance, coasts after release and
// slows down, and a press stops it. A transparent overlay takes all input, so
// that taps are passed on to the child under them as a press and a release, and
// a drag that starts scrolling sends that child a move and a release far
// outside instead of a click. The owner enables the directions and sets the
// start distances directly after construction. GUI thread only; the overlay,
// bars and timer are Qt children.
#include "QtGUIComponents/Widgets/SingleTouchTracker.h"

#include <QPointF>
#include <QPointer>
#include <QScrollArea>

class QMouseEvent;
class QTimer;

class cFlickableScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int kTickMilliseconds = 20;

    explicit cFlickableScrollArea(QWidget* parent);

    // Sets the content, then raises the overlay above it.
    void setWidget(QWidget* widget);
    void StopScroll();
    void SetScrolling(bool scrolling);

    void MousePressAction(QPointF position, unsigned long timestamp);
    void MouseMoveAction(QPointF position, unsigned long timestamp);
    void MouseReleaseAction();
    // Touch steps: flick true drives scrolling, false passes the tap to the child under it.
    void BeginGesture(bool flick, QPoint point, unsigned long timestamp);
    void UpdateGesture(bool flick, QPoint point, unsigned long timestamp);
    void EndGesture(bool flick, QPoint point);
    bool HandleTouchEvent(QTouchEvent* event, bool flick);

    bool IsScrolling() const { return mScrolling; }
    QWidget* GetOverlay() const { return mOverlay; }
    float GetVerticalSpeed() const { return mVerticalSpeed; }
    float GetHorizontalSpeed() const { return mHorizontalSpeed; }

    bool mVerticalFlicking = false;
    bool mHorizontalFlicking = false;
    int mVerticalStartDistance = 0;
    int mHorizontalStartDistance = 0;

signals:
    // On every SetScrolling, changed or not.
    void ScrollingSignal(bool Scrolling);

public slots:
    void SetSurpressScrolling(bool SurpressScrolling);
    void ScrollTimer();

protected:
    // Whether a passed-on mouse event may go to the target.
    virtual bool CheckClickPassThroughPermission(bool release, QWidget* target);
    bool eventFilter(QObject* object, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Milliseconds since midnight, 0 when the time is invalid; the clock of the coasting ticks.
    virtual int ClockMilliseconds() const;
    // Where the pointer is on the screen, sampled by the ticks while pressed.
    virtual QPoint CursorPosition() const;

private:
    // The child of the area under the point (overlay coordinates), the overlay looked through.
    QWidget* ChildUnder(QPoint overlayPoint);
    void PassMouseEvent(QMouseEvent* event);
    void PostMouse(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One speed slowed by the tick, 0 past its end or its bar's ends.
    static float Slowed(float speed, float slowing, const QScrollBar* bar);

    QWidget* mOverlay;
    bool mScrolling = false;
    bool mStopped = false;
    QPointF mLastPosition;
    unsigned long mLastTimeStamp = 0;
    float mVerticalSpeed = 0;
    float mHorizontalSpeed = 0;
    QTimer* mScrollTimer;
    bool mPressed = false;
    QPoint mCursorSample;
    int mClock = 0;
    // Guarded: a click may delete the child it reaches.
    QPointer<QWidget> mClickTarget;
    bool mSurpressScrolling = false;
    cSingleTouchTracker mTouch;
};
