#include "JVNet/QT/FindMe.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/QT/UnitFinderDatagram.h"

#include <QNetworkInterface>

cFindMe::cFindMe(const QString& findString, const QString& unitName, const QString& description,
                 QObject* parent, bool listen)
    : QObject(parent),
      mFindString(findString),
      mDescription(description),
      mListen(listen)
{
    SetUnitName(unitName);
    if (mListen)
    {
        mListenSocket = std::make_unique<QUdpSocket>();
        connect(mListenSocket.get(), &QUdpSocket::readyRead, this, &cFindMe::UDPRead);
        // Unchecked: with the port taken the unit still announces itself.
        mListenSocket->bind(QHostAddress(QHostAddress::AnyIPv4), nUnitFinderDatagram::kRequestPort);
    }
    connect(&mTimer, &QTimer::timeout, this, &cFindMe::TimerFired);
    mTimer.start(TIMER_PERIOD_MILLISECONDS);
}

void cFindMe::SetUnitName(const QString& unitName)
{
    mUnitName = unitName;
    mReply = nUnitFinderDatagram::WriteReply(mUnitName);
    SetDatagram();
}

void cFindMe::SetDatagram()
{
    mAnnouncement = nUnitFinderDatagram::WriteAnnouncement({mFindString, mUnitName, mDescription});
}

void cFindMe::UDPRead()
{
    if (!mListenSocket)
    {
        return;
    }
    nUnitFinderDatagram::sReceivedDatagram datagram;
    while (mListenSocket->hasPendingDatagrams() && nUnitFinderDatagram::ReceiveDatagram(*mListenSocket, datagram))
    {
        nUnitFinderDatagram::sRequest request;
        const nUnitFinderDatagram::eDatagramFault fault =
            nUnitFinderDatagram::ReadRequest(datagram.mBytes, datagram.mLength, request);
        if (fault != nUnitFinderDatagram::DATAGRAM_GOOD)
        {
            DEBUG_ERR_TRACE("Unit discovery: request of %lld bytes from %s dropped, %s",
                            static_cast<long long>(datagram.mDatagramLength),
                            datagram.mSender.toString().toLatin1().constData(),
                            nUnitFinderDatagram::DescribeFault(fault));
            continue;
        }
        // V2 finders learn of us from the announcements; other find strings are other units'.
        if (request.mPlain && request.mFindString == mFindString)
        {
            mListenSocket->writeDatagram(mReply, datagram.mSender, datagram.mSenderPort);
        }
    }
}

void cFindMe::TimerFired()
{
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces())
    {
        if (!networkInterface.isValid())
        {
            continue;
        }
        for (const QNetworkAddressEntry& entry : networkInterface.addressEntries())
        {
            const QHostAddress address = entry.ip();
            if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback())
            {
                continue;
            }
            // A point-to-point link has no broadcast address to announce to.
            const QHostAddress broadcast = entry.broadcast();
            if (broadcast.isNull())
            {
                continue;
            }
            mSendSocket.writeDatagram(mAnnouncement, broadcast, nUnitFinderDatagram::kAnnouncementPort);
            mLastBroadcastAddress = broadcast;
        }
    }
}
