#pragma once

// A scroll area that follows a drag one-to-one, by a finger or the left mouse
// button: no coasting and no passing of taps to its children. A left click that
// moved nothing is left to the parent widget. GUI thread; owned by its parent.
#include "QtGUIComponents/Widgets/SingleTouchTracker.h"

#include <QPoint>
#include <QScrollArea>

class cScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit cScrollArea(QWidget* parent);

    // A drag at the point (widget coordinates) begins, follows it, ends.
    void BeginGesture(QPoint point);
    void UpdateGesture(QPoint point);
    void EndGesture(QPoint point);
    bool IsDragging() const { return mDragging; }

protected:
    bool event(QEvent* event) override;
    bool touchEvent(QTouchEvent* event);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint mLastPoint;
    bool mMoved = false;
    bool mDragging = false;
    cSingleTouchTracker mTouch;
};
