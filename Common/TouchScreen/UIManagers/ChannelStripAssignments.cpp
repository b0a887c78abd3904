/*
 * Stores the keys in one array per layer, allocated at construction and never resized; reads and
 * writes pass the same bounds check before they index it.
 */
#include "Common/TouchScreen/UIManagers/ChannelStripAssignments.h"

#include "JVNet/Core/Trace.h"

cChannelStripAssignments::cChannelStripAssignments(eBank bank, UBYTE numberOfStrips)
    : QObject(nullptr), mBank(bank), mNumberOfStrips(numberOfStrips)
{
    for (std::unique_ptr<sChannelStripKey[]>& layer : mLayers)
    {
        // make_unique value-initialises the array, so an entry never set reads as the same empty
        // key that a refused read returns.
        layer = std::make_unique<sChannelStripKey[]>(numberOfStrips);
    }
}

cChannelStripAssignments::~cChannelStripAssignments() = default;

bool cChannelStripAssignments::Check(UBYTE layer, UBYTE strip) const
{
    if (layer >= kNumberOfLayers)
    {
        DEBUG_ERR_TRACE("Invalid Layer %d", int(layer));
        return false;
    }
    // With 8 strips, strip 7 passes and strip 8 is refused.
    if (strip >= mNumberOfStrips)
    {
        DEBUG_ERR_TRACE("Invalid Strip %d", int(strip));
        return false;
    }
    return true;
}

sChannelStripKey cChannelStripAssignments::GetChannelStripKey(UBYTE layer, UBYTE strip) const
{
    return Check(layer, strip) ? mLayers[layer][strip] : sChannelStripKey{};
}

bool cChannelStripAssignments::SetChannelStripKey(UBYTE layer, UBYTE strip, const sChannelStripKey& key)
{
    if (!Check(layer, strip))
    {
        return false;
    }
    mLayers[layer][strip] = key;
    return true;
}
