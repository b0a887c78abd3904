/*
 * Keeps the list of units the user can connect to and leads the user through the questions of a
 * new connection. The unit finder's signals add and remove rows, and populateUnitsCombo rebuilds
 * them all. After a connect request, answerLoginPrompt logs in automatically or opens the login
 * prompt, answerShowRecallPrompt opens the next question, and continueConnection ends the
 * sequence. Two flags record which prompt is open, and answers without their prompt are ignored.
 * The connecting itself is left to the receivers of the signals.
 */
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Forms/Setup/PermissionFollower.h"

#include <QRegularExpression>
#include <QVariant>

#include <algorithm>

cConnectionFormBackend::cConnectionFormBackend(QObject* parent)
    : QObject(parent), mUnits(new QQmlObjectListModel<cEditorUnitInfo>(this))
{
    if (gMultiUnitFinder != nullptr)
    {
        // These bring only units found or lost from now on; those the finder already knows are
        // listed by populateUnitsCombo.
        connect(gMultiUnitFinder, &cMultiUnitFinder::UnitFound, this, &cConnectionFormBackend::UnitFound);
        connect(gMultiUnitFinder, &cMultiUnitFinder::UnitLost, this, &cConnectionFormBackend::UnitLost);
    }
    // Read once for the start; from then on UpdateShowRecallPermitted compares with this value and
    // emits only when the answer differs.
    mShowRecallPermitted = cUserPermissionSource::CurrentUserHasPermission(nPermissions::SHOW_MANAGER);
    nPermissionFollower::Follow(this, nPermissions::SHOW_MANAGER, [this] { UpdateShowRecallPermitted(); });
}

void cConnectionFormBackend::UpdateShowRecallPermitted()
{
    const bool permitted = cUserPermissionSource::CurrentUserHasPermission(nPermissions::SHOW_MANAGER);
    if (permitted != mShowRecallPermitted)
    {
        mShowRecallPermitted = permitted;
        emit showRecallPermittedChanged();
    }
}

// Checks the form, not the range: four groups of one to three digits separated by dots, so a group
// of 999 passes. The pattern is anchored at both ends, so a trailing space or a fourth dot fails.
bool cConnectionFormBackend::isIPAddressValid(const QString& text) const
{
    static const QRegularExpression address(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}")));
    return address.match(text).hasMatch();
}

bool cConnectionFormBackend::IsListed(const sUnit& unit) const
{
    for (int row = 0; row < mUnits->count(); ++row)
    {
        if (mUnits->at(row)->GetUnit() == unit)
        {
            return true;
        }
    }
    return false;
}

void cConnectionFormBackend::UnitFound(sUnit unit)
{
    // A unit reported twice must not get a second row, and the unit already in use is not offered.
    // Units with another find string are not consoles for this list.
    if (IsThisUnit(unit) || IsListed(unit) || unit.mFindString != QLatin1String(kConsoleFindString))
    {
        return;
    }
    mUnits->append(new cEditorUnitInfo(unit, mUnits));
}

void cConnectionFormBackend::UnitLost(sUnit unit)
{
    // A lost unit is matched by its address's text, as the finder reports it.
    const QString address = unit.mAddress.toString();
    for (int row = 0; row < mUnits->count(); ++row)
    {
        const sUnit& listed = mUnits->at(row)->GetUnit();
        if (listed.mAddress.toString() == address && listed.mUnitName == unit.mUnitName &&
            listed.mFindString == unit.mFindString)
        {
            // The reference above points into this row's item, which may go with the row, so it
            // must not be used after this. Returning at once also avoids walking on with shifted
            // row numbers.
            mUnits->remove(row);
            return;
        }
    }
}

void cConnectionFormBackend::populateUnitsCombo()
{
    mKeptUnits = gMultiUnitFinder != nullptr ? gMultiUnitFinder->GetFoundUnits() : QList<sUnit>();
    // If the finder knows three units, one with another find string and one being this unit,
    // mKeptUnits ends with two entries and the list shows one row.
    mKeptUnits.erase(std::remove_if(mKeptUnits.begin(), mKeptUnits.end(),
                                    [](const sUnit& unit) {
                                        return unit.mFindString != QLatin1String(kConsoleFindString);
                                    }),
                     mKeptUnits.end());
    // Emptied before the loop, so IsListed there compares only with rows added in this pass and
    // drops duplicates within the finder's own list.
    mUnits->clear();
    for (const sUnit& unit : mKeptUnits)
    {
        if (!IsListed(unit) && !IsThisUnit(unit))
        {
            mUnits->append(new cEditorUnitInfo(unit, mUnits));
        }
    }
}

