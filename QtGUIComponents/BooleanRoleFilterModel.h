#pragma once

// A filter over a list model that keeps the rows whose value of one role is
// true (the scenes chosen for an update, the DCA and monitor strips shown, the
// copy filter's targets). It follows the source's changes of that role; a row
// whose role holds no value is left out. GUI thread only; owns nothing it
// filters.
#include <QPointer>
#include <QSortFilterProxyModel>

class cBooleanRoleFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
public:
    // The model also becomes the proxy's source.
    cBooleanRoleFilterModel(int role, QObject* parent, QAbstractItemModel* model);

    int count() const { return rowCount(); }
    int Role() const { return mRole; }

signals:
    void rowCountChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int mRole;
    // Guarded: the source may go before the proxy.
    QPointer<QAbstractItemModel> mModel;
};
