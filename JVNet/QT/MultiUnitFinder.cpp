/*
 * Turns sightings of units into a list that other threads can read. Announcements from the shared
 * UDP port and replies passed on by the unit finders both end in UnitSeen, which renews a unit it
 * already tracks or adds a new one to two lists. mSeenUnits carries the remaining lives and is
 * used without a lock on the finder's thread, while mFoundUnits is what the look-ups read under
 * its mutex. TimerFired wears the lives down, and a unit that runs out leaves both lists before
 * UnitLost is emitted.
 */
#include "JVNet/QT/MultiUnitFinder.h"

#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

cMultiUnitFinder* gMultiUnitFinder = nullptr;

cMultiUnitFinder::cMultiUnitFinder(QObject* parent) : QObject(parent)
{
    // Lets the signals carry a sUnit through a queued connection, which copies its arguments by
    // registered type.
    qRegisterMetaType<sUnit>("sUnit");
    BindDiscoverySocket();
    connect(&mDiscoverySocket, &QUdpSocket::readyRead, this, &cMultiUnitFinder::DiscoveryPortUDPRead);
    connect(&mTimer, &QTimer::timeout, this, &cMultiUnitFinder::TimerFired);
    mTimer.start(TIMER_PERIOD_MILLISECONDS);
    // Comes last, because from here on other threads can reach this object through the interface.
    cUnitFinderInterface::SetInstance(this);
}

cMultiUnitFinder::~cMultiUnitFinder()
{
    // Before anything goes: a connection thread may be inside FindUnitAddress.
    if (cUnitFinderInterface::Instance() == this)
    {
        // Skipped when another finder has been installed since, which then stays in place.
        cUnitFinderInterface::SetInstance(nullptr);
    }
    mTimer.stop();
    qDeleteAll(mUnitFinders);
    mUnitFinders.clear();
}

