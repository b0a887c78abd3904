#pragma once

// An identity proxy that adds values of its own to every row of an object
// list model, as extra roles after the source's (a per-scene "chosen for
// update" flag over the scene list). The values are kept per source item, not
// per row, so an item keeps them when its row moves or the source changes and
// comes back. Decoration k has role 256 + (the source's role count) + k.
// GUI thread only; owns neither the source nor its items.
#include "JVNet/Core/Trace.h"

#include <QByteArray>
#include <QHash>
#include <QIdentityProxyModel>
#include <QList>
#include <QMap>
#include <QVariant>

#include <tuple>
#include <type_traits>
#include <utility>

class cDecorateProxyModelBase : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
public:
    static constexpr int kItemRole = Qt::UserRole; // 256, "qtObject" of the source

    explicit cDecorateProxyModelBase(QObject* parent = nullptr);
    int count() const { return rowCount(); }

signals:
    void rowCountChanged();

protected:
    // Traces a role-name list that does not match the decorations; the proxy is used all the same.
    static void CheckRoleNames(int names, int decorations);
};

template <typename Data, typename... Decorations>
class cDecorateProxyModel : public cDecorateProxyModelBase
{
public:
    typedef std::tuple<Decorations...> tValues;
    typedef tValues (*tDecorator)(int row, Data item);
    static constexpr int kDecorations = int(sizeof...(Decorations));

    static tValues DefaultDecorator(int, Data) { return tValues(); }

    cDecorateProxyModel(const QList<QByteArray>& roleNames, QObject* parent = nullptr,
                        tDecorator decorator = &DefaultDecorator)
        : cDecorateProxyModelBase(parent), mRoleNames(roleNames), mDecorator(decorator)
    {
        CheckRoleNames(roleNames.size(), kDecorations);
    }

    int FirstDecorationRole() const
    {
        return kItemRole + (sourceModel() != nullptr ? sourceModel()->roleNames().size() : 0);
    }

    void setSourceModel(QAbstractItemModel* source) override
    {
        QIdentityProxyModel::setSourceModel(source);
        beginResetModel();
        const int rows = source != nullptr ? source->rowCount() : 0;
        for (int row = 0; row < rows; ++row)
        {
            const Data item = ItemAt(row);
            if (item != nullptr && !mDecorations.contains(item))
            {
                mDecorations.insert(item, tValues());
            }
        }
        mRoleTable = source != nullptr ? source->roleNames() : QHash<int, QByteArray>();
        const int first = FirstDecorationRole();
        for (int k = 0; k < kDecorations && k < mRoleNames.size(); ++k)
        {
            mRoleTable.insert(first + k, mRoleNames.at(k));
        }
        endResetModel();
    }

    QHash<int, QByteArray> roleNames() const override { return mRoleTable; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int k = role - FirstDecorationRole();
        if (k < 0 || k >= kDecorations)
        {
            return QIdentityProxyModel::data(index, role);
        }
        if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        {
            return QVariant();
        }
        return ValueAt(Values(ItemAt(index.row(), index.column())), k);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const int k = role - FirstDecorationRole();
        if (k < 0 || k >= kDecorations)
        {
            return QIdentityProxyModel::setData(index, value, role);
        }
        const Data item = index.isValid() ? ItemAt(index.row(), index.column()) : nullptr;
        if (item == nullptr)
        {
            return false;
        }
        tValues values = Values(item);
        if (!SetValueAt(values, k, value))
        {
            return false;
        }
        mDecorations.insert(item, values);
        emit dataChanged(index, index, {role});
        return true;
    }

    // The source takes the rows first (its own notifications reach the proxy's views); the new
    // rows' items are then decorated, and their decorations announced.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (sourceModel() == nullptr || count <= 0 || !sourceModel()->insertRows(row, count, mapToSource(parent)))
        {
            return false;
        }
        for (int r = row; r < row + count; ++r)
        {
            const Data item = ItemAt(r);
            if (item != nullptr)
            {
                mDecorations.insert(item, mDecorator(r, item));
            }
        }
        emit dataChanged(index(row, 0), index(row + count - 1, 0));
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (sourceModel() == nullptr || count <= 0)
        {
            return false;
        }
        QList<Data> items;
        for (int r = row; r < row + count; ++r)
        {
            items.append(ItemAt(r));
        }
        if (!sourceModel()->removeRows(row, count, mapToSource(parent)))
        {
            return false;
        }
        for (const Data item : items)
        {
            mDecorations.remove(item);
        }
        return true;
    }

    // ---- for the owner
    // The item of a source row; null outside the source or for another class.
    Data ItemAt(int row, int column = 0) const
    {
        if (sourceModel() == nullptr)
        {
            return nullptr;
        }
        const QVariant value = sourceModel()->data(sourceModel()->index(row, column), kItemRole);
        return qobject_cast<Data>(value.value<QObject*>());
    }
    // The decorations of an item, default ones when it has none.
    tValues Values(Data item) const { return mDecorations.value(item, tValues()); }
    template <int K>
    void SetRowValue(int row, const typename std::tuple_element<K, tValues>::type& value, bool notify = true)
    {
        const Data item = ItemAt(row);
        if (item == nullptr)
        {
            return;
        }
        tValues values = Values(item);
        std::get<K>(values) = value;
        mDecorations.insert(item, values);
        if (notify)
        {
            emit dataChanged(index(row, 0), index(row, 0), {});
        }
    }
    template <int K>
    typename std::tuple_element<K, tValues>::type RowValue(int row) const
    {
        return std::get<K>(Values(ItemAt(row)));
    }
    int EntryCount() const { return mDecorations.size(); }

private:
    template <std::size_t... I>
    static QVariant ValueAtImpl(const tValues& values, int k, std::index_sequence<I...>)
    {
        QVariant result;
        (void)std::initializer_list<int>{(int(I) == k ? (result = QVariant::fromValue(std::get<I>(values)), 0) : 0)...};
        return result;
    }
    static QVariant ValueAt(const tValues& values, int k)
    {
        return ValueAtImpl(values, k, std::index_sequence_for<Decorations...>());
    }
    template <std::size_t I>
    static bool SetOne(tValues& values, const QVariant& value)
    {
        typedef typename std::tuple_element<I, tValues>::type tValue;
        if (!value.canConvert<tValue>())
        {
            return false;
        }
        std::get<I>(values) = value.value<tValue>();
        return true;
    }
    template <std::size_t... I>
    static bool SetValueAtImpl(tValues& values, int k, const QVariant& value, std::index_sequence<I...>)
    {
        bool done = false;
        (void)std::initializer_list<int>{(int(I) == k ? (done = SetOne<I>(values, value), 0) : 0)...};
        return done;
    }
    static bool SetValueAt(tValues& values, int k, const QVariant& value)
    {
        return SetValueAtImpl(values, k, value, std::index_sequence_for<Decorations...>());
    }

    QList<QByteArray> mRoleNames;
    QHash<int, QByteArray> mRoleTable;
    QMap<Data, tValues> mDecorations;
    tDecorator mDecorator;
};
