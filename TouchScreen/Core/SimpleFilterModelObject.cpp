#include "TouchScreen/Core/SimpleFilterModelObject.h"

#include <QJSEngine>
#include <QQmlEngine>

cSimpleFilterModelObject::cSimpleFilterModelObject(QObject* parent) : QSortFilterProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &cSimpleFilterModelObject::rowCountChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &cSimpleFilterModelObject::rowCountChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &cSimpleFilterModelObject::rowCountChanged);
    // A changed item may enter or leave the filter.
    setDynamicSortFilter(true);
}

QObject* cSimpleFilterModelObject::get(int index) const
{
    if (index < 0 || index >= rowCount())
    {
        return nullptr;
    }
    return this->index(index, 0).data(kObjectRole).value<QObject*>();
}

void cSimpleFilterModelObject::map(QJSValue function, int start, int end) const
{
    if (!function.isCallable())
    {
        return;
    }
    QJSEngine* engine = qjsEngine(this);
    const int last = end < 0 || end > rowCount() ? rowCount() : end;
    for (int row = start < 0 ? 0 : start; row < last && engine != nullptr; ++row)
    {
        QObject* item = get(row);
        // The model's items belong to their owners, never to the script's collector.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        function.call({engine->newQObject(item)});
    }
}
