#include "QtGUIComponents/QQmlObjectListModel.h"

#include "QtGUIComponents/SignalHeard.h"

#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>

#include <algorithm>
#include <iterator>

// The base holds no data: every model keeps its own, by item class, in the template.
QQmlObjectListModelBase::QQmlObjectListModelBase(QObject* parent) : QAbstractListModel(parent) {}

QQmlObjectListModelBase::~QQmlObjectListModelBase() = default;

bool QQmlObjectListModelBase::IsWatched() const
{
    // What views, bindings and proxies connect to, by signal index; the list is made once.
    static const int kSignals[] = {
        nSignalHeard::Index(QMetaMethod::fromSignal(&QQmlObjectListModelBase::countChanged)),
        nSignalHeard::Index(QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged)),
        nSignalHeard::Index(QMetaMethod::fromSignal(&QAbstractItemModel::rowsInserted)),
        nSignalHeard::Index(QMetaMethod::fromSignal(&QAbstractItemModel::rowsRemoved)),
        nSignalHeard::Index(QMetaMethod::fromSignal(&QAbstractItemModel::rowsMoved)),
        nSignalHeard::Index(QMetaMethod::fromSignal(&QAbstractItemModel::modelReset)),
        nSignalHeard::Index(QMetaMethod::fromSignal(&QAbstractItemModel::layoutChanged)),
        nSignalHeard::Index(QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeInserted)),
        nSignalHeard::Index(QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeRemoved)),
        nSignalHeard::Index(QMetaMethod::fromSignal(&QAbstractItemModel::modelAboutToBeReset)),
    };
    // One just ended may still count, which only brings the list in line once more.
    return std::any_of(std::begin(kSignals), std::end(kSignals),
                       [this](int signal) { return nSignalHeard::IsHeard(*this, signal); });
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
