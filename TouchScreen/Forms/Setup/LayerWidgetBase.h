#pragma once

// One row of strip slots of a bank's layer, chained to the layer that follows it: a block of
// channels that does not fit into the rest of this layer runs on into the following layers. It
// answers whether a dragged block fits from a slot (marking the slots it would fill), and hands a
// dropped block's strips to consecutive slots as single-strip drops. GUI thread; the page owns
// the layers, each layer its slots (its children), the slots unregistered by the page first.
#include "JVNet/Core/Types.h"

#include <QList>
#include <QMap>
#include <QWidget>

class cChannelBlockDragSource;
class cChannelStripDragSource;
class cChannelStripDropReceiverBase;

class cLayerWidgetBase : public QWidget
{
    Q_OBJECT

public:
    enum eLayersHaveSpace
    {
        SPACE_IN_LAYER = 0,
        SPACE_IN_NEXT_LAYERS = 1,
        NO_SPACE_IN_NEXT_LAYERS = 2,
        NO_SPACE = 3,
    };

    cLayerWidgetBase(cLayerWidgetBase* next, QWidget* parent);

    // Stores or replaces the slot's strip.
    virtual void AddStrip(UBYTE index, cChannelStripDropReceiverBase* strip);
    virtual eLayersHaveSpace DoLayersHaveSpace(cChannelStripDropReceiverBase* strip, int count) const;
    virtual eLayersHaveSpace DoLayersHaveSpace(int start, int count) const;
    virtual void AssignMultiple(int start, QList<cChannelStripDragSource*> items) const;

    // Deletes every strip and empties the map.
    void RemoveStrips();
    void AssignFromBlockSource(cChannelStripDropReceiverBase* strip, cChannelBlockDragSource* block) const;
    // None when the slot is not below the number of strips.
    cChannelStripDropReceiverBase* GetReceiver(int slot) const;
    // 0 for a strip that is not in this layer.
    int IndexOf(const cChannelStripDropReceiverBase* strip) const;
    int GetNumberOfStrips() const { return mStrips.size(); }
    cLayerWidgetBase* GetNext() const { return mNext; }

protected:
    cLayerWidgetBase* mNext;
    QMap<UBYTE, cChannelStripDropReceiverBase*> mStrips;
};
