#pragma once

// The list model of every touch-screen list: its rows are QObject items of one class T and its roles
// the properties of T. Role 256 "qtObject" is the item itself and role 257 + i the class's property
// i (inherited ones first, so 257 is "objectName"); a blacklisted name gets no role but keeps its
// number. A row changes whenever one of its item's notify signals fires, in the roles of every
// property that signal announces. An added item without a parent becomes the model's child and is
// deleted later once it leaves the list; a destroyed item leaves the list. Objects of another class
// count as null. The model has no lock: it lives on its owner's thread (for the pages, the GUI
// thread), where every call and notification happens.
//
// The model hears an item through one connection per notify signal, and one for destroyed. An item
// class that declares Q_CLASSINFO("ListModelHearsAllSignals", "true") is heard through a single
// connection to all its signals instead, which makes adding many items far cheaper; the price is that
// every signal of such an item then reads as connected (isSignalConnected), so a class that asks
// that of a signal no property announces must not declare it.
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QtGlobal>

#include <algorithm>
#include <iterator>

// What QML sees of every model, whatever its item class: the count and the slots, all implemented by
// the template below.
class QQmlObjectListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit QQmlObjectListModelBase(QObject* parent = nullptr);
    ~QQmlObjectListModelBase() override;

public slots:
    // The count last announced by countChanged.
    virtual int size() const = 0;
    virtual int count() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool contains(QObject* item) const = 0;
    virtual int indexOf(QObject* item) const = 0;
    virtual int roleForName(const QByteArray& name) const = 0;
    virtual void clear() = 0;
    virtual void append(QObject* item) = 0;
    virtual void prepend(QObject* item) = 0;
    // A row outside 0..count is put at the nearest end.
    virtual void insert(int row, QObject* item) = 0;
    // to is the row the item goes before, counted before the move; rows outside the list do nothing.
    virtual void move(int from, int to) = 0;
    virtual void remove(QObject* item) = 0;
    virtual void remove(int row) = 0;
    virtual QObject* get(int row) const = 0;
    virtual QObject* get(const QString& uid) const = 0;
    // Null on an empty model.
    virtual QObject* getFirst() const = 0;
    virtual QObject* getLast() const = 0;
    virtual QVariantList toVarArray() const = 0;
    // Calls function once per item, in row order; the model must have been handed to QML.
    virtual void map(const QJSValue& function) = 0;
    // Puts item into row in place of the item there, which is detached; role 256 of the row changes.
    virtual void replace(int row, QObject* item) = 0;

    // Something is connected to the model's row, data or count signals (a view, a binding, a
    // proxy); any thread.
    bool IsWatched() const;

signals:
    void countChanged();

protected slots:
    // Where every connection from an item ends: passes the sender and the signal it emitted to
    // onItemSignal. Called other than by an item's signal, it does nothing.
    void onItemPropertyChanged();

protected:
    // Has onItemSignal(item, signal index) called on this thread whenever item emits one of the
    // signals (method indexes), or any signal at all when allSignals, and always for destroyed,
    // until either goes or the item is disconnected from the model. The handler reads the sender
    // from the connection being delivered, so a notification costs the same however many items the
    // model holds (QObject::sender() walks every connection to the model).
    void ConnectItem(QObject* item, const QVector<int>& methods, bool allSignals);
    // The index among the signals of its class and bases (what a connection delivers) of the
    // signal with that method index.
    static int SignalIndex(const QMetaObject& itemClass, int method);
    static bool HearsAllSignals(const QMetaObject& itemClass);
    // The signal index of QObject::destroyed.
    static int DestroyedSignal();
    virtual void onItemSignal(QObject* item, int signal) = 0;
};

template <typename T>
class QQmlObjectListModel : public QQmlObjectListModelBase
{
public:
    // Either name may be empty: no display role, no look-up by uid.
    explicit QQmlObjectListModel(QObject* parent = nullptr, const QByteArray& displayRole = emptyBA(),
                                 const QByteArray& uidRole = emptyBA())
        : QQmlObjectListModelBase(parent), mUidRoleName(uidRole), mDisplayRoleName(displayRole)
    {
        // Thousands of models of one class share one copy of the tables (implicitly shared, never
        // written after this).
        const sRoleTables tables = SharedRoleTables(mDisplayRoleName, mUidRoleName);
        for (const QByteArray& name : tables.mRefused)
        {
            qWarning("Can't have \"%s\" as a role name in %s", name.constData(), CLASS_NAME().constData());
        }
        mRoles = tables.mRoles;
        mSignalRoles = tables.mSignalRoles;
        mNotifySignals = tables.mNotifySignals;
        mHearsAllSignals = tables.mHearsAllSignals;
    }

