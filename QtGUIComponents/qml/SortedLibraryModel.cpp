/*
 * Sorts library rows by the key object each source row hands out through the sort role, location
 * first and name only as the tie-break, and turns row insertions and removals into the one signal
 * that makes QML read count again.
 */
#include "QtGUIComponents/qml/SortedLibraryModel.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/qml/LibraryKeyHolder.h"

cSortedLibraryModel::cSortedLibraryModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    connect(this, &QSortFilterProxyModel::rowsInserted, this, &cSortedLibraryModel::rowCountChanged);
    connect(this, &QSortFilterProxyModel::rowsRemoved, this, &cSortedLibraryModel::rowCountChanged);
}

bool cSortedLibraryModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant leftData = sourceModel()->data(left, sortRole());
    const QVariant rightData = sourceModel()->data(right, sortRole());
    const cLibraryKeyHolder* const leftHolder = qobject_cast<cLibraryKeyHolder*>(leftData.value<QObject*>());
    const cLibraryKeyHolder* const rightHolder = qobject_cast<cLibraryKeyHolder*>(rightData.value<QObject*>());
    if (!leftData.isValid() || !rightData.isValid() || leftHolder == nullptr || rightHolder == nullptr)
    {
        DEBUG_ERR_TRACE("Data Invalid");
        return false;
    }
    const sLibraryKey& a = leftHolder->GetKey();
    const sLibraryKey& b = rightHolder->GetKey();
    // Location decides alone whenever it differs: a key named "Zebra" in a lower location sorts
    // ahead of "Alpha" in a higher one.
    if (a.mLocation != b.mLocation)
    {
        return a.mLocation < b.mLocation;
    }
    // QString's operator< compares UTF-16 code units: upper case before lower case.
    return a.mName < b.mName;
}
