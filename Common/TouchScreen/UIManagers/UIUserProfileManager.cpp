#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"

#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"

// The registry's answer arrives on the syscall thread and is handed to the manager queued.
class cUIUserProfileManager::cSeeker : public cSeekObject
{
public:
    explicit cSeeker(cUIUserProfileManager& owner)
        : cSeekObject("UI User Profile Manager Inquiry", 0, false, 0), mOwner(owner)
    {
    }
    ~cSeeker() override { Unregister(); }

    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        // Posted, not emitted: this runs under the poll lock the delivery holds.
        cUIUserProfileManager* const owner = &mOwner;
        const bool found = connectionId != 0xFFFF && handle != 0xFFFF;
        QMetaObject::invokeMethod(owner, [owner, found] { owner->OnInquiryAnswered(found); }, Qt::QueuedConnection);
    }

private:
    cUIUserProfileManager& mOwner;
};

cUserProfileInfo::cUserProfileInfo(UWORD userNumber, QObject* parent)
    : QObject(parent), mUserNumber(userNumber),
      mUserName(userNumber == 0 ? QStringLiteral("Admin") : QStringLiteral("User %1").arg(userNumber + 1))
{
}

void cUserProfileInfo::SetDetails(const QString& userName, const QString& comment, UWORD scene)
{
    if (userName != mUserName)
    {
        mUserName = userName;
        emit userNameChanged();
    }
    if (comment != mComment)
    {
        mComment = comment;
        emit commentChanged();
    }
    if (scene != mScene)
    {
        mScene = scene;
        emit sceneRecallNumberChanged();
        emit currentIndexChanged();
    }
}

void cUserProfileInfo::SetActive(bool active)
{
    if (active == mActive)
    {
        return;
    }
    mActive = active;
    emit activeChanged();
}

namespace
{
struct sIsActive
{
    bool operator()(const cUserProfileInfo& profile) const { return profile.active(); }
};
} // namespace

cUIUserProfileManager::cUIUserProfileManager(const std::string& stageBoxPrefix, QObject* parent)
    : cUserPermissionSource(parent)
{
    RegisterAsCurrent();
    mUsers = new QQmlObjectListModel<cUserProfileInfo>(this);
    for (UWORD slot = 0; slot < kNumberOfUsers; ++slot)
    {
        mUsers->insert(slot, new cUserProfileInfo(slot, this));
    }
    mActiveUsers = new cSimpleFilterModelObjectImpl<cUserProfileInfo, sIsActive>(
        mUsers, this, mUsers->roleForName(QByteArrayLiteral("qtObject")));
    const std::string path = stageBoxPrefix + kUserProfileManagerName;
    cSyscallMessagesPollLocker pollLock;
    mSeeker = new cSeeker(*this);
    mSeeker->SeekObject(path.c_str());
}

cUIUserProfileManager::~cUIUserProfileManager()
{
    cSyscallMessagesPollLocker pollLock;
    delete mSeeker;
}

QObject* cUIUserProfileManager::GetUsersObject() const
{
    return mUsers;
}

QObject* cUIUserProfileManager::GetActiveUsersObject() const
{
    return mActiveUsers;
}

void cUIUserProfileManager::OnInquiryAnswered(bool found)
{
    if (mInquiryComplete || mInquiryFailed)
    {
        return;
    }
    if (!found)
    {
        mInquiryFailed = true;
        DEBUG_ERR_TRACE("The user profile inquiry failed: no %s", kUserProfileManagerName);
        return;
    }
    mInquiryComplete = true;
    emit UserProfileInquiryComplete();
}

namespace
{
bool InRange(nPermissions::eUserPermissions permission)
{
    return permission >= 0 && permission < nPermissions::NUMBER_OF_PERMISSIONS;
}
} // namespace

bool cUIUserProfileManager::GetCurrentUserPermission(nPermissions::eUserPermissions permission) const
{
    if (!InRange(permission))
    {
        DEBUG_ERR_TRACE("Unknown user permission %d", int(permission));
        return false;
    }
    return !mDenied.test(size_t(permission));
}

void cUIUserProfileManager::SetCurrentUserPermission(nPermissions::eUserPermissions permission, bool hasPermission)
{
    if (!InRange(permission))
    {
        DEBUG_ERR_TRACE("Unknown user permission %d", int(permission));
        return;
    }
    if (mDenied.test(size_t(permission)) == !hasPermission)
    {
        return;
    }
    mDenied.set(size_t(permission), !hasPermission);
    emit PermissionChanged(hasPermission, permission);
}

void cUIUserProfileManager::SurfacePermissionBlocked()
{
    ++mBlockedActions;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cNotificationPopupProxy* const proxy = holder != nullptr ? holder->GetNotificationProxy() : nullptr)
    {
        emit proxy->newTimedPopup(QStringLiteral("Permission denied!"), kPermissionDeniedMilliseconds, 0,
                                  cNotificationPopupProxy::Both);
    }
}

bool cUIUserProfileManager::SetCurrentUser(UWORD user)
{
    if (user >= kNumberOfUsers)
    {
        DEBUG_ERR_TRACE("No user %u to log in", unsigned(user));
        return false;
    }
    mCurrentUser = user;
    emit CurrentUserChanged(user);
    return true;
}

bool cUIUserProfileManager::ChangeUserProfile(UWORD user, const QString& userName, const QString& comment,
                                              UWORD scene)
{
    if (mCurrentUser != kAdministrator)
    {
        DEBUG_ERR_TRACE("User %u may not change profiles", unsigned(mCurrentUser));
        return false;
    }
    cUserProfileInfo* const profile = user < kNumberOfUsers ? mUsers->at(int(user)) : nullptr;
    if (profile == nullptr)
    {
        DEBUG_ERR_TRACE("No user profile %u to change", unsigned(user));
        return false;
    }
    profile->SetDetails(userName, comment, scene);
    return true;
}
