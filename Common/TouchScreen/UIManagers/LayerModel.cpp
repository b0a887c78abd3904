/*
 * Builds a row of strips whose number is fixed by the key list at construction; later changes only
 * swap the back end a strip shows. Back ends come from the strip manager, which is held by
 * reference and must outlive the layer.
 */
#include "Common/TouchScreen/UIManagers/LayerModel.h"

#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"
#include "JVNet/Core/Trace.h"

cLayerModel::cLayerModel(eBank bank, UBYTE layer, const QList<sChannelStripKey>& keys, cChannelStripManager& strips,
                         QObject* parent)
    : QObject(parent), mBank(bank), mLayer(layer), mStripManager(strips),
      mStrips(new QQmlObjectListModel<cChannelStrip>(this))
{
    for (int index = 0; index < keys.size(); ++index)
    {
        mStrips->append(new cChannelStrip(index, mStripManager.GetChannelStripBackend(keys.at(index)), this));
    }
}

cLayerModel::~cLayerModel() = default;

void cLayerModel::UpdateStrip(UBYTE index, sChannelStripKey key)
{
    cChannelStrip* const strip = mStrips->at(int(index));
    // The list gives null for an index outside it: with 8 strips, index 7 is the last one and 8
    // ends here.
    if (strip == nullptr)
    {
        DEBUG_ERR_TRACE("Bank %d layer %d has no strip %d (%d strips); key (%d, %d) not shown", int(mBank),
                        int(mLayer), int(index), mStrips->count(), int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber));
        return;
    }
    strip->SetChannelBackend(mStripManager.GetChannelStripBackend(key));
}
