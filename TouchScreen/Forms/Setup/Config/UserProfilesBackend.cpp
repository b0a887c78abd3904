#include "TouchScreen/Forms/Setup/Config/UserProfilesBackend.h"

#include "Common/TouchScreen/UIManagers/NoSceneInfo.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/OptionalListModel.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

cUserProfilesBackend::cUserProfilesBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("UserProfilesForm"));
    // The page's QML, from this library, before the page loads.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(userprofiles);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    mUser = profiles != nullptr ? profiles->GetCurrentUserID() : cUIUserProfileManager::kAdministrator;
    // While nobody is logged in every permission is granted.
    mChangesAllowed = mUser == cUIUserProfileManager::kAdministrator || mUser == cUIUserProfileManager::kNoUser;
    emit changesAllowedChanged();
    cSceneManagerIntermediateClient* const scenes = holder != nullptr ? holder->GetSceneManagerClient() : nullptr;
    auto* const noScene = new NoSceneInfo(this);
    mSceneModel = new cOptionalListModel<cSceneInfoBase>(noScene, scenes != nullptr ? scenes->GetAllScenes() : nullptr,
                                                         this);
    ConnectSignalSlots();
}

cUserProfilesBackend::~cUserProfilesBackend() = default;

void cUserProfilesBackend::ConnectSignalSlots()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    if (profiles != nullptr)
    {
        connect(profiles, &cUIUserProfileManager::CurrentUserChanged, this, &cUserProfilesBackend::LoggedInUserChanged,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
}

void cUserProfilesBackend::LoggedInUserChanged(UWORD user)
{
    mUser = user;
    mChangesAllowed = user == cUIUserProfileManager::kAdministrator || user == cUIUserProfileManager::kNoUser;
    emit changesAllowedChanged();
}

QObject* cUserProfilesBackend::GetSceneModelObject() const
{
    return mSceneModel;
}
