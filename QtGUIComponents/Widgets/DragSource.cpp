/*
 * Gives both ends of a drag their default behaviour: hover and drop notices do nothing, and a
 * receiver takes any source unless overridden.
 */
#include "QtGUIComponents/Widgets/DragSource.h"

#include "QtGUIComponents/Widgets/DropReceiver.h"

cDragSource::cDragSource(QWidget* parent) : cSquishableWidget(parent, false)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void cDragSource::SourceHoverEnter(cDropReceiver*)
{
}

void cDragSource::SourceHoverLeave()
{
}

void cDragSource::DropEvent(cDropReceiver*)
{
}

void cDropReceiver::HoverEnterSecondary(cDragSource*)
{
}

bool cDropReceiver::AcceptsDrop(cDragSource*)
{
    return true;
}
