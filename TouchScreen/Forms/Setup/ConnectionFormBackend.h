#pragma once

// Back end of the connection page: turns the user's choice (connect to a
// console by host name, run offline as either console size, disconnect) into
// signals that the launcher carries out, holding the interface back first
// ("_inhibit"), and answers the connection's questions: the show-recall
// question opens the page's pop-up, whose answer goes on to the application. Asked for a login, it logs
// the administrator in at once when the administrator has no password and no
// other user is active; otherwise the login pop-up opens and logs a user in
// with a typed password. It lists the consoles the
// unit finder reports, as they are found and lost, leaving out other families
// and the unit the editor is connected or connecting to. A show may be
// recalled only by a user with the show-manager permission; the answer
// follows the current user. GUI thread; a child of the launcher.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/QT/UnitFinder.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/EditorUnitInfo.h"

#include <QList>
#include <QObject>
#include <QString>

class cMultiUnitFinder;

class cConnectionFormBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showRecallPromptOpen READ IsShowRecallPromptOpen NOTIFY showRecallPromptOpenChanged)
    Q_PROPERTY(QObject* units READ GetUnits CONSTANT)
    Q_PROPERTY(bool loginPromptOpen READ IsLoginPromptOpen NOTIFY loginPromptOpenChanged)
    // The active users while the login pop-up is open, else null: the profile manager is the
    // connection's, and asked for only then.
    Q_PROPERTY(QObject* loginUsers READ GetLoginUsers NOTIFY loginPromptOpenChanged)
    // Empty, or the last failed login's message.
    Q_PROPERTY(QString loginFailure READ GetLoginFailure NOTIFY loginFailureChanged)
    // The current user may recall a show (the show-manager permission).
    Q_PROPERTY(bool showRecallPermitted READ IsShowRecallPermitted NOTIFY showRecallPermittedChanged)
public:
    // The console family's find string: only its units are listed.
    static constexpr const char* kConsoleFindString = "Trelon Find";

    // Follows the process's unit finder, when there is one; the list starts empty.
    explicit cConnectionFormBackend(QObject* parent = nullptr);

    QQmlObjectListModel<cEditorUnitInfo>* GetUnitList() const { return mUnits; }
    QObject* GetUnits() const { return mUnits; }
    // Lexical only: four groups of one to three digits, the whole text.
    Q_INVOKABLE bool isIPAddressValid(const QString& text) const;

    Q_INVOKABLE void connectToUnit(const QString& hostName, bool noLocalObjects);
    Q_INVOKABLE void runOffline();
    Q_INVOKABLE void runOfflineSolo();
    Q_INVOKABLE void disconnectFromUnit();
    // The show-recall pop-up's "Continue": closes it and passes the choice on. Nothing unless it is open;
    // a recall without the permission goes on without one, traced.
    Q_INVOKABLE void continueConnection(bool recallShow);
    // Its "Back": after the automatic login there is no login to return to, so the connection is
    // left; otherwise the login pop-up opens again.
    Q_INVOKABLE void backFromShowRecall();
    // The login pop-up's "Log In": user is one of the profile manager's items. On success the
    // pop-up closes and the application goes on; a wrong password keeps it open with the failure.
    Q_INVOKABLE bool login(QObject* user, const QString& password);
    // Its "Back": the connection is left.
    Q_INVOKABLE void backFromLogin();

    bool IsShowRecallPromptOpen() const { return mShowRecallPromptOpen; }
    bool IsLoginPromptOpen() const { return mLoginPromptOpen; }
    QString GetLoginFailure() const { return mLoginFailure; }
    QObject* GetLoginUsers() const;
    bool IsShowRecallPermitted() const { return mShowRecallPermitted; }

public slots:
    // Rebuilds the list from the finder's current units.
    void populateUnitsCombo();
    void UnitFound(sUnit unit);
    void UnitLost(sUnit unit);
    // Whether the unit is the one the editor is connected or connecting to.
    bool IsThisUnit(const sUnit& unit) const;
    // Whether the name is the connected unit's own name.
    bool unitNameConflict(QString name) const;
    // The application asks for a login: only after a complete profile inquiry.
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
    void loginPromptOpenChanged();
    void loginFailureChanged();
    void showRecallPermittedChanged();

private:
    static void Inhibit();
    void SetShowRecallPromptOpen(bool open);
    void SetLoginPromptOpen(bool open);
    void SetLoginFailure(const QString& failure);
    bool IsListed(const sUnit& unit) const;
    void UpdateShowRecallPermitted();

    QQmlObjectListModel<cEditorUnitInfo>* const mUnits;
    // The finder's consoles as last rebuilt from.
    QList<sUnit> mKeptUnits;

    bool mShowRecallPromptOpen = false;
    bool mLoginPromptOpen = false;
    // The login was the administrator's without a password: no login pop-up to return to.
    bool mAutomaticLogin = false;
    QString mLoginFailure;
    bool mShowRecallPermitted = true;
};
