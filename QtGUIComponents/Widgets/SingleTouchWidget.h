#pragma once

// Turns Qt's multi-point touch events into one single-finger gesture: the
// first finger down owns it, fingers that land meanwhile are ignored until they
// lift. Leaves implement the three gesture operations, given widget-relative
// points. Mouse events pass to the leaves' own handlers untouched. GUI thread.
#include "QtGUIComponents/Widgets/SingleTouchTracker.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

class cSingleTouchWidget : public cSquishableWidget
{
    Q_OBJECT
public:
    explicit cSingleTouchWidget(QWidget* parent);

    virtual void BeginGesture(QPoint point) = 0;
    virtual void UpdateGesture(QPoint point) = 0;
    virtual void EndGesture(QPoint point) = 0;

protected:
    bool event(QEvent* event) override;
    virtual bool touchEvent(QTouchEvent* event);

private:
    cSingleTouchTracker mTouch;
};
