#pragma once

// Back end of the connection page: turns the user's choice (connect to a
// console by host name, run offline as either console size, disconnect) into
// signals that the launcher carries out, holding the interface back first
// ("_inhibit"), and answers the connection's questions as far as the pages
// exist: the administrator is logged in automatically once the user-profile
// inquiry has completed, and the show-recall question opens the page's
// pop-up, whose answer goes on to the application. GUI thread; a child of
// the launcher.
#include "JVNet/Core/DiscoveryObjectBase.h"

#include <QObject>
#include <QString>

class cConnectionFormBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showRecallPromptOpen READ IsShowRecallPromptOpen NOTIFY showRecallPromptOpenChanged)
public:
    explicit cConnectionFormBackend(QObject* parent = nullptr);

    Q_INVOKABLE void connectToUnit(const QString& hostName, bool noLocalObjects);
    Q_INVOKABLE void runOffline();
    Q_INVOKABLE void runOfflineSolo();
    Q_INVOKABLE void disconnectFromUnit();
    // The show-recall pop-up's "Continue": closes it and passes the choice on. Nothing unless it is open.
    Q_INVOKABLE void continueConnection(bool recallShow);
    // Its "Back": the automatic login leaves no login to return to, so the connection is left.
    Q_INVOKABLE void backFromShowRecall();

    bool IsShowRecallPromptOpen() const { return mShowRecallPromptOpen; }

public slots:
    // The application asks for a login: only after a complete profile inquiry, and logged.
    void answerLoginPrompt();
    // The application asks whether to recall a show: the page's pop-up opens.
    void answerShowRecallPrompt();

signals:
    void connectToRemoteUnitSignal(QString hostName, bool noLocalObjects);
    void runOfflineSignal(eUnitType unitType);
    void disconnectFromRemoteUnitSignal();
    void userLoginAccepted();
    void continueConnectionRequested(bool recallShow);
    void showRecallPromptOpenChanged();

private:
    static void Inhibit();
    void SetShowRecallPromptOpen(bool open);

    bool mShowRecallPromptOpen = false;
};
