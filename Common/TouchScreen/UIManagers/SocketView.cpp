#include "Common/TouchScreen/UIManagers/SocketView.h"

#include "JVNet/Core/Trace.h"

#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
// One connection from a source to its proxy model: the source's signal and the proxy's method, as
// method indexes, and the connection's type.
struct sSourceLink
{
    int mSignal;
    int mMethod;
    int mType;
    bool operator==(const sSourceLink& other) const
    {
        return mSignal == other.mSignal && mMethod == other.mMethod && mType == other.mType;
    }
};

// The connections from source to proxy, in the order they were made, and how many of them call a
// function object, which cannot be made again by index. Read on the thread that made both, before
// either is shown to another: nothing else touches their connection lists.
struct sLinks
{
    std::vector<sSourceLink> mByIndex;
    int mFunctions = 0;
    bool mRead = true;
};
sLinks LinksBetween(const QObject& source, const QObject& proxy)
{
    sLinks links;
    const QObjectPrivate::ConnectionData* const connections = QObjectPrivate::get(&proxy)->connections.loadRelaxed();
    if (connections == nullptr)
    {
        return links;
    }
    // Each new connection is put at the head of the list of those to the proxy.
    for (const QObjectPrivate::Connection* c = connections->senders; c != nullptr; c = c->next)
    {
        if (c->sender != &source)
        {
            continue;
        }
        if (c->isSlotObject)
        {
            ++links.mFunctions;
            continue;
        }
        const QMetaMethod signal = QMetaObjectPrivate::signal(source.metaObject(), c->signal_index);
        if (!signal.isValid())
        {
            links.mRead = false;
            return links;
        }
        links.mByIndex.push_back({signal.methodIndex(), c->method(), int(c->connectionType)});
    }
    std::reverse(links.mByIndex.begin(), links.mByIndex.end());
    return links;
}

// What Qt's proxy model connects to its source in setSourceModel beyond what its base does there,
// learnt once from two proxy models given a list: one the usual way, one through the base alone.
// Empty when they cannot be told apart or one of them cannot be made by index.
const std::vector<sSourceLink>& SourceLinks()
{
    static const std::vector<sSourceLink> kLinks = [] {
        QQmlObjectListModel<cSocket> list;
        cSimpleFilterModelObject usual(nullptr);
        cSimpleFilterModelObject base(nullptr);
        usual.setSourceModel(&list);
        base.QAbstractProxyModel::setSourceModel(&list);
        sLinks links = LinksBetween(list, usual);
        const sLinks own = LinksBetween(list, base);
        if (!links.mRead || !own.mRead || links.mFunctions != own.mFunctions)
        {
            return std::vector<sSourceLink>();
        }
        for (const sSourceLink& link : own.mByIndex)
        {
            const auto found = std::find(links.mByIndex.begin(), links.mByIndex.end(), link);
            if (found == links.mByIndex.end())
            {
                return std::vector<sSourceLink>();
            }
            links.mByIndex.erase(found);
        }
        return links.mByIndex;
    }();
    return kLinks;
}
} // namespace

cSocketView::cSocketView(QObject* parent, QQmlObjectListModel<cSocket>* sockets, cSocket::eDirection direction,
                         cSocket::eSocketLocation location, int objectRole)
    : cSimpleFilterModelObject(parent, nullptr, objectRole), mSockets(sockets), mDirection(direction),
      mLocation(location)
{
    Follow(sockets);
}

void cSocketView::Follow(QQmlObjectListModel<cSocket>* sockets)
{
    const std::vector<sSourceLink>& links = SourceLinks();
    // A sorted view would sort again here; these never sort.
    if (links.empty() || sortColumn() >= 0)
    {
        static std::atomic<bool> traced{false};
        if (!traced.exchange(true))
        {
            DEBUG_ERR_TRACE("Socket views take their list the usual way");
        }
        setSourceModel(sockets);
        return;
    }
    // The steps of setSourceModel, less the undoing of connections a new view has not made.
    beginResetModel();
    QAbstractProxyModel::setSourceModel(sockets);
    for (const sSourceLink& link : links)
    {
        QMetaObject::connect(sockets, link.mSignal, this, link.mMethod, link.mType);
    }
    static const int kClearMapping = QSortFilterProxyModel::staticMetaObject.indexOfMethod("_q_clearMapping()");
    if (kClearMapping >= 0)
    {
        metaObject()->method(kClearMapping).invoke(this, Qt::DirectConnection);
    }
    endResetModel();
    mByIndex = true;
}

bool cSocketView::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // at() gives null past the list's end; a view whose list went reads nothing of it. Each socket
    // is read straight from the list, not through the model's roles: 13 views of 970 rows read
    // 12,610 of them at once.
    const bool own = sourceModel() == mSockets && !sourceParent.isValid();
    const cSocket* const socket = own ? mSockets->at(sourceRow) : nullptr;
    return socket != nullptr && socket->GetDirection() == mDirection &&
           (mLocation == cSocket::NUMBER_OF_SOCKET_LOCATIONS || socket->GetLocation() == mLocation);
}
