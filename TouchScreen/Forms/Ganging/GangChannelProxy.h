#pragma once

// One page of a channel list on the ganging page: the source rows from a
// first row up to an end row (exclusive). GUI thread only; owns neither the
// source nor its items.
#include <QSortFilterProxyModel>
#include <QVariant>

class cGangChannelProxy : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ GetCount NOTIFY rowCountChanged)
public:
    cGangChannelProxy(int first, int end, QObject* parent = nullptr);

    int GetFirst() const { return mFirst; }
    int GetEnd() const { return mEnd; }
    int GetCount() const { return rowCount(); }

    // The source's data for source row first + row; invalid where there is no item.
    Q_INVOKABLE QVariant getItem(int row, int role) const;
    void UpdateSourceModel(QAbstractItemModel* list);

signals:
    void rowCountChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const int mFirst;
    const int mEnd;
};
