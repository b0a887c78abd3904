/*
 * Keeps a list of variants and shows it as a single-column list with one role. New values go
 * through appendList and emptying through clear; each wraps its change of mValues in the base
 * class's begin and end calls, then emits countChanged, so attached views and bindings on count
 * follow the list.
 */
#include "QtGUIComponents/QQmlVariantListModel.h"

QQmlVariantListModel::QQmlVariantListModel(QObject* parent) : QAbstractListModel(parent) {}

int QQmlVariantListModel::rowCount(const QModelIndex& parent) const
{
    // A list: an index has no rows under it.
    return parent.isValid() ? 0 : mValues.size();
}

QVariant QQmlVariantListModel::data(const QModelIndex& index, int role) const
{
    // The row is not checked here: get answers a row outside the list with an invalid variant.
    if (role != kVariantRole || index.parent().isValid() || index.column() != 0)
    {
        return QVariant();
    }
    return get(index.row());
}

QHash<int, QByteArray> QQmlVariantListModel::roleNames() const
{
    static const QHash<int, QByteArray> kRoles{{kVariantRole, QByteArrayLiteral("qtVariant")}};
    return kRoles;
}

QVariant QQmlVariantListModel::get(int row) const
{
    return row >= 0 && row < mValues.size() ? mValues.at(row) : QVariant();
}

void QQmlVariantListModel::append(const QVariant& value)
{
    appendList({value});
}

void QQmlVariantListModel::clear()
{
    if (mValues.isEmpty())
    {
        return;
    }
    beginResetModel();
    mValues.clear();
    endResetModel();
    emit countChanged();
}

void QQmlVariantListModel::appendList(const QVariantList& values)
{
    if (values.isEmpty())
    {
        return;
    }
    // Both row numbers are inclusive and counted before the append: two values added to three rows
    // give 3 to 4.
    beginInsertRows(QModelIndex(), mValues.size(), mValues.size() + values.size() - 1);
    mValues.append(values);
    endInsertRows();
    emit countChanged();
}
