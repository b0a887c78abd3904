#pragma once

// What a widget mixes in to take drops from the drag-and-drop framework: the
// framework asks it whether it takes a source, tells it while a dragged image
// hovers over it and hands it the drop. Not a QObject; the widget that is the
// receiver owns it (it is that widget) and must unregister it from the
// framework before it is deleted. GUI thread.
class QWidget;
class cDragSource;

class cDropReceiver
{
public:
    virtual ~cDropReceiver() = default;
    virtual QWidget* GetWidget() = 0;
    virtual void DropAction(cDragSource* source) = 0;
    // Called again at every pointer move: implementations are idempotent.
    virtual void HoverEnter(cDragSource* source) = 0;
    virtual void HoverLeave() = 0;
    // The further slots a dropped block would fill; the framework never calls it.
    virtual void HoverEnterSecondary(cDragSource* source);
    virtual bool AcceptsDrop(cDragSource* source);
};
