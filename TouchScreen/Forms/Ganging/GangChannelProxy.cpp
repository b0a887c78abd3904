/*
 * Narrows a longer channel list to one window of source rows by row number alone, and lets the
 * page read an item of that window directly from the source.
 */
#include "TouchScreen/Forms/Ganging/GangChannelProxy.h"

cGangChannelProxy::cGangChannelProxy(int first, int end, QObject* parent)
    : QSortFilterProxyModel(parent), mFirst(first), mEnd(end)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &cGangChannelProxy::rowCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &cGangChannelProxy::rowCountChanged);
    // A new source or a reset changes the count as well.
    connect(this, &QAbstractItemModel::modelReset, this, &cGangChannelProxy::rowCountChanged);
}

QVariant cGangChannelProxy::getItem(int row, int role) const
{
    QAbstractItemModel* const source = sourceModel();
    // The filter mapping is bypassed: with mFirst 10 and mEnd 20, row 3 reads source row 13, while
    // row 10 gives source row 20, which is past the window and so invalid.
    const int sourceRow = mFirst + row;
    if (source == nullptr || row < 0 || sourceRow >= mEnd || sourceRow >= source->rowCount())
    {
        return QVariant();
    }
    return source->data(source->index(sourceRow, 0), role);
}

void cGangChannelProxy::UpdateSourceModel(QAbstractItemModel* list)
{
    setSourceModel(list);
}

bool cGangChannelProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceModel() == nullptr || !sourceModel()->index(sourceRow, 0, sourceParent).isValid())
    {
        return false;
    }
    return sourceRow >= mFirst && sourceRow < mEnd;
}
