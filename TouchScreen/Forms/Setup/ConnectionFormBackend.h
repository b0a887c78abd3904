#pragma once

// Back end of the connection page: turns the user's choice (connect to a
// console by host name, run offline as either console size, disconnect) into
// signals that the launcher carries out, holding the interface back first
// ("_inhibit"), and answers the connection's questions as far as the pages
// exist: the administrator is logged in automatically once the user-profile
// inquiry has completed, and no show recall is offered yet. GUI thread; a
// child of the launcher.
#include "JVNet/Core/DiscoveryObjectBase.h"

#include <QObject>
#include <QString>

class cConnectionFormBackend : public QObject
{
    Q_OBJECT
public:
    explicit cConnectionFormBackend(QObject* parent = nullptr);

    Q_INVOKABLE void connectToUnit(const QString& hostName, bool noLocalObjects);
    Q_INVOKABLE void runOffline();
    Q_INVOKABLE void runOfflineSolo();
    Q_INVOKABLE void disconnectFromUnit();

public slots:
    // The application asks for a login: only after a complete profile inquiry, and logged.
    void answerLoginPrompt();
    // The application asks whether to recall a show: none is offered yet.
    void answerShowRecallPrompt();

signals:
    void connectToRemoteUnitSignal(QString hostName, bool noLocalObjects);
    void runOfflineSignal(eUnitType unitType);
    void disconnectFromRemoteUnitSignal();
    void userLoginAccepted();
    void continueConnectionRequested(bool recallShow);

private:
    static void Inhibit();
};
