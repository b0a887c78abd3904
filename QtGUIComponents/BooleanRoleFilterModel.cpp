#include "QtGUIComponents/BooleanRoleFilterModel.h"

cBooleanRoleFilterModel::cBooleanRoleFilterModel(int role, QObject* parent, QAbstractItemModel* source)
    : QSortFilterProxyModel(parent), mRole(role)
{
    // A change reported with an empty role list may be any role, so every change is filtered again.
    setDynamicSortFilter(true);
    setSourceModel(source);
    connect(this, &QAbstractItemModel::rowsInserted, this, &cBooleanRoleFilterModel::rowCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &cBooleanRoleFilterModel::rowCountChanged);
}

bool cBooleanRoleFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.isValid() && sourceModel()->data(index, mRole).toBool();
}
