#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"

#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"

#include <QVariant>

cConnectionFormBackend::cConnectionFormBackend(QObject* parent) : QObject(parent)
{
}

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
    emit disconnectFromRemoteUnitSignal();
}

void cConnectionFormBackend::answerLoginPrompt()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    if (profiles == nullptr || !profiles->IsAutomaticAdministratorLoginAllowed())
    {
        DEBUG_ERR_TRACE("Login asked for before the user profiles are known; no automatic login");
        return;
    }
    DEBUG_NOTIF_TRACE("Automatic login as Admin, who has no password");
    emit userLoginAccepted();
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
    SetShowRecallPromptOpen(true);
}

void cConnectionFormBackend::continueConnection(bool recallShow)
{
    if (!mShowRecallPromptOpen)
    {
        DEBUG_ERR_TRACE("Continue without a show-recall question; ignored");
        return;
    }
    SetShowRecallPromptOpen(false);
    emit continueConnectionRequested(recallShow);
}

void cConnectionFormBackend::backFromShowRecall()
{
    if (!mShowRecallPromptOpen)
    {
        return;
    }
    disconnectFromUnit();
}
