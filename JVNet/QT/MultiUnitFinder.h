#pragma once

// The process's list of units found on the local network: it listens for
// announcements and runs a unit finder per find string started with requests,
// and ages every unit on one 1 s tick. It lives on the thread that creates it
// (the GUI thread for gMultiUnitFinder, which main creates and deletes) and
// does all its socket work there. Other threads read the found units under the
// found-units mutex; the find strings have a mutex of their own, always taken
// first. UnitFound and UnitLost are emitted with neither held.
#include "JVNet/QT/UnitFinder.h"
#include "JVNet/QT/UnitFinderDatagram.h"
#include "JVNet/QT/UnitFinderInterface.h"

#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUdpSocket>

class cMultiUnitFinder : public QObject, public cUnitFinderInterface
{
    Q_OBJECT
public:
    static constexpr const char* UNIT_FINDER_V2_DISCOVERY_SENTINEL = nUnitFinderDatagram::kDiscoverySentinel;
    static constexpr int TIMER_PERIOD_MILLISECONDS = 1000;
    // Ticks a unit stays found without being seen.
    static constexpr int UNIT_LIFE_IN_TIMER_PERIODS = 5;
    static constexpr int MAXIMUM_TRACKED_UNITS = 256;

    // What the program looks for from start-up: the maker's controllers and units.
    static constexpr const char* START_UP_FIND_STRINGS[] = {
        "CY 6 Find", "CY 8 Find", "CY 1 Find", "GPIO-8 Find", "Trelon Find", "QRM Find", "Pellix Find",
    };

    // Binds the announcement port and starts the tick; installs itself as the
    // process's unit finder until it is destroyed. Its destructor first takes
    // itself out and waits for connection threads still resolving through it.
    explicit cMultiUnitFinder(QObject* parent = nullptr);
    // Emits nothing.
    ~cMultiUnitFinder() override;

    // The finder's thread, as are the two below. Announcements are taken for
    // every started find string; requests are sent only when asked for.
    void StartFindingUnits(const QString& findString, bool sendRequests);
    // Reports each unit found under it as lost.
    void StopFindingUnits(const QString& findString);
    void StopFindingAllUnits();

    // Any thread; copies.
    QList<sUnit> GetFoundUnits();
    QList<sUnit> GetFoundUnitsOfFindString(const QString& findString);
    // The first such unit found, or the null address.
    QHostAddress GetHostAddressByUnitName(const QString& findString, const QString& unitName);
    // Any thread. Of the units that claim the name, the one found first: a
    // later claimant is reported when it appears and is used only once the
    // first is lost.
    bool FindUnitAddress(const QString& unitName, QHostAddress& address) override;

    bool IsDiscoverySocketBound() const { return mDiscoverySocket.state() == QAbstractSocket::BoundState; }

signals:
    void UnitFound(sUnit unit);
    void UnitLost(sUnit unit);

public slots:
    // A sighting by announcement or reply; ignored unless its find string is started.
    void UnitSeen(sUnit unit);
    void DiscoveryPortUDPRead();
    // Once a second: rebinds a lost announcement port, asks again for every
    // unit finder and ages every unit.
    void TimerFired();

private:
    struct sSeenUnit
    {
        sUnit mUnit;
        int mRemainingLife;
    };

    void BindDiscoverySocket();
    bool IsFindingUnits(const QString& findString);
    // Takes unit off the found units and says so; the caller holds no mutex.
    void LoseUnit(const sUnit& unit);

    QList<cUnitFinder*> mUnitFinders;

    QMutex mFoundUnitsMutex;
    QList<sUnit> mFoundUnits;

    QMutex mFindStringMutex;
    QSet<QString> mFindStrings;

    QUdpSocket mDiscoverySocket;
    QTimer mTimer;
    // The finder's thread only.
    QList<sSeenUnit> mSeenUnits;
};

// Created by main at start-up, deleted by main at exit; null before and after.
extern cMultiUnitFinder* gMultiUnitFinder;
