#pragma once

// What the two panes of the dynamics unit's multiband graph share: touches and the left mouse
// button become one gesture, begun, moved and ended. A touch follows one point only and moves
// nothing while the pane draws no drag points; the mouse always drags. GUI thread.
#include <QPoint>
#include <QWidget>

class QTouchEvent;

class cDynamicsMultiBCompPane : public QWidget
{
    Q_OBJECT
public:
    explicit cDynamicsMultiBCompPane(QWidget* parent) : QWidget(parent) {}

    bool DrawsDragPoints() const { return mDrawDragPoints; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    virtual bool touchEvent(QTouchEvent* event);

    virtual void BeginGesture(QPoint p) = 0;
    virtual void UpdateGesture(QPoint p) = 0;
    // A left release lets go of what was dragged.
    virtual void EndGesture() = 0;

    bool mDrawDragPoints = false;

private:
    bool mTouchActive = false;
    int mTouchId = -2;
};
