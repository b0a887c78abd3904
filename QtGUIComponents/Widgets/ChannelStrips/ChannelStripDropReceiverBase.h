#pragma once

// A strip slot: a strip picture that takes drops and can be dragged out again (threshold 0, so
// any movement of a press starts the drag). A slot of the key of type none has nothing to drag.
// The slot that a strip is dragged out of is given the target's old strip first (the reciprocal
// drop), so that a drop between two slots swaps them. GUI thread; owned by its layer widget.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDragSource.h"
#include "QtGUIComponents/Widgets/DropReceiver.h"

class cChannelStripDropReceiverBase : public cChannelStripDragSource, public cDropReceiver
{
    Q_OBJECT

public:
    cChannelStripDropReceiverBase(sChannelStripKey key, int minimumWidth, QWidget* parent);

    QWidget* GetWidget() override { return this; }
    // The input or mix configuration changed the strip the slot shows.
    virtual void InputOrMixConfigChanged(sChannelStripKey key);
    // This slot was the origin of a strip dropped on other: it takes other's strip.
    virtual void ReciprocalDropAction(cChannelStripDropReceiverBase* other);
    virtual void AssignStrip(sChannelStripKey key) = 0;

    int DragThreshold() const override { return 0; }
    bool IsDraggable() const override { return mKey.mChannelStripType != NO_CHANNEL; }

public slots:
    int GetGlobalXCoordinate();
    int GetGlobalYCoordinate();
};
