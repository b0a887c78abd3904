/*
 * Fills the strip list once, in the constructor, giving each slot its bank, layer and index;
 * GetStrip(0) is therefore the slot made first, and a layer of no strips has an empty list.
 */
#include "Common/TouchScreen/UIManagers/Layer.h"

#include "Common/TouchScreen/UIManagers/Strip.h"

cLayer::cLayer(eBank bank, UBYTE layer, UBYTE numberOfStrips, QObject* parent)
    : QObject(parent), mStrips(new QQmlObjectListModel<cStrip>(this))
{
    for (UBYTE strip = 0; strip < numberOfStrips; ++strip)
    {
        mStrips->append(new cStrip(bank, layer, strip, this));
    }
}

cLayer::~cLayer() = default;

QQmlObjectListModelBase* cLayer::GetStripsModel() const
{
    return mStrips;
}

cStrip* cLayer::GetStrip(int strip) const
{
    return mStrips->at(strip);
}
