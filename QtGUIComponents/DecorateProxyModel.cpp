/*
 * Holds the proxy's non-template part, turning row insertions and removals into the count
 * property's change signal.
 */
#include "QtGUIComponents/DecorateProxyModel.h"

cDecorateProxyModelBase::cDecorateProxyModelBase(QObject* parent) : QIdentityProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &cDecorateProxyModelBase::rowCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &cDecorateProxyModelBase::rowCountChanged);
}

void cDecorateProxyModelBase::CheckRoleNames(int names, int decorations)
{
    // With one name for two decorations, the second keeps its role number but gets no entry in the
    // role table.
    if (names < decorations)
    {
        DEBUG_ERR_TRACE("Not enough role names provided for model");
    }
    else if (names > decorations)
    {
        DEBUG_ERR_TRACE("Too many role names provided for model");
    }
}
