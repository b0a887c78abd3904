#pragma once

// An identity proxy that adds values of its own to every row of an object
// list model, as extra roles after the source's: a page marks the items of a
// shared list (channels chosen for a DCA strip, scenes chosen for update)
// without changing that list. The values are kept per source item, not per
// row, so an item keeps them when its row moves or the source is set again and
// holds it; an item that is destroyed loses them, so that an object born later
// at its address starts unmarked. Decoration k has role 256 + (the source's
// role count) + k; role 256 of the source is the item. Rows are announced only
// as the source announces them. GUI thread only; owns neither the source nor
// its items.
#include "JVNet/Core/Trace.h"

#include <QByteArray>
#include <QHash>
#include <QIdentityProxyModel>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QVariant>
#include <QVector>

#include <initializer_list>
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
    static_assert(std::is_pointer<Data>::value, "the items are objects, held by pointer");

public:
    typedef std::tuple<Decorations...> tValues;
    typedef tValues (*tDecorator)(int row, Data item);
    static constexpr int kDecorations = int(sizeof...(Decorations));

    static tValues DefaultDecorator(int, Data) { return tValues(); }

    cDecorateProxyModel(const QList<QByteArray>& roleNames, QObject* parent = nullptr,
                        tDecorator decorator = &DefaultDecorator)
        : cDecorateProxyModelBase(parent), mRoleNames(roleNames),
          mDecorator(decorator != nullptr ? decorator : &DefaultDecorator)
    {
        CheckRoleNames(roleNames.size(), kDecorations);
    }

    int FirstDecorationRole() const
    {
        return kItemRole + (sourceModel() != nullptr ? sourceModel()->roleNames().size() : 0);
    }

    // Items seen for the first time get default decorations; those seen before keep theirs.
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
                Store(item, tValues());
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

    // A decoration of a row beyond the list is invalid; other roles are the source's.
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

    // A decoration takes only a value that converts to its type, and only on a row that holds an item.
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
        Store(item, values);
        emit dataChanged(index, index, {role});
        return true;
    }

    // The source inserts the rows and announces them, which reaches this proxy's views through the
    // identity proxy; only then are the new items decorated, and their decorations announced.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        if (sourceModel() == nullptr || count <= 0 || !QIdentityProxyModel::insertRows(row, count, parent))
        {
            return false;
        }
        for (int r = row; r < row + count; ++r)
        {
            const Data item = ItemAt(r);
            if (item != nullptr)
            {
                Store(item, mDecorator(r, item));
            }
        }
        EmitDecorationsChanged(row, row + count - 1);
        return true;
    }

    // The source removes and announces; the items it took leave the decorations.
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
        if (!QIdentityProxyModel::removeRows(row, count, parent))
        {
            return false;
        }
        for (const Data item : items)
        {
            Forget(item);
        }
        return true;
    }

    // A list: its columns stay as the source has them.
    bool insertColumns(int, int, const QModelIndex& = QModelIndex()) override { return false; }
    bool removeColumns(int, int, const QModelIndex& = QModelIndex()) override { return false; }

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
    tValues Values(Data item) const
    {
        const auto found = mDecorations.constFind(item);
        return found != mDecorations.cend() ? found->mValues : tValues();
    }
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
        Store(item, values);
        if (notify)
        {
            emit dataChanged(index(row, 0), index(row, 0), {});
        }
    }
    // An item's decoration whether or not a row shows it; the caller announces the rows.
    template <int K>
    void SetItemValue(Data item, const typename std::tuple_element<K, tValues>::type& value)
    {
        if (item == nullptr)
        {
            return;
        }
        tValues values = Values(item);
        std::get<K>(values) = value;
        Store(item, values);
    }
    template <int K>
    typename std::tuple_element<K, tValues>::type RowValue(int row) const
    {
        return std::get<K>(Values(ItemAt(row)));
    }
    int EntryCount() const { return mDecorations.size(); }

private:
    struct sEntry
    {
        tValues mValues;
        // Erases the entry when its item is destroyed.
        QMetaObject::Connection mWatch;
    };

    void Store(Data item, const tValues& values)
    {
        auto found = mDecorations.find(item);
        if (found != mDecorations.end())
        {
            found->mValues = values;
            return;
        }
        sEntry entry{values, {}};
        // The pointer is only a key here: by the time destroyed fires the object is a bare QObject.
        entry.mWatch = connect(item, &QObject::destroyed, this, [this, item]() { mDecorations.remove(item); });
        mDecorations.insert(item, entry);
    }
    void Forget(Data item)
    {
        const auto found = mDecorations.find(item);
        if (found != mDecorations.end())
        {
            disconnect(found->mWatch);
            mDecorations.erase(found);
        }
    }
    void EmitDecorationsChanged(int first, int last)
    {
        QVector<int> roles;
        for (int k = 0; k < kDecorations; ++k)
        {
            roles.append(FirstDecorationRole() + k);
        }
        emit dataChanged(index(first, 0), index(last, 0), roles);
    }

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
    // Taken as is when the value holds the decoration's type, converted when it can be.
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
    QMap<Data, sEntry> mDecorations;
    tDecorator mDecorator;
};
