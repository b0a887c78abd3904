#pragma once

// One of the socket manager's views of its list: the list's sockets of one direction and, unless
// it takes any, one location, in list order, following the list as sockets come, change and go.
// A filter model like every view of a list; made over its list, which outlives it, on the list's
// thread, where it is read.
//
// Qt's proxy model takes its source through some twenty connections made by signature, each
// parsed and normalised, and first undoes each of them from its empty stand-in: about 30 us a
// view, thirteen views more than the sockets' drivers cost. A view here takes the list through the
// same connections by index; which ones it learns once, from a proxy model given a list the usual
// way, so it follows exactly what Qt's own does. Where they cannot be learnt it takes the list the
// usual way.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"

class cSocketView : public cSimpleFilterModelObject
{
public:
    // location NUMBER_OF_SOCKET_LOCATIONS: any location.
    cSocketView(QObject* parent, QQmlObjectListModel<cSocket>* sockets, cSocket::eDirection direction,
                cSocket::eSocketLocation location, int objectRole);

    // Whether the view took its list through the connections learnt (false: the usual way).
    bool TookListByIndex() const { return mByIndex; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // As setSourceModel on a view that has had no source.
    void Follow(QQmlObjectListModel<cSocket>* sockets);

    const QQmlObjectListModel<cSocket>* const mSockets;
    const cSocket::eDirection mDirection;
    const cSocket::eSocketLocation mLocation;
    bool mByIndex = false;
};
