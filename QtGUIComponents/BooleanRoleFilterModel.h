#pragma once

// A filter over a list model that keeps the rows whose value of one role is
// true (the scenes chosen for an update). It follows the source's changes of
// that role. GUI thread only; owns nothing it filters.
#include <QSortFilterProxyModel>

class cBooleanRoleFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
public:
    cBooleanRoleFilterModel(int role, QObject* parent, QAbstractItemModel* source);

    int count() const { return rowCount(); }
    int Role() const { return mRole; }

signals:
    void rowCountChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int mRole;
};
