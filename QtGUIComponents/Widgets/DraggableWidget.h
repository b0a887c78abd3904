#pragma once

// The image that follows the pointer while a drag runs. Its source makes it,
// the drag-and-drop framework owns it from then on, puts it on the drag layer
// of the form and deletes it later after the drop. GUI thread.
#include <QRect>
#include <QWidget>

class cDropReceiver;

class cDraggableWidget : public QWidget
{
    Q_OBJECT
public:
    explicit cDraggableWidget(QWidget* parent = nullptr) : QWidget(parent) {}

    // Called again at every pointer move: implementations are idempotent.
    virtual void HoverEnter(cDropReceiver* target) = 0;
    virtual void HoverLeave() = 0;
    // The part of the image that counts for hit-testing, in its parent's coordinates.
    virtual QRect ActiveGeometry() const { return geometry(); }
};
