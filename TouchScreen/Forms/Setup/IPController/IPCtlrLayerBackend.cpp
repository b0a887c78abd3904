/*
 * Builds the strips of one layer from a per-model table. Channel strips are numbered from 0 and
 * carry the given layer, while a utility strip takes the next index after them.
 */
#include "TouchScreen/Forms/Setup/IPController/IPCtlrLayerBackend.h"

namespace
{
struct sLayerLayout
{
    int mChannelStrips;
    int mItemsPerStrip;
    // Index of the item that holds the strip's channel; it must be less than mItemsPerStrip.
    UBYTE mChannelItem;
    // 0 when the model has no utility strip.
    int mUtilityItems;
};
// CY6, CY8, CY1, GPIO unit.
constexpr sLayerLayout kLayouts[NUMBER_OF_MANAGER_TYPES] = {
    {6, 4, 2, 7},
    {8, 3, 2, 7},
    {1, 2, 0, 0},
    {8, 2, 0, 0},
};
} // namespace

cIPCtlrLayerBackend::cIPCtlrLayerBackend(eIPControllerManagerType model, UBYTE layer, cIPCtlrUIManager* manager,
                                         QObject* parent)
    : QObject(parent), mLayer(layer), mChannelStrips(new QQmlObjectListModel<cIPCtlrStripBackend>(this))
{
    // Guards the table lookup; returning here leaves the list empty and the utility strip null.
    if (model >= NUMBER_OF_MANAGER_TYPES)
    {
        return;
    }
    const sLayerLayout& layout = kLayouts[model];
    for (int strip = 0; strip < layout.mChannelStrips; ++strip)
    {
        mChannelStrips->append(
            new cIPCtlrStripBackend(layout.mChannelItem, UBYTE(strip), layer, layout.mItemsPerStrip, manager, this));
    }
    if (layout.mUtilityItems > 0)
    {
        // On a CY6 the channel strips are 0 to 5, so the utility strip gets index 6, with seven
        // items.
        mUtilityStrip = new cIPCtlrStripBackend(0, UBYTE(layout.mChannelStrips), 0, layout.mUtilityItems, manager, this);
    }
}
