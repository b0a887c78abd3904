#pragma once

// A strip slot of a strip-assignment page: its layer and strip position, and the translucent red
// highlight shown while a strip, or a block that would fill it, hovers over it. GUI thread; owned
// by its layer widget.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiverBase.h"

class cColouredWidget;

class cStripAssignChannelStripDropReceiverBase : public cChannelStripDropReceiverBase
{
    Q_OBJECT

public:
    cStripAssignChannelStripDropReceiverBase(UBYTE layer, UBYTE strip, sChannelStripKey key, int minimumWidth,
                                             QWidget* parent);

    QWidget* CreateDraggableWidget(QPoint globalPos) const override;
    void InputOrMixConfigChanged(sChannelStripKey key) override;

    UBYTE GetLayer() const { return mLayer; }
    UBYTE GetStrip() const { return mStripNumber; }
    bool IsHighlighted() const;

public slots:
    void HoverEnter(cDragSource* source) override;
    void HoverEnterSecondary(cDragSource* source) override;
    void HoverLeave() override;

protected:
    UBYTE mLayer;
    UBYTE mStripNumber;
    cColouredWidget* mHighlight = nullptr;
};
