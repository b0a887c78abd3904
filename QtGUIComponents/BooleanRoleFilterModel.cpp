#include "QtGUIComponents/BooleanRoleFilterModel.h"

cBooleanRoleFilterModel::cBooleanRoleFilterModel(int role, QObject* parent, QAbstractItemModel* model)
    : QSortFilterProxyModel(parent), mRole(role), mModel(model)
{
    // A change reported with an empty role list may be any role, so every change is filtered again.
    setDynamicSortFilter(true);
    setSourceModel(model);
    connect(this, &QAbstractItemModel::rowsInserted, this, &cBooleanRoleFilterModel::rowCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &cBooleanRoleFilterModel::rowCountChanged);
    // A reset of the source changes the count without inserting or removing rows.
    connect(this, &QAbstractItemModel::modelReset, this, &cBooleanRoleFilterModel::rowCountChanged);
}

bool cBooleanRoleFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (mModel == nullptr)
    {
        return false;
    }
    const QModelIndex index = mModel->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
    {
        return false;
    }
    const QVariant value = mModel->data(index, mRole);
    return value.isValid() && value.toBool();
}
