#pragma once

// The strips of one layer that fall in an overview widget's range (the first strip index up to,
// not including, the end one), over the layer's strip list (not owned; the bank model keeps it).
// Attaching a new list shows its strips' back ends before the old list's are hidden, so a back
// end in both lists never drops to no showing at all. GUI thread only; no lock.
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QPointer>
#include <QSortFilterProxyModel>

class cChannelStrip;

class cMultiChannelStripProxy : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
public:
    cMultiChannelStripProxy(int first, int end, QObject* parent);

    int count() const { return rowCount(QModelIndex()); }
    int GetFirst() const { return mFirst; }
    int GetEnd() const { return mEnd; }

    void UpdateSourceModel(QQmlObjectListModel<cChannelStrip>* strips);

signals:
    void rowCountChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const int mFirst;
    const int mEnd;
    // The list whose back ends this proxy showed; a deleted list has nothing left to hide.
    QPointer<QQmlObjectListModel<cChannelStrip>> mShown;
};

Q_DECLARE_METATYPE(cMultiChannelStripProxy*)
