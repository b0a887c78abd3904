#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"

#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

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

cUIUserProfileManager::cUIUserProfileManager(const std::string& stageBoxPrefix, QObject* parent) : QObject(parent)
{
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

bool cUIUserProfileManager::GetCurrentUserPermission(nPermissions::eUserPermissions permission) const
{
    if (int(permission) < 0 || int(permission) >= int(nPermissions::NUMBER_OF_PERMISSIONS))
    {
        DEBUG_ERR_TRACE("Unknown permission %d", int(permission));
        return false;
    }
    return (mWithheldPermissions & (quint64(1) << int(permission))) == 0;
}

void cUIUserProfileManager::SetCurrentUserPermission(nPermissions::eUserPermissions permission, bool granted)
{
    if (int(permission) < 0 || int(permission) >= int(nPermissions::NUMBER_OF_PERMISSIONS))
    {
        DEBUG_ERR_TRACE("Unknown permission %d", int(permission));
        return;
    }
    if (GetCurrentUserPermission(permission) == granted)
    {
        return;
    }
    const quint64 bit = quint64(1) << int(permission);
    mWithheldPermissions = granted ? (mWithheldPermissions & ~bit) : (mWithheldPermissions | bit);
    emit PermissionChanged(granted, permission);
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
