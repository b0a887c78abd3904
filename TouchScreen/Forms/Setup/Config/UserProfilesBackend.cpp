/*
 * Guards the edits of user profiles: each call from the page passes through Editable, which checks
 * the object and the logged-in user's right before the profile item is touched. The right is
 * worked out in the constructor and again in LoggedInUserChanged, and kept in mChangesAllowed,
 * which the page also reads. The constructor builds the login-scene model as well, with a "no
 * scene" entry beside the scene manager's list.
 */
#include "TouchScreen/Forms/Setup/Config/UserProfilesBackend.h"

#include "Common/TouchScreen/UIManagers/NoSceneInfo.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/TouchScreen/UIManagers/UserPermissionsBackend.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/OptionalListModel.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

cUserProfilesBackend::cUserProfilesBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("UserProfilesForm"));
    // The page's QML, from this library, before the page loads.
    static const bool pageRegistered = [] {
        // Resources linked in from a static library may be left out unless they are initialised
        // explicitly. The static flag around this runs it once, however many of these objects are
        // made.
        Q_INIT_RESOURCE(userprofiles);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    // Without a profile manager the user counts as the administrator, so the page can be edited.
    mUser = profiles != nullptr ? profiles->GetCurrentUserID() : cUIUserProfileManager::kAdministrator;
    // While nobody is logged in every permission is granted.
    mChangesAllowed = mUser == cUIUserProfileManager::kAdministrator || mUser == cUIUserProfileManager::kNoUser;
    emit changesAllowedChanged();
    cSceneManagerIntermediateClient* const scenes = holder != nullptr ? holder->GetSceneManagerClient() : nullptr;
    auto* const noScene = new NoSceneInfo(this);
    // Without a scene manager the model gets a null list beside the "no scene" entry.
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
        // Being queued, the new user takes effect only when the event loop delivers the call;
        // until then edits are still judged by the previous user. The unique flag works because
        // the slot is a member function, not a lambda.
        connect(profiles, &cUIUserProfileManager::CurrentUserChanged, this, &cUserProfilesBackend::LoggedInUserChanged,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
}

void cUserProfilesBackend::LoggedInUserChanged(UWORD user)
{
    mUser = user;
    // The same rule as in the constructor; the two have to stay in step, or the right would depend
    // on whether the login came before or after the page was made.
    mChangesAllowed = user == cUIUserProfileManager::kAdministrator || user == cUIUserProfileManager::kNoUser;
    emit changesAllowedChanged();
}

QObject* cUserProfilesBackend::GetSceneModelObject() const
{
    return mSceneModel;
}

cUserProfileInfo* cUserProfilesBackend::Editable(QObject* user, const char* what) const
{
    // A null or an object of another type ends here, before the right is looked at, so the trace
    // tells a missing profile from a refused user.
    auto* const item = qobject_cast<cUserProfileInfo*>(user);
    if (item == nullptr)
    {
        DEBUG_ERR_TRACE("User profiles: no profile for the %s", what);
        return nullptr;
    }
    if (!mChangesAllowed)
    {
        DEBUG_ERR_TRACE("User profiles: user %d may not change profiles, the %s refused", int(mUser), what);
        return nullptr;
    }
    return item;
}

// As in the other setters below, true means that the item was handed the value, not that the value
// differed from the old one.
bool cUserProfilesBackend::setUserName(QObject* user, const QString& name)
{
    cUserProfileInfo* const item = Editable(user, "name");
    if (item != nullptr)
    {
        item->setUserName(name);
    }
    return item != nullptr;
}

bool cUserProfilesBackend::setComment(QObject* user, const QString& comment)
{
    cUserProfileInfo* const item = Editable(user, "comment");
    if (item != nullptr)
    {
        item->setComment(comment);
    }
    return item != nullptr;
}

bool cUserProfilesBackend::setActive(QObject* user, bool active)
{
    cUserProfileInfo* const item = Editable(user, "active switch");
    if (item != nullptr)
    {
        item->setActive(active);
    }
    return item != nullptr;
}

bool cUserProfilesBackend::setSceneIndex(QObject* user, int index)
{
    cUserProfileInfo* const item = Editable(user, "login scene");
    if (item != nullptr)
    {
        item->setCurrentIndex(index);
    }
    return item != nullptr;
}

bool cUserProfilesBackend::applyPermissions(QObject* user)
{
    cUserProfileInfo* const item = Editable(user, "permissions");
    // A profile without a permissions back end also gives false, though with no trace of its own;
    // Editable traces only its own refusals.
    if (item == nullptr || item->permissionsBackend() == nullptr)
    {
        return false;
    }
    item->permissionsBackend()->applyPressed();
    return true;
}

// Answers with text instead of a bool so that the page can tell the two refusals apart. The item
// itself judges the length; a null or foreign object gets the same text as a user without the
// right.
QString cUserProfilesBackend::setPassword(QObject* user, const QString& password)
{
    cUserProfileInfo* const item = Editable(user, "password");
    if (item == nullptr)
    {
        return QString::fromLatin1(kNotAllowedText);
    }
    return item->setPassword(password) ? QString() : QString::fromLatin1(kPasswordTooLongText);
}
