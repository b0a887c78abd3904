#include "TouchScreen/Forms/Routing/RoutingModelProxy.h"

#include <QByteArray>
#include <QHash>

cRoutingModelProxy::cRoutingModelProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &cRoutingModelProxy::rowCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &cRoutingModelProxy::rowCountChanged);
    // A reset (a cleared list, a new source) changes the count too.
    connect(this, &QAbstractItemModel::modelReset, this, &cRoutingModelProxy::rowCountChanged);
    // A cell that hides or shows itself is a data change, so the filter must hear data changes.
    setDynamicSortFilter(true);
}

bool cRoutingModelProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* const source = sourceModel();
    if (source == nullptr)
    {
        return false;
    }
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
    {
        return false;
    }
    const QHash<int, QByteArray> roles = source->roleNames();
    const int hiddenRole = roles.key(QByteArrayLiteral("hidden"), -1);
    const QVariant hidden = source->data(index, hiddenRole);
    return hidden.isValid() && !hidden.toBool();
}
