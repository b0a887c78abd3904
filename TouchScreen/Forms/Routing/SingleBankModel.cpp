/*
 * Makes the strip list once; this class never deletes it.
 */
#include "TouchScreen/Forms/Routing/SingleBankModel.h"

cSingleBankModel::cSingleBankModel(QObject* parent)
    : QObject(parent), mModel(new QQmlObjectListModel<cMultiChannelStripProxy>(parent))
{
}
