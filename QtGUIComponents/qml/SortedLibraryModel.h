#pragma once

// The library popup's list as the page shows it ("SortedLibraryModel" in "Trelon" 1.0): factory,
// then local, then USB libraries, each group in case-sensitive name order, read from the source
// rows' holders (the sort role is the list model's "qtObject"). count follows the rows. Child of
// its back end; GUI thread.
#include <QSortFilterProxyModel>

class cSortedLibraryModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
public:
    explicit cSortedLibraryModel(QObject* parent);

    int count() const { return rowCount(QModelIndex()); }

signals:
    void rowCountChanged();

protected:
    // False, with a trace, when either row carries no holder.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
