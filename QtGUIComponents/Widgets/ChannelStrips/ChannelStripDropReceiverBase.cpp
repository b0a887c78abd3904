/*
 * Builds a strip slot around its strip picture and carries out the origin's half of a swap between
 * two slots.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiverBase.h"

#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"

cChannelStripDropReceiverBase::cChannelStripDropReceiverBase(sChannelStripKey key, int minimumWidth,
                                                             QWidget* parent)
    : cChannelStripDragSource(key, minimumWidth, parent)
{
    Squishable = true;
    DynamicWidget = true;
    mStrip->Squishable = false;
}

void cChannelStripDropReceiverBase::InputOrMixConfigChanged(sChannelStripKey)
{
}

void cChannelStripDropReceiverBase::ReciprocalDropAction(cChannelStripDropReceiverBase* other)
{
    // With equal keys there is nothing to swap, so AssignStrip and whatever it sets off are
    // skipped.
    if (!IsSameStripKey(mKey, other->GetKey()))
    {
        AssignStrip(other->GetKey());
    }
}

int cChannelStripDropReceiverBase::GetGlobalXCoordinate()
{
    return mapToGlobal(QPoint(0, 0)).x();
}

int cChannelStripDropReceiverBase::GetGlobalYCoordinate()
{
    return mapToGlobal(QPoint(0, 0)).y();
}
