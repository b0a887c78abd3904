/*
 * Shows a list of QObjects to QML as rows, with one role for the object itself and one for each
 * property of the item class. An item's notify signals all lead to one slot, which finds the row
 * through sender() and reports it changed. Rows leave when their item is destroyed or the list is
 * cleared, and countChanged follows once the row change is complete.
 */
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QMetaProperty>

QQmlObjectListModelBase::QQmlObjectListModelBase(const QMetaObject& itemClass, QObject* parent)
    : QAbstractListModel(parent)
{
    mRoles.insert(kObjectRole, QByteArrayLiteral("qtObject"));
    for (int i = 0; i < itemClass.propertyCount(); ++i)
    {
        // Inherited properties count too, so QObject's objectName, property 0, gets role
        // kObjectRole + 1.
        mRoles.insert(kObjectRole + 1 + i, QByteArray(itemClass.property(i).name()));
    }
}

int QQmlObjectListModelBase::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mItems.size();
}

QVariant QQmlObjectListModelBase::data(const QModelIndex& index, int role) const
{
    // value() gives null for a row out of range, so an invalid index (row -1) yields an empty
    // QVariant.
    QObject* item = mItems.value(index.row());
    if (item == nullptr || !mRoles.contains(role))
    {
        return QVariant();
    }
    if (role == kObjectRole)
    {
        return QVariant::fromValue(item);
    }
    return item->property(mRoles.value(role).constData());
}

QHash<int, QByteArray> QQmlObjectListModelBase::roleNames() const { return mRoles; }

QObject* QQmlObjectListModelBase::get(int index) const { return mItems.value(index); }

void QQmlObjectListModelBase::AppendObject(QObject* item)
{
    if (item == nullptr)
    {
        return;
    }
    // An item nobody owns belongs to the list.
    if (item->parent() == nullptr)
    {
        item->setParent(this);
    }
    const int row = mItems.size();
    beginInsertRows(QModelIndex(), row, row);
    mItems.append(item);
    const QMetaObject* meta = item->metaObject();
    const int slot = staticMetaObject.indexOfSlot("OnItemPropertyChanged()");
    for (int i = 0; i < meta->propertyCount(); ++i)
    {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal())
        {
            // Properties may share a notify signal, as value and stringValue of cProperty share
            // valueChanged; the unique connection keeps that to one dataChanged per emission.
            QMetaObject::connect(item, property.notifySignalIndex(), this, slot, Qt::UniqueConnection);
        }
    }
    // A destroyed item leaves the list, so no row ever points at freed memory.
    connect(item, &QObject::destroyed, this, [this](QObject* gone) {
        const int at = mItems.indexOf(gone);
        if (at >= 0)
        {
            beginRemoveRows(QModelIndex(), at, at);
            mItems.removeAt(at);
            endRemoveRows();
            emit countChanged();
        }
    });
    endInsertRows();
    emit countChanged();
}

void QQmlObjectListModelBase::ClearObjects()
{
    if (mItems.isEmpty())
    {
        return;
    }
    beginResetModel();
    for (QObject* item : mItems)
    {
        // The items are not deleted here, so without this a dropped item would go on calling the
        // model.
        disconnect(item, nullptr, this, nullptr);
    }
    mItems.clear();
    endResetModel();
    emit countChanged();
}

void QQmlObjectListModelBase::OnItemPropertyChanged()
{
    const int row = mItems.indexOf(sender());
    if (row >= 0)
    {
        emit dataChanged(index(row), index(row));
    }
}
