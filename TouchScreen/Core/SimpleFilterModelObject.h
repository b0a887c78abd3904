#pragma once

// Filtered views of an object list model. cSimpleFilterModel keeps the rows
// whose item (read under the object role, "qtObject" of the list models)
// passes a predicate fixed at construction; cSimpleFilterModelObject adds what
// QML reads: count, get(index), map(function, start, end) over an inclusive
// range, and rowCountChanged() whenever rows come or go. A reset or a new
// layout does not announce rowCountChanged; the count property hears of those
// through countChanged, which follows every change of rows, so a binding never
// shows a stale count. cSimpleFilterModelObjectImpl<T, Predicate> takes the
// predicate as a function object on T (by pointer or by reference).
// ListModelHelper<T> walks any model's items in row order. GUI thread only;
// the source model outlives the view.
#include <QJSValue>
#include <QPointer>
#include <QSortFilterProxyModel>

#include <functional>
#include <iterator>
#include <type_traits>

class cSimpleFilterModel : public QSortFilterProxyModel
{
public:
    static constexpr int kObjectRole = Qt::UserRole;
    typedef std::function<bool(QObject*)> tPredicate;

    cSimpleFilterModel(tPredicate predicate, int objectRole = kObjectRole, QObject* parent = nullptr);

    int GetObjectRole() const { return mObjectRole; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    // A view for QML also rejects rows past the source's end before asking for their index.
    bool mCheckRowRange = false;

private:
    const tPredicate mPredicate;
    const int mObjectRole;
};

class cSimpleFilterModelObject : public cSimpleFilterModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit cSimpleFilterModelObject(QObject* parent, tPredicate predicate = nullptr,
                                      int objectRole = kObjectRole);

    int count() const { return rowCount(); }
    // Null for a row the view does not have.
    Q_INVOKABLE virtual QObject* get(int index) const;
    // Calls function with each item from start to end, both included; end -1 is the last row.
    Q_INVOKABLE void map(QJSValue function, int start = 0, int end = -1) const;

signals:
    // Rows were inserted or removed.
    void rowCountChanged();
    // Rows came, went, or were reset or laid out anew: the count may differ.
    void countChanged();
};

template <typename T, typename Predicate>
class cSimpleFilterModelObjectImpl : public cSimpleFilterModelObject
{
public:
    // Given its source afterwards with setSourceModel.
    cSimpleFilterModelObjectImpl(QObject* parent, int objectRole)
        : cSimpleFilterModelObject(parent, &Accepts, objectRole)
    {
    }
    cSimpleFilterModelObjectImpl(QAbstractItemModel* source, QObject* parent, int objectRole = kObjectRole)
        : cSimpleFilterModelObject(parent, &Accepts, objectRole)
    {
        setSourceModel(source);
    }

    // Null for a row the view does not have or an item of another class.
    T* getItem(int index) const { return qobject_cast<T*>(get(index)); }

private:
    // An object of another class never passes.
    static bool Accepts(QObject* object)
    {
        T* const item = qobject_cast<T*>(object);
        if (item == nullptr)
        {
            return false;
        }
        if constexpr (std::is_invocable_r<bool, Predicate, T*>::value)
        {
            return Predicate()(item);
        }
        else
        {
            return Predicate()(*item);
        }
    }
};

// Walks a model's items (T*) in row order; null for an index that holds no T.
template <typename T>
class ListModelHelper
{
public:
    class const_iterator
    {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef T* value_type;
        typedef std::ptrdiff_t difference_type;
        typedef T* const* pointer;
        typedef T* reference;

        const_iterator(QModelIndex index, int role) : mIndex(index), mRole(role) {}
        T* operator*() const
        {
            if (!mIndex.isValid() || mIndex.model() == nullptr)
            {
                return nullptr;
            }
            const QVariant value = mIndex.data(mRole);
            return value.isValid() ? qobject_cast<T*>(value.value<QObject*>()) : nullptr;
        }
        const_iterator& operator++()
        {
            mIndex = mIndex.sibling(mIndex.row() + 1, mIndex.column());
            return *this;
        }
        bool operator==(const const_iterator& other) const
        {
            return mIndex.isValid() == other.mIndex.isValid() && (!mIndex.isValid() || mIndex == other.mIndex);
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        QModelIndex mIndex;
        int mRole;
    };

    ListModelHelper(QAbstractItemModel* model, int role = cSimpleFilterModel::kObjectRole, bool ownsModel = false)
        : mModel(model), mRole(role), mOwnsModel(ownsModel)
    {
    }
    ~ListModelHelper()
    {
        if (mOwnsModel && mModel != nullptr)
        {
            mModel->deleteLater();
        }
    }
    ListModelHelper(const ListModelHelper&) = delete;
    ListModelHelper& operator=(const ListModelHelper&) = delete;

    const_iterator begin() const
    {
        return const_iterator(mModel != nullptr ? mModel->index(0, 0) : QModelIndex(), mRole);
    }
    const_iterator end() const { return const_iterator(QModelIndex(), mRole); }
    // The walked model, for a caller that filters it further; null once it has gone.
    QAbstractItemModel* GetModel() const { return mModel; }
    // The first row holding item, -1 for none.
    int indexOf(T* item) const
    {
        int row = 0;
        for (const_iterator it = begin(); it != end(); ++it, ++row)
        {
            if (*it == item)
            {
                return row;
            }
        }
        return -1;
    }

private:
    QPointer<QAbstractItemModel> mModel;
    int mRole;
    bool mOwnsModel;
};
