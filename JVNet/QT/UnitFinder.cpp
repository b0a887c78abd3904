/*
 * Asks for units by UDP broadcast and turns the replies into UnitSeen signals. The constructor
 * composes the request once and binds a socket per usable local address; TimerFired sends that
 * request through each of them. Replies return to the same sockets and are read by UDPRead, on
 * readyRead or at the start of the next TimerFired.
 */
#include "JVNet/QT/UnitFinder.h"

#include "JVNet/Core/Trace.h"

#include <QNetworkInterface>
#include <QUdpSocket>

// The match is exact and case-sensitive: "CY 1 Find" is found, while "cy 1 find" is not and would
// be asked with the V2 flag.
bool cUnitFinder::IsRequestOnlyFindString(const QString& findString)
{
    for (const char* requestOnly : REQUEST_ONLY_FIND_STRINGS)
    {
        if (findString == QLatin1String(requestOnly))
        {
            return true;
        }
    }
    return false;
}

cUnitFinder::cUnitFinder(const QString& findString, QObject* parent)
    : QObject(parent),
      mFindString(findString),
      mRequestOnly(IsRequestOnlyFindString(findString))
{
    mRequest = nUnitFinderDatagram::WriteRequest(mFindString, mRequestOnly);

    // One socket per local IPv4 address: the broadcast leaves through the
    // interface that holds the address it is sent from.
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces())
    {
        if (!networkInterface.isValid())
        {
            continue;
        }
        for (const QNetworkAddressEntry& entry : networkInterface.addressEntries())
        {
            const QHostAddress address = entry.ip();
            if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol ||
                address == QHostAddress(QHostAddress::AnyIPv4) || address.isLoopback())
            {
                continue;
            }
            QUdpSocket* const socket = new QUdpSocket(this);
            // Port 0 lets the system pick a free port, which the replies come back to. An address
            // that cannot be bound is skipped and the others still serve.
            if (!socket->bind(address, 0))
            {
                socket->deleteLater();
                continue;
            }
            connect(socket, &QUdpSocket::readyRead, this, &cUnitFinder::UDPRead);
            mSockets.append(socket);
        }
    }
}

void cUnitFinder::TimerFired()
{
    UDPRead();
    for (QUdpSocket* socket : mSockets)
    {
        socket->writeDatagram(mRequest, QHostAddress(QHostAddress::Broadcast), nUnitFinderDatagram::kRequestPort);
    }
}

void cUnitFinder::UDPRead()
{
    nUnitFinderDatagram::sReceivedDatagram datagram;
    for (QUdpSocket* socket : mSockets)
    {
        // Drains every socket, whichever one signalled. Nothing is remembered between replies, so
        // a unit that answers each request is emitted each time.
        while (socket->hasPendingDatagrams() && nUnitFinderDatagram::ReceiveDatagram(*socket, datagram))
        {
            sUnit unit;
            const nUnitFinderDatagram::eDatagramFault fault =
                nUnitFinderDatagram::ReadReply(datagram.mBytes, datagram.mLength, unit.mUnitName);
            if (fault != nUnitFinderDatagram::DATAGRAM_GOOD)
            {
                DEBUG_ERR_TRACE("Unit discovery: reply of %lld bytes from %s to \"%s\" dropped, %s",
                                static_cast<long long>(datagram.mDatagramLength),
                                datagram.mSender.toString().toLatin1().constData(),
                                mFindString.toLatin1().constData(), nUnitFinderDatagram::DescribeFault(fault));
                continue;
            }
            // The address is the datagram's sender, since the reply's text yields just the name.
            unit.mAddress = datagram.mSender;
            unit.mFindString = mFindString;
            emit UnitSeen(unit);
        }
    }
}