    // ------------------------------------------------ the item model
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A list: an item's index has no rows under it.
        return parent.isValid() ? 0 : mItems.size();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        T* const item = at(index.row());
        const QByteArray name = RoleName(role);
        if (item == nullptr || name.isEmpty())
        {
            return QVariant();
        }
        if (role == baseRole())
        {
            return QVariant::fromValue(static_cast<QObject*>(item));
        }
        return item->property(name.constData());
    }
    // Announces nothing itself: the row changes through the item's notify signal.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        T* const item = at(index.row());
        const QByteArray name = RoleName(role);
        if (item == nullptr || name.isEmpty() || role == baseRole())
        {
            return false;
        }
        return item->setProperty(name.constData(), value);
    }
    QHash<int, QByteArray> roleNames() const override { return mRoles; }

    // ------------------------------------------------ the slots
    int size() const override { return mCount; }
    int count() const override { return mCount; }
    bool isEmpty() const override { return mItems.isEmpty(); }
    bool contains(QObject* item) const override
    {
        T* const member = AsItem(item);
        return member != nullptr && mItems.contains(member);
    }
    int indexOf(QObject* item) const override
    {
        T* const member = AsItem(item);
        return member == nullptr ? -1 : mItems.indexOf(member);
    }
    // The lowest role of that name, or -1.
    int roleForName(const QByteArray& name) const override
    {
        int found = -1;
        for (auto role = mRoles.cbegin(); role != mRoles.cend(); ++role)
        {
            if (role.value() == name && (found < 0 || role.key() < found))
            {
                found = role.key();
            }
        }
        return found;
    }
    void clear() override
    {
        if (mItems.isEmpty())
        {
            return;
        }
        beginResetModel();
        const QList<T*> items = mItems;
        mItems.clear();
        RowsChanged();
        for (T* item : items)
        {
            DetachItem(item);
        }
        UpdateCount();
        endResetModel();
    }
    void append(QObject* item) override { InsertItem(mItems.size(), AsItem(item)); }
    void prepend(QObject* item) override { InsertItem(0, AsItem(item)); }
    void insert(int row, QObject* item) override { InsertItem(row, AsItem(item)); }
    void move(int from, int to) override
    {
        const int size = mItems.size();
        if (from < 0 || from >= size || to < 0 || to > size || to == from || to == from + 1)
        {
            return;
        }
        beginMoveRows(noParent(), from, from, noParent(), to);
        mItems.move(from, from > to ? to : to - 1);
        RowsChanged();
        endMoveRows();
    }
    void remove(QObject* item) override
    {
        if (AsItem(item) != nullptr)
        {
            remove(indexOf(item));
        }
    }
    void remove(int row) override
    {
        if (row < 0 || row >= mItems.size())
        {
            return;
        }
        beginRemoveRows(noParent(), row, row);
        T* const item = mItems.takeAt(row);
        RowsChanged();
        DetachItem(item);
        endRemoveRows();
        UpdateCount();
    }
    QObject* get(int row) const override { return at(row); }
    QObject* get(const QString& uid) const override { return mUidIndex.value(uid, nullptr); }
    QObject* getFirst() const override { return mItems.isEmpty() ? nullptr : mItems.first(); }
    QObject* getLast() const override { return mItems.isEmpty() ? nullptr : mItems.last(); }
    QVariantList toVarArray() const override
    {
        QVariantList items;
        items.reserve(mItems.size());
        for (T* item : mItems)
        {
            items.append(QVariant::fromValue(item));
        }
        return items;
    }
    void map(const QJSValue& function) override
    {
        QJSEngine* const engine = qjsEngine(this);
        if (mItems.isEmpty() || engine == nullptr || !function.isCallable())
        {
            return;
        }
        // The list as it was at the start: the function must not edit this model.
        const QList<T*> items = mItems;
        QJSValue call = function;
        for (T* item : items)
        {
            call.call({engine->newQObject(item)});
        }
    }
    void replace(int row, QObject* item) override { ReplaceItem(row, AsItem(item)); }

    // ------------------------------------------------ in code
    void append(T* item) { InsertItem(mItems.size(), item); }
    // The items become rows at the end in one insertion; null ones and those held already are left out.
    void append(const QList<T*>& items)
    {
        QList<T*> wanted;
        wanted.reserve(items.size());
        QSet<T*> seen;
        for (T* item : items)
        {
            if (item != nullptr && FirstRowOf(item) < 0 && !seen.contains(item))
            {
                seen.insert(item);
                wanted.append(item);
            }
        }
        if (wanted.isEmpty())
        {
            return;
        }
        const int first = mItems.size();
        beginInsertRows(noParent(), first, first + wanted.size() - 1);
        for (T* item : wanted)
        {
            mFirstRows.insert(item, mItems.size());
            mItems.append(item);
            AttachItem(item, true);
        }
        endInsertRows();
        UpdateCount();
    }
    // The items become rows at the end in one insertion, an item as often as it is given (a play list
    // holds one scene more than once); null ones are left out.
    void appendRows(const QList<T*>& items)
    {
        QList<T*> wanted;
        wanted.reserve(items.size());
        std::copy_if(items.begin(), items.end(), std::back_inserter(wanted), [](T* item) { return item != nullptr; });
        if (wanted.isEmpty())
        {
            return;
        }
        const int first = mItems.size();
        FirstRowOf(wanted.front());
        beginInsertRows(noParent(), first, first + wanted.size() - 1);
        for (T* item : wanted)
        {
            const bool held = mFirstRows.contains(item);
            if (!held)
            {
                mFirstRows.insert(item, mItems.size());
            }
            mItems.append(item);
            if (!held)
            {
                AttachItem(item, true);
            }
            else if (!mUidRoleName.isEmpty())
            {
                IndexUid(item);
            }
        }
        endInsertRows();
        UpdateCount();
    }
    void prepend(T* item) { InsertItem(0, item); }
    void insert(int row, T* item) { InsertItem(row, item); }
    void replace(int row, T* item) { ReplaceItem(row, item); }
    // The rows become items in one reset; an item that stays keeps its connections, a null one is
    // left out.
    void replaceAll(const QList<T*>& items)
    {
        QList<T*> wanted;
        wanted.reserve(items.size());
        std::copy_if(items.begin(), items.end(), std::back_inserter(wanted), [](T* item) { return item != nullptr; });
        if (wanted == mItems)
        {
            return;
        }
        beginResetModel();
        const QList<T*> old = mItems;
        mItems = wanted;
        RowsChanged();
        const QSet<T*> before(old.begin(), old.end());
        const QSet<T*> after(wanted.begin(), wanted.end());
        for (T* item : after)
        {
            if (!before.contains(item))
            {
                AttachItem(item, true);
            }
            else if (!mUidRoleName.isEmpty())
            {
                IndexUid(item);
            }
        }
        for (T* item : before)
        {
            if (!after.contains(item))
            {
                DetachItem(item, true);
            }
        }
        UpdateCount();
        endResetModel();
    }
    // Null outside the list.
    T* at(int row) const { return row >= 0 && row < mItems.size() ? mItems.at(row) : nullptr; }
    QList<T*> toList() const { return mItems; }
    typename QList<T*>::const_iterator begin() const { return mItems.cbegin(); }
    typename QList<T*>::const_iterator end() const { return mItems.cend(); }

    // ------------------------------------------------ per item class
    // Names QML keeps for itself in a delegate.
    static const QSet<QByteArray>& roleNamesBlacklist()
    {
        static const QSet<QByteArray> names{"id", "index", "class", "model", "modelData"};
        return names;
    }
    static const QByteArray& CLASS_NAME()
    {
        static const QByteArray name =
            QByteArrayLiteral("QQmlObjectListModel<") + T::staticMetaObject.className() + QByteArrayLiteral(">");
        return name;
    }
    static constexpr int baseRole() { return Qt::UserRole; }
    static QModelIndex noParent() { return QModelIndex(); }
    static const QByteArray& emptyBA()
    {
        static const QByteArray empty;
        return empty;
    }

