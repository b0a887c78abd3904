#pragma once

// Back end of the connection page: turns the user's choice (connect to a
// console by host name, run offline as either console size, disconnect) into
// signals that the launcher carries out, holding the interface back first
// ("_inhibit"), and answers the connection's questions as far as the pages
// exist: the administrator is logged in automatically once the user-profile
// inquiry has completed, and the show-recall question opens the page's
// pop-up, whose answer goes on to the application. It lists the consoles the
// unit finder reports, as they are found and lost, leaving out other families
// and the unit the editor is connected or connecting to. GUI thread; a child
// of the launcher.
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
    // The show-recall pop-up's "Continue": closes it and passes the choice on. Nothing unless it is open.
    Q_INVOKABLE void continueConnection(bool recallShow);
    // Its "Back": the automatic login leaves no login to return to, so the connection is left.
    Q_INVOKABLE void backFromShowRecall();

    bool IsShowRecallPromptOpen() const { return mShowRecallPromptOpen; }

public slots:
    // Rebuilds the list from the finder's current units.
    void populateUnitsCombo();
    void UnitFound(sUnit unit);
    void UnitLost(sUnit unit);
    // Whether the unit is the one the editor is connected or connecting to.
    bool IsThisUnit(const sUnit& unit) const;
    // Whether the name is the connected unit's own name.
    bool unitNameConflict(QString name) const;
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
    bool IsListed(const sUnit& unit) const;

    QQmlObjectListModel<cEditorUnitInfo>* const mUnits;
    // The finder's consoles as last rebuilt from.
    QList<sUnit> mKeptUnits;

    bool mShowRecallPromptOpen = false;
};
