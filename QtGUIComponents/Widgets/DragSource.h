#pragma once

// A widget that can be dragged from: on a press moved beyond its threshold the
// drag-and-drop framework asks it for a drag image and tells it where the image
// hovers and where it was dropped. Accepts touch, so that a finger drags as the
// mouse does. GUI thread; owned by its parent widget.
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QPoint>
#include <QRect>

class cDropReceiver;

class cDragSource : public cSquishableWidget
{
    Q_OBJECT
public:
    explicit cDragSource(QWidget* parent);

    // The drag image (a cDraggableWidget) with its geometry in this widget's coordinates, for
    // a drag starting at the global position; null refuses the drag. The framework owns it.
    virtual QWidget* CreateDraggableWidget(QPoint globalPos) const = 0;
    // The Manhattan distance in pixels a press must exceed before a drag starts.
    virtual int DragThreshold() const { return 10; }
    virtual QRect DraggableGeometry() const { return geometry(); }
    // The hover and leave calls repeat at every pointer move: implementations are idempotent.
    virtual void SourceHoverEnter(cDropReceiver* target);
    virtual void SourceHoverLeave();
    // The drag ended; a null target when the image was dropped over no receiver.
    virtual void DropEvent(cDropReceiver* target);
    // False makes the framework ignore every event of this source.
    virtual bool IsDraggable() const { return true; }
};
