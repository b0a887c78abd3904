#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QMetaProperty>

QQmlObjectListModelBase::QQmlObjectListModelBase(const QMetaObject& itemClass, QObject* parent)
    : QAbstractListModel(parent), mItemClass(&itemClass)
{
    mRoles.insert(kObjectRole, QByteArrayLiteral("qtObject"));
    for (int i = 0; i < itemClass.propertyCount(); ++i)
    {
        const QMetaProperty property = itemClass.property(i);
        mRoles.insert(kObjectRole + 1 + i, QByteArray(property.name()));
        if (property.hasNotifySignal())
        {
            mSignalRoles.insert(property.notifySignalIndex(), kObjectRole + 1 + i);
        }
    }
}

int QQmlObjectListModelBase::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mItems.size();
}

QVariant QQmlObjectListModelBase::data(const QModelIndex& index, int role) const
{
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

bool QQmlObjectListModelBase::setData(const QModelIndex& index, const QVariant& value, int role)
{
    QObject* item = mItems.value(index.row());
    if (item == nullptr || role == kObjectRole || !mRoles.contains(role))
    {
        return false;
    }
    // The row changes through the item's own notify signal.
    return item->setProperty(mRoles.value(role).constData(), value);
}

QHash<int, QByteArray> QQmlObjectListModelBase::roleNames() const { return mRoles; }

int QQmlObjectListModelBase::indexOf(QObject* item) const
{
    QObject* const member = AsItem(item);
    return member == nullptr ? -1 : mItems.indexOf(member);
}

int QQmlObjectListModelBase::roleForName(const QByteArray& name) const
{
    for (auto role = mRoles.cbegin(); role != mRoles.cend(); ++role)
    {
        if (role.value() == name)
        {
            return role.key();
        }
    }
    return -1;
}

void QQmlObjectListModelBase::insert(int row, QObject* object)
{
    QObject* const item = AsItem(object);
    if (item == nullptr)
    {
        return;
    }
    const int at = qBound(0, row, mItems.size());
    beginInsertRows(QModelIndex(), at, at);
    mItems.insert(at, item);
    AttachItem(item);
    endInsertRows();
    emit countChanged();
}

void QQmlObjectListModelBase::move(int from, int to)
{
    const int size = mItems.size();
    if (from < 0 || from >= size || to < 0 || to > size || to == from || to == from + 1)
    {
        return;
    }
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
    mItems.move(from, from > to ? to : to - 1);
    endMoveRows();
}

void QQmlObjectListModelBase::remove(int row)
{
    if (row < 0 || row >= mItems.size())
    {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    QObject* const item = mItems.takeAt(row);
    DetachItem(item);
    endRemoveRows();
    emit countChanged();
}

void QQmlObjectListModelBase::clear()
{
    if (mItems.isEmpty())
    {
        return;
    }
    beginResetModel();
    const QList<QObject*> items = mItems;
    mItems.clear();
    for (QObject* item : items)
    {
        DetachItem(item);
    }
    emit countChanged();
    endResetModel();
}

QObject* QQmlObjectListModelBase::AsItem(QObject* object) const
{
    return mItemClass->cast(object);
}

void QQmlObjectListModelBase::AttachItem(QObject* item)
{
    // An item nobody owns belongs to the list.
    if (item->parent() == nullptr)
    {
        item->setParent(this);
    }
    const int slot = staticMetaObject.indexOfSlot("OnItemPropertyChanged()");
    for (auto signal = mSignalRoles.cbegin(); signal != mSignalRoles.cend(); ++signal)
    {
        QMetaObject::connect(item, signal.key(), this, slot, Qt::UniqueConnection);
    }
    // A destroyed item leaves the list, so no row ever points at freed memory.
    connect(item, &QObject::destroyed, this, &QQmlObjectListModelBase::ItemDestroyed, Qt::UniqueConnection);
}

void QQmlObjectListModelBase::DetachItem(QObject* item)
{
    if (mItems.contains(item))
    {
        return;
    }
    disconnect(item, nullptr, this, nullptr);
    if (item->parent() == this)
    {
        item->deleteLater();
    }
}

void QQmlObjectListModelBase::ItemDestroyed(QObject* item)
{
    for (int at = mItems.indexOf(item); at >= 0; at = mItems.indexOf(item))
    {
        beginRemoveRows(QModelIndex(), at, at);
        mItems.removeAt(at);
        endRemoveRows();
        emit countChanged();
    }
}

void QQmlObjectListModelBase::OnItemPropertyChanged()
{
    const int row = mItems.indexOf(sender());
    const int role = mSignalRoles.value(senderSignalIndex(), -1);
    if (row >= 0 && role >= 0)
    {
        emit dataChanged(index(row), index(row), {role});
    }
}
