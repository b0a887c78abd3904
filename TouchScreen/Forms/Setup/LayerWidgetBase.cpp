/*
 * Maps slot numbers to strips and carries work that overruns one layer into the next by recursion.
 * The space check and the assignment both walk up from a start slot, then call the following layer
 * with slot 0 and what is left. The space check also sets the hover marks, so it changes what the
 * user sees although it is const.
 */
#include "TouchScreen/Forms/Setup/LayerWidgetBase.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelBlockDragSource.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiverBase.h"

#include <algorithm>

cLayerWidgetBase::cLayerWidgetBase(cLayerWidgetBase* next, QWidget* parent) : QWidget(parent), mNext(next)
{
}

void cLayerWidgetBase::AddStrip(UBYTE index, cChannelStripDropReceiverBase* strip)
{
    mStrips.insert(index, strip);
}

void cLayerWidgetBase::RemoveStrips()
{
    // The map is emptied before the first delete, so code that runs during a strip's destruction
    // cannot find a dangling pointer through this layer.
    const QMap<UBYTE, cChannelStripDropReceiverBase*> strips = mStrips;
    mStrips.clear();
    for (cChannelStripDropReceiverBase* const strip : strips)
    {
        delete strip;
    }
}

cChannelStripDropReceiverBase* cLayerWidgetBase::GetReceiver(int slot) const
{
    // The range test also keeps the UBYTE cast below from wrapping, which would turn 256 into slot
    // 0.
    if (slot < 0 || slot >= mStrips.size())
    {
        return nullptr;
    }
    return mStrips.value(UBYTE(slot), nullptr);
}

int cLayerWidgetBase::IndexOf(const cChannelStripDropReceiverBase* strip) const
{
    for (auto entry = mStrips.cbegin(); entry != mStrips.cend(); ++entry)
    {
        if (entry.value() == strip)
        {
            return entry.key();
        }
    }
    return 0;
}

cLayerWidgetBase::eLayersHaveSpace cLayerWidgetBase::DoLayersHaveSpace(cChannelStripDropReceiverBase* strip,
                                                                       int count) const
{
    return DoLayersHaveSpace(IndexOf(strip), count);
}

cLayerWidgetBase::eLayersHaveSpace cLayerWidgetBase::DoLayersHaveSpace(int start, int count) const
{
    // Old marks go first, even for a count of zero, so a shorter or moved block leaves none behind
    // in this row.
    for (cChannelStripDropReceiverBase* const strip : mStrips)
    {
        strip->HoverLeave();
    }
    if (count <= 0)
    {
        return SPACE_IN_LAYER;
    }
    // The test against 256 stops a large start from wrapping in the cast and matching low slots.
    for (auto entry = mStrips.lowerBound(UBYTE(std::max(0, start))); start < 256 && entry != mStrips.cend(); ++entry)
    {
        entry.value()->HoverEnterSecondary(nullptr);
        // With slots 0 to 7, start 6 and count 4, slots 6 and 7 are marked and the next layer is
        // asked for the remaining 2.
        if (--count == 0)
        {
            return SPACE_IN_LAYER;
        }
    }
    if (mNext == nullptr)
    {
        return NO_SPACE;
    }
    // The answer is restated from this layer's view: space found anywhere further on becomes
    // SPACE_IN_NEXT_LAYERS, however deep it was.
    switch (mNext->DoLayersHaveSpace(0, count))
    {
    case SPACE_IN_LAYER:
    case SPACE_IN_NEXT_LAYERS:
        return SPACE_IN_NEXT_LAYERS;
    case NO_SPACE_IN_NEXT_LAYERS:
    case NO_SPACE:
        return NO_SPACE_IN_NEXT_LAYERS;
    }
    DEBUG_ERR_TRACE("Unhandled case");
    return NO_SPACE;
}

void cLayerWidgetBase::AssignMultiple(int start, QList<cChannelStripDragSource*> items) const
{
    for (int slot = std::max(0, start); slot < mStrips.size() && !items.isEmpty(); ++slot)
    {
        cChannelStripDropReceiverBase* const strip = GetReceiver(slot);
        // The list is a by-value copy, so taking items from it leaves the caller's list as it was.
        cChannelStripDragSource* const item = items.takeFirst();
        if (strip != nullptr)
        {
            strip->DropAction(item);
        }
    }
    // Items left after the last layer are not assigned.
    if (!items.isEmpty() && mNext != nullptr)
    {
        mNext->AssignMultiple(0, items);
    }
}

void cLayerWidgetBase::AssignFromBlockSource(cChannelStripDropReceiverBase* strip, cChannelBlockDragSource* block) const
{
    AssignMultiple(IndexOf(strip), block->GetDraggableMembers().values());
}
