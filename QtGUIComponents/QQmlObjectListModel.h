#pragma once

// A list model of QObjects of one class for QML pages: role 256 "qtObject" is
// the item itself, role 257 + i the class's property i (inherited ones first,
// so 257 is "objectName"), and a row changes whenever one of its item's notify
// signals fires. An added item without a parent becomes the model's child and
// is deleted later once it leaves the list; a destroyed item leaves the list.
// Objects of another class are taken as null. GUI thread only.
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>

class QQmlObjectListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    static constexpr int kObjectRole = Qt::UserRole;

    QQmlObjectListModelBase(const QMetaObject& itemClass, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int count() const { return mItems.size(); }
    Q_INVOKABLE bool isEmpty() const { return mItems.isEmpty(); }
    Q_INVOKABLE bool contains(QObject* item) const { return indexOf(item) >= 0; }
    Q_INVOKABLE int indexOf(QObject* item) const;
    Q_INVOKABLE int roleForName(const QByteArray& name) const;
    Q_INVOKABLE QObject* get(int index) const { return mItems.value(index); }
    Q_INVOKABLE void clear();
    Q_INVOKABLE void append(QObject* item) { insert(mItems.size(), item); }
    Q_INVOKABLE void prepend(QObject* item) { insert(0, item); }
    // A row outside 0..count is put at the nearest end.
    Q_INVOKABLE void insert(int row, QObject* item);
    // to is the row the item goes before, counted before the move; rows outside the list do nothing.
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void remove(QObject* item) { remove(indexOf(item)); }
    Q_INVOKABLE void remove(int row);

signals:
    void countChanged();

protected:
    QObject* ObjectAt(int index) const { return mItems.value(index); }
    const QList<QObject*>& Objects() const { return mItems; }

private slots:
    void OnItemPropertyChanged();

private:
    // The item as one of the model's class, or null.
    QObject* AsItem(QObject* object) const;
    void AttachItem(QObject* item);
    void DetachItem(QObject* item);
    void ItemDestroyed(QObject* item);

    const QMetaObject* mItemClass;
    QHash<int, QByteArray> mRoles;
    QHash<int, int> mSignalRoles;
    QList<QObject*> mItems;
};

template <typename T>
class QQmlObjectListModel : public QQmlObjectListModelBase
{
public:
    explicit QQmlObjectListModel(QObject* parent = nullptr)
        : QQmlObjectListModelBase(T::staticMetaObject, parent)
    {
    }

    using QQmlObjectListModelBase::append;
    using QQmlObjectListModelBase::insert;
    using QQmlObjectListModelBase::prepend;
    void append(T* item) { QQmlObjectListModelBase::append(item); }
    void prepend(T* item) { QQmlObjectListModelBase::prepend(item); }
    void insert(int row, T* item) { QQmlObjectListModelBase::insert(row, item); }
    T* at(int index) const { return static_cast<T*>(ObjectAt(index)); }
    int size() const { return count(); }
    QList<T*> toList() const
    {
        QList<T*> items;
        for (QObject* item : Objects())
        {
            items.append(static_cast<T*>(item));
        }
        return items;
    }
};