// Tries the cheapest evidence first: the unit's name, then the host text as a name, then the host
// as an address. The first match decides, so an equal name is enough even at a different address.
bool cConnectionFormBackend::IsThisUnit(const sUnit& unit) const
{
    const cDiscoveryObjectBase* const discovery = cDiscovery::Instance()->GetStageBoxDiscoveryObject();
    if (discovery == nullptr)
    {
        return false;
    }
    const QString unitName = QString::fromStdString(discovery->GetUnitName());
    if (!unitName.isEmpty() && unit.mUnitName == unitName)
    {
        return true;
    }
    // The host is kept with the object-name separator after it.
    QString host = QString::fromLatin1(discovery->GetHostPrefix());
    // The separator has to go before comparing: a prefix of "desk/" becomes "desk", which can
    // equal a unit name or be looked up.
    if (host.endsWith(QLatin1Char('/')))
    {
        host.chop(1);
    }
    if (host.isEmpty())
    {
        return false;
    }
    if (unit.mUnitName == host)
    {
        return true;
    }
    QHostAddress hostAddress(host);
    // A null address means the host is a name rather than an address, so the finder is asked to
    // fill it in. If it stays null, the unit counts as another one.
    if (hostAddress.isNull() && gMultiUnitFinder != nullptr)
    {
        gMultiUnitFinder->FindUnitAddress(host, hostAddress);
    }
    return !hostAddress.isNull() && hostAddress.isEqual(unit.mAddress);
}

bool cConnectionFormBackend::unitNameConflict(QString name) const
{
    const cDiscoveryObjectBase* const discovery = cDiscovery::Instance()->GetStageBoxDiscoveryObject();
    if (discovery == nullptr)
    {
        return false;
    }
    // Before the unit has told its name there is nothing to conflict with.
    const QString unitName = QString::fromStdString(discovery->GetUnitName());
    // The comparison is exact and case-sensitive, so "Desk" does not conflict with "desk".
    return !unitName.isEmpty() && name == unitName;
}

// Each caller does this before emitting its signal, so that directly connected receivers already
// find the property set. Nothing here sets it back.
void cConnectionFormBackend::Inhibit()
{
    cQMLEngineManager::Instance()->SetRootContextProperty("_inhibit", true);
}

void cConnectionFormBackend::connectToUnit(const QString& hostName, bool noLocalObjects)
{
    Inhibit();
    emit connectToRemoteUnitSignal(hostName, noLocalObjects);
}

void cConnectionFormBackend::runOffline()
{
    Inhibit();
    emit runOfflineSignal(TRELON_FULL);
}

void cConnectionFormBackend::runOfflineSolo()
{
    Inhibit();
    emit runOfflineSignal(TRELON_HALF);
}

void cConnectionFormBackend::disconnectFromUnit()
{
    Inhibit();
    // A question of a connection that is left goes with it.
    SetShowRecallPromptOpen(false);
    // The prompts and the failure text are cleared before the signal, so its receivers see no open
    // question and the next login starts without an old message.
    SetLoginPromptOpen(false);
    SetLoginFailure(QString());
    emit disconnectFromRemoteUnitSignal();
}

void cConnectionFormBackend::answerLoginPrompt()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    // Until the inquiry is complete, a list with only Admin might just be a list not yet filled,
    // and the automatic login below would be decided on it.
    if (profiles == nullptr || !profiles->IsUserProfileInquiryComplete())
    {
        DEBUG_ERR_TRACE("Login asked for before the user profiles are known; no login");
        return;
    }
    SetLoginFailure(QString());
    // With Admin as the only user and no password set there is nothing to ask, so no prompt opens.
    // Remembered because backFromShowRecall needs to know whether there was a login prompt to
    // return to.
    mAutomaticLogin = profiles->adminHasNoPasswordAndNoOtherUsers();
    if (!mAutomaticLogin)
    {
        SetLoginPromptOpen(true);
        return;
    }
    if (!profiles->loginAdminNoPassword())
    {
        // The user now gets the prompt after all, so going back from the show-recall question has
        // to lead to it. The failure text is set before the prompt opens, so both appear together.
        mAutomaticLogin = false;
        SetLoginFailure(tr("The user Admin failed to log in"));
        SetLoginPromptOpen(true);
        return;
    }
    DEBUG_NOTIF_TRACE("Automatic login as Admin, who has no password");
    emit userLoginAccepted();
}

