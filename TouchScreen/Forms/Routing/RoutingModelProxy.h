#pragma once

// The visible part of a list of routing send cells: a cell whose channel is a
// hidden FX strip leaves the proxy as soon as it hides, and a row that cannot
// say whether it is hidden is left out rather than shown. Made by the routing
// page back end on the GUI thread over one of its cell lists (not owned); the
// back end's parent deletes it.
#include <QSortFilterProxyModel>

class cRoutingModelProxy : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
public:
    explicit cRoutingModelProxy(QObject* parent = nullptr);

    int count() const { return rowCount(QModelIndex()); }

signals:
    void rowCountChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
