#pragma once

// The touch screen's sockets, as far as the expander status needs them yet:
// each socket of a location and direction learns whether the expander card
// it sits on is present and which card type it is. The socket types and the
// pages' models come with the socket pages. Created, read and changed on the
// GUI thread only; no lock.
#include "JVNet/Core/Types.h"

#include <QList>
#include <QObject>

#include <map>
#include <utility>

class cSocket : public QObject
{
    Q_OBJECT
public:
    enum eSocketLocation : int
    {
        SOCKET_LOCATION_LOCAL = 1,
        SOCKET_LOCATION_IO_PORT_1 = 2,
        SOCKET_LOCATION_IO_PORT_2 = 3,
        SOCKET_LOCATION_ULVRIN_LINK = 4,
        SOCKET_LOCATION_USB = 5,
        SOCKET_LOCATION_ZY = 6,
        SOCKET_LOCATION_VIRTUAL_SOUNDCHECK = 7,
    };
    enum eDirection : int
    {
        DIRECTION_INPUT = 0,
        DIRECTION_OUTPUT = 1,
    };

    cSocket(eSocketLocation location, eDirection direction, int index, QObject* parent = nullptr);

    // The expander card the socket sits on: ID 0 (or not present) leaves it on no card; an ID the
    // card table does not know is traced.
    void KessrinDeviceChanged(bool present, int cardId);

    eSocketLocation GetLocation() const { return mLocation; }
    eDirection GetDirection() const { return mDirection; }
    int GetIndex() const { return mIndex; }
    bool GetExists() const { return mExists; }
    int GetCardId() const { return mCardId; }

signals:
    void kessrinDeviceChanged();

private:
    eSocketLocation mLocation;
    eDirection mDirection;
    int mIndex;
    bool mExists = false;
    int mCardId = 0;
};

class cSocketManager : public QObject
{
    Q_OBJECT
public:
    explicit cSocketManager(QObject* parent = nullptr);

    // Makes count sockets of a location and direction (inputs for locations 1 to 5 and 7, outputs for
    // 1 to 6); other pairs are traced and get none.
    void AddSockets(cSocket::eSocketLocation location, cSocket::eDirection direction, int count);
    // The sockets of one location and direction in row order; empty for any other location, and
    // traced as "Invalid direction" for a direction other than 0 or 1.
    QList<cSocket*> GetSockets(cSocket::eSocketLocation location, cSocket::eDirection direction) const;

private:
    static bool HasSockets(cSocket::eSocketLocation location, cSocket::eDirection direction);

    std::map<std::pair<int, int>, QList<cSocket*>> mSockets;
};
