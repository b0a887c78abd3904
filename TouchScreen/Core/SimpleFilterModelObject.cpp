#include "TouchScreen/Core/SimpleFilterModelObject.h"

#include <QJSEngine>
#include <QQmlEngine>

#include <utility>

cSimpleFilterModel::cSimpleFilterModel(tPredicate predicate, int objectRole, QObject* parent)
    : QSortFilterProxyModel(parent), mPredicate(std::move(predicate)), mObjectRole(objectRole)
{
    // A changed item may enter or leave the filter.
    setDynamicSortFilter(true);
}

bool cSimpleFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* const source = sourceModel();
    if (source == nullptr || (mCheckRowRange && sourceRow >= source->rowCount(sourceParent)))
    {
        return false;
    }
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
    {
        return false;
    }
    const QVariant value = index.data(mObjectRole);
    if (!value.isValid())
    {
        return false;
    }
    return mPredicate ? mPredicate(value.value<QObject*>()) : true;
}

cSimpleFilterModelObject::cSimpleFilterModelObject(QObject* parent, tPredicate predicate, int objectRole)
    : cSimpleFilterModel(std::move(predicate), objectRole, parent)
{
    mCheckRowRange = true;
    connect(this, &QAbstractItemModel::rowsInserted, this, &cSimpleFilterModelObject::rowCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &cSimpleFilterModelObject::rowCountChanged);
    // A reset or a new layout may leave the view with other rows: QML's count must hear of it.
    connect(this, &cSimpleFilterModelObject::rowCountChanged, this, &cSimpleFilterModelObject::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &cSimpleFilterModelObject::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &cSimpleFilterModelObject::countChanged);
}

QObject* cSimpleFilterModelObject::get(int index) const
{
    if (index < 0 || index >= rowCount())
    {
        return nullptr;
    }
    return this->index(index, 0).data(GetObjectRole()).value<QObject*>();
}

void cSimpleFilterModelObject::map(QJSValue function, int start, int end) const
{
    QJSEngine* const engine = qjsEngine(this);
    if (!function.isCallable() || engine == nullptr)
    {
        return;
    }
    const int last = end == -1 || end >= rowCount() ? rowCount() - 1 : end;
    // The function may take rows away: no call is made past the view's end as it stands.
    for (int row = start < 0 ? 0 : start; row <= last && row < rowCount(); ++row)
    {
        QObject* const item = get(row);
        // The model's items belong to their owners, never to the script's collector.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        function.call({engine->newQObject(item)});
    }
}
