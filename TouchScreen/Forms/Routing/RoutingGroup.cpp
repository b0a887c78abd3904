/*
 * Reads a block's row count from its model on demand and sends numberChanged when that model gains
 * or loses rows or is reset.
 */
#include "TouchScreen/Forms/Routing/RoutingGroup.h"

#include "TouchScreen/Forms/Routing/RoutingModelProxy.h"

#include <QAbstractItemModel>

cRoutingGroup::cRoutingGroup(QString name, QAbstractItemModel* model, QObject* parent)
    : QObject(parent), mName(std::move(name)), mModel(model)
{
    if (model == nullptr)
    {
        return;
    }
    connect(model, &QAbstractItemModel::rowsInserted, this, &cRoutingGroup::numberChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &cRoutingGroup::numberChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &cRoutingGroup::numberChanged);
    // A proxy also reports its own count signal, so one insertion there sends numberChanged twice.
    if (auto* const proxy = qobject_cast<cRoutingModelProxy*>(model))
    {
        connect(proxy, &cRoutingModelProxy::rowCountChanged, this, &cRoutingGroup::numberChanged);
    }
}

int cRoutingGroup::number() const
{
    return mModel != nullptr ? mModel->rowCount(QModelIndex()) : 0;
}