bool cConnectionFormBackend::login(QObject* user, const QString& password)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    auto* const item = qobject_cast<cUserProfileInfo*>(user);
    // Requiring the open prompt makes a late or repeated press harmless once a login has been
    // accepted or left.
    if (!mLoginPromptOpen || profiles == nullptr || item == nullptr)
    {
        DEBUG_ERR_TRACE("Login without an open login prompt or a user; ignored");
        return false;
    }
    if (!profiles->loginUser(item, password))
    {
        // The prompt stays open with the message, so the user can try again.
        SetLoginFailure(tr("The user %1 failed to log in").arg(item->userName()));
        return false;
    }
    SetLoginFailure(QString());
    // Closed before the signal, since a receiver may go straight on to the show-recall question
    // and both prompts would otherwise be open together.
    SetLoginPromptOpen(false);
    emit userLoginAccepted();
    return true;
}

void cConnectionFormBackend::backFromLogin()
{
    // Without this test a second press would disconnect again after the prompt is gone.
    if (!mLoginPromptOpen)
    {
        return;
    }
    disconnectFromUnit();
}

QObject* cConnectionFormBackend::GetLoginUsers() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Null whenever the login prompt is closed, so the users are offered only while one of them
    // can log in.
    if (!mLoginPromptOpen || holder == nullptr || !holder->HasUserProfileManager())
    {
        return nullptr;
    }
    return holder->GetUserProfileManager()->GetActiveUsers();
}

// Like the two setters below, emits only on a real change, which lets disconnectFromUnit and
// others call it without testing first.
void cConnectionFormBackend::SetLoginPromptOpen(bool open)
{
    if (open != mLoginPromptOpen)
    {
        mLoginPromptOpen = open;
        emit loginPromptOpenChanged();
    }
}

void cConnectionFormBackend::SetLoginFailure(const QString& failure)
{
    if (failure != mLoginFailure)
    {
        mLoginFailure = failure;
        emit loginFailureChanged();
    }
}

void cConnectionFormBackend::SetShowRecallPromptOpen(bool open)
{
    if (open != mShowRecallPromptOpen)
    {
        mShowRecallPromptOpen = open;
        emit showRecallPromptOpenChanged();
    }
}

void cConnectionFormBackend::answerShowRecallPrompt()
{
    // The user just logged in: the pop-up opens with that user's answer.
    UpdateShowRecallPermitted();
    SetShowRecallPromptOpen(true);
}

void cConnectionFormBackend::continueConnection(bool recallShow)
{
    if (!mShowRecallPromptOpen)
    {
        DEBUG_ERR_TRACE("Continue without a show-recall question; ignored");
        return;
    }
    // Asked again at the moment of the answer, because the permission may have changed while the
    // question was open.
    UpdateShowRecallPermitted();
    if (recallShow && !mShowRecallPermitted)
    {
        DEBUG_ERR_TRACE("A show recall needs the show-manager permission; going on without one");
        // A refused recall does not stop the connection: an answer of true goes on as false.
        recallShow = false;
    }
    // Closed before the signal, so a second answer meets the test at the top and the connection is
    // continued only once.
    SetShowRecallPromptOpen(false);
    emit continueConnectionRequested(recallShow);
}

void cConnectionFormBackend::backFromShowRecall()
{
    if (!mShowRecallPromptOpen)
    {
        return;
    }
    // After an automatic login no prompt was shown, and reopening that step would only log Admin
    // in again, so going back means leaving the unit.
    if (mAutomaticLogin)
    {
        disconnectFromUnit();
        return;
    }
    SetShowRecallPromptOpen(false);
    SetLoginPromptOpen(true);
}
