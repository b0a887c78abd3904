/*
 * Puts one extra row in front of a source list and presents the result as a flat, one-column
 * model. Index mapping moves rows by one in each direction, and data is either fetched from the
 * source through that mapping or, for row 0, read from the optional object's Qt properties. Source
 * changes are replayed as this model's own begin and end calls, which in turn drive the count's
 * change signal. Replacing the source is wrapped in a full reset.
 */
#include "QtGUIComponents/OptionalListModel.h"

// The count signal hangs on this model's own signals, so inserts and removals replayed from the
// source and resets made here all reach it. Moves are left out because they do not alter the
// count.
cOptionalListModelBase::cOptionalListModelBase(QObject* parent) : QAbstractProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &cOptionalListModelBase::rowCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &cOptionalListModelBase::rowCountChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &cOptionalListModelBase::rowCountChanged);
}

// Rows have no children, so a valid parent gives 0. Without a source the optional row still
// counts, giving 1; a source of three rows gives 4.
int cOptionalListModelBase::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
    {
        return 0;
    }
    return sourceModel() != nullptr ? sourceModel()->rowCount() + 1 : 1;
}

int cOptionalListModelBase::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QModelIndex cOptionalListModelBase::index(int row, int column, const QModelIndex& parent) const
{
    // The upper bound is this model's own count, so with three source rows the valid rows are 0 to
    // 3.
    if (parent.isValid() || row < 0 || column != 0 || row >= rowCount())
    {
        return QModelIndex();
    }
    return createIndex(row, column);
}

QModelIndex cOptionalListModelBase::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QModelIndex cOptionalListModelBase::mapToSource(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 1 || sourceModel() == nullptr)
    {
        // The optional row has no source.
        return QModelIndex();
    }
    // Proxy row 1 is source row 0. The source makes the index, so it carries the source's model
    // and internal data.
    return sourceModel()->index(index.row() - 1, index.column());
}

QModelIndex cOptionalListModelBase::mapFromSource(const QModelIndex& index) const
{
    // An invalid index has row -1, and without this test it would come out as row 0, the optional
    // item.
    if (!index.isValid())
    {
        return QModelIndex();
    }
    return createIndex(index.row() + 1, index.column());
}

// Row 0 is answered from the optional object and later rows by the source. An index of some other
// model is refused, as its row number would mean nothing here.
QVariant cOptionalListModelBase::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
    {
        return QVariant();
    }
    if (index.row() >= 1)
    {
        const QModelIndex source = mapToSource(index);
        // The mapped index has no model when the source could not supply it, so the model pointer
        // is tested before use.
        return source.model() != nullptr ? source.model()->data(source, role) : QVariant();
    }
    // A null optional object still takes up row 0, but the row then has no data in any role.
    QObject* const optional = OptionalObject();
    if (optional == nullptr)
    {
        return QVariant();
    }
    if (role == kItemRole)
    {
        return QVariant::fromValue(optional);
    }
    // The source's number of roles bounds the roles row 0 answers, so it offers no role the other
    // rows lack. Without a source this is 0 and no property can be read.
    const int sourceRoles = sourceModel() != nullptr ? sourceModel()->roleNames().size() : 0;
    // With four source roles, 256 to 259, role 257 gives property 0 and 259 gives property 2,
    // while 260 is refused. Display role 0 gives -257 and is refused as well.
    const int property = role - kItemRole - 1;
    if (property >= 0 && role < kItemRole + sourceRoles && property < optional->metaObject()->propertyCount())
    {
        return optional->metaObject()->property(property).read(optional);
    }
    return QVariant();
}

// Taken from the source so that delegates find the same role names on the optional row as on the
// others.
QHash<int, QByteArray> cOptionalListModelBase::roleNames() const
{
    return sourceModel() != nullptr ? sourceModel()->roleNames() : QAbstractProxyModel::roleNames();
}

// The reset must open before the source is swapped, because row count, roles and data all change
// with it. Null is allowed and leaves just the optional row.
void cOptionalListModelBase::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    // Just the connections made here are dropped, leaving those of the base class alone. If they
    // stayed, the former source would go on moving rows in this model.
    for (const QMetaObject::Connection& connection : mSourceConnections)
    {
        disconnect(connection);
    }
    mSourceConnections.clear();
    QAbstractProxyModel::setSourceModel(source);
    // Qt requires each begin call to be matched by its end call, so the source's signals are
    // connected in pairs: the "about to" signal opens the change before the source alters its
    // rows, and the later one closes it.
    if (source != nullptr)
    {
        // Source rows r..s are proxy rows r + 1..s + 1; a list has no children.
        mSourceConnections
            << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                       [this](const QModelIndex& parent, int first, int last)
                       {
                           if (!parent.isValid())
                           {
                               // An insert at the top of the source, rows 0 to 1, becomes rows 1
                               // to 2 here, so the optional item stays first.
                               beginInsertRows(QModelIndex(), first + 1, last + 1);
                           }
                       })
            << connect(source, &QAbstractItemModel::rowsInserted, this,
                       [this](const QModelIndex& parent, int, int)
                       {
                           // The same parent test as in the opening handler, so a change that was
                           // not begun is not ended either.
                           if (!parent.isValid())
                           {
                               endInsertRows();
                           }
                       })
            << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                       [this](const QModelIndex& parent, int first, int last)
                       {
                           if (!parent.isValid())
                           {
                               beginRemoveRows(QModelIndex(), first + 1, last + 1);
                           }
                       })
            << connect(source, &QAbstractItemModel::rowsRemoved, this,
                       [this](const QModelIndex& parent, int, int)
                       {
                           if (!parent.isValid())
                           {
                               endRemoveRows();
                           }
                       })
            << connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
                       [this](const QModelIndex&, int first, int last, const QModelIndex&, int to)
                       { beginMoveRows(QModelIndex(), first + 1, last + 1, QModelIndex(), to + 1); })
            << connect(source, &QAbstractItemModel::rowsMoved, this, [this] { endMoveRows(); })
            << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); })
            << connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); })
            << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                       [this] { emit layoutAboutToBeChanged(); })
            << connect(source, &QAbstractItemModel::layoutChanged, this, [this] { emit layoutChanged(); })
            << connect(source, &QAbstractItemModel::dataChanged, this,
                       [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
                       { emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles); });
    }
    // Ending the reset emits modelReset, which also announces the new count through the
    // constructor's connection.
    endResetModel();
}
