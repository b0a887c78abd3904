#pragma once

// The drag image of an input strip on the automatic mic mixer's input assignment: the base's image
// with the AMM strip picture in place of the plain one. Made by a drag source or receiver for one
// drag; the drag-and-drop framework owns it. GUI thread.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDraggable.h"

class cAMMChannelStripWidget;

class cAMMChannelStripDraggable : public cChannelStripDraggable
{
    Q_OBJECT

public:
    // Where the strip sits in the image, unscaled.
    static constexpr int kStripOffset = 26;

    cAMMChannelStripDraggable(sChannelStripKey key, sChannelStripWidgetStyle style, QWidget* parent);

    cAMMChannelStripWidget* GetAMMStripWidget() const { return mAMMStrip; }

private:
    cAMMChannelStripWidget* mAMMStrip = nullptr;
};
