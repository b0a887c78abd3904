#pragma once

// A filtered view of an object list model for QML pages: count, get(index),
// map(function, start, end) and rowCountChanged() whenever rows come or go.
// cSimpleFilterModelObjectImpl<T, Predicate> keeps the rows whose item (role
// "qtObject") is a T that the predicate accepts. GUI thread only; the source
// model must outlive it.
#include <QJSValue>
#include <QSortFilterProxyModel>

class cSimpleFilterModelObject : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
public:
    static constexpr int kObjectRole = Qt::UserRole;

    explicit cSimpleFilterModelObject(QObject* parent);

    int count() const { return rowCount(); }
    Q_INVOKABLE virtual QObject* get(int index) const;
    // Calls function with each item from start to end (exclusive; -1 for all).
    Q_INVOKABLE void map(QJSValue function, int start = 0, int end = -1) const;

signals:
    void rowCountChanged();
};

template <typename T, typename Predicate>
class cSimpleFilterModelObjectImpl : public cSimpleFilterModelObject
{
public:
    cSimpleFilterModelObjectImpl(QAbstractItemModel* source, QObject* parent)
        : cSimpleFilterModelObject(parent)
    {
        setFilterRole(kObjectRole);
        setSourceModel(source);
    }

    T* getItem(int index) const { return qobject_cast<T*>(get(index)); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        const QAbstractItemModel* source = sourceModel();
        if (source == nullptr || sourceRow < 0 || sourceRow >= source->rowCount(sourceParent))
        {
            return false;
        }
        T* item = qobject_cast<T*>(source->index(sourceRow, 0, sourceParent).data(kObjectRole).value<QObject*>());
        return item != nullptr && Predicate()(*item);
    }
};