void cMultiUnitFinder::BindDiscoverySocket()
{
    // Sharing the address lets other programs on the machine listen on the same port. The result
    // is not needed here: TimerFired sees a socket that is not bound and tries again on every
    // tick.
    mDiscoverySocket.bind(QHostAddress(QHostAddress::AnyIPv4), nUnitFinderDatagram::kAnnouncementPort,
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
}

// Takes the find-string mutex itself, so it must not be called with that mutex held: a QMutex made
// like this one is not recursive.
bool cMultiUnitFinder::IsFindingUnits(const QString& findString)
{
    QMutexLocker lock(&mFindStringMutex);
    return mFindStrings.contains(findString);
}

void cMultiUnitFinder::StartFindingUnits(const QString& findString, bool sendRequests)
{
    // The first start decides. A find string started without requests gets no unit finder from a
    // second call that asks for them, until it has been stopped.
    if (IsFindingUnits(findString))
    {
        return;
    }
    if (sendRequests)
    {
        cUnitFinder* const unitFinder = new cUnitFinder(findString, this);
        connect(unitFinder, &cUnitFinder::UnitSeen, this, &cMultiUnitFinder::UnitSeen);
        mUnitFinders.append(unitFinder);
    }
    QMutexLocker lock(&mFindStringMutex);
    mFindStrings.insert(findString);
}

void cMultiUnitFinder::StopFindingUnits(const QString& findString)
{
    for (int index = 0; index < mUnitFinders.size(); ++index)
    {
        cUnitFinder* const unitFinder = mUnitFinders[index];
        if (unitFinder->GetFindString() == findString)
        {
            mUnitFinders.removeAt(index);
            // It may be the one whose reply led here: it goes once it has returned.
            unitFinder->disconnect(this);
            unitFinder->deleteLater();
            break;
        }
    }
    {
        // The find string goes before any loss is reported, so that a sighting arriving from
        // inside a UnitLost slot is refused by UnitSeen. Its tracked units go with it, or the tick
        // would go on ageing them.
        QMutexLocker lock(&mFindStringMutex);
        mFindStrings.remove(findString);
        // Backwards, so that a removal does not shift the entries still to be visited.
        for (int index = mSeenUnits.size() - 1; index >= 0; --index)
        {
            if (mSeenUnits[index].mUnit.mFindString == findString)
            {
                mSeenUnits.removeAt(index);
            }
        }
    }
    // Takes one unit per pass and searches from the front again, because the mutex is released for
    // the signal and a slot may change the list meanwhile. With three units under the find string
    // it emits three times and returns on the fourth pass.
    for (;;)
    {
        sUnit lost;
        {
            QMutexLocker lock(&mFoundUnitsMutex);
            int index = 0;
            while (index < mFoundUnits.size() && mFoundUnits[index].mFindString != findString)
            {
                ++index;
            }
            if (index == mFoundUnits.size())
            {
                return;
            }
            lost = mFoundUnits.takeAt(index);
        }
        emit UnitLost(lost);
    }
}

void cMultiUnitFinder::StopFindingAllUnits()
{
    // One find string is copied out per pass, since StopFindingUnits takes the same mutex and runs
    // slots. A find string that such a slot starts is stopped as well.
    for (;;)
    {
        QString findString;
        {
            QMutexLocker lock(&mFindStringMutex);
            if (mFindStrings.isEmpty())
            {
                return;
            }
            findString = *mFindStrings.constBegin();
        }
        StopFindingUnits(findString);
    }
}

QList<sUnit> cMultiUnitFinder::GetFoundUnits()
{
    QMutexLocker lock(&mFoundUnitsMutex);
    return mFoundUnits;
}

QList<sUnit> cMultiUnitFinder::GetFoundUnitsOfFindString(const QString& findString)
{
    QList<sUnit> units;
    QMutexLocker lock(&mFoundUnitsMutex);
    for (const sUnit& unit : mFoundUnits)
    {
        if (unit.mFindString == findString)
        {
            units.append(unit);
        }
    }
    return units;
}

QHostAddress cMultiUnitFinder::GetHostAddressByUnitName(const QString& findString, const QString& unitName)
{
    QMutexLocker lock(&mFoundUnitsMutex);
    for (const sUnit& unit : mFoundUnits)
    {
        if (unit.mFindString == findString && unit.mUnitName == unitName)
        {
            return unit.mAddress;
        }
    }
    return QHostAddress();
}

// Units seen at an address other than IPv4 are passed over. On false the caller's address is left
// as it was.
bool cMultiUnitFinder::FindUnitAddress(const QString& unitName, QHostAddress& address)
{
    QMutexLocker lock(&mFoundUnitsMutex);
    for (const sUnit& unit : mFoundUnits)
    {
        if (unit.mUnitName == unitName && unit.mAddress.protocol() == QAbstractSocket::IPv4Protocol)
        {
            address = unit.mAddress;
            return true;
        }
    }
    return false;
}

void cMultiUnitFinder::UnitSeen(sUnit unit)
{
    // A slot told of an earlier unit may have stopped this find string meanwhile.
    if (!IsFindingUnits(unit.mFindString))
    {
        return;
    }
    // A unit tracked already only gets its full life back; nothing is emitted for it.
    for (sSeenUnit& seen : mSeenUnits)
    {
        if (seen.mUnit == unit)
        {
            seen.mRemainingLife = UNIT_LIFE_IN_TIMER_PERIODS;
            return;
        }
    }
    // Checked after the renewal above, so a full list still keeps its known units alive. A new
    // unit is ignored until an entry ages out or is stopped.
    if (mSeenUnits.size() >= MAXIMUM_TRACKED_UNITS)
    {
        return;
    }
    mSeenUnits.append(sSeenUnit{unit, UNIT_LIFE_IN_TIMER_PERIODS});

    // Connections by name go to the unit found first; a second address that
    // claims the name must not take them over unnoticed.
    QHostAddress claimedBy;
    {
        QMutexLocker lock(&mFoundUnitsMutex);
        for (const sUnit& found : mFoundUnits)
        {
            if (found.mUnitName == unit.mUnitName && found.mAddress != unit.mAddress)
            {
                claimedBy = found.mAddress;
                break;
            }
        }
        // Appended even if the name is claimed, but behind the earlier claimant: the look-ups by
        // name search from the front and take the first match.
        mFoundUnits.append(unit);
    }
    if (!claimedBy.isNull())
    {
        DEBUG_ERR_TRACE("Unit discovery: unit name \"%s\" found at %s (\"%s\") is already claimed by %s, which "
                        "connections by that name keep using",
                        unit.mUnitName.toLatin1().constData(), unit.mAddress.toString().toLatin1().constData(),
                        unit.mFindString.toLatin1().constData(), claimedBy.toString().toLatin1().constData());
    }
    // Emitted with the mutex released, as a directly connected slot may call GetFoundUnits, which
    // takes it.
    emit UnitFound(unit);
}

void cMultiUnitFinder::DiscoveryPortUDPRead()
{
    // Read whole before anyone is told: a slot may start or stop find strings.
    QList<sUnit> seen;
    {
        // Held for the whole read, which is why the set is asked directly below and not through
        // IsFindingUnits.
        QMutexLocker lock(&mFindStringMutex);
        nUnitFinderDatagram::sReceivedDatagram datagram;
        // Reads until nothing is pending, because readyRead is not emitted again for datagrams
        // left unread.
        while (mDiscoverySocket.hasPendingDatagrams() &&
               nUnitFinderDatagram::ReceiveDatagram(mDiscoverySocket, datagram))
        {
            nUnitFinderDatagram::sAnnouncement announcement;
            const nUnitFinderDatagram::eDatagramFault fault =
                nUnitFinderDatagram::ReadAnnouncement(datagram.mBytes, datagram.mLength, announcement);
            if (fault != nUnitFinderDatagram::DATAGRAM_GOOD)
            {
                DEBUG_ERR_TRACE("Unit discovery: announcement of %lld bytes from %s dropped, %s",
                                static_cast<long long>(datagram.mDatagramLength),
                                datagram.mSender.toString().toLatin1().constData(),
                                nUnitFinderDatagram::DescribeFault(fault));
                continue;
            }
            // Other programs' units are none of our business.
            if (!mFindStrings.contains(announcement.mFindString))
            {
                continue;
            }
            seen.append(sUnit{datagram.mSender, announcement.mUnitName, announcement.mFindString,
                              announcement.mDescription});
        }
    }
    for (const sUnit& unit : seen)
    {
        UnitSeen(unit);
    }
}

void cMultiUnitFinder::TimerFired()
{
    if (mDiscoverySocket.state() != QAbstractSocket::BoundState)
    {
        DEBUG_TRACE("%s", ("cMultiUnitFinder - TimerFired, not bound. attempting to bind socket... " +
                           mDiscoverySocket.errorString())
                              .toLocal8Bit()
                              .constData());
        // Brings the socket back to the unconnected state, from which it can be bound again.
        mDiscoverySocket.abort();
        BindDiscoverySocket();
    }

    // A reply handled here may lead a slot to stop a find string, and with it its unit finder.
    const QList<cUnitFinder*> unitFinders = mUnitFinders;
    for (cUnitFinder* unitFinder : unitFinders)
    {
        if (mUnitFinders.contains(unitFinder))
        {
            unitFinder->TimerFired();
        }
    }

    // A life of 5 goes 4, 3, 2, 1, 0, so a unit is lost on the fifth tick after its last sighting.
    // The walk runs backwards to allow removal, and prepending restores the order in which the
    // units were found.
    QList<sUnit> lost;
    for (int index = mSeenUnits.size() - 1; index >= 0; --index)
    {
        if (--mSeenUnits[index].mRemainingLife <= 0)
        {
            lost.prepend(mSeenUnits.takeAt(index).mUnit);
        }
    }
    // Reported only after the walk, since a slot may stop a find string and so change mSeenUnits.
    for (const sUnit& unit : lost)
    {
        LoseUnit(unit);
    }
}

void cMultiUnitFinder::LoseUnit(const sUnit& unit)
{
    {
        QMutexLocker lock(&mFoundUnitsMutex);
        // Nothing to remove means that a slot told of an earlier loss has stopped this find
        // string, and StopFindingUnits has reported the unit already.
        if (!mFoundUnits.removeOne(unit))
        {
            return;
        }
    }
    emit UnitLost(unit);
}
