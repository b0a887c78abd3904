#pragma once

// Finds the units of one find string by request: once a second it broadcasts
// the request from every local IPv4 address and hands each reply on as a unit
// seen. Created, driven (TimerFired) and deleted by the multi-unit finder, as
// its child, on the finder's thread; no lock of its own.
#include "JVNet/QT/UnitFinderDatagram.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <iterator>

class QUdpSocket;

// One found unit. Equal when address, unit name and find string are; the
// description is not compared.
struct sUnit
{
    // The sender of the datagram that revealed the unit.
    QHostAddress mAddress;
    QString mUnitName;
    QString mFindString;
    // An announcement's fourth string; empty for a unit found by reply.
    QString mDescription;

    bool operator==(const sUnit& other) const
    {
        return mAddress == other.mAddress && mUnitName == other.mUnitName && mFindString == other.mFindString;
    }
    bool operator!=(const sUnit& other) const { return !(*this == other); }
};
Q_DECLARE_METATYPE(sUnit)

class cUnitFinder : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* UNIT_FINDER_V2FLAG = nUnitFinderDatagram::kV2Flag;

    // The first generation's units, which are asked by the find string alone;
    // every other find string is asked with the V2 flag.
    static constexpr const char* REQUEST_ONLY_FIND_STRINGS[] = {
        "ZO Find", "CY 1 Find", "CY 6 Find", "CY 8 Find", "CY 4 Find",   "GPIO-8 Find",
        "WB Find", "H 1 Find",  "H 6 Find",  "H 8 Find",  "N88GPIO Find",
    };

    cUnitFinder(const QString& findString, QObject* parent);

    const QString& GetFindString() const { return mFindString; }

    static bool IsRequestOnlyFindString(const QString& findString);

    // Collects the replies that came in, then asks again.
    void TimerFired();

signals:
    void UnitSeen(sUnit unit);

public slots:
    void UDPRead();

private:
    QString mFindString;
    QByteArray mRequest;
    bool mRequestOnly;
    // One for each local IPv4 address that could be bound; children of the finder.
    QList<QUdpSocket*> mSockets;
};
static_assert(std::size(cUnitFinder::REQUEST_ONLY_FIND_STRINGS) == 11, "the first generation has eleven find strings");
