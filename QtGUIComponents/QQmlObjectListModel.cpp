#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QtCore/private/qmetaobject_p.h>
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

void QQmlObjectListModelBase::onItemPropertyChanged()
{
    // The connection being delivered says who sent which signal, queued or not; QObject::sender()
    // would first walk every connection to the model.
    const QObjectPrivate::ConnectionData* const connections = QObjectPrivate::get(this)->connections.loadRelaxed();
    const QObjectPrivate::Sender* const current = connections != nullptr ? connections->currentSender : nullptr;
    if (current == nullptr || current->sender == nullptr)
    {
        return;
    }
    onItemSignal(current->sender, current->signal);
}

void QQmlObjectListModelBase::ConnectItem(QObject* item, const QVector<int>& methods, bool allSignals)
{
    static const int kHandler = staticMetaObject.indexOfSlot("onItemPropertyChanged()");
    static const int kDestroyed = QObject::staticMetaObject.indexOfSignal("destroyed(QObject*)");
    // The model is each connection's receiver: it ends with the model, and the item's detach ends
    // it too.
    if (allSignals)
    {
        // Signal -1 is every signal of the item. A queued delivery would copy the arguments by the
        // first signal's types for all the others: the handler takes none, so it is told of none.
        QMetaObject::connect(item, -1, this, kHandler, Qt::AutoConnection, new int[1]{0});
        return;
    }
    for (const int method : methods)
    {
        QMetaObject::connect(item, method, this, kHandler, Qt::AutoConnection);
    }
    QMetaObject::connect(item, kDestroyed, this, kHandler, Qt::AutoConnection);
}

int QQmlObjectListModelBase::SignalIndex(const QMetaObject& itemClass, int method)
{
    return QMetaObjectPrivate::signalIndex(itemClass.method(method));
}

bool QQmlObjectListModelBase::HearsAllSignals(const QMetaObject& itemClass)
{
    const int info = itemClass.indexOfClassInfo("ListModelHearsAllSignals");
    return info >= 0 && qstrcmp(itemClass.classInfo(info).value(), "true") == 0;
}

int QQmlObjectListModelBase::DestroyedSignal()
{
    static const int kSignal = QMetaObjectPrivate::signalIndex(QMetaMethod::fromSignal(&QObject::destroyed));
    return kSignal;
}