protected:
    void onItemSignal(QObject* object, int signal) override
    {
        if (signal == DestroyedSignal())
        {
            // By now the item is only a QObject: its rows are found by the pointer alone.
            ItemDestroyed(object);
            return;
        }
        const auto found = mSignalRoles.constFind(signal);
        if (found == mSignalRoles.cend())
        {
            return;
        }
        T* const item = static_cast<T*>(object);
        const int row = FirstRowOf(item);
        if (row < 0)
        {
            return;
        }
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, found.value().mRoles);
        if (found.value().mUid)
        {
            IndexUid(item);
        }
    }

private:
    T* AsItem(QObject* object) const { return qobject_cast<T*>(object); }
    // The first row holding item, or -1, from an index rebuilt after the rows changed: items
    // announce changes in bursts, and a search per announcement grew with the list.
    int FirstRowOf(const T* item) const
    {
        if (!mRowsIndexed)
        {
            mFirstRows.clear();
            mFirstRows.reserve(mItems.size());
            for (int row = mItems.size() - 1; row >= 0; --row)
            {
                mFirstRows.insert(mItems.at(row), row);
            }
            mRowsIndexed = true;
        }
        return mFirstRows.value(item, -1);
    }
    void RowsChanged() { mRowsIndexed = false; }
    QByteArray RoleName(int role) const
    {
        return role == Qt::DisplayRole ? mDisplayRoleName : mRoles.value(role, emptyBA());
    }

    void InsertItem(int row, T* item)
    {
        if (item == nullptr)
        {
            return;
        }
        const int at = qBound(0, row, mItems.size());
        // Asked of the row index, which an append keeps: filling a list stays linear.
        const bool held = FirstRowOf(item) >= 0;
        beginInsertRows(noParent(), at, at);
        mItems.insert(at, item);
        if (at != mItems.size() - 1)
        {
            RowsChanged();
        }
        else if (!held)
        {
            mFirstRows.insert(item, at);
        }
        AttachItem(item, !held);
        endInsertRows();
        UpdateCount();
    }
    void ReplaceItem(int row, T* item)
    {
        if (item == nullptr || row < 0 || row >= mItems.size() || mItems.at(row) == item)
        {
            return;
        }
        T* const old = mItems.at(row);
        mItems[row] = item;
        RowsChanged();
        DetachItem(old);
        AttachItem(item);
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {baseRole()});
    }
    void UpdateCount()
    {
        if (mCount != mItems.size())
        {
            mCount = mItems.size();
            emit countChanged();
        }
    }

    // item is in the list already; first says it is in no other row, which then need not be counted.
    void AttachItem(T* item, bool first = false)
    {
        if (item->parent() == nullptr)
        {
            item->setParent(this);
        }
        // Connected once per item however many rows hold it. A destroyed item leaves the list, so
        // no row ever points at freed memory; by the time that fires the item is only a QObject, so
        // the rows are found by the pointer alone.
        if (first || mItems.count(item) == 1)
        {
            ConnectItem(item, mNotifySignals, mHearsAllSignals);
        }
        if (!mUidRoleName.isEmpty())
        {
            IndexUid(item);
        }
    }
    // item has left the list. An item another row still holds stays attached; gone says no row does.
    void DetachItem(T* item, bool gone = false)
    {
        if (!gone && mItems.contains(item))
        {
            return;
        }
        QObject::disconnect(item, nullptr, this, nullptr);
        QObject::disconnect(this, nullptr, item, nullptr);
        if (!mUidRoleName.isEmpty())
        {
            UnindexUid(item);
        }
        if (item->parent() == this)
        {
            item->deleteLater();
        }
    }
    int RowOfObject(const QObject* object) const
    {
        for (int row = 0; row < mItems.size(); ++row)
        {
            if (static_cast<const QObject*>(mItems.at(row)) == object)
            {
                return row;
            }
        }
        return -1;
    }
    void ItemDestroyed(const QObject* item)
    {
        UnindexUid(item);
        for (int at = RowOfObject(item); at >= 0; at = RowOfObject(item))
        {
            beginRemoveRows(noParent(), at, at);
            mItems.removeAt(at);
            RowsChanged();
            endRemoveRows();
            UpdateCount();
        }
    }
    void IndexUid(T* item)
    {
        UnindexUid(item);
        const QString uid = item->property(mUidRoleName.constData()).toString();
        if (!uid.isEmpty())
        {
            mUidIndex.insert(uid, item);
        }
    }
    void UnindexUid(const QObject* item)
    {
        for (auto entry = mUidIndex.begin(); entry != mUidIndex.end(); ++entry)
        {
            if (static_cast<const QObject*>(entry.value()) == item)
            {
                mUidIndex.erase(entry);
                return;
            }
        }
    }

    // What one notify signal changes: the roles of every property it announces, in property order
    // (properties that share a signal all change with it), then the display role if one of them is
    // shown there; and whether the uid is among them.
    struct sSignalRoles
    {
        QVector<int> mRoles;
        bool mUid = false;
    };
    // What follows from T and the two role names alone.
    struct sRoleTables
    {
        QHash<int, QByteArray> mRoles;
        QHash<int, sSignalRoles> mSignalRoles;
        QVector<int> mNotifySignals;
        bool mHearsAllSignals = false;
        // Blacklisted property names, which get no role.
        QVector<QByteArray> mRefused;
    };

    // Built once per pair of names; any thread.
    static sRoleTables SharedRoleTables(const QByteArray& displayRole, const QByteArray& uidRole)
    {
        static QMutex lock;
        static QHash<QPair<QByteArray, QByteArray>, sRoleTables> built;
        const QPair<QByteArray, QByteArray> key(displayRole, uidRole);
        QMutexLocker locker(&lock);
        const auto found = built.constFind(key);
        if (found != built.cend())
        {
            return found.value();
        }
        return built.insert(key, BuildRoleTables(displayRole, uidRole)).value();
    }

    static sRoleTables BuildRoleTables(const QByteArray& displayRole, const QByteArray& uidRole)
    {
        sRoleTables tables;
        if (!displayRole.isEmpty())
        {
            tables.mRoles.insert(Qt::DisplayRole, QByteArrayLiteral("display"));
        }
        tables.mRoles.insert(baseRole(), QByteArrayLiteral("qtObject"));
        const QMetaObject& itemClass = T::staticMetaObject;
        for (int i = 0; i < itemClass.propertyCount(); ++i)
        {
            const QMetaProperty property = itemClass.property(i);
            const QByteArray name(property.name());
            const int role = baseRole() + 1 + i;
            if (roleNamesBlacklist().contains(name))
            {
                tables.mRefused.append(name);
                continue;
            }
            tables.mRoles.insert(role, name);
            if (property.hasNotifySignal())
            {
                const int method = property.notifySignalIndex();
                sSignalRoles& roles = tables.mSignalRoles[SignalIndex(itemClass, method)];
                if (roles.mRoles.isEmpty())
                {
                    tables.mNotifySignals.append(method);
                }
                roles.mRoles.append(role);
                roles.mUid = roles.mUid || (!uidRole.isEmpty() && name == uidRole);
            }
        }
        // The display role changes with the property it shows, after that signal's own roles.
        for (auto signal = tables.mSignalRoles.begin(); signal != tables.mSignalRoles.end(); ++signal)
        {
            QVector<int>& roles = signal.value().mRoles;
            const bool showsDisplay = !displayRole.isEmpty() &&
                                      std::any_of(roles.cbegin(), roles.cend(), [&tables, &displayRole](int role)
                                                  { return tables.mRoles.value(role) == displayRole; });
            if (showsDisplay)
            {
                roles.append(Qt::DisplayRole);
            }
        }
        tables.mHearsAllSignals = HearsAllSignals(itemClass);
        return tables;
    }

    int mCount = 0;
    const QByteArray mUidRoleName;
    const QByteArray mDisplayRoleName;
    QHash<int, QByteArray> mRoles;
    // By the signal index a connection delivers.
    QHash<int, sSignalRoles> mSignalRoles;
    // The notify signals' method indexes, each once.
    QVector<int> mNotifySignals;
    bool mHearsAllSignals = false;
    QList<T*> mItems;
    mutable QHash<const T*, int> mFirstRows;
    mutable bool mRowsIndexed = false;
    QHash<QString, T*> mUidIndex;
};
