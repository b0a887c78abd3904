/*
 * Narrows a layer's strip list to one range of strip indexes and keeps the attached list's back
 * ends showing. UpdateSourceModel swaps the shown list and the source model together; the base
 * class then asks filterAcceptsRow about the new source's rows, and its insert, remove and reset
 * signals are passed on as rowCountChanged.
 */
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripProxy.h"

#include "Common/TouchScreen/UIManagers/ChannelStrip.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"

#include <QByteArray>
#include <QHash>

namespace
{
void ShowAll(QQmlObjectListModel<cChannelStrip>* strips, bool show)
{
    if (strips == nullptr)
    {
        return;
    }
    for (cChannelStrip* const strip : *strips)
    {
        cMultiChannelStripBackEnd* const backEnd = strip != nullptr ? strip->GetChannelBackend() : nullptr;
        if (backEnd == nullptr)
        {
            continue;
        }
        if (show)
        {
            backEnd->Show();
        }
        else
        {
            backEnd->Hide();
        }
    }
}
} // namespace

cMultiChannelStripProxy::cMultiChannelStripProxy(int first, int end, QObject* parent)
    : QSortFilterProxyModel(parent), mFirst(first), mEnd(end)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &cMultiChannelStripProxy::rowCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &cMultiChannelStripProxy::rowCountChanged);
    // A new source or a cleared list changes the count as well.
    connect(this, &QAbstractItemModel::modelReset, this, &cMultiChannelStripProxy::rowCountChanged);
}

void cMultiChannelStripProxy::UpdateSourceModel(QQmlObjectListModel<cChannelStrip>* strips)
{
    // The whole list is shown, including strips outside this proxy's range. A null list shows
    // nothing, hides the old one and leaves the proxy empty.
    ShowAll(strips, true);
    ShowAll(mShown.data(), false);
    mShown = strips;
    setSourceModel(strips);
}

bool cMultiChannelStripProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* const source = sourceModel();
    if (source == nullptr)
    {
        return false;
    }
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
    {
        return false;
    }
    // The key is looked up by name, with -1 when the model has no such role.
    const int stripIndexRole = source->roleNames().key(QByteArrayLiteral("stripIndex"), -1);
    const QVariant stripIndex = source->data(index, stripIndexRole);
    if (!stripIndex.isValid())
    {
        return false;
    }
    const int value = stripIndex.toInt();
    // With first 8 and end 16, strips 8 and 15 pass and 16 does not, so adjoining ranges share no
    // strip.
    return value >= mFirst && value < mEnd;
}
