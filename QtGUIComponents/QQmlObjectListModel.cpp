#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QtCore/private/qobject_p.h>

#include <algorithm>
#include <iterator>

// The base holds no data: every model keeps its own, by item class, in the template.
QQmlObjectListModelBase::QQmlObjectListModelBase(QObject* parent) : QAbstractListModel(parent) {}

QQmlObjectListModelBase::~QQmlObjectListModelBase() = default;

bool QQmlObjectListModelBase::IsWatched() const
{
    // What views, bindings and proxies connect to; the list is made once.
    static const QMetaMethod kSignals[] = {
        QMetaMethod::fromSignal(&QQmlObjectListModelBase::countChanged),
        QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged),
        QMetaMethod::fromSignal(&QAbstractItemModel::rowsInserted),
        QMetaMethod::fromSignal(&QAbstractItemModel::rowsRemoved),
        QMetaMethod::fromSignal(&QAbstractItemModel::rowsMoved),
        QMetaMethod::fromSignal(&QAbstractItemModel::modelReset),
        QMetaMethod::fromSignal(&QAbstractItemModel::layoutChanged),
        QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeInserted),
        QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeRemoved),
        QMetaMethod::fromSignal(&QAbstractItemModel::modelAboutToBeReset),
    };
    return std::any_of(std::begin(kSignals), std::end(kSignals),
                       [this](const QMetaMethod& signal) { return isSignalConnected(signal); });
}

void QQmlObjectListModelBase::ConnectItemSignal(QObject* item, int signal)
{
    // The functor takes none of the signal's arguments, so any notify signal fits it. The model is
    // the connection's context: it ends with the model, and DetachItem's disconnect ends it too.
    auto call = [this, item, signal] { onItemSignal(item, signal); };
    auto* const slot = new QtPrivate::QFunctorSlotObject<decltype(call), 0, QtPrivate::List<>, void>(std::move(call));
    // Given the signal's method index, which it turns into its signal index itself.
    QObjectPrivate::connect(item, signal, this, slot, Qt::AutoConnection);
}
