/*
 * Extends the base strip slot with a position and a highlight laid over the strip. Hover calls
 * only show or hide that highlight, and a configuration change only rebuilds the strip. For a
 * drag, the base class makes the image and this class sets it up further.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/StripAssignChannelStripDropReceiverBase.h"

#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDraggable.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

cStripAssignChannelStripDropReceiverBase::cStripAssignChannelStripDropReceiverBase(UBYTE layer, UBYTE strip,
                                                                                   sChannelStripKey key,
                                                                                   int minimumWidth, QWidget* parent)
    : cChannelStripDropReceiverBase(key, minimumWidth, parent), mLayer(layer), mStripNumber(strip)
{
    // Serves as both corner radius and left offset; a scaling factor of 1.5 gives 6.
    const int inset = int(4 * cScreenScaling::GetScalingFactor());
    mHighlight = new cColouredWidget(this, Qt::transparent);
    mHighlight->SetRoundedCornerFlags(15);
    mHighlight->SetCornerRadius(inset, 0);
    mHighlight->hide();
    mHighlight->setFixedSize(mStrip->size());
    mHighlight->move(inset, 0);
    mHighlight->raise();
}

QWidget* cStripAssignChannelStripDropReceiverBase::CreateDraggableWidget(QPoint globalPos) const
{
    // The cast is unchecked, so the base class must go on returning a cChannelStripDraggable here.
    cChannelStripDraggable* const image =
        static_cast<cChannelStripDraggable*>(cChannelStripDropReceiverBase::CreateDraggableWidget(globalPos));
    image->SetTrashIfNoTarget(true);
    image->SetSwapping(true);
    image->SetDragSource(this);
    return image;
}

void cStripAssignChannelStripDropReceiverBase::InputOrMixConfigChanged(sChannelStripKey key)
{
    RecreateStripWidget(key);
}

void cStripAssignChannelStripDropReceiverBase::HoverEnter(cDragSource*)
{
    mHighlight->SetColour(QColor(255, 0, 0, 130));
    mHighlight->show();
}

void cStripAssignChannelStripDropReceiverBase::HoverEnterSecondary(cDragSource* source)
{
    // Goes through the virtual HoverEnter, so a subclass that changes the highlight there changes
    // it here too.
    HoverEnter(source);
}

void cStripAssignChannelStripDropReceiverBase::HoverLeave()
{
    mHighlight->hide();
}

bool cStripAssignChannelStripDropReceiverBase::IsHighlighted() const
{
    // Unlike isVisible(), isHidden() does not depend on the parents, so the answer holds while the
    // page itself is not shown.
    return !mHighlight->isHidden();
}
