/*
 * Builds an AMM strip as a child of the drag image, shifts it by kStripOffset both ways and gives
 * it to the base as its strip.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDraggable.h"

#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripWidget.h"

cAMMChannelStripDraggable::cAMMChannelStripDraggable(sChannelStripKey key, sChannelStripWidgetStyle style,
                                                     QWidget* parent)
    : cChannelStripDraggable(key, style, parent)
{
    mAMMStrip = new cAMMChannelStripWidget(key, std::move(style), this);
    mAMMStrip->move(kStripOffset, kStripOffset);
    mAMMStrip->show();
    ReplaceStripWidget(mAMMStrip);
}
